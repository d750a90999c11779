// "Wer sitzt wo?": swapping plates swaps the players' places, twice restores them, a close without
// a drag leaves the order, and a plate of a player not connected stays blank but moves.
#include <gtest/gtest.h>

#include <QLabel>

#include "duzo/table/serverwaehlt.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo::table;

namespace {

const std::array<std::string, 5> kNamen{"", "Organisator", "Anna", "Beat", "Carla"};

TEST(Sitzordnung, TauschenUndZurueck) {
    // Line 2 sits at place 3, line 3 at place 2.
    TSitzordnung o = TSitzordnung::Aus({0, 1, 3, 2, 4});
    EXPECT_EQ(o.PositionZuLinie, (std::array<int, 5>{0, 1, 3, 2, 4}));
    o.Tauschen(2, 4);
    o.Abschliessen();
    EXPECT_EQ(o.LinieZuPosition, (std::array<int, 5>{0, 1, 3, 4, 2}));
    o.Tauschen(2, 4);
    o.Abschliessen();
    EXPECT_EQ(o.LinieZuPosition, (std::array<int, 5>{0, 1, 3, 2, 4}));
    EXPECT_EQ(NamensZiffer("b3"), 3);
    EXPECT_EQ(NamensZiffer("platte"), 1);
}

TEST(Sitzordnung, DialogSchliessenUebernimmtDieOrdnung) {
    FensterAnwendung();
    TSitzordnung o = TSitzordnung::Aus({0, 1, 2, 3, 4});
    {
        Tserverwaehlt d(o, kNamen, [](int p) { return p != 3; });
        EXPECT_EQ(d.windowTitle().toStdString(), "Wer sitzt wo?");
        EXPECT_EQ(d.Schilder[2]->text().toStdString(), "Anna");
        EXPECT_TRUE(d.Schilder[3]->text().isEmpty());
        d.accept();
    }
    EXPECT_EQ(o.LinieZuPosition, (std::array<int, 5>{0, 1, 2, 3, 4}));
    {
        Tserverwaehlt d(o, kNamen, [](int p) { return p != 3; });
        const QRect ort2 = d.Schilder[2]->geometry(), ort3 = d.Schilder[3]->geometry();
        d.SchildAufSchild(d.Schilder[3], d.Schilder[2]);  // the blank plate moves too
        EXPECT_EQ(d.Schilder[2]->geometry(), ort3);
        EXPECT_EQ(d.Schilder[3]->geometry(), ort2);
        EXPECT_EQ(d.Schilder[2]->text().toStdString(), "Anna");
        d.reject();  // the close box commits as well
    }
    EXPECT_EQ(o.LinieZuPosition, (std::array<int, 5>{0, 1, 3, 2, 4}));
}

}  // namespace
