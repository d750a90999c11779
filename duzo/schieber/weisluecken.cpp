/*
 * Corrects a dealt sample by what the seats have revealed. WeisLueckenErmitteln and
 * FarbWunschAusVerwerfen only read the record and turn shown cards and first discards into a gap
 * list and a wish per seat. WeisLueckenAnwenden and FarbWunschAnwenden then move single cards
 * through KarteTauschen, each with a random chance of leaving things as they are.
 */
#include "duzo/schieber/weisluecken.h"

#include "duzo/engine/regeln.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::schieber {

TWeisLuecken WeisLueckenErmitteln(const TSpielSituation& situation) {
    TWeisLuecken liste;
    if (!situation.WeisGezeigt) return liste;
    // One row per suit: '1' to '4' for an unplayed card shown by that seat, '0' for an unplayed
    // card not shown, 'X' for the rest.
    char text[4][10];
    for (auto& zeile : text) {
        for (int w = 0; w < 9; ++w) zeile[w] = 'X';
        zeile[9] = 0;
    }
    for (int x = 1; x <= 4; ++x)
        for (const TKarte& k : situation.Hand[x]) {
            if (!IstGueltigeKarte(k) || k.Gespielt) continue;
            text[k.Farbe][k.Wert] = k.Gezeigt ? static_cast<char>('0' + x) : '0';
        }
    // Longest runs come first, and a found run is crossed out, so its parts do not count again as
    // shorter runs. If seat 2 showed ranks 3 to 5, ranks 2 and 6 are noted where they are still
    // '0'.
    for (int s = 1; s <= 4; ++s)
        for (int f = 0; f < 4; ++f)
            for (int laenge = 8; laenge >= 3; --laenge) {
                const char c = static_cast<char>('0' + s);
                for (int start = 0; start + laenge <= 9; ++start) {
                    bool lauf = true;
                    for (int i = 0; i < laenge && lauf; ++i) lauf = text[f][start + i] == c;
                    if (!lauf) continue;
                    for (int i = 0; i < laenge; ++i) text[f][start + i] = 'X';
                    if (start > 0 && text[f][start - 1] == '0') liste.WeisLueckeMerken(s, f, start - 1);
                    if (start + laenge < 9 && text[f][start + laenge] == '0')
                        liste.WeisLueckeMerken(s, f, start + laenge);
                    break;
                }
            }
    return liste;
}

void WeisLueckenAnwenden(TSpielSituation& s, int sitz, const TWeisLuecken& luecken) {
    if (!s.WeisGezeigt || luecken.Anzahl == 0) return;
    // Besitzer and Platz are read below and must match the hands.
    KartenIndexAufbauen(s);
    for (int i = 0; i < luecken.Anzahl && i < 36; ++i) {
        const TWeisLuecke& e = luecken.Eintraege[i];
        if (e.Farbe > 3 || e.Wert > 8 || !IstSitz(e.Sitz)) continue;
        const int index = KartenIndex(e.Farbe, e.Wert);
        const int n = s.Besitzer[index];
        const int slot = s.Platz[index];
        if (!IstSitz(n) || !IstSlot(slot) || s.Hand[n][slot].Gespielt) continue;
        // The own hand of `sitz` stays as it is, and a card that already lies with another seat
        // needs no move. The draw comes last, so only a card due to move uses one.
        if (n == sitz || n != e.Sitz || Random(10) == 9) continue;
        int ziel = Random(4) + 1;
        // At most two seats are ruled out, so stepping on from the random seat finds a free one
        // within the four turns.
        for (int j = 0; j < 4 && (ziel == n || ziel == sitz); ++j) ziel = NaechsterSpieler(ziel);
        if (ziel == n || ziel == sitz) continue;
        if (!KarteTauschen(s, n, slot, ziel)) KarteTauschen(s, n, slot, ziel);
    }
}

bool WunschKarteSuchen(const TSpielSituation& s, int w, int f, int& slot, int& halter) {
    slot = halter = 0;
    if (f < 0 || f > 3) return false;
    const int t = s.AmZug;
    static const int undenufeWerte[3] = {Wert7, Wert8, Wert9};
    static const int andereWerte[3] = {Koenig, Dame, Bauer};
    const int* werte = s.Trumpf == undenufe ? undenufeWerte : andereWerte;
    for (int i = 0; i < 3; ++i)
        for (int x = 1; x <= 4; ++x)
            for (int l = 1; l <= 9; ++l) {
                const TKarte& k = s.Hand[x][l];
                if (k.Gespielt || k.Farbe != f || k.Wert != werte[i]) continue;
                // A card in the hand of the seat to move is not given away: with the König there,
                // the Dame is tried next. If that seat is the wishing one, the search ends without
                // a card.
                if (x == t) {
                    if (t == w) return false;
                    continue;
                }
                slot = l;
                halter = x;
                return true;
            }
    return false;
}

TFarbWunsch FarbWunschAusVerwerfen(const TSpielSituation& s, const TVerwerfenKonventionen& k) {
    TFarbWunsch wunsch = KeinFarbWunsch;
    for (int x = 1; x <= 4; ++x) {
        const int d = s.Verworfen1[x], l = s.AusBeiVerworfen1[x];
        if (d > 3 || l > 3) continue;
        if (s.Trumpf <= Schaufel) {
            int farbe = 9, n = 0;
            // A table entry may mark two suits; it becomes a wish only when the seat's voids leave
            // exactly one: marks on 2 and 3 with 3 void give 2.
            for (int m = 0; m < 4; ++m)
                if (k.Tabelle[x][s.Trumpf][l][d][m] && !s.Blank[x][m]) {
                    farbe = m;
                    ++n;
                }
            if (n == 1) wunsch[x] = static_cast<byte>(farbe);
        } else if (s.Trumpf == obenabe || s.Trumpf == undenufe) {
            const char* code = k.OusTabelle[x][s.Trumpf][d][l];
            const char richtung = s.Trumpf == obenabe ? 'O' : 'U';
            if (code[0] >= '0' && code[0] <= '3' && code[1] == richtung && !s.Blank[x][code[0] - '0'])
                wunsch[x] = static_cast<byte>(code[0] - '0');
        }
    }
    return wunsch;
}

void FarbWunschAnwenden(TSpielSituation& s, int sitz, const TFarbWunsch& wunsch) {
    // The draw comes first, so one is used up in the slaloms too.
    if (Random(5) == 0 || s.Trumpf > undenufe) return;
    const int v = sitz == 0 ? s.AmZug : sitz;
    if (!IstSitz(v)) return;
    const int p = PartnerSitz(v);
    int reihe[3] = {p, 0, 0}, n = 1;
    for (int x = 1; x <= 4; ++x)
        if (x != v && x != p) reihe[n++] = x;
    for (const int w : reihe) {
        const int f = wunsch[w];
        if (f > 3) continue;
        int slot = 0, halter = 0;
        // The holder found may be w itself, which needs no swap.
        if (WunschKarteSuchen(s, w, f, slot, halter) && halter != w) KarteTauschen(s, halter, slot, w);
    }
}

void TruempfeZumTrumpfmacher(const TSpielSituation& quelle, TSpielSituation& ziel) {
    if (&ziel != &quelle) ziel = quelle;
    if (ziel.Trumpf <= Schaufel && ziel.AmZug != NaechsterSpieler(ziel.Geber)) KartenIndexAufbauen(ziel);
}

}  // namespace duzo::schieber
