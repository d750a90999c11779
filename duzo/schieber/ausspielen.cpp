/*
 * Plays sampled deals to their end and turns the results into points, chances and match decisions.
 * The random play-out picks a card for the seat to move, and two shortcuts spare it work: one
 * books a forced last trick directly, the other plays out a rest in which one team should take
 * every trick. Helpers find ruffs, discards and side-suit masters for that second shortcut. The
 * functions change the record passed in and share one random generator, so the number of draws is
 * part of their behaviour.
 */
#include "duzo/schieber/ausspielen.h"

#include <bit>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/meisterkarten.h"
#include "duzo/schieber/schlankesspiel.h"
#include "duzo/schieber/vorausspielen.h"

namespace duzo::schieber {

// Books the ninth trick without playing it card by card. All checks come before the first write or
// draw, so after false the caller can go on with ordinary play from the same record. After true
// only the points and KartenGespielt have changed; hands and trick fields keep their old state.
bool LetztenStichAbschliessen(TSpielSituation& s, const TRegeln& r) {
    if (s.KartenGespielt != 32 || s.StichNr != 9 || s.AktStich.Anzahl != 0 || !IstSitz(s.AmZug) ||
        r.Modus != AlveraSchieber || r.CoiffeurArt != Kein)
        return false;
    // Each seat's last card, found before anything is changed.
    const TKarte* karte[5] = {};
    for (int sitz = 1; sitz <= 4; ++sitz) {
        for (const TKarte& k : s.Hand[sitz]) {
            if (k.Gespielt) continue;
            // A second unplayed card in a hand means the record does not fit a last trick.
            if (karte[sitz] || !IstGueltigeKarte(k)) return false;
            karte[sitz] = &k;
        }
        if (!karte[sitz]) return false;
    }
    const int fuehrt = s.AmZug;
    const int aus = karte[fuehrt]->Farbe;
    // The rule admits a last card only when the seat shows no card of the led suit besides it.
    for (int sitz = 1; sitz <= 4; ++sitz)
        if (karte[sitz]->Farbe != aus && s.KartenProFarbe[sitz][aus] > 0) return false;
    // As the card play holds a trick: the lead, then only a strictly stronger card.
    int halter = fuehrt, staerke = karte[fuehrt]->Staerke[aus], P = 0;
    for (int schritt = 0, sitz = fuehrt; schritt < 4; ++schritt, sitz = NaechsterSpieler(sitz)) {
        // Keeps the generator in step with the ordinary play-out, which also draws once for a
        // forced card.
        Random(1);  // the forced card's draw
        const TKarte& k = *karte[sitz];
        P += k.Punktwert;
        if (schritt > 0 && k.Staerke[aus] > staerke) {
            staerke = k.Staerke[aus];
            halter = sitz;
        }
    }
    const int F = r.Bewertung(s.Trumpf);
    // The 5 is the bonus for the last trick. Example: P = 20 and F = 2 give V = 50, and both
    // partners are credited with the full 50 because each seat carries its team's total.
    int V = F * (P + 5);
    if (MatschPruefen(s, halter)) V += F * r.MatchBonus;
    s.Punkte[halter] += V;
    s.Punkte[PartnerSitz(halter)] += V;
    s.KartenGespielt = 36;
    return true;
}

TKartenListe ZufallsSpielFilter(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln) {
    if (l.Anzahl == 0 || !IstSitz(s.AmZug)) return l;
    TKartenListe r;
    // The slim filter fills r only when it can handle the position; on false the full play-outs
    // decide.
    if (SchlankerZufallsSpielFilter(s, l, regeln, r)) return r;
    return ZufallsSpielFilterVoll(s, l, regeln);
}

// Plays each candidate once to the end of the round and keeps those with the most points for the
// seat to move, ties included. One random play-out per card makes this a rough filter, not an
// estimate. If a candidate cannot be played, the whole list comes back unfiltered.
TKartenListe ZufallsSpielFilterVoll(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln) {
    const int a = s.AmZug;
    if (l.Anzahl == 0 || !IstSitz(a)) return l;
    int punkte[10] = {};
    int best = -2147483647;
    TSpielSituation w;
    for (int i = 0; i < l.Anzahl; ++i) {
        w = s;
        if (!KarteSpielenTrumpfspiel(w, regeln, l.Karten[i])) return l;
        while (w.KartenGespielt < 36) {
            if (LetztenStichAbschliessen(w, regeln)) break;
            const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(w);
            if (!erlaubt) break;
            int slot;
            // Clearing the lowest set bit leaves something only if several cards are legal. Bit 0
            // stands for slot 1: the mask 100 in binary has one bit, two trailing zeros, and so
            // gives slot 3.
            if (erlaubt & (erlaubt - 1)) {
                const TKartenListe legal = AusspielFilterKette(w, ListeAusMaske(erlaubt));
                slot = legal.Karten[Random(legal.Anzahl)];
            } else {
                Random(1);  // a forced card draws as well, so the samples' sequence stays as it was
                slot = std::countr_zero(erlaubt) + 1;
            }
            KarteSpielenTrumpfspiel(w, regeln, slot, erlaubt);
        }
        punkte[l.Karten[i]] = w.Punkte[a];
        best = w.Punkte[a] > best ? w.Punkte[a] : best;
    }
    return ListeFiltern(l, [&](int slot) { return punkte[slot] == best; });
}

// Returns the holder of an outstanding trump that beats the current trick, with its slot, or -1
// for both. The search runs by card value from As downwards, not by trump strength, so an As that
// is strong enough is found before the Buur.
int HoechsterStechTrumpf(const TSpielSituation& s, int& slot) {
    slot = -1;
    if (!IstFarbe(s.Trumpf)) return -1;
    for (int w = As; w >= Wert6; --w) {
        const int i = KartenIndex(s.Trumpf, w);
        const int h = s.Besitzer[i];
        if (h && KartenStaerke(s, i, s.Trumpf) > s.StichStaerke) {
            slot = s.Platz[i];
            return h;
        }
    }
    return -1;
}

// Falls back to the first card when the list has no trump, and to 0 when it is empty.
int ErsterTrumpfKarte(const TSpielSituation& s, const TKartenListe& l) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (IstTrumpfKarte(s, ZugKarte(s, l.Karten[i]))) return l.Karten[i];
    return l.Anzahl > 0 ? l.Karten[0] : 0;
}

// Picks a random discard in three stages: side cards not marked in aus, then the lowest card of
// each side suit whether marked or not, then the whole list, which by then holds only trumps. An
// empty list gives 0 without a draw.
int ZufallsNebenKarte(const TSpielSituation& s, const TKartenListe& l, const bool (&aus)[10]) {
    TKartenListe k = ListeFiltern(l, [&](int c) { return !IstTrumpfKarte(s, ZugKarte(s, c)) && !aus[c]; });
    if (k.Anzahl == 0) {
        int tiefste[4] = {};
        for (int i = 0; i < l.Anzahl; ++i) {
            const TKarte& karte = ZugKarte(s, l.Karten[i]);
            if (IstTrumpfKarte(s, karte)) continue;
            int& t = tiefste[karte.Farbe];
            if (!t || karte.Wert < ZugKarte(s, t).Wert) t = l.Karten[i];
        }
        k = ListeFiltern(l, [&](int c) {
            // A suit without a card keeps 0 in tiefste, which matches no slot because slots start
            // at 1.
            return c == tiefste[0] || c == tiefste[1] || c == tiefste[2] || c == tiefste[3];
        });
    }
    if (k.Anzahl == 0) k = l;
    return k.Anzahl > 0 ? k.Karten[Random(k.Anzahl)] : 0;
}

// Counts, per side suit, the unbroken run of highest outstanding cards in one hand. Example: As
// with seat 3, Koenig played, the next two with seat 3 and the one below with seat 1 gives seat 3
// a run of 3. Played cards have no owner and do not break a run.
TMasterLaeufe MasterLaeufe(const TSpielSituation& s) {
    TMasterLaeufe m{};
    for (int f = 0; f < 4; ++f) {
        if (f == s.Trumpf) continue;
        int halter = 0;
        for (int w = As; w >= Wert6; --w) {
            const int i = KartenIndex(f, w);
            const int h = s.Besitzer[i];
            if (!h) continue;
            if (halter && h != halter) break;
            halter = h;
            if (IstSlot(s.Platz[i])) KarteZuListe(m.Slots[h], s.Platz[i]);
            ++m.Anzahl[h];
        }
    }
    return m;
}

namespace {

// Plays one card of the seat to move; false when the record could not play.
bool Legen(TSpielSituation& s, const TRegeln& r, int slot) {
    return KarteSpielenTrumpfspiel(s, r, slot);
}

// Needs a non-empty list, since the fallback reads its first card.
int ErsteNichtTrumpf(const TSpielSituation& s, const TKartenListe& l) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (!IstTrumpfKarte(s, ZugKarte(s, l.Karten[i]))) return l.Karten[i];
    return l.Karten[0];
}

// One team has no trump and the other can take every trick: the leaders play side suits first,
// the later seats trump.
bool ZuEndeStechen(TSpielSituation& s, const TRegeln& r) {
    while (s.KartenGespielt < 36) {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl == 0) return false;
        int slot = l.Karten[0];
        // Partners sit two places apart, so each team has one seat among the first two and one
        // among the last two. Whichever team holds the trumps can therefore save them early in the
        // trick and ruff late.
        if (l.Anzahl > 1) slot = s.KartenGespielt % 4 < 2 ? ErsteNichtTrumpf(s, l) : ErsterTrumpfKarte(s, l);
        if (!Legen(s, r, slot)) return false;
    }
    return true;
}

// The trumping team T holds enough trumps and side masters to take every trick.
bool MitMasternZuEnde(TSpielSituation& s, const TRegeln& r, int teamT) {
    const bool keine[10] = {};
    if (TeamVonSpieler(s.AmZug) != teamT) {
        // The other team leads this trick.
        TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl == 0 || !Legen(s, r, l.Karten[0])) return false;
        const int zweiter = s.AmZug;
        int wSlot = -1;
        const int w = HoechsterStechTrumpf(s, wSlot);
        l = ErlaubteKartenTrumpfspiel(s);
        bool trumpfGelegt = false;
        int slot;
        // The second seat ruffs if it holds the trump found. If its partner holds it, the second
        // seat discards and spares its own masters for later leads.
        if (w == zweiter) {
            slot = wSlot;
        } else if (w == PartnerSitz(zweiter)) {
            bool eigene[10] = {};
            const TMasterLaeufe m = MasterLaeufe(s);
            for (int i = 0; i < m.Slots[zweiter].Anzahl; ++i) eigene[m.Slots[zweiter].Karten[i]] = true;
            slot = ZufallsNebenKarte(s, l, eigene);
        } else {
            slot = ErsterTrumpfKarte(s, l);
            trumpfGelegt = IstSlot(slot) && IstTrumpfKarte(s, ZugKarte(s, slot));
        }
        if (!Legen(s, r, slot)) return false;
        l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl == 0 || !Legen(s, r, l.Karten[0])) return false;
        const int vierter = s.AmZug;
        l = ErlaubteKartenTrumpfspiel(s);
        // No second trump is spent when the partner already holds the trick or the second seat has
        // laid one. Otherwise wSlot is still valid for the fourth seat, which has not played since
        // the search.
        if (s.StichHalter == PartnerSitz(vierter) || trumpfGelegt)
            slot = ZufallsNebenKarte(s, l, keine);
        else
            slot = w == vierter ? wSlot : ErsterTrumpfKarte(s, l);
        if (!Legen(s, r, slot)) return false;
    }
    // From here the trumping team is expected to lead each trick. A master lead lets the partner
    // discard; any other lead is to be ruffed by the partner in third seat. The loop does not
    // check who won, so TrumpfRestAusspielen compares the points afterwards.
    while (s.KartenGespielt < 36) {
        TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        bool master = false;
        const TKartenListe m = EigeneMasterFilter(s, l, master);
        const int slot = master ? m.Karten[Random(m.Anzahl)] : ZufallsNebenKarte(s, l, keine);
        if (!Legen(s, r, slot)) return false;
        l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl == 0 || !Legen(s, r, l.Karten[0])) return false;
        l = ErlaubteKartenTrumpfspiel(s);
        if (!Legen(s, r, master ? ZufallsNebenKarte(s, l, keine) : ErsterTrumpfKarte(s, l))) return false;
        l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl == 0 || !Legen(s, r, l.Karten[0])) return false;
    }
    return true;
}

}  // namespace

// Leaves the record either played to 36 cards or with the cards it had. It starts only between
// tricks, with a suit as trump and at least two tricks to go.
void TrumpfRestAusspielen(TSpielSituation& s, const TRegeln& regeln) {
    const int T = s.Trumpf;
    if (!IstFarbe(T) || s.KartenGespielt > 28 || s.KartenGespielt % 4 != 0 || !IstSitz(s.AmZug)) return;
    const int team = TeamVonSpieler(s.AmZug);
    const int sitzA = team == 1 ? 1 : 2;
    const int eigeneVorher = s.Punkte[sitzA], andereVorher = s.Punkte[3 - sitzA];
    int truempfe[3] = {};
    for (int sitz = 1; sitz <= 4; ++sitz)
        truempfe[TeamVonSpieler(sitz)] += s.KartenProFarbe[sitz][T] + s.HatBuur[sitz];
    // Tricks still to play: after 20 cards StichNr is 6, which leaves 4.
    const int k = 10 - s.StichNr;
    // Decided before the record is copied: at most trick boundaries neither shortcut applies.
    int teamT = 0;  // 0: the trumps alone take every trick; else the team that plays its masters
    if ((truempfe[1] == 0 && truempfe[2] >= k) || (truempfe[2] == 0 && truempfe[1] >= k)) {
        teamT = 0;
    } else if ((truempfe[1] == 0) != (truempfe[2] == 0)) {
        teamT = truempfe[1] > 0 ? 1 : 2;
        const TMasterLaeufe m = MasterLaeufe(s);
        // Masters count only for seats that have a trump or are on lead now. Example with k = 4:
        // two trumps and two such masters are enough, while two trumps and one master end the
        // attempt.
        int n = truempfe[teamT];
        for (int sitz = 1; sitz <= 4; ++sitz)
            if (TeamVonSpieler(sitz) == teamT &&
                (s.KartenProFarbe[sitz][T] + s.HatBuur[sitz] > 0 || sitz == s.AmZug))
                n += m.Anzahl[sitz];
        if (n < k) return;
    } else {
        return;
    }
    const TSpielSituation kopie = s;
    const bool gespielt = teamT == 0 ? ZuEndeStechen(s, regeln) : MitMasternZuEnde(s, regeln, teamT);
    // A play that broke off midway is undone as a whole. Random draws made meanwhile are not taken
    // back.
    if (!gespielt && s.KartenGespielt != kopie.KartenGespielt) {
        s = kopie;
        return;
    }
    // Points for both teams show that one team did not take every trick, so the shortcut does not
    // hold and the position is restored.
    if (s.Punkte[sitzA] != eigeneVorher && s.Punkte[3 - sitzA] != andereVorher) s = kopie;
}

void WeisZuPunkten(TSpielSituation& s, int sitz, const TRegeln& regeln) {
    if (!IstSitz(sitz)) return;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(s, regeln, false, regeln.VierlingeExtra, punkte, true, schluessel);
    // Both partners get the points, as Punkte carries team totals per seat; what other seats show
    // is not booked here.
    if (punkte[sitz] > 0) {
        s.Punkte[sitz] += punkte[sitz];
        s.Punkte[PartnerSitz(sitz)] += punkte[sitz];
    }
}

void MatchEndePruefen(const TSpielSituation& w, int ich, int naechster, const ProSitz<std::int32_t>& stand,
                      const TMatchZiel& ziel, int& matchEnde) {
    // A decision once made stays, and a new one is taken only between tricks.
    if (matchEnde != 0 || w.KartenGespielt % 4 != 0 || !IstSitz(ich) || !IstSitz(naechster)) return;
    if (ziel.ZielrundenAktiv) {
        if (ziel.Runde != ziel.Zielrunden || w.KartenGespielt < 36) return;
        const int meine = stand[ich] + w.Punkte[ich], andere = stand[naechster] + w.Punkte[naechster];
        // Equal totals after the last target round leave matchEnde at 0.
        if (meine != andere) matchEnde = meine > andere ? ich : naechster;
        return;
    }
    if (stand[naechster] + w.Punkte[naechster] >= ziel.Zielpunkte) matchEnde = naechster;
    // Checked last so that ich wins if both have reached the target: with 1000 to reach and 1010
    // each, the result is ich.
    if (stand[ich] + w.Punkte[ich] >= ziel.Zielpunkte) matchEnde = ich;
}

// Trump is left out; in a mode without a trump suit all four suits count.
int BockZaehlen(const TSpielSituation& s, int sitz) {
    int n = 0;
    for (int f = 0; f < 4; ++f)
        if (f != s.Trumpf) n += SichereSticheZaehlen(FarbBesitzer(s, f), sitz);
    return n;
}

void ErgebnisEintragen(int sitz, int chance, int p, int q, ProSitz<std::int32_t>& chancen,
                       ProSitz<std::int32_t>& punkte) {
    for (int x = 1; x <= 4; ++x) {
        const bool eigen = TeamVonSpieler(x) == TeamVonSpieler(sitz);
        // Chances are in thousandths and add up to 1000 between the teams: 700 for one leaves 300
        // for the other.
        chancen[x] = eigen ? chance : 1000 - chance;
        punkte[x] = eigen ? p : q;
    }
}

}  // namespace duzo::schieber
