#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "tests/duzo/schieber/slalomtest_hilfe.h"

namespace {

using namespace schiebertest;

// The chain's later rules, one position each: the search's statistics are made by hand so that the
// best candidate by win value is another card than the one the rule must give.
struct Zeile {
    const char* regel;
    std::function<TSpielSituation()> stellung;
    // Per candidate: card, win value, own points, team tricks and own tricks (counts of Kette::N).
    const char* kandidaten;
    // Cards whose win value beats every other candidate's in the first sample (700).
    const char* einmalBesser;
    std::function<void(Kette&)> dazu;
    const char* karte;
};

TSpielSituation Gespielt(byte trumpf, const std::array<std::string, 4>& haende, int erster,
                         const std::string& karten) {
    TSpielSituation s = Schieber(trumpf, haende, erster);
    Spiele(s, karten);
    return s;
}

TEST(SlalomKette, LaterRulesGiveTheirCard) {
    const Zeile zeilen[] = {
        {"the first lead takes the card with the longer run of own tricks",
         [] {
             return Schieber(obeslalom, {"HA EA K7", "H6 E6 K6", "H7 E7 K8", "H8 E8 K9"}, 1);
         },
         "HA 600 40 2 2, EA 500 30 2 2, K7 600 20 2 2", "EA",
         [](Kette& k) {
             k.laeufe.EigenerLauf[ZugSlot(k.s, "HA")] = 4;
             k.laeufe.EigenerLauf[ZugSlot(k.s, "EA")] = 8;
         },
         "EA"},
        // The 6 can still win at the bottom of Herz; the Ecken 9 has opponents' cards on both sides.
        {"a lost discard keeps a card that can still win at one end",
         [] {
             return Gespielt(obeslalom, {"KA H7 E6", "H6 E9 S8", "K7 E8 EK", "K8 H8 E10"}, 1, "KA");
         },
         "H6 600 40 0 0, E9 500 30 0 0, S8 600 20 0 0", "E9", nullptr, "E9"},
        // Seat 3 cannot follow its partner's sure Ass; the 6 next to its 7 tells the partner the
        // suit's bottom. The partner holds no Ecken, so nothing keeps the end for him, and the
        // opponents made trump.
        {"the third seat discards the 6 beside its 7 on the partner's sure trick",
         [] {
             TSpielSituation s =
                 Gespielt(obeslalom, {"HA K6 S6", "H6 K7 E8", "E6 E7 K9", "H8 E9 K8"}, 1, "HA H6");
             s.TrumpfMacher = 2;
             return s;
         },
         "E7 600 40 4 0, E6 500 30 4 0, K9 600 20 4 0", "E6", nullptr, "E6"},
        // The discarded 6 is kept (it can win the bottom), the König goes instead, and the last
        // seat gives its Dame next to it, one point cheaper.
        {"the last seat gives the cheapest own card next to its lost one",
         [] {
             return Gespielt(obeslalom, {"KA EA H7", "K6 EB H8", "K7 E7 H9", "H6 EK ED"}, 1, "KA K6 K7");
         },
         "H6 600 40 0 0, EK 500 30 0 0, ED 600 20 0 0", "EK", nullptr, "ED"},
        // Seat 1 has won both tricks for its partner, who made trump; the Ecken Ass is an opponent's,
        // the Herz Ass may be the partner's.
        {"the trump maker's partner leads where the maker is good",
         [] {
             TSpielSituation s =
                 EndStellung(obeslalom, {"E7 H7 K7", "EA H8 K8", "HA E8 K9", "KA H9 E9"}, 1, 3, true);
             s.TrumpfMacher = 3;
             return s;
         },
         "E7 600 40 2 0, H7 500 30 2 0, K7 600 20 2 0", "H7", [](Kette& k) { k.exakt = true; }, "H7"},
        // Seat 2 led Ecken in the first trick; the Herz 7 is as good in every sample, with fewer points.
        {"leading keeps off the suit the opponents led",
         [] {
             return Gespielt(obeslalom, {"EA E6 H7", "E7 H8 K6", "E8 H6 K7", "E9 H9 K8"}, 2, "E7 E8 E9 EA");
         },
         "E6 600 40 1 0, H7 600 30 1 0", "", nullptr, "H7"},
        {"leading a card the team may lose: one the partner surely takes",
         [] {
             return Schieber(obeslalom, {"H7 E9 E10", "H6 E6 K7", "H8 EA K8", "H9 E8 K9"}, 1);
         },
         "H7 600 40 1 1, E9 500 30 4 0", "", nullptr, "E9"},
        // The partner threw his Herz Ass on the opponents' Kreuz Ass: he asks for Herz.
        {"the partner's discarded Ass asks for its suit",
         [] {
             return Gespielt(obeslalom, {"K7 E6 H7 S7", "KA E8 HK S8", "HA E9 H9 S9", "K6 EA HD SA"}, 2,
                             "KA HA K6 K7 E8 E9 EA E6");
         },
         "S7 600 40 1 0, H7 500 50 1 0", "", nullptr, "H7"},
        // As the row before, the 10 beside the 9 goes onto the sure trick.
        {"a sure trick gets the dearest equal card",
         [] {
             return Schieber(obeslalom, {"H7 E9 E10", "H6 E6 K7", "H8 EA K8", "H9 E8 K9"}, 1);
         },
         "H7 600 40 1 1, E9 500 30 4 0, E10 500 20 4 0", "", nullptr, "E10"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.regel);
        Kette k(z.stellung());
        std::istringstream in(z.kandidaten);
        for (std::string eintrag; std::getline(in, eintrag, ',');) {
            std::istringstream e(eintrag);
            std::string karte;
            int chance = 0, punkte = 0, team = 0, selbst = 0;
            e >> karte >> chance >> punkte >> team >> selbst;
            k.Setze(karte, chance, punkte, team, selbst);
        }
        std::istringstream besser(z.einmalBesser);
        for (std::string karte; besser >> karte;) k.bloecke->Chance(ZugSlot(k.s, karte), 1) = 700;
        if (z.dazu) z.dazu(k);
        // The search's best card alone is another one: the rule made the difference.
        TKartenListe alle = Liste(k.s, "");
        for (int c = 1; c <= 9; ++c)
            if (k.werte[c].Stichproben > 0) alle.Karten[alle.Anzahl++] = c;
        TKartenListe bester{};
        bester.Karten[bester.Anzahl++] = BesterKandidat(k.s, alle, k.werte, Kette::N);
        ASSERT_NE(Namen(k.s, bester), z.karte);
        EXPECT_EQ(k.Waehlen(), z.karte);
    }
}

}  // namespace
