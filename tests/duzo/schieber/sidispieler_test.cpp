// The Sidi Barrani player with the Schieber card search the program gives it (on the Schieber
// player's real services): its bids and its cards and doubles on written positions.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/players/sidispieler.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/sidisuche.h"
#include "tests/duzo/players/stellung.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace duzo::players {
namespace {

namespace ps = duzo::players::test;

TSpielSituation Deal(int amZug, const std::array<std::string, 4>& haende) {
    return ps::Stellung(SidiBarrani, leer, haende, amZug);
}

TRegeln SidiRegeln() {
    TRegeln r = ps::RegelnFuer(SidiBarrani);
    r.MatchBonus = 100;
    return r;
}

TSidiGebotsEintrag Eintrag(int sitz, std::int32_t punkte, byte trumpf, byte misere = 0) {
    return {sitz, TSidiGebot{sitz, punkte, trumpf, 0, misere, 0}};
}

// The program's search on the Schieber player's services as a thread takes them.
struct TSuche {
    schieber::TSchieberDiensteKopie Dienste;
    TTestSuchUhr Uhr;
    schieber::TSidiSchieberSuche Suche{Dienste, Uhr};
    TSidiLage Lage(std::int32_t proben = 12) {
        TSidiLage l;
        l.Stichproben = proben;
        l.BietStichproben = proben;
        l.Suche = &Suche;
        return l;
    }
};

TEST(SidiSpielerMitSuche, StarkeHandBietetSchwacheSchiebtGegenHohesGebot) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    TSuche s;
    TSidiLage lage = s.Lage();
    TSidiSiegChanceCache cache;
    const TRegeln r = SidiRegeln();
    const TSidiGebot stark = SidiBieten(Deal(1, haende), r, lage, cache);
    EXPECT_TRUE(IstSidiTrumpf(stark.Trumpf)) << int(stark.Trumpf);
    EXPECT_GE(stark.Punkte, 50);
    // Seat 3 after an opponent's 150: no bid of its own (a pass or a double).
    lage.Gebote.push_back({2, TSidiGebot{2, 150, Ecken, 0, 0, 1}});
    const TSidiGebot schwach = SidiBieten(Deal(3, haende), r, lage, cache);
    EXPECT_EQ(schwach.Trumpf, SidiSchieben);
    EXPECT_EQ(schwach.Punkte, 0);
}

TEST(SidiSpielerMitSuche, SichererMatchKonventionUndPartnerGebot) {
    const TRegeln r = SidiRegeln();
    TSidiSiegChanceCache cache;
    TSuche s;
    TSidiLage lage = s.Lage();
    byte richtung = 0;
    // A certain match is bid at once: obenabe, and a Slalom with its start direction.
    TSidiGebot g = SidiBieten(Deal(1, ps::MitRest("HA HK HO EA EK KA KK SA SK")), r, lage, cache, &richtung);
    EXPECT_EQ(g.Trumpf, obenabe);
    EXPECT_EQ(g.Punkte, SidiMatch);
    g = SidiBieten(Deal(1, ps::MitRest("HA HK EA EK KA E6 K6 S6 S7")), r, lage, cache, &richtung);
    EXPECT_EQ(g.Trumpf, Slalom);
    EXPECT_EQ(g.Punkte, SidiMatch);
    EXPECT_EQ(richtung, obeslalom);
    // Under, Nell and three more trumps: the opening says so with at least 100, even tens.
    g = SidiBieten(Deal(1, ps::MitRest("SU S9 S7 S8 SX E7 E8 K7 K8")), r, lage, cache);
    EXPECT_EQ(g.Trumpf, Schaufel);
    EXPECT_GE(g.Punkte, 100);
    if (g.Punkte <= 100) {
        EXPECT_EQ(g.Punkte / 10 % 2, 0);
    }
    // The partner opened 70 Herz (no Under): without the Herz Under, Herz is not ours to raise.
    lage.Gebote = {Eintrag(3, 70, Herz), Eintrag(4, 0, SidiSchieben)};
    g = SidiBieten(Deal(1, ps::MitRest("H9 HA HK HO HX E7 E8 K7 K8")), r, lage, cache);
    EXPECT_NE(g.Trumpf, Herz);
}

TEST(SidiSpielerMitSuche, MisereGegenDenGegnerNurWoSieErlaubtIst) {
    // Sevens, eights and a 10: no suit, obenabe or undenufe worth a search, but the opponents'
    // 60 Herz is answered by a Misère in Herz one step higher; in the kind without Misère it passes.
    const TRegeln r = SidiRegeln();
    TSidiSiegChanceCache cache;
    TSuche su;
    TSidiLage lage = su.Lage();
    lage.Gebote = {Eintrag(4, 60, Herz)};
    const TSpielSituation s = Deal(1, ps::MitRest("H7 H8 HX E7 E8 K7 K8 S7 S8"));
    const TSidiGebot g = SidiBieten(s, r, lage, cache);
    EXPECT_EQ(g.Trumpf, Herz);
    EXPECT_EQ(g.Punkte, 70);
    EXPECT_EQ(g.Misere, 1);
    lage.Sieg.Regeln.SidiArt = 1;
    const TSidiGebot ohne = SidiBieten(s, r, lage, cache);
    EXPECT_EQ(ohne.Misere, 0);
    EXPECT_EQ(ohne.Trumpf, SidiSchieben);
}

TEST(SidiSpielerMitSuche, KarteDerSucheUndMitDemTrumpfUnderGegen130Doppeln) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    TSpielSituation s = Deal(2, haende);
    s.Trumpf = Herz;
    s.TrumpfMacher = 2;
    StaerkenUndPunkteSetzen(s, SidiBarrani);
    const TRegeln r = SidiRegeln();
    // Seat 2 declares and leads. Seat 3 plays the second card: without statistics doubled and
    // undoubled rate alike, so it does not double. Seat 1 holds the trump Under and plays the
    // fourth card: against 130 in a suit it doubles at once.
    TSuche su;
    TSidiLage lage = su.Lage(8);
    lage.Kontrakt = TSidiGebot{2, 130, Herz, 0, 0, 3};
    TSidiSiegChanceCache cache;
    TSidiKartenCache karten;
    ASSERT_TRUE(KarteSpielen(s, r, ps::SlotVon(s, 2, "E6")));
    const TSidiKartenWahl zweiter = SidiKarteWaehlen(s, r, lage, cache, karten);
    EXPECT_TRUE(IstKarteErlaubt(s, r, zweiter.Karte));
    EXPECT_FALSE(zweiter.Doppeln);
    // The same position asked again gives the same card.
    EXPECT_EQ(SidiKarteWaehlen(s, r, lage, cache, karten).Karte, zweiter.Karte);
    ASSERT_TRUE(KarteSpielen(s, r, zweiter.Karte));
    ASSERT_TRUE(KarteSpielen(s, r, ErlaubteKartenTrumpfspiel(s).Karten[0]));
    ASSERT_EQ(s.AmZug, 1);
    const TSidiKartenWahl vierter = SidiKarteWaehlen(s, r, lage, cache, karten);
    EXPECT_TRUE(IstKarteErlaubt(s, r, vierter.Karte));
    EXPECT_TRUE(vierter.Doppeln);
    lage.Kontrakt.Gedoppelt = 1;
    EXPECT_FALSE(SidiKarteWaehlen(s, r, lage, cache, karten).Doppeln);
}

// The search's tables of a Sidi contract: each legal card's deals, the chances of the seat to
// move's team, the declaring team's points.
TEST(SidiSpielerMitSuche, SucheFuelltDieTabellenJederKarte) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    for (const int trumpf : {Herz, obenabe, undeslalom}) {
        SCOPED_TRACE(trumpf);
        TSpielSituation s = Deal(1, haende);
        s.Trumpf = static_cast<byte>(trumpf);
        s.TrumpfMacher = 1;
        StaerkenUndPunkteSetzen(s, SidiBarrani);
        TSuche su;
        TSidiSuchAuftrag a;
        a.Situation = s;
        a.Regeln = SidiRegeln();
        a.Kontrakt = TSidiGebot{1, 100, static_cast<byte>(trumpf), 0, 0, 0};
        a.Stichproben = 10;
        a.Verschachtelt = true;
        TSidiSiegChanceCache cache;
        const TSidiSuchErgebnis e = su.Suche.Suchen(a, cache);
        EXPECT_EQ(e.Stichproben, 10);
        int karten = 0;
        for (int c = 1; c <= 9; ++c) {
            const auto k = static_cast<std::size_t>(c);
            if (e.Chance[k].empty()) continue;
            ++karten;
            ASSERT_EQ(e.Chance[k].size(), 10u);
            ASSERT_EQ(e.Punkte[k].size(), 10u);
            for (std::size_t j = 0; j < 10; ++j) {
                EXPECT_GE(e.Chance[k][j], 0);
                EXPECT_LE(e.Chance[k][j], 1000);
                EXPECT_TRUE(e.Punkte[k][j] >= 0 && (e.Punkte[k][j] <= 157 || e.Punkte[k][j] == SidiMatch));
                EXPECT_EQ(e.SitzPunkte[k][j], e.Punkte[k][j]);
            }
        }
        EXPECT_GE(karten, 1);
    }
}

TEST(SidiSpielerMitSuche, StichprobenDurchDieSchieberSchritte) {
    // Trick 2 of a Herz contract of seat 1; seat 2 to move. With the Schieber player's data bound
    // the samples go through its inference steps; without them they are only bent to the auction.
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    for (const bool gebunden : {true, false}) {
        SCOPED_TRACE(gebunden);
        TSpielSituation s = Deal(1, haende);
        s.Trumpf = Herz;
        s.TrumpfMacher = 1;
        StaerkenUndPunkteSetzen(s, SidiBarrani);
        const TRegeln r = SidiRegeln();
        for (const char* karte : {"HA", "E6", "K7", "H7"}) {
            const int slot = ps::SlotVon(s, s.AmZug, karte);
            ASSERT_TRUE(KarteSpielen(s, r, slot)) << karte;
        }
        ASSERT_EQ(s.AmZug, 1);
        ASSERT_TRUE(KarteSpielen(s, r, ps::SlotVon(s, 1, "EA")));
        TSuche su;
        if (gebunden) su.Dienste.WissensDaten = std::make_shared<schieber::TSchieberWissensDaten>();
        TSidiSuchAuftrag a;
        a.Situation = s;
        a.Regeln = r;
        a.Kontrakt = TSidiGebot{1, 100, Herz, 0, 0, 0};
        a.Stichproben = 8;
        TSidiSiegChanceCache cache;
        const TSidiSuchErgebnis e = su.Suche.Suchen(a, cache);
        EXPECT_GT(e.Stichproben, 0);
        if (gebunden)
            EXPECT_GT(su.Suche.SchieberSchritte, 0);
        else
            EXPECT_EQ(su.Suche.SchieberSchritte, 0);
    }
}

}  // namespace
}  // namespace duzo::players
