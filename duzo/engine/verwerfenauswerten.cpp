/*
 * Moves unplayed cards between hands during a game, so that a seat's partner holds what his
 * discards point to. VerwerfenAuswerten deals with a trump suit and passes obenabe to undeslalom
 * on to VerwerfenAuswertenOhneTrumpf; both look up the discards in the convention tables, search
 * for a top card still held and move it with KarteTauschen. KartenZuSitzenVerschieben ignores
 * discards and steers cards to one team by fixed orders of rank. The functions change the passed
 * situation directly. They draw from Random on the way, so adding, dropping or reordering a draw
 * changes the outcome for a given seed.
 */
#include "duzo/engine/verwerfenauswerten.h"

#include "duzo/engine/regeln.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {

// Seats facing each other are two apart: 1 and 3, 2 and 4.
int Partner(int sitz) {
    return sitz + 2 <= 4 ? sitz + 2 : sitz - 2;
}

// The Bauer does not count here, so VerwerfenAuswerten leaves it where it is.
bool IstHohesBild(const TKarte& k) {
    return k.Wert == Dame || k.Wert == Koenig || k.Wert == As;
}

// The seat and slot that still hold a card, 0 when it is played or in no hand. The card tables
// answer first (the moves keep them in step); the hands are searched when they disagree.
bool KarteGehalten(const TSpielSituation& s, int farbe, int wert, int& sitz, int& slot) {
    const int index = KartenIndex(farbe, wert);
    sitz = s.Besitzer[index];
    slot = s.Platz[index];
    if (sitz >= 1 && sitz <= 4 && slot >= 1 && slot <= 9) {
        const TKarte& k = s.Hand[sitz][slot];
        if (k.Farbe == farbe && k.Wert == wert && !k.Gespielt) return true;
    }
    // The loops run on the caller's own variables, so a hit leaves seat and slot in them; after a
    // miss they must be set back to 0.
    for (sitz = 1; sitz <= 4; ++sitz)
        for (slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            if (!k.Gespielt && k.Farbe == farbe && k.Wert == wert) return true;
        }
    sitz = slot = 0;
    return false;
}

// Clears the Fest mark in the seat's nine slots, played cards included. With ohneTrumpf the cards
// of a trump suit keep theirs.
void FestLoeschen(TSpielSituation& s, int sitz, bool ohneTrumpf) {
    for (int slot = 1; slot <= 9; ++slot) {
        TKarte& k = s.Hand[sitz][slot];
        if (ohneTrumpf && s.Trumpf <= Schaufel && k.Farbe == s.Trumpf) continue;
        k.Fest = 0;
    }
}

}  // namespace

const TVerwerfenKonventionen& LeereVerwerfenKonventionen() {
    static const TVerwerfenKonventionen leer{};
    return leer;
}

// Looks through the hands except that of the seat to move. Cards are compared by Wert in obenabe
// and in the side suits of a trump suit, otherwise by Staerke; the returned number is the Staerke
// in both cases. Without a find, seat and slot are 0 and the result is -2147483647.
std::int32_t HoechsteFremdeKarte(const TSpielSituation& s, int farbe, int& sitz, int& slot) {
    sitz = slot = 0;
    std::int32_t beste = -2147483647;
    if (farbe < 0 || farbe > 3) return beste;
    const bool nachStaerke = s.Trumpf > obenabe || farbe == s.Trumpf;
    int besterRang = -1;
    for (int x = 1; x <= 4; ++x) {
        if (x == s.AmZug) continue;
        for (int l = 1; l <= 9; ++l) {
            const TKarte& k = s.Hand[x][l];
            if (k.Gespielt || k.Farbe != farbe || k.Wert > 8) continue;
            const int rang = nachStaerke ? k.Staerke[farbe] : k.Wert;
            if (rang > besterRang) {
                besterRang = rang;
                beste = k.Staerke[farbe];
                sitz = x;
                slot = l;
            }
        }
    }
    return beste;
}

// Tries the three top ranks of the direction in turn: in obenabe with the As played, the holder of
// the Koenig is returned. With the three gone, or for another direction, both outputs are 0. Slot
// comes before seat here, the reverse of KarteGehalten. The hand of the seat to move is searched
// too.
void ObersteKarteImSpiel(const TSpielSituation& s, int richtung, int farbe, int& slot, int& sitz) {
    slot = sitz = 0;
    if (farbe < 0 || farbe > 3) return;
    static const int hoch[3] = {As, Koenig, Dame};
    static const int tief[3] = {Wert6, Wert7, Wert8};
    const int* werte = richtung == obenabe ? hoch : richtung == undenufe ? tief : nullptr;
    if (!werte) return;
    for (int i = 0; i < 3; ++i)
        if (KarteGehalten(s, farbe, werte[i], sitz, slot)) return;
}

// Seat 0 means the seat to move. Without immer, one call in seven does nothing, so the partner's
// signal is not followed every time.
void VerwerfenAuswerten(TSpielSituation& s, bool immer, int sitz, const TVerwerfenKonventionen& konv) {
    if (s.Trumpf >= obenabe && s.Trumpf <= undeslalom) {
        VerwerfenAuswertenOhneTrumpf(s, immer, sitz, konv);
        return;
    }
    if (s.Trumpf > Schaufel) return;
    if (sitz == 0) sitz = s.AmZug;
    if (sitz < 1 || sitz > 4) return;
    if (!immer && Random(7) == 0) return;
    const int t = s.Trumpf;
    const int p = Partner(sitz), o1 = NaechsterSpieler(sitz), o2 = Partner(o1);
    FestLoeschen(s, p, true);
    // The partner's first discard and the suit led at that time; a value above 3 is no suit and
    // ends the evaluation, as it would also overrun the table.
    const int d = s.Verworfen1[p], l = s.AusBeiVerworfen1[p];
    if (d > 3 || l > 3) return;
    // List a takes the suits the convention reads as shown, b the remaining ones without the led
    // suit and trump. Suits in which the partner is blank go into neither, since he can't be given
    // a card there.
    int a[4], na = 0, b[4], nb = 0;
    for (int m = 0; m < 4; ++m) {
        const bool zeigt = konv.Tabelle[p][t][l][d][m];
        if (s.Blank[p][m]) continue;
        if (zeigt)
            a[na++] = m;
        else if (m != l && m != t)
            b[nb++] = m;
    }
    if (na == 0) return;
    const int d2 = s.Verworfen2[p];
    // A second discard in another suit speaks against that suit, so three times in four it is
    // struck from a: {0, 2} with d2 = 2 leaves {0}. As a had at least two entries, one remains.
    if (na > 1 && d2 <= 3 && d2 != d && Random(4) != 0) {
        int j = 0;
        for (int i = 0; i < na; ++i)
            if (a[i] != d2) a[j++] = a[i];
        na = j;
    }
    int h = 0, slot = 0;
    HoechsteFremdeKarte(s, a[Random(na)], h, slot);
    // The card is taken from an opponent alone. The test against sitz is needed because the search
    // leaves out AmZug, which may be another seat.
    if (h != 0 && h != sitz && h != p && IstHohesBild(s.Hand[h][slot])) KarteTauschen(s, h, slot, p);
    if (nb == 0) return;
    const int m = b[Random(nb)];
    // The counterpart: in a suit he did not show, the partner gives up a top picture card to an
    // opponent, preferably one who is not blank there.
    HoechsteFremdeKarte(s, m, h, slot);
    if (h == p && IstHohesBild(s.Hand[h][slot])) {
        int ziel = Random(2) == 0 ? o1 : o2;
        if (s.Blank[ziel][m]) ziel = ziel == o1 ? o2 : o1;
        KarteTauschen(s, p, slot, ziel);
    }
}

// Seat 0 means the seat to move. Without immer the call does nothing one time in five, or one in
// ten when the partner made trump and no trick is under way, as with 8 cards played.
void VerwerfenAuswertenOhneTrumpf(TSpielSituation& s, bool immer, int sitz,
                                  const TVerwerfenKonventionen& konv) {
    if (s.Trumpf < obenabe || s.Trumpf > undeslalom) return;
    if (sitz == 0) sitz = s.AmZug;
    if (sitz < 1 || sitz > 4) return;
    const int p = Partner(sitz), o1 = NaechsterSpieler(sitz), o2 = Partner(o1);
    if (!immer) {
        const bool partnerSpielt = s.TrumpfMacher == p && s.KartenGespielt % 4 == 0;
        if (Random(partnerSpielt ? 10 : 5) == 0) return;
    }
    FestLoeschen(s, p, false);
    const bool slalom = s.Trumpf == obeslalom || s.Trumpf == undeslalom;
    bool erfolgVorher = false;
    // In a Slalom the first pass reads the obeslalom table and the second the undeslalom table,
    // with discards of their own. Otherwise the passes stand for the partner's first and second
    // discard under the same mode.
    for (int pass = 1; pass <= 2; ++pass) {
        int modus, verworfen, aus;
        if (pass == 1) {
            modus = slalom ? static_cast<int>(obeslalom) : s.Trumpf;
            verworfen = s.Verworfen1[p];
            aus = s.AusBeiVerworfen1[p];
        } else if (slalom) {
            modus = undeslalom;
            verworfen = s.SlalomVerworfen[p];
            aus = s.SlalomAusFarbe[p];
        } else {
            modus = s.Trumpf;
            verworfen = s.Verworfen2[p];
            aus = s.AusBeiVerworfen2[p];
        }
        if (verworfen > 3 || aus > 3) continue;

        const char* roh = konv.OusTabelle[p][modus][verworfen][aus];
        char code[2] = {roh[0], roh[1]};
        // An entry is a suit digit and a letter. Entries without a usable suit are replaced by the
        // first discard and 'N', so they lead to a random choice below. In a Slalom's second pass
        // that discard may be above 3; it then excludes nothing.
        const bool leer = code[0] == 0 || (code[0] == '0' && code[1] == '0') ||
                          (code[0] == 'E' && code[1] == 'E') || code[0] < '0' || code[0] > '3';
        if (leer) {
            code[0] = static_cast<char>('0' + s.Verworfen1[p]);
            code[1] = 'N';
        }
        const int ziffer = code[0] - '0';
        int ziel = -1, richtung = 0;
        // The letters O and U name the suit outright: "2O" asks for the top card of suit 2 in
        // obenabe.
        if (code[1] == 'O' || code[1] == 'U') {
            ziel = ziffer;
            richtung = code[1] == 'O' ? obenabe : undenufe;
        } else if (code[1] == 'N') {
            // N gives just a suit to avoid. With aus = 0, verworfen and ziffer = 1 and no second
            // discard, the draw is between 2 and 3, unless the partner is blank in one. If nothing
            // is left, the whole evaluation ends, second pass included.
            int kandidaten[4], n = 0;
            for (int m = 0; m < 4; ++m)
                if (m != aus && m != verworfen && m != ziffer && m != s.Verworfen2[p] && !s.Blank[p][m])
                    kandidaten[n++] = m;
            if (n == 0) return;
            ziel = kandidaten[Random(n)];
            if (IstTiefesSlalomStich(s) || s.Trumpf == undenufe)
                richtung = undenufe;
            else
                richtung = obenabe;
        } else {
            return;
        }
        if (ziel < 0 || ziel > 3) return;

        bool erfolg = false, gefunden = false;
        if (!s.Blank[p][ziel]) {
            int slot = 0, h = 0;
            ObersteKarteImSpiel(s, richtung, ziel, slot, h);
            if (h != 0 && h != sitz) {
                gefunden = true;
                // A card already with the partner counts as success without a move.
                erfolg = h == p || KarteTauschen(s, h, slot, p);
            }
        }
        // If the second pass finds no card to move, it inherits the first pass's success, so the
        // suit discarded there can still be given up.
        if (pass == 2 && !gefunden) erfolg = erfolgVorher;
        if (erfolg) {
            // The suits he threw away are the ones he does not keep: their top card goes to an opponent.
            const int weg[2] = {verworfen, pass == 1 ? s.Verworfen2[p] : 8};
            for (int f : weg) {
                if (f > 3 || f == ziel) continue;
                int slot = 0, h = 0;
                ObersteKarteImSpiel(s, richtung, f, slot, h);
                if (h != p) continue;
                int an;
                // An opponent who is blank in the suit is passed over if the other is not; if
                // neither is blank, chance decides.
                if (s.Blank[o1][f])
                    an = o2;
                else if (!s.Blank[o2][f] && Random(2) == 0)
                    an = o2;
                else
                    an = o1;
                KarteTauschen(s, p, slot, an);
            }
        }
        if (pass == 1) {
            erfolgVorher = erfolg;
            // In plain obenabe or undenufe a suit named outright and fulfilled settles the matter;
            // after N or a failure the second discard is examined as well.
            if ((s.Trumpf == obenabe || s.Trumpf == undenufe) && code[1] != 'N' && erfolg) return;
        }
    }
}

void KartenZuSitzenVerschieben(TSpielSituation& s, bool eigenesTeam) {
    const int sitz = s.AmZug;
    if (sitz < 1 || sitz > 4) return;
    const int p = Partner(sitz), o1 = NaechsterSpieler(sitz), o2 = Partner(o1);
    // For the own team both targets are the partner, otherwise the two opponents. The cards of the
    // seat to move stay in his hand.
    const int z1 = eigenesTeam ? p : o1, z2 = eigenesTeam ? p : o2;

    // Returns true when the card is settled: moved, already at the target, in the mover's hand or
    // no longer held. False means that no swap worked, and the caller goes on to the next rank.
    auto versuch = [&](int farbe, int wert) {
        const int ziel = Random(2) == 0 ? z1 : z2;
        int h = 0, slot = 0;
        if (!KarteGehalten(s, farbe, wert, h, slot) || h == sitz || h == ziel) return true;
        if (KarteTauschen(s, h, slot, ziel)) return true;
        const int anderes = ziel == z1 ? z2 : z1;
        return anderes != ziel && KarteTauschen(s, h, slot, anderes);
    };

    static const int abwaerts[9] = {As, Koenig, Dame, Bauer, Wert10, Wert9, Wert8, Wert7, Wert6};
    static const int aufwaerts[9] = {Wert6, Wert7, Wert8, Wert9, Wert10, Bauer, Dame, Koenig, As};
    static const int obeSlalom[9] = {As, Wert6, Koenig, Wert7, Bauer, Wert8, Dame, Wert9, Wert10};
    static const int undeSlalom[9] = {Wert6, As, Wert7, Koenig, Wert8, Dame, Wert9, Bauer, Wert10};
    static const int trumpfFolge[9] = {Bauer, Wert9, As, Koenig, Dame, Wert10, Wert8, Wert7, Wert6};
    const int* folge;
    switch (s.Trumpf) {
        case Herz:
        case Ecken:
        case Kreuz:
        case Schaufel:
            folge = abwaerts;
            break;
        case obenabe:
            folge = abwaerts;
            break;
        case undenufe:
            folge = aufwaerts;
            break;
        case obeslalom:
            folge = obeSlalom;
            break;
        case undeslalom:
            folge = undeSlalom;
            break;
        default:
            return;
    }

    // A trump suit comes first, through its nine ranks in their trump order; failed moves are
    // simply passed over.
    int farben[4], n = 0;
    if (s.Trumpf <= Schaufel)
        for (int w : trumpfFolge) versuch(s.Trumpf, w);
    for (int f = 0; f < 4; ++f)
        if (f != s.Trumpf) farben[n++] = f;
    // The other suits are shuffled so that none is favoured by its number when swaps become
    // scarce.
    for (int i = n - 1; i > 0; --i) {
        const int j = Random(i + 1);
        const int t = farben[i];
        farben[i] = farben[j];
        farben[j] = t;
    }
    // The suits take turns, one settled card per round, instead of one suit being dealt out first.
    // A failed try moves on to the next rank of the same suit at once. Since pos does not fall and
    // a suit at 8 is skipped, the outer loop comes to an end.
    int position[4] = {0, 0, 0, 0};
    bool weiter = true;
    while (weiter) {
        weiter = false;
        for (int i = 0; i < n; ++i) {
            int& pos = position[i];
            if (pos >= 8) continue;
            for (;;) {
                const bool letzte = pos == 8;
                const bool erledigt = versuch(farben[i], folge[pos]);
                if (!letzte) ++pos;
                if (erledigt) {
                    weiter = true;
                    break;
                }
                if (letzte) break;
            }
        }
    }
}

}  // namespace duzo
