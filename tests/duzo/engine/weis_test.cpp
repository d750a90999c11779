/*
 * Checks the scoring of Weis and Stöck, the end of a match in each game kind, the Matsch in Misère
 * Molotow and the marking of shown cards. Most tests lay out a deal from card names, call one
 * engine function and read the result per seat. Where a rule depends on cards already played, a
 * trick is laid first with Lege, and the order of laying and checking matters. Situations and
 * rules are built anew for most cases, because several of the functions change the situation they
 * are given.
 */
#include "duzo/engine/weis.h"

#include <gtest/gtest.h>

#include "tests/duzo/engine/regeltest_hilfe.h"

using namespace duzo;

using namespace regeltest;

namespace {

// Both results of one evaluation, indexed by seat from 1. The points add up all Weise of a seat,
// while the key ranks only its best one, so a seat can have more points and still the lower key.
struct Weise {
    ProSitz<std::int32_t> punkte{}, schluessel{};
};

// Takes the situation by reference because publish marks cards in it. The fixed false before the
// keys keeps whole-hand counting off, so a table with display hands limits seat 1 to the cards it
// offered.
Weise Ermitteln(TSpielSituation& s, bool vierlingeExtra = false, const TWeisTisch* tisch = nullptr,
                bool publish = false, const TRegeln& r = Regeln(AlveraSchieber)) {
    Weise w;
    WeiseErmitteln(s, r, publish, vierlingeExtra, w.punkte, false, w.schluessel, tisch);
    return w;
}

// Seat 1 leads; the other seats hold cards that make no Weis.
TSpielSituation Hand1(byte trumpf, const std::string& hand) {
    return Runde(trumpf, {hand, "", "", ""}, 1, AlveraSchieber);
}

}  // namespace

// A card normally counts in one Weis only. With H6 H7 H8 E6 K6 S6 the four 6s score 100 and use up
// H6, so H7 and H8 are worth nothing. With vierlingeExtra the four of a kind is counted apart and
// the sequence still adds 20, which makes 120.
TEST(WeiseErmitteln, PointsOfOneHand) {
    struct Fall {
        const char* hand;
        bool vierlingeExtra;
        int punkte;
    } faelle[] = {
        {"H6 H7 H8", false, 20},
        {"H6 H7 H8 H9", false, 50},
        {"H6 H7 H8 H9 H10 HB HD HK HA", false, 300},
        {"H6 H7 H8 E6 E7 E8", false, 40},
        {"H6 H7 H8 H10 HB HD", false, 40},  // two sequences of one suit
        {"H6 H7 H9 H10", false, 0},
        {"H6 H7 H8 H9 H10 E10 K10 S10", false, 100},  // the 10s are taken by the sequence first
        {"H6 H7 H8 H9 H10 E10 K10 S10", true, 200},
        {"HB EB KB SB", false, 200},
        {"H9 E9 K9 S9", false, 150},
        {"HA EA KA SA", false, 100},
        {"H8 H9 H10 HB HD HK HA EB KB SB", false, 200},  // 7 cards of Herz: 200, Bauern already used
        {"HB EB KB SB H9 H10", false, 200},              // Bauern first (after length 7), the 9-10 remain
        {"H6 H7 H8 E6 K6 S6", false, 100},               // four 6s found after the 5-card lengths: 6 is gone
        {"H6 H7 H8 E6 K6 S6", true, 120},
    };
    // Each row gets its own situation, so no mark from an earlier row can influence the next.
    for (const auto& f : faelle) {
        TSpielSituation s = Hand1(Herz, f.hand);
        EXPECT_EQ(Ermitteln(s, f.vierlingeExtra).punkte[1], f.punkte)
            << f.hand << (f.vierlingeExtra ? " apart" : "");
    }
}

TEST(WeiseErmitteln, RankingKeys) {
    // Equal four-card sequences, one in trump: the trump sequence wins.
    {
        // Seat 1 leads and would win a plain tie; only the trump suit Ecken can put seat 2 ahead.
        TSpielSituation s = Runde(Ecken, {"H7 H8 H9 H10", "E7 E8 E9 E10", "", ""}, 1);
        const Weise w = Ermitteln(s);
        EXPECT_EQ(w.punkte[1], 50);
        EXPECT_GT(w.schluessel[2], w.schluessel[1]);
    }
    // Without trump the seat examined earlier wins; the leader is examined first.
    for (int erster : {1, 2}) {
        // The same deal with either leader; 3 - erster is the other of the two seats.
        TSpielSituation s = Runde(obenabe, {"H7 H8 H9 H10", "E7 E8 E9 E10", "", ""}, erster);
        const Weise w = Ermitteln(s);
        EXPECT_GT(w.schluessel[erster], w.schluessel[3 - erster]) << erster;
    }
    // Higher top wins in high modes, the lower sequence under undenufe.
    {
        TSpielSituation s = Runde(obenabe, {"H6 H7 H8", "E7 E8 E9", "", ""}, 1);
        const Weise w = Ermitteln(s);
        EXPECT_GT(w.schluessel[2], w.schluessel[1]);
        // Seat 2 leads here, so being examined first cannot explain why the lower sequence of seat
        // 1 wins.
        TSpielSituation u = Runde(undenufe, {"H6 H7 H8", "E7 E8 E9", "", ""}, 2);
        const Weise wu = Ermitteln(u);
        EXPECT_GT(wu.schluessel[1], wu.schluessel[2]);
    }
    // Four 9s (150) against a six-card sequence (150): the sequence wins by its length.
    {
        // Both hands need E9, so they cannot lie in one deal and are evaluated in two.
        TSpielSituation vier = Hand1(Herz, "H9 E9 K9 S9");
        TSpielSituation folge = Hand1(Herz, "E6 E7 E8 E9 E10 EB");
        const Weise v = Ermitteln(vier), f = Ermitteln(folge);
        EXPECT_EQ(v.punkte[1], 150);
        EXPECT_EQ(f.punkte[1], 150);
        // Length counts 4096 per card in the key: six cards give 24576, against 16384 for four of
        // a kind.
        EXPECT_GT(f.schluessel[1], v.schluessel[1]);
    }
    // A longer sequence beats a shorter one of a higher rank; a seat's key is its best Weis.
    {
        TSpielSituation s = Runde(Herz, {"S6 S7 S8 S9 HD HK HA", "EB ED EK EA", "", ""}, 1);
        // Seat 1 has 50 for the four Schaufel cards and 20 for HD HK HA. Its key carries only the
        // 50, so the extra 20 points do not help it against seat 2.
        const Weise w = Ermitteln(s);
        EXPECT_EQ(w.punkte[1], 70);
        // Shifting by 16 bits divides by 65536 and leaves the points of the best Weis.
        EXPECT_EQ(w.schluessel[1] >> 16, 50);
        EXPECT_LT(w.schluessel[1], w.schluessel[2]) << "equal value and length, seat 2 has the higher top";
    }
    // The exact key of a sequence and of four of a kind.
    {
        TSpielSituation s = Runde(Herz, {"H6 H7 H8", "EB HB KB SB", "", ""}, 1);
        const Weise w = Ermitteln(s);
        // From the top: 20 points, 3 cards, rank 2 for the 8 when the 6 counts as 0, and 128 for
        // trump; together with the final 3 this gives 1323651. Any change to these weights changes
        // who wins a comparison.
        EXPECT_EQ(w.schluessel[1], 20 * 65536 + 3 * 4096 + 2 * 256 + 128 + 3);
        // The Bauer has rank 5 on the same scale. Neither the trump part nor a final 3 appears in
        // the key of four of a kind.
        EXPECT_EQ(w.schluessel[2], 200 * 65536 + 16384 + 5 * 256);
    }
}

TEST(WeiseErmitteln, SlalomOrderFollowsTheFirstTrick) {
    TSpielSituation s = Runde(undeslalom, {"H6 H7 H8", "E7 E8 E9", "", ""}, 1);
    EXPECT_GT(Ermitteln(s).schluessel[1], Ermitteln(s).schluessel[2])
        << "undeslalom before the first card: low";
    // Once a card has been played, the direction of the first trick decides. Setting it to high
    // and then to low must turn the order round with the same cards.
    s.KartenGespielt = 1;
    TWeisTisch tisch;
    tisch.ErsterStichHoch = 1;
    EXPECT_LT(Ermitteln(s, false, &tisch).schluessel[1], Ermitteln(s, false, &tisch).schluessel[2]);
    tisch.ErsterStichHoch = 0;
    EXPECT_GT(Ermitteln(s, false, &tisch).schluessel[1], Ermitteln(s, false, &tisch).schluessel[2]);
}

TEST(WeiseErmitteln, MarksAndOfferedCards) {
    TSpielSituation s = Runde(Herz, {"H6 H7 H8 E6 KA", "EB HB KB SB", "", ""}, 1);
    // Publishing marks the cards of a Weis as open and shown; KA belongs to none and stays
    // unmarked.
    Ermitteln(s, false, nullptr, true);
    EXPECT_TRUE(s.Hand[1][Slot(s, 1, "H7")].Offen);
    EXPECT_TRUE(s.Hand[1][Slot(s, 1, "H7")].Gezeigt);
    EXPECT_FALSE(s.Hand[1][Slot(s, 1, "KA")].Offen);
    EXPECT_TRUE(s.Hand[2][Slot(s, 2, "SB")].Gezeigt);

    // Seat 1 counts only the cards it offered in the display copy; the other seats their whole hand.
    TSpielSituation t = Runde(Herz, {"H6 H7 H8 H9 E6", "EB HB KB SB", "", ""}, 1);
    // A copy with the same slots as the real hands, so Slot(t, ...) finds a card in both and
    // marking an offer leaves the deal untouched.
    ProSitz<Feld<TKarte, 1, 9>> anzeige = t.Hand;
    for (const char* k : {"H6", "H7", "H8"}) anzeige[1][Slot(t, 1, k)].Offen = 1;
    std::int32_t ansagbar[AnsagbareWeiseAnzahl] = {};
    TWeisTisch tisch;
    tisch.AnzeigeHaende = &anzeige;
    tisch.AnsagbareWeise = ansagbar;
    Weise w = Ermitteln(t, false, &tisch);
    // H9 was not offered, so the sequence counts as three cards and 20 points, although the hand
    // holds four.
    EXPECT_EQ(w.punkte[1], 20);
    EXPECT_EQ(w.punkte[2], 200);
    EXPECT_EQ(ansagbar[0], 20);
    EXPECT_EQ(ansagbar[1], 0);
    // With whole hands (the computer's sampled deals) the offer does not matter.
    WeiseErmitteln(t, Regeln(AlveraSchieber), false, false, w.punkte, true, w.schluessel, &tisch);
    // The whole hand brings H9 back in: four cards, 50 points.
    EXPECT_EQ(w.punkte[1], 50);
    EXPECT_EQ(ansagbar[0], 50);
    EXPECT_EQ(ansagbar[1], 20);
    // Four of a kind counted apart takes the same cards: offered ones, or the whole hand.
    TSpielSituation v = Runde(Herz, {"H9 E9 K9 S9 H6", "", "", ""}, 1);
    ProSitz<Feld<TKarte, 1, 9>> angeboten = v.Hand;
    // Offers only H6, which is not one of the four 9s. The offered cards therefore score 0, the
    // whole hand 150.
    angeboten[1][Slot(v, 1, "H6")].Offen = 1;
    TWeisTisch vTisch;
    vTisch.AnzeigeHaende = &angeboten;
    EXPECT_EQ(Ermitteln(v, true, &vTisch).punkte[1], 0);
    WeiseErmitteln(v, Regeln(AlveraSchieber), false, true, w.punkte, true, w.schluessel, &vTisch);
    EXPECT_EQ(w.punkte[1], 150);
    // A seat not taking part is not examined.
    tisch.SpieltMit[2] = 0;
    // The same hand scored 200 above, so the 0 comes from SpieltMit alone.
    EXPECT_EQ(Ermitteln(t, false, &tisch).punkte[2], 0);
}

TEST(WeiseErmitteln, NothingWithoutWeisOrTrump) {
    TSpielSituation s = Hand1(Herz, "H6 H7 H8");
    TRegeln aus = Regeln(AlveraSchieber);
    aus.WeisenErlaubt = 0;
    EXPECT_EQ(Ermitteln(s, false, nullptr, false, aus).punkte[1], 0);
    // Until a trump is chosen, neither points nor a key may appear, even though the hand holds a
    // sequence.
    TSpielSituation leerTrumpf = Hand1(leer, "H6 H7 H8");
    EXPECT_EQ(Ermitteln(leerTrumpf).punkte[1], 0);
    EXPECT_EQ(Ermitteln(leerTrumpf).schluessel[1], 0);
}

TEST(AnsagbarenWeisEintragen, DistinctLargestFirstAtMostEight) {
    std::int32_t liste[AnsagbareWeiseAnzahl] = {};
    // Three of the ten values repeat, leaving seven for eight places; the last place stays 0. A
    // new value moves the smaller ones back: 20, then 50 20, then 300 50 20.
    for (int w : {20, 50, 20, 300, 100, 150, 200, 250, 50, 20}) AnsagbarenWeisEintragen(liste, w);
    const std::int32_t erwartet[AnsagbareWeiseAnzahl] = {300, 250, 200, 150, 100, 50, 20, 0};
    for (int i = 0; i < AnsagbareWeiseAnzahl; ++i) EXPECT_EQ(liste[i], erwartet[i]) << i;
}

TEST(Stoeck, WhoHoldsThem) {
    const TRegeln r = Regeln(AlveraSchieber);
    TSpielSituation s = Runde(Kreuz, {"E6", "KD KK", "H6", "S6"}, 1);
    EXPECT_EQ(WerHatStoeck(s, r), 2);
    // Dame and König of trump are split between seats 1 and 2, and no seat has Stöck unless it
    // holds both.
    TSpielSituation getrennt = Runde(Kreuz, {"KD", "KK", "H6", "S6"}, 1);
    EXPECT_EQ(WerHatStoeck(getrennt, r), 0);
    TSpielSituation ohneTrumpf = Runde(obenabe, {"E6", "KD KK", "H6", "S6"}, 1);
    EXPECT_EQ(WerHatStoeck(ohneTrumpf, r), 0);
    TRegeln aus = r;
    aus.StoeckErlaubt = 0;
    EXPECT_EQ(WerHatStoeck(s, aus), 0);
    // Points only once both are played or shown.
    EXPECT_EQ(StoeckPunkteErmitteln(s, r)[2], 0);
    // One card played and the other merely shown is enough; the two need not reach the table in
    // the same way.
    s.Hand[2][1].Gespielt = 1;
    s.Hand[2][2].Gezeigt = 1;
    EXPECT_EQ(StoeckPunkteErmitteln(s, r)[2], 20);
}

TEST(Stoeck, CreditedWhenTheSecondIsPlayed) {
    // Schieber: 20 × the multiplier to both partners, once.
    TRegeln r = Regeln(AlveraSchieber);
    // The multiplier turns the 20 points into 60 for each partner.
    r.SchieberBewertung[Kreuz] = 3;
    TSpielSituation s = Runde(Kreuz, {"KD E6", "E7 H7", "KK E8", "E9 S9"}, 1);
    // Trump Dame with seat 1, König with seat 3: no Stöck.
    EXPECT_EQ(WerHatStoeck(s, r), 0);
    TSpielSituation t = Runde(Kreuz, {"KD KK E6", "E7 H7 H8", "E8 S6 S7", "E9 S9 S8"}, 1);
    // The holder is noted while both cards are still in the hand.
    t.StoeckSitz = WerHatStoeck(t, r);
    ASSERT_EQ(t.StoeckSitz, 1);
    Lege(t, "KD E7 E8 E9", r);
    StoeckPruefenTeam(t, r, 1, Slot(t, 1, "KD"));
    EXPECT_EQ(t.StoeckGewertet, 0) << "the König is still in the hand";
    // Taken before the König is laid, so that the checks below measure the gain from Stöck and not
    // the points of the first trick.
    const int vorher = t.Punkte[1], vorherPartner = t.Punkte[3];
    t.AmZug = 1;
    Lege(t, "KK", r);
    StoeckPruefenTeam(t, r, 1, Slot(t, 1, "KK"));
    EXPECT_EQ(t.StoeckGewertet, 1);
    EXPECT_EQ(t.Punkte[1], vorher + 60);
    EXPECT_EQ(t.Punkte[3], vorherPartner + 60);
    // The same card is checked again: StoeckGewertet is already set, so nothing may be added.
    StoeckPruefenTeam(t, r, 1, Slot(t, 1, "KK"));
    EXPECT_EQ(t.Punkte[1], vorher + 60) << "counted once";

    // Individual games note 20 in StoeckPunkte.
    TSpielSituation e = Runde(Kreuz, {"KD KK E6", "E7 H7 H8", "E8 S6 S7", "E9 S9 S8"}, 1, MisereMolotow);
    Lege(e, "KD E7 E8 E9", Regeln(MisereMolotow));
    e.AmZug = 1;
    Lege(e, "KK", Regeln(MisereMolotow));
    StoeckPruefenEinzel(e, Regeln(MisereMolotow), 1, Slot(e, 1, "KK"));
    // Unlike in the team game, the 20 go into a field of their own and are not multiplied.
    EXPECT_EQ(e.StoeckPunkte[1], 20);
    EXPECT_EQ(e.StoeckGewertet, 1);
    // Bad seat or slot: nothing.
    StoeckPruefenEinzel(e, Regeln(MisereMolotow), 7, 1);
    // Seat 0 and slot 42 lie outside 1 to 4 and 1 to 9; the call must simply return.
    StoeckPruefenTeam(e, Regeln(AlveraSchieber), 0, 42);
}

TEST(Stoeck, VictoryAfterTheFirstTrick) {
    Aufnahme tisch;
    TRegeln r = Regeln(AlveraSchieber);
    r.Umgebung = &tisch;
    r.Zielpunkte = 1000;
    // Doubles the Stöck to 40 points, the figure used in all the sums below.
    r.SchieberBewertung[Kreuz] = 2;
    TSpielSituation s = Runde(Kreuz, {"E6 H6", "E7 KD KK", "E8 S6", "E9 S9"}, 1, AlveraSchieber);
    // The first trick has to be complete before Stöck can decide the match.
    Lege(s, "E6 E7 E8 E9", r);
    // Seats 2 and 4 stand at 961, and 961 + 40 = 1001 passes the target of 1000. The totals are
    // updated in place, so later checks with this variable start from 1001.
    ProSitz<std::int32_t> stand{{950, 961, 950, 961}};
    EXPECT_TRUE(StoeckSiegPruefen(s, r, stand));
    EXPECT_EQ(stand[2], 1001);
    EXPECT_EQ(stand[4], 1001);
    EXPECT_EQ(stand[1], 950);
    EXPECT_EQ(s.Punkte[2], 40);
    EXPECT_EQ(s.Punkte[4], 40);
    EXPECT_EQ(s.Punkte[1], 0);
    EXPECT_EQ(s.Punkte[3], 0);
    EXPECT_EQ(s.StoeckGewertet, 1);
    EXPECT_EQ(tisch.gespeichert, 1);
    EXPECT_EQ(tisch.nachtrag, 1);
    ASSERT_EQ(tisch.meldungen.size(), 1u);
    EXPECT_EQ(tisch.meldungen[0], "Sitz2 hat die Stöck und\ngewinnt mit Sitz4 das Spiel.");
    // Counted once; and not when the target is out of reach, during a replay or in another kind.
    EXPECT_FALSE(StoeckSiegPruefen(s, r, stand));
    TSpielSituation t = Runde(Kreuz, {"E6 H6", "E7 KD KK", "E8 S6", "E9 S9"}, 1, AlveraSchieber);
    Lege(t, "E6 E7 E8 E9", r);
    // 959 + 40 = 999, one point short.
    ProSitz<std::int32_t> weit{{0, 959, 0, 959}};
    EXPECT_FALSE(StoeckSiegPruefen(t, r, weit));
    // The totals already lie above the target here, so only the replay can be the reason for the
    // refusal.
    tisch.replay = true;
    EXPECT_FALSE(StoeckSiegPruefen(t, r, stand));
    tisch.replay = false;
    tisch.autoplay = true;
    // 960 + 40 = 1000: reaching the target exactly is enough.
    ProSitz<std::int32_t> nah{{0, 960, 0, 960}};
    EXPECT_TRUE(StoeckSiegPruefen(t, r, nah));
    EXPECT_EQ(tisch.meldungen.size(), 1u) << "no message while autoplay runs";
}

TEST(IstSpielZuEnde, MatchEndByGameKind) {
    // Each row gives totals by seat, the round just played and the tournament stage. Neighbouring
    // rows often differ in one value to show the limit: Molotow goes on after round 15 and ends
    // after round 16. In Misère Molotow round 16 does not suffice when the totals are 1, 2, 2, 4,
    // because nobody then has rank 3.
    struct Fall {
        spielart art;
        std::array<int, 4> summen;
        int runde;
        int stufe;
        bool ende;
    } faelle[] = {
        {Differenzler, {10, 10, 10, 10}, 20, 0, true},   // round 20 ends regardless of ranks
        {Differenzler, {10, 20, 30, 40}, 12, 0, false},  // target 20 rounds not reached
        {Differenzler, {10, 20, 30, 40}, 19, 0, false},
        {Sticheansagen, {52, 40, 40, 30}, 5, 0, false},  // second and third equal: no rank 3
        {Sticheansagen, {52, 41, 40, 30}, 5, 0, true},
        {Sticheansagen, {49, 41, 40, 30}, 5, 0, false},
        {Sticheansagen, {52, 52, 40, 30}, 5, 3, false},  // final stage needs a single winner
        {Sticheansagen, {52, 51, 40, 40}, 5, 3, true},
        {WenigerMehr, {7, 3, 2, 1}, 3, 0, true},
        {Guggitaler, {-10, -20, -30, -40}, 10, 0, true},
        {Guggitaler, {-10, -20, -30, -40}, 9, 0, false},
        {GuggitalerTutti, {1, 2, 3, 4}, 8, 0, true},
        {Schiltenober, {7, 3, 2, 1}, 4, 0, true},
        {Schiltenober, {6, 6, 2, 1}, 4, 0, false},
        {Schaufeldame, {12, 3, 2, 1}, 4, 0, true},
        {Molotow, {1, 2, 3, 4}, 16, 0, true},
        {Molotow, {1, 2, 3, 4}, 15, 0, false},
        {Schellenjass, {1, 2, 3, 4}, 12, 0, true},
        {Handjass, {1, 7, 3, 4}, 2, 0, true},
        {MisereMolotow, {1, 2, 3, 4}, 16, 0, true},
        {MisereMolotow, {1, 2, 2, 4}, 16, 0, false},
        {AlveraSchieber, {5000, 0, 5000, 0}, 30, 0, false},
        {SidiBarrani, {5000, 0, 5000, 0}, 30, 0, false},
    };
    for (const auto& f : faelle) {
        TRegeln r = Regeln(f.art);
        r.TurnierStufe = f.stufe;
        // Set for every row, so that Differenzler does not end at round 12 or 19; the check after
        // the loop lowers it to 8 and expects the end there.
        r.ZielRunden = 20;
        const ProSitz<std::int32_t> summen{{f.summen[0], f.summen[1], f.summen[2], f.summen[3]}};
        EXPECT_EQ(IstSpielZuEnde(f.art, summen, f.runde, r), f.ende)
            << SpielName[f.art] << " round " << f.runde << " stage " << f.stufe;
    }
    TRegeln r = Regeln(Differenzler);
    r.ZielRunden = 8;
    EXPECT_TRUE(IstSpielZuEnde(Differenzler, ProSitz<std::int32_t>{{10, 20, 30, 40}}, 8, r));
}

TEST(IstSpielZuEnde, FewerPointsWinAndRanks) {
    for (spielart art : {Differenzler, Schiltenober, Schaufeldame, Schellenjass, MisereMolotow})
        EXPECT_TRUE(IstWenigerPunkteBesser(art)) << SpielName[art];
    for (spielart art : {Sticheansagen, WenigerMehr, Guggitaler, Molotow, Handjass, AlveraSchieber})
        EXPECT_FALSE(IstWenigerPunkteBesser(art)) << SpielName[art];
    EXPECT_EQ(AnzahlMitRang(1, ProSitz<int>{{1, 1, 3, 4}}), 2);
    // Two seats sharing rank 2 use up rank 3 as well, so nobody holds it.
    EXPECT_EQ(AnzahlMitRang(3, ProSitz<int>{{1, 2, 2, 4}}), 0);
}

TEST(MisereMolotowMatsch, AllNineTricks) {
    // Winners are listed by trick, points by seat. Without teams one seat must take all nine
    // tricks. With teams the partners may share them, and the -157 goes to the one who won the
    // first trick: seat 2 in the third row, seat 4 in the fourth. One trick lost to the other side
    // leaves all points as they were.
    struct Fall {
        byte team;
        std::array<int, 9> gewinner;
        std::array<int, 4> punkte;  // -1: unchanged
    } faelle[] = {
        {0, {3, 3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, -157, 0}},
        {0, {3, 3, 3, 3, 3, 3, 3, 3, 1}, {-1, -1, -1, -1}},
        {1, {2, 4, 4, 2, 4, 4, 4, 4, 2}, {0, -157, 0, 0}},
        {1, {4, 2, 4, 2, 4, 4, 4, 4, 2}, {0, 0, 0, -157}},
        {1, {4, 2, 4, 2, 4, 4, 4, 4, 1}, {-1, -1, -1, -1}},
    };
    for (const auto& f : faelle) {
        TSpielSituation s{};
        for (int q = 1; q <= 8; ++q) s.Stiche[q].Gewinner = f.gewinner[q - 1];
        // The ninth trick is still the current one and has not joined the eight in Stiche.
        s.AktStich.Gewinner = f.gewinner[8];
        s.Punkte = ProSitz<std::int32_t>{{10, 20, 30, 97}};
        TRegeln r = Regeln(MisereMolotow);
        r.TeamSpiel = f.team;
        MisereMolotowMatschPruefen(s, r);
        for (int sitz = 1; sitz <= 4; ++sitz) {
            // The value -1 can mark "unchanged" because real results in this table are 0 or -157.
            const int erwartet =
                f.punkte[sitz - 1] == -1 ? (ProSitz<int>{{10, 20, 30, 97}})[sitz] : f.punkte[sitz - 1];
            EXPECT_EQ(s.Punkte[sitz], erwartet) << sitz;
        }
    }
}

TEST(WeisKarten, ShownCardsAreMarkedOnceAfterTheFirstTrick) {
    TSpielSituation s =
        Runde(Herz, {"H6 H7 H8 H9", "E6 E7 E8 EA", "K6 K7 K8 K9", "S6 S7 S8 S9"}, 1, AlveraSchieber);
    // Indexed by card, not by seat: marking the As of Ecken must find it in the hand of seat 2.
    ProKarte<bool> gezeigt{};
    gezeigt[KartenIndex(Ecken, As)] = true;
    bool bekannt = false;
    // No trick has been played yet, so the call must leave the flag false to let a later call do
    // the marking.
    WeiskartenBekanntMachen(s, gezeigt, bekannt);
    EXPECT_FALSE(bekannt);
    Lege(s, "H6 E6 K6 S6", Regeln(AlveraSchieber));
    WeiskartenBekanntMachen(s, gezeigt, bekannt);
    EXPECT_TRUE(bekannt);
    const int as = Slot(s, 2, "EA");
    EXPECT_EQ(s.Hand[2][as].Gezeigt, 1);
    EXPECT_EQ(s.Hand[2][as].WeisMarke, 1);
    EXPECT_EQ(s.Hand[2][Slot(s, 2, "E8")].Gezeigt, 0);
    // Once known, later calls change nothing.
    s.Hand[2][as].Gezeigt = 0;
    // The shown mark was cleared by hand just before; if the cards were marked a second time, it
    // would come back.
    WeiskartenBekanntMachen(s, gezeigt, bekannt);
    EXPECT_EQ(s.Hand[2][as].Gezeigt, 0);
}
