// The board games opened from the table window as a user opens them (keys, and the visible, enabled
// entries of the menu "Weitere Spiele"): Chinese checkers offline against the computer to its end,
// and all three games at a networked table of two (four for Chinese checkers) programs linked on
// 127.0.0.1, every action replayed alike in the programs.

#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

#include <set>

#include "common/klversioninfo.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/brettfenster.h"
#include "tests/duzo/shell/ereignisschleife_testhilfe.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"
#include "tests/duzo/shell/menu_testhilfe.h"

using namespace duzo::boardgames;
using duzo::shell::testhilfe::MenuTitel;
using duzo::shell::testhilfe::MenuWaehlen;

namespace {

template <class T>
T* OffenesBrett(const char* name, TBrettspiele& spiele) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* f = dynamic_cast<T*>(w); f && &f->Spiele == &spiele) return f;
    return nullptr;
}

// "A" typed right after "H" on the table, as the keyboard types them.
void HalmaTippen(TProgramm& p) {
    QTest::keyClick(p.TischFenster->Flaeche, Qt::Key_H);
    QTest::keyClick(p.TischFenster->Flaeche, Qt::Key_A);
}

// The player's one piece outside his target takes a step towards it, clicked on the window.
void MenschZieht(duzo::table::TSternHalmaForm& f) {
    THalmaSpiel& s = f.H.S;
    const int p = s.EigeneNummer;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (s.Brett[x][y] != p || s.Ziele.IstZiel(p, x, y)) continue;
            const TFeld ziele[2] = {p == 1 ? TFeld{x, y + 1} : TFeld{x, y - 1},
                                    p == 1 ? TFeld{x + 1, y + 1} : TFeld{x - 1, y - 1}};
            for (const TFeld& z : ziele)
                if (ImGitter(z.X, z.Y) && s.Brett[z.X][z.Y] == 0) {
                    QTest::mouseClick(f.Brett, Qt::LeftButton, {}, f.FeldMitte({x, y}));
                    QTest::mouseClick(f.Brett, Qt::LeftButton, {}, f.FeldMitte(z));
                    QTest::mouseClick(f.Brett, Qt::RightButton, {}, f.FeldMitte(z));
                    return;
                }
        }
}

// Both players home but one piece each, two steps before the target.
void FastAmEnde(THalmaSpiel& s) {
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y)
            if (s.Brett[x][y] != KeinFeld)
                s.Brett[x][y] = s.Ziele.IstZiel(1, x, y) ? 1 : s.Ziele.IstZiel(2, x, y) ? 2 : 0;
    s.Brett[8][12] = 0;
    s.Brett[8][10] = 1;
    s.Brett[8][4] = 0;
    s.Brett[8][6] = 2;
}

// Every player home but one piece, one step before its target; the same board in every program.
void FastAmEndeVier(THalmaSpiel& s) {
    auto irgendeinZiel = [&](int x, int y) {
        for (int p = 1; p <= 4; ++p)
            if (s.Ziele.IstZiel(p, x, y)) return true;
        return false;
    };
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (s.Brett[x][y] == KeinFeld) continue;
            s.Brett[x][y] = 0;
            for (int p = 1; p <= 4; ++p)
                if (s.Ziele.IstZiel(p, x, y)) s.Brett[x][y] = p;
        }
    for (int p = 1; p <= 4; ++p) {
        bool gesetzt = false;
        for (int x = 0; x < HalmaGroesse && !gesetzt; ++x)
            for (int y = 0; y < HalmaGroesse && !gesetzt; ++y) {
                if (!s.Ziele.IstZiel(p, x, y)) continue;
                for (const TFeld& n : {TFeld{x + 1, y}, TFeld{x - 1, y}, TFeld{x, y + 1}, TFeld{x, y - 1},
                                       TFeld{x + 1, y + 1}, TFeld{x - 1, y - 1}})
                    if (!gesetzt && ImGitter(n.X, n.Y) && s.Brett[n.X][n.Y] == 0 &&
                        !irgendeinZiel(n.X, n.Y)) {
                        s.Brett[x][y] = 0;
                        s.Brett[n.X][n.Y] = p;
                        gesetzt = true;
                    }
            }
        ASSERT_TRUE(gesetzt) << p;
    }
}

// The local player's last piece steps into its target, clicked on the window.
void HeimZiehen(duzo::table::TSternHalmaForm& f) {
    THalmaSpiel& s = f.H.S;
    const int p = s.EigeneNummer;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (s.Brett[x][y] != p || s.Ziele.IstZiel(p, x, y)) continue;
            for (const TFeld& z : {TFeld{x + 1, y}, TFeld{x - 1, y}, TFeld{x, y + 1}, TFeld{x, y - 1},
                                   TFeld{x + 1, y + 1}, TFeld{x - 1, y - 1}})
                if (ImGitter(z.X, z.Y) && s.Brett[z.X][z.Y] == 0 && s.Ziele.IstZiel(p, z.X, z.Y)) {
                    QTest::mouseClick(f.Brett, Qt::LeftButton, {}, f.FeldMitte({x, y}));
                    QTest::mouseClick(f.Brett, Qt::LeftButton, {}, f.FeldMitte(z));
                    QTest::mouseClick(f.Brett, Qt::RightButton, {}, f.FeldMitte(z));
                    return;
                }
        }
    ADD_FAILURE() << "kein Zug für " << p;
}

class GanzesProgrammBrettspiele : public TGanzesProgrammBasis {};

TEST_F(GanzesProgrammBrettspiele, ChineseCheckersOfflineAgainstTheComputerToItsEnd) {
    // "A" typed right after "H" opens the window in place of the table.
    HalmaTippen(*P);
    TBrettspiele& spiele = *P->Form->Brettspiele;
    auto* f = OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", spiele);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Halma");
    EXPECT_EQ(P->Form->Tisch.Modus, Sternhalma);
    EXPECT_FALSE(P->Fenster->isVisible());
    EXPECT_TRUE(f->Button1->isVisible());
    ASSERT_TRUE(MenuWaehlen(*f, "Spiel", "Neu"));
    THalmaTisch& h = f->H;
    ASSERT_TRUE(h.S.Laeuft);
    ASSERT_TRUE(h.LokalAmZug());
    EXPECT_TRUE(h.S.ZielRegel);
    // A first move of the human is answered by the computer.
    const int vorher = h.S.Zugzahl();
    MenschZieht(*f);
    EXPECT_EQ(h.S.Zugzahl(), vorher + 2);
    EXPECT_NE(f->Label1->text().toStdString(), "Bewertung");
    // "<<" takes back one move a click: the computer's answer, then the human's move.
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    EXPECT_EQ(h.S.Zugzahl(), vorher + 1);
    EXPECT_FALSE(h.LokalAmZug());
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    EXPECT_EQ(h.S.Zugzahl(), vorher);
    ASSERT_TRUE(h.LokalAmZug());
    // The end of the game: both play their last piece home, and the chat history says so.
    FastAmEnde(h.S);
    for (int i = 0; i < 10 && h.S.FertigeSpieler().size() < 2; ++i) {
        ASSERT_TRUE(h.LokalAmZug() || h.S.HatBeendet(h.S.EigeneNummer)) << i;
        MenschZieht(*f);
    }
    EXPECT_EQ(h.S.FertigeSpieler().size(), 2u);
    const QString verlauf = f->Chat->Memo3->toPlainText();
    EXPECT_TRUE(verlauf.contains("gewonnen!")) << verlauf.toStdString();
    EXPECT_TRUE(verlauf.endsWith("Das Spiel ist zu Ende.")) << verlauf.toStdString();
    f->close();
    platform::ProcessMessages();
    QCoreApplication::processEvents();
    EXPECT_TRUE(P->Fenster->isVisible());
}

// "Farben" > "auswählen": a click on an empty hole picks its colour anew, a colour another element
// has is refused, and the right button keeps the changes in the settings; "Standard" drops them.
TEST_F(GanzesProgrammBrettspiele, ChineseCheckersColoursAreEditedFromTheMenu) {
    HalmaTippen(*P);
    auto* f = OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", *P->Form->Brettspiele);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(MenuWaehlen(*f, "Farben", "auswählen"));
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_EQ(Boxen->shown.back().text.rfind("Clicke mit der linken Maustaste auf die Farbe", 0), 0u);
    QColor wahl(10, 20, 30), vorgabe;
    Antworten["ColorDialog1"] = [&](QDialog& d) {
        auto& c = dynamic_cast<QColorDialog&>(d);
        vorgabe = c.currentColor();
        c.setCurrentColor(wahl);
        c.accept();
    };
    // An empty hole in the middle of the board.
    QTest::mouseClick(f->Brett, Qt::LeftButton, {}, f->FeldMitte({8, 8}));
    EXPECT_EQ(vorgabe, QColor(0, 255, 255));  // preset with the hole's colour
    EXPECT_EQ(f->Farben.F[4], (TRgb{10, 20, 30}));
    EXPECT_TRUE(Gezeigt("ColorDialog1"));
    wahl = QColor(255, 255, 0);
    QTest::mouseClick(f->Brett, Qt::LeftButton, {}, f->FeldMitte({8, 7}));
    EXPECT_EQ(Boxen->shown.back().text,
              "Ein anderes Element ist bereits mit dieser Farbe eingefärbt.\nWähle eine andere Farbe aus.");
    EXPECT_EQ(f->Farben.F[4], (TRgb{10, 20, 30}));
    // The right button ends the mode; Yes keeps the colours.
    Boxen->answers.push_back(true);
    QTest::mouseClick(f->Brett, Qt::RightButton, {}, f->FeldMitte({8, 8}));
    EXPECT_EQ(Boxen->shown.back().text, "Willst du die Änderungen übernehmen?");
    EXPECT_FALSE(f->Farben.Bearbeiten);
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Halma", "C4", ""), "10&20&30&");
    ASSERT_TRUE(MenuWaehlen(*f, "Farben", "Standard"));
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Halma", "C4", ""), "");
    EXPECT_EQ(f->Farben.F[4], (TRgb{0, 255, 255}));
    f->close();
    platform::ProcessMessages();
}

// Without a linked table the menu of the further games is not offered (five in a row and Muehle
// have no computer opponent; Chinese checkers opens by its keys).
TEST_F(GanzesProgrammBrettspiele, OfflineTheMenuOfFurtherGamesIsNotShown) {
    QAction* weitere = MenuTitel(*P->TischFenster, "Weitere Spiele");
    ASSERT_NE(weitere, nullptr);
    EXPECT_FALSE(weitere->isVisible());
    EXPECT_FALSE(MenuWaehlen(*P->TischFenster, "Weitere Spiele", "Mühle"));
    EXPECT_EQ(OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", *P->Form->Brettspiele),
              nullptr);
}

// Programs built as main() builds them, each with its own data folder, linked as one table on
// 127.0.0.1: the organiser listens on a port the system picks, the others connect.
class GanzprogrammBrettNetz : public ::testing::Test, protected duzo::shell::testhilfe::TEreignisschleife {
  protected:
    struct TSpieler {
        std::unique_ptr<TTempOrdner> Ordner;
        std::unique_ptr<TKommandozeile> Kommandozeile;
        std::unique_ptr<TNichtDoppeltStarten> Einzelstart;
        std::unique_ptr<TProgramm> P;
    };
    virtual int Anzahl() const { return 2; }
    // The program version a program reports at the table. A program reads its own from its file;
    // the tests' program file is a stand-in, so each is given the build's, as installed.
    virtual std::string Version(int) const { return common::BuildVersion(); }
    void SetUp() override {
        TestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        platform::setClockForTests([this] { return Ms; }, [this] { return 46000.5 + Ms / 86'400'000.0; });
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
        Spieler.resize(static_cast<std::size_t>(Anzahl()));
        for (auto& s : Spieler) {
            s.Ordner = std::make_unique<TTempOrdner>();
            ProgrammUmgebungSetzen(*s.Ordner);
            s.Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
            s.Einzelstart = std::make_unique<TNichtDoppeltStarten>();
            s.P = std::make_unique<TProgramm>();
            ProgrammAufbauen(*s.P, *s.Kommandozeile, *s.Einzelstart);
            ASSERT_FALSE(s.P->Form->BeendenAngefordert);
            s.P->Form->OptionenIni->WriteString("Internet", "Basis Port", "0");
            s.P->Form->OptionenIni->WriteString("LANIP", "Default", "0");
            s.P->Form->ProgrammVersion = Version(static_cast<int>(&s - Spieler.data()));
        }
        for (auto& s : Spieler) s.P->Form->MeldungsfensterSchliessen(1);
        Link(0).AlsOrganisatorWarten(Anzahl() - 1);
        for (int k = 1; k < Anzahl(); ++k) {
            Link(k).AlsClientVerbinden("127.0.0.1", Link(0).ListenPortText);
            ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
        }
        ASSERT_TRUE(Bis([&] {
            for (int k = 0; k < Anzahl(); ++k)
                if (!Link(k).AlleVerbunden) return false;
            return true;
        }));
    }
    void TearDown() override {
        std::filesystem::current_path(Arbeitsordner);
        for (auto& s : Spieler) s.P.reset();
        platform::ProcessMessages();
        setMessageBoxHandler(nullptr);
        platform::setClockForTests(nullptr, nullptr);
        AnwendungsDatenZuruecksetzen();
    }
    TProgrammNetzDienste& Netz(int k) {
        return dynamic_cast<TProgrammNetzDienste&>(Spieler[static_cast<std::size_t>(k)].P->Form->Netz);
    }
    duzo::network::TTcp& Link(int k) { return Netz(k).TischLink(); }
    TBrettspiele& Spiele(int k) { return *Spieler[static_cast<std::size_t>(k)].P->Form->Brettspiele; }
    bool Alle(const std::function<bool(int)>& f) {
        for (int k = 0; k < Anzahl(); ++k)
            if (!f(k)) return false;
        return true;
    }
    duzo::table::TTischFenster& Tisch(int k) { return *Spieler[static_cast<std::size_t>(k)].P->TischFenster; }
    // The organiser chooses the game in its menu "Weitere Spiele" (shown while the table is
    // linked); the link starts it in the other programs, and once all run it the organiser's
    // program starts the game on the board.
    void Oeffnen(const char* eintrag, const std::function<bool(int)>& laeuft) {
        // The user chooses a while after the last choice: the link tells the starts apart by time.
        Ms += 5000;
        ASSERT_TRUE(Bis(
            [&] { return Alle([&](int k) { return MenuTitel(Tisch(k), "Weitere Spiele")->isVisible(); }); }));
        ASSERT_TRUE(MenuWaehlen(Tisch(0), "Weitere Spiele", eintrag));
        ASSERT_TRUE(Bis([&] { return Alle(laeuft); })) << eintrag;
    }

    std::filesystem::path Arbeitsordner;
    std::uint64_t Ms = 1'000'000;
    std::vector<TSpieler> Spieler;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
};

// Closing a board window ends networked play, so each game is opened at a table linked afresh.
TEST_F(GanzprogrammBrettNetz, ChineseCheckersAtATableOfTwo) {
    Oeffnen("Halma", [&](int k) { return Spiele(k).Halma.S.Laeuft; });
    duzo::table::TSternHalmaForm* h[2] = {
        OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", Spiele(0)),
        OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", Spiele(1))};
    ASSERT_TRUE(h[0] && h[1]);
    EXPECT_FALSE(h[0]->Button1->isVisible());
    EXPECT_EQ(Spiele(0).Halma.S.EigeneNummer + Spiele(1).Halma.S.EigeneNummer, 3);
    // Both programs are of this build: a piece in its target area stays there.
    EXPECT_TRUE(Spiele(0).Halma.S.ZielRegel);
    EXPECT_TRUE(Spiele(1).Halma.S.ZielRegel);
    for (int zug = 0; zug < 4; ++zug) {
        const int k = Spiele(0).Halma.LokalAmZug() ? 0 : 1;
        ASSERT_TRUE(Spiele(k).Halma.LokalAmZug());
        MenschZieht(*h[k]);
        ASSERT_TRUE(Bis([&] {
            return Spiele(0).Halma.S.Zugzahl() == zug + 1 && Spiele(1).Halma.S.Zugzahl() == zug + 1;
        })) << zug;
        EXPECT_EQ(Spiele(0).Halma.S.Brett, Spiele(1).Halma.S.Brett);
    }
    // A forged start from the client is refused by the organiser and changes nothing.
    Link(1).SendenAnAlle(MeldungHalma, "99&START&1");
    ASSERT_TRUE(Bis([&] { return Spiele(0).Halma.Abgewiesen == 1; }));
    EXPECT_EQ(Spiele(0).Halma.S.Zugzahl(), 4);
    // "Neu" at the client names the organiser and starts nothing.
    ASSERT_TRUE(MenuWaehlen(*h[1], "Spiel", "Neu"));
    EXPECT_EQ(Boxen->shown.back().text.rfind("Nur der Server (", 0), 0u) << Boxen->shown.back().text;
    EXPECT_EQ(Spiele(1).Halma.S.Zugzahl(), 4);
    // A chat line with "&" in it.
    h[1]->Chat->Memo4->setText("Hallo & tschüss");
    QTest::keyClick(h[1]->Chat->Memo4, Qt::Key_Return);
    ASSERT_TRUE(Bis([&] { return h[0]->Chat->Memo3->toPlainText().contains("Hallo & tschüss"); }));
}

// Five in a row: the first two stones only in the light square, the beginner's two, the other's
// three, the beginner's colour choice, each stone replayed.
TEST_F(GanzprogrammBrettNetz, FiveInARowAtATableOfTwo) {
    Oeffnen("Fünf in Reihe", [&](int k) { return Spiele(k).Fuenf.Laeuft; });
    duzo::table::TFuenfGewinntForm* f[2] = {
        OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", Spiele(0)),
        OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", Spiele(1))};
    ASSERT_TRUE(f[0] && f[1]);
    EXPECT_EQ(f[0]->windowTitle().toStdString(), "Fünf in Reihe");
    EXPECT_FALSE(Spieler[0].P->Fenster->isVisible());
    const int beginner = Spiele(0).Fuenf.EigeneFarbe == 2 ? 0 : 1;
    auto setzen = [&](int k, int x, int y, int steine) {
        QTest::mouseClick(f[k]->Brett, Qt::LeftButton, {}, f[k]->FeldMitte(x, y));
        ASSERT_TRUE(
            Bis([&] { return Spiele(0).Fuenf.Steine == steine && Spiele(1).Fuenf.Steine == steine; }));
    };
    QTest::mouseClick(f[beginner]->Brett, Qt::LeftButton, {}, f[beginner]->FeldMitte(0, 0));
    EXPECT_EQ(Spiele(beginner).Fuenf.Steine, 0);
    setzen(beginner, 9, 9, 1);
    setzen(beginner, 10, 9, 2);
    setzen(1 - beginner, 3, 3, 3);
    setzen(1 - beginner, 4, 3, 4);
    setzen(1 - beginner, 5, 3, 5);
    QTest::mouseClick(f[beginner]->Brett, Qt::LeftButton, {}, f[beginner]->FeldMitte(3, 3));
    ASSERT_TRUE(Bis([&] { return !Spiele(1 - beginner).Fuenf.Farbwahl; }));
    EXPECT_EQ(Spiele(beginner).Fuenf.EigeneFarbe, 1);
    EXPECT_EQ(Spiele(1 - beginner).Fuenf.EigeneFarbe, 2);
    EXPECT_EQ(Spiele(0).Fuenf.Brett.Z, Spiele(1).Fuenf.Brett.Z);
}

// Muehle: black sets first, each stone replayed.
TEST_F(GanzprogrammBrettNetz, MuehleAtATableOfTwo) {
    Oeffnen("Mühle", [&](int k) { return Spiele(k).Fuenf.Laeuft && Spiele(k).Fuenf.Art == ArtMuehle; });
    duzo::table::TFuenfGewinntForm* f[2] = {
        OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", Spiele(0)),
        OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", Spiele(1))};
    ASSERT_TRUE(f[0] && f[1]);
    EXPECT_EQ(f[0]->windowTitle().toStdString(), "Mühle");
    EXPECT_EQ(f[1]->windowTitle().toStdString(), "Mühle");
    const int schwarz = Spiele(0).Fuenf.EigeneFarbe == 2 ? 0 : 1;
    int gesetzt = 0;
    for (int punkt : {1, 4, 2, 5}) {
        const int k = gesetzt % 2 == 0 ? schwarz : 1 - schwarz;
        QTest::mouseClick(f[k]->Brett, Qt::LeftButton, {}, f[k]->PunktMitte(punkt));
        ++gesetzt;
        ASSERT_TRUE(Bis([&] { return Spiele(1 - k).Fuenf.M.Brett[static_cast<std::size_t>(punkt)] != 0; }))
            << punkt;
    }
    EXPECT_EQ(Spiele(0).Fuenf.M.Brett, Spiele(1).Fuenf.M.Brett);
    EXPECT_EQ(Spiele(0).Fuenf.Abgewiesen + Spiele(1).Fuenf.Abgewiesen, 0);
}

// A table where the client's program reports an older version (2.8.6.0, below 2876): Chinese
// checkers is played without the rule that keeps a piece in its target area, in both programs.
class GanzprogrammBrettNetzAlt : public GanzprogrammBrettNetz {
  protected:
    std::string Version(int k) const override {
        return k == 1 ? "2.8.6.0" : GanzprogrammBrettNetz::Version(k);
    }
};

TEST_F(GanzprogrammBrettNetzAlt, AnOlderProgramAtTheTableTurnsTheTargetRuleOff) {
    Oeffnen("Halma", [&](int k) { return Spiele(k).Halma.S.Laeuft; });
    EXPECT_FALSE(Spiele(0).Halma.S.ZielRegel);
    EXPECT_FALSE(Spiele(1).Halma.S.ZielRegel);
}

class GanzprogrammBrettNetzVier : public GanzprogrammBrettNetz {
  protected:
    int Anzahl() const override { return 4; }
};

// Four programs at one table: the organiser's menu starts Chinese checkers for four in every
// program, each gets its own number and every program the same names; the last pieces go home
// one move per program until all four have finished, each move replayed alike everywhere.
TEST_F(GanzprogrammBrettNetzVier, ChineseCheckersAtATableOfFourToItsEnd) {
    // Five in a row and Muehle are for two: at four their entries are disabled.
    ASSERT_TRUE(Bis([&] { return MenuTitel(Tisch(0), "Weitere Spiele")->isVisible(); }));
    EXPECT_FALSE(MenuWaehlen(Tisch(0), "Weitere Spiele", "Fünf in Reihe"));
    EXPECT_FALSE(MenuWaehlen(Tisch(0), "Weitere Spiele", "Mühle"));
    Oeffnen("Halma", [&](int k) { return Spiele(k).Halma.S.Laeuft; });
    std::vector<duzo::table::TSternHalmaForm*> h;
    std::set<int> nummern;
    for (int k = 0; k < 4; ++k) {
        h.push_back(OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", Spiele(k)));
        ASSERT_NE(h.back(), nullptr) << k;
        EXPECT_EQ(Spiele(k).Halma.S.SpielerZahl, 4) << k;
        nummern.insert(Spiele(k).Halma.S.EigeneNummer);
    }
    EXPECT_EQ(nummern, (std::set<int>{1, 2, 3, 4}));
    ASSERT_TRUE(
        Bis([&] { return Alle([&](int k) { return Spiele(k).Halma.S.Namen == Spiele(0).Halma.S.Namen; }); }));
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(Spiele(0).Halma.S.Namen[static_cast<std::size_t>(n)].empty()) << n;

    for (int k = 0; k < 4; ++k) FastAmEndeVier(Spiele(k).Halma.S);
    for (int zug = 1; zug <= 4; ++zug) {
        int amZug = -1;
        for (int k = 0; k < 4; ++k)
            if (Spiele(k).Halma.LokalAmZug()) amZug = k;
        ASSERT_GE(amZug, 0) << zug;
        HeimZiehen(*h[static_cast<std::size_t>(amZug)]);
        ASSERT_TRUE(Bis([&] { return Alle([&](int k) { return Spiele(k).Halma.S.Zugzahl() == zug; }); }))
            << zug;
        for (int k = 1; k < 4; ++k) EXPECT_EQ(Spiele(k).Halma.S.Brett, Spiele(0).Halma.S.Brett) << zug;
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Spiele(k).Halma.S.FertigeSpieler().size(), 4u) << k;
        EXPECT_EQ(Spiele(k).Halma.Abgewiesen, 0) << k;
    }
}

}  // namespace
