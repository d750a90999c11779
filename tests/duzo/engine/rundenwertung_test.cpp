// The round evaluations of the game kinds other than the Schieber, with small fixed rounds.
#include <gtest/gtest.h>

#include <filesystem>

#include "duzo/engine/differenzlerwertung.h"
#include "duzo/engine/guggitalerwertung.h"
#include "duzo/engine/handjasswertung.h"
#include "duzo/engine/matchresultat.h"
#include "duzo/engine/molotowwertung.h"
#include "duzo/engine/plusminuswertung.h"
#include "duzo/engine/statistikdatei.h"
#include "duzo/engine/stichelnwertung.h"

using namespace duzo;

namespace {
const TNamen Namen{{"Anna", "Beat", "Cla", "Dora"}};
// Seat 1 comes first: W(10, 7, 7, 3) puts 10 at index 1 and 3 at index 4, the same 1-based indexes
// that V reads.
TWerte W(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    return TWerte{{a, b, c, d}};
}
// Copies seats 1 to 4 into a plain vector, so that one EXPECT_EQ compares all four values and
// prints them together on a mismatch.
std::vector<std::int32_t> V(const TWerte& w) {
    return {w[1], w[2], w[3], w[4]};
}
}  // namespace

TEST(MatchResultat, RaengeNachWettkampfzaehlung) {
    // Equal values share the better rank and the rank after them is skipped: both 7s are 2nd, so
    // the 3 is 4th. With false the lowest value is best, which gives the 3 rank 1 and the 10 rank
    // 4.
    EXPECT_EQ(V(RaengeBerechnen(W(10, 7, 7, 3), true)), (std::vector<std::int32_t>{1, 2, 2, 4}));
    EXPECT_EQ(V(RaengeBerechnen(W(10, 7, 7, 3), false)), (std::vector<std::int32_t>{4, 2, 2, 1}));
    EXPECT_EQ(V(RaengeBerechnen(W(5, 5, 5, 2), true)), (std::vector<std::int32_t>{1, 1, 1, 4}));
    // Here false puts the highest points first, the opposite of what false means for
    // RaengeBerechnen.
    const auto s = SpielerNachPunktenSortieren(false, W(3, 10, 5, 10));
    EXPECT_EQ(V(s.Reihenfolge), (std::vector<std::int32_t>{2, 4, 3, 1}));
    // These ranks follow the sorted order, not the seats: entries 1 and 2 belong to seats 2 and 4
    // with 10 points, entry 4 to seat 1 with 3.
    EXPECT_EQ(V(s.Raenge), (std::vector<std::int32_t>{1, 1, 3, 4}));
}

TEST(MatchResultat, SchlussmeldungUndHilfstexte) {
    // The last argument holds ranks, not points. A single winner is followed by the other places,
    // grouped by rank; with two winners the text stops after their line, and ranks of 0 give no
    // text.
    EXPECT_EQ(SchlussresultatText(Namen, W(2, 1, 2, 4)), "Beat gewinnt das Spiel.\n2. Anna, Cla\n4. Dora");
    EXPECT_EQ(SchlussresultatText(Namen, W(1, 1, 3, 4)), "Anna, Beat gewinnen das Spiel.");
    EXPECT_EQ(SchlussresultatText(Namen, W(0, 0, 0, 0)), "");
    // Rounded to the nearest whole number, so 66.67 becomes 67; a total of 0 yields 0 instead of a
    // division by zero.
    EXPECT_EQ(Prozent(1, 3), 33);
    EXPECT_EQ(Prozent(2, 3), 67);
    EXPECT_EQ(Prozent(5, 0), 0);
    EXPECT_EQ(DreiStellig(7), "007");
    EXPECT_EQ(DreiStellig(1234), "1234");
    // Each entry is the length of the name, "&", the name, the points and a comma. The length
    // tells where the name stops, since the points follow it without a gap; the ü in "Jürg" counts
    // as one character.
    EXPECT_EQ(PunkteZeile("Differenzlerpu", 3, TNamen{{"Jürg", "B", "C", "D"}}, W(1, 2, 3, 4)),
              "Differenzlerpu_3=4&Jürg1,1&B2,1&C3,1&D4,");
}

TEST(Differenzler, DifferenzenSummenUndBonus) {
    TDifferenzlerStand stand;
    TDifferenzlerRegeln regeln;
    regeln.Runden = 2;
    auto w =
        DifferenzlerRundeWerten(stand, 1, Namen, W(40, 0, 50, 67), W(30, 0, 60, 67), W(2, 0, 3, 4), regeln);
    // The value is the absolute difference, so 40 against 30 and 50 against 60 both cost 10. Dora
    // is exact with 4 tricks and still gets 0, because the bonus rule is off in this round.
    EXPECT_EQ(V(w.Werte), (std::vector<std::int32_t>{10, 0, 10, 0}));
    EXPECT_EQ(w.Status, "Anna 40-30= 10,  Beat 0-0= 0,  Cla 50-60= 10,  Dora 67-67= 0,  A:157");
    EXPECT_EQ(w.Texte[1], "40 - 30");
    EXPECT_EQ(w.Ablaufzeilen[0], "DiffDat_R1_V1=40,30,10");
    EXPECT_FALSE(w.MatchEnde);
    // Switched on between the rounds while the same stand carries on, so the totals below mix a
    // round without the bonus and one with it.
    regeln.Bonusregel = true;
    // Exact without a trick is no bonus; exact with a trick is −10.
    w = DifferenzlerRundeWerten(stand, 2, Namen, W(0, 20, 5, 9), W(0, 20, 9, 9), W(0, 1, 1, 0), regeln);
    EXPECT_EQ(V(w.Werte), (std::vector<std::int32_t>{0, -10, 4, 0}));
    // Round 1 plus round 2: Beat 0 - 10 = -10, Cla 10 + 4 = 14. A total may go below zero here,
    // unlike in Sticheln.
    EXPECT_EQ(V(w.Summen), (std::vector<std::int32_t>{10, -10, 14, 0}));
    EXPECT_TRUE(w.MatchEnde);
    EXPECT_FALSE(w.HoeherGewinnt);
}

TEST(Sticheln, TrefferFehlschussUndMarken) {
    TStichelnStand stand;
    stand.Summen = W(3, 10, 0, 0);
    TStichelnRegeln regeln;
    regeln.NullPunkteRegel = true;
    regeln.TrumpfmachRegel = true;
    // Seat 1 at 3 misses by 2: 0, not −1. Seat 4 (trump maker) misses by 3.
    auto w = StichelnRundeWerten(stand, 4, Namen, W(2, 3, 1, 3), W(0, 3, 6, 0), 4, 36, regeln);
    // A hit scores 5 plus the number hit, so 3 gives 8. A miss costs the square of the distance: 2
    // off is -4, 5 off is -25, 3 off is -9.
    EXPECT_EQ(V(w.Werte), (std::vector<std::int32_t>{-4, 8, -25, -9}));
    EXPECT_EQ(V(stand.Summen), (std::vector<std::int32_t>{0, 18, 0, 0}));
    // A mark is stored as a round number. In round 4 seats 1 and 3 are marked up to round 5, the
    // trump maker at seat 4 up to round 7, and seat 2, which hit, stays at 0.
    EXPECT_EQ(V(stand.MarkeBis), (std::vector<std::int32_t>{5, 0, 5, 7}));
    EXPECT_EQ(stand.NaechsterEroeffner, 4);
    EXPECT_EQ(w.Status, "Anna  g0/a2 S: -4, Beat  g3/a3 S: 8, Cla  g6/a1 S: -25, Dora  g0/a3 S: -9");
    // The second array comes before the slash and the first one after it, so Cla's 1 and 6 read
    // "6/1".
    EXPECT_EQ(w.Texte[3], "6/1");
}

TEST(Sticheln, AlleMarkiertHebtAlleMarkenAuf) {
    TStichelnStand stand;
    TStichelnRegeln regeln;
    regeln.NullPunkteRegel = true;
    // All four seats miss and stand at 0, so each of them would be marked. Only the stand matters
    // here, which is why the returned evaluation is dropped.
    StichelnRundeWerten(stand, 1, Namen, W(1, 1, 1, 1), W(0, 0, 0, 9), 1, 36, regeln);
    EXPECT_EQ(V(stand.MarkeBis), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST(Sticheln, ZielNurAlleinErreicht) {
    TStichelnStand stand;
    stand.Summen = W(45, 45, 10, 0);
    auto w = StichelnRundeWerten(stand, 9, Namen, W(2, 2, 0, 0), W(2, 2, 5, 0), 1, 36, {});
    // Both leaders hit 2 and gain 7, which ties them at 52 and keeps the match open. Cla's 10 - 25
    // stops at 0 even with default rules, so that floor does not depend on NullPunkteRegel.
    EXPECT_EQ(V(w.Summen), (std::vector<std::int32_t>{52, 52, 0, 5}));
    EXPECT_FALSE(w.MatchEnde);
    // Seat 1 hits 0 for 5 points and reaches 57, seat 2 misses by 1 and drops to 51. With the tie
    // broken the match can end.
    w = StichelnRundeWerten(stand, 10, Namen, W(0, 1, 0, 0), W(0, 0, 5, 4), 1, 36, {});
    EXPECT_TRUE(w.MatchEnde);
    EXPECT_EQ(stand.NaechsterEroeffner, 1);
}

TEST(Plusminus, Rundensiege) {
    struct Fall {
        TWerte Punkte;
        std::vector<std::int32_t> Werte;
    };
    const Fall faelle[] = {
        // 157 − 61 = 96, 96 / 3 = 32: three seats at 32 give seat 1 two wins.
        {W(61, 32, 32, 32), {2, 0, 0, 0}},
        // (157 − 57) / 3 = 33 held by two seats only: fewest (33, two seats: open) and most.
        {W(57, 33, 34, 33), {1, 0, 0, 0}},
        // 110 is over 100: the most below 100 is seat 3's 30.
        {W(110, 7, 30, 10), {0, 1, 1, 0}},
    };
    for (const auto& f : faelle) {
        // A new stand for each case, because ties left open by one round would otherwise pay out
        // in the next.
        TPlusminusStand stand;
        const auto w = PlusminusRundeWerten(stand, 1, Namen, f.Punkte, 7);
        EXPECT_EQ(V(w.Werte), f.Werte);
    }
}

// A target of 0 (the rules dialog takes any two digits) counts as one round win.
TEST(Plusminus, DasZielIstMindestensEinSieg) {
    TPlusminusStand stand;
    const auto w = PlusminusRundeWerten(stand, 1, Namen, W(57, 33, 34, 33), 0);
    EXPECT_TRUE(w.Status.ends_with("   Ziel:1")) << w.Status;
}

TEST(Plusminus, OffeneUnentschiedenGehenAnDenNaechstenSieger) {
    TPlusminusStand stand;
    auto w = PlusminusRundeWerten(stand, 1, Namen, W(57, 33, 34, 33), 7);
    // Beat and Dora share the fewest points, 33 each, so that win goes to neither and is noted as
    // open between seats 2 and 4. Anna's 57, the most, wins at once.
    EXPECT_EQ(stand.Offen[2][4], 1);
    EXPECT_EQ(w.GewinnerBits, 16);
    EXPECT_EQ(w.Status, "Anna (57*) :1, Beat (33) :0 (Dor1), Cla (34) :0, Dora (33) :0 (Bea1)   Ziel:7");
    EXPECT_EQ(w.Ergebnis,
              "Plusminus nach Runde 1:\n\nAnna........... 1\nBeat........... 0 gg.Dora:1\n"
              "Cla............ 0\nDora........... 0 gg.Beat:1");
    w = PlusminusRundeWerten(stand, 2, Namen, W(50, 10, 47, 50), 7);
    // Beat's 10 is the fewest and wins the round; the win left open against Dora comes on top,
    // which makes 2. Anna and Dora share the most at 50, so neither gets a win for it.
    EXPECT_EQ(V(w.Werte), (std::vector<std::int32_t>{0, 2, 0, 0}));
    EXPECT_EQ(stand.Offen[2][4], 0);
    EXPECT_EQ(V(w.Summen), (std::vector<std::int32_t>{1, 2, 0, 0}));
}

TEST(Zaehlspiele, GrenzenUndTexte) {
    struct Fall {
        spielart Art;
        TWerte Vorher, Punkte;
        std::int32_t Runde;
        bool Ende;
    };
    // The cases sit on both sides of a limit: Schiltenober ends at 7 but not at 6, Schaufeldame at
    // 12 but not at 11, Guggitaler in round 10 but not in round 9, whatever the points.
    const Fall faelle[] = {
        {Schiltenober, W(6, 0, 0, 0), W(1, 0, 0, 0), 3, true},
        {Schiltenober, W(5, 0, 0, 0), W(1, 0, 0, 0), 3, false},
        {Schaufeldame, W(0, 9, 0, 0), W(0, 3, 0, 0), 3, true},
        {Schaufeldame, W(0, 9, 0, 0), W(0, 2, 0, 0), 3, false},
        {Guggitaler, W(0, 0, 0, 0), W(-10, 0, 0, 0), 9, false},
        {Guggitaler, W(0, 0, 0, 0), W(-10, 0, 0, 0), 10, true},
        {GuggitalerTutti, W(0, 0, 0, 0), W(0, 0, 0, 0), 8, true},
        {Schellenjass, W(0, 0, 0, 0), W(1, 2, 3, 3), 12, true},
    };
    for (const auto& f : faelle) {
        TWerte summen = f.Vorher;
        const auto w = ZaehlspielRundeWerten(f.Art, summen, f.Runde, Namen, f.Punkte);
        EXPECT_EQ(w.MatchEnde, f.Ende) << SpielName[f.Art] << " " << f.Runde;
    }
    TWerte summen = W(2, 0, 1, 0);
    auto w = ZaehlspielRundeWerten(Schiltenober, summen, 1, Namen, W(1, 0, -1, 0));
    EXPECT_EQ(w.Status, "Anna:2 + 1 = 3, Beat:0, Cla:1 - 1 = 0, Dora:0");
    summen = W(1, 2, 0, 0);
    w = ZaehlspielRundeWerten(Schellenjass, summen, 1, Namen, W(0, 0, 9, 0));
    // Schellenjass counts the points taken as minus, so 9 is booked as -9. Its status shows the
    // change in brackets after the total, not as a sum like Schiltenober.
    EXPECT_EQ(V(w.Werte), (std::vector<std::int32_t>{0, 0, -9, 0}));
    EXPECT_EQ(w.Status, "Anna: 1,  Beat: 2,  Cla: -9(-9),  Dora: 0");
}

TEST(Molotow, RundenmarkenStattKartenpunkte) {
    // In each row the card points add up to 157 and the marks to 0. A new row should keep both, or
    // it describes a round that cannot occur.
    const struct {
        TWerte Punkte, Marken;
    } faelle[] = {
        {W(157, 0, 0, 0), W(3, -1, -1, -1)},   // all points
        {W(100, 57, 0, 0), W(-3, 1, 1, 1)},    // too many
        {W(0, 100, 57, 0), W(1, -3, 1, 1)},    // too many, a pair at 0 does not matter then
        {W(40, 40, 40, 37), W(0, 0, 0, 0)},    // three at the top
        {W(10, 30, 50, 67), W(1, -1, -1, 1)},  // fewest and most
        {W(20, 20, 50, 67), W(0, 0, -1, 1)},   // a pair at the bottom
        {W(30, 45, 41, 41), W(1, 1, -1, -1)},  // a pair between the ends
        {W(20, 57, 57, 23), W(1, 0, 0, -1)},   // a pair at the top
        {W(39, 39, 39, 40), W(0, 0, 0, 0)},    // three at the bottom
        {W(99, 58, 0, 0), W(1, -1, 0, 0)},     // 99 is not too many
    };
    for (const auto& f : faelle)
        EXPECT_EQ(V(MolotowRundeWerte(f.Punkte)), V(f.Marken)) << ::testing::PrintToString(V(f.Punkte));
}

TEST(Molotow, EinzelUndTeams) {
    TWerte summen{};
    // The marks are passed in ready-made and not worked out from the card points beside them; the
    // points only appear in the text.
    auto w = MolotowRundeWerten(summen, 16, Namen, W(40, 0, 60, 57), W(2, 0, -1, 0));
    EXPECT_EQ(w.Status, "Anna(40*):2 (+2),  Beat(0):0,  Cla(60):-1 (-1),  Dora(57):0");
    EXPECT_TRUE(w.MatchEnde);

    TMisereMolotowRunde r;
    r.Punkte = W(10, 20, 30, 40);
    r.WeisMinus = W(50, 0, 0, 0);
    r.StoeckMinus = W(0, 20, 0, 0);
    TMisereMolotowRegeln regeln;
    regeln.MitHandweis = false;
    summen = TWerte{};
    auto m = MisereMolotowRundeWerten(summen, 1, Namen, r, regeln);
    // Without MitHandweis Anna's 50 is ignored and she keeps 10, while the Stöck are still taken
    // off: Beat 20 - 20 = 0.
    EXPECT_EQ(V(m.Werte), (std::vector<std::int32_t>{10, 0, 30, 40}));
    EXPECT_EQ(m.Status, "Anna: 10, Beat: 20,S-:20, Cla: 30, Dora: 40");

    regeln.Team = true;
    regeln.MitHandweis = true;
    summen = TWerte{};
    m = MisereMolotowRundeWerten(summen, 16, Namen, r, regeln);
    // Partners pool their points and both carry the team total: 10 + 30 - 50 = -10 for seats 1 and
    // 3, 20 + 40 - 20 = 40 for seats 2 and 4. The lower total wins.
    EXPECT_EQ(V(summen), (std::vector<std::int32_t>{-10, 40, -10, 40}));
    EXPECT_EQ(m.Status, "An+Cl(-10, W-:50) : Be+Do(40, S-:20) -10:40");
    EXPECT_EQ(m.Meldung, "Anna und Cla gewinnen das Spiel.");
    EXPECT_EQ(V(m.Raenge), (std::vector<std::int32_t>{1, 4, 1, 4}));
    // Seat 1's 30 points lift its team from 0 to 30, level with the other team. A draw gives rank
    // 3 to all four seats.
    summen = W(0, 30, 0, 30);
    r = {};
    r.Punkte = W(30, 0, 0, 0);
    m = MisereMolotowRundeWerten(summen, 16, Namen, r, regeln);
    EXPECT_EQ(m.Meldung, "Das Spiel endet unentschieden.");
    EXPECT_EQ(V(m.Raenge), (std::vector<std::int32_t>{3, 3, 3, 3}));
}

TEST(Handjass, Ergebnisse) {
    struct Fall {
        TWerte Score;
        ProSitz<bool> Spielt;
        std::vector<std::int32_t> Ergebnis;
    };
    const ProSitz<bool> alle{{true, true, true, true}};
    const Fall faelle[] = {
        // Nobody plays: the seat before the first leader (seat 1 → seat 4) wins 2 whatever it scored.
        {W(50, 40, 30, 5), {{false, false, false, false}}, {0, 0, 0, 2}},
        {W(50, 40, 30, 5), {{true, false, false, false}}, {2, 0, 0, 0}},
        {W(10, 40, 30, 5), {{true, false, false, false}}, {-1, 0, 0, 0}},
        // Three above the threshold with distinct scores: the two best 1, the third 0.
        {W(50, 40, 30, 5), alle, {1, 1, 0, -1}},
        {W(50, 50, 30, 25), alle, {1, 1, 0, 0}},
        {W(50, 10, 10, 10), alle, {2, -1, -1, -1}},
        {W(50, 30, 10, 10), alle, {1, 1, -1, -1}},
        {W(10, 10, 10, 10), alle, {-1, -1, -1, -1}},
        {W(30, 30, 30, 30), alle, {0, 0, 0, 0}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(V(HandjassRundeWerten(f.Score, f.Spielt, W(1, 1, 1, 1), 1, {})), f.Ergebnis);
    THandjassRegeln mussStich;
    mussStich.MussStich = true;
    // Seat 1 has the most points but no trick, so it gets -1 and drops out of the ranking. That
    // moves the 40 and the 30 up to be the two best; with the rule off the 30 would get 0.
    EXPECT_EQ(V(HandjassRundeWerten(W(50, 40, 30, 5), alle, W(0, 3, 3, 3), 1, mussStich)),
              (std::vector<std::int32_t>{-1, 1, 1, -1}));
}

TEST(Handjass, TextUndMatchEnde) {
    TWerte summen = W(6, 6, 0, 0);
    // Weis and Stöck count towards the score: Anna has 40 + 20 = 60, Beat 30 + 20 = 50. Without
    // his Stöck Beat would fall behind Dora's 37. Cla's 50 does not count, since she sits the
    // round out.
    const auto w = HandjassRundeAuswerten(summen, Namen, W(40, 30, 50, 37), W(20, 0, 0, 0), W(0, 20, 0, 0),
                                          {{true, true, false, true}}, W(1, 1, 1, 1), 1, 36, {});
    EXPECT_EQ(w.Status, "Anna(40,W:20*):7 (+1),  Beat(30,S:20*):7 (+1),  Cla(X):0,  Dora(37):0");
    EXPECT_EQ(w.Texte[3], "X");
    EXPECT_FALSE(w.MatchEnde);  // two seats share 7
}

TEST(Statistikdatei, WaechstNichtUeberDieGrenze) {
    // The process id keeps test runs going on at the same time out of each other's file.
    const auto datei =
        std::filesystem::temp_directory_path() / ("stat_" + std::to_string(::getpid()) + ".res");
    std::filesystem::remove(datei);
    constexpr TWertBereich alle{-1000, 1000};
    EXPECT_TRUE(StatistikLaden(datei, alle).empty());
    for (int i = 0; i < 110; ++i) ASSERT_TRUE(ResultatSpeichern(datei, W(i, -i, 2, 3), 100));
    // A record is 16 bytes, four 32-bit values. With a limit of 100 the file still grows to 101
    // records; the other 9 of the 110 writes replace existing ones.
    EXPECT_EQ(std::filesystem::file_size(datei), 101u * 16);
    const auto saetze = StatistikLaden(datei, alle);
    // Records 0..100 were written in order; the later ones overwrote random records below 100.
    EXPECT_EQ(V(saetze[100]), (std::vector<std::int32_t>{100, -100, 2, 3}));
    // A short trailing record is dropped.
    std::filesystem::resize_file(datei, 16 * 2 + 5);
    EXPECT_EQ(StatistikLaden(datei, alle).size(), 2u);
    std::filesystem::remove(datei);
}
