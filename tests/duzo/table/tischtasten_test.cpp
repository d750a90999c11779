// The table window's keys: mouse buttons by key only when switched on, the two-key sequences in
// their order and offline only, and ESC by the table's state.
#include <gtest/gtest.h>

#include "duzo/table/tischtasten.h"

using namespace duzo::table;

TEST(TischTasten, TastenAlsMaustasten) {
    TAnzeigeEinstellungen a;
    a.MausLinks = 0x41;
    a.MausRechts = 0x42;
    // Both key codes are already set while Maustaste still has its default, so the switch alone
    // holds the key back.
    EXPECT_FALSE(TasteAlsMaus(0x41, a));
    a.Maustaste = true;
    EXPECT_EQ(TasteAlsMaus(0x41, a), TMausTaste::Links);
    EXPECT_EQ(TasteAlsMaus(0x42, a), TMausTaste::Rechts);
    EXPECT_FALSE(TasteAlsMaus(0x43, a));
}

TEST(TischTasten, FolgenUndEsc) {
    // One object serves the whole test because it remembers the character typed before: "a" after
    // "h" starts Halma, "h" after "a" does not.
    TTischTasten t;
    const TTastenLage offline;
    t.ZeichenGetippt("h", offline);
    EXPECT_TRUE(t.ZeichenGetippt("a", offline).HalmaStarten);
    t.ZeichenGetippt("a", offline);
    EXPECT_FALSE(t.ZeichenGetippt("h", offline).HalmaStarten);
    t.ZeichenGetippt("3", offline);
    EXPECT_TRUE(t.ZeichenGetippt("§", offline).SpielLaden);
    TTastenLage netz;
    // In a connected net game the "3", "§" that loads a game offline must do nothing. ESC then
    // reports NochNichtZuEnde until SpielVorbei is set, and after that it leaves the table.
    netz.NetzSpiel = netz.OnlineVerbunden = true;
    t.ZeichenGetippt("3", netz);
    EXPECT_FALSE(t.ZeichenGetippt("§", netz).SpielLaden);
    const TTastenFolge laeuft = t.ZeichenGetippt("\x1b", netz);
    EXPECT_TRUE(laeuft.NochNichtZuEnde);
    EXPECT_FALSE(laeuft.TischVerlassen);
    netz.SpielVorbei = true;
    EXPECT_TRUE(t.ZeichenGetippt("\x1b", netz).TischVerlassen);
    TTastenLage verbunden;
    verbunden.OnlineVerbunden = true;
    EXPECT_TRUE(t.ZeichenGetippt("\x1b", verbunden).OnlineAufgeben);
    verbunden.ChatSichtbar = true;
    EXPECT_TRUE(t.ZeichenGetippt("x", verbunden).AnChat);
}
