// Four game programs built as main() builds them at one networked table: the organiser draws the
// seat order of a new game and every program seats the others by it; the connection display
// beside the seats shows who is linked and who organises; a tournament game the online client
// starts is watched, and a start that is not confirmed in time is tried again.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/startneuversuch.h"
#include "duzo/table/tischmaler.h"
#include "duzo/table/verbindungsstatus.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

class GanzprogrammSitzordnung : public GanzprogrammNetzSpiel {
  protected:
    TOnlineTisch& O(int k) { return Spieler[k].P->Form->OnlineTisch(); }
    // A text word of the online client (command 249), as its local link hands it over.
    void Wort(int k, const std::string& text) { OnlineWort(k, text); }
    bool AlleGestartet() {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }
    bool Gesagt(int k, const std::string& text) {
        const auto& z = Netz(k).TischNetz().Zugestellt;
        return std::any_of(z.begin(), z.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }
};

TEST_F(GanzprogrammSitzordnung, TheOrganisersOrderSeatsEveryProgramAndTheDisplayShowsIt) {
    Verbinden();
    Spieler[0].P->TischFenster->MenuBefehl("ohneWeisen1");
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    const auto& org = Link(0);
    EXPECT_TRUE(org.SitzordnungFest);
    ASSERT_EQ(org.SitzordnungText.size(), 5u);
    EXPECT_EQ(org.SitzordnungText[0], '1');
    EXPECT_EQ(org.SitzPosition[1], 1);
    // Every client turns the same order so that it sits at position 1: the neighbours stay.
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(Link(k).SitzordnungFest) << k;
        EXPECT_EQ(Link(k).SitzordnungText, org.SitzordnungText) << k;
        const int eigen = Link(k).EigenerSitz;
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(Link(k).SitzPosition[s], (org.SitzPosition[s] - org.SitzPosition[eigen] + 4) % 4 + 1)
                << k << " seat " << s;
    }
    // The order is in the organiser's game-code log.
    const auto& ablauf = Spieler[0].P->Form->Ablaufcode;
    ASSERT_TRUE(ablauf.Wert("TCPToDelta").size() == 5) << ablauf.Wert("TCPToDelta");
    // The connection display: four linked positions, the organiser's marked.
    for (int k = 0; k < 4; ++k) {
        const auto& symbole = Netz(k).TischNetz().Symbole;
        const int orgPosition = Link(k).SitzPosition[1];
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(symbole[p], p == orgPosition ? 2 : 1) << k << " position " << p;
    }
    // A full repaint of the table draws the display again: the organiser's icon stays.
    Spieler[1].P->Fenster->show();
    QCoreApplication::processEvents();
    Netz(1).TischNetz().VerbindungsStatusZeigen();
    duzo::table::TTischMaler& maler = *Spieler[1].P->Fenster->Maler();
    const duzo::table::TRechteck r = duzo::table::VerbindungsSymbolRechteck(maler.G, Link(1).SitzPosition[1]);
    const auto orgBlau = [&] {
        return maler.Fenster.pixelColor(r.left + 6, r.top + 5) == QColor(40, 90, 220);
    };
    EXPECT_TRUE(orgBlau());
    maler.FormPaint();
    EXPECT_TRUE(orgBlau());
    // A picture of a client's table for a look by eye (DUZO_BILDER names the folder).
    if (const char* ordner = std::getenv("DUZO_BILDER")) {
        Spieler[1].P->Fenster->grab().save(
            QString::fromStdString(std::string(ordner) + "/verbindungsanzeige.png"));
    }
}

TEST_F(GanzprogrammSitzordnung, ATournamentStartNotConfirmedInTimeIsTriedAgain) {
    Verbinden();
    // The two timers tick only by hand here.
    TStartNeuversuch& n = Netz(0).TischNetz().Neuversuch();
    n.StartProblemTimer.SetInterval(3'600'000);
    n.NeuStartTimer.SetInterval(3'600'000);
    // The online client allows the restart and starts tournament game 28 (the tournament Schieber).
    Wort(0, "JASSPROBLEMRESTART&1");
    Wort(0, "VSERVER TURNIERSPIEL&28");
    EXPECT_TRUE(n.StartProblemTimer.Enabled());
    EXPECT_NE(n.StartProblemZeit, 0u);
    // Confirmed within the 15 seconds: the watch ends without a second attempt.
    ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    n.StartProblemTimer.Tick();
    EXPECT_FALSE(n.StartProblemTimer.Enabled());
    EXPECT_FALSE(n.RestartLaeuft);
    EXPECT_TRUE(Link(0).BefehleAnnehmen);

    // The next start is not confirmed in time: the streams are cleared and no game message is
    // taken until the countdown is nearly down.
    Wort(0, "VSERVER TURNIERSPIEL&28");
    n.StartProblemTimer.Tick();
    EXPECT_TRUE(n.RestartLaeuft);
    EXPECT_FALSE(Link(0).BefehleAnnehmen);
    // Every client answers "EOK": the countdown runs.
    ASSERT_TRUE(Bis([&] { return n.NeuStartTimer.Enabled(); }));
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(Gesagt(k, "1:185:ENS")) << k;
        EXPECT_FALSE(Link(k).BefehleAnnehmen) << k;
    }
    EXPECT_EQ(n.NeustartZaehler, 5);
    EXPECT_FALSE(AlleGestartet());
    const int spiel = Tisch(0).NetzSpielNummer;
    for (int i = 4; i >= 1; --i) {
        n.NeuStartTimer.Tick();
        EXPECT_EQ(Tisch(0).StatusBox, "Neustartversuch in " + std::to_string(i) + " Sekunden.");
    }
    EXPECT_TRUE(Link(0).BefehleAnnehmen);
    n.NeuStartTimer.Tick();
    EXPECT_FALSE(n.RestartLaeuft);
    EXPECT_FALSE(n.NeuStartTimer.Enabled());
    EXPECT_EQ(Tisch(0).NetzSpielNummer, spiel + 1);
    // The restart is not watched again; the clients take commands again ("ACC").
    EXPECT_FALSE(n.StartProblemTimer.Enabled());
    ASSERT_TRUE(
        Bis([&] { return Link(1).BefehleAnnehmen && Link(2).BefehleAnnehmen && Link(3).BefehleAnnehmen; }));
    // The second attempt counts when every client confirms its start: the organiser and the
    // clients learn that all have started. What the organiser sent while the clients took no
    // commands comes again by the link's resend, so the link's timers run here.
    bool gestartet = false;
    for (long i = 0; i < 200'000 && !(gestartet = AlleGestartet()); ++i) Schritt();
    ASSERT_TRUE(gestartet);
}

TEST_F(GanzprogrammSitzordnung, OnlyTheOrganiserSeparatesAPlayerFromTheTable) {
    auto boxen = std::make_shared<platform::ScriptedMessageBoxes>();
    platform::setMessageBoxHandler(boxen);
    Verbinden();
    Spieler[1].P->TischFenster->MenuBefehl("VerbindungtrennenA1");
    ASSERT_FALSE(boxen->shown.empty());
    EXPECT_EQ(boxen->shown.back().text, "Nur der Spielorganisator darf Verbindungen trennen.");
    // The organiser separates the player at its position 2: that program leaves and is told so.
    int k2 = 0;
    for (int k = 1; k < 4; ++k)
        if (Link(k).EigenerSitz == Link(0).PositionSitz[2]) k2 = k;
    ASSERT_NE(k2, 0);
    Spieler[0].P->TischFenster->MenuBefehl("VerbindungtrennenA1");
    EXPECT_EQ(Link(0).Leitungen[Link(k2).EigenerSitz].LeitungsStatus, duzo::network::VGeschlossen);
    ASSERT_TRUE(Bis([&] { return !Link(k2).NetzSpielAktiv; }));
    EXPECT_TRUE(std::any_of(boxen->shown.begin(), boxen->shown.end(), [&](const auto& b) {
        return b.text == Link(k2).SitzNamen[1] + " hat Sie aus dem Spiel entfernt.";
    }));
    // A forged separation from another client is not taken.
    const int k3 = k2 == 1 ? 2 : 1;
    O(k3).AusschlussEmpfangen(Link(k2).EigenerSitz == 2 ? 3 : 2, std::to_string(Link(k3).EigenerSitz));
    EXPECT_TRUE(Link(k3).NetzSpielAktiv);
}

}  // namespace
