/*
 * Gives bodies to several service methods that the header declares pure virtual: a derived class
 * must still override them, but can call these by qualified name. Messages go to stderr, questions
 * answer themselves without reading input, and the time methods read the system's clocks.
 */
#include "duzo/engine/umgebung/grunddienste.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "duzo/engine/zufall.h"

namespace duzo {

std::string TSitzNamen::SitzName(int sitz) {
    return "Spieler " + std::to_string(sitz);
}

void TFehlerLogDienst::FehlerLoggen(const std::string& text) {
    std::fprintf(stderr, "FehlerLoggen: %s\n", text.c_str());
}

void TZufallsUhr::ZufallAusUhr() {
    ZufallAusSystemUhr();
}

std::int32_t TZufallsUhr::MinutenSeitJahresbeginn() {
    return SystemMinutenSeitJahresbeginn();
}

void ZufallAusSystemUhr() {
    ZufallsStartwertAusUhr();
}

std::int32_t SystemMinutenSeitJahresbeginn() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    // tm_yday counts from 0, so 2 January 01:05 gives 1 * 1440 + 60 + 5 = 1505.
    return lokal.tm_yday * 24 * 60 + lokal.tm_hour * 60 + lokal.tm_min;
}

std::uint32_t TTickUhr::TickZahl() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned
    // differences stay right across one wrap.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TMeldungsBoxen::InfoMeldung(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void TMeldungsBoxen::FehlerMeldung(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool TMeldungsBoxen::JaNeinFrage(const std::string& text) {
    std::fprintf(stderr, "%s [Ja]\n", text.c_str());
    return true;
}

bool TMeldungsBoxen::FrageJaNein(const std::string& text, const std::string& titel, bool standard) {
    std::fprintf(stderr, "%s: %s [%s]\n", titel.c_str(), text.c_str(), standard ? "Ja" : "Nein");
    return standard;
}

}  // namespace duzo
