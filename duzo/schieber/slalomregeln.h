#pragma once
// The slalom's own pieces of the no-trump card choice: the play-out rules of every seat (a card
// can win at either end of its suit, the tricks alternate between high and low), the runs of won
// tricks each candidate gives, the rest-of-round shortcut and the rule chain that picks the card
// after the search (keep the 6 and the Ass, play middle cards, read the partner's Ass and 6).

#include <bit>
#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/spielerdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"

namespace duzo::schieber {

// --- Play-outs.

// Per suit the ranks still held by some seat and those of one seat (bit r for rank r), read once
// for the rules of one decision.
struct TSlalomRaenge {
    unsigned Gehalten[4] = {}, Eigen[4] = {};
};

// The seat's run from one end of the suit (`oben`: from the Ass): played cards skipped, ends at
// another seat's card. Bit r set for each rank r of the seat's own cards in it.
inline unsigned SlalomLauf(const TSlalomRaenge& r, int farbe, bool oben) {
    const unsigned eigen = r.Eigen[farbe], andere = r.Gehalten[farbe] & ~eigen;
    if (!andere) return eigen;
    return oben ? eigen & ~((2u << (std::bit_width(andere) - 1)) - 1)
                : eigen & ((1u << std::countr_zero(andere)) - 1);
}
// Per suit, walking the owned cards from the winning end (`oben`: from the Ass) while the partner
// owns them: whether there is any (`markiert`) and whether one is shown (`gezeigt`). `besitzer`
// and `platz` are indexed by card number; `gezeigtIn(slot)`: the partner's card in the slot is shown.
template <class Tabelle, class GezeigtIn>
void PartnerLaeufe(bool oben, int partner, const Tabelle& besitzer, const Tabelle& platz, GezeigtIn gezeigtIn,
                   bool (&markiert)[4], bool (&gezeigt)[4]) {
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 9; ++i) {
            const int index = KartenIndex(f, oben ? 8 - i : i);
            const int b = besitzer[index];
            if (b == 0) continue;
            if (b != partner) break;
            markiert[f] = true;
            const int pl = platz[index];
            gezeigt[f] |= IstSlot(pl) && gezeigtIn(pl);
        }
}

// The seat to move leads and its own cards take every remaining trick at both ends: the card to
// lead, else 0.
int SlalomRest(const TSpielSituation& s);
// SlalomRest's choice from the seat's runs (`oben`, `unten`: SlalomLauf per suit) and its
// unplayed cards in slot order, `rest` tricks left: the cards to lead (the card is one of them,
// drawn), empty when the cards do not take every remaining trick at both ends.
struct TSlalomHandKarte {
    int Slot, Farbe, Wert;
};
TKartenListe SlalomRestWahl(const TSlalomHandKarte* karten, int n, const unsigned (&oben)[4],
                            const unsigned (&unten)[4], int rest, bool obenJetzt);
// Leading: the seat's cards in its unbroken run from the Ass down (`oben`) or from the 6 up;
// cards in both runs only when no card lies in one run alone. `gefunden` tells whether any was
// found; the list stays as it is otherwise. `vorab`: the seat's ranks when the caller read them.
TKartenListe SlalomBockAnspielen(const TSpielSituation& s, const TKartenListe& l, bool oben, bool& gefunden,
                                 const TSlalomRaenge* vorab = nullptr);
// Per suit the candidate that the most cards of other seats cover on its weaker side (the
// cheaper on equal cover).
TKartenListe SlalomDeckungWaehlen(const TSpielSituation& s, const TKartenListe& l);
// The viewing seat's partner leads in a play-out: its sure card of the trick's winning end, else
// a suit both its opponents are void in and whose winning card is the searching seat's.
TKartenListe SlalomPartnerAnspielen(const TSpielSituation& s, int suchsitz, const TKartenListe& l);
// The move rule of a simulated seat; `bewertung`: the trump evaluation (the partner's top card
// led to only when it was shown).
TKartenListe SlalomPlayoutZug(bool bewertung, const TSpielSituation& s, const TKartenListe& l);
// Keeps the candidates that do best for the seat to move in one rule-guided play-out each (on a
// lean copy of the round where it models the record); `arbeit` is scratch space.
TKartenListe SlalomVorausspielen(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                 const TRegeln& regeln, TSpielSituation& arbeit);
// The same look-ahead always on the whole record (the lean copy's reference).
TKartenListe SlalomVorausspielenVoll(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                     const TRegeln& regeln, TSpielSituation& arbeit);
// One decision of a seat in a play-out of the search of `suchsitz` (seen from `sicht`): the
// partner's lead and discard rules, the move rule and the look-ahead.
TKartenListe SlalomSpielZug(bool bewertung, const TSpielSituation& s, const TKartenListe& l, int suchsitz,
                            int sicht, const TRegeln& regeln, TSpielSituation& arbeit);

// Per candidate slot, the runs of won tricks its play-outs gave.
struct TSlalomLaeufe {
    // The last trick the team won before its first lost trick, over all samples (−1: none).
    Feld<std::int32_t, 1, 9> SichererLauf;
    // The smallest (first lost trick − 1) over all samples.
    Feld<std::int32_t, 1, 9> ErsterVerlust;
    // Sum over the samples of the tricks in a row the searching seat won itself.
    Feld<std::int32_t, 1, 9> EigenerLauf;

    void Loeschen();
    // After a play-out `w` of `slot` from the real record `s`: the team is the seat `ich` and the
    // partner of `sicht`.
    void Zaehlen(const TSpielSituation& s, const TSpielSituation& w, int slot, int ich, int sicht);
    // A candidate that never lost a trick keeps its safe run as its first loss.
    void Abschliessen();
};

// --- The rule chain after the search.

// The card can still win at one end of its suit: a 6 or an Ass, or no opponent of the seat holds
// a card of the suit below it, or none above it, in any sample.
bool SlalomAbwurfHatWert(const TSpielSituation& s, int sitz, int slot, const TKartenHaeufigkeit& h);
// Every unplayed card between the card and `endWert` is the card holder's own.
bool SlalomRunGehoertHalter(const TSpielSituation& s, int farbe, int wert, int endWert);
// Per cent of the samples in which the seat holds the suit's first unplayed card from the current
// trick's winning end; 0 when the suit is played out.
int SlalomSpitzeProzent(const TSpielSituation& s, int farbe, int sitz, const TKartenHaeufigkeit& h);
// An Ass whose next unplayed card below is the seat's own, or a 6 whose next card above is.
bool NaechsteKarteEigen(int sitz, int slot, const TSpielSituation& s);

// Everything the chain reads of a finished search.
struct TSlalomWahl {
    const TSpielSituation& S;
    const TRegeln& Regeln;
    TSpielerDienste& Dienste;
    TComputerWissen& Wissen;
    TWissenKontext Kontext;
    const Feld<TKandidatenWerte, 1, 9>& Werte;
    const TSlalomLaeufe& Laeufe;
    const TErgebnisBloecke& Bloecke;
    TVergleich& Vergleich;
    const TKartenHaeufigkeit& Haeufigkeit;
    int N = 1;
    bool Exakt = false;
    bool Bewertung = false;
    int Ich = 0, Sicht = 0, Puffer = 0;
    // The player's "slBock" setting: after a push the leader plays the card at the first trick's
    // winning end.
    bool SlBock = true;
};

// Picks the card among the candidates `l` (searched slots). `endliste` gets the candidates left;
// the statistics go into `e` unless a rule plays its card at once.
int SlalomKarteWaehlen(const TSlalomWahl& w, TKartenListe l, TKartenListe& endliste, TTrumpfspielErgebnis& e);

// Leading trick 2 after a Weis was shown: drops the candidates the team does not surely take
// whose suit has its top or bottom card only with the opponents in the samples. The list stays
// as it is when every candidate would go.
TKartenListe SlalomWeisFilter(const TSpielSituation& s, const TKartenListe& l, const TKartenHaeufigkeit& h,
                              int n, const Feld<TKandidatenWerte, 1, 9>& werte);

}  // namespace duzo::schieber
