// Express Weis marks: preselection, right-click toggling on the hand row, and the refusal of
// marked cards that form no Weis.

#include "duzo/table/weismarken.h"

#include <gtest/gtest.h>

#include "tests/duzo/engine/regeltest_hilfe.h"

namespace duzo::table {
namespace {

using regeltest::Karte;

// Seat 1 holds Herz 6-7-8 (20, trump) and four Bauern (200); the other seats hold nothing.
TSpielSituation Lage() {
    TSpielSituation s{};
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (auto& k : s.Hand[sitz]) k = Karte(leer, 9);
    const TKarte hand[] = {Karte(Herz, Wert6),     Karte(Herz, Wert7),      Karte(Herz, Wert8),
                           Karte(Herz, Bauer),     Karte(Ecken, Bauer),     Karte(Kreuz, Bauer),
                           Karte(Schaufel, Bauer), Karte(Schaufel, Wert10), Karte(Ecken, As)};
    for (int i = 1; i <= 9; ++i) s.Hand[1][i] = hand[i - 1];
    s.Trumpf = Herz;
    s.AmZug = 1;
    return s;
}

TWeisMarkenFeld Marken(std::initializer_list<int> slots) {
    TWeisMarkenFeld m{};
    for (int i : slots) m[i] = 1;
    return m;
}

// The marked slots, for comparing.
std::vector<int> Slots(const TWeisMarkenFeld& m) {
    std::vector<int> v;
    for (int i = 1; i <= 9; ++i)
        if (m[i]) v.push_back(i);
    return v;
}

TEST(WeisMarken, WeisFollowsTheMarkedCards) {
    const TSpielSituation s = Lage();
    const TRegeln r;
    const auto ganz = WeisAusMarken(s, r, false, nullptr);
    EXPECT_EQ(ganz.Punkte, 220);
    EXPECT_EQ(Slots(ganz.InWeis), Slots(Marken({1, 2, 3, 4, 5, 6, 7})));

    const struct {
        TWeisMarkenFeld marken;
        int punkte;
    } faelle[] = {
        {Marken({}), 0},
        {Marken({1, 2, 3}), 20},
        {Marken({4, 5, 6, 7}), 200},
        {Marken({1, 2, 4, 5, 6}), 0},  // two of the sequence and three Bauern count nothing
        {Marken({1, 2, 3, 8, 9}), 20},
    };
    for (const auto& f : faelle) {
        const auto w = WeisAusMarken(s, r, false, &f.marken);
        EXPECT_EQ(w.Punkte, f.punkte);
        for (int i = 1; i <= 9; ++i)
            if (w.InWeis[i]) {
                EXPECT_TRUE(f.marken[i]) << i;  // only marked cards form the Weis
            }
    }
}

TEST(WeisMarken, PreselectionOnlyWhileTheWeisCanCount) {
    const TSpielSituation s = Lage();
    const TRegeln r;
    const auto alle = Marken({1, 2, 3, 4, 5, 6, 7});
    TWeisVorwahlLage lage;
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(s, r, false, lage)), Slots(alle));
    lage.SelbstWaehlen = true;  // the newer rule that preselects nothing
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(s, r, false, lage)), Slots(Marken({})));

    // 220 against an announced 250: in the team form it still counts before the second card or
    // while the partner holds the best; alone it is dropped.
    TSpielSituation spaet = s;
    spaet.KartenGespielt = 2;
    lage = TWeisVorwahlLage{false, true, 250, 0};
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(s, r, false, lage)), Slots(alle));
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(spaet, r, false, lage)), Slots(Marken({})));
    lage.PartnerPunkte = 250;
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(spaet, r, false, lage)), Slots(alle));
    lage = TWeisVorwahlLage{false, false, 250, 300};
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(s, r, false, lage)), Slots(Marken({})));
    lage.Bester = 220;
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(s, r, false, lage)), Slots(alle));
    // Equal to the best announced counts in the team form too, after the second card.
    lage = TWeisVorwahlLage{false, true, 220, 0};
    EXPECT_EQ(Slots(WeisMarkenVorwaehlen(spaet, r, false, lage)), Slots(alle));
}

TEST(WeisMarken, RightClickTogglesTheCardOnTheHandRow) {
    TSpielSituation s = Lage();
    s.Hand[1][5].Gespielt = 1;
    const struct {
        int x, y, slot;
    } faelle[] = {
        {260, 400, 4},  // inside slots 3 and 4: the right one wins
        {170, 400, 2},  // the left edge of slot 3 belongs to slot 2
        {330, 400, 4},  // slot 5 is played: slot 4 below it
        {100, 350, 0},  // the row's top edge and bottom edge are outside
        {100, 490, 0}, {100, 351, 1}, {700, 400, 0},
    };
    for (const auto& f : faelle) {
        TWeisMarkenFeld m{};
        EXPECT_EQ(WeisKarteUmschalten(m, s.Hand[1], f.x, f.y), f.slot) << f.x << "," << f.y;
        if (f.slot) {
            EXPECT_TRUE(m[f.slot]);
            WeisKarteUmschalten(m, s.Hand[1], f.x, f.y);
            EXPECT_FALSE(m[f.slot]);  // a second click takes the mark back
        }
    }
}

TEST(WeisMarken, AToggledCardSlidesAPixelPerStepToItsPlace) {
    EXPECT_EQ(WeisGleitSchritt(0, true), 1);
    EXPECT_EQ(WeisGleitSchritt(14, true), 15);
    EXPECT_EQ(WeisGleitSchritt(15, true), 15);
    EXPECT_EQ(WeisGleitSchritt(15, false), 14);
    EXPECT_EQ(WeisGleitSchritt(0, false), 0);
    // A whole slide takes 15 steps of 10 ms.
    int h = 0, schritte = 0;
    while (h != WeisMarkeHoehe) h = WeisGleitSchritt(h, true), ++schritte;
    EXPECT_EQ(schritte * WeisGleitTakt, 150);
}

TEST(WeisMarken, MarkedCardsOutsideAWeisAreListedAndRefused) {
    const TSpielSituation s = Lage();
    const TRegeln r;
    const auto marken = Marken({1, 2, 3, 8, 9});
    const auto w = WeisAusMarken(s, r, false, &marken);
    const auto liste = KeineWeisKartenListe(s.Hand[1], marken, w.InWeis, 1);
    EXPECT_EQ(liste, "Schaufel 10\r\nEcken As\r\n");
    EXPECT_EQ(KeineWeisKartenListe(s.Hand[1], marken, w.InWeis, 2), "Eichel 10\r\nSchilten As\r\n");
    EXPECT_EQ(
        KeineWeisKartenMeldung(liste),
        "Die folgenden Karten sind keine Weiskarten: \r\nSchaufel 10\r\nEcken As\r\n\r\nDeine Weise sind "
        "deshalb ungültig.");
    EXPECT_EQ(KeineWeisKartenListe(s.Hand[1], w.InWeis, w.InWeis, 1), "");
}

TEST(WeisMarken, TheMarkedCardsAreToldAsSuitAndRankDigits) {
    const TSpielSituation s = Lage();
    // Herz 6 (0,0), Herz Bauer (0,5), Schaufel 10 (3,4) in slot order; unmarked cards stay out.
    EXPECT_EQ(WeisKartenWahlWort(s.Hand[1], Marken({1, 4, 8})), "MWK000534");
    EXPECT_EQ(WeisKartenWahlWort(s.Hand[1], Marken({})), "MWK");
}

}  // namespace
}  // namespace duzo::table
