#pragma once
// The online client's numbered user texts: one catalogue, a short history of the numbers looked
// up (support reports print it), and the filling of the "###" placeholders.

#include <functional>
#include <string>

#include "kvonline/peer/routen.h"

namespace kvonline::shell {

// The values the catalogue inserts, read at the moment of a lookup.
struct TMeldungsWerte {
    std::string Produktname;
    std::string DatenOrdner;
    std::string DienstDomain;
    std::string HauptServer, ZweitServer, BackupServer, PartnerServer;
    std::string Rechtevermerk;
    std::string BeispielHost;
};

// The text of a number; `gefunden` false for a number the catalogue does not hold.
std::string MeldungAusKatalog(int nummer, const TMeldungsWerte& w, bool& gefunden);

// The text up to the first "&" (the whole text when there is none), taken off the front.
using peer::NaechstesFeld;

// Fills each "###" of the template, from its start, with the next "&"-field of the arguments.
std::string PlatzhalterFuellen(std::string args, std::string vorlage);

class TMeldungen {
  public:
    // The current values, and the trace log's line.
    std::function<TMeldungsWerte()> Werte;
    std::function<void(const std::string&)> Protokoll;

    std::string MeldungsText(int nummer);
    void MeldungsNummerMerken(int nummer);

    std::string MeldungsNummern = "&";
};

}  // namespace kvonline::shell
