// The board games opened from the table window as a user opens them: Chinese checkers offline
// against the computer to its end, five in a row and Muehle offline, and all three at a networked
// table of two programs linked on 127.0.0.1, every action replayed alike in both programs.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/brettfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

using namespace duzo::boardgames;

namespace {

template <class T>
T* OffenesBrett(const char* name, TBrettspiele& spiele) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* f = dynamic_cast<T*>(w); f && &f->Spiele == &spiele) return f;
    return nullptr;
}

void MenuPunkt(QMainWindow& f, const QString& text) {
    for (QAction* a : f.menuBar()->findChildren<QAction*>())
        if (a->text() == text) {
            a->trigger();
            return;
        }
    FAIL() << text.toStdString();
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

class GanzesProgrammBrettspiele : public TGanzesProgrammBasis {};

TEST_F(GanzesProgrammBrettspiele, ChineseCheckersOfflineAgainstTheComputerToItsEnd) {
    // "A" typed right after "H" opens the window in place of the table.
    P->TischFenster->FormKeyPress("h");
    P->TischFenster->FormKeyPress("a");
    TBrettspiele& spiele = *P->Form->Brettspiele;
    auto* f = OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", spiele);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Halma");
    EXPECT_EQ(P->Form->Tisch.Modus, Sternhalma);
    EXPECT_FALSE(P->Fenster->isVisible());
    EXPECT_TRUE(f->Button1->isVisible());
    MenuPunkt(*f, "Neu");
    THalmaTisch& h = f->H;
    ASSERT_TRUE(h.S.Laeuft);
    ASSERT_TRUE(h.LokalAmZug());
    // A first move of the human is answered by the computer.
    const int vorher = h.S.Zugzahl();
    MenschZieht(*f);
    EXPECT_EQ(h.S.Zugzahl(), vorher + 2);
    EXPECT_NE(f->Label1->text().toStdString(), "Bewertung");
    // The end of the game: both play their last piece home.
    FastAmEnde(h.S);
    for (int i = 0; i < 10 && h.S.FertigeSpieler().size() < 2; ++i) {
        ASSERT_TRUE(h.LokalAmZug() || h.S.HatBeendet(h.S.EigeneNummer)) << i;
        MenschZieht(*f);
    }
    EXPECT_EQ(h.S.FertigeSpieler().size(), 2u);
    f->close();
    platform::ProcessMessages();
    QCoreApplication::processEvents();
    EXPECT_TRUE(P->Fenster->isVisible());
}

TEST_F(GanzesProgrammBrettspiele, FiveInARowAndMuehleOfflineFromTheMenu) {
    TBrettspiele& spiele = *P->Form->Brettspiele;
    for (int seed = 0; seed < 20; ++seed) {
        P->TischFenster->MenuBefehl("Fuenfgewinnt1");
        auto* f = OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", spiele);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle().toStdString(), "Fünf in Reihe");
        EXPECT_FALSE(P->Fenster->isVisible());
        MenuPunkt(*f, "Neu");
        ASSERT_TRUE(f->G.Laeuft);
        if (f->G.EigeneFarbe != 2) {
            f->close();
            continue;
        }
        // The beginner sets two stones in the light square; a stone outside it is refused.
        QTest::mouseClick(f->Brett, Qt::LeftButton, {}, f->FeldMitte(0, 0));
        QTest::mouseClick(f->Brett, Qt::LeftButton, {}, f->FeldMitte(9, 9));
        QTest::mouseClick(f->Brett, Qt::LeftButton, {}, f->FeldMitte(10, 9));
        EXPECT_EQ(f->G.Steine, 2);
        EXPECT_EQ(f->G.Brett(9, 9), 2);
        f->close();
        break;
    }
    P->TischFenster->MenuBefehl("Muehle1");
    auto* m = OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", spiele);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle().toStdString(), "Mühle");
    EXPECT_EQ(P->Form->Tisch.Modus, Muehle);
    MenuPunkt(*m, "Neu");
    ASSERT_TRUE(m->G.Laeuft);
    if (m->G.EigeneFarbe == 2) {
        QTest::mouseClick(m->Brett, Qt::LeftButton, {}, m->PunktMitte(5) + QPoint(7, 9));
        EXPECT_EQ(m->G.M.Brett[5], 2);
    }
    m->close();
    platform::ProcessMessages();
    EXPECT_TRUE(P->Fenster->isVisible());
}

// Two programs built as main() builds them, each with its own data folder, linked as one table on
// 127.0.0.1: the organiser listens on a port the system picks, the other connects.
class GanzprogrammBrettNetz : public ::testing::Test {
  protected:
    struct TSpieler {
        std::unique_ptr<TTempOrdner> Ordner;
        std::unique_ptr<TKommandozeile> Kommandozeile;
        std::unique_ptr<TNichtDoppeltStarten> Einzelstart;
        std::unique_ptr<TProgramm> P;
    };
    void SetUp() override {
        TestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        platform::setClockForTests([this] { return Ms; }, [this] { return 46000.5 + Ms / 86'400'000.0; });
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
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
        }
        for (int k = 0; k < 2; ++k) Spieler[k].P->Form->MeldungsfensterSchliessen(1);
        Link(0).AlsOrganisatorWarten(1);
        Link(1).AlsClientVerbinden("127.0.0.1", Link(0).ListenPortText);
        ASSERT_TRUE(Bis([&] { return Link(0).AlleVerbunden && Link(1).AlleVerbunden; }));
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
        return dynamic_cast<TProgrammNetzDienste&>(Spieler[k].P->Form->Netz);
    }
    duzo::network::TTcp& Link(int k) { return Netz(k).TischLink(); }
    TBrettspiele& Spiele(int k) { return *Spieler[k].P->Form->Brettspiele; }
    void Drehen() {
        platform::ProcessMessages();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    bool Bis(const std::function<bool()>& f) {
        for (int i = 0; i < 400000; ++i) {
            if (f()) return true;
            Drehen();
        }
        return f();
    }
    // The organiser chooses the game in its menu; the other program starts it as the organiser's
    // choice arriving over the link starts it; once both run it, the organiser's net start.
    void Oeffnen(const char* menu, int nummer) {
        Spieler[0].P->TischFenster->MenuBefehl(menu);
        Spieler[1].P->TischFenster->Start.ServerWahl(nummer);
    }

    std::filesystem::path Arbeitsordner;
    std::uint64_t Ms = 1'000'000;
    std::array<TSpieler, 2> Spieler;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
};

TEST_F(GanzprogrammBrettNetz, ChineseCheckersFiveInARowAndMuehleAtATableOfTwo) {
    Oeffnen("Sternhalma2", 38);
    duzo::table::TSternHalmaForm* h[2] = {
        OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", Spiele(0)),
        OffenesBrett<duzo::table::TSternHalmaForm>("SternHalmaForm", Spiele(1))};
    ASSERT_TRUE(h[0] && h[1]);
    EXPECT_FALSE(h[0]->Button1->isVisible());
    Spiele(0).Halma.NetzSpielStarten();
    ASSERT_TRUE(Bis([&] { return Spiele(1).Halma.S.Laeuft; }));
    EXPECT_EQ(Spiele(0).Halma.S.EigeneNummer + Spiele(1).Halma.S.EigeneNummer, 3);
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
    // A chat line with "&" in it.
    h[1]->Chat->Memo4->setText("Hallo & tschüss");
    QTest::keyClick(h[1]->Chat->Memo4, Qt::Key_Return);
    ASSERT_TRUE(Bis([&] { return h[0]->Chat->Memo3->toPlainText().contains("Hallo & tschüss"); }));

    // Five in a row: the beginner's two stones, the other's three, the beginner's colour choice.
    Oeffnen("Fuenfgewinnt1", 39);
    duzo::table::TFuenfGewinntForm* f[2] = {
        OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", Spiele(0)),
        OffenesBrett<duzo::table::TFuenfGewinntForm>("fuenfgewinntForm", Spiele(1))};
    ASSERT_TRUE(f[0] && f[1]);
    Spiele(0).Fuenf.NetzSpielStarten();
    ASSERT_TRUE(Bis([&] { return Spiele(1).Fuenf.Laeuft; }));
    const int beginner = Spiele(0).Fuenf.EigeneFarbe == 2 ? 0 : 1;
    auto setzen = [&](int k, int x, int y, int steine) {
        QTest::mouseClick(f[k]->Brett, Qt::LeftButton, {}, f[k]->FeldMitte(x, y));
        ASSERT_TRUE(
            Bis([&] { return Spiele(0).Fuenf.Steine == steine && Spiele(1).Fuenf.Steine == steine; }));
    };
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

    // Muehle in the same window: black sets first, each stone replayed.
    Oeffnen("Muehle1", 40);
    EXPECT_EQ(f[0]->windowTitle().toStdString(), "Mühle");
    Spiele(0).Fuenf.NetzSpielStarten();
    ASSERT_TRUE(Bis([&] { return Spiele(1).Fuenf.Laeuft && Spiele(1).Fuenf.Art == ArtMuehle; }));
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

}  // namespace
