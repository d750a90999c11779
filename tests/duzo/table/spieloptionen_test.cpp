// Builds of the players' programs and the rules an old build switches off.

#include <gtest/gtest.h>

#include "duzo/table/spieloptionen.h"
#include "tests/duzo/table/tischumgebung_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// The build is the number after the last dot, or the whole text if there is no dot; a last part
// that is not a number gives 0.
TEST(Builds, VersionNumbersAndTheListOfOldPrograms) {
    EXPECT_EQ(VersionsNummer("1.0.0.1803"), 1803);
    EXPECT_EQ(VersionsNummer("2100"), 2100);
    EXPECT_EQ(VersionsNummer("1.0.x"), 0);
    TSitzDaten s;
    // The arrays are indexed by seat 1 to 4, and entry 0 stays empty.
    s.EigenerSitz = 1;
    s.Namen = {"", "Anna", "Beat", "Cla", "Dora"};
    s.Versionen = {"", "1.0.0.1804", "1.0.0.1803", "", "1.0.0.1000"};
    s.Verbunden = {false, false, true, true, false};
    // Beat is too old; Cla's version is unknown; Dora is not connected.
    EXPECT_EQ(ZuAlteVersionenText(s, 1804), "Beat : 1.0.0.1803\r\n");
    // The lowest build counts every known text, connected or not.
    EXPECT_EQ(TiefsteBuildAmTisch(s), 1000);
    s.Versionen[4] = "1.0.0.beta";
    // One unreadable version decides for the whole table: -1 lies below any build a rule may
    // require.
    EXPECT_EQ(TiefsteBuildAmTisch(s), -1);
    // With no version known the result is the largest int, so a comparison with a required build
    // does not switch anything off.
    EXPECT_EQ(TiefsteBuildAmTisch(TSitzDaten{}), INT_MAX);
    EXPECT_EQ(ZiffernWert("60 Stiche", 50), 60);
    EXPECT_EQ(ZiffernWert("viele", 50), 50);
}

// The loader works on the other members through references, so it is declared last and they are
// built before it.
struct LaderFixture : ::testing::Test {
    tischtest::TNetzUmgebung umg;
    TTisch tisch{umg};
    TSpielOptionen o;
    TSitzDaten sitze;
    tischtest::TStartRecorder versand;
    TOptionenLader lader{tisch, o, sitze, versand, "Duzo"};
};

TEST_F(LaderFixture, StichelnRulesOffForTheTableWhenAPlayerIsBelow1875) {
    // Both flags together make this program the table's organiser; the network flag without the
    // server flag makes it a client.
    umg.Netz = umg.Server = true;
    sitze.Namen[3] = "Cla";
    sitze.Versionen[3] = "1.0.0.1850";
    sitze.Verbunden[3] = true;
    lader.StichelnRegelnLaden();
    EXPECT_EQ(o.Sticheln0Regel, 0);
    EXPECT_EQ(o.StichelnXRegel, 0);
    ASSERT_EQ(umg.Meldungen.size(), 1u);
    // A result of 0 from rfind with start 0 means that the message begins with this text; what
    // follows the name is left open.
    EXPECT_EQ(umg.Meldungen[0].rfind(
                  "Nicht alle am Tisch verwenden eine Duzo Version mit Sticheln-Regeln:\nCla", 0),
              0u);
    EXPECT_EQ(versand.Gesendet.back(), "182:000");
}

TEST_F(LaderFixture, DifferenzlerModeFromTheFirstKeyThatIsOn) {
    // This key has to be switched off explicitly to get the case with no mode chosen; the other
    // three are simply not set.
    umg.Einstellungen["Allgemein.DiffLeger"] = "0";
    o.DiffModus = 2;
    lader.DiffModusLaden();  // all four off: the mode stays
    EXPECT_EQ(o.DiffModus, 2);
    umg.Einstellungen["Allgemein.DiffGeber"] = "1";
    lader.DiffModusLaden();
    EXPECT_EQ(o.DiffModus, 3);
    EXPECT_EQ(versand.Gesendet.back(), "177:3");
    // Seat 2 is not marked as connected, yet its old build is enough to force mode 0. The list of
    // sent messages was emptied first to show that nothing goes out in this case.
    sitze.Versionen[2] = "1.0.0.1700";
    versand.Gesendet.clear();
    lader.DiffModusLaden();
    EXPECT_EQ(o.DiffModus, 0);
    EXPECT_TRUE(versand.Gesendet.empty());
}

TEST_F(LaderFixture, HandjassOptionsAtOrganiserAndClient) {
    umg.Netz = umg.Server = true;
    umg.Einstellungen["Allgemein.Handjassimmer"] = "0";
    lader.HandjassRegelnLaden();
    EXPECT_EQ(o.HandjassImmer, 0);
    EXPECT_EQ(versand.Gesendet.back(), "185:HII00");
    // From here on a client: the copied values win over its own settings. Handjassimmer is still
    // "0" in the settings, and the option nevertheless becomes 1.
    umg.Server = false;
    o.HandjassImmerKopie = 1;
    o.HandjassMussStichKopie = 1;
    lader.HandjassRegelnLaden();
    EXPECT_EQ(o.HandjassImmer, 1);
    EXPECT_EQ(o.HandjassMussStich, 1);
}

TEST(Riesenslalom, TrumpTurnsOnceAfterTheChosenTricks) {
    TRiesenslalomWahl w;
    // Entry 0 serves the even rounds and entry 1 the odd ones, for the turning trick as well as
    // for the starting direction.
    w.Wechsel = {5, 3};
    w.Start = {obenabe, undenufe};
    // A trick is four cards, so the fifth trick is complete at 20 cards and the third at 12. The
    // neighbours 19, 21 and 24 show that the turn is reported at that one card count and not from
    // then on.
    const struct {
        int form, runde, gespielt;
        byte trumpf;
    } faelle[] = {
        {2, 4, 20, undenufe},  // even round: after the fifth trick, away from obenabe
        {2, 4, 19, leer},     {2, 4, 21, leer},
        {2, 4, 24, leer},     {2, 7, 12, obenabe},  // odd round: after the third trick, away from undenufe
        {1, 4, 20, leer},                           // only the Coiffeurjass has the row
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RiesenslalomTrumpfWechsel(f.form, f.runde, f.gespielt, w), f.trumpf)
            << f.form << " " << f.runde << " " << f.gespielt;
    // With zero tricks chosen, 0 x 4 would equal the 0 cards played and turn the trump at the very
    // start; zero must count as no turn.
    w.Wechsel[0] = 0;
    EXPECT_EQ(RiesenslalomTrumpfWechsel(2, 4, 0, w), leer) << "no turn chosen";
}

}  // namespace
