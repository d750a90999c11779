/*
 * Picks a card for the seat to move by drawing samples of the hidden hands and playing each legal
 * card out on the same samples. SchellenjassKarteWaehlen first tries its shortcuts (forced card,
 * sure sweep, sweep attempt), then values each card per sample: by the rule-based
 * PolitikAusspielen early in the round, by the TSchellenSuche search near its end. Both yield
 * Schellen counts per seat, which TSchellenRangVerteilung turns into cached sums of final match
 * ranks. The list filters hand back their input when nothing fits, so a non-empty list stays
 * non-empty through a chain of them. Slot 0 means no card.
 */
#include "duzo/players/schellenjass.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"

namespace duzo::players {

namespace {

constexpr int Schellen = 0;  // the penalty suit

// A card past the ninth is dropped silently; nine is a full hand, 36 cards over four seats.
void Anfuegen(TKartenListe& l, int slot) {
    if (l.Anzahl < 9) l.Karten[l.Anzahl++] = slot;
}

bool InListe(const TKartenListe& l, int slot) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (l.Karten[i] == slot) return true;
    return false;
}

// The cards of the list that pass; the input itself when none does.
template <class Passt>
TKartenListe Auswahl(const TKartenListe& l, const Passt& passt) {
    TKartenListe f = TKartenListe{};
    for (int i = 0; i < l.Anzahl; ++i)
        if (passt(l.Karten[i])) Anfuegen(f, l.Karten[i]);
    return f.Anzahl > 0 ? f : l;
}

// The slot is read in the hand of the seat to move, so a slot is only meaningful until the next
// card is played.
const TKarte& Karte(const TSpielSituation& w, int slot) {
    return w.Hand[w.AmZug][slot];
}

// Four cards make a trick, so a multiple of four means that the next card opens one: 8 played is a
// lead, 9 is not.
bool Fuehrt(const TSpielSituation& w) {
    return w.KartenGespielt % 4 == 0;
}

// What every rule of a decision shares.
struct TZug {
    // Held by reference, so the rules must outlive this object; SchellenjassKarteWaehlen keeps its
    // working copy alive for the whole decision.
    const TRegeln& R;
    // Fixed for the whole decision while w.AmZug moves on in the play-outs; the rules compare the
    // two to tell the decider from its opponents.
    int S;  // the deciding seat
};

// The suits a filter may choose from: the led suit while the seat holds it, else all; never
// Schellen in the first trick when the rule forbids it.
std::array<bool, 4> ErlaubteFarben(const TSpielSituation& w, const TRegeln& r) {
    std::array<bool, 4> f{true, true, true, true};
    if (!Fuehrt(w) && w.KartenProFarbe[w.AmZug][w.AusFarbe] > 0) {
        f = {false, false, false, false};
        f[w.AusFarbe] = true;
    }
    // This runs last, so it also clears Schellen when that is the led suit; the result may then
    // allow no suit at all, and the filters fall back to their input.
    if (w.KartenGespielt <= 3 && r.SchellenVerbotStich1) f[Schellen] = false;
    return f;
}

// An owner of 0 marks a card that has left the hands; the scans below rely on this to find the
// highest or lowest card still out.
int Halter(const TSpielSituation& w, int farbe, int rang) {
    return w.Besitzer[KartenIndex(farbe, rang)];
}

int SlotVon(const TSpielSituation& w, int farbe, int rang) {
    return w.Platz[KartenIndex(farbe, rang)];
}

// A lead counts as taking. Otherwise strength is looked up for the led suit and must beat the best
// so far; an equal value does not take.
bool Nimmt(const TSpielSituation& w, int slot) {
    return Fuehrt(w) || Karte(w, slot).Staerke[w.AusFarbe] > w.StichStaerke;
}

// The top unplayed card of each allowed suit, when the seat holds it and it takes the trick.
TKartenListe BockStecher(const TSpielSituation& w, const TRegeln& r, const TKartenListe& l, bool& gefunden) {
    const auto farben = ErlaubteFarben(w, r);
    TKartenListe f = TKartenListe{};
    for (int farbe = 0; farbe <= 3; ++farbe) {
        if (!farben[static_cast<std::size_t>(farbe)]) continue;
        // The scan stops at the first card still in a hand, whoever holds it. With ranks 8 and 7
        // gone, rank 6 decides: in the mover's hand it is added, in another hand the suit gives
        // nothing.
        for (int rang = 8; rang >= 0; --rang) {
            const int h = Halter(w, farbe, rang);
            if (h == 0) continue;
            const int slot = SlotVon(w, farbe, rang);
            // Ownership is tested before the slot is used, because the slot refers to the owner's
            // hand and would point at an unrelated card in the mover's.
            if (h == w.AmZug && InListe(l, slot) && Nimmt(w, slot)) Anfuegen(f, slot);
            break;
        }
    }
    gefunden = f.Anzahl > 0;
    return gefunden ? f : l;
}

TKartenListe BockStecher(const TSpielSituation& w, const TRegeln& r, const TKartenListe& l) {
    bool gefunden;
    return BockStecher(w, r, l, gefunden);
}

// The lowest unplayed card of each allowed suit, when the seat holds it.
TKartenListe UntersteKarten(const TSpielSituation& w, const TRegeln& r, const TKartenListe& l) {
    const auto farben = ErlaubteFarben(w, r);
    TKartenListe f = TKartenListe{};
    for (int farbe = 0; farbe <= 3; ++farbe) {
        if (!farben[static_cast<std::size_t>(farbe)]) continue;
        // Mirror image of the scan in BockStecher, but without asking whether the card takes the
        // trick.
        for (int rang = 0; rang <= 8; ++rang) {
            const int h = Halter(w, farbe, rang);
            if (h == 0) continue;
            const int slot = SlotVon(w, farbe, rang);
            if (h == w.AmZug && InListe(l, slot)) Anfuegen(f, slot);
            break;
        }
    }
    return f.Anzahl > 0 ? f : l;
}

// The low cards that stay under the others' cards of a suit; a Schelle found so goes alone.
TKartenListe UntersteKartenNeu(const TSpielSituation& w, const TZug& z, const TKartenListe& l) {
    const int x = w.AmZug;
    // Schellen start out excluded. They come back when they are led and can be followed, or when
    // the decider is flagged blank in the led suit (on a discard) or in Schellen (on a lead).
    std::array<bool, 4> farben{false, true, true, true};
    if (!Fuehrt(w) && w.KartenProFarbe[x][w.AusFarbe] > 0) {
        farben = {false, false, false, false};
        farben[w.AusFarbe] = true;
    } else if (!Fuehrt(w)) {
        farben[Schellen] = w.Blank[z.S][w.AusFarbe] != 0;
    } else {
        farben[Schellen] = w.Blank[z.S][Schellen] != 0;
    }
    if (w.KartenGespielt <= 3 && z.R.SchellenVerbotStich1) farben[Schellen] = false;
    TKartenListe f = TKartenListe{};
    for (int farbe = 0; farbe <= 3; ++farbe) {
        if (!farben[static_cast<std::size_t>(farbe)]) continue;
        for (int rang = 0; rang <= 8; ++rang) {
            const int h = Halter(w, farbe, rang);
            // A played card met on the way up ends the suit, while cards of other seats are passed
            // over. So with ranks 0 and 1 in other hands an own rank 2 is found, but with rank 0
            // already played the suit gives nothing.
            if (h == 0) break;
            if (h != x) continue;
            const int slot = SlotVon(w, farbe, rang);
            if (!InListe(l, slot)) break;
            if (farbe == Schellen) {
                // The Schelle is returned at once and alone. Suit 0 is scanned first, so no other
                // suit has been collected yet.
                TKartenListe eine = TKartenListe{};
                Anfuegen(eine, slot);
                return eine;
            }
            Anfuegen(f, slot);
            break;
        }
    }
    if (f.Anzahl > 0) return f;
    // Second choice when no suit gave a low card: cards of suits in which all seats but the
    // decider are flagged blank, or the decider itself is.
    return Auswahl(l, [&](int slot) {
        const int farbe = Karte(w, slot).Farbe;
        bool alleBlank = true;
        for (int p = 1; p <= 4; ++p) alleBlank &= p == z.S || w.Blank[p][farbe];
        return alleBlank || w.Blank[z.S][farbe];
    });
}

TKartenListe NurSchellen(const TSpielSituation& w, const TKartenListe& l) {
    return Auswahl(l, [&](int slot) { return IstSchelle(Karte(w, slot)); });
}

TKartenListe OhneSchellen(const TSpielSituation& w, const TKartenListe& l) {
    return Auswahl(l, [&](int slot) { return !IstSchelle(Karte(w, slot)); });
}

TKartenListe SchellenAbwurf(const TSpielSituation& w, const TKartenListe& l) {
    const int feld = w.AusFarbe;
    // Looking at the first card is enough to tell following from discarding if the list comes from
    // the legal cards, but it needs a list that is not empty.
    if (Karte(w, l.Karten[0]).Farbe == feld) {
        if (feld != Schellen) return OhneSchellen(w, l);
        int tiefste = l.Karten[0];
        for (int i = 1; i < l.Anzahl; ++i)
            if (Karte(w, l.Karten[i]).Staerke[Schellen] < Karte(w, tiefste).Staerke[Schellen])
                tiefste = l.Karten[i];
        TKartenListe eine = TKartenListe{};
        Anfuegen(eine, tiefste);
        return eine;
    }
    // On a discard Schellen are held back, except on a Schellen lead, where the whole list stays
    // open.
    return feld == Schellen ? l : OhneSchellen(w, l);
}

// The cards of suits whose highest unplayed card seat p does not hold.
TKartenListe FarbenOhneMeisterVon(const TSpielSituation& w, const TKartenListe& l, int p) {
    // Only the highest card still out in each suit matters. If seat p holds it, the whole suit is
    // dropped, since leading it could let p win the trick.
    return Auswahl(l, [&](int slot) {
        const int farbe = Karte(w, slot).Farbe;
        for (int rang = 8; rang >= 0; --rang) {
            const int h = Halter(w, farbe, rang);
            if (h != 0) return h != p;
        }
        return true;
    });
}

// When every card of the list takes the trick, the strongest; else 0.
int HoechsterStecher(const TSpielSituation& w, const TKartenListe& l) {
    int beste = 0;
    for (int i = 0; i < l.Anzahl; ++i) {
        const int slot = l.Karten[i];
        // A single card that stays under is enough to return 0: the seat still has a way to avoid
        // the trick, and the choice is left to the later rules.
        if (!Nimmt(w, slot)) return 0;
        if (!beste || Karte(w, slot).Staerke[w.AusFarbe] > Karte(w, beste).Staerke[w.AusFarbe]) beste = slot;
    }
    return beste;
}

bool HatSchellen(const TSpielSituation& w, int p) {
    return w.KartenProFarbe[p][Schellen] > 0;
}

bool IstSchellenBock(const TSpielSituation& w) {
    for (int rang = 8; rang >= 0; --rang) {
        const int h = Halter(w, Schellen, rang);
        if (h != 0) return h == w.AmZug;
    }
    return false;
}

// The seats with Schellen this round, and that seat when there is one.
void NehmerZaehlen(const TSpielSituation& w, int& F, int& d) {
    F = 0;
    d = 0;
    for (int p = 1; p <= 4; ++p)
        if (w.Punkte[p] > 0) {
            ++F;
            d = p;
        }
    // With two or more takers d would hold merely the last one found, so it is cleared. Callers
    // can therefore read a non-zero d as the sole taker.
    if (F != 1) d = 0;
}

int AlleSchellen(const TSpielSituation& w) {
    int n = 0;
    for (int p = 1; p <= 4; ++p) n += w.Punkte[p];
    return n;
}

// Nine penalty points end the round early, as no Schellen are left to take and the remaining cards
// cannot change the counts.
bool RundeFertig(const TSpielSituation& w) {
    return w.KartenGespielt >= 36 || AlleSchellen(w) >= 9;
}

void ZufallsRunde(TSpielSituation& w, const TRegeln& r) {
    while (!RundeFertig(w)) {
        const TKartenListe l = ErlaubteKartenStandard(w, r);
        // An empty list or a refused card ends the play-out, otherwise the loop would spin without
        // progress.
        if (l.Anzahl == 0 || !KarteSpielen(w, r, ZufallsKarte(l))) return;
    }
}

// One random play-out per card: the cards after which the seat took fewest Schellen (all nine
// counting -9), and of those the ones that did not leave it bare while another swept.
TKartenListe SchellenProbeSpiel(const TSpielSituation& w, const TRegeln& r, const TKartenListe& l) {
    const int x = w.AmZug;
    // The arrays match the nine cards a list can hold, and beste starts above any possible score.
    int zahl[9], fremdMatsch[9], beste = 1 << 20;
    for (int i = 0; i < l.Anzahl; ++i) {
        TSpielSituation k = w;
        KarteSpielen(k, r, l.Karten[i]);
        ZufallsRunde(k, r);
        zahl[i] = SchellenWertung(k.Punkte[x]);
        fremdMatsch[i] = 0;
        // Marks the play-out in which another seat took all nine and this one took none. Such a
        // zero looks good as a count but comes with the other seat's sweep.
        for (int p = 1; p <= 4; ++p) fremdMatsch[i] |= p != x && k.Punkte[p] == 9 && k.Punkte[x] == 0;
        beste = std::min(beste, zahl[i]);
    }
    TKartenListe f = TKartenListe{}, ohne = TKartenListe{};
    for (int i = 0; i < l.Anzahl; ++i) {
        if (zahl[i] != beste) continue;
        Anfuegen(f, l.Karten[i]);
        if (!fremdMatsch[i]) Anfuegen(ohne, l.Karten[i]);
    }
    // The marked cards go only if an unmarked one has the same best score; f itself has at least
    // one card whenever the list had one.
    return ohne.Anzahl > 0 ? ohne : f;
}

// The play-out's state beyond the record: the sweep share, the threat seat, the decision's trick.
struct TAusspielLage {
    int Taktik = 1;
    // The scale differs by tactic: a count out of 100 samples for tactic 2, a percentage of N for
    // tactic 1. In both, 0 tells the opponents that the sweep never worked.
    int SweepErfolge = 0;  // tactic 2: successes of the sweep attempt; tactic 1: its share q
    // Used by tactic 2 only; 0 when no seat threatens a sweep.
    int Drohung = 0;
    int EntscheidStich = 1;
    // Taken once from the real position before sampling, not updated as the play-out goes on.
    bool SEinzigerNehmer = false;
};

// Negative, so that it cannot be mistaken for a slot or for the 0 that means no card.
constexpr int AlleNeunFuerAmZug = -1;

// Rule 1 of both play-out policies: with Schellen spread (or taken by a seat other than the
// holder and the decider), a Schelle goes into the decision's trick: under it when Schellen are led.
int SchellenInDenStich(const TSpielSituation& w, const TZug& z, const TKartenListe& U, int F, int d, int h) {
    if (Fuehrt(w) || !(F > 1 || (F == 1 && d != h && d != z.S))) return 0;
    int wahl = 0;
    for (int i = 0; i < U.Anzahl; ++i) {
        const int slot = U.Karten[i];
        const TKarte& k = Karte(w, slot);
        if (!IstSchelle(k)) continue;
        // On a Schellen lead a card that would win the trick is passed over, so the strongest one
        // that still ducks is chosen. On another lead the strongest Schelle goes.
        if (w.AusFarbe == Schellen && Nimmt(w, slot)) continue;
        if (!wahl || k.Staerke[Schellen] > Karte(w, wahl).Staerke[Schellen]) wahl = slot;
    }
    return wahl;
}

int Spielen(const TSpielSituation& w, const TRegeln& r, TKartenListe U) {
    // The trial play-outs are only worth their cost with a real choice; a single remaining card
    // skips them.
    if (U.Anzahl > 1) U = SchellenProbeSpiel(w, r, U);
    return ZufallsKarte(U);
}

// The card of the seat to move in a play-out; AlleNeunFuerAmZug when it surely sweeps the rest.
int PolitikKarte(const TSpielSituation& w, const TZug& z, const TAusspielLage& a) {
    const TRegeln& r = z.R;
    const int x = w.AmZug;
    TKartenListe U = ErlaubteKartenStandard(w, r);
    if (U.Anzahl <= 1) return U.Anzahl ? U.Karten[0] : 0;
    int F, d;
    NehmerZaehlen(w, F, d);
    const bool fuehrt = Fuehrt(w);
    const int h = fuehrt ? 0 : w.StichHalter;
    const int L = w.AusFarbe;
    const bool blank = !fuehrt && w.KartenProFarbe[x][L] == 0;
    const bool imEntscheid = w.StichNr == a.EntscheidStich;
    // Whether the sole taker has already played to this trick. IstSitz comes first because d is 0
    // without a sole taker.
    const bool hatGespielt = [&] { return IstSitz(d) && w.AktStich.Karten[d].Gespielt != 0; }();
    // Narrows U through the captured reference and returns only the sweep signal or 0, so the call
    // matters even when it returns 0. A void opponent discards a Schelle here if the decider's
    // sweep never succeeded.
    const auto regel2und3 = [&](bool keinErfolg) -> int {
        if (!fuehrt && L != Schellen && blank && x != z.S && keinErfolg) U = NurSchellen(w, U);
        // The sweep signal is allowed only while no other seat has taken Schellen, which is what
        // lets PolitikAusspielen write 9 and zeros.
        if (fuehrt && (F == 0 || (F == 1 && d == x)) && ObeRestSchellenjass(w) > 0) return AlleNeunFuerAmZug;
        return 0;
    };
    // Both rules need at least two takers, when a sweep is no longer possible: duck under a
    // Schellen lead, and get rid of Schellen on another lead when void.
    const auto regel7und8 = [&]() {
        if (U.Anzahl > 1 && !fuehrt && L == Schellen && F > 1) {
            if (w.KartenProFarbe[x][Schellen] == 0) U = BockStecher(w, r, U);
            U = Auswahl(U, [&](int slot) { return !Nimmt(w, slot); });
        }
        if (U.Anzahl > 1 && !fuehrt && L != Schellen && blank && F > 1) U = NurSchellen(w, U);
    };

    if (a.Taktik != 1) {
        if (imEntscheid)
            if (const int k = SchellenInDenStich(w, z, U, F, d, h)) return k;
        if (const int k = regel2und3(a.SweepErfolge == 0)) return k;
        // The threatening seat is played as if it were after the sweep, taking with its top cards
        // whenever it has one.
        if (x == a.Drohung && x != z.S) {
            bool gefunden;
            const TKartenListe b = BockStecher(w, r, U, gefunden);
            if (gefunden) return ZufallsKarte(b);
        }
        // The decider's opponents try to win the trick while nobody, or only another seat, has
        // Schellen. Failing that they play low, and hand over a Schelle if the trick is going to
        // someone other than the sole taker.
        if (!fuehrt && L != Schellen && x != z.S && (F == 0 || (F == 1 && d != x))) {
            bool gefunden;
            U = BockStecher(w, r, U, gefunden);
            if (!gefunden) {
                U = UntersteKarten(w, r, U);
                if (U.Anzahl > 1 && IstSitz(d) && d != h) U = NurSchellen(w, U);
            }
        }
        // Schellen are held back while they might feed a sweep: nobody has any yet, or the sole
        // taker holds the trick or has still to play to it.
        if (U.Anzahl > 1 && F <= 1 && !fuehrt && L != Schellen && blank && (F == 0 || d == h || !hatGespielt))
            U = OhneSchellen(w, U);
        regel7und8();
        return Spielen(w, r, U);
    }

    // The last seat to play that must win the trick anyway does so with its strongest card and
    // keeps the lower ones.
    if (w.KartenGespielt % 4 == 3 && Karte(w, U.Karten[0]).Farbe == L)
        if (const int k = HoechsterStecher(w, U)) return k;
    if (const int k = regel2und3(a.SweepErfolge == 0)) return k;
    // This trick will give its winner Schellen, so its present holder is treated as the sole taker
    // for the rules below. Only the local F and d change, not the record.
    if (F == 0 && !fuehrt && L == Schellen) {
        F = 1;
        d = h;
    }
    // The decider alone has Schellen, so an opponent tries to win a trick and break the sweep, and
    // otherwise plays low or holds Schellen back.
    if (F == 1 && d == z.S && x != z.S) {
        bool gefunden;
        if (L == Schellen) {
            if (IstSchellenBock(w)) {
                if (HatSchellen(w, z.S)) U = SchellenAbwurf(w, U);
            } else {
                U = BockStecher(w, r, U, gefunden);
                if (!gefunden) U = SchellenAbwurf(w, U);
            }
        } else {
            U = BockStecher(w, r, U, gefunden);
            if (!gefunden) U = UntersteKartenNeu(w, z, U);
        }
        if (U.Anzahl == 1) return U.Karten[0];
    }
    // The exception needs both conditions: if the decider was the sole taker with a sweep share of
    // 60, its opponents do not aim a Schelle into the trick by this rule; at 50 they still may.
    if (imEntscheid && !(a.SEinzigerNehmer && a.SweepErfolge > 50))
        if (const int k = SchellenInDenStich(w, z, U, F, d, h)) return k;
    if (U.Anzahl > 1 && x == d && x != z.S) {
        bool gefunden;
        const TKartenListe b = BockStecher(w, r, U, gefunden);
        if (gefunden) return ZufallsKarte(b);
    }
    // Against another seat as sole taker: win with a top card if possible, else avoid leading the
    // suits that seat controls, or follow low.
    if (U.Anzahl > 1 && F == 1 && d != x) {
        bool gefunden;
        U = BockStecher(w, r, U, gefunden);
        if (!gefunden) U = fuehrt ? FarbenOhneMeisterVon(w, U, d) : UntersteKartenNeu(w, z, U);
    }
    regel7und8();
    return Spielen(w, r, U);
}

// Plays the sample to the end of the round (or until all nine are out) by the policy.
void PolitikAusspielen(TSpielSituation& w, const TZug& z, const TAusspielLage& a) {
    while (!RundeFertig(w)) {
        const int karte = PolitikKarte(w, z, a);
        if (karte == AlleNeunFuerAmZug) {
            const int x = w.AmZug;
            // The rest of the round is not played. The points are written as a complete sweep, and
            // their sum of nine would also satisfy RundeFertig.
            for (int p = 1; p <= 4; ++p) w.Punkte[p] = p == x ? 9 : 0;
            return;
        }
        // The policy may return 0 or a card the rules refuse; the first legal card then keeps the
        // play-out moving, and it gives up only if that fails too.
        if (!IstKarteErlaubt(w, z.R, karte) || !KarteSpielen(w, z.R, karte)) {
            const TKartenListe l = ErlaubteKartenStandard(w, z.R);
            if (l.Anzahl == 0 || !KarteSpielen(w, z.R, l.Karten[0])) return;
        }
    }
}

ProSitz<std::int32_t> Schellenzahlen(const TSpielSituation& w) {
    ProSitz<std::int32_t> n{};
    for (int p = 1; p <= 4; ++p) n[p] = w.Punkte[p];
    return n;
}

// Searches the rest of the round: every seat keeps the line best for its expected rank.
struct TSchellenSuche {
    const TZug& Z;
    // Shared with the evaluation of the policy play-outs, so a result rated once in the decision
    // is looked up afterwards.
    TSchellenRangVerteilung& Raenge;

    // Depth-first without pruning: each seat in turn picks the result that is best for itself, not
    // the one worst for the decider. It is called only late in the round, where few cards remain.
    ProSitz<std::int32_t> Suche(const TSpielSituation& w) {
        if (RundeFertig(w)) return Schellenzahlen(w);
        // Cards that GleicheKartenFiltern treats as alike are searched only once, which keeps the
        // tree small.
        const TKartenListe l = GleicheKartenFiltern(w, ErlaubteKartenStandard(w, Z.R));
        const int n = w.AmZug;
        ProSitz<std::int32_t> beste{};
        ProSitz<std::int32_t> besteRaenge{};
        bool gefunden = false;
        for (int i = 0; i < l.Anzahl; ++i) {
            TSpielSituation kind = w;
            if (!KarteSpielen(kind, Z.R, l.Karten[i])) continue;
            const ProSitz<std::int32_t> e = Suche(kind);
            if (l.Anzahl == 1) return e;  // a forced card needs no rating
            std::int32_t laeufe;
            const ProSitz<std::int32_t> rs = Raenge.RangSummen(e, laeufe);
            if (!gefunden || Besser(n, e, rs, beste, besteRaenge)) {
                beste = e;
                besteRaenge = rs;
                gefunden = true;
            }
        }
        // If no card could be played, the counts reached so far are the value of the position.
        return gefunden ? beste : Schellenzahlen(w);
    }

    // The seat's own rank sum, then its own count (fewer Schellen), then how far the better
    // ranked seats are ahead, then the smallest lead over the worse ranked; a coin on a full tie.
    static bool Besser(int n, const ProSitz<std::int32_t>& e, const ProSitz<std::int32_t>& rs,
                       const ProSitz<std::int32_t>& be, const ProSitz<std::int32_t>& brs) {
        if (rs[n] != brs[n]) return rs[n] < brs[n];
        if (SchellenWertung(e[n]) != SchellenWertung(be[n]))
            return SchellenWertung(e[n]) < SchellenWertung(be[n]);
        // Rank sums are better when low. With an own sum of 300 against 200, 250 and 400, vorne is
        // 100 + 50 = 150 and marge is 100. A smaller vorne wins, then a larger marge; marge keeps
        // its huge start value when nobody is worse.
        const auto abstaende = [n](const ProSitz<std::int32_t>& x, std::int64_t& vorne, std::int64_t& marge) {
            vorne = 0;
            marge = 1 << 30;
            for (int p = 1; p <= 4; ++p) {
                if (p == n) continue;
                if (x[p] < x[n]) vorne += x[n] - x[p];
                if (x[p] > x[n]) marge = std::min<std::int64_t>(marge, x[p] - x[n]);
            }
        };
        std::int64_t va, ma, vb, mb;
        abstaende(rs, va, ma);
        abstaende(brs, vb, mb);
        if (va != vb) return va < vb;
        if (ma != mb) return ma > mb;
        return Random(2) == 0;
    }
};

// The sweep attempt: how many of the sampled play-outs give the seat all nine when it takes
// with its top cards and the others duck (tactic 2: 100 samples; tactic 1: N, stopping once too
// many failed).
int SweepVersuch(TComputerWissen& wissen, const TZug& z, int taktik, int N, int& versuche) {
    const int s = z.S;
    const int proben = taktik == 1 ? N : 100;
    // The number of failures tolerated at a required share of 96 percent, rounded: N = 100 gives
    // 4, so the fifth failure stops the loop; N = 10 gives 0, so the first one does.
    const int grenze = static_cast<int>(N - 0.96L * N + 0.5L);
    int erfolge = 0, fehler = 0;
    versuche = 0;
    for (int j = 0; j < proben; ++j) {
        if (taktik == 1 && fehler > grenze) break;
        TSpielSituation w;
        wissen.WissenVerfeinern(w, 1, z.R, TWissenKontext{});
        ++versuche;
        bool fehlgeschlagen = false;
        // Runs on to card 36 even once all nine are taken, and stops early only when another seat
        // gets a Schelle.
        while (w.KartenGespielt < 36 && !fehlgeschlagen) {
            const TKartenListe U = ErlaubteKartenStandard(w, z.R);
            int karte;
            if (U.Anzahl == 1) {
                karte = U.Karten[0];
            } else if (w.AmZug == s || Fuehrt(w)) {
                // Whoever leads plays a top card, not just the decider; only opponents who follow
                // reach the ducking branch.
                karte = ZufallsKarte(BockStecher(w, z.R, U));
            } else {
                bool gefunden;
                TKartenListe b = BockStecher(w, z.R, U, gefunden);
                if (!gefunden) {
                    if (taktik == 1) {
                        b = UntersteKartenNeu(w, z, U);
                    } else {
                        b = UntersteKarten(w, z.R, U);
                        // A trick that the decider is not holding attracts Schellen, since a
                        // single one there spoils the sweep.
                        if (b.Anzahl > 1 && w.StichHalter != s) b = NurSchellen(w, b);
                    }
                }
                karte = ZufallsKarte(b);
            }
            if (!KarteSpielen(w, z.R, karte)) break;
            // The points are checked only when a trick is complete, that is when the next seat is
            // about to lead.
            if (Fuehrt(w))
                for (int p = 1; p <= 4; ++p) fehlgeschlagen |= p != s && w.Punkte[p] > 0;
        }
        if (!fehlgeschlagen && w.Punkte[s] == 9)
            ++erfolge;
        else
            ++fehler;
    }
    return erfolge;
}

// Whether one seat threatens to take all nine: then the sample is replaced by the drawn one in
// which it took most; the seat when it took all nine there, else 0.
int SchellenMatschDrohung(TSpielSituation& probe, TComputerWissen& wissen, const TZug& z) {
    int kandidat = 0, F, d;
    NehmerZaehlen(probe, F, d);
    // Two ways to become the candidate: holding a Schellen trick with a card above the Bauer
    // before anyone has taken Schellen, or being the sole taker without being on the move.
    if (F == 0 && !Fuehrt(probe) && probe.AusFarbe == Schellen && IstSitz(probe.StichHalter) &&
        probe.AktStich.Karten[probe.StichHalter].Wert > Bauer)
        kandidat = probe.StichHalter;
    else if (F == 1 && d != probe.AmZug)
        kandidat = d;
    if (!kandidat) return 0;
    // Starting below zero makes the first draw replace the sample in any case, even if the
    // candidate took nothing in it.
    int meiste = -1;
    TSpielSituation beste = probe;
    for (int i = 0; i < 30 && meiste < 9; ++i) {
        TSpielSituation gezogen;
        wissen.WissenVerfeinern(gezogen, 1, z.R, TWissenKontext{});
        TSpielSituation w = gezogen;
        RundeAusspielen(
            w, z.R,
            [&](const TSpielSituation& x) {
                // The candidate leads its highest Schelle whenever it is on lead; the other cards,
                // its own included, are random.
                if (x.AmZug == kandidat && Fuehrt(x)) {
                    for (int rang = 8; rang >= 0; --rang)
                        if (Halter(x, Schellen, rang) == kandidat) return SlotVon(x, Schellen, rang);
                }
                return ZufallsKarte(ErlaubteKartenStandard(x, z.R));
            },
            RundeFertig);
        if (w.Punkte[kandidat] > meiste) {
            meiste = w.Punkte[kandidat];
            // The position before the play-out is kept, because the caller has to play its own
            // candidate cards from there.
            beste = gezogen;
        }
    }
    probe = beste;
    return meiste == 9 ? kandidat : 0;
}

}  // namespace

const ProSitz<std::int32_t>& TSchellenRangVerteilung::RangSummen(const ProSitz<std::int32_t>& schellen,
                                                                 std::int32_t& laeufe) {
    std::int32_t schluessel = 0;
    // One base-11 digit per seat, with 10 for all nine. Counts 0, 3, 6, 0 give 3, then 39, then
    // 429; 9, 0, 0, 0 gives 13310. The counts alone suffice as key because the match state is
    // fixed for the object.
    for (int p = 1; p <= 4; ++p)
        schluessel = schluessel * 11 + (schellen[p] == 9 ? 10 : std::clamp(schellen[p], 0, 9));
    auto it = cache_.find(schluessel);
    if (it == cache_.end()) {
        ProSitz<std::int32_t> summe{}, stand{};
        for (int p = 1; p <= 4; ++p) stand[p] = lage_.MatchStand[p] + SchellenWertung(schellen[p]);
        const auto rangZaehlen = [&](const ProSitz<std::int32_t>& st) {
            for (int p = 1; p <= 4; ++p) {
                int rang = 1;
                // Only strictly lower totals push a seat down, so equal seats share the better
                // rank: 10, 10, 15, 4 rank as 2, 2, 4, 1.
                for (int q = 1; q <= 4; ++q) rang += q != p && st[q] < st[p];
                summe[p] += rang;
            }
        };
        std::int32_t n = 0;
        const TRundenErgebnisse* stat = lage_.Statistik.get();
        // Without records to draw from, or after the last round, the totals stand as they are and
        // count as one run.
        if (!stat || stat->empty() || lage_.Runde >= 12) {
            rangZaehlen(stand);
            n = 1;
        } else {
            ZufallsStartwertMerken gemerkt;
            const auto anzahl = static_cast<std::int32_t>(stat->size());
            // At a networked table every assignment of a record's scores to the seats is tried.
            static constexpr int Ordnungen[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                    {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            // Six orders times four rotations give all 24 assignments of a record to the seats.
            const int durchgaenge = lage_.NetzSpiel ? 24 : 1;
            for (int g = 0; g < durchgaenge; ++g) {
                int zuordnung[4];
                const int verschiebung = g / 6;
                const int* o = Ordnungen[g % 6];
                const int basis[4] = {0, 1 + o[0], 1 + o[1], 1 + o[2]};
                // For g = 8 the order is {1, 0, 2} and the rotation 1: basis 0, 2, 1, 3 becomes 2,
                // 4, 3, 1, so seat 1 gets the record's second score. g = 0 leaves each seat its
                // own.
                for (int i = 0; i < 4; ++i) zuordnung[i] = (basis[i] + verschiebung) % 4 + 1;
                for (int i = 1; i <= laeufe_; ++i) {
                    // Run i starts from seed i for each result and assignment, so results are
                    // compared over the same drawn rounds and not by the luck of the draw.
                    ZufallsStartwertSetzen(i);
                    ProSitz<std::int32_t> st = stand;
                    // One record is drawn for each round still to come: after round 10 there are
                    // two, for rounds 11 and 12.
                    for (int runde = lage_.Runde + 1; runde <= 12; ++runde) {
                        const TWerte& satz = (*stat)[static_cast<std::size_t>(Random(anzahl))];
                        for (int p = 1; p <= 4; ++p) st[p] += satz[zuordnung[p - 1]];
                    }
                    rangZaehlen(st);
                    ++n;
                }
            }
        }
        it = cache_.emplace(schluessel, std::make_pair(summe, n)).first;
    }
    // The number of runs depends on the match state and not on the counts, so it is the same for
    // each key of one object.
    laeufe = it->second.second;
    return it->second.first;
}

int SchellenjassKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TSchellenLage& lage) {
    // The mode is set on a copy, so the caller's rules stay as they are.
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = Schellenjass;
    const int s = S.AmZug;
    const TKartenListe legal = ErlaubteKartenStandard(S, r);
    // Returns before any sampling, so a forced card costs no random numbers; 0 means there is no
    // legal card.
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    const bool taktik1 = lage.Taktik == 1;
    const TZug z{r, s};

    bool andereHabenSchellen = false;
    for (int p = 1; p <= 4; ++p) andereHabenSchellen |= p != s && S.Punkte[p] > 0;
    const bool fuehrt = Fuehrt(S);
    // Leading while nobody else has Schellen: a sure sweep of the rest is played at once.
    if (fuehrt && !andereHabenSchellen) {
        const int karte = ObeRestSchellenjass(S, lage.Melder);
        if (karte > 0) return karte;
    }
    // Tactic 1 follows a Schellen lead by rule when the suit is nearly out.
    if (taktik1 && !fuehrt && S.AusFarbe == Schellen) {
        int blank = 0, alleBlank = 0, gespielt = 0;
        for (int p = 1; p <= 4; ++p) {
            blank += p != s && S.Blank[p][Schellen];
            alleBlank += S.Blank[p][Schellen] != 0;
        }
        for (int rang = 0; rang <= 8; ++rang) gespielt += Halter(S, Schellen, rang) == 0;
        // Counts the others flagged blank in Schellen, plus the decider if it cannot follow. At
        // exactly three, for example two others and itself, any legal card is as good.
        if (blank + (S.Hand[s][legal.Karten[0]].Farbe != Schellen ? 1 : 0) == 3) return ZufallsKarte(legal);
        if (alleBlank == 3 || gespielt == 9) return ZufallsKarte(UntersteKartenNeu(S, z, legal));
    }

    TComputerWissen wissen;
    wissen.WissenErstellen(S, s, 1, r, TWissenKontext{});
    // At least one sample, as N is a divisor further down.
    const int N = std::max(1, lage.Stichproben);
    TAusspielLage a;
    a.Taktik = lage.Taktik;
    a.EntscheidStich = S.StichNr;
    {
        int F, d;
        NehmerZaehlen(S, F, d);
        a.SEinzigerNehmer = F == 1 && d == s;
    }
    int sweepErfolge = 0;
    // Once another seat has a Schelle no sweep is possible, so the attempt is skipped and both
    // success values stay 0.
    if (!andereHabenSchellen) {
        int versuche = 0;
        sweepErfolge = SweepVersuch(wissen, z, lage.Taktik, N, versuche);
        if (taktik1) {
            // Divides by N and not by the attempts made, so an attempt broken off early counts the
            // rest as failures. 48 of 50 gives 96; 199 of 200 already rounds to 100.
            const int q = versuche ? static_cast<int>(100.0L * sweepErfolge / N + 0.5L) : 0;
            a.SweepErfolge = q;
            bool gefunden;
            const TKartenListe b = BockStecher(S, r, legal, gefunden);
            if (q == 100 && gefunden) return ZufallsKarte(b);
        } else {
            a.SweepErfolge = sweepErfolge;
            // From 90 of 100 successes the sweep is played for directly, with the top Schelle
            // first if there is one. The list falls back to all legal cards without a top card,
            // and then the last Schelle in it is taken.
            if (sweepErfolge >= 90) {
                const TKartenListe b = BockStecher(S, r, legal);
                int letzte = 0;
                for (int i = 0; i < b.Anzahl; ++i)
                    if (S.Hand[s][b.Karten[i]].Farbe == Schellen) letzte = b.Karten[i];
                return letzte ? letzte : ZufallsKarte(b);
            }
        }
    }

    struct TWertung {
        long long Raenge = 0, Eigene = 0;
        int FremdMatsch = 0;
    };
    TWertung wertung[9] = {};
    TSchellenRangVerteilung raenge(lage);
    TSchellenSuche suche{z, raenge};
    std::int32_t laeufe = 1;
    for (int j = 0; j < N; ++j) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        // May exchange the sample for one that favours the threatening seat. This holds for both
        // tactics; only the seat number is withheld from tactic 1.
        const int drohung = SchellenMatschDrohung(probe, wissen, z);
        a.Drohung = taktik1 ? 0 : drohung;
        for (int c = 0; c < legal.Anzahl; ++c) {
            // A fresh copy per card: all cards are judged on the same deal, so their scores differ
            // by the play and not by the hands.
            TSpielSituation w = probe;
            if (!KarteSpielen(w, r, legal.Karten[c])) continue;
            ProSitz<std::int32_t> n{};
            // Counted after the candidate card. With 23 cards on the table before it the policy
            // still plays; with 24 the search takes over and has 11 cards left.
            if (w.KartenGespielt <= 24) {
                PolitikAusspielen(w, z, a);
                n = Schellenzahlen(w);
            } else {
                n = suche.Suche(w);
            }
            TWertung& x = wertung[c];
            x.Eigene += SchellenWertung(n[s]);
            for (int p = 1; p <= 4; ++p) x.FremdMatsch += p != s && n[p] == 9;
            x.Raenge += raenge.RangSummen(n, laeufe)[s];
        }
    }
    // The decider's mean final rank in hundredths, cut to a whole number: a rank sum of 117 over
    // 50 samples with one run each gives 234. Cutting lets nearly equal cards tie and the next
    // criterion decide.
    const auto punkte = [&](const TWertung& x) {
        return static_cast<long long>(100.0L * x.Raenge / laeufe / N);
    };
    int wahl = 0;
    for (int c = 1; c < legal.Anzahl; ++c) {
        const TWertung &x = wertung[c], &b = wertung[wahl];
        const auto a1 = std::make_tuple(punkte(x), x.Eigene, x.FremdMatsch);
        const auto b1 = std::make_tuple(punkte(b), b.Eigene, b.FremdMatsch);
        // Lower is better in order of mean rank, own Schellen score and sweeps by others. On a
        // full tie the earlier card stays, except that tactic 1 moves on to a Schelle.
        if (a1 < b1 || (a1 == b1 && taktik1 && S.Hand[s][legal.Karten[c]].Farbe == Schellen)) wahl = c;
    }
    int karte = legal.Karten[wahl];

    // Tactic 2 follows under the trick with the strongest card of the suit that costs no more.
    if (!taktik1 && sweepErfolge < 50 && !fuehrt && !Nimmt(S, karte)) {
        int F, d;
        NehmerZaehlen(S, F, d);
        if (F > 1 || S.StichNr <= 3) {
            for (int c = 0; c < legal.Anzahl; ++c) {
                const int slot = legal.Karten[c];
                const int farbe = S.Hand[s][karte].Farbe;
                if (slot == karte || S.Hand[s][slot].Farbe != farbe || Nimmt(S, slot)) continue;
                // A difference of up to 2 counts as equal, that is 0.02 of a rank. It is measured
                // against the current choice.
                if (std::abs(punkte(wertung[c]) - punkte(wertung[wahl])) > 2) continue;
                if (S.Hand[s][slot].Staerke[farbe] <= S.Hand[s][karte].Staerke[farbe]) continue;
                karte = slot;
                // Moves together with karte, so the next candidate is compared with the card just
                // taken over and not with the first choice.
                wahl = c;
            }
        }
    }
    return karte;
}

}  // namespace duzo::players
