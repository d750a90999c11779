#pragma once
// Decoder of the LHA method -lh5- (LZSS over an 8 KiB window with static Huffman tables
// sent per block), as update packages carry their payload: a bare bit stream with no
// archive header.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace patcher {

// A stream that cannot be decoded (a code table that is not a complete prefix code, a
// run of lengths past its table). Nothing has been written anywhere but the output buffer.
class ELh5Fehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the compressed bytes come from; returns 0 at the end, after which bits read as 0.
class Lh5Quelle {
  public:
    virtual ~Lh5Quelle() = default;
    virtual std::size_t Lesen(unsigned char* ziel, std::size_t hoechstens) = 0;
};

class Lh5SpeicherQuelle : public Lh5Quelle {
  public:
    Lh5SpeicherQuelle(const unsigned char* daten, std::size_t laenge) : daten_(daten), rest_(laenge) {}
    std::size_t Lesen(unsigned char* ziel, std::size_t hoechstens) override;

  private:
    const unsigned char* daten_;
    std::size_t rest_;
};

class Lh5DateiQuelle : public Lh5Quelle {
  public:
    explicit Lh5DateiQuelle(std::FILE* datei) : datei_(datei) {}
    std::size_t Lesen(unsigned char* ziel, std::size_t hoechstens) override;

  private:
    std::FILE* datei_;
};

// Decodes until exactly `groesse` bytes stand in `ziel`.
void Lh5Entpacken(Lh5Quelle& quelle, unsigned char* ziel, std::size_t groesse);

// Reads the 4-byte unpacked size at the file's position, refuses sizes above
// `hoechstGroesse` before allocating anything, and decodes the rest of the file into `ausgabe`.
// Throws ELh5Fehler on a broken stream or a size above the cap.
void Lh5Decode(std::FILE* paket, std::vector<unsigned char>& ausgabe, std::uint32_t hoechstGroesse);

}  // namespace patcher
