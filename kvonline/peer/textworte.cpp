// The text words between peers (peer command 98) that the mesh itself speaks: the link check after
// connecting, the relay mode, the tray flag, the people counts, and player records passed on by a
// chat server. A record passed on may describe only the player it names, and only that player's slot.

#include <algorithm>

#include "common/ansitext.h"
#include "common/onlinerahmen.h"
#include "common/texte.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/peernetz.h"
#include "kvonline/peer/peerrahmen.h"

namespace kvonline::peer {

namespace {

constexpr int kDatenVonBuild = 2752;

// The name a record names: its field 0.
std::string RecordName(const std::string& record) {
    return record.substr(0, record.find('&'));
}

}  // namespace

void TPeerNetz::TextBefehlVerarbeiten(int s, const std::string& text) {
    if (!EigeneGueltig()) return;
    const std::vector<std::string> f = common::RahmenFelder(text);
    if (f.empty()) return;
    const std::string& wort = f[0];
    const auto feld = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    const bool gueltig = IstGueltigeNummer(s);
    if (gueltig &&
        VS.TextWort(s, wort, text.size() > wort.size() ? text.substr(wort.size() + 1) : std::string()))
        return;
    if (wort == "SM") {
        try {
            if (gueltig)
                Spielerinnen[static_cast<std::size_t>(s)].Servermodus =
                    static_cast<std::uint8_t>(ZahlOder(feld(1), 0));
        } catch (...) {
        }
    } else if (wort == "CONN OK") {
        SendeBefehlAn(98, s, "C&" + feld(1));
    } else if (wort == "C") {
        if (gueltig && ZahlOder(feld(1), -1) == Spielerinnen[static_cast<std::size_t>(s)].Kontrollnummer)
            SendeMeineDaten(s);
    } else if (wort == "CsMitMitVerbinden") {
        CsSollenMitDiesemServerVerbinden(s, f);
    } else if (wort == "ICON_ON" || wort == "ICON_OFF") {
        if (gueltig) Spielerinnen[static_cast<std::size_t>(s)].ImTray = wort == "ICON_ON";
    } else if (wort == "ICH SEHE") {
        if (gueltig) {
            auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
            sp.Leute = static_cast<std::uint8_t>(ZahlOder(feld(1), 0));
            if (f.size() > 2) sp.PCsOhneC = static_cast<std::uint8_t>(ZahlOder(f[2], 0));
        }
    } else if (wort == "STOP") {
        if (!IstAdministrator(s)) {
            D.ProtokollZeile(98, "STOP von " + Name(s) + " abgelehnt.");
            return;
        }
        Verbannt = true;
        const int minuten = ZahlOder(feld(1), -1);
        if (minuten != -1 && EigeneGueltig()) {
            Eigene().SpielNummer.clear();
            SetzeStatusVon(EigeneNummer, TStatus::Warten, 25);
            D.SendeAnDuzo(211, "");
            // The ban itself is the lobby's (kvonline/lobby, Verbannen "KVONLINE S").
        }
    } else if (wort == "INFO") {
        if (!IstAdministrator(s)) {
            D.ProtokollZeile(98, "INFO von " + Name(s) + " abgelehnt.");
            return;
        }
        D.SendeAnDuzo(249, "4" + Name(s) + "&" + D.ProtokollAuszug());
        D.VerbProtoSenden(Name(s));
    } else if (wort == "RAUMTEILUNG") {
        RaumTeilungZeit = D.ServerZeitGMT();
    } else if (wort == "RaumWechselAlarm") {
        RaumWechselAlarmZeit = Jetzt();
        if (gueltig)
            D.ProtokollZeile(98, common::ZeitText(D.ServerZeitGMT()) + ": " + Name(s) +
                                     " hat soeben Raumwechselalarm ausgelöst => " + feld(1));
    } else if (wort == "SKYPE") {
        if (gueltig && feld(1) == Name(s)) Spielerinnen[static_cast<std::size_t>(s)].InfoText = feld(2);
    } else if (wort == "GET SIEHTANZLEUTE") {
        int c = 0;
        CRouten.SeheServerMD5(c);
        // The people count is the lobby's (kvonline/lobby, AnzahlLeute); the linked players stand in.
        SendeBefehlAn(98, s, "ICH SEHE&" + std::to_string(AnzahlVerbundene()) + "&" + std::to_string(c));
    } else if (wort == "ANZL" || wort == "ANZA") {
        if (gueltig && text.size() > wort.size())
            AnzahlenVergleichen(s, wort == "ANZA", text.substr(wort.size() + 1));
    } else if (wort == "MEINEDATEN" || wort == "DATENVON") {
        const std::string name = feld(1);
        const std::size_t kopf = wort.size() + 1 + name.size() + 1;
        if (f.size() < 3 || text.size() < kopf) return;
        const std::string record = text.substr(kopf);
        // Own record of the sender: a named slot must be that player's; another player's record:
        // only for the slot that player's link fills, never for the own.
        const int ziel = wort == "MEINEDATEN" ? s : SpielerNummerVon(name);
        const bool erlaubt =
            IstGueltigeNummer(ziel) && ziel != EigeneNummer && RecordName(record) == name &&
            (wort == "DATENVON" ? Name(ziel) == name
                                : Name(ziel).empty() || Name(ziel)[0] == '?' || Name(ziel) == name);
        if (!erlaubt) {
            D.ProtokollZeile(98, wort + " von " + Name(s) + " für " + name + " abgelehnt.");
            return;
        }
        if (wort == "MEINEDATEN")
            for (int i = 0; i < kSlots; ++i)
                if (i != s && i != EigeneNummer &&
                    Spielerinnen[static_cast<std::size_t>(i)].Build > kDatenVonBuild)
                    SendeBefehlAn(98, i, "DATENVON&" + name + "&" + record);
        DatenAlsSpielerRecord(ziel, record);
    } else if (wort == "SYNC" || wort == "GETTIME" || wort == "TIM" || wort == "LOGONZEIT") {
        if (gueltig) UhrWort(s, f);
    } else if (wort == "FILE") {
        if (gueltig) D.AdminDateiEmpfangen(Name(s), text.substr(wort.size() + (text.size() > wort.size())));
    } else if (wort == "GETFILE") {
        if (gueltig) D.DateiWort(Name(s), wort, text.size() > 8 ? text.substr(8) : std::string());
    } else if (wort == "WERDE IP LISTEN POSTEN") {
        // A player announces only himself.
        if (gueltig && feld(1) == Name(s)) D.Raum().IPListenPosterAngekuendigt(feld(1), feld(2));
    }
    // The other words belong to their owners: the update exchange and the room opener (kvonline/lobby),
    // the relay-server lists (kvonline/peer
    // relay), the C INFOS, messages, files, chat and administration (kvonline/community), the counts of who
    // sees whom (kvonline/lobby, SendeServerListe).
}

// "ANZL&<count>&<digest><people>" (a peer's view of the room) and its answer
// "ANZA&<count then>&<his count>&<digest then><his digest><his people>"; the digests are 16
// bytes of Windows-1252 text and may hold any character, "&" included.
void TPeerNetz::AnzahlenVergleichen(int s, bool antwort, const std::string& rest) {
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    std::string r = rest;
    const int dann = antwort ? ZahlOder(NaechstesFeld(r), -1) : 0;
    const int seine = ZahlOder(NaechstesFeld(r), antwort ? -1 : 0);
    const auto anzahl = [](int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); };
    (sp.Build > 3120 ? sp.PCsOhneC : sp.Leute) = anzahl(seine);
    const std::string roh = common::Utf8ZuAnsi(r);
    const std::size_t laenge = antwort ? 32 : 16;
    const std::string codeDann = roh.substr(0, std::min<std::size_t>(16, roh.size()));
    const std::string seinCode = antwort ? roh.substr(std::min<std::size_t>(16, roh.size()), 16) : codeDann;
    if (roh.size() > laenge) sp.Leute = anzahl(ZahlOder(roh.substr(laenge), 0));
    int c = 0;
    const std::string d = CRouten.SeheServerMD5(c);
    // The people count is the lobby's (kvonline/lobby, AnzahlLeute); the linked players stand in.
    const int p = AnzahlVerbundene();
    if (EigeneGueltig()) {
        Eigene().PCsOhneC = anzahl(c);
        Eigene().Leute = anzahl(p);
    }
    if (!antwort) {
        if (seinCode != d) {
            sp.GemeldeteAnzahl = p * 1000 + c;
            SendeBefehlAn(98, s,
                          "ANZA&" + std::to_string(seine) + "&" + std::to_string(c) + "&" +
                              common::AnsiZuUtf8(seinCode + d) + std::to_string(p));
        }
        return;
    }
    if (c < seine || (dann == seine && codeDann != seinCode) || (c == seine && d != seinCode))
        D.ProtokollZeile(98, "Serverliste an " + Name(s) + " fällig.");
    // Sending the own server list is the lobby's (kvonline/lobby, SendeServerListe).
}

void TPeerNetz::DatenAlsSpielerRecord(int slot, const std::string& record) {
    try {
        if (!IstGueltigeNummer(slot)) return;
        const std::vector<std::string> f = common::RahmenFelder(record);
        const int q = f.size() > 31 ? ZahlOder(f[31], -1) : -1;
        if (q < Spielerinnen[static_cast<std::size_t>(slot)].Sequenz) return;
        TEmpfangsPuffer puffer(PeerRahmen(1, common::Utf8ZuAnsi(record)));
        Abarbeiten(slot, puffer);
    } catch (...) {
    }
}

}  // namespace kvonline::peer

namespace kvonline::peer {

bool TPeerNetz::IstAdministrator(int slot) const {
    if (!IstGueltigeNummer(slot) || slot == EigeneNummer || !SlotVerbunden(slot)) return false;
    const std::string& name = Spielerinnen[static_cast<std::size_t>(slot)].Name;
    return !name.empty() &&
           std::find(Administratoren.begin(), Administratoren.end(), name) != Administratoren.end();
}

void TPeerNetz::ProtokollAnfrageBeantworten(int slot) {
    if (!IstAdministrator(slot)) {
        D.ProtokollZeile(66, "Protokollanfrage von " + Name(slot) + " abgelehnt.");
        return;
    }
    // The chat line "Proto Anforderung" is the room chat's (kvonline/community, ChatMeldungIn).
    SendeBefehlAn(67, slot, D.ProtokollAuszug());
}

}  // namespace kvonline::peer
