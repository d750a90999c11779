// The automatic play's chat: ten slots of planned events run when due (also across a wrap of the
// tick count), no line twice in one game, and the lines each moment of the game plans.
#include <gtest/gtest.h>

#include "duzo/network/bmodechat.h"

using namespace duzo::network;

namespace {

const std::string kNamen[5] = {"", "Anna", "Beat", "Carla", "Dora"};

TEST(BModeChat, TenSlotsRunWhenDueAndTheSameEventIsPlannedOnce) {
    TBModeChat c;
    const std::uint32_t jetzt = 0xFFFFFF00u;  // the tick count wraps before the events are due
    c.Planen(jetzt, 500, BModeChatZeile, "hgj");
    c.Planen(jetzt, 900, BModeChatZeile, "hgj");
    for (int i = 0; i < 10; ++i) c.Planen(jetzt, 1000, BModeChatZeile, "z" + std::to_string(i));
    // One slot for "hgj", nine for z0..z8; z9 finds no free slot.
    EXPECT_EQ(c.Ereignisse[9].Text, "z8");
    EXPECT_TRUE(c.Faellige(jetzt + 499).empty());
    const auto erste = c.Faellige(jetzt + 500);
    ASSERT_EQ(erste.size(), 1u);
    EXPECT_EQ(erste[0].Text, "hgj");
    EXPECT_EQ(c.Faellige(jetzt + 1000).size(), 9u);
    EXPECT_TRUE(c.Faellige(jetzt + 5000).empty());
    // A freed slot takes the next event.
    c.Planen(jetzt, 10, BModeChatZeile, "z9");
    EXPECT_EQ(c.Ereignisse[0].Text, "z9");
}

TEST(BModeChat, ALineIsSentOncePerGame) {
    TBModeChat c;
    EXPECT_TRUE(c.ZeileAnnehmen("grat"));
    EXPECT_FALSE(c.ZeileAnnehmen("grat"));
    EXPECT_TRUE(c.ZeileAnnehmen("bb"));
    EXPECT_FALSE(c.ZeileAnnehmen("grat"));
    EXPECT_FALSE(c.ZeileAnnehmen(""));
    // "gr" is not "grat": only whole lines count.
    EXPECT_TRUE(c.ZeileAnnehmen("gr"));
    c.Loeschen();
    EXPECT_TRUE(c.ZeileAnnehmen("grat"));
}

TEST(BModeChat, EachMomentPlansItsLines) {
    const auto erste = [](int n) { return 0 * n; };
    struct Fall {
        int situation;
        std::string text;
        int runde, stunde;
        std::vector<std::pair<int, std::string>> erwartet;  // kind and text, slot by slot
    };
    const Fall faelle[] = {
        {1, "1", 3, 15, {{1, "dk z bb"}, {1, "bb"}, {2, ""}, {3, ""}}},
        {1, "", 3, 15, {{1, "grat eu"}, {1, "bb"}, {2, ""}, {3, ""}}},
        {2, "0&1&0&1", 3, 15, {{1, "grat Beat und Dora"}, {1, "bb"}, {2, ""}, {3, ""}}},
        {2, "1&0&0&0", 3, 15, {{1, "dk zemä bb"}, {1, "bb"}, {2, ""}, {3, ""}}},
        {3, "", 1, 15, {{1, "hgj"}}},
        {3, "", 2, 15, {}},
        {5, "17", 1, 15, {{5, "17"}}},
        {7, "", 1, 9, {{1, "grat!"}, {1, "schöne morge wünsch"}}},
        {7, "", 1, 22, {{1, "grat!"}, {1, "guet nacht zäme"}}},
        {7, "", 1, 17, {{1, "grat!"}}},
    };
    for (const Fall& f : faelle) {
        TBModeChat c;
        c.Reaktion(1000, 200, f.situation, f.text, f.runde, kNamen, f.stunde, erste);
        std::vector<std::pair<int, std::string>> geplant;
        for (const auto& e : c.Ereignisse)
            if (e.Art != BModeFrei) geplant.emplace_back(e.Art, e.Text);
        EXPECT_EQ(geplant, f.erwartet) << f.situation << " " << f.text << " " << f.stunde;
    }
    // The line comes at the delay, the goodbye and the leaving later.
    TBModeChat c;
    c.Reaktion(1000, 200, 1, "1", 3, kNamen, 15, erste);
    EXPECT_EQ(c.Ereignisse[0].Faellig, 1200u);
    EXPECT_EQ(c.Ereignisse[1].Faellig, 2700u);
    EXPECT_EQ(c.Ereignisse[2].Faellig, 5200u);
    EXPECT_EQ(c.Ereignisse[3].Faellig, 10200u);
}

}  // namespace
