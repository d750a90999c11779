/*
 * Supplies the name and point tables of the card game and small helpers for cards, seats and a
 * TSpielSituation. The tables are indexed directly by enum or rank number, so their order has to
 * follow those numbers. The helpers keep no state; the two that change something write only into
 * the record or list they are given.
 */
#include "duzo/engine/spielsituation.h"

namespace duzo {

const char* const FarbName[FarbenAnzahl] = {"Herz",         "Ecken",    "Kreuz",    "Schaufel",  "obenabe",
                                            "untenrauf",    "Slalom/o", "Slalom/u", "Geschoben", "Leer",
                                            "Leer2",        "Slalom",   "Misère",   "Tutti",     "3x3",
                                            "Riesenslalom", "Rot",      "Schwarz",  "Slalom"};

const char* const WertName[9] = {"6", "7", "8", "9", "10", "Bauer", "Dame", "König", "As"};

const char* const SpielName[21] = {"Differenzler",
                                   "Sticheln",
                                   "Plusminus",
                                   "Guggitaler",
                                   "Total Guggitaler",
                                   "Schiltenoberjass",
                                   "Schaufeldamejass",
                                   "Molotow",
                                   "Schellenjass",
                                   "Handjass",
                                   "",
                                   "",
                                   "Schieber",
                                   "Schieber",
                                   "",
                                   "Sidi Barrani",
                                   "Misère Molotow",
                                   "3er Handjass",
                                   "Halma",
                                   "Fünf in Reihe",
                                   "Mühle"};

// The tables balance: a plain suit adds up to 30 and the trump suit to 62, so a trump round holds
// 3 * 30 + 62 = 152 card points, the same as four suits of 38 under obenabe or undenufe.
const int PunkteNormal[9] = {0, 0, 0, 0, 10, 2, 3, 4, 11};
const int PunkteTrumpf[9] = {0, 0, 0, 14, 10, 20, 3, 4, 11};
const int PunkteObenabe[9] = {0, 0, 8, 0, 10, 2, 3, 4, 11};
const int PunkteUndenufe[9] = {11, 0, 8, 0, 10, 2, 3, 4, 0};

const int WeisFolgeWert[10] = {0, 0, 0, 20, 50, 100, 150, 200, 250, 300};
const int WeisVierGleicheWert[9] = {100, 100, 100, 150, 100, 200, 100, 100, 100};

int ZweiterSitzDesTeams(int sitz) {
    return sitz == 1 || sitz == 2 ? sitz + 2 : sitz;
}

// The bounds checks keep a number outside the tables from reading past them. Farbe is checked
// against all 19 trump modes, so 4 to 18 give a mode name instead of "?".
std::string KartenName(const TKarte& karte) {
    const char* farbe = karte.Farbe < FarbenAnzahl ? FarbName[karte.Farbe] : "?";
    const char* wert = karte.Wert < 9 ? WertName[karte.Wert] : "?";
    return std::string(farbe) + " " + wert;
}

bool KarteGleich(const TKarte& a, const TKarte& b) {
    return a.Farbe == b.Farbe && a.Wert == b.Wert;
}

int Maximum(int a, int b) {
    return b > a ? b : a;
}

bool IstKarte(const TKarte& karte, byte farbe, byte wert) {
    return karte.Farbe == farbe && karte.Wert == wert;
}

// A card in a hand gets either an owner and slot or the seat that played it, with the other side
// set to 0. A played Kreuz König of seat 3 has index 2 * 9 + 7 = 25, so GespieltVon[25] becomes 3
// and Besitzer[25] and Platz[25] become 0. Entries for cards in no hand are left as they were.
void KartenIndexAufbauen(TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz) {
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            if (k.Farbe > 3 || k.Wert > 8) continue;  // empty slot: no card to index
            const int i = KartenIndex(k);
            if (k.Gespielt) {
                s.GespieltVon[i] = static_cast<byte>(sitz);
                s.Besitzer[i] = 0;
                s.Platz[i] = 0;
            } else {
                s.GespieltVon[i] = 0;
                s.Besitzer[i] = static_cast<byte>(sitz);
                s.Platz[i] = static_cast<byte>(slot);
            }
        }
    }
}

// A full list ignores a new slot, since Karten ends at index 8, so an unchanged count can mean
// present or full.
int KarteZuListe(TKartenListe& liste, int slot) {
    for (int i = 0; i < liste.Anzahl; ++i)
        if (liste.Karten[i] == slot) return liste.Anzahl;
    if (liste.Anzahl < 9) liste.Karten[liste.Anzahl++] = slot;
    return liste.Anzahl;
}

}  // namespace duzo
