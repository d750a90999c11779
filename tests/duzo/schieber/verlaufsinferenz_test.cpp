#include "duzo/schieber/verlaufsinferenz.h"

#include <gtest/gtest.h>

#include <cstring>

#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

// Seat 1 leads trick 1 with the Herz As; seat 3 holds the Herz König beside the 10.
const std::string Oben[4] = {"HA H6 E6 E7 K6 K7 S6 S7 S8", "H7 H8 E8 E9 K8 K9 S9 S10 SB",
                             "H10 HK E10 EB K10 KB SD SK SA", "H9 HB HD ED EK EA KD KK KA"};
// Seat 2 holds no Herz.
const std::string Abwurf[4] = {"HA H6 H7 E7 K6 K7 S6 S7 S8", "E6 E8 E9 EK K8 K9 S9 S10 SB",
                               "H10 HK E10 EB K10 KB SD SK SA", "H9 HB HD H8 ED EA KD KK KA"};
// Seat 2 takes trick 1 with the Herz As; its partner gives the 9 and keeps the 10.
const std::string Partner[4] = {"H6 HD E6 E7 K6 K7 S6 S7 S8", "HA H8 E8 E9 K8 K9 S9 S10 SB",
                                "H7 HK E10 EB K10 KB SD SK SA", "H9 H10 HB ED EK EA KD KK KA"};

struct Fall {
    const char* was;
    const std::string (&haende)[4];
    int trumpf;
    const char* zuege;
    bool vorhand;
    bool wirVerwerfen;
    // The weight that must be set: (seat, card) does not hold, in percent.
    int wegSitz;
    const char* wegKarte;
    int weg;
    // Where the card may be afterwards (seat digits), or "" when not checked.
    const char* karte;
    const char* halter;
};

const Fall Faelle[] = {
    {"obenabe: As led, partner shows no König", Oben, obenabe, "HA H7 H10 H9", true, false, 3, "HK", 100,
     "HK", "24"},
    {"obenabe after a push: the g form is off", Oben, obenabe, "HA H7 H10 H9", false, false, 3, "HK", 0, "HK",
     "3"},
    {"undenufe: 6 led, partner shows no 7", Oben, undenufe, "H6 H7 H10 H9", true, false, 3, "HK", 0, "", ""},
    {"obenabe: first discard, other team 80", Abwurf, obenabe, "HA E6 H10 H9", true, false, 2, "EK", 80, "",
     ""},
    {"obenabe: first discard of the own team 95", Abwurf, obenabe, "HA E6 H10 H9 S6", true, false, 2, "EK",
     95, "", ""},
    {"no discard is read with the own conventions", Abwurf, obenabe, "HA E6 H10 H9", true, true, 2, "EK", 0,
     "", ""},
    {"suit trump: winner's partner kept the 10", Partner, Schaufel, "H6 HA H7 H9", true, false, 4, "H10", 100,
     "H10", "13"},
};

}  // namespace

TEST(VerlaufCheck, ScriptedPlaysSetTheirWeightsAndMoveTheCards) {
    for (const Fall& f : Faelle) {
        for (std::int32_t samen = 1; samen <= 20; ++samen) {
            TSpielSituation s = Runde(f.haende, f.trumpf);
            s.Vorhand = f.vorhand;
            Spielen(s, f.zuege);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << f.was;
            TSchieberSpielerRegeln spieler;
            spieler.WirVerwerfen = f.wirVerwerfen;
            TVerlaufGewichte g;
            ZufallsStartwertSetzen(samen);
            VerlaufCheck(s, 0, SchieberRegeln(), spieler, {}, &g);
            const int k = Karte(f.wegKarte);
            EXPECT_EQ(g.Weg[f.wegSitz][FarbeVonIndex(k)][WertVonIndex(k)], f.weg) << f.was;
            if (*f.karte) {
                const int h = Halter(s, f.karte);
                EXPECT_NE(std::string(f.halter).find(static_cast<char>('0' + h)), std::string::npos)
                    << f.was << ": " << f.karte << " with seat " << h;
            }
        }
    }
}

TEST(VerlaufCheck, UndenufeSixLedAndThePartnersAnswer) {
    const std::string haende[4] = {"H6 HA E6 E7 K6 K7 S6 S7 S8", "H9 H8 E8 E9 K8 K9 S9 S10 SB",
                                   "H10 H7 E10 EB K10 KB SD SK SA", "HK HB HD ED EK EA KD KK KA"};
    TSpielSituation s = Runde(haende, undenufe);
    Spielen(s, "H6 H8 H10 HK");
    TVerlaufGewichte g;
    VerlaufCheck(s, 1, SchieberRegeln(), {}, {}, &g);
    EXPECT_EQ(g.Weg[3][Herz][Wert7], 100);
    EXPECT_NE(Halter(s, "H7"), 3);
}

TEST(VerlaufCheck, NothingBeforeTheFirstCardOrOutsideTheSchieber) {
    TSpielSituation s = Runde(Oben, obenabe);
    const TSpielSituation vorher = s;
    VerlaufCheck(s, 0, SchieberRegeln(), {}, {});
    EXPECT_EQ(std::memcmp(&s, &vorher, sizeof s), 0);
    Spielen(s, "HA H7 H10 H9");
    const TSpielSituation gespielt = s;
    TRegeln molotow;
    molotow.Modus = Molotow;
    VerlaufCheck(s, 0, molotow, {}, {});
    EXPECT_EQ(std::memcmp(&s, &gespielt, sizeof s), 0);
}

TEST(VerlaufCheck, AShownWeisCardStaysWithItsHolder) {
    for (std::int32_t samen = 1; samen <= 20; ++samen) {
        TSpielSituation s = Runde(Oben, obenabe);
        Spielen(s, "HA H7 H10 H9");
        s.Hand[3][2].Gezeigt = 1;  // the Herz König, shown in a Weis
        ZufallsStartwertSetzen(samen);
        VerlaufCheck(s, 0, SchieberRegeln(), {}, {});
        EXPECT_EQ(Halter(s, "HK"), 3);
    }
}

TEST(VerlaufCheck, ADiscardOnATrumpLeadKeepsTheUnseenBuurPossible) {
    // Schaufel trump: seat 2 discards on the trump lead; seat 3 takes tricks 1 and 2 with As
    // (trick 2 the Ecken As). While the Buur may still be seat 2's, seat 2 may trump the Ecken As,
    // so seat 4's low Ecken says nothing; once seat 3 has shown the Buur in a Weis, seat 2 is void.
    const std::string haende[4] = {"S6 S9 E6 H7 H8 H9 K6 K7 K8", "H6 H10 HB HD HK HA E7 K9 K10",
                                   "SA SB EA ED EK KB KD KK KA", "S7 S8 S10 SD SK E10 E9 E8 EB"};
    for (const bool gezeigt : {false, true}) {
        TSpielSituation s = Runde(haende, Schaufel);
        Spielen(s, "S6 H6 SA S7 EA E10 E6 E7");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(s.AmZug, 3);
        for (TKarte& k : s.Hand[3])
            if (k.Farbe == Schaufel && k.Wert == Bauer) k.Gezeigt = gezeigt;
        TVerlaufGewichte g;
        ZufallsStartwertSetzen(1);
        VerlaufCheck(s, 0, SchieberRegeln(), {}, {}, &g);
        int summe = 0;
        for (int w = 0; w < 9; ++w) summe += g.Weg[4][Ecken][w];
        EXPECT_EQ(summe > 0, gezeigt) << "Buur shown: " << gezeigt;
    }
}

TEST(VerlaufCheck, SeededPositionsOfEveryModeKeepTheirExchangesAndDraws) {
    // 672 positions dealt and played at random. The fingerprint covers the hands after the replay
    // and the generator's state, so it changes when a draw is added, dropped or moved, or when a
    // card goes elsewhere. The value was taken before the draws against a weight of 0 were jumped.
    const TRegeln regeln = SchieberRegeln();
    std::uint64_t abdruck = 14695981039346656037ull;
    const auto mischen = [&](std::uint64_t x) { abdruck = (abdruck ^ x) * 1099511628211ull; };
    int bewegt = 0;
    for (int trumpf = 0; trumpf < 8; ++trumpf)
        for (int deal = 1; deal <= 12; ++deal)
            for (const int karten : {3, 8, 13, 17, 22, 26, 30}) {
                ZufallsStartwertSetzen(100 * trumpf + deal);
                TSpielSituation s{};
                RundeAufsetzen(s, regeln, ZufallsKarten(), Random(4) + 1, static_cast<byte>(trumpf));
                s.TrumpfMacher = s.AmZug;
                s.Vorhand = static_cast<byte>(deal % 2);
                while (s.KartenGespielt < karten) {
                    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                    KarteSpielenTrumpfspiel(s, regeln, l.Karten[Random(l.Anzahl)]);
                }
                const TSpielSituation vorher = s;
                ZufallsStartwertSetzen(deal * 7 + karten);
                VerlaufCheck(s, 0, regeln, {}, {});
                bool anders = false;
                for (int x = 1; x <= 4; ++x)
                    for (int l = 1; l <= 9; ++l) {
                        anders |= !KarteGleich(s.Hand[x][l], vorher.Hand[x][l]);
                        mischen(s.Hand[x][l].Farbe * 16u + s.Hand[x][l].Wert);
                    }
                bewegt += anders;
                mischen(static_cast<std::uint32_t>(ZufallsStartwert()));
            }
    EXPECT_EQ(bewegt, 161);
    EXPECT_EQ(abdruck, 15388231614273199030ull);
}
