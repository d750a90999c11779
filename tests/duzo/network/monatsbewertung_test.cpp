/*
 * Checks how a month of tournament games becomes one evaluation against the Top 100 list. The list
 * text is read into names, the month's records are grouped by game, and the player's own ranks and
 * points are averaged for each listed opponent; the sums of these averages go into the result and
 * a text sheet. The last test runs the whole chain, from a written game result through the list
 * file on disk to the sheet and the scrambled line handed to the program.
 */
#include "duzo/network/monatsbewertung.h"

#include <gtest/gtest.h>

#include "common/dateiersetzen.h"
#include "tests/duzo/network/turnierattrappen.h"

namespace duzo::network {
namespace {

// One game of the file: the own record and one for each opponent, all with the same start.
void Spiel(std::vector<TTurnierSatz>& v, const std::string& code, double start, int rang, int punkte,
           std::vector<std::string> gegner) {
    // The third and fifth values are the own rank and points, repeated in the opponents' records
    // below; the fourth and sixth belong to the player named in the record.
    TTurnierSatz eigen{code, "Anna", rang, rang, punkte, punkte, kSatzResultat, start};
    v.push_back(eigen);
    int r = 1;
    for (const auto& g : gegner) v.push_back({code, g, rang, r++, punkte, 50, kSatzResultat, start});
}

// Lines before rank 1 are skipped and ranks may jump, as from 2 to 10. A name keeps its single
// inner blank but loses the padding and the score after it; Zoe is lost because the line before
// hers ends the list.
TEST(MonatsBewertung, TheTop100ListStartsAtRankOneAndEndsAtTheFirstOtherLine) {
    const std::string text =
        "Rangliste Maerz\r\n  x. kein Name\r\n  1. Beat        1.20\r\n  2. Carla Maria \r\n"
        " 10. Xaver       2.00\r\nEnde der Liste\r\n 11. Zoe\r\n";
    EXPECT_EQ(Top100Lesen(text), (std::vector<std::string>{"Beat", "Carla Maria", "Xaver"}));
    EXPECT_TRUE(Top100Lesen("keine Liste\n").empty());
}

TEST(MonatsBewertung, AtMostThreeCountedGamesPerOpponentAndOnlyTop100OpponentsSum) {
    TMonatsBewertungEingabe e;
    e.Top100 = {"Beat", "Carla", "Xaver"};
    e.Top100Gefunden = true;
    e.EigenerName = "Anna";
    e.OnlineName = "Anna";
    e.SpielCode = "20260314-101500-Anna";
    e.Jetzt = 46095.5;
    e.Typ = 4;
    e.SpielName = "Guggitaler";
    auto& v = e.Saetze;
    Spiel(v, "20260313-100000-Anna", 46094.40, 1, 100, {"Beat", "Carla", "Dora"});   // two Top 100
    Spiel(v, "20260313-110000-Anna", 46094.45, 3, 60, {"Beat", "Dora", "Emil"});     // one
    // In plain file order Beat's three games would have ranks 1, 3 and 2, a mean of 2. Taking the
    // games with two listed players first gives 1, 1 and 3, so this game drops out.
    Spiel(v, "20260313-120000-Anna", 46094.50, 2, 80, {"Beat", "Dora", "Emil"});     // Beat already has three
    Spiel(v, "20260313-130000-Anna", 46094.55, 1, 120, {"Beat", "Carla", "Emil"});   // two
    // Starts are in days, so this one lies 21 days before the game above. Its 500 points would
    // visibly shift the sums if it were counted.
    Spiel(v, "20260220-130000-Anna", 46073.55, 1, 500, {"Beat", "Carla", "Xaver"});  // another month
    Spiel(v, "20260313-140000-Anna", 46094.60, 1, 900, {"Beat", "Carla"});           // three players only
    const TMonatsBewertung b = MonatsBewertung(e);
    // Counted by group, then in file order: the games with two Top 100 players first.
    // Beat: ranks 1, 1, 3 (the fourth game is over the limit); Carla: 1, 1.
    EXPECT_EQ(b.Anzahl, 2);
    // One mean per opponent is added, not one per game: Beat has (1 + 1 + 3) / 3, Carla (1 + 1) /
    // 2. Divided by the two opponents, this gives the 1.33 on the sheet.
    EXPECT_NEAR(b.Rangsumme, 5.0 / 3 + 1.0, 1e-9);
    EXPECT_NEAR(b.Punktesumme, 280.0 / 3 + 110.0, 1e-9);
    EXPECT_TRUE(b.Wertung);
    for (const char* teil :
         {"Bewertungsblatt von Anna", "Spiele mit 3 Top100 Mitspielerinnen/Mitspielern am Tisch:\r\n",
          "Keine Spiele", "KW MAX3", "    MAX3: Pro Gegner werden maximal 3 Spiele ausgewertet.",
          "Spielnummer : 20260313-130000-Anna", "Beat                         3  1.67          93.33",
          "Durchschnitt Rang 1.33"})
        EXPECT_NE(b.Blatt.find(teil), std::string::npos) << teil << "\n" << b.Blatt;
    EXPECT_EQ(b.Blatt.find("20260220"), std::string::npos);
    EXPECT_EQ(b.Blatt.find("20260313-140000"), std::string::npos);

    // Only other players: nothing is posted; without a list this game alone counts.
    e.Top100 = {"Zoe"};
    EXPECT_FALSE(MonatsBewertung(e).Wertung);
    // Top100Gefunden stays true, so the empty list alone switches to the current game, whose own
    // rank 2 becomes the rank sum.
    e.Top100.clear();
    e.EigenerRang = 2;
    e.EigenePunkte = 77;
    e.Beendigungsquote = 950;
    const TMonatsBewertung ohne = MonatsBewertung(e);
    // A completion rate of 950 puts the P<980 reason on the sheet but does not clear Wertung.
    EXPECT_TRUE(ohne.Wertung);
    EXPECT_EQ(ohne.Anzahl, 1);
    EXPECT_EQ(ohne.Rangsumme, 2);
    EXPECT_NE(ohne.Blatt.find("Das Resultat wird nicht in der Rangliste eingetragen. Grund: P<980"),
              std::string::npos);
}

TEST(MonatsBewertung, TheCheckNumberAndTheScrambledLineDependOnEveryPart) {
    EXPECT_NE(BewertungsPruefzahl(5, 3, 280), BewertungsPruefzahl(5, 3, 281));
    // Swapping 5 and 3 keeps their sum, so the check number must depend on position too.
    EXPECT_NE(BewertungsPruefzahl(5, 3, 280), BewertungsPruefzahl(3, 5, 280));
    const std::string zeile = "&TCode=20260314&N1=Anna";
    const std::string v = SpielZeileVerwuerfeln(zeile);
    ASSERT_EQ(v.size(), zeile.size());
    EXPECT_NE(v, zeile);
    for (char c : v) EXPECT_TRUE(c >= 32 && c <= 126);
}

TEST(MonatsBewertung, AWrittenResultEvaluatesTheMonthAgainstTheListTheOnlineClientLeft) {
    TTurnierOrdner ordner;
    TTurnierUmgebungAttrappe u{ordner.Pfad};
    TOnlineTurnier t{u};
    auto spielen = [&] {
        t.TurnierSpielNummer = 4;
        t.NeuesSpiel();
        for (int n = 1; n <= 8; ++n) t.TurnierRang4Merken(1, n);
        // Index 0 is Anna; the fewest points, 40, take rank 1.
        const std::int32_t punkte[4] = {80, 95, 120, 40}, raenge[4] = {2, 3, 4, 1};
        t.SchreibeTurnierResultat(punkte, raenge);
    };
    // Without the list: the player is told, the result stays for later.
    u.Verbunden[4] = true;
    spielen();
    ASSERT_EQ(u.Boxen.size(), 1u);
    // rfind with position 0 tests only whether the text starts this way.
    EXPECT_EQ(u.Boxen[0].rfind("TOP 100 Liste nicht gefunden.", 0), 0u) << u.Boxen[0];
    EXPECT_TRUE(u.Bewertungen.empty());
    // With it: the sheet beside the list, and the month's sums to the program.
    std::filesystem::create_directories(ordner.Pfad + "kvOnline/tempFiles");
    // The 4 in the file name matches the tournament type played above.
    ASSERT_TRUE(common::DateiSicherErsetzen(ordner.Pfad + "kvOnline/tempFiles/KV4.txt",
                                            "  1. Beat\r\n  2. Carla\r\n  3. Dora\r\n"));
    u.Code = "20260314-111500-Anna";
    u.Verbunden[4] = true;
    spielen();
    ASSERT_EQ(u.Bewertungen.size(), 1u);
    const auto& b = u.Bewertungen[0];
    EXPECT_EQ(b.Typ, 4);
    EXPECT_EQ(b.Blatt, ordner.Pfad + "kvOnline/tempFiles/Anna_Bewertung4.htm");
    const std::string blatt = common::DateiLesen(b.Blatt).value_or("");
    EXPECT_NE(blatt.find("Spielnummer : 20260314-111500-Anna"), std::string::npos) << blatt;
    // Anzahl counts listed opponents, not games: Beat, Carla and Dora are all in the list.
    EXPECT_EQ(b.Bewertung.Anzahl, 3);
    EXPECT_EQ(b.Zeile, SpielZeileVerwuerfeln("&TCode=20260314-111500-Anna&N1=Anna&N2=Beat&N3=Carla&N4=Dora"
                                             "&P1=80&P2=95&P3=120&P4=40&R1=2&R2=3&R3=4&R4=1"));
}

}  // namespace
}  // namespace duzo::network
