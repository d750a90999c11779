#include "md5.h"

#include "ansitext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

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

void TMD5::Block(const std::uint8_t* block) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
               std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
    std::uint32_t a = FZustand[0], b = FZustand[1], c = FZustand[2], d = FZustand[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        switch (i >> 4) {
            case 0: f = d ^ (b & (c ^ d)); g = i; break;
            case 1: f = c ^ (d & (b ^ c)); g = (5 * i + 1) & 15; break;
            case 2: f = b ^ c ^ d; g = (3 * i + 5) & 15; break;
            default: f = c ^ (b | ~d); g = (7 * i) & 15; break;
        }
        const std::uint32_t neu = b + Rotl(a + f + kT[i] + x[g], kS[i >> 4][i & 3]);
        a = d;
        d = c;
        c = b;
        b = neu;
    }
    FZustand[0] += a;
    FZustand[1] += b;
    FZustand[2] += c;
    FZustand[3] += d;
}

void TMD5::Update(const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    FBits += static_cast<std::uint64_t>(count) * 8;
    FBerechnen = true;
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
        if (n < sizeof puffer) break;
    }
}

std::array<std::uint8_t, 16> TMD5::Final() {
    if (!FBerechnen) return FDigest;
    // Finish a copy, so that the running state can go on taking bytes.
    TMD5 kopie(*this);
    const std::uint64_t bits = FBits;
    std::uint8_t rest[72] = {0x80};
    const std::size_t polster = (FImPuffer < 56 ? 56 : 120) - FImPuffer;
    for (int i = 0; i < 8; ++i) rest[polster + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    kopie.Update(rest, polster + 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) FDigest[4 * i + j] = static_cast<std::uint8_t>(kopie.FZustand[i] >> (8 * j));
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
