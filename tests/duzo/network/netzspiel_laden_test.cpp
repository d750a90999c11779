// The networked game's resumption exchange and the cards' second chances, on four links in
// memory: the organiser's load reaches every client in order and ends once every seat named in
// the list has rebuilt the game; a missing card is asked for again and answered only by the
// organiser or its owner; a card's fast copy through the online clients is taken from its owner
// only, for this table's game only.

#include <gtest/gtest.h>

#include <algorithm>

#include "duzo/network/netzspiel.h"
#include "tests/duzo/network/netzspielattrappe.h"
#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TUmgebung : TSpielUmgebung, TNetzLadenUmgebung {
    TUmgebung() { AktuelleRunde = 3; }
    TUhrWert* Uhr = nullptr;
    TNetzSpiel* S = nullptr;
    int NamenAnzahl = 4;
    bool Antwortet = true, Online = true;
    std::string Kennung = "T42";
    std::vector<std::string> Liste, Schritte, AnOnline;
    int Geladen = 0;

    std::uint32_t TickZahl() override { return Uhr->Jetzt; }
    void SpielLadenBeginnt() override { Schritte.push_back("LSP"); }
    void AblaufcodeUebernehmen(std::vector<std::string> z) override {
        Liste = std::move(z);
        Schritte.push_back("SAC");
    }
    void SpielDatenLaden(int id) override {
        Schritte.push_back("laden");
        if (Antwortet) S->SpielDatenGeladen(id);
    }
    int TCPNamenAnzahl() override { return NamenAnzahl; }
    void FrueheresSpielGeladen() override { ++Geladen; }
    bool OnlineVerbunden() override { return Online; }
    void AnOnlineClient(const std::string& t) override { AnOnline.push_back(t); }
    std::string OnlineSpielKennung() override { return Kennung; }
};

struct TTisch4 {
    TVierer V;
    std::array<TUmgebung, 4> U;
    std::vector<std::unique_ptr<TNetzSpiel>> S;
    std::array<std::size_t, 4> Gelesen{};
    // May hold a delivered message back from a program (program index, message): true drops it.
    std::function<bool(int, const NEWmeldtype&)> Weglassen;

    TTisch4() {
        V.Aufbauen();
        for (int i = 0; i < 4; ++i) {
            S.push_back(std::make_unique<TNetzSpiel>(V.Tische[i]->Tcp, U[i]));
            U[i].Uhr = &V.Uhr;
            U[i].S = S.back().get();
            S.back()->LadenUmgebungSetzen(U[i]);
        }
    }
    void Laufen() {
        V.Zustellen(Gelesen, [&](int i, const auto& z) {
            if (!Weglassen || !Weglassen(i, z.Meldung))
                S[i]->MeldungVerarbeiten(z.Meldung, z.Leitung, z.Steuer);
        });
    }
    TTcp& Tcp(int i) { return V.Tische[i]->Tcp; }
    int Programm(int sitz) const { return V.ProgrammAmSitz(sitz); }
};

// Once every seat started, the organiser tells its online client (with the virtual-server flag)
// and each client that took the organiser's word tells its own.
TEST(NetzSpielLaden, TheStartIsConfirmedToEachOnlineClient) {
    TTisch4 t;
    t.S[0]->ServerWaehltSpiel(15, -1, "20261216-030000-Ursula", 4711);
    t.Laufen();
    for (int i = 1; i < 4; ++i) t.S[i]->SendeSpielGestartet();
    t.Laufen();
    auto hat = [&](int i, const std::string& wort) {
        const auto& a = t.U[static_cast<std::size_t>(i)].AnOnline;
        return std::count(a.begin(), a.end(), wort);
    };
    // The organiser tells its client as it sends that all have started; each client once on hearing it.
    EXPECT_EQ(hat(0, "STARTKNOPF OK&0"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hat(i, "KVSTKN OK"), 1) << i;
}

TEST(NetzSpielLaden, TheLoadReachesEveryClientInOrderAndEndsOnceEveryNamedSeatHasLoaded) {
    TTisch4 t;
    const std::vector<std::string> liste{"KVCODE=20261216-060000-Ursula", "TCPNamen1=Ursula", "Modus=13"};
    t.V.Uhr.Jetzt = 3'000'123;
    t.S[0]->SendeSpielLaden();
    t.S[0]->SendeSpielDatensaetze(liste);
    t.S[0]->LadenStarten();
    EXPECT_EQ(t.S[0]->LadeId, 3'000'123 % 1000000 + 1);
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.U[i].Schritte, (std::vector<std::string>{"LSP", "SAC", "laden"})) << i;
        EXPECT_EQ(t.U[i].Liste, liste) << i;
        EXPECT_EQ(t.U[i].Geladen, 1) << i;
    }
    EXPECT_EQ(t.U[0].Geladen, 1);
    EXPECT_EQ(t.S[0]->LadeStand, (std::array<int, 5>{0, 124, 124, 124, 124}));
    // A repeated "CGO" of the load, or one of another load, changes nothing; nor does a client's
    // repeated "SLO". Another word goes first each time: a line does not send the same message
    // twice in a row, so the repeat is a packet of its own.
    t.Tcp(0).SendenAnAlle(MeldungWort, "TST1");
    t.S[0]->SendeWiederaufnahmeCGO(124);
    t.S[0]->SendeWiederaufnahmeCGO(55);
    for (int i = 1; i < 4; ++i) {
        t.Tcp(i).SendenAnAlle(MeldungWort, "TST" + std::to_string(i));
        t.S[i]->SendeWiederaufnahmeSLO(124);
    }
    const auto zeilen = t.V.Tische[1]->U.Zugestellt.size();
    t.Laufen();
    EXPECT_GT(t.V.Tische[1]->U.Zugestellt.size(), zeilen + 2) << "the repeats went out";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.U[i].Geladen, 1) << i;
}

TEST(NetzSpielLaden, AThreeSeatTableFinishesAfterTwoClientsAndOnlyTheOrganiserMayLoad) {
    TTisch4 t;
    for (auto& u : t.U) u.NamenAnzahl = 3;
    const int stumm = t.Programm(4);
    t.U[stumm].Antwortet = false;
    t.S[0]->LadenStarten();
    t.Laufen();
    EXPECT_EQ(t.U[0].Geladen, 1);
    // The silent client continues too: the organiser's "CGO" names the load it rebuilt.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t.U[i].Geladen, 1) << i;
    // Without all its seats the organiser keeps waiting.
    TTisch4 w;
    w.U[w.Programm(3)].Antwortet = false;
    w.S[0]->LadenStarten();
    w.Laufen();
    EXPECT_EQ(w.U[0].Geladen, 0);
    // A client's load words are not taken.
    const int client = w.Programm(2);
    w.Tcp(client).SendenAnAlle(MeldungWort, "LSP");
    w.Tcp(client).SendenAnAlle(MeldungWort, "DUB77");
    w.Laufen();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(w.U[i].Schritte, (std::vector<std::string>{"laden"})) << i;
}

TEST(NetzSpielLaden, AMissingCardIsAskedForAfterTenSecondsAndTheOrganiserResendsIt) {
    TTisch4 t;
    const int drei = t.Programm(3), zwei = t.Programm(2);
    const int p3 = t.Tcp(zwei).SitzPosition[3];
    // Seat 2's program never gets seat 3's cards of trick 2.
    t.Weglassen = [&](int i, const NEWmeldtype& m) {
        return i == zwei && m.M == MeldungKarte && m.ARG[1] == '2';
    };
    t.S[drei]->SendeKarte(1, 2, 3, 48);
    t.S[drei]->SendeKarte(1, 1, 3, 21);
    t.Laufen();
    t.Weglassen = nullptr;
    ASSERT_EQ(t.S[zwei]->Karte(p3, 2, 3), 0);
    t.S[zwei]->KarteGenommen();
    auto anfragen = [&](int stich) {
        t.S[zwei]->KarteNachfordern(3, stich, p3, t.U[zwei].Nummer);
        t.Laufen();
    };
    auto kar = [&] { return static_cast<int>(t.V.Tische[0]->Texte(MeldungWort).size()); };
    const int vorher = kar();
    t.V.Uhr.Jetzt += 10000;
    anfragen(2);
    EXPECT_EQ(kar(), vorher) << "not before 10 s";
    t.V.Uhr.Jetzt += 1;
    anfragen(1);
    EXPECT_EQ(kar(), vorher) << "never for the first trick";
    anfragen(2);
    EXPECT_EQ(kar(), vorher + 1);
    EXPECT_EQ(t.S[zwei]->Karte(p3, 2, 3), 48);
    anfragen(2);
    EXPECT_EQ(kar(), vorher + 1) << "a second request waits another 10 s";
    // A request for another game's card is not answered; a client does not answer for another seat.
    t.U[zwei].Nummer = 8;
    t.V.Uhr.Jetzt += 20000;
    const auto karten = t.V.Tische[zwei]->Texte(MeldungKarte).size();
    anfragen(2);
    EXPECT_EQ(t.V.Tische[zwei]->Texte(MeldungKarte).size(), karten);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.S[i]->Abgewiesen, 0) << i;
}

TEST(NetzSpielLaden, ALostDealIsAskedForAfterFiveSecondsAndSentAgainToTheAskingSeatOnly) {
    TTisch4 t;
    const int zwei = t.Programm(2), drei = t.Programm(3);
    // Seat 2's program never gets round 4's deal.
    t.Weglassen = [&](int i, const NEWmeldtype& m) { return i == zwei && m.M == MeldungVerteilung; };
    t.S[0]->SendeVerteilung("1 2 3", 4);
    t.Laufen();
    t.Weglassen = nullptr;
    ASSERT_EQ(t.S[zwei]->Verteilung(4), "");
    // (The line would not send the very message it sent last once more.)
    t.Tcp(0).SendenAnAlle(MeldungStatusText, "STweiter");
    t.Laufen();
    const auto deals = [&](int i) { return t.V.Tische[i]->Texte(MeldungVerteilung).size(); };
    const auto beiDrei = deals(drei);
    const auto fragen = [&](int runde) {
        t.S[zwei]->SendeRundenAnfrage(runde);
        t.Laufen();
    };
    fragen(4);
    t.V.Uhr.Jetzt += 4999;
    fragen(4);
    EXPECT_EQ(t.S[zwei]->Verteilung(4), "") << "not before 5 s of waiting";
    t.V.Uhr.Jetzt += 1;
    fragen(4);
    EXPECT_EQ(t.S[zwei]->Verteilung(4), "1 2 3 RUNDE=4");
    EXPECT_EQ(deals(drei), beiDrei) << "only the asking seat gets it";
    // Once the deal is there nothing is asked any more.
    const auto worte = t.V.Tische[0]->Texte(MeldungWort).size();
    t.V.Uhr.Jetzt += 60000;
    fragen(4);
    EXPECT_EQ(t.V.Tische[0]->Texte(MeldungWort).size(), worte);
    // Round 14 shares round 4's store but is another round: not answered with round 4's deal; nor
    // is a round never dealt.
    const auto beiZwei = deals(zwei);
    for (const char* runde : {"14", "5", "x"})
        t.Tcp(zwei).Senden(TTcp::ServerSitz, MeldungWort, std::string("KRV") + runde);
    t.Laufen();
    EXPECT_EQ(deals(zwei), beiZwei);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.S[i]->Abgewiesen, 0) << i;
    // Only the organiser answers.
    t.Tcp(zwei).Senden(3, MeldungWort, "KRV4");
    t.Laufen();
    EXPECT_EQ(t.S[drei]->Abgewiesen, 1);
}

TEST(NetzSpielLaden, AFastCopyIsTakenOnlyFromTheCardsOwnerForThisTablesGame) {
    TTisch4 t;
    const int drei = t.Programm(3), zwei = t.Programm(2), vier = t.Programm(4);
    const int p3 = t.Tcp(zwei).SitzPosition[3];
    // Seat 2's program gets no card over the link.
    t.Weglassen = [&](int i, const NEWmeldtype& m) { return i == zwei && m.M == MeldungKarte; };
    auto karte = [&](int stich, int code, int gespielt) {
        t.U[drei].AnOnline.clear();
        t.S[drei]->SendeKarte(1, stich, 3, code, gespielt);
        const auto kopien = t.U[drei].AnOnline;
        t.Laufen();
        return kopien;
    };
    // The 4th and the 35th card of a round go without copies, the 5th and the 34th with them,
    // to the other clients (not to the organiser, whose line carries the card anyway).
    EXPECT_TRUE(karte(1, 21, 4).empty());
    EXPECT_TRUE(karte(9, 22, 35).empty());
    EXPECT_EQ(karte(8, 23, 34).size(), 2u);
    const auto kopien = karte(2, 48, 5);
    ASSERT_EQ(kopien.size(), 2u);
    const std::string name3 = t.Tcp(drei).SitzNamen[3], name2 = t.Tcp(drei).SitzNamen[2];
    std::string text;
    for (const auto& k : kopien)
        if (k.rfind("fast3&" + name3 + "&" + name2 + "&T42&", 0) == 0) text = k.substr(6);
    ASSERT_FALSE(text.empty()) << kopien[0];
    ASSERT_EQ(t.S[zwei]->Karte(p3, 2, 3), 0);
    // Another game id, or a copy for another player, is not taken; the copy alone brings the card.
    t.U[zwei].Kennung = "T43";
    EXPECT_FALSE(t.S[zwei]->SchnellKopieEmpfangen(text));
    t.U[zwei].Kennung = "T42";
    EXPECT_FALSE(t.S[vier]->SchnellKopieEmpfangen(text));
    EXPECT_TRUE(t.S[zwei]->SchnellKopieEmpfangen(text));
    EXPECT_EQ(t.S[zwei]->Karte(p3, 2, 3), 48);
    // A copy that names another sender than the message's is refused.
    const std::string fremd = t.Tcp(drei).SitzNamen[4] + text.substr(name3.size());
    EXPECT_FALSE(t.S[zwei]->SchnellKopieEmpfangen(fremd));
    // Within 20 s after a resend no copy goes out; afterwards they come back by themselves.
    t.Tcp(0).SendenAnAlle(MeldungWort, "KKR", true);
    t.Laufen();
    t.V.Uhr.Jetzt += 19999;
    EXPECT_TRUE(karte(3, 12, 9).empty());
    t.V.Uhr.Jetzt += 2;
    EXPECT_EQ(karte(4, 13, 13).size(), 2u);
    // Without the online client nothing goes that way.
    t.U[drei].Online = false;
    EXPECT_TRUE(karte(5, 14, 17).empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.S[i]->Abgewiesen, 0) << i;
}

}  // namespace
}  // namespace duzo::network::test
