/*
 * Maps trump modes to rows and evaluates the table of both teams. CoiffeurErsteOffeneZeile relies
 * on CoiffeurZeileVonModus giving each of rows 1 to 6 to exactly one mode; the rows above are
 * tried afterwards.
 */
#include "duzo/engine/coiffeurzeilen.h"

namespace duzo {

int CoiffeurZeileVonModus(const TRegeln& regeln, int modus) {
    static constexpr int kStandard[6] = {4, 3, 2, 1, 5, 6};
    if (modus < 0 || modus > 5) return 0;
    bool belegt[7] = {};
    for (int t = 0; t < 6; ++t) {
        const int z = regeln.Bewertung(t);
        // One bad value discards the whole set, so that no two modes share a row: 4, 3, 2, 1, 5, 5
        // fails at the last one, and all modes use the default.
        if (z < 1 || z > 6 || belegt[z]) return kStandard[modus];
        belegt[z] = true;
    }
    return regeln.Bewertung(modus);
}

int CoiffeurOffeneZeilen(const TCoiffeurPunkte& tabelle, int team) {
    if (team < 1 || team > 2) return 0;
    int n = 0;
    for (int z = 1; z <= kCoiffeurZeilen; ++z) n += tabelle[team][z] == -1;
    return n;
}

std::int32_t CoiffeurTeamTotal(const TCoiffeurPunkte& tabelle, int team) {
    std::int32_t total = 0;
    if (team < 1 || team > 2) return total;
    // The −1 of an open row must be skipped, as CoiffeurZeilenWert would multiply it.
    for (int z = 1; z <= kCoiffeurZeilen; ++z)
        if (tabelle[team][z] >= 0) total += CoiffeurZeilenWert(tabelle[team][z], z);
    return total;
}

bool CoiffeurErsteOffeneZeile(const TRegeln& regeln, const TCoiffeurPunkte& tabelle, int team, byte& trumpf,
                              int& zeile) {
    if (team < 1 || team > 2) return false;
    for (int modus = Herz; modus <= undenufe; ++modus) {
        const int z = CoiffeurZeileVonModus(regeln, modus);
        if (tabelle[team][z] == -1) {
            trumpf = static_cast<byte>(modus);
            zeile = z;
            return true;
        }
    }
    for (int z = 7; z <= kCoiffeurZeilen; ++z)
        if (tabelle[team][z] == -1) {
            trumpf = Herz;
            zeile = z;
            return true;
        }
    return false;
}

}  // namespace duzo
