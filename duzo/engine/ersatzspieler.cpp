/*
 * Makes simple choices straight from the unplayed cards: trump follows the longest suit, and bids
 * and announcements count high cards. Both rest on two small helpers that read the situation
 * without changing it. An invalid seat falls back to seat 1 before a hand is indexed, except in
 * the announcement, which expects a valid one.
 */
#include "duzo/engine/ersatzspieler.h"

#include "duzo/engine/tisch.h"

namespace duzo {

namespace {

// The suit with the most cards of the seat (the most trump points on a tie).
int LaengsteFarbe(const TSpielSituation& situation, int sitz, int* anzahlAus = nullptr) {
    // Starting at -1 lets suit 0 win even with an empty hand, which then gives suit 0 and count 0.
    // On a full tie the lower suit number stays.
    int beste = 0, besteAnzahl = -1, bestePunkte = -1;
    for (int f = 0; f <= 3; ++f) {
        int anzahl = 0, punkte = 0;
        for (const TKarte& k : situation.Hand[sitz])
            if (!k.Gespielt && k.Farbe == f) {
                ++anzahl;
                punkte += PunkteTrumpf[k.Wert];
            }
        if (anzahl > besteAnzahl || (anzahl == besteAnzahl && punkte > bestePunkte)) {
            beste = f;
            besteAnzahl = anzahl;
            bestePunkte = punkte;
        }
    }
    if (anzahlAus) *anzahlAus = besteAnzahl;
    return beste;
}

int KartenAbRang(const TSpielSituation& situation, int sitz, int rang) {
    int n = 0;
    for (const TKarte& k : situation.Hand[sitz])
        if (!k.Gespielt && k.Wert >= rang) ++n;
    return n;
}

}  // namespace

int TErsatzSpieler::ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) {
    const TKartenListe liste = ErlaubteKarten(situation, regeln);
    if (liste.Anzahl <= 0) return 0;
    return GueltigeKarteWaehlen(liste, 0);
}

bool TErsatzSpieler::SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                           const ProSitz<std::int32_t>&, byte& trumpf) {
    int besteAnzahl = 0;
    const int beste = LaengsteFarbe(situation, IstSitz(sitz) ? sitz : 1, &besteAnzahl);
    // Four cards of a suit are enough to name it; a 3-2-2-2 hand pushes. After a push there is no
    // way back, so even three cards make trump.
    if (!nachSchieben && besteAnzahl < 4) {
        trumpf = geschoben;
        return false;
    }
    trumpf = static_cast<byte>(beste);
    return true;
}

bool TErsatzSpieler::CoiffeurTrumpfWaehlen(const TSpielSituation&, const TRegeln& regeln, int sitz, bool, int,
                                           const TCoiffeurPunkte& zeilen, const ProSitz<std::int32_t>&,
                                           byte& trumpf, int& zeile) {
    // The Coiffeurjass's rows are the table's least choice (a push while the seat may).
    if (regeln.CoiffeurArt == Coiff2) return false;
    return CoiffeurErsteOffeneZeile(regeln, zeilen, TeamVonSpieler(IstSitz(sitz) ? sitz : 1), trumpf, zeile);
}

byte TErsatzSpieler::DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) {
    return static_cast<byte>(LaengsteFarbe(situation, IstSitz(sitz) ? sitz : 1));
}

void TErsatzSpieler::GeboteSchaetzen(TTisch& tisch) {
    TSticheln& sticheln = tisch.Sticheln();
    // Seat 1's bid is left untouched.
    for (int s = 2; s <= 4; ++s)
        sticheln.Gebote[s] = SticheGebotBerechnen(tisch.Spiel, s, sticheln.BevorzugterTrumpf[s]);
}

int TErsatzSpieler::SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) {
    if (!IstSitz(sitz)) sitz = 1;
    trumpf = static_cast<byte>(LaengsteFarbe(situation, sitz));
    return KartenAbRang(situation, sitz, Koenig);
}

int TErsatzSpieler::SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) {
    int n = KartenAbRang(situation, sitz, As);
    // Moves off the forbidden number by one without going below 0: two Aces with 2 forbidden give
    // 1, no Ace with 0 forbidden gives 1.
    if (n == restAnsage) n = n > 0 ? n - 1 : 1;
    return n;
}

}  // namespace duzo
