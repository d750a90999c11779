#include "duzo/schieber/schlankesspiel.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/slalomregeln.h"

namespace duzo::schieber {

namespace {

using schlank::Art;
using schlank::Fest;
using schlank::Lage;
using schlank::SKarte;

// How many slots a mask holds, and the slot of its n-th set bit (0-based, in slot order).
int SlotAnzahl(unsigned maske) {
    return slotliste_intern::Listen.anzahl[maske & 0x1FF];
}
int NterSlot(unsigned maske, int n) {
    return slotliste_intern::Listen.slot[maske & 0x1FF][n];
}

// One draw among the slots of a mask: the slot its list would give for the same draw.
int SlotZiehen(unsigned maske, std::uint32_t& samen) {
    return NterSlot(maske, Random(samen, SlotAnzahl(maske)));
}

int Naechster(int sitz) {
    return (sitz & 3) + 1;
}

// The partner of a seat 1..4, without a branch.
int Gegenueber(int sitz) {
    return ((sitz + 1) & 3) + 1;
}

// Team 1 for seats 1 and 3, team 2 for seats 2 and 4 (seats 1..4 only).
int Team(int sitz) {
    return 2 - (sitz & 1);
}

// The highest rank of a suit still owned by some seat, in the trump order for the trump suit.
int Master(const Fest& f, const Lage& g, int farbe) {
    unsigned h = static_cast<unsigned>(g.Gehalten >> (9 * farbe)) & 0x1FF;
    if (farbe == f.Trumpf) {
        if (h >> Buur & 1) return Buur;
        if (h >> Nell & 1) return Nell;
        h &= ~((1u << Buur) | (1u << Nell));
    }
    return h ? std::bit_width(h) - 1 : -1;
}

// The trump-game rule for one trick strength (the seat follows the suit L).
[[gnu::always_inline]] inline unsigned RegelMaske(const Fest& f, const Lage& g, int p, int L, int S) {
    const int T = f.Trumpf;
    const unsigned frei = g.Frei[p], trumpf = frei & f.FarbSlots[p][T];
    // The copy holds only strengths −1..30 (KopieAufbauen), so S + 1 is a row of the table.
    const unsigned ueber = trumpf & f.Ueber[p][S + 1];
    // Every case is formed and one chosen: which applies follows the drawn cards.
    const int zahl = g.ProFarbe[p][L];
    const unsigned andere = frei & ~trumpf;
    const unsigned blank = andere ? andere | ueber : frei;
    const unsigned farbe = zahl > 0 ? (frei & f.FarbSlots[p][L]) | ueber : blank;
    return L == T ? (zahl == 0 ? frei : trumpf) : farbe;
}

// `N` is the place of the card in the trick (0 leads) when the caller knows it, else −1.
template <int N = -1>
[[gnu::always_inline]] inline unsigned Erlaubt(const Fest& f, const Lage& g) {
    const int p = g.AmZug;
    if (N == 0 || (N < 0 && (g.Gespielt & 3) == 0)) return g.Frei[p];
    const int L = g.AusFarbe;
    // In the filter's own tricks the kept strength is that of the cards laid, never stale.
    if constexpr (N > 0) return RegelMaske(f, g, p, L, g.StichStaerke);
    if (const unsigned m = RegelMaske(f, g, p, L, g.StichStaerke)) return m;
    // A stale trick strength: take it from the cards in the trick.
    int S = -1;
    for (int q = 1; q <= 4; ++q)
        if (g.StichDa >> q & 1 && g.Stich[q]->Staerke[L] > S) S = g.Stich[q]->Staerke[L];
    return RegelMaske(f, g, p, L, S);
}

// The slots of `l` whose card satisfies `behalten`.
template <class F>
unsigned Filtern(unsigned l, F behalten) {
    unsigned r = 0;
    for (unsigned rest = l; rest; rest &= rest - 1)
        if (behalten(std::countr_zero(rest) + 1)) r |= rest & -rest;
    return r;
}

unsigned Oder(unsigned r, unsigned l) {
    return r ? r : l;
}

bool Schlaegt(const Lage& g, const SKarte& k) {
    return k.Staerke[g.AusFarbe] > g.StichStaerke;
}

// The seat's slot masks hold its unplayed cards only; `l` is among them.
unsigned NichtTrumpf(const Fest& f, const Lage& g, unsigned l) {
    return Oder(l & ~f.FarbSlots[g.AmZug][f.Trumpf], l);
}

// Per rank (bit = rank) the ranks above it: [0] in a side suit, [1] in the trump order.
constexpr auto RaengeDarueber = [] {
    struct Tabelle {
        unsigned m[2][9];
    } t{};
    for (int w = 0; w < 9; ++w) t.m[0][w] = 0x1FFu & ~((2u << w) - 1);
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j < 9; ++j) t.m[1][TrumpfReihenfolge[i]] |= 1u << TrumpfReihenfolge[j];
    return t;
}();

// The leader's card holds the trick and no card above it is out in another seat's hand: each card
// above it is gone or the leader's own.
bool AusspielerSicher(const Fest& f, const Lage& g) {
    const int l = g.Ausspieler;
    if ((g.Gespielt & 3) == 0 || l < 1 || l > 4 || g.StichHalter != l) return false;
    const SKarte& k = *g.Stich[l];
    if (k.Farbe < 0 || k.Farbe > 3 || k.Wert < 0 || k.Wert > 8) return false;
    const std::uint64_t weg = f.WegAnfang | (f.GehaltenAnfang & ~g.Gehalten);
    const std::uint64_t darueber = std::uint64_t{RaengeDarueber.m[k.Farbe == f.Trumpf][k.Wert]}
                                   << (9 * k.Farbe);
    return !(darueber & ~weg & ~g.Eigen[l]);
}

// The lead and last-seat rules of the play-outs, on slot masks; draws on `samen`. `N` as for
// Erlaubt.
template <int N = -1>
unsigned FilterKette(const Fest& f, const Lage& g, unsigned l, std::uint32_t& samen) {
    const int n = N >= 0 ? N : g.Gespielt & 3;
    if (n == 1) return l;  // no rule for the second seat
    const int a = g.AmZug, T = f.Trumpf, p = PartnerSitz(a);
    auto gegnerTrumpf = [&] {
        const int o1 = Naechster(a), o2 = Naechster(p);
        return g.ProFarbe[o1][T] + f.HatBuur[o1] + g.ProFarbe[o2][T] + f.HatBuur[o2] > 0;
    };
    const SKarte* hand = f.Hand[a];
    unsigned r = l;
    if (n == 0 && !gegnerTrumpf()) {
        // Per suit its master: the seat's own of a side suit (its slot), or the partner's (the
        // suit, trump included, shown or not). An owned card lies in its owner's slot `Platz`
        // (the lean copy holds no other).
        unsigned eigene = 0, mA = 0, mB = 0;
        for (int farbe = 0; farbe < 4; ++farbe) {
            const int m = Master(f, g, farbe);
            if (m < 0) continue;
            const int i = KartenIndex(farbe, m);
            if (g.Besitzer[i] == a) {
                if (farbe != T) eigene |= 1u << (f.Platz[i] - 1);
            } else if (g.Besitzer[i] == p) {
                mA |= f.FarbSlots[a][farbe];
                if (f.GezeigtSlots[p] >> (f.Platz[i] - 1) & 1) mB |= f.FarbSlots[a][farbe];
            }
        }
        // The seat's own masters of the side suits; else the suits whose master the partner
        // holds, shown masters first.
        if (r & eigene) {
            r &= eigene;
        } else if (r & mB) {
            r &= mB;
        } else {
            // The rule's draw of a fraction below 1 always passes; only its step remains.
            Random(samen, 1);
            r = Oder(r & mA, r);
        }
        r = NichtTrumpf(f, g, r);
    } else if (n == 2 && !gegnerTrumpf() && AusspielerSicher(f, g)) {
        r = NichtTrumpf(f, g, r);
    } else if (n == 3) {
        if (g.StichHalter == p) {
            if (g.AusFarbe != T) r = NichtTrumpf(f, g, r);
        } else {
            if (SlotAnzahl(r) > 1) r = Oder(Filtern(r, [&](int slot) { return Schlaegt(g, hand[slot]); }), r);
            if (r && !Schlaegt(g, hand[std::countr_zero(r) + 1])) {
                // Per suit the weakest and the cheapest card (the first in slot order of equals),
                // found in one pass over the slots; each pick is a select, not a branch (as a
                // slot's bit, 0: none).
                unsigned schwach[4] = {}, billig[4] = {};
                int staerke[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                    punkte[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
                for (unsigned rest = r; rest; rest &= rest - 1) {
                    const unsigned bit = rest & -rest;
                    const SKarte& k = hand[std::countr_zero(rest) + 1];
                    const int farbe = k.Farbe;
                    if (farbe < 0 || farbe > 3) continue;
                    const int st = k.Staerke[farbe], pu = k.Punkte;
                    const bool schwaecher = st < staerke[farbe], billiger = pu < punkte[farbe];
                    staerke[farbe] = schwaecher ? st : staerke[farbe];
                    schwach[farbe] = schwaecher ? bit : schwach[farbe];
                    punkte[farbe] = billiger ? pu : punkte[farbe];
                    billig[farbe] = billiger ? bit : billig[farbe];
                }
                const unsigned behalten = schwach[0] | schwach[1] | schwach[2] | schwach[3] | billig[0] |
                                          billig[1] | billig[2] | billig[3];
                r &= behalten;
            }
        }
    }
    return Oder(r, l);
}

// The team with all nine tricks (1 or 2), 0 when none.
int Matsch(const Lage& g, int letzter) {
    int stiche[3] = {};
    for (int q = 1; q <= 8; ++q)
        if (g.Gewinner[q] >= 1 && g.Gewinner[q] <= 4) ++stiche[Team(g.Gewinner[q])];
    ++stiche[Team(letzter)];
    return stiche[1] == 9 ? 1 : stiche[2] == 9 ? 2 : 0;
}

[[gnu::always_inline]] inline void StichWerten(const Fest& f, Lage& g) {
    const int w = g.StichHalter;
    // Only the deciding seat's team counts its tricks.
    if (Team(w) == g.Team) {
        const bool letzter = g.StichNr == 9;
        int P = 0;
        for (int q = 1; q <= 4; ++q) P += g.Stich[q]->Punkte;
        int V = f.Faktor * (P + (letzter ? 5 : 0));
        if (letzter && Matsch(g, w)) V += f.Faktor * f.MatchBonus;
        g.Punkte += V;
    }
    g.Gewinner[g.StichNr] = static_cast<byte>(w);
    g.StichStaerke = 0;
    g.StichHalter = 0;
    ++g.StichNr;
    g.Ausspieler = w;
    g.StichDa = 0;
    g.AmZug = w;
}

// The trick in play goes to the highest card (slaloms only).
bool SlalomObenJetzt(const Fest& f, const Lage& g) {
    // `ObeSlalom` is 0 or 1: odd tricks of an obeslalom, even ones of an undeslalom.
    return ((g.StichNr ^ f.ObeSlalom) & 1) == 0;
}

// The card's strength for the led suit `farbe` in the trick in play.
template <bool Slalom>
int StaerkeJetzt(const Fest& f, const Lage& g, const SKarte& k, int farbe) {
    if (!Slalom || k.Farbe != farbe) return k.Staerke[farbe];
    return SlalomObenJetzt(f, g) ? k.Wert + 1 : 10 - k.Wert;
}

// The card `k` (number `c`) in `slot` leaves seat `p`'s hand for the trick. `MitEigen` keeps the
// seat's owned-card mask, `MitBesitzer` the owners of cards gone.
template <bool MitEigen, bool MitBesitzer>
[[gnu::always_inline]] inline void AusDerHand(Lage& g, int p, int slot, int c, const SKarte& k) {
    const std::uint64_t weg = ~(std::uint64_t{1} << c);
    g.Gehalten &= weg;
    if constexpr (MitEigen) g.Eigen[p] &= weg;
    g.Frei[p] &= ~(1u << (slot - 1));
    if constexpr (MitBesitzer) g.Besitzer[c] = 0;
    g.Stich[p] = &k;
}

// Lays the card in `slot` of the seat to move. `N` is its place in the trick when the caller knows
// it, else −1.
template <bool Slalom = false, int N = -1>
[[gnu::always_inline]] inline void Legen(const Fest& f, Lage& g, int slot) {
    const int p = g.AmZug;
    const SKarte& k = f.Hand[p][slot];
    // Read before the stores, which to the compiler may change the card.
    const int c = k.Index, kartenFarbe = k.Farbe;
    // The filter's own tricks (`N` known) read neither the owners of cards gone, the voids shown
    // nor which seats have laid a card; only the look-aheads' card play keeps them.
    AusDerHand<true, (N < 0)>(g, p, slot, c, k);
    if constexpr (N < 0) g.StichDa |= 1u << p;  // read only for a stale strength
    if constexpr (N < 0) {
        const bool fuehrt = (g.Gespielt & 3) == 0;
        // A card off the led suit shows a void, a trump does not (on a trump lead it follows).
        if (!fuehrt && kartenFarbe != g.AusFarbe && kartenFarbe != f.Trumpf) g.Blank[p][g.AusFarbe] = 1;
        const int farbe = fuehrt ? kartenFarbe : g.AusFarbe;
        const int staerke = StaerkeJetzt<Slalom>(f, g, k, farbe);
        if (fuehrt || staerke > g.StichStaerke) {
            g.StichStaerke = staerke;
            g.StichHalter = p;
        }
        g.AusFarbe = farbe;
    } else if constexpr (N == 0) {
        g.StichStaerke = StaerkeJetzt<Slalom>(f, g, k, kartenFarbe);
        g.StichHalter = p;
        g.AusFarbe = kartenFarbe;
    } else {
        // The trick's new holder without a branch: it follows the drawn card.
        const int aus = g.AusFarbe;
        const int staerke = StaerkeJetzt<Slalom>(f, g, k, aus);
        const bool hoeher = staerke > g.StichStaerke;
        g.StichStaerke = hoeher ? staerke : g.StichStaerke;
        g.StichHalter = hoeher ? p : g.StichHalter;
    }
    ++g.Gespielt;
    g.ProFarbe[p][kartenFarbe] -= c != f.BuurIndex;
    g.AmZug = Naechster(p);
    if (N >= 0 ? N == 3 : (g.Gespielt & 3) == 0) StichWerten(f, g);
}

// The generator four draws on: the last trick's forced cards in one step.
constexpr std::uint32_t VierMal = 134775813u * 134775813u * 134775813u * 134775813u;
constexpr std::uint32_t VierPlus = ((134775813u + 1u) * 134775813u + 1u) * 134775813u + 1u;

// The last trick's points, taken by `halter`, as the card play counts them for the deciding
// seat's team.
[[gnu::always_inline]] inline void LetztenStichWerten(const Fest& f, Lage& g, int halter, int punkte) {
    if (Team(halter) != g.Team) return;
    int V = f.Faktor * (punkte + 5);
    if (Matsch(g, halter)) V += f.Faktor * f.MatchBonus;
    g.Punkte += V;
}

// The last trick under a suit trump in one step, when each seat holds one card and the legal-card
// rule lets it lay it: the four forced draws at once, and the trick counted as
// laying the cards would count it. False, with nothing changed, otherwise (the caller lays the
// cards one by one).
bool LetzterStichInEinem(const Fest& f, Lage& g, std::uint32_t& samen) {
    if (g.StichNr != 9) return false;
    const SKarte* karte[5];
    for (int q = 1; q <= 4; ++q) {
        const unsigned frei = g.Frei[q];
        if (!frei || frei & (frei - 1)) return false;
        karte[q] = &f.Hand[q][std::countr_zero(frei) + 1];
    }
    const int a = g.AmZug, L = karte[a]->Farbe, T = f.Trumpf;
    // The rule admits a card off the led suit only when the seat's count shows no card of that
    // suit (none at all when trump is led); a trump that might still be legal through its
    // strength is left to the one-by-one play.
    for (int q = 1; q <= 4; ++q)
        if (karte[q]->Farbe != L && (L == T ? g.ProFarbe[q][T] != 0 : g.ProFarbe[q][L] > 0)) return false;
    samen = samen * VierMal + VierPlus;
    int halter = a, staerke = karte[a]->Staerke[L], P = 0;
    for (int schritt = 0, q = a; schritt < 4; ++schritt, q = Naechster(q)) {
        const SKarte& k = *karte[q];
        P += k.Punkte;
        if (k.Staerke[L] > staerke) {
            staerke = k.Staerke[L];
            halter = q;
        }
    }
    LetztenStichWerten(f, g, halter, P);
    g.Gespielt = 36;
    return true;
}

// One card of the filter's play-out, the `N`-th of its trick (−1: not known): the card drawn among
// those the rules keep (a forced card draws as well); false when the seat has no legal card.
template <int N>
[[gnu::always_inline]] inline bool FilterZug(const Fest& f, Lage& g, std::uint32_t& samen) {
    unsigned erlaubt = Erlaubt<N>(f, g);
    if (!erlaubt) return false;
    if (N != 1 && erlaubt & (erlaubt - 1)) erlaubt = FilterKette<N>(f, g, erlaubt, samen);
    Legen<false, N>(f, g, NterSlot(erlaubt, Random(samen, SlotAnzahl(erlaubt))));
    return true;
}

// A card's strengths lie where the suit-trump rule's table of stronger trumps can take them.
bool StaerkenImBereich(const TKarte& k) {
    for (int x = 0; x < 4; ++x)
        if (k.Staerke[x] < -1 || k.Staerke[x] > 30) return false;
    return true;
}

// Fills the lean copy; false when the record is not one it models.
bool KopieAufbauen(const TSpielSituation& s, const TRegeln& r, Fest& f, Lage& g, Art art) {
    // The Coiffeur-Schieber's tricks count unscaled (its row multiplies them) and set the partner's
    // points to the winner's: alike only while both partners hold the same points, and not in a
    // Misère row, which counts for the other team.
    const bool coiffeur = r.CoiffeurArt == Coiff1;
    const bool modus = art == Art::Farbe       ? IstFarbe(s.Trumpf)
                       : art == Art::ObenUnten ? s.Trumpf == obenabe || s.Trumpf == undenufe
                                               : s.Trumpf == obeslalom || s.Trumpf == undeslalom;
    if (r.Modus != AlveraSchieber || (r.CoiffeurArt != Kein && !coiffeur) || !modus || !IstSitz(s.AmZug) ||
        s.KartenGespielt < 0 || s.KartenGespielt >= 36 || s.StichNr != s.KartenGespielt / 4 + 1)
        return false;
    if (coiffeur && (r.CoiffeurRundenTrumpf[((r.Runde % 10) + 10) % 10] == TMisere ||
                     s.Punkte[1] != s.Punkte[3] || s.Punkte[2] != s.Punkte[4]))
        return false;
    if (s.KartenGespielt % 4 != 0 &&
        (!IstFarbe(s.AusFarbe) || !IstSitz(s.AktStich.Ausspieler) || !IstSitz(s.StichHalter)))
        return false;
    // Under a suit trump every strength a trick can hold indexes the table of stronger trumps.
    const bool mitUeber = art == Art::Farbe;
    if (mitUeber && s.KartenGespielt % 4 != 0 && (s.StichStaerke < -1 || s.StichStaerke > 30)) return false;
    f.Trumpf = s.Trumpf;
    f.Slalom = art == Art::Slalom;
    f.ObeSlalom = s.Trumpf == obeslalom;
    // A slalom's hand cards must carry the strength of the trick in play.
    const bool obenJetzt = ((s.StichNr & 1) == 1) == (s.Trumpf == obeslalom);
    f.Faktor = coiffeur ? 1 : r.Bewertung(s.Trumpf);
    f.MatchBonus = r.MatchBonus;
    f.BuurIndex = IstFarbe(s.Trumpf) ? KartenIndex(s.Trumpf, Buur) : -1;
    f.WegAnfang = g.Gehalten = 0;
    g.StichDa = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        g.Frei[sitz] = 0;
        f.GezeigtSlots[sitz] = 0;
        g.Eigen[sitz] = 0;
        for (int farbe = 0; farbe < 4; ++farbe) {
            f.FarbSlots[sitz][farbe] = 0;
            g.ProFarbe[sitz][farbe] = s.KartenProFarbe[sitz][farbe];
        }
        f.HatBuur[sitz] = s.HatBuur[sitz];
        for (int farbe = 0; farbe < 4; ++farbe) g.Blank[sitz][farbe] = s.Blank[sitz][farbe] != 0;
        // The trumps above each strength: only a suit trump reads them.
        unsigned* ueber = f.Ueber[sitz];
        int staerkster = 0;  // the strength of the seat's strongest unplayed trump, 0 for none
        if (mitUeber)
            for (int i = 0; i < 32; ++i) ueber[i] = 0;
        // Only the unplayed cards are read (each slot mask is cut to the unplayed ones), so only
        // they are filled; a played trump still has to show a strength the table can take.
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            const unsigned bit = 1u << (slot - 1);
            const bool trumpf = k.Farbe == f.Trumpf;
            const int st = k.Staerke[0];
            if (trumpf &&
                (st < 0 || st > 30 || k.Staerke[1] != st || k.Staerke[2] != st || k.Staerke[3] != st))
                return false;
            if (k.Gespielt) continue;
            if (!IstGueltigeKarte(k) || (mitUeber && !StaerkenImBereich(k))) return false;
            if (f.Slalom && k.Staerke[k.Farbe] != (obenJetzt ? k.Wert + 1 : 10 - k.Wert)) return false;
            SKarte& z = f.Hand[sitz][slot];
            z.Farbe = k.Farbe;
            z.Wert = k.Wert;
            z.Index = KartenIndex(k.Farbe, k.Wert);
            // Its owner and place as the record keeps them.
            if (s.Besitzer[z.Index] != sitz || s.Platz[z.Index] != slot) return false;
            z.Punkte = k.Punktwert;
            for (int x = 0; x < 4; ++x) z.Staerke[x] = k.Staerke[x];
            g.Frei[sitz] |= bit;
            if (k.Gezeigt) f.GezeigtSlots[sitz] |= bit;
            g.Eigen[sitz] |= std::uint64_t{1} << z.Index;
            f.FarbSlots[sitz][k.Farbe] |= bit;
            if (trumpf) {
                ueber[st] |= bit;
                staerkster = std::max(staerkster, st);
            }
        }
        if (mitUeber)
            for (int i = staerkster - 1; i >= 0; --i) ueber[i] |= ueber[i + 1];
        const TKarte& k = s.AktStich.Karten[sitz];
        f.ImStich[sitz] = {
            k.Farbe, k.Wert, 0, k.Punktwert, {k.Staerke[0], k.Staerke[1], k.Staerke[2], k.Staerke[3]}};
        g.Stich[sitz] = &f.ImStich[sitz];
        if (k.Gespielt) g.StichDa |= 1u << sitz;
        if (k.Gespielt && mitUeber && !StaerkenImBereich(k)) return false;
    }
    for (int i = 0; i < 36; ++i) {
        const int b = s.Besitzer[i];
        g.Besitzer[i] = static_cast<byte>(b);
        f.Platz[i] = s.Platz[i];
        // An owned card lies in an unplayed slot of its owner that holds it (the rules read owned
        // cards through their slots).
        if (b && (!IstSitz(b) || !IstSlot(s.Platz[i]) || !(g.Frei[b] >> (s.Platz[i] - 1) & 1) ||
                  f.Hand[b][s.Platz[i]].Index != i))
            return false;
        g.Gehalten |= std::uint64_t{b != 0} << i;
        f.WegAnfang |= std::uint64_t{s.KarteWeg[i] != 0} << i;
    }
    f.GehaltenAnfang = g.Gehalten;
    for (int q = 1; q <= 9; ++q) g.Gewinner[q] = static_cast<byte>(s.Stiche[q].Gewinner);
    g.Gespielt = s.KartenGespielt;
    g.StichNr = s.StichNr;
    g.AmZug = s.AmZug;
    g.AusFarbe = s.AusFarbe;
    g.StichStaerke = s.StichStaerke;
    g.StichHalter = s.StichHalter;
    g.Ausspieler = s.AktStich.Ausspieler;
    g.Punkte = s.Punkte[s.AmZug];
    g.Team = TeamVonSpieler(s.AmZug);
    return true;
}

thread_local TSchlankeKopie* aktiveKopie = nullptr;

// The lean copy a decision on `s` starts from: the kept one when `s` is the record it follows,
// else one built into `eigen`; false when the record is not one the lean copy models.
bool KopieNehmen(const TSpielSituation& s, const TRegeln& r, Art art, Fest& eigen, const Fest*& f, Lage& g) {
    if (TSchlankeKopie* k = aktiveKopie) {
        if (const int gehalten = k->Holen(s, r, art, f, g); gehalten >= 0) return gehalten == 1;
    }
    f = &eigen;
    return KopieAufbauen(s, r, eigen, g, art);
}

// --- The obenabe and undenufe look-ahead: OhneTrumpfZug's rules (the leader's top cards, the
// partner's top card, the cheap cards on a lost trick, the third and the last seat) on slot masks.

// The legal cards without a trump suit: the led suit while the seat's count holds one, else any.
unsigned ErlaubtOhneTrumpf(const Fest& f, const Lage& g) {
    const int p = g.AmZug;
    if ((g.Gespielt & 3) == 0 || g.ProFarbe[p][g.AusFarbe] <= 0) return g.Frei[p];
    return g.Frei[p] & f.FarbSlots[p][g.AusFarbe];
}

// The first rank of a suit still owned, from the winning end; −1 when none.
int Spitze(const Lage& g, int farbe, bool oben) {
    const unsigned h = static_cast<unsigned>(g.Gehalten >> (9 * farbe)) & 0x1FF;
    if (!h) return -1;
    return oben ? std::bit_width(h) - 1 : std::countr_zero(h);
}

// Per suit the cards of the lowest point value and those of the lowest strength.
[[gnu::always_inline]] inline unsigned Billigste(const SKarte* hand, unsigned l) {
    int punkte[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, staerke[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    for (unsigned rest = l; rest; rest &= rest - 1) {
        const SKarte& k = hand[std::countr_zero(rest) + 1];
        punkte[k.Farbe] = std::min(punkte[k.Farbe], k.Punkte);
        staerke[k.Farbe] = std::min(staerke[k.Farbe], k.Staerke[k.Farbe]);
    }
    return Oder(Filtern(l,
                        [&](int slot) {
                            const SKarte& k = hand[slot];
                            return k.Punkte == punkte[k.Farbe] || k.Staerke[k.Farbe] == staerke[k.Farbe];
                        }),
                l);
}

// The led card holds the trick and no other seat owns a card of its suit beyond it.
bool AusspielBock(const Lage& g, bool oben) {
    const int a = g.Ausspieler;
    if ((g.Gespielt & 3) == 0 || a < 1 || a > 4 || g.StichHalter != a) return false;
    const SKarte& aus = *g.Stich[a];
    // The other seats' owned cards of the suit: the cards the seat owned when the copy was built
    // and still owns are those of `Eigen` still owned (only the slaloms' card play keeps `Eigen`).
    const unsigned andere = static_cast<unsigned>((g.Gehalten & ~g.Eigen[a]) >> (9 * aus.Farbe)) & 0x1FF;
    return !(oben ? andere >> (aus.Wert + 1) : andere & ((1u << aus.Wert) - 1));
}

// The third seat following suit: beyond the last seat's best card while it may follow, else the
// cards that beat the trick, those outside the seat's own run from the winning end first.
unsigned DritteHand(const Lage& g, const SKarte* hand, unsigned l, bool oben) {
    const int fa = g.AusFarbe, p = g.AmZug, letzter = Naechster(p);
    if (!g.Blank[letzter][fa]) {
        int grenze = -1;
        for (int i = 0; i < 9 && grenze < 0; ++i) {
            const int w = oben ? 8 - i : i;
            if (g.Besitzer[KartenIndex(fa, w)] == letzter) grenze = w;
        }
        return Oder(Filtern(l,
                            [&](int slot) {
                                const int w = hand[slot].Wert;
                                return grenze < 0 || (oben ? w > grenze : w < grenze);
                            }),
                    l);
    }
    bool imLauf[9] = {};
    for (int i = 0; i < 9; ++i) {
        const int w = oben ? 8 - i : i;
        const int b = g.Besitzer[KartenIndex(fa, w)];
        if (b == 0) continue;
        if (b != p) break;
        imLauf[w] = true;
    }
    const unsigned schlagen = Filtern(l, [&](int slot) { return Schlaegt(g, hand[slot]); });
    return Oder(Oder(Filtern(schlagen, [&](int slot) { return !imLauf[hand[slot].Wert]; }), schlagen), l);
}

// OhneTrumpfZug's lead: the top cards, the partner's top card (always when shown, else on one
// draw of `prozent` per cent for the whole lead), else the suits the partner can follow.
unsigned OhneTrumpfAusspiel(const Fest& f, const Lage& g, unsigned l, bool oben, int prozent,
                            std::uint32_t& samen) {
    const int p = g.AmZug, partner = Gegenueber(p);
    // Suit by suit: the seat's top card, the suits of the partner's top cards (shown or not) and
    // the suits the partner can follow, as masks of the seat's legal cards.
    unsigned bock = 0, gezeigt = 0, ungezeigt = 0, folgen = 0;
    for (int farbe = 0; farbe < 4; ++farbe) {
        const unsigned inFarbe = l & f.FarbSlots[p][farbe];
        if (!g.Blank[partner][farbe]) folgen |= inFarbe;
        const int w = Spitze(g, farbe, oben);
        if (w < 0) continue;
        // An owned card lies in an unplayed slot of its owner.
        const int index = KartenIndex(farbe, w), b = g.Besitzer[index], pl = f.Platz[index];
        if (b == p)
            bock |= l & (1u << (pl - 1));
        else if (b == partner)
            (f.GezeigtSlots[partner] >> (pl - 1) & 1 ? gezeigt : ungezeigt) |= inFarbe;
    }
    if (bock) return bock;
    // One draw for the whole lead, made only when an unshown top card of the partner's is led to.
    if (ungezeigt && static_cast<int>(Random(samen, 100)) < prozent) gezeigt |= ungezeigt;
    return gezeigt ? gezeigt : Oder(folgen, l);
}

// The move rule of the look-ahead for more than one legal card `l`; draws as OhneTrumpfZug draws.
unsigned OhneTrumpfRegel(const Fest& f, const Lage& g, unsigned l, bool oben, std::uint32_t& samen) {
    const int p = g.AmZug, partner = Gegenueber(p);
    const SKarte* hand = f.Hand[p];
    const int n = g.Gespielt & 3;
    if (n == 0) return OhneTrumpfAusspiel(f, g, l, oben, 50, samen);
    if (g.StichHalter == partner) return l;
    unsigned r = l, billig = 0;  // `billig`: what Billigste left, which it leaves as it is
    if (AusspielBock(g, oben)) billig = r = Billigste(hand, r);
    if (n < 2) return r;
    bool gewinnt = false;
    if (hand[std::countr_zero(r) + 1].Farbe == g.AusFarbe) {
        if (n == 3) {
            if (SlotAnzahl(r) > 1) {
                const unsigned schlagen = Filtern(r, [&](int slot) { return Schlaegt(g, hand[slot]); });
                gewinnt = schlagen != 0;
                r = Oder(schlagen, r);
            }
        } else if (SlotAnzahl(r) > 1) {
            r = DritteHand(g, hand, r, oben);
        }
    }
    // Billigste leaves a single card, and its own result, as they are.
    if (gewinnt || !(r & (r - 1)) || r == billig) return r;
    return Billigste(hand, r);
}

}  // namespace

bool SchlankerZufallsSpielFilter(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                 TKartenListe& ergebnis) {
    Fest eigen;
    const Fest* kopie = nullptr;
    Lage start;
    if (!KopieNehmen(s, regeln, Art::Farbe, eigen, kopie, start)) return false;
    const Fest& f = *kopie;
    // The thread's seed in a register for the play-outs, handed back after them.
    std::uint32_t samen = static_cast<std::uint32_t>(ZufallsStartwert());
    std::int32_t punkte[10] = {};
    std::int32_t best = -2147483647;
    // The legal cards of the decision itself, alike for every candidate.
    const unsigned erste = Erlaubt(f, start);
    for (int i = 0; i < l.Anzahl; ++i) {
        Lage g = start;
        int slot = l.Karten[i];
        if (!(IstSlot(slot) && erste >> (slot - 1) & 1)) {
            if (!erste) {
                ZufallsStartwertSetzen(static_cast<std::int32_t>(samen));
                ergebnis = l;
                return true;
            }
            slot = NterSlot(erste, Random(samen, SlotAnzahl(erste)));
        }
        Legen(f, g, slot);
        // The trick in play to its end, then trick by trick with each card's place known.
        bool weiter = true;
        while (weiter && g.Gespielt < 36 && (g.Gespielt & 3) != 0) weiter = FilterZug<-1>(f, g, samen);
        while (weiter && g.Gespielt < 36) {
            if (g.Gespielt == 32 && LetzterStichInEinem(f, g, samen)) break;
            weiter = FilterZug<0>(f, g, samen) && FilterZug<1>(f, g, samen) && FilterZug<2>(f, g, samen) &&
                     FilterZug<3>(f, g, samen);
        }
        punkte[l.Karten[i]] = g.Punkte;
        best = g.Punkte > best ? g.Punkte : best;
    }
    ZufallsStartwertSetzen(static_cast<std::int32_t>(samen));
    ergebnis = ListeFiltern(l, [&](int slot) { return punkte[slot] == best; });
    return true;
}

}  // namespace duzo::schieber

namespace duzo::schieber {

namespace {

// --- The slalom look-ahead: SlalomPlayoutZug's rules and the look-ahead's own lead.

// The seat's runs per suit (SlalomLauf of the record's ranks): from the Ass down (`Oben`) and from
// the 6 up (`Unten`), bit r for each rank r of the seat's own cards in it. A slalom's copy keeps
// each seat's owned cards, so no rank is read card by card.
struct Laeufe {
    unsigned Oben[4], Unten[4];
};

Laeufe LaeufeVon(const Lage& g, int p) {
    const std::uint64_t eigen = g.Eigen[p], andere = g.Gehalten & ~eigen;
    Laeufe r;
    for (int farbe = 0; farbe < 4; ++farbe) {
        const unsigned e = static_cast<unsigned>(eigen >> (9 * farbe)) & 0x1FF;
        const unsigned a = static_cast<unsigned>(andere >> (9 * farbe)) & 0x1FF;
        // Above another seat's highest card, below its lowest; all of the suit when none.
        r.Oben[farbe] = e & (~0u << std::bit_width(a));
        r.Unten[farbe] = e & ((1u << std::countr_zero(a | 0x200u)) - 1);
    }
    return r;
}

// The cards (bit = card number) of per-suit rank masks.
std::uint64_t KartenMaske(const unsigned (&raenge)[4]) {
    std::uint64_t m = 0;
    for (int farbe = 0; farbe < 4; ++farbe) m |= std::uint64_t{raenge[farbe]} << (9 * farbe);
    return m;
}

// SlalomRest on the lean copy: the card to lead (one draw among the equals), else 0.
int SlalomRestKarte(const Fest& f, const Lage& g, const Laeufe& lauf, std::uint64_t inLaeufen, bool obenJetzt,
                    std::uint32_t& samen) {
    // A card of the seat in neither run (`inLaeufen`: the cards of both): the rest is not sure,
    // and no list is built for it.
    if (g.Eigen[g.AmZug] & ~inLaeufen) return 0;
    TSlalomHandKarte karten[9];
    int n = 0;
    for (unsigned rest = g.Frei[g.AmZug]; rest; rest &= rest - 1) {
        const int slot = std::countr_zero(rest) + 1;
        const SKarte& k = f.Hand[g.AmZug][slot];
        karten[n++] = {slot, k.Farbe, k.Wert};
    }
    const TKartenListe r = SlalomRestWahl(karten, n, lauf.Oben, lauf.Unten, 10 - g.StichNr, obenJetzt);
    return r.Anzahl > 0 ? r.Karten[Random(samen, r.Anzahl)] : 0;
}

// The look-ahead's lead after the rule: the most valuable card of each longest run from the
// winning end (in suit order), else a suit both opponents are void in, else (with Weis counted) a
// suit the partner holds from the winning end, the shown ones first; the card drawn among them.
int SlalomVorausAusspiel(const Fest& f, const Lage& g, unsigned l, bool weisen, const Laeufe& laeufe,
                         bool oben, std::uint32_t& samen) {
    const int p = g.AmZug, partner = Gegenueber(p);
    const SKarte* hand = f.Hand[p];
    TKartenListe r{};
    int laengste = 0;
    for (int farbe = 0; farbe < 4; ++farbe) {
        const unsigned lauf = oben ? laeufe.Oben[farbe] : laeufe.Unten[farbe];
        if (!lauf) continue;
        int beste = 0, laenge = 0;
        for (unsigned rest = lauf; rest; rest &= rest - 1) {
            ++laenge;
            const int slot = f.Platz[KartenIndex(farbe, std::countr_zero(rest))];
            if (!(IstSlot(slot) && l >> (slot - 1) & 1)) continue;
            if (!beste || hand[slot].Punkte > hand[beste].Punkte) beste = slot;
        }
        if (!beste || laenge < laengste) continue;
        if (laenge > laengste) r.Anzahl = 0;
        laengste = laenge;
        r.Karten[r.Anzahl++] = beste;
    }
    if (r.Anzahl > 0) return r.Karten[Random(samen, r.Anzahl)];
    const int g1 = Naechster(p), g2 = Gegenueber(g1);
    const unsigned* farbSlots = f.FarbSlots[p];
    unsigned blank = 0;
    for (int farbe = 0; farbe < 4; ++farbe)
        if (g.Blank[g1][farbe] && g.Blank[g2][farbe]) blank |= l & farbSlots[farbe];
    if (blank) return SlotZiehen(blank, samen);
    if (!weisen) return SlotZiehen(l, samen);
    bool markiert[4] = {}, gezeigt[4] = {};
    PartnerLaeufe(
        oben, partner, g.Besitzer, f.Platz,
        [&](int slot) { return (f.GezeigtSlots[partner] >> (slot - 1) & 1) != 0; }, markiert, gezeigt);
    unsigned mitGezeigt = 0, mitMarke = 0;
    for (int farbe = 0; farbe < 4; ++farbe) {
        if (gezeigt[farbe]) mitGezeigt |= l & farbSlots[farbe];
        if (markiert[farbe]) mitMarke |= l & farbSlots[farbe];
    }
    return SlotZiehen(mitGezeigt ? mitGezeigt : Oder(mitMarke, l), samen);
}

// Per mask of the other seats' ranks of a suit and rank: the fewer of those cards below it and
// above it (the cover of a card on its weaker side).
constexpr struct DeckungTabelle {
    std::uint8_t d[512][16];
} Deckung = [] {
    DeckungTabelle t{};
    for (unsigned andere = 0; andere < 512; ++andere)
        for (int wert = 0; wert < 9; ++wert) {
            int unter = 0, ueber = 0;
            for (int w = 0; w < wert; ++w) unter += andere >> w & 1;
            for (int w = wert + 1; w < 9; ++w) ueber += andere >> w & 1;
            t.d[andere][wert] = static_cast<std::uint8_t>(unter < ueber ? unter : ueber);
        }
    return t;
}();

// SlalomPlayoutZug and, leading, the look-ahead's lead, for more than one legal card `l`: the card
// drawn among those the rules keep (the draw last, as from their list).
int SlalomRegel(const Fest& f, const Lage& g, unsigned l, bool bewertung, bool weisen, std::uint32_t& samen) {
    const int p = g.AmZug, partner = Gegenueber(p);
    const SKarte* hand = f.Hand[p];
    const bool oben = SlalomObenJetzt(f, g);
    if ((g.Gespielt & 3) == 0) {
        const Laeufe lauf = LaeufeVon(g, p);
        // The seat's runs: a card of the trick's end alone first, then cards good at both ends.
        // The runs hold the seat's own cards only, each in its slot, so the few cards of a run
        // give the slots.
        const std::uint64_t o = KartenMaske(lauf.Oben), u = KartenMaske(lauf.Unten);
        const auto slots = [&](std::uint64_t karten) {
            unsigned m = 0;
            for (; karten; karten &= karten - 1) m |= 1u << (f.Platz[std::countr_zero(karten)] - 1);
            return m & l;
        };
        unsigned r = slots(oben ? o & ~u : u & ~o);
        if (!r) r = slots(o & u);
        if (r) {
            const int rest = SlalomRestKarte(f, g, lauf, o | u, oben, samen);
            if (IstSlot(rest) && l >> (rest - 1) & 1) {
                Random(samen, 1);  // the draw among the one card
                return rest;
            }
        } else {
            r = OhneTrumpfAusspiel(f, g, l, oben, bewertung ? 0 : 20, samen);
        }
        return SlotAnzahl(r) > 1 ? SlalomVorausAusspiel(f, g, r, weisen, lauf, oben, samen)
                                 : SlotZiehen(r, samen);
    }
    unsigned r = l;
    if (g.StichHalter == partner) return SlotZiehen(r, samen);
    if (AusspielBock(g, oben)) {
        // Per suit the card the most cards of other seats cover on its weaker side (the cheaper on
        // equal cover).
        const std::uint64_t andereKarten = g.Gehalten & ~g.Eigen[p];
        // The cover first, then the fewer points: one key per card, the first of equal keys kept.
        std::int64_t schluessel[4] = {INT64_MIN, INT64_MIN, INT64_MIN, INT64_MIN};
        unsigned beste[4] = {};
        for (unsigned rest = r; rest; rest &= rest - 1) {
            const SKarte& k = hand[std::countr_zero(rest) + 1];
            const unsigned andere = static_cast<unsigned>(andereKarten >> (9 * k.Farbe)) & 0x1FF;
            const int d = Deckung.d[andere][k.Wert];
            const std::int64_t s = (std::int64_t{d} << 33) - k.Punkte;
            const int farbe = k.Farbe;
            const bool besser = s > schluessel[farbe];
            schluessel[farbe] = besser ? s : schluessel[farbe];
            beste[farbe] = besser ? rest & -rest : beste[farbe];
        }
        r = Oder(beste[0] | beste[1] | beste[2] | beste[3], r);
    }
    if ((g.Gespielt & 3) == 3 && hand[std::countr_zero(r) + 1].Farbe == g.AusFarbe && SlotAnzahl(r) > 1)
        r = Oder(Filtern(r,
                         [&](int slot) {
                             return StaerkeJetzt<true>(f, g, hand[slot], g.AusFarbe) > g.StichStaerke;
                         }),
                 r);
    return SlotZiehen(r, samen);
}

// The card play of the no-trump look-aheads on their own copy of the play-out: Legen's for a round
// without a trump suit (no trump takes another suit's trick, no Buur keeps its suit count), with
// the branches taken by masks and the trick's laid-seat mask, which none of their rules reads,
// left as it was.
template <bool Slalom>
[[gnu::always_inline]] inline void VorausLegen(const Fest& f, Lage& g, int slot) {
    const int p = g.AmZug;
    const SKarte& k = f.Hand[p][slot];
    const int kartenFarbe = k.Farbe;
    AusDerHand<Slalom, true>(g, p, slot, k.Index, k);
    --g.ProFarbe[p][kartenFarbe];
    g.AmZug = Naechster(p);
    if ((g.Gespielt++ & 3) == 0) {
        g.AusFarbe = kartenFarbe;
        g.StichStaerke = StaerkeJetzt<Slalom>(f, g, k, kartenFarbe);
        g.StichHalter = p;
        return;
    }
    const int L = g.AusFarbe;
    g.Blank[p][L] |= static_cast<byte>(kartenFarbe != L);  // a card off the led suit shows a void
    const int staerke = StaerkeJetzt<Slalom>(f, g, k, L);
    const bool hoeher = staerke > g.StichStaerke;
    g.StichStaerke = hoeher ? staerke : g.StichStaerke;
    g.StichHalter = hoeher ? p : g.StichHalter;
    if ((g.Gespielt & 3) == 0) StichWerten(f, g);
}

// The generator after four draws among one card each, in one step.

// The last trick when every seat holds one card it may lay: the four forced cards' draws taken in
// one step and the trick scored as the card play scores it; false, with nothing changed, when a
// seat has no card or a choice (the card play then goes on card by card).
template <bool Slalom>
bool LetzterStichGezwungen(const Fest& f, Lage& g, std::uint32_t& samen) {
    const int a = g.AmZug;
    const unsigned frei = g.Frei[a];
    if (!frei || (frei & (frei - 1))) return false;
    const SKarte* karte[4];
    karte[0] = &f.Hand[a][std::countr_zero(frei) + 1];
    const int L = karte[0]->Farbe;
    int p = a;
    for (int i = 1; i < 4; ++i) {
        p = Naechster(p);
        // ErlaubtOhneTrumpf for a follower: the led suit while its count holds one.
        const unsigned m = g.ProFarbe[p][L] <= 0 ? g.Frei[p] : g.Frei[p] & f.FarbSlots[p][L];
        if (!m || (m & (m - 1))) return false;
        karte[i] = &f.Hand[p][std::countr_zero(m) + 1];
    }
    samen = samen * VierMal + VierPlus;
    int halter = 0, staerke = StaerkeJetzt<Slalom>(f, g, *karte[0], L), punkte = karte[0]->Punkte;
    for (int i = 1; i < 4; ++i) {
        const int st = StaerkeJetzt<Slalom>(f, g, *karte[i], L);
        if (st > staerke) staerke = st, halter = i;
        punkte += karte[i]->Punkte;
    }
    LetztenStichWerten(f, g, ((a - 1 + halter) & 3) + 1, punkte);
    return true;
}

// The look-ahead: every candidate played out once to the end of the round, `wahl` laying each
// card where a seat has more than one; the candidates of the most points for the seat to move.
template <bool Slalom, class Wahl>
bool VorausAufKopie(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln, Art art,
                    TKartenListe& ergebnis, Wahl wahl) {
    Fest eigen;
    const Fest* kopie = nullptr;
    Lage start;
    if (!KopieNehmen(s, regeln, art, eigen, kopie, start)) return false;
    const Fest& f = *kopie;
    // The thread's seed in a register for the play-outs, handed back after them.
    std::uint32_t samen = static_cast<std::uint32_t>(ZufallsStartwert());
    std::int32_t punkte[10] = {};
    std::int32_t beste = INT_MIN;
    const unsigned erste = ErlaubtOhneTrumpf(f, start);
    for (int i = 0; i < l.Anzahl; ++i) {
        Lage g = start;
        int slot = l.Karten[i];
        if (!(IstSlot(slot) && erste >> (slot - 1) & 1)) {
            if (!erste) continue;
            slot = NterSlot(erste, Random(samen, SlotAnzahl(erste)));
        }
        VorausLegen<Slalom>(f, g, slot);
        while (g.Gespielt < 36) {
            if (g.Gespielt == 32 && LetzterStichGezwungen<Slalom>(f, g, samen)) break;
            const unsigned erlaubt = ErlaubtOhneTrumpf(f, g);
            if (!erlaubt) break;
            VorausLegen<Slalom>(f, g,
                                erlaubt & (erlaubt - 1)
                                    ? wahl(f, g, erlaubt, samen)
                                    : NterSlot(erlaubt, Random(samen, 1)));  // a forced card draws as well
        }
        punkte[l.Karten[i]] = g.Punkte;
        beste = g.Punkte > beste ? g.Punkte : beste;
    }
    ZufallsStartwertSetzen(static_cast<std::int32_t>(samen));
    ergebnis = OderEingabe(ListeFiltern(l, [&](int c) { return punkte[c] == beste; }), l);
    return true;
}

}  // namespace

bool SchlankesOhneTrumpfVorausspielen(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                      TKartenListe& ergebnis) {
    const bool oben = s.Trumpf == obenabe;
    return VorausAufKopie<false>(s, l, regeln, Art::ObenUnten, ergebnis,
                                 [&](const Fest& f, const Lage& g, unsigned m, std::uint32_t& samen) {
                                     return SlotZiehen(OhneTrumpfRegel(f, g, m, oben, samen), samen);
                                 });
}

bool SchlankesSlalomVorausspielen(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                  const TRegeln& regeln, TKartenListe& ergebnis) {
    const bool weisen = regeln.WeisenErlaubt != 0;
    return VorausAufKopie<true>(s, l, regeln, Art::Slalom, ergebnis,
                                [&](const Fest& f, const Lage& g, unsigned m, std::uint32_t& samen) {
                                    return SlalomRegel(f, g, m, bewertung, weisen, samen);
                                });
}

}  // namespace duzo::schieber

namespace duzo::schieber {

TSchlankeKopie::TSchlankeKopie(const TSpielSituation& record, const TRegeln& regeln)
    : Record(record), Regeln(regeln), Vorher(aktiveKopie) {
    aktiveKopie = this;
}

TSchlankeKopie::~TSchlankeKopie() {
    aktiveKopie = Vorher;
}

void TSchlankeKopie::Gelegt(int sitz, int slot) {
    if (Stand != Bereit) return;
    // Only the card the copy would lay itself: the seat to move, an unplayed slot, and the record
    // one card further with that card gone.
    if (sitz != G.AmZug || !IstSlot(slot) || !(G.Frei[sitz] >> (slot - 1) & 1) ||
        Record.KartenGespielt != G.Gespielt + 1 || !Record.KarteWeg[F.Hand[sitz][slot].Index]) {
        Stand = Leer;
        return;
    }
    if (ArtNr == Art::Slalom)
        Legen<true>(F, G, slot);
    else
        Legen(F, G, slot);
}

int TSchlankeKopie::Holen(const TSpielSituation& s, const TRegeln& regeln, Art art, const Fest*& f, Lage& g) {
    if (&s != &Record || &regeln != &Regeln) return -1;
    if (Stand == Bereit && ArtNr == art && G.Gespielt == s.KartenGespielt && G.AmZug == s.AmZug) {
        // Of what the building checks only the Coiffeur partners' points change with the cards.
        if (regeln.CoiffeurArt == Coiff1 && (s.Punkte[1] != s.Punkte[3] || s.Punkte[2] != s.Punkte[4]))
            return 0;
        f = &F;
        g = G;
        g.Punkte = s.Punkte[s.AmZug];
        g.Team = TeamVonSpieler(s.AmZug);
        return 1;
    }
    Stand = Leer;
    if (!KopieAufbauen(s, regeln, F, G, art)) return 0;
    Stand = Bereit;
    ArtNr = art;
    f = &F;
    g = G;
    return 1;
}

}  // namespace duzo::schieber
