#pragma once
// The messages of the table link and their packets, byte for byte: a message (code, sender,
// addressee, payload) carries its own 16-byte check; a packet wraps it with its length, the length
// keyed a second time, a packet number and a 16-byte check over the whole packet. All numbers on
// the wire are little-endian; texts are the wire's bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/pruefcode.h"

namespace duzo::network {

// Combined with the length in every packet header; only serves to recognise a header.
inline constexpr std::uint16_t LaengenSchluessel = 0x5A3C;
using common::HexAlphabet;
// The longest payload: a packet's length field has 16 bits.
inline constexpr std::uint32_t MaxArgLaenge = 65503;
// The serialised message around its payload, and the packet around its message.
inline constexpr std::size_t MeldungsRahmen = 23;
inline constexpr std::size_t PaketKopf = 9;
inline constexpr std::size_t PaketTrailer = 16;

struct NEWmeldtype {
    std::int32_t L = 0;
    std::uint8_t M = 0;  // code 1..255
    std::uint8_t V = 0;  // sending seat 1..4
    std::uint8_t A = 0;  // addressed seat 1..4, 0 = every seat
    std::string ARG;
    std::string MD5;  // 16 bytes once serialised, empty when built
};

NEWmeldtype MeldungBauen(std::uint8_t V, std::uint8_t M, std::string ARG);
std::string MeldungsPruefsumme(const NEWmeldtype& m);
// A decimal number of a message text, or `vorgabe` when the text is none.
long long ZahlOder(std::string_view text, long long vorgabe);
// Whether a number read from a message is a seat (1..4).
constexpr bool IstSitz(long long n) {
    return n >= 1 && n <= 4;
}
// The slot of a round among the last ten rounds the table keeps.
constexpr int RundenFach(int runde) {
    return ((runde % 10) + 10) % 10;
}
// The serialised message (its check and length set on a copy); throws std::length_error for a
// payload above MaxArgLaenge.
std::string MeldungCodieren(const NEWmeldtype& m);

struct TMeldungGelesen {
    bool Ok = false;
    bool PruefFehler = false;  // damaged (not merely short)
    std::size_t Benutzt = 0;
    NEWmeldtype Meldung;
};
TMeldungGelesen MeldungDecodieren(std::string_view bytes);

std::string PaketPruefsumme(std::string_view bytes);
using common::HexZuBytes;
std::string ZahlZuVierBytes(std::uint32_t n);
// 0 for anything but exactly four bytes.
std::uint32_t VierBytesZuZahl(std::string_view bytes);
bool MeldungenGleich(const NEWmeldtype& a, const NEWmeldtype& b);
std::string PaketBauen(const NEWmeldtype& m, std::uint32_t nummer);

// The little-endian 16- and 32-bit numbers at an offset of a byte string (which must hold them).
inline std::uint16_t Wort16(std::string_view s, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[i]) |
                                      (static_cast<std::uint8_t>(s[i + 1]) << 8));
}
inline std::uint32_t Wort32(std::string_view s, std::size_t i) {
    return static_cast<std::uint32_t>(Wort16(s, i)) | (static_cast<std::uint32_t>(Wort16(s, i + 2)) << 16);
}

}  // namespace duzo::network
