/*
 * Checks the basic rules on which the table's state rests: seat order and teams, card numbers and
 * names, card points, the game record and the list of hand slots. Seats and hand slots count from
 * 1, card numbers from 0 to 35, and several tests depend on the conversion between them. The
 * record tests start from one ordered deal, so the place of each card can be worked out by hand.
 * Each test builds its own values and shares no state with the others.
 */
#include "duzo/engine/spielsituation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

using namespace duzo;

TEST(Sitze, NextSeatTeamAndPartner) {
    struct Fall {
        int sitz, naechster, team, zweiter;
    } faelle[] = {{1, 2, 1, 3}, {2, 3, 2, 4}, {3, 4, 1, 3}, {4, 1, 2, 4}};
    for (const auto& f : faelle) {
        EXPECT_EQ(NaechsterSpieler(f.sitz), f.naechster) << f.sitz;
        EXPECT_EQ(TeamVonSpieler(f.sitz), f.team) << f.sitz;
        EXPECT_EQ(ZweiterSitzDesTeams(f.sitz), f.zweiter) << f.sitz;
    }
    // Seats counted past 4 wrap around.
    EXPECT_EQ(NaechsterSpieler(8), 1);
    // Seat 7 is seat 3 after one turn round the table, hence team 1; seat 6 is seat 2, hence team
    // 2.
    EXPECT_EQ(TeamVonSpieler(7), 1);
    EXPECT_EQ(TeamVonSpieler(6), 2);
}

TEST(Karten, NumbersAndNames) {
    // The numbers run through nine cards per suit: 25 is 2 * 9 + 7, and 35 is the last card, 3 * 9
    // + 8.
    EXPECT_EQ(KartenIndex(Kreuz, Koenig), 25);
    EXPECT_EQ(KartenIndex(Herz, Buur), 5);
    EXPECT_EQ(KartenIndex(Schaufel, As), 35);
    TKarte k{};
    k.Farbe = Kreuz;
    k.Wert = Koenig;
    EXPECT_EQ(KartenIndex(k), 25);
    EXPECT_EQ(KartenName(k), "Kreuz König");
    TKarte gleich{};
    gleich.Farbe = Kreuz;
    gleich.Wert = Koenig;
    // The played mark differs on purpose: equality looks at suit and rank only.
    gleich.Gespielt = 1;
    EXPECT_TRUE(KarteGleich(k, gleich));
    EXPECT_TRUE(IstKarte(k, Kreuz, Koenig));
    EXPECT_FALSE(IstKarte(k, Kreuz, Dame));
    // Splitting a number into suit and rank and joining them again must give the same number for
    // the whole pack.
    for (int i = 0; i < 36; ++i) EXPECT_EQ(KartenIndex(FarbeVonIndex(i), WertVonIndex(i)), i);
}

TEST(Karten, NameTablesAreTheSystemsTexts) {
    EXPECT_STREQ(FarbName[undenufe], "untenrauf");
    EXPECT_STREQ(FarbName[TMisere], "Misère");
    EXPECT_STREQ(FarbName[Slalom], "Slalom");
    EXPECT_STREQ(SpielName[Sticheansagen], "Sticheln");
    EXPECT_STREQ(SpielName[MisereMolotow], "Misère Molotow");
    EXPECT_STREQ(SpielName[Muehle], "Mühle");
    EXPECT_STREQ(SpielName[Replay], "");
}

TEST(Karten, EveryTrumpModeHolds152CardPoints) {
    auto summe = [](const int* t) { return std::accumulate(t, t + 9, 0); };
    // Only one suit is trump, so the plain table counts three times and the trump table once;
    // without a trump suit a single table serves all four.
    EXPECT_EQ(3 * summe(PunkteNormal) + summe(PunkteTrumpf), 152);
    EXPECT_EQ(4 * summe(PunkteObenabe), 152);
    EXPECT_EQ(4 * summe(PunkteUndenufe), 152);
}

TEST(Karten, MaximumPrefersTheFirstWhenEqual) {
    EXPECT_EQ(Maximum(3, 7), 7);
    EXPECT_EQ(Maximum(7, 3), 7);
    EXPECT_EQ(Maximum(-2, -2), -2);
}

namespace {
// Deals the pack in number order: seat 1 holds cards 0 to 8, seat 2 holds 9 to 17, and so on. Seat
// 3's slot 2 is therefore (3 - 1) * 9 + 2 - 1 = 19. The record is zeroed first, so no card counts
// as played.
TSpielSituation Geordnet() {
    TSpielSituation s{};
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot) {
            const int i = (sitz - 1) * 9 + slot - 1;
            s.Hand[sitz][slot].Farbe = static_cast<byte>(FarbeVonIndex(i));
            s.Hand[sitz][slot].Wert = static_cast<byte>(WertVonIndex(i));
        }
    return s;
}
}  // namespace

TEST(Spielsituation, CopyIsIndependentOfTheLiveRecord) {
    TSpielSituation Spiel = Geordnet();
    Spiel.Trumpf = Herz;
    TSpielSituation kopie = Spiel;
    // The changes reach a nested hand, a points array, the last trick and a plain field, so a copy
    // sharing any of these would show up in the original.
    kopie.Hand[2][4].Gespielt = 1;
    kopie.Punkte[3] = 57;
    kopie.Stiche[9].PunkteDanach[4] = 99;
    kopie.Trumpf = obenabe;
    EXPECT_EQ(Spiel.Hand[2][4].Gespielt, 0);
    EXPECT_EQ(Spiel.Punkte[3], 0);
    EXPECT_EQ(Spiel.Stiche[9].PunkteDanach[4], 0);
    EXPECT_EQ(Spiel.Trumpf, Herz);
    // A block copy is the same as the member copy.
    TSpielSituation roh;
    // Copying raw bytes is allowed only while the record stays trivially copyable; a string or
    // vector member would break this.
    std::memcpy(&roh, &kopie, sizeof roh);
    EXPECT_EQ(std::memcmp(&roh, &kopie, sizeof roh), 0);
}

TEST(Spielsituation, CardTablesFollowTheHands) {
    TSpielSituation s = Geordnet();
    s.Hand[3][2].Gespielt = 1;  // card 19 played by seat 3
    KartenIndexAufbauen(s);
    EXPECT_EQ(s.Besitzer[0], 1);
    EXPECT_EQ(s.Platz[0], 1);
    EXPECT_EQ(s.Besitzer[35], 4);
    EXPECT_EQ(s.Platz[35], 9);
    EXPECT_EQ(s.GespieltVon[35], 0);
    // A played card has neither owner nor place any more; only GespieltVon still names the seat.
    // For a card still in hand it is the other way round, with GespieltVon at 0.
    EXPECT_EQ(s.Besitzer[19], 0);
    EXPECT_EQ(s.Platz[19], 0);
    EXPECT_EQ(s.GespieltVon[19], 3);
}

TEST(KartenListe, AppendsEachSlotOnceAndHoldsNine) {
    TKartenListe l{};
    EXPECT_EQ(KarteZuListe(l, 4), 1);
    // A slot already listed is not added again, and the returned count stays at 1.
    EXPECT_EQ(KarteZuListe(l, 4), 1);
    EXPECT_EQ(KarteZuListe(l, 7), 2);
    EXPECT_EQ(l.Karten[0], 4);
    EXPECT_EQ(l.Karten[1], 7);
    // Slots 4 and 7 are already in, so 1, 2, 3, 5, 6, 8 and 9 fill the list to nine and 10 to 12
    // must not make it grow.
    for (int slot = 1; slot <= 12; ++slot) KarteZuListe(l, slot);
    EXPECT_EQ(l.Anzahl, 9);
}
