#pragma once
// Pictures the start draws, kept in one file of the data folder from one start to the next: the
// next start takes a picture from there while what it shows is the same, and draws no text or
// path for it. Each picture goes by a head that names everything its drawing reads. The file is
// mapped into memory once per object and again after each write of it: a picture whose rows lie
// aligned in the file is handed out over the mapped rows and copied only when it is drawn on.

#include <QImage>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/dateiersetzen.h"

namespace duzo::table {

class TBildAblage {
  public:
    // `datei` empty: nothing is kept. At most `eintraege` pictures, the latest first.
    TBildAblage(std::string datei, std::size_t eintraege) : FDatei(std::move(datei)), FEintraege(eintraege) {}

    // The kept picture of that head; a null picture when there is none or the file is damaged.
    QImage Holen(const std::string& kopf) const;
    // The same picture to draw on: a write copies only the memory pages it touches, the rest stays
    // shared with the file's, where Holen's picture copies itself whole at its first write.
    QImage HolenBeschreibbar(const std::string& kopf, common::TDateiAbbild::TSeiten seiten) const;
    // Keeps the picture under its head, before the others; false when the file cannot be written.
    bool Ablegen(const std::string& kopf, const QImage& bild) const;

    const std::string& Datei() const { return FDatei; }

  private:
    struct TInhalt;
    // The file as last mapped here. Shared with the pictures handed out over it, which outlive a
    // replacement.
    const std::shared_ptr<const TInhalt>& Inhalt() const;
    std::string FDatei;
    std::size_t FEintraege;
    mutable std::shared_ptr<const TInhalt> FInhalt;
};

// The head of a picture: the Qt that drew it first, then the caller's own parts.
std::string BildKopf(const std::string& art);

}  // namespace duzo::table
