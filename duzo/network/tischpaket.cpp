/*
 * Turns table messages into bytes and back and wraps them in numbered packets. MeldungCodieren and
 * MeldungDecodieren must agree on one layout: 4 length bytes, code, sender, addressee, payload, 16
 * check bytes. Both rely on MeldungsPruefsumme, and PaketBauen puts the header and the outer check
 * around the encoded message.
 */
#include "duzo/network/tischpaket.h"

#include <charconv>
#include <stdexcept>

#include "common/md5.h"
#include "common/pruefcode.h"

namespace duzo::network {

using common::DigestPruefung;

namespace {

void ZahlText(common::TMD5& md5, unsigned n) {
    const std::string s = std::to_string(n);
    md5.Update(s.data(), s.size());
}

void Anhaengen32(std::string& s, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((n >> (8 * i)) & 0xFF);
}

}  // namespace

NEWmeldtype MeldungBauen(std::uint8_t V, std::uint8_t M, std::string ARG) {
    NEWmeldtype m;
    m.L = static_cast<std::int32_t>(ARG.size());
    m.M = M;
    m.V = V;
    m.ARG = std::move(ARG);
    return m;
}

// The whole text has to be a number in range: "12" gives 12, while "12a", an empty text and an
// overflowing value give `vorgabe`.
long long ZahlOder(std::string_view text, long long vorgabe) {
    long long n = 0;
    const auto* ende = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), ende, n);
    return ec == std::errc() && p == ende && !text.empty() ? n : vorgabe;
}

// Hashes code, sender and addressee as decimal digits, then the payload. Neither L nor a stored
// MD5 goes in.
std::string MeldungsPruefsumme(const NEWmeldtype& m) {
    common::TMD5 md5;
    ZahlText(md5, m.M);
    ZahlText(md5, m.V);
    ZahlText(md5, m.A);
    md5.Update(m.ARG.data(), m.ARG.size());
    return DigestPruefung(md5);
}

std::string MeldungCodieren(const NEWmeldtype& m) {
    if (m.ARG.size() > MaxArgLaenge) throw std::length_error("Meldung zu lang");
    std::string s;
    s.reserve(m.ARG.size() + MeldungsRahmen);
    Anhaengen32(s, static_cast<std::uint32_t>(m.ARG.size()));
    s += static_cast<char>(m.M);
    s += static_cast<char>(m.V);
    s += static_cast<char>(m.A);
    s += m.ARG;
    s += MeldungsPruefsumme(m);
    return s;
}

// A result with neither Ok nor PruefFehler means that the bytes are still too few. Benutzt is set
// on success alone and tells how many bytes the message took.
TMeldungGelesen MeldungDecodieren(std::string_view bytes) {
    TMeldungGelesen r;
    if (bytes.size() < MeldungsRahmen) return r;
    const std::uint32_t L = Wort32(bytes, 0);
    // No message of the link is longer: a larger length is damage, not a reason to wait.
    if (L > MaxArgLaenge) {
        r.PruefFehler = true;
        return r;
    }
    if (bytes.size() < L + MeldungsRahmen) return r;
    NEWmeldtype& m = r.Meldung;
    m.L = static_cast<std::int32_t>(L);
    m.M = static_cast<std::uint8_t>(bytes[4]);
    m.V = static_cast<std::uint8_t>(bytes[5]);
    m.A = static_cast<std::uint8_t>(bytes[6]);
    m.ARG.assign(bytes.substr(7, L));
    m.MD5.assign(bytes.substr(7 + L, 16));
    if (MeldungsPruefsumme(m) != m.MD5) {
        r.PruefFehler = true;
        return r;
    }
    r.Ok = true;
    r.Benutzt = L + MeldungsRahmen;
    return r;
}

std::string PaketPruefsumme(std::string_view bytes) {
    return common::PruefCode(bytes);
}

std::string ZahlZuVierBytes(std::uint32_t n) {
    std::string s;
    Anhaengen32(s, n);
    return s;
}

std::uint32_t VierBytesZuZahl(std::string_view bytes) {
    return bytes.size() == 4 ? Wort32(bytes, 0) : 0;
}

bool MeldungenGleich(const NEWmeldtype& a, const NEWmeldtype& b) {
    return a.L == b.L && a.M == b.M && a.V == b.V && a.A == b.A && a.ARG == b.ARG && a.MD5 == b.MD5;
}

std::string PaketBauen(const NEWmeldtype& m, std::uint32_t nummer) {
    const std::string meldung = MeldungCodieren(m);
    // N counts header and message but not the 16 trailer bytes: a payload of 5 bytes gives a
    // message of 28, N = 37 and a packet of 53. The longest payload gives 65503 + 23 + 9 = 65535,
    // the most that 16 bits hold.
    const auto N = static_cast<std::uint16_t>(meldung.size() + PaketKopf);
    const auto X = static_cast<std::uint16_t>(N ^ LaengenSchluessel);
    std::string p;
    p.reserve(N + PaketTrailer);
    p += '\x02';
    p += static_cast<char>(N & 0xFF);
    p += static_cast<char>(N >> 8);
    p += static_cast<char>(X & 0xFF);
    p += static_cast<char>(X >> 8);
    Anhaengen32(p, nummer);
    p += meldung;
    // The check covers all bytes before it, so it has to be appended last.
    p += PaketPruefsumme(p);
    return p;
}

}  // namespace duzo::network
