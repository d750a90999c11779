#include "regeln.h"

#include <string>

namespace {

bool IstLowModus(int trumpf) { return trumpf == undenufe || trumpf == undeslalom; }

TKartenListe LeereListe(std::int32_t fuellwert) {
    TKartenListe liste;
    for (auto& k : liste.Karten) k = fuellwert;
    liste.Anzahl = 0;
    return liste;
}

bool Fuehrt(const TSpielSituation& s) { return s.KartenGespielt % 4 == 0; }

void AlleUngespielten(const TSpielSituation& s, int sitz, TKartenListe& liste) {
    const auto& hand = s.Hand[sitz];
    for (int slot = 1; slot <= 9; ++slot)
        if (!hand[slot].Gespielt) liste.Karten[liste.Anzahl++] = slot;
}

// One pass of the trump-game rule with the given trick strength (the seat follows, L is 0..3).
void TrumpfspielSammeln(const TSpielSituation& s, int sitz, int L, int S, TKartenListe& liste) {
    const auto& hand = s.Hand[sitz];
    const int T = s.Trumpf;
    if (L == T) {
        if (s.KartenProFarbe[sitz][T] == 0) {
            AlleUngespielten(s, sitz, liste);
        } else {
            for (int slot = 1; slot <= 9; ++slot)
                if (!hand[slot].Gespielt && hand[slot].Farbe == T) liste.Karten[liste.Anzahl++] = slot;
        }
        return;
    }
    const bool haeltL = s.KartenProFarbe[sitz][L] > 0;
    if (!haeltL) {
        bool nurTruempfe = true;
        for (int slot = 1; slot <= 9; ++slot)
            if (!hand[slot].Gespielt && hand[slot].Farbe != T) {
                nurTruempfe = false;
                break;
            }
        if (nurTruempfe) {
            AlleUngespielten(s, sitz, liste);
            return;
        }
    }
    // Following (or, when void, any non-trump) is always allowed; a trump only when it over-trumps.
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = hand[slot];
        if (k.Gespielt) continue;
        const bool passend = haeltL ? k.Farbe == L : k.Farbe != T;
        if (passend || (k.Farbe == T && k.Staerke[L] > S)) liste.Karten[liste.Anzahl++] = slot;
    }
}

// The standard rule without the Guggitaler lead filter and without the diagnostic.
TKartenListe StandardSammeln(const TSpielSituation& s) {
    TKartenListe liste = LeereListe(0);
    const int p = s.AmZug;
    if (!IstSitz(p)) return liste;
    const int L = s.AusFarbe;
    if (Fuehrt(s) || (IstFarbe(L) && s.KartenProFarbe[p][L] == 0)) {
        AlleUngespielten(s, p, liste);
        return liste;
    }
    if (!IstFarbe(L) || !IstSitz(s.AktStich.Ausspieler)) return liste;
    const int T = s.Trumpf;
    const bool trumpfZaehlt = T < 4 && L != T;
    int hoechsterTrumpf = 0;
    if (trumpfZaehlt)
        for (int sitz = NaechsterSpieler(s.AktStich.Ausspieler); sitz != p; sitz = NaechsterSpieler(sitz))
            hoechsterTrumpf = Maximum(hoechsterTrumpf, s.AktStich.Karten[sitz].Staerke[L]);
    const auto& hand = s.Hand[p];
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = hand[slot];
        if (k.Gespielt) continue;
        if (k.Farbe == L || (trumpfZaehlt && k.Farbe == T && k.Staerke[L] > hoechsterTrumpf))
            liste.Karten[liste.Anzahl++] = slot;
    }
    return liste;
}

// An empty legal list is an internal inconsistency of the record: show the hand behind it.
void KeineKarteMelden(const TSpielSituation& s, const TRegeln& r) {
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
    const byte richtung = hoch ? obenabe : undenufe;
    for (auto& hand : s.Hand)
        for (auto& karte : hand)
            if (!karte.Gespielt) KartenStaerkeSetzen(karte, richtung);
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

TKartenListe ErlaubteKartenTrumpfspiel(const TSpielSituation& s) {
    TKartenListe liste = LeereListe(-99);
    const int p = s.AmZug;
    if (!IstSitz(p)) return liste;
    if (Fuehrt(s)) {
        AlleUngespielten(s, p, liste);
        return liste;
    }
    const int L = s.AusFarbe;
    if (!IstFarbe(L)) return liste;
    TrumpfspielSammeln(s, p, L, s.StichStaerke, liste);
    if (liste.Anzahl == 0) {
        // The kept trick strength may be stale: take it from the cards in the trick and try once more.
        int S = -1;
        for (const TKarte& k : s.AktStich.Karten)
            if (k.Gespielt) S = Maximum(S, k.Staerke[L]);
        TrumpfspielSammeln(s, p, L, S, liste);
    }
    return liste;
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
    TKartenListe gefiltert = LeereListe(0);
    for (int i = 0; i < liste.Anzahl; ++i) {
        const int slot = liste.Karten[i];
        if (IstSlot(slot) && s.Hand[s.AmZug][slot].Farbe != verboten) gefiltert.Karten[gefiltert.Anzahl++] = slot;
    }
    return gefiltert.Anzahl > 0 ? gefiltert : liste;
}

TKartenListe ErlaubteKartenStandard(const TSpielSituation& s, const TRegeln& r) {
    if (r.Modus == Schellenjass) return ErlaubteKartenSchellenjass(s, r);
    TKartenListe liste = StandardSammeln(s);
    if (r.Modus == Guggitaler) liste = AusspielRegelFiltern(s, r, liste);
    if (liste.Anzahl == 0) KeineKarteMelden(s, r);
    return liste;
}

TKartenListe ErlaubteKartenSchellenjass(const TSpielSituation& s, const TRegeln& r) {
    TKartenListe liste = StandardSammeln(s);
    const bool ersteKarte = s.KartenGespielt == 0;
    const bool abwurfImErstenStich = s.KartenGespielt < 4 && !Fuehrt(s) && IstSitz(s.AmZug) &&
                                     IstFarbe(s.AusFarbe) && s.KartenProFarbe[s.AmZug][s.AusFarbe] == 0;
    if (r.SchellenVerbotStich1 && (ersteKarte || abwurfImErstenStich)) {
        TKartenListe ohneSchellen = LeereListe(0);
        for (int i = 0; i < liste.Anzahl; ++i)
            if (s.Hand[s.AmZug][liste.Karten[i]].Farbe != Herz) ohneSchellen.Karten[ohneSchellen.Anzahl++] = liste.Karten[i];
        if (ohneSchellen.Anzahl > 0) liste = ohneSchellen;
    }
    if (liste.Anzahl == 0) KeineKarteMelden(s, r);
    return liste;
}

TKartenListe ErlaubteKarten(const TSpielSituation& s, const TRegeln& r) {
    switch (r.Modus) {
        case Handjass:
        case AlveraSchieber:
        case SidiBarrani:
            return ErlaubteKartenTrumpfspiel(s);
        default:
            return ErlaubteKartenStandard(s, r);
    }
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
