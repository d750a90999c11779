// The abort of a tournament game: the monthly record, the report to both web servers, the user's
// opinion and the online client's records.
#include <gtest/gtest.h>

#include "common/inidatei.h"
#include "duzo/network/spielabbruch.h"
#include "tests/duzo/network/turnierattrappen.h"

using namespace duzo::network;

namespace {

class SpielAbbruch : public ::testing::Test {
  protected:
    TTurnierOrdner Ordner;
    TAbbruchUmgebungAttrappe U{Ordner.Pfad};
    TSpielAbbruch A{U};
    std::string Datei() { return Ordner.Pfad + "kvOnline/tempFiles/abbruch202603.txt"; }
};

TEST_F(SpielAbbruch, TheRecordAndTheReportGoToTheMonthsFileAndBothServers) {
    A.AbbruchDurch = "Carla";
    A.Erlaubt = true;
    A.AbbruchStempel = "D20260314";
    A.AbbruchMeldung = "weg";
    A.NochDa[2] = true;
    const std::string body = A.AbbruchBerichten();
    common::TIniDatei ini(Datei());
    EXPECT_EQ(ini.ReadString(U.Code, "A", ""), "Carla");
    EXPECT_EQ(ini.ReadString(U.Code, "E", ""), "1");
    EXPECT_EQ(ini.ReadString(U.Code, "S", ""), "Anna&Beat&Carla&Dora");
    EXPECT_EQ(
        body.rfind("task=abbruch&tc=20260314%45101500%45Anna&stamp=D20260314&abbruch=Carla&erlaubt=1&", 0),
        0u);
    EXPECT_NE(body.find("&nam1=Anna&nam2=Beat&nam3=Carla&da1=Anna&da2=Beat&meldung=weg&co="),
              std::string::npos);
    ASSERT_EQ(U.Posts.size(), 2u);
    EXPECT_EQ(U.Posts[0].server, 1);
    EXPECT_EQ(U.Posts[1].server, 2);
    EXPECT_EQ(U.Posts[0].pfad, kAbbruchPfad);
}

TEST_F(SpielAbbruch, AGameCodeThatCannotNameTheFileWritesNothing) {
    const std::string namen[4] = {"a", "b", "c", "d"};
    for (const char* code : {"../../x", "2026", "202603]x", "2026ab-1"}) {
        EXPECT_FALSE(A.AbbruchSpeichern(code, "a", true, namen)) << code;
    }
    EXPECT_FALSE(std::filesystem::exists(Ordner.Pfad + "kvOnline"));
    // The online client's record: key, name, flag, four names.
    EXPECT_TRUE(A.AbbruchSpeichernText("20260315-1-Beat&Beat&1&Anna&Beat&Carla&Dora"));
    EXPECT_EQ(common::TIniDatei(Datei()).ReadString("20260315-1-Beat", "S", ""), "Anna&Beat&Carla&Dora");
    EXPECT_FALSE(A.AbbruchSpeichernText("20260315-1-Beat&Beat"));
}

TEST_F(SpielAbbruch, TheUsersOpinionNeedsAChoice) {
    EXPECT_FALSE(A.UserMeinungMelden(0));
    EXPECT_TRUE(U.Posts.empty());
    EXPECT_TRUE(A.UserMeinungMelden(3));
    ASSERT_EQ(U.Posts.size(), 2u);
    EXPECT_NE(U.Posts[0].body.find(
                  "&nam1=Anna&nam2=Beat&nam3=Carla&nam4=Dora&task=UserMeinung&abbname=Carla&niemand=0"),
              std::string::npos);
    EXPECT_TRUE(A.UserMeinungMelden(kNiemandZuEnde));
    EXPECT_NE(U.Posts[2].body.find("&abbname=&niemand=1"), std::string::npos);
    EXPECT_EQ(U.Geloescht.size(), 2u);
}

TEST_F(SpielAbbruch, APlayerBackInTheLobbyAllowsTheAbortAndIsNamed) {
    A.SpielerWartet("Beat");
    EXPECT_TRUE(A.Erlaubt);
    EXPECT_EQ(A.AbbruchDurch, "Beat");
    EXPECT_TRUE(A.Wartet[2]);
    // The second is no longer the first to leave.
    A.SpielerWartet("Carla");
    EXPECT_EQ(A.AbbruchDurch, "Beat");
    // A name that is not at the table changes nothing.
    A.NeuesSpiel();
    A.SpielerWartet("Egon");
    EXPECT_FALSE(A.Erlaubt);
}

}  // namespace
