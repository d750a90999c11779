// Small services around the room and the own table: whose chat the game program hides, the list of
// players not to be warned about, the start messages and the start month, the connection report
// verbinfo.txt, a file sent to an administrator, and the links to the central relay hosts when the
// room seems empty.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/datumzeit.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/clock.h"

namespace kvonline::shell {

namespace fs = std::filesystem;

namespace {

// Pads on the left and leaves longer text whole, so a value wider than its column pushes the rest
// of that report line to the right. "42" at width 5 becomes three blanks and "42".
std::string Rechts(const std::string& text, std::size_t breite) {
    return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}
std::string Rechts(long long zahl, std::size_t breite) {
    return Rechts(std::to_string(zahl), breite);
}
// Cut or padded to the width.
std::string Links(const std::string& text, std::size_t breite) {
    return text.size() >= breite ? text.substr(0, breite) : text + std::string(breite - text.size(), ' ');
}

// The status names in the order of their values on the wire.
constexpr const char* kStatusNamen[] = {"Warten",        "OffenesSpiel",  "SpielLaeuft", "IstOffline",
                                        "Initialisiert", "COffenesSpiel", "Arg3",        "Arg4"};
// A value past the end of the table gives an empty string. A negative value would turn into a huge
// index through the cast and end there too. A new status therefore needs its name at the same
// position in the table.
std::string StatusName(peer::TStatus s) {
    const auto i = static_cast<std::size_t>(s);
    return i < std::size(kStatusNamen) ? kStatusNamen[i] : "";
}

// An IPv4 address as a number for ordering; 0 when it is none.
unsigned long AdressZahl(const std::string& a) {
    unsigned b[4] = {};
    if (std::sscanf(a.c_str(), "%u.%u.%u.%u", &b[0], &b[1], &b[2], &b[3]) != 4) return 0;
    return (static_cast<unsigned long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

// Files that hold log-in data never leave the PC.
bool HaeltPasswoerter(const std::string& datei) {
    // Only the last part of the path is compared, in capitals, so neither the folder nor the
    // spelling of the case lets one of these names through.
    const std::string name = common::GrossText(fs::path(datei).filename().string());
    return name == "WERTE.TXT" || name == "WERTE.OLD" || name == "OPTIONEN.TXT" || name == "MH.DAT";
}

}  // namespace

// Builds pairs of name and flag for the other players of the given game, such as "CHAT
// AUSBLENDEN&Anna&1&Bert&0&", where 1 stands for a set OptMeldungen. If the own game is another
// one or is not running, the message still goes out, but without names.
void TkvOnlineForm::MeldeTavolinaWenWirNichtLesenWollen(const std::string& spielNummer) {
    try {
        ProtokollZeile(0, "MeldeTavolinaWenWirNichtLesenWollen");
        if (!Netz || !Netz->EigeneNummerGueltig()) return;
        std::string liste;
        const auto& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)];
        if (ich.SpielNummer == spielNummer && ich.Status == peer::TStatus::SpielLaeuft)
            for (int i = 0; i < peer::kSlots; ++i) {
                const auto& sp = Netz->Spielerinnen[static_cast<std::size_t>(i)];
                // The own player is left out by slot and also by name, because a second entry
                // could carry the same name under another slot number.
                if (i != Netz->EigeneNummer && sp.Name != ich.Name && sp.SpielNummer == spielNummer)
                    liste += sp.Name + "&" + (sp.OptMeldungen ? "1" : "0") + "&";
            }
        if (ich.SpielNummer == spielNummer && ich.Status == peer::TStatus::SpielLaeuft)
            for (const auto& c : Netz->CRouten.CSpielerinnen)
                if (!c.Name.empty() && c.Name != ich.Name && c.SpielNummer == spielNummer)
                    liste += c.Name + "&" + (c.OptMeldungen ? "1" : "0") + "&";
        // The relay servers' player lists are the mesh's (kvonline/peer, relay-server lists).
        ProtokollZeile(0, "\"Chat lesen Info\" an Duzo senden " + liste);
        SendeAnDuzo(249, "CHAT AUSBLENDEN&" + liste);
    } catch (...) {
        ExceptionProtokollieren("MeldeTavolinaWenWirNichtLesenWollen i=" + spielNummer);
    }
}

// Keeps one section per player of the game: D is the day of the latest entry and A counts the
// entries. The own slot is not left out. An empty game number ends the method at once; otherwise
// it would match players who are in no game.
void TkvOnlineForm::NichtWarnenListeErgaenzen(const std::string& spielNummer) {
    if (spielNummer.empty() || !Netz) return;
    try {
        common::TMeinIniFile liste(DatenOrdner() + "nichtwarnen.txt");
        // The whole part of a date-time is the day and the fraction is the time of day, so
        // 45292.75 is stored as 45292.
        const int tag = static_cast<int>(std::floor(ServerZeitGMT()));
        for (const auto& sp : Netz->Spielerinnen) {
            if (sp.SpielNummer != spielNummer || sp.Name.empty()) continue;
            liste.WriteInteger(sp.Name, "D", tag);
            // A player without a section reads as 0 and so starts with 1.
            liste.WriteInteger(sp.Name, "A", liste.ReadInteger(sp.Name, "A", 0) + 1);
        }
        for (const auto& c : Netz->CRouten.CSpielerinnen) {
            if (c.SpielNummer != spielNummer || c.Name.empty()) continue;
            liste.WriteInteger(c.Name, "D", tag);
            liste.WriteInteger(c.Name, "A", liste.ReadInteger(c.Name, "A", 0) + 1);
        }
        liste.UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("nichtwarnenlisteergaenzen");
    }
}

// Looks through the slots first, then through the C entries, and takes the first positive rate
// under that name. A rate of 0 or less counts as not known and the search goes on. Without any hit
// the player gets 100, so an unknown player looks like one who finishes every game.
long double TkvOnlineForm::FertigSpielRate(const std::string& name) {
    // The rate cached in the player's slot or C entry; the statistics file that works it out
    // anew is the community's (kvonline/community, the players' statistics).
    if (Netz) {
        for (const auto& sp : Netz->Spielerinnen)
            if (sp.Name == name && sp.FertigRate > 0) return sp.FertigRate;
        for (const auto& c : Netz->CRouten.CSpielerinnen)
            if (c.Name == name && c.FertigRate > 0) return c.FertigRate;
    }
    return 100;
}

// The parameter is a copy because the loop takes one field after the other from it.
void TkvOnlineForm::FertigSpielRatenAnDuzo(std::string namen) {
    try {
        std::string antwort = "FSR&";
        // The answer has four places in the order of the question. An empty name still gets its
        // "&", so the later rates keep their positions. Rates go out in tenths, rounded: with 100
        // in the first place, 87.25 in the third and the others empty, the text is
        // "FSR&1000&&873&&".
        for (int i = 0; i < 4; ++i) {
            const std::string name(common::Getrimmt(NaechstesFeld(namen)));
            if (!name.empty())
                antwort +=
                    std::to_string(static_cast<long long>(std::trunc(FertigSpielRate(name) * 10 + 0.5L)));
            antwort += "&";
        }
        SendeAnDuzo(249, antwort);
    } catch (...) {
        ExceptionProtokollieren("FertigSpielRatenAnDuzo");
    }
}

// Empties the section "Start" once per month of the server time, so that what is kept there counts
// for the current month only.
void TkvOnlineForm::StartDatumPruefen() {
    try {
        if (!Werte) return;
        const auto t = common::DecodeDateTime(ServerZeitGMT());
        // The month has no leading zero, as in "2024_3". The text is only compared for equality,
        // so its sort order does not matter.
        const std::string monat = std::to_string(t.Jahr) + "_" + std::to_string(t.Monat);
        if (Werte->ReadString("Start", "Dat", "") == monat) return;
        // The section has to be erased before the month is written, because the month is kept in
        // the same section and would be lost with it. The next call would then erase everything
        // again.
        Werte->EraseSection("Start");
        Werte->WriteString("Start", "Dat", monat);
        Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("optStartEvtLoeschen");
    }
}

void TkvOnlineForm::StartmeldungZaehlen() {
    ++StartMeldungen;
    ProtokollZeile(0, "# Startmeldungen = " + std::to_string(StartMeldungen));
}

// Offers a file to a player at most once for each pair of player and path held in CGesendet. A
// file that is not found, or a pair already offered, ends the method without a log line; a refused
// file is logged.
void TkvOnlineForm::CSendeDieDatei(const std::string& spieler, const std::string& datei) {
    try {
        if (!Dateitausch || datei.empty()) return;
        std::string pfad;
        // For the folder "snt/" only the bare file name is used. The second candidate keeps the
        // folders given in datei, which is why the path that was found, and not the requested
        // name, is checked further down.
        const fs::path name = fs::path(datei).filename();
        std::error_code ec;
        // The order decides: a file of that name under "snt/" wins over one in the data folder.
        // The error code keeps is_regular_file from throwing, so an unreadable place just counts
        // as not found.
        for (const std::string& kandidat :
             {Dateitausch->Ordner() + "snt/" + name.string(), DatenOrdner() + datei})
            if (fs::is_regular_file(kandidat, ec)) {
                pfad = kandidat;
                break;
            }
        if (pfad.empty()) return;
        // Only files of the data folder, and none holding log-in data.
        if (!ShellZielErlaubt(pfad, DatenOrdner()) || HaeltPasswoerter(pfad)) {
            ProtokollZeile(0, "CSendeDieDatei verweigert: " + datei);
            return;
        }
        const std::string paar = NameKodieren(spieler) + "&" + NameKodieren(pfad);
        // insert reports false when the pair is already in the set. The pair is entered before the
        // offer is sent, so an offer that throws is not tried again either.
        if (!CGesendet.insert(paar).second) return;
        Dateitausch->AngebotSenden(spieler, pfad, "");
    } catch (...) {
        ExceptionProtokollieren("CSendeDieDatei");
    }
}

// Asks for links to the configured relay hosts when no connected slot reports more than one
// person, and at most once in five seconds.
void TkvOnlineForm::DirekteServerVerbindungHerstellen() {
    try {
        if (!Netz) return;
        // The largest Leute value among the connected slots counts, not their sum: with 1 and 3 it
        // is 3 and nothing is asked. Without any connected slot it stays 0.
        int anzahl = 0;
        for (int i = 0; i < peer::kSlots; ++i)
            if (Netz->SlotVerbunden(i))
                anzahl = std::max<int>(anzahl, Netz->Spielerinnen[static_cast<std::size_t>(i)].Leute);
        const std::uint64_t jetzt = platform::tickCount64();
        // A tick of 0 means that no attempt was made yet, so the first one is never held back. The
        // test that jetzt is not smaller comes before the subtraction, since an unsigned
        // difference would otherwise wrap to a huge number.
        if (anzahl > 1 || (jetzt >= ServerVerbindungTick && jetzt - ServerVerbindungTick <= 5000 &&
                           ServerVerbindungTick != 0))
            return;
        // Set before the hosts are read, so the five seconds also run when no host is configured.
        ServerVerbindungTick = jetzt;
        // The two central relay hosts are settings; without them nothing is asked.
        for (int n = 0; n < 2; ++n) {
            // The setting keys count from 1 (RelaisHost1, RelaisHost2), while the marks handed to
            // the mesh below count from 0 ("?0", "?1").
            const std::string host =
                Werte ? Werte->ReadString("Einstellungen", "RelaisHost" + std::to_string(n + 1), "") : "";
            if (host.empty()) continue;
            ProtokollZeile(0, "anz=" + std::to_string(anzahl) + " => Direkte Verbindung mit Relais " +
                                  std::to_string(n + 1));
            Netz->TriggerConnectionVormerken("?" + std::to_string(n), host, "7001", "backup");
        }
    } catch (...) {
        ExceptionProtokollieren("TavolinaServerVerbindung");
    }
}

// Puts the whole report together as one text without writing it; Verbindungsinfo stores and opens
// it. The lines end in CR LF. Without a mesh only the room line is returned, with an empty room
// name.
std::string TkvOnlineForm::VerbindungsinfoText() {
    const std::string nl = "\r\n";
    std::string t = "WirSindImRaum = " + (Netz ? Netz->AktuellerRaum : std::string()) + nl;
    if (!Netz) return t;
    auto& n = *Netz;
    const bool eigen = n.EigeneNummerGueltig();
    const auto name = [&](int i) { return n.Spielerinnen[static_cast<std::size_t>(i)].Name; };
    if (eigen) {
        const auto& ich = n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)];
        t += "RaumName = " + ich.Raum + nl;
        // The start room is the lobby's (kvonline/lobby, StartRaum from the log-in reply).
        t += "Startraum = " + nl;
        t += "ZweitRaumName = " + ich.HauptRaum + nl;
    }
    // Starts at -1, which is no slot, so the line for the second chat server appears only when the
    // call below puts a valid number here.
    int zweite = -1;
    const int erste = n.Routen.ChatServerNummerExt(zweite, false, 0);
    if (peer::TPeerNetz::IstGueltigeNummer(erste)) t += "ChatServer  = " + name(erste) + nl;
    if (peer::TPeerNetz::IstGueltigeNummer(zweite)) t += "ChatServer2 = " + name(zweite) + nl;
    // Searches for the highest and the lowest WAN address among the other connected players
    // without the C mark. If only one player qualifies, both lines name that player; if none does,
    // both are missing.
    int groesste = -1, kleinste = -1;
    for (int i = 0; i < peer::kSlots; ++i) {
        const auto& sp = n.Spielerinnen[static_cast<std::size_t>(i)];
        // An address that cannot be read counts as 0 and is skipped, as it would otherwise always
        // be the lowest.
        if (i == n.EigeneNummer || !n.SlotVerbunden(i) || sp.CMarke || AdressZahl(sp.WanIP) == 0) continue;
        const unsigned long a = AdressZahl(sp.WanIP);
        if (groesste < 0 || a > AdressZahl(n.Spielerinnen[static_cast<std::size_t>(groesste)].WanIP))
            groesste = i;
        if (kleinste < 0 || a < AdressZahl(n.Spielerinnen[static_cast<std::size_t>(kleinste)].WanIP))
            kleinste = i;
    }
    if (groesste >= 0) t += "NurSendenServer = " + name(groesste) + nl;
    if (kleinste >= 0) t += "NurSendenServer = " + name(kleinste) + nl;
    t += nl;

    // zeile counts the printed lines, not the slots, so the dotted filler further down alternates
    // properly even when slots are skipped.
    int clients = 0, server = 0, zeile = 0;
    for (int i = 0; i < peer::kSlots; ++i) {
        const bool ich = i == n.EigeneNummer;
        // The own slot is printed in any case; the others need a connection.
        if (!ich && !n.SlotVerbunden(i)) continue;
        const auto& sp = n.Spielerinnen[static_cast<std::size_t>(i)];
        ++zeile;
        // The row is a table made of fixed widths. In each choice below both sides have the same
        // length, and a changed text must keep that length or the following columns shift.
        std::string z = std::to_string(sp.EditionsNummer) + Rechts(sp.Build, 5) + " " +
                        Rechts(sp.PersCode, 4) + " " + Rechts(sp.Leute, 4) + Rechts(sp.PCsOhneC, 4) +
                        Rechts(i, 3) + ":" + Rechts(sp.Name, 15);
        z += sp.CMarke ? " C" : "  ";
        (sp.CMarke ? clients : server) += 1;
        z += sp.VServer ? "V" : " ";
        z += sp.ImTray ? "I" : " ";
        z += sp.VermittlungsFlag ? "Tr" : "  ";
        if (AdminFlagge[1]) {
            // The person's conflict counters are the community's (kvonline/community, KonflikteAuslesen).
            z += Rechts(sp.Konflikte, 5) + "   -   -   -   -    -.";
        }
        // Cut to six characters, so OffenesSpiel shows as "Offene" and COffenesSpiel as "COffen".
        // An unknown status leaves six blanks.
        z += " " + Rechts(StatusName(sp.Status).substr(0, 6), 6) + " ";
        z += sp.FreierSpeicher >= 0 && sp.FreierSpeicher <= 100 ? Rechts(sp.FreierSpeicher, 3) + "% "
                                                                : " ??% ";
        // The proxy note goes before the dots, which fill every odd printed line. All three forms
        // are eleven characters wide.
        z += sp.AdresseAbweichend ? " via Proxy " : zeile % 2 == 1 ? " . . . . . " : std::string(11, ' ');
        if (AdminFlagge[2]) z += Rechts(sp.PNum, 10);
        const auto login = common::DecodeDateTime(sp.LoginZeit);
        z += " " + Rechts(std::to_string(login.Tag) + ".", 3) + " " +
             Rechts(common::ZeitText(sp.LoginZeit), 10);
        z += Rechts(sp.SpielNummer, 17);
        // Link data exists towards other players only, so the own row ends with the own WAN
        // address and port instead.
        if (!ich) {
            const auto l = n.LinkDaten(i);
            z += ":" + Rechts(l.Adresse, 15) + ":" + Rechts(l.Port, 5) +
                 ":Peer:" + Rechts(l.PeerAdresse, 15) + ":" + Rechts(l.PeerPort, 5) + ":" + Rechts("", 15) +
                 ":" + Rechts(l.LokalPort, 5) + " " + Rechts(sp.LanIP, 15);
        } else {
            z += ":" + Rechts(sp.WanIP, 15) + ":" + Rechts(sp.Port, 5);
        }
        t += z + nl;
    }
    // Each printed row raised exactly one of the two counters, so their sum is the number of rows,
    // the own one included.
    t += nl + nl + "Anzahl Cs     = " + std::to_string(clients) + nl +
         "Anzahl Server = " + std::to_string(server) + nl + std::string(20, '-') + nl +
         "insgesamt     = " + std::to_string(clients + server) + nl + std::string(20, '=') + nl + nl +
         "Abkürzungen: (C)=Clients, (I)=momentan läuft Duzo im Hintergrund" + nl +
         "             Tr = Verbindungstrigger aktiviert, (V) = VServer aktiviert" + nl;

    // Whether C players may open tables: the share of PCs without the C mark among the people seen.
    const auto pcs = n.GenugPCsOhneC();
    const int maxGesehen = pcs.MaxGesehen, ohneC = pcs.Anzahl, prozent = pcs.Prozent;
    const bool genug = pcs.Genug;
    t += genug ? "Cs dürfen Spiele eröffnen:" + nl : std::string("Cs dürfen KEINE Spiele eröffnen:");
    t += nl + "SpielerInnen im Raum : " + std::to_string(maxGesehen) + nl +
         "Anzahl Server        : " + std::to_string(ohneC) + nl +
         "% Anteil Server      : " + std::to_string(prozent) + nl + nl;
    // The relay servers' entries are the mesh's (kvonline/peer, relay-server lists): none are kept yet.
    if (eigen && n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)].CMarke) {
        t += nl + "C-C Verbindungen" + nl;
        for (int i = 0; i < peer::kSlots; ++i) {
            const auto& c = n.CRouten.CSpielerinnen[static_cast<std::size_t>(i)];
            if (!c.Name.empty()) t += Rechts(i, 3) + Rechts(c.Name, 14) + Rechts(c.SpielNummer, 17) + nl;
        }
        t += nl + "V Verbindungen" + nl;
    }

    t += nl;
    // Lists the own slot and those whose socket is neither connected nor closed, which means links
    // still in some state between the two. Normal slots stay out of the list.
    for (int i = 0; i < peer::kSlots; ++i) {
        const auto z = n.SockZustand(i);
        if (i == n.EigeneNummer ||
            (z != peer::TSockZustand::Verbunden && z != peer::TSockZustand::Geschlossen))
            t += name(i) + " Sock:" + std::to_string(static_cast<int>(z)) + nl;
    }
    t += "Speicherwarnungen (freier Speicher in %)" + nl;
    bool warnung = false;
    for (int i = 0; i < peer::kSlots; ++i) {
        const auto& sp = n.Spielerinnen[static_cast<std::size_t>(i)];
        // The value -1 has to be excluded by name, because it would pass the test for 5 percent or
        // less and give a false warning.
        if ((i == n.EigeneNummer || n.SlotVerbunden(i)) && sp.FreierSpeicher != -1 &&
            sp.FreierSpeicher <= 5) {
            t += Rechts(sp.Name, 16) + " " + std::to_string(sp.FreierSpeicher) + nl;
            warnung = true;
        }
    }
    if (!warnung) t += "Alle Spielerinnen und Spieler haben genug Speicher frei." + nl;
    t += nl + "Listen Socket Status = " + std::to_string(n.ListenerPort() != 0 ? 7 : 8) + nl;

    t += nl + nl;
    // The key is the name at 14 characters, so the map sorts the rows by name and gives one row
    // per key. Names that agree in their first 14 characters share a row, and the first one found
    // keeps it.
    std::map<std::string, std::string> raten;
    for (int i = 0; i < peer::kSlots; ++i) {
        const auto& sp = n.Spielerinnen[static_cast<std::size_t>(i)];
        if (sp.Name.empty() || sp.Name == "?I" || raten.count(Links(sp.Name, 14))) continue;
        char wert[32];
        // Cut to one decimal before printing, because "%.1f" alone would round: 87.96 shows as
        // 87.9 and not as 88.0.
        std::snprintf(wert, sizeof wert, "%.1f",
                      std::trunc(static_cast<double>(sp.FertigRate) * 10.0) / 10.0);
        raten[Links(sp.Name, 14)] = Links(sp.Name, 14) + "  " + wert;
    }
    for (const auto& c : n.CRouten.CSpielerinnen) {
        const std::string name = Links(c.Name + std::string(13, ' ') + "C", 14);
        // A C player whose name already has a row from the slots gets no second one, so the slot's
        // rate is the one shown.
        if (c.Name.empty() || raten.count(name)) continue;
        char wert[32];
        std::snprintf(wert, sizeof wert, "%.1f", std::trunc(static_cast<double>(c.FertigRate) * 10.0) / 10.0);
        raten[name] = name + "  " + wert;
    }
    for (const auto& [schluessel, z] : raten) t += z + nl;
    return t + nl;
}

void TkvOnlineForm::Verbindungsinfo() {
    try {
        const std::string datei = DatenOrdner() + "verbinfo.txt";
        // The text is built as UTF-8 and converted for the file. It is opened only after the file
        // was replaced, so a failed write does not show an old report as the current one.
        if (common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(VerbindungsinfoText()))) HOpenFile(datei);
    } catch (...) {
        ExceptionProtokollieren("Verbindungsinfo");
    }
}

// ---------------------------------------------------------------- block codes and C tables

std::vector<std::string> TkvOnlineForm::SendeBlockCodes(const std::string& name) {
    // An empty name means the regular pass over all players, which BlockCodesFaellig holds back
    // until it is due. With a name only that player is checked, at once and without moving the
    // time of the next pass.
    std::vector<std::string> blockiert;
    if (!Netz) return blockiert;
    try {
        if (name.empty()) {
            const common::TDateTime jetzt = ServerZeitGMT();
            if (!BlockCodesFaellig(BlockCodesZuletzt, jetzt)) return blockiert;
            // Noted before the pass, so one that ends in an exception is not repeated right away.
            BlockCodesZuletzt = jetzt;
        }
        // Players with many conflicts whom the own tables do not take.
        const auto pruefen = [&](const auto& eintraege) {
            // The limit is more than 9 conflicts: a player with 9 is passed over, one with 10 is
            // taken unless OptTisch is set.
            for (const auto& e : eintraege)
                if (!e.Name.empty() && (name.empty() || e.Name == name) && !e.OptTisch && e.Konflikte > 9) {
                    Blockiere(e.Name, true, 0);
                    blockiert.push_back(e.Name);
                }
        };
        pruefen(Netz->Spielerinnen);
        pruefen(Netz->CRouten.CSpielerinnen);
    } catch (...) {
        ExceptionProtokollieren("SendeBlockCodes");
    }
    // After an exception the names collected so far are still returned. A name found both in a
    // slot and in a C entry is in the list twice.
    return blockiert;
}

void TkvOnlineForm::Blockiere(const std::string& name, bool senden, common::TDateTime bis) {
    // The block-code list and its sending are the community's (kvonline/community, Blockiere).
    (void)name, (void)senden, (void)bis;
}

// Follows the organiser of the own open table. Nothing happens unless the own status is one of the
// two open ones and name is the organiser given by the own game number.
void TkvOnlineForm::CServerStatusAenderung(const std::string& name, peer::TStatus status,
                                           const std::string& spielNummer) {
    if (!Netz || !Netz->EigeneNummerGueltig()) return;
    try {
        const int eigene = Netz->EigeneNummer;
        const auto& ich = Netz->Spielerinnen[static_cast<std::size_t>(eigene)];
        // ich refers to the slot itself, so each call reads the present status. The last test
        // below therefore sees what SetzeStatusVon has changed in the meantime.
        const auto offen = [&ich] {
            return ich.Status == peer::TStatus::OffenesSpiel || ich.Status == peer::TStatus::COffenesSpiel;
        };
        if (ich.SpielNummer.empty() || !offen() ||
            peer::OrganisatorAusSpielNummer(ich.SpielNummer) != common::Getrimmt(name))
            return;
        ProtokollZeile(0, name + " ändert Status nach " + StatusName(status) + " i=" + spielNummer);
        // A higher number than ours means that the organiser is already in a later game: with ours
        // at 5 and the reported one at 6, we leave the table.
        if (!spielNummer.empty() && SpielNummerZahl(ich.SpielNummer) < SpielNummerZahl(spielNummer)) {
            // Copied because ich refers to the live slot, and the log line after the status change
            // has to name the old game.
            const std::string unsere = ich.SpielNummer;
            Netz->SetzeStatusVon(eigene, peer::TStatus::Warten, -1);
            ProtokollZeile(0,
                           "Wir sind im Spiel " + unsere + ", " + name + " bereits im Spiel " + spielNummer);
            ProtokollZeile(0, "Wir gehen in den Zustand Warten zurück");
        }
        if (offen() && status == peer::TStatus::Warten) {
            Netz->SetzeStatusVon(eigene, peer::TStatus::Warten, -1);
            ProtokollZeile(
                0, "C Server " + name + " geht von " + spielNummer + " ins Warten zurück - wir auch!");
        }
    } catch (...) {
        ExceptionProtokollieren("CServerStatusAenderung");
    }
}

// Searches the slots, then the C entries, then the relay entries, and returns the first game
// number that is not empty. An entry with the right name but without a game does not stop the
// search. schritt only tells the log which search threw.
std::string TkvOnlineForm::getIntNummerVon(const std::string& name) {
    int schritt = 0;
    try {
        if (!Netz || name.empty()) return {};
        const auto suchen = [&name](const auto& eintraege) -> std::string {
            for (const auto& e : eintraege)
                if (e.Name == name && !e.SpielNummer.empty()) return e.SpielNummer;
            return {};
        };
        schritt = 1;
        std::string nummer = suchen(Netz->Spielerinnen);
        schritt = 2;
        if (nummer.empty()) nummer = suchen(Netz->CRouten.CSpielerinnen);
        schritt = 3;
        if (nummer.empty()) nummer = suchen(Netz->VS.VSpielerinnen);
        return nummer;
    } catch (...) {
        ExceptionProtokollieren("getIntNummerVon s=" + std::to_string(schritt));
        return {};
    }
}

// Whoever came into the room since the last refresh sounds once; a slot and a C or relay entry of
// one name are one player.
void TkvOnlineForm::EintrittsTonPruefen() {
    try {
        if (!Netz) return;
        std::vector<std::string> namen;
        for (const auto& s : Netz->Spielerinnen) namen.push_back(s.Name);
        for (const auto& c : Netz->CRouten.CSpielerinnen) namen.push_back(c.Name);
        for (const auto& v : Netz->VS.VSpielerinnen) namen.push_back(v.Name);
        // The tick is cut to 32 bits and so starts again at 0 after about 49.7 days of running
        // time.
        const auto neu = EintrittsListe.Pruefen(namen, static_cast<std::uint32_t>(platform::tickCount64()));
        // One sound for the whole refresh, however many players are new.
        if (!neu.empty()) RaumAnbindung.SpieleDenSound("soundSpielerInKommt", 6, 1);
    } catch (...) {
        ExceptionProtokollieren("EintrittsTonPruefen");
    }
}

void TkvOnlineForm::EintrittsListeLeeren() {
    EintrittsListe.Leeren();
}

// ---------------------------------------------------------------- received files

std::string TkvOnlineForm::EmpfangeneDateienOrdner(const std::string& name) {
    // The check and the display below both take the path from here, so they look at the same
    // folder for a sender.
    return DatenOrdner() + "p2p/rec/GesendetVon/" + peer::SenderOrdnerName(name);
}

bool TkvOnlineForm::HatEmpfangeneDateienVon(const std::string& name) {
    return !name.empty() && OrdnerHatDateien(EmpfangeneDateienOrdner(name), false);
}

void TkvOnlineForm::EmpfangeneDateienVonZeigen(const std::string& name) {
    if (name.empty()) return;
    HOpenFile(EmpfangeneDateienOrdner(name));
}

}  // namespace kvonline::shell
