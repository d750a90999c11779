/*
 * Estimates how each suit would run if played out on its own, and uses that to pick 3x3 block
 * modes and thin out the cards of a play-out. TFarbLauf walks through one suit; the sure-trick
 * counts and the choice of a last trump build on it, reading the holders across all four hands.
 * DreiMalDreiKarteSpielen plays a card first and then, at a block border, writes the chosen mode
 * into both the round and the situation. The block modes are the shared state, with 9 standing for
 * a block not yet set. DreiMalDreiSpielKandidaten chains the filters, each working on the list the
 * previous one left.
 */
#include "duzo/players/dreimaldrei.h"

#include <array>
#include <exception>

#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurfilter.h"
#include "duzo/players/coiffeurkarten.h"

namespace duzo::players {

namespace {

using TReihe = std::array<byte, 9>;  // ranks, the strongest first
constexpr TReihe kObenReihe = {As, Koenig, Dame, Bauer, Wert10, Wert9, Wert8, Wert7, Wert6};
constexpr TReihe kUntenReihe = {Wert6, Wert7, Wert8, Wert9, Wert10, Bauer, Dame, Koenig, As};

// One suit played out trick by trick: the holder of the strongest card left takes the trick with
// it, every other seat still holding the suit gives up its weakest card.
struct TFarbLauf {
    // Per seat its unplayed cards of the suit as positions in the rank order, the strongest first.
    std::array<std::array<int, 9>, 5> Pos{};
    // A seat's cards still held lie from Von up to, but not including, Bis; equal values mean it
    // is out of the suit. Index 0 stays empty because seats count from 1.
    std::array<int, 5> Von{}, Bis{};

    // Filling in rank order leaves each seat's positions ascending, so Vorne need look only at the
    // first entry and Stich can drop the last. Cards with holder 0 are passed over.
    TFarbLauf(const TSpielSituation& s, int farbe, const TReihe& reihe) {
        for (int i = 0; i < 9; ++i)
            if (const int h = Halter(s, KartenIndex(farbe, reihe[static_cast<std::size_t>(i)])))
                Pos[static_cast<std::size_t>(h)]
                   [static_cast<std::size_t>(Bis[static_cast<std::size_t>(h)]++)] = i;
    }
    // The seat holding the strongest card left; 0 when nobody holds the suit.
    int Vorne() const {
        int sitz = 0, best = 99;
        for (std::size_t p = 1; p <= 4; ++p)
            if (Von[p] < Bis[p] && Pos[p][static_cast<std::size_t>(Von[p])] < best) {
                best = Pos[p][static_cast<std::size_t>(Von[p])];
                sitz = static_cast<int>(p);
            }
        return sitz;
    }
    // The winner spends its front card, the others their back card, so no list has to be shifted.
    // With a real holder as winner each call uses up at least one card, which is what ends the
    // loops built on it.
    void Stich(int gewinner) {
        for (std::size_t p = 1; p <= 4; ++p) {
            if (Von[p] >= Bis[p]) continue;
            if (static_cast<int>(p) == gewinner)
                ++Von[p];
            else
                --Bis[p];
        }
    }
};

// Stops as soon as another seat, the partner included, holds the strongest card left. Under
// obenabe, Ass, König and Under against one seat's Ober and 6 give 3: the Ass draws the 6, the
// König draws the Ober, and the Under is then highest.
int SichereStiche(const TSpielSituation& s, int farbe, const TReihe& reihe) {
    TFarbLauf lauf(s, farbe, reihe);
    int n = 0;
    // Vorne answers 0 for an exhausted suit. A seat to move of 0 would match that and loop without
    // using up a card, so IstSitz has to hold as well.
    while (lauf.Vorne() == s.AmZug && IstSitz(s.AmZug)) {
        ++n;
        lauf.Stich(s.AmZug);
    }
    return n;
}

// The suits are counted independently: neither trumping nor discards from other suits enter the
// sum.
int Boecke(const TSpielSituation& s, const TReihe& reihe) {
    int n = 0;
    for (int f = 0; f <= 3; ++f) n += SichereStiche(s, f, reihe);
    return n;
}

// The mode groups that the block choice keeps apart: 0 for a suit, 1 for obenabe, 2 for undenufe.
// Callers test for -1 before using the result as an index.
int Kategorie(byte modus) {
    return modus <= Schaufel ? 0 : modus == obenabe ? 1 : modus == undenufe ? 2 : -1;
}

int InFarbe(const TSpielSituation& s, int sitz, int farbe) {
    int n = 0;
    for (int w = 0; w < 9; ++w) n += Halter(s, KartenIndex(farbe, w)) == sitz;
    return n;
}

// The candidates among the slots, in the order of the slots; the input when none is one.
TKartenListe NurDiese(const TKartenListe& kand, const TKartenListe& slots) {
    // The list comes back empty when no slot is a candidate; DreiMalDreiHoheTruempfe then falls
    // back to its own input.
    TKartenListe l = TKartenListe{};
    for (int i = 0; i < slots.Anzahl; ++i)
        if (IstIn(kand, slots.Karten[i])) KarteZuListe(l, slots.Karten[i]);
    return l;
}

}  // namespace

int ObeBoecke(const TSpielSituation& s) {
    return Boecke(s, kObenReihe);
}

int UndeBoecke(const TSpielSituation& s) {
    return Boecke(s, kUntenReihe);
}

int BesteTrumpfFarbe(const TSpielSituation& s, int& anzahl) {
    int beste = 0;
    // Starting at -1 lets suit 0 be taken even without a sure trick, so anzahl comes back as 0 or
    // more.
    anzahl = -1;
    for (int f = 0; f <= 3; ++f) {
        const int n = SichereStiche(s, f, kTrumpfReihenfolge);
        if (n > anzahl) {
            anzahl = n;
            beste = f;
        }
    }
    return beste;
}

byte DreiMalDreiFarbeWaehlen(const TSpielSituation& s) {
    const int p = s.AmZug, partner = PartnerSitz(p);
    const int g1 = NaechsterSpieler(p), g2 = NaechsterSpieler(partner);
    // The first suit that passes is taken without any play-out, since opponents without a card of
    // it cannot win a trick in that trump.
    for (int f = 0; f <= 3; ++f)
        if (InFarbe(s, p, f) + InFarbe(s, partner, f) > 2 && InFarbe(s, g1, f) + InFarbe(s, g2, f) == 0)
            return static_cast<byte>(f);
    // A suit yields at most 9 tricks, so -99 lies below every balance. Under and Ass in one hand
    // against a lone Nell score 2, as the Under draws the Nell. Against Nell and 6 the Under draws
    // only the 6, the Nell then takes the Ass, and the balance is 0.
    int beste = 0, besteBilanz = -99;
    for (int f = 0; f <= 3; ++f) {
        TFarbLauf lauf(s, f, kTrumpfReihenfolge);
        int bilanz = 0;
        for (int w = lauf.Vorne(); w != 0; w = lauf.Vorne()) {
            bilanz += TeamVonSpieler(w) == TeamVonSpieler(p) ? 1 : -1;
            lauf.Stich(w);
        }
        if (bilanz > besteBilanz) {
            besteBilanz = bilanz;
            beste = f;
        }
    }
    return static_cast<byte>(beste);
}

byte DreiMalDreiSimTrumpf(const TSpielSituation& s, byte kategorie, byte vorher,
                          const TFehlerMelder& melder) {
    try {
        // The second block must come from a group the first did not use, and the sure tricks of
        // the seat to move decide between the two left.
        if (s.KartenGespielt == 12) {
            int anzahl = 0;
            switch (Kategorie(kategorie)) {
                case 0: {
                    const int o = ObeBoecke(s), u = UndeBoecke(s);
                    if (o != u) return o > u ? obenabe : undenufe;
                    return Random(2) == 0 ? obenabe : undenufe;
                }
                case 1: {
                    // BesteTrumpfFarbe fills anzahl, so it has to run before the comparison. A tie
                    // goes to the suit: against 2 sure trumps, undenufe needs 3 sure tricks.
                    const byte f = static_cast<byte>(BesteTrumpfFarbe(s, anzahl));
                    return anzahl < UndeBoecke(s) ? static_cast<byte>(undenufe) : f;
                }
                case 2: {
                    const byte f = static_cast<byte>(BesteTrumpfFarbe(s, anzahl));
                    return anzahl < ObeBoecke(s) ? static_cast<byte>(obenabe) : f;
                }
                default:
                    return leer;
            }
        }
        if (s.KartenGespielt == 24) {
            bool benutzt[3] = {};
            for (const byte m : {kategorie, vorher})
                if (Kategorie(m) >= 0) benutzt[Kategorie(m)] = true;
            // The last block takes the one group still missing, so a suit and obenabe lead to
            // undenufe. If both earlier blocks share a group, or one is unset, no single group is
            // missing and the result is leer.
            if (benutzt[0] && benutzt[1] != benutzt[2]) return benutzt[1] ? undenufe : obenabe;
            if (!benutzt[0] && benutzt[1] && benutzt[2]) return DreiMalDreiFarbeWaehlen(s);
        }
    } catch (const std::exception&) {
        if (melder) melder("fdd");
    }
    return leer;
}

bool DreiMalDreiKarteSpielen(TSpielSituation& s, TCoiffeurRunde& r, int slot, const TFehlerMelder& melder) {
    const byte vorher = s.Trumpf;
    if (!KarteImModusSpielen(s, r, slot)) return false;
    const int n = s.KartenGespielt;
    if (r.Modus != DreiMalDrei || (n != 12 && n != 24)) return true;
    // n / 12 turns 12 into the second block's entry and 24 into the third's. Being a reference, it
    // writes the mode through to the round, where later cards of the line find it.
    byte& block = r.Modi.DreiMalDrei[n / 12];
    if (block != 9) return true;
    // A line whose first block the team has not set was played under the trump it started with.
    const byte erster = r.Modi.DreiMalDrei[0] != 9 ? r.Modi.DreiMalDrei[0] : vorher;
    const byte m = DreiMalDreiSimTrumpf(s, erster, r.Modi.DreiMalDrei[1], melder);
    // The card is already down, so the call still succeeds; the block stays unset and the trump
    // unchanged.
    if (m == leer) return true;
    block = m;
    s.Trumpf = m;
    CoiffeurWerteSetzen(s, r.Regeln);
    return true;
}

void DreiMalDreiBlockSetzen(TSpielSituation& s, const TRegeln& regeln, TCoiffeurKartenLage& lage) {
    const int n = s.KartenGespielt;
    if (n != 0 && n != 12 && n != 24) return;
    byte& block = lage.Modi.DreiMalDrei[n / 12];
    if (block == 9) {
        const byte m = n == 0 ? lage.DreiMalDreiErster : DreiMalDreiTrumpfWaehlen(s, regeln, lage);
        // A mode outside the three groups is dropped before it can reach lage.
        if (Kategorie(m) < 0) return;
        block = m;
    }
    if (Kategorie(block) < 0 || s.Trumpf == block) return;
    s.Trumpf = block;
    CoiffeurWerteSetzen(s, CoiffeurRundeFuer(regeln, DreiMalDrei, lage.Modi).Regeln);
}

TKartenListe DreiMalDreiHoheTruempfe(const TSpielSituation& s, const TKartenListe& kand) {
    if (s.Trumpf > Schaufel || kand.Anzahl <= 1) return kand;
    const int p = s.AmZug, t = s.Trumpf;
    // Counts the trumps of all other seats, the partner's too, because the partner's also fall
    // when trump is led.
    int andere = 0;
    for (int w = 0; w < 9; ++w) {
        const int h = Halter(s, KartenIndex(t, w));
        andere += h != 0 && h != p;
    }
    TKartenListe markiert = TKartenListe{};
    bool erste = true;
    for (const byte w : kTrumpfReihenfolge) {
        const int idx = KartenIndex(t, w);
        const int h = Halter(s, idx);
        if (!h) continue;
        if (erste && h != p) return kand;
        erste = false;
        // Each lead is reckoned to draw one foreign trump, so the run continues past one once it
        // is as long as their number. With Under and Ass against a lone Nell both are marked;
        // against Nell and 6 the run ends at the Under, which is then held back.
        if (h == p)
            KarteZuListe(markiert, s.Platz[idx]);
        else if (markiert.Anzahl < andere)
            break;
    }
    const TKartenListe m = NurDiese(kand, markiert);
    if (m.Anzahl >= 2) return m;
    // kand has at least two cards here, so leaving one out still leaves something to play.
    if (m.Anzahl == 1) {
        TKartenListe ohne = TKartenListe{};
        for (int i = 0; i < kand.Anzahl; ++i)
            if (kand.Karten[i] != m.Karten[0]) KarteZuListe(ohne, kand.Karten[i]);
        return ohne;
    }
    return kand;
}

TKartenListe DreiMalDreiStechTruempfe(const TSpielSituation& s, const TKartenListe& kand, bool& eng) {
    eng = false;
    if (s.Trumpf > Schaufel || kand.Anzahl <= 1) return kand;
    const int p = s.AmZug, t = s.Trumpf, vor = s.KartenGespielt % 4;
    const auto sticht = [&](int slot) { return s.Hand[p][slot].Staerke[s.AusFarbe] > s.StichStaerke; };
    TKartenListe l = TKartenListe{};
    // Nobody plays after the fourth seat, so any trump beating the trick is enough. Earlier, a
    // higher trump elsewhere could still take it, hence the run from the top.
    if (vor == 3) {
        for (int i = 0; i < kand.Anzahl; ++i)
            if (s.Hand[p][kand.Karten[i]].Farbe == t && sticht(kand.Karten[i]))
                KarteZuListe(l, kand.Karten[i]);
    } else {
        for (const byte w : kTrumpfReihenfolge) {
            const int idx = KartenIndex(t, w);
            const int h = Halter(s, idx);
            if (!h) continue;
            if (h != p || (vor != 0 && !sticht(s.Platz[idx]))) break;
            if (IstIn(kand, s.Platz[idx])) KarteZuListe(l, s.Platz[idx]);
        }
    }
    if (l.Anzahl == 0) return kand;
    // Set whenever a trump was picked, even if kand held nothing else; the caller then skips the
    // lead filters.
    eng = true;
    return l;
}

TKartenListe DreiMalDreiBlankFarben(const TSpielSituation& s, const TCoiffeurModi& modi,
                                    const TKartenListe& kand) {
    if ((s.Trumpf != obenabe && s.Trumpf != undenufe) || s.KartenGespielt % 4 != 0) return kand;
    const int p = s.AmZug;
    const int g1 = NaechsterSpieler(p), g2 = NaechsterSpieler(PartnerSitz(p));
    // The round's suit: the first block's, from trick 7 on the second's when that was the suit.
    const byte farbe =
        s.StichNr < 7 || modi.DreiMalDrei[1] > Schaufel ? modi.DreiMalDrei[0] : modi.DreiMalDrei[1];
    TKartenListe l = TKartenListe{};
    for (int i = 0; i < kand.Anzahl; ++i) {
        const int f = s.Hand[p][kand.Karten[i]].Farbe;
        if (!IstFarbe(f) || !s.Blank[g1][f] || !s.Blank[g2][f]) continue;
        if (f == farbe) {
            // An Under still in another hand, the partner's included, rules the suit out even when
            // both opponents are void.
            const int u = Halter(s, KartenIndex(f, Bauer));
            if (u != 0 && u != p) continue;
        }
        KarteZuListe(l, kand.Karten[i]);
    }
    return l.Anzahl > 0 ? l : kand;
}

TKartenListe DreiMalDreiSpielKandidaten(const TSpielSituation& s, const TCoiffeurRunde& r,
                                        const TKartenListe& legal) {
    if (legal.Anzahl <= 1) return legal;
    TKartenListe kand = legal;
    const bool farbe = s.Trumpf <= Schaufel;
    const int q = s.StichNr;
    // Tricks 2 and 5 are the middle tricks of the first two blocks, 3 and 6 their last; the third
    // block gets no trump filter.
    if (farbe && (q == 2 || q == 5) && s.AmZug == s.TrumpfMacher) kand = DreiMalDreiHoheTruempfe(s, kand);
    bool gestochen = false;
    if (farbe && (q == 3 || q == 6)) kand = DreiMalDreiStechTruempfe(s, kand, gestochen);
    if (s.KartenGespielt % 4 == 0 && !gestochen) {
        bool eng = false;
        kand = AnspielFilter(s, r, kand, eng);
        if (!eng) kand = DreiMalDreiBlankFarben(s, r.Modi, kand);
    }
    // After the first block, a suit first block leaves the followers the Riesenslalom's follow rule.
    if (DreiMalDreiFolgtFrei(s, r)) kand = RiesenslalomFolgeKarten(s, kand);
    return kand;
}

bool DreiMalDreiFolgtFrei(const TSpielSituation& s, const TCoiffeurRunde& r) {
    return s.KartenGespielt % 4 != 0 && s.KartenGespielt > 12 && r.Modi.DreiMalDrei[0] <= Schaufel;
}

}  // namespace duzo::players
