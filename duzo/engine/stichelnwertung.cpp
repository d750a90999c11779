/*
 * Scores a finished Sticheln round and names the seats to open the next round or to be watched.
 * StichelnRundeWerten updates the standing in a fixed order: totals, bidding marks, next opener,
 * match end. Each step reads what the earlier ones left, and the match end may replace the opener.
 * StichelnBeobachtet changes nothing and works only from its arguments.
 */
#include "duzo/engine/stichelnwertung.h"

#include <algorithm>
#include <cstdlib>

namespace duzo {

TRundenWertung StichelnRundeWerten(TStichelnStand& stand, std::int32_t runde, const TNamen& namen,
                                   const TWerte& ansagen, const TWerte& stiche, int trumpfMacher,
                                   std::int32_t kartenGespielt, const TStichelnRegeln& regeln) {
    TRundenWertung w;
    for (int s = 1; s <= 4; ++s) {
        const std::int32_t d = ansagen[s] - stiche[s];
        // Announcing 3 and taking 3 gives 8; announcing 4 and taking 1 gives -9.
        w.Werte[s] = d == 0 ? ansagen[s] + 5 : -(d * d);
        // A total never drops below 0: 5 with a -9 round becomes 0, while Werte keeps the -9.
        stand.Summen[s] = std::max(0, stand.Summen[s] + w.Werte[s]);
    }
    // Must follow the totals. The mark covers the next round, and max keeps a longer one already
    // set.
    if (regeln.NullPunkteRegel)
        for (int s = 1; s <= 4; ++s)
            if (stand.Summen[s] == 0) stand.MarkeBis[s] = std::max(stand.MarkeBis[s], runde + 1);
    const bool macherGilt = trumpfMacher >= 1 && trumpfMacher <= 4;
    const std::int32_t fehl = macherGilt ? std::abs(ansagen[trumpfMacher] - stiche[trumpfMacher]) : 0;
    // Only a round played out counts. A miss of 2 in round 5 marks the trump maker up to and
    // including round 7.
    if (regeln.TrumpfmachRegel && macherGilt && fehl > 0 && kartenGespielt >= 36)
        stand.MarkeBis[trumpfMacher] = std::max(stand.MarkeBis[trumpfMacher], runde + fehl);
    // With all four seats marked beyond this round nobody could bid in the next one, so every mark
    // is dropped.
    if (std::all_of(stand.MarkeBis.begin(), stand.MarkeBis.end(), [&](std::int32_t m) { return m > runde; }))
        stand.MarkeBis = TWerte{};
    stand.NaechsterEroeffner = macherGilt && fehl > 2 ? trumpfMacher : 0;

    for (int s = 1; s <= 4; ++s) {
        if (s > 1) w.Status += ", ";
        w.Status += namen[s] + "  g" + std::to_string(stiche[s]) + "/a" + std::to_string(ansagen[s]) +
                    " S: " + std::to_string(w.Werte[s]);
        w.Texte[s] = std::to_string(stiche[s]) + "/" + std::to_string(ansagen[s]);
    }
    w.Summen = stand.Summen;
    const auto hoechst = *std::max_element(stand.Summen.begin(), stand.Summen.end());
    const auto anzahl = std::count(stand.Summen.begin(), stand.Summen.end(), hoechst);
    // A shared highest total does not end the match, even above the target.
    if (hoechst >= regeln.Ziel && anzahl == 1) {
        w.MatchEnde = true;
        // Overrides the opener chosen above. The first element belongs to seat 1, hence the + 1.
        stand.NaechsterEroeffner =
            static_cast<int>(std::find(stand.Summen.begin(), stand.Summen.end(), hoechst) -
                             stand.Summen.begin()) +
            1;
    }
    return w;
}

int StichelnBeobachtet(int bisher, const TWerte& ansagen, const TWerte& stiche, int trumpfMacher,
                       bool matchEndeZaehlt, const TWerte& summen, std::int32_t ziel, bool netz) {
    int sitz = bisher;
    if (trumpfMacher >= 1 && trumpfMacher <= 4 && std::abs(ansagen[trumpfMacher] - stiche[trumpfMacher]) > 2)
        sitz = trumpfMacher;
    if (matchEndeZaehlt) {
        const std::int32_t hoechste = *std::max_element(summen.begin(), summen.end());
        if (hoechste >= ziel && std::count(summen.begin(), summen.end(), hoechste) == 1)
            sitz = static_cast<int>(std::find(summen.begin(), summen.end(), hoechste) - summen.begin()) + 1;
    }
    // Seat 1 is replaced by the seat watched before, or by 0 when that was seat 1 too.
    if (netz && sitz == 1) return bisher == 1 ? 0 : bisher;
    return sitz;
}

}  // namespace duzo
