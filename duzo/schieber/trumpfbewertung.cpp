/*
 * Values a trump mode by sampling: TrumpfBewerten draws possible deals from the seat's knowledge
 * and plays each one out once per legal first card, with GierigZuEnde finishing the round. Points
 * and target hits are tallied by the hand slot of the first card, and the best slot gives the
 * result. Each play-out works on a copy of the sample, so the first cards are compared on the same
 * deal. Ties and trick completions use the random generator, so repeated calls may differ.
 */
#include "duzo/schieber/trumpfbewertung.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/anspielinferenz.h"

namespace duzo::schieber {

namespace {

// Samples per call; with nine legal cards this makes 54 * 9 = 486 play-outs.
constexpr int kProben = 54;

// The team's round points minus the other team's, for the seat to move.
int Differenz(const TSpielSituation& s, int sitz) {
    const int a = TeamVonSpieler(sitz) == 1 ? 1 : 2;
    return s.Punkte[a] - s.Punkte[a == 1 ? 2 : 1];
}

// Each seat tries every legal card, completes the trick with random legal cards and plays the
// card with the best difference for its team (a tie replaced on a coin).
void GierigZuEnde(TSpielSituation& w, const TRegeln& r, int sitz, int& eigene,
                  const ProSitz<std::int32_t>& stand, int ziel, bool entscheidbar, int& teamZiel,
                  int& andereZiel) {
    while (w.KartenGespielt < 36) {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(w);
        if (l.Anzahl == 0) return;
        int beste = l.Karten[0];
        if (l.Anzahl > 1) {
            int besterWert = INT_MIN;
            for (int i = 0; i < l.Anzahl; ++i) {
                TSpielSituation v = w;
                const int p = v.AmZug;
                if (!KarteSpielenTrumpfspiel(v, r, l.Karten[i])) continue;
                while (v.KartenGespielt % 4 != 0) {
                    const TKartenListe m = ErlaubteKartenTrumpfspiel(v);
                    if (m.Anzahl == 0 || !KarteSpielenTrumpfspiel(v, r, m.Karten[Random(m.Anzahl)])) break;
                }
                const int wert = Differenz(v, p);
                // Each later tie wins the coin with chance 1/2, so of three equal cards the last
                // is played half the time and the other two a quarter each.
                if (wert > besterWert || (wert == besterWert && Random(2) == 0)) {
                    besterWert = wert;
                    beste = l.Karten[i];
                }
            }
        }
        const int team = TeamVonSpieler(sitz) == 1 ? 1 : 2;
        const int vorher = w.Punkte[team];
        if (!KarteSpielenTrumpfspiel(w, r, beste)) return;
        if (w.KartenGespielt % 4 == 0) {
            // After the fourth card the seat to move is the one that won the trick, so `eigene`
            // grows only by tricks of `sitz` itself, not by its partner's.
            if (w.AmZug == sitz) eigene += w.Punkte[team] - vorher;
            // Once either flag is set the test stops, so a later trick cannot change who reached
            // the target first.
            if (entscheidbar && !teamZiel && !andereZiel) {
                const int andere = team == 1 ? 2 : 1;
                teamZiel = stand[sitz] + eigene >= ziel;
                andereZiel = stand[NaechsterSpieler(sitz)] + w.Punkte[andere] >= ziel;
            }
        }
    }
}

}  // namespace

int TrumpfBewerten(const TSpielSituation& situation, int sitz, const TRegeln& regeln,
                   const TTrumpfBewertungsAuftrag& auftrag, TComputerWissen& wissen) {
    struct Tally {
        int Laeufe = 0, Punkte = 0, Ziel = 0, GegnerZiel = 0;
    };
    Feld<Tally, 1, 9> tally{};
    TWissenKontext kontext;
    wissen.WissenErstellen(situation, sitz, 0, regeln, kontext);
    const int f = regeln.Bewertung(situation.Trumpf);
    const int ziel = regeln.Zielpunkte;
    const int andererSitz = NaechsterSpieler(sitz);
    // The target is tested only if one side could reach it in this round with all points and the
    // match bonus. With factor 2 and a bonus of 100 that is 2 * 257 = 514 points, so for a target
    // of 2500 a side needs at least 1986.
    const bool entscheidbar = auftrag.MatchStand[sitz] + f * (157 + regeln.MatchBonus) >= ziel ||
                              auftrag.MatchStand[andererSitz] + f * (157 + regeln.MatchBonus) >= ziel;
    TSpielSituation k{};
    for (int n = 1; n <= kProben; ++n) {
        wissen.WissenVerfeinern(k, 0, regeln, kontext);
        if (IstFarbe(k.Trumpf)) {
            TrumpfSpitzenVerteilen(k, sitz, n);
            KartenZaehlen(k);
        }
        const TKartenListe l = ErlaubteKartenTrumpfspiel(k);
        for (int i = 0; i < l.Anzahl; ++i) {
            const int c = l.Karten[i];
            Tally& t = tally[c];
            ++t.Laeufe;
            TSpielSituation w = k;
            int eigene = 0, teamZiel = 0, andereZiel = 0;
            const int team = TeamVonSpieler(sitz) == 1 ? 1 : 2;
            const int vorher = w.Punkte[team];
            if (KarteSpielenTrumpfspiel(w, regeln, c)) {
                if (w.KartenGespielt % 4 == 0 && w.AmZug == sitz) eigene += w.Punkte[team] - vorher;
                GierigZuEnde(w, regeln, sitz, eigene, auftrag.MatchStand, ziel, entscheidbar, teamZiel,
                             andereZiel);
            }
            if (auftrag.AlveraSchieber) {
                const int andere = team == 1 ? 2 : 1;
                if (auftrag.MatchStand[sitz] + w.Punkte[team] >= ziel ||
                    auftrag.MatchStand[andererSitz] + w.Punkte[andere] >= ziel) {
                    t.Ziel += teamZiel;
                    t.GegnerZiel += andereZiel;
                }
            }
            t.Punkte += eigene;
            // A single play-out below the limit is enough to reject the mode, whichever card began
            // it; with factor 3 the limit is 90 points.
            if (!entscheidbar && auftrag.VorhandWahl && eigene < 30 * f) return 0;
        }
    }
    int beste = -2147483647;
    for (int c = 1; c <= 9; ++c) {
        const Tally& t = tally[c];
        if (t.Laeufe == 0) continue;
        // Integer steps make the share coarse: 40 hits in 54 runs give 4000 / 54 = 74, then 74 /
        // 20 = 3. With an average of 61.5 points, rounded to 62, the slot is worth 3062.
        const int b = t.Ziel * 100 / t.Laeufe / 20;
        const int a = static_cast<int>(std::floor(static_cast<double>(t.Punkte) / t.Laeufe + 0.5));
        beste = std::max(beste, 1000 * b + a);
    }
    return beste;
}

}  // namespace duzo::schieber
