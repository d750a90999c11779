/*
 * Decides from the table of card holders whether the seat to move can run out the round, and
 * answers with a slot of its hand or -1. The public solvers share one path: check the seat, walk
 * the suits with FarbeDurchgehen, then pick a card, mostly through RangKarte. Errors on the way
 * are thrown and turned into a report and -1 at the solver's edge. The situation is not changed,
 * but RangKarte draws from the random generator, so a solver that reaches it advances the
 * generator.
 */
#include "duzo/players/endspiel.h"

#include <cstdio>
#include <exception>

#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

// The trump order, strongest first: Under, Nell, Ass, König, Ober, 10, 8, 7, 6.
constexpr int TrumpfReihe[9] = {Bauer, Nell, As, Koenig, Dame, Wert10, Wert8, Wert7, Wert6};

void Melden(const TFehlerMelder& melder, const char* routine, const std::exception& e) {
    const std::string text = std::string(routine) + ": " + e.what();
    if (melder)
        melder(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

// Runs before AmZug is used as an index into the hands; the exception ends up in the solver's
// catch block.
int SitzPruefen(const TSpielSituation& s) {
    if (!IstSitz(s.AmZug)) throw std::out_of_range("Sitz am Zug " + std::to_string(s.AmZug));
    return s.AmZug;
}

// Rank at position i of the walk from the strongest card down.
int Rang(int i, bool obenabe) {
    // Obenabe starts at rank 8, the Ass, and undenufe at rank 0, the 6.
    return obenabe ? 8 - i : i;
}

// One of the highest-ranked (obenabe) or lowest-ranked legal cards, drawn with one generator step.
int RangKarte(const TSpielSituation& s, bool hoechste) {
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    TKartenListe beste{};
    beste.Anzahl = 0;
    int besterRang = -1;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const int slot = legal.Karten[i];
        // Mirroring the rank lets one search for the maximum serve both directions: undenufe turns
        // a 6 from 0 into 8.
        const int rang = hoechste ? s.Hand[s.AmZug][slot].Wert : 8 - s.Hand[s.AmZug][slot].Wert;
        if (rang > besterRang) {
            besterRang = rang;
            beste.Anzahl = 0;
        }
        if (rang == besterRang) beste.Karten[beste.Anzahl++] = slot;
    }
    // Without a legal card there is nothing to draw from, and the caller passes the -1 on as
    // undecided.
    if (beste.Anzahl == 0) return -1;
    return beste.Karten[Random(beste.Anzahl)];
}

// Passing -1 as `ausser` excludes no suit, so all four are checked.
bool SeitenfarbenBeherrscht(const TSpielSituation& s, int sitz, int ausser, bool obenabe) {
    for (int f = 0; f <= 3; ++f)
        if (f != ausser && !FarbeBeherrscht(s, sitz, f, obenabe)) return false;
    return true;
}

// The same walk, reporting whether it cancelled every opponent card of the suit.
bool FarbeDurchgehen(const TSpielSituation& s, int sitz, int farbe, bool obenabe, bool& alleGestochen) {
    // Per position of the walk: 0 played, 1 own, 2 an opponent's not yet cancelled.
    int tafel[9];
    // Own cards the walk has not reached yet. Once it is 0 the seat has nothing left to lose in
    // the suit, which also makes a suit it does not hold count as held.
    int eigene = 0;
    for (int i = 0; i < 9; ++i) {
        const int besitzer = s.Besitzer[KartenIndex(farbe, Rang(i, obenabe))];
        tafel[i] = besitzer == 0 ? 0 : besitzer == sitz ? 1 : 2;
        eigene += tafel[i] == 1;
    }
    alleGestochen = false;
    // All foreign cards are treated as one hand giving up one card per lead, the least favourable
    // case. Obenabe, Ass and Under against a lone König hold, since the Ass cancels the König.
    // Against König and 6 the Ass cancels only the 6, the König is met with the Under still to
    // come, and the result is false.
    for (int i = 0; i < 9; ++i) {
        if (tafel[i] == 1) {
            --eigene;
            // The own card draws the weakest opponent card still out.
            for (int j = 8; j > i; --j)
                if (tafel[j] == 2) {
                    tafel[j] = 0;
                    break;
                }
        } else if (tafel[i] == 2) {
            // An uncancelled opponent card takes a trick from any weaker own card.
            return eigene == 0;
        }
    }
    // Reached only when no uncancelled foreign card was met, which is also the case for a suit
    // already fully played.
    alleGestochen = true;
    return true;
}

int OhneTrumpfRest(const TSpielSituation& s, bool obenabe) {
    const int sitz = SitzPruefen(s);
    if (!SeitenfarbenBeherrscht(s, sitz, -1, obenabe)) return -1;
    return RangKarte(s, obenabe);
}

}  // namespace

bool FarbeBeherrscht(const TSpielSituation& s, int sitz, int farbe, bool obenabe) {
    bool alle = false;
    return FarbeDurchgehen(s, sitz, farbe, obenabe, alle);
}

int ObeRest(const TSpielSituation& s, const TFehlerMelder& melder) {
    try {
        return OhneTrumpfRest(s, true);
    } catch (const std::exception& e) {
        Melden(melder, "ObeRest", e);
        return -1;
    }
}

int UntenRest(const TSpielSituation& s, const TFehlerMelder& melder) {
    try {
        return OhneTrumpfRest(s, false);
    } catch (const std::exception& e) {
        Melden(melder, "UntenRest", e);
        return -1;
    }
}

int ObeRestSchellenjass(const TSpielSituation& s, const TFehlerMelder& melder) {
    try {
        const int sitz = SitzPruefen(s);
        bool alle = false;
        const bool haelt = FarbeDurchgehen(s, sitz, Herz, true, alle);
        bool schellen = false;
        // Ownership is tested separately because `alle` is also true when nobody holds the suit
        // any more.
        for (int w = 0; w <= 8; ++w) schellen |= s.Besitzer[KartenIndex(Herz, w)] == sitz;
        if (schellen && alle) {
            const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
            int beste = -1;
            for (int i = 0; i < legal.Anzahl; ++i) {
                const TKarte& k = s.Hand[sitz][legal.Karten[i]];
                if (k.Farbe == Herz && (beste < 0 || k.Wert > s.Hand[sitz][beste].Wert))
                    beste = legal.Karten[i];
            }
            if (beste > 0) return beste;
        }
        if (!haelt) return -1;
        // Suit 0 was already judged by the walk above, so the loop starts at 1.
        for (int f = 1; f <= 3; ++f)
            if (!FarbeBeherrscht(s, sitz, f, true)) return -1;
        return RangKarte(s, true);
    } catch (const std::exception& e) {
        Melden(melder, "ObeRest", e);
        return -1;
    }
}

int TrumpfRest(const TSpielSituation& s, const TFehlerMelder& melder) {
    try {
        const int sitz = SitzPruefen(s);
        const int t = s.Trumpf;
        // Under obenabe or undenufe there is no trump suit to walk, so such a call ends in a
        // report and -1.
        if (!IstFarbe(t)) throw std::out_of_range("TrumpfRest ohne Trumpffarbe " + std::to_string(t));
        int oben = -1;
        // When leading, the seat can draw trumps itself, so foreign ones are allowed as long as
        // its run from the top is at least as long as their number. Under, Nell and 10 against Ass
        // and 6 pass with 2 against 2; the 10 does not count, as it lies below the foreign Ass.
        if (s.KartenGespielt % 4 == 0) {
            int meine = 0, ihre = 0;
            bool offen = true;  // still in the run of own trumps from the top
            for (const int w : TrumpfReihe) {
                const int c = KartenIndex(t, w);
                const int besitzer = s.Besitzer[c];
                if (besitzer == 0) continue;
                if (besitzer == sitz) {
                    if (offen) {
                        if (meine == 0) oben = s.Platz[c];
                        ++meine;
                    }
                } else {
                    offen = false;
                    ++ihre;
                }
            }
            if (meine < ihre) return -1;
        } else {
            // A follower cannot draw trumps first, so a single trump in another hand already
            // decides against it.
            int staerkste = -1;
            for (int w = 0; w <= 8; ++w) {
                const int c = KartenIndex(t, w);
                const int besitzer = s.Besitzer[c];
                if (besitzer == 0) continue;
                if (besitzer != sitz) return -1;
                const int slot = s.Platz[c];
                if (IstSlot(slot) && s.Hand[sitz][slot].Staerke[t] > staerkste) {
                    staerkste = s.Hand[sitz][slot].Staerke[t];
                    oben = slot;
                }
            }
        }
        // Trump is left out since it was settled above; the side suits are judged with the Ass
        // highest.
        if (!SeitenfarbenBeherrscht(s, sitz, t, true)) return -1;
        // `oben` stays -1 when the seat holds no trump, and getting here then means no other seat
        // holds one either, so rank alone picks the card.
        if (IstSlot(oben)) return oben;
        return RangKarte(s, true);
    } catch (const std::exception& e) {
        Melden(melder, "TrumpfRest", e);
        return -1;
    }
}

}  // namespace duzo::players
