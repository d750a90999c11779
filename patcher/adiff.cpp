/*
 * Rebuilds the new version of a file from the old one and a block patch held in memory. A
 * bounds-checked reader hands out the patch bytes, and the applier loops over blocks: a block
 * first loads a window of the old file, then brings either plain literal bytes or commands that
 * mix literals with pieces of that window. A block is written out only after its CRC matched, and
 * a literal block of length 0 ends the run. Any breach of the format ends in EDiffError, by which
 * time earlier blocks may already stand in the output.
 */
#include "patcher/adiff.h"

#include <cstring>
#include <memory>

#include "patcher/acrc32.h"

namespace patcher {

namespace {

// Cursor over patch bytes it does not own. U32 and U8 both read through Bytes, so the one length
// check there covers them too.
class PatchLeser {
  public:
    PatchLeser(const unsigned char* p, std::size_t n) : p_(p), rest_(n) {}
    // Comparing with the remaining count, instead of adding to the pointer, keeps a huge n from
    // wrapping. The result points into the patch itself and lives as long as that buffer.
    const unsigned char* Bytes(std::size_t n) {
        if (n > rest_) throw EDiffError();
        const unsigned char* r = p_;
        p_ += n;
        rest_ -= n;
        return r;
    }
    std::uint32_t U32() {
        const unsigned char* b = Bytes(4);
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
    std::uint8_t U8() { return *Bytes(1); }

  private:
    const unsigned char* p_;
    std::size_t rest_;
};

// Bounds a length out of the patch before it sizes a read or a copy; exactly 2097152 still passes.
std::uint32_t Laenge(std::uint32_t n) {
    if (n > DIFF_PUFFER) throw EDiffError();
    return n;
}

std::uint32_t Le32(const unsigned char* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

struct Puffer {
    std::unique_ptr<unsigned char[]> altFenster{new unsigned char[DIFF_PUFFER]};
    std::unique_ptr<unsigned char[]> literale{new unsigned char[DIFF_PUFFER]};
    std::unique_ptr<unsigned char[]> neuerBlock{new unsigned char[DIFF_PUFFER]};
    std::unique_ptr<unsigned char[]> befehle{new unsigned char[DIFF_PUFFER]};
};

class Anwender {
  public:
    Anwender(const unsigned char* patch, std::size_t laenge, std::FILE* alt, std::FILE* neu,
             const TDiffProgress& p)
        : leser_(patch, laenge), alt_(alt), neu_(neu), progress_(p) {
        // The file size serves only as denominator for the progress, so the seek to the end and
        // back is skipped without a callback.
        if (progress_) {
            const long start = std::ftell(alt_);
            std::fseek(alt_, 0, SEEK_END);
            altGroesse_ = std::ftell(alt_);
            std::fseek(alt_, start, SEEK_SET);
            altPos_ = start;
        }
    }

    void Ausfuehren() {
        for (;;) {
            // The window is loaded before the type is known, so even the end block may consume old
            // bytes. A short read counts as a malformed patch.
            const std::uint32_t altAnzahl = Laenge(leser_.U32());
            if (std::fread(puffer_.altFenster.get(), 1, altAnzahl, alt_) != altAnzahl) throw EDiffError();
            altPos_ += altAnzahl;
            const std::uint8_t typ = leser_.U8();
            if (typ == 0) {
                const std::uint32_t n = Laenge(leser_.U32());
                if (n == 0) return;
                const std::uint32_t crc = leser_.U32();
                const unsigned char* literal = leser_.Bytes(n);
                if (CRC32(literal, n) != crc) throw EDiffError();
                Schreiben(literal, n);
            } else if (typ == 1) {
                const std::uint32_t neuCrc = leser_.U32();
                const std::uint32_t altCrc = leser_.U32();
                if (CRC32(puffer_.altFenster.get(), altAnzahl) != altCrc) throw EDiffError();
                const std::uint32_t n = ApplyDiffBlock(altAnzahl);
                if (CRC32(puffer_.neuerBlock.get(), n) != neuCrc) throw EDiffError();
                Schreiben(puffer_.neuerBlock.get(), n);
            } else {
                throw EDiffError();
            }
        }
    }

  private:
    // Builds one copy block's new content; returns its length.
    std::uint32_t ApplyDiffBlock(std::uint32_t altAnzahl) {
        const std::uint32_t literalAnzahl = Laenge(leser_.U32());
        const std::uint32_t befehlBytes = Laenge(leser_.U32());
        std::memcpy(puffer_.literale.get(), leser_.Bytes(literalAnzahl), literalAnzahl);
        std::memcpy(puffer_.befehle.get(), leser_.Bytes(befehlBytes), befehlBytes);
        const std::uint32_t befehlZahl = befehlBytes / 10;
        // Positions in the commands count from 1: aus is the next place to write, lit the next
        // literal to take. 64 bits keep the sums below from wrapping.
        std::uint64_t aus = 1, lit = 1;
        unsigned char* neu = puffer_.neuerBlock.get();
        for (std::uint32_t i = 0; i < befehlZahl; ++i) {
            if (progress_ && i % 16 == 0) {
                if (altGroesse_ / 2 <= DIFF_PUFFER)
                    progress_(i, befehlZahl);
                else
                    progress_(altPos_, altGroesse_);
            }
            const unsigned char* b = puffer_.befehle.get() + std::size_t(i) * 10;
            const std::uint32_t anzahl = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8;
            const std::uint64_t altStelle = Le32(b + 2);
            const std::uint64_t ziel = Le32(b + 6);
            if (ziel < aus) throw EDiffError();
            // The gap up to the target is filled with literals. With aus 1 and ziel 5, four
            // literals go to offsets 0 to 3; a copy of 10 bytes then moves aus from 5 to 15.
            if (ziel > aus) {
                const std::uint64_t n = ziel - aus;
                if (lit - 1 + n > literalAnzahl || aus - 1 + n > DIFF_PUFFER) throw EDiffError();
                std::memcpy(neu + aus - 1, puffer_.literale.get() + lit - 1, n);
                aus += n;
                lit += n;
            }
            // A command with count 0 only places literals, which lets a block end in them.
            if (anzahl) {
                if (altStelle < 1 || altStelle - 1 + anzahl > altAnzahl || aus - 1 + anzahl > DIFF_PUFFER)
                    throw EDiffError();
                std::memcpy(neu + aus - 1, puffer_.altFenster.get() + altStelle - 1, anzahl);
                aus += anzahl;
            }
        }
        return static_cast<std::uint32_t>(aus - 1);
    }

    void Schreiben(const unsigned char* p, std::size_t n) {
        if (std::fwrite(p, 1, n, neu_) != n) throw std::runtime_error("Write error");
    }

    PatchLeser leser_;
    std::FILE* alt_;
    std::FILE* neu_;
    const TDiffProgress& progress_;
    Puffer puffer_;
    std::int64_t altGroesse_ = 0;
    std::int64_t altPos_ = 0;
};

}  // namespace

void ApplyDiff(const unsigned char* patch, std::size_t patchLaenge, std::FILE* alteDatei,
               std::FILE* neueDatei, const TDiffProgress& progress) {
    Anwender(patch, patchLaenge, alteDatei, neueDatei, progress).Ausfuehren();
}

}  // namespace patcher
