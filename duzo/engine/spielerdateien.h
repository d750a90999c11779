#pragma once
// The small files about the local players in the data folder: players.res (per-player values
// that age out after a month) and the two ranking files created with default records.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/satzdatei.h"

namespace duzo {

constexpr std::size_t SpielerSatzGroesse = 2504;
constexpr std::int32_t KeinWert = 2147483647;

// One record of players.res, kept as its bytes; the accessors read and write its fields
// (block b = 1..3, value k = 1..100).
struct TSpielerSatz {
    TBytes Bytes = TBytes(SpielerSatzGroesse, 0);
    std::int32_t Wert(int b, int k) const;
    void SetzeWert(int b, int k, std::int32_t wert);
    std::int32_t Tag(int b, int k) const;
    void SetzeTag(int b, int k, std::int32_t tag);
    std::int32_t Schnitt(int b) const;
    void SetzeSchnitt(int b, std::int32_t wert);
};

class TSpielerDatei {
  public:
    explicit TSpielerDatei(std::filesystem::path ordner) : datei_(std::move(ordner) / "players.res") {}
    // The number of whole records (an empty file is created when missing).
    std::size_t SpielerAnzahl() const;
    // While the file is missing: a record whose unread integers are 0.
    TSpielerSatz SpielerLesen(std::size_t nummer) const;
    // Does nothing while the file is missing.
    bool SpielerSchreiben(std::size_t nummer, const TSpielerSatz& satz) const;
    // Removes one record: the rest is written beside the file and renamed over it.
    bool SpielerLoeschen(std::size_t nummer) const;
    // The start-up maintenance: values 32 days old or older expire; a record without any value
    // that counts is removed.
    void SpielerPflegen(std::int32_t heute) const;
    const std::filesystem::path& Datei() const { return datei_; }

  private:
    std::filesystem::path datei_;
};

// top20fi.res and halloff.res with their 23 default records, each only when missing.
void SpielerDateienAnlegen(const std::filesystem::path& ordner, const std::string& standardName,
                           double jetzt);

}  // namespace duzo
