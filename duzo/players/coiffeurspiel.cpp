/*
 * Plays Coiffeurjass rounds on copies of the game record and rates what a mode is worth to a seat.
 * RPuGen samples deals from that seat's knowledge, lets CoiffeurVorschauKarte pick the cards,
 * plays them with KarteImModusSpielen and averages the result over the choices a mode offers. The
 * look-ahead narrows the legal cards, plays each to the end of the trick on one reused copy and
 * compares the outcomes. TCoiffeurRunde carries the mode and its choices through all of this, and
 * a 9 in them means not chosen. Trump, strengths and suit counts in a record belong together:
 * whoever sets Trumpf by hand must call CoiffeurWerteSetzen before a card is played, while
 * ImModusSpielen keeps them in step during play.
 */
#include "duzo/players/coiffeurspiel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurfilter.h"
#include "duzo/players/dreimaldrei.h"
#include "duzo/players/riesenslalom.h"

namespace duzo::players {

namespace {

// Indexed by the mode's number, so the order must follow those constants. A mode added without a
// name here would leave a null pointer that CoiffeurModusName hands out.
constexpr const char* kModusNamen[FarbenAnzahl] = {
    "Herz",     "Ecken",        "Kreuz", "Schaufel", "obenabe", "untenrauf", "Slalom/o",
    "Slalom/u", "Geschoben",    "Leer",  "Leer2",    "Slalom",  "Misère",    "Tutti",
    "3x3",      "Riesenslalom", "Rot",   "Schwarz",  "Slalom"};

// The engine's team of a seat, the seats 1 to 4 answered inline: the look-ahead asks it for every
// card it tries.
int Team(int sitz) {
    // Odd seats give 2 - 1 = 1 and even seats 2 - 0 = 2, so seats 1 and 3 play against 2 and 4.
    // Other values go to the engine.
    return sitz >= 1 && sitz <= 4 ? 2 - (sitz & 1) : TeamVonSpieler(sitz);
}

// The seat the rating compares with: seat 2 for the first team, seat 1 for the second.
int VergleichsSitz(int sitz) {
    return sitz == 1 || sitz == 3 ? 2 : 1;
}

// A played card has no holder: Besitzer may still name a seat, so KarteWeg is asked first. Callers
// compare the result with a seat or pass it to IstSitz.
int Halter(int index, const TSpielSituation& s) {
    return s.KarteWeg[index] ? 0 : s.Besitzer[index];
}

// The 3x3 block (0..2) of the record's cards.
int Block(const TSpielSituation& s) {
    // Cards 0 to 11 give block 0, 12 to 23 block 1 and 24 to 35 block 2. A finished round with 36
    // cards would give 3 and is held at 2.
    return std::clamp(s.KartenGespielt / 12, 0, 2);
}

// The Riesenslalom's direction after the turn.
byte Andere(byte richtung) {
    return richtung == obenabe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
}

void Dazu(TKartenListe& l, int slot) {
    KarteZuListe(l, slot);
}

// Per suit, the seat's cards from the top (obenabe: the Ass down) while it holds each unplayed card.
TKartenListe OberstePakete(const TSpielSituation& s, int sitz, bool oben, const TKartenListe& kand,
                           int farbe) {
    // Played cards are skipped and do not end the run; the first card in another hand does. With
    // the Ass gone, the König held and the Ober elsewhere, the run under obenabe is the König
    // alone.
    TKartenListe l = TKartenListe{};
    for (int i = 0; i < 9; ++i) {
        const int w = oben ? 8 - i : i;
        const int idx = KartenIndex(farbe, w);
        if (s.KarteWeg[idx]) continue;
        if (s.Besitzer[idx] != sitz) break;
        // A card of the run that is not a candidate is left out of the list but does not stop the
        // run, since it still shields the cards behind it.
        for (int c = 0; c < kand.Anzahl; ++c)
            if (s.Platz[idx] == kand.Karten[c]) Dazu(l, kand.Karten[c]);
    }
    return l;
}

// How many unplayed cards of the suit the other seats hold.
int AndereInFarbe(const TSpielSituation& s, int sitz, int farbe) {
    int n = 0;
    for (int w = 0; w < 9; ++w) {
        const int h = Halter(KartenIndex(farbe, w), s);
        n += IstSitz(h) && h != sitz;
    }
    return n;
}

// Leads for one direction: runs in suits where others still hold cards come first, then runs in
// suits that the mover alone holds. `eng` tells the caller whether the list was narrowed; without
// a run the candidates come back unchanged.
TKartenListe ObeUndeAnspiel(const TSpielSituation& s, int sitz, bool oben, const TKartenListe& kand,
                            bool& eng) {
    TKartenListe offen = TKartenListe{}, ganz = TKartenListe{};
    for (int f = 0; f <= 3; ++f) {
        const TKartenListe p = OberstePakete(s, sitz, oben, kand, f);
        // The split is made per suit, so all cards of one run land in the same list.
        for (int i = 0; i < p.Anzahl; ++i) Dazu(AndereInFarbe(s, sitz, f) > 0 ? offen : ganz, p.Karten[i]);
    }
    eng = true;
    if (offen.Anzahl > 0) return offen;
    if (ganz.Anzahl > 0) return ganz;
    eng = false;
    return kand;
}

// 3x3 in an obenabe (undenufe) block: every card of the mover's top (bottom) runs in all suits; in
// a suit block the lead is left open.
TKartenListe DreiMalDreiAnspiel(const TSpielSituation& s, int sitz, const TKartenListe& kand, bool& eng) {
    // Unlike ObeUndeAnspiel this makes no difference between suits that others still hold and
    // suits they do not; the runs of all four go into one list.
    eng = false;
    if (s.Trumpf != obenabe && s.Trumpf != undenufe) return kand;
    TKartenListe l = TKartenListe{};
    for (int f = 0; f <= 3; ++f) {
        const TKartenListe p = OberstePakete(s, sitz, s.Trumpf == obenabe, kand, f);
        for (int i = 0; i < p.Anzahl; ++i) Dazu(l, p.Karten[i]);
    }
    eng = l.Anzahl > 0;
    return eng ? l : kand;
}

// Needs a suit as trump. It has two plans: side suits once the opponents are out of trumps,
// otherwise the last card of the mover's own run of top trumps.
TKartenListe TrumpfAnspiel(const TSpielSituation& s, int sitz, const TKartenListe& kand, bool& eng) {
    eng = false;
    const int t = s.Trumpf;
    const int gegner1 = NaechsterSpieler(sitz), gegner2 = NaechsterSpieler(NaechsterSpieler(gegner1));
    const int bauer = KartenIndex(t, Bauer);
    // With both opponents blank in trump and the Under gone or in the mover's hand, nothing of
    // theirs can beat the top run of a side suit. Such runs are collected under the obenabe order,
    // and trumps stay out of the list.
    if (s.Blank[gegner1][t] && s.Blank[gegner2][t] && (s.KarteWeg[bauer] || s.Besitzer[bauer] == sitz)) {
        TKartenListe l = TKartenListe{};
        for (int f = 0; f <= 3; ++f)
            if (f != t) {
                const TKartenListe p = OberstePakete(s, sitz, true, kand, f);
                for (int i = 0; i < p.Anzahl; ++i) Dazu(l, p.Karten[i]);
            }
        if (l.Anzahl > 0) {
            eng = true;
            return l;
        }
        // No top run in a side suit: the lead is left open instead of falling back to the trump
        // plan below.
        return kand;
    }
    // Ends as the slot of the weakest trump in the unbroken run from the top, so the stronger ones
    // are kept. Holding Under and 9 with the Ass elsewhere gives the 9. Slots start at 1, so 0
    // means no run and matches no candidate.
    int letzte = 0;
    for (const byte w : kTrumpfReihenfolge) {
        const int idx = KartenIndex(t, w);
        if (s.KarteWeg[idx]) continue;
        if (s.Besitzer[idx] != sitz) break;
        letzte = s.Platz[idx];
    }
    for (int c = 0; c < kand.Anzahl; ++c)
        if (kand.Karten[c] == letzte) {
            eng = true;
            TKartenListe l = TKartenListe{};
            Dazu(l, letzte);
            return l;
        }
    return kand;
}

// Tutti: the Unders and 9s of suits where the seat holds both, else per suit the most valuable
// card of its top run.
TKartenListe TuttiAnspiel(const TSpielSituation& s, int sitz, const TKartenListe& kand, bool& eng) {
    TKartenListe l = TKartenListe{};
    for (int f = 0; f <= 3; ++f) {
        const int u = KartenIndex(f, Bauer), n = KartenIndex(f, Wert9);
        if (Halter(u, s) == sitz && Halter(n, s) == sitz) {
            Dazu(l, s.Platz[u]);
            Dazu(l, s.Platz[n]);
        }
    }
    // The second rule is tried only when no suit gave an Under with its 9. One such pair anywhere
    // keeps the single top cards out of the list.
    if (l.Anzahl == 0)
        for (int f = 0; f <= 3; ++f) {
            int beste = 0, wert = -1;
            for (const byte w : kTrumpfReihenfolge) {
                const int idx = KartenIndex(f, w);
                if (s.KarteWeg[idx]) continue;
                if (s.Besitzer[idx] != sitz) break;
                const int pw = PunkteTrumpf[w];
                // The strict comparison keeps the stronger card when points are equal. Strength
                // and points do not run alike: once Under, 9 and Ass are gone, a seat with König,
                // Ober and 10 leads the 10, worth 10 against 4 and 3, and still cannot be beaten
                // in the suit.
                if (pw > wert) {
                    wert = pw;
                    beste = s.Platz[idx];
                }
            }
            if (beste > 0) Dazu(l, beste);
        }
    // The rules above looked at the whole hand, so their cards are now cut down to the candidates.
    // If none is left, the candidates return unnarrowed.
    TKartenListe r = TKartenListe{};
    for (int i = 0; i < l.Anzahl; ++i)
        for (int c = 0; c < kand.Anzahl; ++c)
            if (kand.Karten[c] == l.Karten[i]) Dazu(r, l.Karten[i]);
    eng = r.Anzahl > 0;
    return eng ? r : kand;
}

// A suit card is a sure winner under a mode (no stronger card of its suit left elsewhere).
bool SichererSieger(const TSpielSituation& s, int sitz, const TKarte& k, byte modus) {
    // In a suit mode just the cards of that suit can be sure, because even the top card of a side
    // suit can be trumped. The walk goes down the trump order and succeeds when it reaches the
    // card before a stronger one in another hand.
    if (modus <= Schaufel) {
        if (k.Farbe != modus) return false;
        for (const byte w : kTrumpfReihenfolge) {
            if (w == k.Wert) return true;
            const int h = Halter(KartenIndex(k.Farbe, w), s);
            if (IstSitz(h) && h != sitz) return false;
        }
        return true;
    }
    // Any mode above the suits other than obenabe is judged from the bottom up, as undenufe.
    // Stronger cards that are played or in the seat's own hand do no harm.
    const bool oben = modus == obenabe;
    for (int w = oben ? k.Wert + 1 : k.Wert - 1; w >= 0 && w <= 8; w += oben ? 1 : -1) {
        const int h = Halter(KartenIndex(k.Farbe, w), s);
        if (IstSitz(h) && h != sitz) return false;
    }
    return true;
}

// Starts at 1000 and halves for each stronger card of the suit in another hand: none gives 1000,
// one 500, two 250. Three would give 125, which the last line turns into 0.
std::int32_t ObeUndeWert(const TSpielSituation& s, int sitz, const TKarte& k, bool oben) {
    std::int32_t v = 1000;
    for (int w = oben ? k.Wert + 1 : k.Wert - 1; w >= 0 && w <= 8; w += oben ? 1 : -1) {
        const int h = Halter(KartenIndex(k.Farbe, w), s);
        if (IstSitz(h) && h != sitz) v /= 2;
    }
    return v < 250 ? 0 : v;
}

// What a side card is worth under a suit trump, judged by how the higher cards of its suit are
// spread: 1000 if no other seat holds one, 500 if no seat holds more than one, otherwise 0. Three
// higher cards in three hands still give 500, two in one hand give 0. Trumps rate 0.
std::int32_t FarbWert(const TSpielSituation& s, int sitz, const TKarte& k) {
    if (k.Farbe == s.Trumpf) return 0;
    int meiste = 0, alle = 0;
    for (int p = 1; p <= 4; ++p) {
        if (p == sitz) continue;
        int n = 0;
        for (int w = k.Wert; w <= 8; ++w) n += Halter(KartenIndex(k.Farbe, w), s) == p;
        meiste = std::max(meiste, n);
        alle += n;
    }
    return alle == 0 ? 1000 : meiste <= 1 ? 500 : 0;
}

// Compares the card's points with the best points in the seat's run from the top of the trump
// order: 100 when none of the run brings more, otherwise 0.
std::int32_t TuttiWert(const TSpielSituation& s, int sitz, const TKarte& k) {
    int hoechster = -1;
    for (const byte w : kTrumpfReihenfolge) {
        const int idx = KartenIndex(k.Farbe, w);
        // The walk goes on past the rated card, so weaker cards of the run count as well. A König
        // in a run that reaches down to the 10 rates 0, because the 10 brings more points.
        if (w == k.Wert) {
            hoechster = std::max(hoechster, PunkteTrumpf[w]);
            continue;
        }
        if (s.KarteWeg[idx]) continue;
        if (s.Besitzer[idx] != sitz) break;
        hoechster = std::max(hoechster, PunkteTrumpf[w]);
    }
    return PunkteTrumpf[k.Wert] >= hoechster ? 100 : 0;
}

// Looks just at the blocks after the current one. Blocks not yet chosen hold 9 and are passed
// over, and in the third block the loop is empty and the answer is false.
bool IstDreiMalDreiMeister(const TSpielSituation& s, const TCoiffeurRunde& r, int sitz, const TKarte& k) {
    for (int b = Block(s) + 1; b <= 2; ++b) {
        const byte m = r.Modi.DreiMalDrei[b];
        if (m != 9 && SichererSieger(s, sitz, k, m)) return true;
    }
    return false;
}

// 3x3 in the card choosers' look-ahead, `vor` before and `nach` after the trick: 1000 for taking
// it, less 500 for taking it in an obenabe or undenufe block after a first block in a suit with the
// last card of its suit; 100 off for a card lost in the second block that would win in a later one.
std::int32_t DreiMalDreiVorschauWert(const TSpielSituation& vor, const TSpielSituation& nach,
                                     const TCoiffeurRunde& r, int p, int slot, int gewinner) {
    const TKarte& k = vor.Hand[p][slot];
    const int q = vor.StichNr;
    if (gewinner == p) {
        const bool richtung = vor.Trumpf == obenabe || vor.Trumpf == undenufe;
        // The suit is counted in `nach`, with the trick's cards already gone, but the trump comes
        // from `vor`: a trick that closes a block has turned it in `nach`.
        if (q <= 6 && richtung && r.Modi.DreiMalDrei[0] <= Schaufel && AndereInFarbe(nach, p, k.Farbe) == 0)
            return 500;
        return 1000;
    }
    // Tricks 4 to 6 are the second block. A card that goes to the partner's trick costs nothing
    // here.
    if (Team(gewinner) != Team(p) && q >= 4 && q <= 6 && IstDreiMalDreiMeister(vor, r, p, k)) return -100;
    return 0;
}

// The random completion of a trick: a seat of the team not holding it beats it when it can.
// The k-th slot (from 0) of a mask in slot order.
int SlotNr(unsigned maske, int k) {
    // Each step clears the lowest set bit; bit 0 is slot 1. For bits 1, 2 and 4 and k = 1, bit 1
    // is cleared and bit 2 gives slot 3. k must stay below the number of set bits, or the result
    // is no slot.
    for (; k > 0; --k) maske &= maske - 1;
    return std::countr_zero(maske) + 1;
}

// The slots set in a mask, counted inline: for a target without the popcount instruction,
// std::popcount is a call into the compiler's library.
int SlotZahl(unsigned maske) {
    // Adds neighbouring bits in pairs, then in fours and eights, and the multiplication gathers
    // the byte sums in the top byte. All nine slots, 0x1FF, become 0x1AA, 0x144 and 0x108, and 1 +
    // 8 gives 9.
    maske -= (maske >> 1) & 0x55555555u;
    maske = (maske & 0x33333333u) + ((maske >> 2) & 0x33333333u);
    return static_cast<int>((((maske + (maske >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Plays on until the card count is a multiple of 4, so it does nothing when the caller's card has
// already closed the trick. A seat of the team that holds the trick draws among all its legal
// cards.
void StichZufaelligFertig(TSpielSituation& c, const TCoiffeurRunde& r, bool dreiMalDreiFolge = false) {
    while (c.KartenGespielt % 4 != 0 && c.KartenGespielt < 36) {
        const int p = c.AmZug;
        const unsigned maske = ErlaubteKartenMaskeTrumpfspiel(c);
        // The nine low bits are the slots and serve for the draw. The full mask is kept for the
        // call that plays the card.
        const unsigned frei = maske & 0x1FF;
        if (frei == 0) return;
        // Asked afresh for each card, because the holder of the trick can change with the card
        // before.
        const bool gegner = Team(p) != Team(c.StichHalter);
        int slot;
        // The second test means at least two legal cards. With a single one the list of following
        // cards could change nothing, so the quicker path takes it.
        if (dreiMalDreiFolge && (frei & (frei - 1)) != 0 && DreiMalDreiFolgtFrei(c, r)) {
            const TKartenListe legal = RiesenslalomFolgeKarten(c, ListeAusMaske(maske, -99));
            TKartenListe wahl = legal;
            if (gegner) {
                TKartenListe besser = TKartenListe{};
                for (int i = 0; i < legal.Anzahl; ++i)
                    if (c.Hand[p][legal.Karten[i]].Staerke[c.AusFarbe] > c.StichStaerke)
                        Dazu(besser, legal.Karten[i]);
                if (besser.Anzahl > 0) wahl = besser;
            }
            slot = wahl.Karten[Random(wahl.Anzahl)];
        } else {
            // The same draw on the slots in order as on their list, without building it.
            unsigned wahl = frei;
            if (gegner) {
                unsigned besser = 0;
                for (unsigned rest = frei; rest; rest &= rest - 1) {
                    const int i = std::countr_zero(rest);
                    if (c.Hand[p][i + 1].Staerke[c.AusFarbe] > c.StichStaerke) besser |= 1u << i;
                }
                if (besser) wahl = besser;
            }
            slot = SlotNr(wahl, Random(SlotZahl(wahl)));
        }
        // A refused card leaves the trick unfinished; the look-ahead then rates by the seat that
        // holds it so far.
        if (!KarteImModusSpielen(c, r, slot, maske)) return;
    }
}

}  // namespace

// Puts a copy back to `vorher` without copying all the tricks. `kopie` must stem from `vorher` and
// have been played on no further than its current trick, because of Stiche only that one is
// restored. The record is copied as raw bytes, so its members must allow that.
void StichZurueck(TSpielSituation& kopie, const TSpielSituation& vorher) {
    const int q = vorher.StichNr;
    // Without a valid trick number there is no single trick to restore, so the whole record is
    // copied.
    if (q < 1 || q > 9) {
        kopie = vorher;
        return;
    }
    using S = TSpielSituation;
    auto* ziel = reinterpret_cast<unsigned char*>(&kopie);
    const auto* quelle = reinterpret_cast<const unsigned char*>(&vorher);
    // The bytes from member `von` up to member `bis`, padding included.
    const auto bereich = [&](std::size_t von, std::size_t bis) {
        std::memcpy(ziel + von, quelle + von, bis - von);
    };
    // The ranges depend on the order of members in TSpielSituation: SignalKarte, AusFarbe, Stiche,
    // StichZahl. The first assertion allows a gap after SignalKarte, and a member added there
    // would be restored only when the signals are. One added between Stiche and StichZahl fails
    // the second assertion.
    constexpr std::size_t signale = offsetof(S, SignalKarte), nachSignalen = offsetof(S, AusFarbe);
    constexpr std::size_t stiche = offsetof(S, Stiche), nachStichen = offsetof(S, StichZahl);
    static_assert(nachSignalen >= signale + sizeof(S::SignalKarte));
    static_assert(nachStichen == stiche + sizeof(S::Stiche));
    const auto ohneTrumpf = [](byte t) { return t == obenabe || t == undenufe; };
    // Read before the first bytes put the record's trump back.
    const byte gespielt = kopie.Trumpf;
    bereich(0, signale);
    // A signal is only noted under obenabe or undenufe (a discarded top card).
    if (ohneTrumpf(vorher.Trumpf) || ohneTrumpf(gespielt)) bereich(signale, nachSignalen);
    bereich(nachSignalen, stiche);
    kopie.Stiche[q] = vorher.Stiche[q];
    bereich(nachStichen, sizeof(S));
}

// Narrows the cards in a suit block of the first three tricks; elsewhere the legal list comes
// back. The trump Under is held back in tricks 1 and 2 and played in trick 3, and `bewertet` has a
// rule of its own when it leads.
TKartenListe DreiMalDreiKandidaten(const TSpielSituation& s, int bewertet, const TKartenListe& legal) {
    if (s.Trumpf > Schaufel || s.StichNr > 3) return legal;
    const int p = s.AmZug;
    const int bauer = KartenIndex(s.Trumpf, Bauer);
    TKartenListe l = legal;
    if (s.StichNr <= 2 && legal.Anzahl > 1) {
        l = TKartenListe{};
        for (int i = 0; i < legal.Anzahl; ++i)
            if (!IstKarte(s.Hand[p][legal.Karten[i]], s.Trumpf, Bauer)) Dazu(l, legal.Karten[i]);
        if (l.Anzahl == 0) l = legal;
    }
    // Only the holder of the Under is sent onto it in the third trick.
    if (s.StichNr == 3 && Halter(bauer, s) == p) {
        // The Under is forced only if it is legal. Otherwise the search goes on with the full
        // list, as nothing was held back in this trick.
        for (int i = 0; i < legal.Anzahl; ++i)
            if (legal.Karten[i] == s.Platz[bauer]) {
                l = TKartenListe{};
                Dazu(l, s.Platz[bauer]);
                return l;
            }
    }
    // The rated seat on lead pulls trumps from the top when it holds Under, 9 and Ass, or when the
    // Under is already played. The first one held in that order is the sole candidate.
    if (p == bewertet && s.KartenGespielt % 4 == 0) {
        const int folge[3] = {Bauer, Wert9, As};
        bool alle = true;
        for (int w : folge) alle = alle && Halter(KartenIndex(s.Trumpf, w), s) == p;
        // Holding all three overrides the holding back above: in trick 1 the Under was just taken
        // out of the list and now becomes its one card. With the Under played, the 9 is led, or
        // the Ass if the 9 is not in the hand.
        if (alle || (Halter(bauer, s) != p && s.KarteWeg[bauer])) {
            for (int w : folge) {
                const int idx = KartenIndex(s.Trumpf, w);
                if (Halter(idx, s) == p) {
                    l = TKartenListe{};
                    Dazu(l, s.Platz[idx]);
                    return l;
                }
            }
        }
    }
    return l;
}

int CoiffeurVorschauKarte(const TSpielSituation& w, const TCoiffeurRunde& r, int bewertet, bool rahmen) {
    return CoiffeurVorschauKarte(w, r, bewertet, rahmen, ErlaubteKartenMaskeTrumpfspiel(w));
}

// Looks one trick ahead. `rahmen` selects the card choosers' filters, completions and bonuses,
// otherwise those of the rating in RPuGen apply. `bewertet` is the rated seat, whose leads are
// filtered; 0 filters the leads of all seats. `maske` must be the legal mask of `w` for the seat
// to move.
int CoiffeurVorschauKarte(const TSpielSituation& w, const TCoiffeurRunde& r, int bewertet, bool rahmen,
                          unsigned maske) {
    const int p = w.AmZug;
    TKartenListe kand = ListeAusMaske(maske, -99);
    // No legal card gives 0, which is no slot. A single one is returned without using a random
    // number.
    if (kand.Anzahl <= 1) return kand.Anzahl == 1 ? kand.Karten[0] : 0;
    const bool riesen = r.Modus == Riesenslalom;
    // A nonzero answer is a finished decision for the first trick and skips the look-ahead.
    if (rahmen && riesen && r.RiesenStich1)
        if (const int zug = RiesenslalomErsterStich(w, RiesenslalomStart(r.Modi), kand)) return zug;
    if (r.Modus == DreiMalDrei) kand = DreiMalDreiKandidaten(w, bewertet, kand);
    if (rahmen) {
        // 3x3: the card choosers' play-outs steer by the block filters, not by the rating's rules.
        kand = SpielKandidaten(w, r, r.Modus == DreiMalDrei ? ListeAusMaske(maske, -99) : kand);
    } else if ((bewertet == 0 || p == bewertet) && w.KartenGespielt % 4 == 0) {
        // `eng` is needed for the call but not used here, as the filter returns a usable list
        // either way.
        bool eng = false;
        kand = AnspielFilter(w, r, kand, eng);
    }
    if (kand.Anzahl == 1) return kand.Karten[0];
    const bool misere = r.Modus == TMisere;
    const int q = w.StichNr;
    std::int32_t beste = INT32_MIN;
    TKartenListe gleich = TKartenListe{};
    // The card choosers' Riesenslalom tries every card on the same draws.
    const std::int32_t samen = ZufallsStartwert();
    // One copy played on by every card, put back after each.
    TSpielSituation c = w;
    for (int i = 0; i < kand.Anzahl; ++i) {
        // The seed is set back before each card, so differences come from the card and not from
        // the draw. Without it a lucky completion could decide between two cards.
        if (rahmen && riesen) ZufallsStartwertSetzen(samen);
        if (i > 0) StichZurueck(c, w);
        if (!KarteImModusSpielen(c, r, kand.Karten[i], maske)) continue;
        if (rahmen && misere)
            MisereStichFertig(c, r);
        else if (rahmen && riesen)
            RiesenslalomStichFertig(c, r);
        else
            StichZufaelligFertig(c, r, rahmen && r.Modus == DreiMalDrei);
        // A completed trick has moved StichNr on or filled the 36 cards, and its winner stands in
        // Stiche. If the completion stopped early, the seat holding the trick so far counts as the
        // winner.
        const int gewinner = c.StichNr > q || c.KartenGespielt >= 36 ? c.Stiche[q].Gewinner : c.StichHalter;
        // The totals from before the trick are the same for each candidate, so comparing the full
        // difference ranks the cards by what this trick changes.
        std::int32_t wert = c.Punkte[p] - c.Punkte[VergleichsSitz(p)];
        // Misère turns the aim round: a trick taken by the mover gets no bonus and one taken by
        // anybody else 1000. For the card choosers a trick of the opponents gets 1500, which puts
        // it before the partner's.
        if (misere) {
            if (gewinner != p) wert += 1000;
            if (rahmen && Team(gewinner) != Team(p)) wert += 500;
        } else if (rahmen && r.Modus == DreiMalDrei) {
            wert += DreiMalDreiVorschauWert(w, c, r, p, kand.Karten[i], gewinner);
        } else if (gewinner == p) {
            wert += 1000;
            // Each one counted by AnzahlBoeckeTutti after the trick weighs as much as the trick
            // itself, so a win that leaves two more of them rates 2000 higher.
            if (rahmen && r.Modus == Tutti) wert += 1000 * AnzahlBoeckeTutti(c);
        } else if (Team(gewinner) != Team(p) || (rahmen && riesen)) {
            // The card choosers' Riesenslalom counts a card lost also to the partner's trick.
            const TKarte& k = w.Hand[p][kand.Karten[i]];
            // In the slalom modes the middle cards 9, 10 and Under are lost without a deduction.
            // For the other cards the value is taken from `w`, the state before the trick, where
            // the card is still in the hand.
            const bool slalom = r.Modus == obeslalom || r.Modus == undeslalom;
            if (!slalom || (k.Wert != Wert9 && k.Wert != Wert10 && k.Wert != Bauer))
                wert -= KartenWertImModus(w, r, p, kand.Karten[i]);
        }
        // A better card empties the list of equals and then enters it through the next test, so
        // the list holds exactly the cards with the best value.
        if (wert > beste) {
            beste = wert;
            gleich = TKartenListe{};
        }
        if (wert == beste) Dazu(gleich, kand.Karten[i]);
    }
    // Equals are drawn by lot. The list is empty only if no candidate could be played, and then
    // the first one is returned unrated.
    return gleich.Anzahl > 0 ? gleich.Karten[Random(gleich.Anzahl)] : kand.Karten[0];
}

namespace {

// The totals of one choice of the mode over its samples. Summe, Stiche, Matches and Erfolge are
// sums and mean something only against Spiele.
struct TPass {
    std::int64_t Summe = 0;
    std::int64_t Stiche = 0;
    // The minima start at their upper ends so that the first sample replaces them. MinPunkte stays
    // at 257 when no sample without a match was played.
    std::int32_t MinStiche = 9, MinPunkte = 257, Matches = 0, Erfolge = 0, Spiele = 0;
    // Index 0 to 157 counts samples by points, 158 those with a match.
    TPunkteVerteilung Verteilung{};
    bool Sicher = false;
};

// Asks the engine's check for the mode whether the seat to move takes all the rest. The record's
// trump and strengths must already be set for that mode.
bool SicherAlleStiche(const TSpielSituation& k, byte modus) {
    switch (modus) {
        case obenabe:
            return ObeRest(k) > 0;
        case undenufe:
            return UntenRest(k) > 0;
        case Herz:
        case Ecken:
        case Kreuz:
        case Schaufel:
            return TrumpfRest(k) > 0;
        // No check exists here for the other modes, so false sends them to the sampling.
        default:
            return false;
    }
}

}  // namespace

const char* CoiffeurModusName(int modus) {
    return modus >= 0 && modus < FarbenAnzahl ? kModusNamen[modus] : "?";
}

// Prepares a working copy of the rules, so the changes below do not reach the caller's object.
TCoiffeurRunde CoiffeurRundeFuer(const TRegeln& regeln, byte modus, const TCoiffeurModi& modi) {
    TCoiffeurRunde r;
    r.Regeln = regeln.ArbeiterKopie();
    r.Regeln.CoiffeurArt = Coiff2;
    r.Regeln.SpielStichNr = -1;
    // Rules other than the two Schieber kinds are played as AlveraSchieber; the chosen kind later
    // decides how StaerkenUndPunkteSetzen sets strengths and points.
    if (r.Regeln.Modus != AlveraSchieber && r.Regeln.Modus != TurnierSchieber)
        r.Regeln.Modus = AlveraSchieber;
    // The double remainder also gives a valid row for a negative round: 23 gives 3, and -3 gives
    // -3 + 10 = 7.
    r.Regeln.CoiffeurRundenTrumpf[((r.Regeln.Runde % 10) + 10) % 10] = modus;
    r.Modus = modus;
    r.Modi = modi;
    return r;
}

// Must follow a change of Trumpf made outside the play functions. It counts the cards from
// scratch, where KopieTrumpfWechseln only corrects the counts.
void CoiffeurWerteSetzen(TSpielSituation& s, const TRegeln& regeln) {
    StaerkenUndPunkteSetzen(s, regeln.Modus);
    KartenZaehlen(s);
}

// The trump a round begins with, which need not be its mode. Modes without a case of their own,
// the slaloms among them, stand in Trumpf as they are.
byte CoiffeurStartTrumpf(const TCoiffeurRunde& r) {
    switch (r.Modus) {
        case TMisere:
            return obenabe;
        // Herz is just a start value: the first lead turns the trump to its own suit before the
        // card is played.
        case Tutti:
            return Herz;
        case DreiMalDrei:
            return r.Modi.DreiMalDrei[0] != 9 ? r.Modi.DreiMalDrei[0] : static_cast<byte>(Herz);
        case Riesenslalom:
            return r.Modi.RiesenStart != 9 ? r.Modi.RiesenStart : static_cast<byte>(obenabe);
        default:
            return r.Modus;
    }
}

namespace {

// The trump turned within a line of play. Strengths and points follow the new trump; the card
// index and the suit counts are what the play kept, as a count from scratch gives them, so only
// the exception of the trump Under moves: it counts in its suit again under the old trump and no
// longer under the new one (a trump change happens at every Tutti lead of another suit).
void KopieTrumpfWechseln(TSpielSituation& s, const TRegeln& regeln, byte alt) {
    // `s.Trumpf` must already hold the new trump, and `alt` the one that the counts still follow.
    StaerkenUndPunkteSetzen(s, regeln.Modus);
    // Gives the seat whose Under of that suit is unplayed, or 0 when it is played, has no holder
    // or there is no trump suit.
    const auto buurHalter = [&](byte trumpf) {
        if (trumpf > Schaufel) return 0;
        const int i = KartenIndex(trumpf, Buur);
        const int halter = s.Besitzer[i];
        return halter >= 1 && halter <= 4 && !s.Hand[halter][s.Platz[i]].Gespielt ? halter : 0;
    };
    if (const int h = buurHalter(alt)) ++s.KartenProFarbe[h][alt];
    for (int sitz = 1; sitz <= 4; ++sitz) s.HatBuur[sitz] = 0;
    // The trumps are added up before the Under leaves its suit count, so the sum includes it. A
    // seat with the Under and three other trumps adds 4 here and is left with a count of 3.
    s.TruempfeDraussen = 0;
    if (s.Trumpf <= Schaufel) {
        for (int sitz = 1; sitz <= 4; ++sitz) s.TruempfeDraussen += s.KartenProFarbe[sitz][s.Trumpf];
        if (const int h = buurHalter(s.Trumpf)) {
            s.HatBuur[h] = 1;
            --s.KartenProFarbe[h][s.Trumpf];
        }
    }
}

// The Tutti's trump before a lead, the card, and the trump turns after it. `erlaubt`: the mover's
// legal mask when the caller holds it (a lead is legal under any trump).
bool ImModusSpielen(TSpielSituation& s, const TCoiffeurRunde& r, int slot, const unsigned* erlaubt) {
    // Does the mode's work around the engine's play: a Tutti lead turns the trump before the card,
    // 3x3 and Riesenslalom after it. All play on copies must pass through here, or the trump would
    // stand still.
    if (!IstSitz(s.AmZug) || !IstSlot(slot)) return false;
    // Turned before the play, so that the led card and those following it in the trick are
    // compared with the new trump's strengths.
    if (r.Modus == Tutti && s.KartenGespielt % 4 == 0) {
        const byte farbe = s.Hand[s.AmZug][slot].Farbe;
        if (IstFarbe(farbe) && s.Trumpf != farbe) {
            const byte alt = s.Trumpf;
            s.Trumpf = farbe;
            KopieTrumpfWechseln(s, r.Regeln, alt);
        }
    }
    if (!(erlaubt ? KarteSpielenTrumpfspiel(s, r.Regeln, slot, *erlaubt)
                  : KarteSpielenTrumpfspiel(s, r.Regeln, slot)))
        return false;
    const int n = s.KartenGespielt;
    byte neu = s.Trumpf;
    // Index n / 12 is the block that begins: 12 cards give 1, 24 give 2. A block still open, 9,
    // leaves the trump as it was.
    if (r.Modus == DreiMalDrei && (n == 12 || n == 24) && r.Modi.DreiMalDrei[n / 12] != 9)
        neu = r.Modi.DreiMalDrei[n / 12];
    // With a turn after 4 tricks the direction changes at 16 cards, after 5 at 20. The new one is
    // derived from the start and not from the current trump; a RiesenWechsel below 1 means no
    // turn.
    if (r.Modus == Riesenslalom && r.Modi.RiesenWechsel >= 1 && n == 4 * r.Modi.RiesenWechsel)
        neu = Andere(r.Modi.RiesenStart != 9 ? r.Modi.RiesenStart : static_cast<byte>(obenabe));
    if (neu != s.Trumpf) {
        const byte alt = s.Trumpf;
        s.Trumpf = neu;
        KopieTrumpfWechseln(s, r.Regeln, alt);
    }
    return true;
}

}  // namespace

bool KarteImModusSpielen(TSpielSituation& s, const TCoiffeurRunde& r, int slot) {
    return ImModusSpielen(s, r, slot, nullptr);
}

bool KarteImModusSpielen(TSpielSituation& s, const TCoiffeurRunde& r, int slot, unsigned erlaubt) {
    return ImModusSpielen(s, r, slot, &erlaubt);
}

// Counts the tricks this one seat won itself, leaving out the partner's, straight from the trick
// records. This tells RPuGen what the seat achieves alone.
std::int32_t StichPunkteVon(const TSpielSituation& s, int sitz) {
    std::int32_t punkte = 0;
    int stiche = 0;
    // Whole tricks only: with 18 cards played, four are counted and the open one is not.
    const int fertig = std::clamp(s.KartenGespielt / 4, 0, 9);
    for (int q = 1; q <= fertig; ++q) {
        const TStich& st = s.Stiche[q];
        if (st.Gewinner != sitz) continue;
        ++stiche;
        for (const TKarte& k : st.Karten) punkte += k.Punktwert;
        if (q == 9) punkte += 5;
    }
    // The card points of a round are 152; the last trick makes 157 and the nine tricks 257. RPuGen
    // recognises a match by that sum.
    if (stiche == 9) punkte += 100;
    return punkte;
}

// Plays out to `ziel` cards by trying all legal cards recursively, each mover taking what brings
// its own seat the most points. `s` ends in the chosen final state. The number of copies
// multiplies with each open choice, so `ziel` must be close.
void GenFertigSpielen(const TCoiffeurRunde& r, TSpielSituation& s, int ziel, ProSitz<std::int32_t>& punkte,
                      const TFehlerMelder& melder) {
    // Past the target nothing is written, so `punkte` keeps what the caller put there.
    if (s.KartenGespielt > ziel) return;
    punkte = s.Punkte;
    int schritt = 0;
    try {
        while (s.KartenGespielt < ziel) {
            schritt = 1;
            const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
            if (legal.Anzahl <= 0) break;
            // A forced card is played directly on `s`. This saves a copy and a level of recursion.
            if (legal.Anzahl == 1) {
                if (!KarteImModusSpielen(s, r, legal.Karten[0])) break;
                continue;
            }
            schritt = 2;
            const int mover = s.AmZug, q = s.StichNr;
            std::vector<std::unique_ptr<TSpielSituation>> enden;
            std::vector<int> beste;
            std::int32_t bestePunkte = 0;
            bool besteGewinnt = false;
            for (int i = 0; i < legal.Anzahl; ++i) {
                schritt = 3;
                auto kopie = std::make_unique<TSpielSituation>(s);
                if (!KarteImModusSpielen(*kopie, r, legal.Karten[i])) continue;
                ProSitz<std::int32_t> p{};
                GenFertigSpielen(r, *kopie, ziel, p, melder);
                // Whether the mover takes the trick now running, which decides between cards with
                // equal points.
                const bool gewinnt = kopie->StichNr > q && kopie->Stiche[q].Gewinner == mover;
                const std::int32_t eigene = p[mover];
                enden.push_back(std::move(kopie));
                const int nr = static_cast<int>(enden.size()) - 1;
                // More points come first, then winning the current trick. An equal card joins the
                // list even if it does not win the trick while the best does; the draw below is
                // among all of these.
                if (beste.empty() || eigene > bestePunkte ||
                    (eigene == bestePunkte && gewinnt && !besteGewinnt)) {
                    beste.assign(1, nr);
                    bestePunkte = eigene;
                    besteGewinnt = gewinnt;
                } else if (eigene == bestePunkte) {
                    beste.push_back(nr);
                }
            }
            schritt = 4;
            if (beste.empty()) break;
            const int wahl =
                beste.size() == 1 ? beste[0] : beste[Random(static_cast<std::int32_t>(beste.size()))];
            // The chosen branch is already played to the target, so taking its record over
            // finishes the work and the loop is left.
            s = *enden[static_cast<std::size_t>(wahl)];
            break;
        }
        punkte = s.Punkte;
    } catch (const std::exception&) {
        // `punkte` then still holds the points from entry. The message gives the step reached and
        // the card count.
        if (melder)
            melder("GenFertigSpielen s=" + std::to_string(schritt) +
                   " a=" + std::to_string(s.KartenGespielt));
    }
}

// Tells whether the seat to move can cover a 3x3 by itself: three cards from the top, three from
// the bottom and three trumps of `farbe`, with no card used twice.
bool DDMRest(const TSpielSituation& s, byte farbe) {
    const int p = s.AmZug;
    if (!IstSitz(p) || !IstFarbe(farbe)) return false;
    // Marks: 1 top, 2 bottom, 4 trump.
    int marke[36] = {};
    // Runs from either end of each suit stop at the first card the seat does not hold. A played
    // card stops them too, unlike in OberstePakete.
    for (int f = 0; f <= 3; ++f) {
        for (int w = 8; w >= 0 && Halter(KartenIndex(f, w), s) == p; --w) marke[KartenIndex(f, w)] |= 1;
        for (int w = 0; w <= 8 && Halter(KartenIndex(f, w), s) == p; ++w) marke[KartenIndex(f, w)] |= 2;
    }
    for (const byte w : kTrumpfReihenfolge) {
        if (Halter(KartenIndex(farbe, w), s) != p) break;
        marke[KartenIndex(farbe, w)] |= 4;
    }
    int oben = 0, unten = 0, trumpf = 0;
    for (int i = 0; i < 36; ++i) {
        oben += (marke[i] & 1) != 0;
        unten += (marke[i] & 2) != 0;
        trumpf += (marke[i] & 4) != 0;
    }
    // A quick refusal: fewer than three cards in one group cannot be mended by sharing. From here
    // on the question is whether the groups can be filled without overlap.
    if (oben <= 2 || unten <= 2 || trumpf <= 2) return false;
    int u = 0, o = 0, t = 0;
    // The bottom group is filled with cards that carry its mark alone; a card marked for another
    // group as well does not count for it.
    for (int i = 0; i < 36 && u < 3; ++i) u += marke[i] == 2;
    if (u < 3) return false;
    for (int i = 0; i < 36 && o < 3; ++i) o += marke[i] == 1;
    for (int i = 0; i < 36 && t < 3; ++i) t += marke[i] == 4;
    // Cards marked both top and trump go where one is missing, the top group first. With Under, 9
    // and Ass of trump, the Ass is such a card: if three pure top cards exist it becomes the third
    // trump, if there are two it fills the top and the trumps stay at two, which fails.
    for (int i = 0; i < 36; ++i)
        if (marke[i] == 5) {
            if (o < 3)
                ++o;
            else if (t < 3)
                ++t;
        }
    return o >= 3 && t >= 3;
}

// What losing this card would cost, by the rules of the mode. The look-ahead subtracts it, so 0
// marks a card that can be given away.
std::int32_t KartenWertImModus(const TSpielSituation& s, const TCoiffeurRunde& r, int sitz, int slot) {
    const TKarte& k = s.Hand[sitz][slot];
    switch (r.Modus) {
        case Tutti:
            return TuttiWert(s, sitz, k);
        case DreiMalDrei:
            return s.KartenGespielt <= 24 && IstDreiMalDreiMeister(s, r, sitz, k) ? 100 : 0;
        case obeslalom:
        case undeslalom: {
            const std::int32_t o = ObeUndeWert(s, sitz, k, true), u = ObeUndeWert(s, sitz, k, false);
            const std::int32_t v = s.StichNr == 8 ? (IstHohesSlalomStich(s) ? o : u) : std::max(o, u);
            // A card that nobody can beat in either direction rates 0, and so does one whose
            // chosen value is 0. An Ass with the lower cards still out has 1000 one way and 0 the
            // other, and rates 1000 while the better direction counts.
            return (o == 1000 && u == 1000) || v < 250 ? 0 : v;
        }
        case Riesenslalom:
            // Judged by the direction after the turn, since that is where a saved card would be
            // used.
            return RiesenslalomKartenWert(s, sitz, slot, Andere(RiesenslalomStart(r.Modi)),
                                          RiesenslalomWechsel(r.Modi));
        default:
            if (s.Trumpf <= Schaufel) return FarbWert(s, sitz, k);
            if (s.Trumpf == obenabe) return ObeUndeWert(s, sitz, k, true);
            if (s.Trumpf == undenufe) return ObeUndeWert(s, sitz, k, false);
            return 0;
    }
}

// Chooses the leads worth trying for the mode. It does not check that a trick begins; the caller
// must.
TKartenListe AnspielFilter(const TSpielSituation& s, const TCoiffeurRunde& r, const TKartenListe& kand,
                           bool& eng) {
    eng = false;
    const int p = s.AmZug;
    if (kand.Anzahl <= 1) return kand;
    switch (r.Modus) {
        case TMisere:
            return kand;
        case Tutti:
            return TuttiAnspiel(s, p, kand, eng);
        case DreiMalDrei:
            return DreiMalDreiAnspiel(s, p, kand, eng);
        case obeslalom:
        case undeslalom:
            return ObeUndeAnspiel(s, p, IstHohesSlalomStich(s), kand, eng);
        default:
            // A Riesenslalom also comes here and is filtered by the direction in force, not by its
            // later one.
            if (s.Trumpf <= Schaufel) return TrumpfAnspiel(s, p, kand, eng);
            if (s.Trumpf == obenabe || s.Trumpf == undenufe)
                return ObeUndeAnspiel(s, p, s.Trumpf == obenabe, kand, eng);
            return kand;
    }
}

// Translates the round and the seat's knowledge into the settings that WissenNachKarte needs when
// it exchanges hidden cards.
TNachKarteUmfeld CoiffeurUmfeld(const TCoiffeurRunde& r, const TComputerWissen& wissen, bool imSpiel) {
    TNachKarteUmfeld u;
    u.Modus = r.Regeln.Modus;
    u.ImSpiel = imSpiel;
    u.Tausch.CoiffeurTyp = Coiff2;
    u.Tausch.RundenTrumpf = r.Modus;
    // A value above Schaufel means no 3x3 suit is known, and the fields for its Under keep their
    // defaults.
    if (wissen.DreiMalDreiFarbe <= Schaufel) {
        u.Tausch.DreiMalDreiUnterFarbe = wissen.DreiMalDreiFarbe;
        for (int p = 1; p <= 4; ++p) u.Tausch.DreiMalDreiUnterErlaubt[p] = wissen.DreiMalDreiBauer[p] != 0;
    }
    return u;
}

// `reihe` is the number of tricks won in a row from the first one. With the turn after trick 5,
// five in a row are a success and four are not.
bool RiesenslalomErfolg(int reihe, int wechsel) {
    return reihe >= wechsel;
}

// Both must hold: no fewer successes and a higher mean. The means are compared by
// cross-multiplying, so nothing is rounded: 300 in 3 games against 190 in 2 is 600 against 570.
// Successes are compared as plain counts, which needs passes with the same number of games.
bool RiesenslalomPassNehmen(std::int32_t erfolge, std::int64_t summe, std::int32_t spiele,
                            std::int32_t besteErfolge, std::int64_t besteSumme, std::int32_t besteSpiele) {
    return erfolge >= besteErfolge && summe * besteSpiele > besteSumme * spiele;
}

// Rates a mode for `sitz`: builds the mode's choices, samples each and reports the best.
// `verteilung` is added to and not cleared, so the caller can gather several calls.
TPuGenErgebnis RPuGen(const TSpielSituation& situation, const TRegeln& regeln, byte modus, int sitz,
                      TPunkteVerteilung& verteilung, std::int32_t spiele, const TFehlerMelder& melder) {
    TPuGenErgebnis e;
    try {
        // At least one game, because the means divide by the number of games.
        spiele = std::max(1, spiele);
        // The choices of the mode: 3x3 triples, the Riesenslalom's four passes.
        std::vector<TCoiffeurModi> wahlen;
        std::vector<std::array<byte, 3>> dreier;
        if (modus == DreiMalDrei) {
            // What the hand offers for the first block: an Under per suit, an Ass, a 6. Played
            // cards do not count.
            bool unter[4] = {}, as = false, sechs = false;
            for (const TKarte& k : situation.Hand[sitz]) {
                if (k.Gespielt || !IstFarbe(k.Farbe)) continue;
                if (k.Wert == Bauer) unter[k.Farbe] = true;
                as = as || k.Wert == As;
                sechs = sechs || k.Wert == Wert6;
            }
            // A hand with none of these would have no first block at all, so obenabe and undenufe
            // are then allowed without their card.
            const bool keins = !as && !sechs && !unter[0] && !unter[1] && !unter[2] && !unter[3];
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b)
                    for (int c = 0; c < 6; ++c) {
                        const int m[3] = {kDreiMalDreiModi[a], kDreiMalDreiModi[b], kDreiMalDreiModi[c]};
                        int farben = 0, o = 0, u = 0;
                        for (int x : m) farben += x <= Schaufel, o += x == obenabe, u += x == undenufe;
                        // Keeps the triples with exactly one suit, one obenabe and one undenufe,
                        // in whichever order.
                        if (farben != 1 || o != 1 || u != 1) continue;
                        // The first block needs its leading card: the Under of its suit, or below
                        // an Ass for obenabe and a 6 for undenufe. The later blocks are not
                        // tested.
                        if (m[0] <= Schaufel && !unter[m[0]]) continue;
                        if (m[0] == obenabe && !as && !keins) continue;
                        if (m[0] == undenufe && !sechs && !keins) continue;
                        TCoiffeurModi w;
                        for (int i = 0; i < 3; ++i) w.DreiMalDrei[i] = static_cast<byte>(m[i]);
                        wahlen.push_back(w);
                        // Holds positions in kDreiMalDreiModi, not modes, and runs parallel to
                        // `wahlen`. Both must be filled together, because the best number indexes
                        // both at the end.
                        dreier.push_back({static_cast<byte>(a), static_cast<byte>(b), static_cast<byte>(c)});
                    }
            if (wahlen.empty()) return e;
        } else if (modus == Riesenslalom) {
            // The order matters: the first pass is the start value and a later one replaces it
            // only by winning the comparison, so ties stay with the earlier.
            const std::pair<int, byte> passe[4] = {{5, obenabe}, {5, undenufe}, {4, obenabe}, {4, undenufe}};
            for (const auto& [wechsel, start] : passe) {
                TCoiffeurModi w;
                w.RiesenStart = start;
                w.RiesenWechsel = wechsel;
                wahlen.push_back(w);
            }
        } else {
            wahlen.emplace_back();
        }

        const TWissenKontext kontext{};
        TPass bester;
        int besterNr = -1;
        for (std::size_t nr = 0; nr < wahlen.size(); ++nr) {
            const TCoiffeurRunde r = CoiffeurRundeFuer(regeln, modus, wahlen[nr]);
            TSpielSituation kopie = situation;
            // The rated seat becomes the one to lead, which the checks for sure tricks rely on.
            // The trump is set before the values, as these are derived from it.
            kopie.TrumpfMacher = kopie.AmZug = kopie.AktStich.Ausspieler = sitz;
            kopie.Trumpf = CoiffeurStartTrumpf(r);
            CoiffeurWerteSetzen(kopie, r.Regeln);
            TPass pass;
            // The suit of the triple for DDMRest. Modes without a suit block keep Herz, which is
            // then not used.
            byte ddmFarbe = Herz;
            for (const byte m : wahlen[nr].DreiMalDrei)
                if (m <= Schaufel) ddmFarbe = m;
            const bool sicher = modus == DreiMalDrei ? DDMRest(kopie, ddmFarbe)
                                                     : modus <= undenufe && SicherAlleStiche(kopie, modus);
            // Sure tricks need no sampling: one game stands for all with 157 points and nine
            // tricks. The distribution then gains one entry instead of `spiele`.
            if (sicher) {
                pass.Sicher = true;
                pass.Spiele = 1;
                pass.Summe = 157;
                pass.Stiche = 9;
                pass.MinStiche = 9;
                pass.Matches = 1;
                pass.Erfolge = 1;
                pass.Verteilung[158] = 1;
            } else {
                TComputerWissen wissen;
                // The knowledge is built once per choice from the seat's view. Each game then
                // draws a new deal from it.
                wissen.WissenErstellen(kopie, sitz, 1, r.Regeln, kontext);
                const TNachKarteUmfeld umfeld = CoiffeurUmfeld(r, wissen, false);
                TTauschZustand tausch;
                // The lines are played on from counted deals: the exchange follows its swaps.
                tausch.Gezaehlt = true;
                const int partner = PartnerSitz(sitz);
                for (int j = 0; j < spiele; ++j) {
                    TSpielSituation w;
                    wissen.WissenNeuMischen(w, 1, r.Regeln);
                    // Counts the tricks won from the start without a break; the first one lost
                    // closes the count for good, even if the seat wins again later.
                    int reihe = 0;
                    bool inReihe = true;
                    while (w.KartenGespielt < 36) {
                        const int q = w.StichNr;
                        int karte;
                        // The seat and its partner decide on what they may know, not on the
                        // sample's hidden hands.
                        const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(w);
                        if ((erlaubt & (erlaubt - 1)) == 0 &&
                            (w.AmZug == partner || (w.AmZug == sitz && modus != TMisere))) {
                            // One legal card: the look at the hidden hands would not change it.
                            UnbekannteKartenTauschenUeberspringen(w, w.AmZug, tausch);
                            karte = ListeAusMaske(erlaubt, 0).Karten[0];
                        } else if (w.AmZug == partner || (w.AmZug == sitz && modus != TMisere)) {
                            // The hidden cards are exchanged on a copy, so the sampled deal in `w`
                            // plays on unchanged. The legal mask was taken from `w`, and the
                            // chosen slot is played there.
                            TSpielSituation sicht = w;
                            WissenNachKarte(sicht, w.AmZug, w.KartenGespielt % 4 == 0, true, umfeld, tausch);
                            karte = CoiffeurVorschauKarte(sicht, r, sitz, false, erlaubt);
                        } else {
                            // The opponents, and in Misère also the rated seat, choose on the
                            // sampled deal with all hands open.
                            karte = CoiffeurVorschauKarte(w, r, sitz, false, erlaubt);
                        }
                        if (!KarteImModusSpielen(w, r, karte, erlaubt)) break;
                        if (w.StichNr > q || w.KartenGespielt >= 36) {
                            const bool eigener = w.Stiche[q].Gewinner == sitz;
                            if (inReihe && eigener)
                                ++reihe;
                            else
                                inReihe = false;
                            // The lead is lost: what follows is no longer the seat's to shape.
                            const bool richtung = w.Trumpf == obenabe || w.Trumpf == undenufe;
                            // In the slalom modes a lost trick ends the game at once, in 3x3 also
                            // during an obenabe or undenufe block. A suit block is played on until
                            // its end. The trump is read after the trick and may already be the
                            // next block's, but the test for 12 cards covers that moment.
                            const bool stopp =
                                !eigener &&
                                (modus == Riesenslalom || modus == obeslalom || modus == undeslalom ||
                                 (modus == DreiMalDrei && (richtung || w.KartenGespielt % 12 == 0)));
                            if (stopp) break;
                        }
                    }
                    const int stiche = w.StichZahl[sitz];
                    pass.Stiche += stiche;
                    pass.MinStiche = std::min(pass.MinStiche, stiche);
                    // Misère takes the running total from the record, the other modes the points
                    // of the seat's own tricks. Tricks not played after a stop bring nothing.
                    const std::int32_t punkte = modus == TMisere ? w.Punkte[sitz] : StichPunkteVon(w, sitz);
                    // A match enters the mean with 157 and not 257, so its bonus does not distort
                    // it. It is kept apart in Matches and at index 158.
                    if (punkte == 257) {
                        pass.Summe += 157;
                        ++pass.Matches;
                        ++pass.Verteilung[158];
                    } else {
                        const std::int32_t p = std::clamp<std::int32_t>(punkte, 0, 157);
                        pass.Summe += p;
                        ++pass.Verteilung[static_cast<std::size_t>(p)];
                        pass.MinPunkte = std::min(pass.MinPunkte, p);
                    }
                    if (modus == Riesenslalom && RiesenslalomErfolg(reihe, r.Modi.RiesenWechsel))
                        ++pass.Erfolge;
                    ++pass.Spiele;
                }
            }
            if (modus == TMisere) {
                const double mittel = static_cast<double>(pass.Summe) / pass.Spiele;
                // Stretches the Misère mean m to (3m - 157) / 2, with 0 as the floor. A mean of 70
                // over 10 games gives 53 * 10 / 2 = 265, or 26.5 a game; 157 stays 157, and about
                // 52 or less ends at 0. The distribution keeps the unstretched points.
                pass.Summe = std::max<std::int64_t>(
                    0, static_cast<std::int64_t>((mittel * 3 - 157) * pass.Spiele / 2));
            }
            bool nehmen = besterNr < 0;
            // The first choice is taken without a comparison; from then on Riesenslalom and 3x3
            // each have their own rule.
            if (!nehmen && modus == Riesenslalom)
                nehmen = RiesenslalomPassNehmen(pass.Erfolge, pass.Summe, pass.Spiele, bester.Erfolge,
                                                bester.Summe, bester.Spiele);
            if (!nehmen && modus == DreiMalDrei) {
                const std::int64_t a = pass.Summe * bester.Spiele, b = bester.Summe * pass.Spiele;
                // Once one of the two triples won at least seven tricks in each game, the worst
                // case goes before the mean. A minimum of 7 with mean 110 beats a minimum of 5
                // with mean 120; with minima of 6 or less the mean alone decides.
                if (pass.MinStiche > 6 || bester.MinStiche > 6)
                    nehmen =
                        pass.MinStiche > bester.MinStiche || (pass.MinStiche == bester.MinStiche && a > b);
                else
                    nehmen = a > b;
            }
            if (nehmen) {
                bester = pass;
                besterNr = static_cast<int>(nr);
            }
            // No later triple can do better than nine sure tricks, so the remaining ones are not
            // sampled.
            if (pass.Sicher && modus == DreiMalDrei) break;
        }
        // Turns a sum into a rounded mean per game. The per mille values are multiplied by 1000
        // first, so that the rounding keeps three digits: 57 tricks in 10 games give 5700.
        const auto gerundet = [&](std::int64_t x) {
            return static_cast<std::int32_t>(std::llround(static_cast<double>(x) / bester.Spiele));
        };
        e.Punkte = gerundet(bester.Summe);
        e.StichePromille = gerundet(bester.Stiche * 1000);
        e.MatchPromille = gerundet(static_cast<std::int64_t>(bester.Matches) * 1000);
        e.MinStiche = bester.MinStiche;
        e.MinPunkte = bester.MinPunkte;
        // Added only after all choices are compared, so the distributions of the losing ones do
        // not get in, and an exception while sampling leaves the caller's table untouched.
        for (std::size_t i = 0; i < verteilung.size(); ++i) verteilung[i] += bester.Verteilung[i];
        if (modus == DreiMalDrei)
            for (int i = 0; i < 3; ++i)
                e.Dreier[i] = dreier[static_cast<std::size_t>(besterNr)][static_cast<std::size_t>(i)];
        if (modus == Riesenslalom) {
            e.RiesenStart = wahlen[static_cast<std::size_t>(besterNr)].RiesenStart;
            e.RiesenWechsel = wahlen[static_cast<std::size_t>(besterNr)].RiesenWechsel;
        }
    } catch (const std::exception&) {
        // A failure is told by -1 in both Punkte and MatchPromille, after partly filled values
        // have been wiped. A mode that merely brings nothing returns 0 points.
        if (melder) melder(std::string("RPuGen f=") + CoiffeurModusName(modus));
        e = TPuGenErgebnis{};
        e.MatchPromille = -1;
        e.Punkte = -1;
    }
    return e;
}

}  // namespace duzo::players
