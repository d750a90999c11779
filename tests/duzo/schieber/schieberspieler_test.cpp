#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzo/schieber/schieberspieler.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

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
    TSchieberSpieler spieler(tisch, StandardTischUmgebung());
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
}

// The player the Schieber player was built on: records what it is asked.
struct Ersatz : TComputerSpieler {
    int karten = 0;
    int ComputerKarteWaehlen(const TSpielSituation& s, const TRegeln& r) override {
        ++karten;
        return TComputerSpieler::ComputerKarteWaehlen(s, r);
    }
};

struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 1000; }
};

struct Zaehler : TSpielerDienste {
    int suchen = 0;
    void Protokoll(const char* marke, int) override {
        if (std::string(marke) == "proc sttrumpf") ++suchen;
    }
};

struct Aufbau {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    Ersatz ersatz;
    StehendeUhr uhr;
    Zaehler dienste;
    TSchieberSpieler spieler{tisch, ersatz, &uhr, &dienste};
    Aufbau() { spieler.Einstellungen.PCSpielLevel = 6; }
};

TEST(SchieberSpieler, SuitTrumpIsSearchedTheRestGoesToTheEarlierPlayer) {
    Aufbau a;
    const TRegeln schieber = SchieberRegeln();
    const TSpielSituation mitte = ZufallsStellung(5, Kreuz, 13);
    ASSERT_GE(ErlaubteKartenTrumpfspiel(mitte).Anzahl, 2);
    int slot = a.spieler.ComputerKarteWaehlen(mitte, schieber);
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(mitte, slot));
    EXPECT_EQ(a.dienste.suchen, 1);
    EXPECT_EQ(a.ersatz.karten, 0);
    EXPECT_EQ(a.spieler.Stichproben, 6);
    EXPECT_EQ(a.spieler.SiegChance[1], a.spieler.SiegChance[3]);
    // Same position, a fresh player: the same card.
    Aufbau b;
    EXPECT_EQ(b.spieler.ComputerKarteWaehlen(mitte, schieber), slot);

    // The last card of the round: no search.
    const TSpielSituation letzte = ZufallsStellung(5, Kreuz, 35);
    slot = a.spieler.ComputerKarteWaehlen(letzte, schieber);
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(letzte, slot));
    EXPECT_EQ(a.dienste.suchen, 1);
    EXPECT_EQ(a.spieler.Stichproben, 0);
    EXPECT_EQ(a.spieler.SiegChance[1], 0);

    // Obenabe has no search of its own yet; another game kind is not this player's.
    const TSpielSituation oben = ZufallsStellung(5, obenabe, 13);
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(oben, a.spieler.ComputerKarteWaehlen(oben, schieber)));
    EXPECT_EQ(a.ersatz.karten, 1);
    a.spieler.ComputerKarteWaehlen(mitte, Regeln(Differenzler));
    EXPECT_EQ(a.ersatz.karten, 2);
    EXPECT_EQ(a.dienste.suchen, 1);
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

struct Match {
    ProSitz<std::int32_t> stand;
    std::int32_t runden;
    int suchen, ersatzKarten;
    std::vector<std::string> log;
};

Match MatchSpielen(std::int32_t samen) {
    Aufbau a;
    a.spieler.Einstellungen.PCSpielLevel = 4;
    a.umg.Uhrsamen = samen;
    a.tisch.ComputerSpielerSetzen(a.spieler);
    a.tisch.SpielWaehlen(AlveraSchieber);
    a.tisch.Regeln.Zielpunkte = 400;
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
        else if (status == WarteAufGeben && a.tisch.WeiterAngefordert)
            a.tisch.NaechstesSpielAnstossen();
        a.tisch.Timer1Timer();
    }
    EXPECT_EQ(a.tisch.TischStatus, Spiel_beendet);
    EXPECT_TRUE(a.tisch.MatchBeendet);
    return {a.tisch.MatchStand, a.tisch.Runde, a.dienste.suchen, a.ersatz.karten, a.umg.Log};
}

TEST(SchieberSpieler, FourComputerSeatsPlayAWholeMatchAlikeFromASeed) {
    const Match m = MatchSpielen(17);
    EXPECT_GE(std::max(m.stand[1], m.stand[2]), 400);
    EXPECT_EQ(m.stand[1], m.stand[3]);
    // The least player's trump is always a suit, so every card with a choice was searched.
    EXPECT_GE(m.suchen, m.runden * 10);
    EXPECT_EQ(m.ersatzKarten, 0);
    EXPECT_TRUE(m.log.empty()) << m.log.front();
    const Match n = MatchSpielen(17);
    EXPECT_EQ(n.stand[1], m.stand[1]);
    EXPECT_EQ(n.stand[2], m.stand[2]);
    EXPECT_EQ(n.runden, m.runden);
    EXPECT_EQ(n.suchen, m.suchen);
}

}  // namespace
