#include "kvonline/peer/empfangspuffer.h"

namespace kvonline::peer {

namespace {

// An emptied buffer keeps at most this much memory for the next bytes.
constexpr std::size_t kBehalten = 1 << 20;

}  // namespace

TEmpfangsPuffer& TEmpfangsPuffer::operator=(std::string bytes) {
    FDaten = std::move(bytes);
    FPos = 0;
    return *this;
}

TEmpfangsPuffer& TEmpfangsPuffer::operator+=(std::string_view bytes) {
    if (FPos > 0 && FPos >= FDaten.size() / 2) {
        FDaten.erase(0, FPos);
        FPos = 0;
    }
    FDaten.append(bytes);
    return *this;
}

void TEmpfangsPuffer::Nehmen(std::size_t n) {
    FPos += n < size() ? n : size();
    if (FPos >= FDaten.size()) clear();
}

void TEmpfangsPuffer::clear() {
    if (FDaten.capacity() > kBehalten)
        std::string().swap(FDaten);
    else
        FDaten.clear();
    FPos = 0;
}

}  // namespace kvonline::peer
