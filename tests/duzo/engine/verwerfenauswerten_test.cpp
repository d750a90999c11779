#include "duzo/engine/verwerfenauswerten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "duzo/engine/geben.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace {

// A sample with seat 1 to move (partner 3, opponents 2 and 4). Seat s holds suit s − 1, so
// every card's holder is known; the tests move single cards around from there.
TSpielSituation Probe(byte trumpf) {
    TSpielSituation s{};
    TRegeln r;
    r.Modus = AlveraSchieber;
    Feld<byte, 0, 35> karten;
    for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(i);
    RundeAufsetzen(s, r, karten, 4);
    s.Trumpf = trumpf;
    StaerkenUndPunkteSetzen(s, AlveraSchieber);
    KartenZaehlen(s);
    return s;
}

int Halter(const TSpielSituation& s, int farbe, int wert) {
    return s.Besitzer[KartenIndex(farbe, wert)];
}

void Code(TVerwerfenKonventionen& k, int sitz, int modus, int verworfen, int aus, const char* code) {
    std::memcpy(k.OusTabelle[sitz][modus][verworfen][aus], code,
                std::min<std::size_t>(std::strlen(code) + 1, 3));
}

}  // namespace

TEST(VerwerfenAuswerten, PartnersDiscardPullsTheHighCardOfTheSuitItPointsTo) {
    // Trump Herz; partner 3 discarded Kreuz on a Schaufel lead: by his convention that points to Ecken.
    static TVerwerfenKonventionen k{};
    k.Tabelle[3][Herz][Schaufel][Kreuz][Ecken] = true;
    for (int wert : {As, Bauer}) {
        TSpielSituation s = Probe(Herz);
        s.Verworfen1[3] = Kreuz;
        s.AusBeiVerworfen1[3] = Schaufel;
        // The Ecken above `wert` are gone: the strongest outstanding Ecken is `wert`, with seat 2.
        for (int w = wert + 1; w <= As; ++w) s.Hand[2][w + 1].Gespielt = 1;
        KartenZaehlen(s);
        ZufallsStartwertSetzen(1);
        VerwerfenAuswerten(s, true, 0, k);
        if (wert == As) {
            ASSERT_EQ(Halter(s, Ecken, As), 3);
            EXPECT_EQ(s.Hand[3][s.Platz[KartenIndex(Ecken, As)]].Fest, 1);
        } else {
            EXPECT_EQ(Halter(s, Ecken, Bauer), 2);  // a Bauer says nothing
        }
    }
}

TEST(VerwerfenAuswerten, APartnerVoidInTheSuitGetsNothingOfIt) {
    static TVerwerfenKonventionen k{};
    k.Tabelle[3][Herz][Schaufel][Kreuz][Ecken] = true;
    TSpielSituation s = Probe(Herz);
    s.Verworfen1[3] = Kreuz;
    s.AusBeiVerworfen1[3] = Schaufel;
    s.Blank[3][Ecken] = 1;
    for (int i = 0; i < 50; ++i) {
        ZufallsStartwertSetzen(i);
        TSpielSituation t = s;
        VerwerfenAuswerten(t, true, 0, k);
        for (int slot = 1; slot <= 9; ++slot) EXPECT_NE(t.Hand[3][slot].Farbe, Ecken);
    }
}

TEST(VerwerfenAuswerten, ObenabeCodePullsTheAsAndSendsTheDiscardedSuitsTopAway) {
    static TVerwerfenKonventionen k{};
    // Partner 3 (holding Kreuz) threw a Kreuz card on a Herz lead: code "1O" = Ecken high.
    Code(k, 3, obenabe, Kreuz, Herz, "1O");
    TSpielSituation s = Probe(obenabe);
    s.Verworfen1[3] = Kreuz;
    s.AusBeiVerworfen1[3] = Herz;
    ZufallsStartwertSetzen(2);
    VerwerfenAuswerten(s, true, 0, k);
    EXPECT_EQ(Halter(s, Ecken, As), 3);
    const int kreuzAs = Halter(s, Kreuz, As);
    EXPECT_TRUE(kreuzAs == 2 || kreuzAs == 4) << kreuzAs;
}

TEST(VerwerfenAuswerten, EmptyOrEECodeReadsAsTheDiscardedSuitWithN) {
    // "EE" → digit of the first discard + "N": a random suit other than led, discarded and the
    // digit's; Ecken (the only candidate left) high.
    for (const char* code : {"EE", "00", ""}) {
        static TVerwerfenKonventionen k{};
        k = TVerwerfenKonventionen{};
        Code(k, 3, obenabe, Kreuz, Herz, code);
        TSpielSituation s = Probe(obenabe);
        s.Verworfen1[3] = Kreuz;
        s.AusBeiVerworfen1[3] = Herz;
        s.Blank[3][Schaufel] = 1;
        ZufallsStartwertSetzen(3);
        VerwerfenAuswerten(s, true, 0, k);
        EXPECT_EQ(Halter(s, Ecken, As), 3) << code;
    }
}

TEST(KartenZuSitzenVerschieben, OwnTeamGivesThePartnerBuurAndNell) {
    for (std::int32_t samen = 0; samen < 20; ++samen) {
        TSpielSituation s = Probe(Ecken);  // seat 2 holds every Ecken
        ZufallsStartwertSetzen(samen);
        KartenZuSitzenVerschieben(s, true);
        EXPECT_EQ(Halter(s, Ecken, Buur), 3) << samen;
        EXPECT_EQ(Halter(s, Ecken, Nell), 3) << samen;
    }
}

TEST(KartenZuSitzenVerschieben, OpponentsGetTheTopCardsUnderObenabe) {
    TSpielSituation s = Probe(obenabe);
    ZufallsStartwertSetzen(9);
    KartenZuSitzenVerschieben(s, false);
    // Partner 3's top Kreuz go to the opponents as long as they can give something back.
    EXPECT_NE(Halter(s, Kreuz, As), 3);
    EXPECT_NE(Halter(s, Kreuz, Koenig), 3);
    for (int x = 1; x <= 4; ++x) {
        int n = 0;
        for (int slot = 1; slot <= 9; ++slot) n += !s.Hand[x][slot].Gespielt;
        EXPECT_EQ(n, 9);
    }
    // The seat to move keeps its hand.
    for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(s.Hand[1][slot].Farbe, Herz);
}
