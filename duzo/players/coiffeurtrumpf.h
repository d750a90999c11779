#pragma once
// The Coiffeurjass trump choice of a computer seat: it rates its hand under every mode whose row
// its team may still fill, writes the ratings to the statistics files costat<mode>_<row>.dat, and
// weighs the open rows, the other team's reach, the Joker row and how forced it is to announce.
// The answer is a mode with its row (10 the Joker), or a push.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/coiffeurspiel.h"
#include "duzo/players/siegchance.h"

namespace duzo::players {

// The ratings a seat made of its hand, kept for the round: a seat asked again (back to it im Fass)
// plays them out only once. A rating is taken again only for the same record, rules, seat, mode,
// effort and generator state, and sets the generator as the play-outs left it, so the answer is
// the one new play-outs would give.
class TCoiffeurBewertungen {
  public:
    // The kept rating, and the generator moved on as the play-outs moved it; false when none fits.
    bool Holen(const TSpielSituation& situation, const TRegeln& regeln, byte modus, int sitz,
               std::int32_t spiele, TPuGenErgebnis& ergebnis, TPunkteVerteilung& verteilung) const;
    // Keeps a rating made from the generator state `samenVorher` (a failed one is not kept).
    void Merken(const TSpielSituation& situation, const TRegeln& regeln, byte modus, int sitz,
                std::int32_t spiele, std::int32_t samenVorher, const TPuGenErgebnis& ergebnis,
                const TPunkteVerteilung& verteilung);
    // Forgets every rating (a new round).
    void Leeren() { eintraege_.clear(); }

  private:
    struct TEintrag {
        TSpielSituation Situation;
        TRegeln Regeln;
        byte Modus;
        int Sitz;
        std::int32_t Spiele;
        std::int32_t SamenVorher;   // the generator before the play-outs
        std::int32_t SamenNachher;  // and after them
        TPuGenErgebnis Ergebnis;
        TPunkteVerteilung Verteilung;
    };
    std::vector<TEintrag> eintraege_;
};

struct TCoiffeurTrumpfLage {
    TCoiffeurTabelle Tabelle{};                         // per team 1..2 and row 1..10; -1 open
    std::array<std::int32_t, FarbenAnzahl> Vielfach{};  // the row of each mode, 0 not playable
    int Schritt = 1;                                    // 1 the first seat asked .. 5 back to it im Fass
    std::int32_t Spiele = 300;                          // play-outs of a rating
    std::string Name;                                   // the seat's player, for the reasoning
    std::int32_t Runde = 1;
    // The data folder of the statistics files; empty or StatistikSchreiben false: none written.
    std::filesystem::path DatenOrdner;
    bool StatistikSchreiben = false;
    TFehlerMelder Melder;
    // The seat's ratings of this round, or none kept.
    TCoiffeurBewertungen* Bewertungen = nullptr;
};

struct TCoiffeurTrumpfAntwort {
    byte Trumpf = geschoben;  // a mode, or geschoben
    int Faktor = 0;           // the row 1..10
    TCoiffeurModi Modi;       // 3x3: the first third; Riesenslalom: start and turning trick
    std::string Denk;         // the reasoning lines
};

TCoiffeurTrumpfAntwort CoiffeurTrumpfWahl(const TSpielSituation& situation, const TRegeln& regeln, int sitz,
                                          const TCoiffeurTrumpfLage& lage);

// A statistics record of 660 bytes: kind 1, the mode, the row, the match rate, the tricks × 1000,
// the play-outs and the 159-entry histogram.
inline constexpr std::size_t kCostatSatzGroesse = 660;
TBytes CostatSatz(byte modus, std::int32_t zeile, const TPunkteVerteilung& verteilung,
                  std::int32_t stichePromille, std::int32_t matchPromille);
// The file of a mode and row in the data folder.
std::filesystem::path CostatDatei(const std::filesystem::path& ordner, byte modus, std::int32_t zeile);
// Appends a record (at the last whole-record boundary); false on an I/O error, reported as
// "PugenSpeichern".
bool PugenSpeichern(const std::filesystem::path& ordner, byte modus, std::int32_t zeile,
                    const TPunkteVerteilung& verteilung, std::int32_t stichePromille,
                    std::int32_t matchPromille, const TFehlerMelder& melder = {});

}  // namespace duzo::players
