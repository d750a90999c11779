#include <gtest/gtest.h>

#include <memory>

#include "duzo/schieber/ohnetrumpfsuche.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 1000; }
};

struct Suche {
    TRegeln regeln = SchieberRegeln();
    TSpielerDienste dienste;
    StehendeUhr uhr;
    TComputerWissen wissen;
    std::unique_ptr<TErgebnisBloecke> bloecke = std::make_unique<TErgebnisBloecke>();
    TOhneTrumpfSuche suche{dienste, uhr, regeln, wissen};
    TTrumpfspielErgebnis ergebnis;

    int Waehlen(const TSpielSituation& s, int proben = 12, bool bewerten = false) {
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = proben;
        a.Verschachtelt = bewerten;
        ZufallsStartwertSetzen(0);
        return suche.KarteWaehlen(a, *bloecke, ergebnis);
    }
};

TEST(OhneTrumpfSuche, EveryModeAndStageGivesALegalCardAlikeFromASeed) {
    for (byte trumpf : {obenabe, undenufe, obeslalom, undeslalom})
        for (int gespielt : {0, 2, 5, 13, 22, 27, 31, 35})
            for (int samen : {3, 8}) {
                SCOPED_TRACE(std::to_string(trumpf) + "/" + std::to_string(gespielt) + "/" +
                             std::to_string(samen));
                const TSpielSituation s = ZufallsStellung(samen, trumpf, gespielt);
                Suche a, b;
                const int slot = a.Waehlen(s);
                EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot));
                EXPECT_EQ(b.Waehlen(s), slot);
                if (ErlaubteKartenTrumpfspiel(s).Anzahl > 1 && a.ergebnis.RestSicherRunde == 0) {
                    EXPECT_GE(a.ergebnis.StichprobenZahl, 1);
                    EXPECT_GT(a.suche.Endliste.Anzahl, 0);
                }
            }
}

TEST(OhneTrumpfSuche, EvaluationFillsTheWinTableOfEveryCandidate) {
    const TSpielSituation s = ZufallsStellung(5, obenabe, 0);
    Suche a;
    a.Waehlen(s, 10, true);
    EXPECT_EQ(a.ergebnis.StichprobenZahl, 10);
    int zeilen = 0;
    for (int c = 1; c <= 9; ++c) {
        if (a.suche.Werte[c].Stichproben == 0) continue;
        ++zeilen;
        for (int i = 1; i <= 10; ++i) {
            EXPECT_GE(a.bloecke->Chance(c, i), 0);
            EXPECT_LE(a.bloecke->Chance(c, i), 1000);
        }
    }
    EXPECT_GE(zeilen, 1);
}

TEST(OhneTrumpfSuche, SureTopCardsTakeTheRestWithoutSearch) {
    // Seat 1 leads with the two top cards of two suits in obenabe.
    TSpielSituation s = EndStellung(obenabe, {"HA EA", "H6 E6", "H7 E7", "H8 E8"}, 1, 8);
    Suche a;
    const int slot = a.Waehlen(s);
    EXPECT_TRUE(slot == ZugSlot(s, "HA") || slot == ZugSlot(s, "EA"));
    EXPECT_EQ(a.ergebnis.RestSicherRunde, 1);
    // In undenufe the same hand is no rest at all.
    s = EndStellung(undenufe, {"HA EA", "H6 E6", "H7 E7", "H8 E8"}, 1, 8);
    EXPECT_EQ(OhneTrumpfRest(s), 0);
    s = EndStellung(undenufe, {"H6 E6", "HA EA", "H7 E7", "H8 E8"}, 1, 8);
    EXPECT_NE(OhneTrumpfRest(s), 0);
}

TEST(OhneTrumpfSuche, PlayoutLeadsTopCardsAndTheLastSeatTakesCheaply) {
    TSpielSituation s = Schieber(obenabe, {"HA H6 E7", "H7 E6 EK", "H8 E8 ED", "H9 E9 EB"}, 1);
    const TKartenListe alle = ErlaubteKartenTrumpfspiel(s);
    const TKartenListe zug = OhneTrumpfZug(s, alle, 0);
    ASSERT_EQ(zug.Anzahl, 1);
    EXPECT_EQ(zug.Karten[0], ZugSlot(s, "HA"));
    // Ecken 7, 6 and 8 lie: the last seat takes the trick with its cheapest card that beats it.
    s = Schieber(obenabe, {"E7 H6", "E6 H7", "E8 H8", "E9 EB"}, 1);
    Spiele(s, "E7 E6 E8");
    const TKartenListe vierter = OhneTrumpfZug(s, ErlaubteKartenTrumpfspiel(s), 0);
    ASSERT_EQ(vierter.Anzahl, 1);
    EXPECT_EQ(vierter.Karten[0], ZugSlot(s, "E9"));
}

TEST(OhneTrumpfSuche, SlalomWeisFilterNeverEmptiesTheCandidates) {
    // Trick 2 to lead: both of seat 1's suits have their ends only with the opponents.
    TSpielSituation s = EndStellung(obeslalom, {"H7 H8", "HA H6", "E7 E8", "EA E6"}, 1, 2);
    s.WeisGezeigt = 1;
    TKartenHaeufigkeit h{};
    h.Loeschen();
    h.Zaehlen(s);
    Feld<TKandidatenWerte, 1, 9> werte{};
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    const TKartenListe r = SlalomWeisFilter(s, l, h, 1, werte);
    EXPECT_EQ(r.Anzahl, l.Anzahl);
    // A candidate the team surely takes stays on its own.
    werte[l.Karten[0]].StichTeam = 1;
    const TKartenListe eins = SlalomWeisFilter(s, l, h, 1, werte);
    ASSERT_EQ(eins.Anzahl, 1);
    EXPECT_EQ(eins.Karten[0], l.Karten[0]);
}

}  // namespace
