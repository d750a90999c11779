// The round's common ground on four links in memory: the game and round each seat dealt, the
// organiser's random Differenzler suit bound to the deal it came with, the trump a seat chose taken
// only for that seat and round, and a client's card line in the organiser's list.

#include "duzo/network/netzrunden.h"

#include <gtest/gtest.h>

#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TRundenUmgebung : TNetzRundenUmgebung {
    std::vector<std::string> Zeilen;
    void KartenKontrolleMerken(const std::string& zeile) override { Zeilen.push_back(zeile); }
    void InfoKanalSenden(const std::string&, int) override {}
};

struct TRundenTisch {
    TVierer V;
    std::array<TRundenUmgebung, 4> U;
    std::vector<std::unique_ptr<TNetzRunden>> R;
    std::array<std::size_t, 4> Gelesen{};

    TRundenTisch() {
        for (int i = 0; i < 4; ++i) R.push_back(std::make_unique<TNetzRunden>(V.Tische[i]->Tcp, U[i]));
        V.Aufbauen();
        // The organiser tells the clients who is connected (its timer does so at a real table).
        for (int sitz = 1; sitz <= 4; ++sitz) Tcp(0).SitzVerbundenAktualisieren(sitz);
        Laufen();
    }
    void Laufen() {
        V.Zustellen(Gelesen, [&](int i, const auto& z) { R[i]->MeldungVerarbeiten(z.Meldung); });
    }
    TTcp& Tcp(int i) { return V.Tische[i]->Tcp; }
    // The organiser deals round r (its own deal noted as its service does).
    void Geben(int runde) {
        R[0]->DealDerRunde(runde);
        Tcp(0).SendenAnAlle(68, "0123 RUNDE=" + std::to_string(runde));
        Laufen();
    }
    int Abgewiesen() const {
        int n = 0;
        for (const auto& r : R) n += r->Abgewiesen;
        return n;
    }
};

TEST(NetzRunden, TheRandomSuitBelongsToTheDealItCameWithAndOnlyTheOrganiserDrawsIt) {
    TRundenTisch t;
    t.R[0]->SendeZufallsStart(2);
    t.Geben(1);
    // Round 2's deal came without a suit.
    t.Geben(2);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.R[i]->ZufallsTrumpf(1), 2) << i;
        EXPECT_EQ(t.R[i]->ZufallsTrumpf(2), -1) << i;
        EXPECT_EQ(t.R[i]->ZufallsTrumpf(11), -1) << i;
    }
    // A client neither sends one nor is believed when its line carries one.
    t.R[1]->SendeZufallsStart(1);
    t.Tcp(2).SendenAnAlle(MeldungZufallsTrumpf, "3");
    t.Geben(3);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t.R[i]->ZufallsTrumpf(3), -1) << i;
}

TEST(NetzRunden, AChosenTrumpCountsOnlyForTheSeatWhoseLineSentItOnceInTheRoundOfTheDeal) {
    TRundenTisch t;
    const int c = t.V.ProgrammAmSitz(3);
    t.Geben(1);
    t.R[static_cast<std::size_t>(c)]->SendeDiffTrumpf(1, 4);
    // A second one of the same round is refused.
    t.R[static_cast<std::size_t>(c)]->SendeDiffTrumpf(1, 1);
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        if (i == c) continue;
        const int p3 = t.Tcp(i).SitzPosition[3], p2 = t.Tcp(i).SitzPosition[2];
        EXPECT_EQ(t.R[i]->DiffTrumpf(1, p3), 4) << i;
        // Seat 3's line does not speak for seat 2, and the trump is of round 1 only.
        EXPECT_EQ(t.R[i]->DiffTrumpf(1, p2), 9) << i;
        EXPECT_EQ(t.R[i]->DiffTrumpf(2, p3), 9) << i;
    }
    EXPECT_EQ(t.Abgewiesen(), 3);
    // The next deal: a new choice is taken.
    t.Geben(2);
    t.R[static_cast<std::size_t>(c)]->SendeDiffTrumpf(1, 0);
    t.Laufen();
    EXPECT_EQ(t.R[0]->DiffTrumpf(2, t.Tcp(0).SitzPosition[3]), 0);
}

TEST(NetzRunden, TheFirstCardWaitsForEveryConnectedSeatToHaveDealtThisGamesRound) {
    TRundenTisch t;
    const int d = t.V.ProgrammAmSitz(4);
    for (int i = 0; i < 4; ++i)
        if (i != d) t.R[static_cast<std::size_t>(i)]->SendeSpielUndRunde(7, 1);
    t.Laufen();
    // Each program waits for the others only (seat 4's own deal is its own business).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.R[i]->NichtGleich(7, 1), (i == d ? std::vector<int>{} : std::vector<int>{4})) << i;
    // The last game's round 1, or this game's round 2, is not this game's round 1.
    t.R[static_cast<std::size_t>(d)]->SendeSpielUndRunde(6, 1);
    t.Laufen();
    EXPECT_EQ(t.R[0]->NichtGleich(7, 1), std::vector<int>{4});
    t.R[static_cast<std::size_t>(d)]->SendeSpielUndRunde(7, 2);
    t.Laufen();
    EXPECT_EQ(t.R[0]->NichtGleich(7, 1), std::vector<int>{4});
    t.R[static_cast<std::size_t>(d)]->SendeSpielUndRunde(7, 1);
    t.Laufen();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.R[i]->NichtGleich(7, 1).empty()) << i;
    // The blanks of the game field are the wire's: 14 characters, then the round.
    t.Tcp(1).SendenAnAlle(MeldungSpielUndRunde, "12345678901234567");
    t.Tcp(1).SendenAnAlle(MeldungSpielUndRunde, "7");
    t.Laufen();
    EXPECT_GT(t.Abgewiesen(), 0);
}

TEST(NetzRunden, AClientsCardLineReachesOnlyTheOrganiserAndOnlyInItsForm) {
    TRundenTisch t;
    t.R[1]->SendeKartenKontrolle("KARTE_R3_A5=27");
    // Nothing else rides on the word: not another key, not a line end, not a card beyond the pack.
    t.R[2]->SendeKartenKontrolle("KARTE_R3_A5=29");
    t.Tcp(2).Senden(TTcp::ServerSitz, MeldungWort, "KASVERTEILUNG_R4=0102");
    t.Tcp(3).Senden(TTcp::ServerSitz, MeldungWort, "KASKARTE_R3_A6=12\nSpielBeendet=1");
    // The organiser's own card is in its list already.
    t.R[0]->SendeKartenKontrolle("KARTE_R3_A7=11");
    t.Laufen();
    EXPECT_EQ(t.U[0].Zeilen, std::vector<std::string>{"KARTE_R3_A5=27"});
    EXPECT_EQ(t.R[0]->Abgewiesen, 2);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(t.U[i].Zeilen.empty()) << i;
}

}  // namespace
}  // namespace duzo::network::test
