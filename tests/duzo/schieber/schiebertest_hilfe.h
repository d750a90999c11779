#pragma once
// Fixtures of the Schieber player's tests: Schieber rounds written as text (see the engine's rule
// fixtures), seeded random positions part-way through a round, and card lookups.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/simulationstabellen.h"
#include "tests/duzo/engine/regeltest_hilfe.h"

namespace schiebertest {

using namespace regeltest;

inline TRegeln SchieberRegeln() {
    return Regeln(AlveraSchieber);
}

// A Schieber round from four hands of up to nine cards, `erster` to lead.
inline TSpielSituation Schieber(byte trumpf, const std::array<std::string, 4>& haende, int erster = 1) {
    TSpielSituation s = Runde(trumpf, haende, erster, AlveraSchieber);
    s.TrumpfMacher = erster;
    s.Vorhand = 1;
    return s;
}

// Lays the named cards by the trump-game rule, each by the seat to move.
inline void Spiele(TSpielSituation& s, const std::string& karten, const TRegeln& r = SchieberRegeln()) {
    for (const TKarte& k : Karten(karten)) {
        const int slot = Slot(s, s.AmZug, k);
        ASSERT_NE(slot, 0) << "seat " << s.AmZug << " lacks a card";
        ASSERT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot)) << "seat " << s.AmZug;
        ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, slot));
    }
}

// A seeded deal under `trumpf`, played with random legal cards until `gespielt` cards lie.
inline TSpielSituation ZufallsStellung(std::int32_t samen, byte trumpf, int gespielt,
                                       const TRegeln& r = SchieberRegeln()) {
    ZufallsStartwertSetzen(samen);
    TSpielSituation s{};
    RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, trumpf);
    s.TrumpfMacher = s.AmZug;
    s.Vorhand = 1;
    while (s.KartenGespielt < gespielt) {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
    }
    return s;
}

// The Coiffeur-Schieber's rules (rows 4 3 2 1 5 6), the current row a Misère when asked.
inline TRegeln CoiffeurSchieberRegeln(bool misere) {
    TRegeln r = SchieberRegeln();
    r.CoiffeurArt = Coiff1;
    const int zeilen[8] = {4, 3, 2, 1, 5, 6, 0, 0};
    for (int t = 0; t < 8; ++t) r.SchieberBewertung[t] = zeilen[t];
    if (misere) r.CoiffeurRundenTrumpf[r.Runde % 10] = TMisere;
    return r;
}

// An owner table that names the wrong slots for the first two cards of a seat (as a damaged view
// may); false when the seat holds fewer than two cards.
inline bool PlaetzeVertauschen(TSpielSituation& s, int sitz) {
    int gehalten[2], n = 0;
    for (int i = 0; i < 36 && n < 2; ++i)
        if (s.Besitzer[i] == sitz) gehalten[n++] = i;
    if (n < 2) return false;
    std::swap(s.Platz[gehalten[0]], s.Platz[gehalten[1]]);
    return true;
}

// The slot of a named card of the seat to move.
inline int ZugSlot(const TSpielSituation& s, const std::string& karte) {
    return Slot(s, s.AmZug, karte);
}

}  // namespace schiebertest

namespace schiebertest {

// A round near its end: hands of equal size, trick `stichNr` about to be led by `erster`, the
// completed tricks won alternately by the two teams, or all by the leader's team (Matsch open).
inline TSpielSituation EndStellung(byte trumpf, const std::array<std::string, 4>& haende, int erster,
                                   int stichNr, bool matschOffen = false) {
    TSpielSituation s = Schieber(trumpf, haende, erster);
    s.StichNr = stichNr;
    s.KartenGespielt = (stichNr - 1) * 4;
    for (int q = 1; q < stichNr; ++q) {
        s.Stiche[q].Gewinner = matschOffen ? erster : (q % 2 == 0 ? erster : NaechsterSpieler(erster));
        s.Stiche[q].Ausspieler = s.Stiche[q].Gewinner;
    }
    return s;
}

}  // namespace schiebertest

namespace schiebertest {

// Some pair of candidates has been compared.
inline bool VergleichBelegt(const duzo::schieber::TVergleich& v) {
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (v[x][y] != 0) return true;
    return false;
}

// The knowledge's exchange orders as the player sets them before each decision.
inline void ReihenfolgenZuruecksetzen(TComputerWissen& w) {
    for (int i = 0; i < 4; ++i) w.FarbReihenfolge[i] = i;
    for (int i = 0; i < 9; ++i) w.WertReihenfolge[i] = i;
}

}  // namespace schiebertest
