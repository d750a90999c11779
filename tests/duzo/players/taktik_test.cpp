// The tactics of the Sticheln and Schellenjass players on small positions: the rest of the match
// from earlier rounds, the exhaustive searches of the last tricks, and the card each tactic must
// find in the cases its rules exist for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzo/engine/zufall.h"
#include "duzo/players/schellenjass.h"
#include "duzo/players/sticheln.h"
#include "duzo/players/stichelnsuche.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::SlotVon;
using test::Stellung;

std::shared_ptr<const TRundenErgebnisse> Statistik(std::vector<TWerte> saetze) {
    return std::make_shared<const TRundenErgebnisse>(std::move(saetze));
}

TEST(StichMatchSimulieren, OhneStatistikWerdenDieWerteEinmalGeordnet) {
    const TWerte wert{{10, 30, 20, 30}};
    const TRangZaehlung zwei = StichMatchSimulieren(wert, 2, 50, {}, 7);
    EXPECT_EQ(zwei.Laeufe, 1);
    EXPECT_EQ(zwei.Rang[1], 1) << "a shared first place is first";
    EXPECT_EQ(StichMatchSimulieren(wert, 1, 50, {}, 7).Rang[4], 1);
}

TEST(StichMatchSimulieren, SpieltBisEinSitzAlleinAmZielIstUndLaesstDenGeneratorStehen) {
    struct Fall {
        const char* name;
        TWerte start;
        TWerte satz;
        int sitz, rang;
    };
    const Fall faelle[] = {
        // Seat 3 gains ten a round and reaches 50 alone before anybody else.
        {"zieht davon", {{40, 45, 30, 40}}, {{0, 0, 10, 0}}, 3, 1},
        {"bleibt zurueck", {{40, 45, 30, 40}}, {{0, 0, 10, 0}}, 2, 2},
        // Totals never go below 0, so the leader keeps its lead through losses.
        {"nie unter null", {{0, 5, 0, 0}}, {{-30, 0, -30, -30}}, 1, 2},
        // Nobody ever gains: twenty rounds at most, then the values as they stand.
        {"ohne Entscheidung", {{10, 20, 30, 40}}, {{0, 0, 0, 0}}, 4, 1},
    };
    for (const Fall& f : faelle) {
        ZufallsStartwertSetzen(123);
        const TRangZaehlung z = StichMatchSimulieren(f.start, f.sitz, 50, *Statistik({f.satz}), 1000);
        EXPECT_EQ(z.Laeufe, 500) << f.name;
        EXPECT_EQ(z.Rang[f.rang], 500) << f.name;
        EXPECT_EQ(ZufallsStartwert(), 123) << f.name;
    }
}

TEST(GleicheKarten, NurGespielteOderEigeneKartenDazwischen) {
    // Seat 1 holds Ass, König and 6 of Herz; seat 2's Ober lies between König and 6.
    const auto s = Stellung(Sticheansagen, obenabe, {"HA HK H6", "HO E6 E7", "K6 K7 K8", "S6 S7 S8"}, 1);
    EXPECT_TRUE(GleicheKarten(s, SlotVon(s, 1, "HA"), SlotVon(s, 1, "HK")));
    EXPECT_FALSE(GleicheKarten(s, SlotVon(s, 1, "HK"), SlotVon(s, 1, "H6")));
    const TKartenListe f =
        GleicheKartenFiltern(s, ErlaubteKartenStandard(s, test::RegelnFuer(Sticheansagen)));
    ASSERT_EQ(f.Anzahl, 2);
    EXPECT_EQ(f.Karten[0], SlotVon(s, 1, "HA"));
    EXPECT_EQ(f.Karten[1], SlotVon(s, 1, "H6"));
}

TEST(StichelnSuche, BeideSuchenSpielenDieRundeZuEnde) {
    // Seat 1 holds the two top Herz and leads: it takes both last tricks whatever the others do.
    const auto s = Stellung(Sticheansagen, obenabe, {"HA HK", "H6 H7", "E6 E7", "K6 K7"}, 1);
    TStichelnWertung w;
    w.Ansagen = {{2, 0, 0, 0}};
    w.Stand = {{10, 10, 10, 10}};
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    for (const TSuchErgebnis& e :
         {SucheParanoid(s, r, w, 1, false), SucheParanoid(s, r, w, 1, true), SucheMaxN(s, r, w, 0)}) {
        EXPECT_EQ(e.Stiche[1], 2);
        EXPECT_EQ(e.Wert[1], 17) << "10 + 2 + 5";
        EXPECT_EQ(e.Gewinner[9], 1);
    }
}

TStichelnLage LageMit(TWerte ansagen, TWerte stand, int taktik) {
    TStichelnLage l;
    l.Ansagen = ansagen;
    l.Hoechstbieter = 2;
    l.MatchStand = stand;
    l.Stichproben = 30;
    l.Taktik = taktik;
    l.Statistik = Statistik({{{5, -1, 6, -4}}, {{-1, 7, -4, 5}}, {{8, -1, -1, 5}}});
    return l;
}

TEST(StichelnTaktik, DieKarteDerFaelle) {
    struct Fall {
        const char* name;
        int trumpf;
        std::array<std::string, 4> haende;
        int ausspieler;
        std::vector<std::string> gelegt;  // the cards before the seat's, in order from the leader
        TWerte ansagen, stand;
        std::string erwartet;
    };
    const std::vector<Fall> faelle = {
        // Announced 0 and still none: under the Ass any Ecken stays below, the König goes.
        {"erfuellt wirft hoch darunter",
         obenabe,
         {"E6 EK H6", "EA K6 K7", "S6 S7 S8", "K8 K9 KX"},
         2,
         {"EA", "S6", "K8"},
         {{0, 3, 3, 3}},
         {{10, 20, 5, 30}},
         "EK"},
        // One more trick needed as the last seat: only the Ass ever takes one.
        {"der letzte nimmt den einen Stich",
         obenabe,
         {"EA E6 H6", "E7 HK SK", "E8 HO KK", "E9 KA SA"},
         2,
         {"E7", "E8", "E9"},
         {{1, 1, 0, 1}},
         {{10, 10, 10, 10}},
         "EA"},
        // Every remaining trick needed, sure of them, and the target met with them: the top trump.
        {"sicherer Rest zum Sieg",
         Herz,
         {"HU H9 EA", "E6 E7 K6", "K7 K8 S6", "S7 S8 E8"},
         1,
         {},
         {{3, 0, 0, 0}},
         {{45, 10, 10, 10}},
         "HU"},
    };
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    for (const Fall& f : faelle) {
        for (int taktik : {1, 2}) {
            auto s = Stellung(Sticheansagen, f.trumpf, f.haende, f.ausspieler);
            for (std::size_t i = 0; i < f.gelegt.size(); ++i) {
                const int p = (f.ausspieler + static_cast<int>(i) - 1) % 4 + 1;
                ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, p, f.gelegt[i]))) << f.name;
            }
            ZufallsStartwertSetzen(0);
            const int karte = StichelnKarteWaehlen(s, r, LageMit(f.ansagen, f.stand, taktik));
            if (f.erwartet == "HU" && taktik == 2) continue;  // only tactic 1 asks the solver
            EXPECT_EQ(karte, SlotVon(s, s.AmZug, f.erwartet)) << f.name << ", tactic " << taktik;
        }
    }
}

TEST(StichelnTaktik, BeideTaktikenGebenDieselbeKarteZumSelbenSamen) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    TSpielSituation s{};
    RundeAufsetzen(s, r, test::Verteilung(8), 4, Kreuz);
    ASSERT_TRUE(KarteSpielen(s, r, 1));
    for (int taktik : {1, 2}) {
        const TStichelnLage l = LageMit({{2, 3, 1, 2}}, {{30, 44, 20, 41}}, taktik);
        ZufallsStartwertSetzen(0);
        const int a = StichelnKarteWaehlen(s, r, l);
        ZufallsStartwertSetzen(0);
        EXPECT_EQ(StichelnKarteWaehlen(s, r, l), a) << "tactic " << taktik;
        EXPECT_TRUE(IstKarteErlaubt(s, r, a));
    }
}

TEST(SchellenRangVerteilung, RangsummenDerRestlichenRunden) {
    struct Fall {
        const char* name;
        int runde;
        bool mitStatistik;
        TWerte schellen;
        TWerte raenge;  // each seat's rank sum
        int laeufe;
    };
    // Totals before the round: 5, 3, 3, 9; the record gives seat 4 five points each round.
    const Fall faelle[] = {
        {"ohne Statistik einmal", 5, false, {{0, 0, 0, 0}}, {{3, 1, 1, 4}}, 1},
        {"alle neun zaehlen minus neun", 5, false, {{9, 0, 0, 0}}, {{1, 2, 2, 4}}, 1},
        {"nach Runde 11 keine Zukunft", 12, true, {{0, 0, 0, 1}}, {{3, 1, 1, 4}}, 1},
        {"eine Runde voraus", 11, true, {{0, 3, 0, 0}}, {{400, 600, 200, 800}}, 200},
    };
    for (const Fall& f : faelle) {
        TSchellenLage lage;
        lage.MatchStand = {{5, 3, 3, 9}};
        lage.Runde = f.runde;
        if (f.mitStatistik) lage.Statistik = Statistik({{{0, 0, 0, 5}}});
        TSchellenRangVerteilung v(lage);
        ZufallsStartwertSetzen(55);
        std::int32_t laeufe = 0;
        const ProSitz<std::int32_t> rs = v.RangSummen(f.schellen, laeufe);
        EXPECT_EQ(laeufe, f.laeufe) << f.name;
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(rs[p], f.raenge[p]) << f.name << " seat " << p;
        EXPECT_EQ(ZufallsStartwert(), 55) << f.name;
    }
}

TEST(SchellenjassTaktik, KeinAssInEineFarbeDieDieAnderenNichtMehrHaben) {
    // Seat 1 leads; Ecken Ass would win a trick onto which seats 3 and 4 throw their Schellen.
    const auto s = Stellung(Schellenjass, obenabe, {"EA E7 K6", "E8 H7 H8", "H9 HX KA", "HU HO HK"}, 1);
    const TRegeln r = test::RegelnFuer(Schellenjass);
    for (int taktik : {1, 2}) {
        TSchellenLage lage;
        lage.Stichproben = 20;
        lage.Taktik = taktik;
        ZufallsStartwertSetzen(0);
        EXPECT_NE(SchellenjassKarteWaehlen(s, r, lage), SlotVon(s, 1, "EA")) << "tactic " << taktik;
    }
}

TEST(SchellenjassTaktik, BeideTaktikenLegalUndWiederholbar) {
    const TRegeln r = test::RegelnFuer(Schellenjass);
    TSpielSituation s{};
    RundeAufsetzen(s, r, test::Verteilung(4), 2);
    while (s.KartenGespielt < 36) {
        TSchellenLage lage;
        lage.Stichproben = 6;
        lage.Taktik = s.KartenGespielt % 2 + 1;
        lage.Runde = 10;
        lage.MatchStand = {{4, 7, 2, 9}};
        lage.Statistik = Statistik({{{1, 3, 0, 5}}, {{-9, 0, 0, 0}}});
        ZufallsStartwertSetzen(0);
        const int a = SchellenjassKarteWaehlen(s, r, lage);
        ZufallsStartwertSetzen(0);
        ASSERT_EQ(SchellenjassKarteWaehlen(s, r, lage), a) << s.KartenGespielt;
        ASSERT_TRUE(IstKarteErlaubt(s, r, a));
        ASSERT_TRUE(KarteSpielen(s, r, a));
    }
}

}  // namespace
}  // namespace duzo::players
