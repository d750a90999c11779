// The real table window, offscreen: its Duzo menu starts every kind, and a Schieber round is
// played with mouse clicks and key presses through the trump dialog, the cards, the Weis panel
// and the tricks to the round's result. Closing it during a dialog closes cleanly.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/zufall.h"
#include "duzo/table/tischfenster.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"
#include "tests/duzo/table/fensterumgebung.h"

using namespace duzo;
using namespace duzo::table;

// The system's font configuration keeps a cache for the life of the process; the leak checker of
// the sanitized build is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

class TTestFensterUmgebung : public TFensterUmgebung {
  public:
    std::int32_t Samen = 4242;
    void ZufallAusUhr() override { ZufallsStartwertSetzen(Samen++); }
    std::int32_t MinutenSeitJahresbeginn() override { return 777; }
};

struct TischFenster : ::testing::Test {
    TischFenster() { FensterAnwendung(); }
    TTestFensterUmgebung umg;
    TTisch tisch{umg};
    std::unique_ptr<TTischFenster> fenster;
    std::shared_ptr<platform::ScriptedMessageBoxes> boxen =
        std::make_shared<platform::ScriptedMessageBoxes>();
    std::shared_ptr<platform::ScriptedDialogs> dialoge = std::make_shared<platform::ScriptedDialogs>();

    void SetUp() override {
        platform::setMessageBoxHandler(boxen);
        platform::setDialogHandler(dialoge);
        fenster = std::make_unique<TTischFenster>(tisch, &umg);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    }
    void TearDown() override {
        fenster.reset();
        platform::setDialogHandler(nullptr);
        platform::setMessageBoxHandler(nullptr);
    }
    QPoint KartenPunkt(int slot) {
        const TPunkt p = HandSlotPosition(slot);
        return {p.x + 10, p.y + 70};
    }
    bool SpielerAmZug() {
        return tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled;
    }
};

TEST_F(TischFenster, EveryDuzoMenuEntryStartsItsKind) {
    for (const auto& e : StartTabelle()) {
        if (e.Modus >= Sternhalma) continue;  // the board games' entries are in "Weitere Spiele"
        QAction* a = fenster->Aktion(e.Menu);
        ASSERT_NE(a, nullptr) << e.Menu;
        a->trigger();
        EXPECT_EQ(tisch.Modus, e.Modus) << e.Menu;
        EXPECT_TRUE(fenster->windowTitle().startsWith("Duzo - ")) << e.Menu;
        EXPECT_TRUE(a->isChecked()) << e.Menu;
        QTest::qWait(1);
    }
}

TEST_F(TischFenster, SchieberRoundPlayedWithTheMouse) {
    int trumpfDialoge = 0;
    dialoge->answer = [&](QDialog& d) {
        ASSERT_EQ(d.objectName(), "SchieberTrumpfMachen");
        ++trumpfDialoge;
        // The title-bar close is refused until a trump is chosen.
        d.close();
        ASSERT_TRUE(d.isVisible());
        auto* herz = d.findChild<QPushButton*>("BitBtn1");
        ASSERT_NE(herz, nullptr);
        herz->setFocus();
        QTest::keyClick(herz, Qt::Key_Space);
    };
    fenster->Aktion("AlveraSchieber1")->trigger();
    EXPECT_EQ(fenster->windowTitle().toStdString(), "Duzo - Schieber");

    bool verbotenGeklickt = false;
    int gespielt = 0, runden = 0;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 120000 && (runden < 1 || trumpfDialoge == 0) && runden < 6) {
        QTest::qWait(5);
        if (SpielerAmZug()) {
            int legal = 0, verboten = 0;
            for (int s = 1; s <= 9; ++s) {
                if (tisch.Spiel.Hand[1][s].Gespielt) continue;
                if (IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), s)) {
                    if (!legal) legal = s;
                } else if (!verboten) {
                    verboten = s;
                }
            }
            if (verboten && !verbotenGeklickt) {
                verbotenGeklickt = true;
                QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, KartenPunkt(verboten));
                EXPECT_EQ(tisch.TischStatus, Im_Spiel);
                ASSERT_FALSE(boxen->shown.empty());
                EXPECT_EQ(boxen->shown.back().title, "Spielregel...");
                EXPECT_EQ(boxen->shown.back().text.rfind("Spielregel : ", 0), 0u);
            }
            ASSERT_NE(legal, 0);
            QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, KartenPunkt(legal));
            EXPECT_EQ(tisch.GewaehlteKarte, legal);
            ++gespielt;
        } else if (tisch.TischStatus == statusNimmvomtisch ||
                   tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
            QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, QPoint(450, 250));
        } else if ((tisch.TischStatus == WeisWirdGezeigt || (tisch.TischStatus >= EinsWaehltWeiskarten &&
                                                             tisch.TischStatus <= EinsWaehltWeisHoehe)) &&
                   fenster->Button8->isVisible()) {
            QTest::mouseClick(fenster->Button8, Qt::LeftButton);
        } else if (tisch.TischStatus == EinsIstDran) {
            // The Weis question: his best Weis, the top row.
            const auto zeilen = fenster->WeisListe->findChildren<QPushButton*>();
            ASSERT_FALSE(zeilen.empty());
            QTest::mouseClick(zeilen.front(), Qt::LeftButton);
        } else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert) {
            ++runden;
            EXPECT_GE(tisch.MatchStand[1] + tisch.MatchStand[2], 157 * runden) << "Runde " << runden;
            if (runden >= 1 && trumpfDialoge > 0) break;
            QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, QPoint(300, 300));
        }
    }
    EXPECT_GE(runden, 1) << StatusName(tisch.TischStatus);
    EXPECT_GT(trumpfDialoge, 0);
    EXPECT_GE(gespielt, 9);
}

TEST_F(TischFenster, ClosingDuringTheTrumpDialogClosesCleanly) {
    bool gezeigt = false;
    dialoge->answer = [&](QDialog&) {
        gezeigt = true;
        fenster->close();
    };
    fenster->Aktion("AlveraSchieber1")->trigger();
    QElapsedTimer uhr;
    uhr.start();
    while (!gezeigt && uhr.elapsed() < 60000) {
        QTest::qWait(5);
        if (SpielerAmZug()) {
            for (int s = 1; s <= 9; ++s)
                if (!tisch.Spiel.Hand[1][s].Gespielt &&
                    IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), s)) {
                    QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, KartenPunkt(s));
                    break;
                }
        } else if (tisch.TischStatus == statusNimmvomtisch ||
                   tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
            QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, QPoint(450, 250));
        } else if (tisch.TischStatus == WeisWirdGezeigt) {
            QTest::mouseClick(fenster->Button8, Qt::LeftButton);
        } else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert) {
            QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, QPoint(300, 300));
        }
    }
    ASSERT_TRUE(gezeigt);
    QTest::qWait(50);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(tisch.FensterSchliesst);
    EXPECT_FALSE(fenster->Timer1.isActive());
}

TEST_F(TischFenster, AutoplayFinishesTheRound) {
    fenster->Aktion("Einfacher1")->trigger();
    fenster->MenuBefehl("Autoplay1");
    fenster->Pumpen();
    EXPECT_TRUE(fenster->Aktion("Autoplay1")->isChecked());
    EXPECT_TRUE(fenster->AutoplayTimer.isActive());
    QElapsedTimer uhr;
    uhr.start();
    const int start = tisch.StatusWechselZaehler;
    while (uhr.elapsed() < 60000 && !(tisch.Runde >= 2)) QTest::qWait(20);
    EXPECT_GE(tisch.Runde, 2) << StatusName(tisch.TischStatus);
    EXPECT_GT(tisch.StatusWechselZaehler, start);
    EXPECT_EQ(dialoge->shown, 0);  // the computer answered the trump for seat 1
}

TEST_F(TischFenster, HiddenEntriesKeepTheirShortcuts) {
    QAction* strategie = fenster->Aktion("Strategie1");
    ASSERT_NE(strategie, nullptr);
    EXPECT_FALSE(fenster->Aktion("Help1")->isVisible());
    // "Mit Protokoll" lies in the hidden menu "Help   " and still answers Shift+Ctrl+F12.
    QTest::keyClick(fenster.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(boxen->shown.size(), 1u);
    EXPECT_EQ(boxen->shown[0].text, "Protokoll ist ein.");
    QTest::keyClick(fenster.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(boxen->shown.size(), 2u);
    EXPECT_EQ(boxen->shown[1].text, "Protokoll ist aus.");
    EXPECT_EQ(umg.Einstellungen["Proto.Karten"], "0");
}

// "Verlauf" in the menu opens and closes the trick history, its check mark following; during the
// prize competition the menu answers with its refusal and the list stays closed.
TEST_F(TischFenster, VerlaufMenuOeffnetUndSchliesstDieListe) {
    fenster->Aktion("Einfacher1")->trigger();
    QAction* verlauf = fenster->Aktion("Verlauf1");
    ASSERT_NE(verlauf, nullptr);
    verlauf->trigger();
    EXPECT_TRUE(fenster->AnzeigeRolle->VerlaufSichtbar());
    EXPECT_TRUE(verlauf->isChecked());
    verlauf->trigger();
    EXPECT_FALSE(fenster->AnzeigeRolle->VerlaufSichtbar());
    EXPECT_FALSE(verlauf->isChecked());

    fenster->Optionen.Wettbewerbsmodus = 1;
    verlauf->trigger();
    EXPECT_FALSE(fenster->AnzeigeRolle->VerlaufSichtbar());
    ASSERT_EQ(boxen->shown.size(), 1u);
    EXPECT_EQ(boxen->shown[0].text, "Während dem Wettbewerb hast du keinen Zugriff auf dieses Menu.");
}

// Sticheln: the discs of the auction and the announcements leave the table with the first card.
TEST_F(TischFenster, StichelnRaeumtDieScheibenBeimErstenKarte) {
    fenster->Aktion("Sticheansagen1")->trigger();
    TTischMaler& maler = fenster->Maler;
    auto scheibeDa = [&] {
        for (int i = 1; i <= 4; ++i) {
            const TRechteck r = maler.G.SitzBildFelder[i];
            if (maler.TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe()) !=
                maler.TischHintergrund.copy(r.left, r.top, r.Breite(), r.Hoehe()))
                return true;
        }
        return false;
    };
    fenster->MenuBefehl("Autoplay1");
    fenster->Pumpen();
    bool gesehen = false;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 60000 && tisch.Spiel.KartenGespielt < 1) {
        gesehen = gesehen || scheibeDa();
        QTest::qWait(5);
    }
    fenster->MenuBefehl("Autoplay1");
    ASSERT_GE(tisch.Spiel.KartenGespielt, 1);
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(scheibeDa());
}

// A new status text brings the caption up to date: at the game's end it takes its short form.
TEST_F(TischFenster, StatusTextErneuertDenFenstertitel) {
    fenster->Aktion("Einfacher1")->trigger();
    tisch.Runde = 2;
    tisch.SetzeStatusBox("Runde zwei");
    const QString imSpiel = fenster->windowTitle();
    EXPECT_EQ(imSpiel.toStdString(), fenster->Start.FensterTitelText());
    tisch.set_state(0, Spiel_beendet, true);
    tisch.SetzeStatusBox("Spiel beendet");
    EXPECT_NE(fenster->windowTitle(), imSpiel);
    EXPECT_EQ(fenster->windowTitle().toStdString(), fenster->Start.FensterTitelText());
}

// The table's display role reaches the painter: a bid lands on the seat's disc, and an express
// finish shows the table again where seat 1's hand was.
TEST_F(TischFenster, GebotsScheibeUndLeererHandstreifen) {
    fenster->Aktion("Sticheansagen1")->trigger();
    ASSERT_EQ(tisch.Spiel.KartenGespielt, 0);
    TTischMaler& maler = fenster->Maler;
    auto feld = [&](int sitz) {
        const TRechteck r = maler.G.SitzBildFelder[sitz];
        return maler.TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe());
    };
    const QImage leer2 = feld(2), leer3 = feld(3);
    tisch.Sticheln().Hoechstbietender = 3;
    tisch.Anzeige().GebotZeigen(5, 3);
    EXPECT_EQ(maler.GebotsZeichen[3], "5");
    EXPECT_NE(feld(3), leer3);
    EXPECT_EQ(feld(2), leer2);
    const QImage fuenf = feld(3);
    // A pass: seat 2 gets its cross, the highest bidder keeps his number.
    tisch.Anzeige().GebotZeigen(99, 2);
    EXPECT_EQ(maler.GebotsZeichen[2], "X");
    EXPECT_NE(feld(2), leer2);
    EXPECT_EQ(feld(3), fuenf);

    const TRechteck streifen = maler.G.HandStreifen();
    QPainter(&maler.Fenster)
        .fillRect(streifen.left, streifen.top, streifen.Breite(), streifen.Hoehe(), Qt::magenta);
    tisch.Anzeige().HandBereichLeeren(4);
    EXPECT_EQ(maler.Fenster.copy(streifen.left, streifen.top, streifen.Breite(), streifen.Hoehe()),
              maler.TischBild.copy(streifen.left, streifen.top, streifen.Breite(), streifen.Hoehe()));
}

TEST_F(TischFenster, StoeckInsideAShownWeisAreNamedAndCredited) {
    fenster->Aktion("AlveraSchieber1")->trigger();
    tisch.Regeln.StoeckErlaubt = true;
    // Seat 2 shows fifty, Bauer to As of trump: the Stöck lie inside it.
    tisch.Spiel =
        regeltest::Runde(Schaufel, {"H6 H8 E7 K9", "SB SD SK SA", "H7 E6 K6", "H9 E8 K7"}, 1, AlveraSchieber);
    tisch.WeisAnzeigeVorbereiten();
    tisch.set_state(1, WeisAnzeige);
    tisch.Timer1Timer();
    const int faktor = tisch.Regeln.Bewertung(Schaufel);
    EXPECT_EQ(fenster->WeisText->text().toStdString(), "50+Stk");
    EXPECT_EQ(tisch.StatusBox, tisch.Anzeige().SitzName(2) + " weist 50 und Stöck.");
    EXPECT_EQ(tisch.Spiel.Punkte[2], 70 * faktor);
    EXPECT_TRUE(tisch.Spiel.StoeckGewertet);
}

TEST_F(TischFenster, StandingsOfALaterRoundLeaveBeforeItsLastTrick) {
    fenster->Aktion("Molotow1")->trigger();
    TTischMaler& maler = fenster->Maler;
    const auto box = [&] {
        return maler.TischBild.copy(StandBox.left, StandBox.top, StandBox.Breite(), StandBox.Hoehe());
    };
    const QImage leer = box();
    tisch.Runde = 2;
    tisch.MatchStand = {{12, 30, 7, 21}};
    tisch.Anzeige().SchlussstandZeichnen();
    ASSERT_NE(box(), leer);
    TKarte karte{};
    karte.Farbe = Herz;
    karte.Wert = As;
    // A card of an earlier trick leaves them standing; the third card of the last trick clears them.
    tisch.Spiel.KartenGespielt = 31;
    tisch.Anzeige().KarteAufTischZeigen(2, karte);
    EXPECT_NE(box(), leer);
    tisch.Spiel.KartenGespielt = 35;
    tisch.Anzeige().KarteAufTischZeigen(3, karte);
    EXPECT_EQ(box(), leer);
}

}  // namespace

// The doubling button "x2" of Sidi Barrani follows the status figures: the contract of the round
// (set here by hand) not doubled, and seat 1 to play the second or fourth card.
TEST_F(TischFenster, SidiDoppelnKnopfFolgtDenStatusZahlen) {
    TSidiBarrani& sidi = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    tisch.Modus = SidiBarrani;
    struct Fall {
        std::int32_t Punkte;
        bool Gedoppelt, Misere;
        int AmZug, Karten;
        bool Sichtbar;
    };
    const Fall faelle[] = {
        {110, false, false, 1, 1, true}, {110, false, true, 1, 3, true},   {110, false, false, 1, 2, false},
        {110, true, false, 1, 1, false}, {110, false, false, 2, 1, false}, {0, false, false, 1, 1, false},
        {90, false, false, 1, 0, false},
    };
    for (const Fall& f : faelle) {
        sidi.Kontrakt = {f.Punkte, f.Gedoppelt, f.Misere};
        tisch.Spiel.AmZug = f.AmZug;
        tisch.Spiel.KartenGespielt = f.Karten;
        tisch.SetzeStatusBox("");
        tisch.Anzeige().StatusZeileZeichnen();
        EXPECT_EQ(fenster->doppeln->isVisible(), f.Sichtbar) << f.Punkte << " " << f.AmZug << " " << f.Karten;
        if (f.Sichtbar) {
            EXPECT_EQ(tisch.StatusBox, "Doppeln mit Taste \"x2\" - Gebot:" + std::to_string(f.Punkte) +
                                           (f.Misere ? " Misère" : ""));
        }
    }
}
