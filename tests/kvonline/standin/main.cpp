// The stand-in of the service for the online tests: one process on 127.0.0.1 with the ports the
// system gives out. Its first line names them:
//   PORTS WEB=<http> WEBS=<https> RAUM=<room server> INFO=<info channel> SNTP=<time server>
// Then it reads one control line at a time from its standard input and answers each with one
// line that begins with "OK" or "FEHLER". It ends at the end of its input or at "ende".
//
// Its optional argument is the folder for the HTTPS certificate (standin_ca.pem), which tests give
// the client as the one authority it trusts; without it the certificate goes to the temporary folder.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/kvonline/standin/raumserver_standin.h"
#include "tests/kvonline/standin/sntp_standin.h"
#include "tests/kvonline/standin/webdienst.h"

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::string ordner = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(ordner);
    // The room server outlives the web server, which tells it whom a log-in puts into a room.
    kvonline::standin::TRaumServerStandin raum;
    kvonline::standin::TSntpStandin sntp;
    kvonline::standin::TWebDienst web(ordner);
    web.BeiEintrag([&raum](const std::string& name, const std::string& raumName, const std::string& wan,
                           const std::string& lan, const std::string& port) {
        if (!name.empty()) raum.MitgliedEintragen(name, raumName, wan, lan, port);
    });
    std::cout << "PORTS WEB=" << web.Port() << " WEBS=" << web.HttpsPort() << " RAUM=" << raum.Port()
              << " INFO=" << raum.InfoPort() << " SNTP=" << sntp.Port() << std::endl;
    for (std::string zeile; std::getline(std::cin, zeile);) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (zeile == "ende") break;
        std::string antwort;
        if (zeile.rfind("raum ", 0) == 0 || zeile.rfind("info ", 0) == 0) antwort = raum.Steuern(zeile);
        if (zeile.rfind("sntp ", 0) == 0) antwort = sntp.Steuern(zeile);
        if (antwort.empty()) antwort = web.Steuern(zeile);
        std::cout << antwort << std::endl;
    }
    return EXIT_SUCCESS;
}
