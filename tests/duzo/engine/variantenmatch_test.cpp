// Whole matches of every game kind but the Schieber, played by ticks with the fallback choosers.
#include <gtest/gtest.h>

#include <algorithm>

#include "duzo/engine/r100datei.h"
#include "duzo/engine/ranglisten.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/engine/statistikdatei.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;
using tischtest::TTestUmgebung;

namespace {

// Values copied out of the table when a run ends, so two runs can be compared after their tables
// are gone.
struct TMatch {
    TWerte Stand{};
    std::int32_t Runden = 0;
    // Indexed by seat from 1 to 4, like the totals in Stand; begin() is therefore seat 1.
    TWerte Raenge{};
    std::string Schluss;
    // True only when the table's status and its own match flag both report the end.
    bool Beendet = false;
};

// Starts and plays a match on a table the caller has already set up, then copies the result. Data
// folder, mode and targets must be set before this call; the environment's records can be read
// after it. The clock seed and the start seed are the same number, which makes a run repeatable.
TMatch MatchSpielen(spielart art, std::int32_t samen, TTestUmgebung& umg, TTisch& tisch) {
    umg.Uhrsamen = samen;
    tischtest::Starten(tisch, art, samen);
    // Round 100 lies far beyond the 8 to 16 rounds of the kinds with a fixed length, so the
    // match's own end should stop the run. A run that stops for another reason shows in Beendet.
    tischtest::Spielen(tisch, 100, 2000000);
    TMatch m;
    m.Beendet = tisch.TischStatus == Spiel_beendet && tisch.MatchBeendet;
    m.Stand = tisch.MatchStand;
    m.Runden = tisch.Runde;
    m.Raenge = tisch.Wertung.Raenge;
    m.Schluss = tisch.Wertung.Schlussresultat;
    return m;
}

// Builds a new environment and table for each call, so a repeated run inherits nothing from the
// one before.
TMatch MatchSpielen(spielart art, std::int32_t samen) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    // Random cards rarely hit their announcements: a lower Sticheln target keeps the match short.
    tisch.Wertung.StichelnZiel = 20;
    return MatchSpielen(art, samen, umg, tisch);
}

// The kind's own match end, seen from the final totals and the round count.
struct Fall {
    // One row per game kind. HoeherGewinnt gives the direction for recomputing the ranks, and
    // EndeGilt tests the final totals or the number of rounds.
    spielart Art;
    bool HoeherGewinnt;
    std::function<bool(const TMatch&)> EndeGilt;
};

std::int32_t Hoechst(const TWerte& w) {
    return *std::max_element(w.begin(), w.end());
}
// Counts how many seats share the top total: {7, 3, 2, 1} gives 1 and passes, {7, 7, 2, 1} gives 2
// and fails.
bool AlleinVorn(const TWerte& w) {
    return std::count(w.begin(), w.end(), Hoechst(w)) == 1;
}

// Some kinds end after a fixed number of rounds, the others at a total. Where the higher total
// wins, the leader must also be alone; in Schiltenober and Schaufeldame the highest total is the
// loser's, so a tie there does not matter. The 20 for Sticheansagen has to match the StichelnZiel
// set in MatchSpielen.
const Fall Faelle[] = {
    {Differenzler, false, [](const TMatch& m) { return m.Runden == 8; }},
    {Sticheansagen, true, [](const TMatch& m) { return Hoechst(m.Stand) >= 20 && AlleinVorn(m.Stand); }},
    {WenigerMehr, true, [](const TMatch& m) { return Hoechst(m.Stand) >= 7 && AlleinVorn(m.Stand); }},
    {Guggitaler, true, [](const TMatch& m) { return m.Runden == 10; }},
    {GuggitalerTutti, true, [](const TMatch& m) { return m.Runden == 8; }},
    {Schiltenober, false, [](const TMatch& m) { return Hoechst(m.Stand) >= 7; }},
    {Schaufeldame, false, [](const TMatch& m) { return Hoechst(m.Stand) >= 12; }},
    {Molotow, true, [](const TMatch& m) { return m.Runden == 16; }},
    {Schellenjass, false, [](const TMatch& m) { return m.Runden == 12; }},
    {Handjass, true, [](const TMatch& m) { return Hoechst(m.Stand) > 6 && AlleinVorn(m.Stand); }},
    {MisereMolotow, false, [](const TMatch& m) { return m.Runden == 16; }},
};

// The final result shows in a box named after the game.
TEST(VariantenMatch, SchlussresultatErscheintUnterDemNamenDesSpiels) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    const TMatch m = MatchSpielen(Differenzler, 11, umg, tisch);
    ASSERT_TRUE(m.Beendet);
    ASSERT_FALSE(m.Schluss.empty());
    // Comparing the whole list also demands that no other title was recorded during the match.
    EXPECT_EQ(umg.Titel, (std::vector<std::string>{"Schlussresultat Differenzler"}));
    ASSERT_FALSE(umg.Meldungen.empty());
    EXPECT_EQ(umg.Meldungen.back(), m.Schluss);
}

class GanzesMatch : public ::testing::TestWithParam<Fall> {};

// Plays each kind with two seeds, and each seed twice. The first run is checked against the kind's
// rule, the second against the first.
TEST_P(GanzesMatch, EndetNachSeinerRegelUndWiederholtSichGenau) {
    const Fall& f = GetParam();
    for (std::int32_t samen : {11, 12}) {
        const TMatch a = MatchSpielen(f.Art, samen);
        // Stops here on an unfinished match, since its totals and ranks would only cause
        // misleading failures below.
        ASSERT_TRUE(a.Beendet) << SpielName[f.Art] << " Runde " << a.Runden;
        EXPECT_TRUE(f.EndeGilt(a)) << SpielName[f.Art] << " Runde " << a.Runden;
        EXPECT_EQ(a.Raenge[1], RaengeBerechnen(a.Stand, f.HoeherGewinnt)[1]);
        // Asks for at least one winner, not exactly one, because kinds with a fixed number of
        // rounds may end in a tie.
        EXPECT_NE(std::count(a.Raenge.begin(), a.Raenge.end(), 1), 0);
        EXPECT_NE(a.Schluss.find(" das Spiel."), std::string::npos) << a.Schluss;
        const TMatch b = MatchSpielen(f.Art, samen);
        EXPECT_EQ(std::vector<std::int32_t>(a.Stand.begin(), a.Stand.end()),
                  std::vector<std::int32_t>(b.Stand.begin(), b.Stand.end()))
            << SpielName[f.Art];
        EXPECT_EQ(a.Runden, b.Runden);
    }
}

// The kind's number makes each test name unique, as GoogleTest requires; a kind listed twice in
// Faelle would clash.
INSTANTIATE_TEST_SUITE_P(Spielarten, GanzesMatch, ::testing::ValuesIn(Faelle),
                         [](const auto& info) { return "Art" + std::to_string(info.param.Art); });

}  // namespace

TEST(VariantenMatch, MatchEndeLoeschtDieGespeichertenDateienDesSpiels) {
    class Aufnahme : public TTestUmgebung {
      public:
        int Geloescht = 0;
        // Counts the call instead of deleting, so that a second deletion in the same match would
        // show as 2.
        void TurnierspielDateienLoeschen() override { ++Geloescht; }
    };
    for (spielart art : {Guggitaler, MisereMolotow}) {
        Aufnahme umg;
        TTisch tisch{umg};
        const TMatch m = MatchSpielen(art, 4, umg, tisch);
        ASSERT_TRUE(m.Beendet) << SpielName[art];
        EXPECT_EQ(umg.Geloescht, 1) << SpielName[art];
    }
}

TEST(VariantenMatch, HandjassMerktDenSieger) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    const TMatch m = MatchSpielen(Handjass, 5, umg, tisch);
    ASSERT_TRUE(m.Beendet);
    // max_element yields an offset from 0, so 1 is added for the seat: totals {3, 7, 2, 4} give
    // offset 1 and seat 2. A tie cannot blur this, as Handjass ends only with a single leader.
    const auto sieger = std::max_element(m.Stand.begin(), m.Stand.end()) - m.Stand.begin() + 1;
    EXPECT_EQ(umg.Einstellungen["HandDuzo.Gewonnen"], std::to_string(sieger));
}

TEST(VariantenMatch, ListenUndStatusJeRunde) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    const TMatch m = MatchSpielen(Schellenjass, 3, umg, tisch);
    ASSERT_TRUE(m.Beendet);
    std::int32_t summe = 0;
    // Adds up the twelve round entries of seat 2. An empty entry makes std::stoi throw, so a round
    // that was not listed fails the test too.
    for (int r = 1; r <= 12; ++r) summe += std::stoi(umg.Einstellungen["PListe.2_" + std::to_string(r)]);
    EXPECT_EQ(summe, m.Stand[2]);
    // The other list holds the running total, so its entry for round 12 equals the final one.
    EXPECT_EQ(umg.Einstellungen["GListe.2_12"], std::to_string(m.Stand[2]));
    EXPECT_NE(std::find(umg.AblaufZeilen.begin(), umg.AblaufZeilen.end(), "SpielBeendet=1"),
              umg.AblaufZeilen.end());
    // Compares the name plus two characters for the colon and the space; a name of five letters
    // gives a prefix of seven.
    EXPECT_EQ(tisch.StatusBox.substr(0, tisch.Namen().SitzName(1).size() + 2),
              tisch.Namen().SitzName(1) + ": ");
    EXPECT_EQ(umg.Meldungen.back(), m.Schluss);
}

TEST(VariantenMatch, BenannterSpielerBuchtR100UndRanglisten) {
    tischtest::TTestOrdner ordner;
    TTestUmgebung umg;
    TTisch tisch{umg};
    // Folder and mode are set before the match starts, because the start already books an entry.
    tisch.Wertung.DatenOrdner = ordner.Pfad();
    tisch.Spielmodus = 1;
    const TMatch m = MatchSpielen(Guggitaler, 5, umg, tisch);
    ASSERT_TRUE(m.Beendet);
    const auto saetze = *R100Lesen(ordner / "r100.res");
    ASSERT_EQ(saetze.size(), 4u);
    for (int s = 1; s <= 4; ++s) {
        // Records lie in seat order from index 0, hence s - 1, while the ranks count from 1. Index
        // 0 of Rang and Art is the first booked match.
        EXPECT_EQ(saetze[static_cast<std::size_t>(s - 1)].Rang[0], m.Raenge[s]);
        EXPECT_EQ(saetze[static_cast<std::size_t>(s - 1)].Art[0], Guggitaler);
    }
    EXPECT_TRUE(saetze[0].Echt);
    EXPECT_TRUE(tisch.Wertung.Verbucht);
    EXPECT_EQ(RanglistenSaetzeLesen(ordner / "gesamt.res").size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(ordner / "Einzelwertung.txt"));

    // A match left after round 1 keeps its booked rank 4.
    tischtest::Starten(tisch, Guggitaler, 6);
    // The test plays no round after this start: the entry at index 1 must already be there, beside
    // the finished match at index 0.
    const auto nachher = *R100Lesen(ordner / "r100.res");
    EXPECT_EQ(nachher[0].Rang[1], 4);
    EXPECT_EQ(nachher[0].Art[1], Guggitaler);
}

TEST(VariantenMatch, SchieberMatchBuchtErgebnisUndRangliste) {
    tischtest::TTestOrdner ordner;
    TTestUmgebung umg;
    umg.Uhrsamen = 8;
    TTisch tisch{umg};
    tisch.Wertung.DatenOrdner = ordner.Pfad();
    tisch.Spielmodus = 1;
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Regeln.Zielpunkte = 1000;
    // Seeds the random numbers directly before the click that starts the game, as this test does
    // not go through tischtest::Starten.
    ZufallsStartwertSetzen(8);
    tisch.HButton1Click();
    // The start marks the running game.
    auto saetze = *SchieberSaetzeLesen(SchieberResultatDatei(ordner.Pfad(), false));
    ASSERT_EQ(saetze.size(), 1u);
    EXPECT_EQ(saetze[0].Ergebnis[0], SchieberLaeuft);
    tischtest::Spielen(tisch);
    ASSERT_EQ(tisch.TischStatus, Spiel_beendet);
    // The end hands the totals to the program once, which books them through the table.
    ASSERT_EQ(umg.SchieberErgebnisse.size(), 1u);
    EXPECT_FALSE(umg.SchieberErgebnisse[0].first);
    for (int sitz = 1; sitz <= 4; ++sitz)
        EXPECT_EQ(umg.SchieberErgebnisse[0].second[sitz], tisch.MatchStand[sitz]);
    EXPECT_GT(umg.SchieberRundenGespeichert, 0);
    // Booked twice on purpose: the four records and the Naechster of 2 expected below must still
    // hold after the repeated call.
    tisch.SchieberErgebnisBuchen(false);
    tisch.SchieberErgebnisBuchen(false);
    saetze = *SchieberSaetzeLesen(SchieberResultatDatei(ordner.Pfad(), false));
    ASSERT_EQ(saetze.size(), 4u);
    // Seats 1 and 2 stand for their teams. With 1000 against 640, seat 1 has won, and its
    // partner's record at index 2 must say the same.
    const int team1 = tisch.MatchStand[1] > tisch.MatchStand[2] ? SchieberGewonnen : SchieberVerloren;
    EXPECT_EQ(saetze[0].Ergebnis[0], team1);
    EXPECT_EQ(saetze[0].Naechster, 2);
    EXPECT_EQ(saetze[2].Ergebnis[0], team1);
    EXPECT_EQ(umg.Einstellungen["Intern.CAN_WRITE"], "0");
    EXPECT_NE(ordner.Text("R100_Schieber.txt").find("RANG NAME"), std::string::npos);
}

// Sticheln: a trump maker that missed by more than 2 opens the next round's auction; otherwise
// the last auction winner deals and the seat after it opens.
TEST(VariantenMatch, StichelnEroeffnerDerNaechstenRunde) {
    // Counts the rounds opened by a redirected seat. The check at the end makes sure this branch
    // really occurred among the 24 rounds examined.
    int umgeleitet = 0;
    for (std::int32_t samen : {21, 22, 23}) {
        TTestUmgebung umg;
        TTisch tisch{umg};
        // A target this high keeps the match from ending before round 9.
        tisch.Wertung.StichelnZiel = 1000;
        umg.Uhrsamen = samen;
        tischtest::Starten(tisch, Sticheansagen, samen);
        for (int r = 1; r <= 8; ++r) {
            tischtest::Spielen(tisch, r);
            ASSERT_EQ(tisch.Runde, r);
            // Read before playing on, since the next round replaces both this value and the
            // highest bidder. A value that is no seat means no redirection; then a highest bidder
            // at seat 2 makes seat 3 open.
            const int eroeffner = tisch.Wertung.Sticheln.NaechsterEroeffner;
            const int erwartet =
                IstSitz(eroeffner) ? eroeffner : NaechsterSpieler(tisch.Sticheln().Hoechstbietender);
            if (IstSitz(eroeffner)) ++umgeleitet;
            tischtest::Spielen(tisch, r + 1);
            ASSERT_EQ(tisch.Runde, r + 1);
            EXPECT_EQ(tisch.Sticheln().BietStartSitz, erwartet) << "Samen " << samen << " Runde " << r + 1;
        }
    }
    EXPECT_GT(umgeleitet, 0);
}

// What a match leaves for the computer players: Differenzler statistics per round and tactics
// from the ranks, Misère Molotow's round values in molo_e.dat; the game's saved files go.
TEST(VariantenMatch, LernSchritteDerComputerspieler) {
    struct TLernUmgebung : TTestUmgebung {
        int Statistiken = 0, Loeschungen = 0;
        // Starts at zero, which is no rank, so a tactics call that never came would be noticed.
        TWerte Taktik{};
        void DiffStatistikSchreiben(const TWerte&, bool, bool) override { ++Statistiken; }
        void DiffTaktikLernen(const TWerte& raenge) override { Taktik = raenge; }
        void TurnierspielDateienLoeschen() override { ++Loeschungen; }
    };
    {
        TLernUmgebung umg;
        TTisch tisch{umg};
        const TMatch m = MatchSpielen(Differenzler, 11, umg, tisch);
        ASSERT_TRUE(m.Beendet);
        // One write for each of the eight rounds.
        EXPECT_EQ(umg.Statistiken, 8);
        EXPECT_EQ(umg.Taktik[1], m.Raenge[1]);
        EXPECT_EQ(umg.Loeschungen, 1);
    }
    tischtest::TTestOrdner ordner;
    TLernUmgebung umg;
    TTisch tisch{umg};
    tisch.Wertung.DatenOrdner = ordner.Pfad();
    const TMatch m = MatchSpielen(MisereMolotow, 11, umg, tisch);
    ASSERT_TRUE(m.Beendet);
    EXPECT_EQ(umg.Statistiken, 0);
    // One stored entry for each of the sixteen rounds.
    EXPECT_EQ(StatistikLaden(ordner / "molo_e.dat", MoloWerte).size(), 16u);
}
