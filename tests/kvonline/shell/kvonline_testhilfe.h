// The online client as main() builds it, for tests that drive it as a user: a fresh temporary
// home with its own data and runtime folders, message boxes recorded and answered, the program
// file standing where the build puts it (beside the game program, one folder down).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"
#include "common/onlinerahmen.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "kvonline/shell/nichtdoppeltstarten.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/sockets.h"
#include "tests/kvonline/schleife_testhilfe.h"
#include "tests/kvonline/shell/duzo_standin.h"

using kvonline::test::Pumpen;

// No test reaches the internet: a client without a web server of its test finds its addresses
// at a closed local port (the info page at the start fails at once instead of asking a DNS).
inline void OhneInternet(const std::string& daten) {
    std::filesystem::create_directories(daten);
    common::TMeinIniFile werte(daten + "werte.txt");
    if (werte.ValueExists("Edition", "HauptServer")) return;
    werte.WriteString("Edition", "HauptServer", "127.0.0.1:9");
    werte.UpdateFile();
}

// A process of this user (a child of the test) that knocks at a local socket `mal` times, one
// knock after the other was closed on: it connects, sends the frame and reads. It ends with 0 when
// it was closed on unheard each time, 2 when it got an answer, 1 when it could not connect.
inline pid_t LokalKlopfen(const std::string& pfad, const std::string& rahmen, int mal = 1) {
    const pid_t kind = fork();
    if (kind != 0) return kind;
    for (int i = 0; i < mal; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", pfad.c_str());
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(1);
        // The other side may close on us before the bytes go out: that is no failure.
        (void)!send(fd, rahmen.data(), rahmen.size(), MSG_NOSIGNAL);
        char c;
        if (read(fd, &c, 1) > 0) _exit(2);
        close(fd);
    }
    _exit(0);
}

// How the knocking process ended (its exit code; -1 when it did not exit).
inline int KlopfenErgebnis(pid_t kind) {
    int status = 0;
    if (!Pumpen([&] { return waitpid(kind, &status, WNOHANG) == kind; })) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TKvOnlineBasis : public ::testing::Test {
  protected:
    void SetUp() override {
        KvTestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        Ordner = TestHeimAnlegen("kvonline_");
        common::ProgrammDateiSetzen(KVONLINE_PROGRAMM);
        Boxen = std::make_shared<platform::ScriptedMessageBoxes>();
        platform::setMessageBoxHandler(Boxen);
    }
    void TearDown() override {
        P.reset();
        platform::ProcessMessages();
        std::filesystem::current_path(Arbeitsordner);
        platform::setMessageBoxHandler(nullptr);
        unsetenv("DUZO_LINK_TOKEN");
        common::AnwendungsDatenZuruecksetzen();
        common::ProgrammDateiSetzen("");
        std::error_code ec;
        std::filesystem::remove_all(Ordner, ec);
    }
    // The program as main() builds it with this command line.
    void Starten(std::vector<std::string> parameter = {}) {
        OhneInternet(Daten());
        ASSERT_EQ(Einzelstart.EinzelstartPruefen(common::ProgrammDatei()),
                  kvonline::shell::TEinzelstart::Weiter);
        P = std::make_unique<kvonline::shell::TkvOnlineProgramm>();
        kvonline::shell::ProgrammAufbauen(*P, std::move(parameter), &Einzelstart);
        P->Fenster->show();
    }
    bool Geschlossen() { return P && P->Form->SchliessenFertig && !P->Fenster->isVisible(); }
    void WerteSetzen(const std::string& sektion, const std::string& key, const std::string& wert) {
        std::filesystem::create_directories(Daten());
        common::TMeinIniFile w(Daten() + "werte.txt");
        w.WriteString(sektion, key, wert);
        w.UpdateFile();
    }
    std::string Daten() { return common::AnwendungsDatenVerzeichnis(); }
    bool BoxGezeigt(const std::string& teil) {
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path Arbeitsordner;
    std::string Ordner;
    std::shared_ptr<platform::ScriptedMessageBoxes> Boxen;
    kvonline::shell::TNichtDoppeltStarten Einzelstart;
    std::unique_ptr<kvonline::shell::TkvOnlineProgramm> P;
};

// The client started beside a stand-in game program that links with the token it was given.
class TKvOnlineMitDuzo : public TKvOnlineBasis {
  protected:
    void TearDown() override {
        platform::setClockForTests(nullptr, nullptr);
        TKvOnlineBasis::TearDown();
    }
    // A stand-in game program in the data folder: it notes its token and its command line.
    std::string StandInAnlegen() {
        std::filesystem::create_directories(Daten());
        const std::string notiz = Ordner + "gestartet.txt";
        {
            std::ofstream s(Daten() + "duzo");
            s << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$DUZO_LINK_TOKEN\" \"$1\" > '" << notiz << ".tmp' && mv '"
              << notiz << ".tmp' '" << notiz << "'\n";
        }
        std::filesystem::permissions(Daten() + "duzo", std::filesystem::perms::owner_all);
        common::TMeinIniFile werte(Daten() + "werte.txt");
        werte.WriteString("VERBINDUNG", "BASISPORT", "0");
        werte.UpdateFile();
        return notiz;
    }
    // Starts with the stand-in, which links with the token it was given.
    void MitStandInVerbinden() {
        const std::string notiz = StandInAnlegen();
        Starten();
        ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(notiz); }));
        std::ifstream in(notiz);
        std::getline(in, Token);
        std::getline(in, Parameter);
        Duzo.TcpVerbinden(std::stoi(P->Form->DuzoLinkPort));
        ASSERT_TRUE(Pumpen([&] { return Duzo.Verbunden; }));
        Duzo.Senden(250, "LINKTOKEN&" + Token);
        Duzo.Senden(250, "myHandle&" + std::to_string(getpid() * 256LL + 7));
        ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(238, "") != nullptr; }));
    }
    TDuzoStandIn Duzo;
    std::string Token, Parameter;
};
