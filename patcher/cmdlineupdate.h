#pragma once
// Helpers of batch mode: numbered package series, the counter's value path and the
// program to start at the end.

#include <string>
#include <vector>

namespace patcher {

// The trimmed text with "0" in front until it has the length; a longer text stays as it is.
std::string ZeroPad(const std::string& text, std::size_t laenge);

// Value path → (key, value name): the value name is everything behind the last backslash.
void SplitRegPath(const std::string& pfad, std::string& schluessel, std::string& wertName);

// The files of a folder whose names match a mask of "?" and "*" (any case); no subfolders.
std::vector<std::string> DateienSuchen(const std::string& ordner, const std::string& maske);

// Splits a command line into its arguments; double quotes group, nothing else is special.
std::vector<std::string> Befehlszeile(const std::string& zeile);

// The program to start and its arguments: the whole text when it names an existing file
// (a path with blanks, written without quotes, as the system's own callers write it),
// else the command line split into its arguments.
std::vector<std::string> ProgrammAufruf(const std::string& zeile);

}  // namespace patcher
