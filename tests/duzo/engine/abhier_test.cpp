/*
 * Plays seeded rounds at a table through a test environment and checks what going back to an
 * earlier trick restores. A test sets the environment's history line, calls Button5Click on the
 * table, and the table then resumes at trick Zeile + 1 with cards, standings and announcements put
 * back. The tests often play on from there to see that the replayed round ends under its old
 * number and counts once. Two further tests follow ordinary card play: the log lines written for
 * the cards and the lifetime of the slalom direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "duzo/engine/spielarten/arten.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace {

class VerlaufUmgebung : public TTestUmgebung {
  public:
    int Zeile = 0;
    int VerlaufObersteZeile() override { return Zeile; }
};

struct AbHierTest : ::testing::Test {
    VerlaufUmgebung umg;
    // Built from umg, so umg must stay declared above it: members are initialised in declaration
    // order and destroyed in reverse.
    TTisch tisch{umg};
    void SetUp() override {
        tischtest::Starten(tisch, AlveraSchieber, 21);
        tischtest::Spielen(tisch, 1);
        // A fatal failure in SetUp keeps the test body from running, so each test here can rely on
        // a finished first round.
        ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    }
};

TEST_F(AbHierTest, NachDerRundeZurueckZumDrittenStichNimmtDiePunkteZurueck) {
    // Taken by value before the click, so the later comparison does not depend on what the click
    // does to the table's own field.
    const ProSitz<std::int32_t> vorher = tisch.MatchStandVorRunde;
    umg.Zeile = 2;
    tisch.Button5Click();
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_FALSE(tisch.WeiterAngefordert);
    // Two complete tricks of four cards stay played, 2 * 4 = 8, and the third starts on an empty
    // table.
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 8);
    EXPECT_EQ(tisch.Spiel.StichNr, 3);
    EXPECT_EQ(tisch.MatchStand[1], vorher[1]);
    EXPECT_EQ(tisch.MatchStand[2], vorher[2]);
    EXPECT_TRUE(tisch.TischIstLeer());
    EXPECT_TRUE(tisch.Timer1.Enabled);
    // The round is played again from there.
    tischtest::Spielen(tisch, 1);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(tisch.Runde, 1);
}

// Going back to the first trick leaves no cards played, so the table asks about a new deal. "No"
// replays round 1 from its first card; "yes" deals again, and the deal must match the one saved in
// RundenStart[0] card by card, at the same place in each hand.
TEST_F(AbHierTest, ErsterStichFragtObNeuVerteiltWird) {
    const TSpielSituation start = tisch.RundenStart[0];
    umg.Zeile = 0;
    umg.Antwort = false;
    tisch.Button5Click();
    ASSERT_EQ(umg.Fragen.size(), 1u);
    EXPECT_EQ(umg.Fragen[0], "Soll das Spiel noch einmal verteilt werden?");
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 0);
    EXPECT_EQ(tisch.Runde, 1);

    // Yes: the same cards again under the same round number.
    tischtest::Spielen(tisch, 1);
    umg.Antwort = true;
    tisch.Button5Click();
    EXPECT_EQ(tisch.Runde, 1);
    // The click alone does not deal yet: it leaves the table in this state, and the pending
    // commands and one timer tick have to run before the hands can be compared.
    EXPECT_EQ(tisch.TischStatus, NachRunde2PlOrdnen);
    tisch.BefehleAbarbeiten();
    tisch.Timer1Timer();
    tisch.BefehleAbarbeiten();
    EXPECT_EQ(tisch.Spiel.Geber, start.Geber);
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 9; ++i)
            EXPECT_TRUE(KarteGleich(tisch.Spiel.Hand[s][i], start.Hand[s][i])) << s << i;
}

}  // namespace

namespace {

class ListenUmgebung : public VerlaufUmgebung {
  public:
    // The start values differ from the results the tests expect, so a callback that is never
    // called fails the comparison instead of passing by chance.
    int Gefuellt = -1, Gescrollt = -99, Schlussstand = 0;
    void VerlaufFuellen(int zeilen) override { Gefuellt = zeilen; }
    void VerlaufScrollen(int zeile) override { Gescrollt = zeile; }
    void SchlussstandZeichnen() override { ++Schlussstand; }
};

// Turns per-seat values into a vector, which gtest compares and prints element by element.
std::vector<std::int32_t> Liste(const ProSitz<std::int32_t>& w) {
    return {w.begin(), w.end()};
}

// Plays rounds of a kind until the given round is finished and waits for the next deal.
void RundenSpielen(TTisch& tisch, spielart art, int runden, std::int32_t samen) {
    tischtest::Starten(tisch, art, samen);
    tischtest::Spielen(tisch, runden);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    ASSERT_EQ(tisch.Runde, runden);
}

TEST(AbHierStrafpunkte, SummenUndSicherungKommenAusDerVorrunde) {
    for (spielart art : {Schiltenober, Schaufeldame}) {
        ListenUmgebung umg;
        TTisch tisch{umg};
        RundenSpielen(tisch, art, 1, 31);
        const ProSitz<std::int32_t> nachRunde1 = tisch.MatchStand;
        // The number is the round to play up to, not how many more to play: after round 1 this
        // adds one round.
        tischtest::Spielen(tisch, 2);
        ASSERT_EQ(tisch.Runde, 2);
        // Kept as a reference on purpose: the same object is read before the click and again after
        // it, so it has to show the table's current penalty standings.
        const ProSitz<std::int32_t>& stand = tisch.Strafstand(art);
        ASSERT_NE(Liste(stand), Liste(nachRunde1)) << "the second round gave no penalty point";
        umg.Zeile = 2;
        // Cleared here because playing the rounds may already have drawn the standings; only the
        // click's own drawing is to count.
        umg.Schlussstand = 0;
        tisch.Button5Click();
        EXPECT_EQ(Liste(tisch.MatchStand), Liste(nachRunde1)) << SpielName[art];
        // The early end of the replayed round counts from the totals before it.
        EXPECT_EQ(Liste(stand), Liste(nachRunde1)) << SpielName[art];
        // Back to the third trick, two finished tricks remain: two lines are filled and the list
        // scrolls to index 1, the last of them.
        EXPECT_EQ(umg.Gefuellt, 2);
        EXPECT_EQ(umg.Gescrollt, 1);
        EXPECT_EQ(umg.Schlussstand, 1);
        tischtest::Spielen(tisch, 2);
        EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
        EXPECT_EQ(tisch.Runde, 2);
    }
}

TEST(AbHierDifferenzler, DieTabelleDerRundeGehtMitDenPunktenZurueck) {
    ListenUmgebung umg;
    TTisch tisch{umg};
    RundenSpielen(tisch, Differenzler, 1, 9);
    ASSERT_NE(Liste(tisch.Wertung.Differenzler.Summen), Liste(ProSitz<std::int32_t>{}));
    umg.Zeile = 2;
    tisch.Button5Click();
    // Round 1 has no round before it, so the sums return to zero.
    EXPECT_EQ(Liste(tisch.Wertung.Differenzler.Summen), Liste(ProSitz<std::int32_t>{}));
    EXPECT_EQ(Liste(tisch.MatchStand), Liste(ProSitz<std::int32_t>{}));
    // Played again, the round counts once.
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(Liste(tisch.MatchStand), Liste(tisch.Wertung.Differenzler.Summen));
    for (int s = 1; s <= 4; ++s) EXPECT_LE(tisch.MatchStand[s], 157);
}

TEST(KarteLegen, JedeKarteImAblaufcodeUndDerVerlaufBeimDrittenGeleert) {
    class Aufnahme : public ListenUmgebung {
      public:
        int Geleert = 0;
        // Counts only calls with zero lines, which empty the list; calls that fill it are ignored.
        void VerlaufFuellen(int zeilen) override {
            if (zeilen == 0) ++Geleert;
        }
    };
    Aufnahme umg;
    TTisch tisch{umg};
    RundenSpielen(tisch, Guggitaler, 1, 12);
    std::vector<std::string> karten;
    for (const std::string& z : umg.AblaufZeilen)
        if (z.rfind("KARTE_R1_A", 0) == 0) karten.push_back(z);
    // Nine tricks of four cards. The trailing "_A" in the prefix keeps out rounds such as R10.
    ASSERT_EQ(karten.size(), 36u);
    for (int q = 1; q <= 9; ++q) {
        const TStich& stich = tisch.Spiel.Stiche[q];
        const TKarte& k = stich.Karten[stich.Ausspieler];
        // Card numbers run through the round from 0, so trick q is led by card 4 * (q - 1): trick
        // 3 starts at A8. The value is the lead card's Farbe followed directly by its Wert.
        EXPECT_EQ(karten[static_cast<std::size_t>(4 * (q - 1))], "KARTE_R1_A" + std::to_string(4 * (q - 1)) +
                                                                     "=" + std::to_string(k.Farbe) +
                                                                     std::to_string(k.Wert));
    }
    EXPECT_EQ(umg.Geleert, 1);
}

TEST(KarteLegen, DieSlalomRichtungGiltNurBisZumViertenStich) {
    ListenUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, AlveraSchieber, 21);
    // Advances in small steps so the loop can stop right after the first card; the bound of 5000
    // ends it if play gets stuck.
    for (int i = 0; i < 5000 && tisch.Spiel.KartenGespielt < 1; ++i) tischtest::Spielen(tisch, 1, 1);
    // The direction chosen after a push, kept while the first tricks are played.
    tisch.Schieber().SlalomRichtung = obeslalom;
    for (int i = 0; i < 5000 && tisch.Spiel.KartenGespielt < 15; ++i) tischtest::Spielen(tisch, 1, 1);
    // Three full tricks and three cards of the fourth, 3 * 4 + 3 = 15: one card before the trick
    // is complete, the direction must still be set.
    ASSERT_EQ(tisch.Spiel.KartenGespielt, 15);
    EXPECT_EQ(tisch.Schieber().SlalomRichtung, obeslalom);
    tischtest::Spielen(tisch, 1);
    EXPECT_EQ(tisch.Schieber().SlalomRichtung, leer);
}

// Inside a round under way each kind puts its standings back from its own source, or leaves them.
TEST(AbHierImSpiel, JedeArtNimmtIhrenStandZurueck) {
    enum Quelle { Gesichert, VorRunde, Bleibt };
    const struct {
        spielart Art;
        Quelle Stand;
    } faelle[] = {{Guggitaler, Gesichert},
                  {Schellenjass, Gesichert},
                  {GuggitalerTutti, Bleibt},
                  {SidiBarrani, VorRunde},
                  {AlveraSchieber, VorRunde}};
    for (const auto& f : faelle) {
        ListenUmgebung umg;
        TTisch tisch{umg};
        RundenSpielen(tisch, f.Art, 1, 13);
        // Stops inside round 2 with at least two tricks played, so that going back to trick 2
        // really discards something.
        for (int i = 0; i < 20000 && !(tisch.Runde == 2 && tisch.Spiel.KartenGespielt >= 8); ++i)
            tischtest::Spielen(tisch, 2, 1);
        ASSERT_EQ(tisch.Runde, 2) << SpielName[f.Art];
        // A recognisable standing put in before the click: a kind that restores overwrites it, a
        // kind that leaves its standings alone still shows it afterwards.
        const ProSitz<std::int32_t> marke{{7, 8, 9, 10}};
        tisch.MatchStand = marke;
        umg.Zeile = 1;
        tisch.Button5Click();
        const ProSitz<std::int32_t> erwartet = f.Stand == Gesichert  ? tisch.MatchStandGesichert
                                               : f.Stand == VorRunde ? tisch.MatchStandVorRunde
                                                                     : marke;
        EXPECT_EQ(Liste(tisch.MatchStand), Liste(erwartet)) << SpielName[f.Art];
        EXPECT_EQ(tisch.Spiel.StichNr, 2) << SpielName[f.Art];
    }
}

TEST(AbHierSticheln, AnsagenKommenNachDerWertungZurueck) {
    ListenUmgebung umg;
    TTisch tisch{umg};
    tisch.Wertung.StichelnZiel = 200;
    tischtest::Starten(tisch, Sticheansagen, 7);
    ProSitz<std::int32_t> ansagen{};
    for (int i = 0; i < 20000 && !(tisch.TischStatus == Im_Spiel && tisch.Spiel.KartenGespielt > 0); ++i) {
        tischtest::Spielen(tisch, 1, 1);
        // Copied after every step, so the last copy dates from the step that brought the first
        // card, before scoring can touch the announcements.
        ansagen = tisch.Sticheln().SticheAnsagen;
    }
    for (int s = 1; s <= 4; ++s) ASSERT_GE(ansagen[s], 0);
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    umg.Zeile = 4;
    tisch.Button5Click();
    EXPECT_EQ(Liste(tisch.Sticheln().SticheAnsagen), Liste(ansagen));
    EXPECT_EQ(tisch.Spiel.StichNr, 5);
}

// The round's nine tricks fall into thirds, 1-3, 4-6 and 7-9, each with its own choice. Going back
// keeps the choices of thirds already begun and resets later ones to 9. Trick 5 lies inside the
// second third, so {1, 2, 3} becomes {1, 2, 9}. Tricks 4 and 7 open a third, so that third's
// choice goes too and the decision window comes up again.
TEST(AbHierCoiffeurjass, DieWahlenDerNochNichtGespieltenDrittelGehen) {
    struct Fall {
        int Stich;
        byte Erwartet[3];
        bool FensterNeu;
    };
    const Fall faelle[] = {
        {2, {1, 9, 9}, false}, {4, {1, 9, 9}, true},  {5, {1, 2, 9}, false},
        {7, {1, 2, 9}, true},  {8, {1, 2, 3}, false},
    };
    for (const Fall& f : faelle) {
        ListenUmgebung umg;
        TTisch tisch{umg};
        RundenSpielen(tisch, AlveraSchieber, 1, 21);
        auto* art = dynamic_cast<TSchieber*>(&tisch.Arten.Fuer(AlveraSchieber));
        ASSERT_NE(art, nullptr);
        // Switched only after the round was played as a plain one, so the choices come solely from
        // the values set here and not from play.
        tisch.Regeln.CoiffeurArt = Coiff2;
        tisch.Regeln.CoiffeurRundenTrumpf[1] = DreiMalDrei;
        art->WahlDerRunde(1) = {{1, 2, 3}, 0, 9};
        umg.Zeile = f.Stich - 1;
        tisch.Button5Click();
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(art->WahlDerRunde(1).DreiMalDreiWahl[d], f.Erwartet[d]) << f.Stich;
        EXPECT_EQ(tisch.TischStatus == CoiffeurEntscheidungsFenster, f.FensterNeu) << f.Stich;
    }
}

}  // namespace
