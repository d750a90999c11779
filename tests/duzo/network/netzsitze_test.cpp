// The seat order and the seats' versions on four links in memory: every client tells its versions
// once it has its seat, the organiser hands the whole list on once every seat has one; a seat
// speaks only for its own versions; the seat order turns every table so that its own seat sits at
// position 1.

#include "duzo/network/netzsitze.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TSitzeUmgebung : TNetzSitzeUmgebung {
    std::string Version;
    int Geaendert = 0;
    std::string EigeneProgrammVersion() override { return Version; }
    void SitzeGeaendert() override { ++Geaendert; }
    void InfoKanalSenden(const std::string&, int) override {}
    std::vector<std::pair<int, std::string>> Namen;
    int Abbruch = 0;
    void SitzNameGeaendert(int sitz, const std::string& name) override { Namen.emplace_back(sitz, name); }
    void NetzSpielAbbrechen(int grund) override { Abbruch = grund; }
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

TEST(NetzSitze, ANewNameReachesEverySeatUnderTheSeatItBelongsTo) {
    TSitzeTisch t;
    const int c = t.Programm(3);
    // A client tells the organiser, which hands the name on with the client's seat as sender.
    t.S[c]->SendeSpielerName("  Clara ");
    // The organiser's own goes to all at once.
    t.S[0]->SendeSpielerName("Ursi");
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        if (i != c) {
            EXPECT_EQ(t.Tcp(i).SitzNamen[3], "Clara") << i;
            EXPECT_NE(
                std::find(t.U[i].Namen.begin(), t.U[i].Namen.end(), std::pair<int, std::string>(3, "Clara")),
                t.U[i].Namen.end())
                << i;
        }
        if (i != 0) {
            EXPECT_EQ(t.Tcp(i).SitzNamen[1], "Ursi") << i;
        }
    }
    // A client cannot hand on a name, neither its own nor another seat's: the organiser's link
    // refuses it, and a change sent past the organiser to all reaches no client.
    const int vorher = t.Tcp(0).AbgewieseneMeldungen;
    t.Tcp(c).SendenAnAlle(MeldungNameVerteilt, "Falsch");
    t.Tcp(c).SendenAnAlle(MeldungNamenswechsel, "Auch");
    t.Laufen();
    EXPECT_EQ(t.Tcp(0).AbgewieseneMeldungen, vorher + 1);
    for (int i = 1; i < 4; ++i)
        if (i != c) {
            EXPECT_EQ(t.Tcp(i).SitzNamen[3], "Auch") << i;
            EXPECT_GT(t.S[i]->Abgewiesen, 0) << i;
        }
}

TEST(NetzSitze, ASeatSpeakingANewerLinkProtocolEndsNetworkedPlay) {
    const struct {
        const char* Version;
        int Abbruch;
    } faelle[] = {{"03.99", 0}, {"03.50", 0}, {"04.00", 4}};
    for (const auto& f : faelle) {
        TSitzeTisch t;
        const int b = t.Programm(2);
        t.Tcp(b).SendenAnAlle(MeldungProtokollVersion, f.Version);
        t.Laufen();
        for (int i = 0; i < 4; ++i) {
            if (i == b) continue;
            EXPECT_EQ(t.S[i]->ProtokollVersion[2], f.Version) << i;
            EXPECT_EQ(t.U[i].Abbruch, f.Abbruch) << f.Version << " " << i;
        }
        // The own program's version is this program's: sending it ends nothing.
        t.S[b]->SendeProtokollVersion();
        t.Laufen();
        EXPECT_EQ(t.U[0].Abbruch, f.Abbruch) << f.Version;
    }
}

}  // namespace
}  // namespace duzo::network::test
