/*
 * Keeps the list of rooms with their member data and passes it on, and tells the linked players
 * what this client counts and measures. Room data arrive from the room server or from another
 * player; both ways empty the list, enter each room through RaumEintragen, which also writes the
 * room's files, and then reckon the oldest entry's time. That time and a digest of the room names
 * decide whether a fresh answer is worth a new round to the players. The reports to single players
 * remember the last value sent in the receiver's slot, so an unchanged value is not sent twice.
 */
#include "kvonline/lobby/raeume.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/dateiname.h"
#include "common/md5.h"
#include "common/texte.h"
#include "kvonline/lobby/raumserverformat.h"
#include "kvonline/peer/felder.h"

namespace kvonline::lobby {

namespace {

// The room data go to the peers again when they are older than this (days).
constexpr double kRaumInfoAlter = 3.0 / 1440.0;

}  // namespace

TRaeume::TRaeume(peer::TNetzDienste& dienste, peer::TPeerNetz& netz, TRaumServerDienste& lobby)
    : D(dienste), N(netz), L(lobby) {}

// The set makes a player who holds two slots count once. Names with a "?" are left out, and the 1
// added at the end is the own player, whose slot the loop skips.
int TRaeume::AnzahlLeute() {
    try {
        if (!D.IstOnline()) return 0;
        std::set<std::string> namen;
        for (int i = 0; i < peer::kSlots; ++i) {
            const std::string& name = N.Spielerinnen[static_cast<std::size_t>(i)].Name;
            if (i != N.EigeneNummer && N.SlotVerbunden(i) && !name.empty() &&
                name.find('?') == std::string::npos)
                namen.insert(name);
        }
        return static_cast<int>(namen.size()) + 1;
    } catch (...) {
        D.ExceptionProtokollieren("anzahlleute");
        return 0;
    }
}

void TRaeume::AnzahlLeuteSenden(int slot) {
    try {
        if (!peer::TPeerNetz::IstGueltigeNummer(slot) || !N.EigeneNummerGueltig()) return;
        peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
        peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(slot)];
        // Both counts are held in one byte each, so a larger number is cut to 255 and does not
        // wrap around.
        const auto zaehler = [](int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); };
        e.Leute = zaehler(AnzahlLeute());
        if (s.Build > 3120) {
            int pcs = 0;
            N.CRouten.SeheServerMD5(pcs);
            e.PCsOhneC = zaehler(pcs);
            // Packs both counts into one number for the comparison: 12 people and 3 PCs give
            // 12003. As the second count is at most 255, two different pairs cannot give the same
            // number.
            const int wert = e.Leute * 1000 + e.PCsOhneC;
            // The value is remembered only when SendeBefehlAn returns false. After a true the
            // stored value still differs, so the next call tries again.
            if (wert != s.GemeldeteAnzahl &&
                !N.SendeBefehlAn(106, slot, std::to_string(e.Leute) + "&" + std::to_string(e.PCsOhneC)))
                s.GemeldeteAnzahl = wert;
        } else if (e.Leute != s.GemeldeteAnzahl && !N.SendeBefehlAn(68, slot, std::to_string(e.Leute))) {
            s.GemeldeteAnzahl = e.Leute;
        }
    } catch (...) {
        D.ExceptionProtokollieren("AnzahlLeuteSenden a=" + std::to_string(slot));
    }
}

void TRaeume::SendeSpeicherUndPing(int slot) {
    if (!peer::TPeerNetz::IstGueltigeNummer(slot) || !N.EigeneNummerGueltig()) return;
    const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(slot)];
    const std::string text = std::to_string(e.FreierSpeicher) + "&" + std::to_string(e.MittelPing);
    if (text != s.GemeldeterSpeicherPing && !N.SendeBefehlAn(96, slot, text)) s.GemeldeterSpeicherPing = text;
}

// Counts of 4, 4 and 9 have the mean 5.67, rounded to 6: the 9 is above 6 + 2 and is asked. An 8
// against the same mean would be asked only if that slot were one of the two that
// ChatServerNummerExt names.
void TRaeume::SiehtAnzahlLeuteAbfragen() {
    if (!N.EigeneNummerGueltig()) return;
    std::vector<int> kandidaten;
    int summe = 0, gezaehlt = 0;
    for (int i = 0; i < peer::kSlots; ++i) {
        const peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(i)];
        if (i == N.EigeneNummer || s.Name.empty() || s.Name.find('?') != std::string::npos ||
            !N.SlotVerbunden(i) || s.CMarke)
            continue;
        kandidaten.push_back(i);
        // A count above 100 does not enter the mean, where it would hide the others' differences,
        // but its player stays a candidate and can be asked.
        if (s.Leute <= 100) {
            summe += s.Leute;
            ++gezaehlt;
        }
    }
    // Without a single usable count there is no mean, and the division below would be by zero.
    if (gezaehlt == 0) return;
    const int mittel = static_cast<int>(std::trunc(static_cast<double>(summe) / gezaehlt + 0.5));
    int zweite = -1;
    const int beste = N.Routen.ChatServerNummerExt(zweite, false, 0);
    for (const int i : kandidaten) {
        const int leute = N.Spielerinnen[static_cast<std::size_t>(i)].Leute;
        if (leute > mittel + 2 || (leute > mittel && (i == beste || i == zweite)))
            N.SendeBefehlAn(98, i, "GET SIEHTANZLEUTE");
    }
}

// The four lists are parallel: index i means the same room in each, so they are emptied together.
// AeltesteRaumZeit keeps its old value until RaumdatenAlterBestimmen runs.
void TRaeume::RaumListenLeeren() {
    RaumNamen.clear();
    RaumDaten.clear();
    RaumAnzahlen.clear();
    RaumZeiten.clear();
}

// The files are written before the lists grow, so an exception there leaves the lists even. A file
// that could not be replaced is not reported here, and the room is listed all the same.
bool TRaeume::RaumEintragen(const std::string& name, const std::string& anzahl, const std::string& text) {
    if (name.empty() || text.empty()) return false;
    ServerDateiSchreiben(name, text);
    RaumNamen.push_back(name);
    RaumDaten.push_back(text);
    RaumAnzahlen.push_back(anzahl);
    RaumZeiten.push_back(D.ServerZeitGMT());
    return true;
}

void TRaeume::RaumDatenUebernehmen(const std::string& antwort) {
    try {
        // Taken before the list is emptied, to compare with the new names below. Only names and
        // their order count; changed addresses alone leave the digest equal.
        const std::string alt = common::MD5VonText(peer::ListenText(RaumNamen));
        RaumListenLeeren();
        // The room list window shows every room of the answer (kvonline/community, RaumListeLeeren).
        std::vector<std::string> fehler;
        for (const TRaumBlock& b : RaumDatenLesen(antwort, fehler))
            RaumEintragen(b.Name, std::to_string(b.Anzahl), b.Text);
        for (const std::string& f : fehler) D.ProtokollZeile(0, "Raumserver Fehler in RAUMDATEN: " + f);
        const std::string neu = common::MD5VonText(peer::ListenText(RaumNamen));
        // AeltesteRaumZeit still belongs to the list before this answer, so
        // RaumdatenAlterBestimmen must come after this test. The absolute value lets the day-ahead
        // time of an empty list count as old too.
        if (alt != neu || std::fabs(D.ServerZeitGMT() - AeltesteRaumZeit) > kRaumInfoAlter)
            L.ProzedurPosten(29);
        RaumdatenAlterBestimmen();
    } catch (...) {
        D.ExceptionProtokollieren("RaumDatenUebernehmen");
    }
}

void TRaeume::RaumdatenAlterBestimmen() {
    const common::TDateTime jetzt = D.ServerZeitGMT();
    // Starting a day ahead lets the minimum pick the time of a room just entered; with no rooms
    // this start value remains.
    AeltesteRaumZeit = jetzt + 1;
    for (const common::TDateTime t : RaumZeiten) AeltesteRaumZeit = std::min(AeltesteRaumZeit, t);
}

void TRaeume::RaumInfoSenden() {
    try {
        if (!N.EigeneNummerGueltig()) return;
        std::string text = "RAUMINFO&";
        for (std::size_t i = 0; i < RaumNamen.size() && i < RaumDaten.size(); ++i)
            text += RaumNamen[i] + "&" + RaumDaten[i] + "&";
        const std::string eigener = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name;
        // Each player once: a name held by two slots, or a slot's and a C player's, gets one copy.
        std::set<std::string> empfaenger;
        for (int i = 0; i < peer::kSlots; ++i) {
            const std::string& name = N.Spielerinnen[static_cast<std::size_t>(i)].Name;
            if (i != N.EigeneNummer && !name.empty() && name[0] != '?') empfaenger.insert(name);
        }
        // With no rooms the players in slots still get a bare "RAUMINFO&", which empties their
        // list; the C players get nothing.
        if (!RaumNamen.empty())
            for (const auto& c : N.CRouten.CSpielerinnen)
                if (!c.Name.empty() && c.Name != eigener) empfaenger.insert(c.Name);
        for (const std::string& an : empfaenger) N.Routen.SendeDatenPaketAn(eigener, an, text, true, false);
    } catch (...) {
        D.ExceptionProtokollieren("RaumInfoSenden");
    }
}

// The message carries no member counts, so these rooms get an empty one, and their age starts at
// the arrival here, not at the sender's time. A pair with an empty name or text is passed over
// without being counted as dropped.
void TRaeume::RaumInfoUebernehmen(const std::string& von, const std::string& daten) {
    try {
        RaumListenLeeren();
        std::string rest = daten;
        int verworfen = 0;
        while (!rest.empty()) {
            const std::string name = peer::NaechstesFeld(rest);
            const std::string text = peer::NaechstesFeld(rest);
            if (name.empty() || text.empty()) continue;
            // A player's rooms are written to files only as whole lines of the file's columns.
            if (RaumNamen.size() >= kHoechstRaeume || !IstServerDateiText(common::Utf8ZuAnsi(text))) {
                ++verworfen;
                continue;
            }
            RaumEintragen(name, std::string(), text);
        }
        if (verworfen > 0)
            D.ProtokollZeile(101, "RAUMINFO von " + von + ": " + std::to_string(verworfen) +
                                      " Räume verworfen (kaputt oder zu viele)");
        RaumdatenAlterBestimmen();
        N.TimerOnlineBox.SetEnabled(true);
    } catch (...) {
        D.ExceptionProtokollieren("RaumInfoUebernehmen");
    }
}

std::string TRaeume::ServerDateiName(const std::string& raum) {
    return D.DatenOrdner() + "tempFiles/server" + common::DateinameMaskieren(raum) + ".txt";
}

void TRaeume::ServerDateiSchreiben(const std::string& raum, const std::string& text) {
    std::error_code ec;
    // The error code form does not throw; if the folder is missing, the replacement below fails
    // and ends the method.
    std::filesystem::create_directories(D.DatenOrdner() + "tempFiles", ec);
    const std::string inhalt = common::Utf8ZuAnsi(text + "\r\n");
    // If the first file cannot be replaced, the log-in's copy is left as it was and does not run
    // ahead of it.
    if (!common::DateiSicherErsetzen(ServerDateiName(raum), inhalt)) return;
    // The file the fast log-in of that room reads.
    common::DateiSicherErsetzen(peer::VerbindungsDateiVon(D.DatenOrdner(), raum), inhalt);
}

}  // namespace kvonline::lobby
