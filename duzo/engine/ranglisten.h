#pragma once
// The overall ranking with the medal table of the real players, and the ranking per discipline,
// built from r100.res: each a text for reading and a file of 36-byte records for the result
// window.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/r100datei.h"

namespace duzo {

constexpr std::size_t RanglistenSatzGroesse = 36;
constexpr std::size_t RanglistenHoechstSaetze = 200;

struct TRanglistenEintrag {
    std::string Name;
    bool Echt = false;
    std::int64_t Schluessel = 0;           // p1 × 1000000 + p2 × 10000 + p3 × 100 + p4 (percentages)
    std::array<std::int32_t, 4> Anzahl{};  // ranks 1..4
    std::int32_t Total = 0;
};

// An entry per record counting its slots with rank 1..4: of every kind (art < 0) or of one kind.
TRanglistenEintrag RanglistenEintrag(const TR100Satz& satz, int art);
// Entry a ranks before entry b.
bool RangSchluesselVor(const TRanglistenEintrag& a, const TRanglistenEintrag& b);

struct TRanglistenSatz {
    std::uint8_t Disziplin = 11;
    bool Echt = false;
    std::int32_t Rang = 0;
    std::string Name;
    std::array<std::uint8_t, 4> Anzahl{};
};
TBytes RanglistenSatzBytes(const TRanglistenSatz& satz);
TRanglistenSatz RanglistenSatzAusBytes(const TBytes& bytes);
std::vector<TRanglistenSatz> RanglistenSaetzeLesen(const std::filesystem::path& datei);

struct TRanglistenAuftrag {
    std::filesystem::path Ordner;  // the data folder: r100.res and the files written
    std::string Produkt;           // the product name of the edition
    double Jetzt = 0;              // the local date-time printed in the headers
    TNamen Namen{};                // the seats' display names
    bool Markieren = false;        // find the seats' ranks
    int AktArt = -1;               // the current game kind
};

struct TRanglistenErgebnis {
    TWerte Raenge{{-1, -1, -1, -1}};
    std::int32_t EigeneTotal = 0;  // discipline ranking: the real player's results in that kind
    bool Geschrieben = false;
};

// Gesamtwertung.txt, gesamt.res, medaill.res. Throws std::runtime_error on a write error.
TRanglistenErgebnis GesamtwertungErstellen(const TRanglistenAuftrag& auftrag);
// Einzelwertung.txt, einzel.res. Throws std::runtime_error on a write error.
TRanglistenErgebnis EinzelwertungErstellen(const TRanglistenAuftrag& auftrag);

// The seats' places in the discipline ranking of a kind as einzel.res holds them; -1 unranked.
TWerte EinzelRaengeLesen(const std::filesystem::path& einzelRes, const TNamen& namen, int art);

// "dd.mm.yyyy, hh:mm:ss" as the headers show it.
std::string DatumZeitText(double wert);

}  // namespace duzo
