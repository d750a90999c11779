#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "duzo/schieber/endsuche.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

// Records what the choice asks of the player's services.
struct Dienste : TTestSpielerDienste {
    int simulationen = 0;
    std::vector<int> stich2;
    bool werfen = false;
    void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int s1, int s2, int ziel,
                         int& a, int& b) override {
        ++simulationen;
        if (werfen) throw std::runtime_error("kaputt");
        TTestSpielerDienste::MatchSimulieren(sitz, runde, laeufe, w, s1, s2, ziel, a, b);
    }
    void Stich2Statistik(const TSpielSituation&, int slot) override { stich2.push_back(slot); }
};

struct Wahl {
    TRegeln regeln = SchieberRegeln();
    Dienste dienste;
    TTestSuchUhr uhr;
    TComputerWissen wissen;
    TTrumpfspielSuche suche{dienste, uhr, regeln, wissen};
    std::unique_ptr<TErgebnisBloecke> bloecke = std::make_unique<TErgebnisBloecke>();
    TTrumpfspielErgebnis ergebnis;

    int Waehlen(const TSpielSituation& s, int maxStichproben = 60, int budget = 100000,
                ProSitz<std::int32_t> stand = {{0, 0, 0, 0}}) {
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = maxStichproben;
        a.Zeitbudget = budget;
        a.Spielstand = stand;
        ZufallsStartwertSetzen(0);
        return suche.SchieberTrumpfKarteWaehlen(a, *bloecke, ergebnis);
    }
};

// A seeded mid-round position whose seat to move has several legal cards.
TSpielSituation Mitte(int samen, int gespielt = 12) {
    for (int s = samen;; ++s) {
        TSpielSituation p = ZufallsStellung(s, static_cast<byte>(s % 4), gespielt);
        if (ErlaubteKartenTrumpfspiel(p).Anzahl >= 3) return p;
    }
}

TEST(Trumpfspielwahl, ASingleLegalCardComesBackWithoutSimulation) {
    Wahl w;
    // Seat 1 must follow Herz trump with its only trump.
    TSpielSituation s = EndStellung(Herz, {"H6 S6", "HA S7", "E6 E7", "K6 K7"}, 2, 8);
    Spiele(s, "HA E6 K6");
    EXPECT_EQ(w.Waehlen(s), ZugSlot(s, "H6"));
    EXPECT_EQ(w.dienste.simulationen, 0);
    EXPECT_EQ(w.ergebnis.StichprobenZahl, 1);
}

TEST(Trumpfspielwahl, SampleLimitsAndTimeBudgetStopTheSimulation) {
    {
        Wahl w;
        w.uhr.Schritt = 1000;  // every reading is past the budget
        const TSpielSituation s = Mitte(3);
        w.Waehlen(s, 500, 50);
        EXPECT_EQ(w.ergebnis.StichprobenZahl, 30);
        EXPECT_EQ(w.ergebnis.Zeitueberschritten, 1);
        EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, w.ergebnis.Slot));
    }
    {
        Wahl w;
        w.uhr.Schritt = 1000;
        w.Waehlen(Mitte(3), 12, 50);
        EXPECT_EQ(w.ergebnis.StichprobenZahl, 12);
        EXPECT_EQ(w.ergebnis.Zeitueberschritten, 0);
    }
    {
        Wahl w;  // a clock that stands still: the sample limit alone ends it
        w.Waehlen(Mitte(3), 45, 50);
        EXPECT_EQ(w.ergebnis.StichprobenZahl, 45);
    }
}

TEST(Trumpfspielwahl, SameSeedPositionAndClockGiveTheSameCardAndStatistics) {
    for (int samen : {3, 8, 21}) {
        const TSpielSituation s = Mitte(samen, 8 + samen % 3 * 4);
        Wahl a, b;
        a.uhr.Schritt = b.uhr.Schritt = 7;
        const int x = a.Waehlen(s, 80, 300), y = b.Waehlen(s, 80, 300);
        EXPECT_EQ(x, y);
        EXPECT_EQ(a.ergebnis.StichprobenZahl, b.ergebnis.StichprobenZahl);
        for (int slot = 1; slot <= 9; ++slot) {
            EXPECT_EQ(a.suche.Werte[slot].EigenePunkte, b.suche.Werte[slot].EigenePunkte);
            EXPECT_EQ(a.suche.Werte[slot].SiegChance, b.suche.Werte[slot].SiegChance);
            EXPECT_EQ(a.suche.Werte[slot].BesteZahl, b.suche.Werte[slot].BesteZahl);
        }
        EXPECT_EQ(a.bloecke->Punkte.Werte, b.bloecke->Punkte.Werte);
        EXPECT_EQ(a.dienste.DenkText, b.dienste.DenkText);
    }
}

struct KlarerFall {
    const char* name;
    std::array<std::string, 4> haende;
    int fuehrt;
    const char* gelegt;
    ProSitz<std::int32_t> stand;
    const char* erwartet;
};

TEST(Trumpfspielwahl, PlainlyRightCardsAreChosen) {
    const KlarerFall faelle[] = {
        // Both teams stand at 990: the Buur takes the trump As and wins the match; the Ecken 6
        // would hand trick and match to the opponents.
        {"Buur wins the match", {"HB E6", "H7 K6", "S6 K7", "HA S7"}, 4, "HA", {{990, 990, 990, 990}}, "HB"},
        // The opponents' Buur takes the trick: the Ecken 6 goes on it, the Schaufel 10 waits.
        {"nothing on the opponents' trick",
         {"H6 K6", "HB H8", "S10 E6", "H7 K7"},
         2,
         "HB",
         {{0, 0, 0, 0}},
         "E6"},
        // The partner's Kreuz As holds the last-but-one trick: the 10 goes on it.
        {"points on the partner's trick",
         {"K10 K7", "K6 E7", "KA E8", "S6 S7"},
         2,
         "K6 KA S6",
         {{0, 0, 0, 0}},
         "K10"},
    };
    for (const KlarerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = EndStellung(Herz, f.haende, f.fuehrt, 8);
        Spiele(s, f.gelegt);
        Wahl w;
        w.regeln.Zielpunkte = 1000;
        EXPECT_EQ(w.Waehlen(s, 60, 100000, f.stand), ZugSlot(s, f.erwartet));
    }
}

TEST(Trumpfspielwahl, AFailingServiceStillYieldsALegalCard) {
    Wahl w;
    w.dienste.werfen = true;
    const TSpielSituation s = Mitte(5);
    testing::internal::CaptureStderr();
    const int slot = w.Waehlen(s);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot));
    EXPECT_NE(log.find("altrumpf f="), std::string::npos);
}

TEST(Trumpfspielwahl, SecondTrickStatisticsOnlyWhenLeadingTheSecondTrick) {
    Wahl w;
    w.Waehlen(Mitte(4, 4));
    ASSERT_EQ(w.dienste.stich2.size(), 1u);
    EXPECT_EQ(w.dienste.stich2[0], w.ergebnis.Slot);
    Wahl v;
    v.Waehlen(Mitte(4, 8));
    EXPECT_TRUE(v.dienste.stich2.empty());
}

}  // namespace

namespace {

struct TextFall {
    const char* name;
    std::array<std::string, 4> haende;
    const char* karte;
    const char* text;
};

TEST(Trumpfspielwahl, SureRestOfTheRoundIsExplainedInTheThinkingText) {
    // No other seat holds a trump; seat 1 leads trick 7 of three.
    const TextFall faelle[] = {
        {"two Bock cards and one trump",
         {"H7 SA SK", "S6 E6 E7", "S7 K6 K7", "E8 K8 E9"},
         "SA",
         "\nWir haben noch ca. 2 Bockkarten\nund einen Trumpf.\nDas sollte reichen."},
        {"one Bock card and two trumps",
         {"H7 H8 SA", "S6 E6 E7", "K9 K6 K7", "E8 K8 E9"},
         "SA",
         "\nWir haben noch ca. 1 Bockkarte\nund 2 Trümpfe.\nDas sollte reichen."},
        {"a trump for every trick",
         {"H7 H8 H9", "S6 E6 E7", "K9 K6 K7", "E8 K8 E9"},
         "H9",
         "\nWir haben noch 3 Trümpfe.\nUnser Team kann den Rest der Stiche stechen."},
    };
    for (const TextFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TSpielSituation s = EndStellung(Herz, f.haende, 1, 7);
        Wahl w;
        EXPECT_EQ(w.Waehlen(s), ZugSlot(s, f.karte));
        EXPECT_EQ(w.dienste.DenkText, f.text);
        EXPECT_EQ(w.dienste.simulationen, 0);
    }
}

}  // namespace

namespace {

TEST(Trumpfspielwahl, DamagedPositionsAreRefusedBeforeAnySearch) {
    struct Fall {
        const char* name;
        std::function<void(TSpielSituation&)> kaputt;
    };
    const Fall faelle[] = {
        {"seat to move", [](TSpielSituation& s) { s.AmZug = 7; }},
        {"card suit", [](TSpielSituation& s) { s.Hand[2][1].Farbe = 9; }},
        {"card rank", [](TSpielSituation& s) { s.Hand[3][2].Wert = 12; }},
        {"card twice", [](TSpielSituation& s) { s.Hand[4][1] = s.Hand[2][1]; }},
        {"card tables",
         [](TSpielSituation& s) {
             const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
             const int i = KartenIndex(s.Hand[s.AmZug][l.Karten[0]]);
             s.Platz[i] = static_cast<byte>(s.Platz[i] % 9 + 1);
         }},
        {"trick number", [](TSpielSituation& s) { s.StichNr = 0; }},
        {"led suit", [](TSpielSituation& s) { s.AusFarbe = 5; }},
        {"trick winner", [](TSpielSituation& s) { s.Stiche[1].Gewinner = 0; }},
        {"trump", [](TSpielSituation& s) { s.Trumpf = 23; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = ZufallsStellung(9, Schaufel, 13);
        f.kaputt(s);
        Wahl w;
        regeltest::Aufnahme log;
        w.regeln.Umgebung = &log;
        EXPECT_EQ(w.Waehlen(s), 0);
        EXPECT_EQ(w.dienste.simulationen, 0);
        ASSERT_EQ(log.meldungen.size(), 1u);
        EXPECT_EQ(log.meldungen[0], "SchieberTrumpfKarteWaehlen: Stellung ungültig");
        ProSitz<std::int32_t> punkte{};
        const TSpielSituation vorher = s;
        SchieberFertigSpielen(s, w.regeln, punkte);
        EXPECT_EQ(s.KartenGespielt, vorher.KartenGespielt);
    }
}

}  // namespace

namespace {

// A nested evaluation (the trump choice rating a trial trump) with a learned sample limit.
struct Verschachtelt : Wahl {
    struct LimitDienste : Dienste {
        int limit = 0;
        std::vector<int> gelernt;
        int TrumpfenLimitLesen(byte, bool) override { return limit; }
        void TrumpfenLimitLernen(int wert, byte, bool) override { gelernt.push_back(wert); }
    };
    LimitDienste limits;
    TTrumpfspielSuche nested{limits, uhr, regeln, wissen};

    int Waehlen(const TSpielSituation& s, int schwelle, int sicht, int maxStichproben, int budget,
                ProSitz<std::int32_t> stand = {{0, 0, 0, 0}}) {
        TTrumpfspielAuftrag a;
        a.Spielstand = stand;
        a.Situation = s;
        a.Verschachtelt = true;
        a.Punkteschwelle = schwelle;
        a.Sichtsitz = sicht;
        a.MaxStichproben = maxStichproben;
        a.Zeitbudget = budget;
        ZufallsStartwertSetzen(0);
        return nested.SchieberTrumpfKarteWaehlen(a, *bloecke, ergebnis);
    }
};

TEST(Trumpfspielwahl, NestedRunsStopEarlyOnPoorSamplesAndGoOnToTheLearnedLimit) {
    const TSpielSituation s = Mitte(6);
    {
        // Every sample leaves the seat below a threshold it cannot reach.
        Verschachtelt v;
        v.Waehlen(s, 10000, 0, 500, 100000);
        EXPECT_EQ(v.ergebnis.StichprobenZahl, 10);
        EXPECT_EQ(v.limits.DenkText, "");
    }
    {
        // The budget is gone from the start, but the learned limit asks for 40 samples.
        Verschachtelt v;
        v.limits.limit = 40;
        v.uhr.Schritt = 1000;
        v.Waehlen(s, 0, s.AmZug, 500, 50);
        EXPECT_EQ(v.ergebnis.StichprobenZahl, 40);
        EXPECT_EQ(v.ergebnis.Zeitueberschritten, 1);
        ASSERT_FALSE(v.limits.gelernt.empty());
        EXPECT_EQ(v.limits.gelernt.front(), 30);
    }
}

TEST(Trumpfspielwahl, SureMatchWinPrefersTheCardThatTakesTheTrick) {
    // Seat 1 plays fourth in trick 8 at 995 of 1000: both cards win the match, the trump also
    // takes this trick. (In real play the capped points tie and the random play-outs decide; the
    // trump choice's nested rating shows the rule.)
    TSpielSituation s = EndStellung(Herz, {"H6 E6", "SA K6", "S6 K7", "S7 K8"}, 2, 8);
    Spiele(s, "SA S6 S7");
    Verschachtelt v;
    EXPECT_EQ(v.Waehlen(s, 0, 0, 60, 100000, {{995, 0, 995, 0}}), ZugSlot(s, "H6"));
    EXPECT_EQ(v.limits.DenkTextBewertung,
              "\nWir gewinnen so gut wie sicher ;-).\nWir wollen diesen Stich für uns.");
    EXPECT_EQ(v.limits.DenkText, "");
    EXPECT_EQ(v.ergebnis.ChanceProSitz[1], 1000);
    EXPECT_EQ(v.ergebnis.ChanceProSitz[2], 0);
}

}  // namespace

namespace {

TEST(Trumpfspielwahl, EveryDecisionOfSeededRoundsIsALegalCard) {
    // Whole rounds played by the choice itself, in real play and as a nested rating, so every phase
    // meets many positions (the sanitizers watch the indexing).
    for (int samen = 1; samen <= 4; ++samen)
        for (bool nested : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << samen << " nested " << nested);
            TSpielSituation s = ZufallsStellung(samen * 31, static_cast<byte>(samen % 4), 0);
            Verschachtelt v;
            while (s.KartenGespielt < 36) {
                int slot;
                if (nested) {
                    slot = v.Waehlen(s, 75, 0, 6, 100000);
                } else {
                    v.Wahl::regeln = SchieberRegeln();
                    slot = v.Wahl::Waehlen(s, 6, 100000);
                }
                ASSERT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot)) << "after " << s.KartenGespielt << " cards";
                ASSERT_TRUE(KarteSpielenTrumpfspiel(s, SchieberRegeln(), slot));
            }
        }
}

struct Einstellungen : Dienste {
    std::map<std::string, std::string> werte;
    std::vector<std::string> gefragt;
    std::optional<std::string> AllgemeinLesen(const std::string& schluessel) override {
        gefragt.push_back(schluessel);
        const auto it = werte.find(schluessel);
        return it == werte.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

TEST(Trumpfspielwahl, FirstLeadOfTheRound) {
    const TSpielSituation s = Schieber(Kreuz,
                                       {"KB K9 K6 EA SA S7 E8 H6 H7", "K7 K8 E6 E7 S6 S8 H8 H9 H10",
                                        "KA KK KD E9 E10 S9 S10 HB HD", "K10 EB ED EK SB SD SK HK HA"},
                                       1);
    // With the lead bank on (the default) the first lead is a trump; never a side As.
    struct Fall {
        const char* bank;
        bool trumpf;
    };
    for (const Fall& f : {Fall{nullptr, true}, Fall{"0", false}}) {
        SCOPED_TRACE(f.bank ? f.bank : "default");
        Einstellungen d;
        if (f.bank) d.werte["Ausspielbank verwendenSpieler 1"] = f.bank;
        TTestSuchUhr uhr;
        TComputerWissen wissen;
        const TRegeln r = SchieberRegeln();
        TTrumpfspielSuche suche(d, uhr, r, wissen);
        auto bloecke = std::make_unique<TErgebnisBloecke>();
        TTrumpfspielErgebnis e;
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = 20;
        ZufallsStartwertSetzen(0);
        const int slot = suche.SchieberTrumpfKarteWaehlen(a, *bloecke, e);
        const TKarte& k = s.Hand[1][slot];
        if (f.trumpf) {
            EXPECT_EQ(k.Farbe, Kreuz) << KartenName(k);
        }
        EXPECT_FALSE(k.Farbe != Kreuz && k.Wert == As) << "no side As as the first card";
        EXPECT_NE(std::find(d.gefragt.begin(), d.gefragt.end(), "Ausspielbank verwendenSpieler 1"),
                  d.gefragt.end());
    }
}

}  // namespace

namespace {

TEST(Trumpfspielwahl, ScoreOrderTakesTheBestChanceThenPointsThenOwnTricks) {
    // Seat 1 leads trick 8 without a trump left in play; a nested rating keeps both cards to the
    // score order, whose pick and chance come out.
    const TSpielSituation s = EndStellung(Herz, {"E6 SA", "SK E7", "K6 K7", "S7 EA"}, 1, 8);
    for (int runde = 0; runde < 3; ++runde) {
        Verschachtelt v;
        const int slot = v.Waehlen(s, 0, s.AmZug, 40 + runde * 20, 100000, {{900, 900, 900, 900}});
        const TKandidatenWerte& a = v.nested.Werte[1];
        const TKandidatenWerte& b = v.nested.Werte[2];
        const bool zweiter = b.SiegChance > a.SiegChance ||
                             (b.SiegChance == a.SiegChance &&
                              (b.EigenePunkte > a.EigenePunkte ||
                               (b.EigenePunkte == a.EigenePunkte && b.StichSelbst > a.StichSelbst)));
        EXPECT_EQ(slot, zweiter ? 2 : 1);
        EXPECT_EQ(v.ergebnis.ChanceProSitz[1], v.nested.Werte[slot].SiegChance);
        EXPECT_EQ(v.ergebnis.ChanceProSitz[2], 1000 - v.nested.Werte[slot].SiegChance);
        EXPECT_EQ(v.ergebnis.PunkteProSitz[3], v.nested.Werte[slot].EigenePunkte);
    }
}

// Each decision compares its own candidates: on one search object a decision after another gives
// the card it gives alone, and from 17 cards played on (where no rule compares anew) its table is
// empty, not the one the decision before filled.
TEST(Trumpfspielwahl, EachDecisionComparesOnlyItsOwnCandidates) {
    Wahl w;
    w.Waehlen(Mitte(7, 8), 12);
    ASSERT_TRUE(VergleichBelegt(w.suche.Vergleich));
    for (int samen = 1; samen <= 6; ++samen)
        for (const int gespielt : {17, 24}) {
            const TSpielSituation s = ZufallsStellung(samen, static_cast<byte>(samen % 4), gespielt);
            if (ErlaubteKartenTrumpfspiel(s).Anzahl < 2) continue;
            SCOPED_TRACE(testing::Message() << "seed " << samen << ", cards played " << gespielt);
            Wahl allein;
            const int karte = allein.Waehlen(s, 12);
            ReihenfolgenZuruecksetzen(w.wissen);
            EXPECT_EQ(w.Waehlen(s, 12), karte);
            EXPECT_FALSE(VergleichBelegt(w.suche.Vergleich));
        }
}

}  // namespace
