#include "duzo/table/bildablage.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "common/dateiersetzen.h"

namespace duzo::table {

namespace {

// Each picture: a line "DuzoBild <head bytes> <width> <height> <format>", the head, then the rows
// of 32-bit pixels.
struct TEintrag {
    std::string_view Kopf, Pixel;
    int Breite = 0, Hoehe = 0, Format = 0;
};

bool FormatBekannt(int format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

std::vector<TEintrag> BildEintraege(std::string_view inhalt, std::size_t hoechstens) {
    std::vector<TEintrag> liste;
    while (!inhalt.empty() && liste.size() < hoechstens) {
        const std::size_t zeile = inhalt.find('\n');
        if (zeile == std::string_view::npos || zeile > 64) break;
        const std::string erste(inhalt.substr(0, zeile));
        unsigned long kopfBytes = 0;
        TEintrag e;
        if (std::sscanf(erste.c_str(), "DuzoBild %lu %d %d %d", &kopfBytes, &e.Breite, &e.Hoehe, &e.Format) !=
                4 ||
            e.Breite <= 0 || e.Hoehe <= 0 || e.Breite > 4000 || e.Hoehe > 4000 || !FormatBekannt(e.Format))
            break;
        const std::size_t pixelBytes =
            static_cast<std::size_t>(e.Breite) * 4 * static_cast<std::size_t>(e.Hoehe);
        inhalt.remove_prefix(zeile + 1);
        if (kopfBytes > inhalt.size() || pixelBytes > inhalt.size() - kopfBytes) break;
        e.Kopf = inhalt.substr(0, kopfBytes);
        e.Pixel = inhalt.substr(kopfBytes, pixelBytes);
        inhalt.remove_prefix(kopfBytes + pixelBytes);
        liste.push_back(e);
    }
    return liste;
}

void BildAnfuegen(std::string& inhalt, const TEintrag& e) {
    inhalt += "DuzoBild " + std::to_string(e.Kopf.size()) + " " + std::to_string(e.Breite) + " " +
              std::to_string(e.Hoehe) + " " + std::to_string(e.Format) + "\n";
    inhalt += e.Kopf;
    inhalt += e.Pixel;
}

}  // namespace

std::string BildKopf(const std::string& art) {
    return std::string(qVersion()) + "\n" + art + "\n";
}

const std::string& TBildAblage::Inhalt() const {
    if (!FInhalt)
        FInhalt = FDatei.empty() ? std::string() : common::DateiLesen(FDatei).value_or(std::string());
    return *FInhalt;
}

QImage TBildAblage::Holen(const std::string& kopf) const {
    for (const TEintrag& e : BildEintraege(Inhalt(), FEintraege)) {
        if (e.Kopf != kopf) continue;
        QImage bild(e.Breite, e.Hoehe, static_cast<QImage::Format>(e.Format));
        if (bild.isNull()) return {};
        const auto zeilenBytes = static_cast<std::size_t>(e.Breite) * 4;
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
    std::string pixel;
    pixel.reserve(zeilenBytes * static_cast<std::size_t>(b.height()));
    for (int y = 0; y < b.height(); ++y)
        pixel.append(reinterpret_cast<const char*>(b.constScanLine(y)), zeilenBytes);
    std::string inhalt;
    BildAnfuegen(inhalt, {kopf, pixel, b.width(), b.height(), static_cast<int>(b.format())});
    std::size_t behalten = 1;
    for (const TEintrag& e : BildEintraege(Inhalt(), FEintraege))
        if (e.Kopf != kopf && behalten++ < FEintraege) BildAnfuegen(inhalt, e);
    if (!common::DateiSicherErsetzen(FDatei, inhalt)) return false;
    FInhalt = std::move(inhalt);
    return true;
}

}  // namespace duzo::table
