#include "duzo/engine/regeln.h"

#include <bit>
#include <cstdint>
#include <string>

#include "duzo/engine/slotliste.h"
#include "duzo/engine/spielarten/spielart.h"

namespace duzo {

namespace {

bool IstLowModus(int trumpf) {
    return trumpf == undenufe || trumpf == undeslalom;
}

bool Fuehrt(const TSpielSituation& s) {
    return s.KartenGespielt % 4 == 0;
}

// Hand slots as bit masks (bit slot − 1). The legal-card rules are the inner loop of every computer
// player: one pass over the hand without a branch per card, then bit operations.
struct HandMasken {
    unsigned frei = 0;    // unplayed
    unsigned farbe = 0;   // unplayed, of the led suit
    unsigned trumpf = 0;  // unplayed, of the trump suit
    unsigned ueber = 0;   // unplayed trump stronger than the given strength for the led suit
};

constexpr unsigned SlotBits = 0x1FF;

unsigned Farbe(std::uint64_t farbMasken, int farbe) {
    return static_cast<unsigned>(farbMasken >> (9 * farbe)) & SlotBits;
}

HandMasken MaskenBilden(const TSpielSituation& s, int sitz, int L, int T, int S) {
    // Unplayed cards by suit in one word, bit 9 × suit + slot − 1 (suit 4 for a slot whose suit is
    // out of range), and the cards stronger than S for the led suit.
    std::uint64_t fm = 0;
    const auto& hand = s.Hand[sitz];
    for (int i = 0; i < 9; ++i) {
        const TKarte& k = hand[i + 1];
        const unsigned f = k.Farbe < 4 ? k.Farbe : 4;
        fm |= std::uint64_t{k.Gespielt == 0} << (9 * f + i);
    }
    HandMasken m;
    m.frei = static_cast<unsigned>(fm | fm >> 9 | fm >> 18 | fm >> 27 | fm >> 36) & SlotBits;
    m.farbe = Farbe(fm, L);
    m.trumpf = T < 4 ? Farbe(fm, T) : 0;
    // Only the unplayed trumps are compared with the trick (none in the modes without a trump suit).
    for (unsigned rest = m.trumpf; rest; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        m.ueber |= unsigned{hand[i + 1].Staerke[L] > S} << i;
    }
    return m;
}

unsigned FreiMaske(const TSpielSituation& s, int sitz) {
    unsigned frei = 0;
    for (int i = 0; i < 9; ++i) frei |= unsigned{s.Hand[sitz][i + 1].Gespielt == 0} << i;
    return frei;
}

// One pass of the trump-game rule with the given trick strength (the seat follows, L is 0..3).
unsigned TrumpfspielMaske(const TSpielSituation& s, int sitz, int L, int S) {
    const int T = s.Trumpf;
    const HandMasken m = MaskenBilden(s, sitz, L, T, S);
    if (L == T) return s.KartenProFarbe[sitz][T] == 0 ? m.frei : m.trumpf;
    if (s.KartenProFarbe[sitz][L] > 0) return m.farbe | m.ueber;  // follow, or over-trump
    const unsigned andere = m.frei & ~m.trumpf;
    return andere ? andere | m.ueber : m.frei;  // no under-trump while other cards are held
}

// The standard rule without the Guggitaler lead filter and without the diagnostic.
unsigned StandardMaske(const TSpielSituation& s) {
    const int p = s.AmZug;
    if (!IstSitz(p)) return 0;
    const int L = s.AusFarbe;
    if (Fuehrt(s) || (IstFarbe(L) && s.KartenProFarbe[p][L] == 0)) return FreiMaske(s, p);
    if (!IstFarbe(L) || !IstSitz(s.AktStich.Ausspieler)) return 0;
    const int T = s.Trumpf;
    // The cards laid after the leader's, up to the seat to move (no branch on how many).
    int hoechsterTrumpf = 0;
    const int vor = (p - s.AktStich.Ausspieler + 4) % 4;
    for (int schritt = 1; schritt <= 3; ++schritt) {
        const int sitz = (s.AktStich.Ausspieler + schritt - 1) % 4 + 1;
        const int st = s.AktStich.Karten[sitz].Staerke[L];
        hoechsterTrumpf = schritt < vor && st > hoechsterTrumpf ? st : hoechsterTrumpf;
    }
    const HandMasken m = MaskenBilden(s, p, L, T, hoechsterTrumpf);
    // Over-trumping counts only when the led suit is not trump.
    return T < 4 && L != T ? m.farbe | m.ueber : m.farbe;
}

// An empty legal list is an internal inconsistency of the record: show the hand behind it.
[[gnu::cold, gnu::noinline]] void KeineKarteMelden(const TSpielSituation& s, const TRegeln& r) {
    const int p = s.AmZug;
    std::string text = std::to_string(p) + " hat " + std::to_string(0) + " mögliche Karten \n";
    if (IstSitz(p)) {
        int anzahl[4] = {0, 0, 0, 0};
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[p][slot];
            text += std::to_string(slot) + ": " + std::to_string(k.Farbe) + ", " + std::to_string(k.Wert) +
                    (k.Gespielt ? " (gespielt)" : "") + "\n";
            if (!k.Gespielt && k.Farbe <= 3) ++anzahl[k.Farbe];
        }
        text += "Aus = " + std::to_string(s.AusFarbe) + "\n";
        for (int f = 0; f < 4; ++f)
            text += std::to_string(f) + ": " + std::to_string(anzahl[f]) + " / " +
                    std::to_string(s.KartenProFarbe[p][f]) + "\n";
    }
    text += r.Modus <= Muehle ? SpielName[r.Modus] : "?";
    r.Umg().Meldung(text);
}

}  // namespace

void KartenStaerkeSetzen(TKarte& karte, byte trumpf) {
    if (trumpf < 4 && karte.Farbe == trumpf) {
        const int wert = karte.Wert == Buur ? 25 : karte.Wert == Nell ? 23 : karte.Wert + 10;
        for (int f = 0; f < 4; ++f) karte.Staerke[f] = wert;
        return;
    }
    const int wert = IstLowModus(trumpf) ? 10 - karte.Wert : karte.Wert + 1;
    for (int f = 0; f < 4; ++f) karte.Staerke[f] = karte.Farbe == f ? wert : 0;
}

void SlalomStaerkenSetzen(TSpielSituation& s) {
    if (s.Trumpf != obeslalom && s.Trumpf != undeslalom) return;
    const int n = s.KartenGespielt / 4;
    const bool hoch = (n % 2 == 0) == (s.Trumpf == obeslalom);
    // Runs after every trick of a slalom round. Without a trump suit a card has strength only for
    // its own suit, so that one entry is rewritten, without a branch per card; played cards keep
    // theirs.
    const int basis = hoch ? 1 : 10, richtung = hoch ? 1 : -1;
    for (auto& hand : s.Hand)
        for (auto& karte : hand) {
            const bool neu = (karte.Gespielt == 0) & (karte.Farbe < 4);
            std::int32_t& staerke = karte.Staerke.w[karte.Farbe & 3];
            const std::int32_t alt = staerke, wert = basis + richtung * karte.Wert;
            staerke = alt ^ ((alt ^ wert) & -std::int32_t{neu});  // a select the compiler keeps branch-free
        }
}

bool IstHohesSlalomStich(const TSpielSituation& s) {
    const int n = s.KartenGespielt / 4;
    return (s.Trumpf == obeslalom && n % 2 == 0) || (s.Trumpf == undeslalom && n % 2 == 1);
}

bool IstTiefesSlalomStich(const TSpielSituation& s) {
    const int n = s.KartenGespielt / 4;
    return (s.Trumpf == obeslalom && n % 2 == 1) || (s.Trumpf == undeslalom && n % 2 == 0);
}

int StichHoechsteStaerke(const TStich& stich, const TRegeln& regeln) {
    int hoechste = -1;
    if (IstSitz(stich.Ausspieler) && IstFarbe(stich.Karten[stich.Ausspieler].Farbe)) {
        const int farbe = stich.Karten[stich.Ausspieler].Farbe;
        for (const TKarte& k : stich.Karten)
            if (k.Gespielt) hoechste = Maximum(hoechste, k.Staerke[farbe]);
    }
    if (hoechste < 0) regeln.Umg().Meldung("Fehler bei wemgehoert.");
    return hoechste;
}

unsigned ErlaubteKartenMaskeTrumpfspiel(const TSpielSituation& s) {
    const int p = s.AmZug;
    if (!IstSitz(p)) return 0;
    if (Fuehrt(s)) return FreiMaske(s, p);
    const int L = s.AusFarbe;
    if (!IstFarbe(L)) return 0;
    const unsigned maske = TrumpfspielMaske(s, p, L, s.StichStaerke);
    if (maske) return maske;
    // The kept trick strength may be stale: take it from the cards in the trick and try once more.
    int S = -1;
    for (const TKarte& k : s.AktStich.Karten)
        if (k.Gespielt) S = Maximum(S, k.Staerke[L]);
    return TrumpfspielMaske(s, p, L, S);
}

bool IstKarteErlaubtTrumpfspiel(const TSpielSituation& s, int slot) {
    const int p = s.AmZug;
    if (!IstSitz(p) || !IstSlot(slot)) return false;
    const TKarte& k = s.Hand[p][slot];
    if (k.Gespielt) return false;
    if (Fuehrt(s)) return true;
    const int L = s.AusFarbe;
    if (!IstFarbe(L)) return false;
    // The card alone decides when the rule admits it; otherwise the whole hand (and a stale trick
    // strength) must be looked at.
    const int T = s.Trumpf;
    const bool trumpf = T < 4 && k.Farbe == T;
    const bool ueber = trumpf && k.Staerke[L] > s.StichStaerke;
    if (L == T) {
        if (trumpf || s.KartenProFarbe[p][T] == 0) return true;
    } else if (s.KartenProFarbe[p][L] > 0) {
        if (k.Farbe == L || ueber) return true;
    } else if (!trumpf || ueber) {
        return true;
    }
    return ErlaubteKartenMaskeTrumpfspiel(s) >> (slot - 1) & 1;
}

TKartenListe ErlaubteKartenTrumpfspiel(const TSpielSituation& s) {
    return ListeAusMaske(ErlaubteKartenMaskeTrumpfspiel(s), -99);
}

TKartenListe AusspielRegelFiltern(const TSpielSituation& s, const TRegeln& r, const TKartenListe& liste) {
    if (!Fuehrt(s) || !r.GuggiAusspielRegel || !IstSitz(s.AmZug)) return liste;
    int verboten;
    if (r.Runde == 2 || r.Runde == 7)
        verboten = Herz;
    else if ((r.Runde == 4 || r.Runde == 9) && !s.KarteWeg[KartenIndex(Kreuz, Koenig)])
        verboten = Kreuz;
    else
        return liste;
    TKartenListe gefiltert = ListeAusMaske(0, 0);
    for (int i = 0; i < liste.Anzahl; ++i) {
        const int slot = liste.Karten[i];
        if (IstSlot(slot) && s.Hand[s.AmZug][slot].Farbe != verboten)
            gefiltert.Karten[gefiltert.Anzahl++] = slot;
    }
    return gefiltert.Anzahl > 0 ? gefiltert : liste;
}

TKartenListe ErlaubteKartenStandard(const TSpielSituation& s, const TRegeln& r) {
    if (r.Modus == Schellenjass) return ErlaubteKartenSchellenjass(s, r);
    TKartenListe liste = ListeAusMaske(StandardMaske(s), 0);
    if (r.Modus == Guggitaler) liste = AusspielRegelFiltern(s, r, liste);
    if (liste.Anzahl == 0) KeineKarteMelden(s, r);
    return liste;
}

TKartenListe ErlaubteKartenSchellenjass(const TSpielSituation& s, const TRegeln& r) {
    unsigned maske = StandardMaske(s);
    const bool ersteKarte = s.KartenGespielt == 0;
    const bool abwurfImErstenStich = s.KartenGespielt < 4 && !Fuehrt(s) && IstSitz(s.AmZug) &&
                                     IstFarbe(s.AusFarbe) && s.KartenProFarbe[s.AmZug][s.AusFarbe] == 0;
    if (r.SchellenVerbotStich1 && (ersteKarte || abwurfImErstenStich)) {
        // No Schellen in the first trick, unless the hand holds nothing else.
        unsigned ohneSchellen = 0;
        for (int i = 0; i < 9; ++i)
            if ((maske >> i & 1) && s.Hand[s.AmZug][i + 1].Farbe != Herz) ohneSchellen |= 1u << i;
        if (ohneSchellen) maske = ohneSchellen;
    }
    const TKartenListe liste = ListeAusMaske(maske, 0);
    if (liste.Anzahl == 0) KeineKarteMelden(s, r);
    return liste;
}

TKartenListe ErlaubteKarten(const TSpielSituation& s, const TRegeln& r) {
    return IstTrumpfspiel(r.Modus) ? ErlaubteKartenTrumpfspiel(s) : ErlaubteKartenStandard(s, r);
}

bool IstKarteErlaubt(const TSpielSituation& s, const TRegeln& r, int slot) {
    if (!IstSlot(slot)) return false;
    const TKartenListe liste = ErlaubteKarten(s, r);
    for (int i = 0; i < liste.Anzahl; ++i)
        if (liste.Karten[i] == slot) return true;
    return false;
}

bool IstBock(const TSpielSituation& s, int slot) {
    const int p = s.AmZug;
    if (!IstSitz(p) || !IstSlot(slot)) return false;
    const TKarte& karte = s.Hand[p][slot];
    if (karte.Gespielt) return false;
    const int farbe = Fuehrt(s) ? karte.Farbe : s.AusFarbe;
    if (!IstFarbe(farbe)) return false;
    const int staerke = karte.Staerke[farbe];
    for (int sitz = 1; sitz <= 4; ++sitz) {
        if (sitz == p) continue;
        for (const TKarte& k : s.Hand[sitz])
            if (k.Staerke[farbe] >= staerke) return false;
    }
    return true;
}

}  // namespace duzo
