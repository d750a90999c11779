// The abort of a tournament game: the monthly record, the report to both web servers, the user's
// opinion and the online client's records.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/inidatei.h"
#include "duzo/network/spielabbruch.h"
#include "tests/duzo/network/turnierattrappen.h"

using namespace duzo::network;

namespace {

class SpielAbbruch : public ::testing::Test {
  protected:
    TTurnierOrdner Ordner;
    TAbbruchUmgebungAttrappe U{Ordner.Pfad};
    TSpielAbbruch A{U};
    std::string Datei() { return Ordner.Pfad + "kvOnline/tempFiles/abbruch202603.txt"; }
};

TEST_F(SpielAbbruch, TheRecordAndTheReportGoToTheMonthsFileAndBothServers) {
    A.AbbruchDurch = "Carla";
    A.Erlaubt = true;
    A.AbbruchStempel = "D20260314";
    A.AbbruchMeldung = "weg";
    A.NochDa[2] = true;
    const std::string body = A.AbbruchBerichten();
    common::TIniDatei ini(Datei());
    EXPECT_EQ(ini.ReadString(U.Code, "A", ""), "Carla");
    EXPECT_EQ(ini.ReadString(U.Code, "E", ""), "1");
    EXPECT_EQ(ini.ReadString(U.Code, "S", ""), "Anna&Beat&Carla&Dora");
    EXPECT_EQ(
        body.rfind("task=abbruch&tc=20260314%45101500%45Anna&stamp=D20260314&abbruch=Carla&erlaubt=1&", 0),
        0u);
    EXPECT_NE(body.find("&nam1=Anna&nam2=Beat&nam3=Carla&da1=Anna&da2=Beat&meldung=weg&co="),
              std::string::npos);
    ASSERT_EQ(U.Posts.size(), 2u);
    EXPECT_EQ(U.Posts[0].server, 1);
    EXPECT_EQ(U.Posts[1].server, 2);
    EXPECT_EQ(U.Posts[0].pfad, kAbbruchPfad);
}

TEST_F(SpielAbbruch, AGameCodeThatCannotNameTheFileWritesNothing) {
    const std::string namen[4] = {"a", "b", "c", "d"};
    for (const char* code : {"../../x", "2026", "202603]x", "2026ab-1"}) {
        EXPECT_FALSE(A.AbbruchSpeichern(code, "a", true, namen)) << code;
    }
    EXPECT_FALSE(std::filesystem::exists(Ordner.Pfad + "kvOnline"));
    // The online client's record: key, name, flag, four names.
    EXPECT_TRUE(A.AbbruchSpeichernText("20260315-1-Beat&Beat&1&Anna&Beat&Carla&Dora"));
    EXPECT_EQ(common::TIniDatei(Datei()).ReadString("20260315-1-Beat", "S", ""), "Anna&Beat&Carla&Dora");
    EXPECT_FALSE(A.AbbruchSpeichernText("20260315-1-Beat&Beat"));
}

TEST_F(SpielAbbruch, TheUsersOpinionNeedsAChoice) {
    EXPECT_FALSE(A.UserMeinungMelden(0));
    EXPECT_TRUE(U.Posts.empty());
    EXPECT_TRUE(A.UserMeinungMelden(3));
    ASSERT_EQ(U.Posts.size(), 2u);
    EXPECT_NE(U.Posts[0].body.find(
                  "&nam1=Anna&nam2=Beat&nam3=Carla&nam4=Dora&task=UserMeinung&abbname=Carla&niemand=0"),
              std::string::npos);
    EXPECT_TRUE(A.UserMeinungMelden(kNiemandZuEnde));
    EXPECT_NE(U.Posts[2].body.find("&abbname=&niemand=1"), std::string::npos);
    EXPECT_EQ(U.Geloescht.size(), 2u);
}

TEST_F(SpielAbbruch, APlayerBackInTheLobbyAllowsTheAbortAndIsNamed) {
    A.SpielerWartet("Beat");
    EXPECT_TRUE(A.Erlaubt);
    EXPECT_EQ(A.AbbruchDurch, "Beat");
    EXPECT_TRUE(A.Wartet[2]);
    // The second is no longer the first to leave.
    A.SpielerWartet("Carla");
    EXPECT_EQ(A.AbbruchDurch, "Beat");
    // A name that is not at the table changes nothing.
    A.NeuesSpiel();
    A.SpielerWartet("Egon");
    EXPECT_FALSE(A.Erlaubt);
}

// A tournament game whose start reached both servers and whose result did not: the check proper.
TAbbruchLage Laufend() {
    TAbbruchLage l;
    l.TurnierSpiel = true;
    l.StartBeideGemeldet = true;
    l.StartCode[1] = l.StartCode[2] = "20260314-101500-Anna";
    for (int p = 1; p <= 4; ++p) l.Verbunden[p] = true;
    l.Jetzt = 46095.5;
    return l;
}

// What decides before the lines are looked at: a game for fun, a start not reported, a result
// reported. Each allows the abort and reports it once, silently, without a ping round.
TEST_F(SpielAbbruch, AGameForFunOrNotStartedOrWithItsResultIsLeftSilently) {
    struct Fall {
        const char* name;
        bool turnier, gestartet;
        const char* resultat;
        const char* grund;
    } faelle[] = {
        {"fun", false, false, "", ""},
        {"not started", true, false, "", "Das Turnierspiel wurde noch nicht gestartet."},
        {"result in", true, true, "20260314-101500-Anna", "Das Turnierresultat wurde gemeldet."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TAbbruchUmgebungAttrappe u{Ordner.Pfad};
        TSpielAbbruch a{u};
        TAbbruchLage l = Laufend();
        l.TurnierSpiel = f.turnier;
        l.StartBeideGemeldet = f.gestartet;
        l.ResultatCode[1] = l.ResultatCode[2] = f.resultat;
        EXPECT_FALSE(a.AbbruchPruefen(l, true));
        EXPECT_TRUE(a.Erlaubt);
        EXPECT_EQ(a.AbbruchGrund, f.grund);
        EXPECT_EQ(u.Gemeldet, 1);
        EXPECT_TRUE(a.AbbruchGemeldet);
        EXPECT_EQ(u.PruefRunden, 0);
        const bool still = std::find(u.Info.begin(), u.Info.end(),
                                     "Duzo soll die Verbindung \"still\" abbrechen.") != u.Info.end();
        EXPECT_EQ(still, f.resultat[0] == 0);
    }
}

// The lines of the table: the worst line between the organiser and another player (the mean of
// both directions) allows the abort from 90000 ms on and names the other end; a player of the
// start who left allows it and is named; otherwise the player must wait and the others learn why.
TEST_F(SpielAbbruch, TheWorstLineOrAPlayerWhoLeftDecides) {
    const std::string nein = "Anna wollte soeben das Spiel verlassen.\r\nDies wurde nicht erlaubt.\r\n";
    const std::string online = "Grund: Alle am Tisch sind noch online.";
    struct Fall {
        const char* name;
        int organisator;
        int p, q;
        std::uint32_t hin, her;
        int weg;  // a position of the start whose line closed
        double zurueck;
        bool erlaubt;
        const char* durch;
        std::string grund;  // after the refusal's first lines
    } faelle[] = {
        {"90000 ms", 1, 1, 3, 90000, 90000, 0, 86400, true, "Carla", ""},
        {"one direction", 1, 1, 3, 0, 90000, 0, 86400, true, "Carla", ""},
        {"89999 ms", 1, 1, 3, 89999, 89999, 0, 86400, false, "",
         "Störung auf der Leitung Anna-Carla seit 0 Sekunden\r\nBitte mindestens 90 Sekunden warten."},
        {"a client", 2, 2, 3, 95000, 95000, 0, 86400, true, "Carla", ""},
        {"everyone online", 1, 1, 3, 4999, 4999, 0, 86400, false, "", online},
        {"internet just back", 1, 1, 3, 95000, 95000, 0, 20, false, "",
         online + "\r\nDein PC war aus dem Internet gefallen. Das Netz wird wieder aufgebaut. Bitte warten."},
        {"Beat left", 1, 1, 3, 100, 100, 2, 86400, true, "Beat", ""},
        {"Dora was never there", 1, 1, 3, 100, 100, 4, 86400, false, "", online},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TAbbruchUmgebungAttrappe u{Ordner.Pfad};
        TSpielAbbruch a{u};
        TAbbruchLage l = Laufend();
        l.OrganisatorPosition = f.organisator;
        l.Ping[f.p][f.q] = f.hin;
        l.Ping[f.q][f.p] = f.her;
        l.SekundenSeitRueckkehr = f.zurueck;
        if (f.weg != 0) {
            l.Verbunden[f.weg] = false;
            l.GeschlossenUm[f.weg] = l.Jetzt - 0.001;
        }
        EXPECT_TRUE(a.AbbruchPruefen(l, true));
        EXPECT_EQ(u.PruefRunden, 1);
        EXPECT_EQ(a.Erlaubt, f.erlaubt);
        EXPECT_EQ(a.AbbruchDurch, f.durch);
        EXPECT_EQ(u.Gemeldet, 0);
        if (f.erlaubt) {
            EXPECT_TRUE(u.Gruende.empty());
        } else {
            EXPECT_EQ(a.AbbruchGrund, nein + f.grund);
            ASSERT_EQ(u.Gruende.size(), 1u);
            EXPECT_EQ(u.Gruende[0], nein + f.grund);
        }
    }
    // The check's own round counts: a line still waiting for its answer after 95 s.
    U.Runde = [](TAbbruchLage& l) { l.Ping[1][4] = 95000; };
    TAbbruchLage l = Laufend();
    EXPECT_TRUE(A.AbbruchPruefen(l, true));
    EXPECT_TRUE(A.Erlaubt);
    EXPECT_EQ(A.AbbruchDurch, "Dora");
}

// The trouble clock runs per game from the first refusal; the third try of the same game offers
// to leave anyway.
TEST_F(SpielAbbruch, TheTroubleClockCountsAndTheThirdTryOffersToLeaveAnyway) {
    TAbbruchLage l = Laufend();
    l.Ping[1][2] = l.Ping[2][1] = 30000;
    EXPECT_TRUE(A.AbbruchPruefen(l, true));
    l.Jetzt += 45.0 / 86400.0;
    EXPECT_FALSE(A.AbbruchPruefen(l, false));
    EXPECT_NE(A.AbbruchGrund.find("Störung auf der Leitung Anna-Beat seit 45 Sekunden"), std::string::npos);
    EXPECT_TRUE(U.Fragen.empty());
    U.Antworten = {true};
    EXPECT_FALSE(A.AbbruchPruefen(l, true));
    ASSERT_EQ(U.Fragen.size(), 1u);
    EXPECT_EQ(U.Fragen[0], "Willst du das Turnierspiel trotzdem abbrechen?");
    EXPECT_EQ(U.Gemeldet, 1);
    ASSERT_EQ(U.Hinweise.size(), 1u);
    EXPECT_EQ(U.Hinweise[0], "Das Turnierspiel wurde soeben abgebrochen.");
    // Reported: a further check ends early.
    EXPECT_FALSE(A.AbbruchPruefen(l, true));
    EXPECT_EQ(U.Gemeldet, 1);
}

// The own internet down: below 90 seconds the player is told to reconnect; from 90 seconds on he
// is asked, and leaving then keeps his provisional rank 4. No ping round, no dialog.
TEST_F(SpielAbbruch, WithTheOwnInternetDownThePlayerWaitsNinetySecondsThenIsAsked) {
    struct Fall {
        double sekunden;
        bool antwort, erlaubt;
        const char* grund;
    } faelle[] = {
        {89, true, false,
         "Deine Internetleitung ist gestört.\r\nVerbinde wieder mit dem Internet.\r\nSobald dein PC wieder "
         "mit dem "
         "Internet verbunden ist, kann das Spiel fortgesetzt werden."},
        {90, true, true, "Netzstörung bei Anna seit 90s.\r\nAnna will das Spiel abbrechen."},
        {90, false, false, "Netzstörung bei Anna seit 90s.\r\nAnna will das Spiel nocht nicht abbrechen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sekunden);
        TAbbruchUmgebungAttrappe u{Ordner.Pfad};
        TSpielAbbruch a{u};
        TAbbruchLage l = Laufend();
        l.InternetAusgefallen = true;
        l.SekundenSeitAusfall = f.sekunden;
        u.Antworten = {f.antwort};
        EXPECT_FALSE(a.AbbruchPruefen(l, true));
        EXPECT_EQ(u.PruefRunden, 0);
        EXPECT_EQ(a.Erlaubt, f.erlaubt);
        EXPECT_EQ(a.AbbruchGrund, f.grund);
        EXPECT_EQ(u.Fragen.size(), f.sekunden < 90 ? 0u : 1u);
        EXPECT_EQ(a.Rang4AufhebenErlaubt, !f.erlaubt);
        EXPECT_EQ(u.Gemeldet, f.erlaubt ? 1 : 0);
    }
}

}  // namespace
