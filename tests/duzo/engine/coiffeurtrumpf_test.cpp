#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/ersatzspieler.h"
#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

namespace {

// Every seat pushes while it may; the seat im Fass names its answer (the first open row unless
// told otherwise). Each question is recorded.
struct Schiebende : TErsatzSpieler {
    struct Frage {
        int sitz;
        bool imFass;
        int erster;
    };
    std::vector<Frage> fragen;
    bool schieben = true;
    int festeZeile = 0;  // answer this row (with Herz) im Fass instead
    bool CoiffeurTrumpfWaehlen(const TSpielSituation& s, const TRegeln& r, int sitz, bool imFass, int erster,
                               const TCoiffeurPunkte& zeilen, const ProSitz<std::int32_t>& stand,
                               byte& trumpf, int& zeile) override {
        fragen.push_back({sitz, imFass, erster});
        if (schieben && !imFass) return false;
        if (festeZeile) {
            trumpf = Herz;
            zeile = festeZeile;
            return true;
        }
        return TErsatzSpieler::CoiffeurTrumpfWaehlen(s, r, sitz, imFass, erster, zeilen, stand, trumpf,
                                                     zeile);
    }
};

// A Coiffeur table whose computer seats ask `spieler`; seat 1 under autoplay when so set.
struct Tisch {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    Schiebende spieler;
    explicit Tisch(bool autoplay = true) {
        umg.Uhrsamen = 3;
        tisch.ComputerSpielerSetzen(spieler);
        tisch.Autoplay1 = autoplay;
    }
};

void CoiffeurStarten(TTisch& tisch, std::int32_t samen) {
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Regeln.CoiffeurArt = Coiff1;
    const int zeilen[8] = {4, 3, 2, 1, 5, 6, 0, 0};
    for (int t = 0; t < 8; ++t) tisch.Regeln.SchieberBewertung[t] = zeilen[t];
    ZufallsStartwertSetzen(samen);
    tisch.HButton1Click();
}

// Ticks until the round's trump is made (or `maxTicks` pass).
void BisZumSpiel(TTisch& tisch, int maxTicks = 200) {
    for (int i = 0; i < maxTicks && tisch.TischStatus != Im_Spiel; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
}

TEST(CoiffeurTrumpf, AMatchOfComputerSeatsFillsEveryRowOnce) {
    tischtest::TTestUmgebung umg;
    umg.Uhrsamen = 8;
    TTisch tisch{umg};
    tisch.Autoplay1 = true;
    CoiffeurStarten(tisch, 8);
    tischtest::Spielen(tisch);
    ASSERT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.Runde, 16);
    std::int32_t total[3] = {0, 0, 0};
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 8; ++z) {
            const std::int32_t v = tisch.Schieber().CoiffeurTabelle[team][z];
            ASSERT_GE(v, 0) << team << " " << z;
            total[team] += v == 257 ? z * 157 + 100 : v * z;
        }
    EXPECT_EQ(tisch.MatchStand[1], total[1]);
    EXPECT_EQ(tisch.MatchStand[2], total[2]);
    EXPECT_TRUE(umg.Log.empty()) << umg.Log.front();
}

// The seat `n` places after the first hand `v`.
int Nach(int v, int n) {
    return (v - 1 + n) % 4 + 1;
}

TEST(CoiffeurTrumpf, SeatsAreAskedInTurnAndTheFirstChoosesImFass) {
    struct Fall {
        const char* name;
        int vollesTeam;            // the team of the seat this many places after the first hand
                                   // has filled all its rows (−1: none)
        std::vector<int> gefragt;  // places after the first hand of the seats asked, in order
        int erster;
    };
    const Fall faelle[] = {
        {"all open", -1, {0, 1, 2, 3, 0}, 0},
        // The first hand's team is done: the next seat is asked first, the first hand never.
        {"first hand's team done", 0, {1, 3, 1}, 1},
        // The other team is done: its seats are passed over.
        {"other team done", 1, {0, 2, 0}, 0},
    };
    for (const Fall& f : faelle) {
        Tisch t;
        TTisch& tisch = t.tisch;
        const Schiebende& spieler = t.spieler;
        CoiffeurStarten(tisch, 3);
        // The chooser becomes the round's leader: the first hand is taken before.
        const int v = NaechsterSpieler(tisch.Spiel.Geber);
        if (f.vollesTeam >= 0)
            for (int z = 1; z <= 8; ++z)
                tisch.Schieber().CoiffeurTabelle[TeamVonSpieler(Nach(v, f.vollesTeam))][z] = 50;
        BisZumSpiel(tisch);
        ASSERT_EQ(tisch.TischStatus, Im_Spiel) << f.name;
        std::vector<int> gefragt;
        for (const auto& q : spieler.fragen) {
            gefragt.push_back(q.sitz);
            EXPECT_EQ(q.erster, Nach(v, f.erster)) << f.name;
        }
        std::vector<int> erwartet;
        for (int n : f.gefragt) erwartet.push_back(Nach(v, n));
        EXPECT_EQ(gefragt, erwartet) << f.name;
        ASSERT_FALSE(spieler.fragen.empty());
        EXPECT_TRUE(spieler.fragen.back().imFass) << f.name;
        for (std::size_t i = 0; i + 1 < spieler.fragen.size(); ++i)
            EXPECT_FALSE(spieler.fragen[i].imFass) << f.name;
        // The seat that made the trump leads the round.
        EXPECT_EQ(tisch.Spiel.TrumpfMacher, erwartet.back()) << f.name;
        EXPECT_EQ(tisch.Spiel.AmZug, erwartet.back()) << f.name;
        EXPECT_NE(tisch.StatusBox.find("(im Fass) macht"), std::string::npos) << tisch.StatusBox;
    }
}

TEST(CoiffeurTrumpf, AFilledRowIsNeverChosenAgain) {
    // The first hand answers a Joker row: row 7 is filled, row 8 open.
    for (const int zeile : {7, 8}) {
        Tisch t;
        t.spieler.schieben = false;
        t.spieler.festeZeile = zeile;
        CoiffeurStarten(t.tisch, 3);
        t.tisch.Schieber().CoiffeurTabelle[TeamVonSpieler(NaechsterSpieler(t.tisch.Spiel.Geber))][7] = 80;
        BisZumSpiel(t.tisch);
        ASSERT_EQ(t.tisch.TischStatus, Im_Spiel);
        if (zeile == 7) {
            // The first mode whose row is open instead: Herz in row 4.
            EXPECT_EQ(t.tisch.Schieber().CoiffeurReihe, 4);
        } else {
            EXPECT_EQ(t.tisch.Schieber().CoiffeurReihe, 8);
            EXPECT_NE(t.tisch.StatusBox.find("setzt den 8-fach Joker"), std::string::npos)
                << t.tisch.StatusBox;
        }
        EXPECT_EQ(t.tisch.Spiel.Trumpf, Herz);
    }
}

// The round's points, its Weis and Stöck included, are multiplied once: by the row they fill.
TEST(CoiffeurTrumpf, AWeisCountsOnceTimesTheRow) {
    Tisch t;
    t.spieler.schieben = false;
    t.spieler.festeZeile = 4;  // Herz fills row 4
    TTisch& tisch = t.tisch;
    CoiffeurStarten(tisch, 3);
    BisZumSpiel(tisch);
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    ASSERT_EQ(tisch.Schieber().CoiffeurReihe, 4);
    // The trump maker's partner holds a three-card run in Herz (20) and the Buur; no other Weis
    // nor Stöck anywhere.
    const int macher = tisch.Spiel.TrumpfMacher;
    std::array<std::string, 4> haende;
    haende[macher - 1] = "HD E10 ED K10 KD S7 S9 SB SK";
    haende[PartnerSitz(macher) - 1] = "H6 H7 H8 HB E6 E8 K7 K9 S10";
    haende[NaechsterSpieler(macher) - 1] = "HK HA EB EK EA KB KK KA SD";
    haende[PartnerSitz(NaechsterSpieler(macher)) - 1] = "H9 H10 E7 E9 K6 K8 S6 S8 SA";
    TSpielSituation s = regeltest::Runde(Herz, haende, macher, AlveraSchieber);
    s.Geber = tisch.Spiel.Geber;
    s.TrumpfMacher = macher;
    s.Vorhand = tisch.Spiel.Vorhand;
    tisch.Spiel = s;
    tisch.WeisAnzeigeVorbereiten();
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    ASSERT_EQ(tisch.Spiel.Matsch, 0);
    const int team = TeamVonSpieler(macher);
    const std::int32_t punkte = tisch.Spiel.Punkte[macher];
    EXPECT_EQ(punkte + tisch.Spiel.Punkte[NaechsterSpieler(macher)], 157 + 20);
    EXPECT_GE(punkte, 20);
    EXPECT_EQ(tisch.Schieber().CoiffeurTabelle[team][4], punkte);
    EXPECT_EQ(tisch.MatchStand[macher], 4 * punkte);
    EXPECT_TRUE(t.umg.Log.empty()) << t.umg.Log.front();
}

// The human's trump window stays open: no answer yet.
struct OffenesFenster : rollen::TTestEntscheidungen {
    int gefragt = 0;
    byte CoiffeurTrumpfZeigen(TTisch&, bool, int&) override {
        ++gefragt;
        return leer;
    }
};

TEST(CoiffeurTrumpf, TheHumansAnswerIsAwaited) {
    Tisch t(false);
    OffenesFenster fenster;
    t.tisch.EntscheidungenSetzen(&fenster);
    CoiffeurStarten(t.tisch, 3);
    BisZumSpiel(t.tisch, 50);
    // The seats before him pushed; the table waits at his turn with his window asked.
    const int vor = (1 - NaechsterSpieler(t.tisch.Spiel.Geber) + 4) % 4;
    EXPECT_EQ(t.tisch.TischStatus, Coiffeur1 + vor);
    EXPECT_EQ(static_cast<int>(t.spieler.fragen.size()), vor);
    EXPECT_GE(fenster.gefragt, 1);
}

}  // namespace
