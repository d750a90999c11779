/*
 * Checks how hidden cards are dealt anew from one seat's point of view. Positions come from seeded
 * random play, or from hands laid out by hand where a single rule is under test. A TComputerWissen
 * takes in the live position through WissenErstellen and then fills separate sample positions,
 * which are compared with the live one; other tests shuffle a position in place or exchange single
 * cards. The random generator is state shared by these helpers and the engine, so the tests that
 * need a repeatable result set its seed first. The last tests cover the search for the highest
 * card outside a seat and the move of a seat that sits out.
 */
#include "duzo/engine/wissen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/verwerfenauswerten.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/engine/testgeberumgebung.h"
#include "tests/duzo/engine/wissenpruefung.h"

using namespace duzo;

namespace {

// Sets only the mode; every other rule keeps the default that TRegeln gives it.
TRegeln Regeln(spielart modus) {
    TRegeln r;
    r.Modus = modus;
    return r;
}

// A round of the game kind under a trump mode, dealt from a seed and played `karten` cards far
// with random legal cards (so voids and discard signals arise as in play).
TSpielSituation Gespielt(std::int32_t samen, spielart modus, byte trumpf, int karten) {
    const TRegeln r = Regeln(modus);
    ZufallsStartwertSetzen(samen);
    TSpielSituation s{};
    RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1);
    s.Trumpf = trumpf;
    s.TrumpfMacher = s.AmZug;
    // Runs after the trump is written into the position, because card strengths and points depend
    // on it.
    StaerkenUndPunkteSetzen(s, modus);
    KartenZaehlen(s);
    const bool trumpfspiel = modus == AlveraSchieber || modus == Handjass || modus == SidiBarrani;
    for (int i = 0; i < karten; ++i) {
        const TKartenListe l = ErlaubteKarten(s, r);
        // `karten` is an upper limit: play ends early once the seat to move has no legal card.
        if (l.Anzahl == 0) break;
        const int slot = l.Karten[Random(l.Anzahl)];
        if (trumpfspiel)
            KarteSpielenTrumpfspiel(s, r, slot);
        else
            KarteSpielen(s, r, slot);
    }
    return s;
}

// Conventions that point somewhere for every discard, so the inference has work to do.
TVerwerfenKonventionen ZufallsKonventionen(std::int32_t samen) {
    static TVerwerfenKonventionen k;
    // The static object keeps its contents between calls, so it is cleared before each fill. The
    // caller gets a copy and is not affected by a later call.
    k = TVerwerfenKonventionen{};
    ZufallsStartwertSetzen(samen);
    for (auto& a : k.Tabelle)
        for (auto& b : a)
            for (auto& c : b)
                for (auto& d : c)
                    for (bool& e : d) e = Random(3) == 0;
    static const char* const codes[] = {"0O", "1U", "2N", "3O", "EE", "00", "", "2U", "1O", "xx"};
    for (auto& a : k.OusTabelle)
        for (auto& b : a)
            for (auto& c : b)
                for (auto& d : c) {
                    const char* code = codes[Random(10)];
                    d[0] = code[0];
                    // For the empty code the second character is not read, since it would lie past
                    // the terminator; the entry then becomes an empty string.
                    d[1] = code[0] ? code[1] : 0;
                    d[2] = 0;
                }
    return k;
}

using wissentest::KonsistenzPruefen;

}  // namespace

TEST(Wissen, EverySampleAgreesWithTheSeatsView) {
    TTestGeberUmgebung umg;
    struct Art {
        spielart modus;
        byte trumpf;
    } arten[] = {{AlveraSchieber, Herz},     {AlveraSchieber, Schaufel},  {AlveraSchieber, obenabe},
                 {AlveraSchieber, undenufe}, {AlveraSchieber, obeslalom}, {AlveraSchieber, undeslalom},
                 {Handjass, Kreuz},          {Molotow, obenabe},          {Differenzler, Ecken}};
    int proben = 0, bewegt = 0;
    for (std::int32_t samen = 1; samen <= 60; ++samen) {
        for (const auto& art : arten) {
            // Runs from 1 to 33 cards: seed 32 gives 33, seed 33 starts again at 1. At least three
            // cards are therefore still unplayed.
            const int karten = 1 + samen % 33;
            TSpielSituation live = Gespielt(samen * 31 + art.trumpf, art.modus, art.trumpf, karten);
            if (art.modus == Handjass || art.modus == Differenzler) {
                live.Trumpfkarte = live.Hand[live.Geber][9];
                // The played mark goes on Trumpfkarte, while the dealer's ninth hand slot keeps
                // its own state.
                live.Trumpfkarte.Gespielt = 1;
            }
            const int sitz = live.AmZug;
            // A shown Weis card of another seat stays where it is once the first trick is over.
            const int zeiger = NaechsterSpieler(sitz);
            for (int slot = 1; slot <= 9; ++slot)
                if (!live.Hand[zeiger][slot].Gespielt) {
                    // Only the first unplayed card of the next seat is marked as shown; the break
                    // leaves the rest of that hand hidden.
                    live.Hand[zeiger][slot].Gezeigt = 1;
                    break;
                }
            const TVerwerfenKonventionen konv = ZufallsKonventionen(samen);
            TComputerWissen wissen(umg);
            // The object keeps a pointer to the conventions, so `konv` is declared before it and
            // outlives it.
            wissen.Konventionen = &konv;
            TRegeln regeln = Regeln(art.modus);
            TWissenKontext kontext;
            kontext.Spielmodus = static_cast<byte>(samen % 4);
            wissen.WissenErstellen(live, sitz, 0, regeln, kontext);
            const std::string was = std::string(SpielName[art.modus]) + "/" + FarbName[art.trumpf] +
                                    " seed " + std::to_string(samen) + " cards " + std::to_string(karten);
            // Each of the three ways to redistribute runs twice on the same knowledge, so a second
            // sample also shows whether the first one disturbed it. The check's last argument is
            // false for WissenVerfeinern and true for the other two.
            for (int i = 0; i < 6; ++i) {
                TSpielSituation probe;
                switch (i % 3) {
                    case 0:
                        wissen.WissenVerfeinern(probe, 0, regeln, kontext);
                        break;
                    case 1:
                        wissen.WissenVerfeinernKurz(probe, regeln, kontext);
                        break;
                    default:
                        wissen.WissenNeuMischen(probe, 0, regeln);
                        break;
                }
                KonsistenzPruefen(live, probe, sitz, was + " kind " + std::to_string(i % 3), i % 3 != 0);
                // Stops at the first inconsistent sample; otherwise one defect could repeat its
                // messages over thousands of samples.
                if (::testing::Test::HasFailure()) return;
                ++proben;
                for (int x = 1; x <= 4; ++x)
                    for (int slot = 1; slot <= 9; ++slot)
                        if (!KarteGleich(live.Hand[x][slot], probe.Hand[x][slot])) ++bewegt;
            }
            // The knowledge is built again with 2 as its third argument before the random
            // distribution is drawn from it.
            wissen.WissenErstellen(live, sitz, 2, regeln, kontext);
            TSpielSituation probe;
            wissen.WissenZufallsVerteilung(probe, regeln);
            KonsistenzPruefen(live, probe, sitz, was + " random");
        }
    }
    // Without an early return there are 60 seeds times 9 kinds of game times 6 samples, which is
    // 3240. The bound below asks for more than one changed slot per sample on average.
    EXPECT_GT(proben, 3000);
    EXPECT_GT(bewegt, proben);  // the hidden cards really are dealt anew
}

TEST(Wissen, ARedistributionReplaysForTheSameSettingAndHistory) {
    const TSpielSituation live = Gespielt(5, AlveraSchieber, Herz, 9);
    TSpielSituation a, b;
    for (TSpielSituation* ziel : {&a, &b}) {
        // Set inside the loop because the first pass uses up draws. Both passes must start from
        // the same generator state, each with a new TComputerWissen that carries nothing over.
        ZufallsStartwertSetzen(17);
        TComputerWissen wissen;
        wissen.WissenErstellen(live, live.AmZug, 0, Regeln(AlveraSchieber), {});
        wissen.WissenVerfeinern(*ziel, 0, Regeln(AlveraSchieber), {});
    }
    for (int x = 1; x <= 4; ++x)
        for (int slot = 1; slot <= 9; ++slot) EXPECT_TRUE(KarteGleich(a.Hand[x][slot], b.Hand[x][slot]));
}

TEST(Wissen, SeededRedistributionsKeepTheirExchangesDrawsAndCounts) {
    // Positions of every trump mode played at random, each shuffled from its own seed. The
    // fingerprint covers the hands, the counts per suit, the exchanges made and the generator's
    // state afterwards; the value was taken before the partner draw lost its scan.
    std::uint64_t abdruck = 14695981039346656037ull;
    // The xor comes before the multiplication, so the result depends on the order of the values as
    // well as on the values themselves. Reordering the calls below changes the fingerprint even
    // when the engine behaves the same.
    const auto mischen = [&](std::uint64_t x) { abdruck = (abdruck ^ x) * 1099511628211ull; };
    int getauscht = 0;
    for (int trumpf = 0; trumpf < 8; ++trumpf)
        for (std::int32_t samen = 1; samen <= 10; ++samen)
            for (const int karten : {0, 5, 14, 23, 31}) {
                TSpielSituation s =
                    Gespielt(50 * trumpf + samen, AlveraSchieber, static_cast<byte>(trumpf), karten);
                TComputerWissen wissen;
                // Gives each shuffle its own start value: seed 2 with 14 cards played gives 2 * 31
                // + 14 = 76.
                wissen.RechenAufwand = samen * 31 + karten;
                const int n = wissen.VerdeckteKartenMischen(s, 1 + samen % 4, Regeln(AlveraSchieber));
                getauscht += n;
                for (int x = 1; x <= 4; ++x) {
                    // Suit and rank are packed into one number so that they do not overlap: suit 2
                    // with rank 3 gives 35.
                    for (const TKarte& k : s.Hand[x]) mischen(k.Farbe * 16u + k.Wert);
                    for (int f = 0; f < 4; ++f) mischen(static_cast<std::uint32_t>(s.KartenProFarbe[x][f]));
                    mischen(s.HatBuur[x]);
                }
                mischen(static_cast<std::uint32_t>(n));
                // Catches an added or dropped random draw even when the hands come out the same.
                mischen(static_cast<std::uint32_t>(ZufallsStartwert()));
            }
    // Both expected values are exact totals over 8 * 10 * 5 = 400 positions. A change to the order
    // or number of draws, or to the rule for an exchange, shows up here.
    EXPECT_EQ(getauscht, 5921);
    EXPECT_EQ(abdruck, 1240516327555914132ull);
}

TEST(Wissen, VoidSeatGetsNoCardOfTheSuitButMayGetTheTrumpBuur) {
    // Seat 2 has shown it holds no Herz; Herz is trump. Seat 1 looks: 2, 3 and 4 are hidden.
    Feld<byte, 0, 35> karten;
    const int farbeVon[4] = {Kreuz, Ecken, Herz, Schaufel};
    // Nine cards of one suit follow each other, so each seat starts with a single suit. Seat 3
    // holds all the Herz, and seat 2 can get one only through the shuffle.
    for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(KartenIndex(farbeVon[i / 9], i % 9));
    int buurBeiZwei = 0, herzBeiZwei = 0;
    for (std::int32_t samen = 1; samen <= 300; ++samen) {
        TSpielSituation live{};
        RundeAufsetzen(live, Regeln(AlveraSchieber), karten, 4);
        live.Trumpf = Herz;
        StaerkenUndPunkteSetzen(live, AlveraSchieber);
        KartenZaehlen(live);
        live.Blank[2][Herz] = 1;
        TComputerWissen wissen;
        wissen.RechenAufwand = samen;
        // The shuffle changes the position it is given, so each seed works on a new copy.
        TSpielSituation probe = live;
        wissen.VerdeckteKartenMischen(probe, 1, Regeln(AlveraSchieber));
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = probe.Hand[2][slot];
            // Tested before the suit, because the Buur is a Herz too and would otherwise count as
            // a breach of the void.
            if (IstKarte(k, Herz, Buur))
                ++buurBeiZwei;
            else if (k.Farbe == Herz)
                ++herzBeiZwei;
        }
    }
    EXPECT_EQ(herzBeiZwei, 0);
    // A single shuffle need not bring the Buur to seat 2, so the test only asks for it at least
    // once in 300 seeds.
    EXPECT_GT(buurBeiZwei, 0);
}

TEST(Wissen, FewerThanTwoHiddenCardsMakeNoExchange) {
    // After 34 of 36 cards two are left in different hands. The seat to move holds one of them, so
    // only one is hidden and it has no partner for an exchange.
    TSpielSituation s = Gespielt(3, Molotow, obenabe, 34);
    TComputerWissen wissen;
    EXPECT_EQ(wissen.VerdeckteKartenMischen(s, s.AmZug, Regeln(Molotow)), 0);
}

TEST(KarteTauschen, SameSeatFixesAndMovesNothing) {
    TSpielSituation s{};
    UngemischtesPaket(s);
    s.Trumpf = obenabe;
    KartenZaehlen(s);
    const TSpielSituation vorher = s;
    // The arguments are seat, slot and target seat. A card already with its target returns false,
    // yet it is still marked as fixed.
    EXPECT_FALSE(KarteTauschen(s, 2, 4, 2));
    EXPECT_EQ(s.Hand[2][4].Fest, 1);
    // Takes back the one expected change, so the byte comparison covers everything else in the
    // position, including its tables.
    s.Hand[2][4].Fest = 0;
    EXPECT_EQ(std::memcmp(&s, &vorher, sizeof s), 0);
    // Out of range: nothing.
    EXPECT_FALSE(KarteTauschen(s, 0, 1, 2));
    EXPECT_FALSE(KarteTauschen(s, 1, 10, 2));
    EXPECT_FALSE(KarteTauschen(s, 1, 1, 5));
}

TEST(KarteTauschen, MovesTheCardAndKeepsTheTablesInStep) {
    TSpielSituation s{};
    UngemischtesPaket(s);
    s.Trumpf = Ecken;  // seat 2 holds the Ecken Buur
    KartenZaehlen(s);
    ZufallsStartwertSetzen(4);
    // In the unshuffled pack a rank lies in the slot one above its number, hence Buur + 1. Seat 3
    // holds Kreuz and gives one of those cards in return.
    ASSERT_TRUE(KarteTauschen(s, 2, Buur + 1, 3));
    const int buur = KartenIndex(Ecken, Buur);
    EXPECT_EQ(s.Besitzer[buur], 3);
    // The slot at seat 3 depends on which card was drawn for the exchange, so it is looked up
    // through Platz.
    EXPECT_TRUE(IstKarte(s.Hand[3][s.Platz[buur]], Ecken, Buur));
    EXPECT_EQ(s.Hand[3][s.Platz[buur]].Fest, 1);
    EXPECT_EQ(s.HatBuur[3], 1);
    EXPECT_EQ(s.HatBuur[2], 0);
    // The card given in return lands in the slot that the Buur left.
    const TKarte& zurueck = s.Hand[2][Buur + 1];
    EXPECT_EQ(zurueck.Farbe, Kreuz);
    EXPECT_EQ(s.Besitzer[KartenIndex(zurueck)], 2);
    // The fixed card does not move again; a void target takes nothing.
    EXPECT_FALSE(KarteTauschen(s, 3, s.Platz[buur], 4));
    s.Blank[4][Herz] = 1;
    // Seat 1 holds the Herz in this pack, so the void just set for seat 4 rules out the move.
    EXPECT_FALSE(KarteTauschen(s, 1, 1, 4));
}

TEST(HoechsteFremdeKarte, NoneOutsideTheSeatToMove) {
    TSpielSituation s{};
    UngemischtesPaket(s);
    s.Trumpf = obenabe;
    s.AmZug = 1;
    KartenZaehlen(s);
    // Starting at -1 shows that the search writes 0 to both outputs when it finds no card, rather
    // than leaving them alone.
    int sitz = -1, slot = -1;
    EXPECT_EQ(HoechsteFremdeKarte(s, Herz, sitz, slot), -2147483647);
    EXPECT_EQ(sitz, 0);
    EXPECT_EQ(slot, 0);
    HoechsteFremdeKarte(s, Kreuz, sitz, slot);
    EXPECT_EQ(sitz, 3);
    EXPECT_EQ(slot, As + 1);
    // The outputs come in the opposite order here: slot first, then seat. With undenufe the lowest
    // card ranks highest, so slot 1 is found instead of As + 1.
    ObersteKarteImSpiel(s, undenufe, Kreuz, slot, sitz);
    EXPECT_EQ(sitz, 3);
    EXPECT_EQ(slot, 1);
    ObersteKarteImSpiel(s, obeslalom, Kreuz, slot, sitz);
    EXPECT_EQ(sitz, 0);
}

TEST(Wissen, ThreeByThreeRowLetsAFlaggedVoidSeatTakeTheGuessedBauer) {
    // Coiffeur form 2, 3x3 row: the first third is played Ecken. Seat 2 is void in Ecken but may
    // still hold the Ecken Bauer; seat 4, void too, showed in an obenabe third that it has no Ecken.
    TRegeln regeln;
    regeln.Modus = AlveraSchieber;
    regeln.Runde = 3;
    regeln.CoiffeurArt = Coiff2;
    regeln.CoiffeurRundenTrumpf[3] = DreiMalDrei;
    TWissenKontext kontext;
    kontext.DreiMalDreiWahl[1][0] = Ecken;
    kontext.DreiMalDreiWahl[1][1] = obenabe;
    TSpielSituation live{};
    Feld<byte, 0, 35> karten;
    const int farbeVon[4] = {Kreuz, Schaufel, Ecken, Herz};  // seat 3 holds the Ecken
    for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(KartenIndex(farbeVon[i / 9], i % 9));
    RundeAufsetzen(live, regeln, karten, 4, Ecken);
    live.Blank[2][Ecken] = live.Blank[4][Ecken] = 1;
    // Trick 4 (second third, obenabe): seat 3 led Ecken, seat 4 threw a Herz.
    live.StichNr = 5;
    live.Stiche[4].Ausspieler = 3;
    live.Stiche[4].Karten[3].Farbe = Ecken;
    // Under obenabe the Bauer has no trump privilege and must follow suit. Throwing a Herz on led
    // Ecken therefore proves that seat 4 lacks the Bauer too, while seat 2 followed suit and
    // proves nothing.
    live.Stiche[4].Karten[4].Farbe = Herz;
    live.Stiche[4].Karten[1].Farbe = Ecken;
    live.Stiche[4].Karten[2].Farbe = Ecken;
    int bauerBeiZwei = 0;
    for (std::int32_t samen = 0; samen < 200; ++samen) {
        TComputerWissen wissen;
        ZufallsStartwertSetzen(samen);
        // Must come before WissenNeuMischen, which deals from the knowledge built here; the three
        // checks below read what was inferred from trick 4.
        wissen.WissenErstellen(live, 1, 1, regeln, kontext);
        EXPECT_EQ(wissen.DreiMalDreiFarbe, Ecken);
        EXPECT_EQ(wissen.DreiMalDreiBauer[2], 1);
        EXPECT_EQ(wissen.DreiMalDreiBauer[4], 0);
        TSpielSituation probe;
        wissen.WissenNeuMischen(probe, 1, regeln);
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& zwei = probe.Hand[2][slot];
            const TKarte& vier = probe.Hand[4][slot];
            EXPECT_NE(vier.Farbe, Ecken);
            if (zwei.Farbe == Ecken) {
                // The exemption covers the Bauer alone; any other Ecken card at seat 2 would break
                // its void.
                EXPECT_EQ(zwei.Wert, Bauer);
                ++bauerBeiZwei;
            }
        }
    }
    EXPECT_GT(bauerBeiZwei, 0);
}

TEST(Wissen, SeatThatSitsOutPlaysItsFirstLegalCard) {
    TTestGeberUmgebung umg;
    TRegeln regeln;
    regeln.Modus = Molotow;
    TSpielSituation s{};
    ZufallsStartwertSetzen(2);
    RundeAufsetzen(s, regeln, ZufallsKarten(), 1);
    int slot = 0;
    // With the environment's starting flags the call declines. Clearing Mit makes it choose a
    // card, and clearing ProgrammSpielt as well makes it decline again.
    EXPECT_FALSE(KannComputerZiehen(s, regeln, umg, slot));
    umg.Mit = false;
    ASSERT_TRUE(KannComputerZiehen(s, regeln, umg, slot));
    EXPECT_EQ(slot, ErlaubteKarten(s, regeln).Karten[0]);
    umg.ProgrammSpielt = false;
    EXPECT_FALSE(KannComputerZiehen(s, regeln, umg, slot));
}
