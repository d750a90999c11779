/*
 * Checks how a table leaves one game and starts the next: when the change is refused, what is
 * cleared, which settings are read again and what the next clicks deal. The tests drive a TTisch
 * against a TTestUmgebung, which supplies answers, settings and a clock seed and records
 * questions, messages and info lines. NeuesSpielStarten or SpielWaehlen comes first, HButton1Click
 * then opens round 1, and NaechstesSpielAnstossen carries on after a round. Derived environments
 * override single virtual calls to pose as a network member or a tournament server, or to log the
 * order of the steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace {

// The table is built from the environment, so umg has to stay declared before tisch: members are
// constructed in declaration order and destroyed in reverse.
struct NeuesSpielTest : ::testing::Test {
    TTestUmgebung umg;
    TTisch tisch{umg};
};

TEST_F(NeuesSpielTest, NieGegebenesSpielWirdOhneFrageVerlassen) {
    tisch.WettbewerbsSpiel = 1;
    EXPECT_TRUE(tisch.NeuesSpielStarten(false));
    EXPECT_TRUE(umg.Fragen.empty());
    EXPECT_EQ(tisch.TischStatus, WarteAufStart);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_EQ(tisch.Runde, 0);
    EXPECT_FALSE(tisch.NeuesSpielLaeuft);
}

// Runs the same request twice on one table, first refused and then accepted, so the second half
// also shows that a refusal leaves the game fit to be ended later.
TEST_F(NeuesSpielTest, LaufendesSpielWirdNurNachJaVerlassen) {
    tischtest::Starten(tisch, AlveraSchieber, 3);
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    umg.Antwort = false;
    // Without this call the check further down that Timer1 is off would say little, as the timer
    // might not have been running at all.
    tisch.Timer1Ein();
    EXPECT_FALSE(tisch.NeuesSpielStarten(true));
    ASSERT_EQ(umg.Fragen.size(), 1u);
    EXPECT_EQ(umg.Fragen[0], "Wollen Sie das momentane Spiel beenden ?");
    // The game goes on where it was, with the main timer stopped.
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(tisch.Modus, AlveraSchieber);
    EXPECT_FALSE(tisch.Timer1.Enabled);
    EXPECT_TRUE(tisch.KartenGegeben);

    umg.Antwort = true;
    // Gives the reset something to undo: with the argument false, BestOf must fall from 3 to 1 and
    // the win from 1 to 0. BestOfBleibtFuerDenSchieber covers the argument true, which keeps both.
    tisch.Schieber().BestOf = 3;
    tisch.Schieber().BestOfSiege[1] = 1;
    EXPECT_TRUE(tisch.NeuesSpielStarten(false));
    EXPECT_EQ(tisch.TischStatus, WarteAufStart);
    EXPECT_FALSE(tisch.KartenGegeben);
    EXPECT_FALSE(tisch.WeiterAngefordert);
    EXPECT_EQ(tisch.Spiel.Trumpf, leer);
    EXPECT_EQ(tisch.Schieber().BestOf, 1);
    EXPECT_EQ(tisch.Schieber().BestOfSiege[1], 0);
    // An emptied hand is one whose nine slots are all marked as played. Slots and tricks count
    // from 1, and player 1 and card 2 stand in here for the others.
    for (int slot = 1; slot <= 9; ++slot) EXPECT_TRUE(tisch.Spiel.Hand[1][slot].Gespielt);
    for (int q = 1; q <= 9; ++q) EXPECT_EQ(tisch.Spiel.Stiche[q].Karten[2].Farbe, 6);
}

// Records what the reset asks of the table's display.
struct TAufraeumUmgebung : TTestUmgebung {
    bool Verlauf = true;
    std::vector<std::string> Schritte;
    bool VerlaufSichtbar() override { return Verlauf; }
    // Turning the flag off makes VerlaufSichtbar answer false from now on, as it would after a
    // real close. The expected list holds this step once, so a second close would fail the test.
    void VerlaufSchliessen() override {
        Verlauf = false;
        Schritte.push_back("Verlauf zu");
    }
    void SchlussstandZeichnen() override { Schritte.push_back("Stand"); }
    void GeboteLoeschen() override { Schritte.push_back("Gebote weg"); }
    void SchaetzungsBoxVerbergen() override { Schritte.push_back("Schaetzung weg"); }
};

TEST(NeuesSpielAufraeumen, TableIsClearedAndTheOnlineClientTold) {
    TAufraeumUmgebung umg;
    TTisch tisch{umg};
    // Has to be set before the call, because the last info line checked below is expected to end
    // in 0.
    umg.Einstellungen["Einstellungen.TrumpfenThread"] = "0";
    ASSERT_TRUE(tisch.NeuesSpielStarten(false));
    // Compares the whole list, so a missing, repeated or reordered step fails as well as a wrong
    // one.
    EXPECT_EQ(umg.Schritte,
              (std::vector<std::string>{"Verlauf zu", "Stand", "Gebote weg", "Schaetzung weg"}));
    // An ASSERT and not an EXPECT, since back() on an empty container is undefined and the test
    // must stop here.
    ASSERT_FALSE(tisch.Warteschlange.empty());
    EXPECT_EQ(tisch.Warteschlange.back().Befehl, 38);
    // Guards the indexing below: size() is unsigned, so with fewer than three lines size() - 3
    // would wrap to a huge index. Counting from the end leaves earlier info lines out of the
    // check.
    ASSERT_GE(umg.Info.size(), 3u);
    EXPECT_EQ(umg.Info[umg.Info.size() - 3], "0:function Neues=1");
    EXPECT_EQ(umg.Info[umg.Info.size() - 2], "0:TCPNR=1");
    EXPECT_EQ(umg.Info.back(), "0:trumpflookahead=0");
}

TEST_F(NeuesSpielTest, BestOfBleibtFuerDenSchieber) {
    tisch.Schieber().BestOf = 5;
    tisch.Schieber().BestOfSiege[2] = 2;
    EXPECT_TRUE(tisch.NeuesSpielStarten(true));
    EXPECT_EQ(tisch.Schieber().BestOf, 5);
    EXPECT_EQ(tisch.Schieber().BestOfSiege[2], 2);
}

TEST_F(NeuesSpielTest, LaufendesVOVTurnierspielKannNichtVerlassenWerden) {
    class NetzUmgebung : public TTestUmgebung {
        // Private here, yet the table can still call it: access is checked against the base class
        // through which the call is made.
        bool IstNetzSpiel() override { return true; }
    } netz;
    // Needs a table of its own, because the fixture's tisch is already bound to umg, which lacks
    // this override.
    TTisch t{netz};
    t.set_state(1, Im_Spiel);
    t.TurnierSpielNummer = 4;
    t.TurnierFileZustand = TTisch::TFZgeloescht;
    EXPECT_FALSE(t.NeuesSpielStarten(false));
    EXPECT_EQ(t.TischStatus, Im_Spiel);
    ASSERT_EQ(netz.Meldungen.size(), 1u);
    EXPECT_EQ(netz.Meldungen[0], "Ein VOV Turnierspiel läuft.\nSie können kein neues Spiel starten.");
    // The only value changed between the two calls, so it alone turns the refusal into consent.
    // Number, status and network answer are still those of the refused call.
    t.TurnierFileZustand = TTisch::TFZgeschrieben;
    EXPECT_TRUE(t.NeuesSpielStarten(false));
}

TEST_F(NeuesSpielTest, NetzTeilnehmerWirdNichtGefragtUndNenntDenOrganisator) {
    class TeilnehmerUmgebung : public TTestUmgebung {
        bool IstNetzSpiel() override { return true; }
        bool IstServer() override { return false; }
    } netz;
    TTisch t{netz};
    // Together with Im_Spiel this makes a game that is really under way, so the empty question
    // list shows that the member is not asked, and not merely that there was nothing to leave.
    t.KartenGegeben = 1;
    t.set_state(1, Im_Spiel);
    // The organiser (table position 1) sits two seats further on: seat 3 here.
    t.SitzVersatz = 2;
    EXPECT_TRUE(t.NeuesSpielStarten(false));
    EXPECT_TRUE(netz.Fragen.empty());
    EXPECT_EQ(t.StatusBox, "Das momentane Spiel wurde von Hans beendet.");
}

// What a new game leaves behind of the old one, and what it reads afresh.
TEST(NeuesSpiel, ClearsTheOldGamesTracesAndRereadsTheStrengths) {
    class Aufnahme : public TTestUmgebung {
      public:
        std::vector<std::string> Schritte;
        bool Netz = false;
        bool IstNetzSpiel() override { return Netz; }
        void AblaufcodeLoeschen() override { Schritte.push_back("Ablaufcode"); }
        void SpielCodeLoeschen() override { Schritte.push_back("SpielCode"); }
        void TurnierMeldungZuruecksetzen() override { Schritte.push_back("TurnierMeldung"); }
        // Logs the argument too, so the expected lists also fix the value 0 that is passed on.
        void OffeneFormulareSchliessen(int modus) override {
            Schritte.push_back("Formulare " + std::to_string(modus));
        }
        void NamenListeNeuLaden() override { Schritte.push_back("Namenliste"); }
        void SpielerNamenLoeschen() override { Schritte.push_back("SpielerNamen"); }
    };
    {
        Aufnahme umg;
        umg.Einstellungen["Handweis.Sitz2"] = "1";
        umg.Einstellungen["Einstellungen.Schieberstaerke"] = "2";
        umg.Einstellungen["Einstellungen.Trainingsstaerke"] = "4";
        TTisch tisch{umg};
        tisch.SpielWaehlen(Differenzler);
        EXPECT_EQ(umg.Schritte, (std::vector<std::string>{"Ablaufcode", "TurnierMeldung", "SpielCode",
                                                          "Formulare 0", "SpielerNamen", "Namenliste"}));
        // Uses count because operator[] would insert the missing key and so spoil the check for
        // its removal.
        EXPECT_FALSE(umg.Einstellungen.count("Handweis.Sitz2"));
        EXPECT_EQ(umg.Einstellungen["Intern.CAN_WRITE"], "1");
        EXPECT_EQ(tisch.Schieberstaerke, 2);
        EXPECT_EQ(tisch.Trainingsstaerke, 4);
        // This test gives no setting for this strength, unlike the two above it, so 5 has to come
        // from elsewhere than the lines set here.
        EXPECT_EQ(tisch.Schieberstaerke_TR, 5);
    }
    {
        SCOPED_TRACE("loading a saved game, at a networked table's client");
        Aufnahme umg;
        umg.Netz = true;
        TTisch tisch{umg};
        tisch.set_state(1, LadeSpielDaten);
        ASSERT_TRUE(tisch.NeuesSpielStarten(false));
        // Compared with the first block, Ablaufcode, SpielCode and Namenliste are missing. Network
        // play and loading are switched on together, so the test fixes the combined result and not
        // which of the two suppresses which step.
        EXPECT_EQ(umg.Schritte, (std::vector<std::string>{"TurnierMeldung", "Formulare 0", "SpielerNamen"}));
    }
}

TEST_F(NeuesSpielTest, SpielzaehlerLaeuftAufNullUm) {
    // The counter goes up by one with each new game. 2147483647 is the largest 32-bit value and
    // must wrap to 0 instead of overflowing, 41 becomes 42, and the unreadable "x" counts as 0 and
    // gives 1.
    const std::pair<std::string, std::string> faelle[] = {{"2147483647", "0"}, {"41", "42"}, {"x", "1"}};
    for (const auto& [vorher, nachher] : faelle) {
        umg.Einstellungen["Allgemein.Nummer"] = vorher;
        tisch.NeuesSpielStarten(false);
        EXPECT_EQ(umg.Einstellungen["Allgemein.Nummer"], nachher) << vorher;
    }
}

TEST_F(NeuesSpielTest, TrumpfkartenzeitWirdMitDemStandardGeschrieben) {
    // No value is stored beforehand, so the default of the chosen game is used and also written
    // back under that game's own section: 5000 here, 3000 for Sticheansagen, whose section is
    // called Sticheln.
    tisch.SpielWaehlen(Differenzler);
    EXPECT_EQ(tisch.Trumpfkartenzeit, 5000);
    EXPECT_EQ(umg.Einstellungen["Differenzler.Trumpfkartenzeit"], "5000");
    tisch.SpielWaehlen(Sticheansagen);
    EXPECT_EQ(tisch.Trumpfkartenzeit, 3000);
    EXPECT_EQ(umg.Einstellungen["Sticheln.Trumpfkartenzeit"], "3000");
    // A stored value wins over the default, provided it is there before the game is chosen.
    umg.Einstellungen["Molotow.Trumpfkartenzeit"] = "1200";
    tisch.SpielWaehlen(Molotow);
    EXPECT_EQ(tisch.Trumpfkartenzeit, 1200);
}

TEST_F(NeuesSpielTest, MisereModusNachSpielart) {
    tisch.SpielWaehlen(Schellenjass);
    EXPECT_EQ(tisch.MisereModus, 1);
    EXPECT_EQ(umg.AblaufZeilen.back(), "Misère=1");
    tisch.Modus = KeinSpiel;
    // Called on its own with MisereModus still 1 from Schellenjass, so this shows that KeinSpiel
    // does not clear the value. Choosing AlveraSchieber afterwards does.
    tisch.MisereFestlegen();
    EXPECT_EQ(tisch.MisereModus, 1);
    tisch.SpielWaehlen(AlveraSchieber);
    EXPECT_EQ(tisch.MisereModus, 0);
}

// ---------------------------------------------------------------------------- first round

TEST_F(NeuesSpielTest, NegativerStartwertBleibtNullOderGroesser) {
    // The expected numbers agree with -(seed + 10), held at 0 or above: -5 gives -5 and so 0, -15
    // gives 5. INT_MIN gives 2147483638, and like 1234567890 it loses its last digit, leaving
    // 214748363. Adding before negating matters, as -INT_MIN does not fit in 32 bits.
    const std::pair<std::int32_t, std::int32_t> faelle[] = {
        {-5, 0}, {-15, 5}, {INT_MIN, 214748363}, {123, 123}, {1234567890, 123456789}};
    for (const auto& [samen, nummer] : faelle) {
        tisch.SpielWaehlen(AlveraSchieber);
        // Seeded after the game is chosen and directly before the click, so that nothing done
        // while choosing can shift the number under test.
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
        EXPECT_EQ(tisch.SpielNummer, nummer) << samen;
        EXPECT_EQ(tisch.TischStatus, NachRunde1Ordnen);
        EXPECT_TRUE(tisch.Timer1.Enabled);
        EXPECT_EQ(tisch.Timer1.Interval, 100u);
    }
}

TEST_F(NeuesSpielTest, StatusNenntDasTurnierMitSeinemNamen) {
    const std::pair<std::string, std::string> faelle[] = {{"Sommer", "Turnier \"Sommer\" Molotow - Runde 1"},
                                                          {"", "TurnierMolotow - Runde 1"}};
    for (const auto& [name, text] : faelle) {
        tisch.SpielWaehlen(Molotow);
        // The tournament values go in between choosing the game and the click, because the text
        // checked is the one that stands after round 1 has been opened.
        tisch.Spielmodus = 0;
        tisch.TurnierName = name;
        tisch.HButton1Click();
        EXPECT_EQ(tisch.StatusBox, text);
    }
}

TEST_F(NeuesSpielTest, GleicheNummerGibtGleicheKarten) {
    umg.Einstellungen["Einstellungen.Rgroup"] = "1";
    tisch.SpielWaehlen(Molotow);
    tisch.SpielNummer = 777;
    // Kept so that the second deal can start from the same clock seed, whatever the first one does
    // to it.
    const std::int32_t uhr = umg.Uhrsamen;
    tisch.HButton1Click();
    // A copy, not a reference: the second deal overwrites tisch.Spiel, and a reference would
    // compare the cards with themselves.
    const TSpielSituation erstes = tisch.Spiel;
    tisch.SpielWaehlen(Molotow);
    umg.Uhrsamen = uhr;
    tisch.HButton1Click();
    EXPECT_EQ(tisch.Spiel.Geber, erstes.Geber);
    // Compares slot by slot, so all 36 cards must match in their place in the hand and not just as
    // a set.
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 9; ++i) EXPECT_TRUE(KarteGleich(tisch.Spiel.Hand[s][i], erstes.Hand[s][i]));
}

// After the match end a continue click only asks for a new game at a table of its own.
TEST(NaechstesSpiel, NachDemMatchendeFragtNurDerTischFuerSichAllein) {
    class ServerUmgebung : public TTestUmgebung {
      public:
        bool Turnierserver = false;
        bool TurnierServerModus() override { return Turnierserver; }
    };
    for (bool turnierserver : {false, true}) {
        ServerUmgebung umg;
        umg.Turnierserver = turnierserver;
        TTisch tisch{umg};
        // The continue request has to be pending, otherwise the call would have nothing to act on
        // and the silent server case would pass for the wrong reason.
        tisch.WeiterAngefordert = true;
        tisch.set_state(1, Spiel_beendet);
        tisch.NaechstesSpielAnstossen();
        const std::vector<std::string> erwartet =
            turnierserver ? std::vector<std::string>{}
                          : std::vector<std::string>{"Wählen Sie ein Spiel aus dem Menü Duzo!"};
        EXPECT_EQ(umg.Meldungen, erwartet);
        if (!turnierserver) {
            EXPECT_EQ(umg.Titel, (std::vector<std::string>{"Wählen Sie!"}));
        }
    }
}

TEST_F(NeuesSpielTest, WeiterspielenGibtEineRundeNurEinmal) {
    tischtest::Starten(tisch, AlveraSchieber, 8);
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    // Shuffles are counted relative to this value, so the test does not depend on how many it took
    // to get here.
    const auto gemischt = tisch.MischZaehler;
    // Two clicks before the next tick: the second finds no continue request.
    tisch.NaechstesSpielAnstossen();
    tisch.NaechstesSpielAnstossen();
    EXPECT_EQ(tisch.Runde, 2);
    EXPECT_EQ(tisch.MischZaehler, gemischt + 1);
    EXPECT_EQ(tisch.TischStatus, NachRunde2PlOrdnen);
    // A second call for the same round (a dialog pumping messages) deals nothing.
    tisch.set_state(1, Fertig);
    // Makes the current round equal to the last one continued, which is the condition under which
    // weiterspielen must not deal again, although the status alone would suggest a finished round.
    tisch.Runde = tisch.LetzteFortgesetzteRunde;
    tisch.weiterspielen();
    EXPECT_EQ(tisch.MischZaehler, gemischt + 1);
}

}  // namespace
