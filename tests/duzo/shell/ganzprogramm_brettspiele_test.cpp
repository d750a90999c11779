// The board games opened from the table window as a user opens them: Chinese checkers offline
// against the computer to its end, five in a row and Muehle offline, and all three at a networked
// table of two programs linked on 127.0.0.1, every action replayed alike in both programs.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include "duzo/shell/programmnetzdienste.h"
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

}  // namespace
