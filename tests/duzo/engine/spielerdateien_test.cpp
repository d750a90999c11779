// players.res and its monthly ageing; the default ranking files.
#include <gtest/gtest.h>

#include "duzo/engine/spielerdateien.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {
constexpr std::int32_t Heute = 46100;
// Group 2 is the only one that can hold real values: every slot of all three groups starts as
// KeinWert dated Heute, then the pairs overwrite group 2 from slot 1 on. An empty list thus gives
// a record without a single value.
TSpielerSatz Satz(std::initializer_list<std::pair<std::int32_t, std::int32_t>> tagWert) {
    TSpielerSatz s;
    for (int b = 1; b <= 3; ++b)
        for (int k = 1; k <= 100; ++k) {
            s.SetzeTag(b, k, Heute);
            s.SetzeWert(b, k, KeinWert);
        }
    int k = 1;
    for (auto [tag, wert] : tagWert) {
        s.SetzeTag(2, k, tag);
        s.SetzeWert(2, k++, wert);
    }
    return s;
}
}  // namespace

TEST(Spielerdateien, WerteAltern32TageUndLeereSaetzeFallenWeg) {
    TTestOrdner ordner;
    TSpielerDatei datei(ordner.Pfad());
    EXPECT_EQ(datei.SpielerLesen(0).Wert(1, 1), 0);  // the file is missing
    // The write fails while the file is missing, so the count on the next line must come before
    // the other writes.
    EXPECT_FALSE(datei.SpielerSchreiben(0, Satz({})));
    EXPECT_EQ(datei.SpielerAnzahl(), 0u);                             // creates it
    ASSERT_TRUE(datei.SpielerSchreiben(0, Satz({{Heute - 40, 5}})));  // all expire
    ASSERT_TRUE(datei.SpielerSchreiben(1, Satz({{Heute - 31, 3}, {Heute - 32, 9}, {Heute, 4}})));
    ASSERT_TRUE(datei.SpielerSchreiben(2, Satz({})));  // no value at all
    datei.SpielerPflegen(Heute);
    // Record 0 loses its only value and record 2 never had one, so just the middle record survives
    // and moves up to index 0.
    ASSERT_EQ(datei.SpielerAnzahl(), 1u);
    const auto s = datei.SpielerLesen(0);
    EXPECT_EQ(s.Wert(2, 1), 3);         // 31 days old still counts
    EXPECT_EQ(s.Wert(2, 2), KeinWert);  // 32 days old expires...
    EXPECT_EQ(s.Tag(2, 2), Heute);      // ...and is dated today
    // The values 3 and 4 remain; their mean of 3.5 is held as 350.
    EXPECT_EQ(s.Schnitt(2), 350);
    ASSERT_TRUE(datei.SpielerSchreiben(1, Satz({{Heute, 1}})));
    ASSERT_TRUE(datei.SpielerLoeschen(0));
    EXPECT_EQ(datei.SpielerAnzahl(), 1u);
    EXPECT_EQ(datei.SpielerLesen(0).Wert(2, 1), 1);
}

TEST(Spielerdateien, RanglistenDateienNurWennSieFehlen) {
    TTestOrdner ordner;
    SpielerDateienAnlegen(ordner.Pfad(), "Jassfreak", 46100.5);
    const auto b = *DateiLesen(ordner / "halloff.res");
    ASSERT_EQ(b.size(), 23u * 40);
    // Records are 40 bytes long, so offset 40 is the name of the second one, while 24, 32 and 36
    // lie in the first.
    EXPECT_EQ(KurzTextLesen(&b[40], 24), "Jassfreak");
    EXPECT_EQ(DoubleLesen(&b[24]), 46100.5);
    EXPECT_EQ(Int32Lesen(&b[32]), 2098752);
    EXPECT_EQ(Int32Lesen(&b[36]), 0);
    EXPECT_EQ(Int32Lesen(&DateiLesen(ordner / "top20fi.res")->at(32)), KeinWert);
    // Three bytes are no valid ranking, so an unchanged size shows that the second call left the
    // existing file alone.
    ASSERT_TRUE(DateiErsetzen(ordner / "top20fi.res", TBytes{1, 2, 3}));
    SpielerDateienAnlegen(ordner.Pfad(), "Jassfreak", 46100.5);
    EXPECT_EQ(DateiLesen(ordner / "top20fi.res")->size(), 3u);
}
