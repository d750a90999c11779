/*
 * Reads the rules of a game kind from the settings into the shared option record and agrees them
 * with the other programs at the table. A loader takes its settings through Einstellung, compares
 * the seats' version texts with the build that first knows the rule, switches the rule off with a
 * message if a program is older, and hands the result to the sender. The free functions do the
 * build arithmetic and text parsing without touching the table. Who decides depends on the link:
 * offline the own settings, at a networked table the organiser's.
 */
#include "duzo/table/spieloptionen.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/texte.h"
#include "duzo/engine/tisch.h"

namespace duzo::table {

// Without a dot the whole text is read as the number. "2.0.1804" gives 1804, while "2.0.18b", if
// the reader rejects it, gives 0 and so counts as older than any positive build.
int VersionsNummer(std::string_view version) {
    const auto punkt = version.rfind('.');
    if (punkt != std::string_view::npos) version.remove_prefix(punkt + 1);
    int wert = 0;
    return common::GanzeZahlLesen(version, wert) ? wert : 0;
}

std::string ZuAlteVersionenText(const TSitzDaten& sitze, int build) {
    std::string text;
    for (int s = 1; s <= 4; ++s) {
        // The own seat is checked even when its connected flag is not set.
        if (!sitze.Verbunden[s] && s != sitze.EigenerSitz) continue;
        if (sitze.Namen[s].empty() || sitze.Versionen[s].empty()) continue;
        if (VersionsNummer(sitze.Versionen[s]) < build)
            text += sitze.Namen[s] + " : " + sitze.Versionen[s] + "\r\n";
    }
    return text;
}

// Unlike VersionsNummer, an unreadable build counts as -1 here, so callers can tell it from a real
// 0. It also becomes the minimum and hides the readable builds of the other seats.
int TiefsteBuildAmTisch(const TSitzDaten& sitze) {
    int tiefste = INT_MAX;
    for (int s = 1; s <= 4; ++s) {
        std::string_view v = sitze.Versionen[s];
        if (v.empty()) continue;
        const auto punkt = v.rfind('.');
        if (punkt != std::string_view::npos) v.remove_prefix(punkt + 1);
        int build = -1;
        if (!common::GanzeZahlLesen(v, build)) build = -1;
        if (build < tiefste) tiefste = build;
    }
    return tiefste;
}

// Characters that are not digits are skipped, not treated as an end: "1.000" gives 1000 and "-5"
// gives 5.
int ZiffernWert(std::string_view text, int standard) {
    std::int64_t wert = 0;
    bool ziffer = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        ziffer = true;
        // Once the value has reached INT_MAX / 10, further digits are dropped, so the result
        // always fits an int: twelve nines give 999999999.
        if (wert < INT_MAX / 10) wert = wert * 10 + (c - '0');
    }
    return ziffer ? static_cast<int>(std::min<std::int64_t>(wert, INT_MAX)) : standard;
}

// Only the first character decides, in either case: 1, t, j and y mean yes, 0, f and n mean no. A
// missing, empty or otherwise worded value gives the default.
bool TOptionenLader::Einstellung(const char* abschnitt, const char* schluessel, bool standard) {
    const auto wert = FTisch.Programm().EinstellungLesen(abschnitt, schluessel);
    if (!wert || wert->empty()) return standard;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>((*wert)[0])));
    if (c == '1' || c == 't' || c == 'j' || c == 'y') return true;
    if (c == '0' || c == 'f' || c == 'n') return false;
    return standard;
}

// The settings are asked in order and the first one that is on wins. DiffLeger counts as on when
// it is missing, so the others matter only after it was switched off. If none is on, DiffModus
// keeps its earlier value.
void TOptionenLader::DiffModusLaden() {
    if (Einstellung("Allgemein", "DiffLeger", true))
        O.DiffModus = 0;
    else if (Einstellung("Allgemein", "DiffKarte", false))
        O.DiffModus = 1;
    else if (Einstellung("Allgemein", "DiffAusspiel", false))
        O.DiffModus = 2;
    else if (Einstellung("Allgemein", "DiffGeber", false))
        O.DiffModus = 3;
    // A lowest build from 1 to 1721 forces mode 0 and nothing is sent. An unreadable version (-1)
    // and no known version (INT_MAX) both fall outside the range, so the chosen mode goes out.
    const int tiefste = TiefsteBuildAmTisch(FSitze);
    if (tiefste >= 1 && tiefste <= 1721) {
        O.DiffModus = 0;
        return;
    }
    FVersand.SendeDiffOption(O.DiffModus);
}

void TOptionenLader::GuggiAusspielRegelLaden() {
    O.GuggiAusspielRegel = Einstellung("Allgemein", "guggiausspiel", false);
    if (O.GuggiAusspielRegel && FTisch.Link().IstNetzSpiel()) {
        const std::string liste = ZuAlteVersionenText(FSitze, 1804);
        if (!liste.empty()) {
            FTisch.Dialoge().InfoMeldung("Nicht alle am Tisch verwenden eine " + FProdukt +
                                         " Version mit Guggi-Ausspielregel:\n" + liste +
                                         "\n\nDie Ausspielregel wird deshalb für dieses Spiel deaktiviert.");
            // Must happen before the send below, so that the table receives the rule as switched
            // off.
            O.GuggiAusspielRegel = 0;
        }
    }
    SonderregelnSenden();
}

// Both rules stand or fall together: one program below build 1875 switches off the two of them,
// even if only one was set.
void TOptionenLader::StichelnRegelnLaden() {
    O.Sticheln0Regel = Einstellung("Allgemein", "Sticheln0neu", true);
    O.StichelnXRegel = Einstellung("Allgemein", "StichelnX", true);
    FTisch.Online().InfoKanalSenden("Sticheln0Regel = " + std::to_string(O.Sticheln0Regel), 244);
    FTisch.Online().InfoKanalSenden("stichelnXRegel = " + std::to_string(O.StichelnXRegel), 0);
    if ((O.Sticheln0Regel || O.StichelnXRegel) && FTisch.Link().IstNetzSpiel()) {
        const std::string liste = ZuAlteVersionenText(FSitze, 1875);
        if (!liste.empty()) {
            FTisch.Dialoge().InfoMeldung(
                "Nicht alle am Tisch verwenden eine " + FProdukt + " Version mit Sticheln-Regeln:\n" + liste +
                "\n\nDie Stichelnregeln werden deshalb für dieses Spiel deaktiviert.");
            O.Sticheln0Regel = O.StichelnXRegel = 0;
        }
    }
    SonderregelnSenden();
}

// Three digits in a fixed order: Guggi rule, Sticheln0, StichelnX. With only the two Sticheln
// rules on the text is "011". The two loaders that call this send the full triple, so the flags
// they did not load travel with their last value.
void TOptionenLader::SonderregelnSenden() {
    FVersand.SendeOptionen182(std::to_string(O.GuggiAusspielRegel) + std::to_string(O.Sticheln0Regel) +
                              std::to_string(O.StichelnXRegel));
}

void TOptionenLader::HandjassRegelnLaden() {
    const bool netz = FTisch.Link().IstNetzSpiel();
    // Offline no versions are compared, and the empty list leads past the first branch.
    const std::string liste = netz ? ZuAlteVersionenText(FSitze, 2064) : std::string();
    if (netz && !liste.empty()) {
        FTisch.Dialoge().InfoMeldung(
            "Nicht alle verfügen über die neuste Jassversion\nAus diesem Grund wird an diesem Tisch nur "
            "der obligatorische\nHandjass gespielt.\n\nDiese " +
            FProdukt + " Programme sind nicht auf dem neusten Stand:\n" + liste);
        O.HandjassImmer = 1;
        O.HandjassMussStich = 0;
    } else if (netz && FTisch.Link().IstServer()) {
        // The organiser also fills the copies, the same fields a client reads its rules from in
        // the branch below.
        O.HandjassImmer = O.HandjassImmerKopie = Einstellung("Allgemein", "Handjassimmer", true);
        O.HandjassMussStich = O.HandjassMussStichKopie = Einstellung("Allgemein", "Handjassmussstich", false);
        FVersand.SendeHandjassOptionen("HII" + std::to_string(O.HandjassImmer) +
                                       std::to_string(O.HandjassMussStich));
    } else if (netz) {
        O.HandjassImmer = O.HandjassImmerKopie;
        O.HandjassMussStich = O.HandjassMussStichKopie;
    } else {
        O.HandjassImmer = Einstellung("Allgemein", "Handjassimmer", true);
        O.HandjassMussStich = Einstellung("Allgemein", "Handjassmussstich", false);
    }
}

// Does nothing unless this program is the organiser of a networked game. Outside a tournament the
// own setting decides. In a tournament game turnierWeisen decides, and the own setting only
// determines whether the message about older versions appears.
void TOptionenLader::MoloWeisenFestlegen(int turnierWeisen) {
    if (!FTisch.Link().IstNetzSpiel() || !FTisch.Link().IstServer()) return;
    const bool einstellung = Einstellung("Allgemein", "MMoloMitHandweis", true);
    if (O.TurnierSpielNummer <= 0) {
        O.MoloWeisen = einstellung;
    } else {
        const std::string liste = ZuAlteVersionenText(FSitze, 2196);
        if (!einstellung && !liste.empty())
            FTisch.Dialoge().InfoMeldung(
                "Deine Einstellung \"Kein Handweis beim Misère Molotow wird nicht aktiviert\", da\nnicht "
                "alle am "
                "Tisch über eine neue Jassversion verfügen.\n\nÄltere Version/en bei " +
                liste);
        O.MoloWeisen = turnierWeisen ? 1 : 0;
        FTisch.Online().InfoKanalSenden(
            "Turnierspielnummer " + std::to_string(O.TurnierSpielNummer) + " Molo Weisinfo via kvOnline", 0);
    }
    // The three fields are kept equal: the table's copy is what TSpielStart reads back for
    // networked games, so the organiser plays by the same value it sends.
    O.Weisenerlaubt = O.MoloWeisenTisch = O.MoloWeisen;
    FTisch.Online().InfoKanalSenden("Molo Weisen erlaubt? " + std::to_string(O.MoloWeisen), 0);
    FVersand.SendeMoloWeisen(O.MoloWeisen);
    FTisch.Programm().AblaufcodeZeileMerken("MMoloWeisen=" + std::to_string(O.MoloWeisen));
}

void TOptionenLader::BestOfSetzen(int n) {
    FTisch.Schieber().BestOf = n;
    O.SchieberBestOfEmpfangen = n;
}

// A client leaves at once and keeps the count it was given through BestOfSetzen. Otherwise the
// settings are read and the wins cleared only for a new best-of match or while the table's match
// has not ended. In the remaining case count and wins stay and are merely sent again.
void TOptionenLader::BestOfLaden() {
    if (FTisch.Link().IstNetzSpiel() && !FTisch.Link().IstServer()) return;
    if (FTisch.Schieber().NeuesBestOfMatch || !FTisch.MatchBeendet) {
        FTisch.Schieber().BestOf = 1;
        if (Einstellung("Allgemein", "BestOf1", true))
            FTisch.Schieber().BestOf = 1;
        else if (Einstellung("Allgemein", "BestOf3", false))
            FTisch.Schieber().BestOf = 3;
        else if (Einstellung("Allgemein", "BestOf5", false))
            FTisch.Schieber().BestOf = 5;
        FTisch.Schieber().BestOfSiege = {};
        FTisch.Schieber().NeuesBestOfMatch = false;
    }
    FVersand.SendeBestOfStand();
}

byte RiesenslalomTrumpfWechsel(int coiffeurForm, int runde, int kartenGespielt, const TRiesenslalomWahl& w) {
    if (coiffeurForm != 2) return leer;
    // Brings the parity into 0..1 for negative rounds too: -1 % 2 is -1 in C++, which would index
    // outside the arrays.
    const int p = ((runde % 2) + 2) % 2;
    // Four cards make a trick, so a turn after 3 tricks matches at exactly 12 cards played. At 11
    // or 13 the result is leer, which means the caller has to ask at the moment the trick is
    // complete.
    if (w.Wechsel[p] <= 0 || kartenGespielt != 4 * w.Wechsel[p]) return leer;
    return w.Start[p] == obenabe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
}

}  // namespace duzo::table
