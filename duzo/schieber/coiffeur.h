#pragma once
// Coiffeur-Schieber: the bank of rows of finished matches (cbank2.res), the chance of each team to
// win the running match estimated by filling the open rows from the bank.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

constexpr std::int32_t kCoiffeurMatsch = 257;
// Round points with Weis stay well below this; a larger value is no row's.
constexpr std::int32_t kCoiffeurZeilenMax = 999;

// The raw round points one team made in rows 1..8 of one finished match.
using TCoiffeurBankSatz = std::array<std::int32_t, kCoiffeurZeilen>;

struct TCoiffeurBank {
    // Never empty: without a usable file it holds the one default record.
    std::vector<TCoiffeurBankSatz> Saetze{Standard()};
    // Records of the file that were refused (a value no round can make).
    int Verworfen = 0;

    static TCoiffeurBankSatz Standard() { return {100, 100, 100, 100, 110, 110, 120, 130}; }
    static constexpr std::size_t kMaxSaetze = 100;
    static constexpr std::size_t kSatzBytes = 32;

    // The records of the file's bytes: at most 100, an incomplete last one dropped, a record with a
    // value outside 0..999 refused.
    static TCoiffeurBank AusBytes(std::string_view bytes);
    // One record as the file stores it (eight little-endian int32).
    static std::string SatzBytes(const TCoiffeurBankSatz& satz);
    // The file after a finished match: team 1's rows, then team 2's, each appended (over an
    // incomplete last record), or written over a record drawn at random (one generator step) once
    // the file holds 100. A team with a row no round can leave is not written.
    static std::string Fortschreiben(std::string bytes, const TCoiffeurPunkte& tabelle);
};

// A row value a finished round can leave: its points (with Weis) or a match.
bool IstCoiffeurZeilenWert(std::int32_t wert);
// A table's row values: open (−1) or a round's value; anything else counts as open.
TCoiffeurPunkte CoiffeurPunkteGeprueft(const TCoiffeurPunkte& tabelle);

// Both teams' expected final totals and chances per mille ([1], [2]) from `laeufe` completions of
// the open rows drawn from the bank; the same `basis` gives the same result. The caller's random
// sequence is left as it was.
struct TCoiffeurSchaetzung {
    std::int32_t Erwartet[3] = {0, 0, 0};
    std::int32_t Chance[3] = {0, 0, 0};
};
TCoiffeurSchaetzung CoiffeurSiegchanceSchaetzen(const TCoiffeurBank& bank, std::int32_t basis, int laeufe,
                                                const TCoiffeurPunkte& tabelle);

}  // namespace duzo::schieber
