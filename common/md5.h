#pragma once
// MD5 digests (RFC 1321) of bytes, texts and files, written as 32 upper-case hex digits.
// A text is hashed as its Windows-1252 bytes, the form the system's files and peers use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// A file that cannot be opened for reading.
class TDateiOeffnenFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TCustomMD5 {
  public:
    virtual ~TCustomMD5() = default;
};

class TMD5 : public TCustomMD5 {
  public:
    TMD5() { Init(); }
    void Init();
    void Update(const void* bytes, std::size_t count);
    void UpdateText(std::string_view text);
    // Reads the file in chunks of 8192 bytes; throws TDateiOeffnenFehler
    // ("Datei <name> kann nicht geöffnet werden") when it cannot be opened.
    void UpdateFile(const std::string& dateiName);
    // The digest of everything added so far; more bytes may be added afterwards.
    std::array<std::uint8_t, 16> Final();
    std::string HexDigest();

  private:
    void Block(const std::uint8_t* block);

    std::uint32_t FZustand[4];
    std::uint64_t FBits = 0;
    std::uint8_t FPuffer[64];
    std::size_t FImPuffer = 0;
    std::array<std::uint8_t, 16> FDigest{};
    bool FBerechnen = true;
};

std::string MD5VonDatei(const std::string& dateiName);
std::string MD5VonText(std::string_view text);

}  // namespace common
