// The organiser's further rules, the best-of stand and a seat's abort on four links in memory: a
// client takes each rule as its message carries it, only from the organiser and never on the
// organiser's own program; the best-of wins land at the positions of the seats that won them.

#include "duzo/network/netzoptionen.h"

#include <gtest/gtest.h>

#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TOptionenUmgebung : TNetzOptionenUmgebung {
    std::vector<std::string> Regeln, Infos;
    TBestOfStand Stand;
    int Staende = 0;

    void Merken(const std::string& was, std::initializer_list<int> werte) {
        std::string s = was;
        for (int w : werte) s += " " + std::to_string(w);
        Regeln.push_back(s);
    }
    void SchellenOption(bool v) override { Merken("Schellen", {v}); }
    void TurnierCoiffeurOptionen(bool a, bool b, bool c) override { Merken("TurCoiff", {a, b, c}); }
    void CoiffZeitLimite(int s) override { Merken("CoiffZeit", {s}); }
    void MoloWeisen(bool v) override { Merken("Molo", {v}); }
    void DiffModus(int m) override { Merken("Diff", {m}); }
    void RegelOptionen(bool g, bool mit, bool s0, bool sx) override { Merken("182", {g, mit, s0, sx}); }
    void HandjassOptionen(bool i, bool m) override { Merken("HII", {i, m}); }
    void SidiOptionen(bool s, bool b) override { Merken("SID", {s, b}); }
    void WeisRegeln(bool ab, bool aus) override { Merken("KWW", {ab, aus}); }
    void BestOfStand(const TBestOfStand& s) override {
        Stand = s;
        ++Staende;
    }
    void SpielAbgebrochen(const std::string& name) override { Regeln.push_back("Abbruch " + name); }
    std::string PositionsName(int p) override { return "P" + std::to_string(p); }
    void InfoKanalSenden(const std::string& t, int) override { Infos.push_back(t); }
};

struct TOptionenTisch {
    TVierer V;
    std::array<TOptionenUmgebung, 4> U;
    std::vector<std::unique_ptr<TNetzOptionen>> O;
    std::array<std::size_t, 4> Gelesen{};

    TOptionenTisch() {
        V.Aufbauen();
        for (int i = 0; i < 4; ++i) O.push_back(std::make_unique<TNetzOptionen>(V.Tische[i]->Tcp, U[i]));
    }
    void Laufen() {
        V.Zustellen(Gelesen, [&](int i, const auto& z) { O[i]->MeldungVerarbeiten(z.Meldung); });
    }
    TTcp& Tcp(int i) { return V.Tische[i]->Tcp; }
    int Programm(int sitz) const { return V.ProgrammAmSitz(sitz); }
};

TEST(NetzOptionen, EveryClientTakesTheOrganisersRulesAsTheirMessagesCarryThem) {
    TOptionenTisch t;
    struct TFall {
        int Meldung;
        std::string Text, Erwartet;
    } faelle[] = {
        {MeldungSchellenOption, "1", "Schellen 1"},
        {MeldungSchellenOption, "x", "Schellen 0"},
        {MeldungTurnierCoiffeur, "101", "TurCoiff 1 0 1"},
        {MeldungCoiffZeitLimite, "20", "CoiffZeit 20"},
        {MeldungCoiffZeitLimite, "zwanzig", "CoiffZeit 0"},
        {MeldungCoiffZeitLimite, "99999", "CoiffZeit 0"},
        {MeldungMoloWeisen, "0", "Molo 0"},
        {MeldungDiffModus, "2", "Diff 2"},
        {MeldungDiffModus, "7", "Diff 0"},
        {MeldungRegelOptionen, "110", "182 1 1 1 0"},
        // Without the Sticheln digits only the lead rule changes.
        {MeldungRegelOptionen, "1", "182 1 0 0 0"},
        {MeldungWort, "HII01", "HII 0 1"},
        {MeldungWort, "SID1&", "SID 1 0"},
        {MeldungWort, "SID0&1", "SID 0 1"},
        {MeldungWort, "KWW1&0", "KWW 1 0"},
    };
    std::vector<std::string> erwartet;
    for (const auto& f : faelle) {
        EXPECT_TRUE(t.O[0]->SendeOption(f.Meldung, f.Text)) << f.Text;
        erwartet.push_back(f.Erwartet);
    }
    // A "HII" too short changes nothing; other codes are not these messages.
    EXPECT_TRUE(t.O[0]->SendeOption(MeldungWort, "HII1"));
    EXPECT_FALSE(t.O[0]->SendeOption(MeldungWort, "MWK11"));
    EXPECT_FALSE(t.O[0]->SendeOption(82, "MBonus=50"));
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.U[i].Regeln, erwartet) << i;
        EXPECT_EQ(t.O[i]->Abgewiesen, 0) << i;
    }
    EXPECT_TRUE(t.U[0].Regeln.empty());
}

TEST(NetzOptionen, ARuleFromAClientOrClaimedOnAClientsLineIsRefused) {
    TOptionenTisch t;
    const int c = t.Programm(3);
    // A client does not send rules.
    t.O[c]->SendeOption(MeldungDiffModus, "3");
    // One sent all the same reaches nobody's rules; the organiser refuses it too.
    t.Tcp(c).SendenAnAlle(MeldungWort, "KWW0&1");
    t.Tcp(c).SendenAnAlle(MeldungMoloWeisen, "0");
    t.Laufen();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.U[i].Regeln.empty()) << i;
    // The link itself stops a rule code from a client; the word reaches the programs, which refuse it.
    EXPECT_EQ(t.Tcp(0).AbgewieseneMeldungen, 1);
    EXPECT_EQ(t.O[0]->Abgewiesen, 1);
    // A message naming seat 1 as its sender that did not come from the organiser: the link keeps
    // the line's seat; handed to the program directly it is refused by seat.
    t.O[c]->MeldungVerarbeiten(MeldungBauen(2, MeldungSchellenOption, "1"));
    EXPECT_TRUE(t.U[c].Regeln.empty());
}

TEST(NetzOptionen, TheBestOfWinsLandAtThePositionsOfTheSeatsThatWonThem) {
    TOptionenTisch t;
    // The organiser's team (positions 1 and 3) won two games of five, the other one.
    TBestOfStand stand;
    stand.SpieleProMatch = 5;
    stand.Siege = {0, 2, 1, 2, 1};
    t.O[0]->SendeBestOfStand(stand);
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        ASSERT_EQ(t.U[i].Staende, 1) << i;
        EXPECT_EQ(t.U[i].Stand.SpieleProMatch, 5);
        for (int sitz = 1; sitz <= 4; ++sitz)
            EXPECT_EQ(t.U[i].Stand.Siege[t.Tcp(i).SitzPosition[sitz]],
                      stand.Siege[t.Tcp(0).SitzPosition[sitz]])
                << i << " seat " << sitz;
        EXPECT_FALSE(t.U[i].Stand.MatchZuEnde);
    }
    // The table window's text by position goes out the same way.
    EXPECT_TRUE(t.O[0]->SendeOption(MeldungBestOfStand, "3&1&0&1&0&1&"));
    t.Laufen();
    const int c = t.Programm(2);
    EXPECT_EQ(t.U[c].Stand.SpieleProMatch, 3);
    EXPECT_TRUE(t.U[c].Stand.MatchZuEnde);
    EXPECT_EQ(t.U[c].Stand.Siege[t.Tcp(c).SitzPosition[1]], 1);
    // More wins than games, or no number of games: refused.
    for (const char* arg : {"3&4&0&4&0&0&", "x&0&0&0&0&0&", "0&0&0&0&0&0&"})
        t.O[c]->MeldungVerarbeiten(MeldungBauen(1, MeldungBestOfStand, arg));
    EXPECT_EQ(t.U[c].Staende, 2);
    EXPECT_EQ(t.O[c]->Abgewiesen, 3);
}

TEST(NetzOptionen, ASeatsAbortEndsTheGameOnEveryOtherProgramWithItsName) {
    TOptionenTisch t;
    const int c = t.Programm(4);
    t.O[c]->SendeSpielAbgebrochen();
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        if (i == c) {
            EXPECT_TRUE(t.U[i].Regeln.empty());
            continue;
        }
        EXPECT_EQ(t.U[i].Regeln,
                  std::vector<std::string>{"Abbruch P" + std::to_string(t.Tcp(i).SitzPosition[4])})
            << i;
    }
}

}  // namespace
}  // namespace duzo::network::test
