/*
 * Keeps past round scores in a record file and estimates a seat's final rank from them, adjusts
 * the computer seats' tactics after a match, and picks a trump by simulation. Loaded records form
 * a list from which the rank estimate draws the rounds still to be played. Tactic learning changes
 * the caller's arrays in place, and the trump choice uses no stored scores at all.
 */
#include "duzo/players/diffstatistik.h"

#include <algorithm>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/statistikdatei.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/diffhilfe.h"

namespace duzo::players {

std::filesystem::path DiffStatistikPfad(const std::filesystem::path& ordner, bool offen, bool genau,
                                        bool netz) {
    return ordner / "Stats" /
           (std::string("Diff") + (offen ? "1" : "0") + (genau ? "1" : "0") + (netz ? "I" : "") + ".dat");
}

bool DiffStatistikSchreiben(const std::filesystem::path& datei, const TWerte& werte) {
    // Content that cannot be read counts as empty, and an incomplete last record is cut off so
    // that new ones stay aligned: 40 bytes become 32, which is two records, and the third is
    // written at offset 32.
    TBytes inhalt = DateiLesen(datei).value_or(TBytes{});
    inhalt.resize(inhalt.size() / 16 * 16);
    const std::size_t saetze = inhalt.size() / 16;
    const std::size_t nummer = saetze < DiffStatistikSaetze ? saetze : ZufallsSatz(DiffStatistikSaetze);
    if (nummer == saetze) inhalt.resize(inhalt.size() + 16);
    for (int s = 1; s <= 4; ++s)
        Int32Schreiben(&inhalt[nummer * 16 + static_cast<std::size_t>(4 * (s - 1))], werte[s]);
    return DateiErsetzen(datei, inhalt);
}

std::vector<TWerte> DiffStatistikLaden(const std::filesystem::path& ordner, bool offen, bool genau,
                                       bool netz) {
    std::filesystem::path datei = DiffStatistikPfad(ordner, offen, genau, false);
    std::error_code ec;
    if (netz && std::filesystem::exists(DiffStatistikPfad(ordner, offen, genau, true), ec))
        datei = DiffStatistikPfad(ordner, offen, genau, true);
    // The same records of four round scores as the Sticheln and Schellenjass statistics.
    return StatistikLaden(datei, DiffWerte);
}

double DiffRangErwartung(std::int32_t runde, std::int32_t samen, int sitz,
                         const ProSitz<std::int32_t>& summen, const std::vector<TWerte>& statistik,
                         std::int32_t rundenProSpiel, bool netz) {
    if (statistik.empty() || runde > rundenProSpiel) return 1.0;
    // Only strictly lower totals push the seat back, so ties share the better rank: totals 10, 10,
    // 20, 30 give ranks 1, 1, 3, 4.
    const auto rang = [&](const ProSitz<std::int32_t>& n) {
        int r = 1;
        for (int s = 1; s <= 4; ++s)
            if (s != sitz && n[s] < n[sitz]) ++r;
        return r;
    };
    if (runde == rundenProSpiel) return rang(summen);
    const ZufallsStartwertMerken merken;
    ZufallsStartwertSetzen(samen);
    const auto anzahl = static_cast<std::int32_t>(statistik.size());
    int rangSumme = 0;
    for (int versuch = 0; versuch < 100; ++versuch) {
        ProSitz<std::int32_t> n = summen;
        // The totals already hold round `runde`, so after round 3 of 5 two rounds are drawn.
        for (std::int32_t r = runde; r < rundenProSpiel; ++r) {
            const TWerte& satz = statistik[static_cast<std::size_t>(Random(anzahl))];
            // One common offset per drawn round turns the record around the table: with k = 1 seat
            // 1 takes the second score and seat 4 the first.
            const int k = netz ? Random(4) : 0;
            for (int s = 1; s <= 4; ++s) n[s] += satz[(s - 1 + k) % 4 + 1];
        }
        rangSumme += rang(n);
    }
    return rangSumme / 100.0;
}

void DiffTaktikenLernen(const ProSitz<std::int32_t>& raenge, ProSitz<std::int32_t>& taktik,
                        std::array<std::int32_t, 3>& siege) {
    for (int s = 1; s <= 4; ++s)
        if (raenge[s] == 1) ++siege[static_cast<std::size_t>(std::clamp(taktik[s], 0, 2))];
    int beste = 0;
    for (int t = 1; t <= 2; ++t)
        if (siege[static_cast<std::size_t>(t)] > siege[static_cast<std::size_t>(beste)]) beste = t;
    for (int s = 1; s <= 4; ++s) {
        if (raenge[s] == 3) {
            taktik[s] = beste;
        } else if (raenge[s] == 4) {
            if (taktik[s] != beste) {
                taktik[s] = beste;
            } else {
                // Picks one of the two tactics other than `beste`: with beste = 1, a draw of 0
                // stays 0 and a draw of 1 becomes 2.
                const int r = Random(2);
                taktik[s] = r < beste ? r : r + 1;
            }
        }
        taktik[s] = std::clamp(taktik[s], 0, 2);
    }
}

byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& r, int sitz) {
    using namespace diff;
    TComputerWissen wissen;
    wissen.WissenErstellen(situation, sitz, 0, r, TWissenKontext{});
    constexpr int N = 100;
    std::int32_t punkte[4][N];
    for (int i = 0; i < N; ++i) {
        TSpielSituation deal;
        wissen.WissenVerfeinern(deal, 0, r, TWissenKontext{});
        // All four trumps are played on the same deal, so their spreads can be compared. The suit
        // value is also the array index and must lie in 0 to 3.
        for (int f = Herz; f <= Schaufel; ++f) {
            TSpielSituation w = deal;
            w.Trumpf = static_cast<byte>(f);
            StaerkenUndPunkteSetzen(w, Differenzler);
            KartenZaehlen(w);
            ZufaelligFertig(w, r);
            punkte[f][i] = w.Punkte[sitz];
        }
    }
    int beste = Herz;
    std::int64_t besteStreuung = -1;
    for (int f = Herz; f <= Schaufel; ++f) {
        std::int64_t summe = 0;
        for (int i = 0; i < N; ++i) summe += punkte[f][i];
        const std::int64_t mittel = summe / N;
        std::int64_t streuung = 0;
        // The sum is not divided by N, which is the same for all suits. A tie keeps the earlier
        // suit.
        for (int i = 0; i < N; ++i) streuung += (punkte[f][i] - mittel) * (punkte[f][i] - mittel);
        if (besteStreuung < 0 || streuung < besteStreuung) {
            besteStreuung = streuung;
            beste = f;
        }
    }
    return static_cast<byte>(beste);
}

}  // namespace duzo::players
