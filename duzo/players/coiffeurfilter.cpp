/*
 * Narrows candidate lists for the special modes by reasoning about which cards are still unplayed
 * and who holds them. Most filters collect card indices (suit and rank) and pass them to Schnitt,
 * which turns them back into the mover's slots and falls back to the input if nothing matches.
 * Halter is the basis for this: it reads the real owner of a card from the record, so the filters
 * see all four hands. SpielKandidaten chooses the filter by mode and by whether the seat leads.
 * CoiffRandomPlay instead compares candidates by simulated rounds.
 */
#include "duzo/players/coiffeurfilter.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/dreimaldrei.h"

namespace duzo::players {

namespace {

// Gone covers a played card as well as one without a valid owner or slot, since Halter gives 0 for
// both.
bool Weg(const TSpielSituation& s, int index) {
    return Halter(s, index) == 0;
}

// The candidates whose card number is among the picked ones; the input when none.
TKartenListe Schnitt(const TSpielSituation& s, const TKartenListe& kand, const std::vector<int>& karten) {
    TKartenListe l = TKartenListe{};
    // Candidate order is kept. The fallback to the whole input lets a filter collect nothing when
    // its case does not apply, without leaving the mover with no card to choose.
    for (int i = 0; i < kand.Anzahl; ++i) {
        const int idx = KartenIndex(s.Hand[s.AmZug][kand.Karten[i]]);
        if (std::find(karten.begin(), karten.end(), idx) != karten.end()) KarteZuListe(l, kand.Karten[i]);
    }
    return l.Anzahl > 0 ? l : kand;
}

bool HatFarbe(const TSpielSituation& s, int sitz, int farbe) {
    for (int w = 0; w < 9; ++w)
        if (Halter(s, KartenIndex(farbe, w)) == sitz) return true;
    return false;
}

// The runs of the mover's cards of a suit along `reihe` (card ranks): another seat's unplayed card
// ends a run; a played card too when `gespielteBrechen`.
std::vector<std::vector<int>> Laeufe(const TSpielSituation& s, int sitz, int farbe,
                                     const std::vector<int>& reihe, bool gespielteBrechen) {
    // With ranks 0, 1 and 3 in hand and rank 2 played, the result is one run of three cards. If
    // another seat still holds rank 2, or played cards break runs, it is {0, 1} and {3}.
    std::vector<std::vector<int>> laeufe(1);
    for (const int w : reihe) {
        const int idx = KartenIndex(farbe, w);
        if (Halter(s, idx) == sitz) {
            laeufe.back().push_back(idx);
        } else if (!Weg(s, idx) || gespielteBrechen) {
            // Opens a new run only after a non-empty one, so several foreign cards in a row leave
            // no empty runs between; an empty last run is dropped after the loop.
            if (!laeufe.back().empty()) laeufe.emplace_back();
        }
    }
    if (laeufe.back().empty()) laeufe.pop_back();
    return laeufe;
}

// Both ends are included and the direction follows from their order: Reihe(1, 3) gives 1, 2, 3 and
// Reihe(3, 1) gives 3, 2, 1.
std::vector<int> Reihe(int von, int bis) {
    std::vector<int> r;
    for (int w = von; von <= bis ? w <= bis : w >= bis; w += von <= bis ? 1 : -1) r.push_back(w);
    return r;
}

std::vector<int> TrumpfReihe() {
    return {kTrumpfReihenfolge.begin(), kTrumpfReihenfolge.end()};
}

// From each run the card(s) of the highest (or lowest) points.
void AusLaeufen(const TSpielSituation& s, int sitz, const std::vector<std::vector<int>>& laeufe,
                bool hoechste, std::vector<int>& karten) {
    for (const auto& lauf : laeufe) {
        std::int32_t best = hoechste ? INT32_MIN : INT32_MAX;
        for (const int idx : lauf) {
            const std::int32_t pw = s.Hand[sitz][s.Platz[idx]].Punktwert;
            best = hoechste ? std::max(best, pw) : std::min(best, pw);
        }
        // A second pass keeps each card that ties for the best value, so a run with points 0, 0
        // and 10 yields two cards when the lowest is asked for.
        for (const int idx : lauf)
            if (s.Hand[sitz][s.Platz[idx]].Punktwert == best) karten.push_back(idx);
    }
}

// Every suit but `ohne`: one card of each run of the mover's cards, ranks 6 up to the Ass.
std::vector<int> AndereFarben(const TSpielSituation& s, int sitz, int ohne, bool hoechste) {
    std::vector<int> karten;
    for (int f = 0; f <= 3; ++f)
        if (f != ohne) AusLaeufen(s, sitz, Laeufe(s, sitz, f, Reihe(0, 8), false), hoechste, karten);
    return karten;
}

// Each candidate kept when it has the highest (lowest) points of its run along `reihe`.
std::vector<int> JeLauf(const TSpielSituation& s, int sitz, const TKartenListe& kand,
                        const std::vector<int>& reihe, bool hoechste) {
    // The runs are built from the mover's whole holding in the suits that occur among the
    // candidates, so a card outside the candidates can be picked here. Schnitt removes it
    // afterwards.
    std::vector<int> karten;
    bool farben[4] = {};
    for (int i = 0; i < kand.Anzahl; ++i) farben[s.Hand[sitz][kand.Karten[i]].Farbe & 3] = true;
    for (int f = 0; f <= 3; ++f)
        if (farben[f]) AusLaeufen(s, sitz, Laeufe(s, sitz, f, reihe, false), hoechste, karten);
    return karten;
}

int Gegner1(int sitz) {
    return NaechsterSpieler(sitz);
}
// Three seats on is the seat before the mover, so the two opponents are the neighbours on either
// side.
int Gegner2(int sitz) {
    return NaechsterSpieler(NaechsterSpieler(NaechsterSpieler(sitz)));
}

// The follow filter of Misère, and with every choice of the lowest and highest points exchanged
// (`tauschen`) of the Riesenslalom: from each run of the mover's cards the one card its case asks
// for. The holder card is safe when every card beyond it (above it, or below it unless `oben`)
// is gone.
TKartenListe FolgeNachLaeufen(const TSpielSituation& s, const TKartenListe& kand, bool oben, bool tauschen) {
    const int n = s.KartenGespielt % 4;
    if (kand.Anzahl <= 1 || n == 0) return kand;
    const int p = s.AmZug, partner = PartnerSitz(p), halter = s.StichHalter;
    // The holder is used as an index into the trick just below, so an invalid seat has to leave
    // here.
    if (!IstSitz(halter)) return kand;
    const TKarte& hk = s.AktStich.Karten[halter];
    const int aus = s.AusFarbe;
    bool sicher = true;
    // For a holder card of rank 6 with oben set, ranks 7 and 8 must be gone; at rank 8 the loop
    // does not run and the card is safe. The mover's own higher card also counts as not gone.
    for (int w = oben ? hk.Wert + 1 : hk.Wert - 1; w >= 0 && w <= 8; w += oben ? 1 : -1)
        sicher = sicher && Weg(s, KartenIndex(hk.Farbe, w));
    // Misère's choice of the highest points; the Riesenslalom takes the lowest instead.
    const auto hoch = [&](bool misere) { return misere != tauschen; };
    const bool eigenes = TeamVonSpieler(halter) == TeamVonSpieler(p);
    // The trick's owner is settled in the led suit, so only the points matter: Misère gives low
    // points to its own team and high points to the opponents, the Riesenslalom the reverse.
    if (sicher) return Schnitt(s, kand, JeLauf(s, p, kand, Reihe(0, 8), hoch(!eigenes)));
    const bool blank = !HatFarbe(s, p, aus);
    std::vector<int> karten;
    // Second to play, with neither the mover nor the partner able to follow: the team cannot take
    // the trick in the led suit, so Misère discards its highest points.
    if (n == 1 && blank && s.Blank[partner][aus]) {
        karten = AndereFarben(s, p, aus, hoch(true));
    } else if (n == 2 && blank) {
        // The partner's card stays in front if the last seat cannot follow either, so Misère keeps
        // its points low. If the partner holds but the last seat may still follow, nothing is
        // collected and the input is returned.
        if (halter == partner && s.Blank[NaechsterSpieler(p)][aus])
            karten = AndereFarben(s, p, aus, hoch(false));
        else if (!eigenes)
            karten = AndereFarben(s, p, aus, hoch(true));
    } else if (n == 3) {
        if (!blank) {
            // The last player sees the whole trick. For Misère the runs up to the holder's rank
            // give their highest points and those above it their lowest. Played cards split runs
            // here, unlike in the other cases.
            AusLaeufen(s, p, Laeufe(s, p, aus, Reihe(0, hk.Wert), true), hoch(true), karten);
            AusLaeufen(s, p, Laeufe(s, p, aus, Reihe(hk.Wert, 8), true), hoch(false), karten);
        } else {
            karten = AndereFarben(s, p, aus, hoch(!eigenes));
        }
    } else {
        // Reached by a second player who can follow or whose partner can, and by a third player
        // who can follow: the outcome is still open, so nothing is narrowed.
        return kand;
    }
    return Schnitt(s, kand, karten);
}

}  // namespace

// Owner and slot are both checked before the hand is indexed; the short-circuit order matters.
int Halter(const TSpielSituation& s, int index) {
    const int b = s.Besitzer[index];
    return IstSitz(b) && IstSlot(s.Platz[index]) && !s.Hand[b][s.Platz[index]].Gespielt ? b : 0;
}

bool IstIn(const TKartenListe& l, int slot) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (l.Karten[i] == slot) return true;
    return false;
}

TKartenListe MisereFolgeKarten(const TSpielSituation& s, const TKartenListe& kand) {
    return FolgeNachLaeufen(s, kand, true, false);
}

TKartenListe RiesenslalomFolgeKarten(const TSpielSituation& s, const TKartenListe& kand) {
    const bool oben = s.Trumpf != undenufe;
    TKartenListe l = FolgeNachLaeufen(s, kand, oben, true);
    // Schnitt returns a subset or the whole input, so an equal count means nothing was removed and
    // there is nothing to add back.
    if (l.Anzahl >= kand.Anzahl) return kand;
    // An Ass (a 6) that the König or Ober (the 7 or 8) behind it will stand in for stays a choice
    // in the tricks where it may still win one.
    const int p = s.AmZug, q = s.StichNr;
    // Under oben the Ass rule holds in tricks 4, 5, 7 and 8 and the 6 rule in tricks 4 to 6; under
    // undenufe the two sets are exchanged. In trick 6 with oben, for example, only a 6 can be
    // added back.
    const bool vierBisAcht = q == 4 || q == 5 || q == 7 || q == 8, vierBisSechs = q >= 4 && q <= 6;
    const bool asRegel = oben ? vierBisAcht : vierBisSechs, sechsRegel = oben ? vierBisSechs : vierBisAcht;
    const auto dahinter = [&](int farbe, int naechste, int uebernaechste) {
        const int a = KartenIndex(farbe, naechste), b = KartenIndex(farbe, uebernaechste);
        // The second card counts only when the first is gone. If another seat still holds the
        // first, the mover's second card is no substitute.
        return Halter(s, a) == p || (Weg(s, a) && Halter(s, b) == p);
    };
    for (int i = 0; i < kand.Anzahl; ++i) {
        const TKarte& k = s.Hand[p][kand.Karten[i]];
        if ((asRegel && k.Wert == As && dahinter(k.Farbe, Koenig, Dame)) ||
            (sechsRegel && k.Wert == Wert6 && dahinter(k.Farbe, Wert7, Wert8)))
            KarteZuListe(l, kand.Karten[i]);
    }
    return l;
}

TKartenListe MisereAbwurfKarten(const TSpielSituation& s, const TKartenListe& kand) {
    if (kand.Anzahl <= 0 || s.KartenGespielt % 4 == 0) return kand;
    const int p = s.AmZug;
    // The legal list either follows suit or does not, so the first candidate is taken to show
    // which; a mover who follows gets the input back.
    if (s.Hand[p][kand.Karten[0]].Farbe == s.AusFarbe) return kand;
    std::vector<int> karten;
    for (int f = 0; f <= 3; ++f) {
        if (f == s.AusFarbe) continue;
        // Walks down from the top rank, skipping gone cards and stopping at the first one another
        // seat holds. With rank 8 gone, 7 and 6 the mover's and 5 foreign, ranks 7 and 6 are
        // collected, even if the mover also has rank 4.
        for (int w = 8; w >= 0; --w) {
            const int idx = KartenIndex(f, w);
            if (Weg(s, idx)) continue;
            if (Halter(s, idx) != p) break;
            karten.push_back(idx);
        }
    }
    return Schnitt(s, kand, karten);
}

void MisereStichFertig(TSpielSituation& c, const TCoiffeurRunde& r) {
    // An already complete trick is left alone. The loop stops early, with the trick unfinished, if
    // a seat has no legal card or a play is refused.
    while (c.KartenGespielt % 4 != 0 && c.KartenGespielt < 36) {
        const int p = c.AmZug, n = c.KartenGespielt % 4;
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(c);
        if (legal.Anzahl <= 0) return;
        TKartenListe wahl = MisereFolgeKarten(c, legal);
        if (wahl.Anzahl > 1 && TeamVonSpieler(p) != TeamVonSpieler(c.StichHalter)) {
            const bool blank = c.Hand[p][wahl.Karten[0]].Farbe != c.AusFarbe;
            // For a seat that follows suit this call changes nothing, because MisereAbwurfKarten
            // returns its input then; it takes effect only on a discard.
            if ((blank && n == 1 && c.Blank[PartnerSitz(p)][c.AusFarbe]) || n >= 2)
                wahl = MisereAbwurfKarten(c, wahl);
            TKartenListe drunter = TKartenListe{};
            for (int i = 0; i < wahl.Anzahl; ++i)
                if (c.Hand[p][wahl.Karten[i]].Staerke[c.AusFarbe] < c.StichStaerke)
                    KarteZuListe(drunter, wahl.Karten[i]);
            // Ducking is a preference: when each remaining card would reach or beat the trick's
            // strength, the previous choice stands.
            if (drunter.Anzahl > 0) wahl = drunter;
        }
        // The list cannot be empty here, since legal has at least one card and each filter falls
        // back to its input.
        if (!KarteImModusSpielen(c, r, wahl.Karten[Random(wahl.Anzahl)])) return;
    }
}

TKartenListe TuttiFolgeKarten(const TSpielSituation& s, const TKartenListe& kand) {
    if (kand.Anzahl <= 1 || s.KartenGespielt % 4 == 0 || !IstSitz(s.StichHalter)) return kand;
    const int p = s.AmZug;
    const TKarte& hk = s.AktStich.Karten[s.StichHalter];
    // Walks the trump order from the strongest rank to the holder's. If the holder's rank is third
    // in that order, both ranks before it must be gone; one unplayed card among them leaves the
    // trick open and the input unchanged.
    for (const byte w : kTrumpfReihenfolge) {
        if (w == hk.Wert) break;
        if (!Weg(s, KartenIndex(hk.Farbe, w))) return kand;
    }
    const bool eigenes = TeamVonSpieler(s.StichHalter) == TeamVonSpieler(p);
    return Schnitt(s, kand, JeLauf(s, p, kand, TrumpfReihe(), eigenes));
}

TKartenListe TuttiPartnerAnspiel(const TSpielSituation& s, const TKartenListe& kand) {
    const int p = s.AmZug, partner = PartnerSitz(p);
    std::vector<int> karten;
    for (int f = 0; f <= 3; ++f) {
        const int unter = KartenIndex(f, Bauer);
        if (!s.Blank[Gegner1(p)][f] || !s.Blank[Gegner2(p)][f]) continue;
        // A Bauer still held by the partner or an opponent rules the suit out; it has to be gone
        // or in the mover's hand.
        if (!Weg(s, unter) && Halter(s, unter) != p) continue;
        if (!HatFarbe(s, partner, f)) continue;
        // Collects the mover's whole holding in the suit; Schnitt then limits it to the
        // candidates.
        for (int w = 0; w < 9; ++w)
            if (Halter(s, KartenIndex(f, w)) == p) karten.push_back(KartenIndex(f, w));
    }
    return Schnitt(s, kand, karten);
}

TKartenListe GegnerBlankKarten(const TSpielSituation& s, const TKartenListe& kand) {
    const int p = s.AmZug;
    std::vector<int> karten;
    for (int i = 0; i < kand.Anzahl; ++i) {
        const TKarte& k = s.Hand[p][kand.Karten[i]];
        // Relies on the Blank flags of the record, not on the hands, so a suit an opponent has run
        // out of counts only once it is flagged.
        if (IstFarbe(k.Farbe) && s.Blank[Gegner1(p)][k.Farbe] && s.Blank[Gegner2(p)][k.Farbe])
            karten.push_back(KartenIndex(k));
    }
    return Schnitt(s, kand, karten);
}

int AnzahlBoeckeTutti(const TSpielSituation& s) {
    const int p = s.AmZug;
    int boecke = 0;
    for (int f = 0; f <= 3; ++f) {
        std::vector<int> offen;  // unplayed cards, strongest first
        for (const byte w : kTrumpfReihenfolge)
            if (!Weg(s, KartenIndex(f, w))) offen.push_back(KartenIndex(f, w));
        // Each round cashes the mover's top card and lets the lowest foreign card fall on it. From
        // strongest to weakest, own, own, foreign, own, foreign gives 3: the first two tricks
        // remove both foreign cards and the last own card becomes top. Only one foreign card falls
        // per trick, even if several seats hold the suit.
        while (!offen.empty() && Halter(s, offen.front()) == p) {
            ++boecke;
            offen.erase(offen.begin());
            for (auto it = offen.rbegin(); it != offen.rend(); ++it)
                if (Halter(s, *it) != p) {
                    // std::next(it).base() is the forward iterator to the element that it refers
                    // to. The erase invalidates the reverse iterators, so the loop must be left at
                    // once.
                    offen.erase(std::next(it).base());
                    break;
                }
        }
    }
    return boecke;
}

TKartenListe RiesenslalomRest(const TSpielSituation& s, std::int32_t wechsel) {
    // Applies only to a lead after the change of direction, with cards left to play; an empty list
    // tells the caller that the rest is not sure.
    if (s.StichNr <= wechsel || s.KartenGespielt % 4 != 0 || s.KartenGespielt >= 36) return TKartenListe{};
    const int p = s.AmZug;
    const bool oben = s.Trumpf == obenabe;
    int sicher = 0;
    std::vector<int> oberste;
    for (int f = 0; f <= 3; ++f) {
        std::vector<int> offen;  // unplayed cards in the direction of play, the winner first
        for (int i = 0; i < 9; ++i) {
            const int idx = KartenIndex(f, oben ? 8 - i : i);
            if (!Weg(s, idx)) offen.push_back(idx);
        }
        // Must be noted before the loop below takes cards out of offen. It is the card to lead,
        // while the loop only counts.
        if (!offen.empty() && Halter(s, offen.front()) == p) oberste.push_back(offen.front());
        while (!offen.empty()) {
            const bool eigene = Halter(s, offen.front()) == p;
            if (!eigene) {
                // Another seat now has the top card. One card of the mover left in this suit is a
                // trick that may be lost, so the whole result is empty; without one the suit
                // simply ends.
                for (const int idx : offen)
                    if (Halter(s, idx) == p) return TKartenListe{};
                break;
            }
            ++sicher;
            offen.erase(offen.begin());
            // As in AnzahlBoeckeTutti, one foreign card, the weakest, is taken to fall on each
            // sure trick.
            for (auto it = offen.rbegin(); it != offen.rend(); ++it)
                if (Halter(s, *it) != p) {
                    offen.erase(std::next(it).base());
                    break;
                }
        }
    }
    // The mover needs one sure card for each trick left: at StichNr 7 that is 3, for tricks 7, 8
    // and 9.
    if (sicher != 10 - s.StichNr) return TKartenListe{};
    TKartenListe l = TKartenListe{};
    for (const int idx : oberste) KarteZuListe(l, s.Platz[idx]);
    return l;
}

bool FarbeFrei(const TKartenHaeufigkeitTabelle& h, int farbe, int sitz) {
    for (int p = 1; p <= 4; ++p) {
        if (p == sitz) continue;
        for (int w = 0; w < 9; ++w)
            if (h.Zaehler[p][KartenIndex(farbe, w)] > 0) return false;
    }
    return true;
}

bool FarbeGehalten(const TKartenHaeufigkeitTabelle& h, int sitz, int farbe) {
    for (int w = 0; w < 9; ++w)
        if (h.Zaehler[sitz][KartenIndex(farbe, w)] > 0) return true;
    return false;
}

TKartenListe CoiffRandomPlay(const TCoiffeurRunde& r, const TSpielSituation& S, const TKartenListe& kand,
                             const TFehlerMelder& melder) {
    if (kand.Anzahl <= 1) return kand;
    try {
        // S is the real situation and s the seat to move, whose points decide the comparison.
        const int s = S.AmZug;
        TComputerWissen wissen;
        wissen.WissenErstellen(S, s, 0, r.Regeln, TWissenKontext{});
        std::vector<std::int64_t> summe(static_cast<std::size_t>(kand.Anzahl), 0);
        std::vector<std::int32_t> siege(static_cast<std::size_t>(kand.Anzahl), 0);
        std::vector<std::int32_t> ergebnis(static_cast<std::size_t>(kand.Anzahl), 0);
        for (int runde = 0; runde < 100; ++runde) {
            TSpielSituation probe;
            // One deal per round is shared by the candidates, each playing on its own copy, so
            // their results differ by the card led into the play-out and the random moves after
            // it, not by the deal.
            wissen.WissenNeuMischen(probe, 0, r.Regeln);
            std::int32_t hoch = INT32_MIN;
            for (int c = 0; c < kand.Anzahl; ++c) {
                TSpielSituation w = probe;
                // After the candidate, all seats play random legal cards to the end of the round,
                // without the filters of this mode.
                if (KarteImModusSpielen(w, r, kand.Karten[c]))
                    while (w.KartenGespielt < 36) {
                        const TKartenListe legal = ErlaubteKartenTrumpfspiel(w);
                        if (legal.Anzahl <= 0 ||
                            !KarteImModusSpielen(w, r, legal.Karten[Random(legal.Anzahl)]))
                            break;
                    }
                ergebnis[static_cast<std::size_t>(c)] = w.Punkte[s];
                summe[static_cast<std::size_t>(c)] += w.Punkte[s];
                hoch = std::max(hoch, w.Punkte[s]);
            }
            // A tie counts for each candidate at the top: results of 90, 90 and 70 give the first
            // two a win each.
            for (int c = 0; c < kand.Anzahl; ++c)
                if (ergebnis[static_cast<std::size_t>(c)] == hoch) ++siege[static_cast<std::size_t>(c)];
        }
        const std::int32_t meisteSiege = *std::max_element(siege.begin(), siege.end());
        const std::int64_t hoechsteSumme = *std::max_element(summe.begin(), summe.end());
        TKartenListe l = TKartenListe{};
        // Either measure is enough. With wins 60, 40, 45 and sums 9000, 9500, 9000, the first
        // candidate stays for its wins and the second for its sum, while the third is dropped.
        for (int c = 0; c < kand.Anzahl; ++c)
            if (siege[static_cast<std::size_t>(c)] == meisteSiege ||
                summe[static_cast<std::size_t>(c)] == hoechsteSumme)
                KarteZuListe(l, kand.Karten[c]);
        return l.Anzahl > 0 ? l : kand;
    } catch (const std::exception&) {
        // A failure costs only the narrowing: the reporter is told if there is one, and the caller
        // gets its candidates back unchanged.
        if (melder) melder(std::string("CoiffRandomPlay f=") + CoiffeurModusName(r.Modus));
        return kand;
    }
}

TKartenListe SpielKandidaten(const TSpielSituation& s, const TCoiffeurRunde& r, const TKartenListe& legal) {
    if (legal.Anzahl <= 1) return legal;
    // Decided before the lead test, so this mode's own filter handles both leading and following.
    if (r.Modus == DreiMalDrei) return DreiMalDreiSpielKandidaten(s, r, legal);
    if (s.KartenGespielt % 4 == 0) {
        bool eng = false;
        const TKartenListe l = AnspielFilter(s, r, legal, eng);
        // While AnspielFilter leaves eng false, Tutti and Riesenslalom apply their void-suit
        // filters to the full legal list and drop l; once it is true, l stands as it is.
        if (r.Modus == Tutti && !eng) return TuttiPartnerAnspiel(s, legal);
        if (r.Modus == Riesenslalom && !eng) return GegnerBlankKarten(s, legal);
        return l;
    }
    if (r.Modus == TMisere) return MisereFolgeKarten(s, legal);
    if (r.Modus == Riesenslalom) return RiesenslalomFolgeKarten(s, legal);
    if (r.Modus == Tutti) return TuttiFolgeKarten(s, legal);
    // The remaining modes do not narrow a follower's legal cards.
    return legal;
}

}  // namespace duzo::players
