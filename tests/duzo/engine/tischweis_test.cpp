// The table's Weis while cards are played: found again when a discard fixes the trump, opened to
// every seat after the first trick, and the kinds' marks of the running round.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "duzo/engine/weis.h"
#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using tischtest::TTestUmgebung;

namespace {

// Every seat's Weis over its whole hand under the record's trump, the Stöck holder's 20 added.
ProSitz<std::int32_t> AnzeigeWeis(TTisch& tisch) {
    TSpielSituation kopie = tisch.Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, tisch.RegelnAktuell(), false, tisch.Regeln.VierlingeExtra, punkte, true,
                   schluessel);
    const int stoeck = WerHatStoeck(tisch.Spiel, tisch.RegelnAktuell());
    if (IstSitz(stoeck)) punkte[stoeck] += 20;
    return punkte;
}

std::vector<std::int32_t> Werte(const ProSitz<std::int32_t>& p) {
    return {p[1], p[2], p[3], p[4]};
}

TEST(WeisBeimSpielen, MisereMolotowFindetDenWeisNeuWennEinAbwurfTrumpfMacht) {
    int mitStoeck = 0, spaeterMensch = 0;
    for (std::int32_t samen = 1; samen <= 60; ++samen) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, MisereMolotow, samen);
        for (int i = 0; i < 2000 && tisch.TischStatus != WarteAufGeben; ++i) {
            const byte vorher = tisch.Spiel.Trumpf;
            const int gespielt = tisch.Spiel.KartenGespielt;
            const ProSitz<std::int32_t> anzeigeVorher = tisch.WeisAnzeigePunkte;
            const std::int32_t summeVorher = tisch.WeisAnzeigeSumme;
            tischtest::Spielen(tisch, 1, 1);
            if (vorher != obenabe || tisch.Spiel.Trumpf == obenabe) continue;
            if (tisch.TrumpfDurchSitz == 1 && gespielt > 4) {
                // Seat 1's own late discard leaves the Weis as they were.
                EXPECT_EQ(Werte(tisch.WeisAnzeigePunkte), Werte(anzeigeVorher)) << samen;
                ++spaeterMensch;
            } else {
                EXPECT_EQ(Werte(tisch.WeisAnzeigePunkte), Werte(AnzeigeWeis(tisch))) << samen;
                mitStoeck += IstSitz(WerHatStoeck(tisch.Spiel, tisch.RegelnAktuell()));
            }
            // Once shown after the first trick, the Weis are not shown a second time.
            if (gespielt >= 4) {
                EXPECT_EQ(tisch.WeisAnzeigeSumme, summeVorher) << samen;
            }
            break;
        }
    }
    EXPECT_GT(mitStoeck, 0);
    EXPECT_GT(spaeterMensch, 0);
}

// Sidi Barrani's marks beside the seats, cleared once a round after the twelfth card.
class MarkenUmgebung : public TTestUmgebung {
  public:
    TTisch* Tisch = nullptr;
    std::vector<int> GeloeschtBei;
    void SidiMarkenLoeschen() override { GeloeschtBei.push_back(Tisch->Spiel.KartenGespielt); }
};

TEST(WeisBeimSpielen, HandjassOeffnetDieWeiskartenNachDemErstenStich) {
    int geoeffnet = 0;
    for (std::int32_t samen = 1; samen <= 20; ++samen) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, Handjass, samen);
        int runden = 0;
        for (int i = 0; i < 5000 && runden < 2; ++i) {
            const int gespielt = tisch.Spiel.KartenGespielt;
            const int runde = tisch.Runde;
            tischtest::Spielen(tisch, 2, 1);
            if (tisch.TischStatus == Spiel_beendet) break;
            if (tisch.Runde != runde || gespielt >= 4 || tisch.Spiel.KartenGespielt < 4) {
                // Before the first trick is complete nobody's Weis is open.
                if (tisch.Spiel.KartenGespielt < 4) {
                    for (int s = 1; s <= 4; ++s)
                        for (int k = 1; k <= 9; ++k) {
                            ASSERT_FALSE(tisch.Spiel.Hand[s][k].WeisMarke) << samen;
                        }
                }
                continue;
            }
            ++runden;
            TSpielSituation kopie = tisch.Spiel;
            for (int s = 1; s <= 4; ++s)
                for (int k = 1; k <= 9; ++k) kopie.Hand[s][k].Offen = 0;
            TWeisTisch weisTisch;
            weisTisch.SpieltMit = tisch.SpieltMit;
            ProSitz<std::int32_t> punkte{}, schluessel{};
            WeiseErmitteln(kopie, tisch.RegelnAktuell(), false, tisch.Regeln.VierlingeExtra, punkte, true,
                           schluessel, &weisTisch);
            for (int s = 1; s <= 4; ++s)
                for (int k = 1; k <= 9; ++k) {
                    const TKarte& karte = tisch.Spiel.Hand[s][k];
                    const bool weiskarte = punkte[s] > 0 && kopie.Hand[s][k].Offen;
                    EXPECT_EQ(karte.WeisMarke == 1, weiskarte) << samen << " Sitz " << s << " Platz " << k;
                    EXPECT_EQ(karte.Gezeigt == 1, weiskarte) << samen << " Sitz " << s << " Platz " << k;
                    geoeffnet += weiskarte;
                }
        }
        EXPECT_EQ(runden, 2) << samen;
    }
    EXPECT_GT(geoeffnet, 0);
}

TEST(WeisBeimSpielen, SidiBarraniLoeschtDieMarkenNachDemDrittenStich) {
    MarkenUmgebung umg;
    TTisch tisch{umg};
    umg.Tisch = &tisch;
    tischtest::Starten(tisch, SidiBarrani, 3);
    tischtest::Spielen(tisch, 2);
    ASSERT_GE(tisch.Runde, 2);
    EXPECT_EQ(umg.GeloeschtBei, (std::vector<int>{12, 12}));
}

// A Schieber round after its first trick, Schaufel trump counting double: each seat's card of
// the trick is played from its hand, the shown Weis is about to be credited.
struct WeisZeigenTest : ::testing::Test {
    TTestUmgebung umg;
    TTisch tisch{umg};

    void Runde(const std::array<std::string, 4>& haende) {
        tisch.Modus = AlveraSchieber;
        tisch.Regeln.WeisenErlaubt = true;
        tisch.Regeln.StoeckErlaubt = true;
        tisch.Regeln.Zielpunkte = 1000;
        tisch.Regeln.SchieberBewertung[Schaufel] = 2;
        tisch.Spiel = regeltest::Runde(Schaufel, haende, 1, AlveraSchieber);
        tisch.WeisAnzeigeVorbereiten();
    }
    // The next tick shows the Weis.
    void Zeigen() {
        tisch.set_state(1, WeisAnzeige);
        tisch.Timer1Timer();
    }
};

TEST_F(WeisZeigenTest, StoeckInsideTheShownWeisCountWithItOnce) {
    // Seat 2: Bauer, Dame, König, As of trump, fifty with the Stöck inside.
    Runde({"H6 H8 E7 K9", "SB SD SK SA", "H7 E6 K6", "H9 E8 K7"});
    ASSERT_EQ(tisch.WeisStoeckSitz, 2);
    Zeigen();
    EXPECT_EQ(tisch.Spiel.Punkte[2], 140);  // (50 + 20) × 2
    EXPECT_EQ(tisch.Spiel.Punkte[4], 140);
    EXPECT_EQ(tisch.WeisPunkte[2], 140);
    EXPECT_TRUE(tisch.Spiel.StoeckGewertet);
    EXPECT_EQ(tisch.TischStatus, PruefeAufStoeckWeis);
}

TEST_F(WeisZeigenTest, StoeckOutsideTheWeisWaitForTheirCards) {
    // Seat 2: twenty in Herz, the Stöck held apart.
    Runde({"E6 E8 E10 K9", "H6 H7 H8 SD SK", "E7 K6", "E9 K7"});
    EXPECT_EQ(tisch.WeisStoeckSitz, 0);
    Zeigen();
    EXPECT_EQ(tisch.Spiel.Punkte[2], 40);
    EXPECT_FALSE(tisch.Spiel.StoeckGewertet);
}

// Weis that decide nothing leave the first trick on the table until it is taken in, as every
// other trick.
TEST_F(WeisZeigenTest, TheFirstTrickWaitsAfterTheWeisAsEveryOther) {
    Runde({"E6 E8 E10 K9", "H6 H7 H8 SD SK", "E7 K6", "E9 K7"});
    tisch.Spiel.KartenGespielt = 4;
    for (int s = 1; s <= 4; ++s) tisch.TischKarten[s].Gespielt = 1;
    Zeigen();
    ASSERT_EQ(tisch.TischStatus, PruefeAufStoeckWeis);
    for (int i = 0; i < 3; ++i) tisch.Timer1Timer();
    EXPECT_EQ(tisch.TischStatus, StatusNimmVomTisch_NachWeisen);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(tisch.TischKarten[s].Gespielt, 1) << s;
    EXPECT_EQ(tisch.Spiel.Punkte[2], 40);  // credited once
    tisch.StichReinKlick();
    tisch.Timer1Timer();
    // Taken in: at most the next trick's lead lies on the table.
    int liegen = 0;
    for (int s = 1; s <= 4; ++s) liegen += tisch.TischKarten[s].Gespielt;
    EXPECT_LE(liegen, 1);
    EXPECT_NE(tisch.TischStatus, StatusNimmVomTisch_NachWeisen);
}

// Seat 1's Weis is his Weis of the round once it shows, without the trump's factor; another
// seat's shown Weis leaves his unset.
TEST_F(WeisZeigenTest, SeatOnesShownWeisIsKeptForTheRound) {
    struct Fall {
        std::array<std::string, 4> haende;
        std::int32_t punkte, runde;
    };
    const Fall faelle[] = {
        {{"H6 H7 H8 K9", "E6 E8 K6", "E7 K7 K8", "E9 E10 K10"}, 20, 3},
        {{"E6 E8 E10 K9", "H6 H7 H8 SD SK", "E7 K6", "E9 K7"}, 0, -1},
    };
    for (const Fall& fall : faelle) {
        tisch.WeisMachten = {};
        tisch.Runde = 3;
        Runde(fall.haende);
        Zeigen();
        EXPECT_EQ(tisch.WeisMachten[1].Punkte, fall.punkte);
        EXPECT_EQ(tisch.WeisMachten[1].Runde, fall.runde);
    }
}

TEST_F(WeisZeigenTest, AWeisThatReachesTheTargetDecidesTheMatch) {
    // Team 1 stands at 960 and seat 1 shows twenty: 40 under the factor reach the target.
    Runde({"H6 H7 H8 K9", "E6 E8 K6", "E7 K7 K8", "E9 E10 K10"});
    tisch.MatchStand = {{960, 500, 960, 500}};
    tisch.Spiel.KartenGespielt = 4;
    Zeigen();
    ASSERT_EQ(tisch.TischStatus, PruefeAufStoeckWeis);
    tisch.Timer1Timer();
    bool wegenWeis = false;
    for (int i = 1; i <= 20; ++i)
        wegenWeis = wegenWeis || tisch.StatusRing.Status[i] == PunkteNachtrag_WegenWeis;
    EXPECT_TRUE(wegenWeis);
    EXPECT_EQ(umg.KartenSpeichernAnzahl, 1);
    ASSERT_FALSE(umg.Meldungen.empty());
    EXPECT_EQ(umg.Meldungen.front(), "Weisen... : Sie und Hans gewinnen das Spiel!");
}

}  // namespace

namespace {

// A networked table: the seats that marked their Weis at their own tables told which cards.
struct NetzMarkenUmgebung : TTestUmgebung {
    bool Netz = true;
    std::map<int, std::vector<int>> Marken;  // by seat
    int GefragtRunde = -1;
    bool IstNetzSpiel() override { return Netz; }
    bool FremdeWeisMarken(int runde, int sitz, std::vector<int>& karten) override {
        GefragtRunde = runde;
        const auto m = Marken.find(sitz);
        if (m == Marken.end()) return false;
        karten = m->second;
        return true;
    }
};

TEST(FremdeWeisMarken, ASeatAtAnotherTableShowsOnlyTheCardsItsPlayerMarked) {
    // Seat 2 holds four in a row in Herz and marked three of them; seat 4 marked nothing there
    // and shows its whole twenty in Kreuz; under Schaufel trump every Weis counts double.
    const int herz6 = Herz * 10 + 0, herz7 = Herz * 10 + 1, herz8 = Herz * 10 + 2;
    struct Fall {
        bool Netz;
        std::vector<int> Marken2;
        std::int32_t Seat2;
    };
    for (const Fall& f :
         {Fall{true, {herz6, herz7, herz8}, 40}, Fall{true, {}, 0}, Fall{false, {herz6}, 100}}) {
        NetzMarkenUmgebung umg;
        umg.Netz = f.Netz;
        umg.Marken[2] = f.Marken2;
        TTisch tisch{umg};
        tisch.Modus = AlveraSchieber;
        tisch.Runde = 3;
        tisch.Regeln.WeisenErlaubt = true;
        tisch.Regeln.SchieberBewertung[Schaufel] = 2;
        tisch.Spiel = regeltest::Runde(
            Schaufel, {"E6 E8 E10 K9", "H6 H7 H8 H9 E7", "K6 K8", "E9 K7 K10 KB KD"}, 1, AlveraSchieber);
        tisch.WeisAnzeigeVorbereiten();
        EXPECT_EQ(tisch.WeisAnzeigePunkte[2], f.Seat2) << f.Netz << " " << f.Marken2.size();
        EXPECT_EQ(tisch.WeisAnzeigePunkte[4], 40) << f.Netz << " " << f.Marken2.size();
        if (f.Netz) {
            EXPECT_EQ(umg.GefragtRunde, 3);
        }
    }
}

}  // namespace
