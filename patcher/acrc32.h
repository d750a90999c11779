#pragma once
// Standard CRC-32 (reflected, polynomial 0xEDB88320, as zip uses it) and the file
// signatures that update packages name versions of files by.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace patcher {

// Running update: a complete CRC starts from 0xFFFFFFFF and is inverted at the end.
// A buffer of length 0 leaves the value unchanged.
std::uint32_t UpdateCRC32(const void* buffer, std::size_t length, std::uint32_t crc);

// Whole CRC-32 of a buffer; of no bytes it is 0.
std::uint32_t CRC32(const void* buffer, std::size_t length);

// CRC-32 of an open file from its current position to its end, read in chunks of
// 65520 bytes; the position is put back afterwards, also on failure.
// Throws std::runtime_error when the file cannot be read.
std::uint32_t StreamCRC32(std::FILE* datei);

// One version of a file: CRC-32 of its content and its size (high and low 32 bits),
// 12 bytes on disk in this order.
struct TFileSignature {
    std::uint32_t Crc = 0;
    std::uint32_t SizeHigh = 0;
    std::uint32_t SizeLow = 0;
    bool operator==(const TFileSignature&) const = default;
};

TFileSignature SignaturAusBytes(const unsigned char* zwoelfBytes);

// Opens the file for reading and takes its signature and, when asked, its packed DOS date.
// Throws std::runtime_error with the system's error text when the file cannot be opened or read.
TFileSignature FileSignature(const std::string& pfad, std::uint32_t* dosDatum = nullptr);
// The same of a file already open (read from its start; anything buffered is written first).
TFileSignature FileSignature(std::FILE* datei, std::uint32_t* dosDatum = nullptr);

// Packed DOS date and time (date in the high 16 bits) in local time, and back.
std::uint32_t DosDatumVon(std::int64_t unixSekunden);
std::int64_t UnixZeitVonDosDatum(std::uint32_t dosDatum);

// Sets a file's modification time to a packed DOS date; false when that fails.
bool DateiDatumSetzen(const std::string& pfad, std::uint32_t dosDatum);
bool DateiDatumSetzen(int fd, std::uint32_t dosDatum);

}  // namespace patcher
