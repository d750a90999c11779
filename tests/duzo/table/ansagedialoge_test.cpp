// The human's decisions of the bidding and announcing kinds in the real window, offscreen: the
// Differenzler estimate field, the announcement window of the computer players and the menu item
// that tells them, the Differenzler trump window's refusal to close, and the Sticheln choosers
// clicked on the table. The table's timer is ticked by hand with a clock that moves per tick.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"
#include "duzo/table/diffansagen.h"
#include "duzo/table/tischfenster.h"
#include "duzo/table/trumpfdialog.h"
#include "duzo/table/weismarken.h"
#include "duzo/table/weiszustand.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"
#include "tests/duzo/table/fensterumgebung.h"

using namespace duzo;
using namespace duzo::table;

namespace {

class THandUhrUmgebung : public TFensterUmgebung {
  public:
    std::uint32_t Uhr = 1000;
    std::int32_t Samen = 5151;
    std::uint32_t TickZahl() override { return Uhr += 50; }
    void Schlafen(std::uint32_t ms) override { Uhr += ms; }
    void ZufallAusUhr() override { ZufallsStartwertSetzen(Samen++); }
    std::int32_t MinutenSeitJahresbeginn() override { return 777; }
    std::vector<std::string> Meldungen;
    std::vector<std::array<int, 3>> HandjassEntscheide;
    void MeldungSpeichern(const TSpielSituation&, const std::string& text) override {
        Meldungen.push_back(text);
    }
    void SendeHandjassEntscheid(int runde, int sitz, bool spielt) override {
        HandjassEntscheide.push_back({runde, sitz, spielt ? 1 : 0});
    }
    std::vector<std::string> WeisWahlWorte;
    void SendeWeisKartenWahl(const std::string& wort) override { WeisWahlWorte.push_back(wort); }
};

struct AnsageFenster : ::testing::Test {
    AnsageFenster() { FensterAnwendung(); }
    THandUhrUmgebung umg;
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
    }
    void TearDown() override {
        fenster.reset();
        platform::setDialogHandler(nullptr);
        platform::setMessageBoxHandler(nullptr);
    }
    // The kind started from its menu entry; the start's posted press runs at once.
    void Starten(const std::string& menu, std::int32_t samen) {
        GesagterWeis = -1;
        fenster->MenuBefehl(menu);
        ZufallsStartwertSetzen(samen);
        QCoreApplication::processEvents();
        if (tisch.Runde == 0) tisch.HButton1Click();
    }
    // Ticks by hand until the condition holds, taking tricks in and playing seat 1's first legal
    // card on the way; false when it never holds.
    int GesagterWeis = -1;
    template <class F>
    bool TickenBis(F bedingung, int max = 20000) {
        for (int i = 0; i < max; ++i) {
            tisch.BefehleAbarbeiten();
            if (bedingung()) return true;
            const byte s = tisch.TischStatus;
            if (s == statusNimmvomtisch || s == StatusNimmVomTisch_NachWeisen) tisch.StichReinKlick();
            if ((s == WeisWirdGezeigt || (s >= EinsWaehltWeiskarten && s <= EinsWaehltWeisHoehe)) &&
                fenster->Button8->isVisible())
                fenster->Button8Click();
            if (s == EinsIstDran) {
                // The Weis question: the top row, his best Weis.
                const auto zeilen = fenster->WeisListe->findChildren<QPushButton*>();
                if (zeilen.empty()) {
                    ADD_FAILURE() << "Weis question without rows";
                    return false;
                }
                GesagterWeis = zeilen.front()->text().toInt();
                QTest::mouseClick(zeilen.front(), Qt::LeftButton);
            }
            if (s == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
                for (int slot = 1; slot <= 9; ++slot)
                    if (!tisch.Spiel.Hand[1][slot].Gespielt &&
                        IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot)) {
                        tisch.MenschKarteWaehlen(slot);
                        break;
                    }
            if (!tisch.Timer1.Enabled && tisch.Warteschlange.empty()) tisch.Timer1Ein();
            tisch.Timer1Timer();
        }
        return bedingung();
    }
    void Tippen(const QString& text) {
        fenster->Edit2->clear();
        QTest::keyClicks(fenster->Edit2, text);
        QTest::keyClick(fenster->Edit2, Qt::Key_Return);
    }
};

TEST(DiffAnsagen, ListBeforeAndAfterTheFirstCard) {
    const std::array<std::string, 5> namen{"", "Sie", "Paula", "Hans", "Vreni"};
    const std::array<int, 5> ansagen{0, 40, 35, 50, 32};
    EXPECT_EQ(AnsagenListe(namen, ansagen, false), "Ansagen :\nPaula : 35, Hans : 50, Vreni : 32.");
    EXPECT_EQ(AnsagenListe(namen, ansagen, true),
              "Ansagen :\nSie : 40, Paula : 35, Hans : 50, Vreni : 32.\nInsgesamt angesagt : 157 Punkte.");
}

TEST(DiffAnsagen, FieldsMustAllBeWholeNumbers) {
    const struct {
        std::array<std::string, 5> felder;
        bool ok;
    } faelle[] = {
        {{"", "40", "35", " 50 ", "-3"}, true},
        {{"", "abc", "35", "50", "32"}, false},
        {{"", "40", "", "50", "32"}, false},
        {{"", "40", "35", "5.5", "32"}, false},
        {{"", "40", "35", "50", "99999999999"}, false},
    };
    for (const auto& f : faelle) {
        std::array<int, 5> ansagen{0, 1, 2, 3, 4};
        EXPECT_EQ(AnsagenFelderLesen(f.felder, ansagen), f.ok) << f.felder[1] << "|" << f.felder[3];
        const std::array<int, 5> erwartet =
            f.ok ? std::array<int, 5>{0, 40, 35, 50, -3} : std::array<int, 5>{0, 1, 2, 3, 4};
        EXPECT_EQ(ansagen, erwartet) << "a refused field changes nothing";
    }
}

TEST_F(AnsageFenster, DifferenzlerEstimateTypedIntoTheFieldStartsPlay) {
    umg.Einstellungen["Anzeige.C6"] = "0";
    Starten("Differenzler1", 31);
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == Warte_auf_Eingabe; }))
        << StatusName(tisch.TischStatus);
    tisch.Timer1Timer();
    ASSERT_TRUE(fenster->Edit2->isVisible());
    EXPECT_TRUE(fenster->Edit2->text().isEmpty());
    // The field shows in its large bold red face, though the table took none at its start.
    EXPECT_EQ(fenster->Edit2->font().pointSize(), 22);
    EXPECT_TRUE(fenster->Edit2->font().bold());
    EXPECT_EQ(fenster->Edit2->palette().color(QPalette::Text), QColor(Qt::red));

    for (const char* falsch : {"abc", "158", "-1", "12x"}) {
        Tippen(falsch);
        EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe) << falsch;
        EXPECT_EQ(tisch.StatusBox, "Fehleingabe.... Versuchen Sie es noch einmal !") << falsch;
        EXPECT_TRUE(fenster->Edit2->text().isEmpty()) << falsch;
        // The next tick keeps the field as the human left it.
        fenster->Edit2->setText("7");
        tisch.Timer1Timer();
        EXPECT_EQ(fenster->Edit2->text(), "7");
    }
    Tippen("  57 ");
    EXPECT_NE(tisch.TischStatus, Warte_auf_Eingabe);
    EXPECT_EQ(tisch.Diff().EigeneAnsage, 57);
    EXPECT_FALSE(fenster->Edit2->isVisible());
}

TEST_F(AnsageFenster, EstimateOutsideTheAdviceIsAskedAndCanBeCorrected) {
    Starten("Differenzler1", 32);
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == Warte_auf_Eingabe; }));
    tisch.Timer1Timer();
    tisch.Diff().EmpfohlenVon = 30;
    tisch.Diff().EmpfohlenBis = 60;
    boxen->answers = {false};
    Tippen("100");
    EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
    EXPECT_EQ(tisch.StatusBox, "Korrigieren Sie Ihre Ansage.");
    ASSERT_FALSE(boxen->shown.empty());
    EXPECT_EQ(boxen->shown.back().title, "Ihre Schätzung...");
    EXPECT_EQ(fenster->Edit2->selectedText(), "100");
    Tippen("45");
    EXPECT_EQ(tisch.Diff().EigeneAnsage, 45);
}

TEST_F(AnsageFenster, AnnouncementMenuTellsWhatTheStateAllows) {
    // Outside the Differenzler: what the item is for.
    Starten("Sticheansagen1", 33);
    fenster->MenuBefehl("Ansagen1");
    ASSERT_FALSE(boxen->shown.empty());
    EXPECT_EQ(boxen->shown.back().title, "Ansagen der Compis");

    Starten("Differenzler1", 34);
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == Warte_auf_Eingabe; }));
    for (int s = 2; s <= 4; ++s) tisch.Diff().Ansage[s] = 30 + s;
    fenster->MenuBefehl("Ansagen1");
    EXPECT_EQ(boxen->shown.back().title, "Ansagen");
    EXPECT_EQ(boxen->shown.back().text.find("Insgesamt"), std::string::npos);
    EXPECT_NE(boxen->shown.back().text.find(": 34."), std::string::npos);

    // In the tournament mode only before the first card, and only by switching to training.
    tisch.Spielmodus = 1;
    boxen->answers = {false};
    const auto vorher = boxen->shown.size();
    fenster->MenuBefehl("Ansagen1");
    ASSERT_EQ(boxen->shown.size(), vorher + 1);
    EXPECT_EQ(boxen->shown.back().title, "Umschalten???");
    EXPECT_EQ(tisch.Spielmodus, 1);
    boxen->answers = {true};
    fenster->MenuBefehl("Ansagen1");
    EXPECT_EQ(tisch.Spielmodus, 2);
    EXPECT_EQ(boxen->shown.back().title, "Ansagen");

    // After the first card seat 1 is listed with the sum.
    Tippen("40");
    ASSERT_TRUE(TickenBis([&] { return tisch.Spiel.KartenGespielt > 0; }));
    fenster->MenuBefehl("Ansagen1");
    EXPECT_NE(boxen->shown.back().text.find("Insgesamt angesagt : " + std::to_string(40 + 32 + 33 + 34)),
              std::string::npos)
        << boxen->shown.back().text;
    tisch.Spielmodus = 1;
    fenster->MenuBefehl("Ansagen1");
    EXPECT_EQ(boxen->shown.back().title, "Kein Zugriff");
}

TEST_F(AnsageFenster, OwnDealLetsTheHumanSetTheComputersAnnouncements) {
    umg.Einstellungen["Einstellungen.Rgroup"] = "2";
    Starten("Differenzler1", 35);
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == Warte_auf_Eingabe; }));
    tisch.Timer1Timer();
    tisch.Diff().Ansage[1] = 44;
    fenster->Edit2->setText("12");
    int fehler = 0;
    dialoge->answer = [&](QDialog& d) {
        ASSERT_EQ(d.objectName(), "DifferenzlerAnsagen");
        auto* tip = d.findChild<QPushButton*>("Tip");
        auto* ok = d.findChild<QPushButton*>("OK");
        auto* eins = d.findChild<QLineEdit*>("Edit1");
        auto* drei = d.findChild<QLineEdit*>("Edit3");
        ASSERT_TRUE(tip && ok && eins && drei);
        EXPECT_EQ(eins->text(), "12");
        drei->setText("abc");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        fehler = static_cast<int>(boxen->shown.size());
        EXPECT_EQ(boxen->shown.back().text, "Geben Sie korrekte Werte ein....");
        drei->setText("61");
        QTest::mouseClick(tip, Qt::LeftButton);
        EXPECT_EQ(eins->text(), "44");
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    boxen->answers = {true};
    fenster->MenuBefehl("Ansagen1");
    EXPECT_EQ(dialoge->shown, 1);
    EXPECT_GT(fehler, 0);
    EXPECT_EQ(tisch.Diff().Ansage[3], 61);
    EXPECT_EQ(tisch.Diff().Ansage[1], 44);
    EXPECT_EQ(fenster->Edit2->text(), "44");
}

TEST_F(AnsageFenster, DifferenzlerTrumpWindowStaysUntilASuitIsChosen) {
    dialoge->answer = [&](QDialog& d) {
        ASSERT_EQ(d.objectName(), "DiffTrumpfen");
        EXPECT_EQ(d.windowTitle(), "Trumpf machen");
        d.close();
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(boxen->shown.empty());
        EXPECT_EQ(boxen->shown.back().text, "Sie müssen einen Trumpf auswählen.");
        QTest::mouseClick(d.findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    };
    TDiffTrumpfen d;
    EXPECT_EQ(platform::execDialog(d), 1);
    EXPECT_EQ(d.Wahl, Kreuz);
    // At the program's end (state Fertig) it may go without a choice.
    TDiffTrumpfen ende;
    ende.SchliessenImmerErlaubt = true;
    dialoge->answer = [](QDialog& d) { d.close(); };
    EXPECT_EQ(platform::execDialog(ende), QDialog::Rejected);
    EXPECT_EQ(ende.Wahl, leer);
}

TEST_F(AnsageFenster, StichelnBidTrumpAndAnnouncementByClicksOnTheChoosers) {
    const auto zelle = [](int n) { return QPoint(42 + 30 * n + 10, 300); };
    bool geboten = false, getrumpft = false, angesagt = false;
    for (int samen = 40; samen < 60 && !(geboten && angesagt && getrumpft); ++samen) {
        Starten("Sticheansagen1", samen);
        for (int schritt = 0; schritt < 400; ++schritt) {
            if (!TickenBis(
                    [&] {
                        const byte s = tisch.TischStatus;
                        return s == bieten_1 || s == trumpfe_1 || s == sage_1 ||
                               (s == Im_Spiel && tisch.Spiel.KartenGespielt > 0) || tisch.WeiterAngefordert;
                    },
                    3000))
                break;
            const byte s = tisch.TischStatus;
            if (s == bieten_1) {
                // The lowest number above the high bid; once that won, pass to hear the others.
                const int n = tisch.Sticheln().Hoechstgebot + 1;
                if (n > 9 || geboten) {
                    QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, zelle(0));
                } else {
                    QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, zelle(n));
                    EXPECT_EQ(tisch.Sticheln().Hoechstgebot, n);
                    EXPECT_EQ(tisch.Sticheln().Hoechstbietender, 1);
                    geboten = true;
                }
                EXPECT_NE(tisch.TischStatus, bieten_1);
            } else if (s == trumpfe_1) {
                // The circle of Kreuz: x band 161..200, centre 180, 290.
                QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, QPoint(180, 290));
                EXPECT_EQ(tisch.Spiel.Trumpf, Kreuz);
                getrumpft = true;
            } else if (s == sage_1) {
                const int verboten = tisch.Sticheln().RestAnsage;
                if (verboten >= 0 && verboten <= 9) {
                    QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, zelle(verboten));
                    EXPECT_EQ(tisch.TischStatus, sage_1) << "the forbidden number is refused";
                }
                const int n = verboten == 2 ? 3 : 2;
                QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, zelle(n));
                EXPECT_EQ(tisch.Sticheln().SticheAnsagen[1], n);
                EXPECT_NE(tisch.TischStatus, sage_1);
                angesagt = true;
            } else {
                break;
            }
        }
    }
    EXPECT_TRUE(geboten);
    EXPECT_TRUE(angesagt);
    EXPECT_TRUE(getrumpft);
}

TEST_F(AnsageFenster, HandjassButtonsSendTheDecisionAndHide) {
    Starten("N21er1", 61);
    auto* ja = fenster->findChild<QPushButton*>("handjassbutton");
    auto* nein = fenster->findChild<QPushButton*>("handjassnein");
    ASSERT_TRUE(ja && nein);
    EXPECT_FALSE(ja->isVisible());
    EXPECT_EQ(ja->text(), "Ich spiele mit");
    EXPECT_EQ(nein->text(), "...nicht mit");
    tisch.Entscheidungen().HandjassKnoepfeZeigen(true);
    ASSERT_TRUE(ja->isVisible() && nein->isVisible());
    // Outside the decision phase a click hides the buttons and answers nothing.
    QTest::mouseClick(nein, Qt::LeftButton);
    EXPECT_FALSE(ja->isVisible());
    EXPECT_FALSE(nein->isVisible());
    EXPECT_TRUE(umg.HandjassEntscheide.empty());
    // Asked in the phase, the click is his answer for this round.
    tisch.set_state(0, static_cast<status>(HandjassJA1 + (1 - tisch.Spiel.AmZug + 4) % 4), true);
    tisch.Entscheidungen().HandjassKnoepfeZeigen(true);
    QTest::mouseClick(ja, Qt::LeftButton);
    EXPECT_FALSE(ja->isVisible());
    ASSERT_EQ(umg.HandjassEntscheide.size(), 1u);
    EXPECT_EQ(umg.HandjassEntscheide[0], (std::array<int, 3>{tisch.Runde, 1, 1}));
}

TEST_F(AnsageFenster, RefusedCardExplanationGoesToTheMessageLogToo) {
    Starten("Differenzler1", 62);
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == Warte_auf_Eingabe; }));
    ASSERT_TRUE(tisch.SchaetzungEingeben(40));
    fenster->Maus.RegelErklaeren(1);
    ASSERT_EQ(umg.Meldungen.size(), 1u);
    ASSERT_FALSE(boxen->shown.empty());
    EXPECT_EQ(boxen->shown.back().title, "Spielregel...");
    EXPECT_EQ(boxen->shown.back().text, umg.Meldungen[0]);
    // Switched off: neither the box nor the log.
    umg.Einstellungen["Anzeige.C5"] = "0";
    const auto boxenVorher = boxen->shown.size();
    fenster->Maus.RegelErklaeren(1);
    EXPECT_EQ(umg.Meldungen.size(), 1u);
    EXPECT_EQ(boxen->shown.size(), boxenVorher);
}

TEST_F(AnsageFenster, EntriesWithoutTheirWindowAreDisabledWithTheReason) {
    for (const auto& p : MenuBaum()) {
        const char* grund = MenuNichtVerfuegbar(p.Name);
        if (!grund) continue;
        QAction* a = fenster->Aktion(p.Name);
        ASSERT_NE(a, nullptr) << p.Name;
        EXPECT_FALSE(a->isEnabled()) << p.Name;
        EXPECT_EQ(a->toolTip().toStdString(), grund) << p.Name;
        // The shortcut of a hidden or disabled entry still answers, with the reason.
        const auto vorher = boxen->shown.size();
        fenster->MenuBefehl(p.Name);
        ASSERT_EQ(boxen->shown.size(), vorher + 1) << p.Name;
        EXPECT_EQ(boxen->shown.back().text, grund);
    }
    EXPECT_EQ(MenuNichtVerfuegbar("Ansagen1"), nullptr);
    EXPECT_EQ(MenuNichtVerfuegbar("Beenden2"), nullptr);
}

TEST_F(AnsageFenster, CardOrderSortsTheHandOnlyBeforeTheFirstCard) {
    Starten("Sticheansagen1", 63);
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == bieten_1; }));
    const auto reihe = [&] {
        std::vector<int> r;
        for (int s = 1; s <= 9; ++s)
            r.push_back(tisch.Spiel.Hand[1][s].Farbe * 10 + tisch.Spiel.Hand[1][s].Wert);
        return r;
    };
    fenster->MenuBefehl("As6");
    EXPECT_EQ(umg.Einstellungen["Einstellungen.Ordnung"], "AS6");
    EXPECT_TRUE(fenster->Aktion("As6")->isChecked());
    const auto as6 = reihe();
    fenster->MenuBefehl("N6As");
    EXPECT_EQ(umg.Einstellungen["Einstellungen.Ordnung"], "N6AS");
    EXPECT_NE(reihe(), as6);
    // Once a card of the round lies on the table only the check mark moves.
    tisch.Spiel.KartenGespielt = 1;
    const auto vorher = reihe();
    fenster->MenuBefehl("As6");
    EXPECT_EQ(reihe(), vorher);
    EXPECT_EQ(umg.Einstellungen["Einstellungen.Ordnung"], "AS6");
}

TEST_F(AnsageFenster, RearrangingWindowsAnsweredNoStillBringsThemForward) {
    tisch.Warteschlange.clear();
    boxen->answers = {false};
    fenster->MenuBefehl("Fensterneuanordnen1");
    ASSERT_FALSE(boxen->shown.empty());
    EXPECT_NE(
        boxen->shown.back().text.find("Willst du alle momentan von Duzo verwalteten Fenster neu anordnen?"),
        std::string::npos);
    ASSERT_EQ(tisch.Warteschlange.size(), 1u);
    EXPECT_EQ(tisch.Warteschlange.front().Befehl, 14);
}

TEST(WeisMeldungen, FirstTrickSingleAndTeamForm) {
    // Seat 2 leads: seat 2 has 50, seat 3 has 20, seat 1 (the human) 100, seat 4 (seat 2's partner) 20.
    ProSitz<std::int32_t> punkte{};
    punkte[1] = 100;
    punkte[2] = 50;
    punkte[3] = 20;
    punkte[4] = 20;
    const auto sitze = [](const std::vector<TWeisMeldung>& m) {
        std::vector<std::pair<int, int>> r;
        for (const auto& e : m) r.emplace_back(e.Sitz, e.Punkte);
        return r;
    };
    using V = std::vector<std::pair<int, int>>;
    // Single form: the 20s after the 50 show nothing.
    EXPECT_EQ(sitze(WeisMeldungenErsterStich(punkte, 100, 2, 4, false)), (V{{2, 50}, {1, 100}}));
    // Team form: seat 4 still shows its 20 since its partner holds the best so far.
    EXPECT_EQ(sitze(WeisMeldungenErsterStich(punkte, 100, 2, 3, true)), (V{{2, 50}, {3, 20}, {4, 20}}));
    // Only the cards played so far announce; the human's choice of 0 shows nothing.
    EXPECT_EQ(sitze(WeisMeldungenErsterStich(punkte, 0, 1, 1, false)), V{});
    EXPECT_EQ(sitze(WeisMeldungenErsterStich(punkte, 100, 1, 1, false)), (V{{1, 100}}));
}

TEST_F(AnsageFenster, RedSquareShowsTheAnnouncedPointsBesideTheSeat) {
    dialoge->answer = [](QDialog& d) {
        if (auto* b = d.findChild<QPushButton*>("BitBtn1")) QTest::mouseClick(b, Qt::LeftButton);
    };
    bool gesehen = false;
    for (int samen = 70; samen < 90 && !gesehen; ++samen) {
        Starten("AlveraSchieber1", samen);
        TickenBis([&] {
            fenster->Pumpen();
            if (fenster->Maler.WeisPanelRechteck.has_value()) return true;
            return tisch.Spiel.StichNr > 1 || tisch.WeiterAngefordert;
        });
        if (!fenster->Maler.WeisPanelRechteck.has_value()) continue;
        gesehen = true;
        TSpielSituation kopie = tisch.Spiel;
        ProSitz<std::int32_t> punkte{}, schluessel{};
        WeiseErmitteln(kopie, tisch.RegelnAktuell(), false, tisch.Regeln.VierlingeExtra, punkte, true,
                       schluessel);
        const auto m =
            WeisMeldungenErsterStich(punkte, GesagterWeis >= 0 ? GesagterWeis : punkte[1],
                                     tisch.Spiel.AktStich.Ausspieler, tisch.Spiel.KartenGespielt, true);
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(fenster->Maler.WeisPanelText, std::to_string(m.back().Punkte));
        const TPunkt ort = fenster->Maus.Geometrie.Platz(m.back().Sitz);
        const int links = m.back().Sitz == 1 || m.back().Sitz == 4 ? ort.x - 120 : ort.x + 130;
        EXPECT_EQ(*fenster->Maler.WeisPanelRechteck, (TRechteck{links, ort.y, links + 70, ort.y + 70}));
        // It goes with the first trick.
        ASSERT_TRUE(TickenBis([&] { return tisch.Spiel.StichNr > 1; }));
        fenster->Pumpen();
        EXPECT_FALSE(fenster->Maler.WeisPanelRechteck.has_value());
    }
    EXPECT_TRUE(gesehen);
}

// Handjass and Misère Molotow ask the human for his Weis when he is first to play in the first
// trick, and show each seat's announced Weis beside it, as the Schieber does.
TEST_F(AnsageFenster, WeisQuestionAndRedSquareInTheSingleWeisKinds) {
    for (const char* menu : {"N21er1", "Einzeln1"}) {
        bool gefragt = false, gezeigt = false;
        for (int samen = 1; samen < 80 && !(gefragt && gezeigt); ++samen) {
            Starten(menu, samen);
            tisch.ExpressWeis = false;
            auto* ja = fenster->findChild<QPushButton*>("handjassbutton");
            TickenBis([&] {
                fenster->Pumpen();
                if (ja && ja->isVisible()) QTest::mouseClick(ja, Qt::LeftButton);
                gezeigt |= fenster->Maler.WeisPanelRechteck.has_value();
                if (tisch.TischStatus == EinsIstDran) return true;
                return tisch.Spiel.StichNr > 1 || tisch.WeiterAngefordert;
            });
            if (tisch.TischStatus != EinsIstDran) continue;
            gefragt = true;
            // The table waits for his row of the value list: his best Weis first.
            ASSERT_TRUE(fenster->WeisListe->isVisible());
            const auto zeilen = fenster->WeisListe->findChildren<QPushButton*>();
            ASSERT_GE(zeilen.size(), 2u);
            EXPECT_EQ(zeilen.front()->text().toInt(), tisch.AnsagbareWeise[0]) << menu;
            tisch.Timer1Timer();
            EXPECT_EQ(tisch.TischStatus, EinsIstDran);
            QTest::mouseClick(zeilen.front(), Qt::LeftButton);
            EXPECT_EQ(tisch.TischStatus, EinsHatWeisHoeheGewaehlt);
            // His card announces the chosen value in the red square.
            ASSERT_TRUE(TickenBis([&] {
                fenster->Pumpen();
                return tisch.TischKarten[1].Gespielt || tisch.Spiel.StichNr > 1;
            }));
            fenster->Pumpen();
            if (tisch.Spiel.StichNr == 1) {
                EXPECT_TRUE(fenster->Maler.WeisPanelRechteck.has_value()) << menu << " " << samen;
                EXPECT_EQ(fenster->Maler.WeisPanelText, std::to_string(tisch.AnsagbareWeise[0])) << menu;
            }
        }
        EXPECT_TRUE(gefragt) << menu;
        EXPECT_TRUE(gezeigt) << menu;
    }
}

TEST(WeisFrage, RowsOfTheValueList) {
    // A six-card sequence: 150, 100, 50 and 20 can be said, and 0.
    const std::int32_t sechs[8] = {150, 100, 50, 20, 0, 0, 0, 0};
    EXPECT_EQ(WeisWerteZeilen(sechs, 8, 0, false), (std::vector<int>{150, 100, 50, 20, 0}));
    // After another seat announced 50 (single form) only what reaches it.
    EXPECT_EQ(WeisWerteZeilen(sechs, 8, 50, false), (std::vector<int>{150, 100, 50, 0}));
    // Still useful to the partner: every value.
    EXPECT_EQ(WeisWerteZeilen(sechs, 8, 200, true), (std::vector<int>{150, 100, 50, 20, 0}));
    EXPECT_EQ(WeisWerteZeilen(sechs, 8, 200, false), (std::vector<int>{0}));
    // Rows of 38 pixels from y 5; only 5..35 inside a row counts.
    const struct {
        int y, zeile;
    } faelle[] = {{4, 0}, {9, 0}, {10, 1}, {40, 1}, {41, 0}, {48, 2}, {78, 2}, {79, 0}};
    for (const auto& f : faelle) EXPECT_EQ(WeisZeileBeiMaus(f.y), f.zeile) << f.y;
}

TEST_F(AnsageFenster, WeisQuestionBeforeTheFirstCardOffersTheHandsValues) {
    bool gefragt = false;
    for (int samen = 90; samen < 130 && !gefragt; ++samen) {
        Starten("N21er1", samen);
        tisch.ExpressWeis = false;  // the spoken Weis asks
        TickenBis([&] {
            fenster->Pumpen();
            if (tisch.TischStatus == EinsIstDran) return true;
            return tisch.Spiel.KartenGespielt >= 4 || tisch.WeiterAngefordert;
        });
        if (tisch.TischStatus != EinsIstDran) continue;
        gefragt = true;
        ASSERT_TRUE(fenster->WeisListe->isVisible());
        const auto zeilen = fenster->WeisListe->findChildren<QPushButton*>();
        ASSERT_GE(zeilen.size(), 2u);
        EXPECT_EQ(zeilen.back()->text(), "0");
        for (qsizetype i = 0; i + 1 < zeilen.size(); ++i) {
            EXPECT_GT(zeilen[i]->text().toInt(), zeilen[i + 1]->text().toInt());
            EXPECT_EQ(zeilen[i]->geometry().top(), static_cast<int>(i) * 38 + 5);
        }
        // The table waits for the answer.
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, EinsIstDran);
        // "0": nothing is announced for him and play goes on.
        QTest::mouseClick(zeilen.back(), Qt::LeftButton);
        EXPECT_FALSE(fenster->WeisListe->isVisible());
        EXPECT_EQ(tisch.TischStatus, EinsHatWeisHoeheGewaehlt);
        ASSERT_TRUE(TickenBis([&] {
            fenster->Pumpen();
            return tisch.Spiel.KartenGespielt >= 1 && tisch.TischKarten[1].Gespielt;
        }));
        fenster->Pumpen();
        if (fenster->Maler.WeisPanelRechteck.has_value()) {
            EXPECT_NE(fenster->Maler.WeisPanelRechteck->left, fenster->Maus.Geometrie.Platz(1).x - 120);
        }
    }
    EXPECT_TRUE(gefragt);
}

TEST_F(AnsageFenster, ExpressWeisMarksArePreselectedToggledAndRefused) {
    bool geprueft = false;
    for (int samen = 90; samen < 190 && !geprueft; ++samen) {
        Starten("N21er1", samen);
        tisch.ExpressWeis = true;
        fenster->Optionen.WeisenABWahl = 1;
        fenster->Optionen.WeisenAUSWahl = 0;
        TickenBis([&] {
            fenster->Pumpen();
            return tisch.WeisMarkenGesetzt || tisch.Spiel.KartenGespielt >= 4 || tisch.WeiterAngefordert;
        });
        if (!tisch.WeisMarkenGesetzt || tisch.TischStatus != Im_Spiel || tisch.Spiel.AmZug != 1) continue;
        const auto ganz =
            WeisAusMarken(tisch.Spiel, tisch.RegelnAktuell(), tisch.Regeln.VierlingeExtra, nullptr);
        int fremd = 0, erlaubt = 0;
        for (int slot = 1; slot <= 9; ++slot) {
            if (tisch.Spiel.Hand[1][slot].Gespielt) continue;
            if (!ganz.InWeis[slot]) fremd = slot;
            if (!erlaubt && IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot)) erlaubt = slot;
        }
        if (ganz.Punkte == 0 || !fremd || !erlaubt) continue;
        geprueft = true;
        // His best Weis is preselected and raised on the table.
        for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(tisch.WeisMarken[slot], ganz.InWeis[slot]) << slot;
        // A right click on the visible part of a card outside it marks it; a second one takes it
        // back; a third marks it again.
        const int x = 70 * fremd - 5;
        const auto& karte = tisch.Spiel.Hand[1][fremd];
        const std::string paar{static_cast<char>('0' + karte.Farbe), static_cast<char>('0' + karte.Wert)};
        const auto erzaehlt = [&] {
            // Each change is told to the other seats: one pair per marked card after "MWK".
            const std::string& w = umg.WeisWahlWorte.back();
            int markiert = 0;
            for (int slot = 1; slot <= 9; ++slot) markiert += tisch.WeisMarken[slot] ? 1 : 0;
            EXPECT_EQ(w.size(), 3u + 2u * static_cast<unsigned>(markiert)) << w;
            for (std::size_t i = 3; i + 1 < w.size(); i += 2)
                if (w.compare(i, 2, paar) == 0) return true;
            return false;
        };
        umg.WeisWahlWorte.clear();
        fenster->Maus.FormMouseDown(TMausTaste::Rechts, x, 400);
        EXPECT_TRUE(tisch.WeisMarken[fremd]);
        ASSERT_EQ(umg.WeisWahlWorte.size(), 1u);
        EXPECT_TRUE(erzaehlt());
        fenster->Maus.FormMouseDown(TMausTaste::Rechts, x, 400);
        EXPECT_FALSE(tisch.WeisMarken[fremd]);
        ASSERT_EQ(umg.WeisWahlWorte.size(), 2u);
        EXPECT_FALSE(erzaehlt());
        fenster->Maus.FormMouseDown(TMausTaste::Rechts, x, 400);
        ASSERT_TRUE(tisch.WeisMarken[fremd]);
        // Playing his card: the card outside any Weis is named, every mark is taken back and his
        // Weis no longer counts.
        boxen->shown.clear();
        tisch.MenschKarteWaehlen(erlaubt);
        ASSERT_EQ(boxen->shown.size(), 1u);
        const auto& k = tisch.Spiel.Hand[1][fremd];
        const auto namen = KartenNamenFuerSatz(1);
        EXPECT_NE(boxen->shown[0].text.find("Die folgenden Karten sind keine Weiskarten: \r\n" +
                                            namen.Trumpf[k.Farbe] + " " + namen.Rang[k.Wert]),
                  std::string::npos)
            << boxen->shown[0].text;
        for (int slot = 1; slot <= 9; ++slot) EXPECT_FALSE(tisch.WeisMarken[slot]) << slot;
        EXPECT_EQ(tisch.WeisPunkte[1], 0);
    }
    EXPECT_TRUE(geprueft);
}

// After the first trick: the human whose chosen Weis is not all he holds confirms its cards on
// the card panel (crossing out what he does not show; OK takes the closest passing choice), and
// the dialogue's answers appear one at a time as the table's ticks pass.
TEST_F(AnsageFenster, WeisCardPanelAndPacedDialogueAfterTheFirstTrick) {
    dialoge->answer = [](QDialog& d) {
        if (auto* b = d.findChild<QPushButton*>("BitBtn1")) QTest::mouseClick(b, Qt::LeftButton);
    };
    const struct {
        const char* name;
        const char* sitz2;      // seat 2's hand
        status panel;           // the panel's state
        std::vector<int> aus;   // panel cards he crosses out
        int punkte;             // seat 1's credited Weis (before the trump factor)
        std::size_t antworten;  // answers of the dialogue
    } faelle[] = {
        {"a fifty of seat 2 too: the height step asks first",
         "H6 H7 H8 H9 KA",
         EinsWaehltWeisHoehe,
         {4, 5, 6},
         50,
         2},
        {"his Weis alone: shown as he leaves it", "H6 H8 H10 HD KA", EinsWaehltWeiskarten, {}, 70, 0},
        {"the fifty crossed out where fifty was said: it comes back",
         "H6 H8 H10 HD KA",
         EinsWaehltWeiskarten,
         {0, 1},
         70,
         0},
    };
    for (const auto& f : faelle) {
        Starten("AlveraSchieber1", 61);
        tisch.ExpressWeis = false;
        ASSERT_TRUE(TickenBis([&] { return tisch.KartenGegeben && tisch.Spiel.Trumpf <= 3; })) << f.name;
        // Seat 1 leads and holds fifty in Ecken (top Dame) and twenty in Kreuz; Schaufel is trump.
        tisch.Spiel = regeltest::Runde(
            Schaufel, {"E9 E10 EB ED K6 K7 K8 S6 HA", f.sitz2, "S9 E6 K10", "S10 E7 KB"}, 1, AlveraSchieber);
        ++tisch.RundenStartZeit;  // a round of its own for the window's Weis steps
        tisch.set_state(1, Im_Spiel);
        ASSERT_TRUE(fenster->WeisFrageStellen()) << f.name;
        auto* fuenfzig = fenster->WeisListe->findChild<QPushButton*>("WeisWert50");
        ASSERT_NE(fuenfzig, nullptr);
        QTest::mouseClick(fuenfzig, Qt::LeftButton);
        // The first trick lies on the table: each seat's last card.
        for (int s = 1; s <= 4; ++s)
            for (int slot = 9; slot >= 1; --slot)
                if (!tisch.Spiel.Hand[s][slot].Gespielt) {
                    tisch.Spiel.Hand[s][slot].Gespielt = 1;
                    break;
                }
        tisch.Spiel.KartenGespielt = 4;
        tisch.Spiel.Stiche[1].Ausspieler = 1;
        tisch.WeisAnzeigeVorbereiten();
        tisch.set_state(1, WeisAnzeige);
        tisch.Timer1Ein();
        // Each answer takes the Weis square beside its seat in place of the one before: the
        // answers shown so far are counted by the square's changes.
        std::size_t antworten = 0;
        std::optional<TRechteck> ort;
        std::string text;
        const auto sichtbar = [&] {
            const auto& m = fenster->Maler;
            if (m.WeisPanelRechteck && (m.WeisPanelRechteck != ort || m.WeisPanelText != text)) ++antworten;
            ort = m.WeisPanelRechteck;
            text = m.WeisPanelText;
            return antworten;
        };
        tisch.Timer1Timer();
        ASSERT_EQ(tisch.TischStatus, f.panel) << f.name;
        EXPECT_FALSE(tisch.Timer1.Enabled) << "the panel waits for OK";
        EXPECT_FALSE(fenster->Maler.WeisPanelRechteck) << f.name;
        ASSERT_TRUE(fenster->WeisPanel->isVisible() && fenster->Button8->isVisible());
        const auto karten = [&] { return fenster->WeisPanel->findChildren<QLabel*>("WeisKarte"); };
        ASSERT_EQ(karten().size(), 7);
        for (int i : f.aus)
            QTest::mouseClick(fenster->WeisPanel, Qt::LeftButton, {}, QPoint(i * 55 + 30, 30));
        // A click between two cards changes nothing.
        QTest::mouseClick(fenster->WeisPanel, Qt::LeftButton, {}, QPoint(55 + 5 + 50, 30));
        int gestrichen = 0;
        for (auto* k : karten()) gestrichen += k->accessibleName() == "gestrichen" ? 1 : 0;
        EXPECT_EQ(gestrichen, static_cast<int>(f.aus.size())) << f.name;
        QTest::mouseClick(fenster->Button8, Qt::LeftButton);
        EXPECT_TRUE(tisch.WeisKartenBestaetigt);
        EXPECT_EQ(tisch.TischStatus, WeisAnzeige);
        // The dialogue: never more than one new answer a tick, and ticks between two answers.
        std::size_t zuletzt = 0;
        int ruhig = 0;
        for (int i = 0; i < 400 && tisch.TischStatus == WeisAnzeige; ++i) {
            tisch.Timer1Timer();
            if (tisch.TischStatus != WeisAnzeige) break;
            const std::size_t jetzt = sichtbar();
            EXPECT_LE(jetzt, zuletzt + 1) << f.name;
            if (jetzt == zuletzt && jetzt > 0) ++ruhig;
            zuletzt = jetzt;
        }
        EXPECT_NE(tisch.TischStatus, WeisAnzeige) << f.name;
        EXPECT_EQ(zuletzt, f.antworten) << f.name;
        if (f.antworten > 1) {
            EXPECT_GT(ruhig, 0) << f.name;
        }
        EXPECT_EQ(tisch.WeisAnzeigePunkte[1], f.punkte * tisch.Regeln.Bewertung(Schaufel)) << f.name;
    }
}

}  // namespace
