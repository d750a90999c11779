/*
 * Chooses the card for the seat to move in MisereMolotow, where a low total is good, by sampling.
 * Each sample fills in the hands from the seat's knowledge, plays every legal card on a copy of it
 * to the end of the round, and adds the projected totals to that card's sums. The sums become text
 * keys, of which the smallest wins, with extra play-outs and card preferences for ties. Play-outs
 * mix random, ducking and exact search, and all of them lay cards through one step that lets the
 * first discard fix the trump. The live record is only read.
 */
#include "duzo/players/misere.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <tuple>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/misereablauf.h"

namespace duzo::players {

namespace {
// Strengths and points of every card after the trump changed, as the table sets them: the hands,
// the completed tricks and the open trick with its holder.
void KartenWerteNeu(TSpielSituation& s) {
    StaerkenUndPunkteSetzen(s, MisereMolotow);
    for (int q = 1; q <= 9; ++q) {
        // A trick without a valid seat as winner is not complete yet and holds nothing to value.
        if (!IstSitz(s.Stiche[q].Gewinner)) continue;
        for (TKarte& k : s.Stiche[q].Karten)
            if (IstGueltigeKarte(k)) KartenStaerkeSetzen(k, s.Trumpf);
    }
    for (TKarte& k : s.AktStich.Karten)
        if (k.Gespielt && IstGueltigeKarte(k)) KartenStaerkeSetzen(k, s.Trumpf);
    // Comes last, after the cards in the open trick have their new strengths.
    StichHalterUndZaehlungSetzen(s);
}
}  // namespace

// Fixes the trump from a discard and must run before the card is laid, while the slot still
// belongs to the seat to move and the led suit is that of the open trick. It does nothing on a
// lead, once a trump stands, or when the card follows suit.
void MolotowTrumpfRegel(TSpielSituation& s, int slot) {
    if (s.Trumpf != obenabe || s.AktStich.Anzahl == 0 || !IstSitz(s.AmZug) || !IstSlot(slot)) return;
    const byte farbe = s.Hand[s.AmZug][slot].Farbe;
    if (farbe == s.AusFarbe || !IstFarbe(farbe) || !IstFarbe(s.AusFarbe)) return;
    // Kept from before the revaluation, because the entry below belongs to the suit that was led
    // and not to the new trump.
    const byte aus = s.AusFarbe;
    s.Trumpf = farbe;
    KartenWerteNeu(s);
    s.Blank[s.AmZug][aus] = 1;
}

// The round's value per seat is its card points plus its Weis balance: 40 points with a balance of
// -20 give 20. Match totals are not in it; Projektion adds them.
TWerte MisereRundenWerte(const TSpielSituation& s, const TRegeln& r, bool mitHandweis) {
    TWerte t = misere::WeisSalden(s, r, mitHandweis);
    for (int sitz = 1; sitz <= 4; ++sitz) t[sitz] += s.Punkte[sitz];
    return t;
}

// Pads with zeros so that comparing texts orders numbers: 7 and 12 at width 3 become 007 and 012.
// This holds for non-negative numbers that fit the width. A longer number is not cut, and a minus
// sign stands before the padding, so -7 becomes -007.
std::string RangZahlFormatieren(std::int64_t zahl, int breite) {
    std::string t = std::to_string(zahl < 0 ? -zahl : zahl);
    if (static_cast<int>(t.size()) < breite) t.insert(0, static_cast<std::size_t>(breite) - t.size(), '0');
    return zahl < 0 ? "-" + t : t;
}

namespace misere {

// The one step with which the play-outs here lay a card. The trump rule goes first so that the
// card is laid with its new strength, and the match check waits for the 36th card. False means the
// card was refused and the caller must stop or skip it.
bool Spielen(TSpielSituation& w, const TRegeln& r, int slot) {
    MolotowTrumpfRegel(w, slot);
    if (!KarteSpielen(w, r, slot)) return false;
    if (w.KartenGespielt >= 36) MisereMolotowMatschPruefen(w, r);
    return true;
}

// Tells whether the card would hold the trick at the moment it is laid. A lead holds it by itself,
// and a discard without trump holds it because its suit becomes trump. Otherwise the card must be
// strictly stronger than the current holder; equal strength does not take.
bool NimmtStich(const TSpielSituation& w, int slot) {
    if (w.AktStich.Anzahl == 0) return true;
    const TKarte& k = w.Hand[w.AmZug][slot];
    if (w.Trumpf == obenabe && k.Farbe != w.AusFarbe) return true;
    return k.Staerke[w.AusFarbe] > w.StichStaerke;
}

// An empty result means that no legal card ducks, or that the seat is leading, so callers need
// their own fallback. The order of the legal cards is kept.
TKartenListe OhneStich(const TSpielSituation& w, const TKartenListe& legal) {
    TKartenListe l{};
    l.Anzahl = 0;
    if (w.AktStich.Anzahl == 0) return l;
    for (int i = 0; i < legal.Anzahl; ++i)
        if (!NimmtStich(w, legal.Karten[i])) l.Karten[l.Anzahl++] = legal.Karten[i];
    return l;
}

// Weis and Stoeck gained in tricks count up, the hand's own Weis and the final Stoeck points count
// down. With 50 in tricks, 20 in hand and 20 final Stoeck points the balance is 50 - 20 - 20 = 10.
// The final Stoeck points enter only once all 36 cards are laid.
TWerte WeisSalden(const TSpielSituation& w, const TRegeln& r, bool mitHandweis) {
    const TWerte stoeckMinus = w.KartenGespielt >= 36 ? StoeckPunkteErmitteln(w, r) : TWerte{};
    TWerte t{};
    for (int s = 1; s <= 4; ++s)
        t[s] = w.StichWeis[s] + w.StoeckImStich[s] - (mitHandweis ? w.HandWeis[s] : 0) - stoeckMinus[s];
    return t;
}

void SchnappschussNehmen(TWeisSchnappschuss& schnapp, const TSpielSituation& w, const TRegeln& r,
                         bool mitHandweis) {
    // The card count doubles as the mark that a balance was frozen: readers take 0 as no snapshot.
    schnapp.Karten = w.KartenGespielt;
    schnapp.Saldo = WeisSalden(w, r, mitHandweis);
}

// Uses the same choice as Projektion between frozen and current balance, so that a play-out's Weis
// sum and its projected total rest on the same figures.
TWerte GezaehlteSalden(const TSpielSituation& w, const TRegeln& r, bool mitHandweis,
                       const TWeisSchnappschuss& schnapp) {
    return schnapp.Karten > 0 ? schnapp.Saldo : WeisSalden(w, r, mitHandweis);
}

// Projects each seat's match total: points of the round, Weis balance frozen or current, and the
// standing before the round. It also works on an unfinished round and then counts what has been
// won so far.
TWerte Projektion(const TSpielSituation& w, const TRegeln& r, const TMisereLage& lage, bool teams,
                  const TWeisSchnappschuss& schnapp) {
    TWerte t{};
    if (schnapp.Karten > 0) {
        for (int s = 1; s <= 4; ++s) t[s] = w.Punkte[s] + schnapp.Saldo[s];
    } else {
        t = MisereRundenWerte(w, r, lage.MitHandweis);
    }
    // Partners share the round's value before the match standing is added, so each keeps its own
    // standing. Values 30, 40, 50, 37 become 80, 77, 80, 77.
    if (teams) {
        const std::int32_t a = t[1] + t[3], b = t[2] + t[4];
        t[1] = t[3] = a;
        t[2] = t[4] = b;
    }
    for (int s = 1; s <= 4; ++s) t[s] += lage.MatchStand[s];
    return t;
}

// Plays the rest of the round without judgement. It ends early when a seat has no legal card or a
// card is refused, so the record may then hold fewer than 36 cards.
void ZufallsAusspielen(TSpielSituation& w, const TRegeln& r) {
    while (w.KartenGespielt < 36) {
        const TKartenListe legal = ErlaubteKartenStandard(w, r);
        if (legal.Anzahl <= 0 || !Spielen(w, r, legal.Karten[Random(legal.Anzahl)])) break;
    }
}

int StichSieger(const TSpielSituation& w, int nummer) {
    // A trick number not yet passed by StichNr has no final winner, so an open trick gives 0,
    // which matches no seat.
    if (nummer < 1 || nummer > 9 || nummer >= w.StichNr) return 0;
    return w.Stiche[nummer].Gewinner;
}

namespace {
// The unplayed slot of the seat holding the card of that suit and rank; 0 when none.
int SlotVon(const TSpielSituation& w, int sitz, const TKarte& karte) {
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = w.Hand[sitz][slot];
        if (!k.Gespielt && k.Farbe == karte.Farbe && k.Wert == karte.Wert) return slot;
    }
    return 0;
}
bool GleicheKarte(const TKarte& a, const TKarte& b) {
    return a.Farbe == b.Farbe && a.Wert == b.Wert;
}
}  // namespace

// Replays a finished play-out with two cards of the seat to move exchanged, so that one play-out
// can also count for the other card. It gives up when a card is not legal, the turn order differs
// or a trick changes its winner. On false, w may hold a partly replayed round and must not be
// counted.
bool TauschNachspielen(const TSpielSituation& probe, const TSpielSituation& ende, const TRegeln& r, int karte,
                       int tausch, TSpielSituation& w, TWeisSchnappschuss& schnapp, bool mitHandweis) {
    const int m = probe.AmZug;
    if (!IstSitz(m) || !IstSlot(karte) || !IstSlot(tausch) || ende.KartenGespielt < 36) return false;
    const TKarte a = probe.Hand[m][karte], b = probe.Hand[m][tausch];
    w = probe;
    if (w.KartenGespielt == schnapp.Karten) SchnappschussNehmen(schnapp, w, r, mitHandweis);
    const int bereits = probe.AktStich.Anzahl;
    for (int q = probe.StichNr; q <= 9; ++q) {
        const TStich& stich = ende.Stiche[q];
        int sitz = stich.Ausspieler;
        // Seats run in turn from the leader; sitz % 4 + 1 takes seat 4 on to seat 1.
        for (int i = 0; i < 4; ++i, sitz = sitz % 4 + 1) {
            if (!IstSitz(sitz)) return false;
            // These cards already lie in the copied record. With two on the table, replay starts
            // with the third seat.
            if (q == probe.StichNr && i < bereits) continue;
            TKarte k = stich.Karten[sitz];
            if (sitz == m && GleicheKarte(k, a))
                k = b;
            else if (sitz == m && GleicheKarte(k, b))
                k = a;
            // Looks the card up by suit and rank among the unplayed ones, since the finished
            // record stores what was laid and not from which slot.
            const int slot = SlotVon(w, sitz, k);
            if (slot == 0 || w.AmZug != sitz || !IstKarteErlaubt(w, r, slot) || !Spielen(w, r, slot))
                return false;
            // Freezes the balance at the same card count as the original play-out, so both results
            // count the Weis up to the same moment.
            if (w.KartenGespielt == schnapp.Karten) SchnappschussNehmen(schnapp, w, r, mitHandweis);
        }
        // Besides keeping the results comparable, an equal winner keeps the recorded leader of the
        // next trick valid for the replay.
        if (w.Stiche[q].Gewinner != stich.Gewinner) return false;
    }
    return true;
}

// Plays one random continuation per candidate and keeps the cards after which the seat has the
// fewest points. A single candidate passes untouched and draws no random number.
TKartenListe WenigstePunkte(const TSpielSituation& w, const TRegeln& r, const TKartenListe& kandidaten) {
    if (kandidaten.Anzahl < 2 || !IstSitz(w.AmZug)) return kandidaten;
    const int f = w.AmZug;
    // Nine entries are enough because the candidates come from a hand of nine slots.
    std::int32_t punkte[9];
    std::int32_t wenigste = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        // A refused card keeps the maximum and falls out as soon as another has a result. If every
        // card is refused, all share the maximum and all stay.
        punkte[i] = std::numeric_limits<std::int32_t>::max();
        TSpielSituation kopie = w;
        if (!Spielen(kopie, r, kandidaten.Karten[i])) continue;
        // The others leave an open trick to whoever holds it when they can.
        while (kopie.KartenGespielt < 36) {
            TKartenListe wahl = ErlaubteKartenStandard(kopie, r);
            if (wahl.Anzahl <= 0) break;
            // Only the other seats duck; the seat being judged plays at random from its full legal
            // list, so it tends to be left with the tricks it holds.
            if (kopie.AmZug != f && kopie.AktStich.Anzahl > 0) {
                const TKartenListe ohne = OhneStich(kopie, wahl);
                if (ohne.Anzahl > 0) wahl = ohne;
            }
            if (!Spielen(kopie, r, wahl.Karten[wahl.Anzahl > 1 ? Random(wahl.Anzahl) : 0])) break;
        }
        // Only card points are compared here; Weis and match standing are left out.
        punkte[i] = kopie.Punkte[f];
        wenigste = std::min(wenigste, punkte[i]);
    }
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kandidaten.Anzahl; ++i)
        if (punkte[i] == wenigste) l.Karten[l.Anzahl++] = kandidaten.Karten[i];
    return l.Anzahl > 0 ? l : kandidaten;
}

// Tries once to finish the open trick with every following seat ducking, so that the given seat
// wins it. On true, w contains the completed trick; on false, w is restored. It needs a fixed
// trump, since without one a discard would take the trick.
bool StichErzwingen(TSpielSituation& w, const TRegeln& r, int sitz) {
    if (w.AktStich.Anzahl == 0 || !IstFarbe(w.Trumpf)) return false;
    const TSpielSituation vorher = w;
    const int nummer = w.StichNr;
    while (w.StichNr == nummer && w.KartenGespielt < 36) {
        const TKartenListe ohne = OhneStich(w, ErlaubteKartenStandard(w, r));
        // A seat ducking with its points or its highest card of the suit.
        TKartenListe wahl{};
        wahl.Anzahl = 0;
        // Ducking cards worth 10 or more qualify, and so does the strongest ducking card of each
        // suit. With strengths 3, 5 and 7 in one suit the 7 qualifies, and the others only by
        // their points. Each suit has a strongest card, so the list stays empty only when the seat
        // cannot duck.
        for (int i = 0; i < ohne.Anzahl; ++i) {
            const TKarte& k = w.Hand[w.AmZug][ohne.Karten[i]];
            bool hoechste = true;
            for (int j = 0; j < ohne.Anzahl; ++j) {
                const TKarte& l = w.Hand[w.AmZug][ohne.Karten[j]];
                if (l.Farbe == k.Farbe && l.Staerke[l.Farbe] > k.Staerke[k.Farbe]) hoechste = false;
            }
            if (k.Punktwert >= 10 || hoechste) wahl.Karten[wahl.Anzahl++] = ohne.Karten[i];
        }
        if (wahl.Anzahl == 0 || !Spielen(w, r, wahl.Karten[wahl.Anzahl > 1 ? Random(wahl.Anzahl) : 0])) {
            w = vorher;
            return false;
        }
    }
    // If everybody ducked, the trick stays with whoever held it before, which need not be the
    // wanted seat.
    if (StichSieger(w, nummer) == sitz) return true;
    w = vorher;
    return false;
}

// Keeps the candidates after which the trick goes to the target seat when the rest answer by a
// fixed rule, with no random choice. If no candidate achieves that, the whole list comes back, so
// a non-empty list never turns empty.
TKartenListe StichZuweisen(const TSpielSituation& w, const TRegeln& r, int ziel,
                           const TKartenListe& kandidaten) {
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        TSpielSituation kopie = w;
        const int nummer = kopie.StichNr;
        if (!Spielen(kopie, r, kandidaten.Karten[i])) continue;
        while (kopie.StichNr == nummer && kopie.KartenGespielt < 36) {
            const TKartenListe legal = ErlaubteKartenStandard(kopie, r);
            if (legal.Anzahl <= 0) break;
            const TKartenListe ohne = OhneStich(kopie, legal);
            // The first card that cannot take it, else the lowest of the led suit.
            int slot = 0;
            // Finds the weakest card of the led suit: of strengths 6 and 3, the 3. A ducking card,
            // when there is one, replaces it below.
            for (int j = 0; j < legal.Anzahl; ++j) {
                const TKarte& k = kopie.Hand[kopie.AmZug][legal.Karten[j]];
                if (k.Farbe == kopie.AusFarbe &&
                    (slot == 0 || k.Staerke[k.Farbe] < kopie.Hand[kopie.AmZug][slot].Staerke[k.Farbe]))
                    slot = legal.Karten[j];
            }
            if (ohne.Anzahl > 0) slot = ohne.Karten[0];
            // The slot is still 0 when the seat can neither duck nor follow, for example when each
            // legal card is a discard that would make its suit trump.
            if (!Spielen(kopie, r, slot != 0 ? slot : legal.Karten[0])) break;
        }
        if (StichSieger(kopie, nummer) == ziel) l.Karten[l.Anzahl++] = kandidaten.Karten[i];
    }
    return l.Anzahl > 0 ? l : kandidaten;
}

// Estimates which suits would be costly trumps for the seat to move. Random play-outs are grouped
// by the trump that came about and their final totals averaged. While trump is fixed, from card 24
// on, or when the seat must discard right now, it marks nothing, and TrumpfFilter then leaves the
// choice open.
std::array<bool, 4> SchlechteTruempfe(const TSpielSituation& S, const TRegeln& r, const TWerte& matchStand,
                                      TComputerWissen& wissen, int proben) {
    std::array<bool, 4> schlecht{};
    const int m = S.AmZug;
    if (S.KartenGespielt >= 24 || S.Trumpf != obenabe || !IstSitz(m)) return schlecht;
    const TKartenListe legal = ErlaubteKartenStandard(S, r);
    if (legal.Anzahl <= 0) return schlecht;
    // A discard now fixes the trump itself: the choice weighs it directly.
    if (S.AktStich.Anzahl > 0 && S.Hand[m][legal.Karten[0]].Farbe != S.AusFarbe) return schlecht;
    int gezeigt[4] = {};
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = S.Hand[m][slot];
        // Only openly shown cards still in the seat's own hand count.
        if (!k.Gespielt && k.Gezeigt && IstFarbe(k.Farbe)) ++gezeigt[k.Farbe];
    }
    std::int64_t summe[4] = {}, anzahl[4] = {};
    for (int i = 0; i < proben; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        ZufallsAusspielen(probe, r);
        // A play-out in which no trump ever came about says nothing about a suit.
        if (!IstFarbe(probe.Trumpf)) continue;
        summe[probe.Trumpf] +=
            std::int64_t{matchStand[m]} + probe.Punkte[m] - StoeckPunkteErmitteln(probe, r)[m];
        ++anzahl[probe.Trumpf];
    }
    std::int64_t mittel[4], gesamt = 0;
    int hoechste = 0;
    for (int f = 0; f < 4; ++f) {
        // A suit that never became trump keeps the average 0, which also avoids a division by
        // zero.
        mittel[f] = anzahl[f] ? summe[f] / anzahl[f] : 0;
        gesamt += mittel[f];
        if (mittel[f] > mittel[hoechste]) hoechste = f;
    }
    // A suit is bad when its average reaches the mean of the four. Averages 60, 40, 50, 30 sum to
    // 180: 60 * 4 = 240 and 50 * 4 = 200 reach it, 160 and 120 do not.
    for (int f = 0; f < 4; ++f) schlecht[static_cast<std::size_t>(f)] = mittel[f] * 4 >= gesamt;
    // Shown cards of the dearest suit: that suit alone is the danger.
    if (gezeigt[hoechste] > 1) {
        // Clears the marks first, so that the threshold result does not survive beside the single
        // suit.
        schlecht = {};
        schlecht[static_cast<std::size_t>(hoechste)] = true;
    }
    return schlecht;
}

// Narrows a discard that is about to fix the trump, and leaves every other situation alone. The
// first candidate's suit is tested to tell a discard from following suit.
TKartenListe TrumpfFilter(const TSpielSituation& w, const TKartenListe& kandidaten, int sucher,
                          const std::array<bool, 4>& schlecht) {
    if (kandidaten.Anzahl < 2 || w.Trumpf != obenabe || w.AktStich.Anzahl == 0 || !IstSitz(w.AmZug))
        return kandidaten;
    if (w.Hand[w.AmZug][kandidaten.Karten[0]].Farbe == w.AusFarbe) return kandidaten;
    // The others make the searching seat's bad suits trump, the searching seat the other suits.
    const bool gegner = w.AmZug != sucher;
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        const byte farbe = w.Hand[w.AmZug][kandidaten.Karten[i]].Farbe;
        // The searching seat keeps unmarked suits, the others marked ones. With no suit marked,
        // the searching seat keeps its cards and the others match nothing and get the full list
        // back, so nothing is filtered.
        if (IstFarbe(farbe) && schlecht[farbe] == gegner) l.Karten[l.Anzahl++] = kandidaten.Karten[i];
    }
    return l.Anzahl > 0 ? l : kandidaten;
}

}  // namespace misere

namespace {

using namespace misere;

// The search's view of a projected end for seat f: rank, distances to the seats below and above.
struct TSicht {
    int Rang = 1;
    int AmOderUnter = 0;  // others at or below the seat
    // The two minimum distances are 0 both for no seat on that side and, below, for a tie; the
    // sums are never negative.
    std::int64_t UntenMin = 0, UntenSumme = 0, ObenMin = 0, ObenSumme = 0, Eigen = 0;
};

// Equal totals count as below. For a seat at 50 against 40, 50 and 70, two seats are at or below
// it with sum 10 and minimum 0, and one is above with sum and minimum 20.
TSicht Sicht(const TWerte& t, int f) {
    TSicht v;
    v.Rang = MoloRang(t, f);
    v.Eigen = t[f];
    constexpr std::int64_t keiner = std::numeric_limits<std::int64_t>::max();
    std::int64_t kleinste = keiner, kleinsteOben = keiner;
    for (int s = 1; s <= 4; ++s) {
        if (s == f) continue;
        const std::int64_t d = t[f] - t[s];
        if (d >= 0) {
            ++v.AmOderUnter;
            v.UntenSumme += d;
            kleinste = std::min(kleinste, d);
        } else {
            v.ObenSumme -= d;
            kleinsteOben = std::min(kleinsteOben, -d);
        }
    }
    v.UntenMin = kleinste == keiner ? 0 : kleinste;
    v.ObenMin = kleinsteOben == keiner ? 0 : kleinsteOben;
    return v;
}

// Holds the rules and the position by reference, so both must outlive the search that uses it.
struct TSuche {
    const TRegeln& R;
    const TMisereLage& Lage;
    int Sucher;
    std::array<bool, 4> Schlecht{};  // suits that would be bad trumps for the searching seat
};

// Seats other than f: the sum of the points the record's current trick holds after its cards.
std::int64_t StichWert(const TSpielSituation& w, int f) {
    std::int64_t summe = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != f) summe += w.AktStich.PunkteDanach[s];
    return summe;
}

}  // namespace

namespace misere {

// Searches every line up to the given card count, with each seat choosing what is best by its own
// key instead of one side against the rest. It returns the projected totals and leaves w at the
// end of a chosen line, so a caller that needs the starting position must keep a copy.
TWerte EndspielSuchen(TSpielSituation& w, int bis, const TRegeln& r, const TMisereLage& lage, int sucher) {
    if (w.KartenGespielt >= 36 || (bis < 36 && w.KartenGespielt >= bis)) return Projektion(w, r, lage, false);
    // In the last trick each seat has one card left, so there is nothing to choose and no copies
    // are needed.
    if (w.KartenGespielt >= 32) {
        while (w.KartenGespielt < 36) {
            const TKartenListe legal = ErlaubteKartenStandard(w, r);
            if (legal.Anzahl <= 0 || !Spielen(w, r, legal.Karten[0])) break;
        }
        return Projektion(w, r, lage, false);
    }
    const TKartenListe legal = ErlaubteKartenStandard(w, r);
    if (legal.Anzahl <= 0) return Projektion(w, r, lage, false);
    // A forced card is laid directly in w and the search goes on, without a copy or a key.
    if (legal.Anzahl == 1) {
        Spielen(w, r, legal.Karten[0]);
        return EndspielSuchen(w, bis, r, lage, sucher);
    }
    const int f = w.AmZug;
    // The searching seat puts its rank first, and in the last round everybody does, since no later
    // round can make up for a lost place.
    const bool rangZuerst = f == sucher || lage.Runde >= MoloRunden;
    // The others look past their own total and rank only half the time: then they favour what
    // hurts the searching seat and leaves the others' points high.
    const bool muenze = !rangZuerst && Random(2) == 1;
    using TSchluessel = std::array<std::int64_t, 8>;
    // Keys are compared entry by entry and the smaller is better; entries where more is wanted are
    // negated. Own total 50 with rank 2 beats 50 with rank 3, but 49 with rank 4 beats both when
    // the total comes first. Unused places are 0 so that they never decide.
    auto schluessel = [&](const TWerte& t, const TSpielSituation& ende) -> TSchluessel {
        const TSicht v = Sicht(t, f);
        const std::int64_t stichWert = StichWert(ende, f);
        if (rangZuerst) return {v.Rang, v.UntenMin, v.UntenSumme, -v.ObenSumme, v.Eigen, -stichWert, 0, 0};
        if (!muenze) return {v.Eigen, v.Rang, 0, 0, 0, 0, 0, 0};
        return {v.Eigen,    v.Rang,      -std::int64_t{t[sucher]}, -stichWert, v.AmOderUnter, v.UntenSumme,
                -v.ObenMin, -v.ObenSumme};
    };
    TSpielSituation beste[9];
    TSchluessel besterSchluessel{};
    TWerte besteWerte{};
    int anzahl = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation kopie = w;
        if (!Spielen(kopie, r, legal.Karten[i])) continue;
        const TWerte t = EndspielSuchen(kopie, bis, r, lage, sucher);
        const TSchluessel sk = schluessel(t, kopie);
        // A strictly better key discards the lines collected so far, and an equal one joins them;
        // both then reach the append below.
        if (anzahl == 0 || sk < besterSchluessel) {
            anzahl = 0;
            besteWerte = t;
            besterSchluessel = sk;
        } else if (sk != besterSchluessel) {
            continue;
        }
        beste[anzahl++] = kopie;
    }
    if (anzahl == 0) return Projektion(w, r, lage, false);
    // Equal lines are drawn at random, so the search does not favour the card that stands first in
    // the hand.
    w = beste[anzahl > 1 ? Random(anzahl) : 0];
    return besteWerte;
}

}  // namespace misere

namespace {

TWerte EndspielSuchen(TSpielSituation& w, int bis, const TSuche& k) {
    return misere::EndspielSuchen(w, bis, k.R, k.Lage, k.Sucher);
}

// The play-out of every seat: random cards, in an open trick half the time ducked (preferring
// to leave high cards), narrowed to the cards that cost the seat fewest points in one random
// continuation, and from the eighth trick on the exact search. The Weis balances are frozen at
// the lead two tricks after the live one.
void Ausspielen(TSpielSituation& w, const TSuche& k, bool gleicherSieger, bool tief, int live,
                TWeisSchnappschuss& schnapp) {
    while (w.KartenGespielt < 36) {
        // With live trick 3 the balance is frozen at the lead of trick 5. The check stands before
        // the search because that one returns: with live trick 6 the freeze and the search fall on
        // the same lead.
        if (schnapp.Karten == 0 && w.AktStich.Anzahl == 0 && w.StichNr >= live + 2)
            SchnappschussNehmen(schnapp, w, k.R, k.Lage.MitHandweis);
        // At the lead of trick 8 only two cards per hand remain, few enough to search every line.
        if (w.KartenGespielt >= 28 && w.KartenGespielt % 4 == 0) {
            EndspielSuchen(w, 36, k);
            return;
        }
        TKartenListe legal = TrumpfFilter(w, ErlaubteKartenStandard(w, k.R), k.Sucher, k.Schlecht);
        if (legal.Anzahl <= 0) return;
        if (tief && IstFarbe(w.Trumpf) && w.StichNr == live + 1 && w.AktStich.Anzahl == 0 &&
            legal.Anzahl > 1) {
            // The lead after the live trick gives the trick to one of the others near the lowest.
            const TWerte t = Projektion(w, k.R, k.Lage, false);
            std::int32_t tiefste = std::numeric_limits<std::int32_t>::max();
            for (int s = 1; s <= 4; ++s)
                if (s != w.AmZug) tiefste = std::min(tiefste, t[s]);
            // Three places hold the other seats. With totals 40, 65 and 75 the limit is 70, so the
            // first two are near the lowest and one of them is drawn as the target.
            int nahe[3], anzahl = 0;
            for (int s = 1; s <= 4; ++s)
                if (s != w.AmZug && t[s] <= tiefste + 30) nahe[anzahl++] = s;
            legal = StichZuweisen(w, k.R, nahe[anzahl > 1 ? Random(anzahl) : 0], legal);
        }
        TKartenListe wahl = legal;
        // When one seat has won all tricks so far, ducking is switched off and the choice starts
        // from the full list. The random number stands last in the condition and is drawn only
        // when the other tests hold.
        if (legal.Anzahl > 1 && !gleicherSieger && w.AktStich.Anzahl > 0 && Random(100) < 50) {
            const TKartenListe ohne = OhneStich(w, legal);
            if (ohne.Anzahl > 0) {
                wahl = ohne;
                TKartenListe hohe{};
                hohe.Anzahl = 0;
                for (int i = 0; i < ohne.Anzahl; ++i)
                    if (w.Hand[w.AmZug][ohne.Karten[i]].Punktwert > 9)
                        hohe.Karten[hohe.Anzahl++] = ohne.Karten[i];
                if (ohne.Anzahl > 1 && hohe.Anzahl > 0) wahl = hohe;
            }
        }
        // The random continuation comes after the narrowing, so it costs time only for cards that
        // are still in the choice.
        if (wahl.Anzahl > 1) wahl = WenigstePunkte(w, k.R, wahl);
        if (!Spielen(w, k.R, wahl.Karten[wahl.Anzahl > 1 ? Random(wahl.Anzahl) : 0])) return;
    }
}

// Asks for at least three completed tricks: at trick 4 the winners of tricks 1 to 3 must agree,
// and at trick 3 the answer is false.
bool GleicherSiegerBisher(const TSpielSituation& s) {
    if (s.StichNr < 4) return false;
    const int erster = s.Stiche[1].Gewinner;
    for (int q = 2; q < s.StichNr; ++q)
        if (s.Stiche[q].Gewinner != erster) return false;
    return IstSitz(erster);
}

// Sums over the counted play-outs of one candidate; Mittel turns them into averages with Anzahl.
// Rangzaehler is indexed by rank 1 to 4 and leaves index 0 unused. ImmerErster starts true, so it
// means something only when Anzahl is above 0.
struct TSumme {
    std::int64_t Anzahl = 0, EigenTotal = 0, WeisBilanz = 0, Vorsprung = 0, TiefsterGegner = 0,
                 ObenAbstand = 0, UntenAbstand = 0, NaechsterUnten = 0, NaechsterOben = 0, ProjRang = 0,
                 Stichnahme = 0;
    std::int64_t Rangzaehler[5] = {};
    bool ImmerErster = true;
};

// Adds a half and cuts off the fraction: 10 over 4 gives 3, and -10 over 4 gives -2. No samples
// give 0.
std::int64_t Mittel(std::int64_t summe, std::int64_t n) {
    return n > 0 ? static_cast<std::int64_t>(static_cast<double>(summe) / static_cast<double>(n) + 0.5) : 0;
}

}  // namespace

// Returns a slot of the seat to move, or 0 when it has no legal card. A single legal card is
// returned at once without sampling. Otherwise it samples, builds keys, settles ties and finally
// applies the Nell before Buur preference.
int MisereMolotowKarte(const TSpielSituation& S, const TRegeln& regeln, const TMisereLage& lage) {
    // Mode and team setting are forced on a private copy, so the helpers judge each seat alone and
    // the table's rules stay as they are.
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = MisereMolotow;
    r.TeamSpiel = 0;
    const TKartenListe legal = ErlaubteKartenStandard(S, r);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    // Chosen before the search so that an exception still leaves a legal card to play.
    int wahl = legal.Karten[Random(legal.Anzahl)];
    const int m = S.AmZug;
    try {
        TSuche such{r, lage, m};
        const bool gleicherSieger = GleicherSiegerBisher(S);
        // From trick 7 on at most 12 cards remain, and each candidate is searched to the end
        // instead of played out.
        const bool exakt = S.KartenGespielt >= 24;
        const int live = S.StichNr;
        TComputerWissen wissen;
        wissen.WissenErstellen(S, m, 1, r, TWissenKontext{});
        such.Schlecht = SchlechteTruempfe(S, r, lage.MatchStand, wissen, 50);
        // Stands in when no statistics are supplied, and has to live as long as the reference
        // bound to it.
        const TMoloStatistik leer;
        const TMoloStatistik& statistik = lage.Statistik ? *lage.Statistik : leer;
        std::vector<TSumme> summe(static_cast<std::size_t>(legal.Anzahl));
        // Set once by the very first counted play-out and shared by all candidates, because keys
        // can be compared only if they contain the same fields.
        bool ersterRangEins = false, ersterGezaehlt = false;
        const int N = std::max(1, lage.Stichproben);
        for (int i = 1; i <= N; ++i) {
            TSpielSituation probe;
            // One sample serves every candidate, so the cards are compared on the same hands.
            wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
            // One counted play-out of candidate c ending in w.
            const auto zaehlen = [&](int c, const TSpielSituation& w, const TWeisSchnappschuss& schnapp) {
                const TWerte T = Projektion(w, r, lage, false, schnapp);
                const TWerte saldo = GezaehlteSalden(w, r, lage.MitHandweis, schnapp);
                TSumme& x = summe[static_cast<std::size_t>(c)];
                const TSicht v = Sicht(T, m);
                ++x.Anzahl;
                x.EigenTotal += T[m];
                std::int32_t tiefster = std::numeric_limits<std::int32_t>::max(), alle = T[m];
                // -1 means no seat found yet, because 0 is a real distance. A tied seat counts as
                // nearest on both sides.
                std::int64_t naechsterUnten = -1, naechsterOben = -1;
                for (int s = 1; s <= 4; ++s) {
                    alle = std::min(alle, T[s]);
                    if (s == m) continue;
                    // The others' balances minus the seat's own: 20, 0 and 50 against 30 give 40,
                    // and a higher figure is better for the seat.
                    x.WeisBilanz += saldo[s];
                    tiefster = std::min(tiefster, T[s]);
                    const std::int64_t d = std::int64_t{T[m]} - T[s];
                    if (d > 0) x.ObenAbstand += d;
                    if (d < 0) x.UntenAbstand -= d;
                    if (d >= 0 && (naechsterUnten < 0 || d < naechsterUnten)) naechsterUnten = d;
                    if (d <= 0 && (naechsterOben < 0 || -d < naechsterOben)) naechsterOben = -d;
                }
                x.WeisBilanz -= saldo[m];
                // The minimum includes the seat itself, so this is 0 when it has the lowest total
                // and otherwise its distance to the lowest.
                x.Vorsprung += T[m] - alle;
                x.TiefsterGegner += tiefster;
                x.NaechsterUnten += std::max<std::int64_t>(naechsterUnten, 0);
                x.NaechsterOben += std::max<std::int64_t>(naechsterOben, 0);
                ++x.Rangzaehler[v.Rang];
                x.ImmerErster &= v.Rang == 1;
                if (!ersterGezaehlt) {
                    ersterGezaehlt = true;
                    ersterRangEins = v.Rang == 1;
                }
                const ProSitz<std::int32_t> vert =
                    MoloRangVerteilung(statistik, 96, m, i, lage.Runde, T, lage.NetzSpiel);
                // The weights are shares of 96, divided out when the key is built. With 48 on rank
                // 1 and 48 on rank 2 the sum is 144, a mean rank of 1.5.
                for (int rang = 1; rang <= 4; ++rang) x.ProjRang += std::int64_t{rang} * vert[rang];
                x.Stichnahme += StichSieger(w, live) == m;
            };
            // Half the samples (and always at the round's first card) look closely at the live trick.
            const bool tief = S.KartenGespielt == 0 || Random(100) < 51;
            for (int c = 0; c < legal.Anzahl; ++c) {
                TSpielSituation w = probe;
                TWeisSchnappschuss schnapp;
                if (!Spielen(w, r, legal.Karten[c])) continue;
                // No snapshot is taken on this path, so the balances come from the finished
                // record.
                if (exakt) {
                    EndspielSuchen(w, 36, such);
                } else {
                    // A lead the others can all duck under is taken; otherwise the rest of the
                    // trick is searched exactly, unless that search would fix the trump itself.
                    if (tief && w.AktStich.Anzahl > 0 &&
                        !(w.AktStich.Anzahl == 1 && StichErzwingen(w, r, m))) {
                        const TSpielSituation vorher = w;
                        // The limit is the end of the open trick: with 14 cards laid, two of them
                        // in the trick, it is 14 - 2 + 4 = 16.
                        EndspielSuchen(w, w.KartenGespielt - w.AktStich.Anzahl + 4, such);
                        if (vorher.Trumpf == obenabe && w.Trumpf != obenabe) w = vorher;
                    }
                    Ausspielen(w, such, gleicherSieger, tief, live, schnapp);
                }
                zaehlen(c, w, schnapp);
                // An exactly searched line belongs to its own card, because the seats might choose
                // differently after another.
                if (exakt) continue;
                // The same play with another counted card of the suit in its place counts for that
                // card too, as long as every card stays legal and every trick goes the same way.
                for (int j = 0; j < legal.Anzahl; ++j) {
                    // The other card needs a counted play-out of its own first. In the first
                    // sample a candidate can therefore serve only cards before it in the list, and
                    // later ones from the next sample on.
                    if (j == c || summe[static_cast<std::size_t>(j)].Anzahl == 0 ||
                        probe.Hand[m][legal.Karten[j]].Farbe != probe.Hand[m][legal.Karten[c]].Farbe)
                        continue;
                    TSpielSituation tausch;
                    // Carries over only the card count; the replay fills in the balances when it
                    // reaches that count.
                    TWeisSchnappschuss nachgespielt{schnapp.Karten, {}};
                    if (TauschNachspielen(probe, w, r, legal.Karten[c], legal.Karten[j], tausch, nachgespielt,
                                          lage.MitHandweis))
                        zaehlen(j, tausch, nachgespielt);
                }
            }
        }

        // The key text of each candidate: the smallest wins.
        const bool anstoss = S.AktStich.Anzahl == 0;
        const bool letzteRunde = lage.Runde >= MoloRunden;
        std::vector<std::string> schluessel(static_cast<std::size_t>(legal.Anzahl));
        for (int c = 0; c < legal.Anzahl; ++c) {
            const TSumme& x = summe[static_cast<std::size_t>(c)];
            std::string& t = schluessel[static_cast<std::size_t>(c)];
            // Z sorts behind A, B and C, so a card without a counted play-out can win only if no
            // card has one.
            if (x.Anzahl == 0) {
                t = "Z";
                continue;
            }
            const std::int64_t n = x.Anzahl;
            // Mean rank times ten, rounded: a sum of 1440 over 10 samples is 1440 / 96 / 10 = 1.5
            // and gives 15. The value 10 thus stands for a mean below 1.05.
            const std::int64_t R = static_cast<std::int64_t>(
                static_cast<double>(x.ProjRang) / 96.0 / static_cast<double>(n) * 10.0 + 0.5);
            // GP is the same mean in hundredths and separates cards that are equal in P: 41.25 and
            // 41.40 both round to 41 but give 4125 and 4140.
            const std::int64_t P = Mittel(x.EigenTotal, n), GP = Mittel(x.EigenTotal * 100, n);
            const std::int64_t W = Mittel(x.WeisBilanz, n);
            // The distance to the lowest total is capped. Up to round 12 the limit is 120; in
            // round 14 it is 480 - 420 = 60, so a mean of 100 counts as 60.
            const std::int64_t DB =
                std::min<std::int64_t>({Mittel(x.Vorsprung, n), 120, 480 - 30 * lage.Runde});
            // Turned round because small is good in the key: being first in 70 percent of the
            // samples gives 030.
            auto prozent = [&](int rang) { return 100 - Mittel(x.Rangzaehler[rang] * 100, n); };
            const std::string raenge = " R1=" + RangZahlFormatieren(prozent(1), 3) +
                                       " R2=" + RangZahlFormatieren(prozent(2), 3) +
                                       " R3=" + RangZahlFormatieren(prozent(3), 3);
            // A distance that should be large is subtracted from 99999: 40 points to the seats
            // above become 99959, which sorts before the 99969 of 30 points.
            const std::string abstaende = " PNV=" + RangZahlFormatieren(Mittel(x.ObenAbstand, n), 5) +
                                          " PNH=" + RangZahlFormatieren(99999 - Mittel(x.UntenAbstand, n), 5);
            const std::string naechste =
                " PDVM=" + RangZahlFormatieren(Mittel(x.NaechsterUnten, n), 4) +
                " PDHM=" + RangZahlFormatieren(99999 - Mittel(x.NaechsterOben, n), 5);
            const std::string pbg = " PBG=" + RangZahlFormatieren(99999 - Mittel(x.TiefsterGegner, n), 5);
            t = x.ImmerErster ? "A " : R == 10 ? "B " : "C ";
            const TKarte& karte = S.Hand[m][legal.Karten[c]];
            const bool trumpf = IstFarbe(S.Trumpf) && karte.Farbe == S.Trumpf;
            if (exakt) {
                t += "R=" + RangZahlFormatieren(R, 2) + " P=" + RangZahlFormatieren(P + 1000, 4) + raenge +
                     (letzteRunde ? "" : " DB=" + RangZahlFormatieren(DB, 4)) + abstaende + naechste + pbg;
            } else {
                // On a lead the tag outranks the numbers behind it: the trump Buur sorts last and
                // the trump Nell just before it. With a mean rank of 10 both rank like other
                // cards.
                if (anstoss)
                    t += R != 10 && trumpf && karte.Wert == Buur ? "BC "
                         : R == 10                               ? "AN "
                         : trumpf && karte.Wert == Nell          ? "BA "
                                                                 : "AN ";
                // Fields stand in order of weight, and the choice of fields does not depend on the
                // card, so the first differing digit decides. Offsets such as 1000 and 100000 lift
                // negative totals to where text order and number order agree.
                if (letzteRunde)
                    t += "R=" + RangZahlFormatieren(R, 2) + " P=" + RangZahlFormatieren(P + 1000, 4) +
                         raenge + abstaende + naechste;
                else
                    t +=
                        " R=" + RangZahlFormatieren(R, 2) + " P=" + RangZahlFormatieren(P + 1000, 5) +
                        " W=" + RangZahlFormatieren(500 - W, 3) + " DB=" + RangZahlFormatieren(DB, 4) +
                        " GP=" + RangZahlFormatieren(GP + 100000, 6) +
                        (ersterRangEins ? " PB=" + RangZahlFormatieren(99999 - Mittel(x.TiefsterGegner, n), 5)
                                        : std::string()) +
                        abstaende + pbg;
                // The last field prefers the card that took the live trick in fewer samples.
                t += " KM=" + RangZahlFormatieren(x.Stichnahme, 4);
            }
        }
        std::vector<int> gleich;
        for (int c = 0; c < legal.Anzahl; ++c) {
            // A smaller key restarts the list with that card alone; an equal key is added to it.
            if (gleich.empty() ||
                schluessel[static_cast<std::size_t>(c)] < schluessel[static_cast<std::size_t>(gleich[0])])
                gleich.assign(1, c);
            else if (schluessel[static_cast<std::size_t>(c)] ==
                     schluessel[static_cast<std::size_t>(gleich[0])])
                gleich.push_back(c);
        }
        int gewaehlt = gleich[0];
        if (gleich.size() > 1) {
            // Equal keys: 20 random play-outs each, the lowest rank sum, then the lowest total.
            std::vector<std::pair<std::int64_t, std::int64_t>> wert(gleich.size());
            // Each round draws one new sample for all tied cards, so luck of the deal hits them
            // alike.
            for (int j = 0; j < 20; ++j) {
                TSpielSituation probe;
                wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
                for (std::size_t g = 0; g < gleich.size(); ++g) {
                    TSpielSituation w = probe;
                    if (!Spielen(w, r, legal.Karten[gleich[g]])) continue;
                    ZufallsAusspielen(w, r);
                    const TWerte T = Projektion(w, r, lage, false);
                    wert[g].first += MoloRang(T, m);
                    wert[g].second += T[m];
                }
            }
            // Pairs compare by rank sum first and by own total only when the rank sums are equal.
            const auto bester = *std::min_element(wert.begin(), wert.end());
            std::vector<int> rest;
            for (std::size_t g = 0; g < gleich.size(); ++g)
                if (wert[g] == bester) rest.push_back(gleich[g]);
            if (rest.size() > 1) {
                std::vector<int> ohneTrumpf;
                for (const int c : rest)
                    if (!IstFarbe(S.Trumpf) || S.Hand[m][legal.Karten[c]].Farbe != S.Trumpf)
                        ohneTrumpf.push_back(c);
                // Trump cards drop out only if another card remains and at least one is really
                // removed.
                if (!ohneTrumpf.empty() && ohneTrumpf.size() < rest.size()) rest = ohneTrumpf;
            }
            if (rest.size() < gleich.size()) {
                gewaehlt = rest[static_cast<std::size_t>(Random(static_cast<std::int32_t>(rest.size())))];
            } else {
                // Nothing narrowed it: the cheapest way to stay out of the trick, else to take it.
                std::int64_t bestWert = std::numeric_limits<std::int64_t>::max();
                const bool vierte = S.AktStich.Anzahl == 3;
                for (const int c : gleich) {
                    const TSumme& x = summe[static_cast<std::size_t>(c)];
                    const TKarte& karte = S.Hand[m][legal.Karten[c]];
                    // Each taken trick weighs 1000, more than the card terms add, so fewer takes
                    // win first. A card that never takes adds 20 minus its points: one worth 11
                    // adds 9 and goes before an empty one with 20. A card that takes only
                    // sometimes adds its points, and 50 more as trump, so cheap plain cards go
                    // first.
                    std::int64_t v = x.Stichnahme * 1000;
                    if (x.Stichnahme == 0)
                        v += 20 - karte.Punktwert;
                    else if (vierte || x.Stichnahme == x.Anzahl)
                        v += 20 - karte.Punktwert;
                    else
                        v += karte.Punktwert + (IstFarbe(S.Trumpf) && karte.Farbe == S.Trumpf ? 50 : 0);
                    if (v < bestWert) {
                        bestWert = v;
                        gewaehlt = c;
                    }
                }
            }
        }
        wahl = legal.Karten[gewaehlt];
        // The Nell goes before the Buur of the same suit when the seat may lay it.
        const TKarte& gew = S.Hand[m][wahl];
        // A discard that is about to make its suit trump is treated like a card of an existing
        // trump suit.
        const bool machtTrumpf = S.Trumpf == obenabe && S.AktStich.Anzahl > 0 && gew.Farbe != S.AusFarbe;
        if (gew.Wert == Buur && ((IstFarbe(S.Trumpf) && gew.Farbe == S.Trumpf) || machtTrumpf)) {
            for (int c = 0; c < legal.Anzahl; ++c) {
                const TKarte& k = S.Hand[m][legal.Karten[c]];
                if (k.Farbe != gew.Farbe || k.Wert != Nell) continue;
                const auto& a = summe[static_cast<std::size_t>(c)];
                const auto& b = summe[static_cast<std::size_t>(gewaehlt)];
                // Before the exact phase a counted play-out is enough for the swap. In the exact
                // phase the Nell's mean total must stay less than 20 above the Buur's: 61 against
                // 45 swaps, 65 against 45 does not.
                if (a.Anzahl > 0 &&
                    (!exakt || Mittel(a.EigenTotal, a.Anzahl) < Mittel(b.EigenTotal, b.Anzahl) + 20))
                    wahl = legal.Karten[c];
            }
        }
    } catch (const std::exception& e) {
        // The error is reported, not passed on, and the choice made so far goes through the final
        // check.
        if (lage.Melder) lage.Melder(std::string("mmolotow: ") + e.what());
    }
    return GueltigeKarteWaehlen(legal, wahl);
}

}  // namespace duzo::players
