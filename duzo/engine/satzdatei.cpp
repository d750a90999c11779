/*
 * Converts the fields of fixed-size records between bytes and C++ values, and moves records and
 * whole files between memory and disk. Numbers are put together byte by byte, so the result does
 * not depend on the machine's byte order. SaetzeLesen cuts up what DateiLesen returns, and
 * SatzSchreiben changes one record in place. Whole files go through DateiErsetzen, text files
 * after a conversion of line ends and characters.
 */
#include "duzo/engine/satzdatei.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"

namespace duzo {

std::string KurzTextLesen(const std::uint8_t* p, std::size_t feld) {
    if (feld == 0) return {};
    std::size_t n = p[0];
    // A length byte of 255 in a field of 21 bytes is read as 20.
    if (n > feld - 1) n = feld - 1;
    return common::AnsiZuUtf8(std::string_view(reinterpret_cast<const char*>(p + 1), n));
}

void KurzTextSchreiben(std::uint8_t* p, std::size_t feld, std::string_view utf8) {
    if (feld == 0) return;
    // Clearing the whole field first leaves no remains of a longer earlier text behind the new
    // one.
    std::memset(p, 0, feld);
    std::string ansi = common::Utf8ZuAnsi(utf8);
    // The cut is made after the conversion, where a character is one byte, so it cannot split a
    // UTF-8 sequence.
    if (ansi.size() > feld - 1) ansi.resize(feld - 1);
    p[0] = static_cast<std::uint8_t>(ansi.size());
    std::memcpy(p + 1, ansi.data(), ansi.size());
}

std::string KurzTextForm(std::string_view utf8, std::size_t feld) {
    std::string ansi = common::Utf8ZuAnsi(utf8);
    if (feld > 0 && ansi.size() > feld - 1) ansi.resize(feld - 1);
    return common::AnsiZuUtf8(ansi);
}

std::int32_t Int32Lesen(const std::uint8_t* p) {
    // Widening to unsigned before the shift keeps a high top byte from overflowing a signed int.
    const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(u);
}

void Int32Schreiben(std::uint8_t* p, std::int32_t wert) {
    const auto u = static_cast<std::uint32_t>(wert);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

double DoubleLesen(const std::uint8_t* p) {
    std::uint64_t u = 0;
    // Begins with the highest byte p[7], so p[0] ends up lowest.
    for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

void DoubleSchreiben(std::uint8_t* p, double wert) {
    std::uint64_t u;
    std::memcpy(&u, &wert, 8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

common::TDateTime JetztUtc() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return common::UnixMillisekundenZuDateTime(ms);
}

common::TDateTime JetztLokal() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    // The offset is in seconds and includes summer time; 3600 adds 1/24 of a day.
    return JetztUtc() + static_cast<double>(lokal.tm_gmtoff) / 86400.0;
}

std::optional<TBytes> DateiLesen(const std::filesystem::path& datei) {
    const auto inhalt = common::DateiLesen(datei);
    if (!inhalt) return std::nullopt;
    return TBytes(inhalt->begin(), inhalt->end());
}

std::optional<std::vector<TBytes>> SaetzeLesen(const std::filesystem::path& datei, std::size_t groesse) {
    const auto inhalt = DateiLesen(datei);
    if (!inhalt) return std::nullopt;
    std::vector<TBytes> saetze;
    // `groesse` must be above 0, or the loop never advances. A file of 25 bytes with records of 9
    // gives two records and drops the last 7 bytes.
    for (std::size_t pos = 0; pos + groesse <= inhalt->size(); pos += groesse)
        saetze.emplace_back(inhalt->begin() + static_cast<std::ptrdiff_t>(pos),
                            inhalt->begin() + static_cast<std::ptrdiff_t>(pos + groesse));
    return saetze;
}

bool SatzSchreiben(const std::filesystem::path& datei, std::size_t nummer, const TBytes& satz) {
    std::fstream f(datei, std::ios::binary | std::ios::in | std::ios::out);
    if (!f) {
        // Opening for reading and writing does not create a file, so an empty one is made first
        // and then reopened.
        std::ofstream neu(datei, std::ios::binary);
        if (!neu) return false;
        neu.close();
        f.open(datei, std::ios::binary | std::ios::in | std::ios::out);
        if (!f) return false;
    }
    // The position comes from the size of this record, so all records of a file must have the same
    // length.
    f.seekp(static_cast<std::streamoff>(nummer * satz.size()));
    f.write(reinterpret_cast<const char*>(satz.data()), static_cast<std::streamsize>(satz.size()));
    // Flushing here lets a failed write show in the result.
    f.flush();
    return static_cast<bool>(f);
}

bool DateiErsetzen(const std::filesystem::path& datei, const TBytes& inhalt) {
    return common::DateiSicherErsetzen(
        datei, std::string_view(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()));
}

bool TextDateiErsetzen(const std::filesystem::path& datei, const std::string& utf8Text) {
    std::string crlf;
    crlf.reserve(utf8Text.size() + utf8Text.size() / 16);
    for (char c : utf8Text) {
        // Expects bare line feeds; a CR already in the text would be doubled.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const std::string ansi = common::Utf8ZuAnsi(crlf);
    return DateiErsetzen(datei, TBytes(ansi.begin(), ansi.end()));
}

std::size_t ZufallsSatz(std::size_t n) {
    // With n = 0 the upper bound n - 1 would wrap round to the largest value.
    if (n == 0) return 0;
    static thread_local std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen);
}

}  // namespace duzo
