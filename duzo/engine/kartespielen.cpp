/*
 * Plays one card for the seat to move on the game record and, once four cards lie, scores the
 * trick and gives the winner the lead. Each way of playing runs the same three steps: check the
 * indices, take the card out of the hand, lay it into the trick. They differ in whether an illegal
 * choice is replaced, how voids are recorded and whether partner signals are kept. Search code can
 * save the affected part of the record before a play and put it back afterwards. Everything known
 * about voids and signals must be read before the card is laid, because laying it changes the led
 * suit, the card count and possibly the trick.
 */
#include "duzo/engine/kartespielen.h"

#include <string>

#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {

// Values from 4 up are modes without a trump suit, so there no card is trump.
bool IstTrumpf(const TSpielSituation& s, const TKarte& k) {
    return s.Trumpf < 4 && k.Farbe == s.Trumpf;
}

// The next seat of a seat 1..4.
int Naechster(int sitz) {
    // 3 gives 4, and 4 gives 4 % 4 + 1 = 1.
    return sitz % 4 + 1;
}

// The team that is not the given seat's: its seat among 1 and 2.
int Gegner(int sitz) {
    return TeamVonSpieler(sitz) == 1 ? 2 : 1;
}

// a mod m in 0..m−1, also for a negative a.
int Rest(int a, int m) {
    // The % of C++ keeps the sign of the dividend, so −1 % 10 is −1; adding 10 and reducing again
    // gives 9. Round tables can therefore be indexed even when the round is 0 and the caller
    // subtracts 1.
    return ((a % m) + m) % m;
}

// Messages of the error paths, kept out of the card play's hot code.
[[gnu::cold, gnu::noinline]] void UngueltigMelden(const TRegeln& r, int sitz, int slot) {
    r.Umg().FehlerLoggen("KarteSpielen: Sitz " + std::to_string(sitz) + " Karte " + std::to_string(slot) +
                         " ungültig");
}

[[gnu::cold, gnu::noinline]] void SchonWegMelden(const TRegeln& r, int slot) {
    r.Umg().Meldung("Fehler ; Karte " + std::to_string(slot) + " schon weg\n");
}

[[gnu::cold, gnu::noinline]] void StichFehlerMelden(const TRegeln& r, int stichNr, int halter) {
    r.Umg().Meldung("Fehler bei StichWerten: Stich " + std::to_string(stichNr) + " Halter " +
                    std::to_string(halter));
}

// Seat, slot, card and (when following) the led suit and the leader must be ones the record can index.
bool Pruefen(const TSpielSituation& s, const TRegeln& r, int slot) {
    // The seat and slot tests come first because the hand is indexed with them in the same
    // condition. Neither the rules of following suit nor an earlier play of the card is tested
    // here; the latter is found by KarteNehmen.
    const bool folgt = s.KartenGespielt % 4 != 0;
    if (IstSitz(s.AmZug) && IstSlot(slot) && IstGueltigeKarte(s.Hand[s.AmZug][slot]) &&
        (!folgt || (IstFarbe(s.AusFarbe) && IstSitz(s.AktStich.Ausspieler))))
        return true;
    UngueltigMelden(r, s.AmZug, slot);
    return false;
}

// Marks the card as played in the hand and the card tables; false (and the record as it was, but
// for the two marks) when it was played already.
bool KarteNehmen(TSpielSituation& s, const TRegeln& r, int p, int slot) {
    TKarte& k = s.Hand[p][slot];
    const int c = KartenIndex(k);
    s.KarteWeg[c] = 1;
    s.GespieltVon[c] = static_cast<byte>(p);
    if (k.Gespielt) {
        SchonWegMelden(r, slot);
        return false;
    }
    // Reached only for a card not yet played, so a repeated call cannot lower the count of
    // outstanding trumps twice.
    const bool trumpf = IstTrumpf(s, k);
    s.BuurGespielt |= trumpf && k.Wert == Buur;
    s.TruempfeDraussen -= trumpf;
    k.Gespielt = 1;
    return true;
}

// Lays the taken card into the trick and moves on; scores the trick at its fourth card.
void KarteAblegen(TSpielSituation& s, const TRegeln& r, int p, int slot) {
    const TKarte& k = s.Hand[p][slot];
    const int c = KartenIndex(k);
    // With owner and slot at 0 the card no longer counts as held, so VerdeckteKarten passes over
    // it.
    s.Besitzer[c] = 0;
    s.Platz[c] = 0;
    TKarte& imStich = s.AktStich.Karten[p];
    imStich = k;
    imStich.Gespielt = 1;
    // The leader's card sets the trick; a later one takes it only with a strictly higher strength.
    // Selected without branches: which card holds a trick is what a random play-out cannot predict.
    const bool fuehrt = s.KartenGespielt % 4 == 0;
    const int farbe = fuehrt ? k.Farbe : s.AusFarbe;
    // Strengths are looked up by the led suit, not by the card's own, so cards of different suits
    // compare directly within one trick.
    const int staerke = k.Staerke[farbe];
    const bool haelt = fuehrt || staerke > s.StichStaerke;
    s.AusFarbe = static_cast<byte>(farbe);
    s.StichStaerke = haelt ? staerke : s.StichStaerke;
    s.StichHalter = haelt ? p : s.StichHalter;
    ++s.AktStich.Anzahl;
    ++s.KartenGespielt;
    // The trump Buur leaves the suit count as it is: by the Jass rules it need not be played when
    // trump is led, so it is no card that forces following.
    s.KartenProFarbe[p][k.Farbe] -= !(IstTrumpf(s, k) && k.Wert == Buur);
    s.AmZug = Naechster(p);
    // The count has already been raised, so this is true after cards 4, 8 up to 36. StichWerten
    // then replaces the next seat set just above with the winner of the trick.
    if (s.KartenGespielt % 4 == 0) StichWerten(s, r);
}

// Cards of a suit above (or below) a rank still held and not shown in a Weis.
int VerdeckteKarten(const TSpielSituation& s, int farbe, int vonWert, int bisWert) {
    // An empty range (vonWert above bisWert) gives 0. Cards in every hand count, the player's own
    // included.
    int n = 0;
    for (int w = vonWert; w <= bisWert; ++w) {
        const int i = KartenIndex(farbe, w);
        const int besitzer = s.Besitzer[i];
        if (!s.KarteWeg[i] && IstSitz(besitzer) && IstSlot(s.Platz[i]) &&
            !s.Hand[besitzer][s.Platz[i]].Gezeigt)
            ++n;
    }
    return n;
}

// A low lead of a suit with at least two better cards still hidden asks the partner for that suit.
bool AnzugSignalPruefen(const TSpielSituation& s, const TKarte& k) {
    // Under undenufe the low ranks are the better ones: a lead of rank 3 signals when at least two
    // of ranks 0, 1 and 2 are hidden. In the branch below the better ones lie above, so rank 5
    // looks at 6 to 8.
    if (s.Trumpf == undenufe) return VerdeckteKarten(s, k.Farbe, 0, k.Wert - 1) >= 2;
    if (s.Trumpf < 4 || s.Trumpf == obenabe)
        return k.Wert != As && VerdeckteKarten(s, k.Farbe, k.Wert + 1, 8) >= 2;
    return false;
}

bool SignaleZaehlen(const TSpielSituation& s, const TRegeln& r) {
    const bool spielart = r.Modus == AlveraSchieber || (r.Modus == SidiBarrani && !s.SidiUnterModus);
    const bool coiffeurMisere =
        r.CoiffeurArt == Coiff2 && r.CoiffeurRundenTrumpf[Rest(r.Runde, 10)] == TMisere;
    // A SpielStichNr other than 0 limits signals to that trick: with 4, cards played ahead into
    // trick 5 leave no signals behind.
    const bool echterStich = r.SpielStichNr == 0 || s.StichNr == r.SpielStichNr;
    return spielart && !coiffeurMisere && echterStich;
}

// Must run before KarteAblegen, while the card count and the led suit still describe the trick as
// the player found it. The value 9 marks an empty lead signal and 8 an empty discard entry; a
// filled entry is not overwritten, so the earliest signals stay.
void SignaleMerken(TSpielSituation& s, int p, const TKarte& k) {
    const bool fuehrt = s.KartenGespielt % 4 == 0;
    const bool trumpf = IstTrumpf(s, k);
    if (fuehrt) {
        if (s.AnzugFarbe[p] == 9 && s.Trumpf < 6 && !trumpf && AnzugSignalPruefen(s, k))
            s.AnzugFarbe[p] = k.Farbe;
        return;
    }
    const int aus = s.AusFarbe;
    if (k.Farbe == aus) return;
    if (!trumpf && (s.Trumpf < 6 || IstHohesSlalomStich(s))) {
        if (s.Verworfen1[p] == 8) {
            s.Verworfen1[p] = k.Farbe;
            s.AusBeiVerworfen1[p] = static_cast<byte>(aus);
        } else if (s.Verworfen2[p] == 8 && !(k.Farbe == s.Verworfen1[p] && aus == s.AusBeiVerworfen1[p])) {
            s.Verworfen2[p] = k.Farbe;
            s.AusBeiVerworfen2[p] = static_cast<byte>(aus);
        }
    }
    // Discards in a low slalom trick have their own pair of fields, since the order of the ranks
    // is reversed there and they would not compare with the others.
    if (s.SlalomAusFarbe[p] == 8 && IstTiefesSlalomStich(s)) {
        s.SlalomAusFarbe[p] = static_cast<byte>(aus);
        s.SlalomVerworfen[p] = k.Farbe;
    }
    if (s.Trumpf == obenabe || s.Trumpf == undenufe) {
        // Discarding the best card still out of a suit shows the next one in line.
        const int schritt = s.Trumpf == obenabe ? -1 : 1;
        bool top = true;
        // Walks towards the better ranks. Under obenabe a discarded 6 qualifies once 7 and 8 are
        // gone; the best rank itself has nothing to check and qualifies at once.
        for (int w = k.Wert - schritt; w >= 0 && w <= 8; w -= schritt)
            if (!s.KarteWeg[KartenIndex(k.Farbe, w)]) top = false;
        if (top) {
            s.TopAbwurfStich[p][k.Farbe] = static_cast<byte>(s.StichNr);
            // Walks the other way to the best card still out: after that 6, with 5 already gone,
            // rank 4 is marked as the card this seat is likely to hold.
            for (int w = k.Wert + schritt; w >= 0 && w <= 8; w += schritt)
                if (!s.KarteWeg[KartenIndex(k.Farbe, w)]) {
                    s.SignalKarte[p][KartenIndex(k.Farbe, w)] = 1;
                    break;
                }
        }
    }
}

// Looks at the entries of all four seats, so it is meaningful only for a complete trick; before
// that some entries still hold cards of the previous one.
int Zaehlen(const TStich& stich, bool (*passt)(const TKarte&)) {
    int n = 0;
    for (const TKarte& k : stich.Karten) n += passt(k) ? 1 : 0;
    return n;
}
bool IstDame(const TKarte& k) {
    return k.Wert == Dame;
}
bool IstKreuzKoenig(const TKarte& k) {
    return k.Farbe == Kreuz && k.Wert == Koenig;
}
bool IstSchiltenOber(const TKarte& k) {
    return k.Farbe == Ecken && k.Wert == Dame;
}
bool IstSchaufelDame(const TKarte& k) {
    return (k.Farbe == Kreuz || k.Farbe == Schaufel) && k.Wert == Dame;
}

// Guggitaler: the penalty (or plus points) of a trick by the round's row 1..10.
int GuggiPunkte(const TStich& stich, int zeile, bool letzter) {
    // Rows 6 to 10 repeat rows 1 to 5 with a positive sign: row 8 becomes case 3 and gives +20 for
    // each queen, where row 3 gives −20.
    const int vorzeichen = zeile > 5 ? 1 : -1;
    switch (zeile > 5 ? zeile - 5 : zeile) {
        case 1:
            return vorzeichen * 5;
        case 2:
            return vorzeichen * 10 * Zaehlen(stich, IstSchelle);
        case 3:
            return vorzeichen * 20 * Zaehlen(stich, IstDame);
        case 4:
            return vorzeichen * 40 * Zaehlen(stich, IstKreuzKoenig);
        default:
            return letzter ? vorzeichen * 50 : 0;
    }
}

// Both partners carry the same score, so each change is made to two seats. Without Coiffeur the
// factor covers the last trick's 5 as well: factor 2 and 30 card points in the ninth trick give 2
// × 35 = 70, plus twice the match bonus if one team took everything.
void SchieberWerten(TSpielSituation& s, const TRegeln& r, int w, int P, bool letzter) {
    const int q = PartnerSitz(w);
    const int letzte = letzter ? 5 : 0;
    if (r.CoiffeurArt == Kein) {
        const int F = r.Bewertung(s.Trumpf);
        int V = F * (P + letzte);
        if (letzter) {
            s.Matsch = MatschPruefen(s, w);
            if (s.Matsch) V += F * r.MatchBonus;
        }
        s.Punkte[w] += V;
        s.Punkte[q] += V;
        s.Gesamt[w] += V;
        s.Gesamt[q] += V;
        return;
    }
    // The row multiplier is applied by the Coiffeur evaluation; a Misère row counts for the others.
    const bool misere = r.CoiffeurRundenTrumpf[Rest(r.Runde, 10)] == TMisere;
    const int a = misere ? Gegner(w) : w;
    const int b = PartnerSitz(a);
    s.Punkte[a] += P + letzte;
    s.Punkte[b] = s.Punkte[a];
    // The winner's own points do not move in a Misère row, so the difference taken in StichWerten
    // is 0 and the card points are credited here. For 20 points in the last trick the other team
    // gets 25, the winner's EinzelPunkte 20.
    if (misere) s.EinzelPunkte[w] += P;
    if (letzter && MatschPruefen(s, w)) {
        s.Punkte[a] += r.MatchBonus;
        s.Punkte[b] += r.MatchBonus;
    }
}

void SidiWerten(TSpielSituation& s, const TRegeln& r, int w, int P, bool letzter) {
    // In the SidiUnterModus the trick counts for the other team, and the match bonus follows it
    // there although the match is tested on the winner.
    const int a = s.SidiUnterModus ? Gegner(w) : w;
    const int b = PartnerSitz(a);
    s.Punkte[a] += P + (letzter ? 5 : 0);
    s.Punkte[b] = s.Punkte[a];
    if (letzter && MatschPruefen(s, w)) {
        s.Punkte[a] += r.MatchBonus;
        s.Punkte[b] += r.MatchBonus;
    }
}

}  // namespace

// Tests for the suit Herz. It decides row 2 of Guggitaler and the whole score of Schellenjass.
bool IstSchelle(const TKarte& k) {
    return k.Farbe == Herz;
}

// Plays the slot exactly as given: suit-following is not enforced and no signals are recorded.
// False means an unusable index or a card already played.
bool KarteSpielen(TSpielSituation& s, const TRegeln& r, int slot) {
    if (!Pruefen(s, r, slot)) return false;
    const int p = s.AmZug;
    if (!KarteNehmen(s, r, p, slot)) return false;
    const TKarte& k = s.Hand[p][slot];
    if (s.KartenGespielt % 4 != 0) {
        // A card off the led suit proves a void; a trump on another suit only when it under-trumps
        // (allowed only without a card of the led suit).
        const int aus = s.AusFarbe;
        const int n = s.AktStich.Anzahl;
        const int zweiter = Naechster(s.AktStich.Ausspieler);
        const int dritter = Naechster(zweiter);
        const int st = k.Staerke[aus];
        // The current trick keeps the previous trick's cards until each seat plays, so an entry
        // may be read only when the count n shows that its seat has laid a card. The second to
        // play has n = 1 and can never count as under-trumping.
        const bool unter = (n >= 2 && st < s.AktStich.Karten[zweiter].Staerke[aus]) ||
                           (n >= 3 && st < s.AktStich.Karten[dritter].Staerke[aus]);
        const bool blank = IstTrumpf(s, k) && aus != s.Trumpf ? unter : k.Farbe != aus;
        s.Blank[p][aus] |= blank;
    }
    KarteAblegen(s, r, p, slot);
    return true;
}

namespace {

// The card play after the legality step; `signale`: the signals of the lead and the discards are
// recorded.
bool ErlaubteKarteSpielen(TSpielSituation& s, const TRegeln& r, int slot, bool signale = true) {
    if (!Pruefen(s, r, slot)) return false;
    const int p = s.AmZug;
    if (!KarteNehmen(s, r, p, slot)) return false;
    const TKarte& k = s.Hand[p][slot];
    if (signale && SignaleZaehlen(s, r)) SignaleMerken(s, p, k);
    const int aus = s.AusFarbe;
    // Simpler than in KarteSpielen: a trump on another led suit never proves a void here, not even
    // when it under-trumps. Only a plain discard does.
    if (s.KartenGespielt % 4 != 0 && k.Farbe != aus && !(IstTrumpf(s, k) && aus != s.Trumpf))
        s.Blank[p][aus] = 1;
    KarteAblegen(s, r, p, slot);
    return true;
}

}  // namespace

// An illegal slot is replaced by a random legal one, so the card played may not be the one asked
// for. False when no card is legal or the play itself fails.
bool KarteSpielenTrumpfspiel(TSpielSituation& s, const TRegeln& r, int slot) {
    if (!IstKarteErlaubtTrumpfspiel(s, slot)) {
        const TKartenListe liste = ErlaubteKartenTrumpfspiel(s);
        if (liste.Anzahl == 0) return false;
        slot = liste.Karten[Random(liste.Anzahl)];
    }
    return ErlaubteKarteSpielen(s, r, slot);
}

namespace {

// The slot when the legal mask holds it, else a random legal one; 0 when the mask is empty.
int SlotAusMaske(int slot, unsigned erlaubt) {
    // Bit slot − 1 stands for a slot: mask 5 allows slots 1 and 3, so slot 2 is refused and one of
    // those two is drawn. 0 can mean "none" because slots start at 1.
    if (IstSlot(slot) && erlaubt >> (slot - 1) & 1) return slot;
    const TKartenListe liste = ListeAusMaske(erlaubt);
    return liste.Anzahl == 0 ? 0 : liste.Karten[Random(liste.Anzahl)];
}

}  // namespace

// Saves working out the legal cards again; the mask must belong to the present position, since it
// is not checked against the record.
bool KarteSpielenTrumpfspiel(TSpielSituation& s, const TRegeln& r, int slot, unsigned erlaubt) {
    slot = SlotAusMaske(slot, erlaubt);
    return slot != 0 && ErlaubteKarteSpielen(s, r, slot);
}

bool KarteSpielenOhneSignale(TSpielSituation& s, const TRegeln& r, int slot, unsigned erlaubt) {
    slot = SlotAusMaske(slot, erlaubt);
    return slot != 0 && ErlaubteKarteSpielen(s, r, slot, false);
}

// Call before the play, with the slot that will really be played and with `signale` set if that
// play records signals. Only this card's entries and this seat's rows are kept, so a replaced slot
// or unsaved signals would not be undone.
void TKartenRueckweg::Sichern(const TSpielSituation& s, const TRegeln& r, int slot, bool signale) {
    const int p = s.AmZug;
    // Other modes write further fields when scoring, such as StichWeis and StoeckImStich, so the
    // whole record is copied. The same happens for values that could not serve as an index below.
    ganzGesichert_ = (r.Modus != AlveraSchieber && r.Modus != SidiBarrani) || !IstSitz(p) || !IstSlot(slot) ||
                     !IstGueltigeKarte(s.Hand[p][slot]) || s.KartenGespielt < 0 || s.KartenGespielt >= 36;
    if (ganzGesichert_) {
        ganz_ = s;
        return;
    }
    sitz_ = p;
    slot_ = slot;
    stichNr_ = s.StichNr;
    kartenGespielt_ = s.KartenGespielt;
    amZug_ = p;
    stichStaerke_ = s.StichStaerke;
    stichHalter_ = s.StichHalter;
    truempfe_ = s.TruempfeDraussen;
    ausFarbe_ = s.AusFarbe;
    buurGespielt_ = s.BuurGespielt;
    // The card's own entries in the card tables.
    index_ = KartenIndex(s.Hand[p][slot]);
    weg_ = s.KarteWeg[index_];
    gespieltVon_ = s.GespieltVon[index_];
    besitzer_ = s.Besitzer[index_];
    platz_ = s.Platz[index_];
    proFarbe_ = s.KartenProFarbe[p];
    blank_ = s.Blank[p];
    // The seat's signals of the lead and the discards.
    signale_ = signale;
    if (signale) {
        anzug_ = s.AnzugFarbe[p];
        slalomAus_ = s.SlalomAusFarbe[p];
        slalomVerworfen_ = s.SlalomVerworfen[p];
        verworfen1_ = s.Verworfen1[p];
        ausBei1_ = s.AusBeiVerworfen1[p];
        verworfen2_ = s.Verworfen2[p];
        ausBei2_ = s.AusBeiVerworfen2[p];
        topAbwurf_ = s.TopAbwurfStich[p];
    }
    // Signal cards are marked only in the modes without trump that count by rank.
    signalKarten_ = signale && (s.Trumpf == obenabe || s.Trumpf == undenufe);
    if (signalKarten_) signalKarte_ = s.SignalKarte[p];
    // The fourth card scores the trick: the trick, the points and the tables of taken tricks, and
    // under a slalom every hand card's strength in its own suit, the one entry the turn rewrites.
    stichEnde_ = s.KartenGespielt % 4 == 3 && s.StichNr >= 1 && s.StichNr <= 9;
    alleHaende_ = stichEnde_ && (s.Trumpf == obeslalom || s.Trumpf == undeslalom);
    if (alleHaende_)
        for (int sitz = 1; sitz <= 4; ++sitz)
            for (int i = 1; i <= 9; ++i) {
                const TKarte& k = s.Hand[sitz][i];
                // The & 3 keeps the index inside the four suits whatever the card's suit field
                // holds.
                eigeneStaerke_[sitz - 1][i - 1] = k.Staerke.w[k.Farbe & 3];
            }
    karte_ = s.Hand[p][slot];
    if (stichEnde_) {
        stich_ = s.AktStich;
        fertig_ = s.Stiche[s.StichNr];
        punkte_ = s.Punkte;
        gesamt_ = s.Gesamt;
        einzel_ = s.EinzelPunkte;
        stichZahl_ = s.StichZahl;
        stichKarte_ = s.StichKarte;
        matsch_ = s.Matsch;
    } else {
        // Before the fourth card only this seat's entry and the count change in the trick; its
        // leader stays.
        imStich_ = s.AktStich.Karten[p];
        anzahl_ = s.AktStich.Anzahl;
    }
}

// Undoes exactly one play since Sichern. The saved state is not used up, so the same card can be
// played and taken back repeatedly.
void TKartenRueckweg::Zurueck(TSpielSituation& s) const {
    if (ganzGesichert_) {
        s = ganz_;
        return;
    }
    const int p = sitz_;
    s.StichNr = stichNr_;
    s.KartenGespielt = kartenGespielt_;
    s.AmZug = amZug_;
    s.StichStaerke = stichStaerke_;
    s.StichHalter = stichHalter_;
    s.TruempfeDraussen = truempfe_;
    s.AusFarbe = ausFarbe_;
    s.BuurGespielt = buurGespielt_;
    s.KarteWeg[index_] = weg_;
    s.GespieltVon[index_] = gespieltVon_;
    s.Besitzer[index_] = besitzer_;
    s.Platz[index_] = platz_;
    s.KartenProFarbe[p] = proFarbe_;
    s.Blank[p] = blank_;
    if (signale_) {
        s.AnzugFarbe[p] = anzug_;
        s.SlalomAusFarbe[p] = slalomAus_;
        s.SlalomVerworfen[p] = slalomVerworfen_;
        s.Verworfen1[p] = verworfen1_;
        s.AusBeiVerworfen1[p] = ausBei1_;
        s.Verworfen2[p] = verworfen2_;
        s.AusBeiVerworfen2[p] = ausBei2_;
        s.TopAbwurfStich[p] = topAbwurf_;
    }
    if (signalKarten_) s.SignalKarte[p] = signalKarte_;
    if (alleHaende_)
        for (int sitz = 1; sitz <= 4; ++sitz)
            for (int i = 1; i <= 9; ++i) {
                TKarte& k = s.Hand[sitz][i];
                k.Staerke.w[k.Farbe & 3] = eigeneStaerke_[sitz - 1][i - 1];
            }
    s.Hand[p][slot_] = karte_;
    if (stichEnde_) {
        s.AktStich = stich_;
        s.Stiche[stichNr_] = fertig_;
        s.Punkte = punkte_;
        s.Gesamt = gesamt_;
        s.EinzelPunkte = einzel_;
        s.StichZahl = stichZahl_;
        s.StichKarte = stichKarte_;
        s.Matsch = matsch_;
    } else {
        s.AktStich.Karten[p] = imStich_;
        s.AktStich.Anzahl = anzahl_;
    }
}

// Expects a complete trick with its holder known. Scoring comes first, then filing the trick, then
// preparing the next; the scoring helpers rely on StichHalter and StichNr still belonging to this
// trick.
void StichWerten(TSpielSituation& s, const TRegeln& r) {
    const int w = s.StichHalter;
    if (!IstSitz(w) || s.StichNr < 1 || s.StichNr > 9) {
        StichFehlerMelden(r, s.StichNr, w);
        return;
    }
    TStich& stich = s.AktStich;
    const bool letzter = s.StichNr == 9;
    int P = 0;
    for (const TKarte& k : stich.Karten) P += k.Punktwert;
    if (IstGueltigeKarte(stich.Karten[w])) s.StichKarte[KartenIndex(stich.Karten[w])] = 1;
    // Kept so that the winner's own gain can be worked out after the mode has scored.
    const int vorher = s.Punkte[w];
    stich.Gewinner = w;

    switch (r.Modus) {
        case Differenzler:
        case WenigerMehr:
        case Molotow:
        case Handjass:
            s.Punkte[w] += P + (letzter ? 5 : 0);
            break;
        case Sticheansagen:
            s.Punkte[w] += 1;
            break;
        case Guggitaler:
            s.Punkte[w] += GuggiPunkte(stich, Rest(r.Runde - 1, 10) + 1, letzter);
            break;
        case GuggitalerTutti: {
            // Plus rounds are round 2 of a two-round game, otherwise the second four of every
            // eight: round 5 gives 4 and round 13 gives 12 mod 8 = 4, both plus.
            const bool plus = r.GuggiRunden == 2 ? r.Runde == 2 : Rest(r.Runde - 1, 8) >= 4;
            int summe = 0;
            // The five penalties add up: a ninth trick with the queen of Herz as its only queen
            // and only Herz card, and no king of Kreuz, costs 5 + 10 + 20 + 50 = 85.
            for (int zeile = 1; zeile <= 5; ++zeile) summe += GuggiPunkte(stich, zeile, letzter);
            s.Punkte[w] += plus ? -summe : summe;
            break;
        }
        case Schiltenober:
            s.Punkte[w] += (s.StichNr == 2 || s.StichNr == 8 ? 1 : 0) + Zaehlen(stich, IstSchiltenOber);
            break;
        case Schaufeldame:
            s.Punkte[w] += (letzter ? 1 : 0) + Zaehlen(stich, IstSchaufelDame);
            break;
        case Schellenjass:
            s.Punkte[w] += Zaehlen(stich, IstSchelle);
            break;
        case AlveraSchieber:
            // Under a slalom this rewrites strengths in the hands, which is why Sichern stores
            // them ahead of a fourth card.
            SlalomStaerkenSetzen(s);
            SchieberWerten(s, r, w, P, letzter);
            break;
        case SidiBarrani:
            SlalomStaerkenSetzen(s);
            SidiWerten(s, r, w, P, letzter);
            break;
        case MisereMolotow:
            s.Punkte[w] += P + (letzter ? 5 : 0);
            // Both checks credit the seat in StichHalter, so they must run before it is cleared
            // below.
            StichWeisPruefen(s);
            StoeckImStichPruefen(s);
            break;
        default:
            break;
    }
    // Punkte is shared by partners; EinzelPunkte gets the gain only for the seat that took the
    // trick.
    if (r.Modus == AlveraSchieber || r.Modus == SidiBarrani) s.EinzelPunkte[w] += s.Punkte[w] - vorher;

    ++s.StichZahl[w];
    stich.PunkteDanach = s.Punkte;
    s.StichStaerke = 0;
    s.StichHalter = 0;
    // Filed as a copy before the lines below reset the current trick, so the stored one keeps its
    // own leader, its count and its played marks.
    s.Stiche[s.StichNr] = stich;
    // Reaches 10 after the ninth trick, which the range test at the top then rejects.
    ++s.StichNr;
    stich.Ausspieler = w;
    stich.Anzahl = 0;
    // The cards themselves stay in place; only their played marks are cleared until each seat lays
    // its next card.
    for (TKarte& k : stich.Karten) k.Gespielt = 0;
    s.AmZug = w;
}

int MatschPruefen(const TSpielSituation& s, int letzterGewinner) {
    int stiche[3] = {0, 0, 0};
    // The ninth trick is not yet filed when the scoring asks, so its winner comes in as a
    // parameter and only tricks 1 to 8 are read. The result is the team that took all nine, or 0.
    for (int q = 1; q <= 8; ++q)
        if (IstSitz(s.Stiche[q].Gewinner)) ++stiche[TeamVonSpieler(s.Stiche[q].Gewinner)];
    if (IstSitz(letzterGewinner)) ++stiche[TeamVonSpieler(letzterGewinner)];
    return stiche[1] == 9 ? 1 : stiche[2] == 9 ? 2 : 0;
}

void StoeckImStichPruefen(TSpielSituation& s) {
    if (s.Trumpf >= 4 || !IstSitz(s.StichHalter)) return;
    bool dame = false, koenig = false;
    for (const TKarte& k : s.AktStich.Karten) {
        dame |= IstKarte(k, s.Trumpf, Dame);
        koenig |= IstKarte(k, s.Trumpf, Koenig);
    }
    // Set rather than added: the pair exists once in the pack, so it can fall together only once
    // in a round.
    if (dame && koenig) s.StoeckImStich[s.StichHalter] = 20;
}

void StichWeisPruefen(TSpielSituation& s) {
    if (!IstSitz(s.StichHalter)) return;
    const auto& karten = s.AktStich.Karten;
    int wert = 0;
    // Four cards of one rank are of four different suits, so a sequence is ruled out and need not
    // be looked for.
    if (karten[1].Wert == karten[2].Wert && karten[1].Wert == karten[3].Wert &&
        karten[1].Wert == karten[4].Wert) {
        wert = karten[1].Wert < 9 ? WeisVierGleicheWert[karten[1].Wert] : 0;
    } else {
        int maske[4] = {0, 0, 0, 0};
        for (const TKarte& k : karten)
            if (IstGueltigeKarte(k)) maske[k.Farbe] |= 1 << k.Wert;
        for (int m : maske) {
            // Each shift lines up neighbouring ranks, so a bit survives only where a run starts.
            // Ranks 2, 3 and 4 give 28, and 28 & 14 & 7 = 4 is not zero: a run of three. Four
            // cards hold at most one such run, so no suit overwrites another's value.
            if (m & (m >> 1) & (m >> 2) & (m >> 3))
                wert = WeisFolgeWert[4];
            else if (m & (m >> 1) & (m >> 2))
                wert = WeisFolgeWert[3];
        }
    }
    s.StichWeis[s.StichHalter] += wert;
}

}  // namespace duzo
