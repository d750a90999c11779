// The seat order and the seats' versions on four links in memory: every client tells its versions
// once it has its seat, the organiser hands the whole list on once every seat has one; a seat
// speaks only for its own versions; the seat order turns every table so that its own seat sits at
// position 1.

#include "duzo/network/netzsitze.h"

#include <gtest/gtest.h>

#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TSitzeUmgebung : TNetzSitzeUmgebung {
    std::string Version;
    int Geaendert = 0;
    std::string EigeneProgrammVersion() override { return Version; }
    void SitzeGeaendert() override { ++Geaendert; }
    void InfoKanalSenden(const std::string&, int) override {}
};

// The tables are built before the links connect, so each client answers its seat message.
struct TSitzeTisch {
    TVierer V;
    std::array<TSitzeUmgebung, 4> U;
    std::vector<std::unique_ptr<TNetzSitze>> S;
    std::array<std::size_t, 4> Gelesen{};

    TSitzeTisch() {
        for (int i = 0; i < 4; ++i) {
            U[i].Version = "1.0." + std::to_string(2700 + i);
            S.push_back(std::make_unique<TNetzSitze>(V.Tische[i]->Tcp, U[i]));
        }
        V.Aufbauen();
        Laufen();
    }
    void Laufen() {
        V.Zustellen(Gelesen, [&](int i, const auto& z) { S[i]->MeldungVerarbeiten(z.Meldung); });
    }
    TTcp& Tcp(int i) { return V.Tische[i]->Tcp; }
    int Programm(int sitz) const { return V.ProgrammAmSitz(sitz); }
};

TEST(NetzSitze, EveryProgramKnowsEverySeatsProgramVersionOnceTheTableIsComplete) {
    TSitzeTisch t;
    for (int i = 0; i < 4; ++i)
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const int k = t.Programm(sitz);
            EXPECT_EQ(t.S[i]->ProgrammVersion[sitz], t.U[k].Version) << i << " seat " << sitz;
            // The organiser has every seat's automatic-play and protocol versions.
            if (i != 0) continue;
            EXPECT_EQ(t.S[i]->AutoSpielVersion[sitz], "5") << " seat " << sitz;
            EXPECT_EQ(t.S[i]->ProtokollVersion[sitz], "03.99") << " seat " << sitz;
        }
    EXPECT_GT(t.U[1].Geaendert, 0);
}

TEST(NetzSitze, ASeatSpeaksOnlyForItsOwnVersionsAndAnEmptyFieldKeepsTheKnownOne) {
    TSitzeTisch t;
    const int c = t.Programm(3);
    const int d = t.Programm(4);
    // Seat 3 claims seat 4's versions: nobody takes them.
    t.Tcp(c).SendenAnAlle(MeldungWort, "VSV4&0.0.1&&4");
    // Its own with an empty protocol field: the known protocol stays.
    const std::string protokoll = t.S[0]->ProtokollVersion[3];
    t.Tcp(c).SendenAnAlle(MeldungWort, "VSV3&1.0.9999&&6");
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        if (i == c) continue;
        EXPECT_EQ(t.S[i]->ProgrammVersion[4], t.U[d].Version) << i;
        EXPECT_EQ(t.S[i]->ProgrammVersion[3], "1.0.9999") << i;
        EXPECT_EQ(t.S[i]->AutoSpielVersion[3], "6") << i;
    }
    EXPECT_EQ(t.S[0]->ProtokollVersion[3], "03.99");
    EXPECT_EQ(protokoll, "03.99");
    // A client's list of everybody's versions is not the organiser's.
    t.S[d]->MeldungVerarbeiten(MeldungBauen(3, MeldungProgrammVersionen, "x&x&x&x&"));
    EXPECT_EQ(t.S[d]->ProgrammVersion[1], t.U[0].Version);
    // The organiser's list with two fields leaves seats 3 and 4 empty.
    t.S[d]->MeldungVerarbeiten(MeldungBauen(1, MeldungProgrammVersionen, "1.0.1&1.0.2"));
    EXPECT_EQ(t.S[d]->ProgrammVersion[2], "1.0.2");
    EXPECT_EQ(t.S[d]->ProgrammVersion[3], "");
    EXPECT_EQ(t.S[d]->ProgrammVersion[4], "");
}

}  // namespace
}  // namespace duzo::network::test
