// The Handjass player: the decision to play (its budget of play-outs, the three-no shortcut), the
// card choice and end search over whole rounds (legal cards, the same card from the same
// position), and the small rules they are built from.
#include <gtest/gtest.h>

#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/handjass.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::SlotVon;
using test::Stellung;

THandjassLage Lage(std::int32_t proben) {
    THandjassLage l;
    l.MatchPunkte = {{2, 0, 5, 1}};
    l.Aufwand = [proben](std::int32_t) { return proben; };
    return l;
}

TSpielSituation Gegeben(std::uint32_t samen) {
    TSpielSituation s{};
    RundeAufsetzen(s, test::RegelnFuer(Handjass), test::Verteilung(samen), 4, Schaufel);
    return s;
}

TEST(Handjass, WeisSiegerBehaeltNurDenStaerkstenWeis) {
    struct Fall {
        TWerte punkte, staerke, erwartet;
    } faelle[] = {
        {{{20, 50, 0, 20}}, {{3, 7, 0, 3}}, {{0, 50, 0, 0}}},
        {{{20, 0, 0, 20}}, {{5, 0, 0, 5}}, {{20, 0, 0, 20}}},  // equal Weis keep both
        {{{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}},
    };
    for (const Fall& f : faelle) {
        const TWerte w = WeisSiegerPunkte(f.punkte, f.staerke);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(w[s], f.erwartet[s]) << s;
    }
}

TEST(Handjass, SicherUnterDenErstenZwei) {
    // 27 points are still out: seat 3 can catch seat 2, nobody can pass seat 1's lead over two.
    const auto sicher = HandjassSiegerSchaetzen({{60, 40, 30, 0}}, {}, {}, 21);
    EXPECT_TRUE(sicher[1]);
    EXPECT_FALSE(sicher[2]);
    EXPECT_FALSE(sicher[3]);
    // Fewer than two seats at the target: nobody is sure yet.
    const auto keiner = HandjassSiegerSchaetzen({{90, 10, 10, 0}}, {}, {}, 21);
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(keiner[s]);
}

TEST(Handjass, AbwurfFilterNurWennKeineKarteSticht) {
    auto s = Stellung(Handjass, Schaufel, {"EA E6", "E7 EX", "H6 HA", "K6 K7"}, 1);
    const TRegeln r = test::RegelnFuer(Handjass);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, SlotVon(s, 1, "EA")));
    // Seat 2 cannot beat the Ass: of E7 and E10 the cheap E7 stays (tolerance 0..2).
    const TKartenListe gefiltert = HandjassKartenFiltern(s, ErlaubteKartenTrumpfspiel(s));
    ASSERT_EQ(gefiltert.Anzahl, 1);
    EXPECT_EQ(gefiltert.Karten[0], SlotVon(s, 2, "E7"));
    // At the lead every card stays.
    auto anfang = Stellung(Handjass, Schaufel, {"EA E6", "E7 EX", "H6 HA", "K6 K7"}, 1);
    EXPECT_EQ(HandjassKartenFiltern(anfang, ErlaubteKartenTrumpfspiel(anfang)).Anzahl, 2);
}

TEST(Handjass, EntscheidungBleibtImBudgetUndDreiNeinHeisstJa) {
    const TRegeln r = test::RegelnFuer(Handjass);
    const TSpielSituation s = Gegeben(7);
    THandjassLage lage = Lage(10);
    std::int64_t ausspiele = 0;
    lage.Ausspiele = &ausspiele;
    lage.Entscheid = {{1, -1, 0, -1}};
    ZufallsStartwertSetzen(0);
    const bool a = HandjassMitspielen(s, r, lage, 2);
    EXPECT_GT(ausspiele, 100);
    EXPECT_LE(ausspiele, 1100) << "one tick's budget";
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(HandjassMitspielen(s, r, lage, 2), a) << "same position, same answer";
    ausspiele = 0;
    lage.Entscheid = {{0, 0, 0, -1}};
    EXPECT_TRUE(HandjassMitspielen(s, r, lage, 4));
    EXPECT_EQ(ausspiele, 0);
}

TEST(Handjass, StarkeHandSpieltSchwacheNicht) {
    const TRegeln r = test::RegelnFuer(Handjass);
    // Seat 1 holds the top trumps and Aces; seat 2 the lowest cards.
    auto s = Stellung(Handjass, Schaufel,
                      {"SU S9 SA SK SO EA HA KA EK", "E6 E8 H6 H8 K7 K9 S6 EU HU",
                       "SX S8 S7 EO E7 EX E9 HK HO", "H7 HX H9 KK KO KU KX K6 K8"},
                      1);
    ZufallsStartwertSetzen(0);
    EXPECT_TRUE(HandjassMitspielen(s, r, Lage(10), 1));
    ZufallsStartwertSetzen(0);
    EXPECT_FALSE(HandjassMitspielen(s, r, Lage(10), 2));
    // Two others said no: the weak hand still sits out (only three noes make a seat play unasked).
    THandjassLage zweiNein = Lage(10);
    zweiNein.Entscheid = {{0, -1, 0, -1}};
    ZufallsStartwertSetzen(0);
    EXPECT_FALSE(HandjassMitspielen(s, r, zweiNein, 2));
}

// Whole rounds for all four seats, with everybody in and with seat 3 out: every card is legal, the
// card choice hands over to the end search from the 22nd card on.
TEST(Handjass, JedeKarteEinerGanzenRundeIstLegal) {
    for (const bool einerDraussen : {false, true}) {
        const TRegeln r = test::RegelnFuer(Handjass);
        TSpielSituation s = Gegeben(einerDraussen ? 11 : 12);
        THandjassLage lage = Lage(4);
        if (einerDraussen) {
            lage.Spielt[3] = false;
            ProSitz<bool> aussen{};
            aussen[3] = true;
            HandjassAussteigerLeeren(s, aussen);
        }
        while (s.KartenGespielt < 36) {
            ZufallsStartwertSetzen(0);
            const int karte = HandjassKarteWaehlen(s, r, lage);
            ASSERT_TRUE(IstKarteErlaubtTrumpfspiel(s, karte)) << "card " << s.KartenGespielt;
            ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, karte));
        }
        if (einerDraussen) {
            EXPECT_EQ(s.Punkte[3], 0) << "a blanked seat takes nothing";
        }
    }
}

// The end search's cards over fixed seeded positions (everybody in, a seat out, a trick required,
// match scores near the end), folded into one number: a faster search keeps it.
TEST(Handjass, EndsucheWaehltAufFestenStellungenDieselbenKarten) {
    const TRegeln r = test::RegelnFuer(Handjass);
    std::uint64_t signatur = 0;
    int entscheide = 0;
    for (std::uint32_t samen = 31; samen <= 36; ++samen) {
        TSpielSituation s = Gegeben(samen);
        THandjassLage lage = Lage(4);
        lage.Gewonnen = static_cast<int>(samen % 4) + 1;
        if (samen % 3 == 1) {
            lage.Spielt[samen % 4 + 1] = false;
            ProSitz<bool> aussen{};
            aussen[samen % 4 + 1] = true;
            HandjassAussteigerLeeren(s, aussen);
        }
        if (samen % 2 == 0) {
            lage.MussStich = true;
            lage.MatchPunkte = {{6, 4, 6, 5}};
        }
        ZufallsStartwertSetzen(static_cast<std::int32_t>(samen));
        while (s.KartenGespielt < 21) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
            ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]));
        }
        while (s.KartenGespielt < 36) {
            ZufallsStartwertSetzen(0);
            const int karte = HandjassKarteSimulieren(s, r, lage);
            signatur = signatur * 31 + static_cast<std::uint64_t>(karte);
            ++entscheide;
            ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, karte));
        }
    }
    EXPECT_EQ(entscheide, 6 * 15);
    EXPECT_EQ(signatur, 10876906350934275284ull);
}

TEST(Handjass, GleicheStellungUndSamenGebenGleicheKarte) {
    const TRegeln r = test::RegelnFuer(Handjass);
    TSpielSituation frueh = Gegeben(5);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(frueh, r, 1));
    TSpielSituation spaet = frueh;
    while (spaet.KartenGespielt < 22) {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(spaet);
        ASSERT_TRUE(KarteSpielenTrumpfspiel(spaet, r, l.Karten[0]));
    }
    for (const TSpielSituation* s : {&frueh, &spaet}) {
        std::vector<int> karten;
        for (int i = 0; i < 3; ++i) {
            ZufallsStartwertSetzen(3);
            karten.push_back(HandjassKarteWaehlen(*s, r, Lage(6)));
        }
        EXPECT_EQ(karten[1], karten[0]);
        EXPECT_EQ(karten[2], karten[0]);
    }
}

TEST(Handjass, EineEinzigeKarteOhneZufallszahl) {
    auto s = Stellung(Handjass, Schaufel, {"EA H6", "E6 HK", "E7 K6", "EX K7"}, 1);
    const TRegeln r = test::RegelnFuer(Handjass);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, SlotVon(s, 1, "EA")));
    ZufallsStartwertSetzen(9);
    EXPECT_EQ(HandjassKarteWaehlen(s, r, Lage(50)), SlotVon(s, 2, "E6"));
    EXPECT_EQ(HandjassKarteSimulieren(s, r, Lage(50)), SlotVon(s, 2, "E6"));
    EXPECT_EQ(ZufallsStartwert(), 9);
}

}  // namespace
}  // namespace duzo::players
