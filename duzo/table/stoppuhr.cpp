/*
 * Runs a stopwatch on text commands in any letter case, with the caller supplying the time in
 * milliseconds. The last named command decides whether time is running; an empty command only
 * reads.
 */
#include "duzo/table/stoppuhr.h"

#include <algorithm>
#include <cctype>

namespace duzo::table {

namespace {

std::string Zweistellig(std::uint32_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string TStoppuhr::Befehl(const std::string& befehl, std::uint32_t jetzt) {
    std::string gross = befehl;
    std::transform(gross.begin(), gross.end(), gross.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (gross == "RESET") {
        FSumme = 0;
        FStart = 0;
    } else if (gross == "START") {
        // A repeated START keeps the running start time.
        if (FLetzter != "START") FStart = jetzt;
    } else if (gross == "STOP") {
        if (FLetzter != "STOP") FSumme += jetzt - FStart;
    } else if (gross.empty() && FLetzter == "START") {
        // Banks the elapsed time and restarts from now, so nothing counts twice.
        FSumme += jetzt - FStart;
        FStart = jetzt;
    }
    if (!gross.empty()) FLetzter = gross;
    const std::uint32_t t = FSumme;
    // 83450 gives "01:23:45".
    const std::string text =
        Zweistellig(t / 60000) + ":" + Zweistellig((t / 1000) % 60) + ":" + Zweistellig((t % 1000) / 10);
    if (!gross.empty()) FText = text;
    return text;
}

}  // namespace duzo::table
