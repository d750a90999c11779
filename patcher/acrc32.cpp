/*
 * Computes CRC-32 checksums over buffers and open files, joins them with the 64-bit file size into
 * a signature, and converts file times to and from packed DOS date-times. Work on a running
 * checksum goes through UpdateCRC32, which picks carry-less multiplication for long buffers on
 * capable x86-64 processors and lookup tables otherwise. Both routes carry the same raw register,
 * so they can be mixed within one checksum. The inversion at start and end belongs to the callers,
 * CRC32 and StreamCRC32.
 */
#include "patcher/acrc32.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>

namespace patcher {

namespace {

// Slicing-by-8: eight tables let the loop take eight bytes per step.
struct CrcTabellen {
    std::uint32_t t[8][256];
    CrcTabellen() {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            // For example, i = 128 is shifted down to 1 in seven rounds, and the eighth turns it
            // into 0xEDB88320.
            t[0][i] = c;
        }
        // t[s][i] is the effect of byte i followed by s zero bytes. Table 0 must be complete
        // first, because the lookup index can be any byte value.
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

// The tables are built on first use, and the language makes that initialisation thread-safe.
const CrcTabellen& Tabellen() {
    static const CrcTabellen tabellen;
    return tabellen;
}

// Reads errno, so call it straight after the failure, before another library call can overwrite
// it.
std::string SystemFehler(const std::string& pfad) {
    return std::string(std::strerror(errno)) + ": " + pfad;
}

std::uint32_t TabellenCRC32(const unsigned char* p, std::size_t length, std::uint32_t crc);

#if defined(__x86_64__)
// Folding with carry-less multiplication: four 128-bit lanes take 64 bytes a step, then a
// Barrett reduction brings the remainder down to 32 bits. The constants are powers of x
// modulo the reflected polynomial.
__attribute__((target("pclmul,sse4.1"))) inline __m128i laden(const unsigned char* q) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// Multiplies the low halves and the high halves separately, which moves x forward past the data
// between it and the new block, then XORs that block in.
__attribute__((target("pclmul,sse4.1"))) inline __m128i falten(__m128i x, __m128i k, __m128i daten) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)),
                         daten);
}

// Needs length >= 64, since the first four blocks are loaded unconditionally and the unsigned
// length would wrap. With 100 bytes, 64 fill the lanes, two 16-byte folds take 32, and the last 4
// go to TabellenCRC32.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t ClmulCRC32(const unsigned char* p, std::size_t length,
                                                                  std::uint32_t crc) {
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01F7011641, 0x01DB710641);
    const __m128i maske32 = _mm_set_epi32(0, 0, 0, -1);
    // The incoming register affects only the first four bytes, just as in the table loop.
    __m128i x1 = _mm_xor_si128(laden(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = laden(p + 16), x3 = laden(p + 32), x4 = laden(p + 48);
    p += 64;
    length -= 64;
    for (; length >= 64; p += 64, length -= 64) {
        x1 = falten(x1, k1k2, laden(p));
        x2 = falten(x2, k1k2, laden(p + 16));
        x3 = falten(x3, k1k2, laden(p + 32));
        x4 = falten(x4, k1k2, laden(p + 48));
    }
    // The lanes merge in stream order: x1 holds the earliest data, and each fold advances it by 16
    // bytes.
    x1 = falten(x1, k3k4, x2);
    x1 = falten(x1, k3k4, x3);
    x1 = falten(x1, k3k4, x4);
    for (; length >= 16; p += 16, length -= 16) x1 = falten(x1, k3k4, laden(p));
    // 128 → 64 bits, then 64 → 32 bits.
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k3k4, 0x10), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, maske32), k5, 0x00), _mm_srli_si128(x1, 4));
    __m128i x2b = _mm_clmulepi64_si128(_mm_and_si128(x1, maske32), poly, 0x10);
    x2b = _mm_clmulepi64_si128(_mm_and_si128(x2b, maske32), poly, 0x00);
    crc = static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2b), 1));
    return TabellenCRC32(p, length, crc);
}

bool HatClmul() {
    static const bool ja = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return ja;
}
#endif

std::uint32_t TabellenCRC32(const unsigned char* p, std::size_t length, std::uint32_t crc) {
    const auto& t = Tabellen().t;
    while (length >= 8) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        // The table indices assume that the first byte in memory is the lowest one, so big-endian
        // hosts swap.
        if constexpr (std::endian::native == std::endian::big) {
            a = __builtin_bswap32(a);
            b = __builtin_bswap32(b);
        }
        a ^= crc;
        // The first byte still has seven behind it in this step and so uses t[7]; the eighth has
        // none and uses t[0].
        crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^
              t[3][b & 0xFF] ^ t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
        p += 8;
        length -= 8;
    }
    while (length--) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
    return crc;
}

}  // namespace

// Takes and returns the register without inversion, so a long input can be fed in pieces by
// passing each result to the next call. A length of 0 returns crc unchanged.
std::uint32_t UpdateCRC32(const void* buffer, std::size_t length, std::uint32_t crc) {
    const auto* p = static_cast<const unsigned char*>(buffer);
#if defined(__x86_64__)
    if (length >= 64 && HatClmul()) return ClmulCRC32(p, length, crc);
#endif
    return TabellenCRC32(p, length, crc);
}

// Empty input gives 0, because the two inversions cancel out.
std::uint32_t CRC32(const void* buffer, std::size_t length) {
    return UpdateCRC32(buffer, length, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
}

// Covers the data from the current position to the end, then seeks back to that position. A stream
// that cannot report its position is rejected up front.
std::uint32_t StreamCRC32(std::FILE* datei) {
    const long start = std::ftell(datei);
    if (start < 0) throw std::runtime_error(std::strerror(errno));
    std::vector<unsigned char> puffer(65520);
    std::uint32_t crc = 0xFFFFFFFFu;
    bool fehler = false;
    for (;;) {
        const std::size_t n = std::fread(puffer.data(), 1, puffer.size(), datei);
        crc = UpdateCRC32(puffer.data(), n, crc);
        // A short read means end of file or an error. The error flag must be saved here, before
        // clearerr wipes it.
        if (n < puffer.size()) {
            fehler = std::ferror(datei) != 0;
            break;
        }
    }
    std::clearerr(datei);
    std::fseek(datei, start, SEEK_SET);
    if (fehler) throw std::runtime_error("Read error");
    return crc ^ 0xFFFFFFFFu;
}

// Expects 12 readable bytes holding three little-endian words, whatever the host order: 78 56 34
// 12 becomes 0x12345678.
TFileSignature SignaturAusBytes(const unsigned char* b) {
    auto wort = [b](int i) {
        return std::uint32_t(b[i]) | std::uint32_t(b[i + 1]) << 8 | std::uint32_t(b[i + 2]) << 16 |
               std::uint32_t(b[i + 3]) << 24;
    };
    return {wort(0), wort(4), wort(8)};
}

TFileSignature FileSignature(std::FILE* datei, std::uint32_t* dosDatum) {
    struct stat st {};
    if (::fstat(::fileno(datei), &st) != 0) throw std::runtime_error(std::strerror(errno));
    // Opening a directory for reading can succeed on Linux, so the file type is checked here.
    if (!S_ISREG(st.st_mode)) throw std::runtime_error(std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
    TFileSignature s;
    const auto groesse = static_cast<std::uint64_t>(st.st_size);
    s.SizeHigh = static_cast<std::uint32_t>(groesse >> 32);
    s.SizeLow = static_cast<std::uint32_t>(groesse);
    if (dosDatum) *dosDatum = DosDatumVon(st.st_mtime);
    // StreamCRC32 starts at the current position, so rewinding makes the checksum cover the whole
    // file.
    if (std::fflush(datei) != 0 || std::fseek(datei, 0, SEEK_SET) != 0)
        throw std::runtime_error(std::strerror(errno));
    s.Crc = StreamCRC32(datei);
    return s;
}

// Closes the file on success and on failure, and adds the path to errors from the stream overload,
// which does not know it.
TFileSignature FileSignature(const std::string& pfad, std::uint32_t* dosDatum) {
    std::FILE* datei = std::fopen(pfad.c_str(), "rb");
    if (!datei) throw std::runtime_error(SystemFehler(pfad));
    try {
        const TFileSignature s = FileSignature(datei, dosDatum);
        std::fclose(datei);
        return s;
    } catch (const std::exception& e) {
        std::fclose(datei);
        throw std::runtime_error(std::string(e.what()) + ": " + pfad);
    }
}

// Packs local time with the date in the upper 16 bits. 2024-03-15 14:30:10 gives date 0x586F and
// time 0x73C5, together 0x586F73C5. Seconds are stored halved, so odd ones round down.
std::uint32_t DosDatumVon(std::int64_t unixSekunden) {
    const std::time_t t = static_cast<std::time_t>(unixSekunden);
    std::tm tm{};
    if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return (1u << 5 | 1u) << 16;  // 1.1.1980
    const std::uint32_t datum =
        std::uint32_t(tm.tm_year - 80) << 9 | std::uint32_t(tm.tm_mon + 1) << 5 | std::uint32_t(tm.tm_mday);
    const std::uint32_t zeit =
        std::uint32_t(tm.tm_hour) << 11 | std::uint32_t(tm.tm_min) << 5 | std::uint32_t(tm.tm_sec / 2);
    return datum << 16 | zeit;
}

std::int64_t UnixZeitVonDosDatum(std::uint32_t dosDatum) {
    const std::uint32_t datum = dosDatum >> 16, zeit = dosDatum & 0xFFFF;
    std::tm tm{};
    tm.tm_year = int(datum >> 9) + 80;
    tm.tm_mon = int((datum >> 5) & 15) - 1;
    tm.tm_mday = int(datum & 31);
    tm.tm_hour = int(zeit >> 11);
    tm.tm_min = int((zeit >> 5) & 63);
    tm.tm_sec = int(zeit & 31) * 2;
    // Lets mktime decide whether daylight saving applied on that date; a fixed 0 would shift
    // summer times by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

bool DateiDatumSetzen(const std::string& pfad, std::uint32_t dosDatum) {
    const std::int64_t t = UnixZeitVonDosDatum(dosDatum);
    // DOS years start at 1980, so -1 cannot be a real result here and signals that mktime failed.
    if (t == -1) return false;
    struct timespec zeiten[2];
    zeiten[0].tv_sec = static_cast<time_t>(t);
    zeiten[0].tv_nsec = 0;
    // Access and modification time both get the same value.
    zeiten[1] = zeiten[0];
    return ::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0) == 0;
}

// Same as the path version, but works on an already open descriptor, which stays open.
bool DateiDatumSetzen(int fd, std::uint32_t dosDatum) {
    const std::int64_t t = UnixZeitVonDosDatum(dosDatum);
    if (t == -1) return false;
    struct timespec zeiten[2];
    zeiten[0].tv_sec = static_cast<time_t>(t);
    zeiten[0].tv_nsec = 0;
    zeiten[1] = zeiten[0];
    return ::futimens(fd, zeiten) == 0;
}

}  // namespace patcher
