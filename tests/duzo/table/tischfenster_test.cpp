// The real table window, offscreen, its timers ticked by hand: its Duzo menu starts every kind, and a
// Schieber round is played with mouse clicks and key presses through the trump dialog, the cards, the Weis
// panel and the tricks to the round's result. Closing it during a dialog closes cleanly.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>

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

// The window's timers are ticked by hand (its real ones never fire): a round takes the same
// ticks on any machine. The bound only stops a hung table.
constexpr int kHaengt = 20000;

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
        platform::Timer::SetByHand(true);
        fenster = std::make_unique<TTischFenster>(tisch, &umg);
        fenster->show();
        // The offscreen window system exposes a shown window at the next events it hands over.
        for (int i = 0; i < 100 && !fenster->windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(fenster->windowHandle()->isExposed());
    }
    void TearDown() override {
        fenster.reset();
        platform::Timer::SetByHand(false);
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
    // One tick of what the window's timers would do: the table's tick, the autoplay's, and the
    // window following the table. The table's clock is the test's own. The window's events run
    // (what it deferred to the event loop); its timers go by hand, so none of them fires there.
    void Ticken() {
        QCoreApplication::processEvents();
        if (tisch.Timer1.Enabled) tisch.Timer1Timer();
        if (tisch.autoplaytimer.Enabled) fenster->Autoplay.autoplaytimerTimer();
        fenster->Pumpen();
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
        QCoreApplication::processEvents();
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
    for (int takt = 0; takt < kHaengt && (runden < 1 || trumpfDialoge == 0) && runden < 6; ++takt) {
        Ticken();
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
    for (int takt = 0; !gezeigt && takt < kHaengt; ++takt) {
        Ticken();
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
    QCoreApplication::processEvents();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(tisch.FensterSchliesst);
    EXPECT_FALSE(fenster->Timer1.Enabled());
}

TEST_F(TischFenster, AutoplayFinishesTheRound) {
    fenster->Aktion("Einfacher1")->trigger();
    fenster->MenuBefehl("Autoplay1");
    fenster->Pumpen();
    EXPECT_TRUE(fenster->Aktion("Autoplay1")->isChecked());
    EXPECT_TRUE(fenster->AutoplayTimer.Enabled());
    const int start = tisch.StatusWechselZaehler;
    for (int takt = 0; takt < kHaengt && tisch.Runde < 2; ++takt) Ticken();
    EXPECT_GE(tisch.Runde, 2) << StatusName(tisch.TischStatus);
    EXPECT_GT(tisch.StatusWechselZaehler, start);
    EXPECT_EQ(dialoge->shown, 0);  // the computer answered the trump for seat 1
}

// The menus' entries come after the window: a shortcut pressed before anything asked for one
// still finds its entry (the first input builds them before it is delivered).
TEST_F(TischFenster, TheFirstKeyFindsItsShortcut) {
    QTest::keyClick(fenster.get(), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(boxen->shown.size(), 1u);
    EXPECT_EQ(boxen->shown[0].text, "Protokoll ist ein.");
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
                maler.TischHintergrund().copy(r.left, r.top, r.Breite(), r.Hoehe()))
                return true;
        }
        return false;
    };
    fenster->MenuBefehl("Autoplay1");
    fenster->Pumpen();
    bool gesehen = false;
    for (int takt = 0; takt < kHaengt && tisch.Spiel.KartenGespielt < 1; ++takt) {
        gesehen = gesehen || scheibeDa();
        Ticken();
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
    tisch.Anzeige()->GebotZeigen(5, 3);
    EXPECT_EQ(maler.GebotsZeichen[3], "5");
    EXPECT_NE(feld(3), leer3);
    EXPECT_EQ(feld(2), leer2);
    const QImage fuenf = feld(3);
    // A pass: seat 2 gets its cross, the highest bidder keeps his number.
    tisch.Anzeige()->GebotZeigen(99, 2);
    EXPECT_EQ(maler.GebotsZeichen[2], "X");
    EXPECT_NE(feld(2), leer2);
    EXPECT_EQ(feld(3), fuenf);

    const TRechteck streifen = maler.G.HandStreifen();
    QPainter(&maler.Fenster)
        .fillRect(streifen.left, streifen.top, streifen.Breite(), streifen.Hoehe(), Qt::magenta);
    tisch.Anzeige()->HandBereichLeeren(4);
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
    EXPECT_EQ(tisch.StatusBox, tisch.Namen().SitzName(2) + " weist 50 und Stöck.");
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
    tisch.Anzeige()->SchlussstandZeichnen();
    ASSERT_NE(box(), leer);
    TKarte karte{};
    karte.Farbe = Herz;
    karte.Wert = As;
    // A card of an earlier trick leaves them standing; the third card of the last trick clears them.
    tisch.Spiel.KartenGespielt = 31;
    tisch.Anzeige()->KarteAufTischZeigen(2, karte);
    EXPECT_NE(box(), leer);
    tisch.Spiel.KartenGespielt = 35;
    tisch.Anzeige()->KarteAufTischZeigen(3, karte);
    EXPECT_EQ(box(), leer);
}

}  // namespace

// The doubling button "x2" of Sidi Barrani follows the status figures: the contract of the round
// (fixed here by hand) not doubled, and seat 1 to play the second or fourth card.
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
        TSidiGebot& k = sidi.Bietrunde.Der(tisch.Runde).Kontrakt;
        k = TSidiGebot{2, f.Punkte, Herz, f.Gedoppelt, f.Misere, 3};
        tisch.Spiel.AmZug = f.AmZug;
        tisch.Spiel.KartenGespielt = f.Karten;
        tisch.SetzeStatusBox("");
        tisch.Anzeige()->StatusZeileZeichnen();
        EXPECT_EQ(fenster->doppeln->isVisible(), f.Sichtbar) << f.Punkte << " " << f.AmZug << " " << f.Karten;
        if (f.Sichtbar) {
            EXPECT_EQ(tisch.StatusBox, "Doppeln mit Taste \"x2\" - Gebot:" + std::to_string(f.Punkte) +
                                           (f.Misere ? " Misère" : ""));
        }
    }
}

namespace {

// A new game takes the old game's standings and score panels off the table, however wide the
// standings box grew with long names.
TEST_F(TischFenster, NeuesSpielRaeumtStandUndPunktefelderAb) {
    fenster->Aktion("Differenzler1")->trigger();
    TTischMaler& maler = fenster->Maler;
    const auto sauber = [&](const TRechteck& r) {
        return maler.TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe()) ==
               maler.TischHintergrund().copy(r.left, r.top, r.Breite(), r.Hoehe());
    };
    tisch.Runde = 3;
    tisch.MatchStand = {{60, 24, 1000, 17}};
    tisch.Anzeige()->SchlussstandZeichnen();
    maler.PunktePanelZeichnen(60, 24);
    const TRechteck breit{StandBox.left, StandBox.top, maler.G.TischRechteck().left, StandBox.bottom};
    ASSERT_FALSE(sauber(breit));
    ASSERT_FALSE(sauber(maler.G.PunktePanel(1)));
    fenster->Aktion("Sticheansagen1")->trigger();
    EXPECT_TRUE(sauber(breit));
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(sauber(maler.G.PunktePanel(s))) << s;
}

// The Weis panel writes in yellow bold, though the table took no such face at its start.
TEST_F(TischFenster, DasWeisPanelSchreibtGelbUndFett) {
    fenster->WeisPanelZeigen(1, {}, "Ihr Weis: 20");
    ASSERT_TRUE(fenster->WeisPanel->isVisible());
    EXPECT_EQ(fenster->WeisText->text().toStdString(), "Ihr Weis: 20");
    EXPECT_EQ(fenster->WeisText->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_TRUE(fenster->WeisText->font().bold());
    EXPECT_EQ(fenster->WeisText->font().pointSize(), 14);
}

// A full trick and a finished round say what the table waits for; the automatic take-in and
// autoplay need no word.
TEST_F(TischFenster, HinweisSagtWoraufDerTischWartet) {
    fenster->Aktion("AlveraSchieber1")->trigger();
    QLabel* hinweis = fenster->TischHinweis;
    tisch.set_state(0, statusNimmvomtisch, true);
    fenster->HinweisNachfuehren();
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text().toStdString(), "Den Stich nehmen Sie mit einem Mausclick rein.");
    // Yellow bold writing, though the table took no such face at its start.
    EXPECT_EQ(hinweis->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_TRUE(hinweis->font().bold());
    EXPECT_EQ(hinweis->font().pointSize(), 12);
    fenster->Maus.Einstellungen.StichRechts = false;
    fenster->HinweisNachfuehren();
    EXPECT_EQ(hinweis->text().toStdString(),
              "Den Stich nehmen Sie durch Click auf die linke Maustaste rein.");
    // It stands beside the table, clear of the hand and of seat 1's Weis panel.
    EXPECT_LT(hinweis->geometry().bottom(), fenster->Maler.G.Platz(1).y);
    EXPECT_LT(hinweis->geometry().right(), fenster->Maler.G.TischRechteck().left);
    tisch.StichAutoRein = true;
    fenster->HinweisNachfuehren();
    EXPECT_FALSE(hinweis->isVisible());
    tisch.StichAutoRein = false;
    tisch.set_state(0, WarteAufGeben, true);
    tisch.WeiterAngefordert = true;
    fenster->HinweisNachfuehren();
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->text().startsWith("Weiterspielen?"));
    tisch.Autoplay1 = true;
    fenster->HinweisNachfuehren();
    EXPECT_FALSE(hinweis->isVisible());
    tisch.Autoplay1 = false;
    tisch.set_state(0, Im_Spiel, true);
    fenster->HinweisNachfuehren();
    EXPECT_FALSE(hinweis->isVisible());
}

// The trump windows stand at the table's top left and end above the hand; their captions are not
// cut, and the slalom window names both directions.
TEST_F(TischFenster, TrumpffensterUeberDerHandFreiUndMitGanzemTitel) {
    const QRect hand(fenster->Flaeche->mapToGlobal(QPoint(0, HandY - WeisMarkeHoehe)),
                     QSize(TischBreite, KartenHoehe + WeisMarkeHoehe));
    std::vector<std::string> gesehen;
    dialoge->answer = [&](QDialog& d) {
        gesehen.push_back(d.objectName().toStdString());
        // The window system's title bar (30 pixels allowed for) above the window's own area.
        const QRect mitRahmen = d.geometry().adjusted(0, -30, 0, 0);
        EXPECT_FALSE(mitRahmen.intersects(hand)) << d.objectName().toStdString();
        EXPECT_LE(d.geometry().left(), fenster->Flaeche->mapToGlobal(QPoint(10, 0)).x());
        const int titel = QFontMetrics(QApplication::font()).horizontalAdvance(d.windowTitle());
        EXPECT_GE(d.width(), titel + 100) << d.objectName().toStdString();
        if (d.objectName() == "Slalom1obeoderunde") {
            std::vector<std::string> texte;
            for (auto* l : d.findChildren<QLabel*>())
                if (!l->text().isEmpty()) texte.push_back(l->text().toStdString());
            EXPECT_EQ(texte, (std::vector<std::string>{"Slalom/o", "Slalom/u"}));
        }
        auto* knopf = d.findChild<QPushButton*>("BitBtn1");
        ASSERT_NE(knopf, nullptr);
        knopf->click();
    };
    std::array<int, FarbenAnzahl> vielfach{};
    for (int f = 0; f < 8; ++f) vielfach[f] = 1 + f / 2;  // every mode offered: the highest window
    fenster->Optionen.TrumpfVielfach = vielfach;
    tisch.set_state(0, TSchieber_1MachtVorhand, true);
    fenster->SchieberTrumpfMachenZeigen();
    fenster->SlalomObeOderUndeZeigen();
    fenster->DiffTrumpfenZeigen();
    EXPECT_EQ(gesehen,
              (std::vector<std::string>{"SchieberTrumpfMachen", "Slalom1obeoderunde", "DiffTrumpfen"}));
}

}  // namespace

namespace {

// The columns of the choice area where yellow is drawn (the numbers that may be chosen).
std::vector<int> GelbeSpalten(const QImage& bild) {
    std::vector<int> spalten;
    for (int x = WahlBereich.left; x < WahlBereich.right; ++x)
        for (int y = WahlBereich.top; y < WahlBereich.bottom; ++y) {
            const QColor c = bild.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80) {
                spalten.push_back(x);
                break;
            }
        }
    return spalten;
}

bool GelbIn(const std::vector<int>& spalten, int zelle) {
    const TRechteck c = WahlZelle(zelle);
    return std::any_of(spalten.begin(), spalten.end(), [&](int x) { return x >= c.left && x < c.right; });
}

// The chooser shows when the human is to bid, only from the next number up, every number inside
// the cell a click finds it in; his bid stays on his disc while the others bid.
TEST_F(TischFenster, StichelnWahlErscheintSofortUndTrifftDieZahl) {
    fenster->Aktion("Sticheansagen1")->trigger();
    TTischMaler& maler = fenster->Maler;
    TSticheln& st = tisch.Sticheln();
    st.Hoechstgebot = 4;
    st.Hoechstbietender = 2;
    st.Bieter = 1;
    tisch.set_state(0, bieten_1, true);
    fenster->WahlNachfuehren();
    auto gelb = GelbeSpalten(maler.Fenster);
    ASSERT_FALSE(gelb.empty());
    EXPECT_TRUE(GelbIn(gelb, 0));  // the pass
    EXPECT_FALSE(GelbIn(gelb, 3));
    EXPECT_TRUE(GelbIn(gelb, 5));
    for (int x : gelb) EXPECT_GE(WahlZelleBeiMaus({x, WahlBereich.top + 30}), 0) << "yellow at " << x;
    // A higher bid meanwhile: the lower numbers are no longer offered.
    st.Hoechstgebot = 6;
    fenster->WahlNachfuehren();
    gelb = GelbeSpalten(maler.Fenster);
    EXPECT_FALSE(GelbIn(gelb, 5));
    EXPECT_TRUE(GelbIn(gelb, 7));
    // His bid: the chooser goes, his disc stays through a repaint while the others bid.
    const TRechteck r = maler.G.SitzBildFelder[1];
    const auto scheibe = [&] { return maler.Fenster.copy(r.left, r.top, r.Breite(), r.Hoehe()); };
    const QImage leer = maler.TischHintergrund().copy(r.left, r.top, r.Breite(), r.Hoehe());
    tisch.MenschBietet(8);
    fenster->WahlNachfuehren();
    EXPECT_TRUE(GelbeSpalten(maler.Fenster).empty());
    EXPECT_NE(scheibe(), leer);
    tisch.set_state(0, Es_wird_geboten, true);
    maler.FormPaint();
    EXPECT_NE(scheibe(), leer);
}

}  // namespace

// The program's own entries reach the program; the competition's entry shows only while reports
// wait, and neither is disabled with a reason any more.
TEST_F(TischFenster, ProgramEntriesReachTheProgramAndTheCompetitionEntryShowsWhileReportsWait) {
    bool warten = false;
    std::vector<std::string> befehle;
    fenster->WettbewerbsResultateVorhanden = [&] { return warten; };
    fenster->ProgrammMenu = [&](const std::string& name) {
        befehle.push_back(name);
        return name == "Status1" || name == "WettbewerbsResultatemelden1";
    };
    auto* duzo = fenster->menuBar()->findChild<QMenu*>("Duzo1");
    ASSERT_NE(duzo, nullptr);
    QAction* melden = fenster->Aktion("WettbewerbsResultatemelden1");
    ASSERT_NE(melden, nullptr);
    emit duzo->aboutToShow();
    EXPECT_FALSE(melden->isVisible());
    warten = true;
    emit duzo->aboutToShow();
    EXPECT_TRUE(melden->isVisible());
    EXPECT_TRUE(melden->isEnabled());
    melden->trigger();
    QAction* status = fenster->Aktion("Status1");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isEnabled());
    status->trigger();
    EXPECT_EQ(befehle, (std::vector<std::string>{"WettbewerbsResultatemelden1", "Status1"}));
    EXPECT_TRUE(boxen->shown.empty());
}
