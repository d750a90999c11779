#pragma once
// What the table chat shows: a co-player can be silenced by this player or, before his first
// line, by the online client's conflict list; the output keeps its last 20000 characters from a
// line's start; the session's log ends with a check line.

#include <string>
#include <vector>

namespace duzo::network {

constexpr std::size_t kChatHoechstZeichen = 20000;

class TChatFilter {
  public:
    // Per table position 1..4: the player's lines are shown.
    bool ChatLesen[5] = {true, true, true, true, true};
    // Pairs name, value of the online client ("CHAT AUSBLENDEN"); value "0": not shown.
    std::vector<std::pair<std::string, std::string>> KonfliktListe;

    // The online client's text: up to four pairs name & value.
    void KonfliktListeSetzen(const std::string& text);
    // True when the line is shown; `namen` are the display names of positions 1..4 ([0] unused);
    // `info` gets a notice when the conflict list silences a player now.
    bool Zeigen(const std::string& text, const std::string namen[5], std::string& info);
};

// Appends a line to the output; beyond the bound only the latest lines stay, from a line's start.
void ChatAusgabeAnfuegen(std::string& ausgabe, const std::string& zeile);

// The session log: the output's lines and "X=" + the MD5 of the output.
std::string ChatLogText(const std::string& ausgabe);

}  // namespace duzo::network
