#pragma once
// Files of fixed-size records as the system stores them: little-endian numbers, short texts of a
// length byte and Windows-1252 characters, date-times as days since 30 December 1899. Readers
// trust nothing on disk: a length byte is clamped to its field, a short last record is dropped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datumzeit.h"

namespace duzo {

using TBytes = std::vector<std::uint8_t>;

// The short text of a field of `feld` bytes (length byte included) as UTF-8.
std::string KurzTextLesen(const std::uint8_t* p, std::size_t feld);
// Writes a UTF-8 text into a field of `feld` bytes, cut to feld − 1 characters; the rest is 0.
void KurzTextSchreiben(std::uint8_t* p, std::size_t feld, std::string_view utf8);
// The form a text takes in such a field (cut to its characters), as UTF-8.
std::string KurzTextForm(std::string_view utf8, std::size_t feld);

std::int32_t Int32Lesen(const std::uint8_t* p);
void Int32Schreiben(std::uint8_t* p, std::int32_t wert);
double DoubleLesen(const std::uint8_t* p);
void DoubleSchreiben(std::uint8_t* p, double wert);

// The current UTC date-time in the stored form.
common::TDateTime JetztUtc();
// The current local date-time, as the headers of the ranking texts print it.
common::TDateTime JetztLokal();

// The whole file; none when it is missing or cannot be read.
std::optional<TBytes> DateiLesen(const std::filesystem::path& datei);
// The file's records of `groesse` bytes in order; a short trailing record is dropped. None when
// the file is missing or cannot be read.
std::optional<std::vector<TBytes>> SaetzeLesen(const std::filesystem::path& datei, std::size_t groesse);
// Writes `satz` at record `nummer` (the file is created when missing). False on an error.
bool SatzSchreiben(const std::filesystem::path& datei, std::size_t nummer, const TBytes& satz);
// Writes the whole file beside the old one and renames it over, so a crash leaves either the old
// or the new file. False on an error (the old file is then untouched).
bool DateiErsetzen(const std::filesystem::path& datei, const TBytes& inhalt);
// A text file in the system's form: Windows-1252 with CR LF line ends.
bool TextDateiErsetzen(const std::filesystem::path& datei, const std::string& utf8Text);

// A random record number 0..n−1 for the files that overwrite one when full; apart from the
// game's generator, so writing a statistic never changes a deal.
std::size_t ZufallsSatz(std::size_t n);

}  // namespace duzo
