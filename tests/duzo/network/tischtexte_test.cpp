// Texts between the players of a linked table: chat lines and messages over the link or through
// the online clients, relayed copies of game messages, the relay between online clients and the
// organiser's answer to a ping request.
#include <gtest/gtest.h>

#include "duzo/network/tischtexte.h"
#include "tests/duzo/network/vierer.h"

using namespace duzo::network;
using namespace duzo::network::test;

namespace {

// One text object stands beside each program of the table: Texte[k] is built on the link and
// surroundings of V.Tische[k], so one index serves both vectors. ObenFenster and Boxen are shared
// by all four programs, which is why a count in Boxen adds up the boxes of the whole table.
struct TischTexte : ::testing::Test {
    TVierer V;
    std::vector<std::unique_ptr<TTischTexte>> Texte;
    int ObenFenster = 0;
    std::vector<std::string> Boxen;

    // The table is linked first, because MitSitz finds a program by its seat and its result is
    // used here unchecked: seats 1 to 4 must all be taken by then. The chats are emptied last, so
    // that a test sees just the lines it caused.
    void SetUp() override {
        V.Aufbauen();
        for (auto& t : V.Tische) {
            auto x = std::make_unique<TTischTexte>(t->Tcp, t->U);
            x->OnlineSpielKennung = [] { return std::string("Ursula-7"); };
            x->AnzahlImmerObenFenster = [this] { return ObenFenster; };
            x->InfoBox = [this](const std::string& b) { Boxen.push_back(b); };
            Texte.push_back(std::move(x));
        }
        for (auto& t : V.Tische)
            for (int s = 1; s <= 4; ++s) t->Tcp.SitzNamen[s] = V.MitSitz(s)->U.EigenerName;
        for (auto& t : V.Tische) t->U.Chat.clear();
    }
    // Delivers the table texts that reached each program to its receiver.
    void Zustellen() {
        // The net runs until quiet before anything is handed over. Messages of another kind are
        // dropped by the clear, and whatever a receiver sends during the loop waits for the next
        // call.
        V.Alles();
        for (std::size_t k = 0; k < V.Tische.size(); ++k) {
            for (const auto& z : V.Tische[k]->U.Zugestellt)
                if (z.Meldung.M == MeldungTischText) Texte[k]->TischTextEmpfangen(z.Meldung.V, z.Meldung.ARG);
            V.Tische[k]->U.Zugestellt.clear();
        }
    }
    // An unknown name gives 0, the organiser's index, and no failure.
    std::size_t Index(const std::string& name) {
        for (std::size_t k = 0; k < V.Tische.size(); ++k)
            if (V.Tische[k]->U.EigenerName == name) return k;
        return 0;
    }
};

TEST_F(TischTexte, AChatLineReachesEveryOtherSeatOverTheLink) {
    Texte[Index("Beat")]->TischTextSenden("Hoi zäme", 0);
    Zustellen();
    for (auto& t : V.Tische) {
        const bool selbst = t->U.EigenerName == "Beat";
        // The sender gets no copy of its own line over the link, hence 0 there and 1 at the three
        // others.
        EXPECT_EQ(t->U.Chat.size(), selbst ? 0u : 1u) << t->U.EigenerName;
        if (!selbst) {
            EXPECT_EQ(t->U.Chat[0], "Beat: Hoi zäme");
        }
    }
    EXPECT_TRUE(Boxen.empty());
}

TEST_F(TischTexte, AMessageShowsABoxOnlyWhenNoWindowStaysOnTop) {
    Texte[Index("Cla")]->SendeTischText("Pause", true);
    Zustellen();
    EXPECT_EQ(V.Org().U.Chat, std::vector<std::string>{"Cla(M): Pause"});
    // All programs write into the same list, so 3 means one box at each receiver and none at Cla.
    EXPECT_EQ(Boxen.size(), 3u);
    EXPECT_EQ(Boxen[0], "Meldung von Cla: Pause");
    Boxen.clear();
    // The callback reads this field at each call, so the change takes effect without building the
    // text objects anew.
    ObenFenster = 1;
    Texte[Index("Cla")]->SendeTischText("Weiter", true);
    Zustellen();
    EXPECT_TRUE(Boxen.empty());
    // Empty or unknown kinds show nothing.
    V.Org().U.Chat.clear();
    Texte[0]->TischTextEmpfangen(2, "");
    Texte[0]->TischTextEmpfangen(2, "Xetwas");
    EXPECT_TRUE(V.Org().U.Chat.empty());
}

TEST_F(TischTexte, WithTheOnlineClientAChatLineGoesOncePerOtherNamedPlayer) {
    TTestTisch& beat = *V.Tische[Index("Beat")];
    beat.U.OnlineVerbunden = true;
    // Only Beat's own table of names is changed. It now holds Ursula, Beat, Cla and Cla: without
    // the sender and the repetition two addressees remain.
    beat.Tcp.SitzNamen[V.Tische[Index("Doris")]->Tcp.EigenerSitz] = "Cla";  // a name twice goes once
    Texte[Index("Beat")]->TischTextSenden("Grüezi", 0);
    std::vector<std::string> an;
    // Command 250 also carries rerouted packets ("DATA RER&"), so the prefix is needed to pick out
    // chat lines.
    for (const auto& [b, text] : beat.U.OnlineBefehle)
        if (b == 250 && text.rfind("TAVOLINACHAT&", 0) == 0) an.push_back(text);
    // The wire's code page: the text is Windows-1252 here.
    const std::string gruezi =
        "Gr\xfc"
        "ezi";
    // The literal above is split after \xfc because a hex escape takes in all hex digits that
    // follow, and the "e" would become part of it. The list is compared unsorted, so the order
    // Cla, Ursula is checked too.
    EXPECT_EQ(an, (std::vector<std::string>{"TAVOLINACHAT&Beat&Cla&" + gruezi,
                                            "TAVOLINACHAT&Beat&Ursula&" + gruezi}));
    beat.U.OnlineBefehle.clear();
    // With 1 instead of 0 the text goes to that seat alone, here Ursula's: one command instead of
    // two.
    Texte[Index("Beat")]->TischTextSenden("nur du", 1);
    ASSERT_EQ(beat.U.OnlineBefehle.size(), 1u);
    EXPECT_EQ(beat.U.OnlineBefehle[0].second, "TAVOLINACHAT&Beat&Ursula&nur du");
}

TEST_F(TischTexte, RelayedTextsReachTheOrganisersOnlineClient) {
    Texte[0]->WeiterleitenAnAlle("12345");
    V.Alles();
    for (auto& t : V.Tische) {
        for (const auto& z : t->U.Zugestellt)
            Texte[Index(t->U.EigenerName)]->WeiterleitungEmpfangen(z.Meldung);
        // Without this the organiser's second round below would be fed the messages of the first
        // one again.
        t->U.Zugestellt.clear();
    }
    Texte[Index("Doris")]->AnOrganisatorSenden("bin da");
    V.Alles();
    for (const auto& z : V.Org().U.Zugestellt) Texte[0]->WeiterleitungEmpfangen(z.Meldung);
    std::vector<std::string> an;
    for (const auto& [b, text] : V.Org().U.OnlineBefehle)
        if (b == 243 || b == 245) an.push_back(std::to_string(b) + ":" + text);
    // Sorting takes the order of sending out of the comparison.
    std::sort(an.begin(), an.end());
    EXPECT_EQ(an, (std::vector<std::string>{"243:Beat&12345", "243:Cla&12345", "243:Doris&12345",
                                            "245:bin da&Doris"}));
}

TEST_F(TischTexte, TheOrganiserAnswersAPingRequestWithItsRoundTrips) {
    TTestTisch& org = V.Org();
    // Three cases of one answer: for seat 2 both directions are known and give (100 + 300) / 2 =
    // 200; for seat 3 the one value set, 80, counts alone and is not halved; for seat 4 a ping is
    // still open, so the 700 ms waited so far stand in.
    org.Tcp.PingTabelle[2][1] = 100;
    org.Tcp.PingTabelle[1][2] = 300;
    org.Tcp.PingTabelle[1][3] = 80;
    org.Tcp.PingWartenSeit[4] = V.Uhr.Jetzt - 700;
    for (auto& t : V.Tische) t->U.Zugestellt.clear();
    // Cla asks, but Beat's table is checked: the answer also reaches programs that did not ask.
    V.Tische[Index("Cla")]->Tcp.Senden(1, MeldungWort, "PNG", true);
    V.Alles();
    TTestTisch& beat = *V.Tische[Index("Beat")];
    EXPECT_EQ(beat.Tcp.PingTabelle[1][2], 200u);
    EXPECT_EQ(beat.Tcp.PingTabelle[1][3], 80u);
    EXPECT_EQ(beat.Tcp.PingTabelle[1][4], 700u);
    // A client asked the same sends nothing.
    TTestTisch& cla = *V.Tische[Index("Cla")];
    cla.Tcp.PingTabelle[2][3] = 0;
    cla.Tcp.Senden(2, MeldungWort, "PNG", true);
    V.Alles();
    EXPECT_EQ(cla.Tcp.PingTabelle[2][3], 0u);
}

TEST_F(TischTexte, TheLowMemoryNoteNamesThePlayer) {
    // At 0 percent the note has its own wording without a number; at 7 the number is shown. Each
    // note adds two chat lines, the heading and the text.
    V.Org().Tcp.SpeicherProzent[3] = 0;
    V.Org().Tcp.SpeicherProzent[2] = 7;
    Texte[0]->SpeicherNotizZeigen(3, "Cla");
    Texte[0]->SpeicherNotizZeigen(2, "Beat");
    EXPECT_EQ(V.Org().U.Chat,
              (std::vector<std::string>{"Duzo Info:", "Kein freier Speicher auf dem PC von Cla",
                                        "Duzo Info:", "Wenig freier Speicher auf dem PC von Beat (7%)"}));
}

}  // namespace
