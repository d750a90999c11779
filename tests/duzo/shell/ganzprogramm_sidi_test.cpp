// Sidi Barrani started from the Duzo menu's games and played by the human to the game's end: he
// bids in his bidding window at each of his turns, plays his cards, and the game's files hold
// every scored round.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/ansitext.h"
#include "duzo/engine/sididateien.h"
#include "duzo/table/sidibietfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzesProgrammSidi : public TGanzesProgrammBasis {
  protected:
    // The computer players search few samples: whole games stay quick under the sanitizers.
    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        P->Form->OptionenIni->WriteInteger("Einstellungen", "PCSpielLevel", 8);
        P->Form->OptionenIni->WriteInteger("Einstellungen", "PCTrumpfenLevel", 4);
    }
    int EigeneGebote = 0, Passe = 0, Runden = 0;
    bool FehlerGesehen = false, NurHoehereFrei = true;
    std::string Status;

    // His turn in the bidding window: the first time an incomplete choice, then the lowest points
    // allowed in Herz while nobody bid, else a pass.
    void Bieten(table::TSidiBietFenster& f) {
        TTisch& tisch = P->Form->Tisch;
        const TSidiBarrani& sidi = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
        const std::int32_t hoechste = sidi.Bietrunde.Hoechstgebot(tisch.Runde).Punkte;
        for (std::int32_t p : table::SidiPunkteKnoepfe)
            NurHoehereFrei = NurHoehereFrei && f.Knopf(("b" + std::to_string(p)).c_str())->isEnabled() ==
                                                   (p > std::max(hoechste, 0));
        if (!FehlerGesehen) {
            f.Knopf("trumpf0")->click();
            f.Knopf("ok")->click();
            Status = f.Status();
            FehlerGesehen = true;
            return;
        }
        if (hoechste <= 0) {
            f.Knopf("trumpf0")->click();
            for (std::int32_t p : table::SidiPunkteKnoepfe)
                if (auto* b = f.Knopf(("b" + std::to_string(p)).c_str()); b->isEnabled()) {
                    b->click();
                    break;
                }
            f.Knopf("ok")->click();
            ++EigeneGebote;
        } else {
            f.Knopf("schieben")->click();
            ++Passe;
        }
    }

    void BisZumEnde() {
        TTisch& tisch = P->Form->Tisch;
        for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) {
            table::TSidiBietFenster* f = P->TischFenster->SidiRolle->Fenster();
            if (tisch.TischStatus == SidiBarraniTr && f && f->isVisible() && f->Knopf("ok")->isVisible()) {
                Bieten(*f);
            } else {
                MenschZug();
            }
            // The window's clicks reach the table's timer through the program.
            P->Form->TimerAbgleichen();
            Schritt();
        }
    }

    // `kopf`: the game's first line in the month's results ("Sidi " + the program's version).
    void DateienPruefen(const char* parameter, const std::string& kopf) {
        const std::filesystem::path sidi = std::filesystem::path(Daten) / "sidi";
        const auto saetze = SidiStatistikLaden(sidi / "sidistat.dat");
        EXPECT_GE(saetze.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(sidi / "sidistat.dat"), saetze.size() * 28);
        const std::string opt = DateiLesen((sidi / parameter).string());
        EXPECT_NE(opt.find("[Farben]\r\nAlleGleich=1"), std::string::npos) << opt.substr(0, 200);
        EXPECT_NE(opt.find("[DoppelnInStich1_VRW]"), std::string::npos);
        EXPECT_NE(opt.find("[Ueberbieten]"), std::string::npos);
        EXPECT_NE(opt.find("0F0obenabe="), std::string::npos);
        const std::string res = DateiLesen(SidiResultatDatei(Daten, 2026, 12).string());
        const std::string erste = common::Utf8ZuAnsi(kopf) + "\r\n";
        EXPECT_EQ(res.substr(0, erste.size()), erste);
        EXPECT_NE(res.find(std::string(kName) + " bietet 50 Herz M=0"), std::string::npos);
        // Each round's line: names, round points, totals and who took the bonus.
        EXPECT_NE(res.find(" : "), std::string::npos);
        EXPECT_NE(res.find(", Bonus "), std::string::npos);
    }
};

TEST_F(GanzesProgrammSidi, MitMisereBietetDerMenschImFensterBisZumSpielende) {
    AmStartPanelStarten("SidiBarranimitMisere1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, SidiBarrani);
    EXPECT_EQ(tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).SidiArt, 2);
    BisZumEnde();
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    EXPECT_EQ(Status, "FEHLER: Sie haben KEINE Punktzahl ausgewählt.");
    EXPECT_GT(EigeneGebote, 0);
    EXPECT_GT(Passe, 0);
    EXPECT_TRUE(NurHoehereFrei);
    EXPECT_TRUE(std::max(tisch.MatchStand[1], tisch.MatchStand[2]) >= 1500);
    EXPECT_EQ(tisch.MatchStand[1], tisch.MatchStand[3]);
    const std::string version = P->Form->ProgrammVersion;
    ASSERT_FALSE(version.empty());
    P->Fenster->close();
    P.reset();
    DateienPruefen("sidiopt.txt", "Sidi " + version);
}

TEST_F(GanzesProgrammSidi, OhneMisereVersteckenSichDieMisereKnoepfe) {
    AmStartPanelStarten("SidiBarraniohneMisere1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, SidiBarrani);
    for (int i = 0; i < kSchrittGrenze && !P->TischFenster->SidiRolle->Fenster(); ++i) Schritt();
    table::TSidiBietFenster* f = P->TischFenster->SidiRolle->Fenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Knopf("SpeedButton8")->isHidden());
    // Nobody bid yet: a double has no contract to double.
    f->DoppelnDruecken();
    EXPECT_EQ(f->Status(), "Sie können momentan nicht doppeln.");
    BisZumEnde();
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    EXPECT_GT(EigeneGebote, 0);
    const std::string version = P->Form->ProgrammVersion;
    P->Fenster->close();
    P.reset();
    DateienPruefen("sidioptB.txt", "Sidi ohne Misère " + version);
}

// The rules dialog's time limit times the human's bid offline: his window counts it down on the
// program's clock and at 0 passes for him.
TEST_F(GanzesProgrammSidi, ZeitlimiteDerEinstellungenLaeuftImBietfenster) {
    P->Form->OptionenIni->WriteBool("Allgemein", "SidiZeitLimite", true);
    P->Form->OptionenIni->WriteString("Allgemein", "SidiZeitLimiteZeit", "12");
    AmStartPanelStarten("SidiBarranimitMisere1");
    TTisch& tisch = P->Form->Tisch;
    EXPECT_EQ(tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).ZeitLimite, 12);
    table::TSidiBietFenster* f = nullptr;
    for (int i = 0; i < kSchrittGrenze && tisch.TischStatus != Im_Spiel; ++i) {
        f = P->TischFenster->SidiRolle->Fenster();
        if (tisch.TischStatus == SidiBarraniTr && f && f->isVisible() && f->Knopf("ok")->isVisible()) break;
        P->Form->TimerAbgleichen();
        Schritt();
    }
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Knopf("ok")->isVisible()) << StatusName(tisch.TischStatus);
    const auto* zeit = f->findChild<QLabel*>("Label1");
    ASSERT_NE(zeit, nullptr);
    EXPECT_TRUE(zeit->isVisible());
    EXPECT_EQ(zeit->text().toStdString(), "12");
    const auto passe = [&] {
        const std::string res = DateiLesen(SidiResultatDatei(Daten, 2026, 12).string());
        const std::string zeile = std::string(kName) + " bietet nicht.";
        std::size_t n = 0;
        for (std::size_t p = res.find(zeile); p != std::string::npos; p = res.find(zeile, p + 1)) ++n;
        return n;
    };
    const std::size_t vorher = passe();
    // Five seconds on: the clock shows what is left and he may still bid.
    Ms += 5000;
    ASSERT_TRUE(f->Uhr().Enabled());
    f->Uhr().Tick();
    const int rest = std::stoi(zeit->text().toStdString());
    EXPECT_GE(rest, 1);
    EXPECT_LE(rest, 7);
    EXPECT_TRUE(f->Knopf("ok")->isVisible());
    EXPECT_TRUE(f->Uhr().Enabled());
    EXPECT_EQ(passe(), vorher);
    // The limit is over: he passes, once, and the clock stops (when all four passed, the cards
    // are dealt again under a new window).
    Ms += 8000;
    f->Uhr().Tick();
    EXPECT_EQ(passe(), vorher + 1);
    if (P->TischFenster->SidiRolle->Fenster() == f) {
        EXPECT_FALSE(f->Knopf("ok")->isVisible());
        EXPECT_FALSE(f->Uhr().Enabled());
        f->Uhr().Tick();
        EXPECT_EQ(passe(), vorher + 1);
    }
}

// The tournament mode: the bid within 20 seconds, and a human who bids but then does nothing more
// has his cards played, his tricks taken in and the next round started by the time limits, each
// no earlier than its time (twice the time for the first cards of a round).
TEST_F(GanzesProgrammSidi, TurniermodusSpieltNachDerZeitlimiteFuerDenMenschen) {
    AmStartPanelStarten("SidiBarraniTurniermodus1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, SidiBarrani);
    EXPECT_EQ(tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).SidiArt, 3);
    EXPECT_EQ(tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).ZeitLimite, 20);
    ASSERT_TRUE(tisch.TurnierZeitlimite);
    int eigeneKarten = 0, zuFrueh = 0;
    for (int i = 0; i < kSchrittGrenze && tisch.Runde < 2 && !MatchZuEnde(); ++i) {
        table::TSidiBietFenster* f = P->TischFenster->SidiRolle->Fenster();
        if (tisch.TischStatus == SidiBarraniTr && f && f->isVisible() && f->Knopf("ok")->isVisible())
            Bieten(*f);
        const bool amZug = tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1;
        const int karten = tisch.Spiel.KartenGespielt;
        P->Form->TimerAbgleichen();
        Schritt();
        if (amZug && tisch.TischStatus == SpielerIn1Gibt) {
            ++eigeneKarten;
            // The limit counts from the tick at which his turn came.
            if (Ms - static_cast<std::uint32_t>(tisch.TurnierTimerStart) < (karten <= 3 ? 14000u : 7000u))
                ++zuFrueh;
        }
    }
    EXPECT_EQ(tisch.Runde, 2) << StatusName(tisch.TischStatus);
    EXPECT_EQ(eigeneKarten, 9);
    EXPECT_EQ(zuFrueh, 0);
    // A new game of another kind ends the time limits.
    P->TischFenster->MenuBefehl("SidiBarranimitMisere1");
    EXPECT_FALSE(tisch.TurnierZeitlimite);
}

// "Sidi Optionen" from its menu entry (hidden, reached by its shortcut): one window with its pages,
// "Abbrechen" closes it and its place is kept for the next time.
TEST_F(GanzesProgrammSidi, SidiOptionenAusDemMenuBehaltenIhrenPlatz) {
    const auto fenster = [&] { return P->TischFenster->findChild<QWidget*>("SidiOptionenForm"); };
    ASSERT_EQ(fenster(), nullptr);
    P->TischFenster->MenuBefehl("SidiBarrani2");
    QWidget* f = fenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle().toStdString(), "Sidi Optionen");
    EXPECT_EQ(f->size(), QSize(650, 498));
    auto* seiten = f->findChild<QTabWidget*>();
    ASSERT_NE(seiten, nullptr);
    ASSERT_EQ(seiten->count(), 2);
    EXPECT_EQ(seiten->tabText(0).toStdString(), "Anbieten");
    EXPECT_EQ(seiten->tabText(1).toStdString(), "Nachbieten");
    auto* unter = qobject_cast<QTabWidget*>(seiten->widget(0));
    ASSERT_NE(unter, nullptr);
    const char* namen[] = {"Farbe mit Bauer", "Farbe ohne Bauer", "Obenabe", "Undenufe", "Slalom"};
    ASSERT_EQ(unter->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(unter->tabText(i).toStdString(), namen[i]);
    // A second call shows the same window.
    P->TischFenster->MenuBefehl("SidiBarrani2");
    EXPECT_EQ(P->TischFenster->findChildren<QWidget*>("SidiOptionenForm").size(), 1);
    f->move(40, 30);
    f->findChild<QPushButton*>("Abbrechen")->click();
    EXPECT_FALSE(f->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(P->Form->OptionenIni->ReadInteger("SidiO", "L", -1), 40);
    EXPECT_EQ(P->Form->OptionenIni->ReadInteger("SidiO", "T", -1), 30);
    P->TischFenster->MenuBefehl("SidiBarrani2");
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(fenster()->pos(), QPoint(40, 30));
}

TEST_F(GanzesProgrammSidi, FensterSchliessenWaehrendDesBietensFragtUndJaBeendetDasSpiel) {
    AmStartPanelStarten("SidiBarranimitMisere1");
    TTisch& tisch = P->Form->Tisch;
    for (int i = 0; i < kSchrittGrenze && !P->TischFenster->SidiRolle->Fenster(); ++i) Schritt();
    table::TSidiBietFenster* f = P->TischFenster->SidiRolle->Fenster();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(tisch.TischStatus, SidiBarraniTr);
    // Every button can be clicked: none lies over another (the Slalom button once lay under Misère).
    const QList<QPushButton*> knoepfe = f->findChildren<QPushButton*>();
    for (QPushButton* a : knoepfe)
        for (QPushButton* b : knoepfe)
            EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " " << b->objectName().toStdString();
    const std::size_t boxen = Boxen->shown.size();
    // No: the window stays and the bidding goes on.
    Boxen->answers = {false};
    f->close();
    ASSERT_EQ(Boxen->shown.size(), boxen + 1);
    EXPECT_EQ(Boxen->shown.back().text, "Wollen Sie Sidi Barrani beenden?");
    EXPECT_EQ(Boxen->shown.back().kind, ScriptedMessageBoxes::Box::Question);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(tisch.TischStatus, SidiBarraniTr);
    // Yes: the game ends and the table stays quiet.
    Boxen->answers = {true};
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    const std::int32_t runde = tisch.Runde;
    for (int i = 0; i < 500; ++i) Schritt();
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.Runde, runde);
    EXPECT_EQ(Boxen->shown.size(), boxen + 2);
}

// The table opens the next round's window while the closing question of the old one is open (the
// administrator's autoplay goes on under the box): the old window lives until its question returns,
// and the late Yes ends nothing.
TEST_F(GanzesProgrammSidi, NeuesFensterWaehrendDerSchliessfrageLaesstDieAlteFrageSicherEnden) {
    AmStartPanelStarten("SidiBarranimitMisere1");
    TTisch& tisch = P->Form->Tisch;
    for (int i = 0; i < kSchrittGrenze && !P->TischFenster->SidiRolle->Fenster(); ++i) Schritt();
    table::TSidiBietFenster* alt = P->TischFenster->SidiRolle->Fenster();
    ASSERT_NE(alt, nullptr);
    ASSERT_EQ(tisch.TischStatus, SidiBarraniTr);
    struct TNeuesFensterUnterDerFrage : MessageBoxHandler {
        std::function<void()> Waehrend;
        void showError(const std::string&, const std::string&) override {}
        void showInformation(const std::string&, const std::string&) override {}
        void showWarning(const std::string&, const std::string&) override {}
        bool askYesNo(const std::string&, const std::string&, bool) override {
            Waehrend();
            return true;
        }
    };
    auto boxen = std::make_shared<TNeuesFensterUnterDerFrage>();
    boxen->Waehrend = [&] { P->TischFenster->SidiRolle->Oeffnen(tisch); };
    setMessageBoxHandler(boxen);
    alt->close();
    setMessageBoxHandler(Boxen);
    table::TSidiBietFenster* neu = P->TischFenster->SidiRolle->Fenster();
    ASSERT_NE(neu, nullptr);
    EXPECT_NE(neu, alt);
    EXPECT_TRUE(neu->isVisible());
    EXPECT_EQ(tisch.TischStatus, SidiBarraniTr);
    EXPECT_EQ(tisch.Modus, SidiBarrani);
}

}  // namespace
