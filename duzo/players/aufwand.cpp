/*
 * Scales a base count in steps: a factor hashed from the name, one for the session mode, then a
 * strength setting. Each step works on the previous step's whole number, so their order affects
 * the result.
 */
#include "duzo/players/aufwand.h"

#include <algorithm>
#include <string>

#include "common/ansitext.h"

namespace duzo::players {

namespace {

// Truncation toward zero of a product taken in extended precision.
std::int32_t Mal(std::int32_t n, long double faktor) {
    return static_cast<std::int32_t>(static_cast<long double>(n) * faktor);
}

}  // namespace

std::int32_t RechenAufwandFuerName(std::string_view name, std::int32_t grund, spielart modus,
                                   const TStaerke& staerke) {
    const std::string ansi = common::Utf8ZuAnsi(name);
    std::uint32_t h = 0;
    // The shift grows with the index, so letter order counts; from the 20th byte on it stays 20.
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const unsigned schub = static_cast<unsigned>(std::min<std::size_t>(i + 1, 20));
        h += static_cast<std::uint32_t>(static_cast<unsigned char>(ansi[i])) << schub;
    }
    const std::int32_t r = static_cast<std::int32_t>(h) % 400;
    // Name "A" gives 65 << 1 = 130, factor 1.13, so 150 becomes 169.
    std::int32_t n = Mal(grund, static_cast<long double>(r) / 1000.0L + 1.0L);
    switch (staerke.Spielmodus) {
        case 0:
            n = Mal(n, 1.15L);
            break;
        case 1:
            n = Mal(n, 1.1L);
            break;
        case 2:
            n = Mal(n, 1.05L);
            break;
        default:
            break;
    }
    // The Schieber strength: (strength + 1) × n in whole numbers first, then sixths.
    const auto schieber = [&](std::int32_t s) {
        const std::int32_t produkt =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(s + 1) * static_cast<std::uint32_t>(n));
        // The 0.1 keeps exact sixths from being cut one too low, yet never lifts 5/6 to the next
        // whole. Strength 5 leaves n unchanged; strength 0 turns 177 into 29.
        return static_cast<std::int32_t>(static_cast<long double>(produkt) / 6.0L + 0.1L);
    };
    if (staerke.Spielmodus == 2) {
        if (modus == AlveraSchieber) {
            n = schieber(staerke.SchieberstaerkeTR);
        } else {
            switch (staerke.Trainingsstaerke) {
                case 0:
                    n = Mal(n, 0.2L);
                    break;
                case 1:
                    n = Mal(n, 0.5L);
                    break;
                case 2:
                    n = Mal(n, 0.8L);
                    break;
                default:
                    break;
            }
        }
    } else if (modus == AlveraSchieber) {
        n = schieber(staerke.Schieberstaerke);
    }
    // Small bases can be cut to 0, such as 4 × 0.2, and would leave the seat without samples.
    return n == 0 ? 1 : n;
}

}  // namespace duzo::players
