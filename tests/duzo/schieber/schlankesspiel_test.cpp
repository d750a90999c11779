#include "duzo/schieber/schlankesspiel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/ausspielen.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;
using schlank::Art;
using schlank::Fest;
using schlank::Lage;

// What the lean play-outs read of two copies agrees: the unplayed cards (a slot mask read only
// through the seat's unplayed slots), the owners, the trick and the counts. A slalom's strength of
// a card for its own suit is taken from the trick in play, not from the card.
void GleichLesen(const Fest& fa, const Lage& a, const Fest& fb, const Lage& b, const std::string& fall) {
    SCOPED_TRACE(fall);
    ASSERT_EQ(a.Gespielt, b.Gespielt);
    ASSERT_EQ(a.StichNr, b.StichNr);
    ASSERT_EQ(a.AmZug, b.AmZug);
    // The cards gone: those gone when the copy was built and those owned then and not now.
    EXPECT_EQ(fa.WegAnfang | (fa.GehaltenAnfang & ~a.Gehalten),
              fb.WegAnfang | (fb.GehaltenAnfang & ~b.Gehalten));
    EXPECT_EQ(a.Gehalten, b.Gehalten);
    EXPECT_EQ(fa.BuurIndex, fb.BuurIndex);
    EXPECT_EQ(a.Punkte, b.Punkte);
    EXPECT_EQ(a.Team, b.Team);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(a.Besitzer[i], b.Besitzer[i]) << "owner of card " << i;
    for (int i = 0; i < 36; ++i) {
        if (a.Besitzer[i]) {
            EXPECT_EQ(fa.Platz[i], fb.Platz[i]) << "place of card " << i;
        }
    }
    for (int q = 1; q < a.StichNr; ++q) EXPECT_EQ(a.Gewinner[q], b.Gewinner[q]) << "trick " << q;
    EXPECT_EQ(fa.Trumpf, fb.Trumpf);
    EXPECT_EQ(fa.Faktor, fb.Faktor);
    EXPECT_EQ(fa.MatchBonus, fb.MatchBonus);
    EXPECT_EQ(fa.Slalom, fb.Slalom);
    EXPECT_EQ(fa.ObeSlalom, fb.ObeSlalom);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        const unsigned frei = a.Frei[sitz];
        ASSERT_EQ(frei, b.Frei[sitz]) << "seat " << sitz;
        EXPECT_EQ(fa.HatBuur[sitz], fb.HatBuur[sitz]);
        EXPECT_EQ(fa.GezeigtSlots[sitz] & frei, fb.GezeigtSlots[sitz] & frei) << "seat " << sitz;
        EXPECT_EQ(a.Eigen[sitz], b.Eigen[sitz]) << "seat " << sitz;
        // A seat's owned cards still held are the cards the owners name.
        for (int i = 0; i < 36; ++i)
            EXPECT_EQ(a.Eigen[sitz] >> i & a.Gehalten >> i & 1, std::uint64_t{a.Besitzer[i] == sitz})
                << "seat " << sitz << " card " << i;
        for (int farbe = 0; farbe < 4; ++farbe) {
            EXPECT_EQ(fa.FarbSlots[sitz][farbe] & frei, fb.FarbSlots[sitz][farbe] & frei);
            EXPECT_EQ(a.Blank[sitz][farbe], b.Blank[sitz][farbe]) << "seat " << sitz << " suit " << farbe;
            EXPECT_EQ(a.ProFarbe[sitz][farbe], b.ProFarbe[sitz][farbe])
                << "seat " << sitz << " suit " << farbe;
        }
        if (!fa.Slalom && IstFarbe(fa.Trumpf)) {
            for (int st = 0; st < 32; ++st) EXPECT_EQ(fa.Ueber[sitz][st] & frei, fb.Ueber[sitz][st] & frei);
        }
        for (unsigned rest = frei; rest; rest &= rest - 1) {
            const int slot = std::countr_zero(rest) + 1;
            const schlank::SKarte &x = fa.Hand[sitz][slot], &y = fb.Hand[sitz][slot];
            EXPECT_EQ(x.Farbe, y.Farbe);
            EXPECT_EQ(x.Wert, y.Wert);
            EXPECT_EQ(x.Index, y.Index);
            EXPECT_EQ(x.Punkte, y.Punkte);
            for (int f = 0; f < 4; ++f) {
                if (!fa.Slalom || f != x.Farbe) {
                    EXPECT_EQ(x.Staerke[f], y.Staerke[f]);
                }
            }
        }
    }
    // The trick: who has laid a card, and which; led suit, strength and holder while it is open.
    for (int sitz = 1; sitz <= 4; ++sitz) {
        ASSERT_EQ(a.StichDa >> sitz & 1, b.StichDa >> sitz & 1) << "seat " << sitz;
        if (!(a.StichDa >> sitz & 1)) continue;
        EXPECT_EQ(a.Stich[sitz]->Farbe, b.Stich[sitz]->Farbe);
        EXPECT_EQ(a.Stich[sitz]->Wert, b.Stich[sitz]->Wert);
        EXPECT_EQ(a.Stich[sitz]->Punkte, b.Stich[sitz]->Punkte);
        for (int f = 0; f < 4; ++f) {
            if (!fa.Slalom) {
                EXPECT_EQ(a.Stich[sitz]->Staerke[f], b.Stich[sitz]->Staerke[f]);
            }
        }
    }
    if (a.Gespielt % 4 != 0) {
        EXPECT_EQ(a.AusFarbe, b.AusFarbe);
        EXPECT_EQ(a.StichStaerke, b.StichStaerke);
        EXPECT_EQ(a.StichHalter, b.StichHalter);
        EXPECT_EQ(a.Ausspieler, b.Ausspieler);
    }
}

// The lean decision for the kind of round: the filter under a suit trump, else the look-ahead.
bool Entscheiden(Art art, const TSpielSituation& s, const TKartenListe& l, const TRegeln& r,
                 TKartenListe& e) {
    switch (art) {
        case Art::Farbe:
            return SchlankerZufallsSpielFilter(s, l, r, e);
        case Art::ObenUnten:
            return SchlankesOhneTrumpfVorausspielen(s, l, r, e);
        case Art::Slalom:
            return SchlankesSlalomVorausspielen(false, s, l, r, e);
    }
    return false;
}

// A play-out on the whole record with a kept lean copy, card by card: at every card the kept copy
// reads as one built afresh from the record, and the lean decision taken from it keeps the
// candidates and the draws of one built afresh. Now and then a card is laid without telling the
// copy (a record changed behind its back), which the copy must notice and build again; a partner's
// view of the same round (another record) never takes the kept copy.
void KeptCopyFollowsThePlayOut(const TRegeln& regeln, byte trumpf, Art art) {
    int entschieden = 0;
    for (const int g : {0, 3, 9, 14, 21})
        for (int samen = 1; samen <= 12; ++samen) {
            TSpielSituation W = ZufallsStellung(samen * 131 + g, trumpf, g, regeln);
            for (int sitz = 1; sitz <= 4; ++sitz)
                for (TKarte& k : W.Hand[sitz]) k.Gezeigt = (k.Wert + sitz + samen) % 4 == 0;
            TSchlankeKopie kopie(W, regeln);
            int schritt = 0;
            while (W.KartenGespielt < 36) {
                const std::string fall = std::string(FarbName[trumpf]) + " " + std::to_string(g) + " " +
                                         std::to_string(samen) + " card " + std::to_string(W.KartenGespielt);
                const TSpielSituation frisch = W;  // another record: built afresh
                {
                    // A copy of its own for `frisch`, built at its first call; gone before the
                    // decisions below, which must find the kept copy of W again.
                    TSchlankeKopie neu(frisch, regeln);
                    const Fest* f2 = nullptr;
                    Lage g2;
                    const int gebaut = neu.Holen(frisch, regeln, art, f2, g2);
                    const Fest* f1 = nullptr;
                    Lage g1;
                    ASSERT_EQ(kopie.Holen(W, regeln, art, f1, g1), gebaut) << fall;
                    ASSERT_EQ(kopie.Holen(frisch, regeln, art, f1, g1), -1) << fall;
                    if (gebaut == 1) GleichLesen(*f1, g1, *f2, g2, fall);
                }
                const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(W);
                ASSERT_NE(erlaubt, 0u) << fall;
                if (erlaubt & (erlaubt - 1)) {
                    const TKartenListe l = ListeAusMaske(erlaubt);
                    TKartenListe gehalten{}, neu{};
                    ZufallsStartwertSetzen(samen + W.KartenGespielt);
                    const bool a = Entscheiden(art, W, l, regeln, gehalten);
                    const std::int32_t nachGehalten = ZufallsStartwert();
                    ZufallsStartwertSetzen(samen + W.KartenGespielt);
                    const bool b = Entscheiden(art, frisch, l, regeln, neu);
                    ASSERT_EQ(a, b) << fall;
                    ASSERT_EQ(regeltest::Liste(W, gehalten), regeltest::Liste(W, neu)) << fall;
                    ASSERT_EQ(nachGehalten, ZufallsStartwert()) << fall;
                    entschieden += a;
                }
                ZufallsStartwertSetzen(samen * 7 + W.KartenGespielt);
                const TKartenListe l = ListeAusMaske(erlaubt);
                const int sitz = W.AmZug, slot = l.Karten[Random(l.Anzahl)];
                ASSERT_TRUE(KarteSpielenTrumpfspiel(W, regeln, slot, erlaubt)) << fall;
                if (++schritt % 7 != 0) kopie.Gelegt(sitz, slot);
            }
        }
    EXPECT_GT(entschieden, 200);
}

TEST(SchlankesSpiel, AKeptLeanCopyReadsAsOneBuiltAfreshAndDecidesAlike) {
    const struct {
        const char* regeln;
        byte trumpf;
        Art art;
    } faelle[] = {
        {"Schieber", Herz, Art::Farbe},        {"Schieber", Schaufel, Art::Farbe},
        {"Schieber", obenabe, Art::ObenUnten}, {"Schieber", undenufe, Art::ObenUnten},
        {"Schieber", obeslalom, Art::Slalom},  {"Schieber", undeslalom, Art::Slalom},
        {"Coiffeur", Ecken, Art::Farbe},       {"Coiffeur", undenufe, Art::ObenUnten},
        {"Coiffeur", obeslalom, Art::Slalom},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.regeln) + " " + FarbName[f.trumpf]);
        const TRegeln regeln =
            std::string(f.regeln) == "Schieber" ? SchieberRegeln() : CoiffeurSchieberRegeln(false);
        KeptCopyFollowsThePlayOut(regeln, f.trumpf, f.art);
    }
}

// The last trick is counted in one step only where every seat may lay its last card. Seat 1 leads
// Kreuz into trick 8 (the others follow), and in the last trick a seat whose suit count still
// shows Kreuz holds a trump that beats (laid by the rule's stronger trumps) or an Ecken (no legal
// card: the play-out ends there). The lean filter keeps the whole record's cards and draws.
TEST(SchlankesSpiel, TheLastTrickInOneStepKeepsTheWholeRecordsCardsAndDraws) {
    const TRegeln regeln = SchieberRegeln();
    const struct {
        int sitz;  // the seat whose Kreuz count is one above its hand, 0 for none
        const char* fall;
    } faelle[] = {{0, "counts as the hands"}, {2, "a trump beats"}, {3, "no legal card"}, {4, "Nell beats"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        TSpielSituation s = EndStellung(Herz, {"KA K7", "K6 H6", "K8 E7", "K9 H9"}, 1, 8);
        if (fall.sitz) ++s.KartenProFarbe[fall.sitz][Kreuz];
        const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        ASSERT_EQ(l.Anzahl, 2);
        for (const std::int32_t samen : {1, 99, 4711}) {
            ZufallsStartwertSetzen(samen);
            const TKartenListe voll = ZufallsSpielFilterVoll(s, l, regeln);
            const std::int32_t nachVoll = ZufallsStartwert();
            ZufallsStartwertSetzen(samen);
            TKartenListe schlank{};
            ASSERT_TRUE(SchlankerZufallsSpielFilter(s, l, regeln, schlank));
            EXPECT_EQ(regeltest::Liste(s, schlank), regeltest::Liste(s, voll));
            EXPECT_EQ(ZufallsStartwert(), nachVoll);
        }
    }
}

// A kept copy stands only for the kind of round it was built for, and one the lean copy does not
// model (a Misère row) is never kept.
TEST(SchlankesSpiel, AKeptCopyIsNotTakenForAnotherKindOrAnUnmodelledRound) {
    const TRegeln misere = CoiffeurSchieberRegeln(true);
    TSpielSituation s = ZufallsStellung(77, Herz, 5, misere);
    TSchlankeKopie kopie(s, misere);
    const Fest* f = nullptr;
    Lage g;
    EXPECT_EQ(kopie.Holen(s, misere, Art::Farbe, f, g), 0);
    EXPECT_EQ(kopie.Holen(s, misere, Art::Farbe, f, g), 0);
    const TRegeln regeln = SchieberRegeln();
    TSchlankeKopie schieber(s, regeln);
    ASSERT_EQ(schieber.Holen(s, regeln, Art::Farbe, f, g), 1);
    EXPECT_EQ(schieber.Holen(s, regeln, Art::ObenUnten, f, g), 0);
    EXPECT_EQ(schieber.Holen(s, regeln, Art::Farbe, f, g), 1);
}

}  // namespace
