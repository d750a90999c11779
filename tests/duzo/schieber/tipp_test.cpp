/*
 * Checks the card hint at three depths: asked of the player directly, asked through the table, and
 * as the bare text built from ratings given by hand. Where a search picks the card, only the
 * opening words are compared, because the card named depends on that search. The text builder gets
 * fixed input, so its sentences can be compared literally.
 */
#include <gtest/gtest.h>

#include "duzo/engine/ersatzspieler.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/schieber/tipp.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(SchieberTipp, OnlyInTrainingAndTheSingleCardWithoutSearch) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    TErsatzSpieler ersatz;
    TSchieberSpieler spieler(tisch, ersatz);
    const TSpielSituation mitte = ZufallsStellung(5, Kreuz, 13);
    EXPECT_EQ(spieler.Tipp(mitte, SchieberRegeln(), false), "Tips erhalten Sie nur im Trainingsmodus.");
    // No sample was drawn, so the refusal comes before the search.
    EXPECT_EQ(spieler.Stichproben, 0);
    const TSpielSituation letzte = ZufallsStellung(5, Kreuz, 35);
    const TKartenListe l = ErlaubteKartenTrumpfspiel(letzte);
    // Must hold before Karten[0] is read below; the list stores hand slots, which is why the card
    // is looked up in the hand of the seat to move.
    ASSERT_EQ(l.Anzahl, 1);
    EXPECT_EQ(spieler.Tipp(letzte, SchieberRegeln(), true),
              "Tipp : Spielen Sie die einzige Karte, die Sie dürfen :\n" +
                  KartenName(letzte.Hand[letzte.AmZug][l.Karten[0]]));
    EXPECT_EQ(spieler.Stichproben, 0);
    spieler.Einstellungen.PCSpielLevel = 5;
    const std::string text = spieler.Tipp(mitte, SchieberRegeln(), true);
    EXPECT_NE(text.find("Tipp :\nSpielen Sie "), std::string::npos) << text;
}

TEST(SchieberTipp, TheTableAsksThisPlayerOnlyInTheSchieber) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    TErsatzSpieler ersatz;
    TSchieberSpieler spieler(tisch, ersatz);
    spieler.Einstellungen.PCSpielLevel = 5;
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Spiel = ZufallsStellung(5, Kreuz, 13);
    EXPECT_NE(spieler.KartenTipp(tisch).find("Tipp :\nSpielen Sie "), std::string::npos);
    // Another game kind goes to the earlier player, which has no card hint.
    tisch.SpielWaehlen(Differenzler);
    // The same position as above, so the different answer comes from the game kind.
    tisch.Spiel = ZufallsStellung(5, Kreuz, 13);
    EXPECT_EQ(spieler.KartenTipp(tisch), "");
}

TEST(SchieberTipp, EquallyGoodCardsAreNamed) {
    const TSpielSituation s = Schieber(Herz, {"S6 S7 S8", "H6 H7 H8", "E6 E7 E8", "K6 K7 K8"}, 1);
    const int s6 = ZugSlot(s, "S6"), s7 = ZugSlot(s, "S7"), s8 = ZugSlot(s, "S8");
    // Lists the slots of the cards rated as good as the chosen one, which is itself included.
    TKartenListe alle{};
    alle.Karten[0] = s6, alle.Karten[1] = s7, alle.Karten[2] = s8, alle.Anzahl = 3;
    // All cards rated alike and no more points to make: both sentences.
    std::string t = SchieberKartenTipp(s, 1, s6, alle, 3, "Denk", 0, 0);
    EXPECT_EQ(t,
              "Denk\nTipp :\nSpielen Sie Schaufel 6.\n\nEs spielt wohl keine Rolle, welche Karte du spielen "
              "wirst.\nDein Team wird wohl keine weiteren Punkte erzielen.");
    // With 20 in place of the first 0 there are points left, and the wording changes from "it does
    // not matter" to "all equally good".
    t = SchieberKartenTipp(s, 1, s6, alle, 3, "", 20, 0);
    EXPECT_NE(t.find("All deine Karten sind gleich gut."), std::string::npos);
    // Two of the three cards are alike: the hint names Schaufel 8 as the alternative and does not
    // repeat the chosen Schaufel 6. With no thinking text it starts directly at "Tipp", without a
    // leading line break.
    TKartenListe zwei{};
    zwei.Karten[0] = s6, zwei.Karten[1] = s8, zwei.Anzahl = 2;
    t = SchieberKartenTipp(s, 1, s6, zwei, 3, "", 20, 0);
    EXPECT_EQ(t, "Tipp :\nSpielen Sie Schaufel 6.\nAuch sehr gut ist Schaufel 8.\n");
    // No points left again, but just two of three cards are alike, so the sentence is the weaker
    // one with "wahrscheinlich".
    t = SchieberKartenTipp(s, 1, s6, zwei, 3, "", 0, 0);
    EXPECT_NE(t.find("Es spielt wahrscheinlich keine Rolle"), std::string::npos);
}

}  // namespace
