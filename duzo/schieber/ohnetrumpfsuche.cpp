/*
 * Picks the card of the seat to move when no trump can interfere: in obenabe, undenufe and both
 * slaloms, and in a trump round whose trumps are gone. KarteWaehlen tries the answers that need no
 * samples first; otherwise Simulieren draws possible deals, SpielAus plays the candidates out in
 * them, and Auswaehlen hands the averaged tallies to the slalom or obenabe rules. The free
 * functions supply the moves of those play-outs and read the holders of the hidden cards from the
 * situation they are given, so what they know depends on the sample or view passed in. The
 * tallies, the card counts and the four working situations belong to the object and are
 * overwritten by the next search, so one object can run one search at a time.
 */
#include "duzo/schieber/ohnetrumpfsuche.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/inidatei.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/ausspielen.h"
#include "duzo/schieber/endsuche.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/meisterkarten.h"
#include "duzo/schieber/obenaberegeln.h"
#include "duzo/schieber/schlankesspiel.h"
#include "duzo/schieber/simulationstabellen.h"
#include "duzo/schieber/slalomregeln.h"
#include "duzo/schieber/stellungspruefung.h"
#include "duzo/schieber/vorausspielen.h"

namespace duzo::schieber {

namespace {

// Upper limit for the samples of a decision and also the fixed number drawn for the partner's sure
// cards. The caller can only lower the first: a MaxStichproben of 2000 gives 500 samples, one of
// 100 gives 100.
constexpr int kProben = 500;

bool IstOhneTrumpf(byte t) {
    return t == obenabe || t == undenufe || t == obeslalom || t == undeslalom;
}

}  // namespace

// In a slalom the answer belongs to the current trick, so it must be asked again after a trick
// ends and not kept. The default also covers a suit trump, which is right here once the trumps are
// gone and the highest card of the led suit wins.
bool ObenStichtJetzt(const TSpielSituation& s) {
    switch (s.Trumpf) {
        case undenufe:
            return false;
        case obeslalom:
        case undeslalom:
            return IstObeStichImSlalom(s);
        default:
            return true;
    }
}

// Played cards have holder 0 and are passed over, so the result is the strongest rank still held
// by anybody. With ranks 8 and 7 played, top-down gives 6. The −1 means the whole suit has been
// played and must not be used to form a card index.
int SpitzenWert(const TSpielSituation& s, int farbe, bool oben) {
    for (int i = 0; i < 9; ++i) {
        const int w = oben ? 8 - i : i;
        if (s.Besitzer[KartenIndex(farbe, w)] != 0) return w;
    }
    return -1;
}

// Gives at most one card per suit: with the two highest ranks in one hand only the higher is
// listed. The hand is searched without regard to the led suit, so a caller that is not simply
// leading has to intersect the result with its legal cards.
TKartenListe OhneTrumpfBockKarten(const TSpielSituation& s) {
    const bool oben = ObenStichtJetzt(s);
    const int p = s.AmZug;
    TKartenListe r{};
    int spitze[4] = {-2, -2, -2, -2};  // −2: not looked up yet
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = s.Hand[p][slot];
        if (k.Gespielt || !IstFarbe(k.Farbe)) continue;
        int& w = spitze[k.Farbe];
        if (w == -2) w = SpitzenWert(s, k.Farbe, oben);
        if (w == k.Wert) r.Karten[r.Anzahl++] = slot;
    }
    return r;
}

// Looks only at cards still held, on the winning side of the lead. Top-down with rank 6 led and 7
// played, the lead stands if 8 is in the leader's own hand and falls if another seat holds it. A
// lead that has already been beaten fails at the StichHalter test.
bool AusspielIstBock(const TSpielSituation& s) {
    const int a = s.AktStich.Ausspieler;
    if (SitzFuehrt(s) || !IstSitz(a) || s.StichHalter != a || !IstFarbe(s.AusFarbe)) return false;
    const TKarte& aus = s.AktStich.Karten[a];
    const bool oben = ObenStichtJetzt(s);
    for (int w = 0; w < 9; ++w) {
        if (oben ? w <= aus.Wert : w >= aus.Wert) continue;
        const int b = s.Besitzer[KartenIndex(aus.Farbe, w)];
        if (b != 0 && b != a) return false;
    }
    return true;
}

// Fewest points and lowest strength are found separately, so a suit may keep two cards. Of cards
// with 10 points at strength 1, 0 points at strength 3 and 4 points at strength 5, the first two
// stay and the third goes. The minima come from the given list, not from the whole hand.
TKartenListe BilligsteKarteProFarbe(const TSpielSituation& s, const TKartenListe& l) {
    int punkte[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, staerke[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = ZugKarte(s, l.Karten[i]);
        if (!IstFarbe(k.Farbe)) continue;
        punkte[k.Farbe] = std::min(punkte[k.Farbe], static_cast<int>(k.Punktwert));
        staerke[k.Farbe] = std::min(staerke[k.Farbe], static_cast<int>(k.Staerke[k.Farbe]));
    }
    return OderEingabe(ListeFiltern(l,
                                    [&](int slot) {
                                        const TKarte& k = ZugKarte(s, slot);
                                        return IstFarbe(k.Farbe) && (k.Punktwert == punkte[k.Farbe] ||
                                                                     k.Staerke[k.Farbe] == staerke[k.Farbe]);
                                    }),
                       l);
}

// Applies only when the third seat follows suit; the first card of the list stands for the rest.
// The result does not promise a winner: when no card meets the test the input comes back, and
// OhneTrumpfZug then reduces it to the cheapest cards.
TKartenListe DritteHandSpielen(const TSpielSituation& s, const TKartenListe& l) {
    const int f = s.AusFarbe;
    if (l.Anzahl <= 1 || s.KartenGespielt % 4 != 2 || !IstFarbe(f) || ZugKarte(s, l.Karten[0]).Farbe != f)
        return l;
    const bool oben = ObenStichtJetzt(s);
    const int p = s.AmZug, letzter = NaechsterSpieler(p);
    if (!s.Blank[letzter][f]) {
        // The last seat's best card of the suit: the seat keeps what lies beyond it.
        int grenze = -1;
        // Stops at the last seat's strongest card. If it holds none although it is not marked
        // blank, grenze stays −1 and the filter lets the whole list through. With its best card at
        // rank 5, top-down keeps ranks 6 to 8 and bottom-up keeps 0 to 4.
        for (int i = 0; i < 9 && grenze < 0; ++i) {
            const int w = oben ? 8 - i : i;
            if (s.Besitzer[KartenIndex(f, w)] == letzter) grenze = w;
        }
        return OderEingabe(ListeFiltern(l,
                                        [&](int slot) {
                                            const int w = ZugKarte(s, slot).Wert;
                                            return grenze < 0 || (oben ? w > grenze : w < grenze);
                                        }),
                           l);
    }
    // The last seat cannot follow: any winner takes the trick, so the run at the winning end is
    // kept for later tricks where the seat can.
    bool imLauf[9] = {};
    // Played ranks do not break the run, a card of another seat does. Top-down with 8 played, 7
    // and 6 own, 5 elsewhere and 4 own, the run is 7 and 6; if the 4 beats the trick it is spent
    // and the run is saved.
    for (int i = 0; i < 9; ++i) {
        const int w = oben ? 8 - i : i;
        const int b = s.Besitzer[KartenIndex(f, w)];
        if (b == 0) continue;
        if (b != p) break;
        imLauf[w] = true;
    }
    const TKartenListe schlagen =
        ListeFiltern(l, [&](int slot) { return SchlaegtStich(s, ZugKarte(s, slot)); });
    // The order of preference reads from the inside out: winners outside the run, then any winner,
    // then the unchanged list.
    return OderEingabe(
        OderEingabe(ListeFiltern(schlagen, [&](int slot) { return !imLauf[ZugKarte(s, slot).Wert]; }),
                    schlagen),
        l);
}

// A single card is returned without a test and leaves the flag false. That does no harm in
// OhneTrumpfZug, where the cheapest-card filter gives the same single card back.
TKartenListe VierteHandUebernehmen(const TSpielSituation& s, const TKartenListe& l, bool& gefunden) {
    gefunden = false;
    if (l.Anzahl <= 1) return l;
    const TKartenListe r = ListeFiltern(l, [&](int slot) { return SchlaegtStich(s, ZugKarte(s, slot)); });
    gefunden = r.Anzahl > 0;
    return OderEingabe(r, l);
}

// Narrows the list by simple rules and leaves the final pick to the caller. Leading, the order is
// own top cards, then a suit whose top card the partner holds, then PartnerNichtBlankFilter.
// Following, what matters is who holds the trick and how many seats are still to play.
TKartenListe OhneTrumpfZug(const TSpielSituation& s, const TKartenListe& l, int partnerBockProzent) {
    if (l.Anzahl <= 1) return l;
    const int p = s.AmZug;
    const int partner = PartnerSitz(p);
    if (SitzFuehrt(s)) {
        // The top cards come from the whole hand, so they are cut down to the list; otherwise a
        // card already ruled out could come back.
        const TKartenListe bock =
            ListeFiltern(OhneTrumpfBockKarten(s), [&](int slot) { return InListe(l, slot); });
        if (bock.Anzahl > 0) return bock;
        // Play to the partner's top card: always when it was shown, else now and then (one draw
        // for the whole lead, drawn only when a hidden top card of the partner is in question).
        const bool oben = ObenStichtJetzt(s);
        // −1 means not drawn yet, 0 and 1 are the outcome. With 50 per cent, draws 0 to 49 dare
        // the lead and 50 to 99 do not. Because the outcome is kept, hidden top cards in two suits
        // are both trusted or both ignored.
        int gewagt = -1;
        int spitze[4] = {-2, -2, -2, -2};  // −2: not looked up yet
        const TKartenListe zumPartner = ListeFiltern(l, [&](int slot) {
            const int f = ZugKarte(s, slot).Farbe;
            if (IstFarbe(f) && spitze[f] == -2) spitze[f] = SpitzenWert(s, f, oben);
            const int w = IstFarbe(f) ? spitze[f] : SpitzenWert(s, f, oben);
            if (w < 0 || s.Besitzer[KartenIndex(f, w)] != partner) return false;
            const int pl = s.Platz[KartenIndex(f, w)];
            if (IstSlot(pl) && s.Hand[partner][pl].Gezeigt) return true;
            if (gewagt < 0) gewagt = static_cast<int>(Random(100)) < partnerBockProzent;
            return gewagt == 1;
        });
        if (zumPartner.Anzahl > 0) return zumPartner;
        return PartnerNichtBlankFilter(s, l);
    }
    // On the partner's trick every card stays open: the samples decide what to give.
    if (s.StichHalter == partner) return l;
    TKartenListe r = l;
    // Nobody can take the opponent's led card: keep only the cheap cards of each suit.
    if (AusspielIstBock(s)) r = BilligsteKarteProFarbe(s, r);
    // With 5 cards played, 5 % 4 is 1: the second seat stops here, since two more seats can still
    // change the trick.
    if (s.KartenGespielt % 4 < 2) return r;
    // The third and fourth seats: take the trick where it pays, else give as little as possible.
    bool gewinnt = false;
    // A discard cannot take the trick, so it skips both seat rules and goes straight to the
    // cheapest cards.
    if (ZugKarte(s, r.Karten[0]).Farbe == s.AusFarbe)
        r = s.KartenGespielt % 4 == 3 ? VierteHandUebernehmen(s, r, gewinnt) : DritteHandSpielen(s, r);
    // Only the fourth seat can set the flag, because only there is a winning card final. Its
    // winners stay together so that the look-ahead can choose between them.
    return gewinnt ? r : BilligsteKarteProFarbe(s, r);
}

// The lean look-ahead reports through its return value whether it handled the position; only when
// it did not is the full one run. The situation `arbeit` is scratch space for the full one, and
// SpielAus passes one that is neither the play-out nor the partner's view.
TKartenListe OhneTrumpfVorausspielen(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                     TSpielSituation& arbeit) {
    if (l.Anzahl <= 1) return l;
    if (TKartenListe r; SchlankesOhneTrumpfVorausspielen(s, l, regeln, r)) return r;
    return OhneTrumpfVorausspielenVoll(s, l, regeln, arbeit);
}

// The moves inside the look-ahead come from OhneTrumpfZug and not from OhneTrumpfSpielZug. Using
// the latter here would make each look-ahead start further look-aheads.
TKartenListe OhneTrumpfVorausspielenVoll(const TSpielSituation& s, const TKartenListe& l,
                                         const TRegeln& regeln, TSpielSituation& arbeit) {
    return Vorausspielen(s, l, regeln, arbeit, [](const TSpielSituation& w, const TKartenListe& z) {
        return OhneTrumpfZug(w, z, 50);
    });
}

TKartenListe OhneTrumpfSpielZug(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                TSpielSituation& arbeit) {
    const TKartenListe r = OhneTrumpfZug(s, l, 50);
    return r.Anzahl > 1 ? OhneTrumpfVorausspielen(s, r, regeln, arbeit) : r;
}

// Returns the slot to lead when the seat's cards all win their tricks, else 0. The slaloms are
// excluded because the winning end changes between tricks. For a suit trump the count holds only
// once the trumps are gone, which KarteWaehlen has checked before it asks.
int OhneTrumpfRest(const TSpielSituation& s) {
    if (!SitzFuehrt(s) || s.Trumpf == obeslalom || s.Trumpf == undeslalom) return 0;
    const bool oben = s.Trumpf != undenufe;
    const int p = s.AmZug;
    int karten = 0, sicher = 0, erste = 0;
    for (int f = 0; f < 4; ++f) {
        int eigene = 0;
        for (const TKarte& k : s.Hand[p]) eigene += !k.Gespielt && k.Farbe == f;
        karten += eigene;
        // The seat's run from the winning end; each card of it takes a trick.
        int lauf = 0;
        for (int i = 0; i < 9; ++i) {
            const int w = oben ? 8 - i : i;
            const int b = s.Besitzer[KartenIndex(f, w)];
            if (b == 0) continue;
            if (b != p) break;
            ++lauf;
            if (!erste) erste = s.Platz[KartenIndex(f, w)];
        }
        // Cards below the run are sure only when nobody else holds the suit any more.
        bool andere = false;
        for (int w = 0; w < 9; ++w) {
            const int b = s.Besitzer[KartenIndex(f, w)];
            andere |= b != 0 && b != p;
        }
        // With ranks 8 and 7 own, 6 elsewhere and 5 own, the suit adds 2 sure tricks for 3 cards,
        // so the final comparison fails and the function gives 0.
        sicher += andere ? lauf : eigene;
        if (!andere && eigene && !erste)
            for (int slot = 1; slot <= 9; ++slot)
                if (!s.Hand[p][slot].Gespielt && s.Hand[p][slot].Farbe == f) erste = slot;
    }
    // The test for karten > 0 is needed because an empty hand would otherwise pass as 0 >= 0.
    return karten > 0 && sicher >= karten ? erste : 0;
}

// A trump lying in the current trick no longer has a holder, so the holder table alone would call
// the trumps gone while one of them is still winning the trick. The cards on the table are
// therefore checked as well.
bool TruempfeWeg(const TSpielSituation& s) {
    if (!IstFarbe(s.Trumpf)) return false;
    for (int w = 0; w < 9; ++w)
        if (s.Besitzer[KartenIndex(s.Trumpf, w)] != 0) return false;
    const TStich& st = s.AktStich;
    if (SitzFuehrt(s) || !IstSitz(st.Ausspieler)) return true;
    int sitz = st.Ausspieler;
    // Walks from the leader over just the cards already laid; with 6 cards played, 6 % 4 is 2 and
    // the first two seats are looked at.
    for (int i = 0; i < s.KartenGespielt % 4; ++i, sitz = NaechsterSpieler(sitz))
        if (st.Karten[sitz].Farbe == s.Trumpf) return false;
    return true;
}

// Compares each legal card with the lower ranks that other seats hold; own lower cards do not
// count against it. Ranks 0 and 2 pass while rank 1 is played or own, and fail when another seat
// has it.
bool UndeAlleKartenSicher(const TSpielSituation& s) {
    if (s.Trumpf != undenufe || !SitzFuehrt(s) || !IstSitz(s.AmZug)) return false;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    for (int i = 0; i < legal.Anzahl; ++i) {
        const TKarte& k = ZugKarte(s, legal.Karten[i]);
        for (int w = 0; w < k.Wert; ++w) {
            const int b = s.Besitzer[KartenIndex(k.Farbe, w)];
            if (b != 0 && b != s.AmZug) return false;
        }
    }
    return legal.Anzahl > 0;
}

// Also true for a suit that has been played completely, so it does not show that the seat still
// holds a card of it. It tells something about the seat only when asked for the suit of one of its
// own cards.
bool NurIchHabeFarbe(int sitz, int farbe, const TSpielSituation& s) {
    for (int w = 0; w < 9; ++w) {
        const int b = s.Besitzer[KartenIndex(farbe, w)];
        if (b != 0 && b != sitz) return false;
    }
    return true;
}

// Walks each suit from its winning end and stops at the first unplayed card the partner did not
// hold in all n samples. Within this run the card worth most is kept, since any card of the run
// beats what the others can hold. A run worth 4, 3, 2 and 10 points gives the fourth card.
TPartnerSicher PartnerSicherErmitteln(const TSpielSituation& s, int partner, const TKartenHaeufigkeit& h,
                                      int n, bool oben) {
    TPartnerSicher r;
    if (!IstSitz(partner) || n <= 0) return r;
    for (int f = 0; f < 4; ++f) {
        // Starts below zero so that a card worth 0 points is still recorded when the run has
        // nothing better. On equal points the stronger card stays, because it is met first.
        int punkte = -1;
        for (int i = 0; i < 9; ++i) {
            const int index = KartenIndex(f, oben ? 8 - i : i);
            if (s.Besitzer[index] == 0) continue;
            if (h.Anzahl[partner][index] != n) break;
            // The partner's hand card carries the mode's point value; a hidden one is valued alike.
            const TKarte* k = GehalteneKarte(s, index);
            const int p = k ? k->Punktwert : 0;
            if (p > punkte) {
                punkte = p;
                r.Karte[f] = index;
            }
        }
    }
    return r;
}

// A result of 0 means that no rule applies and the normal move choice goes on. The recorded card
// may have been played earlier in the play-out, so its holder is checked again before it is used.
int PartnerSicherZug(const TSpielSituation& s, int sicht, const TPartnerSicher& sicher, bool /*oben*/) {
    const int p = s.AmZug;
    if (s.KartenGespielt % 4 != 2 || !IstSitz(sicht) || p != PartnerSitz(sicht) ||
        s.AktStich.Ausspieler != sicht || !IstFarbe(s.AusFarbe))
        return 0;
    const int f = s.AusFarbe;
    const int index = sicher.Karte[f];
    if (index < 0) return 0;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
    if (!s.Blank[NaechsterSpieler(p)][f]) {
        const int slot = s.Besitzer[index] == p ? s.Platz[index] : 0;
        return IstSlot(slot) && InListe(legal, slot) ? slot : 0;
    }
    // The viewing seat's own lead is already winning and the last seat cannot follow, so the trick
    // needs no help from the partner.
    if (s.StichHalter == sicht) return 0;
    // The last seat cannot follow: the partner takes the trick as narrowly as it can.
    int beste = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const TKarte& k = ZugKarte(s, legal.Karten[i]);
        if (k.Farbe != f || !SchlaegtStich(s, k)) continue;
        if (!beste || k.Staerke[f] < ZugKarte(s, beste).Staerke[f]) beste = legal.Karten[i];
    }
    return beste;
}

// Speaks only for the third card of the round, and only when the lead is the end card its mode
// names. In obenabe a led As asks for the König if the convention is on; if the seat lacks the
// card SlotVon finds none, and the caller plays on normally.
int Stich1SignalImSpiel(const TSpielSituation& s, const TSchieberSpielerRegeln& konv, bool coiffeur) {
    const int fuehrer = s.AktStich.Ausspieler;
    if (s.KartenGespielt != 2 || !IstSitz(s.AmZug) || !IstSitz(fuehrer)) return 0;
    const TKarte& aus = s.AktStich.Karten[fuehrer];
    if (!IstGueltigeKarte(aus)) return 0;
    // The pushed forms of the conventions apply after a push outside the Coiffeur games.
    const bool g = s.Vorhand == 0 && !coiffeur;
    auto antwort = [&](bool gilt, int wert) { return gilt ? SlotVon(s, s.AmZug, aus.Farbe, wert) : 0; };
    switch (s.Trumpf) {
        case obenabe:
            return aus.Wert == As ? antwort(g ? konv.gAsKing : konv.AsKing, Koenig) : 0;
        case undenufe:
            return aus.Wert == Wert6 ? antwort(g ? konv.gSechsSieben : konv.SechsSieben, Wert7) : 0;
        case obeslalom:
            return aus.Wert == As ? antwort(g ? konv.gslAs6 : konv.slAs6, Wert6) : 0;
        case undeslalom:
            return aus.Wert == Wert6 ? antwort(g ? konv.gsl6As : konv.sl6As, As) : 0;
        default:
            return 0;
    }
}

namespace {

// The player's conventions as the first-trick answer of the real third seat reads them.
class TSpielerKonventionen : public TKonventionsQuelle {
  public:
    TSpielerKonventionen(const TSchieberSpielerRegeln& r, bool coiffeur) : r_(r), coiffeur_(coiffeur) {}
    // The seat is ignored: one player's settings answer for any seat. The pushed variant is
    // dropped in the Coiffeur games, the same rule Stich1SignalImSpiel applies inside the
    // play-outs, and the two must agree or the samples would assume other answers than the real
    // game gives.
    bool KonventionGilt(TAnspielKonvention k, int /*sitz*/, bool g) const override {
        g = g && !coiffeur_;
        switch (k) {
            case TAnspielKonvention::AsKing:
                return g ? r_.gAsKing : r_.AsKing;
            case TAnspielKonvention::SechsSieben:
                return g ? r_.gSechsSieben : r_.SechsSieben;
            case TAnspielKonvention::SlAs6:
                return g ? r_.gslAs6 : r_.slAs6;
            case TAnspielKonvention::Sl6As:
                return g ? r_.gsl6As : r_.sl6As;
        }
        return false;
    }

  private:
    // Only a reference is kept, so the rules must outlive this object; VorDerSuche creates it as a
    // local over the search's own conventions.
    const TSchieberSpielerRegeln& r_;
    bool coiffeur_;
};

}  // namespace

// --- The search.

struct TOhneTrumpfSuche::Lauf {
    const TTrumpfspielAuftrag& a;
    TErgebnisBloecke& b;
    TTrumpfspielErgebnis& e;
    const TSpielSituation& S;
    // Partner is the partner of Sicht, the seat whose knowledge shapes the samples, and not
    // necessarily of Ich, the seat to move. The two views coincide in a normal decision; in an
    // evaluation Partner may be Ich itself, and the code that treats the partner as a hidden seat
    // tests for that.
    int Ich = 0, Sicht = 0, Partner = 0, Naechster = 0, Puffer = 0, N = 0;
    bool Bewertung = false;
    // Play-outs stop after this many cards; the partner's sure top cards when they were counted.
    int Horizont = 36;
    // Oben is true in a slalom too, but is not consulted there, since the direction then depends
    // on the trick.
    bool Oben = true, Slalom = false, MitSicher = false, AlleGleich = false;
    TPartnerSicher Sicher;
    TSlalomLaeufe Laeufe;
    TKartenListe Kandidaten{};
    // Holds a legal card from early in KarteWaehlen on, so a choice that comes to nothing can
    // still fall back on it.
    int Ergebnis = 0;
    std::uint32_t Start = 0;
    // LetzteChance belongs to the play-out run last, that is to the last candidate of a sample,
    // and is not an average.
    int Schlecht = 0, Arm = 0, LetzteChance = 0;

    Lauf(const TTrumpfspielAuftrag& auftrag, TErgebnisBloecke& bloecke, TTrumpfspielErgebnis& ergebnis)
        : a(auftrag), b(bloecke), e(ergebnis), S(auftrag.Situation) {}
};

// The four working situations have fixed roles: 0 the current sample, 1 the play-out, 2 the
// partner's view and 3 the scratch space of the look-aheads. Mixing them up would overwrite a
// position still in use.
TOhneTrumpfSuche::TOhneTrumpfSuche(TSpielerDienste& dienste, TSuchUhr& uhr, const TRegeln& regeln,
                                   TComputerWissen& wissen, TWissenKontext kontext)
    : Werte{},
      Vergleich{},
      Haeufigkeit{},
      dienste_(dienste),
      uhr_(uhr),
      regeln_(regeln),
      wissen_(wissen),
      kontext_(kontext),
      arbeit_(new TSpielSituation[4]) {
    Ziel.Zielpunkte = regeln.Zielpunkte;
}

TOhneTrumpfSuche::~TOhneTrumpfSuche() = default;

// The same slot is returned and stored in the result; 0 means the position was rejected or offers
// no legal card. The result fields are cleared first, so an early return leaves no values of a
// former decision.
int TOhneTrumpfSuche::KarteWaehlen(const TTrumpfspielAuftrag& auftrag, TErgebnisBloecke& bloecke,
                                   TTrumpfspielErgebnis& ergebnis) {
    Lauf l(auftrag, bloecke, ergebnis);
    const TSpielSituation& S = auftrag.Situation;
    ergebnis.Slot = 0;
    ergebnis.StichprobenZahl = 0;
    ergebnis.MatchSicher = 0;
    ergebnis.Zeitueberschritten = 0;
    Endliste.Anzahl = 0;
    OhneSuche = false;
    // A round with a suit trump is accepted once its trumps are gone, and is then handled like
    // obenabe. A nested evaluation does not get this exception.
    const bool alsObenabe = !auftrag.Verschachtelt && TruempfeWeg(S);
    if ((!IstOhneTrumpf(S.Trumpf) && !alsObenabe) || S.KartenGespielt >= 36 || !IstSpielbareStellung(S)) {
        regeln_.Umg().FehlerLoggen("OhneTrumpfKarteWaehlen: Stellung ungültig");
        return 0;
    }
    l.Bewertung = auftrag.Verschachtelt;
    l.Puffer = l.Bewertung ? 1 : 0;
    l.Ich = S.AmZug;
    l.Sicht = IstSitz(auftrag.Sichtsitz) ? auftrag.Sichtsitz : l.Ich;
    l.Partner = PartnerSitz(l.Sicht);
    l.Naechster = NaechsterSpieler(l.Ich);
    l.Start = uhr_.Millisekunden();
    Ziel.Runde = auftrag.Runde;
    Exakt = false;
    for (TKandidatenWerte& w : Werte) w = TKandidatenWerte{};
    // The rules compare the candidates of this decision only.
    Vergleich = TVergleich{};
    l.Slalom = S.Trumpf == obeslalom || S.Trumpf == undeslalom;
    l.Oben = S.Trumpf != undenufe;
    // Once both teams have points no Matsch is left to play for: the lead looks three tricks ahead.
    if (!l.Bewertung && SitzFuehrt(S) && S.Punkte[1] > 0 && S.Punkte[2] > 0)
        l.Horizont = std::min(36, static_cast<int>(S.KartenGespielt) + 12);
    const char* name = l.Slalom ? "swslalom" : S.Trumpf == undenufe ? "swunde" : "swobe";
    dienste_.Protokoll(name, l.Bewertung ? 1 : 0);
    if (l.Slalom) dienste_.DenkTextPuffern("", l.Puffer);
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    try {
        if (legal.Anzahl == 0) return 0;
        // Drawn before the search so that an exception or an empty choice later still leaves a
        // legal card.
        l.Ergebnis = legal.Karten[Random(legal.Anzahl)];
        l.e.StichprobenZahl = 1;
        // While a Sidi contract may still be doubled, one card in hand is searched all the same.
        const bool sidiOffen = regeln_.Modus == SidiBarrani && !l.Bewertung &&
                               (S.KartenGespielt == 1 || S.KartenGespielt == 3) &&
                               !dienste_.SidiKontraktFest();
        // The branches run from cheap to costly: the only card, a sure rest, a rule, the samples.
        // In an evaluation the rest and the rule both yield 0, so with several legal cards the
        // samples run and fill the tallies.
        if (legal.Anzahl == 1 && !sidiOffen) {
            l.Ergebnis = legal.Karten[0];
        } else if (const int rest = l.Bewertung ? 0
                                    : l.Slalom  ? SlalomRest(S)
                                                : OhneTrumpfRest(S);
                   IstSlot(rest) && InListe(legal, rest)) {
            l.Ergebnis = rest;
            l.e.RestSicherRunde = auftrag.Runde;
            if (S.StichNr <= 6) dienste_.DenkTextPuffern("Der Rest gehört uns...", l.Puffer);
        } else if (const int regel = l.Bewertung ? 0 : VorDerSuche(l, legal); IstSlot(regel)) {
            l.Ergebnis = regel;
            // Set in this branch alone; a single legal card or a sure rest leaves it false.
            OhneSuche = true;
        } else {
            l.Kandidaten = legal;
            Simulieren(l);
            l.Ergebnis = Auswaehlen(l);
        }
    } catch (const std::exception&) {
        // The error is only logged. Whatever result was set last goes on to the legality check
        // below.
        regeln_.Umg().FehlerLoggen(name);
    }
    // The result must be a legal card: else the legal card with the most own points.
    if (!IstKarteErlaubtTrumpfspiel(S, l.Ergebnis)) {
        // Starting at −1 lets a card with 0 points win, so the first legal card is taken when no
        // tallies exist. The list is not empty here, because that case has already returned.
        int best = -1;
        l.Ergebnis = legal.Karten[0];
        for (int i = 0; i < legal.Anzahl; ++i)
            if (Werte[legal.Karten[i]].EigenePunkte > best) {
                best = Werte[legal.Karten[i]].EigenePunkte;
                l.Ergebnis = legal.Karten[i];
            }
    }
    ergebnis.Slot = l.Ergebnis;
    return l.Ergebnis;
}

// The setting counts as on when it is missing or is not a number; only a value of 0 turns it off.
bool TOhneTrumpfSuche::Einstellung(const char* name) const {
    const auto text = dienste_.AllgemeinLesen(name + regeln_.Umg().SitzName(1));
    return !text || common::TextZuIntDef(*text, 1) != 0;
}

// Answers from conventions and equal cards without sampling; 0 passes the decision on to the
// search. A slot found by a helper is used only if it is in the legal list.
int TOhneTrumpfSuche::VorDerSuche(Lauf& l, const TKartenListe& legal) {
    const TSpielSituation& S = l.S;
    // While a Sidi contract may still be doubled in the first trick, the search decides.
    if (regeln_.Modus == SidiBarrani && S.StichNr == 1 && S.KartenGespielt % 2 == 1) return 0;
    // Undenufe: when every card takes its trick, any of them will do.
    if (UndeAlleKartenSicher(S)) return legal.Karten[Random(legal.Anzahl)];
    const TSpielerKonventionen konv(Konventionen, regeln_.CoiffeurArt != Kein);
    if (const int k = KonventionsAntwort(S, konv); IstSlot(k) && InListe(legal, k)) return k;
    // The last seat, or a trick already decided: when all cards are alike for it, the dearest
    // on a trick of the team, else the cheapest.
    const int platz = S.KartenGespielt % 4;
    if (platz == 3 || (platz != 0 && SicherGewinner(S))) {
        // The comparison of equal cards runs on one sample drawn from the viewing seat's
        // knowledge. Simulieren builds the knowledge again, so it does not depend on this call.
        wissen_.WissenErstellen(S, l.Sicht, 3, regeln_, kontext_);
        TSpielSituation& K = arbeit_[0];
        wissen_.WissenVerfeinern(K, 3, regeln_, kontext_);
        if (const int k = GleichwertigeGebenKarte(K); IstSlot(k) && InListe(legal, k)) return k;
    }
    return 0;
}

// Needs the knowledge already built and the counts empty, which Simulieren sees to. Its 500
// samples come on top of those used for the candidates and take time from the same clock.
void TOhneTrumpfSuche::SicherePartnerKarten(Lauf& l) {
    // Samples that push each suit to one seat in turn: a card the partner holds in all of them
    // is his whatever the other seats hold.
    TSpielSituation& K = arbeit_[0];
    for (int k = 1; k <= kProben; ++k) {
        if (k == 13)
            wissen_.WissenVerfeinernKurz(K, regeln_, kontext_);
        else
            wissen_.WissenVerfeinern(K, 3, regeln_, kontext_);
        if (k <= 12) dienste_.FarbeZuSitz(k, K);
        Haeufigkeit.Zaehlen(K);
    }
    l.Sicher = PartnerSicherErmitteln(l.S, l.Partner, Haeufigkeit, kProben, l.Oben);
    for (int f = 0; f < 4; ++f) l.MitSicher |= l.Sicher.Karte[f] >= 0;
    // The counts start again from zero because the rules later compare them with the number of
    // candidate samples. With these 500 left in, a test for equality with that number would go
    // wrong.
    Haeufigkeit.Loeschen();
}

void TOhneTrumpfSuche::Simulieren(Lauf& l) {
    const TSpielSituation& S = l.S;
    TSpielSituation& K = arbeit_[0];
    wissen_.WissenErstellen(S, l.Sicht, l.Bewertung ? 1 : 3, regeln_, kontext_);
    Haeufigkeit.Loeschen();
    l.Laeufe.Loeschen();
    if (!l.Bewertung && !l.Slalom && l.Partner != l.Ich) SicherePartnerKarten(l);
    l.b.Einzel.Loeschen();
    l.b.Punkte.Loeschen();
    l.b.Chance.Loeschen();
    l.b.Chance2.Loeschen();
    // The limit is tested after a sample has been played, so even a limit of 0 yields one sample.
    const int grenze = std::min(l.a.MaxStichproben, kProben);
    const int lernlimit = l.Bewertung ? dienste_.TrumpfenLimitLesen(S.Trumpf, true) : 0;
    for (int i = 1; i <= kProben; ++i) {
        wissen_.WissenVerfeinern(K, l.Bewertung ? 1 : 3, regeln_, kontext_);
        Haeufigkeit.Zaehlen(K);
        if (l.Bewertung && regeln_.WeisenErlaubt) {
            WeisZuPunkten(K, l.Sicht, regeln_);
            const int f = regeln_.Bewertung(K.Trumpf);
            // The factor applies to the whole of Punkte, so it has to follow the Weis points: 20
            // points at factor 3 enter the play-outs as 60.
            for (int sitz = 1; sitz <= 4; ++sitz) K.Punkte[sitz] *= f;
        }
        if (l.Bewertung && K.Vorhand == 0) {
            dienste_.GeschobenHandZiehen(K, K.TrumpfMacher, i);
            KartenZaehlen(K);
        }
        TKartenListe kandidaten = ErlaubteKartenTrumpfspiel(K);
        // From the round's first card the leads of top cards are enough to judge the mode, when
        // the seat judging it leads; a partner after a push weighs every lead it could get.
        if (l.Bewertung && K.KartenGespielt == 0 && l.Sicht == l.Ich)
            kandidaten = OderEingabe(OhneTrumpfBockKarten(K), kandidaten);
        // Later samples play their own lists, but AlleGleich and Auswaehlen look only at the list
        // of the first one.
        if (i == 1) l.Kandidaten = kandidaten;
        // The candidates share the deal of a sample, so their results under the same index i can
        // be compared pair by pair.
        for (int j = 0; j < kandidaten.Anzahl; ++j) SpielAus(l, kandidaten.Karten[j], i);
        l.N = i;
        l.e.StichprobenZahl = i;
        if (i >= grenze) break;
        // A mode that leaves the seat poor in nearly every sample is not worth more samples; a
        // slalom, whose tricks turn between both ends, is always sampled in full.
        const bool armPruefen = l.Bewertung && !l.Slalom && l.a.Sichtsitz == 0 &&
                                regeln_.CoiffeurArt == Kein && regeln_.Modus != SidiBarrani &&
                                l.LetzteChance < 1000;
        // At this point arbeit_[1] still holds the play-out of the sample's last candidate.
        if (StichprobenEnde(i, uhr_.Millisekunden() - l.Start, l.Bewertung, lernlimit, armPruefen, l.a,
                            arbeit_[1], l.Ich, S.Trumpf, dienste_, l.Schlecht, l.Arm, l.e))
            break;
    }
    const int n = l.N > 0 ? l.N : 1;
    // Compared on the sums, before the division below: over 500 samples 1001 and 1002 points would
    // both become 2 and look alike. A single candidate counts as equal.
    l.AlleGleich = true;
    for (int i = 1; i < l.Kandidaten.Anzahl; ++i)
        l.AlleGleich &=
            Werte[l.Kandidaten.Karten[i]].EigenePunkte == Werte[l.Kandidaten.Karten[0]].EigenePunkte;
    for (int slot = 1; slot <= 9; ++slot) {
        TKandidatenWerte& w = Werte[slot];
        // Needs the match won in every sample and the slot played in every sample; a card tried in
        // only some of them does not make the match sure.
        if (w.MatchGewonnen == n && w.Stichproben == n && regeln_.CoiffeurArt == Kein) l.e.MatchSicher = 1;
        // The division drops the fraction. The counted fields, such as tricks won, stay as counts,
        // because the rules compare them with n.
        w.EigenePunkte /= n;
        w.NaechsterPunkte /= n;
        w.SiegChance /= n;
    }
    l.Laeufe.Abschliessen();
    if (l.Bewertung) dienste_.TrumpfenLimitLernen(l.N, S.Trumpf, true);
}

// Plays candidate c to an end in sample i and adds the outcome to its tallies. It starts from a
// fresh copy of the sample, so one candidate's play does not affect the next.
void TOhneTrumpfSuche::SpielAus(Lauf& l, int c, int i) {
    const TSpielSituation& S = l.S;
    TSpielSituation& W = arbeit_[1];
    TSpielSituation& sicht = arbeit_[2];
    W = arbeit_[0];
    int matchEnde = 0;
    const ProSitz<std::int32_t>& stand = l.a.Spielstand;
    bool spielen = true;
    if (l.Bewertung) {
        // Weis points alone can reach the target: 950 in the match plus 60 against a target of
        // 1000 ends it before a card is played. If both seats are there, the second test
        // overwrites the first and the next seat gets the match.
        if (stand[l.Ich] + W.Punkte[l.Ich] >= Ziel.Zielpunkte) matchEnde = l.Ich;
        if (stand[l.Naechster] + W.Punkte[l.Naechster] >= Ziel.Zielpunkte) matchEnde = l.Naechster;
        spielen = matchEnde == 0;
    }
    if (spielen && KarteSpielenTrumpfspiel(W, regeln_, c)) {
        // With 25 cards laid, the candidate included, 11 remain and the round is finished exactly.
        // Exakt marks only this case; the exact finish inside the loop, after ordinary moves, does
        // not set it.
        if (W.KartenGespielt >= 25) {
            Exakt = true;
            ProSitz<std::int32_t> punkte;
            SchieberFertigSpielen(W, regeln_, punkte);
        } else {
            const bool coiffeur = regeln_.CoiffeurArt != Kein;
            // The look-aheads start from a lean copy kept in step with W.
            TSchlankeKopie kopie(W, regeln_);
            // A horizon of 20, for a lead made with 8 cards played, ends the play-out after three
            // tricks; the points made until then are what gets tallied.
            while (W.KartenGespielt < l.Horizont && !matchEnde) {
                // The mask is used again when the card is played, so it has to come from W and not
                // from the partner's view.
                const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(W);
                TKartenListe L = ListeAusMaske(erlaubt);
                if (L.Anzahl == 0) break;
                if (L.Anzahl > 1) {
                    const int p = W.AmZug;
                    // The first-trick convention comes before the partner's sure card, which is
                    // tried only when the convention has nothing to say.
                    int zwang = W.KartenGespielt == 2 ? Stich1SignalImSpiel(W, Konventionen, coiffeur) : 0;
                    if (!zwang && l.MitSicher && p == l.Partner)
                        zwang = PartnerSicherZug(W, l.Sicht, l.Sicher, l.Oben);
                    if (IstSlot(zwang) && InListe(L, zwang)) {
                        L.Karten[0] = zwang;
                        L.Anzahl = 1;
                    } else {
                        // The partner decides on its own knowledge, not on the viewing seat's hand.
                        const TSpielSituation* w = &W;
                        if (p == l.Partner && l.Partner != l.Ich) {
                            // The copy serves only to choose; the card itself is played in W, so
                            // the real course of the sample stays intact.
                            sicht = W;
                            dienste_.WissenNachKarte(sicht, p, SitzFuehrt(W));
                            w = &sicht;
                        }
                        L = l.Slalom ? SlalomSpielZug(l.Bewertung, *w, L, l.Ich, l.Sicht, regeln_, arbeit_[3])
                                     : OhneTrumpfSpielZug(*w, L, regeln_, arbeit_[3]);
                    }
                }
                // The seat is noted before the card is played, because playing it moves AmZug on
                // while the lean copy needs the seat that played.
                const int sitz = W.AmZug, slot = L.Karten[Random(L.Anzahl)];
                if (!KarteSpielenTrumpfspiel(W, regeln_, slot, erlaubt)) break;
                kopie.Gelegt(sitz, slot);
                if (!l.Slalom && W.KartenGespielt % 4 == 0 && W.KartenGespielt <= 28) {
                    const int vorher = W.KartenGespielt;
                    // RestAbspielen can return false after it has already laid some cards, so the
                    // card count is compared too. Without that the lean copy could fall out of
                    // step with W.
                    if (RestAbspielen(W, regeln_, !l.Oben) || W.KartenGespielt != vorher) kopie.Geaendert();
                }
                // Both teams out in the same trick: the match goes to the next seat's team.
                if (W.KartenGespielt % 4 == 0)
                    MatchEndePruefen(W, l.Naechster, l.Ich, stand, Ziel, matchEnde);
                // From seven full tricks on the rest is small enough to finish exactly. A rest
                // that RestAbspielen has already played out stands at 36 and is passed over.
                if (!matchEnde && W.KartenGespielt >= 28 && W.KartenGespielt < 36) {
                    ProSitz<std::int32_t> punkte;
                    SchieberFertigSpielen(W, regeln_, punkte);
                    kopie.Geaendert();
                }
            }
        }
        // Covers the endings the loop has not tested, such as an exact finish, which brings in
        // points after the last test.
        if (!matchEnde) MatchEndePruefen(W, l.Naechster, l.Ich, stand, Ziel, matchEnde);
        if (l.Slalom) l.Laeufe.Zaehlen(S, W, c, l.Ich, l.Sicht);
    }
    TKandidatenWerte& werte = Werte[c];
    const TAusspielSitze sitze{l.Ich, l.Naechster, l.Sicht};
    // The three closing calls depend on their order: the play-out is completed first, then valued,
    // and the value goes into the tallies last. They also run when no card was played because the
    // match had ended before.
    AusspielAbschliessen(werte, W, S, matchEnde, sitze, stand, Ziel.Zielpunkte);
    ProSitz<std::int32_t> gezaehlt{};
    const int chance =
        AusspielChance(dienste_, regeln_, W, l.Ich, l.a.Runde, stand, Ziel.Zielpunkte, l.b, c, i, gezaehlt);
    l.LetzteChance = chance;
    AusspielWerten(werte, l.b, c, i, W, sitze, chance,
                   regeln_.CoiffeurArt != Kein || regeln_.Modus == SidiBarrani, gezaehlt);
}

int TOhneTrumpfSuche::Auswaehlen(Lauf& l) {
    const TSpielSituation& S = l.S;
    const int n = l.N;
    // Candidates without a play-out have empty tallies and would look like cards that win nothing,
    // so they are taken out before the comparison.
    TKartenListe L = ListeFiltern(l.Kandidaten, [&](int c) { return Werte[c].Stichproben > 0; });
    if (L.Anzahl == 0) return l.Ergebnis;
    if (l.Slalom) {
        const TSlalomWahl wahl{S,
                               regeln_,
                               dienste_,
                               wissen_,
                               kontext_,
                               Werte,
                               l.Laeufe,
                               l.b,
                               Vergleich,
                               Haeufigkeit,
                               n,
                               Exakt,
                               l.Bewertung,
                               l.Ich,
                               l.Sicht,
                               l.Puffer,
                               !l.Bewertung && Einstellung("slBock")};
        const int v = SlalomKarteWaehlen(wahl, L, Endliste, l.e);
        return IstSlot(v) ? v : l.Ergebnis;
    }
    TObenabeRegeln kette(dienste_, regeln_, wissen_, kontext_);
    // The full candidate list is passed because Waehlen removes the unsampled ones itself. Werte
    // holds averages by now, and Vergleich goes in by reference to be filled there.
    const TObenabeAuswahl a =
        kette.Waehlen({.S = S,
                       .Kandidaten = l.Kandidaten,
                       .Werte = Werte,
                       .Chance = l.b.Chance,
                       .Haeufigkeit = Haeufigkeit,
                       .Vergleich = Vergleich,
                       .N = n,
                       .Bewertung = l.Bewertung,
                       .Exakt = Exakt,
                       .AlleGleich = l.AlleGleich,
                       .BockNachSchieben =
                           !l.Bewertung && S.Vorhand == 0 && S.KartenGespielt == 0 && Einstellung("ObUnBock"),
                       .Puffer = l.Puffer},
                      l.e);
    Endliste = a.Endliste;
    return IstSlot(a.Karte) ? a.Karte : l.Ergebnis;
}

}  // namespace duzo::schieber
