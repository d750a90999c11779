// What the table chat shows and keeps: silenced co-players, the online client's conflict list, the
// bound of the output and the session log's check line.
#include <gtest/gtest.h>

#include "common/md5.h"
#include "duzo/network/tischchat.h"

using namespace duzo::network;

namespace {

const std::string kNamen[5] = {"", "Anna", "Beat", "Carla", "Dora"};

TEST(TischChat, SilencedPlayersAndTheConflictListHoldLinesBack) {
    TChatFilter f;
    std::string info;
    EXPECT_TRUE(f.Zeigen("Beat: hoi", kNamen, info));
    f.ChatLesen[2] = false;
    EXPECT_FALSE(f.Zeigen("Beat: hoi", kNamen, info));
    EXPECT_TRUE(f.Zeigen("Carla: hoi", kNamen, info));
    // Four pairs at most; an empty value is left out.
    f.KonfliktListeSetzen("Carla&0&Dora&&Anna&1&Egon&0&Fritz&0");
    EXPECT_EQ(f.KonfliktListe.size(), 3u);
    EXPECT_FALSE(f.Zeigen("Carla: wieder", kNamen, info));
    EXPECT_EQ(info, "Konfliktschutz: Chatmeldungen von Carla werden NICHT angezeigt.");
    EXPECT_FALSE(f.ChatLesen[3]);
    EXPECT_EQ(f.KonfliktListe.size(), 2u);
    // A notice that is no player's line is always shown.
    EXPECT_TRUE(f.Zeigen("Duzo Info: Dein PC ist wieder mit dem Internet verbunden.", kNamen, info));
}

TEST(TischChat, TheOutputKeepsItsLatestLinesAndTheLogItsCheck) {
    std::string a;
    const std::string zeile(99, 'x');
    for (int i = 0; i < 250; ++i) ChatAusgabeAnfuegen(a, std::to_string(i % 10) + zeile);
    EXPECT_LE(a.size(), kChatHoechstZeichen);
    // It starts at a line's start: every line is whole.
    EXPECT_EQ(a.find('\n'), 100u);
    EXPECT_EQ(a.substr(a.size() - 100), "9" + zeile);
    const std::string log = ChatLogText("Anna: hoi\nBeat: sali");
    EXPECT_EQ(log, "Anna: hoi\r\nBeat: sali\r\nX=" + common::MD5VonText("Anna: hoi\nBeat: sali") + "\r\n");
}

}  // namespace
