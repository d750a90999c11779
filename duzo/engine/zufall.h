#pragma once
// The program's own random generator: seed = seed × 134775813 + 1 (mod 2^32), Random(n) = the high
// 32 bits of new seed × n. Deals, samples and computer choices replay from a seed with it.
// Each thread owns its state, so a background thread's draws never shift the game's sequence.

#include <cstdint>
#include <string_view>

namespace duzo {

namespace zufall_intern {
extern constinit thread_local std::uint32_t Samen;
}

// Sets the seed of this thread's generator; every later draw follows from it.
void ZufallsStartwertSetzen(std::int32_t wert);
// The current seed, so a routine can put it back after drawing on its own.
std::int32_t ZufallsStartwert();
// Seeds this thread's generator from the clock.
void ZufallsStartwertAusUhr();
// Whole minutes since 1 January of the current year, local time (the seed of a day's deals).
std::int32_t MinutenSeitJahresbeginnLokal();
// The seed of a typed deal code: its digits from left to right, the first with the lowest
// weight, each counting its character code mod 10 ("1" gives 9, "2" gives 0); other characters
// are skipped. Wraps at 32 bits like the generator.
std::int32_t ZifferncodeZuZahl(std::string_view code);

// Random on a seed the caller holds: a hot loop keeps the thread's seed in a register (taken with
// ZufallsStartwert, handed back with ZufallsStartwertSetzen) and draws exactly as Random would.
inline std::int32_t Random(std::uint32_t& samen, std::int32_t n) {
    samen = samen * 134775813u + 1u;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(samen) * static_cast<std::uint32_t>(n)) >>
                                     32);
}

// 0 .. n−1 (n and the seed taken as unsigned; 0 for n = 0). One generator step.
inline std::int32_t Random(std::int32_t n) {
    return Random(zufall_intern::Samen, n);
}

// A fraction in [0, 1): the new seed × 2^−32. One generator step.
inline double RandomBruch() {
    std::uint32_t& s = zufall_intern::Samen;
    s = s * 134775813u + 1u;
    return static_cast<double>(s) * (1.0 / 4294967296.0);
}

// Moves the generator on by `schritte` draws (0..64) in one step, as that many draws whose values
// nobody reads would.
inline void ZufallVorruecken(int schritte) {
    struct Sprung {
        std::uint32_t mal, plus;
    };
    // seed after k steps = seed × A^k + (A^(k−1) + … + A + 1)
    static constexpr auto Spruenge = [] {
        struct Tabelle {
            Sprung s[65];
        } t{};
        t.s[0] = {1u, 0u};
        for (int k = 1; k <= 64; ++k) {
            t.s[k].mal = t.s[k - 1].mal * 134775813u;
            t.s[k].plus = t.s[k - 1].plus * 134775813u + 1u;
        }
        return t;
    }();
    const Sprung& j = Spruenge.s[schritte];
    std::uint32_t& s = zufall_intern::Samen;
    s = s * j.mal + j.plus;
}

// Keeps the caller's sequence untouched by draws made inside a scope (e.g. chat choices).
class ZufallsStartwertMerken {
  public:
    ZufallsStartwertMerken() : gemerkt_(ZufallsStartwert()) {}
    ~ZufallsStartwertMerken() { ZufallsStartwertSetzen(gemerkt_); }
    ZufallsStartwertMerken(const ZufallsStartwertMerken&) = delete;
    ZufallsStartwertMerken& operator=(const ZufallsStartwertMerken&) = delete;

  private:
    std::int32_t gemerkt_;
};

}  // namespace duzo
