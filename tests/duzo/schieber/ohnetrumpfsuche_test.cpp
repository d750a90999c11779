/*
 * Exercises card choice in the modes without trump: the complete search, the rules that answer
 * before it, and the playout and look-ahead helpers called on their own. Deals are written as card
 * strings, turned into a position record, advanced by playing the leading cards, and the answer is
 * compared as a slot number or as a printed card list. The random generator is state shared by the
 * whole program, so its seed is set right before the calls whose draws matter. Two kinds of
 * comparison rest on that: two searches from one seed, and a lean look-ahead against the one on
 * the whole record. The search leaves further findings in the result record, the win table and its
 * own public members, which the tests read after the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "duzo/engine/zufall.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/schlankesspiel.h"
#include "duzo/schieber/slalomregeln.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

// Bundles a search with what it works on. Members are initialised in the order of declaration, so
// suche has to stay below dienste, uhr, regeln and wissen, which its initialiser uses.
struct Suche {
    TRegeln regeln = SchieberRegeln();
    TTestSpielerDienste dienste;
    TTestSuchUhr uhr;
    TComputerWissen wissen;
    std::unique_ptr<TErgebnisBloecke> bloecke = std::make_unique<TErgebnisBloecke>();
    TOhneTrumpfSuche suche{dienste, uhr, regeln, wissen};
    TTrumpfspielErgebnis ergebnis;

    // Runs one search and returns the chosen slot; the sample count lands in ergebnis and the win
    // values in bloecke. The seed is reset to 0 on each call, so two fixtures given the same
    // position start from the same draws. With bewerten the order is marked as nested, which is
    // how the tests reach the evaluation path.
    int Waehlen(const TSpielSituation& s, int proben = 12, bool bewerten = false, int sichtsitz = 0) {
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.Sichtsitz = sichtsitz;
        a.MaxStichproben = proben;
        a.Verschachtelt = bewerten;
        ZufallsStartwertSetzen(0);
        return suche.KarteWaehlen(a, *bloecke, ergebnis);
    }
};

// Covers the four modes at eight stages, from an untouched deal to the very last card. With 35
// cards played a single card is left, so that stage checks a forced play rather than a choice.
TEST(OhneTrumpfSuche, EveryModeAndStageGivesALegalCardAlikeFromASeed) {
    for (byte trumpf : {obenabe, undenufe, obeslalom, undeslalom})
        for (int gespielt : {0, 2, 5, 13, 22, 27, 31, 35})
            for (int samen : {3, 8}) {
                SCOPED_TRACE(std::to_string(trumpf) + "/" + std::to_string(gespielt) + "/" +
                             std::to_string(samen));
                const TSpielSituation s = ZufallsStellung(samen, trumpf, gespielt);
                // Two separate fixtures, so that the repeat cannot profit from anything the first
                // search left in its own members.
                Suche a, b;
                const int slot = a.Waehlen(s);
                EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot));
                EXPECT_EQ(b.Waehlen(s), slot);
                // Samples and a final list can be demanded only where a search took place: more
                // than one legal card, no certain rest of the tricks, and no rule that answered
                // beforehand.
                if (ErlaubteKartenTrumpfspiel(s).Anzahl > 1 && a.ergebnis.RestSicherRunde == 0 &&
                    !a.suche.OhneSuche) {
                    EXPECT_GE(a.ergebnis.StichprobenZahl, 1);
                    EXPECT_GT(a.suche.Endliste.Anzahl, 0);
                }
            }
}

// A win value is a share of 1000, so each of the ten samples of a searched card must lie between 0
// and 1000, both ends included.
TEST(OhneTrumpfSuche, EvaluationFillsTheWinTableOfEveryCandidate) {
    const TSpielSituation s = ZufallsStellung(5, obenabe, 0);
    Suche a;
    a.Waehlen(s, 10, true);
    EXPECT_EQ(a.ergebnis.StichprobenZahl, 10);
    int zeilen = 0;
    for (int c = 1; c <= 9; ++c) {
        // Slots without samples were not candidates; their rows of the table are not checked.
        if (a.suche.Werte[c].Stichproben == 0) continue;
        ++zeilen;
        for (int i = 1; i <= 10; ++i) {
            EXPECT_GE(a.bloecke->Chance(c, i), 0);
            EXPECT_LE(a.bloecke->Chance(c, i), 1000);
        }
    }
    // Without this the test would also pass if no slot had been searched and the loop had skipped
    // all nine.
    EXPECT_GE(zeilen, 1);
}

// After a push a nested evaluation gives the pushing partner a remembered hand in each sample; real
// play and a mode made without a push leave the samples as drawn.
TEST(OhneTrumpfSuche, AfterAPushEachEvaluationSampleGetsAPushHand) {
    // Replaces the hook that draws the pushed hand by one that only records its arguments: the
    // sample numbers in order of the calls, and the trump maker last passed in.
    struct Dienste : TTestSpielerDienste {
        std::vector<int> proben;
        int macher = 0;
        void GeschobenHandZiehen(TSpielSituation&, int trumpfMacher, int k) override {
            proben.push_back(k);
            macher = trumpfMacher;
        }
    };
    for (byte trumpf : {obenabe, obeslalom})
        for (bool bewerten : {false, true})
            for (int vorhand : {0, 1}) {
                SCOPED_TRACE(std::to_string(trumpf) + "/" + std::to_string(bewerten) + "/" +
                             std::to_string(vorhand));
                TSpielSituation s = ZufallsStellung(5, trumpf, 0);
                // Vorhand 0 marks a pushed mode and 1 a mode made without a push; seat 3 is then
                // entered as its maker.
                s.Vorhand = vorhand;
                s.TrumpfMacher = 3;
                Dienste dienste;
                TTestSuchUhr uhr;
                TRegeln regeln = SchieberRegeln();
                TComputerWissen wissen;
                auto bloecke = std::make_unique<TErgebnisBloecke>();
                TOhneTrumpfSuche suche{dienste, uhr, regeln, wissen};
                TTrumpfspielErgebnis ergebnis;
                TTrumpfspielAuftrag a;
                a.Situation = s;
                a.MaxStichproben = 8;
                a.Verschachtelt = bewerten;
                ZufallsStartwertSetzen(0);
                suche.KarteWaehlen(a, *bloecke, ergebnis);
                // Of the four combinations only a nested evaluation after a push may call the
                // hook; in the other three the recorded list has to stay empty.
                if (!bewerten || vorhand) {
                    EXPECT_TRUE(dienste.proben.empty());
                    continue;
                }
                ASSERT_GE(ergebnis.StichprobenZahl, 1);
                // The hook must run exactly once per sample, counted from 1 and in order: after
                // three samples the list is 1, 2, 3. A skipped or repeated sample makes the lists
                // differ.
                std::vector<int> erwartet;
                for (int k = 1; k <= ergebnis.StichprobenZahl; ++k) erwartet.push_back(k);
                EXPECT_EQ(dienste.proben, erwartet);
                EXPECT_EQ(dienste.macher, 3);
            }
}

// The same deal is evaluated from two viewpoints: from the default one only the top cards are
// searched, from the partner's seat all nine cards are.
TEST(OhneTrumpfSuche, EvaluationOfTheFirstLeadSearchesTopCardsOnlyForTheLeader) {
    for (byte trumpf : {obenabe, undenufe}) {
        SCOPED_TRACE(static_cast<int>(trumpf));
        const TSpielSituation s = ZufallsStellung(5, trumpf, 0);
        const TKartenListe bock = OhneTrumpfBockKarten(s);
        // The two bounds keep the test meaningful. With no top card there would be nothing to
        // narrow to, and with nine the narrowed list would equal the full one.
        ASSERT_GT(bock.Anzahl, 0);
        ASSERT_LT(bock.Anzahl, 9);
        // Reads back which slots were searched from their sample counts, in ascending slot order.
        auto gesucht = [](const Suche& a) {
            TKartenListe r{};
            for (int c = 1; c <= 9; ++c)
                if (a.suche.Werte[c].Stichproben > 0) r.Karten[r.Anzahl++] = c;
            return r;
        };
        Suche fuehrer, partner;
        fuehrer.Waehlen(s, 4, true);
        partner.Waehlen(s, 4, true, PartnerSitz(s.AmZug));
        EXPECT_EQ(regeltest::Liste(s, gesucht(fuehrer)), regeltest::Liste(s, bock));
        EXPECT_EQ(gesucht(partner).Anzahl, 9);
    }
}

TEST(OhneTrumpfSuche, SureTopCardsTakeTheRestWithoutSearch) {
    // Seat 1 leads with the two top cards of two suits in obenabe.
    TSpielSituation s = EndStellung(obenabe, {"HA EA", "H6 E6", "H7 E7", "H8 E8"}, 1, 8);
    // Herz Ass and Ecken Ass each stand above the three other cards of their suit, so both tricks
    // are certain and either lead is right; the test therefore accepts both slots.
    Suche a;
    const int slot = a.Waehlen(s);
    EXPECT_TRUE(slot == ZugSlot(s, "HA") || slot == ZugSlot(s, "EA"));
    EXPECT_EQ(a.ergebnis.RestSicherRunde, 1);
    // In undenufe the same hand is no rest at all.
    s = EndStellung(undenufe, {"HA EA", "H6 E6", "H7 E7", "H8 E8"}, 1, 8);
    // From below the Ass is the weakest card, so the same two cards guarantee nothing and the
    // function returns 0.
    EXPECT_EQ(OhneTrumpfRest(s), 0);
    // With the hands of seats 1 and 2 swapped, the leader holds both sixes, the strongest cards in
    // undenufe, and the rest is certain again.
    s = EndStellung(undenufe, {"H6 E6", "HA EA", "H7 E7", "H8 E8"}, 1, 8);
    EXPECT_NE(OhneTrumpfRest(s), 0);
}

// Each case fixes the cards a playout may still pick from at one place in the trick. The expected
// text lists the cards left open, so several cards mean the rule narrows no further.
TEST(OhneTrumpfSuche, PlayoutRulesOfEachPlaceInTheTrick) {
    // bockProzent is passed to the playout rule as a percentage. The cases use only 0 and 100, so
    // whether the lead to a hidden top card of the partner is taken does not hang on a draw.
    struct Fall {
        const char* name;
        byte trumpf;
        std::array<std::string, 4> haende;
        int erster;
        const char* gespielt;
        int bockProzent;
        bool partnerZeigt;  // seat 3 has shown its Herz Ass
        const char* erwartet;
    };
    // Seat 1 has no top card of its own, while its partner in seat 3 holds the Herz Ass. Leading
    // H7 reaches that card; the strongest Ecken and Kreuz cards are with seat 4.
    const std::array<std::string, 4> zumPartner = {"H7 E7 K6", "HK E9 K7", "HA E6 K8", "HD EA KA"};
    // How narrowly the third seat wins, in numbers: with EA EK E7 against ED E8 in the last seat,
    // EK is enough and EA is saved. In undenufe with E6 E7 EK against E8 E9, E7 is enough. If the
    // last seat is void, only the trick's E9 has to be beaten, and E10 does that without touching
    // the run of EA and EK.
    const Fall faelle[] = {
        {"a top card is led",
         obenabe,
         {"HA H6 E7", "H7 E6 EK", "H8 E8 ED", "H9 E9 EB"},
         1,
         "",
         0,
         false,
         "HA"},
        {"to the partner's top card", obenabe, zumPartner, 1, "", 100, false, "H7"},
        {"hidden partner card not risked", obenabe, zumPartner, 1, "", 0, false, "H7 E7 K6"},
        {"shown partner card always", obenabe, zumPartner, 1, "", 0, true, "H7"},
        {"last seat takes with any winner",
         obenabe,
         {"E7 H6", "E6 H7", "E8 H8", "E9 EB"},
         1,
         "E7 E6 E8",
         0,
         false,
         "E9 EB"},
        {"undenufe: last seat takes with any lower card",
         undenufe,
         {"E9 H6 H9", "E10 H7 H10", "EK H8 HB", "E6 E7 EA"},
         1,
         "E9 E10 EK",
         0,
         false,
         "E6 E7"},
        {"partner's sure trick: all cards open",
         obenabe,
         {"HA E6 E7", "EA H6 H7", "E8 K6 K7", "E10 ED EK"},
         2,
         "EA E8",
         0,
         false,
         "E10 ED EK"},
        {"opponent's sure card: cheapest follow",
         obenabe,
         {"EA H6 H7", "E6 E10 EK", "E8 K6 K7", "E9 H8 H9"},
         1,
         "EA",
         0,
         false,
         "E6"},
        {"second seat: a later seat can beat the lead, nothing narrowed",
         obenabe,
         {"EK H6 H7", "EA ED E6", "H8 K6 K7", "E9 H9 H10"},
         1,
         "EK",
         0,
         false,
         "EA ED E6"},
        {"second seat void on the opponent's sure card: cheapest of each suit",
         obenabe,
         {"EA H6 H7 H8", "KD K6 S10 S8", "E8 K7 K8 K9", "E9 H9 H10 HB"},
         1,
         "EA",
         0,
         false,
         "K6 S8"},
        {"second seat void while the lead can be beaten: every discard open",
         obenabe,
         {"EK H6 H7", "K6 KD S8", "EA K7 K8", "E9 H9 H10"},
         1,
         "EK",
         0,
         false,
         "K6 KD S8"},
        {"third seat void: cheapest of each suit",
         obenabe,
         {"E7 H6 H7 H8", "EK H9 H10 HB", "KD K6 S10 S8", "E9 HD HK HA"},
         1,
         "E7 EK",
         0,
         false,
         "K6 S8"},
        {"third seat: the cheapest card above all the last seat holds",
         obenabe,
         {"E6 H6 H7", "E9 H8 H9", "EA EK E7", "ED E8 H10"},
         1,
         "E6 E9",
         0,
         false,
         "EK"},
        {"third seat below the last seat's best card: cheapest follow",
         obenabe,
         {"E6 H6 H7", "E9 H8 H9", "E10 E8 E7", "EA H10 HB"},
         1,
         "E6 E9",
         0,
         false,
         "E7"},
        {"undenufe third seat: the cheapest card below all the last seat holds",
         undenufe,
         {"EA H6 H7", "E10 H8 H9", "E6 E7 EK", "E8 E9 HA"},
         1,
         "EA E10",
         0,
         false,
         "E7"},
        {"last seat void: the third seat takes with a winner outside its top run",
         obenabe,
         {"E6 ED H7 H8", "E9 H9 H10 HB", "EA EK E10 E7", "K6 K7 K8 K9"},
         1,
         "E6 E9",
         0,
         false,
         "E10"},
        {"fourth seat that cannot beat the trick: cheapest of the suit",
         obenabe,
         {"E6 H6 H7", "E7 H8 H9", "EA H10 HB", "E10 E8 E9"},
         1,
         "E6 E7 EA",
         0,
         false,
         "E8 E9"},
    };
    // The order of the steps matters: the shown flag is set while the Ass is still in the hand,
    // and voids are entered only after the leading cards have been played, just before the rule is
    // asked.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = Schieber(f.trumpf, f.haende, f.erster);
        if (f.partnerZeigt) s.Hand[3][Slot(s, 3, "HA")].Gezeigt = true;
        Spiele(s, f.gespielt);
        // Seat 4 has shown that it holds no Ecken wherever it holds none.
        if (s.KartenProFarbe[4][Ecken] == 0) s.Blank[4][Ecken] = 1;
        // Seeding inside the loop keeps a case independent of how many draws the earlier ones
        // made.
        ZufallsStartwertSetzen(1);
        EXPECT_EQ(regeltest::Liste(s, OhneTrumpfZug(s, ErlaubteKartenTrumpfspiel(s), f.bockProzent)),
                  f.erwartet);
    }
}

// Two tricks are left, so the outcome can be followed by hand. In the first case EA beats EK, and
// seat 2 then wins the last trick with E6, which nobody can follow; playing E6 at once would give
// the first trick away. In the second case seat 2 is void and seat 1 takes both tricks whichever
// Herz is discarded, so both cards stay.
TEST(OhneTrumpfSuche, LookAheadKeepsTheCandidatesOfMostPoints) {
    struct Fall {
        const char* name;
        byte trumpf;
        std::array<std::string, 4> haende;
        const char* gespielt;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"the Ass takes the trick and the last one",
         obenabe,
         {"EK H6", "EA E6", "E7 H7", "E8 H8"},
         "EK",
         "EA"},
        {"equal play-outs keep every card", obenabe, {"EA E6", "H6 H7", "E7 K6", "E8 K7"}, "EA", "H6 H7"},
        {"undenufe: the 6 takes the trick", undenufe, {"E7 HA", "E6 EA", "E10 H10", "EK HK"}, "E7", "E6"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = EndStellung(f.trumpf, f.haende, 1, 8);
        Spiele(s, f.gespielt);
        // Work record handed to the look-ahead by the caller; it starts zeroed.
        TSpielSituation arbeit{};
        ZufallsStartwertSetzen(1);
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
        EXPECT_EQ(regeltest::Liste(s, OhneTrumpfVorausspielen(s, legal, SchieberRegeln(), arbeit)),
                  f.erwartet);
    }
}

// The no-trump look-aheads on the lean copy (obenabe and undenufe; the slaloms in play and in a
// trump evaluation, with and without Weis) keep the whole record's candidates and leave the
// generator where the whole record's leave it: from every trick and from within a trick, with
// shown cards (the partner's shown top cards), candidates in any order, voids shown that the hands
// do not bear out, suit counts above the hands, a stale trick strength, points of one seat only and
// an owner table naming the wrong slots. `schlank`: the rules are ones the lean copy models (the
// unchanged position must take it).
enum class Voraus { ObenUnten, Slalom, SlalomBewertung };

// Plays each position through both forms and demands the same cards and the same generator state.
// The state matters as much as the cards: one draw more or less would shift each later draw of a
// seeded search.
void LeanLookAheadKeepsTheWholeRecords(const TRegeln& regeln, bool schlank, Voraus art) {
    SCOPED_TRACE(regeln.CoiffeurArt == Kein ? "Schieber" : "Coiffeur-Schieber");
    // Both forms and all variants share this one work record, so a form that relied on leftovers
    // in it could show up as a difference.
    TSpielSituation arbeit{};
    // A failed ASSERT inside the lambda leaves only the lambda, so the loops go on to the next
    // variant; the text in fall tells which one failed.
    auto vergleichen = [&](const TSpielSituation& s, const TKartenListe& l, const std::string& fall) {
        ZufallsStartwertSetzen(4711);
        const bool bewertung = art == Voraus::SlalomBewertung;
        const TKartenListe voll = art == Voraus::ObenUnten
                                      ? OhneTrumpfVorausspielenVoll(s, l, regeln, arbeit)
                                      : SlalomVorausspielenVoll(bewertung, s, l, regeln, arbeit);
        // Must be read before the generator is seeded again for the lean form, or the end state of
        // the first run is lost.
        const std::int32_t nachVoll = ZufallsStartwert();
        ZufallsStartwertSetzen(4711);
        // Inside the lambda this name hides the bool parameter of the enclosing function.
        const TKartenListe schlank = art == Voraus::ObenUnten
                                         ? OhneTrumpfVorausspielen(s, l, regeln, arbeit)
                                         : SlalomVorausspielen(bewertung, s, l, regeln, arbeit);
        ASSERT_EQ(regeltest::Liste(s, schlank), regeltest::Liste(s, voll)) << fall;
        ASSERT_EQ(ZufallsStartwert(), nachVoll) << fall;
    };
    int verglichen = 0;
    const std::array<byte, 2> truempfe = art == Voraus::ObenUnten
                                             ? std::array<byte, 2>{obenabe, undenufe}
                                             : std::array<byte, 2>{obeslalom, undeslalom};
    for (const byte trumpf : truempfe)
        for (const int g : {0, 1, 2, 3, 5, 10, 14, 18, 22, 26, 27, 29, 31})
            for (int samen = 1; samen <= 16; ++samen) {
                // The factor 89 is larger than the highest g, 31, so no two pairs share a seed:
                // samen 2 with g 5 gives 183.
                TSpielSituation s = ZufallsStellung(samen * 89 + g, trumpf, g, regeln);
                // Marks cards as shown by a fixed pattern rather than by a draw: in seat 1 with
                // samen 1, the cards of value 1, 4 and 7.
                for (int sitz = 1; sitz <= 4; ++sitz)
                    for (TKarte& k : s.Hand[sitz]) k.Gezeigt = (k.Wert + sitz + samen) % 3 == 0;
                TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                // With a single legal card there is nothing to choose, and the position does not
                // count as compared.
                if (l.Anzahl < 2) continue;
                const std::string fall =
                    std::string(FarbName[trumpf]) + " " + std::to_string(g) + " " + std::to_string(samen);
                // Calls the lean form directly and needs only its return value. Without this check
                // a lean form that declined each position could go unnoticed, because the lists
                // would still agree. The list r is not looked at.
                if (schlank) {
                    TKartenListe r;
                    ASSERT_TRUE(art == Voraus::ObenUnten
                                    ? SchlankesOhneTrumpfVorausspielen(s, l, regeln, r)
                                    : SchlankesSlalomVorausspielen(false, s, l, regeln, r))
                        << fall;
                }
                vergleichen(s, l, fall);
                // Reverses the list in place, so the variants below also run with the reversed
                // order.
                std::reverse(l.Karten.w, l.Karten.w + l.Anzahl);
                vergleichen(s, l, fall + " reversed");
                // Claims one void per seat without regard to its cards. With samen 1, seats 1 to 4
                // get suits 2, 3, 0 and 1.
                TSpielSituation v = s;
                for (int sitz = 1; sitz <= 4; ++sitz) v.Blank[sitz][(sitz + samen) % 4] = 1;
                vergleichen(v, l, fall + " voids");
                // Each variant starts again from the unchanged position, so only one distortion is
                // in force at a time. Here the other three seats get a count of 1 in suits where
                // they had 0; higher counts stay as they are.
                v = s;
                for (int sitz = 1; sitz <= 4; ++sitz)
                    if (sitz != s.AmZug)
                        for (int f = 0; f < 4; ++f)
                            v.KartenProFarbe[sitz][f] += v.KartenProFarbe[sitz][f] == 0;
                vergleichen(v, l, fall + " counts");
                // The strength is altered only in the middle of a trick; when the number of played
                // cards is a multiple of 4, no trick is open.
                if (s.KartenGespielt % 4 != 0) {
                    v = s;
                    v.StichStaerke = 30;
                    vergleichen(v, l, fall + " stale");
                }
                v = s;
                // Only the seat to play gains points, so its total no longer moves together with
                // the partner's.
                v.Punkte[s.AmZug] += 7;
                vergleichen(v, l, fall + " points");
                v = s;
                // The variant is compared only if the exchange reports success.
                if (PlaetzeVertauschen(v, PartnerSitz(s.AmZug))) vergleichen(v, l, fall + " places");
                ++verglichen;
            }
    // Two modes, 13 stages and 16 seeds make 416 positions. The bound leaves room for those
    // skipped for want of a choice, yet fails if too many drop out.
    EXPECT_GT(verglichen, 300);
}

TEST(OhneTrumpfSuche, LeanLookAheadsKeepTheWholeRecordsCardsAndDraws) {
    TRegeln ohneWeis = SchieberRegeln();
    // Flips the setting instead of naming a value, so both values are covered whatever the default
    // is.
    ohneWeis.WeisenErlaubt = !ohneWeis.WeisenErlaubt;
    for (const Voraus art : {Voraus::ObenUnten, Voraus::Slalom, Voraus::SlalomBewertung}) {
        SCOPED_TRACE(static_cast<int>(art));
        LeanLookAheadKeepsTheWholeRecords(SchieberRegeln(), true, art);
        LeanLookAheadKeepsTheWholeRecords(ohneWeis, true, art);
        LeanLookAheadKeepsTheWholeRecords(CoiffeurSchieberRegeln(false), true, art);
        // These rules are not required to be accepted by the lean form, hence false; the results
        // must still match those of the whole record.
        LeanLookAheadKeepsTheWholeRecords(CoiffeurSchieberRegeln(true), false, art);
    }
}

// Tells by OhneSuche whether a rule or the search decided; the slot is compared only where a rule
// is expected to answer.
TEST(OhneTrumpfSuche, RulesBeforeTheSearchAnswerWithoutSampling) {
    struct Fall {
        const char* name;
        byte trumpf;
        const std::array<std::string, 4>& haende;
        const char* gespielt;
        bool geschoben;
        const char* karte;  // "" when the search decides
    };
    const std::array<std::string, 4> oben = {"HA E6 E7 E8 K6 K7 K8 S6 S7", "H6 E9 E10 EB K9 K10 KB S8 S9",
                                             "HK H7 EA ED KA KD S10 SB SD", "H8 H9 H10 HB HD EK KK SK SA"};
    const std::array<std::string, 4> unten = {"H6 E6 E7 E8 K6 K7 K8 S6 S7", "HA E9 E10 EB K9 K10 KB S8 S9",
                                              "H7 HK EA ED KA KD S10 SB SD", "H8 H9 H10 HB HD EK KK SK SA"};
    // In obeslalom the second trick counts from below. The partner answers with the 6, which is
    // the strongest Herz as soon as the direction changes, although it also holds the König.
    const std::array<std::string, 4> slOben = {"HA E6 E7 E8 K6 K7 K8 S6 S7", "H8 E9 E10 EB K9 K10 KB S8 S9",
                                               "H6 HK EA ED KA KD S10 SB SD", "H7 H9 H10 HB HD EK KK SK SA"};
    // The mirror image: after a 6 led from below the second trick counts from above, so the answer
    // is the Ass.
    const std::array<std::string, 4> slUnten = {"H6 E6 E7 E8 K6 K7 K8 S6 S7", "H8 E9 E10 EB K9 K10 KB S8 S9",
                                                "HA H7 EA ED KA KD S10 SB SD", "HK H9 H10 HB HD EK KK SK SA"};
    // The last seat must follow and cannot beat the Ass. Cheap is meant in points here, so E9 is
    // expected although E8 is the lower card.
    const std::array<std::string, 4> vierter = {"EA H6 H7 K6 K7 K8 S6 S7 S8", "E6 H8 H9 K9 K10 KB S9 S10 SB",
                                                "E7 HK HA KA KD KK SD SK SA", "E8 E9 E10 EB ED EK H10 HB HD"};
    const Fall faelle[] = {
        {"obenabe: Ass led, König answers", obenabe, oben, "HA H6", false, "HK"},
        {"pushed: no König convention", obenabe, oben, "HA H6", true, ""},
        {"undenufe: 6 led, 7 answers", undenufe, unten, "H6 HA", false, "H7"},
        {"obeslalom: Ass led, 6 answers", obeslalom, slOben, "HA H8", false, "H6"},
        {"undeslalom: 6 led, Ass answers", undeslalom, slUnten, "H6 H8", false, "HA"},
        // The last seat cannot beat the Ass: of its equal cards it gives the one without points.
        {"last seat gives the cheapest of equal cards", obenabe, vierter, "EA E6 E7", false, "E9"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = Schieber(f.trumpf, f.haende, 1);
        if (f.geschoben) s.Vorhand = 0;
        Spiele(s, f.gespielt);
        Suche a;
        const int slot = a.Waehlen(s);
        EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot));
        if (*f.karte) {
            EXPECT_EQ(slot, ZugSlot(s, f.karte));
            EXPECT_TRUE(a.suche.OhneSuche);
        } else {
            EXPECT_FALSE(a.suche.OhneSuche);
        }
    }
    // The convention switched off: the search decides.
    TSpielSituation s = Schieber(obenabe, oben, 1);
    // The same position as in the first case of the table, where the partner answered with the
    // König by rule.
    Spiele(s, "HA H6");
    Suche aus;
    aus.suche.Konventionen.AsKing = false;
    aus.Waehlen(s);
    EXPECT_FALSE(aus.suche.OhneSuche);
}

// The function returns the slot of the signal card, or 0 when no signal applies; slots start at 1,
// so 0 cannot be mistaken for a card.
TEST(OhneTrumpfSuche, FirstTrickSignalsInsideThePlayouts) {
    TSchieberSpielerRegeln konv;
    TSpielSituation s = Schieber(obeslalom, {"HA E6", "H8 E8", "H6 H7", "H9 E9"}, 1);
    Spiele(s, "HA H8");
    // The 6 answers the Ass even with the 7 beside it; pushed, only when the pushed form is on.
    EXPECT_EQ(Stich1SignalImSpiel(s, konv, false), ZugSlot(s, "H6"));
    // From here on the position counts as pushed. The signal then needs either the last argument
    // or the gslAs6 switch; each is tried without the other.
    s.Vorhand = 0;
    EXPECT_EQ(Stich1SignalImSpiel(s, konv, false), 0);
    EXPECT_EQ(Stich1SignalImSpiel(s, konv, true), ZugSlot(s, "H6"));
    konv.gslAs6 = true;
    EXPECT_EQ(Stich1SignalImSpiel(s, konv, false), ZugSlot(s, "H6"));
    // Not in the second trick's third place, nor after another card led.
    TSpielSituation t = Schieber(obeslalom, {"HK E6", "H8 E8", "H6 H7", "H9 E9"}, 1);
    Spiele(t, "HK H8");
    EXPECT_EQ(Stich1SignalImSpiel(t, konv, false), 0);
}

// Per suit the result holds the index of a card the partner has in all counted samples, or -1. A
// single deal is counted here, so asking for one sample makes its cards certain, while asking for
// two leaves none certain.
TEST(OhneTrumpfSuche, PartnersSureTopCardsAreCountedAndPlayed) {
    // Seat 3 surely holds the Ecken Ass and König (counted on the one sample that is the deal).
    const std::array<std::string, 4> haende = {"E6 H6 HA", "E7 H7 HK", "EA EK E9", "E8 EB H8"};
    TSpielSituation s = Schieber(obenabe, haende, 1);
    TKartenHaeufigkeit h{};
    h.Loeschen();
    h.Zaehlen(s);
    const TPartnerSicher sicher = PartnerSicherErmitteln(s, 3, h, 1, true);
    EXPECT_EQ(sicher.Karte[Ecken], KartenIndex(Ecken, As));
    EXPECT_EQ(sicher.Karte[Herz], -1);
    // Undenufe walks up from the 6, which is seat 1's own.
    EXPECT_EQ(PartnerSicherErmitteln(s, 3, h, 1, false).Karte[Ecken], -1);
    // A card not in every sample is no sure card.
    EXPECT_EQ(PartnerSicherErmitteln(s, 3, h, 2, true).Karte[Ecken], -1);

    // The Ecken Ass is played while the last seat may still follow suit. Once that seat is known
    // to be void, E9 is enough to beat E7, and the high cards are kept.
    Spiele(s, "E6 E7");
    EXPECT_EQ(PartnerSicherZug(s, 1, sicher, true), ZugSlot(s, "EA"));
    // Only for the viewing seat's lead.
    EXPECT_EQ(PartnerSicherZug(s, 3, sicher, true), 0);
    // The last seat cannot follow: the partner beats the trick as narrowly as it can.
    s.Blank[4][Ecken] = 1;
    EXPECT_EQ(PartnerSicherZug(s, 1, sicher, true), ZugSlot(s, "E9"));
}

// Once no Herz is left in the hands or in the open trick, a Herz game is handled by this search as
// well. While one remains, it returns 0 instead of a slot.
TEST(OhneTrumpfSuche, SuitTrumpWithoutTrumpsLeftPlaysLikeObenabe) {
    TSpielSituation s = EndStellung(Herz, {"EA E6 SA", "E7 E8 S6", "ED EK S7", "E9 EB S8"}, 2, 7);
    EXPECT_TRUE(TruempfeWeg(s));
    Suche a;
    const int slot = a.Waehlen(s);
    EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot));
    EXPECT_GT(a.ergebnis.StichprobenZahl, 1);
    // A trump in a hand or in the trick keeps the suit search.
    EXPECT_FALSE(TruempfeWeg(EndStellung(Herz, {"EA E6 H6", "E7 E8 S6", "ED EK S7", "E9 EB S8"}, 2, 7)));
    // Seat 2 leads its only trump, so no hand holds one any more. The trump lying in the trick
    // must still count, because it decides who wins.
    TSpielSituation t = EndStellung(Herz, {"EA E6 SA", "E7 E8 H6", "ED EK S7", "E9 EB S8"}, 2, 7);
    Spiele(t, "H6");
    EXPECT_FALSE(TruempfeWeg(t));
    EXPECT_EQ(a.Waehlen(t), 0);
    // Undenufe: every card the lowest left of its suit.
    EXPECT_TRUE(UndeAlleKartenSicher(EndStellung(undenufe, {"E6 H6", "E7 H7", "E8 H8", "E9 H9"}, 1, 8)));
    // Exchanging the 6 and 7 of Herz between seats 1 and 2 is enough to break the certainty: H7
    // then has H6 below it in another hand.
    EXPECT_FALSE(UndeAlleKartenSicher(EndStellung(undenufe, {"E6 H7", "E7 H6", "E8 H8", "E9 H9"}, 1, 8)));
}

}  // namespace
