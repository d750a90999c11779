// The organiser's rules, the seats' Weis and the Sidi Barrani bids on four links in memory: a
// client writes only the keys a rule message names, cleaned and capped, and only from the
// organiser; a Weis or a bid counts only from the seat it is for (or the organiser), for the
// round the table plays, and once.

#include "duzo/network/netzregeln.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

struct TRegelUmgebung : TNetzRegelnUmgebung {
    int AktuelleRunde = 3;
    std::map<std::string, std::string> Ini;
    std::vector<std::string> Pers, Infos, Zeit;
    std::map<int, std::pair<int, int>> Machten;

    int Runde() override { return AktuelleRunde; }
    int DealRunde() override { return AktuelleRunde; }
    std::vector<int> WeisKartenVon;
    void WeisKartenEmpfangen(int p) override { WeisKartenVon.push_back(p); }
    void RegelSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        Ini["[" + a + "]" + k] = w;
    }
    void PersSchieberPaar(const std::string& k, const std::string& w) override {
        Pers.push_back(k + "=" + w);
    }
    // As the game judges it: only the organiser's line sets the limit.
    bool SidiZeitLimiteSetzen(int absender, int organisator, int sekunden) override {
        Zeit.push_back(std::to_string(absender) + ":" + std::to_string(sekunden));
        return absender == organisator;
    }
    void WeisMachtEmpfangen(int p, int punkte, int runde) override { Machten[p] = {punkte, runde}; }
    void FehlerLoggen(const std::string&) override {}
    std::vector<int> Doppler;
    bool SidiDoppelnEmpfangen(int p) override {
        Doppler.push_back(p);
        return true;
    }
    void InfoKanalSenden(const std::string& t, int) override { Infos.push_back(t); }
};

struct TRegelTisch {
    TVierer V;
    std::array<TRegelUmgebung, 4> U;
    std::vector<std::unique_ptr<TNetzRegeln>> R;
    std::array<std::size_t, 4> Gelesen{};

    TRegelTisch() {
        V.Aufbauen();
        for (int i = 0; i < 4; ++i) R.push_back(std::make_unique<TNetzRegeln>(V.Tische[i]->Tcp, U[i]));
    }
    void Laufen() {
        V.Zustellen(Gelesen, [&](int i, const auto& z) { R[i]->MeldungVerarbeiten(z.Meldung); });
    }
    TTcp& Tcp(int i) { return V.Tische[i]->Tcp; }
    int Programm(int sitz) const { return V.ProgrammAmSitz(sitz); }
};

NEWmeldtype Meldung(int v, int code, const std::string& arg) {
    return MeldungBauen(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(code), arg);
}

TEST(NetzRegeln, AClientWritesOnlyTheKeysARuleNamesCleanedAndCappedAndOnlyFromTheOrganiser) {
    TRegelTisch t;
    t.R[0]->SendeRegel(MeldungGuggiReihenfolge, "3412\r\n[Allgemein]\r\nX=1");
    t.R[0]->SendeRegel(MeldungPlusminusZiel, "7\nBasis Port=1");
    t.R[0]->SendeRegel(MeldungCoiffeurDaten, std::string(500, '3'));
    t.R[0]->SendeRegel(MeldungPersSchieber, "MBonus=50\r\n[Internet]");
    t.R[0]->SendeRegel(MeldungPersSchieber, "Basis Port=1");
    t.R[0]->SendeRegel(MeldungPersSchieber, "Name=Hausregel");
    // Not a rule message: nothing goes out.
    t.R[0]->SendeRegel(MeldungSidiGebotVerteilt, "1");
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        const std::map<std::string, std::string> erwartet{{"[GUGGI]Los", "3412["},
                                                          {"[Einstellungen]PlusMinusInternet", "7Basis Por"},
                                                          {"[Coiffeur]Internet", std::string(200, '3')}};
        EXPECT_EQ(t.U[i].Ini, erwartet) << i;
        EXPECT_EQ(t.U[i].Pers, (std::vector<std::string>{"MBonus=50[Internet]", "Name=Hausregel"})) << i;
        EXPECT_EQ(t.R[i]->Abgewiesen, 1) << i;  // the key the definition does not have
    }
    EXPECT_TRUE(t.U[0].Ini.empty());

    // A client's rule, and one that claims to be the organiser's on a client's line, change nothing.
    const int c = t.Programm(3);
    t.R[c]->SendeRegel(MeldungPlusminusZiel, "99");
    t.Tcp(c).SendenAnAlle(MeldungPlusminusZiel, "99");
    t.Laufen();
    t.R[c]->MeldungVerarbeiten(Meldung(2, MeldungPlusminusZiel, "98"));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t.U[i].Ini["[Einstellungen]PlusMinusInternet"], "7Basis Por") << i;
    EXPECT_TRUE(t.U[0].Ini.empty());
}

TEST(NetzRegeln, TheSidiTimeLimitIsTakenFromTheOrganisersLineOnly) {
    TRegelTisch t;
    t.R[0]->SendeRegel(MeldungSidiZeitLimite, "1&25");
    t.Laufen();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(t.U[i].Zeit, std::vector<std::string>{"1:25"}) << i;
    const int c = t.Programm(2);
    struct TFall {
        int V;
        std::string Arg, Erwartet;
    } faelle[] = {{1, "0&25", "1:0"}, {1, "1&x", "1:15"}, {3, "1&5", "3:5"}};
    for (const auto& f : faelle) {
        t.U[c].Zeit.clear();
        t.R[c]->MeldungVerarbeiten(Meldung(f.V, MeldungSidiZeitLimite, f.Arg));
        EXPECT_EQ(t.U[c].Zeit, std::vector<std::string>{f.Erwartet}) << f.Arg;
    }
    // The one from seat 3's line was refused by the game and logged.
    EXPECT_EQ(t.R[c]->Abgewiesen, 1);
}

TEST(NetzRegeln, AWeisCountsOnlyFromItsSeatForTheRoundPlayedAndOnce) {
    TRegelTisch t;
    const int c = t.Programm(4);
    TNetzRegeln& r = *t.R[c];
    const int p2 = t.Tcp(c).SitzPosition[2];
    // Seat 2's program announces its Weis: every other program has it at seat 2's position.
    const int zwei = t.Programm(2);
    t.R[zwei]->SendeWeisMacht(3, 1, 50);
    t.Tcp(zwei).SendenAnAlle(MeldungWort, "WSH3&2&4");
    t.R[zwei]->SendeWeisKartenWahl("0506071213");
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        if (i == zwei) continue;
        const int p = t.Tcp(i).SitzPosition[2];
        EXPECT_EQ(t.R[i]->WeisMacht(p).Wert, 50) << i;
        EXPECT_EQ(t.R[i]->WeisHoehe(p).Wert, 4) << i;
        EXPECT_EQ(t.R[i]->WeisKarten(p), (std::vector<int>{5, 6, 7, 12, 13})) << i;
        EXPECT_EQ(t.U[i].Machten[p], (std::pair<int, int>{50, 3})) << i;
        // The marks are of the round dealt, and the Weis is found again with them.
        std::vector<int> marken;
        EXPECT_TRUE(t.R[i]->WeisMarken(3, p, marken)) << i;
        EXPECT_EQ(marken, (std::vector<int>{5, 6, 7, 12, 13})) << i;
        EXPECT_FALSE(t.R[i]->WeisMarken(4, p, marken)) << i;
        EXPECT_EQ(t.U[i].WeisKartenVon, std::vector<int>{p}) << i;
    }
    const int vorher = r.Abgewiesen;
    struct TFall {
        int V;
        std::string Arg;
        const char* Grund;
    } abgewiesen[] = {
        {3, "WMA3&2&100", "seat 3 announces seat 2's Weis"},
        {2, "WMA3&2&100", "a second Weis of the round"},
        {2, "WMA2&2&100", "an older round"},
        {2, "WMA7&2&100", "a round far ahead"},
        {4, "WMA3&4&100", "this program's own seat"},
        {2, "WMA3&5&100", "no such seat"},
        {2, "WMA3&2", "no points"},
        {2, "MWK59", "no such card"},
        {2, "WKA3&0&", "too few cards"},
    };
    for (const auto& f : abgewiesen) {
        const int n = r.Abgewiesen;
        EXPECT_TRUE(r.MeldungVerarbeiten(Meldung(f.V, MeldungWort, f.Arg)));
        EXPECT_EQ(r.Abgewiesen, n + 1) << f.Grund;
    }
    EXPECT_EQ(r.WeisMacht(p2).Wert, 50);
    EXPECT_EQ(r.Abgewiesen, vorher + 9);
    // The organiser relays seat 2's next round; a height of 0 drops the round's points and cards.
    t.U[c].AktuelleRunde = 4;
    EXPECT_TRUE(r.MeldungVerarbeiten(Meldung(1, MeldungWort, "WMA4&2&20")));
    EXPECT_EQ(r.WeisMacht(p2).Wert, 20);
    EXPECT_TRUE(r.MeldungVerarbeiten(Meldung(2, MeldungWort, "WSH4&2&0")));
    EXPECT_EQ(r.WeisMacht(p2).Wert, 0);
    EXPECT_TRUE(r.WeisKarten(p2).empty());
    EXPECT_EQ(t.U[c].Machten[p2], (std::pair<int, int>{0, 4}));
    // "WKA": the marked cards of the nine, once a round; an empty "MWK" clears the marks.
    t.U[c].AktuelleRunde = 5;
    std::string wka = "WKA5&1&";
    for (int i = 0; i < 9; ++i) wka += "2&" + std::to_string(i) + "&" + (i < 3 ? "1" : "0") + "&";
    const NEWmeldtype m = Meldung(2, MeldungWort, wka);
    r.MeldungVerarbeiten(m);
    EXPECT_EQ(r.WeisKarten(p2), (std::vector<int>{20, 21, 22}));
    const int n = r.Abgewiesen;
    r.MeldungVerarbeiten(m);
    EXPECT_EQ(r.Abgewiesen, n + 1);
    r.MeldungVerarbeiten(Meldung(2, MeldungWort, "MWK"));
    EXPECT_TRUE(r.WeisKarten(p2).empty());
    // None marked in round 5 is a choice too: the seat shows nothing.
    std::vector<int> marken{1};
    EXPECT_TRUE(r.WeisMarken(5, p2, marken));
    EXPECT_TRUE(marken.empty());
    // Other words are not the Weis block's.
    EXPECT_FALSE(r.MeldungVerarbeiten(Meldung(2, MeldungWort, "HIK4&2&1&")));
}

TEST(NetzRegeln, TheOrganiserTakesABidOnlyFromTheSeatToBidAndTheClientsOnlyItsVerdict) {
    TRegelTisch t;
    const int c = t.Programm(3);
    const int p3 = t.Tcp(0).SitzPosition[3];
    // Seat 3 bids 70 in Herz for bid number 2 of round 3.
    TNetzSidiGebot g;
    g.Position = 1;
    g.Runde = 3;
    g.Nr = 2;
    g.Punkte = 70;
    g.Trumpf = 0;
    t.R[c]->SendeSidiGebot(g);
    t.Laufen();
    // The clients do not see a seat's bid; the organiser takes it once, at the seat to bid.
    EXPECT_FALSE(t.R[0]->SidiGebot(3, 2, (p3 % 4) + 1));
    g.Punkte = 80;
    t.R[c]->SendeSidiGebot(g);
    t.Laufen();
    const auto an = t.R[0]->SidiGebot(3, 2, p3);
    ASSERT_TRUE(an);
    EXPECT_EQ(an->Punkte, 80);
    EXPECT_EQ(an->Trumpf, 0);
    EXPECT_FALSE(t.R[0]->SidiGebot(3, 2, p3));
    // A bid for that number again, after it was taken, is an old one.
    const int n0 = t.R[0]->Abgewiesen;
    g.Punkte = 90;
    t.R[c]->SendeSidiGebot(g);
    t.Laufen();
    EXPECT_EQ(t.R[0]->Abgewiesen, n0 + 1);

    struct TFall {
        int V, Code;
        std::string Arg;
        const char* Grund;
    } abgewiesen[] = {
        {2, MeldungSidiGebot, "313&70&0&0&0&3&0&", "seat 2 bids for seat 3"},
        {3, MeldungSidiGebot, "323&70&0&0&0&3&0&", "no round parity"},
        {3, MeldungSidiGebot, "313&70&0&0&0&", "no bid number"},
        {3, MeldungSidiGebot, "313&7000&0&0&0&3&0&", "no such points"},
        {3, MeldungSidiGebotVerteilt, "313&70&0&0&0&3&0&", "a verdict that reaches the organiser"},
    };
    for (const auto& f : abgewiesen) {
        const int n = t.R[0]->Abgewiesen;
        EXPECT_TRUE(t.R[0]->MeldungVerarbeiten(Meldung(f.V, f.Code, f.Arg)));
        EXPECT_EQ(t.R[0]->Abgewiesen, n + 1) << f.Grund;
    }
    EXPECT_FALSE(t.R[0]->SidiGebot(3, 3, p3));

    // The organiser's verdict reaches every client at seat 3's position; a client's does not count.
    g.Position = p3;
    g.Nr = 3;
    g.Trumpf = 18;
    g.Richtung = 7;
    t.R[0]->SendeSidiGebot(g);
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        const int p = t.Tcp(i).SitzPosition[3];
        // Asked for another seat the verdict is logged and dropped.
        if (i == c) {
            const int n = t.R[i]->Abgewiesen;
            EXPECT_FALSE(t.R[i]->SidiGebot(3, 3, (p % 4) + 1));
            EXPECT_EQ(t.R[i]->Abgewiesen, n + 1);
            continue;
        }
        const auto v = t.R[i]->SidiGebot(3, 3, p);
        ASSERT_TRUE(v) << i;
        EXPECT_EQ(v->Trumpf, 18);
        EXPECT_EQ(v->Richtung, 7);
    }
    const int n = t.R[c]->Abgewiesen;
    t.R[c]->MeldungVerarbeiten(Meldung(2, MeldungSidiGebotVerteilt, "213&70&0&0&0&4&0&"));
    EXPECT_EQ(t.R[c]->Abgewiesen, n + 1);

    // Seat 3 doubles in the first trick: every other program's game judges it at seat 3's place;
    // a double for another seat, or of another round, does not reach the game.
    t.R[c]->SendeSidiDoppeln(3, 1);
    t.Laufen();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.U[i].Doppler, i == c ? std::vector<int>{} : std::vector<int>{t.Tcp(i).SitzPosition[3]})
            << i;
    for (const auto& arg : {"SX23&2&", "SX22&3&", "SX23&"}) {
        const int vorher = t.R[0]->Abgewiesen;
        t.R[0]->MeldungVerarbeiten(Meldung(3, MeldungWort, arg));
        EXPECT_EQ(t.R[0]->Abgewiesen, vorher + 1) << arg;
    }
    EXPECT_EQ(t.U[0].Doppler.size(), 1u);
}

TEST(NetzRegeln, TheBiddingStartsOnAllFourCountsConfirmedBidsAndEndsWithTheOrganisersContract) {
    TRegelTisch t;
    // The bidding of round 3 starts once its window opened on all four programs.
    for (int i = 3; i >= 1; --i) {
        t.R[i]->SendeSidiFensterOffen(3);
        t.Laufen();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(t.R[k]->SidiGebotNr(3), -1) << i << k;
    }
    t.R[0]->SendeSidiFensterOffen(3);
    t.Laufen();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t.R[k]->SidiGebotNr(3), 0) << k;
    EXPECT_EQ(t.R[1]->SidiGebotNr(4), -1);

    // A verdict counts once the three clients confirmed it; a confirmation nobody waits for is
    // logged and ignored.
    TNetzSidiGebot g;
    g.Position = t.Tcp(0).SitzPosition[2];
    g.Runde = 3;
    g.Nr = 0;
    g.Punkte = 60;
    g.Trumpf = 2;
    t.R[0]->SendeSidiGebot(g);
    t.Laufen();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t.R[k]->SidiGebotNr(3), 1) << k;
    const int n0 = t.R[0]->Abgewiesen;
    t.R[0]->MeldungVerarbeiten(Meldung(3, MeldungSidiGebotErhalten, ""));
    EXPECT_EQ(t.R[0]->Abgewiesen, n0 + 1);
    EXPECT_EQ(t.R[0]->SidiGebotNr(3), 1);

    // Seat 4 doubles seat 3's 80 Eicheln: the contract, its declarer and doubler reach each client at
    // its own positions, and it is taken once the trump of the round came, once.
    TNetzSidiGebot k;
    k.Position = t.Tcp(0).SitzPosition[3];
    k.Runde = 3;
    k.Nr = 4;
    k.Punkte = 80;
    k.Trumpf = 1;
    k.Misere = true;
    t.R[0]->SendeSidiKontrakt(k, true, t.Tcp(0).SitzPosition[4]);
    t.Laufen();
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(t.R[i]->SidiKontrakt(3)) << i;
    t.R[0]->SendeSidiRundenTrumpf(3, 1);
    t.Laufen();
    for (int i = 1; i < 4; ++i) {
        const auto v = t.R[i]->SidiKontrakt(3);
        ASSERT_TRUE(v) << i;
        EXPECT_EQ(v->Declarer, t.Tcp(i).SitzPosition[3]) << i;
        EXPECT_EQ(v->Doppler, t.Tcp(i).SitzPosition[4]) << i;
        EXPECT_EQ(v->Punkte, 80);
        EXPECT_EQ(v->Trumpf, 1);
        EXPECT_EQ(v->RundenTrumpf, 1);
        EXPECT_TRUE(v->Gedoppelt);
        EXPECT_TRUE(v->Misere);
        EXPECT_FALSE(t.R[i]->SidiKontrakt(3)) << i;
    }

    // The referee's words come only from the organiser's line, the seats' answers only to it.
    const int c = t.Programm(3);
    struct TFall {
        int Code;
        const char* Arg;
    } fremd[] = {
        {MeldungSidiBietenStart, ""}, {MeldungSidiGebotNr, "7"}, {MeldungSidiKontrakt, "313&80&1&0&0&5&0&"},
        {MeldungSidiAusspieler, "3"}, {MeldungSidiTrumpf, "2"},  {MeldungSidiDoppler, "4"},
        {MeldungSidiNeuVerteilt, ""}, {MeldungSidiNeuGeben, ""}, {MeldungSidiGebotErhalten, ""},
        {MeldungSidiNeuBereit, ""}};
    for (const auto& f : fremd) {
        const int n = t.R[c]->Abgewiesen;
        EXPECT_TRUE(t.R[c]->MeldungVerarbeiten(Meldung(2, f.Code, f.Arg)));
        EXPECT_EQ(t.R[c]->Abgewiesen, n + 1) << f.Code;
    }
    EXPECT_EQ(t.R[c]->SidiGebotNr(3), 1);
    EXPECT_FALSE(t.R[c]->SidiNeuGebenAnzeigen(3));
}

TEST(NetzRegeln, ARoundWithoutBidsIsDealtAnewOnceEveryProgramIsReady) {
    TRegelTisch t;
    // A ready word with no redeal running changes nothing.
    const int n0 = t.R[0]->Abgewiesen;
    t.R[0]->MeldungVerarbeiten(Meldung(2, MeldungSidiNeuBereit, ""));
    EXPECT_EQ(t.R[0]->Abgewiesen, n0 + 1);
    for (int i = 0; i < 4; ++i) t.R[i]->SendeSidiFensterOffen(3);
    t.Laufen();
    t.R[0]->SidiNeuGebenStarten(3);
    // The organiser shows the redeal only when the clients answered the redeal word.
    EXPECT_FALSE(t.R[0]->SidiNeuGebenAnzeigen(3));
    t.Laufen();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(t.R[i]->SidiNeuGebenAnzeigen(3)) << i;
        EXPECT_FALSE(t.R[i]->SidiNeuGebenAnzeigen(3)) << i;
        // The windows of the round closed: its bidding has ended.
        EXPECT_EQ(t.R[i]->SidiGebotNr(3), -1) << i;
    }
    EXPECT_EQ(t.R[0]->Abgewiesen, n0 + 1);
}

}  // namespace
}  // namespace duzo::network::test
