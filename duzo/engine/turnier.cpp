// The offline tournament's draw, end test, simulated tables and evaluation, and the table's
// steps that start, continue and end it.
#include "duzo/engine/turnier.h"

#include <algorithm>

#include "common/texte.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"

namespace duzo {

// The length 39 is repeated as a bare number in FeldZiehen, both in Random(39) and in the
// wrap-around, so a change in the list's length must be made there too. The order counts as well:
// a drawn index picks the name, so reordering the list changes the field that a given tournament
// name yields.
const std::array<const char*, 39> TurnierComputerNamen = {
    "Anna",  "Beat",   "Carla",  "Dario", "Edith",  "Fabian",  "Greta",  "Hugo",    "Ida",     "Jonas",
    "Klara", "Luca",   "Mia",    "Nino",  "Olga",   "Peter",   "Quirin", "Rosa",    "Sepp",    "Tina",
    "Urs",   "Vreni",  "Walter", "Xaver", "Yvonne", "Zora",    "Albin",  "Bettina", "Claudio", "Doris",
    "Emil",  "Frieda", "Gian",   "Heidi", "Ivo",    "Jolanda", "Kurt",   "Lina",    "Marco",
};

namespace {

// The round value the simulated tables are tested with; the simulated Differenzler is played
// over 8 rounds whatever the table's own round count, or its loop could never end.
constexpr int kSimulationsDifferenzlerRunden = 8;

// Takes one number from the running generator. The simulated results depend on the sequence of
// these draws, so an added, dropped or reordered call changes each later result under the same
// seed.
int ZufallsSitz() {
    return Random(4) + 1;
}

// Two different seats from exactly two draws: on a tie b moves to the seat after a, with 4
// wrapping to 1 (a = 4, b = 4 gives b = 1). The seat after a is therefore twice as likely as
// either other one.
void ZweiSitze(int& a, int& b) {
    a = ZufallsSitz();
    b = ZufallsSitz();
    if (b == a) b = a % 4 + 1;
}

// Each of the `anzahl` portions draws its own seat, so one seat may get several or none; the
// table's sum changes by exactly anzahl * wert.
void Verteilen(TWerte& t, int anzahl, int wert) {
    for (int i = 0; i < anzahl; ++i) t[ZufallsSitz()] += wert;
}

// Nine times 5, nine times 10, four times 20, once 40, once 50 with this sign.
void GuggitalerBlock(TWerte& t, int vorzeichen) {
    Verteilen(t, 9, 5 * vorzeichen);
    Verteilen(t, 9, 10 * vorzeichen);
    Verteilen(t, 4, 20 * vorzeichen);
    Verteilen(t, 1, 40 * vorzeichen);
    Verteilen(t, 1, 50 * vorzeichen);
}

// One whole round with every portion dealt once as plus and once as minus: the seats drift apart
// while the sum of the four totals stays the same.
void GuggitalerRunde(TWerte& t) {
    for (int w : {5, 10}) {
        Verteilen(t, 9, w);
        Verteilen(t, 9, -w);
    }
    Verteilen(t, 4, 20);
    Verteilen(t, 4, -20);
    for (int w : {40, 50}) {
        Verteilen(t, 1, w);
        Verteilen(t, 1, -w);
    }
}

// One time in five a single point passes from seat b to seat a; otherwise a and b gain one and the
// other two lose one. Either way the table's sum does not change.
void MolotowSchritt(TWerte& t) {
    int a = 0, b = 0;
    ZweiSitze(a, b);
    if (Random(5) == 0) {
        t[a] += 1;
        t[b] -= 1;
        return;
    }
    for (int s = 1; s <= 4; ++s) t[s] += s == a || s == b ? 1 : -1;
}

// One time in four a single seat loses 9, otherwise nine single points are spread over the seats.
// On average the table gains 4.5 points a step, which carries the totals upward.
void SchellenSchritt(TWerte& t) {
    if (Random(4) == 0)
        t[ZufallsSitz()] -= 9;
    else
        Verteilen(t, 9, 1);
}

// One more step of play, called until the end test is met. `j` counts the steps from 0 and matters
// only to the two Guggitaler kinds, which deal their portions in a fixed cycle.
void SimulationsSchritt(byte art, TWerte& t, int j) {
    switch (art) {
        case Differenzler:
            for (int s = 1; s <= 4; ++s) t[s] += Random(10);
            break;
        case Sticheansagen:
            for (int s = 1; s <= 4; ++s) {
                const int r = Random(10);
                if (r <= 3)
                    t[s] += 5 + Random(6);
                else if (r <= 6)
                    t[s] -= 1;
                else if (r <= 8)
                    t[s] -= 4;
                else
                    t[s] -= 9;
            }
            // No total stays below 0 after a step: a seat at 3 that draws the loss of 9 stands at
            // 0, not at -6.
            for (int s = 1; s <= 4; ++s) t[s] = std::max(t[s], 0);
            break;
        case WenigerMehr: {
            int a = 0, b = 0;
            ZweiSitze(a, b);
            t[a] += 1;
            t[b] += 1;
            break;
        }
        case Guggitaler: {
            static constexpr int kAnzahl[10] = {9, 9, 4, 1, 1, 9, 9, 4, 1, 1};
            static constexpr int kWert[10] = {-5, -10, -20, -40, -50, 5, 10, 20, 40, 50};
            // Ten steps make a cycle, the five minus portions first and then the same five as
            // plus: j = 0 deals nine times -5, j = 5 nine times 5. After a full cycle the table's
            // sum is back where it was.
            Verteilen(t, kAnzahl[j % 10], kWert[j % 10]);
            break;
        }
        case GuggitalerTutti:
            // Four minus blocks, then four plus blocks; each block moves the table's sum by 305,
            // so it is level again after eight steps.
            GuggitalerBlock(t, j % 8 < 4 ? -1 : 1);
            break;
        case Schiltenober:
        case Schaufeldame:
            t[ZufallsSitz()] += 1;
            break;
        case Molotow:
            MolotowSchritt(t);
            break;
        case Schellenjass:
            SchellenSchritt(t);
            break;
        case Handjass:
            // Each seat on its own: one chance in five to lose a point, two in five to gain one,
            // two in five to stay.
            for (int s = 1; s <= 4; ++s) {
                if (Random(5) == 0)
                    t[s] -= 1;
                else if (Random(2) == 0)
                    t[s] += 1;
            }
            break;
        default:
            break;
    }
}

// The bits of the packed stage kinds of stage k (1..3): kind + 1, 0 for chance.
int ArtenFeld(std::int32_t wahl, int k) {
    // The shift is 2, 6 or 10 for stage 1, 2 or 3. A `wahl` of 40 (10 << 2) gives 10 for stage 1,
    // which is kind 9, and 0 for the other two.
    return (wahl >> (4 * k - 2)) & 15;
}

// Kinds of one group are too alike to be drawn for two stages of one tournament. Group 0 means no
// group, so two such kinds never match here, not even a kind with itself; the caller tests for
// equal kinds separately.
bool InEinerGruppe(int a, int b) {
    auto gruppe = [](int x) {
        if (x == Schiltenober || x == Schaufeldame) return 1;
        if (x == WenigerMehr || x == Molotow) return 2;
        if (x == Guggitaler || x == GuggitalerTutti) return 3;
        return 0;
    };
    return gruppe(a) != 0 && gruppe(a) == gruppe(b);
}

// Enters the sorted result of one table into four entries: marked are the first `markiert`
// places.
template <std::size_t N>
void TischEintragen(std::array<TTurnierEintrag, N>& liste, std::size_t erster, byte art, const TWerte& summen,
                    int markiert) {
    const TSortiert s =
        SpielerNachPunktenSortieren(IstWenigerPunkteBesser(static_cast<spielart>(art)), summen);
    for (int p = 1; p <= 4; ++p) {
        // Reihenfolge[p] is the seat on place p, and the seat fixes the entry: with erster = 4,
        // seat 3 is entry 6. Entries keep their seat order, and the names are not touched.
        TTurnierEintrag& e = liste[erster + static_cast<std::size_t>(s.Reihenfolge[p] - 1)];
        // Marked by place, not by rank: on a tie the ranks may be equal, yet exactly `markiert`
        // entries go on, as the next list has room for no more.
        e.Markiert = p <= markiert ? 1 : 0;
        e.Punkte = summen[s.Reihenfolge[p]];
        e.Rang = s.Raenge[p];
    }
}

// The names of the marked entries, in order, into the next list.
template <std::size_t N, std::size_t M>
void Weitergeben(const std::array<TTurnierEintrag, N>& von, std::array<TTurnierEintrag, M>& nach) {
    // Goes by entry order, not by place. That keeps a qualified user at entry 0 of the next list,
    // which is seat 1 of its first table, even if he came second.
    std::size_t i = 0;
    for (const TTurnierEintrag& e : von)
        if (e.Markiert && i < M) nach[i++].Name = e.Name;
}

void StartwertAusText(const std::string& text) {
    ZufallsStartwertSetzen(common::TextPruefsumme(text));
}

}  // namespace

bool TurnierQualifikationPruefen(spielart art, const TWerte& summen, int runde, int stufe, int zielRunden,
                                 int* rang, int sitz) {
    // The rank is written before the stage is tested, so a caller gets it even when the stage is
    // out of range and the answer is false.
    if (rang && IstSitz(sitz)) {
        const TSortiert s = SpielerNachPunktenSortieren(IstWenigerPunkteBesser(art), summen);
        for (int p = 1; p <= 4; ++p)
            if (s.Reihenfolge[p] == sitz) *rang = s.Raenge[p];
    }
    if (stufe < 1 || stufe > 3) return false;
    TRegeln regeln;
    regeln.ZielRunden = zielRunden;
    regeln.TurnierStufe = stufe;
    return IstSpielZuEnde(art, summen, runde, regeln);
}

// Deals a plausible starting score first, then adds steps until the end test is met. `stufe` must
// be 1 to 3: for any other stage the test is false whatever the totals, and the loop would not
// end.
TWerte TurnierTischSimulieren(byte art, int stufe) {
    TWerte t{};
    // A kind the tournament does not play has no end: its table stays at 0.
    if (art > Handjass) return t;
    switch (art) {
        case Differenzler:
            for (int i = 0; i < 8; ++i)
                for (int s = 1; s <= 4; ++s) t[s] += Random(15);
            break;
        case Guggitaler:
            GuggitalerRunde(t);
            break;
        case GuggitalerTutti:
            for (int i = 0; i < 4; ++i) GuggitalerRunde(t);
            break;
        case Molotow:
            for (int i = 0; i < 16; ++i) MolotowSchritt(t);
            break;
        case Schellenjass:
            for (int i = 0; i < 12; ++i) SchellenSchritt(t);
            break;
        default:
            break;
    }
    // The round number stays fixed during the loop; only the totals move. Sixteen for Molotow
    // matches the sixteen steps dealt above.
    const int runde = art == Differenzler ? kSimulationsDifferenzlerRunden : art == Molotow ? 16 : 20;
    for (int j = 0; !TurnierQualifikationPruefen(static_cast<spielart>(art), t, runde, stufe,
                                                 kSimulationsDifferenzlerRunden);
         ++j)
        SimulationsSchritt(art, t, j);
    return t;
}

std::optional<spielart> TOfflineTurnier::AktuelleArt() const {
    if (TurnierStufe < 1 || TurnierStufe > 3) return std::nullopt;
    const byte art = TurnierSpielarten[static_cast<std::size_t>(TurnierStufe - 1)];
    if (art > Handjass) return std::nullopt;
    return static_cast<spielart>(art);
}

// The user's table is the first of each stage, so seats 1 to 4 are entries 0 to 3 whatever the
// stage. An entry without a name counts as none, not as an empty name.
std::optional<std::string> TOfflineTurnier::SitzName(int sitz) const {
    if (!IstSitz(sitz)) return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(sitz - 1);
    const std::string* name = nullptr;
    if (TurnierStufe == 1) name = &Viertelfinal[i].Name;
    if (TurnierStufe == 2) name = &Halbfinal[i].Name;
    if (TurnierStufe == 3) name = &Final[i].Name;
    if (!name || name->empty()) return std::nullopt;
    return *name;
}

void TOfflineTurnier::TableauLeeren() {
    Viertelfinal.fill({});
    Halbfinal.fill({});
    Final.fill({});
    Sieger.clear();
}

void TOfflineTurnier::Leeren() {
    TableauLeeren();
    TurnierStufe = 0;
    TurnierSpielarten = {};
    TurnierName.clear();
    TurnierSpielerName.clear();
    TurnierArtenWahl = 0;
}

// Seeding comes first, then the names, then the stage kinds. This order is part of the result: an
// extra draw in between would give known tournament names another field.
void TOfflineTurnier::FeldZiehen(const std::string& turnierName, const std::string& spielerName) {
    TurnierName = turnierName;
    TurnierSpielerName = spielerName;
    StartwertAusText(TurnierName);
    Viertelfinal[0].Name = spielerName;
    // Computer names differ from each other; one may carry the user's own name.
    for (std::size_t i = 1; i < Viertelfinal.size(); ++i) {
        int index = Random(39);
        for (;;) {
            // Steps on from the drawn index until a name is free, wrapping from 38 to 0. Fifteen
            // names out of 39 always leave a free one, so the search ends.
            index = (index + 1) % 39;
            const std::string name = TurnierComputerNamen[static_cast<std::size_t>(index)];
            bool frei = true;
            for (std::size_t j = 1; j < i; ++j) frei = frei && Viertelfinal[j].Name != name;
            if (frei) {
                Viertelfinal[i].Name = name;
                break;
            }
        }
    }
    for (auto& e : Halbfinal) e.Name.clear();
    for (auto& e : Final) e.Name.clear();
    Sieger.clear();
    for (int k = 1; k <= 3; ++k) {
        byte& art = TurnierSpielarten[static_cast<std::size_t>(k - 1)];
        // A fixed kind uses no random number and is not compared with the other stages. A stage
        // left to chance avoids the earlier stages only, fixed or drawn.
        if (const int feld = ArtenFeld(TurnierArtenWahl, k)) {
            art = static_cast<byte>(feld - 1);
            continue;
        }
        // The values 10 and 11 are no kinds and are stepped over: a draw of 9 goes through 10 and
        // 11 to 0. For the first stage kind 0 thus comes up from three of the twelve draws, each
        // other kind from one. Two earlier stages bar at most four kinds, so a free one is always
        // found.
        int wert = Random(12);
        for (;;) {
            wert = (wert + 1) % 12;
            bool frei = wert < 10;
            for (int j = 1; j < k && frei; ++j) {
                const int frueher = TurnierSpielarten[static_cast<std::size_t>(j - 1)];
                frei = frueher != wert && !InEinerGruppe(frueher, wert);
            }
            if (frei) break;
        }
        art = static_cast<byte>(wert);
    }
}

void TOfflineTurnier::RundeAuswerten(const TWerte& summen) {
    const int stufe = TurnierStufe;
    const byte viertel = TurnierSpielarten[0], halb = TurnierSpielarten[1], final = TurnierSpielarten[2];
    auto finalSpielen = [&] { TischEintragen(Final, 0, final, TurnierTischSimulieren(final, stufe), 1); };
    auto siegerSetzen = [&] {
        for (const TTurnierEintrag& e : Final)
            if (e.Markiert) Sieger = e.Name;
    };
    // Seeded anew at each stage, so the simulated tables do not depend on how many random numbers
    // the user's own game has used.
    StartwertAusText(TurnierName);
    if (stufe == 1) {
        // Table t holds entries 4t to 4t + 3. The user's table, entries 0 to 3, is entered from
        // his real totals and draws nothing.
        for (std::size_t t = 1; t <= 3; ++t)
            TischEintragen(Viertelfinal, 4 * t, viertel, TurnierTischSimulieren(viertel, stufe), 2);
        TischEintragen(Viertelfinal, 0, viertel, summen, 2);
        Weitergeben(Viertelfinal, Halbfinal);
        if (!Viertelfinal[0].Markiert) {
            // The user is out, so the rest is played at once. The seed is now the names of the two
            // who qualified from his table, so the further course depends on how his game ended.
            StartwertAusText(Halbfinal[0].Name + Halbfinal[1].Name);
            TischEintragen(Halbfinal, 0, halb, TurnierTischSimulieren(halb, stufe), 2);
            TischEintragen(Halbfinal, 4, halb, TurnierTischSimulieren(halb, stufe), 2);
            Weitergeben(Halbfinal, Final);
            finalSpielen();
            siegerSetzen();
        }
    } else if (stufe == 2) {
        TischEintragen(Halbfinal, 4, halb, TurnierTischSimulieren(halb, stufe), 2);
        TischEintragen(Halbfinal, 0, halb, summen, 2);
        Weitergeben(Halbfinal, Final);
        if (!Halbfinal[0].Markiert) {
            StartwertAusText(Final[0].Name + Final[1].Name);
            finalSpielen();
            siegerSetzen();
        }
    } else if (stufe == 3) {
        TischEintragen(Final, 0, final, summen, 1);
        siegerSetzen();
    }
    // Moves on even when the user is out or the final is over; the winner's name, not the stage,
    // tells the table that the tournament has ended.
    if (stufe >= 1 && stufe <= 3) ++TurnierStufe;
}

// ------------------------------------------------------------------------------ the table's steps

bool TTisch::TurnierStarten() {
    // The tournament names its players itself: the password typed for a named game goes, and
    // comes back when the running game is not to be ended.
    const std::string passwort = Dialoge().PasswortText();
    Dialoge().PasswortSetzen("");
    if (!NeuesSpielStarten(false)) {
        // Refused: the password goes back and the mode is derived from it, 1 with a password and 2
        // without.
        Dialoge().PasswortSetzen(passwort);
        Spielmodus = passwort.empty() ? 2 : 1;
        return false;
    }
    Dialoge().NamenEingabeVerbergen();
    Spielmodus = 0;
    SetzeStatusBox(Programm().EditionsText(1) + " Turnier");
    // Leeren sets the stage to 0 and clears the fixed kinds, so the stage must be set after it,
    // and both before the window opens.
    Turnier.Leeren();
    Turnier.TurnierStufe = 1;
    // The tournament window names the tournament and the player and draws the field.
    Dialoge().TurnierFensterZeigen(*this);
    // Read after the window has closed: another mode or a name still empty means that no field was
    // drawn, and the table returns to free play.
    if (Spielmodus != 0 || Turnier.TurnierName.empty()) {
        TurnierBeenden();
        SetzeStatusBox(Programm().EditionsText(1));
        return false;
    }
    NaechstesTurnierSpiel();
    return true;
}

void TTisch::TurnierFeldZiehen(const std::string& turnierName, const std::string& spielerName) {
    Turnier.FeldZiehen(turnierName, spielerName);
    TurnierName = turnierName;
    Programm().EinstellungSchreiben("Turnier", "TName", turnierName);
    Programm().EinstellungSchreiben("Turnier", "SName", spielerName);
}

void TTisch::NaechstesTurnierSpiel() {
    const std::optional<spielart> art = Turnier.AktuelleArt();
    // No kind is due after the final or for a kind number above Handjass. The table logs it and
    // starts nothing.
    if (!art) {
        Programm().FehlerLoggen("NaechstesTurnierSpiel: kein Turnierspiel in Stufe " +
                                std::to_string(Turnier.TurnierStufe));
        return;
    }
    // The kind's menu item and then Start, as the user would; the table window's handlers set
    // the kind's options on top of the engine's own.
    Dialoge().SpielartMenuWaehlen(*this, *art);
    if (Modus != *art) return;  // the new game was refused
    // Set between the menu choice and Start, so that the tournament's values stand over whatever
    // the menu's handlers have set and are in place when the game begins.
    Spielmodus = 0;
    TurnierName = Turnier.TurnierName;
    Regeln.TurnierStufe = Turnier.Stufe();
    // A tournament Differenzler is played over 8 rounds.
    Regeln.ZielRunden = 8;
    Dialoge().TurnierStartDruecken(*this);
}

void TTisch::TurnierRundeAuswerten(const TWerte& summen) {
    // Must come before the window, which shows the new bracket, and before the test for a winner
    // below.
    Turnier.RundeAuswerten(summen);
    // The window tells the outcome; closing it other than by "Weiter" ends the tournament.
    Dialoge().TurnierFensterZeigen(*this);
    if (auto* anzeige = Anzeige()) anzeige->TischNeuZeichnen();
    set_state(33, Spiel_beendet);
    // The mode is read only now because closing the window may have changed it. With a winner
    // there is no next game to wait for.
    if (Spielmodus != 0 || Turnier.HatSieger()) {
        TurnierBeenden();
        return;
    }
    set_state(34, _WarteAufTurnierSpiel);
    Timer1.Interval = 700;
    Timer1Ein();
}

// Resets the table's mode and rules only. The bracket and its stage in `Turnier` stay as they are;
// TurnierAbbrechen sets the stage to 0 itself.
void TTisch::TurnierBeenden() {
    Spielmodus = 2;
    Modus = KeinSpiel;
    Regeln.TurnierStufe = 0;
    // Free play again: the name entry comes back for the next game.
    Dialoge().NamenEingabeZeigen();
}

bool TTisch::TurnierAbbrechen() {
    // Asked first: when the running game is not to be ended, the tournament goes on unchanged.
    if (!NeuesSpielStarten(false)) return false;
    TurnierBeenden();
    Turnier.TurnierStufe = 0;
    set_state(267, Spiel_beendet);
    SetzeStatusBox("Turnier abgebrochen. Wählen Sie ein neues Spiel aus dem Menu <Duzo !>");
    return true;
}

}  // namespace duzo
