#include "duzo/schieber/trumpfmacherstatistik.h"

#include <gtest/gtest.h>

#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

// Seat 2 made trump (Herz, without a push; seat 1 deals); seat 1 looks.
const std::string Haende[4] = {"H6 H7 E6 E7 K7 K8 S6 S7 S8", "HA H8 E8 E9 K9 KD S9 S10 SB",
                               "H10 HK E10 EB K6 KA SD SK SA", "H9 HB HD ED EK EA KB KK K10"};

THandSatz Hand(const std::string& text) {
    THandSatz satz;
    const std::vector<int> k = Karten(text);
    for (int i = 0; i < 9; ++i) satz[i] = static_cast<byte>(k[i]);
    return satz;
}

struct StatistikTest : ::testing::Test {
    TTestDateien d;
    TTestUmgebung umg;
    TTrumpfmacherStatistik stat{d.Dateien, umg};
    TRegeln r = SchieberRegeln();

    TSpielSituation Probe(int trumpf = Herz) {
        TSpielSituation s = Runde(Haende, trumpf, 1);
        s.TrumpfMacher = 2;
        s.Vorhand = 1;
        return s;
    }
    void Schreiben(const std::string& name, const std::string& hand, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(HandSatzSchreiben(d.Dateien, name, Hand(hand)));
    }
};

}  // namespace

TEST_F(StatistikTest, RecordFilesAreNineBytesARecordAndHoldAThousand) {
    // The names the round evaluation writes the hands under.
    const std::string name = GemeinsameHandDateiName(HandDateiBewertung(r, "9"), Herz, ".TSV");
    EXPECT_EQ(name, "F_TSchieber_11111111_0.TSV");
    EXPECT_EQ(SpielerHandDateiName("Jürg B.", r.SchieberBewertungsText(), 3, ".TSG"),
              "F_J_252rg_32B_46_11111111_3.TSG");
    Schreiben(name, "H6 H7 H8 H9 H10 HB HD HK HA", 1);
    std::string erwartet;
    for (int i = 0; i < 9; ++i) erwartet += static_cast<char>(i);
    EXPECT_EQ(d.Inhalt(name), erwartet);
    Schreiben(name, "E6 E7 E8 E9 E10 EB ED EK EA", 1100);
    EXPECT_EQ(d.Inhalt(name).size(), 9000u);
    // Damaged records are skipped, a trailing part is ignored.
    const auto saetze =
        HandSaetzeLesen(erwartet + std::string(9, '\x01') + std::string(9, '\x40') + erwartet + "ab");
    EXPECT_EQ(saetze.size(), 2u);
    EXPECT_EQ(TrumpfVielfachKlasse(r, Herz), "N");
    r.SchieberBewertung[Herz] = 4;
    EXPECT_EQ(TrumpfVielfachKlasse(r, Herz), "T");
    r.SchieberBewertung[Herz] = 0;
    EXPECT_EQ(TrumpfVielfachKlasse(r, Herz), "B");
}

TEST_F(StatistikTest, ARecordedHandMovesIntoTheTrumpMakersHand) {
    Schreiben(GemeinsameHandDateiName(r.SchieberBewertungsText(), Herz, ".TSV"),
              "H9 HB HK HD E10 EB ED KA SA", 40);
    ZufallsStartwertSetzen(5);
    TSpielSituation s = Probe();
    stat.SchieberStatistikLaden(s, 1, r);
    for (const char* k : {"H9", "HB", "HK", "HD", "E10", "EB", "ED", "KA", "SA"})
        EXPECT_EQ(Halter(s, k), 2) << k;
    EXPECT_EQ(stat.Anzahl(), 40);
    // The viewer is the trump maker: nothing changes.
    TSpielSituation t = Probe();
    const TSpielSituation vorher = t;
    stat.SchieberStatistikLaden(t, 2, r);
    for (int x = 1; x <= 4; ++x)
        for (int l = 1; l <= 9; ++l) EXPECT_EQ(KartenIndex(t.Hand[x][l]), KartenIndex(vorher.Hand[x][l]));
}

TEST_F(StatistikTest, FifteenRecordsAreUsedInAboutHalfOfTheCalls) {
    Schreiben(GemeinsameHandDateiName(r.SchieberBewertungsText(), Herz, ".TSV"),
              "H9 HB HK HD E10 EB ED KA SA", 15);
    int benutzt = 0;
    for (std::int32_t samen = 1; samen <= 400; ++samen) {
        ZufallsStartwertSetzen(samen);
        TSpielSituation s = Probe();
        stat.SchieberStatistikLaden(s, 1, r);
        benutzt += Halter(s, "SA") == 2;
    }
    EXPECT_GT(benutzt, 150);
    EXPECT_LT(benutzt, 250);
}

TEST_F(StatistikTest, AHandWithTheAsIsNotDrawnWhileTheViewerHoldsIt) {
    const std::string name = GemeinsameHandDateiName(r.SchieberBewertungsText(), Herz, ".TSV");
    Schreiben(name, "HA H9 HK HD E10 EB ED KA SA", 30);  // class 1 (the As)
    Schreiben(name, "H9 HB H10 HD E9 E8 ED KK SK", 30);  // class 6
    for (std::int32_t samen = 1; samen <= 50; ++samen) {
        ZufallsStartwertSetzen(samen);
        TSpielSituation s = Probe();
        // The viewer holds the Herz As.
        std::swap(s.Hand[1][1], s.Hand[2][1]);
        KartenIndexAufbauen(s);
        stat.SchieberStatistikLaden(s, 1, r);
        EXPECT_NE(Halter(s, "SA"), 2);
        EXPECT_EQ(Halter(s, "HA"), 1);
    }
}

// A trump As already played tells as much as one held: played by another seat no hand with it is
// drawn, played by the trump maker only hands with it.
TEST_F(StatistikTest, APlayedAsRestrictsTheHandsDrawnLikeAHeldOne) {
    const std::string name = GemeinsameHandDateiName(r.SchieberBewertungsText(), Herz, ".TSV");
    Schreiben(name, "HA H9 HK HD E10 EB ED KA SA", 30);  // class 1 (the As)
    Schreiben(name, "H9 HB H10 HD E9 E8 ED KK SK", 30);  // class 6
    struct Fall {
        const char* name;
        int spielt;         // the seat that played the Herz As
        bool mitAsGezogen;  // the record with the As (and the Schaufel As) is drawn
    };
    for (const Fall& f : {Fall{"another seat", 3, false}, Fall{"the trump maker", 2, true}}) {
        SCOPED_TRACE(f.name);
        for (std::int32_t samen = 1; samen <= 50; ++samen) {
            ZufallsStartwertSetzen(samen);
            TSpielSituation s = Probe();
            // Seat 2 holds the Herz As in slot 1; seat 3 gets it in exchange for its Herz 10.
            if (f.spielt == 3) std::swap(s.Hand[2][1], s.Hand[3][1]);
            s.Hand[f.spielt][1].Gespielt = 1;
            KartenIndexAufbauen(s);
            stat.SchieberStatistikLaden(s, 1, r);
            EXPECT_EQ(Halter(s, "SA") == 2, f.mitAsGezogen) << samen;
        }
    }
}

TEST_F(StatistikTest, TheClassFileIsReadWithTheTrumpSuitSwappedIn) {
    // Recorded with trump Herz stored as suit 0; this round's trump is Schaufel.
    Schreiben("F_TSchieber_N.TSV", "HB H9 HA E10 EB ED KA K6 K7", 40);
    ZufallsStartwertSetzen(2);
    TSpielSituation s = Probe(Schaufel);
    stat.SchieberStatistikLaden(s, 1, r);
    for (const char* k : {"SB", "S9", "SA", "KA"}) EXPECT_EQ(Halter(s, k), 2) << k;
}

TEST_F(StatistikTest, TheFallbackReadSkipsTheLastRecordAndNoFileMeansNoMove) {
    TRegeln sidi;
    sidi.Modus = SidiBarrani;
    TSpielSituation s = Probe();
    stat.SchieberStatistikLaden(s, 1, sidi);
    EXPECT_EQ(stat.Anzahl(), -1);
    stat.RundeZuruecksetzen();
    Schreiben("F_TSchieber.TSV", "H9 HB HK HD E10 EB ED KA SA", 35);
    Schreiben("F_TSchieber.TSV", "H6 H7 E6 E7 K7 K8 S6 S7 S8", 1);
    stat.SchieberStatistikLaden(s, 1, sidi);
    EXPECT_EQ(stat.Anzahl(), 35);
}

// The hands the round evaluation stores are the ones the statistics read: a Schieber round and a
// Coiffeur round (named with the Coiffeur valuation of the options file).
TEST_F(StatistikTest, HandsStoredAfterARoundAreReadBack) {
    struct Fall {
        const char* name;
        bool coiffeur;
    };
    for (const Fall& f : {Fall{"Schieber", false}, Fall{"Coiffeur", true}}) {
        SCOPED_TRACE(f.name);
        TTestDateien dateien;
        TRegeln regeln = SchieberRegeln();
        regeln.CoiffeurArt = f.coiffeur ? Coiff1 : Kein;
        // Seat 1 made trump (Herz, seat 4 dealt; in the Coiffeur seat 1 led the first trick).
        TSpielSituation gespielt = Runde(Haende, Herz, 4);
        gespielt.Vorhand = 1;
        gespielt.Stiche[1].Ausspieler = 1;
        THaendeAuftrag a;
        a.Ordner = dateien.Ordner.Pfad;
        a.Spieler = umg.Anzeige().SitzName(1);
        a.Coiffeur = f.coiffeur;
        a.Bewertung = f.coiffeur ? "3x4_9" : regeln.SchieberBewertungsText();
        a.Multiplikatoren = regeln.SchieberBewertung;
        for (int i = 0; i < 40; ++i) AlveraSchieberSpeichern(gespielt, a);

        TTrumpfmacherStatistik statistik{dateien.Dateien, umg};
        statistik.RundeZuruecksetzen(HandDateiBewertung(regeln, "3x4_9"));
        ZufallsStartwertSetzen(5);
        TSpielSituation s = Probe();
        statistik.SchieberStatistikLaden(s, 1, regeln);
        // The player's file and everybody's.
        EXPECT_EQ(statistik.Anzahl(), 80);
    }
}

// The hands drawn for a question are those of its own trump mode and kind, whatever was asked
// before it in the round: a Kreuz question first does not leave Kreuz hands for a Herz one, and a
// question after a push reads the pushed hands.
TEST_F(StatistikTest, AQuestionDrawsAsAloneAfterAnotherTrumpModeOrKind) {
    Schreiben(GemeinsameHandDateiName(r.SchieberBewertungsText(), Herz, ".TSV"),
              "H9 HB HK HD E10 EB ED KA SA", 40);
    Schreiben(GemeinsameHandDateiName(r.SchieberBewertungsText(), Kreuz, ".TSV"),
              "K9 KB KK KD E10 EB ED HA SA", 40);
    Schreiben(GemeinsameHandDateiName(r.SchieberBewertungsText(), Herz, ".TSG"), "H6 HB H7 H8 E6 E7 E8 K6 S6",
              40);
    auto frage = [&](TTrumpfmacherStatistik& st, int trumpf, int vorhand) {
        ZufallsStartwertSetzen(5);
        TSpielSituation s = Probe(trumpf);
        s.Vorhand = static_cast<byte>(vorhand);
        if (!vorhand) s.TrumpfMacher = 4;
        st.SchieberStatistikLaden(s, 1, r);
        std::string haende;
        for (int x = 1; x <= 4; ++x)
            for (int l = 1; l <= 9; ++l) haende += std::to_string(KartenIndex(s.Hand[x][l])) + " ";
        return haende;
    };
    for (const int vorhand : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "Vorhand " << vorhand);
        TTrumpfmacherStatistik allein{d.Dateien, umg}, danach{d.Dateien, umg};
        const std::string erwartet = frage(allein, Herz, vorhand);
        frage(danach, Kreuz, 1);
        EXPECT_EQ(frage(danach, Herz, vorhand), erwartet);
        // And back: the Kreuz question again gives what it gives alone.
        TTrumpfmacherStatistik kreuz{d.Dateien, umg};
        EXPECT_EQ(frage(danach, Kreuz, 1), frage(kreuz, Kreuz, 1));
    }
}
