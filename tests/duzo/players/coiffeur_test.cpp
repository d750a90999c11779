// The Coiffeurjass computer: the special rows played legally over whole rounds, the exhaustive
// end, the hand rating, the trump choice's rules and the statistics records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurkarten.h"
#include "duzo/players/coiffeurspiel.h"
#include "duzo/players/coiffeurtrumpf.h"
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

// Every seat a computer with few samples: each card legal, all 36 laid, the trick points all
// given out (Misère hands them to the other team).
TEST(CoiffeurKarten, EverySpecialRowIsPlayedLegallyToTheEnd) {
    struct Fall {
        byte Modus;
        TCoiffeurModi Modi;
    };
    TCoiffeurModi dreiMalDrei;
    dreiMalDrei.DreiMalDrei[0] = Schaufel;
    dreiMalDrei.DreiMalDrei[1] = obenabe;
    TCoiffeurModi riesen;
    riesen.RiesenStart = undenufe;
    riesen.RiesenWechsel = 4;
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
