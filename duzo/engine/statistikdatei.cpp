/*
 * Stores four-player results as 16-byte records, one 32-bit integer per seat, and reads them back.
 * The writers first count the whole records in the file to choose between appending and
 * overwriting, and give up when the count fails.
 */
#include "duzo/engine/statistikdatei.h"

#include <optional>

#include "duzo/engine/satzdatei.h"

namespace duzo {

namespace {

// Whole records in the file (0 when it is missing); none on an error.
std::optional<std::size_t> SaetzeVorhanden(const std::filesystem::path& datei) {
    std::error_code ec;
    const auto groesse = std::filesystem::exists(datei, ec) ? std::filesystem::file_size(datei, ec) : 0;
    if (ec) return std::nullopt;
    return static_cast<std::size_t>(groesse / 16);
}

bool WerteSchreiben(const std::filesystem::path& datei, std::size_t nummer, const TWerte& werte) {
    TBytes satz(16);
    for (int s = 1; s <= 4; ++s) Int32Schreiben(&satz[static_cast<std::size_t>(4 * (s - 1))], werte[s]);
    return SatzSchreiben(datei, nummer, satz);
}

}  // namespace

bool ResultatSpeichern(const std::filesystem::path& datei, const TWerte& werte, std::size_t grenze) {
    const auto vorhanden = SaetzeVorhanden(datei);
    if (!vorhanden) return false;
    // Because the test is >, the file grows to grenze + 1 records: with grenze = 100, a count of
    // 100 still appends record 100, and at 101 ZufallsSatz picks the number to write.
    return WerteSchreiben(datei, *vorhanden > grenze ? ZufallsSatz(grenze) : *vorhanden, werte);
}

// Appending stops at ring records: with ring = 100, a count of 99 gives 99, while 100 leaves the
// choice to ZufallsSatz.
std::size_t RingSatzNummer(std::size_t vorhanden, std::size_t ring) {
    return vorhanden < ring ? vorhanden : ZufallsSatz(ring);
}

bool MoloStatistikSchreiben(const std::filesystem::path& datei, const TWerte& satz) {
    const auto vorhanden = SaetzeVorhanden(datei);
    if (!vorhanden) return false;
    return WerteSchreiben(datei, RingSatzNummer(*vorhanden, MoloSaetzeHoechstens), satz);
}

std::vector<TWerte> StatistikLaden(const std::filesystem::path& datei, TWertBereich bereich) {
    std::vector<TWerte> ergebnis;
    const auto saetze = SaetzeLesen(datei, 16);
    if (!saetze) return ergebnis;
    for (const auto& satz : *saetze) {
        TWerte w{};
        bool heil = true;
        for (int s = 1; s <= 4; ++s) {
            w[s] = Int32Lesen(&satz[static_cast<std::size_t>(4 * (s - 1))]);
            // Both bounds are inclusive, and a single value outside them drops the whole record.
            heil = heil && w[s] >= bereich.Von && w[s] <= bereich.Bis;
        }
        if (heil) ergebnis.push_back(w);
    }
    return ergebnis;
}

}  // namespace duzo
