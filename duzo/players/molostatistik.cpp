/*
 * Estimates the rank a seat will finish the match with by adding randomly drawn stored rounds to
 * the current totals. Each trial draws one record per remaining round, and the ranks of the sums
 * are counted. At a networked table the seats of a record are also reordered and rotated.
 */
#include "duzo/players/molostatistik.h"

#include "duzo/engine/statistikdatei.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

TMoloStatistik MoloStatistikLaden(const std::filesystem::path& datei) {
    return StatistikLaden(datei, MoloWerte);
}

// Ties share the better rank: with totals 50, 30, 30 and 70, seats 2 and 3 both get 1 and seat 1
// gets 3.
int MoloRang(const TWerte& stand, int sitz) {
    int rang = 1;
    for (int s = 1; s <= 4; ++s) rang += s != sitz && stand[s] < stand[sitz];
    return rang;
}

namespace {

// The order of seats 2..4 of a drawn record at a networked table, by seed mod 6.
constexpr int Umordnung[6][3] = {{2, 3, 4}, {2, 4, 3}, {3, 2, 4}, {3, 4, 2}, {4, 2, 3}, {4, 3, 2}};

}  // namespace

ProSitz<std::int32_t> MoloRangVerteilung(const TMoloStatistik& statistik, int anzahl, int sitz,
                                         std::int32_t saat, std::int32_t runde, const TWerte& stand,
                                         bool netzSpiel) {
    ProSitz<std::int32_t> verteilung{};
    if (sitz < 1 || sitz > 4) return verteilung;
    ZufallsStartwertMerken merken;
    ZufallsStartwertSetzen(saat);
    if (statistik.empty() || runde >= MoloRunden - 1) {
        verteilung[MoloRang(stand, sitz)] += anzahl;
        return verteilung;
    }
    const int n = static_cast<int>(statistik.size());
    // Adding 6 keeps the index in range for negative seeds: -1 gives 5.
    const int* ordnung = Umordnung[((saat % 6) + 6) % 6];
    for (int t = 1; t <= anzahl; ++t) {
        // Trials 1 to 24 share one seed and draw the same records; only the rotation k differs.
        if (netzSpiel) ZufallsStartwertSetzen((t - 1) / 24 + saat);
        TWerte summe = stand;
        for (int r = runde + 1; r <= MoloRunden; ++r) {
            const TMoloSatz& v = statistik[static_cast<std::size_t>(Random(n))];
            if (!netzSpiel) {
                for (int s = 1; s <= 4; ++s) summe[s] += v[s];
                continue;
            }
            const TWerte q{{v[1], v[ordnung[0]], v[ordnung[1]], v[ordnung[2]]}};
            // With k = 1 seat 1 receives q[2] and seat 4 receives q[1]; k = 0 leaves the seats as
            // they are.
            const int k = t % 4;
            for (int s = 1; s <= 4; ++s) summe[s] += q[((s + k - 1) % 4) + 1];
        }
        ++verteilung[MoloRang(summe, sitz)];
    }
    return verteilung;
}

}  // namespace duzo::players
