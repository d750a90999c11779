/*
 * Computes MD5 over input that arrives in pieces of any length. Update counts the bits, collects
 * bytes until 64 are together and passes each full block to Block, which mixes it into FZustand.
 * Final pads a copy of the object and keeps the digest until more bytes arrive; HexDigest and the
 * two free functions build on it. Init must run before the first byte and also starts a used
 * object afresh.
 */
#include "common/md5.h"

#include "common/ansitext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace common {

namespace {

// s must lie in 1..31, since a shift by 32 is undefined; the values in kS run from 4 to 23.
constexpr std::uint32_t Rotl(std::uint32_t x, int s) {
    return (x << s) | (x >> (32 - s));
}

// The sine table of RFC 1321.
constexpr std::uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// One row for each round; the four shifts repeat every four steps, hence the index I & 3.
constexpr int kS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

}  // namespace

void TMD5::Init() {
    FZustand[0] = 0x67452301;
    FZustand[1] = 0xefcdab89;
    FZustand[2] = 0x98badcfe;
    FZustand[3] = 0x10325476;
    FBits = 0;
    FImPuffer = 0;
    FBerechnen = true;
}

namespace {

template <int Runde>
inline std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    if constexpr (Runde == 0)
        return d ^ (b & (c ^ d));
    else if constexpr (Runde == 1)
        return c ^ (d & (b ^ c));
    else if constexpr (Runde == 2)
        return b ^ c ^ d;
    else
        return c ^ (b | ~d);
}

// One step of round i / 16, unrolled by the compiler through the template.
template <int I>
inline void Schritt(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    const std::uint32_t* x) {
    constexpr int runde = I >> 4;
    // Picks the message word of the step: each round visits all 16 words in its own order. Step 16
    // takes (5 * 16 + 1) & 15 = 1, step 17 takes 6.
    constexpr int g = runde == 0   ? I
                      : runde == 1 ? (5 * I + 1) & 15
                      : runde == 2 ? (3 * I + 5) & 15
                                   : (7 * I) & 15;
    a = b + Rotl(a + F<runde>(b, c, d) + kT[I] + x[g], kS[runde][I & 3]);
}

template <int... I>
inline void Runden(std::uint32_t* z, const std::uint32_t* x, std::integer_sequence<int, I...>) {
    // Works on a copy because the old state is added back at the end. Step 0 uses v[0], v[1],
    // v[2], v[3] as a, b, c, d; step 1 uses v[3], v[0], v[1], v[2]. The comma fold guarantees that
    // the steps run in ascending order.
    std::uint32_t v[4] = {z[0], z[1], z[2], z[3]};
    // Step i updates a, d, c, b in turn: the registers rotate instead of the values.
    ((Schritt<I>(v[(64 - I) & 3], v[(65 - I) & 3], v[(66 - I) & 3], v[(67 - I) & 3], x)), ...);
    for (int i = 0; i < 4; ++i) z[i] += v[i];
}

}  // namespace

void TMD5::Block(const std::uint8_t* block) {
    std::uint32_t x[16];
    // The words are put together byte by byte as little-endian, so the result does not depend on
    // the machine's byte order or on the alignment of the block.
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
               std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
    Runden(FZustand, x, std::make_integer_sequence<int, 64>());
}

void TMD5::Update(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    FBits += static_cast<std::uint64_t>(count) * 8;
    // New bytes make the digest kept by Final stale.
    FBerechnen = true;
    // A partly filled buffer is topped up first, because blocks must follow the order of the
    // input. With 60 bytes waiting and 10 arriving, 4 complete the block and 6 remain.
    if (FImPuffer > 0) {
        const std::size_t n = std::min(count, 64 - FImPuffer);
        std::memcpy(FPuffer + FImPuffer, p, n);
        FImPuffer += n;
        p += n;
        count -= n;
        if (FImPuffer < 64) return;
        Block(FPuffer);
        FImPuffer = 0;
    }
    // Full blocks are hashed straight from the caller's memory; fewer than 64 bytes are left for
    // the buffer.
    for (; count >= 64; p += 64, count -= 64) Block(p);
    std::memcpy(FPuffer, p, count);
    FImPuffer = count;
}

void TMD5::UpdateText(std::string_view text) {
    const std::string ansi = Utf8ZuAnsi(text);
    Update(ansi.data(), ansi.size());
}

void TMD5::UpdateFile(const std::string& dateiName) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(dateiName.c_str(), "rb"), std::fclose);
    if (!f) throw TDateiOeffnenFehler("Datei " + dateiName + " kann nicht geöffnet werden");
    std::uint8_t puffer[8192];
    for (;;) {
        const std::size_t n = std::fread(puffer, 1, sizeof puffer, f.get());
        Update(puffer, n);
        // A short read ends the loop. A file of exactly 16384 bytes needs a third read, which
        // returns 0 and adds nothing.
        if (n < sizeof puffer) break;
    }
}

std::array<std::uint8_t, 16> TMD5::Final() {
    if (!FBerechnen) return FDigest;
    // Finish a copy, so that the running state can go on taking bytes.
    TMD5 kopie(*this);
    const std::uint64_t bits = FBits;
    // The padding starts with a single set bit, the byte 0x80, followed by zeros. 72 bytes are the
    // most needed: 64 of padding when 56 are waiting, plus 8 for the length.
    std::uint8_t rest[72] = {0x80};
    // Fills up to 8 bytes before a block's end. With 3 bytes waiting it is 53, and 3 + 53 + 8 =
    // 64; with 60 waiting the length no longer fits, so it is 60 and two blocks result.
    const std::size_t polster = (FImPuffer < 56 ? 56 : 120) - FImPuffer;
    for (int i = 0; i < 8; ++i) rest[polster + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    kopie.Update(rest, polster + 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            FDigest[4 * i + j] = static_cast<std::uint8_t>(kopie.FZustand[i] >> (8 * j));
    FBerechnen = false;
    return FDigest;
}

std::string TMD5::HexDigest() {
    static constexpr char kZiffern[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t b : Final()) {
        hex += kZiffern[b >> 4];
        hex += kZiffern[b & 15];
    }
    return hex;
}

std::string MD5VonDatei(const std::string& dateiName) {
    TMD5 md5;
    md5.UpdateFile(dateiName);
    return md5.HexDigest();
}

std::string MD5VonText(std::string_view text) {
    TMD5 md5;
    md5.UpdateText(text);
    return md5.HexDigest();
}

}  // namespace common
