#pragma once
// The words of the two card sets: the trump-mode names (the first four are the suits) and the
// rank names that every text of the table uses, switched with the card set.

#include <array>
#include <string>

namespace duzo::table {

inline constexpr int FranzoesischerSatz = 1, DeutscherSatz = 2;

struct TKartenNamen {
    std::array<std::string, 19> Trumpf;  // by farben
    std::array<std::string, 9> Rang;     // ranks 0..8
};

// The names of a set; any other set number gives the names of the French set.
TKartenNamen KartenNamenFuerSatz(int satz);

// Rewrites a status text from the old names to the new ones: the first occurrence of each suit
// name and then of each rank name is replaced, later ones stay.
std::string StatusTextUmbenennen(std::string text, const TKartenNamen& alt, const TKartenNamen& neu);

// A text of the rules and the computer players, which name the cards in the French set's words,
// in the words of the set in use: every suit name and every rank name that differs, as a word of
// its own.
std::string TextImKartensatz(std::string text, const TKartenNamen& neu);

}  // namespace duzo::table
