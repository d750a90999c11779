/*
 * Keeps pictures as a chain of entries in one file and hands them out as QImages, where possible
 * without copying their rows. Access goes through Inhalt, which maps the file on first use, and
 * BildEintraege, which cuts the mapping into views. The views hold only as long as the mapping, so
 * each method keeps a share of it while it works. Ablegen writes the whole file anew, the new
 * picture first and old ones copied behind it, then drops the mapping so that the next access sees
 * the new contents.
 */
#include "duzo/table/bildablage.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/dateiersetzen.h"

namespace duzo::table {

// The mapped file; none when there is none to read.
struct TBildAblage::TInhalt {
    std::shared_ptr<const common::TDateiAbbild> Abbild;
    std::string_view Sicht() const { return Abbild ? Abbild->Inhalt() : std::string_view(); }
};

namespace {

// Each picture: a line "DuzoBild <head bytes> <width> <height> <format>", the head, then the rows
// of 32-bit pixels.
struct TEintrag {
    std::string_view Kopf, Pixel;
    int Breite = 0, Hoehe = 0, Format = 0;
};

// All three take 4 bytes a pixel, which the size calculations here rely on; a format of another
// depth would break them.
bool FormatBekannt(int format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Stops at the first entry that does not parse or fit and returns those before it, since without
// its lengths the start of the next is unknown.
std::vector<TEintrag> BildEintraege(std::string_view inhalt, std::size_t hoechstens) {
    std::vector<TEintrag> liste;
    while (!inhalt.empty() && liste.size() < hoechstens) {
        const std::size_t zeile = inhalt.find('\n');
        if (zeile == std::string_view::npos || zeile > 64) break;
        // Copied because sscanf needs a terminating zero, which a view into the mapping lacks.
        const std::string erste(inhalt.substr(0, zeile));
        unsigned long kopfBytes = 0;
        TEintrag e;
        // The limits keep the pixel size at 4000 * 4 * 4000 = 64,000,000 bytes at most, which fits
        // even a 32-bit size. Padding spaces after the fourth number are ignored.
        if (std::sscanf(erste.c_str(), "DuzoBild %lu %d %d %d", &kopfBytes, &e.Breite, &e.Hoehe, &e.Format) !=
                4 ||
            e.Breite <= 0 || e.Hoehe <= 0 || e.Breite > 4000 || e.Hoehe > 4000 || !FormatBekannt(e.Format))
            break;
        const std::size_t pixelBytes =
            static_cast<std::size_t>(e.Breite) * 4 * static_cast<std::size_t>(e.Hoehe);
        inhalt.remove_prefix(zeile + 1);
        // Subtracting after the first check avoids both an underflow and an overflowing sum: with
        // 100 bytes left and a head of 30, up to 70 pixel bytes pass.
        if (kopfBytes > inhalt.size() || pixelBytes > inhalt.size() - kopfBytes) break;
        e.Kopf = inhalt.substr(0, kopfBytes);
        e.Pixel = inhalt.substr(kopfBytes, pixelBytes);
        inhalt.remove_prefix(kopfBytes + pixelBytes);
        liste.push_back(e);
    }
    return liste;
}

// Writes the entry behind the `geschrieben` bytes written so far and counts it in.
bool BildSchreiben(common::TSichererSchreiber& schreiber, std::size_t& geschrieben, const TEintrag& e) {
    std::string zeile = "DuzoBild " + std::to_string(e.Kopf.size()) + " " + std::to_string(e.Breite) + " " +
                        std::to_string(e.Hoehe) + " " + std::to_string(e.Format);
    // Spaces before the line's end put the rows on a 16-byte boundary of the file, so that they
    // can be used where they lie.
    const std::size_t vor = geschrieben + zeile.size() + 1 + e.Kopf.size();
    // If the rows would start at byte 100, 12 spaces move them to 112; at byte 96 the outer
    // remainder turns 16 spaces into none.
    zeile.append((16 - vor % 16) % 16, ' ');
    zeile += '\n';
    geschrieben += zeile.size() + e.Kopf.size() + e.Pixel.size();
    return schreiber.Schreiben(zeile) && schreiber.Schreiben(e.Kopf) && schreiber.Schreiben(e.Pixel);
}

}  // namespace

std::string BildKopf(const std::string& art) {
    return std::string(qVersion()) + "\n" + art + "\n";
}

const std::shared_ptr<const TBildAblage::TInhalt>& TBildAblage::Inhalt() const {
    // A file that could not be mapped is remembered too, as contents without an Abbild, and is not
    // tried again until an Ablegen succeeds.
    if (!FInhalt) {
        auto inhalt = std::make_shared<TInhalt>();
        if (!FDatei.empty()) inhalt->Abbild = common::TDateiAbbild::Oeffnen(FDatei);
        FInhalt = std::move(inhalt);
    }
    return FInhalt;
}

QImage TBildAblage::HolenBeschreibbar(const std::string& kopf, common::TDateiAbbild::TSeiten seiten) const {
    const std::shared_ptr<const TInhalt> inhalt = Inhalt();
    for (const TEintrag& e : BildEintraege(inhalt->Sicht(), FEintraege)) {
        if (e.Kopf != kopf) continue;
        const std::shared_ptr<char> pixel =
            inhalt->Abbild && reinterpret_cast<std::uintptr_t>(e.Pixel.data()) % 4 == 0
                ? inhalt->Abbild->BeschreibbareKopie(
                      static_cast<std::size_t>(e.Pixel.data() - inhalt->Sicht().data()), e.Pixel.size(),
                      seiten)
                : nullptr;
        if (!pixel) return Holen(kopf);
        // The cleanup function gets a plain pointer, so the share is put on the heap; it is
        // released with the last copy of the picture.
        auto* halter = new std::shared_ptr<char>(pixel);
        QImage bild(
            reinterpret_cast<uchar*>(pixel.get()), e.Breite, e.Hoehe, static_cast<qsizetype>(e.Breite) * 4,
            static_cast<QImage::Format>(e.Format),
            [](void* h) { delete static_cast<std::shared_ptr<char>*>(h); }, halter);
        // A null picture does not run the cleanup, so the holder is freed here.
        if (bild.isNull()) delete halter;
        return bild;
    }
    return {};
}

QImage TBildAblage::Holen(const std::string& kopf) const {
    const std::shared_ptr<const TInhalt> inhalt = Inhalt();
    for (const TEintrag& e : BildEintraege(inhalt->Sicht(), FEintraege)) {
        if (e.Kopf != kopf) continue;
        const auto zeilenBytes = static_cast<std::size_t>(e.Breite) * 4;
        const auto format = static_cast<QImage::Format>(e.Format);
        // Rows of 32-bit pixels on a 4-byte boundary are used where they lie; the picture keeps
        // the contents alive and makes its own copy the first time it is written to.
        if (reinterpret_cast<std::uintptr_t>(e.Pixel.data()) % 4 == 0) {
            auto* halter = new std::shared_ptr<const TInhalt>(inhalt);
            QImage bild(
                reinterpret_cast<const uchar*>(e.Pixel.data()), e.Breite, e.Hoehe,
                static_cast<qsizetype>(zeilenBytes), format,
                [](void* h) { delete static_cast<std::shared_ptr<const TInhalt>*>(h); }, halter);
            if (bild.isNull()) delete halter;
            return bild;
        }
        QImage bild(e.Breite, e.Hoehe, format);
        if (bild.isNull()) return {};
        for (int y = 0; y < e.Hoehe; ++y)
            std::memcpy(bild.scanLine(y), e.Pixel.data() + zeilenBytes * static_cast<std::size_t>(y),
                        zeilenBytes);
        return bild;
    }
    return {};
}

bool TBildAblage::Ablegen(const std::string& kopf, const QImage& bild) const {
    if (FDatei.empty() || bild.isNull() || FEintraege == 0) return false;
    const QImage b =
        FormatBekannt(bild.format()) ? bild : bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto zeilenBytes = static_cast<std::size_t>(b.width()) * 4;
    std::string kopie;
    std::string_view pixel;
    // Readers expect rows without padding: at 100 pixels a row is 400 bytes, so a picture with 416
    // bytes a line is copied row by row to drop the other 16.
    if (static_cast<std::size_t>(b.bytesPerLine()) == zeilenBytes) {
        pixel = std::string_view(reinterpret_cast<const char*>(b.constBits()),
                                 zeilenBytes * static_cast<std::size_t>(b.height()));
    } else {
        kopie.reserve(zeilenBytes * static_cast<std::size_t>(b.height()));
        for (int y = 0; y < b.height(); ++y)
            kopie.append(reinterpret_cast<const char*>(b.constScanLine(y)), zeilenBytes);
        pixel = kopie;
    }
    // Written straight from the picture and the mapped old file, and mapped anew afterwards: a
    // large picture is not copied into memory of the program's own on the way.
    const std::shared_ptr<const TInhalt> alt = Inhalt();
    common::TSichererSchreiber schreiber(FDatei);
    std::size_t geschrieben = 0;
    bool ok = BildSchreiben(schreiber, geschrieben,
                            {kopf, pixel, b.width(), b.height(), static_cast<int>(b.format())});
    // Starts at 1 for the new picture: with FEintraege at 3, two old entries pass. An old one with
    // the same head is left out and not counted.
    std::size_t behalten = 1;
    for (const TEintrag& e : BildEintraege(alt->Sicht(), FEintraege))
        if (ok && e.Kopf != kopf && behalten++ < FEintraege) ok = BildSchreiben(schreiber, geschrieben, e);
    if (!ok || !schreiber.Abschliessen()) return false;
    // Reached only after a successful write; on failure the old mapping stays in use.
    FInhalt.reset();
    return true;
}

}  // namespace duzo::table
