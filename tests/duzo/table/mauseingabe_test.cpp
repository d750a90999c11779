// The human's clicks: what lies under the mouse, and what a click hands to the table.

#include <gtest/gtest.h>

#include "duzo/engine/geben.h"
#include "duzo/table/kartenerklaerung.h"
#include "duzo/table/mauseingabe.h"
#include "tests/duzo/table/tischumgebung_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Checks the mouse input at three levels: the plain hit tests from point to slot or cell,
// FormMouseDown on a live table, and the text that explains a refused card. The table tests start
// a seeded round and tick it, commands first and then the timer, until the wanted state is
// reached; only then do they click and compare the table's state. The explanation tests need no
// table and fill a TSpielSituation by hand. VolleHand() gives the hit tests nine unplayed cards of
// one suit.
Feld<TKarte, 1, 9> VolleHand() {
    Feld<TKarte, 1, 9> h{};
    for (int s = 1; s <= 9; ++s) h[s] = TKarte{0, static_cast<byte>(s - 1), {}, 0, 0, 0, 0, 0, 0};
    return h;
}

TEST(MausTreffer, CardUnderThePointIsTheTopmostUnplayedOne) {
    auto hand = VolleHand();
    // Slot s lies strictly between 70 s − 40 and 70 s + 52; where two overlap the right one wins.
    const struct {
        int x, y, slot;
    } faelle[] = {{30, 400, 0},  {31, 400, 1},  {100, 400, 1}, {101, 400, 2}, {121, 349, 0}, {121, 350, 2},
                  {121, 489, 2}, {121, 490, 0}, {260, 400, 4}, {240, 400, 3}, {681, 400, 9}, {682, 400, 0}};
    // Slot 1 covers x 31 to 121, so 30 misses and 31 hits. Slot 2 begins at 101 and takes that
    // point although slot 1 still reaches it. At x = 240 slot 4 has not begun yet, so slot 3
    // answers. Vertically 350 and 489 are the outermost hits, and 0 means no card.
    for (const auto& f : faelle) EXPECT_EQ(KarteBeiMaus({f.x, f.y}, hand), f.slot) << f.x << "," << f.y;
    // Under a played card the lower neighbour shows through; a gap hits nothing.
    hand[2].Gespielt = 1;
    // x = 110 lies in slots 1 and 2, so slot 1 answers once slot 2 is played. x = 125 is past the
    // end of slot 1 at 121 and before the start of slot 3 at 171.
    EXPECT_EQ(KarteBeiMaus({110, 400}, hand), 1);
    EXPECT_EQ(KarteBeiMaus({125, 400}, hand), 0);
}

TEST(MausTreffer, ChooserCellsAndTheCardSetSwitch) {
    const struct {
        int x, y, zelle;
    } faelle[] = {{42, 270, 0},  {65, 300, 0},  {66, 300, -1}, {72, 300, 1},
                  {312, 329, 9}, {42, 330, -1}, {42, 269, -1}};
    // The hits lie 30 columns apart: cell 1 is met at 42 + 30 = 72 and cell 9 at 42 + 9 × 30 =
    // 312. Column 65 still belongs to cell 0, while 66 falls in the gap. A miss is −1 here, since
    // 0 is a valid cell.
    for (const auto& f : faelle) EXPECT_EQ(WahlZelleBeiMaus({f.x, f.y}), f.zelle) << f.x << "," << f.y;
    const TTischGeometrie g;
    // The points are taken relative to seat 1's place and the top edge of the table, so the test
    // follows the geometry instead of fixed pixels.
    const int s = g.Platz(1).x, t = g.TischRechteck().top;
    EXPECT_TRUE(KartensatzSchalterGetroffen({s + 90, t - 10}, g));
    EXPECT_FALSE(KartensatzSchalterGetroffen({s + 83, t - 10}, g));
    EXPECT_FALSE(KartensatzSchalterGetroffen({s + 90, t - 2}, g));
}

// The order of the members matters: the table is built on the environment and the mouse input on
// the table, and C++ initialises them in the order of declaration. Slots handed to RegelErklaeren
// are collected in erklaert.
struct MausFixture : ::testing::Test {
    tischtest::TNetzUmgebung umg;
    TTisch tisch{umg};
    TMausEingabe maus{tisch};
    std::vector<int> erklaert;

    void SetUp() override {
        maus.RegelErklaeren = [this](int slot) { erklaert.push_back(slot); };
    }
    // Ticks until seat 1 is to play a card in state 10.
    void BisSitz1AmZug() {
        // The limit turns a table that hangs into a test failure instead of an endless loop.
        for (int i = 0; i < 5000; ++i) {
            tisch.BefehleAbarbeiten();
            // Tested before the timer tick, so the helper stops in the very state it looks for.
            // Status and seat alone are not enough: the timer must also be stopped.
            if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled) return;
            // A trick lying on the table is taken in here on the player's behalf, so that the
            // round can go on.
            if (tisch.TischStatus == statusNimmvomtisch || tisch.TischStatus == StatusNimmVomTisch_NachWeisen)
                tisch.StichReinKlick();
            tisch.Timer1Timer();
        }
        // FAIL() leaves only this helper, not the test that called it; the caller goes on and its
        // own checks follow.
        FAIL() << "Sitz 1 kommt nie an die Reihe: " << StatusName(tisch.TischStatus);
    }
    // Stays near the left edge of the card, because the right neighbour wins wherever two cards
    // overlap.
    TPunkt Mitte(int slot) {
        const TPunkt p = HandSlotPosition(slot);
        return {p.x + 10, p.y + 70};
    }
};

TEST_F(MausFixture, LegalCardGoesToTheTableIllegalCardIsExplained) {
    umg.MenschTrumpf = Herz;
    tischtest::Starten(tisch, AlveraSchieber, 11);
    BisSitz1AmZug();
    int legal = 0, illegal = 0;
    // Remembers the lowest legal and the lowest illegal slot; 0 stands for none found.
    for (int s = 1; s <= 9; ++s) {
        if (IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), s)) {
            if (!legal) legal = s;
        } else if (!illegal) {
            illegal = s;
        }
    }
    // Leading, every card is legal: play one, then try an illegal one in a later trick.
    ASSERT_NE(legal, 0);
    const TPunkt p = Mitte(legal);
    maus.FormMouseDown(TMausTaste::Rechts, p.x, p.y);  // the right button plays no card by default
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    maus.FormMouseDown(TMausTaste::Links, p.x, p.y);
    // The click only records the choice and starts the timer; the card itself is played by the
    // ticks that follow.
    EXPECT_EQ(tisch.TischStatus, SpielerIn1Gibt);
    EXPECT_EQ(tisch.GewaehlteKarte, legal);
    EXPECT_TRUE(tisch.Timer1.Enabled);
    // After the first card eight are left, hence at most eight more turns. Each turn either finds
    // a refused card or plays the lowest legal one to reach the next trick.
    for (int runde = 0; runde < 8 && illegal == 0; ++runde) {
        tisch.Timer1Timer();
        BisSitz1AmZug();
        // Slots already played are skipped, as they could not be clicked. Once an illegal card is
        // found nothing is played, so it is still seat 1's turn for the click below.
        for (int s = 1; s <= 9 && !illegal; ++s)
            if (!tisch.Spiel.Hand[1][s].Gespielt && !IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), s))
                illegal = s;
        if (!illegal) {
            for (int s = 1; s <= 9; ++s)
                if (!tisch.Spiel.Hand[1][s].Gespielt &&
                    IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), s)) {
                    const TPunkt q = Mitte(s);
                    maus.FormMouseDown(TMausTaste::Links, q.x, q.y);
                    break;
                }
        }
    }
    ASSERT_NE(illegal, 0) << "kein Stich mit einer verbotenen Karte";
    // A slot whose left part is covered by the next card: click its visible edge.
    const TPunkt rand{HandSlotPosition(illegal).x + 5, HandY + 10};
    // Makes sure the point really hits the refused slot; otherwise the checks below would be about
    // another card.
    ASSERT_EQ(KarteBeiMaus(rand, tisch.Spiel.Hand[1]), illegal);
    maus.FormMouseDown(TMausTaste::Links, rand.x, rand.y);
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(tisch.StatusBox, "Diese Karte dürfen Sie nicht geben.");
    // Comparing the whole list also shows that the legal clicks before asked for no explanation.
    EXPECT_EQ(erklaert, std::vector<int>{illegal});
    EXPECT_TRUE(tisch.Timer1.Enabled);
}

TEST_F(MausFixture, TrickTakenInByEitherButtonAsSet) {
    tischtest::Starten(tisch, Differenzler, 5);
    // Plays seat 1 along the way: 40 is entered when the game waits for the estimate, and when a
    // card is due the slots are tried from 1 upwards until the table accepts one.
    for (int i = 0; i < 5000 && tisch.TischStatus != statusNimmvomtisch; ++i) {
        tisch.BefehleAbarbeiten();
        if (tisch.TischStatus == Warte_auf_Eingabe) tisch.SchaetzungEingeben(40);
        if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
            for (int s = 1; s <= 9; ++s)
                if (tisch.MenschKarteWaehlen(s)) break;
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, statusNimmvomtisch);
    int gezeichnet = 0;
    umg.BeimStatusZeichnen = [&] { ++gezeichnet; };
    // With StichLinks off the left click must leave the trick lying, and the right click takes it
    // in.
    maus.Einstellungen.StichLinks = false;
    maus.FormMouseDown(TMausTaste::Links, 400, 200);
    EXPECT_EQ(tisch.TischStatus, statusNimmvomtisch);
    maus.FormMouseDown(TMausTaste::Rechts, 400, 200);
    EXPECT_EQ(tisch.TischStatus, VomTischNehmen);
    // Only while a card is due does the right button redraw the Differenzler's status line.
    EXPECT_EQ(gezeichnet, 0);
    // Sets the state directly instead of playing on to the next card. The middle button is used
    // here, and its click must draw exactly once.
    tisch.set_state(1, Im_Spiel);
    maus.FormMouseDown(TMausTaste::Mitte, 400, 200);
    EXPECT_EQ(gezeichnet, 1);
}

TEST_F(MausFixture, ChoosersTakeTheirCellAndTheKeyboardPath) {
    tischtest::Starten(tisch, Sticheansagen, 3);
    for (int i = 0; i < 3000 && tisch.TischStatus != bieten_1; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, bieten_1);
    maus.FormMouseDown(TMausTaste::Links, 500, 300);  // beside the chooser: nothing
    EXPECT_EQ(tisch.TischStatus, bieten_1);
    // The keyboard path uses the same method: x is 0 and y carries the code MausPassen instead of
    // a position. Passing leaves the bidding state and shows 0 as seat 1's bid.
    maus.FormMouseDown(TMausTaste::Links, 0, MausPassen);
    EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
    EXPECT_EQ(tisch.Sticheln().BietAnzeige[1], 0);
}

TEST_F(MausFixture, NextRoundOnlyBelowTheTopStrip) {
    tischtest::Starten(tisch, Differenzler, 5);
    tischtest::Spielen(tisch, 1);
    ASSERT_TRUE(tisch.WeiterAngefordert);
    // Kept before the click, which may already move the table on; GibClickRunde must name the
    // round in which the click was made.
    const int runde = tisch.Runde;
    // Row 100 still belongs to the strip at the top, row 101 is the first that counts.
    maus.FormMouseDown(TMausTaste::Links, 300, 100);
    EXPECT_TRUE(tisch.WeiterAngefordert);
    maus.FormMouseDown(TMausTaste::Links, 300, 101);
    EXPECT_FALSE(tisch.WeiterAngefordert);
    EXPECT_EQ(maus.GibClickRunde, runde);
}

// The explanations of a refused card, one per rule.
struct ErklaerungFall {
    const char* name;
    spielart modus;
    byte trumpf;
    std::vector<std::pair<int, int>> hand;  // suit, rank of slots 1..
    std::pair<int, int> ausgespielt;        // led card of seat 4; suit −1: seat 1 leads
    int slot;                               // the refused card
    std::vector<const char*> teile;         // texts the explanation contains
};

class Erklaerung : public ::testing::TestWithParam<ErklaerungFall> {};

TEST_P(Erklaerung, NamesTheRuleAndThePossibleCards) {
    const auto& f = GetParam();
    TSpielSituation s{};
    s.Trumpf = f.trumpf;
    s.StichNr = 2;
    s.AmZug = 1;
    // All nine slots start as played, so a case lists only the cards still held. Assigning a whole
    // card below clears the mark again.
    for (int i = 1; i <= 9; ++i) s.Hand[1][i].Gespielt = 1;
    for (std::size_t i = 0; i < f.hand.size(); ++i) {
        auto& k = s.Hand[1][i + 1];
        k = TKarte{
            static_cast<byte>(f.hand[i].first), static_cast<byte>(f.hand[i].second), {}, 0, 0, 0, 0, 0, 0};
        // The strength depends on the trump suit, so it is set after suit and rank are in place.
        KartenStaerkeSetzen(k, f.trumpf);
    }
    // Seat 4's card forms a trick of one card, and AusFarbe is set to match it. With suit −1 the
    // trick stays empty and seat 1 leads.
    if (f.ausgespielt.first >= 0) {
        TKarte aus{static_cast<byte>(f.ausgespielt.first),
                   static_cast<byte>(f.ausgespielt.second),
                   {},
                   0,
                   1,
                   0,
                   0,
                   0,
                   0};
        KartenStaerkeSetzen(aus, f.trumpf);
        s.AktStich.Ausspieler = 4;
        s.AktStich.Anzahl = 1;
        s.AktStich.Karten[4] = aus;
        s.AusFarbe = aus.Farbe;
        s.KartenGespielt = 1;
    }
    // Has to follow the filling of hand and trick, since it counts what is there.
    KartenZaehlen(s);
    TRegeln r;
    r.Modus = f.modus;
    r.Runde = 2;
    r.GuggiAusspielRegel = 1;
    TErklaerungKontext k;
    // Supplies the "Sitz4" that the expected texts contain.
    k.SitzName = [](int sitz) { return "Sitz" + std::to_string(sitz); };
    const std::string text = RegelErklaerenText(s, f.slot, r, k);
    EXPECT_EQ(text.rfind("Spielregel : \n\nStich 2\n\nDu willst", 0), 0u) << text;
    for (const char* teil : f.teile)
        EXPECT_NE(text.find(teil), std::string::npos) << f.name << ": " << teil << "\n" << text;
}

// In the first case (1, 8) is the Ecken As that was led. Slot 2 holds (2, 4) and is refused,
// because slot 1 with (1, 3), the Ecken 9, can follow suit. In the last case seat 1 leads: the
// Herz card in slot 1 is refused and (1, 4), the Ecken 10, remains.
INSTANTIATE_TEST_SUITE_P(
    Regeln, Erklaerung,
    ::testing::Values(
        ErklaerungFall{
            "follow suit",
            Differenzler,
            Herz,
            {{1, 3}, {2, 4}},
            {1, 8},
            2,
            {"Sitz4 hat das Ecken As ausgespielt.", "Du musst eine Karte von der ausgespielten Farbe geben.",
             "Einzig mögliche Karte : Ecken 9."}},
        ErklaerungFall{"trump led",
                       AlveraSchieber,
                       Herz,
                       {{0, 3}, {2, 4}, {0, 8}},
                       {0, 2},
                       2,
                       {"Sitz4 hat die Trumpf 8 ausgespielt.", "Du musst eine Trumpfkarte geben.",
                        "Mögliche Karten : \nHerz 9,Herz As."}},
        ErklaerungFall{"under-trump in the Schieber",
                       AlveraSchieber,
                       Herz,
                       {{0, 0}, {1, 3}},
                       {2, 8},
                       1,
                       {"Es wurde gestochen.", "Beim Schieber gilt :"}},
        ErklaerungFall{"Guggitaler lead rule",
                       Guggitaler,
                       leer,
                       {{0, 3}, {1, 4}},
                       {-1, 0},
                       1,
                       {"Du darfst erst Herz/Schellen ausspielen, wenn du keine anderen Karten mehr hast.",
                        "Einzig mögliche Karte : Ecken 10."}}));

}  // namespace
