// The suit-trump search asks the program's services for a decided rest of the round: the
// end-game solver's card is played at once, the search notes the round and says so.
#include <gtest/gtest.h>

#include <memory>

#include "duzo/engine/zufall.h"
#include "duzo/schieber/endsuche.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "tests/duzo/players/stellung.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

TEST(TrumpfRest, DerRestGehoertUnsInDerSuche) {
    // Herz is trump; seat 1 leads with Under, Nell and Ass against one small trump and holds the
    // top Ecken.
    const TSpielSituation s = players::test::Stellung(
        AlveraSchieber, Herz, {"HU H9 HA EA", "H6 E6 E7 E8", "K6 K7 K8 K9", "S6 S7 S8 S9"}, 1);
    TSchieberDiensteKopie dienste;
    ASSERT_EQ(dienste.TrumpfRest(s), players::test::SlotVon(s, 1, "HU"));

    const TRegeln regeln = schiebertest::SchieberRegeln();
    TTestSuchUhr uhr;
    TComputerWissen wissen;
    TTrumpfspielSuche suche{dienste, uhr, regeln, wissen};
    auto bloecke = std::make_unique<TErgebnisBloecke>();
    TTrumpfspielErgebnis ergebnis;
    TTrumpfspielAuftrag a;
    a.Situation = s;
    a.Runde = 4;
    a.MaxStichproben = 30;
    a.Zeitbudget = 100000;
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(suche.SchieberTrumpfKarteWaehlen(a, *bloecke, ergebnis), players::test::SlotVon(s, 1, "HU"));
    EXPECT_EQ(ergebnis.RestSicherRunde, 4);
    EXPECT_NE(dienste.DenkTextLesen().find("Der Rest gehört uns..."), std::string::npos);
}

}  // namespace
