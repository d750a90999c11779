#include "duzo/schieber/schieberumgebung.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace duzo::schieber {

common::TDatumTeile TSchieberUmgebung::UtcJetzt() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return common::DecodeDateTime(common::UnixMillisekundenZuDateTime(ms));
}

std::string TSchieberUmgebung::LokaleUhrzeit() {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", lokal.tm_hour, lokal.tm_min, lokal.tm_sec);
    return text;
}

common::TDateTime TSchieberUmgebung::Jetzt() {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return common::UnixMillisekundenZuDateTime(ms + static_cast<std::int64_t>(lokal.tm_gmtoff) * 1000);
}

TTischLink& TSchieberUmgebung::Link() {
    static TTischLink link;
    return link;
}

TOnlineLink& TSchieberUmgebung::Online() {
    static TOnlineLink online;
    return online;
}

TTischAnzeige& TSchieberUmgebung::Anzeige() {
    static TTischAnzeige anzeige;
    return anzeige;
}

TSchieberUmgebung& StandardSchieberUmgebung() {
    static TSchieberUmgebung umgebung;
    return umgebung;
}

}  // namespace duzo::schieber
