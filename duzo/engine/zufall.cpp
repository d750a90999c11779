/*
 * Holds the state of the thread's random generator and the ways to seed it: a given value, the
 * clock, the minute of the year or a typed digit code.
 */
#include "duzo/engine/zufall.h"

#include <chrono>
#include <ctime>

#include "common/datumzeit.h"

namespace duzo {

namespace zufall_intern {
constinit thread_local std::uint32_t Samen = 0;
}

void ZufallsStartwertSetzen(std::int32_t wert) {
    zufall_intern::Samen = static_cast<std::uint32_t>(wert);
}

std::int32_t ZufallsStartwert() {
    return static_cast<std::int32_t>(zufall_intern::Samen);
}

void ZufallsStartwertAusUhr() {
    const auto jetzt = std::chrono::steady_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count();
    // Folds the upper half of the count into the lower, so the cast does not simply drop it.
    zufall_intern::Samen = static_cast<std::uint32_t>(ns ^ (ns >> 32));
}

std::int32_t MinutenSeitJahresbeginnLokal() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    common::TDateTime wert = 0;
    // The C library counts years from 1900 and months from 0. A date that cannot be encoded gives
    // 0.
    if (!common::TryEncodeDateTime(
            {lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday, lokal.tm_hour, lokal.tm_min, 0, 0}, wert))
        return 0;
    return common::MinutenSeitJahresbeginn(wert);
}

std::int32_t ZifferncodeZuZahl(std::string_view code) {
    std::uint32_t summe = 0, gewicht = 1;
    for (char c : code) {
        if (c < '0' || c > '9') continue;
        // For "31" the codes 51 and 49 give 1 and 9, so the sum is 1 + 9 × 10 = 91.
        summe += gewicht * static_cast<std::uint32_t>(static_cast<unsigned char>(c) % 10);
        gewicht *= 10;
    }
    return static_cast<std::int32_t>(summe);
}

}  // namespace duzo
