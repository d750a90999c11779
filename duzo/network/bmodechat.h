#pragma once
// The short chat lines of the online client's automatic play (B mode): lines, leaving the table
// and closing the chat are planned for later moments of the game in ten slots and run when due;
// no line is sent twice in one game.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace duzo::network {

// Kinds of a planned event.
enum TBModeArt : int {
    BModeFrei = 0,
    BModeChatZeile = 1,
    BModeTischVerlassen = 2,
    BModeChatSchliessen = 3,
    BModeDiffAnsage = 5,
};

struct TBModeEreignis {
    int Art = BModeFrei;
    std::uint32_t Faellig = 0;  // milliseconds since system start
    std::string Text;
};

class TBModeChat {
  public:
    static constexpr std::size_t kPlaetze = 10;
    std::array<TBModeEreignis, kPlaetze> Ereignisse{};
    std::string LetzteZeile;
    // Every line sent in this game, each followed by "&".
    std::string Gesendet;

    // A new game: nothing planned, nothing sent.
    void Loeschen();
    // The same kind with the same text planned already: nothing; no free slot: dropped.
    void Planen(std::uint32_t jetzt, std::uint32_t verzoegerung, int art, const std::string& text);
    // The due events, taken out of their slots in slot order.
    std::vector<TBModeEreignis> Faellige(std::uint32_t jetzt);
    // True when the line is to be sent now (not empty, not the last line, not yet sent this game);
    // it is then noted as sent.
    bool ZeileAnnehmen(const std::string& text);

    // The situation's events (1 end of a match, 2 winners known, 3 greeting, 4 a given line, 5 the
    // Differenzler announcement, 6 leaving, 7 and 8 congratulations, 9 a good game); `b` is the
    // delay. `namen`: display names of positions 1..4 ([0] unused); `zufall(n)` gives 0..n-1.
    void Reaktion(std::uint32_t jetzt, std::uint32_t b, int situation, const std::string& text, int runde,
                  const std::string namen[5], int stunde, const std::function<int(int)>& zufall);
};

}  // namespace duzo::network
