// The lines of the speed and quality windows.
#include "kvonline/peer/verbindungslisten.h"

#include <gtest/gtest.h>

#include <tuple>

#include "kvonline/peer/spielerin.h"

using namespace kvonline::peer;

namespace {
using Zeilen = std::vector<std::string>;
}

// The expected order matches a plain text comparison of the finished lines: at an equal ping of 45
// the marker decides, and '*' comes before '?', although Cla precedes Ich in the input. The '-' of
// a missing ping likewise sorts ahead of the digits.
TEST(SurfSpeedZeilen, PingOrdersStandRightAlignedAndMarkTheOwnSlotAndOpenPings) {
    const std::vector<TSurfEintrag> e = {{"Anna", 7, false, false},
                                         {"Beat", 120, false, false},
                                         {"Cla", 45, true, false},
                                         {"Ich", 45, false, true},
                                         {"Dora", kKeinPingWert, false, false}};
    int breite = 0;
    EXPECT_EQ(SurfSpeedZeilen(e, TSurfSortierung::SchnelleZuerst, breite),
              (Zeilen{"  - Dora", "  7 Anna", " 45*Ich", " 45?Cla", "120 Beat"}));
    // The width counts the digits of 120 without the marker behind them. NameAusZeile needs this
    // same number to find the name again.
    EXPECT_EQ(breite, 3);
    // Exactly the reverse of the list above, ties included.
    EXPECT_EQ(SurfSpeedZeilen(e, TSurfSortierung::LangsameZuerst, breite),
              (Zeilen{"120 Beat", " 45?Cla", " 45*Ich", "  7 Anna", "  - Dora"}));
    // Six digits keep every column; a ping of 0 keeps its digit.
    EXPECT_EQ(SurfSpeedZeilen({{"A", 123456, false, false}, {"B", 0, false, false}},
                              TSurfSortierung::SchnelleZuerst, breite),
              (Zeilen{"000000 B", "123456 A"}));
    // The largest ping sets the column, so the 0 that filled six places above takes one here.
    EXPECT_EQ(SurfSpeedZeilen({{"A", 5, false, false}, {"B", 0, false, false}},
                              TSurfSortierung::SchnelleZuerst, breite),
              (Zeilen{"0 B", "5 A"}));
    EXPECT_EQ(NullenVorne(42), "000042");
}

// Names fill ten places for Bernadette and numbers four for 1200, with one blank between; the '?'
// hangs behind the column and shifts nothing.
TEST(SurfSpeedZeilen, TheNameOrderWidensBetweenNameAndNumber) {
    int breite = 0;
    EXPECT_EQ(SurfSpeedZeilen({{"Anna", 7, true, false},
                               {"Bernadette", 1200, false, false},
                               {"Cla", kKeinPingWert, false, false}},
                              TSurfSortierung::NachName, breite),
              (Zeilen{"Anna          7?", "Bernadette 1200", "Cla           -"}));
}

// Anna's first entry wins: neither her later 5 nor the 9 from the second list replaces 31. Fritz,
// in state 3, and the empty name get no line, and Fritz's five letters don't widen the name
// column.
TEST(QualitaetZeilen, EachPlayerOnceWithItsValueInOneColumn) {
    EXPECT_EQ(
        QualitaetZeilen(
            {{"Beat", 99999, false}, {"Anna", 31, true}, {"Cla", kKeinPingWert, false}, {"Anna", 5, false}},
            {{"Dora", 1, 80}, {"Emil", 5, kKeinPingWert}, {"Fritz", 3, 10}, {"Anna", 1, 9}, {"", 1, 1}},
            {{"Gabi", true}, {"Hans", false}, {"Dora", false}}),
        (Zeilen{"Anna  31?", "Beat ERR", "Cla    -", "Dora  80", "Emil   C", "Gabi  !C", "Hans  !S"}));
    EXPECT_EQ(QualitaetZeilen({}, {{"Fritz", 3, 10}}, {}), (Zeilen{"Keine Verbindungen"}));
}

TEST(NameAusZeile, TakesTheNameOutOfEitherOrder) {
    // A name may begin with a digit; without any ping the column is empty and only the marker is left.
    const std::tuple<std::string, int, std::string> ping[] = {
        {"  7 Anna", 3, "Anna"},     {" 45*Hans Peter", 3, "Hans Peter"}, {" 45?Cla", 3, "Cla"},
        {"  - Dora", 3, "Dora"},     {" 7 3Jasser", 2, "3Jasser"},        {" Emil", 0, "Emil"},
        {"000042 Fritz", 6, "Fritz"}};
    // In ping order the name starts at breite + 1, past column and marker: " 7 3Jasser" with 2
    // drops three characters and keeps the digit 3.
    for (const auto& [zeile, breite, name] : ping)
        EXPECT_EQ(NameAusZeile(zeile, true, breite), name) << zeile;
    // Here the value is cut from the end, so the blank inside "Hans Peter" must survive.
    const std::pair<std::string, std::string> sonst[] = {
        {"Anna          7?", "Anna"}, {"Hans Peter   ERR", "Hans Peter"}, {"Emil     C", "Emil"}};
    for (const auto& [zeile, name] : sonst) EXPECT_EQ(NameAusZeile(zeile, false), name) << zeile;
}
