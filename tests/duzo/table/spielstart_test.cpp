// Starting every game kind from the Duzo menu: refusal at a table client, the kind's options on
// the table, the game-code log and the caption.

#include <gtest/gtest.h>

#include <algorithm>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/table/spielstart.h"
#include "tests/duzo/table/tischumgebung_testhilfe.h"

using namespace duzo;
using namespace duzo::table;
using tischtest::TNetzUmgebung;
using tischtest::TStartRecorder;

namespace {

// One program's table and its start.
struct TStartTisch {
    // The order of the members matters: the table refers to the environment and the start to all
    // the others, so each must be built before what uses it.
    TNetzUmgebung umg;
    TTisch tisch{umg};
    TSpielOptionen optionen;
    TSitzDaten sitze;
    TStartRecorder rec;
    TSpielStart start{tisch, optionen, sitze, rec, "Duzo", "1.0.0.3000"};

    // Looks for a whole log line, not for a part of one.
    bool Hat(const std::string& zeile) const {
        return std::find(umg.AblaufZeilen.begin(), umg.AblaufZeilen.end(), zeile) != umg.AblaufZeilen.end();
    }
};

// The table's parts live in a struct of their own so that a test can also set up two programs side
// by side, as the organiser and client test does.
struct StartFixture : ::testing::Test, TStartTisch {};

// The expected outcome of one menu entry. A negative stoeck or vielfachKreuz leaves that group
// unchecked, and the two factors behind an unchecked vielfachKreuz are then mere fillers. An empty
// menu text skips the tick. A schieberIndex of -1, in contrast, is a real expected value.
struct KindCase {
    TStartArt art;
    spielart modus;
    const char* menu;
    int schieberIndex;
    int weis, stoeck;
    int vielfachKreuz, vielfachObenabe, vielfachSlalom;
    const char* titel;
};

class EveryKind : public StartFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, StartsWithItsOptionsLogsAndCaption) {
    const KindCase& c = GetParam();
    ASSERT_TRUE(start.Starten(c.art));
    EXPECT_EQ(tisch.Modus, c.modus);
    EXPECT_EQ(optionen.SchieberIndex, c.schieberIndex);
    EXPECT_EQ(optionen.Weisenerlaubt, c.weis);
    // The option must also have reached the table's rules, since starting copies it from one to
    // the other.
    EXPECT_EQ(tisch.Regeln.WeisenErlaubt, c.weis);
    if (c.stoeck >= 0) {
        EXPECT_EQ(tisch.Regeln.StoeckErlaubt, c.stoeck);
    }
    if (c.vielfachKreuz >= 0) {
        // Herz counts once in each kind whose factors are checked, so it needs no column of its
        // own.
        EXPECT_EQ(tisch.Regeln.SchieberBewertung[Herz], 1);
        EXPECT_EQ(tisch.Regeln.SchieberBewertung[Kreuz], c.vielfachKreuz);
        EXPECT_EQ(tisch.Regeln.SchieberBewertung[obenabe], c.vielfachObenabe);
        EXPECT_EQ(tisch.Regeln.SchieberBewertung[obeslalom], c.vielfachSlalom);
    }
    if (*c.menu) {
        EXPECT_NE(std::find(rec.Haken.begin(), rec.Haken.end(), c.menu), rec.Haken.end());
    }
    EXPECT_TRUE(Hat("Modus=" + std::to_string(c.modus)));
    EXPECT_TRUE(Hat("schieberindex=" + std::to_string(c.schieberIndex)));
    EXPECT_TRUE(Hat("SpielGestartet=1"));
    EXPECT_EQ(rec.Titel, c.titel);
    EXPECT_EQ(rec.StartGedrueckt, 1);  // offline the table starts dealing at once
}

// Kinds that share a mode differ in their options: SchieberOhneWeisen and AlveraSchieber both have
// index 1 and the factors 2, 3 and 4, and only the Weis column separates them. The last three
// entries are the board games, which expect neither a tick nor a caption.
INSTANTIATE_TEST_SUITE_P(
    DuzoMenu, EveryKind,
    ::testing::Values(
        KindCase{TStartArt::Differenzler, Differenzler, "Differenzler1", -1, 0, -1, -1, 0, 0,
                 "Duzo - Differenzler"},
        KindCase{TStartArt::OffenerDifferenzler, Differenzler, "OffenerDifferenzler1", -1, 0, -1, -1, 0, 0,
                 "Duzo - Differenzler"},
        KindCase{TStartArt::Sticheln, Sticheansagen, "Sticheansagen1", -1, 0, -1, -1, 0, 0,
                 "Duzo - Sticheln"},
        KindCase{TStartArt::Plusminus, WenigerMehr, "WenigerMehr1", -1, 0, -1, -1, 0, 0, "Duzo - Plusminus"},
        KindCase{TStartArt::Guggitaler, Guggitaler, "Guggitaler1", -1, 0, -1, -1, 0, 0, "Duzo - Guggitaler"},
        KindCase{TStartArt::TotalGuggitaler, GuggitalerTutti, "TotalGuggitaler2", -1, 0, -1, -1, 0, 0,
                 "Duzo - Total Guggitaler"},
        KindCase{TStartArt::Schiltenober, Schiltenober, "Schiltenoberjass1", -1, 0, -1, -1, 0, 0,
                 "Duzo - Schiltenoberjass"},
        KindCase{TStartArt::Schaufeldame, Schaufeldame, "Schaufeldamejass1", -1, 0, -1, -1, 0, 0,
                 "Duzo - Schaufeldamejass"},
        KindCase{TStartArt::Molotow, Molotow, "Molotow1", -1, 0, -1, -1, 0, 0, "Duzo - Molotow"},
        KindCase{TStartArt::Schellenjass, Schellenjass, "Schellenjass1", -1, 0, -1, -1, 0, 0,
                 "Duzo - Schellenjass"},
        KindCase{TStartArt::Handjass21, Handjass, "N21er1", -1, 1, 1, 1, 0, 0, "Duzo - Handjass"},
        KindCase{TStartArt::Handjass26, Handjass, "N26er1", -1, 1, 1, 1, 0, 0, "Duzo - Handjass"},
        KindCase{TStartArt::EinfacherSchieber, AlveraSchieber, "Einfacher1", 0, 0, 0, 1, 0, 0,
                 "Duzo - Schieber"},
        KindCase{TStartArt::TurnierSchieber, AlveraSchieber, "urnier2", 5, 0, 0, 1, 1, 0, "Duzo - Schieber"},
        KindCase{TStartArt::GerechterSchieber, AlveraSchieber, "Gerechter1", 5, 0, 0, 1, 1, 0,
                 "Duzo - Schieber"},
        KindCase{TStartArt::SchieberOhneWeisen, AlveraSchieber, "ohneWeisen1", 1, 0, 1, 2, 3, 4,
                 "Duzo - Schieber"},
        KindCase{TStartArt::AlveraSchieber, AlveraSchieber, "AlveraSchieber1", 1, 1, 1, 2, 3, 4,
                 "Duzo - Schieber"},
        KindCase{TStartArt::MisereEinzeln, MisereMolotow, "Einzeln1", -1, 1, 1, 1, 0, 0,
                 "Duzo - Misère Molotow"},
        KindCase{TStartArt::MisereTeam, MisereMolotow, "eam1", -1, 1, 1, 1, 0, 0, "Duzo - Misère Molotow"},
        KindCase{TStartArt::SidiMitMisere, SidiBarrani, "SidiBarranimitMisere1", -1, 0, 0, -1, 0, 0,
                 "Duzo - Sidi Barrani"},
        KindCase{TStartArt::SidiOhneMisere, SidiBarrani, "SidiBarraniohneMisere1", -1, 0, 0, -1, 0, 0,
                 "Duzo - Sidi Barrani"},
        KindCase{TStartArt::SidiTurnier, SidiBarrani, "SidiBarraniTurniermodus1", -1, 0, 0, -1, 0, 0,
                 "Duzo - Sidi Barrani"},
        KindCase{TStartArt::Halma, Sternhalma, "", -1, 0, -1, -1, 0, 0, ""},
        KindCase{TStartArt::FuenfGewinnt, FuenfGewinnt, "", -1, 0, -1, -1, 0, 0, ""},
        KindCase{TStartArt::Muehle, Muehle, "", -1, 0, -1, -1, 0, 0, ""}));

// A client may not choose from its menu, but a start triggered by the table is carried out. The
// first start puts a known kind on the table, so that the refused one can be seen to leave it
// unchanged.
TEST_F(StartFixture, TableClientIsRefusedUnlessTheOrganiserChose) {
    umg.Netz = true;
    sitze.Namen[1] = "Vreni";
    ASSERT_TRUE(start.Starten(TStartArt::Differenzler, TAusloeser::Tisch));
    // Drops whatever the first start reported, so that the count below covers the refusal alone.
    umg.Meldungen.clear();
    EXPECT_FALSE(start.Starten(TStartArt::Guggitaler));
    ASSERT_EQ(umg.Meldungen.size(), 1u);
    EXPECT_EQ(umg.Meldungen[0], "Sie spielen via Internet.\nVreni bestimmt, welches Spiel gespielt wird.");
    EXPECT_EQ(tisch.Modus, Differenzler);
    // The same choice arriving from the organiser is carried out.
    EXPECT_TRUE(start.ServerWahl(4));
    EXPECT_EQ(tisch.Modus, Guggitaler);
}

// The organiser's Coiffeur rows as its start sends them give a client the organiser's own rows:
// the Coiffeurjass's rows beyond the eighth mode (Tutti, 3x3, Riesenslalom, Misère) too.
TEST(StartAmTisch, AClientPlaysTheCoiffeurRowsTheOrganiserSent) {
    // Two complete programs per kind: the organiser starts first, its message is carried over by
    // hand, and the client then starts from the organiser's choice.
    for (const TStartArt art : {TStartArt::CoiffeurSchieber, TStartArt::Coiffeurjass}) {
        TStartTisch organisator;
        organisator.umg.Netz = organisator.umg.Server = true;
        ASSERT_TRUE(organisator.start.Starten(art));
        const auto gesendet = std::find_if(organisator.rec.Gesendet.begin(), organisator.rec.Gesendet.end(),
                                           [](const std::string& m) { return m.rfind("83:", 0) == 0; });
        // Must stop the test here, because the iterator is dereferenced below.
        ASSERT_NE(gesendet, organisator.rec.Gesendet.end());

        TStartTisch client;
        client.umg.Netz = true;
        // Without the three characters of the "83:" prefix, the rest is what the client's start
        // reads as the organiser's rows.
        client.umg.Einstellungen["Coiffeur.Internet"] = gesendet->substr(3);
        const auto e = std::find_if(StartTabelle().begin(), StartTabelle().end(),
                                    [&](const TStartEintrag& s) { return s.Art == art; });
        ASSERT_TRUE(client.start.ServerWahl(e->Nummer));
        EXPECT_TRUE(client.umg.Meldungen.empty());
        int weiter = 0;
        for (int f = 0; f < FarbenAnzahl; ++f) {
            EXPECT_EQ(client.tisch.Regeln.SchieberBewertung[f], organisator.tisch.Regeln.SchieberBewertung[f])
                << e->Menu << " mode " << f;
            // Adds up the rows beyond geschoben. Two tables full of zeros would also agree with
            // each other, so the sum proves that there was something to transfer.
            if (f > geschoben) weiter += organisator.tisch.Regeln.SchieberBewertung[f];
        }
        // The Coiffeur-Schieber has no rows beyond that mode and must give 0; the Coiffeurjass
        // must give more.
        EXPECT_EQ(weiter > 0, art == TStartArt::Coiffeurjass);
    }
}

// Seat 1 has no name here, so the message cannot say who decides and uses a different wording.
TEST_F(StartFixture, RefusalWithoutOrganiserNameExplainsWhy) {
    umg.Netz = true;
    EXPECT_FALSE(start.Starten(TStartArt::AlveraSchieber));
    ASSERT_EQ(umg.Meldungen.size(), 1u);
    EXPECT_NE(umg.Meldungen[0].find("nicht wählen, welche Jassvariante gespielt wird."), std::string::npos);
}

TEST_F(StartFixture, CompetitionTriggerOnlyForItsKinds) {
    for (const auto& e : StartTabelle()) {
        // States the permitted kinds a second time, independently of the table. The comparison
        // with Sternhalma relies on the board games standing at the end of the mode enumeration,
        // so a card game added behind them would be expected to be permitted as well.
        const bool erlaubt = e.Art == TStartArt::Differenzler || e.Art == TStartArt::Sticheln ||
                             e.Art == TStartArt::MisereEinzeln || e.Modus >= Sternhalma;
        EXPECT_EQ(e.WettbewerbErlaubt, erlaubt) << e.Menu;
    }
    EXPECT_FALSE(start.Starten(TStartArt::Guggitaler, TAusloeser::Wettbewerb));
    ASSERT_TRUE(start.Starten(TStartArt::Sticheln, TAusloeser::Wettbewerb));
    EXPECT_EQ(optionen.WettbewerbAktiv, 1);
    // The round is played under no name: only Start is offered, and it waits for the player.
    EXPECT_EQ(umg.WettbewerbsStarts, 1);
    // Unlike an ordinary offline start, this one does not press Start by itself.
    EXPECT_EQ(rec.StartGedrueckt, 0);
    // The round in the caption comes from the options, not from the table's own round, which is
    // set to 1 to tell the two apart.
    optionen.WettbewerbRunde = 2;
    tisch.Runde = 1;
    start.FensterTitelSetzen();
    EXPECT_NE(rec.Titel.find(" - Wettbewerb Runde 2 von 3"), std::string::npos);
    // The same kind from the menu, or chosen by a table's organiser, is no competition round.
    ASSERT_TRUE(start.Starten(TStartArt::Sticheln));
    EXPECT_EQ(optionen.WettbewerbAktiv, 0);
    ASSERT_TRUE(start.Starten(TStartArt::Differenzler, TAusloeser::Wettbewerb));
    umg.Netz = true;
    ASSERT_TRUE(start.ServerWahl(StartEintragZu(TStartArt::Differenzler).Nummer));
    EXPECT_EQ(optionen.WettbewerbAktiv, 0);
    // Two of the starts above were competition starts, Sticheln and Differenzler. The menu start
    // and the organiser's choice must not have added to the count.
    EXPECT_EQ(umg.WettbewerbsStarts, 2);
}

TEST_F(StartFixture, StichelnTargetTakesTheDigitsOfflineAndFiftyAtATable) {
    umg.Einstellungen["Einstellungen.Stiche Sieg mit"] = "60 Stiche";
    ASSERT_TRUE(start.Starten(TStartArt::Sticheln));
    EXPECT_EQ(optionen.SticheZiel, 60);
    EXPECT_EQ(tisch.Wertung.StichelnZiel, 60);  // the round evaluation scores by it
    // The stored "60 Stiche" stays in the settings; at a table it is passed over for the common
    // target of 50.
    umg.Netz = umg.Server = true;
    ASSERT_TRUE(start.Starten(TStartArt::Sticheln));
    EXPECT_EQ(optionen.SticheZiel, 50);
}

TEST_F(StartFixture, TargetWithoutDigitsOrBelowOneIsTheKindsDefault) {
    // Two texts without a digit, a zero and a lone minus sign: none of them gives a target of at
    // least 1, so each falls back to 50.
    for (const char* gespeichert : {"", "keine", "0", "-"}) {
        umg.Einstellungen["Einstellungen.Stiche Sieg mit"] = gespeichert;
        ASSERT_TRUE(start.Starten(TStartArt::Sticheln));
        EXPECT_EQ(optionen.SticheZiel, 50) << '"' << gespeichert << '"';
    }
    umg.Netz = umg.Server = true;
    umg.Einstellungen["Einstellungen.Plusminus Sieg mit"] = "0";
    ASSERT_TRUE(start.Starten(TStartArt::Plusminus));
    // Plusminus has a default of its own, 7, and the organiser stores the corrected value, not the
    // "0" that was set.
    EXPECT_EQ(umg.Einstellungen["Einstellungen.PlusMinusInternet"], "7");
}

TEST_F(StartFixture, OrganiserLocksTheChoiceAndCountsTheGameNumber) {
    umg.Netz = umg.Server = true;
    // The highest number before the count starts over: the next game is 1, not 1000.
    tisch.NetzSpielNummer = 999;
    ASSERT_TRUE(start.Starten(TStartArt::Guggitaler));
    EXPECT_EQ(tisch.NetzSpielNummer, 1);
    // The kind goes out to the clients as its number; see the client test above, which feeds the 4
    // back in.
    EXPECT_NE(std::find(rec.Gesendet.begin(), rec.Gesendet.end(), "16:4"), rec.Gesendet.end());
    EXPECT_NE(std::find(rec.Gesendet.begin(), rec.Gesendet.end(), "182:000"), rec.Gesendet.end());
    EXPECT_EQ(rec.StartGedrueckt, 0);  // at a table the players press Start themselves
}

TEST_F(StartFixture, FairSchieberRefusedWhenAPlayerRunsAnOldBuild) {
    umg.Netz = umg.Server = true;
    sitze.Namen[2] = "Ruedi";
    // This build is older than the fair Schieber requires, while the own program runs as
    // 1.0.0.3000. The player must be marked as connected to be named in the message.
    sitze.Versionen[2] = "1.0.0.2900";
    sitze.Verbunden[2] = true;
    EXPECT_FALSE(start.Starten(TStartArt::GerechterSchieber));
    ASSERT_EQ(umg.Meldungen.size(), 1u);
    EXPECT_EQ(umg.Meldungen[0],
              "Diese Spielerinnen/Spieler verwenden eine zu alte Version:\nRuedi : 1.0.0.2900\r\n\n\nDas "
              "Spiel kann "
              "deshalb nicht gestartet werden.");
    // The check comes before the change of kind, so a refused start does not leave the table in
    // the new mode.
    EXPECT_NE(tisch.Modus, AlveraSchieber);
}

// Follows a fair Schieber in the competition from the start through the first deal to the
// evaluation of round 12, the last one.
TEST_F(StartFixture, FairSchieberTakesTheCompetitionAnswerAndDealsFairly) {
    // The recorder answers the offer of the competition with yes. The next test leaves this alone
    // and gets the fair deal without the stopwatch.
    rec.Angebot = true;
    ASSERT_TRUE(start.Starten(TStartArt::GerechterSchieber));
    EXPECT_EQ(optionen.Wettbewerbsmodus, 1);
    EXPECT_EQ(optionen.GerechterSchieber, 1);
    EXPECT_TRUE(tisch.Schieber().ZielrundenAktiv);
    EXPECT_EQ(tisch.Schieber().Zielrunden, 12);
    EXPECT_TRUE(tisch.GerechtesSpiel);
    EXPECT_TRUE(tisch.StoppuhrAktiv);
    // A single command: starting the game resets the clock and does not yet let it run.
    EXPECT_EQ(umg.UhrBefehle, std::vector<std::string>{"RESET"});

    // The first round's deal is kept for the replay in round 7 and later.
    tisch.Runde = 1;
    ASSERT_TRUE(tisch.Geben(0));
    EXPECT_TRUE(std::any_of(umg.AblaufZeilen.begin(), umg.AblaufZeilen.end(),
                            [](const std::string& z) { return z.rfind("linet_1=", 0) == 0; }));

    // The last round reports the match with the stopwatch's time and warns of the penalty.
    umg.UhrText = "02:05:40";
    tisch.Runde = 12;
    TSpielSituation s{};
    // 100 and 57 make up the 157 points of a round, and each seat carries the points of its side.
    s.Punkte = {{100, 57, 100, 57}};
    tisch.set_state(1, WarteAufGeben);
    tisch.SchieberRundeWerten(s);
    ASSERT_FALSE(umg.Meldungen.empty());
    EXPECT_EQ(umg.Meldungen.back(),
              "5 Strafpunkte wegen Zeitüberschreitung.\n\nErlaubt : 120 Sekunden\nDeine Zeit : 125 Sekunden");
}

TEST_F(StartFixture, FairSchieberWithoutTheCompetitionAndTheNextStartDealAsUsual) {
    ASSERT_TRUE(start.Starten(TStartArt::GerechterSchieber));
    EXPECT_TRUE(tisch.GerechtesSpiel);
    EXPECT_FALSE(tisch.StoppuhrAktiv);
    EXPECT_TRUE(umg.UhrBefehle.empty());
    // The table keeps its flags between games, so the next kind must clear the fair deal again.
    ASSERT_TRUE(start.Starten(TStartArt::TurnierSchieber));
    EXPECT_FALSE(tisch.GerechtesSpiel);
    EXPECT_FALSE(tisch.StoppuhrAktiv);
}

TEST_F(StartFixture, GameCodeLogListsNineteenMultipliersForEveryKind) {
    ASSERT_TRUE(start.Starten(TStartArt::AlveraSchieber));
    // Each entry is the mode's number, a dot and its factor: 2.2 is mode 2 counting double and 6.4
    // is mode 6 counting four times. Modes without a factor are listed with 0, so the line keeps
    // its nineteen entries.
    EXPECT_TRUE(
        Hat("vielfachheit=0.1,1.1,2.2,3.2,4.3,5.3,6.4,7.4,8.0,9.0,10.0,11.0,12.0,13.0,14.0,15.0,16.0,17.0,"
            "18.0,"));
    EXPECT_TRUE(Hat("zielpunkte=2500"));
    EXPECT_TRUE(Hat("AutoSpielVersion=5"));
}

TEST_F(StartFixture, SchieberKeepsABestOfMatchOtherKindsResetIt) {
    umg.Einstellungen["Allgemein.BestOf1"] = "0";
    umg.Einstellungen["Allgemein.BestOf3"] = "1";
    ASSERT_TRUE(start.Starten(TStartArt::AlveraSchieber));
    EXPECT_EQ(tisch.Schieber().BestOf, 3);
    // One match won by side 1 in a best of three. It has to survive the change to another kind of
    // Schieber, as the series goes on across single games.
    tisch.Schieber().BestOfSiege[1] = 1;
    tisch.MatchBeendet = 1;
    ASSERT_TRUE(start.Starten(TStartArt::TurnierSchieber));
    EXPECT_EQ(tisch.Schieber().BestOfSiege[1], 1);
}

// A computer player that records the Coiffeur question and answers with the first open row.
struct CoiffeurFrager : TErsatzSpieler {
    int Gefragt = 0;
    TCoiffeurTyp Form = Kein;
    bool CoiffeurTrumpfWaehlen(const TSpielSituation& s, const TRegeln& r, int sitz, bool imFass, int erster,
                               const TCoiffeurPunkte& zeilen, const ProSitz<std::int32_t>& stand,
                               byte& trumpf, int& zeile) override {
        ++Gefragt;
        Form = r.CoiffeurArt;
        return TErsatzSpieler::CoiffeurTrumpfWaehlen(s, r, sitz, imFass, erster, zeilen, stand, trumpf,
                                                     zeile);
    }
};

TEST_F(StartFixture, CoiffeurSchieberFromTheMenuAsksTheComputerSeatsForARow) {
    // One digit for each mode from Herz on, counted from 0, while the rows count from 1. The log
    // of this game below therefore reads 123456, filled up to eight places with 0 for the modes
    // without a row.
    umg.Einstellungen["Coiffeur.Vielfach"] = "012345";
    // A leftover of an earlier game, which the start must remove.
    umg.Einstellungen["C-Quote.Runde 3"] = "500";
    CoiffeurFrager spieler;
    tisch.ComputerSpielerSetzen(spieler);
    tisch.Autoplay1 = true;
    ASSERT_TRUE(start.Starten(TStartArt::CoiffeurSchieber));
    EXPECT_EQ(tisch.Modus, AlveraSchieber);
    EXPECT_EQ(tisch.Regeln.CoiffeurArt, Coiff1);
    EXPECT_EQ(optionen.SchieberIndex, -1);
    EXPECT_EQ(tisch.Regeln.WeisenErlaubt, 0);
    EXPECT_EQ(tisch.Regeln.StoeckErlaubt, 0);
    // Herz fills row 1 ... undenufe row 6, as the settings order them.
    for (int f = Herz; f <= undenufe; ++f) EXPECT_EQ(CoiffeurZeileVonModus(tisch.Regeln, f), f + 1) << f;
    // -1 marks a row not yet played. A zero would be a row played without points.
    for (int z = 1; z <= 8; ++z) EXPECT_EQ(tisch.Schieber().CoiffeurTabelle[1][z], -1);
    EXPECT_EQ(umg.Einstellungen.count("C-Quote.Runde 3"), 0u);
    EXPECT_EQ(umg.Einstellungen["Coiffeur.DiesesSpiel"], "12345600");
    EXPECT_NE(std::find(rec.Haken.begin(), rec.Haken.end(), "CoiffeurSchieber1"), rec.Haken.end());
    EXPECT_EQ(rec.Titel, "Duzo - Coiffeur-Schieber");

    // The recorder merely counts the press of Start, so the test has to press the table's button
    // itself.
    tisch.HButton1Click();
    // Each pass carries out the waiting commands and then one timer tick. The limit of 200 turns a
    // table that gets stuck before play into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && tisch.TischStatus != Im_Spiel; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_GT(spieler.Gefragt, 0);
    // The rules handed to the player already carried the Coiffeur form when the question came.
    EXPECT_EQ(spieler.Form, Coiff1);

    // The next game plays without the Coiffeur form.
    tisch.MatchBeendet = 1;
    ASSERT_TRUE(start.Starten(TStartArt::Differenzler));
    EXPECT_EQ(tisch.Regeln.CoiffeurArt, Kein);
}

}  // namespace
