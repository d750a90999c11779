// The Coiffeurjass computer: the special rows played legally over whole rounds, the exhaustive
// end, the hand rating, the trump choice's rules and the statistics records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurfilter.h"
#include "duzo/players/coiffeurkarten.h"
#include "duzo/players/coiffeurspiel.h"
#include "duzo/players/coiffeurtrumpf.h"
#include "duzo/players/riesenslalom.h"
#include "duzo/players/variantenspieler.h"
#include "tests/duzo/engine/rollen/testumgebung.h"
#include "tests/duzo/engine/testgeberumgebung.h"
#include "tests/duzo/players/sidisucheattrappe.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

TRegeln CoiffeurRegeln(byte modus, std::int32_t runde = 1) {
    TRegeln r;
    r.Modus = AlveraSchieber;
    r.CoiffeurArt = Coiff2;
    r.Runde = runde;
    r.CoiffeurRundenTrumpf[runde % 10] = modus;
    return r;
}

// A fresh deal from a seed, seat `macher` to announce and lead.
TSpielSituation Deal(std::int32_t samen, int macher, byte trumpf = Herz) {
    ZufallsStartwertSetzen(samen);
    Feld<byte, 0, 35> karten{};
    for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(i);
    for (int i = 35; i > 0; --i) std::swap(karten[i], karten[Random(i + 1)]);
    TSpielSituation s{};
    RundeAufsetzen(s, CoiffeurRegeln(Herz), karten, macher == 1 ? 4 : macher - 1, trumpf);
    s.TrumpfMacher = s.AmZug = s.AktStich.Ausspieler = macher;
    return s;
}

TCoiffeurTabelle Offen() {
    TCoiffeurTabelle t{};
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 10; ++z) t[team][z] = -1;
    return t;
}

// The 3x3 row's modes of its blocks (a block left at 9 is chosen when it comes).
TCoiffeurModi DreiMalDreiModi(byte erster, byte zweiter, byte dritter = 9) {
    TCoiffeurModi m;
    m.DreiMalDrei[0] = erster;
    m.DreiMalDrei[1] = zweiter;
    m.DreiMalDrei[2] = dritter;
    return m;
}

// The Riesenslalom's first mode and the trick after which it switches.
TCoiffeurModi RiesenModi(byte start, int wechsel) {
    TCoiffeurModi m;
    m.RiesenStart = start;
    m.RiesenWechsel = wechsel;
    return m;
}

// Every seat a computer with few samples: each card legal, all 36 laid, the trick points all
// given out (Misère hands them to the other team).
TEST(CoiffeurKarten, EverySpecialRowIsPlayedLegallyToTheEnd) {
    struct Fall {
        byte Modus;
        TCoiffeurModi Modi;
    };
    const TCoiffeurModi dreiMalDrei = DreiMalDreiModi(Schaufel, obenabe);
    const TCoiffeurModi riesen = RiesenModi(undenufe, 4);
    const Fall faelle[] = {{TMisere, {}}, {Tutti, {}}, {DreiMalDrei, dreiMalDrei}, {Riesenslalom, riesen}};
    for (const Fall& f : faelle) {
        for (std::int32_t samen : {11, 29}) {
            SCOPED_TRACE(std::string(CoiffeurModusName(f.Modus)) + " deal " + std::to_string(samen));
            const TRegeln regeln = CoiffeurRegeln(f.Modus);
            TCoiffeurRunde runde = CoiffeurRundeFuer(regeln, f.Modus, f.Modi);
            TSpielSituation s = Deal(samen, 2);
            s.Trumpf = CoiffeurStartTrumpf(runde);
            CoiffeurWerteSetzen(s, runde.Regeln);
            TCoiffeurKartenLage lage;
            lage.Tabelle = Offen();
            lage.Zeile = 6;
            lage.Stichproben = 2;
            lage.Modi = f.Modi;
            std::string denk;
            lage.Denk = &denk;
            while (s.KartenGespielt < 36) {
                if (f.Modus == DreiMalDrei && (s.KartenGespielt == 12 || s.KartenGespielt == 24) &&
                    lage.Modi.DreiMalDrei[s.KartenGespielt / 12] == 9) {
                    const byte m = DreiMalDreiTrumpfWaehlen(s, regeln, lage);
                    ASSERT_NE(m, leer);
                    lage.Modi.DreiMalDrei[s.KartenGespielt / 12] = m;
                    runde.Modi = lage.Modi;
                    s.Trumpf = m;
                    CoiffeurWerteSetzen(s, runde.Regeln);
                }
                const int karte = CoiffeurKarteWaehlen(s, regeln, f.Modus, lage);
                ASSERT_TRUE(IstKarteErlaubtTrumpfspiel(s, karte)) << "card " << s.KartenGespielt;
                ASSERT_TRUE(KarteImModusSpielen(s, runde, karte));
            }
            // The three kinds once each in 3x3.
            if (f.Modus == DreiMalDrei) {
                std::set<int> arten;
                for (byte m : lage.Modi.DreiMalDrei) arten.insert(m <= Schaufel ? 0 : m);
                EXPECT_EQ(arten.size(), 3u);
            }
            // The teams hold what the tricks held when taken, the last trick's 5 and a match's 100.
            std::int32_t stiche = 5;
            for (int q = 1; q <= 9; ++q)
                for (const TKarte& k : s.Stiche[q].Karten) stiche += k.Punktwert;
            const std::int32_t summe = s.Punkte[1] + s.Punkte[2];
            EXPECT_TRUE(summe == stiche || summe == stiche + 100) << summe << " " << stiche;
        }
    }
}

// A trump turned within a line of play (every Tutti lead of another suit, the 3x3 blocks, the
// Riesenslalom's switch) leaves the record as strengths, points and a count from scratch at the
// change give it: random lines from several deals, every card against that reference.
TEST(KarteImModusSpielen, ATrumpChangeLeavesTheRecordOfACountFromScratch) {
    const TCoiffeurModi dreiMalDrei = DreiMalDreiModi(Kreuz, undenufe, obenabe);
    const TCoiffeurModi riesen = RiesenModi(obenabe, 5);
    const std::pair<byte, TCoiffeurModi> faelle[] = {
        {Tutti, {}}, {DreiMalDrei, dreiMalDrei}, {Riesenslalom, riesen}};
    int wechsel = 0;
    for (const auto& [modus, modi] : faelle)
        for (std::int32_t samen = 1; samen <= 12; ++samen) {
            SCOPED_TRACE(std::string(CoiffeurModusName(modus)) + " deal " + std::to_string(samen));
            const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(modus), modus, modi);
            TSpielSituation s = Deal(samen, 1 + samen % 4);
            s.Trumpf = CoiffeurStartTrumpf(runde);
            CoiffeurWerteSetzen(s, runde.Regeln);
            ZufallsStartwertSetzen(samen * 7);
            while (s.KartenGespielt < 36) {
                const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
                const int karte = legal.Karten[Random(legal.Anzahl)];
                TSpielSituation voll = s;
                const byte farbe = voll.Hand[voll.AmZug][karte].Farbe;
                if (modus == Tutti && voll.KartenGespielt % 4 == 0 && farbe != voll.Trumpf) {
                    voll.Trumpf = farbe;
                    CoiffeurWerteSetzen(voll, runde.Regeln);
                    ++wechsel;
                }
                ASSERT_TRUE(KarteSpielenTrumpfspiel(voll, runde.Regeln, karte));
                ASSERT_TRUE(KarteImModusSpielen(s, runde, karte));
                if (s.Trumpf != voll.Trumpf) {
                    voll.Trumpf = s.Trumpf;
                    CoiffeurWerteSetzen(voll, runde.Regeln);
                    ++wechsel;
                }
                ASSERT_EQ(std::memcmp(&voll, &s, sizeof s), 0) << "card " << s.KartenGespielt;
            }
        }
    EXPECT_GT(wechsel, 100);
}

// Plays the deal `w` to its end: at each card every legal one is played on one copy with its trick
// finished at random by `spielen`, and the copy put back must be the record again, byte for byte.
// Counts in `signale` the tricks that noted a signal.
template <class Spielen>
void JedeKarteZuruecklegen(TSpielSituation w, Spielen spielen, int& signale) {
    while (w.KartenGespielt < 36) {
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(w);
        ASSERT_GT(legal.Anzahl, 0);
        TSpielSituation c = w;
        for (int i = 0; i < legal.Anzahl; ++i) {
            ASSERT_TRUE(spielen(c, legal.Karten[i]));
            while (c.KartenGespielt % 4 != 0) {
                const TKartenListe weiter = ErlaubteKartenTrumpfspiel(c);
                ASSERT_TRUE(spielen(c, weiter.Karten[Random(weiter.Anzahl)]));
            }
            signale += std::memcmp(&c.SignalKarte, &w.SignalKarte, sizeof w.SignalKarte) != 0;
            StichZurueck(c, w);
            ASSERT_EQ(std::memcmp(&c, &w, sizeof w), 0) << "card " << w.KartenGespielt << " slot " << i;
        }
        ASSERT_TRUE(spielen(w, legal.Karten[Random(legal.Anzahl)]));
    }
}

// The look-ahead plays every card on one copy and puts it back: after one trick played on from
// any point (a lead, a follow, the trick that turns the Riesenslalom or a 3x3 block, a Tutti lead
// that changes the trump, the last trick) the copy is the record again.
TEST(StichZurueck, AnyCardWithItsTrickPlayedOnIsPutBackExactly) {
    const TCoiffeurModi dreiMalDrei = DreiMalDreiModi(Schaufel, obenabe, undenufe);
    const TCoiffeurModi riesen = RiesenModi(undenufe, 4);
    const std::pair<byte, TCoiffeurModi> modi[] = {{Herz, {}},
                                                   {obenabe, {}},
                                                   {undenufe, {}},
                                                   {undeslalom, {}},
                                                   {TMisere, {}},
                                                   {Tutti, {}},
                                                   {DreiMalDrei, dreiMalDrei},
                                                   {Riesenslalom, riesen}};
    int signale = 0;
    for (const auto& [modus, m] : modi) {
        SCOPED_TRACE(CoiffeurModusName(modus));
        const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(modus), modus, m);
        TSpielSituation w = Deal(7, 2);
        w.Trumpf = CoiffeurStartTrumpf(runde);
        CoiffeurWerteSetzen(w, runde.Regeln);
        ZufallsStartwertSetzen(3);
        JedeKarteZuruecklegen(
            w, [&](TSpielSituation& s, int slot) { return KarteImModusSpielen(s, runde, slot); }, signale);
    }
}

// A discard of the top card under obenabe or undenufe notes a signal in the record; putting the
// trick back takes it away again.
TEST(StichZurueck, PutsBackTheSignalsOfADiscard) {
    TRegeln regeln;
    regeln.Modus = AlveraSchieber;
    int signale = 0;
    for (const byte trumpf : {obenabe, undenufe})
        for (std::int32_t samen = 1; samen <= 40; ++samen) {
            SCOPED_TRACE(samen);
            JedeKarteZuruecklegen(
                Deal(samen, 1, trumpf),
                [&](TSpielSituation& s, int slot) { return KarteSpielenTrumpfspiel(s, regeln, slot); },
                signale);
        }
    EXPECT_GT(signale, 0);
}

TEST(CoiffeurKarten, SamePositionSameCard) {
    const TRegeln regeln = CoiffeurRegeln(Tutti);
    TSpielSituation s = Deal(5, 3);
    TCoiffeurKartenLage lage;
    lage.Tabelle = Offen();
    lage.Zeile = 7;
    lage.Stichproben = 3;
    ZufallsStartwertSetzen(0);
    const int a = CoiffeurKarteWaehlen(s, regeln, Tutti, lage);
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(CoiffeurKarteWaehlen(s, regeln, Tutti, lage), a);
}

TEST(CoiffeurKarten, RiesenslalomPartnerGivesTheSixToALedAss) {
    using test::SlotVon;
    TSpielSituation s = test::Stellung(
        AlveraSchieber, obenabe, {"HA H7 E6 EA K6", "H8 E7 E8 K7 K8", "H6 H9 E9 K9 KX", "HX EX KU KO KK"}, 1);
    const TRegeln regeln = CoiffeurRegeln(Riesenslalom);
    TCoiffeurModi modi;
    modi.RiesenStart = obenabe;
    modi.RiesenWechsel = 5;
    const TCoiffeurRunde runde = CoiffeurRundeFuer(regeln, Riesenslalom, modi);
    s.StichNr = 1;
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 1, "HA")));
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 2, "H8")));
    TCoiffeurKartenLage lage;
    lage.Tabelle = Offen();
    lage.Modi = modi;
    lage.Stichproben = 1;
    EXPECT_EQ(CoiffeurKarteWaehlen(s, regeln, Riesenslalom, lage), SlotVon(s, 3, "H6"));
}

// Misère: the partner's Ass takes the trick whatever the seat gives; the seat gives the cheapest
// card of its run (the 6, not the 10: both follow Herz, the cards between are played).
TEST(CoiffeurKarten, MisereGivesItsCheapestCardIntoATrickTheTeamTakesAnyway) {
    using test::SlotVon;
    TSpielSituation s = test::Stellung(
        AlveraSchieber, obenabe, {"HX H6 E6 E7 K6", "E8 E9 K7 K8 S6", "HA EA KA SA S7", "HK EK KK SK S8"}, 3);
    const TRegeln regeln = CoiffeurRegeln(TMisere);
    const TCoiffeurRunde runde = CoiffeurRundeFuer(regeln, TMisere);
    s.TrumpfMacher = 1;
    CoiffeurWerteSetzen(s, runde.Regeln);
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 3, "HA")));
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 4, "HK")));
    ASSERT_EQ(s.AmZug, 1);
    for (std::int32_t proben : {4, 12}) {
        TCoiffeurKartenLage lage;
        lage.Tabelle = Offen();
        lage.Zeile = 6;
        lage.Stichproben = proben;
        ZufallsStartwertSetzen(proben);
        EXPECT_EQ(CoiffeurKarteWaehlen(s, regeln, TMisere, lage), SlotVon(s, 1, "H6")) << proben;
    }
}

// With one legal card a special row's chooser answers it and takes nothing from the generator.
TEST(CoiffeurKarten, ASingleLegalCardTakesNothingFromTheGenerator) {
    using test::SlotVon;
    for (byte modus : {TMisere, Tutti, Riesenslalom, DreiMalDrei}) {
        SCOPED_TRACE(CoiffeurModusName(modus));
        TSpielSituation s =
            test::Stellung(AlveraSchieber, obenabe,
                           {"HA H7 E6 EA K6", "H8 E7 E8 K7 K8", "H6 H9 E9 K9 KX", "HX EX KU KO KK"}, 1);
        const TRegeln regeln = CoiffeurRegeln(modus);
        TCoiffeurModi modi;
        modi.RiesenStart = obenabe;
        modi.RiesenWechsel = 5;
        modi.DreiMalDrei[0] = obenabe;
        const TCoiffeurRunde runde = CoiffeurRundeFuer(regeln, modus, modi);
        s.StichNr = 1;
        ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 1, "HA")));
        ASSERT_EQ(ErlaubteKartenTrumpfspiel(s).Anzahl, 1);
        TCoiffeurKartenLage lage;
        lage.Tabelle = Offen();
        lage.Modi = modi;
        lage.Stichproben = 2;
        ZufallsStartwertSetzen(4711);
        EXPECT_EQ(CoiffeurKarteWaehlen(s, regeln, modus, lage), SlotVon(s, 2, "H8"));
        EXPECT_EQ(ZufallsStartwert(), 4711);
    }
}

// 3x3 under a suit, the round's first lead with four trumps: a trump goes, but not the Under
// while the seat lacks the 9 that would guard it.
TEST(CoiffeurKarten, DreiMalDreiFirstLeadKeepsAnUnguardedUnderHome) {
    using test::SlotVon;
    TSpielSituation s = test::Stellung(AlveraSchieber, Herz,
                                       {"HU HA HK HX E6 E7 K6 S6 S7", "H9 H8 E8 E9 EX K7 K8 S8 S9",
                                        "H7 H6 EU EO EK K9 KX SX SU", "HO EA KU KO KK KA SO SK SA"},
                                       1);
    s.StichNr = 1;
    s.TrumpfMacher = 1;
    const TRegeln regeln = CoiffeurRegeln(DreiMalDrei);
    TCoiffeurKartenLage lage;
    lage.Tabelle = Offen();
    lage.Zeile = 7;
    lage.Modi.DreiMalDrei[0] = Herz;
    lage.Stichproben = 4;
    ASSERT_EQ(s.KartenGespielt, 0);
    for (std::int32_t samen : {1, 2, 3}) {
        ZufallsStartwertSetzen(samen);
        const int slot = CoiffeurKarteWaehlen(s, regeln, DreiMalDrei, lage);
        EXPECT_EQ(s.Hand[1][slot].Farbe, Herz) << samen;
        EXPECT_NE(slot, SlotVon(s, 1, "HU")) << samen;
    }
}

// The exhaustive end: at its target it only reports; it keeps the line that wins the trick for
// the mover on equal points; a record it cannot play on still reports the current points.
TEST(GenFertigSpielen, ReportsPlaysAndKeepsTheOutputMeaningful) {
    const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(obenabe), obenabe);
    TSpielSituation s = test::Stellung(AlveraSchieber, obenabe, {"HA H6", "H7 E6", "H8 E7", "H9 E8"}, 1);
    s.Punkte[1] = s.Punkte[3] = 40;
    ProSitz<std::int32_t> punkte{};
    punkte[1] = -77;
    const TSpielSituation vorher = s;
    GenFertigSpielen(runde, s, s.KartenGespielt, punkte);
    EXPECT_EQ(punkte[1], 40);
    EXPECT_EQ(s.KartenGespielt, vorher.KartenGespielt);

    GenFertigSpielen(runde, s, 36, punkte);
    EXPECT_EQ(s.KartenGespielt, 36);
    // Seat 1 leads the Ass and takes both tricks: 40 + 11 + 0 + 8 + 0 + the last trick.
    EXPECT_EQ(s.Stiche[8].Gewinner, 1);
    EXPECT_EQ(punkte[1], s.Punkte[1]);
    EXPECT_GT(punkte[1], 40);

    TSpielSituation kaputt = vorher;
    kaputt.AmZug = 0;
    punkte[1] = -77;
    GenFertigSpielen(runde, kaputt, 36, punkte);
    EXPECT_EQ(punkte[1], 40) << "the output is preset to the current points";
}

TEST(RPuGen, AForcedMatchCountsOnceAndTheHistogramAddsUp) {
    // Seat 1 holds the top of every suit under obenabe.
    TSpielSituation s = test::Stellung(AlveraSchieber, Herz,
                                       {"HA HK HO EA EK EO KA KK SA", "H6 H7 H8 E6 E7 E8 K6 K7 K8",
                                        "H9 HX HU E9 EX EU K9 KX KU", "S6 S7 S8 S9 SX SU SO SK KO"},
                                       1);
    TPunkteVerteilung v{};
    const TPuGenErgebnis e = RPuGen(s, CoiffeurRegeln(obenabe), obenabe, 1, v, 20);
    EXPECT_EQ(e.Punkte, 157);
    EXPECT_EQ(e.MatchPromille, 1000);
    EXPECT_EQ(v[158], 1);
    RPuGen(s, CoiffeurRegeln(obenabe), obenabe, 1, v, 20);
    EXPECT_EQ(v[158], 2) << "the caller clears the histogram";

    // Misère with that hand: the seat takes everything, the opponents' tricks hold nothing.
    TPunkteVerteilung m{};
    EXPECT_EQ(RPuGen(s, CoiffeurRegeln(TMisere), TMisere, 1, m, 20).Punkte, 0);
}

TEST(RPuGen, RatesEveryModeAndTriesTheChoicesOfTheSpecialRows) {
    const TSpielSituation s = Deal(3, 1);
    for (byte m : {Herz, obenabe, undeslalom, TMisere, Tutti, Riesenslalom, DreiMalDrei}) {
        SCOPED_TRACE(CoiffeurModusName(m));
        TPunkteVerteilung v{};
        const TPuGenErgebnis e = RPuGen(s, CoiffeurRegeln(m), m, 1, v, 8);
        EXPECT_GE(e.Punkte, 0);
        EXPECT_LE(e.Punkte, 157);
        std::int32_t n = 0;
        for (auto x : v) n += x;
        EXPECT_GE(n, 1);
        if (m == Riesenslalom) {
            EXPECT_TRUE(e.RiesenStart == obenabe || e.RiesenStart == undenufe);
            EXPECT_TRUE(e.RiesenWechsel == 4 || e.RiesenWechsel == 5);
        }
        if (m == DreiMalDrei) {
            std::set<int> arten;
            for (byte i : e.Dreier) arten.insert(kDreiMalDreiModi[i] <= Schaufel ? 0 : kDreiMalDreiModi[i]);
            EXPECT_EQ(arten.size(), 3u);
        }
    }
}

// Riesenslalom passes: a play-out that won exactly as many leading tricks as the switch point
// succeeded, and a pass whose play-outs all did so stays ahead of a later pass with more points
// and fewer successes; a later pass replaces it only with as many successes and more points.
TEST(RPuGen, RiesenslalomCountsExactlyTheSwitchPointAsSuccess) {
    for (const int wechsel : {4, 5}) {
        EXPECT_TRUE(RiesenslalomErfolg(wechsel, wechsel)) << wechsel;
        EXPECT_FALSE(RiesenslalomErfolg(wechsel - 1, wechsel)) << wechsel;
        EXPECT_TRUE(RiesenslalomErfolg(9, wechsel)) << wechsel;
    }
    // The best so far: 300 play-outs, each exactly at its switch point, averaging 30 points.
    const std::int32_t erfolge = 300;
    const struct {
        const char* Name;
        std::int32_t Erfolge;
        std::int64_t Summe;
        bool Nehmen;
    } faelle[] = {
        {"more points, fewer successes", erfolge - 1, 40 * 300, false},
        {"more points, as many successes", erfolge, 40 * 300, true},
        {"as many points", erfolge, 30 * 300, false},
        {"fewer points", erfolge, 29 * 300, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RiesenslalomPassNehmen(f.Erfolge, f.Summe, 300, erfolge, 30 * 300, 300), f.Nehmen)
            << f.Name;
    // The averages count, not the sums: 150 play-outs averaging 31 beat 300 averaging 30.
    EXPECT_TRUE(RiesenslalomPassNehmen(300, 31 * 150, 150, 300, 30 * 300, 300));
}

// 3x3, trick 3 under the suit: only the holder of the trump Under is sent onto it; another seat
// chooses among its own cards.
TEST(RPuGen, InTheThirdTrickOnlyTheHolderIsSentOntoTheUnder) {
    using test::SlotVon;
    TCoiffeurModi modi;
    modi.DreiMalDrei[0] = Herz;
    modi.DreiMalDrei[1] = obenabe;
    modi.DreiMalDrei[2] = undenufe;
    const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(DreiMalDrei), DreiMalDrei, modi);
    TSpielSituation s = test::Stellung(
        AlveraSchieber, Herz,
        {"E6 E7 EA K6 K7 S6 S7", "HU E8 K8 K9 S8 S9 SX", "H6 E9 EX KX KU SU SO", "H7 EU EO KO KK SK SA"}, 1);
    s.StichNr = 3;
    // The Under lies in seat 2's first slot; seat 1 leads and has a card in its first slot too.
    ASSERT_EQ(SlotVon(s, 2, "HU"), 1);
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    EXPECT_EQ(DreiMalDreiKandidaten(s, 3, legal).Anzahl, legal.Anzahl)
        << "seat 1 is not forced onto another seat's Under slot";
    // Seat 2 itself must play it.
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 1, "E6")));
    EXPECT_EQ(CoiffeurVorschauKarte(s, runde, 3), SlotVon(s, 2, "HU"));
}

// The follow and lead filters of the special rows on small positions: what each keeps of the
// mover's legal cards.
TEST(CoiffeurFilter, FollowAndLeadFiltersKeepTheCardsTheirCaseAsksFor) {
    struct Fall {
        const char* Name;
        byte Modus, Trumpf;
        std::array<std::string, 4> Haende;
        std::vector<const char*> Vorher;  // cards laid before the mover decides
        TKartenListe (*Filter)(const TSpielSituation&, const TKartenListe&);
        std::set<std::string> Erwartet;
        int GegnerBlank = -1;  // a suit both opponents of seat 1 are known void in
    };
    const Fall faelle[] = {
        // The Ass takes the trick for the opponent: from each run its most expensive card goes.
        {"Misère, safe opponent",
         TMisere,
         obenabe,
         {"HA E6 E7", "H7 H8 HX", "H9 E8 E9", "H6 EX EU"},
         {"HA"},
         MisereFolgeKarten,
         {"H8", "HX"}},
        // Fourth to the opponent's 9: below it the highest of each run, above it the lowest.
        {"Misère, fourth following",
         TMisere,
         obenabe,
         {"H9 E6 E7 S6", "E8 E9 EX S7", "EU EO EK S8", "H6 H7 HK HA"},
         {"H9", "E8", "EU"},
         MisereFolgeKarten,
         {"H6", "H7", "HK"}},
        // Void in Herz: the top run of every other suit.
        {"Misère, discard",
         TMisere,
         obenabe,
         {"H9 E6 E7 S6", "E8 EX EA S7", "EU EO EK S8", "H6 H7 HK HA"},
         {"H9"},
         MisereAbwurfKarten,
         {"EA"}},
        // The partner's Under is safe: the most valuable card of each Kreuz run.
        {"Tutti, safe partner",
         Tutti,
         Herz,
         {"HU E6 E7", "S6 S7 SX", "K6 KX KA", "K8 E8 E9"},
         {"HU", "S6"},
         TuttiFolgeKarten,
         {"KA", "K6"}},
        // An unsafe holder card leaves the list alone.
        {"Tutti, unsafe",
         Tutti,
         Herz,
         {"H9 E6 E7", "S6 S7 SX", "K6 KX KA", "HU E8 E9"},
         {"H9", "S6"},
         TuttiFolgeKarten,
         {"K6", "KX", "KA"}},
        // Both opponents void in Ecken, its Under gone, the partner still holding one: lead Ecken.
        {"Tutti, partner lead",
         Tutti,
         Herz,
         {"E6 E7 K6", "H6 H7 S6", "E8 S7 S8", "H8 H9 S9"},
         {},
         TuttiPartnerAnspiel,
         {"E6", "E7"},
         Ecken},
        // The partner's Ass is safe: from each Ecken run its most valuable card.
        {"Riesenslalom, safe partner",
         Riesenslalom,
         obenabe,
         {"HA E6 E7", "H6 K6 K7", "E8 EX EA", "EU K8 K9"},
         {"HA", "H6"},
         RiesenslalomFolgeKarten,
         {"EX", "EA"}},
        // Under undenufe the 6 is safe: from each run the least valuable card.
        {"Riesenslalom, undenufe safe opponent",
         Riesenslalom,
         undenufe,
         {"H6 K6 K7", "E7 E8 EK", "EX K8 K9", "H7 H8 H9"},
         {"H6"},
         RiesenslalomFolgeKarten,
         {"E7", "EK"}},
        // Fourth to the opponent's 9: below it the lowest of each run, above it the highest.
        {"Riesenslalom, fourth following",
         Riesenslalom,
         obenabe,
         {"H9 E6 E7 S6", "E8 E9 EX S7", "EU EO EK S8", "H6 H7 HK HA"},
         {"H9", "E8", "EU"},
         RiesenslalomFolgeKarten,
         {"H6", "H7", "HA"}},
        // Trick 4: the Ass is kept besides its König, the cheapest of that run.
        {"Riesenslalom, Ass behind the König",
         Riesenslalom,
         obenabe,
         {"HA H6 H7 H8 H9 HX", "EK EA K6 K7 K8 S6", "E6 E7 E8 E9 EX EU", "HU HO HK K9 KX KU"},
         {"HA"},
         RiesenslalomFolgeKarten,
         {"EA", "EK", "K6", "K7", "S6"}},
        // No top run to lead: the suit both opponents lack, for the partner to take.
        {"Riesenslalom, lead into the opponents' void",
         Riesenslalom,
         obenabe,
         {"HK E7 KO", "HA K6 S6", "E8 KA S7", "H6 K7 S8"},
         {},
         [](const TSpielSituation& s, const TKartenListe& l) {
             return SpielKandidaten(s, CoiffeurRundeFuer(CoiffeurRegeln(Riesenslalom), Riesenslalom), l);
         },
         {"E7"},
         Ecken},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TSpielSituation s = test::Stellung(AlveraSchieber, f.Trumpf, f.Haende, 1);
        if (f.GegnerBlank >= 0) s.Blank[2][f.GegnerBlank] = s.Blank[4][f.GegnerBlank] = 1;
        const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(f.Modus), f.Modus);
        for (const char* k : f.Vorher)
            ASSERT_TRUE(KarteImModusSpielen(s, runde, test::SlotVon(s, s.AmZug, k))) << k;
        EXPECT_EQ(test::KartenNamen(s, f.Filter(s, ErlaubteKartenTrumpfspiel(s))), f.Erwartet);
    }
}

// Sure tricks: the Tutti count walks each suit from the Under; the Riesenslalom's rest after the
// turn names the top card of every suit only when all tricks left are sure.
TEST(CoiffeurFilter, SureTricksOfTuttiAndTheRiesenslalomRest) {
    EXPECT_EQ(AnzahlBoeckeTutti(
                  test::Stellung(AlveraSchieber, Herz, {"HU H9 E6", "HA H6 E7", "E8 E9 EX", "K6 K7 K8"}, 1)),
              2);

    TSpielSituation sicher =
        test::Stellung(AlveraSchieber, obenabe, {"HA HK SA", "H6 E6 E7", "H7 E8 E9", "K6 K7 K8"}, 1);
    EXPECT_EQ(test::KartenNamen(sicher, RiesenslalomRest(sicher, 5)), (std::set<std::string>{"HA", "SA"}));
    EXPECT_EQ(RiesenslalomRest(sicher, 7).Anzahl, 0) << "before the turn nothing is sure";
    sicher.Trumpf = undenufe;
    EXPECT_EQ(RiesenslalomRest(sicher, 5).Anzahl, 0) << "under undenufe the sixes win";

    const TSpielSituation offen =
        test::Stellung(AlveraSchieber, obenabe, {"HA HK E6", "H6 E7 EA", "H7 E8 E9", "K6 K7 K8"}, 1);
    EXPECT_EQ(RiesenslalomRest(offen, 5).Anzahl, 0) << "the Ecken Ass of seat 2 breaks the rest";

    // The chooser plays a sure card without sampling.
    const TRegeln regeln = CoiffeurRegeln(Riesenslalom);
    TCoiffeurKartenLage lage;
    lage.Tabelle = Offen();
    lage.Modi.RiesenStart = undenufe;
    lage.Modi.RiesenWechsel = 5;
    lage.Stichproben = 1000000;
    TSpielSituation karte =
        test::Stellung(AlveraSchieber, obenabe, {"HA HK SA", "H6 E6 E7", "H7 E8 E9", "K6 K7 K8"}, 1);
    const int slot = CoiffeurKarteWaehlen(karte, regeln, Riesenslalom, lage);
    EXPECT_TRUE(slot == test::SlotVon(karte, 1, "HA") || slot == test::SlotVon(karte, 1, "SA"));
}

// The Riesenslalom card value by the team's start and turning trick: suits no opponent holds, the
// two walks with their windows, the own cards that outnumber the others', a walk without a window.
TEST(Riesenslalom, CardValueWalksBothDirectionsWithinTheirWindows) {
    struct Fall {
        const char* Name;
        int Stellung;
        const char* Karte;
        byte Start;
        std::int32_t Wechsel, Wert;
    };
    // Five cards each: trick 5.
    const std::array<std::string, 4> stellungen[2] = {
        {"H9 HK E6 E7 S6", "HA K6 K7 K8 S7", "EX EU EO EK EA", "H6 H7 H8 KX KU"},
        {"HA HK HO HU HX", "H6 K6 K7 K8 K9", "E6 E7 E8 E9 EX", "EU EO EK EA KX"}};
    const Fall faelle[] = {
        {"only the partner holds Ecken", 0, "E6", obenabe, 5, 100},
        {"up past the Ass of seat 2, down into the window of one", 0, "H9", undenufe, 6, 1000},
        {"the Ass fills the window of one, three cards below", 0, "H9", obenabe, 6, 0},
        {"no window up keeps 2000 but fails", 0, "H9", obenabe, 5, 0},
        {"no window up, nothing below the 6", 0, "S6", obenabe, 5, 2000},
        {"only the own Ass above", 1, "HK", obenabe, 8, 2000},
        {"two own cards above one card of the others", 1, "HX", obenabe, 8, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TSpielSituation s = test::Stellung(AlveraSchieber, f.Start, stellungen[f.Stellung], 1);
        const byte danach = f.Start == obenabe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
        EXPECT_EQ(RiesenslalomKartenWert(s, 1, test::SlotVon(s, 1, f.Karte), danach, f.Wechsel), f.Wert);
    }
}

// The look-ahead's card: void in the led suit against the opponents' trick, the seat throws the
// card with no future (the Under) rather than the 6s that win after the turn or its top Herz.
TEST(Riesenslalom, LookAheadThrowsTheCardFurthestFromAWinner) {
    TSpielSituation s = test::Stellung(
        AlveraSchieber, obenabe,
        {"EA E6 E7 H6 KA KK KO", "E8 E9 K7 K8 K9 SA SK", "EX EU EO EK KX KU SO", "HA HK HO HU HX K6 S6"}, 1);
    TCoiffeurModi modi;
    modi.RiesenStart = obenabe;
    modi.RiesenWechsel = 5;
    const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(Riesenslalom), Riesenslalom, modi);
    for (const char* k : {"EA", "E8", "EX"})
        ASSERT_TRUE(KarteImModusSpielen(s, runde, test::SlotVon(s, s.AmZug, k)));
    for (const bool rahmen : {false, true})
        for (std::int32_t samen : {1, 2, 3}) {
            ZufallsStartwertSetzen(samen);
            EXPECT_EQ(CoiffeurVorschauKarte(s, runde, 0, rahmen), test::SlotVon(s, 4, "HU"))
                << rahmen << " " << samen;
        }
}

// The card choosers' play-outs: the leader's partner gives the 6 to the Ass of trick 1 only when
// the setting says partners do; otherwise it gives the König's points to the partner's trick.
TEST(Riesenslalom, PlayOutPartnerAnswersTheFirstLeadByTheSetting) {
    TSpielSituation s = test::Stellung(AlveraSchieber, obenabe,
                                       {"HA E6 E7 E8 E9 EX EU EO EK", "H7 H9 HX HU HO EA K6 K7 K8",
                                        "H6 HK K9 KX KU KO KK KA S6", "H8 S7 S8 S9 SX SU SO SK SA"},
                                       1);
    TCoiffeurModi modi;
    modi.RiesenStart = obenabe;
    modi.RiesenWechsel = 5;
    TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(Riesenslalom), Riesenslalom, modi);
    for (const char* k : {"HA", "H7"})
        ASSERT_TRUE(KarteImModusSpielen(s, runde, test::SlotVon(s, s.AmZug, k)));
    for (const bool stich1 : {true, false}) {
        runde.RiesenStich1 = stich1;
        ZufallsStartwertSetzen(4);
        EXPECT_EQ(CoiffeurVorschauKarte(s, runde, 0, true), test::SlotVon(s, 3, stich1 ? "H6" : "HK"))
            << stich1;
    }
}

// The followers of the look-ahead: the holder's partner keeps its card least likely to win later;
// an opponent that cannot follow throws a card with no future, not a 6 that wins after the turn.
TEST(Riesenslalom, LookAheadFollowersKeepTheirFutureWinners) {
    struct Fall {
        const char* Name;
        std::array<std::string, 4> Haende;
        std::vector<const char*> Vorher;
        int Sitz;
        const char* Karte;
    };
    const Fall faelle[] = {
        {"the partner of the Ass keeps its 6",
         {"HA E6 E7 E8 E9 EX EU", "HX H7 K6 K7 K8 K9 KX", "H6 H9 S6 S7 S8 S9 SX", "HU H8 EO EK EA KU KO"},
         {"HA", "H7"},
         3,
         "H9"},
        {"an opponent void in Ecken",
         {"EA E6 KU H6", "E7 E8 H7 H8", "E9 KX H9 HX", "K6 KO S6 S7"},
         {"EA", "E7", "E9"},
         4,
         "KO"},
    };
    TCoiffeurModi modi;
    modi.RiesenStart = obenabe;
    modi.RiesenWechsel = 5;
    const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(Riesenslalom), Riesenslalom, modi);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TSpielSituation start = test::Stellung(AlveraSchieber, obenabe, f.Haende, 1);
        for (std::int32_t samen = 1; samen <= 8; ++samen) {
            TSpielSituation s = start;
            for (const char* k : f.Vorher)
                ASSERT_TRUE(KarteImModusSpielen(s, runde, test::SlotVon(s, s.AmZug, k)));
            const int slot = test::SlotVon(s, f.Sitz, f.Karte);
            ZufallsStartwertSetzen(samen * 104729);
            RiesenslalomStichFertig(s, runde);
            ASSERT_EQ(s.KartenGespielt % 4, 0);
            EXPECT_TRUE(s.Hand[f.Sitz][slot].Gespielt) << samen;
        }
    }
    // Every card of the look-ahead meets the same throws: of seat 4's three dead cards, the
    // Schaufel Ass counts alike for the Under and the 7, so the Under's two points decide.
    TSpielSituation s =
        test::Stellung(AlveraSchieber, obenabe, {"HK K6 S6", "HA H6 E6", "HU H7 E7", "SA K7 S7"}, 1);
    for (const char* k : {"HK", "H6"})
        ASSERT_TRUE(KarteImModusSpielen(s, runde, test::SlotVon(s, s.AmZug, k)));
    for (std::int32_t samen = 1; samen <= 20; ++samen) {
        // Seeds far apart: the generator's first draws of nearby seeds are alike.
        ZufallsStartwertSetzen(samen * 104729);
        EXPECT_EQ(CoiffeurVorschauKarte(s, runde, 0, true), test::SlotVon(s, 3, "HU")) << samen;
    }
}

// Random play keeps every card that wins as much as the others; the result is a part of the input.
TEST(CoiffeurFilter, RandomPlayKeepsTheCardsThatDoBest) {
    const TCoiffeurRunde runde = CoiffeurRundeFuer(CoiffeurRegeln(obenabe), obenabe);
    const TSpielSituation s =
        test::Stellung(AlveraSchieber, obenabe, {"HA HK", "E6 E7", "E8 S6", "S7 S8"}, 1);
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    EXPECT_EQ(test::KartenNamen(s, CoiffRandomPlay(runde, s, legal)), (std::set<std::string>{"HA", "HK"}))
        << "both take both tricks";
    TKartenListe eine{};
    eine.Anzahl = 1;
    eine.Karten[0] = legal.Karten[1];
    EXPECT_EQ(CoiffRandomPlay(runde, s, eine).Karten[0], legal.Karten[1]);

    // Trumps: the trump Under takes its trick in every deal, the Ecken 6 never does.
    const TCoiffeurRunde herz = CoiffeurRundeFuer(CoiffeurRegeln(Herz), Herz);
    const TSpielSituation t =
        test::Stellung(AlveraSchieber, Herz, {"HU E6 K6", "H6 E7 K7", "E8 EX K8", "E9 EU K9"}, 1);
    const auto namen = test::KartenNamen(t, CoiffRandomPlay(herz, t, ErlaubteKartenTrumpfspiel(t)));
    EXPECT_TRUE(namen.count("HU")) << *namen.begin();
    EXPECT_FALSE(namen.count("E6"));
}

// Tutti, leading with a suit no other seat can hold: its most valuable card goes first.
TEST(CoiffeurKarten, TuttiLeadsTheDearestCardOfAFreeSuit) {
    const TRegeln regeln = CoiffeurRegeln(Tutti);
    TCoiffeurKartenLage lage;
    lage.Tabelle = Offen();
    lage.Zeile = 7;
    lage.Stichproben = 4;
    const TSpielSituation s =
        test::Stellung(AlveraSchieber, Herz, {"HK HX E6", "E7 E8 K6", "E9 K7 K8", "EX K9 KX"}, 1);
    for (std::int32_t samen : {1, 2, 3}) {
        ZufallsStartwertSetzen(samen);
        EXPECT_EQ(CoiffeurKarteWaehlen(s, regeln, Tutti, lage), test::SlotVon(s, 1, "HX")) << samen;
    }
}

// The knowledge update inside a line: the seat's own cards stay, the others are re-mixed within
// their voids; the expensive inference steps run only when asked for.
TEST(WissenNachKarte, RemixesTheHiddenCardsAndSkipsTheExpensiveStepsOnRequest) {
    struct TZaehlUmgebung : TTestGeberUmgebung {
        int Verlauf = 0, Anspiel = 0;
        void VerlaufCheck(TSpielSituation&) override { ++Verlauf; }
        void AnspielAuswerten(TSpielSituation&) override { ++Anspiel; }
    } umgebung;
    TSpielSituation s = Deal(8, 1);
    s.Blank[3][Herz] = 1;
    TNachKarteUmfeld umfeld;
    umfeld.Umgebung = &umgebung;
    umfeld.Tausch.CoiffeurTyp = Coiff2;
    umfeld.Tausch.RundenTrumpf = obenabe;
    TTauschZustand zustand;
    const TSpielSituation vorher = s;
    WissenNachKarte(s, 1, true, true, umfeld, zustand);
    EXPECT_EQ(umgebung.Verlauf, 0);
    EXPECT_EQ(umgebung.Anspiel, 1);
    WissenNachKarte(s, 1, true, false, umfeld, zustand);
    EXPECT_EQ(umgebung.Verlauf, 1);
    bool bewegt = false;
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_TRUE(KarteGleich(s.Hand[1][slot], vorher.Hand[1][slot]));
        for (int p = 2; p <= 4; ++p) bewegt = bewegt || !KarteGleich(s.Hand[p][slot], vorher.Hand[p][slot]);
    }
    EXPECT_TRUE(bewegt);
    for (int slot = 1; slot <= 9; ++slot) {
        if (!KarteGleich(s.Hand[3][slot], vorher.Hand[3][slot])) {
            EXPECT_NE(s.Hand[3][slot].Farbe, Herz) << "no Herz reaches the void seat";
        }
    }
    // The holders follow the moved cards.
    for (int p = 1; p <= 4; ++p)
        for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(s.Besitzer[KartenIndex(s.Hand[p][slot])], p);
}

class CoiffeurTrumpf : public ::testing::Test {
  protected:
    TCoiffeurTrumpfLage lage;
    void SetUp() override {
        lage.Tabelle = Offen();
        const int zeilen[16] = {1, 1, 2, 2, 3, 4, 5, 5, 0, 0, 0, 0, 6, 7, 9, 8};
        for (int w = 0; w < 16; ++w) lage.Vielfach[static_cast<std::size_t>(w)] = zeilen[w];
        lage.Spiele = 6;
        lage.Name = "Anna";
    }
};

// A seat asked again in the round (back to it im Fass) takes its kept ratings: the answer, the
// reasoning and the generator are those of new play-outs. Another seat, another record or another
// generator state is rated anew.
TEST_F(CoiffeurTrumpf, KeptRatingsGiveTheAnswerOfNewPlayOuts) {
    TCoiffeurBewertungen kept;
    // One record of the rules for every question: a kept rating is found by its bytes.
    const TRegeln herz = CoiffeurRegeln(Herz);
    const auto fragen = [&](const TSpielSituation& s, int sitz, int schritt, std::int32_t samen,
                            bool mitKept) {
        TCoiffeurTrumpfLage l = lage;
        l.Schritt = schritt;
        l.Bewertungen = mitKept ? &kept : nullptr;
        ZufallsStartwertSetzen(samen);
        TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(s, herz, sitz, l);
        return std::make_pair(a, ZufallsStartwert());
    };
    const TSpielSituation s = Deal(21, 1);
    TSpielSituation gespielt = s;
    ASSERT_TRUE(KarteSpielenTrumpfspiel(gespielt, herz, ErlaubteKartenTrumpfspiel(gespielt).Karten[1]));
    fragen(s, 1, 1, 0, true);
    // The first mode rated (Herz, from the generator's start) is kept as its play-outs gave it.
    TPuGenErgebnis e, neu;
    TPunkteVerteilung v{}, vNeu{};
    ZufallsStartwertSetzen(0);
    ASSERT_TRUE(kept.Holen(s, herz, Herz, 1, lage.Spiele, e, v));
    const std::int32_t danach = ZufallsStartwert();
    ZufallsStartwertSetzen(0);
    neu = RPuGen(s, herz, Herz, 1, vNeu, lage.Spiele);
    EXPECT_EQ(danach, ZufallsStartwert());
    EXPECT_EQ(e.Punkte, neu.Punkte);
    EXPECT_EQ(e.MinPunkte, neu.MinPunkte);
    EXPECT_EQ(v, vNeu);
    ZufallsStartwertSetzen(0);
    EXPECT_FALSE(kept.Holen(s, herz, Herz, 2, lage.Spiele, e, v)) << "another seat";
    EXPECT_FALSE(kept.Holen(s, CoiffeurRegeln(Herz, 2), Herz, 1, lage.Spiele, e, v)) << "other rules";
    EXPECT_FALSE(kept.Holen(s, herz, Herz, 1, lage.Spiele + 1, e, v)) << "more play-outs";
    struct Fall {
        const char* Name;
        const TSpielSituation* Lage;
        int Sitz, Schritt;
        std::int32_t Samen;
    };
    const Fall faelle[] = {{"the same seat im Fass", &s, 1, 5, 0},
                           {"the same seat again", &s, 1, 1, 0},
                           {"another seat", &s, 3, 3, 0},
                           {"another generator state", &s, 1, 5, 77},
                           {"a card played", &gespielt, 2, 2, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const auto [neu, samenNeu] = fragen(*f.Lage, f.Sitz, f.Schritt, f.Samen, false);
        const auto [gemerkt, samenGemerkt] = fragen(*f.Lage, f.Sitz, f.Schritt, f.Samen, true);
        EXPECT_EQ(gemerkt.Trumpf, neu.Trumpf);
        EXPECT_EQ(gemerkt.Faktor, neu.Faktor);
        EXPECT_EQ(gemerkt.Modi.RiesenStart, neu.Modi.RiesenStart);
        EXPECT_EQ(gemerkt.Modi.RiesenWechsel, neu.Modi.RiesenWechsel);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(gemerkt.Modi.DreiMalDrei[i], neu.Modi.DreiMalDrei[i]);
        EXPECT_EQ(gemerkt.Denk, neu.Denk);
        EXPECT_EQ(samenGemerkt, samenNeu);
    }
}

TEST_F(CoiffeurTrumpf, AFullTeamPushesAndTheJokerAloneGivesFactorTen) {
    const TSpielSituation s = Deal(9, 1);
    for (int z = 1; z <= 10; ++z) lage.Tabelle[1][z] = 50;
    lage.Schritt = 5;
    EXPECT_EQ(CoiffeurTrumpfWahl(s, CoiffeurRegeln(Herz), 1, lage).Trumpf, geschoben);

    lage.Tabelle[1][10] = -1;
    const TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(s, CoiffeurRegeln(Herz), 1, lage);
    ASSERT_NE(a.Trumpf, geschoben) << a.Denk;
    EXPECT_EQ(a.Faktor, 10);
    EXPECT_NE(a.Denk.find("R=1 N=Anna W=1"), std::string::npos) << a.Denk;
    EXPECT_NE(a.Denk.find("f=3x3"), std::string::npos) << "every mode is rated for the Joker";
}

TEST_F(CoiffeurTrumpf, ASeatNotForcedWithAWeakHandPushesAndAForcedOneChoosesAnOpenRow) {
    // A hand of middle cards: nothing to announce.
    const TSpielSituation s = test::Stellung(AlveraSchieber, Herz,
                                             {"HX HO E9 EX K9 KX S9 SX SO", "HA HK EA EK KA KK SA SK H6",
                                              "H7 H8 H9 HU E6 E7 E8 EU EO", "K6 K7 K8 KU KO S6 S7 S8 SU"},
                                             1);
    lage.Schritt = 1;
    const TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(s, CoiffeurRegeln(Herz), 1, lage);
    EXPECT_EQ(a.Trumpf, geschoben) << a.Denk;
    lage.Schritt = 5;
    const TCoiffeurTrumpfAntwort b = CoiffeurTrumpfWahl(s, CoiffeurRegeln(Herz), 1, lage);
    ASSERT_NE(b.Trumpf, geschoben) << b.Denk;
    EXPECT_GE(b.Faktor, 1);
    EXPECT_LE(b.Faktor, 10);
}

// Rule 1: open rows on both sides, the other team's reach above ours: a sure obenabe match (its
// worst case 257 × row 3 beats the gap) fills its own row. Without the rule the strong hand of a
// team with eight open rows would set the Joker.
TEST_F(CoiffeurTrumpf, RuleOneFillsTheOwnRowWhenItsWorstCaseBeatsTheGap) {
    const TSpielSituation s = test::Stellung(AlveraSchieber, Herz,
                                             {"HA HK HO EA EK EO KA KK SA", "H6 H7 H8 E6 E7 E8 K6 K7 K8",
                                              "H9 HX HU E9 EX EU K9 KX KU", "S6 S7 S8 S9 SX SU SO SK KO"},
                                             1);
    lage.Schritt = 1;
    lage.Tabelle[1][1] = 50;
    lage.Tabelle[1][2] = 50;
    for (int z = 2; z <= 10; ++z) lage.Tabelle[2][z] = 0;  // their last open row is row 1
    const TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(s, CoiffeurRegeln(Herz), 1, lage);
    EXPECT_EQ(a.Trumpf, obenabe) << a.Denk;
    EXPECT_EQ(a.Faktor, 3) << a.Denk;
    // 257 (row 1 open) − our 50 + 100 = 107.
    EXPECT_NE(a.Denk.find("hviel=3 hmindpu=257>=40 wb=107"), std::string::npos) << a.Denk;
}

TEST_F(CoiffeurTrumpf, StatisticsRecordsHaveTheirFormatAndATornTailIsOverwritten) {
    const auto ordner = std::filesystem::temp_directory_path() / ("costat_" + std::to_string(::getpid()));
    std::filesystem::remove_all(ordner);
    lage.DatenOrdner = ordner;
    lage.StatistikSchreiben = true;
    lage.Schritt = 5;
    CoiffeurTrumpfWahl(Deal(4, 2), CoiffeurRegeln(Herz), 2, lage);
    const auto datei = CostatDatei(ordner, Tutti, 7);
    EXPECT_EQ(datei.filename(), "costat13_7.dat");
    const auto saetze = SaetzeLesen(datei, kCostatSatzGroesse);
    ASSERT_TRUE(saetze.has_value());
    ASSERT_EQ(saetze->size(), 1u);
    const TBytes& r = (*saetze)[0];
    EXPECT_EQ(Int32Lesen(&r[0]), 1);
    EXPECT_EQ(r[4], Tutti);
    EXPECT_EQ(r[5] | r[6] | r[7], 0);
    EXPECT_EQ(Int32Lesen(&r[8]), 7);
    std::int32_t summe = 0;
    for (int i = 0; i < 159; ++i) summe += Int32Lesen(&r[24 + 4 * static_cast<std::size_t>(i)]);
    EXPECT_EQ(Int32Lesen(&r[20]), summe);
    EXPECT_GE(summe, 1);

    // A torn record: the next one starts at the last whole boundary.
    {
        std::ofstream aus(datei, std::ios::binary | std::ios::app);
        aus << "abc";
    }
    TPunkteVerteilung v{};
    v[100] = 3;
    ASSERT_TRUE(PugenSpeichern(ordner, Tutti, 7, v, 5000, 0));
    EXPECT_EQ(std::filesystem::file_size(datei), 2 * kCostatSatzGroesse);
    const auto zwei = SaetzeLesen(datei, kCostatSatzGroesse);
    EXPECT_EQ(Int32Lesen(&(*zwei)[1][20]), 3);
    EXPECT_EQ(Int32Lesen(&(*zwei)[1][24 + 400]), 3);
    std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace duzo::players

namespace duzo::players {
namespace {

// The table's variant player: the Riesenslalom's reasoning of its card choice reaches the
// reasoning buffer the program writes out.
TEST(CoiffeurKarten, TheRiesenslalomReasoningReachesThePlayersBuffer) {
    rollen::TTestUmgebung umgebung;
    TTisch tisch{umgebung};
    test::TSidiSucheAttrappe sidiSuche;
    TVariantenSpieler spieler{tisch, umgebung, sidiSuche};
    tisch.Runde = 1;
    TSchieber::TCoiffeurjassWahl& wahl = tisch.Schieber().WahlDerRunde(1);
    wahl.RiesenslalomModus = obenabe;
    wahl.RiesenslalomWechselStich = 5;
    using test::SlotVon;
    TSpielSituation s = test::Stellung(
        AlveraSchieber, obenabe, {"HA H7 E6 EA K6", "H8 E7 E8 K7 K8", "H6 H9 E9 K9 KX", "HX EX KU KO KK"}, 1);
    TRegeln regeln = CoiffeurRegeln(Riesenslalom);
    TCoiffeurModi modi;
    modi.RiesenStart = obenabe;
    modi.RiesenWechsel = 5;
    const TCoiffeurRunde runde = CoiffeurRundeFuer(regeln, Riesenslalom, modi);
    s.StichNr = 1;
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 1, "HA")));
    ASSERT_TRUE(KarteImModusSpielen(s, runde, SlotVon(s, 2, "H8")));
    EXPECT_EQ(spieler.ComputerKarteWaehlen(s, regeln), SlotVon(s, 3, "H6"));
    EXPECT_NE(spieler.CoiffeurDenkPuffer.find("Schiebereinstellungen: Wir geben die 6."), std::string::npos)
        << spieler.CoiffeurDenkPuffer;
}

}  // namespace
}  // namespace duzo::players
