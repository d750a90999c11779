#pragma once
// Texts rewritten from the words of one card set to those of another.

#include <string>

#include "duzo/engine/kartennamen.h"

namespace duzo::table {

// Rewrites a status text from the old names to the new ones: the first occurrence of each suit
// name and then of each rank name is replaced, later ones stay.
std::string StatusTextUmbenennen(std::string text, const TKartenNamen& alt, const TKartenNamen& neu);

// A text of the rules and the computer players, which name the cards in the French set's words,
// in the words of the set in use: every suit name and every rank name that differs, as a word of
// its own.
std::string TextImKartensatz(std::string text, const TKartenNamen& neu);

}  // namespace duzo::table
