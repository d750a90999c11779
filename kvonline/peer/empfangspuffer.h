#pragma once
// The bytes a link brought and the dispatcher has not taken yet. Frames are read from an offset
// into the bytes; what was read is cut off the front only once it makes up half of the bytes held
// (or all of them), so a backlog of many frames drains in time linear in its size.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvonline::peer {

class TEmpfangsPuffer {
  public:
    TEmpfangsPuffer() = default;
    TEmpfangsPuffer(std::string bytes) : FDaten(std::move(bytes)) {}
    TEmpfangsPuffer& operator=(std::string bytes);
    TEmpfangsPuffer& operator+=(std::string_view bytes);

    // The bytes not taken yet.
    std::string_view Rest() const { return std::string_view(FDaten).substr(FPos); }
    // The first `n` bytes of the rest are taken.
    void Nehmen(std::size_t n);

    bool empty() const { return FPos >= FDaten.size(); }
    std::size_t size() const { return FDaten.size() - FPos; }
    void clear();

  private:
    std::string FDaten;
    std::size_t FPos = 0;
};

}  // namespace kvonline::peer
