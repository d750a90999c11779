#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "duzo/engine/ersatzspieler.h"
#include "duzo/schieber/schieberspieler.h"
#include "tests/duzo/engine/briefkasten_hilfe.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(SchieberSpieler, BudgetFromTheSettings) {
    struct Fall {
        const char* name;
        std::int32_t level, trZeit;
        bool trVerwenden;
        std::int32_t maZeit;
        bool netz, rest;
        std::int32_t zeit, proben, suchzeit;
    };
    const Fall faelle[] = {
        {"defaults", 100, 2000, true, 2000, false, false, 2000, 100, 2000},
        {"zero budget", 100, 0, true, 2000, false, false, 500, 100, 0},
        {"negative budget", 100, -40, true, 2000, false, false, 500, 100, -40},
        {"capped", 100, 12000, true, 2000, false, false, 5000, 100, 12000},
        {"setting not used", 100, 800, false, 2000, false, false, 5000, 100, 5000},
        {"networked table", 100, 800, true, 300, true, false, 300, 100, 300},
        {"rest of the round is ours", 100, 2000, true, 2000, false, true, 666, 30, 2000},
        {"rest, short budget", 500, 900, true, 2000, false, true, 500, 100, 900},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSchieberEinstellungen e;
        e.PCSpielLevel = f.level;
        e.Schieber_TRZeit = f.trZeit;
        e.Sch_TRZ_verwenden = f.trVerwenden;
        e.Schieber_MAZeit = f.maZeit;
        const TKartenBudget b = KartenBudget(e, f.netz, f.rest);
        EXPECT_EQ(b.Zeit, f.zeit);
        EXPECT_EQ(b.Stichproben, f.proben);
        EXPECT_EQ(SuchZeit(e, f.netz, b.Zeit), f.suchzeit);
    }
}

TEST(SchieberSpieler, SettingsAreReadAndClamped) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    TErsatzSpieler ersatz;
    TSchieberSpieler spieler(tisch, ersatz);
    spieler.EinstellungenLaden();
    EXPECT_EQ(spieler.Einstellungen.PCSpielLevel, 100);
    EXPECT_EQ(spieler.Einstellungen.Schieber_TRZeit, 2000);
    for (const auto& [text, level] : std::vector<std::pair<std::string, int>>{
             {"9000", 500}, {"0", 1}, {"-3", 1}, {"quatsch", 100}, {"250", 250}}) {
        umg.Einstellungen["Einstellungen.PCSpielLevel"] = text;
        umg.Einstellungen["Einstellungen.Sch_TRZ_verwenden"] = "0";
        spieler.EinstellungenLaden();
        EXPECT_EQ(spieler.Einstellungen.PCSpielLevel, level) << text;
        EXPECT_FALSE(spieler.Einstellungen.Sch_TRZ_verwenden);
    }
    // A level above 500 is written back as 500; the trump time is capped at 20 s but kept in the file.
    umg.Einstellungen["Einstellungen.PCSpielLevel"] = "900";
    umg.Einstellungen["Einstellungen.TrumpfMaxZeit"] = "30";
    umg.Einstellungen["Einstellungen.PCTrumpfenLevel"] = "-5";
    spieler.EinstellungenLaden();
    EXPECT_EQ(spieler.Einstellungen.PCSpielLevel, 500);
    EXPECT_EQ(umg.Einstellungen["Einstellungen.PCSpielLevel"], "500");
    EXPECT_EQ(spieler.Einstellungen.TrumpfMaxZeit, 20);
    EXPECT_EQ(umg.Einstellungen["Einstellungen.TrumpfMaxZeit"], "30");
    EXPECT_EQ(spieler.Einstellungen.PCTrumpfenLevel, 1);
}

// The player the Schieber player was built on: records what it is asked.
struct Ersatz : TErsatzSpieler {
    int karten = 0;
    int ComputerKarteWaehlen(const TSpielSituation& s, const TRegeln& r) override {
        ++karten;
        return TErsatzSpieler::ComputerKarteWaehlen(s, r);
    }
};

// A clock that stands; while `gesperrt`, a search on another thread waits at it (at most 10 s),
// so the test knows the trump thread is still at work.
struct StehendeUhr : TTestSuchUhr {
    std::atomic<bool> gesperrt{false};
    std::atomic<int> amTor{0};
    const std::thread::id gui = std::this_thread::get_id();
    std::uint32_t Millisekunden() override {
        if (gesperrt && std::this_thread::get_id() != gui) {
            ++amTor;
            for (int i = 0; i < 10000 && gesperrt; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --amTor;
        }
        return 1000;
    }
};

struct Zaehler : TTestSpielerDienste {
    int suchen = 0, ohneTrumpf = 0;
    void Protokoll(const char* marke, int) override {
        const std::string m = marke;
        if (m == "proc sttrumpf") ++suchen;
        if (m == "swobe" || m == "swunde" || m == "swslalom") ++ohneTrumpf;
    }
};

using Briefkasten = tischtest::Briefkasten;

struct Aufbau {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    Ersatz ersatz;
    StehendeUhr uhr;
    Zaehler dienste;
    Briefkasten post;
    TSchieberSpieler spieler{tisch, ersatz, &uhr, &dienste, &post};
    Aufbau() {
        spieler.Einstellungen.PCSpielLevel = 6;
        spieler.Einstellungen.PCTrumpfenLevel = 3;
    }
};

TEST(SchieberSpieler, EveryTrumpModeIsSearchedOtherKindsGoToTheEarlierPlayer) {
    Aufbau a;
    const TRegeln schieber = SchieberRegeln();
    const TSpielSituation mitte = ZufallsStellung(5, Kreuz, 13);
    ASSERT_GE(ErlaubteKartenTrumpfspiel(mitte).Anzahl, 2);
    int slot = a.spieler.ComputerKarteWaehlen(mitte, schieber);
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(mitte, slot));
    // The move itself and, thought ahead, the computer moves after it.
    EXPECT_GE(a.dienste.suchen, 1);
    EXPECT_EQ(a.ersatz.karten, 0);
    EXPECT_EQ(a.spieler.Stichproben, 6);
    EXPECT_EQ(a.spieler.SiegChance[1], a.spieler.SiegChance[3]);
    // Same position, a fresh player: the same card.
    Aufbau b;
    EXPECT_EQ(b.spieler.ComputerKarteWaehlen(mitte, schieber), slot);

    // The last card of the round: no search.
    const int vorher = a.dienste.suchen;
    const TSpielSituation letzte = ZufallsStellung(5, Kreuz, 35);
    slot = a.spieler.ComputerKarteWaehlen(letzte, schieber);
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(letzte, slot));
    EXPECT_EQ(a.dienste.suchen, vorher);
    EXPECT_EQ(a.spieler.Stichproben, 0);
    EXPECT_EQ(a.spieler.SiegChance[1], 0);

    // Obenabe, undenufe and the slaloms have their own search; another game kind is not this player's.
    for (byte t : {obenabe, undenufe, obeslalom, undeslalom}) {
        const TSpielSituation s = ZufallsStellung(5, t, 13);
        const int ohne = a.dienste.ohneTrumpf;
        EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, a.spieler.ComputerKarteWaehlen(s, schieber)));
        EXPECT_GT(a.dienste.ohneTrumpf, ohne);
    }
    // A suit round whose trumps are all played goes to the obenabe search.
    const TSpielSituation ohneTruempfe =
        EndStellung(Herz, {"EA E6 SA", "E7 E8 S6", "ED EK S7", "E9 EB S8"}, 2, 7);
    const int ohne = a.dienste.ohneTrumpf, farbe = a.dienste.suchen;
    EXPECT_TRUE(
        IstKarteErlaubtTrumpfspiel(ohneTruempfe, a.spieler.ComputerKarteWaehlen(ohneTruempfe, schieber)));
    EXPECT_GT(a.dienste.ohneTrumpf, ohne);
    EXPECT_EQ(a.dienste.suchen, farbe);
    EXPECT_EQ(a.ersatz.karten, 0);
    const int suchen = a.dienste.suchen;
    a.spieler.ComputerKarteWaehlen(mitte, Regeln(Differenzler));
    EXPECT_EQ(a.ersatz.karten, 1);
    EXPECT_EQ(a.dienste.suchen, suchen);
}

TEST(SchieberSpieler, CardsThoughtAheadArePlayedWhenTheGameGetsThere) {
    Aufbau a;
    const TRegeln schieber = SchieberRegeln();
    // A deal in which seat 2 moves after the first card: seats 2, 3 and 4 follow one another.
    std::int32_t samen = 1;
    while (ZufallsStellung(samen, Herz, 1).AmZug != 2) ++samen;
    TSpielSituation s = ZufallsStellung(samen, Herz, 1);
    // Play on with this player's cards as long as computer seats move: after the first search the
    // following moves come from what was thought ahead.
    int zuege = 0;
    const int vorher = a.dienste.suchen;
    int ersteSuche = 0;
    while (s.AmZug != 1 && s.KartenGespielt < 30) {
        const int slot = a.spieler.ComputerKarteWaehlen(s, schieber);
        if (zuege == 0) ersteSuche = a.dienste.suchen - vorher;
        ASSERT_TRUE(KarteSpielenTrumpfspiel(s, schieber, slot));
        ++zuege;
    }
    ASSERT_GE(zuege, 2);
    EXPECT_EQ(a.dienste.suchen - vorher, ersteSuche);
}

TEST(SchieberSpieler, SureRestOfTheRoundCutsTheBudget) {
    Aufbau a;
    a.spieler.Einstellungen.PCSpielLevel = 200;
    const TSpielSituation mitte = ZufallsStellung(5, Kreuz, 13);
    // No round found yet: the round counter of a fresh table is 0 as well.
    a.tisch.Runde = 0;
    a.spieler.ComputerKarteWaehlen(mitte, SchieberRegeln());
    EXPECT_EQ(a.spieler.LetztesBudget.Stichproben, 200);
    a.tisch.Runde = 4;
    a.spieler.RestGehoertUnsRunde = 3;
    a.spieler.ComputerKarteWaehlen(mitte, SchieberRegeln());
    EXPECT_EQ(a.spieler.LetztesBudget.Stichproben, 200);
    a.spieler.RestGehoertUnsRunde = 4;
    a.spieler.ComputerKarteWaehlen(mitte, SchieberRegeln());
    EXPECT_EQ(a.spieler.LetztesBudget.Stichproben, 40);
    EXPECT_EQ(a.spieler.LetztesBudget.Zeit, 666);
}

// A position gives the same card whether it is asked alone or right after another one of the same
// round number and dealer: nothing thought ahead for another deal is played there.
TEST(SchieberSpieler, APositionGivesItsCardAloneAndAfterOthers) {
    int gefragt = 0;
    for (int trumpf = Herz; trumpf <= undeslalom; ++trumpf)
        for (const int vorher : {1, 2})
            for (const int gespielt : {4, 8}) {
                const TSpielSituation a = ZufallsStellung(vorher, static_cast<byte>(trumpf), gespielt);
                if (ErlaubteKartenTrumpfspiel(a).Anzahl < 2) continue;
                // Another deal with the same dealer, two cards further, a computer seat to move.
                for (int samen = vorher + 1; samen <= vorher + 40; ++samen) {
                    const TSpielSituation b = ZufallsStellung(samen, static_cast<byte>(trumpf), gespielt + 2);
                    if (b.Geber != a.Geber || b.AmZug == 1 || ErlaubteKartenTrumpfspiel(b).Anzahl < 2)
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << "mode " << trumpf << ", seeds " << vorher << " and " << samen);
                    Aufbau allein, danach;
                    const int karte = allein.spieler.ComputerKarteWaehlen(b, SchieberRegeln());
                    danach.spieler.ComputerKarteWaehlen(a, SchieberRegeln());
                    EXPECT_EQ(danach.spieler.ComputerKarteWaehlen(b, SchieberRegeln()), karte);
                    // And the first position again, after the second.
                    EXPECT_EQ(danach.spieler.ComputerKarteWaehlen(a, SchieberRegeln()),
                              allein.spieler.ComputerKarteWaehlen(a, SchieberRegeln()));
                    ++gefragt;
                    break;
                }
            }
    EXPECT_GE(gefragt, 24);
}

// The play-outs are scored against the match's own target: 990 points are far from 2500.
TEST(SchieberSpieler, TheCardChoiceAimsAtTheMatchsOwnTarget) {
    Aufbau a;
    a.tisch.Modus = AlveraSchieber;
    a.tisch.Regeln.Zielpunkte = 2500;
    const TSpielSituation s = ZufallsStellung(5, Kreuz, 13);
    const int ich = s.AmZug, partner = ich > 2 ? ich - 2 : ich + 2;
    a.tisch.MatchStand[ich] = a.tisch.MatchStand[partner] = 990;
    a.spieler.ComputerKarteWaehlen(s, a.tisch.RegelnAktuell());
    ASSERT_GT(a.spieler.Stichproben, 0);
    // Short of 1000 by 10: no sample wins the match yet, and the points are not capped at 10.
    EXPECT_LT(a.spieler.SiegChance[ich], 1000);
    EXPECT_GT(a.spieler.ErwartetePunkte[ich], 10);
}

// A search that fails is logged with the round, the mode and the steps it passed; a legal card is
// played all the same.
TEST(SchieberSpieler, AFailedSearchIsLoggedWithItsSteps) {
    struct Werfer : TTestSpielerDienste {
        void Protokoll(const char*, int) override { throw std::runtime_error("kaputt"); }
    };
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    Ersatz ersatz;
    StehendeUhr uhr;
    Werfer dienste;
    Briefkasten post;
    TSchieberSpieler spieler{tisch, ersatz, &uhr, &dienste, &post};
    tisch.Modus = AlveraSchieber;
    tisch.Runde = 3;
    for (const byte trumpf : {Kreuz, obenabe}) {
        SCOPED_TRACE(FarbName[trumpf]);
        const TSpielSituation s = ZufallsStellung(5, trumpf, 13);
        umg.Log.clear();
        EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, spieler.ComputerKarteWaehlen(s, tisch.RegelnAktuell())));
        ASSERT_FALSE(umg.Log.empty());
        EXPECT_EQ(umg.Log[0],
                  std::string("NewAlveraSchieber r=3 t=") + FarbName[trumpf] + " tr=0 s=12356789B");
    }
}

// Outside the Schieber each suit is valued by quick play-outs: the first hand names the best only
// when its own tricks promise enough, a seat pushed to names it always; the game's draws go on.
TEST(SchieberSpieler, OtherKindsValueEachSuitByQuickPlayouts) {
    Aufbau a;
    a.tisch.Modus = SidiBarrani;
    const std::array<std::string, 4> haende = {"HB H9 HA HK HD SA SK EA KA", "H6 H7 H8 E6 E7 E8 K6 K7 K8",
                                               "H10 E9 E10 EB ED K9 K10 KB KD",
                                               "S6 S7 S8 S9 S10 SB SD EK KK"};
    struct Fall {
        const char* name;
        int sitz;
        bool geschoben;
        bool nennt;
        byte trumpf;  // leer: any suit
    };
    const Fall faelle[] = {
        {"strong first hand", 1, false, true, Herz},
        {"weak first hand pushes", 2, false, false, leer},
        {"weak seat pushed to names one", 2, true, true, leer},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a.tisch.set_state(1, f.geschoben ? geschobentrumpf : vorhandtrumpf);
        TSpielSituation s = Schieber(Herz, haende, f.sitz);
        s.Trumpf = leer;
        ZufallsStartwertSetzen(77);
        byte trumpf = leer;
        EXPECT_EQ(a.spieler.SchieberTrumpfWaehlen(s, f.sitz, f.geschoben, a.tisch.MatchStand, trumpf),
                  f.nennt);
        if (f.nennt) {
            EXPECT_LE(trumpf, Schaufel);
        }
        if (f.trumpf != leer) {
            EXPECT_EQ(trumpf, f.trumpf);
        }
        EXPECT_EQ(ZufallsStartwert(), 77);
    }
    EXPECT_EQ(a.dienste.suchen, 0);
    EXPECT_EQ(a.ersatz.karten, 0);
}

// Round 1, the human leads: the table's command 29 starts his partner's answer to a push while he
// thinks. A push takes it at once; a trump made by the human drops it without a word.
TEST(SchieberSpieler, WhileTheHumanThinksHisPartnersAnswerToAPushIsComputed) {
    const std::array<std::string, 4> haende = {"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA HK HD SA SK EA KA",
                                               "H10 E9 E10 EB ED K9 K10 KB KD",
                                               "S6 S7 S8 S9 S10 SB SD EK KK"};
    auto aufstellen = [&](Aufbau& a, bool thread) {
        a.spieler.Einstellungen.TrumpfenThread = thread;
        a.tisch.ComputerSpielerSetzen(a.spieler);
        a.tisch.Modus = AlveraSchieber;
        a.tisch.Runde = 1;
        a.tisch.Spiel = Schieber(Herz, haende, 1);
        a.tisch.Spiel.Geber = 4;
        a.tisch.Spiel.Trumpf = leer;
        a.tisch.set_state(1, TSchieber_1MachtVorhand);
    };
    Aufbau a;
    aufstellen(a, true);
    a.tisch.TischBefehl(29, 0);
    a.spieler.TrumpfThreadAbwarten();
    // Nobody waits for it: nothing is posted.
    EXPECT_TRUE(a.post.befehle.empty());
    a.tisch.set_state(1, geschobentrumpf);
    EXPECT_FALSE(a.spieler.TrumpfWirdBerechnet(a.tisch, true, 3));
    EXPECT_EQ(a.spieler.VorausGenommen, 1);
    byte trumpf = leer;
    ASSERT_TRUE(a.spieler.SchieberTrumpfWaehlen(a.tisch.Spiel, 3, true, a.tisch.MatchStand, trumpf));
    // The same answer the partner gives when asked without the thread.
    Aufbau b;
    aufstellen(b, false);
    byte direkt = leer;
    ASSERT_TRUE(b.spieler.SchieberTrumpfWaehlen(b.tisch.Spiel, 3, true, b.tisch.MatchStand, direkt));
    EXPECT_EQ(trumpf, direkt);

    // Next time the human makes trump himself: the answer is dropped, not counted as refused.
    a.tisch.set_state(1, TSchieber_1MachtVorhand);
    a.tisch.TischBefehl(29, 0);
    a.tisch.TischBefehl(28, 0);
    a.spieler.TrumpfThreadAbwarten();
    EXPECT_EQ(a.spieler.VorausGenommen, 1);
    EXPECT_EQ(a.spieler.VorausVerworfen, 0);
    // A computer first hand starts its own choice when it is asked: command 29 leaves it.
    a.tisch.Spiel.Geber = 1;
    a.tisch.TischBefehl(29, 0);
    a.tisch.set_state(1, vorhandtrumpf);
    EXPECT_TRUE(a.spieler.TrumpfWirdBerechnet(a.tisch, false, 2));
    a.spieler.TrumpfThreadAbwarten();
    EXPECT_EQ(a.post.Zustellen(a.tisch), 1);
}

// Plays on at the table (seat 1 by the same player) until `fertig` holds.
void Weiterspielen(Aufbau& a, const std::function<bool()>& fertig) {
    for (int tick = 0; tick < 200000 && !fertig() && a.tisch.TischStatus != Spiel_beendet; ++tick) {
        a.tisch.BefehleAbarbeiten();
        const byte status = a.tisch.TischStatus;
        if (status == Im_Spiel && a.tisch.Spiel.AmZug == 1 && !a.tisch.Timer1.Enabled)
            a.tisch.MenschKarteWaehlen(
                a.spieler.ComputerKarteWaehlen(a.tisch.Spiel, a.tisch.RegelnAktuell()));
        else if (status == statusNimmvomtisch || status == StatusNimmVomTisch_NachWeisen)
            a.tisch.StichReinKlick();
        a.tisch.Timer1Timer();
    }
}

// The round in which the rest was found to be ours is forgotten at a new game's deal and when the
// round is replayed from a chosen trick: the budget is not cut in a round that only has its number.
TEST(SchieberSpieler, TheRestOfTheRoundIsForgottenAtANewGameAndAReplay) {
    Aufbau a;
    a.tisch.ComputerSpielerSetzen(a.spieler);
    a.tisch.SpielWaehlen(AlveraSchieber);
    a.spieler.RestGehoertUnsRunde = 1;
    ZufallsStartwertSetzen(9);
    a.tisch.HButton1Click();
    Weiterspielen(a, [&] { return a.tisch.TischStatus == Im_Spiel; });
    ASSERT_EQ(a.tisch.Runde, 1);
    EXPECT_EQ(a.spieler.RestGehoertUnsRunde, 0);
    Weiterspielen(a, [&] { return a.tisch.Spiel.StichNr >= 4; });
    ASSERT_EQ(a.tisch.Spiel.StichNr, 4);
    a.spieler.RestGehoertUnsRunde = a.tisch.Runde;
    a.tisch.AbHier(2, false);
    EXPECT_EQ(a.tisch.Spiel.StichNr, 2);
    EXPECT_EQ(a.spieler.RestGehoertUnsRunde, 0);
}

struct Match {
    ProSitz<std::int32_t> stand;
    std::int32_t runden;
    // `gehalten`: waits in which the table ticked while the thread was held at work.
    int suchen, ersatzKarten, warten, gemacht, gehalten;
    std::vector<std::string> log;
    int vorausGenommen = 0, vorausVerworfen = 0;
    std::vector<std::string> denkLog;
};

// `zwischen` runs at each round end before the next deal is asked for.
Match MatchSpielen(std::int32_t samen, bool thread = false, bool voraus = true, std::int32_t ziel = 400,
                   const std::function<void(Aufbau&)>& zwischen = {}, bool kartenVoraus = true) {
    Aufbau a;
    a.spieler.Einstellungen.PCSpielLevel = 4;
    // While the trump thread is watched, the standing clock holds every thread but the GUI's: the
    // cards are then searched when the table asks for them.
    a.spieler.KartenVoraus = kartenVoraus && !thread;
    a.spieler.Einstellungen.TrumpfenThread = thread;
    a.spieler.VorausBerechnen = voraus;
    a.uhr.gesperrt = thread;
    int warten = 0, gehalten = 0;
    a.umg.Uhrsamen = samen;
    a.tisch.ComputerSpielerSetzen(a.spieler);
    a.tisch.SpielWaehlen(AlveraSchieber);
    a.tisch.Regeln.Zielpunkte = ziel;
    ZufallsStartwertSetzen(samen);
    a.tisch.HButton1Click();
    // Seat 1 is played by the same player, through the human's input routine.
    for (int tick = 0; tick < 200000 && a.tisch.TischStatus != Spiel_beendet; ++tick) {
        a.tisch.BefehleAbarbeiten();
        const byte status = a.tisch.TischStatus;
        if (status == Im_Spiel && a.tisch.Spiel.AmZug == 1 && !a.tisch.Timer1.Enabled)
            a.tisch.MenschKarteWaehlen(
                a.spieler.ComputerKarteWaehlen(a.tisch.Spiel, a.tisch.RegelnAktuell()));
        else if (status == statusNimmvomtisch || status == StatusNimmVomTisch_NachWeisen)
            a.tisch.StichReinKlick();
        else if (status == WarteAufGeben && a.tisch.WeiterAngefordert) {
            // The choices computed ahead finish before the deal (a pushing first hand's partner
            // starts on the command it posts), so the counts do not hang on the machine's speed.
            a.uhr.gesperrt = false;
            a.spieler.TrumpfThreadAbwarten();
            a.post.Zustellen(a.tisch);
            a.spieler.TrumpfThreadAbwarten();
            a.uhr.gesperrt = thread;
            if (zwischen) zwischen(a);
            a.tisch.NaechstesSpielAnstossen();
        } else if (status == threadwarteaufvorhandtrumpf || status == threadwarteaufgeschobentrumpf) {
            // The table waits with its timer off and goes on ticking while the thread works; the
            // trump arrives as a posted command.
            EXPECT_FALSE(a.tisch.Timer1.Enabled);
            ++warten;
            for (int i = 0; i < 10000 && a.uhr.amTor == 0 && a.post.Anzahl() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (a.uhr.amTor > 0) {
                ++gehalten;
                for (int i = 0; i < 5; ++i) {
                    a.tisch.Timer1Timer();
                    a.tisch.BefehleAbarbeiten();
                    EXPECT_EQ(a.tisch.TischStatus, status);
                }
                EXPECT_EQ(a.post.Anzahl(), 0u);
            }
            a.uhr.gesperrt = false;
            a.spieler.TrumpfThreadAbwarten();
            a.uhr.gesperrt = true;
            EXPECT_EQ(a.post.Zustellen(a.tisch), 1);
            EXPECT_TRUE(a.tisch.Timer1.Enabled);
        }
        a.tisch.Timer1Timer();
    }
    EXPECT_EQ(a.tisch.TischStatus, Spiel_beendet);
    EXPECT_TRUE(a.tisch.MatchBeendet);
    int gemacht = 0;
    for (const std::string& z : a.spieler.TrumpfDenkLog) gemacht += z.rfind("trumpffarbe=", 0) == 0;
    return {a.tisch.MatchStand,
            a.tisch.Runde,
            a.dienste.suchen + a.dienste.ohneTrumpf,
            a.ersatz.karten,
            warten,
            gemacht,
            gehalten,
            a.umg.Log,
            a.spieler.VorausGenommen,
            a.spieler.VorausVerworfen,
            a.spieler.TrumpfDenkLog};
}

TEST(SchieberSpieler, FourComputerSeatsPlayAWholeMatchAlikeFromASeed) {
    const Match m = MatchSpielen(17);
    EXPECT_GE(std::max(m.stand[1], m.stand[2]), 400);
    EXPECT_EQ(m.stand[1], m.stand[3]);
    // Every card with a choice was searched, and every trump was chosen by this player.
    EXPECT_GE(m.suchen, m.runden * 10);
    EXPECT_GE(m.gemacht, m.runden);
    EXPECT_EQ(m.warten, 0);
    EXPECT_EQ(m.ersatzKarten, 0);
    EXPECT_TRUE(m.log.empty()) << m.log.front();
    const Match n = MatchSpielen(17);
    EXPECT_EQ(n.stand[1], m.stand[1]);
    EXPECT_EQ(n.stand[2], m.stand[2]);
    EXPECT_EQ(n.runden, m.runden);
    EXPECT_EQ(n.suchen, m.suchen);
}

TEST(SchieberSpieler, CardsThoughtAheadOnTheirThreadLeaveTheMatchAlike) {
    const Match mit = MatchSpielen(17);
    const Match ohne = MatchSpielen(17, false, true, 400, {}, false);
    EXPECT_EQ(mit.stand[1], ohne.stand[1]);
    EXPECT_EQ(mit.stand[2], ohne.stand[2]);
    EXPECT_EQ(mit.runden, ohne.runden);
    EXPECT_EQ(mit.denkLog, ohne.denkLog);
    // The table asked for the cards thought ahead and took them.
    EXPECT_LT(mit.suchen, ohne.suchen);
    EXPECT_TRUE(mit.log.empty()) << mit.log.front();
}

TEST(SchieberSpieler, TrumpIsChosenOnItsThreadWhileTheTableTicks) {
    // Nothing computed ahead: each choice starts when the table asks for it.
    const Match m = MatchSpielen(17, true, false);
    EXPECT_GE(std::max(m.stand[1], m.stand[2]), 400);
    // Every round but those the human's seat chose first waited for the thread at least once,
    // and the table went on ticking while the thread searched.
    EXPECT_GE(m.warten, m.runden / 2);
    EXPECT_GE(m.gehalten, 1);
    EXPECT_TRUE(m.log.empty()) << m.log.front();
    // The same match as without the thread.
    const Match ohne = MatchSpielen(17, false);
    EXPECT_EQ(m.stand[1], ohne.stand[1]);
    EXPECT_EQ(m.runden, ohne.runden);
}

TEST(SchieberSpieler, TheNextRoundsTrumpComputedAheadLeavesTheMatchAlike) {
    // A longer match: the first choice of every round a computer seat opens starts at the end of
    // the round before, while the table shows the result; the deals, choices and totals stay.
    const Match voraus = MatchSpielen(23, true, true, 1500);
    const Match ohne = MatchSpielen(23, true, false, 1500);
    EXPECT_GE(voraus.vorausGenommen, 2);
    EXPECT_EQ(voraus.vorausVerworfen, 0);
    EXPECT_EQ(ohne.vorausGenommen + ohne.vorausVerworfen, 0);
    EXPECT_EQ(voraus.runden, ohne.runden);
    EXPECT_EQ(voraus.stand[1], ohne.stand[1]);
    EXPECT_EQ(voraus.stand[2], ohne.stand[2]);
    EXPECT_EQ(voraus.suchen, ohne.suchen);
    EXPECT_EQ(voraus.denkLog, ohne.denkLog);
    EXPECT_TRUE(voraus.log.empty()) << voraus.log.front();
}

TEST(SchieberSpieler, ATrumpComputedAheadOnAnotherScoreIsDropped) {
    // Seed 17: round 3 is opened by seat 2, its choice starts when round 2 is scored. The score
    // is changed before the deal, so the answer read a score the round does not have.
    std::string stand;
    const Match m = MatchSpielen(17, true, true, 400, [&](Aufbau& a) {
        if (a.tisch.Runde != 2) return;
        a.tisch.MatchStand[2] += 1;
        a.tisch.MatchStand[4] += 1;
        stand = "Spielstand : " + a.tisch.Name(1) + "+" + a.tisch.Name(3) + " - " + a.tisch.Name(2) + "+" +
                a.tisch.Name(4) + "  " + std::to_string(a.tisch.MatchStand[1]) + ":" +
                std::to_string(a.tisch.MatchStand[2]);
    });
    EXPECT_EQ(m.vorausVerworfen, 1);
    // The choice was made afresh on the score the round started with.
    ASSERT_FALSE(stand.empty());
    EXPECT_NE(std::find(m.denkLog.begin(), m.denkLog.end(), stand), m.denkLog.end()) << stand;
    EXPECT_TRUE(m.log.empty()) << m.log.front();
}

}  // namespace
