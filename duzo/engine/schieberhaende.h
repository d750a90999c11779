#pragma once
// After a Schieber round dealt at random, the hand of the seat that chose the trump is stored
// for the Schieber computer player to learn from, in files of 9-byte records (the card numbers of
// hand slots 1..9). A file keeps at most 1000 records: then a random one is overwritten.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo {

using THandSatz = std::array<std::uint8_t, 9>;

// Writes at the file size rounded down to whole records, or over a random record 0..999 when
// that position is past 8999. False on an error.
bool HandSatzSchreiben(const std::filesystem::path& datei, const THandSatz& satz);
// The seat's hand; none when a card gives a number outside 0..35.
std::optional<THandSatz> HandSatzVon(const TSpielSituation& spiel, int sitz);
// The same hand with suit 0 and the trump suit exchanged.
std::optional<THandSatz> HandSatzGetauscht(const THandSatz& satz, int trumpf);

// The hand files of the local player and of all players: "F_" + escaped name (or "TSchieber")
// + "_" + valuation + "_" + trump mode + ending (".TSV", or ".TSG" after a push). The Schieber
// player reads what this writes.
std::string SpielerHandDateiName(const std::string& spieler, const std::string& bewertung, int trumpf,
                                 const std::string& endung);
std::string GemeinsameHandDateiName(const std::string& bewertung, int trumpf, const std::string& endung);

// The multipliers of modes 0..7 (0..15 for the Coiffeur form 2) one after the other.
std::string SchieberBewertungsText(const std::int32_t* multiplikatoren, bool coiffeurForm2);
// "B" below half the mean multiplier of the modes above 0, "T" at 1.5 times or more, else "N".
std::string TrumpfVielfachKlasse(const std::int32_t* multiplikatoren, int trumpf);

struct THaendeAuftrag {
    std::filesystem::path Ordner;
    std::string Spieler;    // seat 1's display name
    std::string Bewertung;  // the valuation text (in a Coiffeur game [Coiffeur] Temp)
    const std::int32_t* Multiplikatoren = nullptr;
    bool Coiffeur = false;
    bool ZufallsVerteilung = true;  // the deal was random (not repeated, not chosen by hand)
    spielart Modus = AlveraSchieber;
    std::function<void(const std::string&)> FehlerLoggen;
    // Each file is registered for the deinstall before it is written.
    std::function<void(const std::filesystem::path&)> DateiMerken;
};

// Stores the hands of a finished round when the deal was random and the kind is the Schieber.
void AlveraSchieberSpeichernPruefen(const TSpielSituation& spiel, const THaendeAuftrag& auftrag);
void AlveraSchieberSpeichern(const TSpielSituation& spiel, const THaendeAuftrag& auftrag);

}  // namespace duzo
