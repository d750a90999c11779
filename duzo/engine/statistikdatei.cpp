#include "duzo/engine/statistikdatei.h"

#include "duzo/engine/satzdatei.h"

namespace duzo {

bool ResultatSpeichern(const std::filesystem::path& datei, const TWerte& werte, std::size_t grenze) {
    std::error_code ec;
    const auto groesse = std::filesystem::exists(datei, ec) ? std::filesystem::file_size(datei, ec) : 0;
    if (ec) return false;
    std::size_t nummer = static_cast<std::size_t>(groesse / 16);
    if (nummer > grenze) nummer = ZufallsSatz(grenze);
    TBytes satz(16);
    for (int s = 1; s <= 4; ++s) Int32Schreiben(&satz[static_cast<std::size_t>(4 * (s - 1))], werte[s]);
    return SatzSchreiben(datei, nummer, satz);
}

std::vector<TWerte> StatistikLaden(const std::filesystem::path& datei) {
    std::vector<TWerte> ergebnis;
    const auto saetze = SaetzeLesen(datei, 16);
    if (!saetze) return ergebnis;
    for (const auto& satz : *saetze) {
        TWerte w{};
        for (int s = 1; s <= 4; ++s) w[s] = Int32Lesen(&satz[static_cast<std::size_t>(4 * (s - 1))]);
        ergebnis.push_back(w);
    }
    return ergebnis;
}

}  // namespace duzo
