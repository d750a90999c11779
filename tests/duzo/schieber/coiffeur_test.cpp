/*
 * Tests the Coiffeur side of the choice of trump: estimating who wins from the rows filled so far,
 * the bank of finished matches that supplies points for open rows, and the choice of a row. A row
 * holds its points, or −1 while open, and counts its points times its number. The first tests call
 * the estimate, the bank's byte format and the row rules directly with worked totals; the last
 * builds a whole deal and lets the trump choice run with fixed samples. Random numbers come from
 * one shared generator, so tests that depend on draws set its start value first, and some check
 * that a call leaves it unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/inidatei.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/coiffeur.h"
#include "duzo/schieber/schieberdaten.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/trumpfwahl.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"
#include "tests/duzo/schieber/trumpfwahlumgebung_hilfe.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;
using namespace schiebertest;

// Team 1's and team 2's rows from two lists (−1 open).
TCoiffeurPunkte Zeilen(const std::array<std::int32_t, 8>& t1, const std::array<std::int32_t, 8>& t2) {
    TCoiffeurPunkte t{};
    // Rows count from 1 and the arrays from 0, so row 8 takes element 7.
    for (int z = 1; z <= 8; ++z) {
        t[1][z] = t1[z - 1];
        t[2][z] = t2[z - 1];
    }
    return t;
}

// Goes through the byte format of the file instead of filling the record list directly, so the
// records pass the same reading and checks as a stored bank. A record with refused values would
// therefore not reach the test.
TCoiffeurBank Bank(const std::vector<TCoiffeurBankSatz>& saetze) {
    std::string bytes;
    for (const auto& s : saetze) bytes += TCoiffeurBank::SatzBytes(s);
    return TCoiffeurBank::AusBytes(bytes);
}

TEST(CoiffeurSchaetzung, FilledRowsGiveTheExactResultOpenRowsComeFromTheBank) {
    const TCoiffeurBank standard;
    // Chances are in thousandths and the expected totals are weighted by row. 100 in every row
    // gives 100 × (1 + ... + 8) = 3600; one point more in row 8 adds 8, and 257 instead of 100 in
    // row 3 adds 157 × 3 = 471, hence 4071.
    struct Fall {
        const char* name;
        TCoiffeurPunkte zeilen;
        int chance1, erwartet1, erwartet2;
    };
    const std::array<std::int32_t, 8> voll = {100, 100, 100, 100, 100, 100, 100, 100};  // 3600
    const Fall faelle[] = {
        {"all filled, team 1 ahead", Zeilen({100, 100, 100, 100, 100, 100, 100, 101}, voll), 1000, 3608,
         3600},
        {"all filled, equal", Zeilen(voll, voll), 500, 3600, 3600},
        // The estimate counts a match as 257 points in its row.
        {"match row 3", Zeilen({100, 100, 257, 100, 100, 100, 100, 100}, voll), 1000, 4071, 3600},
        // Row 3 open: the one default record fills it with 100.
        {"one open row", Zeilen({100, 100, -1, 100, 100, 100, 100, 100}, voll), 500, 3600, 3600},
        // Team 1's Joker row 8 open: 130 × 8 from the default record beats 100 × 8.
        {"open joker", Zeilen({100, 100, 100, 100, 100, 100, 100, -1}, voll), 1000, 3840, 3600},
        // Nothing filled: both teams fill everything from the same record.
        {"all open", CoiffeurPunkteLeer(), 500, 4090, 4090},
    };
    for (const Fall& f : faelle) {
        const TCoiffeurSchaetzung e = CoiffeurSiegchanceSchaetzen(standard, 5, 1000, f.zeilen);
        EXPECT_EQ(e.Chance[1], f.chance1) << f.name;
        // The two chances share 1000 between them, and equal totals give each team 500.
        EXPECT_EQ(e.Chance[2], 1000 - f.chance1) << f.name;
        EXPECT_EQ(e.Erwartet[1], f.erwartet1) << f.name;
        EXPECT_EQ(e.Erwartet[2], f.erwartet2) << f.name;
    }
}

// The four records differ widely, one of them all zeros, so open rows can turn out for either
// team. That is what makes a chance strictly between 0 and 1000 a meaningful check here.
TEST(CoiffeurSchaetzung, ReproducibleFromItsBaseAndLeavesTheCallersDraws) {
    const TCoiffeurBank bank = Bank({{50, 60, 70, 80, 90, 100, 110, 120},
                                     {150, 140, 130, 120, 110, 100, 90, 80},
                                     {0, 0, 0, 0, 0, 0, 0, 0},
                                     {257, 100, 100, 100, 100, 100, 157, 157}});
    const TCoiffeurPunkte zeilen =
        Zeilen({-1, 80, -1, 90, -1, -1, -1, -1}, {100, -1, -1, 120, 60, -1, -1, 40});
    // 77 is only a marker: the estimate draws from its own base (9), and the caller's start value
    // must read 77 again afterwards. Otherwise asking for an estimate would change the cards and
    // samples drawn later.
    ZufallsStartwertSetzen(77);
    const TCoiffeurSchaetzung a = CoiffeurSiegchanceSchaetzen(bank, 9, 1000, zeilen);
    EXPECT_EQ(ZufallsStartwert(), 77);
    const TCoiffeurSchaetzung b = CoiffeurSiegchanceSchaetzen(bank, 9, 1000, zeilen);
    EXPECT_EQ(a.Chance[1], b.Chance[1]);
    EXPECT_EQ(a.Erwartet[2], b.Erwartet[2]);
    EXPECT_EQ(a.Chance[1] + a.Chance[2], 1000);
    // Neither side is sure of it with this bank.
    EXPECT_GT(a.Chance[1], 0);
    EXPECT_LT(a.Chance[1], 1000);
    // A row value no round can make counts as open, not as points.
    TCoiffeurPunkte unsinn = zeilen;
    unsinn[1][2] = -1;
    TCoiffeurPunkte kaputt = zeilen;
    // Counted as points, this value would be doubled in row 2 to 4000000000, beyond a signed
    // 32-bit number. The estimate must equal the one with the row open, −1.
    kaputt[1][2] = 2000000000;
    EXPECT_EQ(CoiffeurSiegchanceSchaetzen(bank, 9, 200, kaputt).Erwartet[1],
              CoiffeurSiegchanceSchaetzen(bank, 9, 200, unsinn).Erwartet[1]);
}

// Reading drops what it can't use: a trailing piece shorter than a record disappears without being
// counted, while a complete record with a value out of range adds to Verworfen. The good record
// starts with 90 and the default one with 100, so the first value tells which of them the bank
// holds.
TEST(CoiffeurBank, RecordsAreReadCheckedAndLimited) {
    const TCoiffeurBankSatz gut = {90, 100, 257, 0, 157, 120, 130, 140};
    std::string hundertdrei;
    for (int i = 0; i < 103; ++i) hundertdrei += TCoiffeurBank::SatzBytes(gut);
    struct Fall {
        const char* name;
        std::string bytes;
        std::size_t saetze;
        int verworfen;
        std::int32_t ersterWert;
    };
    const Fall faelle[] = {
        {"empty file: the default record", "", 1, 0, 100},
        {"3300 bytes: the first 100 records", hundertdrei.substr(0, 3300), 100, 0, 90},
        {"an incomplete last record is dropped", TCoiffeurBank::SatzBytes(gut) + "abc", 1, 0, 90},
        {"negative points are refused",
         TCoiffeurBank::SatzBytes({-5, 0, 0, 0, 0, 0, 0, 0}) + TCoiffeurBank::SatzBytes(gut), 1, 1, 90},
        {"only bad records: the default", TCoiffeurBank::SatzBytes({0, 0, 0, 0, 0, 0, 0, 5000}), 1, 1, 100},
    };
    for (const Fall& f : faelle) {
        const TCoiffeurBank b = TCoiffeurBank::AusBytes(f.bytes);
        EXPECT_EQ(b.Saetze.size(), f.saetze) << f.name;
        EXPECT_EQ(b.Verworfen, f.verworfen) << f.name;
        // Saetze[0] exists even for the empty file and the file with only a bad record, because
        // the default record takes the place of an empty list.
        EXPECT_EQ(b.Saetze[0][0], f.ersterWert) << f.name;
    }
}

TEST(CoiffeurBank, TheTableDataCreateAMissingFileAndLogRefusedRecords) {
    {
        // This scope has its own files, options and log, so the missing-file case leaves nothing
        // behind in the objects of the second case. The bank answers with its one default record,
        // but that record is not written to the file.
        inferenztest::TTestDateien dateien;
        inferenztest::TTestUmgebung umg;
        common::TIniDatei optionen{dateien.Dateien.Pfad("optionen.txt")};
        TSchieberTischDaten daten{dateien.Dateien, optionen, umg};
        EXPECT_EQ(daten.CoiffeurBank().Saetze.size(), 1u);
        EXPECT_EQ(dateien.Inhalt("cbank2.res"), "");
        EXPECT_TRUE(umg.Log.empty());
    }
    inferenztest::TTestDateien dateien;
    inferenztest::TTestUmgebung umg;
    common::TIniDatei optionen{dateien.Dateien.Pfad("optionen.txt")};
    // Written before the table data are built, so the bank finds the file whenever it is first
    // read. The two records differ only in the sign of the last value, so reading 8 below proves
    // that the second one was kept.
    ASSERT_TRUE(
        dateien.Dateien.Schreiben("cbank2.res", TCoiffeurBank::SatzBytes({1, 2, 3, 4, 5, 6, 7, -8}) +
                                                    TCoiffeurBank::SatzBytes({1, 2, 3, 4, 5, 6, 7, 8})));
    TSchieberTischDaten daten{dateien.Dateien, optionen, umg};
    ASSERT_EQ(daten.CoiffeurBank().Saetze.size(), 1u);
    EXPECT_EQ(daten.CoiffeurBank().Saetze[0][7], 8);
    // One refused record gives one log entry, which has to name the bank.
    ASSERT_EQ(umg.Log.size(), 1u);
    EXPECT_NE(umg.Log[0].find("cbank"), std::string::npos);
}

// A finished match's rows go into the file and read back as the bank's records.
TEST(CoiffeurBank, AFinishedMatchIsWrittenAndReadBack) {
    const TCoiffeurPunkte match =
        Zeilen({90, 257, 0, 40, 61, 157, 120, 130}, {67, 0, 100, 117, 96, 0, 37, 27});
    const TCoiffeurBankSatz alt = {1, 2, 3, 4, 5, 6, 7, 8};
    std::string neunundneunzig;
    for (int i = 0; i < 99; ++i) neunundneunzig += TCoiffeurBank::SatzBytes(alt);
    // Each match adds two records, one for each team, and the default record is not among them: an
    // empty file ends with 2. With 99 records there is room for one more, so the second new record
    // has to replace an existing one and the size stays at 100.
    struct Fall {
        const char* name;
        std::string bytes;
        std::size_t saetze;
    };
    // In the case with the incomplete record, the two stray bytes must go before anything is
    // appended. If they stayed, each new record would start two bytes late and read back as other
    // numbers.
    for (const Fall& f :
         {Fall{"empty", "", 2}, Fall{"over an incomplete record", TCoiffeurBank::SatzBytes(alt) + "ab", 3},
          Fall{"99 records: the second replaces one of 100", neunundneunzig, 100}}) {
        SCOPED_TRACE(f.name);
        // A fixed start value makes any draw for the place to replace come out the same in each
        // run. The counts below need team 1's new record to survive the writing of team 2's.
        ZufallsStartwertSetzen(5);
        const std::string bytes = TCoiffeurBank::Fortschreiben(f.bytes, match);
        ASSERT_EQ(bytes.size(), f.saetze * TCoiffeurBank::kSatzBytes);
        const TCoiffeurBank bank = TCoiffeurBank::AusBytes(bytes);
        ASSERT_EQ(bank.Saetze.size(), f.saetze);
        EXPECT_EQ(bank.Verworfen, 0);
        int team1 = 0, team2 = 0;
        // Searches the whole bank, since a replaced record may lie anywhere in it. Each team's
        // rows must be found exactly once, neither lost nor written twice.
        for (const auto& satz : bank.Saetze) {
            team1 += satz == TCoiffeurBankSatz{90, 257, 0, 40, 61, 157, 120, 130};
            team2 += satz == TCoiffeurBankSatz{67, 0, 100, 117, 96, 0, 37, 27};
        }
        EXPECT_EQ(team1, 1);
        EXPECT_EQ(team2, 1);
        // Below the limit the records are appended in team order, so the last one is team 2's,
        // starting with 67. At 100 records the place is not fixed and is not checked.
        if (f.saetze < 100) {
            EXPECT_EQ(bank.Saetze.back()[0], 67);
        }
    }
    // A row left open is no finished match: that team is not written.
    TCoiffeurPunkte offen = match;
    offen[2][5] = -1;
    EXPECT_EQ(TCoiffeurBank::AusBytes(TCoiffeurBank::Fortschreiben("", offen)).Saetze.size(), 1u);
    // One record read back could also be the default standing in for an empty file. The byte count
    // shows that team 1's record was really written.
    EXPECT_EQ(TCoiffeurBank::Fortschreiben("", offen).size(), TCoiffeurBank::kSatzBytes);
}

// The second call in the same round must add nothing, so the file holds two records and not four.
// RundeStarten allows writing again, and the same match then adds two more. The start value 77
// must survive the calls, although writing to the bank may draw.
TEST(CoiffeurBank, TheTableDataWriteAMatchOncePerRound) {
    inferenztest::TTestDateien dateien;
    inferenztest::TTestUmgebung umg;
    common::TIniDatei optionen{dateien.Dateien.Pfad("optionen.txt")};
    TSchieberTischDaten daten{dateien.Dateien, optionen, umg};
    const TCoiffeurPunkte match =
        Zeilen({90, 257, 0, 40, 61, 157, 120, 130}, {67, 0, 100, 117, 96, 0, 37, 27});
    ZufallsStartwertSetzen(77);
    daten.CoiffeurBankSchreiben(match);
    daten.CoiffeurBankSchreiben(match);
    EXPECT_EQ(ZufallsStartwert(), 77);
    EXPECT_EQ(dateien.Inhalt("cbank2.res").size(), 2 * TCoiffeurBank::kSatzBytes);
    daten.RundeStarten(SchieberRegeln(), TSchieberSpielerRegeln{}, TCoiffeurZeilen{});
    daten.CoiffeurBankSchreiben(match);
    EXPECT_EQ(dateien.Inhalt("cbank2.res").size(), 4 * TCoiffeurBank::kSatzBytes);
    EXPECT_TRUE(umg.Log.empty());
}

TEST(CoiffeurZeilen, ModesFillTheirRowsByTheMultipliersOrTheDefaultOrder) {
    TRegeln r = SchieberRegeln();
    // Gives the six modes the multipliers 1 to 6, each once, which is the condition for taking the
    // rows from the rules.
    for (int t = 0; t < 6; ++t) r.SchieberBewertung[t] = t + 1;
    EXPECT_EQ(CoiffeurZeileVonModus(r, Herz), 1);
    EXPECT_EQ(CoiffeurZeileVonModus(r, undenufe), 6);
    EXPECT_EQ(CoiffeurZeileVonModus(r, obeslalom), 0);
    // Not each of 1..6 once: the default order.
    r.SchieberBewertung[Ecken] = 1;
    EXPECT_EQ(CoiffeurZeileVonModus(r, Herz), 4);
    EXPECT_EQ(CoiffeurZeileVonModus(r, Schaufel), 1);
    byte trumpf = leer;
    int zeile = 0;
    // A row with 0 points is filled; only −1 is open. Team 1 therefore still has row 7, and team 2
    // has none, for which the search returns false.
    const TCoiffeurPunkte t = Zeilen({0, 0, 0, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(CoiffeurErsteOffeneZeile(r, t, 1, trumpf, zeile));
    EXPECT_EQ(zeile, 7);
    EXPECT_FALSE(CoiffeurErsteOffeneZeile(r, t, 2, trumpf, zeile));
}

// The candidate is picked by its own round points, even where another would win more often. Slot 4
// (81 to 90) beats slot 2 (51 to 60), although slot 2's 150 points in the row would win each time.
// Slot 7 has the most points but is no candidate and must be ignored.
TEST(CoiffeurZeilen, RowChanceTakesTheCandidateWithTheMostPointsOverTheMiddleSamples) {
    auto b = std::make_unique<TErgebnisBloecke>();
    const TCoiffeurBank bank;
    // Team 1 lacks row 5 only; team 2 is done with 3600.
    const TCoiffeurPunkte zeilen =
        Zeilen({100, 100, 100, 100, -1, 100, 100, 100}, {100, 100, 100, 100, 100, 100, 100, 100});
    bool kandidat[10] = {};
    kandidat[2] = kandidat[4] = true;
    // Samples 1..10 sorted by points: slot 4 has more points; its own round points decide the row.
    for (int i = 1; i <= 10; ++i) {
        b->Einzel(2, i) = 50 + i;
        b->Punkte(2, i) = 150;
        b->Einzel(4, i) = 80 + i;
        b->Punkte(4, i) = i <= 5 ? 90 : 110;
        b->Einzel(7, i) = 157;  // no candidate
    }
    int punkte = 0;
    // Samples 2..8: four of seven below 100 lose, three above win.
    EXPECT_EQ(CoiffeurZeilenSiegchance(bank, 1, zeilen, 1, 5, 10, kandidat, b->Punkte, b->Einzel, punkte),
              429);
    EXPECT_EQ(punkte, 85);
    // A table of estimates shared by the rows (as the modes of one choice share it) gives each row
    // the chance of estimating it anew.
    TCoiffeurZeilenChancen geschaetzt;
    // Each row is asked twice, first with the table still lacking its estimates and then with them
    // present. Alternating 5 and 7 would show a chance stored for one row being handed to the
    // other. The call without a table is the reference.
    for (const int zeile : {5, 7, 5, 7}) {
        int p1 = 0, p2 = 0;
        EXPECT_EQ(CoiffeurZeilenSiegchance(bank, 1, zeilen, 1, zeile, 10, kandidat, b->Punkte, b->Einzel, p1,
                                           &geschaetzt),
                  CoiffeurZeilenSiegchance(bank, 1, zeilen, 1, zeile, 10, kandidat, b->Punkte, b->Einzel, p2))
            << zeile;
    }
    // Now slot 2 decides: 150 points win in each sample, and its middle sample has 50 + 5 points.
    kandidat[4] = false;
    EXPECT_EQ(CoiffeurZeilenSiegchance(bank, 1, zeilen, 1, 5, 10, kandidat, b->Punkte, b->Einzel, punkte),
              1000);
    EXPECT_EQ(punkte, 55);
    // No candidate: nothing.
    kandidat[2] = false;
    EXPECT_EQ(CoiffeurZeilenSiegchance(bank, 1, zeilen, 1, 5, 10, kandidat, b->Punkte, b->Einzel, punkte), 0);
}

TEST(CoiffeurZeilen, TheRowIsDecidedFromTheRatedRows) {
    using W = TCoiffeurZeilenWert;
    // A rated row holds mode, row, chance in thousandths and points. The limits depend on the
    // seat: the first seat is refused at 95 points, while another seat may choose from 81 points
    // but needs a chance above the required one, 501 for 500. After a push the seat can't pass, so
    // it gets a row even with 80 or 90 points.
    struct Fall {
        const char* name;
        std::vector<W> werte;  // in the order rated
        int erforderlich;
        bool geschoben, erster;
        int zeile;  // 0: the seat passes
    };
    const Fall faelle[] = {
        {"enough points and chance", {{Herz, 4, 600, 110}}, 500, false, true, 4},
        {"first seat below 100 points", {{Herz, 4, 600, 95}}, 500, false, true, 0},
        {"rows 1 and 2 want 120", {{Schaufel, 2, 600, 110}}, 500, false, true, 0},
        {"row 2 with 125", {{Schaufel, 2, 600, 125}}, 500, false, true, 2},
        {"chance below the required", {{Herz, 4, 450, 130}}, 500, false, true, 0},
        {"a certain win waives the chance only", {{Herz, 4, 1000, 130}}, 1000, false, true, 4},
        {"a certain win with few points", {{Herz, 4, 1000, 50}}, 500, false, true, 0},
        {"another seat first: 81 points", {{Herz, 4, 501, 81}}, 500, false, false, 4},
        {"another seat first: the chance must be higher", {{Herz, 4, 500, 81}}, 500, false, false, 0},
        {"another seat first: 80 points", {{Herz, 4, 700, 80}}, 500, false, false, 0},
        {"a match beats a higher chance",
         {{Kreuz, 3, 700, 120}, {obenabe, 5, 400, 257}},
         300,
         false,
         true,
         5},
        {"a better low row is the best of all",
         {{Kreuz, 7, 800, 130}, {Kreuz, 3, 600, 130}},
         500,
         false,
         true,
         3},
        {"pushed: a poor Joker row gives way", {{Kreuz, 3, 600, 80}, {Herz, 8, 700, 90}}, 500, true, true, 3},
        {"pushed: a Joker row of a certain win stays",
         {{Kreuz, 3, 600, 80}, {Herz, 8, 1000, 90}},
         500,
         true,
         true,
         8},
        {"pushed: no low row to give way to", {{Herz, 8, 700, 90}}, 500, true, true, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        W wahl;
        const bool gewaehlt = CoiffeurZeileEntscheiden(f.werte, f.erforderlich, f.geschoben, f.erster, wahl);
        EXPECT_EQ(gewaehlt, f.zeile != 0);
        // The chosen row is read only after a yes; when the seat passes, nothing is assumed about
        // wahl.
        if (gewaehlt) {
            EXPECT_EQ(wahl.Zeile, f.zeile);
        }
    }
}

// Settings and thinking log of a row choice.
struct Umgebung : TTestTrumpfWahlUmgebung {
    // Rows rated after playing the mode out.
    bool Versucht(const std::string& modus) const {
        // A line counts only if it begins with the mode's name and a space and also reports a
        // chance for a row. A mode that is merely mentioned is not taken as played out, and one
        // rated for several rows still counts once.
        for (const auto& z : log)
            if (z.rfind(modus + " ", 0) == 0 && z.find("-fach: Siegchance") != std::string::npos) return true;
        return false;
    }
};

TRegeln CoiffeurRegeln() {
    TRegeln r = SchieberRegeln();
    r.CoiffeurArt = Coiff1;
    // The first six modes get each row from 1 to 6 once, so these multipliers apply, with Herz in
    // row 4. The last two modes have no row, and rows 7 and 8 belong to no mode: they are the
    // Jokers.
    const int zeilen[8] = {4, 3, 2, 1, 5, 6, 0, 0};
    for (int t = 0; t < 8; ++t) r.SchieberBewertung[t] = zeilen[t];
    return r;
}

// Seat 1 holds only tens and queens.
const std::array<std::string, 4> kSchwach = {"H10 HD E10 ED K10 KD S10 SD S7", "HA HK HB H9 EA EK EB E9 S6",
                                             "KA KK KB K9 SA SK SB S9 H6", "H7 H8 E6 E7 E8 K6 K7 K8 S8"};
// Seat 2 has five Herz with Bauer, Nell and As and the other three Aces, and seat 1 nothing above
// an 8. Cases that name no hands use this deal.
const std::array<std::string, 4> kHaende = {"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA HK HD SA SK EA KA",
                                            "H10 E9 E10 EB ED K9 K10 KB KD", "S6 S7 S8 S9 S10 SB SD EK KK"};

// Holds all that one row choice needs, so that each case starts with fresh services, clock, log
// and result. The constructor fills in the task, Waehlen runs it, and the test then reads ergebnis
// and the log in umg.
struct Zeilenwahl {
    TRegeln regeln = CoiffeurRegeln();
    TTestSpielerDienste dienste;
    TTestSuchUhr uhr;
    Umgebung umg;
    TTrumpfWahlAuftrag auftrag;
    TTrumpfWahlErgebnis ergebnis;

    Zeilenwahl(int sitz, bool imFass, const TCoiffeurPunkte& zeilen,
               const std::array<std::string, 4>& haende = kHaende) {
        auftrag.Situation = Schieber(Herz, haende, 1);
        auftrag.Situation.Geber = 4;
        // Schieber() sets up the deal with a trump, but at this point none has been chosen, so it
        // is cleared again.
        auftrag.Situation.Trumpf = leer;
        auftrag.Sitz = sitz;
        auftrag.Geschoben = imFass;
        auftrag.Stichproben = 10;
        auftrag.Runde = 3;
        auftrag.CoiffeurPunkte = zeilen;
        auftrag.CoiffeurErster = 1;
    }
    bool Waehlen() {
        // Set before each choice, so a case draws the same samples whichever cases ran before it.
        // With only ten samples the result depends on these draws.
        ZufallsStartwertSetzen(0);
        TTrumpfWahl wahl(dienste, uhr, regeln, umg);
        return wahl.Waehlen(auftrag, ergebnis);
    }
};

TEST(CoiffeurZeilenwahl, ChoosesAnOpenRowOrPushes) {
    struct Fall {
        const char* name;
        int sitz;
        bool imFass;
        TCoiffeurPunkte zeilen;
        int versuchteModi;  // modes played out
        bool schiebt;
        std::vector<int> erlaubteZeilen;
        std::array<std::string, 4> haende = kHaende;
    };
    const std::array<std::int32_t, 8> leer8 = {-1, -1, -1, -1, -1, -1, -1, -1};
    const Fall faelle[] = {
        // Seat 2 holds the Herz and the Aces: with every row open it makes a row.
        {"strong hand, all open", 2, false, CoiffeurPunkteLeer(), 6, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        // Team 2's Joker rows are filled and only row 4 (Herz) is open: only Herz is played out.
        {"only Herz open", 2, false, Zeilen(leer8, {90, 90, 90, -1, 90, 90, 90, 90}), 1, false, {4}},
        // Seat 1 holds nothing: it pushes unless it is im Fass.
        {"weak hand pushes", 1, false, CoiffeurPunkteLeer(), 6, true, {}, kSchwach},
        {"weak hand im Fass", 1, true, CoiffeurPunkteLeer(), 6, false, {1, 2, 3, 4, 5, 6, 7, 8}, kSchwach},
        // Only a Joker row is open: every mode is played out for it.
        {"only row 8 open", 1, true, Zeilen({90, 90, 90, 90, 90, 90, 90, -1}, leer8), 6, false, {8}},
    };
    for (const Fall& f : faelle) {
        Zeilenwahl w(f.sitz, f.imFass, f.zeilen, f.haende);
        const bool gewaehlt = w.Waehlen();
        EXPECT_EQ(gewaehlt, !f.schiebt) << f.name;
        // Counts the modes that were really played out. The weak hand that pushes still has six:
        // the seat passes after rating the rows, not by skipping them. With only row 4 open, the
        // other five modes have no row to fill and must not cost any play-outs.
        int modi = 0;
        for (const char* name : {"Herz", "Ecken", "Kreuz", "Schaufel", "obenabe", "untenrauf"})
            modi += w.umg.Versucht(name);
        EXPECT_EQ(modi, f.versuchteModi) << f.name;
        // A push leaves row 0 and no mode to check, so the rest is skipped.
        if (f.schiebt) {
            EXPECT_EQ(w.ergebnis.Zeile, 0) << f.name;
            continue;
        }
        ASSERT_LE(w.ergebnis.Trumpf, undenufe) << f.name;
        const int z = w.ergebnis.Zeile;
        EXPECT_NE(std::find(f.erlaubteZeilen.begin(), f.erlaubteZeilen.end(), z), f.erlaubteZeilen.end())
            << f.name << " row " << z;
        // Rows 1 to 6 each belong to one mode, so row 4 must come with Herz. A Joker row takes any
        // of the six modes and has no such link.
        if (z <= 6) {
            EXPECT_EQ(CoiffeurZeileVonModus(w.regeln, w.ergebnis.Trumpf), z) << f.name;
        }
    }
}

}  // namespace
