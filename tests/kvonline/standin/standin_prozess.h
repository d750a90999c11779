// The service's stand-in as a process of its own, for the whole-program tests and benches: started
// on 127.0.0.1, its ports read from its first line, steered by control lines on its standard input.
// The program's path comes from the build (DIENST_STANDIN).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace kvonline::standin::test {

class TStandinProzess {
  public:
    // `ordner`: where the stand-in writes its HTTPS certificate.
    explicit TStandinProzess(const std::string& ordner) {
        int ein[2], aus[2];
        // Close-on-exec: a stand-in started later must not hold this one's input open.
        if (pipe2(ein, O_CLOEXEC) != 0 || pipe2(aus, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
        posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
        for (int fd : {ein[0], ein[1], aus[0], aus[1]}) posix_spawn_file_actions_addclose(&aktionen, fd);
        std::string programm = DIENST_STANDIN;
        std::vector<char*> argv = {programm.data(), const_cast<char*>(ordner.c_str()), nullptr};
        const int fehler = posix_spawn(&FPid, programm.c_str(), &aktionen, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&aktionen);
        close(ein[0]);
        close(aus[1]);
        FSchreiben = fdopen(ein[1], "w");
        FLesen = fdopen(aus[0], "r");
        if (fehler != 0) throw std::runtime_error("dienst_standin startet nicht");
        std::istringstream zeile(Zeile());
        std::string wort;
        zeile >> wort;
        if (wort != "PORTS") throw std::runtime_error("dienst_standin: erste Zeile " + wort);
        while (zeile >> wort)
            if (const auto gleich = wort.find('='); gleich != std::string::npos)
                FPorts[wort.substr(0, gleich)] = std::atoi(wort.c_str() + gleich + 1);
    }
    ~TStandinProzess() {
        if (FSchreiben) std::fclose(FSchreiben);
        if (FLesen) std::fclose(FLesen);
        int status = 0;
        if (FPid > 0) waitpid(FPid, &status, 0);
    }
    TStandinProzess(const TStandinProzess&) = delete;
    TStandinProzess& operator=(const TStandinProzess&) = delete;

    // WEB, WEBS, RAUM, INFO, SNTP; 0 for a part the stand-in does not run.
    int Port(const std::string& teil) const {
        const auto it = FPorts.find(teil);
        return it == FPorts.end() ? 0 : it->second;
    }
    // The host the client's address settings name: "127.0.0.1:<port>", or with "https://" in front.
    std::string Host() const { return "127.0.0.1:" + std::to_string(Port("WEB")); }
    std::string HttpsHost() const { return "https://127.0.0.1:" + std::to_string(Port("WEBS")); }

    // One control line and its answer.
    std::string Steuern(const std::string& zeile) {
        std::fputs((zeile + "\n").c_str(), FSchreiben);
        std::fflush(FSchreiben);
        return Zeile();
    }
    // A control line that must be taken.
    void Befehl(const std::string& zeile) {
        const std::string a = Steuern(zeile);
        if (a.rfind("OK", 0) != 0) throw std::runtime_error(zeile + ": " + a);
    }
    // The text after "OK " of an answer.
    std::string Abfrage(const std::string& zeile) {
        const std::string a = Steuern(zeile);
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : std::string();
    }

  private:
    std::string Zeile() {
        std::string z;
        for (int c; (c = std::fgetc(FLesen)) != EOF && c != '\n';) z += static_cast<char>(c);
        return z;
    }

    pid_t FPid = -1;
    FILE* FSchreiben = nullptr;
    FILE* FLesen = nullptr;
    std::map<std::string, int> FPorts;
};

}  // namespace kvonline::standin::test
