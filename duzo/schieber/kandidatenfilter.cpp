/*
 * Chooses among a seat's playable cards in a given position: filters cut down a list of hand
 * slots, pickers name one slot, and predicates judge who can still take the trick. All of it reads
 * the position record without changing it. Most of the code rests on one lookup, the holder of a
 * card still out or 0, from which a suit's top remaining card and the runs of neighbouring cards
 * follow. AusspielFilterKette chains several filters by the seat's place in the trick. Where the
 * holder of a card is uncertain, counts gathered over samples take the place of the record.
 */
#include "duzo/schieber/kandidatenfilter.h"

#include "duzo/engine/zufall.h"

namespace duzo::schieber {

namespace {

// Plain rank order as a table, so that callers can walk it through the same pointer as the trump
// order.
constexpr byte RangReihenfolge[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

// Holder of a card still out, 0 when played (or lying in the current trick).
int Halter(const TSpielSituation& s, int farbe, int wert) {
    return s.Besitzer[KartenIndex(farbe, wert)];
}

bool IstUnterTrumpf(const TSpielSituation& s) {
    return s.Trumpf < 4;
}

}  // namespace

// Null when no seat holds the card in a valid slot. The pointer leads into the record itself and
// must not outlive it.
const TKarte* GehalteneKarte(const TSpielSituation& s, int index) {
    const int sitz = s.Besitzer[index], slot = s.Platz[index];
    return IstSitz(sitz) && IstSlot(slot) ? &s.Hand[sitz][slot] : nullptr;
}

// Slots count from 1, so 0 can mean that this seat does not hold the card.
int SlotVon(const TSpielSituation& s, int sitz, int farbe, int wert) {
    const int i = KartenIndex(farbe, wert);
    return s.Besitzer[i] == sitz && IstSlot(s.Platz[i]) ? s.Platz[i] : 0;
}

void TKartenHaeufigkeit::Loeschen() {
    for (auto& sitz : Anzahl)
        for (auto& n : sitz) n = 0;
}

// Adds one position to the counts without resetting them. After 40 samples an entry of 40 means
// the seat held that card in each one; call Loeschen before a new series.
void TKartenHaeufigkeit::Zaehlen(const TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (const TKarte& k : s.Hand[sitz])
            if (!k.Gespielt && IstGueltigeKarte(k)) ++Anzahl[sitz][KartenIndex(k)];
}

// A single sample with a trump in this hand is enough, so true means possible, not certain.
// Without a trump suit the answer is false.
bool TKartenHaeufigkeit::HatTrumpf(int sitz, int trumpf) const {
    if (!IstSitz(sitz) || !IstFarbe(trumpf)) return false;
    for (int w = 0; w < 9; ++w)
        if (Anzahl[sitz][KartenIndex(trumpf, w)] > 0) return true;
    return false;
}

// Builds a bare card and lets the engine set its strengths for the current trump. In a low slalom
// trick its own-suit strength is then turned round: rank 0 gets 10, rank 8 gets 2.
std::int32_t KartenStaerke(const TSpielSituation& s, int index, int farbe) {
    TKarte k{};
    k.Farbe = static_cast<byte>(FarbeVonIndex(index));
    k.Wert = static_cast<byte>(WertVonIndex(index));
    KartenStaerkeSetzen(k, s.Trumpf);
    if (IstTiefesSlalomStich(s)) k.Staerke[k.Farbe] = 10 - k.Wert;
    return IstFarbe(farbe) ? k.Staerke[farbe] : 0;
}

// Only the trump suit of a suit-trump game has an order of its own; everything else goes by rank
// number.
const byte* FarbReihenfolge(const TSpielSituation& s, int farbe) {
    return IstUnterTrumpf(s) && farbe == s.Trumpf ? TrumpfReihenfolge : RangReihenfolge;
}

// Walks the suit's order from the top down to the first card still in a hand: with Buur and Nell
// of trump gone, the As if it is out. Cards lying in the trick do not count, and -1 means the suit
// has no card left in a hand.
int MasterWert(const TSpielSituation& s, int farbe) {
    const byte* folge = FarbReihenfolge(s, farbe);
    for (int i = 8; i >= 0; --i)
        if (Halter(s, farbe, folge[i])) return folge[i];
    return -1;
}

// --- Filters.

TKartenListe GegnerStichFilter(const TSpielSituation& s, const TKartenListe& l, int, int grenze) {
    // Keeps only cards that do not beat the trick, at most two per suit: the weakest and the
    // cheapest. A `grenze` below 4 limits the choice to that one suit, and candidates of other
    // suits are then not marked.
    if (SitzFuehrt(s) || l.Anzahl <= 1 || !IstSitz(s.AmZug)) return l;
    bool behalten[10] = {};
    for (int farbe = 0; farbe < 4; ++farbe) {
        if (grenze < 4 && farbe != grenze) continue;
        // Run numbers along the suit from the weakest card: a new run wherever the holder changes.
        const byte* folge = FarbReihenfolge(s, farbe);
        // Played cards are skipped and do not break a run: holders 2, 2, 0, 2, 3 give runs 1, 1,
        // none, 1, 2. In undenufe the numbers are reversed, since there the high ranks are the
        // weak ones.
        int lauf[9] = {}, nr = 0, vorher = 0;
        for (int i = 0; i < 9; ++i) {
            const int h = Halter(s, farbe, folge[i]);
            if (!h) continue;
            if (h != vorher) ++nr;
            vorher = h;
            lauf[folge[i]] = s.Trumpf == undenufe && farbe != s.Trumpf ? 10 - nr : nr;
        }
        // The seat's candidates of the suit that do not beat the trick, weakest first.
        int slots[9], anzahl = 0;
        for (int i = 0; i < 9; ++i) {
            const int slot = SlotVon(s, s.AmZug, farbe, folge[i]);
            if (slot && InListe(l, slot) && !SchlaegtStich(s, ZugKarte(s, slot))) slots[anzahl++] = slot;
        }
        if (anzahl == 1) behalten[slots[0]] = true;
        if (anzahl < 2) continue;
        // Two keys in one number: `eins` goes by run and then by points, `zwei` by points and then
        // by run. The factor lets the first key decide: run 2 with 10 points gives 131082, still
        // below run 3 with 0 points at 196608.
        int eins = 0, zwei = 0;
        long long best1 = 0, best2 = 0;
        for (int i = 0; i < anzahl; ++i) {
            const TKarte& k = ZugKarte(s, slots[i]);
            const long long r = lauf[k.Wert], p = k.Punktwert;
            if (!eins || r * 65536 + p < best1) eins = slots[i], best1 = r * 65536 + p;
            if (!zwei || p * 65536 + r < best2) zwei = slots[i], best2 = p * 65536 + r;
        }
        behalten[eins] = behalten[zwei] = true;
    }
    return OderEingabe(ListeFiltern(l, [&](int slot) { return IstSlot(slot) && behalten[slot]; }), l);
}

namespace {

// Per suit the candidates (among those `zaehlt` admits) with the lowest own-suit strength or the
// lowest point value.
template <class F>
void SchwaechsteUndBilligste(const TSpielSituation& s, const TKartenListe& l, F zaehlt, bool* behalten) {
    for (int farbe = 0; farbe < 4; ++farbe) {
        int schwach = 0, billig = 0;
        for (int i = 0; i < l.Anzahl; ++i) {
            const int slot = l.Karten[i];
            const TKarte& k = ZugKarte(s, slot);
            if (k.Farbe != farbe || !zaehlt(k)) continue;
            if (!schwach || k.Staerke[farbe] < ZugKarte(s, schwach).Staerke[farbe]) schwach = slot;
            if (!billig || k.Punktwert < ZugKarte(s, billig).Punktwert) billig = slot;
        }
        behalten[schwach] = behalten[billig] = true;
    }
    // A suit without a matching candidate marked slot 0 above, which is no card.
    behalten[0] = false;
}

}  // namespace

// Each card that takes the trick stays, so the choice of how to win is left open. Only the losing
// cards are thinned out, to the weakest and cheapest of each suit.
TKartenListe StichHalterGegnerFilter(const TSpielSituation& s, const TKartenListe& l) {
    bool behalten[10] = {};
    for (int i = 0; i < l.Anzahl; ++i)
        if (SchlaegtStich(s, ZugKarte(s, l.Karten[i]))) behalten[l.Karten[i]] = true;
    SchwaechsteUndBilligste(
        s, l, [&](const TKarte& k) { return !SchlaegtStich(s, k); }, behalten);
    return OderEingabe(ListeFiltern(l, [&](int slot) { return behalten[slot]; }), l);
}

TKartenListe SchwaechsteBilligsteFilter(const TSpielSituation& s, const TKartenListe& l) {
    bool behalten[10] = {};
    SchwaechsteUndBilligste(
        s, l, [](const TKarte&) { return true; }, behalten);
    return ListeFiltern(l, [&](int slot) { return behalten[slot]; });
}

// Limits discards by the convention table, in which a suit thrown on a led suit points to other
// suits. It works for a following seat in a suit-trump game that has a possible discard and holds
// the top card of a side suit; otherwise the list comes back unchanged.
TKartenListe VerwerfenFilter(const TSpielSituation& s, const TKartenListe& l,
                             const TVerwerfenKonventionen& konv) {
    const int sitz = s.AmZug, T = s.Trumpf, aus = s.AusFarbe;
    if (SitzFuehrt(s) || !IstSitz(sitz) || !IstFarbe(T) || !IstFarbe(aus) || s.Verworfen2[sitz] != 8)
        return l;
    bool abwurf = false;
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = ZugKarte(s, l.Karten[i]);
        abwurf |= k.Farbe != T && k.Farbe != aus;
    }
    bool hoch[4] = {}, bekannt[4] = {}, schon[4] = {}, einHoch = false;
    for (int x = 0; x < 4; ++x) {
        if (x == T) continue;
        const int m = MasterWert(s, x);
        if (m < 0 || Halter(s, x, m) != sitz) continue;
        hoch[x] = einHoch = true;
        const TKarte& master = s.Hand[sitz][s.Platz[KartenIndex(x, m)]];
        // A top card counts as known once it was shown, or during the first trick if it lies open.
        // Known ones need no signal.
        bekannt[x] = master.Gezeigt || (s.KartenGespielt < 4 && master.Offen);
    }
    if (!abwurf || !einHoch) return l;
    const int v1 = s.Verworfen1[sitz], bei1 = s.AusBeiVerworfen1[sitz];
    // The suits that the seat's first discard already pointed to, read with the suit led at that
    // time; they are not signalled again.
    if (IstFarbe(v1) && IstFarbe(bei1))
        for (int x = 0; x < 4; ++x) schon[x] = konv.Tabelle[sitz][T][bei1][v1][x];
    const int p = PartnerSitz(sitz);
    bool waehlbar[4] = {}, eines = false;
    for (int d = 0; d < 4; ++d) {
        if (d == T) continue;
        // Suit d may be thrown if it points to some suit x whose top card the seat holds, still
        // unknown and not yet signalled, and in which the partner is not void.
        for (int x = 0; x < 4; ++x)
            if (x != T && konv.Tabelle[sitz][T][aus][d][x] && hoch[x] && !bekannt[x] && !schon[x] &&
                !s.Blank[p][x])
                waehlbar[d] = eines = true;
    }
    // With nothing to signal, throw from side suits where the seat lacks the top card or where
    // that card is already known.
    if (!eines)
        for (int d = 0; d < 4; ++d) waehlbar[d] = d != T && (!hoch[d] || bekannt[d]);
    TKartenListe r = ListeFiltern(l, [&](int slot) {
        const TKarte& k = ZugKarte(s, slot);
        return k.Farbe != T && waehlbar[k.Farbe];
    });
    // A lone As is never the discard.
    if (r.Anzahl == 1 && ZugKarte(s, r.Karten[0]).Wert == As) r.Anzahl = 0;
    if (r.Anzahl == 0) return l;
    // Only the discards are restricted. The trump candidates were left out of r above and are
    // added again, so trumping stays possible.
    for (int i = 0; i < l.Anzahl; ++i)
        if (ZugKarte(s, l.Karten[i]).Farbe == T) r.Karten[r.Anzahl++] = l.Karten[i];
    return r;
}

TKartenListe NichtTrumpfFilter(const TSpielSituation& s, const TKartenListe& l) {
    return OderEingabe(ListeFiltern(l, [&](int slot) { return !IstTrumpfKarte(s, ZugKarte(s, slot)); }), l);
}

TKartenListe NichtTrumpfWennFarbeFilter(const TSpielSituation& s, const TKartenListe& l) {
    return s.AusFarbe != s.Trumpf ? NichtTrumpfFilter(s, l) : l;
}

TKartenListe EigeneMasterFilter(const TSpielSituation& s, const TKartenListe& l, bool& gefunden) {
    gefunden = false;
    if (!SitzFuehrt(s) || !IstSitz(s.AmZug)) return l;
    // Each suit's top card looked up once, whatever the number of candidates in it.
    int master[4] = {-2, -2, -2, -2};
    const TKartenListe r = ListeFiltern(l, [&](int slot) {
        const TKarte& k = ZugKarte(s, slot);
        if (IstTrumpfKarte(s, k)) return false;
        if (k.Farbe > 3) return MasterWert(s, k.Farbe) == k.Wert;
        int& m = master[k.Farbe];
        // -2 marks a suit not looked up yet; -1 would not do, as MasterWert returns it for a suit
        // that is gone.
        if (m == -2) m = MasterWert(s, k.Farbe);
        return m == k.Wert;
    });
    gefunden = r.Anzahl > 0;
    return OderEingabe(r, l);
}

// Looks for leads into suits whose top card the partner holds. Suits where that card was shown are
// preferred outright; the others are used only with a probability of `chance` percent. `gefunden`
// tells that the partner holds such a top card, not that a candidate of its suit exists.
TKartenListe PartnerMasterFilter(int chance, const TSpielSituation& s, const TKartenListe& l,
                                 bool& gefunden) {
    gefunden = false;
    if (!SitzFuehrt(s) || !IstSitz(s.AmZug)) return l;
    const int p = PartnerSitz(s.AmZug);
    bool a[4] = {}, b[4] = {};
    for (int f = 0; f < 4; ++f) {
        const int m = MasterWert(s, f);
        if (m < 0 || Halter(s, f, m) != p) continue;
        gefunden = a[f] = true;
        b[f] = GehalteneKarte(s, KartenIndex(f, m))->Gezeigt;
    }
    const TKartenListe B = ListeFiltern(l, [&](int slot) { return b[ZugKarte(s, slot).Farbe]; });
    if (B.Anzahl > 0) return B;
    // The draw is made whenever the shown suits gave no candidate, even if the partner has no top
    // card at all. Moving it would shift the later random numbers.
    if (!(RandomBruch() < chance / 100.0)) {
        gefunden = false;
        return l;
    }
    return OderEingabe(ListeFiltern(l, [&](int slot) { return a[ZugKarte(s, slot).Farbe]; }), l);
}

// `gefunden` comes from the filtered list before the fallback, so the caller can tell real winners
// from a returned input. With a single candidate nothing is tested and it stays false.
TKartenListe StechKartenFilter(const TSpielSituation& s, const TKartenListe& l, bool& gefunden) {
    gefunden = false;
    if (l.Anzahl <= 1) return l;
    const TKartenListe r = ListeFiltern(l, [&](int slot) { return SchlaegtStich(s, ZugKarte(s, slot)); });
    gefunden = r.Anzahl > 0;
    return OderEingabe(r, l);
}

TKartenListe PartnerNichtBlankFilter(const TSpielSituation& s, const TKartenListe& l) {
    if (!IstSitz(s.AmZug)) return l;
    const int p = PartnerSitz(s.AmZug);
    return OderEingabe(ListeFiltern(l, [&](int slot) { return !s.Blank[p][ZugKarte(s, slot).Farbe]; }), l);
}

TKartenListe AusspielFilterKette(const TSpielSituation& s, const TKartenListe& l) {
    const int a = s.AmZug, T = s.Trumpf;
    if (!IstSitz(a) || !IstFarbe(T)) return l;
    const int p = PartnerSitz(a);
    const int o1 = NaechsterSpieler(a), o2 = NaechsterSpieler(p);
    const bool gegnerTrumpf =
        s.KartenProFarbe[o1][T] + s.HatBuur[o1] + s.KartenProFarbe[o2][T] + s.HatBuur[o2] > 0;
    // Place in the trick: 0 leads, 2 is the leader's partner, 3 plays last. The second seat (1)
    // gets its list back unfiltered.
    const int n = s.KartenGespielt % 4;
    TKartenListe r = l;
    bool gefunden = false;
    if (n == 0 && !gegnerTrumpf) {
        r = EigeneMasterFilter(s, r, gefunden);
        if (!gefunden) r = PartnerMasterFilter(100, s, r, gefunden);
        r = NichtTrumpfFilter(s, r);
    } else if (n == 2 && !gegnerTrumpf && AusspielerSicher(s)) {
        r = NichtTrumpfFilter(s, r);
    } else if (n == 3) {
        if (s.StichHalter == p) {
            r = NichtTrumpfWennFarbeFilter(s, r);
        } else {
            r = StechKartenFilter(s, r, gefunden);
            // After StechKartenFilter either all cards of the list beat the trick or none does, so
            // testing the first one is enough.
            if (r.Anzahl > 0 && !SchlaegtStich(s, ZugKarte(s, r.Karten[0])))
                r = SchwaechsteBilligsteFilter(s, r);
        }
    }
    return OderEingabe(r, l);
}

// --- Pickers.

int SicherStichKarte(const TSpielSituation& s, const TKartenHaeufigkeit& h) {
    // Gathers candidates in stages, each tried only if the one before found nothing: side suits
    // topped by the seat or surely by its partner, then the lowest card of side suits the partner
    // is not void in, then any legal side card, then all legal cards. One of those gathered is
    // drawn at random; 0 means there is none.
    const int a = s.AmZug, T = s.Trumpf;
    if (!IstSitz(a)) return 0;
    const int p = PartnerSitz(a);
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    TKartenListe k{};
    auto dazu = [&](int slot) {
        if (slot && InListe(legal, slot)) KarteZuListe(k, slot);
    };
    for (int f = 0; f < 4; ++f) {
        if (f == T) continue;
        const int m = MasterWert(s, f);
        if (m < 0) continue;
        const int i = KartenIndex(f, m);
        if (s.Besitzer[i] == a) {
            dazu(s.Platz[i]);
            continue;
        }
        // The partner must hold the top card in every sample that has it in a hand: 40 of 40
        // counts, 39 of 40 does not, and no samples prove nothing. The seat then offers its
        // highest card below it.
        const int summe = h.Anzahl[1][i] + h.Anzahl[2][i] + h.Anzahl[3][i] + h.Anzahl[4][i];
        if (summe > 0 && h.Anzahl[p][i] == summe)
            for (int w = m - 1; w >= 0; --w)
                if (const int slot = SlotVon(s, a, f, w)) {
                    dazu(slot);
                    break;
                }
    }
    if (k.Anzahl == 0)
        for (int f = 0; f < 4; ++f) {
            if (f == T || s.Blank[p][f]) continue;
            for (int w = 0; w <= 8; ++w)
                if (const int slot = SlotVon(s, a, f, w)) {
                    dazu(slot);
                    break;
                }
        }
    if (k.Anzahl == 0)
        k = ListeFiltern(legal, [&](int slot) { return !IstTrumpfKarte(s, ZugKarte(s, slot)); });
    if (k.Anzahl == 0) {
        k = legal;
        bool nurTrumpf = k.Anzahl > 0;
        for (int i = 0; i < k.Anzahl; ++i) nurTrumpf &= IstTrumpfKarte(s, ZugKarte(s, k.Karten[i]));
        if (SitzFuehrt(s) && nurTrumpf) {
            // Cannot be -1 here, because the list was just found to be non-empty and all trumps.
            const int best = GenugTruempfeKarte(s, true);
            k.Anzahl = 1;
            k.Karten[0] = best;
        }
    }
    return k.Anzahl > 0 ? k.Karten[Random(k.Anzahl)] : 0;
}

// With `nehmen` the strongest legal trump, without it the legal side card worth most points, never
// an As. None found gives -1, not the 0 that other pickers return.
int GenugTruempfeKarte(const TSpielSituation& s, bool nehmen) {
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    int best = -1;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const int slot = legal.Karten[i];
        const TKarte& k = ZugKarte(s, slot);
        if (nehmen) {
            if (IstTrumpfKarte(s, k) &&
                (best < 0 || k.Staerke[s.Trumpf] > ZugKarte(s, best).Staerke[s.Trumpf]))
                best = slot;
        } else if (!IstTrumpfKarte(s, k) && k.Wert != As &&
                   (best < 0 || k.Punktwert > ZugKarte(s, best).Punktwert)) {
            best = slot;
        }
    }
    return best;
}

// Fills `aus` with the other legal cards of the suit that do the same work as `slot`: no card held
// by another seat lies between them in strength. Their points may differ. The list is emptied
// first, so it stays empty for a bad slot or a single legal card.
void GleichwertigeKarten(int slot, const TSpielSituation& s, int trumpf, TKartenListe& aus) {
    aus = TKartenListe{};
    const int a = s.AmZug;
    if (!IstSitz(a) || !IstSlot(slot)) return;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    if (legal.Anzahl <= 1) return;
    const TKarte& k = ZugKarte(s, slot);
    if (k.Farbe == trumpf) {
        int nummer[9] = {}, nr = 0, vorher = 0;
        for (const byte w : TrumpfReihenfolge) {
            const int h = Halter(s, trumpf, w);
            if (!h) continue;
            if (h != vorher) ++nr;
            vorher = h;
            nummer[w] = nr;
        }
        aus = ListeFiltern(legal, [&](int c) {
            const TKarte& x = ZugKarte(s, c);
            return c != slot && x.Farbe == trumpf && nummer[x.Wert] == nummer[k.Wert];
        });
        return;
    }
    aus = ListeFiltern(legal, [&](int c) {
        const TKarte& x = ZugKarte(s, c);
        if (c == slot || x.Farbe != k.Farbe) return false;
        // For ranks 3 and 6 the ranks 4 and 5 are checked; played ones do not separate the pair.
        const int von = x.Wert < k.Wert ? x.Wert : k.Wert, bis = x.Wert < k.Wert ? k.Wert : x.Wert;
        for (int w = von + 1; w < bis; ++w) {
            const int h = Halter(s, k.Farbe, w);
            if (h && h != a) return false;
        }
        return true;
    });
}

// Answers only when the choice is a matter of points: all legal cards are equivalent, and all or
// none of them beat the trick. The richest card goes to a trick of the own side, the cheapest to
// one of the opponents. Two cards tied at that value, such as two worth 0, give 0 for no decision.
int GleichwertigeGebenKarte(const TSpielSituation& s) {
    const int a = s.AmZug;
    if (!IstSitz(a) || SitzFuehrt(s)) return 0;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    if (legal.Anzahl == 0) return 0;
    TKartenListe gleich;
    GleichwertigeKarten(legal.Karten[0], s, s.Trumpf < 4 ? s.Trumpf : 4, gleich);
    int stechen = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        // The first card is the reference and is not in its own list of equals, so it is not
        // looked up.
        if (i > 0 && !InListe(gleich, legal.Karten[i])) return 0;
        stechen += SchlaegtStich(s, ZugKarte(s, legal.Karten[i]));
    }
    if (stechen != 0 && stechen != legal.Anzahl) return 0;
    const bool unser = stechen > 0 || s.StichHalter == PartnerSitz(a);
    int wert = ZugKarte(s, legal.Karten[0]).Punktwert;
    for (int i = 1; i < legal.Anzahl; ++i) {
        const int p = ZugKarte(s, legal.Karten[i]).Punktwert;
        if (unser ? p > wert : p < wert) wert = p;
    }
    int treffer = 0, slot = 0;
    for (int i = 0; i < legal.Anzahl; ++i)
        if (ZugKarte(s, legal.Karten[i]).Punktwert == wert) ++treffer, slot = legal.Karten[i];
    return treffer == 1 ? slot : 0;
}

// Saves the Buur by playing the lowest not yet shown trump of the unbroken run the seat holds
// below it. With Buur, Nell and As but no König the As is played. The first trump the seat does
// not hold, even one already played, ends the run.
int BuurErsatz(const TSpielSituation& s, int slot) {
    const int a = s.AmZug;
    if (!IstSitz(a) || !IstSlot(slot)) return slot;
    const TKarte& k = ZugKarte(s, slot);
    if (!IstTrumpfKarte(s, k) || k.Wert != Buur) return slot;
    int ersatz = slot;
    // Below the Buur in trump strength: 9, As, König, Dame, 10, 8, 7, 6.
    for (int i = 7; i >= 0; --i) {
        const int index = KartenIndex(s.Trumpf, TrumpfReihenfolge[i]);
        if (s.Besitzer[index] != a) break;
        const int platz = s.Platz[index];
        if (IstSlot(platz) && !s.Hand[a][platz].Gezeigt) ersatz = platz;
    }
    return ersatz;
}

int KonventionsAntwort(const TSpielSituation& s, const TKonventionsQuelle& konventionen) {
    const int a = s.AmZug, fuehrer = s.AktStich.Ausspieler;
    // Two cards played means the first trick with the leader's partner to move, the only moment an
    // answer is given.
    if (s.KartenGespielt != 2 || !IstSitz(a) || !IstSitz(fuehrer)) return 0;
    const TKarte& aus = s.AktStich.Karten[fuehrer];
    if (!IstGueltigeKarte(aus)) return 0;
    const int f = aus.Farbe, r = aus.Wert;
    const bool g = s.Vorhand == 0;
    // The answer needs the first card and the absence of the second: when an As is led in obenabe,
    // the seat plays the König only if it lacks the Dame.
    auto antwort = [&](TAnspielKonvention konv, int hat, int ohne) {
        if (!konventionen.KonventionGilt(konv, fuehrer, g)) return 0;
        const int slot = SlotVon(s, a, f, hat);
        return slot && !SlotVon(s, a, f, ohne) ? slot : 0;
    };
    if (s.Trumpf == obenabe && r == As) return antwort(TAnspielKonvention::AsKing, Koenig, Dame);
    if (s.Trumpf == obeslalom && r == As) return antwort(TAnspielKonvention::SlAs6, Wert6, Wert7);
    if (s.Trumpf == undeslalom && r == Wert6) return antwort(TAnspielKonvention::Sl6As, As, Koenig);
    if (s.Trumpf == undenufe && r == Wert6) return antwort(TAnspielKonvention::SechsSieben, Wert7, Wert8);
    return 0;
}

// --- Predicates.

int SicherGewinner(const TSpielSituation& s) {
    // Returns the seat holding the trick if no card still in a hand could beat its card. Every
    // hand counts, even that of the seat to move or of one that has already played, so 0 means not
    // proven rather than beatable.
    const int h = s.StichHalter;
    if (SitzFuehrt(s) || s.AktStich.Anzahl == 0 || !IstSitz(h)) return 0;
    const TKarte& k = s.AktStich.Karten[h];
    if (!IstGueltigeKarte(k)) return 0;
    const int T = s.Trumpf, f = k.Farbe;
    auto hoeherDraussen = [&](int farbe, int wert) {
        for (int w = wert + 1; w <= 8; ++w)
            if (Halter(s, farbe, w)) return true;
        return false;
    };
    auto tieferDraussen = [&](int farbe, int wert) {
        for (int w = 0; w < wert; ++w)
            if (Halter(s, farbe, w)) return true;
        return false;
    };
    const bool ungerade = s.StichNr % 2 == 1;
    if (T == obenabe || (T == obeslalom && ungerade))
        return k.Wert == As || !hoeherDraussen(f, k.Wert) ? h : 0;
    if (T == undenufe || (T == undeslalom && ungerade))
        return k.Wert == Wert6 || !tieferDraussen(f, k.Wert) ? h : 0;
    if (!IstFarbe(T)) return 0;
    const int st = k.Staerke[s.AusFarbe];
    bool trumpfDraussen = false, staerkerDraussen = false;
    for (int w = 0; w < 9; ++w) {
        if (!Halter(s, T, w)) continue;
        trumpfDraussen = true;
        staerkerDraussen |= KartenStaerke(s, KartenIndex(T, w), T) > st;
    }
    // A trump needs only that no stronger trump is out. A side card needs all trumps gone from the
    // hands and no higher card of its suit left.
    if (f == T) return staerkerDraussen ? 0 : h;
    return !trumpfDraussen && (k.Wert == As || !hoeherDraussen(f, k.Wert)) ? h : 0;
}

// True while the leader still holds the trick and no other seat has a card above the led one in
// its suit. Trumping is not considered, which is why AusspielFilterKette first checks that the
// opponents have no trump.
bool AusspielerSicher(const TSpielSituation& s) {
    const int l = s.AktStich.Ausspieler;
    if (SitzFuehrt(s) || !IstSitz(l) || s.StichHalter != l) return false;
    const TKarte& k = s.AktStich.Karten[l];
    if (!IstGueltigeKarte(k)) return false;
    const byte* folge = FarbReihenfolge(s, k.Farbe);
    bool darueber = false;
    for (int i = 0; i < 9; ++i) {
        if (folge[i] == k.Wert) {
            darueber = true;
            continue;
        }
        if (!darueber) continue;
        const int index = KartenIndex(k.Farbe, folge[i]);
        if (!s.KarteWeg[index] && s.Besitzer[index] != l) return false;
    }
    return true;
}

bool PartnerKannTrumpf(const TSpielSituation& s, int sitz, const TKartenHaeufigkeit& h) {
    return IstSitz(sitz) && h.HatTrumpf(PartnerSitz(sitz), s.Trumpf);
}

// The next seat and that seat's partner are the two opponents; a trump in one sample for either is
// enough.
bool GegnerKannTrumpf(const TSpielSituation& s, int sitz, const TKartenHaeufigkeit& h) {
    if (!IstSitz(sitz)) return false;
    const int o1 = NaechsterSpieler(sitz);
    return h.HatTrumpf(o1, s.Trumpf) || h.HatTrumpf(PartnerSitz(o1), s.Trumpf);
}

}  // namespace duzo::schieber
