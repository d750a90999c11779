/*
 * Unpacks an LH5 stream, blocks of Huffman codes over an 8 KiB window, into one flat buffer that
 * doubles as the window. Input flows from an Lh5Quelle through a read block into a 64-bit bit
 * buffer; the tables read at the start of each block turn those bits into literals or copies of
 * earlier output. The decoder keeps bit buffer, tables and block count between calls, so output
 * can be produced in steps as long as the caller hands back everything written so far. Malformed
 * tables and streams that run out raise ELh5Fehler.
 */
#include "patcher/lh5unit.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace patcher {

namespace {

constexpr int NC = 510;  // literals 0..255, lengths 3..256
constexpr int NP = 14;   // position classes of the 8 KiB window
constexpr int NT = 19;   // code-length alphabet
constexpr int CBIT = 9;
constexpr int PBIT = 4;
constexpr int TBIT = 5;
constexpr int CTABELLENBITS = 12;
constexpr int PTTABELLENBITS = 8;
constexpr int MAXLAENGE = 16;
constexpr std::size_t EINGABEBLOCK = 8192;
// Marks a slot still open while a table is built. It cannot clash with a real entry, since symbols
// and tree nodes stay below 2 * NC = 1020.
constexpr std::uint16_t LEER = 0xFFFF;

// One pt table serves first the code-length alphabet and then the position classes, so a block's
// three tables must be read in the order Weiter uses: the character lengths are decoded with the
// first pt table, which the third read overwrites.
class Decoder {
  public:
    // Keeps only a reference: the source must outlive the decoder.
    explicit Decoder(Lh5Quelle& quelle) : quelle_(quelle) {}

    // Decodes from `pos` until at least `bis` bytes stand in `ziel`; a match may run up to 255
    // bytes further, never past `groesse`, so `ziel` holds min(bis + 256, groesse) bytes.
    void Weiter(unsigned char* ziel, std::size_t& posAussen, std::size_t bis, std::size_t groesse) {
        // Position and block count are written back only at the end, so a throw leaves the
        // caller's position at its old value.
        std::size_t pos = posAussen;
        unsigned blockRest = blockRest_;
        while (pos < bis) {
            if (blockRest == 0) {
                blockRest = Bits(16);
                LiesPtLaengen(NT, TBIT, 3);
                LiesCLaengen();
                LiesPtLaengen(NP, PBIT, -1);
                // A stream of zeros past its end decodes forever: stop at the first block
                // that is not all there.
                EndePruefen();
            }
            --blockRest;  // a block size of 0 stands for 65536 symbols
            blockRest &= 0xFFFF;
            // One refill covers the whole symbol: at least 56 bits are then valid, and a character
            // code (16), a position code (16) and its extra bits (12) take at most 44.
            Fuellen();
            const unsigned c = DekodiereC();
            if (c < 256) {
                ziel[pos++] = static_cast<unsigned char>(c);
                continue;
            }
            // Symbol 256 means length 3 and 509 means 256. The length is then cut so that the last
            // match cannot write past `groesse`.
            std::size_t laenge = c - 253;
            const std::size_t abstand = DekodiereP() + 1;
            laenge = std::min(laenge, groesse - pos);
            unsigned char* aus = ziel + pos;
            if (abstand <= pos) {
                const unsigned char* von = aus - abstand;
                if (abstand >= laenge) {
                    std::memcpy(aus, von, laenge);
                } else {
                    // Source and destination overlap, so the copy must run forward byte by byte:
                    // distance 1 with length 5 repeats the last byte five times.
                    for (std::size_t i = 0; i < laenge; ++i) aus[i] = von[i];
                }
            } else {
                // The window starts out filled with blanks, as LHA's own archivers assume.
                for (std::size_t i = 0; i < laenge; ++i) {
                    // At pos 2 with distance 5, the first three bytes lie before the output and
                    // become blanks; the fourth is ziel[0].
                    const std::size_t q = pos + i;
                    aus[i] = q >= abstand ? ziel[q - abstand] : ' ';
                }
            }
            pos += laenge;
        }
        posAussen = pos;
        blockRest_ = blockRest;
    }

    // The stream must have delivered every bit decoded so far: bits past its end read as 0
    // only so that the last code can be looked up.
    void EndePruefen() const {
        // The padding sits at the tail of the buffer, so it is untouched while at least that many
        // bits remain. With 2 padding bytes and 12 bits left, 4 bits that the stream did not
        // deliver have been used.
        if (nullBytes_ * 8 > static_cast<std::size_t>(anzahl_)) throw ELh5Fehler("Stream ends early");
    }

  private:
    // Bits stand left-aligned in `puffer_`; `anzahl_` of them are valid.
    void Fuellen() {
        if (anzahl_ > 56) return;
        if (ende_ - lese_ >= 8) {
            std::uint64_t w;
            std::memcpy(&w, lese_, 8);
            if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
            // This may also bring in bits beyond the whole bytes counted below. They equal the top
            // bits of the next byte, so combining them again with OR at the next refill changes
            // nothing.
            puffer_ |= w >> anzahl_;
            // With 10 valid bits, 6 bytes are taken and 58 bits are valid; the count stays below
            // 64.
            const int bytes = (63 - anzahl_) >> 3;
            lese_ += bytes;
            anzahl_ += bytes * 8;
            return;
        }
        while (anzahl_ <= 56) {
            if (lese_ == ende_) Nachladen();
            std::uint64_t b = 0;
            if (lese_ < ende_)
                b = *lese_++;
            else
                ++nullBytes_;
            puffer_ |= b << (56 - anzahl_);
            anzahl_ += 8;
        }
    }

    // Called only once the block is used up, because it overwrites the block from the start. A
    // read of 0 bytes counts as the end for good, and the source is not asked again.
    void Nachladen() {
        if (quelleLeer_) return;
        const std::size_t n = quelle_.Lesen(eingabe_, EINGABEBLOCK);
        if (n == 0) quelleLeer_ = true;
        lese_ = eingabe_;
        ende_ = eingabe_ + n;
    }

    // `n` must be at least 1, as shifting a 64-bit value by 64 is undefined.
    unsigned Schauen(int n) const { return static_cast<unsigned>(puffer_ >> (64 - n)); }
    void Verbrauchen(int n) {
        puffer_ <<= n;
        anzahl_ -= n;
    }
    unsigned Bits(int n) {
        Fuellen();
        const unsigned v = Schauen(n);
        Verbrauchen(n);
        return v;
    }

    // Canonical codes: the table maps the first `tabellenBits` bits to a symbol, or to a
    // tree node for the rare longer codes.
    void TabelleBauen(int nZeichen, const unsigned char* laengen, int tabellenBits, std::uint16_t* tabelle) {
        unsigned anzahl[MAXLAENGE + 1] = {};
        for (int i = 0; i < nZeichen; ++i) ++anzahl[laengen[i]];
        std::uint32_t start[MAXLAENGE + 2];
        start[1] = 0;
        // start[l] is the first code of length l, left-aligned to 16 bits. Lengths 1, 2, 2 give
        // start[1] = 0, start[2] = 32768 and start[3] = 65536, hence the codes 0, 10 and 11.
        for (int i = 1; i <= MAXLAENGE; ++i) start[i + 1] = start[i] + (anzahl[i] << (MAXLAENGE - i));
        // Only a complete code adds up to exactly 65536. That leaves no slot or branch at LEER,
        // which Nachschlagen relies on, and keeps the node numbers within links_ and rechts_.
        if (start[MAXLAENGE + 1] != (1u << MAXLAENGE)) throw ELh5Fehler("Bad table");
        const int ueberhang = MAXLAENGE - tabellenBits;
        std::fill(tabelle, tabelle + (1u << tabellenBits), LEER);
        int frei = nZeichen;
        for (int z = 0; z < nZeichen; ++z) {
            const int l = laengen[z];
            if (l == 0) continue;
            std::uint32_t code = start[l];
            start[l] += 1u << (MAXLAENGE - l);
            if (l <= tabellenBits) {
                const std::uint32_t von = code >> ueberhang,
                                    bis = (code + (1u << (MAXLAENGE - l))) >> ueberhang;
                std::fill(tabelle + von, tabelle + bis, static_cast<std::uint16_t>(z));
                continue;
            }
            // The table slot for the code's prefix becomes the root of a small tree; each
            // remaining bit, highest first, picks a branch, and the symbol goes into the last one.
            std::uint16_t* p = &tabelle[code >> ueberhang];
            for (int i = l - tabellenBits; i > 0; --i) {
                if (*p == LEER) {
                    links_[frei] = rechts_[frei] = LEER;
                    *p = static_cast<std::uint16_t>(frei++);
                }
                const std::uint32_t bit = (code >> (ueberhang - 1 - (l - tabellenBits - i))) & 1;
                p = bit ? &rechts_[*p] : &links_[*p];
            }
            *p = static_cast<std::uint16_t>(z);
        }
    }

    unsigned Nachschlagen(const std::uint16_t* tabelle, int tabellenBits, int nZeichen,
                          const unsigned char* laengen) {
        unsigned s = tabelle[Schauen(tabellenBits)];
        if (s >= static_cast<unsigned>(nZeichen)) {
            // First bit behind the table prefix. The prefix is still in the buffer, as the whole
            // code is consumed only once its symbol and so its length is known.
            std::uint64_t maske = std::uint64_t(1) << (63 - tabellenBits);
            do {
                s = (puffer_ & maske) ? rechts_[s] : links_[s];
                maske >>= 1;
            } while (s >= static_cast<unsigned>(nZeichen));
        }
        Verbrauchen(laengen[s]);
        return s;
    }

    // A table of one symbol: every code decodes to it and costs no bits.
    static void EinSymbol(unsigned c, int nZeichen, unsigned char* laengen, int nLaengen,
                          std::uint16_t* tabelle, int tabellenBits) {
        // A larger value would be taken for a tree node by Nachschlagen.
        if (c >= static_cast<unsigned>(nZeichen)) throw ELh5Fehler("Bad table");
        std::fill(laengen, laengen + nLaengen, 0);
        std::fill(tabelle, tabelle + (1u << tabellenBits), static_cast<std::uint16_t>(c));
    }

    void LiesPtLaengen(int nn, int nBits, int sonderStelle) {
        const int n = static_cast<int>(Bits(nBits));
        if (n == 0) return EinSymbol(Bits(nBits), nn, ptLaenge_, NT, ptTabelle_, PTTABELLENBITS);
        if (n > nn) throw ELh5Fehler("Bad table");
        int i = 0;
        while (i < n) {
            Fuellen();
            int c = static_cast<int>(Schauen(3));
            if (c == 7) {
                // Longer lengths continue in unary: each further 1 bit adds one.
                std::uint64_t maske = std::uint64_t(1) << 60;
                while ((puffer_ & maske) && c < 20) {
                    maske >>= 1;
                    ++c;
                }
                if (c > MAXLAENGE) throw ELh5Fehler("Bad table");
            }
            // From 7 on, the three leading ones, the further ones and the closing 0 are consumed:
            // length 7 takes 4 bits, length 9 takes 6.
            Verbrauchen(c < 7 ? 3 : c - 3);
            ptLaenge_[i++] = static_cast<unsigned char>(c);
            if (i == sonderStelle) {
                // After the third code length, two bits give 0 to 3 zero lengths to skip. They may
                // run past `n` but not past the alphabet; position tables pass -1, which `i` never
                // equals.
                int nullen = static_cast<int>(Bits(2));
                if (i + nullen > nn) throw ELh5Fehler("Bad table");
                while (nullen-- > 0) ptLaenge_[i++] = 0;
            }
        }
        while (i < nn) ptLaenge_[i++] = 0;
        TabelleBauen(nn, ptLaenge_, PTTABELLENBITS, ptTabelle_);
    }

    void LiesCLaengen() {
        const int n = static_cast<int>(Bits(CBIT));
        if (n == 0) return EinSymbol(Bits(CBIT), NC, cLaenge_, NC, cTabelle_, CTABELLENBITS);
        if (n > NC) throw ELh5Fehler("Bad table");
        int i = 0;
        while (i < n) {
            Fuellen();
            int c = static_cast<int>(Nachschlagen(ptTabelle_, PTTABELLENBITS, NT, ptLaenge_));
            if (c <= 2) {
                // Symbols 0, 1 and 2 stand for runs of 1, 3 to 18 and 20 to 531 unused characters.
                const int nullen = c == 0   ? 1
                                   : c == 1 ? static_cast<int>(Bits(4)) + 3
                                            : static_cast<int>(Bits(CBIT)) + 20;
                if (i + nullen > n) throw ELh5Fehler("Bad table");
                std::fill(cLaenge_ + i, cLaenge_ + i + nullen, 0);
                i += nullen;
            } else {
                // Symbols 3 to 18 become lengths 1 to 16, the longest TabelleBauen can count.
                cLaenge_[i++] = static_cast<unsigned char>(c - 2);
            }
        }
        std::fill(cLaenge_ + i, cLaenge_ + NC, 0);
        TabelleBauen(NC, cLaenge_, CTABELLENBITS, cTabelle_);
    }

    unsigned DekodiereC() { return Nachschlagen(cTabelle_, CTABELLENBITS, NC, cLaenge_); }

    // Returns the distance minus one. Class p carries p - 1 extra bits below a leading 1: class 4
    // with extra bits 101 gives 8 + 5 = 13. The top class, 13, reaches 8191, the full window.
    unsigned DekodiereP() {
        const unsigned p = Nachschlagen(ptTabelle_, PTTABELLENBITS, NP, ptLaenge_);
        if (p == 0) return 0;
        const int extra = static_cast<int>(p) - 1;
        const unsigned wert = extra ? Schauen(extra) : 0;
        Verbrauchen(extra);
        return (1u << extra) + wert;
    }

    Lh5Quelle& quelle_;
    unsigned char eingabe_[EINGABEBLOCK];
    const unsigned char* lese_ = eingabe_;
    const unsigned char* ende_ = eingabe_;
    bool quelleLeer_ = false;
    std::size_t nullBytes_ = 0;  // zero bytes put into the buffer behind the stream's end
    unsigned blockRest_ = 0;
    std::uint64_t puffer_ = 0;
    int anzahl_ = 0;

    unsigned char cLaenge_[NC] = {};
    unsigned char ptLaenge_[NT] = {};
    std::uint16_t cTabelle_[1u << CTABELLENBITS] = {};
    std::uint16_t ptTabelle_[1u << PTTABELLENBITS] = {};
    // Branches of the tree nodes, whose numbers start at the alphabet's size. Both tables share
    // these arrays without clashing: character nodes start at 510, pt nodes stay below 38.
    std::uint16_t links_[2 * NC] = {};
    std::uint16_t rechts_[2 * NC] = {};
};

}  // namespace

std::size_t Lh5SpeicherQuelle::Lesen(unsigned char* ziel, std::size_t hoechstens) {
    const std::size_t n = std::min(hoechstens, rest_);
    // With nothing to copy, memcpy is skipped, since it must not be given a null pointer even for
    // length 0.
    if (n) std::memcpy(ziel, daten_, n);
    daten_ += n;
    rest_ -= n;
    return n;
}

std::size_t Lh5DateiQuelle::Lesen(unsigned char* ziel, std::size_t hoechstens) {
    // A read error returns a short count just like the end of the file, so it surfaces as a stream
    // that ends early if more bits are needed.
    return std::fread(ziel, 1, hoechstens, datei_);
}

// `ziel` must hold `groesse` bytes. Input left over once they are written is not looked at.
void Lh5Entpacken(Lh5Quelle& quelle, unsigned char* ziel, std::size_t groesse) {
    if (groesse == 0) return;
    auto decoder = std::make_unique<Decoder>(quelle);
    std::size_t pos = 0;
    decoder->Weiter(ziel, pos, groesse, groesse);
    decoder->EndePruefen();
}

// Expects a little-endian 32-bit size before the stream. Input is read in blocks, so the file
// position afterwards may lie beyond the stream's end. A throw during decoding leaves partial
// output in `ausgabe`.
void Lh5Decode(std::FILE* paket, std::vector<unsigned char>& ausgabe, std::uint32_t hoechstGroesse) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, paket) != 4) throw ELh5Fehler("Missing unpacked size");
    const std::uint32_t groesse = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                                  std::uint32_t(b[3]) << 24;
    if (groesse > hoechstGroesse) throw ELh5Fehler("Unpacked size too large");
    ausgabe.clear();
    if (groesse == 0) return;
    // The output grows with what the stream delivers, not with the size it declares.
    Lh5DateiQuelle quelle(paket);
    auto decoder = std::make_unique<Decoder>(quelle);
    std::size_t pos = 0, bis = 0;
    while (pos < groesse) {
        // The goal starts at 1 MiB and doubles: a size of 3 MiB takes rounds to 1, 2 and 3 MiB.
        // Resizing may move the buffer but keeps its content, which later matches copy from, so
        // data() is fetched anew each round.
        bis = std::min<std::size_t>(groesse, std::max<std::size_t>(2 * bis, 1u << 20));
        ausgabe.resize(std::min<std::size_t>(bis + 256, groesse));
        decoder->Weiter(ausgabe.data(), pos, bis, groesse);
        decoder->EndePruefen();
    }
}

}  // namespace patcher
