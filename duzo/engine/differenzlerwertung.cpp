/*
 * Scores one round by each seat's distance between estimate and points, writes it to the round's
 * table row, then builds the totals, display texts and log lines. The totals are added up again
 * from the table, so scoring a round twice doesn't count it twice.
 */
#include "duzo/engine/differenzlerwertung.h"

#include <cstdlib>

namespace duzo {

TDifferenzlerWertung DifferenzlerRundeWerten(TDifferenzlerStand& stand, std::int32_t runde,
                                             const TNamen& namen, const TWerte& ansagen, const TWerte& punkte,
                                             const TWerte& stiche, const TDifferenzlerRegeln& regeln) {
    TDifferenzlerWertung w;
    w.HoeherGewinnt = false;
    const bool tabelleGilt = runde >= 1 && runde <= 20;
    std::int32_t ansageSumme = 0;
    for (int s = 1; s <= 4; ++s) {
        const std::int32_t abstand = std::abs(ansagen[s] - punkte[s]);
        std::int32_t differenz = abstand;
        // The bonus needs a trick: an exact 0 to 0 without one stays 0. An estimate of 40 with 52
        // points gives 12; an exact 40 gives -10, though the status text still shows distance 0.
        if (regeln.Bonusregel && abstand == 0 && stiche[s] > 0) differenz = -10;
        if (tabelleGilt) stand.Tabelle[runde][s] = {ansagen[s], punkte[s], differenz};
        w.Werte[s] = differenz;
        w.Texte[s] = std::to_string(ansagen[s]) + " - " + std::to_string(punkte[s]);
        w.Status += namen[s] + " " + std::to_string(ansagen[s]) + "-" + std::to_string(punkte[s]) + "= " +
                    std::to_string(abstand) + ",  ";
        ansageSumme += ansagen[s];
        w.Ablaufzeilen.push_back("DiffDat_R" + std::to_string(runde) + "_V" +
                                 std::to_string(SitzGespiegeltIndex(regeln.EigenerSitz, s)) + "=" +
                                 std::to_string(ansagen[s]) + "," + std::to_string(punkte[s]) + "," +
                                 std::to_string(differenz));
    }
    w.Status += "A:" + std::to_string(ansageSumme);
    for (int s = 1; s <= 4; ++s) {
        std::int32_t summe = 0;
        // Rounds above 20 have no row, so the sum stops at 20.
        for (int r = 1; r <= std::min<std::int32_t>(runde, 20); ++r) summe += stand.Tabelle[r][s].Differenz;
        stand.Summen[s] = summe;
    }
    w.Summen = stand.Summen;
    w.MatchEnde = runde == regeln.Runden;
    return w;
}

}  // namespace duzo
