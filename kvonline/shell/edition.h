#pragma once
// The online client's edition: the names it shows, the service's addresses (settings of
// [Edition] in werte.txt, written back with their defaults) and the optional pictures of its
// main window in the data folder's spec_edition/.

#include <string>
#include <vector>

namespace common {
class TMeinIniFile;
}

namespace kvonline::shell {

struct TEdition {
    std::string Produktname, OnlineClientName, WebAdresse, InfoAdresse;
    std::string DienstDomain, HauptServer, ZweitServer, BackupServer, PartnerServer, Rechtevermerk;
    std::string BeispielHost;
    // The room server: "host" or "host:port".
    std::string RaumServer;
};

// The base address of a host setting: the host with "http://" in front, or the setting as it
// stands when it names its scheme ("https://host:port" puts the service's scripts on HTTPS).
std::string WebBasis(const std::string& host);

// The four edition texts and the service's names; the settings file keeps the host names.
TEdition EditionstexteSetzen(common::TMeinIniFile* werte);

// The main window's pictures that the edition replaces: component name and file, only those
// present (in the order kvimage, clickandplaybit, schildname).
struct TEditionsBild {
    std::string Komponente, Datei;
};
std::vector<TEditionsBild> EditionsBilder(const std::string& datenOrdner);

}  // namespace kvonline::shell
