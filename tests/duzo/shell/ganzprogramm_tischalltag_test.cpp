// The table as a player meets it, in the whole program: the words of the German cards in the table's
// texts and a card set kept over a restart, a click on the Weis panel taking the trick, the hint out
// of the trick history's way and saying whose turn it is, the settings beside the table, the start
// panel's keys and rows, the places the user gives the decision windows, and the start's pictures
// kept over a restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/dateiersetzen.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/table/coiffeurfenster.h"
#include "duzo/table/einstellungenform.h"
#include "duzo/table/schiebereinstellungen.h"
#include "duzo/table/sidibietfenster.h"
#include "duzo/table/tipptext.h"
#include "duzo/table/turnierfenster.h"
#include "platform/screen.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

const std::array<const char*, 6> kFranzoesisch = {"Herz", "Ecken", "Kreuz", "Schaufel", "Bauer", "Dame"};
const std::array<const char*, 4> kDeutsch = {"Schellen", "Schilten", "Rosen", "Eichel"};

bool Enthaelt(const std::string& text, const char* wort) {
    return text.find(wort) != std::string::npos;
}

class GanzprogrammTischAlltag : public TGanzesProgrammBasis {
  protected:
    void Neustart() {
        Einzelstart.EinzelstartFreigeben();
        ASSERT_EQ(Einzelstart.EinzelstartPruefen(*Kommandozeile, common::ProgrammDatei()),
                  TEinzelstart::Weiter);
        P = std::make_unique<TProgramm>();
        ProgrammAufbauen(*P, *Kommandozeile, Einzelstart);
        P->Fenster->show();
    }
};

// ------------------------------------------------------------------ the German cards' words

struct TTextFall {
    const char* Menu;
    const char* Merkmal;  // a part of the status text that names a suit
    bool Autoplay;        // the computer plays seat 1; else the named player as the human
};

void PrintTo(const TTextFall& f, std::ostream* os) {
    *os << f.Menu;
}

class GanzprogrammDeutscheKarten : public GanzprogrammTischAlltag,
                                   public ::testing::WithParamInterface<TTextFall> {};

TEST_P(GanzprogrammDeutscheKarten, DieTexteDesTischesNennenDieKartenDesSatzes) {
    // His trump in the Schieber: Ecken, Schilten in the German cards.
    Antworten["SchieberTrumpfMachen"] = [](QDialog& d) { d.findChild<QPushButton*>("BitBtn2")->click(); };
    P->TischFenster->MenuBefehl("DeutscheKarten1");
    if (GetParam().Autoplay)
        MitAutoplayStarten(GetParam().Menu);
    else
        AmStartPanelStarten(GetParam().Menu);
    TTisch& tisch = P->Form->Tisch;
    std::string gesehen;
    SpielenBis([&] {
        const std::string& t = tisch.StatusBox;
        const auto in = [&](const char* w) { return Enthaelt(t, w); };
        const bool farbe = std::any_of(kDeutsch.begin(), kDeutsch.end(), in) ||
                           std::any_of(kFranzoesisch.begin(), kFranzoesisch.end(), in);
        if (Enthaelt(t, GetParam().Merkmal) && farbe) gesehen = t;
        // The Differenzler waits for his estimate.
        return !gesehen.empty() || (tisch.Modus == Differenzler && tisch.TischStatus == Warte_auf_Eingabe);
    });
    ASSERT_FALSE(gesehen.empty()) << "no status text with \"" << GetParam().Merkmal
                                  << "\" and a suit: " << tisch.StatusBox;
    for (const char* wort : kFranzoesisch) EXPECT_FALSE(Enthaelt(gesehen, wort)) << gesehen;
}

INSTANTIATE_TEST_SUITE_P(Arten, GanzprogrammDeutscheKarten,
                         ::testing::Values(TTextFall{"AlveraSchieber1", " macht ", false},
                                           TTextFall{"Sticheansagen1", " Trumpf.", true},
                                           TTextFall{"Differenzler1", "Trumpf liegt bei", false}));

TEST_F(GanzprogrammTischAlltag, SidiBietfensterNenntDieFarbenDesSatzes) {
    P->TischFenster->MenuBefehl("DeutscheKarten1");
    AmStartPanelStarten("SidiBarranimitMisere1");
    TTisch& tisch = P->Form->Tisch;
    table::TSidiBietFenster* f = nullptr;
    SpielenBis([&] {
        f = P->TischFenster->SidiRolle->Fenster();
        return tisch.TischStatus == SidiBarraniTr && f && f->isVisible();
    });
    ASSERT_NE(f, nullptr);
    const auto knoepfe = [&] {
        std::array<std::string, 4> t;
        for (int i = 0; i < 4; ++i)
            t[i] = f->Knopf(("trumpf" + std::to_string(i)).c_str())->text().toStdString();
        return t;
    };
    const std::array<std::string, 4> deutsch = {"Schellen", "Schilten", "Rosen", "Eichel"};
    EXPECT_EQ(knoepfe(), deutsch);
    // A bid as the window draws it.
    TSidiGebot gebot;
    gebot.Trumpf = Ecken;
    gebot.Punkte = 80;
    EXPECT_EQ(SidiGebotText(gebot, tisch.KartenNamen), "Schilten 80");
    // The set switched while the window is open: its buttons follow.
    P->TischFenster->MenuBefehl("FranzsischeKarten1");
    ASSERT_EQ(P->TischFenster->SidiRolle->Fenster(), f);
    EXPECT_EQ(knoepfe(), (std::array<std::string, 4>{"Herz", "Ecken", "Kreuz", "Schaufel"}));
    P->TischFenster->MenuBefehl("DeutscheKarten1");
    EXPECT_EQ(knoepfe(), deutsch);
}

TEST_F(GanzprogrammTischAlltag, DerKartensatzBleibtUeberDenNeustart) {
    P->TischFenster->MenuBefehl("DeutscheKarten1");
    // Spiel › Beenden ends the program, not the table inside its window.
    P->TischFenster->MenuBefehl("Beenden2");
    ASSERT_TRUE(P->Form->Geschlossen);
    P.reset();
    platform::ProcessMessages();
    Neustart();
    EXPECT_EQ(P->TischFenster->Maler.KartensatzNummer, 2);
    EXPECT_EQ(P->Form->Tisch.KartenNamen.Trumpf[Herz], "Schellen");
    EXPECT_TRUE(P->TischFenster->Menu.Von("DeutscheKarten1").Haken);
}

// ------------------------------------------------------------------ clicks and the hint

TEST_F(GanzprogrammTischAlltag, EinKlickAufsWeisPanelNimmtDenStich) {
    MitAutoplayStarten("AlveraSchieber1");
    TTisch& tisch = P->Form->Tisch;
    QWidget* panel = P->TischFenster->WeisPanel;
    bool geklickt = false;
    for (int i = 0; i < kSchrittGrenze && !geklickt && !MatchZuEnde(); ++i) {
        Schritt();
        if (tisch.TischStatus == StatusNimmVomTisch_NachWeisen && panel->isVisible()) {
            ASSERT_EQ(P->TischFenster->TischHinweis->text().toStdString(), "");  // autoplay says nothing
            const QPointF mitte(panel->width() / 2.0, panel->height() / 2.0);
            QMouseEvent klick(QEvent::MouseButtonPress, mitte, panel->mapToGlobal(mitte), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(panel, &klick);
            EXPECT_EQ(tisch.TischStatus, VomTischNehmen) << StatusName(tisch.TischStatus);
            geklickt = true;
        }
    }
    EXPECT_TRUE(geklickt) << "no Weis panel beside a trick waiting to be taken in";
}

TEST_F(GanzprogrammTischAlltag, DerHinweisSagtWerAmZugIstUndWeichtDemVerlauf) {
    AmStartPanelStarten("Schellenjass1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, Schellenjass);
    const auto folgtGefragt = [&] {
        const TSpielSituation& s = tisch.Spiel;
        return tisch.TischStatus == Im_Spiel && s.AmZug == 1 && s.KartenGespielt % 4 != 0 &&
               !P->Form->Timer1.Enabled();
    };
    SpielenBis(folgtGefragt);
    ASSERT_TRUE(folgtGefragt()) << StatusName(tisch.TischStatus);
    // Who led has led: the deal's word on it is gone.
    EXPECT_FALSE(Enthaelt(tisch.StatusBox, "Am Ausspiel")) << tisch.StatusBox;
    EXPECT_FALSE(Enthaelt(tisch.StatusBox, "Sie sind am Ausspiel")) << tisch.StatusBox;
    P->TischFenster->Pumpen();
    QLabel* hinweis = P->TischFenster->TischHinweis;
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text().toStdString(), table::AmZugText);

    P->TischFenster->MenuBefehl("Verlauf1");
    P->TischFenster->Pumpen();
    EXPECT_FALSE(hinweis->isVisible()) << "the hint lies over the trick history";
    P->TischFenster->MenuBefehl("Verlauf1");
    P->TischFenster->Pumpen();
    EXPECT_TRUE(hinweis->isVisible());
}

// ------------------------------------------------------------------ windows beside the table

TEST_F(GanzprogrammTischAlltag, EinstellungenLassenDenTischFrei) {
    table::TEinstellungenForm* offen = nullptr;
    bool modal = true;
    Antworten["EinstellungenForm"] = [&](QDialog& q) {
        offen = &dynamic_cast<table::TEinstellungenForm&>(q);
        modal = q.isModal() || QApplication::activeModalWidget() != nullptr;
    };
    P->TischFenster->MenuBefehl("zumSpiel1");
    ASSERT_NE(offen, nullptr);
    EXPECT_FALSE(modal);
    // The dialog stays open beside the table; the menu brings the same one forward.
    EXPECT_TRUE(offen->isVisible());
    P->TischFenster->MenuBefehl("zumSpiel1");
    const auto fenster = QApplication::topLevelWidgets();
    EXPECT_EQ(
        std::count_if(fenster.begin(), fenster.end(),
                      [](QWidget* w) { return dynamic_cast<table::TEinstellungenForm*>(w) != nullptr; }),
        1);
    // Its close stores what it holds.
    offen->Verteilung[2]->setChecked(true);
    offen->close();
    EXPECT_EQ(P->Form->OptionenIni->ReadInteger("Einstellungen", "Rgroup", 0), 2);
}

TEST_F(GanzprogrammTischAlltag, DieSchieberEinstellungenNennenIhreSeitenVerschieden) {
    std::vector<std::string> seiten;
    Antworten["Schiebereinstellungen"] = [&](QDialog& q) {
        auto& d = dynamic_cast<table::TSchiebereinstellungen&>(q);
        for (int i = 0; i < d.Seiten->count(); ++i) seiten.push_back(d.Seiten->tabText(i).toStdString());
        d.reject();
    };
    P->TischFenster->MenuBefehl("Turnierschiebereinstellungen1");
    ASSERT_EQ(seiten.size(), 6u);
    EXPECT_EQ(std::set<std::string>(seiten.begin(), seiten.end()).size(), 6u);
    EXPECT_EQ(seiten[0], "PartnerIn (1)");
    EXPECT_EQ(seiten[3], "GegnerInnen");
}

// ------------------------------------------------------------------ the start panel's keys and rows

TEST_F(GanzprogrammTischAlltag, MenuKuerzelWirkenAuchImNamensfeld) {
    Antworten["EinstellungenForm"] = [](QDialog& q) { q.reject(); };
    auto* panel = P->StartPanel->Fenster;
    P->Fenster->activateWindow();
    QApplication::processEvents();
    panel->NamenBox()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(panel->NamenBox()->lineEdit(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(Gezeigt("EinstellungenForm")) << "Strg+E in the name box";
}

TEST_F(GanzprogrammTischAlltag, EnterImZielfeldStartetDasSpiel) {
    auto* panel = P->StartPanel->Fenster;
    panel->SpielZeigen("WenigerMehr1");
    ASSERT_EQ(panel->Zahlen().size(), 1u);
    panel->NamenBox()->setEditText(kName);
    panel->PasswortBox()->setText(kPasswort);
    QSpinBox* ziel = panel->Zahlen()[0];
    ziel->setValue(3);
    QTest::keyClick(ziel, Qt::Key_Return);
    TTisch& tisch = P->Form->Tisch;
    EXPECT_EQ(tisch.Modus, WenigerMehr);
    EXPECT_EQ(tisch.Spielmodus, 1) << "not started as the named player";
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(GanzprogrammTischAlltag, DasStartpanelPasstSichDenZeilenDesSpielsAn) {
    auto* panel = P->StartPanel->Fenster;
    ASSERT_TRUE(panel->isVisible());
    panel->SpielZeigen("Schellenjass1");
    QApplication::processEvents();
    const int ohneZahl = panel->height();
    panel->SpielZeigen("Sticheansagen1");
    QApplication::processEvents();
    EXPECT_GT(panel->height(), ohneZahl);
    panel->SpielZeigen("Schellenjass1");
    QApplication::processEvents();
    EXPECT_EQ(panel->height(), ohneZahl) << "a band is left from the Sticheln row";
}

// ------------------------------------------------------------------ the end of a match

TEST_F(GanzprogrammTischAlltag, NachDemMatchLiegtKeinStichUnterDemStartpanel) {
    // One round to the match's end: the target of one point.
    P->Form->OptionenIni->WriteInteger("Einstellungen", "Schieberstaerke_TR", 0);
    P->TischFenster->MenuBefehl("Autoplay1");
    auto* panel = P->StartPanel->Fenster;
    panel->SpielZeigen("Sticheansagen1");
    ASSERT_EQ(panel->Zahlen().size(), 1u);
    panel->Zahlen()[0]->setValue(1);
    panel->NamenBox()->setEditText(kName);
    panel->PasswortBox()->setText(kPasswort);
    panel->StartKnopf()->click();
    TTisch& tisch = P->Form->Tisch;
    for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) Schritt();
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus);
    P->StartPanel->MatchEndePruefen();
    EXPECT_TRUE(P->StartPanel->Fenster->isVisible());
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(tisch.TischKarten[s].Gespielt) << "seat " << s;
}

// A message box turns the event loop while it waits for its OK, as a modal one does.
class TModaleBoxen : public ScriptedMessageBoxes {
  public:
    void showInformation(const std::string& titel, const std::string& text) override {
        ScriptedMessageBoxes::showInformation(titel, text);
        QApplication::processEvents();
    }
};

TEST_F(GanzprogrammTischAlltag, DerCoiffeurjassBeginntOhneWasDerCoiffeurSchieberLiess) {
    Boxen = std::make_shared<TModaleBoxen>();
    setMessageBoxHandler(Boxen);
    MitAutoplayStarten("CoiffeurSchieber1");
    TTisch& tisch = P->Form->Tisch;
    for (int i = 0; i < kSchrittGrenze && !Enthaelt(tisch.StatusBox, " fach, ") && !MatchZuEnde(); ++i)
        Schritt();
    ASSERT_TRUE(Enthaelt(tisch.StatusBox, " fach, ")) << tisch.StatusBox;
    // He leaves the Coiffeur-Schieber for the Coiffeurjass of the Duzo menu; its first start shows
    // the beta notice.
    P->TischFenster->MenuBefehl("Autoplay1");
    Boxen->answers.push_back(true);
    P->TischFenster->MenuBefehl("Coiffeurjass1");
    for (int i = 0; i < 200; ++i) Schritt();
    EXPECT_FALSE(Enthaelt(tisch.StatusBox, " fach, ")) << tisch.StatusBox;
    auto* panel = P->StartPanel->Fenster;
    ASSERT_NE(panel->GewaehltesSpiel(), nullptr);
    EXPECT_EQ(panel->GewaehltesSpiel()->Menu, "Coiffeurjass1");
    // Start begins the Coiffeurjass, and his trump window is its own.
    panel->NamenBox()->setEditText(kName);
    panel->PasswortBox()->setText(kPasswort);
    Dialoge.clear();
    panel->StartKnopf()->click();
    EXPECT_EQ(tisch.Regeln.CoiffeurArt, Coiff2);
    SpielenBis([&] { return Gezeigt("coiffeur_trumpf") || Gezeigt("Coiffeurjasstrumpfen"); });
    EXPECT_FALSE(Gezeigt("coiffeur_trumpf"));
}

TEST_F(GanzprogrammTischAlltag, EinNeuesSpielSchliesstDasSidiBietfenster) {
    AmStartPanelStarten("SidiBarranimitMisere1");
    TTisch& tisch = P->Form->Tisch;
    const auto offen = [&] {
        table::TSidiBietFenster* f = P->TischFenster->SidiRolle->Fenster();
        return f && f->isVisible();
    };
    SpielenBis([&] { return tisch.TischStatus == SidiBarraniTr && offen(); });
    ASSERT_TRUE(offen());
    // Duzo › Coiffeur-Schieber in the middle of the bidding, and "Ja" to ending the game.
    Boxen->answers.push_back(true);
    P->TischFenster->MenuBefehl("CoiffeurSchieber1");
    platform::ProcessMessages();
    QApplication::processEvents();
    EXPECT_FALSE(offen()) << "the old game's bidding window stays over the new game";
}

// ------------------------------------------------------------------ places of the decision windows

TEST_F(GanzprogrammTischAlltag, DieTrumpfwahlStehtNebenDerHandUndBleibtWoDerSpielerSieHinstellt) {
    std::vector<QRect> orte;
    Antworten["coiffeur_trumpf"] = [&](QDialog& q) {
        auto& f = dynamic_cast<table::TCoiffeurFenster&>(q);
        orte.push_back(f.frameGeometry());
        // The user moves it aside, then chooses.
        if (orte.size() == 1) f.move(f.pos() + QPoint(40, 25));
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->isCheckable() && b->isEnabled() && !b->objectName().contains("Joker") &&
                b->objectName() != "SpeedButton7" && b->objectName() != "SpeedButton8") {
                b->click();
                break;
            }
        f.findChild<QPushButton*>("Button1")->click();
    };
    // A screen with room above the table, the main window in its middle.
    struct TBildschirm {
        TBildschirm() { platform::setScreenForTests({0, 0, 1280, 1024}); }
        ~TBildschirm() { platform::setScreenForTests({}); }
    } bildschirm;
    P->Fenster->move(240, 220);
    AmStartPanelStarten("CoiffeurSchieber1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff1);
    SpielenBis([&] { return orte.size() >= 2; });
    ASSERT_GE(orte.size(), 2u) << "his trump window came less than twice";
    // Clear of his hand: the window ends above the hand's top.
    const QWidget* flaeche = P->TischFenster->Flaeche;
    const int handOben = flaeche->mapToGlobal(QPoint(0, table::HandY)).y();
    EXPECT_LE(orte[0].bottom(), handOben);
    EXPECT_EQ(orte[1].topLeft(), orte[0].topLeft() + QPoint(40, 25));
}

struct TOrtFall {
    const char* Menu;
    const char* Fenster;  // its object name
};

void PrintTo(const TOrtFall& f, std::ostream* os) {
    *os << f.Fenster;
}

class GanzprogrammFensterOrt : public GanzprogrammTischAlltag,
                               public ::testing::WithParamInterface<TOrtFall> {};

TEST_P(GanzprogrammFensterOrt, DasFensterKommtWiederWoDerSpielerEsHinstellte) {
    std::vector<QPoint> orte;
    Antworten[GetParam().Fenster] = [&](QDialog& d) {
        orte.push_back(d.pos());
        if (orte.size() == 1) d.move(12, 34);
        // The tournament window asks whether the tournament ends: yes.
        Boxen->answers.push_back(true);
        d.reject();
        Boxen->answers.clear();
    };
    P->TischFenster->MenuBefehl(GetParam().Menu);
    ASSERT_EQ(orte.size(), 1u) << "not opened by its menu entry";
    P->TischFenster->MenuBefehl(GetParam().Menu);
    ASSERT_EQ(orte.size(), 2u);
    EXPECT_EQ(orte[1], QPoint(12, 34));
}

INSTANTIATE_TEST_SUITE_P(Fenster, GanzprogrammFensterOrt,
                         ::testing::Values(TOrtFall{"SpielregelnderneuenSpiele1", "SpielregelnForm"},
                                           TOrtFall{"TavolinaTurnier1", "kv_turnier"}));

}  // namespace

// ------------------------------------------------------------------ the start's kept pictures

TEST_F(GanzprogrammTischAlltag, DieStartbilderKommenNachDemNeustartAusDerDateiUndSehenGleichAus) {
    // The caret of the focused name box stands still, so that the pictures compared do not depend
    // on where its blink was when each was taken.
    const int blinken = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    struct Zurueck {
        int ms;
        ~Zurueck() { QApplication::setCursorFlashTime(ms); }
    } zurueck{blinken};
    for (int i = 0; i < 3; ++i) Schritt();
    const std::filesystem::path datei = std::filesystem::path(Daten) / "startbilder.dat";
    const std::filesystem::path tischDatei = std::filesystem::path(Daten) / "tischbild.dat";
    ASSERT_TRUE(std::filesystem::exists(datei));
    const auto inhalt = [](const std::filesystem::path& d) { return common::DateiLesen(d).value_or(""); };
    const std::string erster = inhalt(datei), ersterTisch = inhalt(tischDatei);
    ASSERT_FALSE(erster.empty());
    ASSERT_FALSE(ersterTisch.empty());
    // The start panel's boxes as the first paint showed them are among them.
    EXPECT_NE(erster.find("Startpanel"), std::string::npos);
    const QImage vorher = P->Fenster->grab().toImage();

    // The second start draws nothing it kept: the files stay as they were, the window the same.
    P->TischFenster->MenuBefehl("Beenden2");
    P.reset();
    platform::ProcessMessages();
    Neustart();
    for (int i = 0; i < 3; ++i) Schritt();
    EXPECT_EQ(inhalt(datei), erster);
    EXPECT_EQ(inhalt(tischDatei), ersterTisch);
    EXPECT_EQ(P->Fenster->grab().toImage(), vorher);

    // Damaged files are drawn past and written anew.
    P->TischFenster->MenuBefehl("Beenden2");
    P.reset();
    platform::ProcessMessages();
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, "DuzoBild 99999 7 7 4\nkaputt"));
    ASSERT_TRUE(common::DateiSicherErsetzen(tischDatei, "DuzoBild 1683000 794 530 4\nkaputt"));
    Neustart();
    for (int i = 0; i < 3; ++i) Schritt();
    EXPECT_EQ(P->Fenster->grab().toImage(), vorher);
    EXPECT_EQ(inhalt(datei), erster);
    EXPECT_EQ(inhalt(tischDatei), ersterTisch);
}
