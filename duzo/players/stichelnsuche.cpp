/*
 * Plays the rest of a round out card by card and keeps, for each mover, the line that seat rates
 * best. Suche is the shared walk: it copies the position, plays a candidate, recurses, and asks
 * the comparison handed in by SucheParanoid or SucheMaxN, while Blatt ends the round and turns
 * tricks into match values through Wert. GleicheKartenFiltern thins the candidates first, so
 * interchangeable cards are searched once. Separately, StichMatchSimulieren carries a set of
 * values forward with earlier rounds' scores and counts the ranks one seat ends on.
 */
#include "duzo/players/stichelnsuche.h"

#include <algorithm>
#include <array>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

std::int32_t Wert(const TStichelnWertung& w, int p, std::int32_t stiche) {
    // A seat without an announcement is treated as having met it: two tricks add 2 + 5.
    const std::int32_t a = w.Ansagen[p] >= 0 ? w.Ansagen[p] : stiche;
    if (stiche == a) return w.Stand[p] + a + 5;
    // Too many and too few cost the same: announcing 3 and taking 1 turns a total of 10 into 6,
    // and a total of 3 into 0.
    const std::int32_t fehl = a - stiche;
    return std::max(0, w.Stand[p] - fehl * fehl);
}

// Ties share the better rank.
int RangVon(const TWerte& wert, int p) {
    int r = 1;
    for (int q = 1; q <= 4; ++q) r += q != p && wert[q] > wert[p];
    return r;
}

// The sums by which the other seats' values exceed (ueber) and fall short of (unter) seat p's.
void Abstaende(const TWerte& wert, int p, std::int64_t& ueber, std::int64_t& unter) {
    ueber = unter = 0;
    for (int q = 1; q <= 4; ++q) {
        if (q == p) continue;
        if (wert[q] > wert[p]) ueber += wert[q] - wert[p];
        if (wert[q] < wert[p]) unter += wert[p] - wert[q];
    }
}

// Needs a sole leader at or above the target: with 50 to reach, 52 and 52 play on, 53 and 52 stop.
bool IstFertig(const TWerte& stand, std::int32_t ziel) {
    std::int32_t hoechster = -1;
    int anzahl = 0;
    for (int p = 1; p <= 4; ++p) {
        if (stand[p] < ziel) continue;
        if (stand[p] > hoechster) {
            hoechster = stand[p];
            anzahl = 1;
        } else if (stand[p] == hoechster) {
            ++anzahl;
        }
    }
    return anzahl == 1;
}

TSuchErgebnis Blatt(TSpielSituation w, const TRegeln& r, const TStichelnWertung& wertung) {
    // The last trick has no choice left worth searching: every seat plays its first legal card.
    while (w.KartenGespielt < 36) {
        const TKartenListe l = ErlaubteKartenStandard(w, r);
        if (l.Anzahl == 0 || !KarteSpielen(w, r, l.Karten[0])) break;
    }
    TSuchErgebnis e;
    for (int p = 1; p <= 4; ++p) {
        e.Stiche[p] = w.Punkte[p];
        e.Wert[p] = Wert(wertung, p, w.Punkte[p]);
    }
    for (int q = 1; q <= 9; ++q) e.Gewinner[static_cast<std::size_t>(q)] = w.Stiche[q].Gewinner;
    return e;
}

// Searches to full depth without cut-offs, so the cost multiplies with the candidates at each
// card. When no candidate can be played, Blatt rates the position instead.
template <class Besser>
TSuchErgebnis Suche(const TSpielSituation& w, const TRegeln& r, const TStichelnWertung& wertung,
                    const Besser& besser) {
    if (w.KartenGespielt >= 32) return Blatt(w, r, wertung);
    const TKartenListe kandidaten = GleicheKartenFiltern(w, ErlaubteKartenStandard(w, r));
    TSuchErgebnis bestes;
    bool gefunden = false;
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        TSpielSituation kind = w;
        if (!KarteSpielen(kind, r, kandidaten.Karten[i])) continue;
        const TSuchErgebnis e = Suche(kind, r, wertung, besser);
        // The comparison is asked for the seat that chose here, w.AmZug, not for the one to move
        // in kind. On equal ratings the earlier candidate stays, so the order of the legal cards
        // settles ties.
        if (!gefunden || besser(w.AmZug, e, bestes)) {
            bestes = e;
            gefunden = true;
        }
    }
    return gefunden ? bestes : Blatt(w, r, wertung);
}

}  // namespace

TRangZaehlung StichMatchSimulieren(const TWerte& wert, int sitz, std::int32_t ziel,
                                   const TRundenErgebnisse& statistik, std::int32_t samen, int laeufe) {
    TRangZaehlung z;
    if (statistik.empty()) {
        ++z.Rang[RangVon(wert, sitz)];
        z.Laeufe = 1;
        return z;
    }
    ZufallsStartwertMerken gemerkt;
    const auto n = static_cast<std::int32_t>(statistik.size());
    for (int i = 1; i <= laeufe; ++i) {
        // The seed depends on samen and i alone, so calls with the same samen and statistics draw
        // the same rounds in run i, whatever totals they start from.
        ZufallsStartwertSetzen(samen - i);
        TWerte stand = wert;
        // The cap ends matches that tie at the top or never reach the target; they are ranked as
        // they stand.
        for (int runde = 0; runde < 20 && !IstFertig(stand, ziel); ++runde) {
            const TWerte& satz = statistik[static_cast<std::size_t>(Random(n))];
            // The floor applies after each round: 3, then -4, then +8 gives 8, not 7.
            for (int p = 1; p <= 4; ++p) stand[p] = std::max(0, stand[p] + satz[p]);
        }
        ++z.Rang[RangVon(stand, sitz)];
    }
    z.Laeufe = laeufe;
    return z;
}

// Two cards of one suit are interchangeable when no other seat holds a card of that suit between
// them in strength. With 3 and 5 in hand, a 4 elsewhere separates them; a 4 in the same hand does
// not.
bool GleicheKarten(const TSpielSituation& w, int slotA, int slotB) {
    const int n = w.AmZug;
    const TKarte& a = w.Hand[n][slotA];
    const TKarte& b = w.Hand[n][slotB];
    if (a.Farbe != b.Farbe) return false;
    const int f = a.Farbe;
    const int hoch = std::max(a.Staerke[f], b.Staerke[f]), tief = std::min(a.Staerke[f], b.Staerke[f]);
    for (int rang = 0; rang <= 8; ++rang) {
        const int k = KartenIndex(f, rang);
        const int halter = w.Besitzer[k];
        if (halter == 0 || halter == n) continue;
        const int staerke = w.Hand[halter][w.Platz[k]].Staerke[f];
        if (staerke > tief && staerke < hoch) return false;
    }
    return true;
}

// Keeps the first card of each interchangeable group, in the order given.
TKartenListe GleicheKartenFiltern(const TSpielSituation& w, const TKartenListe& legal) {
    TKartenListe f{};
    f.Anzahl = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        bool doppelt = false;
        for (int j = 0; j < f.Anzahl && !doppelt; ++j)
            doppelt = GleicheKarten(w, legal.Karten[i], f.Karten[j]);
        if (!doppelt) f.Karten[f.Anzahl++] = legal.Karten[i];
    }
    return f;
}

TSuchErgebnis SucheParanoid(const TSpielSituation& w, const TRegeln& regeln, const TStichelnWertung& wertung,
                            int s, bool nurRang) {
    constexpr std::int64_t E24 = std::int64_t{1} << 24;
    // A smaller key is better. Seat s minimises its own rank, then its shortfall, then maximises
    // its lead; a point of shortfall weighs as much as 4096 of lead.
    const auto schluessel = [&](int n, const TSuchErgebnis& e) {
        const std::int64_t r = RangVon(e.Wert, s);
        std::int64_t ueber, unter;
        Abstaende(e.Wert, n, ueber, unter);
        if (n == s) return r * E24 + ueber * 4096 - unter + 2048;
        // The others push s's rank up: rank 3 beats rank 2 by one E24. With nurRang they ignore
        // their own shortfall and look next at their lead. The added constants are equal on both
        // sides of a comparison and do not affect it.
        return (nurRang ? -r * E24 : ueber * 4096 - r * E24) - unter + 5 * E24 + 2048;
    };
    return Suche(w, regeln, wertung, [&](int n, const TSuchErgebnis& neu, const TSuchErgebnis& alt) {
        return schluessel(n, neu) < schluessel(n, alt);
    });
}

TSuchErgebnis SucheMaxN(const TSpielSituation& w, const TRegeln& regeln, const TStichelnWertung& wertung,
                        int rivale) {
    // Each item compares as "smaller is better"; the first difference decides.
    const auto merkmale = [&](int n, const TSuchErgebnis& e) {
        std::array<std::int64_t, 7> m{};
        bool amZiel = false;
        for (int p = 1; p <= 4; ++p) amZiel |= e.Wert[p] >= wertung.Ziel;
        const int rang = RangVon(e.Wert, n);
        // Gives -2 when someone reached the target and n ranks first, shared or not, -1 when
        // nobody reached it, and 0 when n is behind at that point.
        m[0] = -(amZiel ? (rang == 1 ? 2 : 0) : 1);
        m[1] = rang;
        std::int32_t erster = e.Wert[1];
        for (int p = 2; p <= 4; ++p) erster = std::max(erster, e.Wert[p]);
        m[2] = erster - e.Wert[n];
        m[3] = IstSitz(rivale) ? e.Wert[rivale] : 0;
        // The margin: to the seat just behind, else to the one just ahead; 0 on a shared rank.
        bool geteilt = false;
        // -1 marks "none found yet". With own value 30 against 24, 20 and 35, hinten becomes 24
        // and the margin 6; in last place it is negative.
        std::int32_t hinten = -1, vorne = -1;
        for (int p = 1; p <= 4; ++p) {
            if (p == n) continue;
            if (e.Wert[p] == e.Wert[n]) geteilt = true;
            if (e.Wert[p] < e.Wert[n] && (hinten < 0 || e.Wert[p] > hinten)) hinten = e.Wert[p];
            if (e.Wert[p] > e.Wert[n] && (vorne < 0 || e.Wert[p] < vorne)) vorne = e.Wert[p];
        }
        const std::int64_t marge = geteilt       ? 0
                                   : hinten >= 0 ? e.Wert[n] - hinten
                                   : vorne >= 0  ? e.Wert[n] - vorne
                                                 : -100;
        m[4] = -marge;
        m[5] = IstSitz(wertung.Beobachtet) ? e.Wert[wertung.Beobachtet] - e.Wert[n] : 0;
        std::int64_t andere = 0;
        for (int p = 1; p <= 4; ++p) andere += p != n ? e.Wert[p] : 0;
        m[6] = andere;
        return m;
    };
    return Suche(w, regeln, wertung, [&](int n, const TSuchErgebnis& neu, const TSuchErgebnis& alt) {
        const auto a = merkmale(n, neu), b = merkmale(n, alt);
        for (int i = 0; i < 7; ++i) {
            // A larger value of the rival never makes a line worse: it goes on to the margin.
            if (i == 3 && a[3] > b[3]) continue;
            if (a[i] != b[i]) return a[i] < b[i];
        }
        return false;
    });
}

}  // namespace duzo::players
