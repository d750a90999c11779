// The Sticheln and Schellenjass players on dealt rounds: every card they give is legal, the same
// position gives the same card, and the small tactical cases each rule exists for.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"
#include "duzo/players/schellenjass.h"
#include "duzo/players/sticheln.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::SlotVon;
using test::Stellung;

TSpielSituation Gegeben(spielart modus, std::uint32_t samen, int trumpf) {
    TSpielSituation s{};
    RundeAufsetzen(s, test::RegelnFuer(modus), test::Verteilung(samen), 4, trumpf);
    return s;
}

TSchellenLage SchellenLage(std::int32_t proben) {
    TSchellenLage l;
    l.Stichproben = proben;
    return l;
}

TStichelnLage Lage(std::int32_t proben) {
    TStichelnLage l;
    l.Ansagen = {{2, 3, 1, 2}};
    l.Hoechstbieter = 2;
    l.MatchStand = {{10, 20, 5, 30}};
    l.Stichproben = proben;
    return l;
}

TEST(KarteWaehlen, EinLegalerVorschlagKommtUnveraendertOhneZufallszahl) {
    TKartenListe l{};
    l.Karten[0] = 3;
    l.Karten[1] = 5;
    l.Anzahl = 2;
    ZufallsStartwertSetzen(11);
    EXPECT_EQ(GueltigeKarteWaehlen(l, 5), 5);
    EXPECT_EQ(ZufallsStartwert(), 11);
    for (int vorschlag : {-1, 0, 4}) {
        ZufallsStartwertSetzen(11);
        const int k = GueltigeKarteWaehlen(l, vorschlag);
        EXPECT_TRUE(k == 3 || k == 5);
        EXPECT_NE(ZufallsStartwert(), 11) << "one draw for " << vorschlag;
    }
}

// Both players play whole rounds for all four seats: each card is among the legal ones (with the
// first trick closed to Schellen).
TEST(Spieler, JedeKarteEinerGanzenRundeIstLegal) {
    for (const spielart modus : {Sticheansagen, Schellenjass}) {
        for (std::uint32_t samen : {1u, 2u}) {
            TRegeln r = test::RegelnFuer(modus);
            r.SchellenVerbotStich1 = 1;
            TSpielSituation s = Gegeben(modus, samen, modus == Sticheansagen ? static_cast<int>(Ecken) : -1);
            while (s.KartenGespielt < 36) {
                ZufallsStartwertSetzen(0);
                const int karte = modus == Sticheansagen ? StichelnKarteWaehlen(s, r, Lage(4))
                                                         : SchellenjassKarteWaehlen(s, r, SchellenLage(4));
                ASSERT_TRUE(IstKarteErlaubt(s, r, karte)) << SpielName[modus] << " card " << s.KartenGespielt;
                ASSERT_TRUE(KarteSpielen(s, r, karte));
            }
        }
    }
}

TEST(Spieler, GleicheStellungUndSamenGebenGleicheKarte) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    TSpielSituation s = Gegeben(Sticheansagen, 5, obenabe);
    ASSERT_TRUE(KarteSpielen(s, r, 1));
    std::vector<int> karten;
    for (int i = 0; i < 3; ++i) {
        ZufallsStartwertSetzen(0);
        karten.push_back(StichelnKarteWaehlen(s, r, Lage(20)));
        ZufallsStartwertSetzen(0);
        karten.push_back(SchellenjassKarteWaehlen(s, test::RegelnFuer(Schellenjass), SchellenLage(20)));
    }
    for (int i = 2; i < 6; ++i) EXPECT_EQ(karten[i], karten[i % 2]);
}

TEST(Spieler, EineEinzigeKarteOhneSimulation) {
    auto s = Stellung(Sticheansagen, obenabe, {"H6 E7", "HA E6", "K7 K8", "S6 S7"}, 2);
    ASSERT_TRUE(KarteSpielen(s, test::RegelnFuer(Sticheansagen), SlotVon(s, 2, "E6")));
    ASSERT_TRUE(KarteSpielen(s, test::RegelnFuer(Sticheansagen), SlotVon(s, 3, "K7")));
    ASSERT_TRUE(KarteSpielen(s, test::RegelnFuer(Sticheansagen), SlotVon(s, 4, "S6")));
    ZufallsStartwertSetzen(9);
    EXPECT_EQ(StichelnKarteWaehlen(s, test::RegelnFuer(Sticheansagen), Lage(50)), SlotVon(s, 1, "E7"));
    EXPECT_EQ(ZufallsStartwert(), 9);
}

TEST(Sticheln, ErfuellteAnsageWirftDieHoechsteKarteUnterDemStich) {
    // Seat 1 announced 0 and has none; Ecken led with the Ass: any Ecken stays below, the König
    // goes while it cannot take a trick.
    auto s = Stellung(Sticheansagen, obenabe, {"E6 EK H6", "EA K6 K7", "S6 S7 S8", "K8 K9 KX"}, 2);
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "EA")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "S6")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 4, "K8")));
    TStichelnLage l = Lage(20);
    l.Ansagen = {{0, 3, 3, 3}};
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(StichelnKarteWaehlen(s, r, l), SlotVon(s, 1, "EK"));
}

TEST(Schellenjass, UnterEinemSchellenstichBleiben) {
    // Seat 1 led Herz 8 and seat 2 took it with the König: seat 3 stays below with the 6.
    auto s = Stellung(Schellenjass, obenabe, {"H8 E6 E7", "HK E8 E9", "HA H6 EX", "K6 K7 K8"}, 1);
    const TRegeln r = test::RegelnFuer(Schellenjass);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "H8")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "HK")));
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(SchellenjassKarteWaehlen(s, r, SchellenLage(30)), SlotVon(s, 3, "H6"));
}

// Leading the last two tricks with both winners: while nobody else has Schellen the sure sweep
// plays the held Schellen first; once another seat took Schellen there is no sweep to play for,
// the search finds both cards equal and the older tactic keeps the first.
TEST(Schellenjass, SichererRestNurWennKeinAndererSchellenHat) {
    const TRegeln r = test::RegelnFuer(Schellenjass);
    auto s = Stellung(Schellenjass, obenabe, {"EA HA", "E6 K6", "E7 K7", "E8 K8"}, 1);
    ASSERT_LT(SlotVon(s, 1, "EA"), SlotVon(s, 1, "HA"));
    TSchellenLage lage = SchellenLage(6);
    lage.Taktik = 2;
    for (const bool andererHat : {false, true}) {
        s.Punkte = andererHat ? TWerte{{0, 2, 0, 0}} : TWerte{{3, 0, 0, 0}};
        ZufallsStartwertSetzen(0);
        EXPECT_EQ(SchellenjassKarteWaehlen(s, r, lage), SlotVon(s, 1, andererHat ? "EA" : "HA"))
            << andererHat;
    }
}

TEST(Sticheln, StarkeHandBietetHochSchwacheNicht) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    auto stark = Stellung(Sticheansagen, obenabe,
                          {"HA EA KA SA HK EK KK SK HO", "H9 HX HU E9 EX EU K9 KX KU",
                           "H6 H7 H8 E6 E7 E8 K6 K7 K8", "EO KO S6 S7 S8 S9 SX SU SO"},
                          1);
    stark.Trumpf = leer;
    ZufallsStartwertSetzen(0);
    const TGebotsSchaetzung hoch = GebotSchaetzen(stark, r, 1);
    EXPECT_GE(hoch.Gebot, 7);
    ZufallsStartwertSetzen(0);
    const TGebotsSchaetzung tief = GebotSchaetzen(stark, r, 2);
    EXPECT_LE(tief.Gebot, 4);
}

// A hand whose strength is Herz alone bids with Herz, the last mode the bid estimate tries.
TEST(Sticheln, HerzHandBietetHerz) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    auto s = Stellung(Sticheansagen, obenabe,
                      {"HU H9 HK HO HX H8 E6 K6 S6", "H6 H7 HA E7 E8 E9 K7 K8 K9",
                       "EX EA EK EO EU KA KK KO KU", "S7 S8 S9 SU SO SK SA SX KX"},
                      1);
    s.Trumpf = leer;
    ZufallsStartwertSetzen(0);
    const TGebotsSchaetzung g = GebotSchaetzen(s, r, 1);
    EXPECT_EQ(g.Trumpf, Herz);
    EXPECT_GE(g.Gebot, 5);
}

// A seat of the announcement's play-outs that has its tricks: it leads its weakest card, follows
// with its strongest card below the trick, and takes with the weakest winner when it must.
TEST(Sticheln, StichMeidenKarte) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    struct Fall {
        std::array<std::string, 4> Haende;
        int Anspieler;
        const char* Angespielt;  // the lead before seat 2 moves, or nothing
        const char* Erwartet;    // seat 2's card
    };
    const Fall faelle[] = {
        {{"E6 K6 S6", "EK K9 S8", "E7 K7 S7", "E8 K8 S9"}, 2, "", "S8"},
        {{"EO K6 S6", "EK E9 EA", "E7 K7 S7", "E8 K8 SX"}, 1, "EO", "E9"},
        {{"E6 K6 S6", "EK EA EO", "E7 K7 S7", "E8 K8 SX"}, 1, "E6", "EO"},
    };
    for (const Fall& f : faelle) {
        auto s = Stellung(Sticheansagen, obenabe, f.Haende, f.Anspieler);
        if (*f.Angespielt) {
            ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, f.Angespielt)));
        }
        ASSERT_EQ(s.AmZug, 2);
        EXPECT_EQ(StichMeidenKarte(s, r), SlotVon(s, 2, f.Erwartet)) << f.Erwartet;
    }
}

TEST(Sticheln, AnsageNieDieVerboteneZahl) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    TSpielSituation s = Gegeben(Sticheansagen, 3, Kreuz);
    TStichelnLage l = Lage(6);
    l.Ansagen = {{-1, 4, -1, -1}};
    l.Hoechstbieter = 2;
    ZufallsStartwertSetzen(0);
    const std::int32_t frei = SticheAnsage(s, r, 3, l, -1);
    ASSERT_GE(frei, 0);
    ASSERT_LE(frei, 9);
    ZufallsStartwertSetzen(0);
    const std::int32_t ohne = SticheAnsage(s, r, 3, l, frei);
    EXPECT_NE(ohne, frei);
    EXPECT_GE(ohne, 0);
}

// Whole announcements of seat 3 in obenabe after the bidder (seat 1) announced 3 and seat 2
// announced 2: every sample is played out with the seats that have a target steering toward it
// card by card (the bidder and seat 3 leading their top cards while they need every trick), and
// seat 3 announces the count its own steering met most. The values are pinned at seed 0.
TEST(Sticheln, AnsageAusDenGesteuertenDurchgaengen) {
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    struct Fall {
        std::array<std::string, 4> Haende;  // seat 3's cards decide; the others are hidden from it
        std::int32_t Erwartet;
    };
    const Fall faelle[] = {
        // Four Aces and four Kings: the top of every suit, each a trick when it is not thrown away.
        {{"E6 E7 E8 K6 K7 K8 S6 S7 H7", "E9 EX K9 KX S8 S9 H8 H9 HX", "EA EK KA KK SA SK HA HK H6",
          "EU EO KU KO SX SU SO HU HO"},
         8},
        // Only small cards: nothing to take.
        {{"EA EK KA KK SA SK HA HK H6", "E9 EX K8 K9 S8 S9 H9 HX HU", "E6 E7 E8 K6 K7 S6 S7 H7 H8",
          "EU EO KX KU KO SX SU SO HO"},
         0},
        // One long suit from the top and small cards beside it.
        {{"EA EK EO KA KK KO SA SK H6", "E8 E9 EX K7 K8 K9 S7 S8 H7", "HA HK HO HU HX E6 K6 S6 E7",
          "EU KX KU SX SU SO S9 H8 H9"},
         3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Haende[2]);
        TSpielSituation s = test::Stellung(Sticheansagen, obenabe, f.Haende, 1);
        TStichelnLage l = Lage(40);
        l.Ansagen = {{3, 2, -1, -1}};
        l.Hoechstbieter = 1;
        ZufallsStartwertSetzen(0);
        const std::int32_t ansage = SticheAnsage(s, r, 3, l, -1);
        EXPECT_EQ(ansage, f.Erwartet);
    }
}

TEST(Listen, OhneUndMitStich) {
    // Seat 4 follows an Ecken trick held by the König (obenabe) with E6, EO, EA.
    auto s = Stellung(Sticheansagen, obenabe, {"EK H6 H7", "E7 H8 H9", "E8 HX HU", "E6 EO EA"}, 1);
    const TRegeln r = test::RegelnFuer(Sticheansagen);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "EK")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "E7")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "E8")));
    const TKartenListe ohne = KartenOhneStich(s, r);
    ASSERT_EQ(ohne.Anzahl, 1);
    EXPECT_EQ(ohne.Karten[0], SlotVon(s, 4, "EO")) << "the strongest card that stays below";
    const TKartenListe mit = KartenMitStich(s, r);
    ASSERT_EQ(mit.Anzahl, 1);
    EXPECT_EQ(mit.Karten[0], SlotVon(s, 4, "EA"));
}

TEST(Listen, MeisterKartenUnterTrumpf) {
    const auto s = Stellung(Sticheansagen, Herz, {"HU EA", "H6 EK", "K6 K7", "S6 S7"}, 1);
    const TKartenListe m = MeisterKarten(s);
    ASSERT_EQ(m.Anzahl, 1);
    EXPECT_EQ(m.Karten[0], SlotVon(s, 1, "HU")) << "the top trump alone";
    const auto ohneTrumpf = Stellung(Sticheansagen, Herz, {"SA EA", "E6 EK", "K6 K7", "S6 S7"}, 1);
    EXPECT_EQ(MeisterKarten(ohneTrumpf).Anzahl, 2) << "no trump left: the top card of each suit";
}

TEST(Listen, LeererStichWirdGemeldetNichtAngezeigt) {
    TStich stich{};
    stich.Ausspieler = 1;
    std::vector<std::string> gemeldet;
    int staerke = -5;
    EXPECT_EQ(StichGewinner(stich, staerke, [&](const std::string& t) { gemeldet.push_back(t); }), 0);
    EXPECT_EQ(staerke, 0);
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0], "Fehler bei wemgehoert.");
}

}  // namespace
}  // namespace duzo::players
