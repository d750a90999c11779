/*
 * Maps zeroed pages, lets a QImage use them as its pixels and ties their release to the end of
 * that image's data; if the mapping fails, Qt allocates the picture itself.
 */
#include "platform/bildspeicher.h"

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace platform {

namespace {

// munmap needs the length too, but Qt hands its cleanup function a single pointer, so both values
// travel in this record.
struct TAbbildung {
    void* Anfang;
    std::size_t Laenge;
};

void AbbildungFreigeben(void* info) {
    auto* a = static_cast<TAbbildung*>(info);
    munmap(a->Anfang, a->Laenge);
    delete a;
}

}  // namespace

QImage VorbelegtesBild(int breite, int hoehe, QImage::Format format, QColor farbe) {
    // One pixel is enough to learn the format's bit depth; an invalid format gives a null picture.
    const QImage probe(1, 1, format);
    if (breite <= 0 || hoehe <= 0 || probe.isNull()) return {};
    // Rows padded to 32 bits, as Qt lays out its own pictures.
    const std::int64_t zeile = (static_cast<std::int64_t>(breite) * probe.depth() + 31) / 32 * 4;
    const std::int64_t laenge = zeile * hoehe;
    if (zeile > INT32_MAX || laenge > (std::int64_t{1} << 31)) return {};
    void* speicher = mmap(nullptr, static_cast<std::size_t>(laenge), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    QImage bild;
    if (speicher == MAP_FAILED) {
        bild = QImage(breite, hoehe, format);
    } else {
        auto* info = new TAbbildung;
        info->Anfang = speicher;
        info->Laenge = static_cast<std::size_t>(laenge);
        bild = QImage(static_cast<uchar*>(speicher), breite, hoehe, static_cast<qsizetype>(zeile), format,
                      AbbildungFreigeben, info);
        // A null picture holds no data that would release the mapping later.
        if (bild.isNull()) AbbildungFreigeben(info);
    }
    if (!bild.isNull()) bild.fill(farbe);
    return bild;
}

}  // namespace platform
