/*
 * Rates a Handjass round against the threshold and books the results into the match totals.
 * HandjassRundeAuswerten builds each seat's score, lets HandjassRundeWerten turn the scores into
 * results, then writes the texts and adds the results up.
 */
#include "duzo/engine/handjasswertung.h"

#include <algorithm>

namespace duzo {

TWerte HandjassRundeWerten(const TWerte& punktzahl, const ProSitz<bool>& spielt_, const TWerte& stiche,
                           int ersterAusspieler, const THandjassRegeln& regeln) {
    ProSitz<bool> spielt = spielt_;
    TWerte ergebnis{};
    int spieler = static_cast<int>(std::count(spielt.begin(), spielt.end(), true));
    // With nobody playing, the seat before the first leader steps in: leader 3 gives seat 2,
    // leader 1 gives seat 4. Only the local copy is marked, so the final threshold check still
    // sees who really chose to play.
    if (spieler == 0) {
        const int vor = ersterAusspieler >= 2 && ersterAusspieler <= 4 ? ersterAusspieler - 1 : 4;
        spielt[vor] = true;
        spieler = 1;
    }
    TWerte score = punktzahl;
    const int T = regeln.Schwelle;
    // A lone seat gets 2 here, but one that chose to play drops to -1 at the end if it is below
    // the threshold.
    if (spieler == 1) {
        for (int s = 1; s <= 4; ++s)
            if (spielt[s]) ergebnis[s] = 2;
    } else {
        if (regeln.MussStich)
            for (int s = 1; s <= 4; ++s)
                if (spielt[s] && stiche[s] == 0) score[s] = 0;
        int n = 0;
        for (int s = 1; s <= 4; ++s)
            if (spielt[s] && score[s] >= T) ++n;
        // At most two seats reached the threshold. With 21 as threshold, 30, 25 and 10 give 1, 1
        // and -1; 30, 15 and 10 give 2, -1 and -1.
        if (n <= 2) {
            for (int s = 1; s <= 4; ++s)
                if (spielt[s]) ergebnis[s] = score[s] >= T ? (n == 1 ? 2 : 1) : -1;
        } else {
            // Three or more reached it, so only the top places score: 40, 30, 25 give 1, 1, 0,
            // while 40, 30, 30 give 1, 0, 0. Two seats sharing the best score get 1 each; three or
            // more sharing it get 0.
            std::int32_t M = -1;
            for (int s = 1; s <= 4; ++s)
                if (spielt[s]) M = std::max(M, score[s]);
            int mitM = 0;
            for (int s = 1; s <= 4; ++s)
                if (spielt[s] && score[s] == M) ++mitM;
            if (mitM == 1) {
                std::int32_t zweit = -1;
                for (int s = 1; s <= 4; ++s) {
                    if (!spielt[s]) continue;
                    if (score[s] == M)
                        ergebnis[s] = 1;
                    else
                        zweit = std::max(zweit, score[s]);
                }
                int mitZweit = 0;
                for (int s = 1; s <= 4; ++s)
                    if (spielt[s] && score[s] == zweit) ++mitZweit;
                if (mitZweit == 1)
                    for (int s = 1; s <= 4; ++s)
                        if (spielt[s] && score[s] == zweit) ergebnis[s] = 1;
            } else if (mitM == 2) {
                for (int s = 1; s <= 4; ++s)
                    if (spielt[s] && score[s] == M) ergebnis[s] = 1;
            }
        }
    }
    // The seat that plays alone because nobody else would is not held to the threshold.
    for (int s = 1; s <= 4; ++s)
        if (spielt_[s] && score[s] < T) ergebnis[s] = -1;
    return ergebnis;
}

TRundenWertung HandjassRundeAuswerten(TWerte& summen, const TNamen& namen, const TWerte& punkte,
                                      const TWerte& weis, const TWerte& stoeck, const ProSitz<bool>& spielt,
                                      const TWerte& stiche, int ersterAusspieler, std::int32_t kartenGespielt,
                                      const THandjassRegeln& regeln) {
    TRundenWertung w;
    TWerte score{};
    for (int s = 1; s <= 4; ++s) score[s] = spielt[s] ? punkte[s] + weis[s] + stoeck[s] : punkte[s];
    const TWerte ergebnis = HandjassRundeWerten(score, spielt, stiche, ersterAusspieler, regeln);
    for (int s = 1; s <= 4; ++s) {
        if (s > 1) w.Status += ",  ";
        // The seat that stepped in is not marked in spielt, but its result of 2 brings it into
        // this branch, so its points show instead of an X.
        if (spielt[s] || ergebnis[s] != 0) {
            std::string teil = std::to_string(punkte[s]);
            if (weis[s] > 0) teil += ",W:" + std::to_string(weis[s]);
            // This limit affects the text only; the score above includes the Stöck in any case.
            if (stoeck[s] > 0 && kartenGespielt > 4) teil += ",S:" + std::to_string(stoeck[s]);
            w.Texte[s] = teil;
            w.Status += namen[s] + "(" + teil + (ergebnis[s] > 0 ? "*" : "") +
                        "):" + std::to_string(summen[s] + ergebnis[s]);
            if (ergebnis[s] != 0)
                w.Status +=
                    " (" + std::string(ergebnis[s] > 0 ? "+" : "") + std::to_string(ergebnis[s]) + ")";
        } else {
            w.Texte[s] = "X";
            w.Status += namen[s] + "(X):" + std::to_string(summen[s]);
        }
        summen[s] += ergebnis[s];
    }
    w.Werte = ergebnis;
    w.Summen = summen;
    const auto hoechst = *std::max_element(summen.begin(), summen.end());
    // A tie at the top keeps the match going: 7 and 7 plays on, 8 and 7 ends it.
    w.MatchEnde = hoechst > 6 && std::count(summen.begin(), summen.end(), hoechst) == 1;
    return w;
}

}  // namespace duzo
