/*
 * Runs the trump card search against scripted services to check how a Sidi contract steers it.
 * SidiWahl holds the search with its services, clock, rules and result blocks; its Waehlen puts a
 * position into an order and returns the chosen slot. While the search runs, it calls back into
 * SidiDienste, which counts samples and match simulations and hands out fixed chances. The tests
 * then read those counters and the blocks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "duzo/schieber/trumpfspielsuche.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

// The Sidi players' answers, scripted: whether the contract is settled and its chances.
struct SidiDienste : TTestSpielerDienste {
    bool fest = false;
    int proben = 0, simulationen = 0;
    // Log calls marked "v" are the ones counted; a count above zero is taken as proof that the
    // search really sampled.
    void Protokoll(const char* marke, int) override { proben += std::string(marke) == "v"; }
    bool SidiKontraktFest() override { return fest; }
    void SidiSiegChance(const TSpielSituation&, const ProSitz<std::int32_t>&, int (&erste)[3],
                        int (&zweite)[3]) override {
        // Indexes 1 and 2 are the teams. All four values differ, so a swapped team or swapped
        // arrays would show in the ratings.
        erste[1] = 700, erste[2] = 300, zweite[1] = 100, zweite[2] = 900;
    }
    void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int s1, int s2, int ziel,
                         int& a, int& b) override {
        ++simulationen;
        TTestSpielerDienste::MatchSimulieren(sitz, runde, laeufe, w, s1, s2, ziel, a, b);
    }
};

struct SidiWahl {
    // The first four members must stay declared before the search: members are initialised in
    // declaration order, and its constructor takes them.
    TRegeln regeln = Regeln(SidiBarrani);
    SidiDienste dienste;
    TTestSuchUhr uhr;
    TComputerWissen wissen;
    TTrumpfspielSuche suche{dienste, uhr, regeln, wissen};
    std::unique_ptr<TErgebnisBloecke> bloecke = std::make_unique<TErgebnisBloecke>();
    TTrumpfspielErgebnis ergebnis;

    int Waehlen(const TSpielSituation& s) {
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = 8;
        a.Zeitbudget = 100000;
        // The same seed before every search keeps the samples repeatable.
        ZufallsStartwertSetzen(0);
        return suche.SchieberTrumpfKarteWaehlen(a, *bloecke, ergebnis);
    }
};

// Herz is trump; seat 1 led the Ecken 6 and seat 2 holds one Ecken card and no trump.
TSpielSituation NachErsterKarte(spielart modus) {
    TSpielSituation s = Runde(Herz,
                              {"E6 E7 E8 E9 K6 K7 K8 S6 S7", "E10 K9 K10 KB KD S8 S9 S10 SB",
                               "H6 H7 H8 H9 H10 EB ED EK EA", "HB HD HK HA KK KA SD SK SA"},
                              1, modus);
    s.TrumpfMacher = 1;
    s.Vorhand = 1;
    Spiele(s, "E6", Regeln(modus));
    return s;
}

TEST(SidiKontrakt, ASingleLegalCardIsSearchedWhileTheContractMayStillBeDoubled) {
    struct Fall {
        const char* name;
        spielart modus;
        bool fest;
        bool gesucht;
    };
    for (const Fall& f : {Fall{"open Sidi contract", SidiBarrani, false, true},
                          Fall{"settled Sidi contract", SidiBarrani, true, false},
                          Fall{"Schieber", AlveraSchieber, false, false}}) {
        SCOPED_TRACE(f.name);
        SidiWahl w;
        w.regeln = Regeln(f.modus);
        w.dienste.fest = f.fest;
        const TSpielSituation s = NachErsterKarte(f.modus);
        ASSERT_EQ(ErlaubteKartenTrumpfspiel(s).Anzahl, 1);
        EXPECT_EQ(w.Waehlen(s), ZugSlot(s, "E10"));
        // The forced E10 comes back in all three cases, so only the sample counter tells a search
        // from an immediate answer.
        EXPECT_EQ(w.dienste.proben > 0, f.gesucht);
    }
}

TEST(SidiKontrakt, ThePlayOutsAreRatedByTheContractsChances) {
    SidiWahl w;
    w.dienste.fest = true;
    // A Sidi round after its first trick, seat to move with several legal cards.
    TSpielSituation s{};
    // Takes the first seed that leaves at least three legal cards, so the search has a real
    // choice.
    for (std::int32_t samen = 1;; ++samen) {
        s = ZufallsStellung(samen, Kreuz, 6, w.regeln);
        if (ErlaubteKartenTrumpfspiel(s).Anzahl >= 3) break;
    }
    w.Waehlen(s);
    // The contract's chances replace the match simulation, so the counting override must stay
    // untouched.
    EXPECT_EQ(w.dienste.simulationen, 0);
    const bool team1 = TeamVonSpieler(s.AmZug) == 1;
    int bewertet = 0;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    for (int i = 0; i < legal.Anzahl; ++i) {
        const int c = legal.Karten[i];
        // No scripted chance is 0, so a 0 here means the card was not rated in sample 1.
        if (w.bloecke->Chance(c, 1) == 0) continue;
        ++bewertet;
        EXPECT_EQ(w.bloecke->Chance(c, 1), team1 ? 700 : 300);
        EXPECT_EQ(w.bloecke->Chance2(c, 1), team1 ? 100 : 900);
    }
    // Without this check the test would pass even if the loop had skipped every card.
    EXPECT_GT(bewertet, 0);
}

}  // namespace
