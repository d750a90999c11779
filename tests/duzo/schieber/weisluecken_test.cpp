/*
 * Checks how hints read from shown cards and from discards change a sampled deal. One group
 * collects the unknown neighbours of a shown sequence and then moves such a card away from the
 * seat that showed the sequence; the other derives a suit wish from a discard and moves a matching
 * card to the seat that wishes. Each test deals the same four hands and sets the marks it needs.
 * The random parts run over a fixed series of seeds and compare the number of hits with a band
 * around the expected share.
 */
#include "duzo/schieber/weisluecken.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {
// The four hands hold all 36 cards once each. Slots count from 1 in the order written, so
// Hand[1][1] is the Herz 9 and Hand[2][4] the Ecken 9.
const std::string Haende[4] = {"H9 HA E6 E7 K7 K8 S6 S7 S8", "H6 H7 H8 E9 K9 KD S9 S10 SB",
                               "H10 HK E10 EB K6 KA SD SK SA", "HB HD E8 ED EK EA KB KK K10"};

// Both marks are set, the one on each card and WeisGezeigt for the round. The cards are looked for
// in all hands, so one list may name cards of several seats, as the third case below does with
// seats 2 and 4.
TSpielSituation Gezeigt(std::initializer_list<const char*> karten) {
    TSpielSituation s = Runde(Haende, obenabe);
    for (const char* code : karten)
        for (auto& hand : s.Hand)
            for (TKarte& k : hand)
                if (KartenIndex(k) == Karte(code)) k.Gezeigt = 1;
    s.WeisGezeigt = 1;
    return s;
}

std::string Liste(const TWeisLuecken& l) {
    std::string text;
    for (int i = 0; i < l.Anzahl; ++i)
        text += std::to_string(l.Eintraege[i].Sitz) + FarbName[l.Eintraege[i].Farbe] +
                WertName[l.Eintraege[i].Wert] + " ";
    return text;
}
}  // namespace

TEST(WeisLuecken, TheUnknownNeighboursOfAShownSequence) {
    struct Fall {
        const char* was;
        std::initializer_list<const char*> gezeigt;
        const char* liste;
    } faelle[] = {
        {"6-7-8 of seat 2: only the 9 above", {"H6", "H7", "H8"}, "2Herz9 "},
        {"Dame-König-As of seat 4: only the card below", {"ED", "EK", "EA"}, "4EckenBauer "},
        {"a neighbour shown by another seat gives nothing", {"K9", "KD", "K10", "KB"}, ""},
    };
    for (const Fall& f : faelle) {
        TSpielSituation s = Gezeigt(f.gezeigt);
        EXPECT_EQ(Liste(WeisLueckenErmitteln(s)), f.liste) << f.was;
    }
    // With neither mark set there is no entry, although the same sequences lie in the hands.
    TSpielSituation ohne = Runde(Haende, obenabe);
    EXPECT_EQ(WeisLueckenErmitteln(ohne).Anzahl, 0);
}

TEST(WeisLuecken, APlayedNeighbourGivesNoEntry) {
    TSpielSituation s = Gezeigt({"H6", "H7", "H8"});
    Spielen(s, "H9");
    EXPECT_EQ(Liste(WeisLueckenErmitteln(s)), "");
}

TEST(WeisLuecken, TheGapCardLeavesTheShowingSeatNineTimesInTen) {
    TWeisLuecken l;
    l.WeisLueckeMerken(2, Herz, Wert9);
    int weg = 0;
    for (std::int32_t samen = 1; samen <= 500; ++samen) {
        // Seat 1's Herz 9 and seat 2's Ecken 9 change places. The Ecken 9 has to be copied out
        // before its slot is overwritten, or it would be lost from the deal.
        TSpielSituation s = Gezeigt({"H6", "H7", "H8"});
        // In the sample the Herz 9 went to seat 2.
        s.Hand[1][1] = s.Hand[2][4];
        s.Hand[2][4].Farbe = Herz;
        s.Hand[2][4].Wert = Wert9;
        ZufallsStartwertSetzen(samen);
        WeisLueckenAnwenden(s, 1, l);
        const int h = Halter(s, "H9");
        // The card may leave seat 2 only for seat 3 or 4, since seat 1 is the seat passed to
        // WeisLueckenAnwenden. Nine in ten of 500 seeds is 450, and the band accepts 421 to 479.
        EXPECT_NE(h, 1);
        weg += h != 2;
    }
    EXPECT_GT(weg, 420);
    EXPECT_LT(weg, 480);
}

TEST(FarbWunsch, TheSignallingSeatReceivesTheCardItsWishPointsTo) {
    struct Fall {
        int trumpf;
        int wunschSitz, farbe;
        const char* karte;  // ends with the signalling seat in 4 of 5 calls; "" none
    } faelle[] = {
        {obenabe, 3, Kreuz, "KK"},
        {undenufe, 3, Ecken, "E8"},
        {Schaufel, 4, Herz, "HK"},
        {obeslalom, 3, Kreuz, ""},
    };
    // Four in five of 200 seeds is 160, hence the band 141 to 179. In the first case seat 3
    // already holds the Kreuz As, so its wish points to the König of seat 4. Obeslalom moves
    // nothing: the Kreuz König stays with seat 4 in all 200 runs.
    for (const Fall& f : faelle) {
        int treffer = 0;
        for (std::int32_t samen = 1; samen <= 200; ++samen) {
            TSpielSituation s = Runde(Haende, f.trumpf);
            TFarbWunsch wunsch = KeinFarbWunsch;
            wunsch[f.wunschSitz] = static_cast<byte>(f.farbe);
            ZufallsStartwertSetzen(samen);
            FarbWunschAnwenden(s, 1, wunsch);
            if (*f.karte)
                treffer += Halter(s, f.karte) == f.wunschSitz;
            else
                treffer += Halter(s, "KK") == 4;
        }
        if (*f.karte) {
            EXPECT_GT(treffer, 140) << f.trumpf;
            EXPECT_LT(treffer, 180) << f.trumpf;
        } else {
            EXPECT_EQ(treffer, 200) << f.trumpf;
        }
    }
}

TEST(FarbWunsch, ACardOfTheSeatToMoveIsPassedOver) {
    TSpielSituation s = Runde(Haende, obenabe);
    s.AmZug = 2;  // holds the Kreuz Dame; the König lies with seat 4
    int slot = 0, halter = 0;
    ASSERT_TRUE(WunschKarteSuchen(s, 3, Kreuz, slot, halter));
    EXPECT_EQ(halter, 4);
    // Finding nothing passes too; only a hit in seat 2's own hand fails.
    EXPECT_FALSE(WunschKarteSuchen(s, 2, Ecken, slot, halter) && halter == 2);
}

TEST(FarbWunsch, TheFirstDiscardReadByTheSeatsConventionIsItsWish) {
    // Seats 2 and 3 discarded a Kreuz on a Herz lead. Under Schaufel trump seat 3's convention points
    // to Ecken, seat 2's to two suits (no clear wish); without trump seat 3's code is `code`.
    struct Fall {
        int trumpf;
        const char* code;
        bool eckenBlank;  // seat 3 has shown a void in Ecken
        int wunsch3;
    } faelle[] = {
        {Schaufel, "", false, Ecken}, {Schaufel, "", true, 9},     {obenabe, "1O", false, Ecken},
        {obenabe, "1O", true, 9},     {obenabe, "1U", false, 9},   {undenufe, "1U", false, Ecken},
        {undenufe, "1N", false, 9},   {obeslalom, "1O", false, 9},
    };
    for (const Fall& f : faelle) {
        TVerwerfenKonventionen k = LeereVerwerfenKonventionen();
        k.Tabelle[3][Schaufel][Herz][Kreuz][Ecken] = true;
        k.Tabelle[2][Schaufel][Herz][Kreuz][Ecken] = k.Tabelle[2][Schaufel][Herz][Kreuz][Herz] = true;
        // Three bytes hold the two characters of a code and the closing zero. The order here is
        // Kreuz, Herz, while Tabelle takes Herz, Kreuz.
        if (f.trumpf > Schaufel) std::snprintf(k.OusTabelle[3][f.trumpf][Kreuz][Herz], 3, "%s", f.code);
        TSpielSituation s = Runde(Haende, f.trumpf);
        for (int x : {2, 3}) {
            s.Verworfen1[x] = Kreuz;
            s.AusBeiVerworfen1[x] = Herz;
        }
        s.Blank[3][Ecken] = f.eckenBlank;
        const TFarbWunsch w = FarbWunschAusVerwerfen(s, k);
        // 9 stands for no wish. Seat 1 has discarded nothing.
        EXPECT_EQ(w[1], 9) << f.trumpf << f.code;
        EXPECT_EQ(w[2], 9) << f.trumpf << f.code;
        EXPECT_EQ(w[3], f.wunsch3) << f.trumpf << f.code;
    }
}
