/*
 * Rates the cards of a Misere contract in Sidi Barrani on sampled deals and picks one.
 * SidiMisereSpielen draws deals that fit one seat's view and the auction, plays each legal card on
 * each of them and scores the end against the contract. While many cards are left, seats draw at
 * random from the lists that SidiMisereAnspielen and SidiMisereFolgen narrow down; the ending is
 * searched completely by SidiFertigSpielen. The counts and chances per card, indexed by hand slot,
 * go back with the choice.
 */
#include "duzo/players/sidimisere.h"

#include <algorithm>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"

namespace duzo::players {

namespace {

// The trump ranks from the strongest: Under, Nell, Ass, König, Ober, 10, 8, 7, 6.
constexpr int TrumpfFolge[9] = {5, 3, 8, 7, 6, 4, 2, 1, 0};

// Plays the position to the end through every branch and leaves the final points in punkte. At
// each choice the branch with the highest total for the team to move is kept, the first one on a
// tie; beste starts at -1 so that a branch with 0 points can still be taken. The work grows with
// the product of the choices, so this suits short endings only.
void EndeSuchen(TSpielSituation& s, const TRegeln& r, ProSitz<std::int32_t>& punkte) {
    while (s.KartenGespielt < 36) {
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
        if (legal.Anzahl <= 0) break;
        if (legal.Anzahl == 1) {
            if (!KarteSpielenTrumpfspiel(s, r, legal.Karten[0])) break;
            continue;
        }
        const int team = SidiTeam(s.AmZug);
        std::int32_t beste = -1;
        for (int i = 0; i < legal.Anzahl; ++i) {
            TSpielSituation w = s;
            if (!KarteSpielenTrumpfspiel(w, r, legal.Karten[i])) continue;
            ProSitz<std::int32_t> p{};
            EndeSuchen(w, r, p);
            const std::int32_t eigene = p[team];
            if (eigene > beste) {
                beste = eigene;
                punkte = p;
            }
        }
        return;
    }
    punkte = s.Punkte;
}

bool Enthaelt(const TKartenListe& l, int slot) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (l.Karten[i] == slot) return true;
    return false;
}

// The card of `farbe`/`wert` is still in a hand.
bool NochDa(const TSpielSituation& s, int farbe, int wert, int& halter, int& slot) {
    // Played cards keep their hand slot with Gespielt set, so halter and slot are filled for them
    // too; only the result tells whether the card can still fall.
    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = s.Hand[p][i];
            if (k.Farbe == farbe && k.Wert == wert) {
                halter = p;
                slot = i;
                return !k.Gespielt;
            }
        }
    return false;
}

// The deals of a seat's view: its own cards stay, the others are redistributed and bent to the
// auction's limits.
class TDeals {
  public:
    // The rules and the auction's limits are held by reference and must outlive this object. The
    // seat's knowledge is built once here and reshuffled for each deal.
    TDeals(const TSpielSituation& s, int sitz, const TRegeln& r, const TSidiWissen& auktion)
        : regeln_(r), sitz_(sitz), auktion_(auktion) {
        wissen_.WissenErstellen(s, sitz, 1, r, TWissenKontext{});
    }
    // The order counts: the auction check works on the shuffled hands, and the cards are counted
    // last, once the hands are final.
    TSpielSituation Naechster() {
        TSpielSituation probe;
        wissen_.WissenNeuMischen(probe, 1, regeln_);
        SidiBietCheck(probe, sitz_, auktion_);
        KartenZaehlen(probe);
        return probe;
    }

  private:
    const TRegeln& regeln_;
    int sitz_;
    const TSidiWissen& auktion_;
    TComputerWissen wissen_;
};

}  // namespace

ProSitz<std::int32_t> SidiFertigSpielen(const TSpielSituation& situation, const TRegeln& regeln) {
    TSpielSituation s = situation;
    ProSitz<std::int32_t> punkte = s.Punkte;
    EndeSuchen(s, regeln, punkte);
    return punkte;
}

namespace {

// The legal leads after which the trick goes to the other team when every follower plays its first
// card below the trick's highest strength, or else its weakest; none when there is no such lead.
TKartenListe SichereAnspiele(const TSpielSituation& s, const TRegeln& r, const TKartenListe& legal) {
    TKartenListe sicher{};
    const int team = SidiTeam(s.AmZug);
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation w = s;
        if (!KarteSpielenTrumpfspiel(w, r, legal.Karten[i])) continue;
        // Stays 0 when the trick cannot be completed, which keeps the lead off the safe list.
        int gewinner = 0;
        while (w.AktStich.Anzahl > 0 && w.AktStich.Anzahl < 4) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(w);
            if (l.Anzahl <= 0) break;
            int h = 0;
            StichGewinner(w.AktStich, h);
            const int aus = w.AusFarbe;
            int wahl = 0, schwaechste = 0;
            for (int j = 0; j < l.Anzahl; ++j) {
                const TKarte& k = w.Hand[w.AmZug][l.Karten[j]];
                // The first card below h is taken, not the lowest: with h at 50 and strengths 70,
                // 40, 20 the seat plays the 40. Slots start at 1, so 0 can mean no choice yet.
                if (wahl == 0 && k.Staerke[aus] < h) wahl = l.Karten[j];
                if (schwaechste == 0 || k.Staerke[aus] < w.Hand[w.AmZug][schwaechste].Staerke[aus])
                    schwaechste = l.Karten[j];
            }
            const int karte = wahl ? wahl : schwaechste;
            if (w.AktStich.Anzahl == 3) {
                // The trick as it ends, before the table takes it in.
                TStich voll = w.AktStich;
                voll.Karten[w.AmZug] = w.Hand[w.AmZug][karte];
                voll.Karten[w.AmZug].Gespielt = 1;
                gewinner = StichGewinner(voll, h);
                break;
            }
            if (!KarteSpielenTrumpfspiel(w, r, karte)) break;
        }
        if (IstSitz(gewinner) && SidiTeam(gewinner) != team) sicher.Karten[sicher.Anzahl++] = legal.Karten[i];
    }
    return sicher;
}

}  // namespace

// Without a safe lead all legal ones remain, so a playable position does not end up with an empty
// list.
TKartenListe SidiMisereAnspielen(const TSpielSituation& s, const TRegeln& r, const TKartenListe& legal) {
    const TKartenListe sicher = SichereAnspiele(s, r, legal);
    return sicher.Anzahl > 0 ? sicher : legal;
}

// Narrows a follower's cards by who holds the trick and whether the mover is last. Under the other
// team's trick it prefers cards that stay below it; under the partner's, only the last seat has a
// special case. Where no rule yields a card, the legal list comes back unchanged.
TKartenListe SidiMisereFolgen(const TSpielSituation& s, const TRegeln& r, const TKartenListe& legal) {
    const int m = s.AmZug;
    int h = 0;
    const int halter = StichGewinner(s.AktStich, h);
    if (!IstSitz(halter)) return legal;
    const int aus = s.AusFarbe;
    const bool andere = SidiTeam(halter) != SidiTeam(m);
    TKartenListe behalten{};
    if (s.AktStich.Anzahl == 3 && andere) {
        // The last card under the other team's trick: the dearest cards go to them.
        std::int32_t hoechster = -1;
        for (int i = 0; i < legal.Anzahl; ++i) {
            const TKarte& k = s.Hand[m][legal.Karten[i]];
            if (k.Staerke[aus] >= h) continue;
            // Each new highest value restarts the list. Equal ones join, and so do cards worth
            // more than 9: seen as 11 then 10, both stay, while 10 then 11 keeps just the 11.
            if (k.Punktwert > hoechster) {
                hoechster = k.Punktwert;
                behalten.Anzahl = 0;
                behalten.Karten[behalten.Anzahl++] = legal.Karten[i];
            } else if (k.Punktwert == hoechster || k.Punktwert > 9) {
                behalten.Karten[behalten.Anzahl++] = legal.Karten[i];
            }
        }
        if (behalten.Anzahl > 0) return behalten;
    }
    if (s.AktStich.Anzahl == 3 && !andere && s.Trumpf <= Schaufel) {
        // The partner holds the trick: the highest trump left may take it when it leaves a safe lead.
        for (const int wert : TrumpfFolge) {
            // Ranks already played are skipped, so the first one left is the highest trump still
            // out. With Under and Nell gone, the Ass decides: if another seat holds it, or it is
            // not legal here, no lower trump is tried.
            int besitzer = 0, slot = 0;
            if (!NochDa(s, s.Trumpf, wert, besitzer, slot)) continue;
            if (besitzer != m || !Enthaelt(legal, slot)) break;
            TSpielSituation w = s;
            if (!KarteSpielenTrumpfspiel(w, r, slot)) break;
            // The mover being on turn again means this trump won the trick. The mover must then
            // lead, so at least one lead has to give the next trick away.
            if (w.AmZug == m && w.KartenGespielt < 36 &&
                SichereAnspiele(w, r, ErlaubteKartenTrumpfspiel(w)).Anzahl > 0) {
                behalten.Karten[behalten.Anzahl++] = slot;
                return behalten;
            }
            break;
        }
        return legal;
    }
    if (andere) {
        for (int i = 0; i < legal.Anzahl; ++i)
            if (s.Hand[m][legal.Karten[i]].Staerke[aus] < h)
                behalten.Karten[behalten.Anzahl++] = legal.Karten[i];
        if (behalten.Anzahl > 0) return behalten;
    }
    return legal;
}

TSidiMisereErgebnis SidiMisereSpielen(const TSpielSituation& S, const TRegeln& regeln,
                                      const TSidiMisereLage& lage, TSidiSiegChanceCache& cache) {
    TSidiMisereErgebnis e;
    const int T = S.AmZug;
    // The deals may be drawn from another seat's knowledge; 0 means the mover's own.
    const int K = lage.Wissenssitz > 0 ? lage.Wissenssitz : T;
    const int n = lage.Deals > 0 ? lage.Deals : 300;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return e;
    e.Karte = legal.Karten[0];
    // In the first trick even a single legal card is simulated, so its counts and chances are
    // filled. Later a forced card returns at once without them.
    if (S.KartenGespielt > 3 && legal.Anzahl == 1) return e;
    const int team = SidiTeam(T);
    const int declarer = IstSitz(S.TrumpfMacher) ? S.TrumpfMacher : T;
    const int dTeam = SidiTeam(declarer);
    const std::int32_t c = lage.Kontrakt.Punkte;
    TSidiGebot kontrakt = lage.Kontrakt;
    kontrakt.Sitz = declarer;
    kontrakt.Misere = 1;
    TDeals deals(S, K, regeln, lage.Wissen);
    std::array<std::int32_t, 10> punkte{};
    for (int i = 0; i < n; ++i) {
        const TSpielSituation deal = deals.Naechster();
        const TKartenListe l = ErlaubteKartenTrumpfspiel(deal);
        std::int32_t samen = 0;
        std::int32_t hoechste = INT32_MIN;
        for (int j = 0; j < l.Anzahl; ++j) {
            const int v = l.Karten[j];
            TSpielSituation w = deal;
            if (!KarteSpielenTrumpfspiel(w, regeln, v)) continue;
            ProSitz<std::int32_t> ende = w.Punkte;
            // With 25 or more cards played, at most 11 are left and the full search starts at
            // once.
            if (w.KartenGespielt < 25) {
                // Every candidate of a deal meets the same random continuation.
                if (j == 0)
                    samen = ZufallsStartwert();
                else
                    ZufallsStartwertSetzen(samen);
                bool fertig = false;
                while (w.KartenGespielt < 36) {
                    // Inside a random play-out the search takes over later, from 29 cards on, with
                    // at most 7 left.
                    if (w.KartenGespielt > 28) {
                        ende = SidiFertigSpielen(w, regeln);
                        fertig = true;
                        break;
                    }
                    TKartenListe z = ErlaubteKartenTrumpfspiel(w);
                    if (z.Anzahl <= 0) break;
                    if (z.Anzahl > 1)
                        z = w.AktStich.Anzahl == 0 ? SidiMisereAnspielen(w, regeln, z)
                                                   : SidiMisereFolgen(w, regeln, z);
                    if (!KarteSpielenTrumpfspiel(w, regeln, ZufallsKarte(z))) break;
                }
                if (!fertig) ende = w.Punkte;
            } else {
                ende = SidiFertigSpielen(w, regeln);
            }
            const std::int32_t r1 = ende[1], r2 = ende[2];
            const std::int32_t d = dTeam == 1 ? r1 : r2;
            const bool gemacht = d >= c;
            const int sieger = gemacht ? dTeam : 3 - dTeam;
            if (sieger == team) {
                ++e.Gewonnen[static_cast<std::size_t>(v)];
                // With a contract of 100 held by the other team, 95 is a win for the mover's team,
                // and 90 also counts in Sicher.
                if (d <= c - 10) ++e.Sicher[static_cast<std::size_t>(v)];
            }
            // The chances kept are those of team 1 whichever team moves, while Summe and Beste
            // count for the mover's team.
            const auto ch = cache.Chancen(kontrakt, r1, r2, lage.Stand1, lage.Stand2, lage.Sieg);
            e.Chance1[static_cast<std::size_t>(v)].push_back(ch.Einfach.Team1);
            e.Chance1Doppelt[static_cast<std::size_t>(v)].push_back(ch.Doppelt.Team1);
            const TSidiGewinn g =
                SidiPunkteNachKontrakt(kontrakt, dTeam, r1, r2, lage.Stand1, lage.Stand2, lage.Sieg.Regeln);
            punkte[static_cast<std::size_t>(v)] = team == 1 ? g.Team1 : g.Team2;
            e.Summe[static_cast<std::size_t>(v)] += punkte[static_cast<std::size_t>(v)];
            hoechste = std::max(hoechste, punkte[static_cast<std::size_t>(v)]);
        }
        // Needs the deal's highest result, so it runs after all candidates. Results of 100, 100
        // and 60 credit the first two cards.
        for (int j = 0; j < l.Anzahl; ++j)
            if (punkte[static_cast<std::size_t>(l.Karten[j])] == hoechste)
                ++e.Beste[static_cast<std::size_t>(l.Karten[j])];
    }
    e.Deals = n;
    for (int j = 0; j < legal.Anzahl; ++j) {
        const auto v = static_cast<std::size_t>(legal.Karten[j]);
        e.S = std::max(e.S, e.Gewonnen[v]);
        e.R = std::max(e.R, e.Sicher[v]);
    }
    // A card best in every deal; else the highest sum (one of equal ones at random).
    TKartenListe wahl{};
    for (int j = 0; j < legal.Anzahl; ++j)
        if (e.Beste[static_cast<std::size_t>(legal.Karten[j])] == n)
            wahl.Karten[wahl.Anzahl++] = legal.Karten[j];
    if (wahl.Anzahl == 0) {
        // The sum decides between cards that are each best only in some deals: over two deals, 100
        // and 0 lose to 40 and 70.
        std::int64_t beste = INT64_MIN;
        for (int j = 0; j < legal.Anzahl; ++j)
            beste = std::max(beste, e.Summe[static_cast<std::size_t>(legal.Karten[j])]);
        for (int j = 0; j < legal.Anzahl; ++j)
            if (e.Summe[static_cast<std::size_t>(legal.Karten[j])] == beste)
                wahl.Karten[wahl.Anzahl++] = legal.Karten[j];
    }
    e.Karte = wahl.Anzahl > 0 ? ZufallsKarte(wahl) : legal.Karten[0];
    return e;
}

}  // namespace duzo::players
