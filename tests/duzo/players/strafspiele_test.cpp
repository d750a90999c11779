// The card players of Molotow, Plusminus, Schaufeldame, Guggitaler, Total Guggitaler and
// Schiltenober on dealt rounds: every card they give is legal, the same position gives the same
// card, a single legal card draws no random number, and the small cases each rule exists for.
#include <gtest/gtest.h>

#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/molotowwertung.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/guggitaler.h"
#include "duzo/players/molotow.h"
#include "duzo/players/schaufeldame.h"
#include "duzo/players/schiltenober.h"
#include "duzo/players/wenigermehr.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::SlotVon;
using test::Stellung;

constexpr spielart kArten[] = {Molotow, WenigerMehr, Schaufeldame, Guggitaler, GuggitalerTutti, Schiltenober};

TAufwandFuer Fest(std::int32_t proben) {
    return [proben](std::int32_t) { return proben; };
}

int Waehlen(spielart modus, const TSpielSituation& s, const TRegeln& r, std::int32_t proben = 4) {
    switch (modus) {
        case Molotow:
            return MolotowKarteWaehlen(s, r, {Fest(proben), {}, {}});
        case WenigerMehr: {
            TPlusminusLage lage{Fest(proben), {}, {}, {}};
            lage.Stand.Offen[1][3] = lage.Stand.Offen[3][1] = 1;
            return WenigerMehrKarteWaehlen(s, r, lage);
        }
        case Schaufeldame:
            return SchaufeldameKarteWaehlen(s, r, {Fest(proben), {}, {{3, 5, 0, 8}}, false});
        case Guggitaler:
            return GuggitalerKarteWaehlen(s, r, {Fest(proben), {}, {{-30, -10, 0, -50}}});
        case GuggitalerTutti:
            return GuggitalerTuttiKarteWaehlen(s, r, {Fest(proben), {}, {{-30, -10, 0, -50}}});
        default:
            return SchiltenoberKarteWaehlen(s, r, {Fest(proben), {}, {{1, 2, 3, 0}}, 0});
    }
}

// Lays a card as the table does: in Molotow and Plusminus the first discard makes the trump.
bool Legen(spielart modus, TSpielSituation& s, const TRegeln& r, int slot) {
    return modus == Molotow || modus == WenigerMehr ? KarteSpielenMitAbwurfTrumpf(s, r, slot)
                                                    : KarteSpielen(s, r, slot);
}

// Every player plays whole rounds for all four seats (the Guggitaler in several rows).
TEST(Strafspiele, JedeKarteEinerGanzenRundeIstLegal) {
    for (const spielart modus : kArten)
        for (std::uint32_t samen : {1u, 2u})
            for (int runde : {1, 4, 7}) {
                TRegeln r = test::RegelnFuer(modus);
                r.Runde = runde;
                TSpielSituation s{};
                RundeAufsetzen(s, r, test::Verteilung(samen * 7 + static_cast<std::uint32_t>(runde)), 4);
                while (s.KartenGespielt < 36) {
                    const int karte = Waehlen(modus, s, r);
                    ASSERT_TRUE(IstKarteErlaubt(s, r, karte))
                        << SpielName[modus] << " round " << runde << " card " << s.KartenGespielt;
                    ASSERT_TRUE(Legen(modus, s, r, karte));
                }
            }
}

TEST(Strafspiele, GleicheStellungGibtGleicheKarteUnabhaengigVomSamen) {
    for (const spielart modus : kArten) {
        const TRegeln r = test::RegelnFuer(modus);
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(5), 4);
        ASSERT_EQ(ErlaubteKarten(s, r).Anzahl, 9);
        ZufallsStartwertSetzen(0);
        const int erste = Waehlen(modus, s, r, 12);
        ZufallsStartwertSetzen(987654);
        EXPECT_EQ(Waehlen(modus, s, r, 12), erste) << SpielName[modus];
    }
}

TEST(Strafspiele, EineEinzigeKarteOhneZufallszahl) {
    for (const spielart modus : kArten) {
        const TRegeln r = test::RegelnFuer(modus);
        auto s = Stellung(modus, obenabe, {"H6 E7", "HA E6", "K7 K8", "S6 S7"}, 2);
        for (const char* k : {"E6", "K7", "S6"}) ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, s.AmZug, k)));
        ZufallsStartwertSetzen(9);
        EXPECT_EQ(Waehlen(modus, s, r, 50), SlotVon(s, 1, "E7")) << SpielName[modus];
        EXPECT_EQ(ZufallsStartwert(), 9) << SpielName[modus];
    }
}

// ---------------------------------------------------------------- Molotow

TEST(Molotow, AbwurfMachtTrumpfAuchInDerKopie) {
    const TRegeln r = test::RegelnFuer(Molotow);
    auto s = Stellung(Molotow, obenabe, {"HA H6", "K6 KU", "H7 E8", "H8 S9"}, 1);
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 1, "H6")));
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 2, "K6")));
    EXPECT_EQ(s.Trumpf, Kreuz);
    // The Kreuz Bauer counts as trump Buur in the hand, the trick goes to the trump six.
    EXPECT_EQ(s.Hand[2][SlotVon(s, 2, "KU")].Punktwert, 20);
    EXPECT_EQ(s.StichHalter, 2);
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 3, "H7")));
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 4, "H8")));
    EXPECT_EQ(s.AmZug, 2);
    // A later discard no longer changes the trump.
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 2, "KU")));
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 3, "E8")));
    EXPECT_EQ(s.Trumpf, Kreuz);
}

TEST(Molotow, KannNichtMehrAmWenigstenMachen) {
    const struct {
        ProSitz<std::int32_t> Punkte;
        int Sitz;
        bool Erwartet;
    } faelle[] = {
        // 60 + 10 open: seat 2 can still end above, seats 3 and 4 cannot both come up to 60.
        {{{60, 65, 11, 11}}, 1, true}, {{{30, 40, 28, 29}}, 1, false},  // the seats below can still pass 30
        {{{5, 80, 60, 5}}, 1, false},                                   // lowest now
        {{{90, 60, 0, 0}}, 1, false},                                   // the highest stays highest
        {{{100, 45, 5, 0}}, 1, false},                                  // too many anyway
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MolotowNichtPunkten(f.Sitz, f.Punkte), f.Erwartet)
            << f.Punkte[1] << " " << f.Punkte[2] << " " << f.Punkte[3] << " " << f.Punkte[4];
}

// Leading the Ass takes both tricks and ends the round alone highest (+1 in every deal); the six
// leaves the last trick to another seat and the mover level with the lowest (0 in every deal).
// The six comes first in the hand: a card that never scores is not played ahead of one that does.
TEST(Molotow, EineNullMarkeNichtVorEinerPlusMarke) {
    const TRegeln r = test::RegelnFuer(Molotow);
    auto s = Stellung(Molotow, Kreuz, {"H6 HA", "H7 E6", "E7 E9", "S6 S7"}, 1);
    s.Punkte = {{33, 33, 33, 42}};
    ASSERT_EQ(molotow_intern::OffenePunkte(s), 16);
    EXPECT_EQ(Waehlen(Molotow, s, r, 20), SlotVon(s, 1, "HA"));
}

// The steered card of the Molotow and Plusminus players: towards all points the Ass takes both
// tricks, towards none the six leaves them to the others.
TEST(Molotow, ZielKarteNachDerAnsage) {
    for (const spielart modus : {Molotow, WenigerMehr}) {
        const TRegeln r = test::RegelnFuer(modus);
        const auto s = Stellung(modus, Schaufel, {"EA E6", "E7 K6", "E8 K7", "E9 K8"}, 1);
        const struct {
            std::int32_t Ziel;
            const char* Karte;
        } faelle[] = {{157, "EA"}, {0, "E6"}};
        for (const auto& f : faelle) {
            ZufallsStartwertSetzen(0);
            EXPECT_EQ(molotow_intern::ZielKarte(s, r, f.Ziel, {}), SlotVon(s, 1, f.Karte))
                << SpielName[modus] << " " << f.Ziel;
        }
    }
}

// ---------------------------------------------------------------- Plusminus

TEST(Plusminus, UntenUndObenJeGleichstand) {
    const struct {
        ProSitz<std::int32_t> Punkte, Unten, Oben;
    } faelle[] = {
        {{{0, 0, 0, 157}}, {{0, 0, 0, 0}}, {{0, 0, 0, 4}}},  // three at 0: the fourth scores 4
        {{{10, 40, 40, 67}}, {{2, 0, 0, 0}}, {{0, 0, 0, 2}}},
        {{{20, 20, 50, 67}}, {{1, 1, 0, 0}}, {{0, 0, 0, 2}}},
        {{{0, 100, 57, 0}}, {{1, 0, 0, 1}}, {{0, 0, 2, 0}}},   // 100 is out of the top
        {{{39, 39, 39, 40}}, {{0, 0, 0, 0}}, {{0, 0, 0, 4}}},  // three at the bottom: the top scores 4
    };
    for (const auto& f : faelle) {
        ProSitz<std::int32_t> unten{}, oben{};
        PlusminusPunkteWerten(f.Punkte, unten, oben);
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(unten[s], f.Unten[s]) << f.Punkte[1] << " seat " << s;
            EXPECT_EQ(oben[s], f.Oben[s]) << f.Punkte[1] << " seat " << s;
        }
    }
}

// At 90 points the Ass would take the trick and pass 100; the seven leaves it to a higher Ecken.
TEST(Plusminus, Unter100BleibtUnterDemStich) {
    const TRegeln r = test::RegelnFuer(WenigerMehr);
    auto s = Stellung(WenigerMehr, Schaufel, {"E6 K6", "EA E7", "E8 K7", "E9 K8"}, 1);
    ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, SlotVon(s, 1, "E6")));
    s.Punkte[1] -= 90;
    s.Punkte[2] += 90;
    EXPECT_EQ(WenigerMehrUnter100(s, r), SlotVon(s, 2, "E7"));
}

// ---------------------------------------------------------------- Schaufeldame

TEST(Schaufeldame, HoechsteKarteJeFarbe) {
    const auto s =
        Stellung(Schaufeldame, obenabe, {"H6 HK S7 E9", "HA E6 K6 K7", "K8 K9 KX KU", "S6 S8 S9 SX"}, 1);
    const TKartenListe l = HoechsteKarteJeFarbe(s);
    ASSERT_EQ(l.Anzahl, 3);
    EXPECT_EQ(l.Karten[0], SlotVon(s, 1, "HK"));
    EXPECT_EQ(l.Karten[1], SlotVon(s, 1, "E9"));
    EXPECT_EQ(l.Karten[2], SlotVon(s, 1, "S7"));
}

// Void in the led suit with the Schaufel Dame and the Herz Ass: the Ass goes, so the Dame can
// follow into the last trick of a higher Herz instead of the Ass taking the last trick.
TEST(Schaufeldame, LetzterStichNichtMitDemAss) {
    const TRegeln r = test::RegelnFuer(Schaufeldame);
    auto s = Stellung(Schaufeldame, obenabe, {"E6 H6", "EA H7", "E9 H8", "SO HA"}, 1);
    for (const char* k : {"E6", "EA", "E9"}) ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, s.AmZug, k)));
    EXPECT_EQ(SchaufeldameKarteWaehlen(s, r, {Fest(20), {}, {}, false}), SlotVon(s, 4, "HA"));
}

// ---------------------------------------------------------------- Guggitaler

TEST(Guggitaler, StrafeImStichNachZeile) {
    auto s = Stellung(Guggitaler, obenabe, {"H6 KK", "E6 S7", "EO S8", "E8 S9"}, 2);
    const TRegeln r = test::RegelnFuer(Guggitaler);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "E6")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "EO")));
    const struct {
        int Runde;
        bool Erwartet;
    } faelle[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, false}, {8, true}, {10, false}};
    for (const auto& f : faelle) EXPECT_EQ(GuggiStrafeImStich(s.AktStich, f.Runde), f.Erwartet) << f.Runde;
}

TEST(Guggitaler, ErsatzBleibtUnterDemStichOderNimmtDieHoechsteDerFarbe) {
    const TRegeln r = test::RegelnFuer(Guggitaler);
    auto s = Stellung(Guggitaler, obenabe, {"E6 E9 EK KK", "EO H6 H7 H8", "E7 S6 S7 S8", "EA K6 K7 K8"}, 2);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "EO")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "E7")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 4, "EA")));
    // Under the Ass every Ecken card ducks: the six becomes the König.
    EXPECT_EQ(GuggiErsatzKarte(s, r, SlotVon(s, 1, "E6")), SlotVon(s, 1, "EK"));
    // Nobody leads with a replacement.
    auto leer = Stellung(Guggitaler, obenabe, {"E6 E9", "EO H6", "E7 S6", "EA K6"}, 1);
    EXPECT_EQ(GuggiErsatzKarte(leer, r, SlotVon(leer, 1, "E6")), 0);
    // A discard of a void is replaced by the highest card of its suit.
    auto abwurf = Stellung(Guggitaler, obenabe, {"K6 KK H9", "EO H6 H7", "E7 S6 S7", "EA K7 K8"}, 2);
    ASSERT_TRUE(KarteSpielen(abwurf, r, SlotVon(abwurf, 2, "EO")));
    ASSERT_TRUE(KarteSpielen(abwurf, r, SlotVon(abwurf, 3, "E7")));
    ASSERT_TRUE(KarteSpielen(abwurf, r, SlotVon(abwurf, 4, "EA")));
    EXPECT_EQ(GuggiErsatzKarte(abwurf, r, SlotVon(abwurf, 1, "K6")), SlotVon(abwurf, 1, "KK"));
}

// In the Kreuz-König row a void seat throws the König into a trick another seat holds.
TEST(Guggitaler, KreuzKoenigInDenFremdenStich) {
    TRegeln r = test::RegelnFuer(Guggitaler);
    r.Runde = 4;
    auto s = Stellung(Guggitaler, obenabe, {"K6 KK H9", "EO H6 H7", "E7 S6 S7", "EA K7 K8"}, 2);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "EO")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "E7")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 4, "EA")));
    const int karte = Waehlen(Guggitaler, s, r, 40);
    // Seat 4 holds the trick with the Ass: the König goes into it (40 minus points for seat 4).
    EXPECT_EQ(karte, SlotVon(s, 1, "KK"));
}

// ---------------------------------------------------------------- Schiltenober

TEST(Schiltenober, BleibtUnterDemSchiltenOber) {
    TRegeln r = test::RegelnFuer(Schiltenober);
    auto s = Stellung(Schiltenober, obenabe, {"E6 EA H6", "EO H7 H8", "E7 S6 S7", "E8 K7 K8"}, 2);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "EO")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "E7")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 4, "E8")));
    EXPECT_EQ(Waehlen(Schiltenober, s, r, 20), SlotVon(s, 1, "E6"));
}

}  // namespace
}  // namespace duzo::players
