// The exclusion vote at the organiser: one vote per seat, only from that seat's own line, decided
// when every other player at the table agrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzo/network/spielausschluss.h"

using namespace duzo::network;

namespace {

// The organiser (seat 1) of a table of four, seats in identity order.
class TAusschlussAttrappe : public TAusschlussUmgebung {
  public:
    int Eigen = 1;
    bool Verbunden[5] = {false, true, true, true, true};
    bool Start[5] = {false, true, true, true, true};
    std::vector<std::string> Gesendet, AnOnline, Chat, Fragen;
    int EigenerSitz() override { return Eigen; }
    bool IstServer() override { return Eigen == 1; }
    int SitzPosition(int s) override { return s; }
    int PositionSitz(int p) override { return p; }
    bool IstPositionVerbunden(int p) override { return Verbunden[p]; }
    bool BeimStartVerbunden(int s) override { return Start[s]; }
    std::string SitzName(int s) override { return std::string("Sitz") + std::to_string(s); }
    std::string PositionName(int p) override { return std::string("Sitz") + std::to_string(p); }
    void StimmeSenden(const std::string& a) override { Gesendet.push_back(a); }
    void InfoKanalSenden(const std::string&, int) override {}
    void SendeAnOnlineClient(int b, const std::string& t) override {
        AnOnline.push_back(std::to_string(b) + ":" + t);
    }
    void ChatZeileAnzeigen(const std::string& t) override { Chat.push_back(t); }
    void InfoAnAlle(const std::string&) override {}
    bool FrageZeigen(int s, const std::string&) override {
        Fragen.push_back(std::to_string(s));
        return true;
    }
};

TEST(AusschlussAbstimmung, TheOthersVotesDecideEachCountedOnceFromItsOwnLine) {
    TAusschlussAttrappe u;
    TAusschlussAbstimmung a(u);
    // Seat 2 votes against seat 4: the organiser is asked.
    a.AusschlussStimmeVerarbeiten("24", 2);
    EXPECT_EQ(u.Fragen, std::vector<std::string>{"4"});
    // A vote for seat 3 that comes on seat 2's line, and broken ones, count nothing.
    for (const auto& [arg, von] :
         std::vector<std::pair<std::string, int>>{{"34", 2}, {"3", 3}, {"94", 9}, {"44", 4}})
        a.AusschlussStimmeVerarbeiten(arg, von);
    EXPECT_FALSE(a.Stimmen[4][3]);
    a.AusschlussStimmeSenden(4);
    EXPECT_EQ(u.Gesendet, std::vector<std::string>{"14"});
    EXPECT_TRUE(u.AnOnline.empty());
    // The third vote: unanimous.
    a.AusschlussStimmeVerarbeiten("34", 3);
    ASSERT_EQ(u.AnOnline.size(), 1u);
    EXPECT_EQ(u.AnOnline[0], "250:VERLASSEDASSPIEL&Sitz4");
    EXPECT_EQ(u.Chat[0], "Alle am Spieltisch wünschen, dass Sitz4 den Tisch verlassen soll.");
    // Having voted, the organiser is not asked again.
    EXPECT_EQ(u.Fragen.size(), 1u);
}

TEST(AusschlussAbstimmung, ThreePlayersNeedTheTwoOthersAndALeaverNeverAgrees) {
    TAusschlussAttrappe u;
    u.Verbunden[4] = u.Start[4] = false;
    TAusschlussAbstimmung a(u);
    a.AusschlussStimmeSenden(3);
    EXPECT_TRUE(u.AnOnline.empty());
    a.AusschlussStimmeVerarbeiten("23", 2);
    EXPECT_EQ(u.AnOnline.size(), 1u);
    // Seat 4 was there at the start and has left since: no vote against seat 2 is unanimous.
    u.Start[4] = true;
    a.AusschlussStimmeSenden(2);
    a.AusschlussStimmeVerarbeiten("32", 3);
    EXPECT_EQ(u.AnOnline.size(), 1u);
}

}  // namespace
