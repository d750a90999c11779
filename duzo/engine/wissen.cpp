/*
 * Deals the cards a computer seat cannot see anew among the other seats and keeps the guesses in
 * three stored records. WissenErstellen copies the live situation, rearranges the hidden cards and
 * stores the copy; the refinements then work on the stored record, so each one starts from the
 * result of the last. A redistribution swaps cards within the limits set by voids, shown cards and
 * the turned trump card, after which inference steps may shift more. The redistribution leaves
 * card index and counts behind, so KartenZaehlen has to run before a record is read. RechenAufwand
 * seeds the draws, which makes the order of calls part of the result.
 */
#include "duzo/engine/wissen.h"

#include "duzo/engine/geben.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {

// Trumpf also takes values above Schaufel that name no trump suit; the first test keeps those from
// matching a card.
bool IstTrumpfBuur(const TSpielSituation& s, const TKarte& k) {
    return s.Trumpf <= Schaufel && k.Farbe == s.Trumpf && k.Wert == Buur;
}

bool IstGewendet(const TSpielSituation& s, const TKarte& k) {
    return s.Trumpfkarte.Gespielt && s.Trumpfkarte.Farbe <= 3 && KarteGleich(s.Trumpfkarte, k);
}

bool IstCoiffeurSpiel(const TRegeln& r) {
    return r.CoiffeurArt == Coiff1 || r.CoiffeurArt == Coiff2;
}

byte CoiffeurZeile(const TRegeln& r) {
    // The double remainder keeps the index in 0..9 for a negative round too: -3 gives -3, then 7,
    // then 7.
    return r.CoiffeurRundenTrumpf[((r.Runde % 10) + 10) % 10];
}

void Tauschen(TKarte& a, TKarte& b) {
    const TKarte t = a;
    a = b;
    b = t;
}

}  // namespace

// All checks come before the first change, so a refused exchange leaves both hands as they were.
// The case a = c is different: it returns false although it has set the mark, and it does so
// without looking at whether the slot holds a valid card.
bool KarteTauschen(TSpielSituation& s, int a, int b, int c) {
    if (a < 1 || a > 4 || b < 1 || b > 9 || c < 1 || c > 4) return false;
    TKarte& karte = s.Hand[a][b];
    if (c == a) {
        karte.Fest = 1;
        return false;
    }
    // The turned trump card is known to every seat like a shown one: it never moves.
    if (!IstGueltigeKarte(karte) || s.Blank[c][karte.Farbe] || karte.Gezeigt || karte.Gespielt ||
        karte.Fest || IstGewendet(s, karte))
        return false;
    int kandidaten[9];
    int anzahl = 0;
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = s.Hand[c][slot];
        // The validity test stands first because the suit of the card is used as an index into
        // Blank on the next line.
        if (!IstGueltigeKarte(k) || k.Gespielt || k.Gezeigt || k.Fest || IstGewendet(s, k)) continue;
        // A void of seat a does not rule out the trump Buur, since Jass lets a player hold it back
        // when trump is led. The test on seat c above makes no such exception for the card that
        // moves there.
        if (s.Blank[a][k.Farbe] && !IstTrumpfBuur(s, k)) continue;
        kandidaten[anzahl++] = slot;
    }
    if (anzahl == 0) return false;
    // The generator advances only when there is a candidate, so a refused exchange costs no draw.
    const int l = kandidaten[Random(anzahl)];
    TKarte& gegen = s.Hand[c][l];
    Tauschen(karte, gegen);
    // karte (at a, slot b) is now c's old card; gegen (at c, slot l) the moved one.
    const int beiA = KartenIndex(karte), beiC = KartenIndex(gegen);
    // Owner and slot are corrected for just these two cards, so a caller can go on exchanging
    // without a full recount.
    s.Besitzer[beiA] = static_cast<byte>(a);
    s.Platz[beiA] = static_cast<byte>(b);
    s.Besitzer[beiC] = static_cast<byte>(c);
    s.Platz[beiC] = static_cast<byte>(l);
    gegen.Fest = 1;
    // At most one of the two cards is the trump Buur; if neither is, the flags of both seats stay
    // as they are.
    if (IstTrumpfBuur(s, karte)) {
        s.HatBuur[a] = 1;
        s.HatBuur[c] = 0;
    }
    if (IstTrumpfBuur(s, gegen)) {
        s.HatBuur[a] = 0;
        s.HatBuur[c] = 1;
    }
    return true;
}

void FixierungLoeschen(TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot) s.Hand[sitz][slot].Fest = 0;
}

// The surroundings are kept as a pointer and must outlive this object. Both orders start as the
// identity, because the shuffles in WissenErstellen only swap entries and need a complete
// permutation to begin with.
TComputerWissen::TComputerWissen(TGeberUmgebung& umgebung)
    : Wissen{}, Konventionen(&LeereVerwerfenKonventionen()), umg_(&umgebung) {
    for (int i = 0; i < 4; ++i) FarbReihenfolge[i] = i;
    for (int i = 0; i < 9; ++i) WertReihenfolge[i] = i;
    for (byte& b : DreiMalDreiBauer) b = 0;
}

// Guesses the suit that matters in the 3x3 row and works out which seats may still hold its Bauer.
// Every seat starts as a possible holder and is struck out once it fails to follow that suit in a
// third played obenabe or undenufe, where no trump privilege covers a card held back.
// VerdeckteKartenTauschen reads the result, so this has to run before the redistribution.
void TComputerWissen::DreiMalDreiVorbereiten(const TSpielSituation& s, const TRegeln& regeln,
                                             const TWissenKontext& kontext) {
    DreiMalDreiFarbe = 9;
    for (byte& b : DreiMalDreiBauer) b = 0;
    if (regeln.CoiffeurArt != Coiff2 || CoiffeurZeile(regeln) != DreiMalDrei) return;
    const byte* wahl = kontext.DreiMalDreiWahl[((regeln.Runde % 2) + 2) % 2];
    // The first third with a suit as its mode wins; later suits are ignored. Without one the value
    // stays 9 and the flags stay 0.
    for (int drittel = 0; drittel < 3 && DreiMalDreiFarbe == 9; ++drittel)
        if (wahl[drittel] <= Schaufel) DreiMalDreiFarbe = wahl[drittel];
    if (DreiMalDreiFarbe == 9) return;
    for (byte& b : DreiMalDreiBauer) b = 1;
    auto ohneTrumpf = [&](int drittel) {
        return drittel >= 0 && drittel < 3 && (wahl[drittel] == obenabe || wahl[drittel] == undenufe);
    };
    auto stichPruefen = [&](const TStich& stich, bool nurGelegte) {
        if (stich.Ausspieler < 1 || stich.Ausspieler > 4) return;
        // Only a trick led in the guessed suit says anything about who can follow it.
        if (stich.Karten[stich.Ausspieler].Farbe != DreiMalDreiFarbe) return;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            if (sitz == stich.Ausspieler) continue;
            // In an unfinished trick a seat that has not played yet must not be taken for one that
            // failed to follow.
            if (nurGelegte && !stich.Karten[sitz].Gespielt) continue;
            if (stich.Karten[sitz].Farbe != DreiMalDreiFarbe) DreiMalDreiBauer[sitz] = 0;
        }
    };
    // Completed tricks only. Three tricks make a third: trick 4 gives (4 - 1) / 3 = 1, the second
    // one.
    for (int q = 1; q < s.StichNr && q <= 9; ++q)
        if (ohneTrumpf((q - 1) / 3)) stichPruefen(s.Stiche[q], false);
    // A third is 12 cards, so 14 played cards give index 1. Below two cards nobody has answered
    // the lead yet, and after 36 cards index 3 is turned down by ohneTrumpf.
    if (s.AktStich.Anzahl >= 2 && ohneTrumpf(s.KartenGespielt / 12)) stichPruefen(s.AktStich, true);
}

void TComputerWissen::WissenErstellen(const TSpielSituation& situation, int sitz, int modus,
                                      const TRegeln& regeln, const TWissenKontext& kontext) {
    TSpielSituation w = situation;
    const int amZug = w.AmZug >= 1 && w.AmZug <= 4 ? w.AmZug : 1;
    // The seed base restarts at every build from the name of the seat to move, which need not be
    // the seat whose view is built.
    RechenAufwand = umg_->RechenAufwandFuerName(umg_->SitzName(amZug), 1000);
    DreiMalDreiVorbereiten(w, regeln, kontext);

    // These swaps draw from the thread's seed as the caller left it; the seed taken from
    // RechenAufwand is set later, in the redistribution. The orders are not reset, so the shuffles
    // add up over the builds.
    for (int i = 0; i < 10; ++i) {
        const int a = Random(4), b = Random(4);
        const std::int32_t t = FarbReihenfolge[a];
        FarbReihenfolge[a] = FarbReihenfolge[b];
        FarbReihenfolge[b] = t;
    }
    for (int i = 0; i < 10; ++i) {
        const int a = Random(9), b = Random(9);
        const std::int32_t t = WertReihenfolge[a];
        WertReihenfolge[a] = WertReihenfolge[b];
        WertReihenfolge[b] = t;
    }
    if (kontext.Spielmodus != 2) RechenAufwand += 100;

    // Hidden cards are first brought into an order of their own, so the sample never starts
    // from the real hands.
    const bool weisSichtbar = w.StichNr >= 2;
    // The suit order weighs ten times the rank order, so it decides first: suit place 2 with rank
    // place 5 gives 25, suit place 1 with rank place 8 gives 18.
    auto ordnung = [&](const TKarte& k) { return FarbReihenfolge[k.Farbe] * 10 + WertReihenfolge[k.Wert]; };
    auto paarTauschen = [&](int x, int k, int y, int l) {
        if (x == sitz || y == sitz || (x == y && k == l)) return;
        TKarte& a = w.Hand[x][k];
        TKarte& b = w.Hand[y][l];
        if (!IstGueltigeKarte(a) || !IstGueltigeKarte(b)) return;
        // Together with the order test below, a pair is swapped only when the lower card index
        // also has no higher place in the shuffled order.
        if (KartenIndex(a) >= KartenIndex(b) || a.Gespielt || b.Gespielt) return;
        if (IstGewendet(w, a) || IstGewendet(w, b)) return;
        // Shown Weis cards are pinned from the second trick on; during the first they still move
        // like hidden ones.
        if (weisSichtbar && (a.Gezeigt || b.Gezeigt)) return;
        if (w.Blank[x][b.Farbe] || w.Blank[y][a.Farbe]) return;
        if (ordnung(b) < ordnung(a)) return;
        Tauschen(a, b);
    };
    for (int x = 1; x <= 4; ++x)
        for (int k = 1; k <= 9; ++k)
            for (int y = 1; y <= 4; ++y)
                for (int l = 1; l <= 9; ++l) paarTauschen(x, k, y, l);
    for (int i = 0; i < 100; ++i) {
        const int x = Random(4) + 1, y = Random(4) + 1, k = Random(9) + 1, l = Random(9) + 1;
        paarTauschen(x, k, y, l);
    }

    KartenZaehlen(w);
    const int idx = Index(modus);
    // Record and seat must be stored before the refinement, which takes both from the members and
    // not from this local copy. The result stays in the record, so the copy handed out is dropped.
    Wissen[idx] = w;
    WissenSitz[idx] = sitz;
    TSpielSituation verworfen;
    if (modus == 2)
        WissenZufallsVerteilung(verworfen, regeln);
    else
        WissenVerfeinern(verworfen, modus, regeln, kontext);
}

int TComputerWissen::VerdeckteKartenMischen(TSpielSituation& s, int sitz, const TRegeln& regeln) {
    const int getauscht = VerdeckteKartenTauschen(s, sitz, regeln);
    KartenZaehlen(s);
    return getauscht;
}

int TComputerWissen::VerdeckteKartenTauschen(TSpielSituation& s, int sitz, const TRegeln& regeln) {
    // Counting up first gives each redistribution a seed of its own. This overwrites the thread's
    // seed, so a caller that needs its own sequence has to save and restore it.
    ++RechenAufwand;
    ZufallsStartwertSetzen(RechenAufwand);

    struct Eintrag {
        byte sitz, slot;
    };
    // Three hidden hands of nine cards fill the array exactly. The bound in the loop matters when
    // sitz is none of 1..4, as no hand is left out then and up to 36 cards would qualify.
    Eintrag eintraege[27];
    int n = 0;
    int proSitz[5] = {}, ab[5] = {};
    // Entries grouped by seat, so a partner of another seat is one draw.
    for (int x = 1; x <= 4; ++x) {
        ab[x] = n;
        if (x == sitz) continue;
        for (int slot = 1; slot <= 9 && n < 27; ++slot) {
            const TKarte& k = s.Hand[x][slot];
            if (!IstGueltigeKarte(k) || k.Gespielt) continue;
            eintraege[n++] = {static_cast<byte>(x), static_cast<byte>(slot)};
            ++proSitz[x];
        }
    }
    int getauscht = 0;
    if (n >= 2) {
        const bool coiff2 = regeln.CoiffeurArt == Coiff2;
        const byte zeile = coiff2 ? CoiffeurZeile(regeln) : static_cast<byte>(leer);
        // In these rows nothing is exchanged, yet the seed base has already moved on.
        if (coiff2 && ((zeile >= geschoben && zeile <= GSlalom) || zeile >= Rot)) return 0;
        const bool weisSichtbar = s.StichNr >= 2;
        // May seat x receive card k? Voids hold, with the exceptions of the row.
        auto darf = [&](int x, const TKarte& k) {
            // Outside a void any card may go to the seat. Inside one, only a Bauer or Buur that
            // the rules of the row allow to be held back may still be there.
            if (!s.Blank[x][k.Farbe]) return true;
            if (!coiff2 || zeile <= Schaufel) return IstTrumpfBuur(s, k);
            if (zeile == Tutti) return k.Wert == Bauer;
            if (zeile == DreiMalDrei)
                return DreiMalDreiFarbe <= 3 && k.Farbe == DreiMalDreiFarbe && k.Wert == Bauer &&
                       DreiMalDreiBauer[x];
            return false;
        };
        // There are as many tries as hidden cards, and a refused try is not repeated, so the count
        // returned is at most n. Entries name slots, not cards, and therefore stay valid after a
        // swap.
        for (int i = 0; i < n; ++i) {
            const Eintrag ea = eintraege[Random(n)];
            const int andere = n - proSitz[ea.sitz];
            if (andere <= 0) continue;
            // The b-th entry of the other seats: the seat's own entries are one block to step over.
            const int b = Random(andere);
            // With 15 entries and the seat's own four at 5..8, b runs over 0..10: 3 stays 3, while
            // 7 becomes 11.
            const Eintrag eb = eintraege[b < ab[ea.sitz] ? b : b + proSitz[ea.sitz]];
            TKarte& a = s.Hand[ea.sitz][ea.slot];
            TKarte& kb = s.Hand[eb.sitz][eb.slot];
            if (!darf(ea.sitz, kb) || !darf(eb.sitz, a)) continue;
            if (weisSichtbar && (a.Gezeigt || kb.Gezeigt)) continue;
            if (IstGewendet(s, a) || IstGewendet(s, kb)) continue;
            Tauschen(a, kb);
            ++getauscht;
        }
    }
    return getauscht;
}

void TComputerWissen::WissenVerfeinern(TSpielSituation& ziel, int modus, const TRegeln& regeln,
                                       const TWissenKontext& kontext) {
    // Mode 2 would land on the third record here, unlike in Index; WissenErstellen sends that mode
    // to WissenZufallsVerteilung instead.
    const int idx = modus == 1 ? 0 : 2;
    TSpielSituation& w = Wissen[idx];
    VerdeckteKartenMischen(w, WissenSitz[idx], regeln);
    SchritteAnwenden(w, WissenSitz[idx], modus != 1, regeln, kontext);
    ziel = w;
}

void TComputerWissen::SchritteAnwenden(TSpielSituation& w, int sitz, bool schritte, const TRegeln& regeln,
                                       const TWissenKontext& kontext) {
    FixierungLoeschen(w);
    const spielart m = regeln.Modus;
    // Outside Coiffeur this holds throughout; in Coiffeur the row of the round must equal the
    // trump of the record.
    const bool zeilePasst = !IstCoiffeurSpiel(regeln) || CoiffeurZeile(regeln) == w.Trumpf;
    const bool sidiOhneMisere = m == SidiBarrani && !w.SidiUnterModus;
    if (schritte) {
        const bool imSpiel = umg_->TischImSpielStatus();
        if ((m == AlveraSchieber || m == SidiBarrani) && imSpiel && w.KartenGespielt <= 27 &&
            w.AmZug != w.TrumpfMacher && zeilePasst)
            umg_->SchieberStatistikNachKarte(w, w.AmZug);
        if (IstCoiffeurSpiel(regeln) && CoiffeurZeile(regeln) == DreiMalDrei) umg_->BuurZumTrumpfmacher(w);
        const bool signale = (m == AlveraSchieber || sidiOhneMisere) && imSpiel && zeilePasst;
        if (signale) {
            VerwerfenAuswerten(w, false, 0, *Konventionen);
            umg_->FarbWunschAnwenden(w);
        }
        if (kontext.SpielWeisGezeigt) umg_->WeisLueckenAnwenden(w, w.AmZug);
        if (signale && w.Trumpf <= Schaufel && w.KartenGespielt <= 28) umg_->TruempfeZumTrumpfmacher(w);
    }
    // Marks set by the steps above must not bind the ones that follow, since KarteTauschen refuses
    // a fixed card.
    FixierungLoeschen(w);
    if (schritte) {
        if (zeilePasst || sidiOhneMisere) umg_->AnspielAuswerten(w);
        umg_->VerlaufCheck(w);
    }
    // Stands outside the steps, so the first record gets this check as well.
    if (m == SidiBarrani) umg_->SidiBietCheck(w, sitz);
    KartenZaehlen(w);
}

void TComputerWissen::WissenNeuMischen(TSpielSituation& ziel, int modus, const TRegeln& regeln) {
    const int idx = modus == 1 ? 0 : 2;
    // Fixed marks are neither read nor cleared on this path; they travel with their cards.
    VerdeckteKartenMischen(Wissen[idx], WissenSitz[idx], regeln);
    ziel = Wissen[idx];
}

void TComputerWissen::WissenVerfeinernKurz(TSpielSituation& ziel, const TRegeln& regeln,
                                           const TWissenKontext& kontext) {
    TSpielSituation& w = Wissen[2];
    VerdeckteKartenMischen(w, WissenSitz[2], regeln);
    FixierungLoeschen(w);
    KartenZuSitzenVerschieben(w, false);
    if (kontext.SpielWeisGezeigt) umg_->WeisLueckenAnwenden(w, w.AmZug);
    if (regeln.Modus == AlveraSchieber && umg_->TischImSpielStatus() && w.Trumpf <= Schaufel &&
        w.KartenGespielt <= 28)
        umg_->TruempfeZumTrumpfmacher(w);
    KartenZaehlen(w);
    ziel = w;
}

void TComputerWissen::WissenZufallsVerteilung(TSpielSituation& ziel, const TRegeln& regeln) {
    TSpielSituation& w = Wissen[1];
    VerdeckteKartenMischen(w, WissenSitz[1], regeln);
    FixierungLoeschen(w);
    KartenZaehlen(w);
    ziel = w;
}

// Writes slot only when it returns true.
bool KannComputerZiehen(const TSpielSituation& s, const TRegeln& regeln, TGeberUmgebung& umgebung,
                        int& slot) {
    if (s.AmZug < 1 || s.AmZug > 4) return false;
    if (umgebung.SpieltMit(s.AmZug) || !umgebung.ProgrammSpieltSitz(s.AmZug)) return false;
    const TKartenListe liste = ErlaubteKarten(s, regeln);
    if (liste.Anzahl <= 0) return false;
    slot = liste.Karten[0];
    return true;
}

}  // namespace duzo
