// The round statistics files (molo_e.dat, Stats/Diff*.dat, StichelnStat.res, SchellenStat.res) are
// read by the players' match projections. A damaged file must neither overflow their sums nor
// bend the projections: every file of a small corpus (whole records, values at the edges, records
// cut or flipped at random, all from fixed seeds) is loaded as the program loads it and fed to the
// projection that uses it, under the sanitizers.
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/statistikdatei.h"
#include "duzo/players/diffstatistik.h"
#include "duzo/players/molostatistik.h"
#include "duzo/players/stichelnsuche.h"

namespace duzo::players {
namespace {

namespace fs = std::filesystem;

TBytes Datei(const std::vector<TWerte>& saetze) {
    TBytes b(saetze.size() * 16);
    for (std::size_t i = 0; i < saetze.size(); ++i)
        for (int s = 1; s <= 4; ++s)
            Int32Schreiben(&b[i * 16 + static_cast<std::size_t>(4 * (s - 1))], saetze[i][s]);
    return b;
}

// The corpus: sound records, the values of a damaged file seen in the field, the edges of the
// type, and mutations of them (bytes set or flipped, records cut, doubled) from fixed seeds.
std::vector<TBytes> Korpus() {
    std::vector<TBytes> k;
    k.push_back(Datei({TWerte{{1, -4, 9, 0}}, TWerte{{14, -81, 5, 6}}, TWerte{{-10, 157, 0, 3}}}));
    k.push_back(Datei({TWerte{{1811951115, 905968384, 0, 0}}, TWerte{{905968384, 1811951115, 7, 7}}}));
    k.push_back(Datei({TWerte{{INT_MAX, INT_MIN, INT_MAX, INT_MIN}}, TWerte{{-1, 0, 1, 2}}}));
    k.push_back(Datei({TWerte{{0x7FFFFF00, 0x7FFFFF00, 0x7FFFFF00, 0x7FFFFF00}}}));
    std::mt19937 zufall(20261216);
    const std::size_t grund = k.size();
    for (int i = 0; i < 120; ++i) {
        TBytes b = k[zufall() % grund];
        // Grow to a few records, then damage some bytes.
        const std::size_t saetze = 1 + zufall() % 12;
        while (b.size() < saetze * 16) b.push_back(static_cast<std::uint8_t>(zufall()));
        const int schaeden = 1 + static_cast<int>(zufall() % 8);
        for (int j = 0; j < schaeden; ++j) {
            std::uint8_t& byte = b[zufall() % b.size()];
            switch (zufall() % 3) {
                case 0:
                    byte ^= static_cast<std::uint8_t>(1u << (zufall() % 8));
                    break;
                case 1:
                    byte = 0x7F;
                    break;
                default:
                    byte = static_cast<std::uint8_t>(zufall());
            }
        }
        if (zufall() % 5 == 0) b.resize(b.size() - zufall() % 16);
        k.push_back(b);
    }
    return k;
}

struct TOrdner {
    fs::path Pfad = fs::temp_directory_path() / ("statfuzz_" + std::to_string(::getpid()));
    TOrdner() { fs::create_directories(Pfad / "Stats"); }
    ~TOrdner() {
        std::error_code ec;
        fs::remove_all(Pfad, ec);
    }
};

void ImBereich(const std::vector<TWerte>& saetze, TWertBereich b, const std::string& was) {
    for (const TWerte& w : saetze)
        for (int s = 1; s <= 4; ++s) ASSERT_TRUE(w[s] >= b.Von && w[s] <= b.Bis) << was << " " << w[s];
}

TEST(StatistikFuzz, JederLeserBleibtImBereichUndJedeProjektionOhneUeberlauf) {
    const TOrdner ordner;
    const std::vector<TBytes> korpus = Korpus();
    for (std::size_t i = 0; i < korpus.size(); ++i) {
        const std::string fall = "corpus file " + std::to_string(i);
        const fs::path molo = ordner.Pfad / MoloStatistikDatei;
        const fs::path diff = DiffStatistikPfad(ordner.Pfad, true, true, false);
        const fs::path stich = ordner.Pfad / "StichelnStat.res";
        const fs::path schellen = ordner.Pfad / "SchellenStat.res";
        for (const fs::path& p : {molo, diff, stich, schellen})
            ASSERT_TRUE(DateiErsetzen(p, korpus[i])) << fall;

        const TMoloStatistik m = MoloStatistikLaden(molo);
        ImBereich(m, MoloWerte, fall);
        const TWerte moloStand{{300, 250, 410, 180}};
        const auto verteilung =
            MoloRangVerteilung(m, 50, 2, static_cast<std::int32_t>(i), 1, moloStand, i % 2);
        EXPECT_EQ(verteilung[1] + verteilung[2] + verteilung[3] + verteilung[4], 50) << fall;

        const std::vector<TWerte> d = DiffStatistikLaden(ordner.Pfad, true, true, false);
        ImBereich(d, DiffWerte, fall);
        const double rang = DiffRangErwartung(1, static_cast<std::int32_t>(i), 3,
                                              ProSitz<std::int32_t>{{40, 12, 30, 55}}, d, 8, i % 2);
        EXPECT_GE(rang, 1.0) << fall;
        EXPECT_LE(rang, 4.0) << fall;

        for (const auto& [datei, bereich] :
             {std::pair{stich, StichelnWerte}, std::pair{schellen, SchellenWerte}}) {
            const std::vector<TWerte> r = StatistikLaden(datei, bereich);
            ImBereich(r, bereich, fall);
            const TRangZaehlung z = StichMatchSimulieren(TWerte{{30, 12, 44, 0}}, 1, 50, r, 7, 40);
            EXPECT_EQ(z.Rang[1] + z.Rang[2] + z.Rang[3] + z.Rang[4], z.Laeufe) << fall;
        }
    }
}

// A damaged record is skipped, the sound ones around it stay.
TEST(StatistikFuzz, BeschaedigterSatzFaelltWeg) {
    const TOrdner ordner;
    const fs::path datei = ordner.Pfad / MoloStatistikDatei;
    ASSERT_TRUE(DateiErsetzen(datei, Datei({TWerte{{12, -3, 40, 0}}, TWerte{{1811951115, 905968384, 0, 0}},
                                            TWerte{{-20, 5, 5, 5}}})));
    const TMoloStatistik m = MoloStatistikLaden(datei);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0][3], 40);
    EXPECT_EQ(m[1][1], -20);
}

}  // namespace
}  // namespace duzo::players
