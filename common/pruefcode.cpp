#include "common/pruefcode.h"

namespace common {

namespace {

// Position of each character in the alphabet (16 for none), and for every byte of a digest the
// byte its two hex digits give.
struct TTabellen {
    std::array<std::uint8_t, 256> Position{};
    std::array<std::uint8_t, 256> AusDigest{};
    TTabellen() {
        Position.fill(16);
        for (std::size_t i = 0; i < HexAlphabet.size(); ++i)
            Position[static_cast<unsigned char>(HexAlphabet[i])] = static_cast<std::uint8_t>(i);
        static constexpr char kZiffern[] = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            const unsigned p1 = Position[static_cast<unsigned char>(kZiffern[b >> 4])];
            const unsigned p2 = Position[static_cast<unsigned char>(kZiffern[b & 15])];
            AusDigest[b] = static_cast<std::uint8_t>(p1 + 16 * p2);
        }
    }
};

const TTabellen& Tabellen() {
    static const TTabellen t;
    return t;
}

}  // namespace

std::string HexZuBytes(std::string_view hex) {
    std::string h(hex.substr(0, 32));
    if (h.size() < 32) h.insert(0, 32 - h.size(), '0');
    const auto& t = Tabellen();
    std::string aus(16, '\0');
    for (std::size_t i = 0; i < 16; ++i) {
        const unsigned p1 = t.Position[static_cast<unsigned char>(h[2 * i])];
        const unsigned p2 = t.Position[static_cast<unsigned char>(h[2 * i + 1])];
        // A character outside the alphabet spoils the whole check: the receiver refuses an empty one.
        if (p1 == 16 || p2 == 16) return {};
        aus[i] = static_cast<char>(p1 + 16 * p2);
    }
    return aus;
}

std::string DigestPruefung(TMD5& md5) {
    const auto digest = md5.Final();
    const auto& t = Tabellen();
    std::string aus(16, '\0');
    for (std::size_t i = 0; i < 16; ++i) aus[i] = static_cast<char>(t.AusDigest[digest[i]]);
    return aus;
}

std::string PruefCode(std::string_view bytes) {
    TMD5 md5;
    md5.Update(bytes.data(), bytes.size());
    return DigestPruefung(md5);
}

}  // namespace common
