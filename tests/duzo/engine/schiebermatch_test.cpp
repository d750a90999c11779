/*
 * Plays Schieber matches on a table without a window and checks trump choice, Weis, Stöck, match
 * end and final texts. Full matches choose the game, set the rules, seed the random numbers and
 * click to deal, in that order, because the deal depends on the seed; timer ticks then move the
 * table from state to state. Other tests put the table into one state by hand and run a single
 * tick, or pass a made-up round straight to the evaluation. Scores are kept per seat, so code that
 * sets a team's score must write both partners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace duzo {
// Declared here in namespace duzo so that the rank test can call it directly. Inside the unnamed
// namespace below it would be a different function without a definition.
ProSitz<std::int32_t> SchieberRaengeBerechnen(int sieger);
}

namespace {

// Copies of what a finished match leaves behind, since the table itself is gone when MatchSpielen
// returns. Sieger is a seat, not a team.
struct Ergebnis {
    ProSitz<std::int32_t> Stand;
    std::int32_t Runden;
    std::int32_t Sieger;
    std::string Text;
};

// Plays one match from the deal to its end on a new table. The seed goes into the generator and
// into the environment's clock seed, so reseeding from the clock repeats as well. With
// menschTrumpf at leer the computer also chooses for the human seat.
Ergebnis MatchSpielen(std::int32_t samen, int ziel = 1000, byte menschTrumpf = leer) {
    TTestUmgebung umg;
    umg.Uhrsamen = samen;
    umg.MenschTrumpf = menschTrumpf;
    TTisch tisch{umg};
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Regeln.Zielpunkte = ziel;
    ZufallsStartwertSetzen(samen);
    tisch.HButton1Click();
    tischtest::Spielen(tisch);
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_TRUE(tisch.MatchBeendet);
    return {tisch.MatchStand, tisch.Runde, tisch.Schieber().SchieberSieger, tisch.StatusBox};
}

TEST(SchieberMatch, LaeuftBisZumZielUndWiederholtSichGenau) {
    for (std::int32_t samen : {1, 77, 2026}) {
        const Ergebnis a = MatchSpielen(samen);
        // A second run with the same seed on a fresh environment and table; any state that
        // outlived the first match would show up as a difference.
        const Ergebnis b = MatchSpielen(samen);
        EXPECT_EQ(a.Stand[1], b.Stand[1]);
        EXPECT_EQ(a.Stand[2], b.Stand[2]);
        EXPECT_EQ(a.Runden, b.Runden);
        EXPECT_EQ(a.Stand[1], a.Stand[3]);
        EXPECT_EQ(a.Stand[2], a.Stand[4]);
        EXPECT_GE(std::max(a.Stand[1], a.Stand[2]), 1000);
        // Three rounds bring at most 3 × 257 = 771 card points.
        EXPECT_GE(a.Runden, 4);  // at most 257 points a round before Weis
        // Fatal on purpose: the next line uses Sieger as an index, and a draw would leave it at 0.
        ASSERT_TRUE(a.Sieger >= 1 && a.Sieger <= 4);
        EXPECT_GE(a.Stand[a.Sieger], 1000);
        EXPECT_NE(a.Text.find(" gewinnen das Spiel "), std::string::npos) << a.Text;
    }
}

// Each round but the last counts its trump mode; the match end deletes the game's saved files.
TEST(SchieberMatch, CountsTheTrumpModesAndDeletesTheSavedFilesAtTheEnd) {
    class Aufnahme : public TTestUmgebung {
      public:
        int Gezaehlt = 0, Geloescht = 0;
        void TrumpfartGespieltZaehlen(int, bool) override { ++Gezaehlt; }
        void TurnierspielDateienLoeschen() override { ++Geloescht; }
    } umg;
    // The table works with the roles that umg supplies, so umg is declared first and is destroyed
    // after the table.
    TTisch tisch{umg};
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Regeln.Zielpunkte = 1000;
    ZufallsStartwertSetzen(5);
    tisch.HButton1Click();
    tischtest::Spielen(tisch);
    ASSERT_TRUE(tisch.MatchBeendet);
    EXPECT_EQ(umg.Gezaehlt, tisch.Runde - 1);
    EXPECT_EQ(umg.Geloescht, 1);
}

TEST(SchieberMatch, JedeRundeVerteiltHundertSiebenundfuenfzigPunkte) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    tisch.SpielWaehlen(AlveraSchieber);
    // With Weis and Stöck off only card points and the Matsch bonus remain, so the sum of a round
    // is known. The high target keeps the match from ending within the six rounds.
    tisch.Regeln.WeisenErlaubt = 0;
    tisch.Regeln.StoeckErlaubt = 0;
    tisch.Regeln.Zielpunkte = 100000;
    ZufallsStartwertSetzen(3);
    tisch.HButton1Click();
    for (int runde = 1; runde <= 6; ++runde) {
        tischtest::Spielen(tisch, runde);
        ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
        const int summe = tisch.Spiel.Punkte[1] + tisch.Spiel.Punkte[2];
        // A Matsch adds the bonus of 100 for the team that took all nine tricks.
        EXPECT_TRUE(summe == 157 || summe == 257) << summe;
        // The trick number already points past the ninth and last trick.
        EXPECT_EQ(tisch.Spiel.StichNr, 10);
        // RundenStart is indexed by completed tricks and SpielVerlauf by cards played, so entry 9
        // of the one and entry 36 of the other both describe the full 36 cards.
        EXPECT_EQ(tisch.RundenStart[9].KartenGespielt, 36);
        EXPECT_EQ(tisch.SpielVerlauf[36].KartenGespielt, 36);
        EXPECT_EQ(tisch.SpielVerlauf[0].KartenGespielt, 0);
        EXPECT_EQ(tisch.MatchStand[1] + tisch.MatchStand[2],
                  tisch.MatchStandVorRunde[1] + tisch.MatchStandVorRunde[2] + summe);
    }
}

TEST(SchieberMatch, WeisWerdenNachDemErstenStichGutgeschrieben) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    tisch.SpielWaehlen(AlveraSchieber);
    // Stöck are off so that Weis are the only extra points and can be subtracted exactly below.
    tisch.Regeln.StoeckErlaubt = 0;
    tisch.Regeln.Zielpunkte = 100000;
    ZufallsStartwertSetzen(1);
    tisch.HButton1Click();
    int mitWeis = 0;
    for (int runde = 1; runde <= 12; ++runde) {
        tischtest::Spielen(tisch, runde);
        ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
        int weis = 0;
        // WeisPunkte belong to the single seat, so all four are added, whereas Spiel.Punkte holds
        // the team's points at both partners and is read at seats 1 and 2 only.
        for (int s = 1; s <= 4; ++s) weis += tisch.WeisPunkte[s];
        if (weis > 0) {
            ++mitWeis;
            // Only one team scores its Weis.
            EXPECT_TRUE(tisch.WeisPunkte[1] + tisch.WeisPunkte[3] == 0 ||
                        tisch.WeisPunkte[2] + tisch.WeisPunkte[4] == 0);
            EXPECT_TRUE(tisch.Spiel.WeisGezeigt);
        }
        const int summe = tisch.Spiel.Punkte[1] + tisch.Spiel.Punkte[2] - weis;
        EXPECT_TRUE(summe == 157 || summe == 257) << summe << " Weis " << weis;
    }
    // Guards against an empty pass: without a Weis in the twelve rounds the checks above would
    // never have run.
    EXPECT_GT(mitWeis, 0);
}

// Runs `pruefen`(table, environment, holder, B) on the first deal in which a seat holds the
// Stöck of the trump chosen, once play has started; the holder's team stands at the target less B.
template <class Pruefen>
void MitStoeckAmZiel(Pruefen pruefen) {
    for (std::int32_t samen = 1; samen < 100; ++samen) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, AlveraSchieber, samen);
        // At most 20 steps, so a table that gets stuck fails at the assertion below instead of
        // looping forever.
        for (int i = 0; i < 20 && tisch.TischStatus != Im_Spiel; ++i) {
            tisch.BefehleAbarbeiten();
            tisch.Timer1Timer();
        }
        ASSERT_EQ(tisch.TischStatus, Im_Spiel);
        const int h = tisch.Schieber().StoeckHalter;
        // 0 means that no seat holds both Stöck cards; the next seed gets a new table.
        if (h == 0) continue;
        const int team = TeamVonSpieler(h);
        // Stöck are worth 20 times the value of the trump. At a multiplier of 2, b is 40 and the
        // team starts at 960, so the Stöck alone bring it to exactly 1000.
        const int b = 20 * tisch.Regeln.Bewertung(tisch.Spiel.Trumpf);
        tisch.MatchStand[team] = tisch.MatchStand[team + 2] = 1000 - b;
        pruefen(tisch, umg, h, b);
        return;
    }
    // Without this a search that finds no Stöck would pass without ever calling `pruefen`.
    FAIL() << "keine Stöck gefunden";
}

TEST(SchieberMatch, StoeckAmZielEntscheidenNachDemErstenStich) {
    MitStoeckAmZiel([](TTisch& tisch, TTestUmgebung&, int h, int) {
        const int team = TeamVonSpieler(h);
        // 3 - team and 5 - team are the two seats of the other team: seats 2 and 4 for team 1,
        // seats 1 and 3 for team 2. At 990 they are close enough to reach the target with an
        // ordinary trick.
        tisch.MatchStand[3 - team] = tisch.MatchStand[5 - team] = 990;
        tisch.PunkteSichern();
        tischtest::Spielen(tisch, 1);
        EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
        EXPECT_TRUE(tisch.MatchEntschieden);
        EXPECT_TRUE(tisch.Spiel.StoeckGewertet);
        EXPECT_EQ(TeamVonSpieler(tisch.Schieber().SchieberSieger), team);
        // No card of a second trick was played: the match stopped at the Stöck, not at the end of
        // the round.
        EXPECT_LE(tisch.Spiel.KartenGespielt, 4);
    });
}

// The Stöck already credited with the Weis still decide the match alone after the first trick
// when they bring their team to the target.
TEST(SchieberMatch, GutgeschriebeneStoeckEntscheidenAllein) {
    MitStoeckAmZiel([](TTisch& tisch, TTestUmgebung& umg, int h, int b) {
        const int team = TeamVonSpieler(h);
        tisch.MatchStand[3 - team] = tisch.MatchStand[5 - team] = 999;
        tisch.PunkteSichern();
        // The Weis confirmation credited the Stöck; the other team's first trick reached the target.
        tisch.Spiel.StoeckGewertet = 1;
        // Worth 999 + 10 = 1009, so the other team is past the target too when the check runs.
        tisch.Spiel.Punkte[3 - team] = tisch.Spiel.Punkte[5 - team] = 10;
        tisch.set_state(1, PruefeAufStoeckWeis);
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
        EXPECT_EQ(TeamVonSpieler(tisch.Schieber().SchieberSieger), team);
        // Only the Stöck remain: 1000 - b plus b is exactly the target, and the 10 points of the
        // other team's trick are taken away again.
        EXPECT_EQ(tisch.Spiel.Punkte[team], b);
        EXPECT_EQ(tisch.Spiel.Punkte[3 - team], 0);
        ASSERT_FALSE(umg.Meldungen.empty());
        EXPECT_NE(umg.Meldungen[0].find(" weist die Stöck: "), std::string::npos) << umg.Meldungen[0];
    });
}

TEST(SchieberMatch, MenschMachtTrumpfOderSchiebtUeberDenDialog) {
    for (byte wahl : {Kreuz, geschoben}) {
        TTestUmgebung umg;
        umg.MenschTrumpf = wahl;
        TTisch tisch{umg};
        tisch.SpielWaehlen(AlveraSchieber);
        // Find a deal in which seat 1 leads (dealer 4).
        for (std::int32_t samen = 1; samen < 200; ++samen) {
            ZufallsStartwertSetzen(samen);
            tisch.HButton1Click();
            if (tisch.Spiel.Geber == 4) break;
            // Chooses the game anew before the next seed, so that each attempt is a first deal.
            tisch.SpielWaehlen(AlveraSchieber);
        }
        ASSERT_EQ(tisch.Spiel.Geber, 4);
        for (int i = 0; i < 20 && tisch.TischStatus != Im_Spiel; ++i) {
            tisch.BefehleAbarbeiten();
            tisch.Timer1Timer();
        }
        ASSERT_EQ(tisch.TischStatus, Im_Spiel);
        // When seat 1 names Kreuz itself, it is the trump maker and its choice is the newest line
        // in the game-code log.
        if (wahl == Kreuz) {
            EXPECT_EQ(tisch.Spiel.Trumpf, Kreuz);
            EXPECT_EQ(tisch.Spiel.TrumpfMacher, 1);
            EXPECT_TRUE(tisch.Schieber().SchieberTrumpfGemacht);
            EXPECT_EQ(umg.AblaufZeilen.back(), "SchieberTrumpf_R1_Vorhand=2");
        } else {
            // After a push the partner at seat 3 makes trump, and Vorhand is 0 to show that the
            // first hand gave the choice away.
            EXPECT_EQ(tisch.Spiel.TrumpfMacher, 3);
            EXPECT_EQ(tisch.Spiel.Vorhand, 0);
            EXPECT_FALSE(tisch.Schieber().SchieberTrumpfGemacht);
            // Searched in the whole log, because the partner still has to choose after the push
            // has been noted.
            EXPECT_NE(std::find(umg.AblaufZeilen.begin(), umg.AblaufZeilen.end(),
                                "SchieberTrumpf_R1_VorhandSchiebt=1"),
                      umg.AblaufZeilen.end());
        }
        // 8 stands for pushing, so a real trump must have been set in both cases.
        EXPECT_LT(tisch.Spiel.Trumpf, 8);
    }
}

// A networked table, switched on after an offline deal; seats 2 and 4 play from elsewhere.
class FernTrumpfUmgebung : public TTestUmgebung {
  public:
    bool Netz = false;
    // What each remote seat has announced for the round; leer means nothing yet.
    ProSitz<int> Meldung{{leer, leer, leer, leer}};
    // The value the trump dialog returns. The dialog has already applied Kreuz by then, so this
    // only steers how the tick goes on.
    int Dialog = 1;
    bool IstNetzSpiel() override { return Netz; }
    bool IstServer() override { return true; }
    bool IstPositionVerbunden(int position) override { return position == 2 || position == 4; }
    int RundenMeldungVonSitz(int sitz) override { return Meldung[sitz]; }
    int SchieberTrumpfMachenZeigen(TTisch& tisch) override {
        tisch.SchieberTrumpfDialogWahl(Kreuz);
        return Dialog;
    }
};

// Deals until the given seat leads; the table then waits in vorhandtrumpf.
void BisVorhand(TTisch& tisch, TTestUmgebung& umg, int vorhand) {
    // Tries seeds until the seat after the dealer is the wanted one. A failed assertion in here
    // leaves only this helper, and the calling test carries on.
    for (std::int32_t samen = 1; samen < 200; ++samen) {
        umg.Uhrsamen = samen;
        tisch.SpielWaehlen(AlveraSchieber);
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
        if (NaechsterSpieler(tisch.Spiel.Geber) == vorhand) break;
    }
    ASSERT_EQ(NaechsterSpieler(tisch.Spiel.Geber), vorhand);
    tisch.Timer1Timer();
    tisch.BefehleAbarbeiten();
    ASSERT_EQ(tisch.TischStatus, vorhandtrumpf);
}

TEST(SchieberTrumpf, FernerSlalomMitPartnerSlalomGiltAlsSchieben) {
    FernTrumpfUmgebung umg;
    TTisch tisch{umg};
    BisVorhand(tisch, umg, 2);
    // The network goes on only after the deal, so that BisVorhand runs as at an offline table.
    umg.Netz = true;
    umg.Meldung[2] = obeslalom;
    umg.Meldung[4] = GSlalom;
    tisch.Timer1Timer();
    EXPECT_EQ(tisch.TischStatus, geschobentrumpf);
    // Nothing announced yet: the table waits.
    TTisch warten{umg};
    // Both tables share this environment, so the network must be off again while the second one
    // deals.
    umg.Netz = false;
    BisVorhand(warten, umg, 2);
    umg.Netz = true;
    umg.Meldung[2] = leer;
    warten.Timer1Timer();
    EXPECT_EQ(warten.TischStatus, vorhandtrumpf);
    // A bad announcement is logged and waited past.
    umg.Meldung[2] = 77;
    // The bad value leaves the state as it was, so the table would still accept a proper
    // announcement in a later tick.
    warten.Timer1Timer();
    EXPECT_EQ(warten.TischStatus, vorhandtrumpf);
    EXPECT_FALSE(umg.Log.empty());
}

TEST(SchieberTrumpf, DialogMit999BeendetDenTick) {
    FernTrumpfUmgebung umg;
    umg.Dialog = 999;
    TTisch tisch{umg};
    BisVorhand(tisch, umg, 1);
    tisch.Timer1Timer();
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(tisch.Spiel.Trumpf, Kreuz);
    // The trace lists the steps the tick went through: 12 and 25 appear, 14 is skipped. Comma and
    // bracket belong to the search text so that 14 does not match inside a longer number.
    EXPECT_NE(tisch.Timer1Ablauf().find(", 12("), std::string::npos);
    EXPECT_EQ(tisch.Timer1Ablauf().find(", 14("), std::string::npos) << tisch.Timer1Ablauf();
    EXPECT_NE(tisch.Timer1Ablauf().find(", 25("), std::string::npos);
}

// The computer's slalom direction is that of the round it chose it in: a later pushed slalom
// asks the first hand again.
TEST(SchieberTrumpf, SlalomRichtungGiltNurBisZumSpielbeginn) {
    class SlalomUmgebung : public TTestUmgebung {
      public:
        int Aufrufe = 0;
        bool SchieberTrumpfWaehlen(const TSpielSituation&, int, bool, const ProSitz<std::int32_t>&,
                                   byte& trumpf) override {
            // The first call answers obeslalom and later ones undeslalom, so a direction kept from
            // the earlier round would be noticed.
            trumpf = ++Aufrufe == 1 ? obeslalom : undeslalom;
            return true;
        }
    } umg;
    TTisch tisch{umg};
    BisVorhand(tisch, umg, 2);
    tisch.Timer1Timer();
    ASSERT_TRUE(tisch.Schieber().SchieberTrumpfGemacht);
    EXPECT_EQ(tisch.Spiel.Trumpf, obeslalom);
    // A later round: pushed to the slalom, the computer first hand picks the direction anew.
    tisch.Spiel.Trumpf = GSlalom;
    tisch.set_state(1, WarteAufSlalomGeschobenTrumpf);
    tisch.Timer1Timer();
    EXPECT_EQ(tisch.Spiel.Trumpf, undeslalom);
    // Exactly one more question than in the first round: the pushed slalom asked again, and asked
    // once.
    EXPECT_EQ(umg.Aufrufe, 2);
}

TEST(SchieberMatch, AufgezeichneteTrumpfwahlWirdOhneFrageUebernommen) {
    TTestUmgebung umg;
    // The three entries follow one path through round 1: the first hand pushes, its partner picks
    // the slalom, then the first hand sets the direction.
    umg.Ablaufcode["SchieberTrumpf_R1_VorhandSchiebt"] = "1";
    umg.Ablaufcode["SchieberTrumpf_R1_Geschoben"] = "7";
    umg.Ablaufcode["SchieberTrumpf_R1_SlalomObeOderUnde"] = "6";
    TTisch tisch{umg};
    tischtest::Starten(tisch, AlveraSchieber, 12);
    for (int i = 0; i < 20 && tisch.TischStatus != Im_Spiel; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    // A recorded pushed slalom always lets the first hand pick the direction.
    EXPECT_EQ(tisch.Spiel.Trumpf, obeslalom);
    EXPECT_EQ(tisch.Spiel.Vorhand, 0);
}

// The seat pushed to keeps its choice as its announcement of the round, also in a new game at an
// offline table whose round keys start again: the last game's later rounds do not outrank it.
TEST(SchieberTrumpf, DieWahlNachDemSchiebenIstDieAnsageDesSitzesInDerRunde) {
    TTestUmgebung umg;
    umg.Ablaufcode["SchieberTrumpf_R1_VorhandSchiebt"] = "1";
    umg.Ablaufcode["SchieberTrumpf_R1_Geschoben"] = std::to_string(Schaufel);
    TTisch tisch{umg};
    // Gives all four seats an announcement with round key 12, as a longer earlier game would leave
    // behind, before a new game starts at round 1.
    for (int sitz = 1; sitz <= 4; ++sitz) tisch.TrumpfAnsageMerken(sitz, Herz, 0, 12);
    tischtest::Starten(tisch, AlveraSchieber, 12);
    for (int i = 0; i < 20 && tisch.TischStatus != Im_Spiel; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    // The first hand sits after the dealer, its partner two seats further on. With dealer 4 the
    // first hand is seat 1 and NaechsterSpieler(6) wraps round to seat 3.
    const int gefragt = NaechsterSpieler(tisch.Spiel.Geber + 2);
    for (int sitz = 1; sitz <= 4; ++sitz)
        EXPECT_EQ(tisch.TrumpfAnsageLesen(sitz), sitz == gefragt ? Schaufel : leer) << sitz;
    // An announcement of an earlier round neither replaces it nor counts for this round.
    tisch.TrumpfAnsageMerken(gefragt, Ecken, 0, tisch.RundenKennung() - 1);
    EXPECT_EQ(tisch.TrumpfAnsageLesen(gefragt), Schaufel);
    ++tisch.Runde;
    // The same announcement no longer counts once the round number moves on, although nobody
    // cleared it.
    EXPECT_EQ(tisch.TrumpfAnsageLesen(gefragt), leer);
}

TEST(SchieberMatch, FehlerhafteAufzeichnungWirdGeloggtUndIgnoriert) {
    TTestUmgebung umg;
    // Neither value can be used, 99 as a trump or 39 as a card. The round must still be played to
    // its end, with the table choosing for itself.
    umg.Ablaufcode["SchieberTrumpf_R1_Vorhand"] = "99";
    umg.Ablaufcode["KARTE_R1_A0"] = "39";
    TTisch tisch{umg};
    tischtest::Starten(tisch, AlveraSchieber, 12);
    tischtest::Spielen(tisch, 1);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    const auto gefunden = [&](const std::string& teil) {
        return std::any_of(umg.Log.begin(), umg.Log.end(),
                           [&](const std::string& z) { return z.find(teil) != std::string::npos; });
    };
    EXPECT_TRUE(gefunden("SchieberTrumpf_R1_Vorhand=99"));
    EXPECT_TRUE(gefunden("KARTE_R1_A0=39"));
}

// ---------------------------------------------------------------------------- evaluation

struct SchieberWertungTest : ::testing::Test {
    TTestUmgebung umg;
    TTisch tisch{umg};
    // Sets mode, round and state directly instead of dealing, so that SchieberRundeWerten can be
    // called with a made-up round.
    void SetUp() override {
        tisch.Modus = AlveraSchieber;
        tisch.Runde = 5;
        tisch.Regeln.Zielpunkte = 1000;
        tisch.set_state(1, WarteAufGeben);
    }
    // Writes the team's total to both partners, as the table keeps it; Runde does the same for the
    // points of the round.
    void Stand(int t1, int t2) { tisch.MatchStand = {{t1, t2, t1, t2}}; }
    void Runde(TSpielSituation& s, int p1, int p2) { s.Punkte = {{p1, p2, p1, p2}}; }
};

TEST_F(SchieberWertungTest, BeideUeberDemZielTeamEinsGewinntUndDieRaengeFolgenIhm) {
    umg.Online = true;
    tisch.TurnierSpielNummer = 7;
    Stand(900, 950);
    TSpielSituation s{};
    // Team 1 comes to 900 + 120 = 1020 and team 2 to 950 + 137 = 1087, so both pass 1000 in the
    // same round.
    Runde(s, 120, 137);
    tisch.SchieberRundeWerten(s);
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.Schieber().SchieberSieger, 1);
    EXPECT_EQ(tisch.MatchStand[1], 1020);
    EXPECT_EQ(tisch.MatchStand[2], 1087);
    // The winners rank first although the losers hold the higher total.
    EXPECT_EQ(tisch.Schieber().SchieberRaenge[1], 1);
    EXPECT_EQ(tisch.Schieber().SchieberRaenge[2], 4);
    // The losers are reported with 1000 instead of their 1087, so their reported points do not
    // exceed the target.
    EXPECT_EQ(tisch.Schieber().SchieberMeldePunkte[2], 1000);
    EXPECT_EQ(tisch.StatusBox, "Sie und Hans gewinnen das Spiel 1020:1087.");
    // The end in a box of its own as well.
    EXPECT_EQ(umg.Titel, (std::vector<std::string>{"Schlussresultat Schieber"}));
    ASSERT_FALSE(umg.Meldungen.empty());
    EXPECT_EQ(umg.Meldungen.back(), tisch.StatusBox);
    ASSERT_GE(umg.AblaufZeilen.size(), 2u);
    EXPECT_EQ(umg.AblaufZeilen[umg.AblaufZeilen.size() - 2], "SpielBeendet=1");
    // Each entry gives the length of the name, the name and the points, seat by seat: "3&Sie1020"
    // is a three-letter name with 1020.
    EXPECT_EQ(umg.AblaufZeilen.back(), "AlveraSchieber_5=3&Sie1020,5&Paula1087,4&Hans1020,5&Vreni1087,");
}

class WettbewerbUmgebung : public TTestUmgebung {
  public:
    std::int32_t Sekunden = -1, Punkte = -1;
    // Hides the error log of the same name in the base class: umg.Log in the test below is the
    // text reported with the result.
    std::string Log;
    int HintergrundStandard = 0;
    // Read as 2 × 60 + 10 = 130 seconds; the part after the comma is dropped.
    std::string StoppuhrText() override { return "02:10,34"; }
    void HintergrundZuruecksetzen() override { ++HintergrundStandard; }
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& log) override {
        Sekunden = sekunden;
        Punkte = punkte;
        Log = log;
    }
};

TEST(SchieberWettbewerb, RundenWerdenProtokolliertUndZeitUeberschreitungGemeldet) {
    WettbewerbUmgebung umg;
    TTisch tisch{umg};
    tisch.Modus = AlveraSchieber;
    tisch.StoppuhrAktiv = true;
    tisch.Schieber().ZielrundenAktiv = true;
    tisch.Schieber().Zielrunden = 2;
    TSpielSituation s{};
    s.Punkte = {{100, 57, 100, 57}};
    for (int runde = 1; runde <= 2; ++runde) {
        tisch.Runde = runde;
        tisch.set_state(1, WarteAufGeben);
        tisch.SchieberRundeWerten(s);
        // The built-in background comes back at the match end only.
        EXPECT_EQ(umg.HintergrundStandard, runde == 2 ? 1 : 0);
    }
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    // The log holds the running total after each round, not the points of the round: 100, then
    // 200.
    EXPECT_EQ(umg.Log, "R1=100&R2=200&");
    EXPECT_EQ(umg.Sekunden, 130);
    // The 10 seconds over the limit show up as penalty points in the message only; the reported
    // points stay at 200.
    EXPECT_EQ(umg.Punkte, 200);
    ASSERT_FALSE(umg.Meldungen.empty());
    EXPECT_EQ(
        umg.Meldungen.back(),
        "10 Strafpunkte wegen Zeitüberschreitung.\n\nErlaubt : 120 Sekunden\nDeine Zeit : 130 Sekunden");
}

TEST(SchieberRaenge, UnentschiedenIstDreiFuerAlle) {
    const ProSitz<std::int32_t> r = SchieberRaengeBerechnen(0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(r[s], 3);
    // Any seat may stand for its team: with seat 4 as winner seats 2 and 4 both get rank 1, and
    // the losers share rank 4.
    const ProSitz<std::int32_t> z = SchieberRaengeBerechnen(4);
    EXPECT_EQ(z[1], 4);
    EXPECT_EQ(z[2], 1);
    EXPECT_EQ(z[3], 4);
    EXPECT_EQ(z[4], 1);
}

TEST_F(SchieberWertungTest, StandWaehrendDerRundeErreichtZaehltOhneRundenpunkte) {
    Stand(1010, 800);
    TSpielSituation s{};
    Runde(s, 20, 137);
    tisch.SchieberRundeWerten(s);
    EXPECT_EQ(tisch.Schieber().SchieberSieger, 1);
    // Team 1 was past the target before the round was counted, so the round's 137 points are not
    // added; otherwise team 2 would stand at 937.
    EXPECT_EQ(tisch.MatchStand[2], 800);
}

TEST_F(SchieberWertungTest, RundenModusMitGleichstandIstUnentschieden) {
    tisch.Schieber().ZielrundenAktiv = true;
    // The fixture is already in round 5, so this evaluation is the last one. Both teams reach 600
    // + 80 = 680, and a draw adds no win to the best-of count.
    tisch.Schieber().Zielrunden = 5;
    tisch.Schieber().BestOf = 3;
    Stand(600, 600);
    TSpielSituation s{};
    Runde(s, 80, 80);
    tisch.SchieberRundeWerten(s);
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.Schieber().SchieberSieger, 0);
    EXPECT_EQ(tisch.StatusBox, "Das Spiel endet unentschieden 680:680 !!!");
    EXPECT_EQ(tisch.Schieber().BestOfSiege[1] + tisch.Schieber().BestOfSiege[2], 0);
}

TEST_F(SchieberWertungTest, LaufendesMatchZeigtDenStand) {
    Stand(300, 400);
    TSpielSituation s{};
    Runde(s, 100, 57);
    tisch.SchieberRundeWerten(s);
    // 400:457 stays below 1000 on both sides, so the table goes back to waiting for the next deal.
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(tisch.StatusBox, "Sie+Hans - Paula+Vreni: 400:457  (100:57)");
    EXPECT_FALSE(tisch.MatchBeendet);
    EXPECT_TRUE(umg.Titel.empty());
}

TEST_F(SchieberWertungTest, BestOfZaehltZweiSpieleWennDieVerliererUnterDerHaelfteBleiben) {
    // Half of the target of 1000 is the limit: losers at 499 give the winners two wins, losers at
    // exactly 500 only one.
    const std::pair<int, int> faelle[] = {{499, 2}, {500, 1}};
    for (const auto& [verlierer, spiele] : faelle) {
        tisch.Schieber().BestOf = 3;
        // Both cases use the same table, so wins, messages and state from the first must be
        // cleared before the second.
        tisch.Schieber().BestOfSiege = {};
        umg.Meldungen.clear();
        tisch.set_state(1, WarteAufGeben);
        Stand(950, verlierer);
        TSpielSituation s{};
        Runde(s, 100, 0);
        tisch.SchieberRundeWerten(s);
        EXPECT_EQ(tisch.Schieber().BestOfSiege[1], spiele) << verlierer;
        EXPECT_EQ(tisch.Schieber().BestOfNaechsteVorhand, 2);
        // Two wins already decide a best of three, so only the 499 case calls for a new best-of
        // match.
        EXPECT_EQ(tisch.Schieber().NeuesBestOfMatch, spiele == 2);
        if (spiele == 2) {
            // The best-of box, then the game's own final result.
            ASSERT_EQ(umg.Meldungen.size(), 2u);
            EXPECT_EQ(umg.Meldungen[0], "Best of 3:\nSie und Hans gewinnen mit 2:0.");
            EXPECT_EQ(umg.Meldungen[1], tisch.StatusBox);
        }
        tisch.Schieber().NeuesBestOfMatch = false;
    }
}

TEST_F(SchieberWertungTest, CoiffeurMatschInReiheAchtZaehlt1356) {
    tisch.Regeln.CoiffeurArt = Coiff1;
    tisch.Schieber().CoiffeurReihe = 8;
    TSpielSituation s{};
    s.TrumpfMacher = 2;
    s.Matsch = 2;
    Runde(s, 0, 257);
    tisch.SchieberRundeWerten(s);
    // The row multiplies the 157 card points but not the Matsch bonus: 157 × 8 + 100 = 1356,
    // whereas 257 × 8 would be 2056.
    EXPECT_EQ(tisch.MatchStand[2], 1356);
    EXPECT_EQ(tisch.MatchStand[4], 1356);
    EXPECT_EQ(tisch.Schieber().CoiffeurWert(257), 1356);
    EXPECT_NE(tisch.StatusBox.find("Stand: 0:1356"), std::string::npos) << tisch.StatusBox;
}

}  // namespace
