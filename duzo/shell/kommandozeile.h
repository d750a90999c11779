#pragma once
// The game program's command line as the start reads it: a start by the online client ("/WMC:"
// + window handle + "/USER:" + name, or "/PORT:" + port + "/ADDR:" + address + "/USER:" + name),
// or a per-user start ("USER" + name, "/USER:" + name). Parsed once, then kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duzo::shell {

// A user name becomes a folder under the data folder, so one that could reach outside it or
// break a line in a file ("/", "\", "..", control characters) is not taken.
bool BenutzerNameZulaessig(std::string_view name);

class TKommandozeile {
  public:
    TKommandozeile() = default;
    explicit TKommandozeile(std::vector<std::string> parameter) : Parameter(std::move(parameter)) {}

    std::vector<std::string> Parameter;  // without the program name

    // True when the online client started the program; parses at the first call.
    bool VonOnlineGestartet();

    // Set by the parse.
    bool Geparst = false;
    bool VonOnline = false;
    std::int64_t OnlineFensterHandle = 0;   // window-message link
    std::string OnlinePort, OnlineAdresse;  // TCP link
    std::string Benutzer;                   // empty: none, or refused
    std::string AbgelehnterBenutzer;        // a name that was given but not taken

    // All parameters joined with single blanks (a package named on the command line).
    std::string ParameterVerbunden() const;

  private:
    void Parsen();
    void BenutzerSetzen(std::string name);
};

}  // namespace duzo::shell
