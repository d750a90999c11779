// The fields of the peers' texts: "&"-separated, and fields that carry their length in front.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvonline::peer {

// Takes the text up to the first "&" off the front (the "&" too); without one the whole text.
std::string NaechstesFeld(std::string& text);
// A text as its length in decimal, "&", and the text.
std::string LaengenFeld(const std::string& text);
// Reads such a field from `pos` and moves `pos` behind it; false when the field is broken (no
// length, a length that is no number or runs past the text's end).
bool LaengenFeldLesen(const std::string& text, std::size_t& pos, std::string& feld);
// The same off the front of the text; a broken field gives "" and leaves the text as it was.
std::string LaengenFeldLesen(std::string& text);
// A decimal field (blanks around it allowed), or `vorgabe` when the field is no number.
int ZahlOder(const std::string& text, int vorgabe);
// The entries of a list separated by commas (a setting), each trimmed; empty entries are left out.
std::vector<std::string> KommaListe(const std::string& text);
// A yes/no field: "1" or "0".
std::string BitFeld(bool wert);
// A list of names as text: sorted, each line ended by CR LF.
std::string ListenText(std::vector<std::string> zeilen);

}  // namespace kvonline::peer
