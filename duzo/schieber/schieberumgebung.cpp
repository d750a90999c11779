/*
 * Supplies the player's surroundings from the system alone: times from the system clock, errors to
 * standard error, and a link, online client and seat names for play without a table. The objects
 * returned by reference are function-local statics, created at first use and shared by all
 * callers, so nobody may delete them and a change to one is seen everywhere.
 */
#include "duzo/schieber/schieberumgebung.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "duzo/engine/umgebung/ohnenetz.h"

namespace duzo::schieber {

common::TDatumTeile TFreieSchieberUmgebung::UtcJetzt() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return common::DecodeDateTime(common::UnixMillisekundenZuDateTime(ms));
}

std::string TFreieSchieberUmgebung::LokaleUhrzeit() {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    // Fills the caller's own struct, so threads do not share the static buffer of std::localtime.
    localtime_r(&t, &lokal);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", lokal.tm_hour, lokal.tm_min, lokal.tm_sec);
    return text;
}

common::TDateTime TFreieSchieberUmgebung::Jetzt() {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Shifts the UTC count by the local offset: at UTC+2, 7200 seconds add 7,200,000 ms. The cast
    // makes the multiplication 64 bits wide.
    return common::UnixMillisekundenZuDateTime(ms + static_cast<std::int64_t>(lokal.tm_gmtoff) * 1000);
}

namespace {
class TStandardNamen : public TSitzNamen {
  public:
    std::string SitzName(int sitz) override { return StandardSitzName(sitz); }
};
}  // namespace

TTischLink& TFreieSchieberUmgebung::Link() {
    static TOhneTischNetz link;
    return link;
}

TOnlineLink& TFreieSchieberUmgebung::Online() {
    static TOhneOnlineClient online;
    return online;
}

TSitzNamen& TFreieSchieberUmgebung::Anzeige() {
    static TStandardNamen namen;
    return namen;
}

void TFreieSchieberUmgebung::FehlerLoggen(const std::string& text) {
    std::fprintf(stderr, "FehlerLoggen: %s\n", text.c_str());
}

TSchieberUmgebung& StandardSchieberUmgebung() {
    static TFreieSchieberUmgebung umgebung;
    return umgebung;
}

}  // namespace duzo::schieber
