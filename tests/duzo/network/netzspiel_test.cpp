// The networked game on four links in memory: the organiser's choice starts the same variant on
// every client once, the start confirmations end in "Alle sind bereit.", deals, cards and trump
// announcements reach the other seats' tables at the right positions, and a decision that does
// not belong to its sender, the game, or comes a second time is ignored.

#include "duzo/network/netzspiel.h"

#include <gtest/gtest.h>

#include "tests/duzo/network/netzspielattrappe.h"
#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TNetzTisch {
    TVierer V;
    std::array<TSpielUmgebung, 4> U;
    std::vector<std::unique_ptr<TNetzSpiel>> S;
    std::array<std::size_t, 4> Gelesen{};

    TNetzTisch() {
        V.Aufbauen();
        for (int i = 0; i < 4; ++i) S.push_back(std::make_unique<TNetzSpiel>(V.Tische[i]->Tcp, U[i]));
    }
    // The links run, and each program's game takes the messages its link delivered.
    void Laufen() {
        V.Zustellen(Gelesen,
                    [&](int i, const auto& z) { S[i]->MeldungVerarbeiten(z.Meldung, z.Leitung, z.Steuer); });
    }
    TTcp& Tcp(int i) { return V.Tische[i]->Tcp; }
    // The program at the link seat.
    int Programm(int sitz) const { return V.ProgrammAmSitz(sitz); }
};

TEST(NetzSpiel, TheOrganisersChoiceStartsTheVariantOnEveryClientOnceAndAllConfirm) {
    TNetzTisch t;
    t.S[0]->ServerWaehltSpiel(15, -1, "20261216-030000-Ursula", 4711);
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.U[i].Gestartet, std::vector<int>{15}) << i;
        EXPECT_EQ(t.U[i].Code, "20261216-030000-Ursula");
        EXPECT_EQ(t.U[i].Turnier, -1);
    }
    EXPECT_TRUE(t.U[0].Gestartet.empty());
    // The same start again (same tick) starts nothing; an unreadable number neither.
    t.Tcp(0).SendenAnAlle(MeldungVariante, "15 4711");
    t.Tcp(0).SendenAnAlle(MeldungVariante, "x 4712");
    t.Laufen();
    EXPECT_EQ(t.U[1].Gestartet.size(), 1u);

    // Two clients confirm: the organiser and the clients wait for the third by name.
    const int letzter = t.Programm(2);
    for (int i = 1; i < 4; ++i)
        if (i != letzter) t.S[i]->SendeSpielGestartet();
    t.Laufen();
    const int p = t.Tcp(0).SitzPosition[2];
    EXPECT_EQ(t.U[0].Status, "Wir warten alle auf " + t.U[0].Namen[p] + ".");
    EXPECT_EQ(t.U[1].Status, t.U[0].Status);
    EXPECT_EQ(t.U[0].NamenBox, 0);
    // A confirmation for another game counter changes nothing.
    t.Tcp(letzter).Senden(1, MeldungSpielGestartet, "8");
    t.Laufen();
    EXPECT_EQ(t.U[0].NamenBox, 0);
    t.S[letzter]->SendeSpielGestartet();
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.U[i].NamenBox, 1) << i;
        EXPECT_TRUE(t.S[i]->AlleGestartet) << i;
        // Only the organiser starts a board game, once.
        EXPECT_EQ(t.U[i].BrettStarts, i == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(t.U[0].Status, "Alle sind bereit.");
}

TEST(NetzSpiel, DealsCardsAndTrumpReachTheOtherTablesAtTheirPositions) {
    TNetzTisch t;
    t.S[0]->SendeVerteilung("deal-text", 3);
    t.Laufen();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t.S[i]->Verteilung(3), "deal-text RUNDE=3") << i;
    EXPECT_EQ(t.S[0]->Verteilung(3), "deal-text RUNDE=3");
    // A client's deal is nobody's, even sent straight onto the link.
    t.S[1]->SendeVerteilung("falsch", 4);
    t.Tcp(1).SendenAnAlle(MeldungVerteilung, "falsch RUNDE=4");
    t.Laufen();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.S[i]->Verteilung(4), "") << i;
    // A deal without its round is the next round's.
    for (auto& u : t.U) u.AktuelleRunde = 4;
    t.Tcp(0).SendenAnAlle(MeldungVerteilung, "ohne");
    t.Laufen();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t.S[i]->Verteilung(5), "ohne") << i;

    // Seat 3 plays the Ass of Schaufel in trick 2 of round 12: every other program has it at the
    // position where seat 3 sits on its screen.
    const int drei = t.Programm(3);
    for (auto& u : t.U) u.AktuelleRunde = 12;
    t.S[drei]->SendeKarte(1, 2, 12, 48);
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        const int p = t.Tcp(i).SitzPosition[3];
        EXPECT_EQ(t.S[i]->Karte(p, 2, 12), 48) << i;
        EXPECT_EQ(t.S[i]->Karte(p, 3, 12), 0) << i;
    }
    const auto texte = t.V.Tische[0]->Texte(MeldungKarte);
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.back(),
              "3:3272"
              "48X48");

    // A trump announcement of the organiser's seat, for this game's round key.
    t.S[0]->SendeTrumpfAnsage(1, 2, 7012, 0);
    t.Laufen();
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(t.U[i].Ansagen,
                  std::vector<std::string>{std::to_string(t.Tcp(i).SitzPosition[1]) + ":2:0:7012"});
    // Only the seats this program plays send: a remote position's decision stays unsent.
    t.S[1]->SendeTrumpfAnsage(2, 4, 7012, 0);
    t.Laufen();
    EXPECT_EQ(t.U[0].Ansagen.size(), 0u);
}

// Messages as the organiser relays them to a client: a decision counts only from its own seat (or
// the organiser), for the current game, once, with a readable card.
TEST(NetzSpiel, ADecisionThatIsNotTheSendersOrNotThisGamesOrASecondOneIsIgnored) {
    TNetzTisch t;
    const int c = t.Programm(4);
    TNetzSpiel& s = *t.S[c];
    auto meldung = [](int v, int code, const std::string& arg) {
        NEWmeldtype m = MeldungBauen(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(code), arg);
        m.A = 4;
        return m;
    };
    const int p2 = t.Tcp(c).SitzPosition[2];
    struct TFall {
        int V;
        std::string Arg;
        const char* Grund;
    };
    const TFall abgewiesen[] = {
        {3,
         "21"
         "7211"
         "X11",
         "seat 3 sends seat 2's card"},
        {2,
         "21"
         "8211"
         "X11",
         "another game counter"},
        {2,
         "21"
         "7211"
         "X12",
         "the two card codes differ"},
        {2,
         "21"
         "7259"
         "X59",
         "no such card"},
        {2,
         "2172"
         "X11",
         "no round digit"},
        {4,
         "41"
         "7211"
         "X11",
         "a card for this program's own seat"},
        {2,
         "5172"
         "11X11",
         "no such seat"},
    };
    for (const auto& f : abgewiesen) {
        const int vorher = s.Abgewiesen;
        s.MeldungVerarbeiten(meldung(f.V, MeldungKarte, f.Arg), 1, false);
        EXPECT_EQ(s.Abgewiesen, vorher + 1) << f.Grund;
        EXPECT_EQ(s.Karte(p2, 1, 2), 0) << f.Grund;
    }
    // The card itself, then a copy (stored once, not refused), then another card for that trick.
    s.MeldungVerarbeiten(meldung(2, MeldungKarte,
                                 "21"
                                 "7211"
                                 "X11"),
                         1, false);
    EXPECT_EQ(s.Karte(p2, 1, 2), 11);
    const int vorher = s.Abgewiesen;
    s.MeldungVerarbeiten(meldung(2, MeldungKarte,
                                 "21"
                                 "7211"
                                 "X11"),
                         1, false);
    EXPECT_EQ(s.Abgewiesen, vorher);
    s.MeldungVerarbeiten(meldung(2, MeldungKarte,
                                 "21"
                                 "7212"
                                 "X12"),
                         1, false);
    EXPECT_EQ(s.Abgewiesen, vorher + 1);
    EXPECT_EQ(s.Karte(p2, 1, 2), 11);
    // Ten rounds later the same digit names a new round: its card is taken, the old one is not read.
    t.U[c].AktuelleRunde = 12;
    s.MeldungVerarbeiten(meldung(2, MeldungKarte,
                                 "21"
                                 "7214"
                                 "X14"),
                         1, false);
    EXPECT_EQ(s.Karte(p2, 1, 12), 14);
    EXPECT_EQ(s.Karte(p2, 1, 2), 0);
    // The organiser plays the seats no program sits at.
    s.MeldungVerarbeiten(meldung(1, MeldungKarte,
                                 "31"
                                 "7213"
                                 "X13"),
                         1, false);
    EXPECT_EQ(s.Karte(t.Tcp(c).SitzPosition[3], 1, 12), 13);

    // Trump announcements: another seat's, another game's, and a trump outside the modes.
    for (const auto& [v, arg] : std::vector<std::pair<int, std::string>>{
             {3, "22*7001*0*"}, {2, "22*8001*0*"}, {2, "299*7001*0*"}, {2, "2x*7001*0*"}}) {
        const int a = s.Abgewiesen;
        s.MeldungVerarbeiten(meldung(v, MeldungTrumpfAnsage, arg), 1, false);
        EXPECT_EQ(s.Abgewiesen, a + 1) << arg;
    }
    EXPECT_TRUE(t.U[c].Ansagen.empty());
    s.MeldungVerarbeiten(meldung(2, MeldungTrumpfAnsage, "28*7001*0*"), 1, false);
    EXPECT_EQ(t.U[c].Ansagen, std::vector<std::string>{std::to_string(p2) + ":8:0:7001"});
}

}  // namespace
}  // namespace duzo::network::test

namespace duzo::network::test {
namespace {

// A networked Differenzler round: each program announces for its own seat, the organiser waits by
// name for the missing ones and then publishes all four; every other program takes them at the
// positions where those seats sit on its screen. An announcement counts once, from its own seat.
TEST(NetzSpielArten, TheOrganiserPublishesTheAnnouncementsOnceEverySeatHasAnnounced) {
    TNetzTisch t;
    for (auto& u : t.U) u.ArtModus = 0;
    const int zwei = t.Programm(2), drei = t.Programm(3), vier = t.Programm(4);
    t.S[zwei]->SendeDiffAnsage(1, 52);
    t.S[drei]->SendeDiffAnsage(1, 33);
    t.S[0]->SendeDiffAnsage(1, 40);
    t.Laufen();
    const std::string name4 = t.U[0].Namen[t.Tcp(0).SitzPosition[4]];
    EXPECT_EQ(t.U[0].Status, "Wir warten auf die Ansage von " + name4 + ".");
    EXPECT_EQ(t.U[vier].Status, t.U[0].Status);
    EXPECT_TRUE(t.U[zwei].AlleAngesagtFlaggen.empty());

    // Refused: a second announcement of seat 2, seat 3 speaking for seat 4, a client publishing.
    const int vorher = t.S[0]->Abgewiesen;
    t.Tcp(zwei).Senden(1, MeldungDiffAnsageAnServer, "260");
    t.Tcp(drei).Senden(1, MeldungDiffAnsageAnServer, "470");
    t.Laufen();
    EXPECT_EQ(t.S[0]->Abgewiesen, vorher + 2);
    t.Tcp(zwei).SendenAnAlle(MeldungDiffAnsage, "399");
    t.Laufen();
    EXPECT_EQ(t.U[vier].DiffAnsagen[t.Tcp(vier).SitzPosition[3]], -1);

    t.S[vier]->SendeDiffAnsage(1, 25);
    t.Laufen();
    const int ansage[5] = {0, 40, 52, 33, 25};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.U[i].AlleAngesagtFlaggen, std::vector<std::string>{"10"}) << i;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const int p = t.Tcp(i).SitzPosition[sitz];
            // The own announcement stands as entered; the others' are taken.
            EXPECT_EQ(t.U[i].DiffAnsagen[p], p == 1 ? -1 : ansage[sitz]) << i << " seat " << sitz;
        }
    }
    // The organiser's game-code items "DIFF" end with the published four.
    ASSERT_GE(t.U[0].DiffZeilen.size(), 4u);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        const int p = t.Tcp(0).SitzPosition[sitz];
        EXPECT_EQ(t.U[0].DiffZeilen[t.U[0].DiffZeilen.size() - 5 + static_cast<std::size_t>(p)],
                  std::to_string(p) + "=" + std::to_string(ansage[sitz]));
    }
    // The next announcement of seat 2 is the next round's: taken again.
    const int a = t.S[0]->Abgewiesen;
    t.S[zwei]->SendeDiffAnsage(1, 61);
    t.Laufen();
    EXPECT_EQ(t.S[0]->Abgewiesen, a);
    // Outside a Differenzler the organiser takes none.
    t.U[0].ArtModus = 7;
    t.S[drei]->SendeDiffAnsage(1, 12);
    t.Laufen();
    EXPECT_EQ(t.S[0]->Abgewiesen, a + 1);
}

// The organiser announces for a seat no program sits at with its own computer.
TEST(NetzSpielArten, TheOrganiserAnnouncesForASeatNobodySitsAt) {
    TNetzTisch t;
    const int vier = t.Programm(4);
    t.Tcp(vier).VerbindungBeenden();
    t.V.Warten(60000);
    const int p4 = t.Tcp(0).SitzPosition[4];
    ASSERT_FALSE(t.Tcp(0).IstPositionVerbunden(p4));
    t.S[t.Programm(2)]->SendeDiffAnsage(1, 50);
    t.S[t.Programm(3)]->SendeDiffAnsage(1, 30);
    t.S[0]->SendeDiffAnsage(1, 20);
    t.Laufen();
    ASSERT_EQ(t.U[0].AlleAngesagtFlaggen.size(), 1u);
    const int zwei = t.Programm(2);
    EXPECT_EQ(t.U[zwei].DiffAnsagen[t.Tcp(zwei).SitzPosition[4]], 40 + p4);
}

// Coiffeurjass: the mode of a third and the Riesenslalom count only from the line of the seat that
// leads (or the organiser), for the round they name, once.
TEST(NetzSpielArten, ASpecialRowsChoiceCountsOnlyFromTheLeadersLineForItsRoundOnce) {
    TNetzTisch t;
    for (auto& u : t.U) u.AktuelleRunde = 4;
    const int drei = t.Programm(3), zwei = t.Programm(2);
    t.S[drei]->SendeDreiMalDrei(4, 1, 5);
    t.S[drei]->SendeRiesenslalom(5, 4, 5);
    t.Laufen();
    const int p3 = t.Tcp(zwei).SitzPosition[3], p4 = t.Tcp(zwei).SitzPosition[4];
    EXPECT_EQ(t.S[zwei]->DreiMalDrei(4, 1, p3), 5);
    // Another seat's third, another third, another round: nothing.
    EXPECT_EQ(t.S[zwei]->DreiMalDrei(4, 1, p4), 9);
    EXPECT_EQ(t.S[zwei]->DreiMalDrei(4, 2, p3), 9);
    EXPECT_EQ(t.S[zwei]->DreiMalDrei(6, 1, p3), 9);
    int start = 0, wechsel = 0;
    EXPECT_FALSE(t.S[zwei]->Riesenslalom(4, p3, start, wechsel));
    ASSERT_TRUE(t.S[zwei]->Riesenslalom(5, p3, start, wechsel));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(wechsel, 5);
    // A second choice for that third of the round, and unreadable ones, are refused.
    const int vorher = t.S[zwei]->Abgewiesen;
    t.S[drei]->SendeDreiMalDrei(4, 1, 6);
    t.Tcp(drei).SendenAnAlle(MeldungDreiMalDrei,
                             "5&4"
                             "0");
    t.Tcp(drei).SendenAnAlle(MeldungRiesenslalom,
                             "7&5"
                             "0");
    t.Laufen();
    EXPECT_EQ(t.S[zwei]->Abgewiesen, vorher + 3);
    EXPECT_EQ(t.S[zwei]->DreiMalDrei(4, 1, p3), 5);
    // The organiser chooses for any seat.
    t.S[0]->SendeDreiMalDrei(4, 2, 7);
    t.Laufen();
    EXPECT_EQ(t.S[zwei]->DreiMalDrei(4, 2, p4), 7);
}

// Sticheln: the bidding waits until every seat reported the round of this game, with the names of
// those still missing; bids, announcements and the trump reach the other tables at the bidder's
// position, only from its own line and for the table's round.
TEST(NetzSpielArten, SticheInBidsWaitForEveryRoundAndCountFromTheirOwnSeat) {
    TNetzTisch t;
    for (auto& u : t.U) {
        u.ArtModus = 1;
        u.AktuelleRunde = 3;
    }
    const int zwei = t.Programm(2), drei = t.Programm(3), vier = t.Programm(4);
    for (int i : {0, zwei, drei}) t.S[i]->SendeRundenStand(3);
    t.Laufen();
    EXPECT_FALSE(t.S[0]->AlleRundeGleich(3));
    const std::string name4 = t.Tcp(0).SitzNamen[4];
    EXPECT_EQ(t.U[0].Status, "Warten auf " + name4 + ". " + t.U[0].Namen[2] + " beginnt mit dem Bieten.");
    // A report of another round does not count.
    t.S[vier]->SendeRundenStand(2);
    t.Laufen();
    EXPECT_FALSE(t.S[0]->AlleRundeGleich(3));
    t.S[vier]->SendeRundenStand(3);
    t.Laufen();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.S[i]->AlleRundeGleich(3)) << i;
    EXPECT_EQ(t.U[0].Status, t.U[0].Namen[2] + " beginnt mit dem Bieten.");

    t.S[zwei]->SendeGebot(1, 5, 3);
    t.S[drei]->SendeGebot(1, 16, 3);
    t.S[zwei]->SendeSticheAnsage(1, 4);
    t.S[drei]->SendeTrumpfWahl(1, 5);
    t.Laufen();
    const int p2 = t.Tcp(vier).SitzPosition[2], p3 = t.Tcp(vier).SitzPosition[3];
    EXPECT_EQ(t.U[vier].Gebote,
              (std::vector<std::string>{std::to_string(p2) + ":1:5", std::to_string(p3) + ":1:16"}));
    EXPECT_EQ(t.U[vier].SticheAnsagen, std::vector<std::string>{std::to_string(p2) + ":4"});
    EXPECT_EQ(t.U[vier].SticheTruempfe, std::vector<std::string>{std::to_string(p3) + ":5"});
    // Refused: another seat's bid, another round's, a bid out of range, another seat's trump.
    const int vorher = t.S[vier]->Abgewiesen;
    t.Tcp(drei).SendenAnAlle(MeldungGebot, "2&6&3");
    t.Tcp(drei).SendenAnAlle(MeldungGebot, "3&6&4");
    t.Tcp(drei).SendenAnAlle(MeldungGebot, "3&12&3");
    t.Tcp(zwei).SendenAnAlle(MeldungTrumpf, "32");
    t.Laufen();
    EXPECT_EQ(t.S[vier]->Abgewiesen, vorher + 4);
    EXPECT_EQ(t.U[vier].Gebote.size(), 2u);
    EXPECT_EQ(t.U[vier].SticheTruempfe.size(), 1u);
}

}  // namespace
}  // namespace duzo::network::test
