// The game program and a stand-in online client on one machine, linked as the two programs link:
// the online client starts the game (TCP or the local socket named after its window), or the
// game starts the online client (TCP, with a one-time token in the started program's
// environment). Each side greets, a command and an info-channel text cross, a foreign process
// is refused, and the link ends in order from either side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "duzo/network/onlinelink.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/programmnetzdienste.h"
#include "platform/sockets.h"
#include "tests/duzo/network/onlineclient_standin.h"
#include "tests/duzo/shell/ganzprogramm_onlinelink_testhilfe.h"

namespace {

// Whether Qt's network library is mapped into this process.
bool NetzbibliothekGeladen() {
    std::ifstream karten("/proc/self/maps");
    std::string zeile;
    while (std::getline(karten, zeile))
        if (zeile.find("libQt6Network") != std::string::npos) return true;
    return false;
}

class GanzprogrammOnlineLink : public TGanzprogrammOnlineBasis {
  protected:
    // A process of the same user but not the partner knocks at the game's local socket; true when
    // it could connect and the game then closed on it. The game may close before the frame is
    // written, so a write the closed line refuses counts as closed too. The loop runs meanwhile.
    bool FremderProzessKlopft(const std::string& pfad) {
        const pid_t kind = fork();
        if (kind == 0) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            std::snprintf(a.sun_path, sizeof a.sun_path, "%s", pfad.c_str());
            if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(1);
            const char rahmen[] = "249010:KVPING&666";
            if (send(fd, rahmen, sizeof rahmen - 1, MSG_NOSIGNAL) < 0) _exit(errno == EPIPE ? 0 : 1);
            char c;
            // The game closes on us: read ends.
            _exit(read(fd, &c, 1) <= 0 ? 0 : 2);
        }
        int status = 0;
        if (!Pumpen([&] { return waitpid(kind, &status, WNOHANG) == kind; })) {
            kill(kind, SIGKILL);
            waitpid(kind, &status, 0);
            return false;
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

// The online client listens and starts the game with "/PORT:"; the game connects at the end of
// its start (command 8), shows the token first, and greets.
TEST_F(GanzprogrammOnlineLink, StartedByTheOnlineClientOverTcp) {
    const int port = Client.TcpLauschen();
    ASSERT_GT(port, 0);
    setenv(duzo::network::kLinkTokenVariable, "0123456789abcdef", 1);
    MitKommandozeileStarten("/PORT:" + std::to_string(port) + "/ADDR:127.0.0.1/USER:");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "myHandle&") != nullptr; }));
    // No program the game starts inherits the token.
    EXPECT_EQ(std::getenv(duzo::network::kLinkTokenVariable), nullptr);
    ASSERT_GE(Client.Empfangen.size(), 2u);
    EXPECT_EQ(Client.Empfangen[0].befehl, 250);
    EXPECT_EQ(Client.Empfangen[0].text, "LINKTOKEN&0123456789abcdef");
    EXPECT_EQ(Client.Gefunden(250, "myHandle&")->text, "myHandle&" + Handle());
    EXPECT_TRUE(P->Form->Netz.IstOnlineVerbunden());
    EXPECT_EQ(P->Form->OptionenIni->ReadString("kvOnline", "Port", ""), std::to_string(port));

    // The online client's greeting: the game answers with its own and its info channel.
    Client.Senden(223, "Hello Duzo, hier ist kvOnline");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(254, "UserNummer=") != nullptr; }));
    EXPECT_NE(Client.Gefunden(224, "Hello kvOnline!!, hier ist "), nullptr);
    Client.Senden(249, "KVPING&777");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "KVPONG&777") != nullptr; }));

    // The online client ends: the game notes it and shows its window.
    P->Fenster->hide();
    Client.Leitung->Close();
    ASSERT_TRUE(Pumpen([&] { return !P->Form->Netz.IstOnlineVerbunden(); }));
    ASSERT_TRUE(
        Pumpen([&] { return P->Form->SchliessenProto.find("kvOnlineSocketClosed") != std::string::npos; }));
    EXPECT_TRUE(P->Fenster->isVisible());
    EXPECT_EQ(Link().SockEdit, "58");
}

// The online client tells the game on linking whether it is to close with the client (command
// 238); the game answers by showing itself. When the client then ends, a game asked to follows
// (its close trail names why), any other only comes back on the screen.
TEST_F(GanzprogrammOnlineLink, TheGameClosesWithTheOnlineClientOnlyWhenAskedTo) {
    for (const bool schliessen : {false, true}) {
        SCOPED_TRACE(schliessen);
        Client = TOnlineClientStandIn();
        UeberTcpVerbinden();
        Client.Senden(223, "Hello Duzo");
        Client.Senden(238, schliessen ? "1" : "0");
        ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "TAVOLINA.SHOW") != nullptr; }));
        P->Fenster->hide();
        Client.Leitung->Close();
        ASSERT_TRUE(Pumpen(
            [&] { return P->Form->SchliessenProto.find("kvOnlineSocketClosed") != std::string::npos; }));
        const std::string& trail = P->Form->SchliessenProto;
        if (schliessen) {
            ASSERT_TRUE(Pumpen([&] { return trail.find("TavolinaForm.Close") != std::string::npos; }));
            EXPECT_LT(trail.find("kvOnlineSchliesstDuzo"), trail.find("TavolinaForm.Close"));
            // The close itself is queued behind the command that noted it.
            EXPECT_TRUE(Pumpen([&] { return !P->Fenster->isVisible(); }));
        } else {
            EXPECT_TRUE(P->Fenster->isVisible());
            EXPECT_EQ(trail.find("kvOnlineSchliesstDuzo"), std::string::npos);
            EXPECT_FALSE(P->Form->SchliessenLaeuft);
        }
    }
}

// The game starts the online client: it listens on 127.0.0.1 (here a port the system picks) and
// hands the started program a token in its environment; a connection without it is refused.
TEST_F(GanzprogrammOnlineLink, StartingTheOnlineClientOverTcpTakesOnlyTheStartedProgram) {
    P->Form->OptionenIni->WriteString("kvOnline", "proto", "Y");
    common::TMeinIniFile werte(common::WerteDateiPfad());
    werte.WriteString("VERBINDUNG", "BASISPORT", "0");
    werte.UpdateFile();
    // The online client's program: it notes what it was given.
    const std::string datei = EditionsText(P->Form->Edition.Edition, 14);
    const std::string notiz = Ordner.Name() + "gestartet.txt";
    std::filesystem::create_directories(common::ProgrammOrdner() + "kvOnline");
    const std::string programm = common::ProgrammOrdner() + "kvOnline/" + datei;
    {
        std::ofstream s(programm);
        s << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$" << duzo::network::kLinkTokenVariable << "\" \"$1\" > '"
          << notiz << ".tmp' && mv '" << notiz << ".tmp' '" << notiz << "'\n";
    }
    std::filesystem::permissions(programm, std::filesystem::perms::owner_all);

    P->Form->BefehlPosten(HWM_ONLINECLIENTSTARTEN, 0);
    ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(notiz); }));
    std::ifstream in(notiz);
    std::string token, parameter;
    std::getline(in, token);
    std::getline(in, parameter);
    const int port = Link().ListenPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(parameter, "/PORT:" + std::to_string(port) + "/ADDR:127.0.0.1/USER:");
    ASSERT_EQ(token.size(), 32u);

    // Another program on this machine: no token, then a wrong one. Both are closed on.
    TOnlineClientStandIn fremd, falsch;
    fremd.TcpVerbinden(port);
    ASSERT_TRUE(Pumpen([&] { return fremd.Verbunden; }));
    fremd.Senden(249, "KVPING&1");
    falsch.TcpVerbinden(port);
    ASSERT_TRUE(Pumpen([&] { return falsch.Verbunden; }));
    falsch.Senden(249, "LINKTOKEN&" + std::string(32, '0'));
    ASSERT_TRUE(Pumpen([&] { return fremd.Geschlossen && falsch.Geschlossen; }));
    EXPECT_EQ(Link().Abgewiesen, 2);
    EXPECT_FALSE(P->Form->Netz.IstOnlineVerbunden());
    EXPECT_TRUE(fremd.Empfangen.empty());

    // The started program shows its token: the game greets it and listens no more.
    Client.TcpVerbinden(port);
    ASSERT_TRUE(Pumpen([&] { return Client.Verbunden; }));
    Client.Senden(249, "LINKTOKEN&" + token);
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(224, "Hello kvOnline!!") != nullptr; }));
    EXPECT_TRUE(P->Form->Netz.IstOnlineVerbunden());
    EXPECT_EQ(Link().ListenPort(), 0);
    P->Form->Netz.InfoKanalSenden("Testtisch bereit", 77);
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(254, "Testtisch bereit") != nullptr; }));
    // The protocol log keeps both directions, the token masked.
    const std::string log = DateiLesen(std::filesystem::current_path().string() + "/kvOnline.txt");
    EXPECT_NE(log.find("OUT:254 [Testtisch bereit]"), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);

    // The game ends: the online client sees the link close.
    P->Fenster->close();
    ASSERT_TRUE(Pumpen([&] { return Client.Geschlossen; }));
}

// The online client starts the game with "/WMC:" + its window: the link runs on the local socket
// named after each main window; a process that is neither partner is refused.
TEST_F(GanzprogrammOnlineLink, StartedByTheOnlineClientOverTheLocalSocket) {
    const platform::HWND clientFenster = static_cast<platform::HWND>(getpid()) * 256 + 250;
    ASSERT_TRUE(Client.LokalLauschen(clientFenster));
    MitKommandozeileStarten("/WMC:" + std::to_string(clientFenster) + "/USER:");
    // The greeting by the window search at start.
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "TAVOLINA APPNAME&") != nullptr; }));
    EXPECT_EQ(Client.Gefunden(250, "TAVOLINA APPNAME&")->text,
              "TAVOLINA APPNAME&" + Handle() + "&" + common::ProgrammDatei());
    Client.Senden(249, "KVONLINE APPNAME&" + std::to_string(clientFenster) + "&" + common::ProgrammOrdner() +
                           "kvOnline/kvOnline");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "TAVOLINAHANDLE&") != nullptr; }));
    EXPECT_FALSE(Link().OnlineTransportTcp);
    Client.Senden(249, "WM COPYDATA INIT");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "myHandle&") != nullptr; }));
    Client.Senden(249, "WM KVONLINE HANDLE&" + std::to_string(clientFenster));
    Client.Senden(223, "Hello Duzo");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(254, "UserNummer=") != nullptr; }));
    EXPECT_TRUE(P->Form->Netz.IstOnlineVerbunden());
    // Neither the start nor the local link needs the network library: it is not even loaded (the
    // test runner starts each test in a process of its own).
    EXPECT_FALSE(NetzbibliothekGeladen());

    // Another process of this user at the game's local socket is closed on, unheard.
    const std::size_t vorher = Client.Empfangen.size();
    EXPECT_TRUE(FremderProzessKlopft(platform::LocalServer::PathFor(P->Form->Handle)));
    ASSERT_TRUE(Pumpen([&] { return Link().Abgewiesen == 1; }));
    EXPECT_EQ(Client.Gefunden(250, "KVPONG&666"), nullptr);
    EXPECT_TRUE(P->Form->Netz.IstOnlineVerbunden());
    Client.Senden(249, "KVPING&5");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "KVPONG&5") != nullptr; }));
    EXPECT_GT(Client.Empfangen.size(), vorher);

    // The game ends: its last word, then the line closes.
    P->Fenster->close();
    ASSERT_TRUE(Pumpen([&] { return Client.Geschlossen; }));
    EXPECT_NE(Client.Gefunden(250, "WM_COPYDATA CLOSE"), nullptr);
}

// Started by hand, before any online client came: a process of this user that knocks at the game's
// local socket is closed on, unheard; the game takes no link from it.
TEST_F(GanzprogrammOnlineLink, BeforeAnyPartnerCameTheGameRefusesAProcessThatKnocksOnItsLocalSocket) {
    const std::string pfad = platform::LocalServer::PathFor(P->Form->Handle);
    ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(pfad); }));
    EXPECT_TRUE(FremderProzessKlopft(pfad));
    ASSERT_TRUE(Pumpen([&] { return Link().Abgewiesen == 1; }));
    EXPECT_FALSE(P->Form->Netz.IstOnlineVerbunden());
}

#ifdef KVONLINE_PROGRAMM
// The menu "Online jassen" starts the real online client from the program's folder: it shows the
// token it was given, the two programs greet each other, and when the game ends the client follows.
TEST_F(GanzprogrammOnlineLink, TheMenuStartsTheRealOnlineClientAndItFollowsTheGamesEnd) {
    P->Form->OptionenIni->WriteString("kvOnline", "proto", "Y");
    common::TMeinIniFile werte(common::WerteDateiPfad());
    werte.WriteString("VERBINDUNG", "BASISPORT", "0");
    werte.UpdateFile();
    std::filesystem::create_directories(common::ProgrammOrdner() + "kvOnline");
    std::filesystem::create_symlink(KVONLINE_PROGRAMM, common::ProgrammOrdner() + "kvOnline/kvOnline");
    P->TischFenster->MenuBefehl("ZavudorudeenkvOnline1");
    const std::string log = std::filesystem::current_path().string() + "/kvOnline.txt";
    // The client's greeting arrives after its token; the game answers it.
    ASSERT_TRUE(Pumpen([&] {
        return P->Form->Netz.IstOnlineVerbunden() &&
               DateiLesen(log).find("IN:223 [Hello Tavolina!!]") != std::string::npos;
    }));
    EXPECT_GT(Link().GestartetePid, 0);
    EXPECT_EQ(Link().Abgewiesen, 0);
    const std::string stat = "/proc/" + std::to_string(Link().GestartetePid) + "/stat";
    // Gone, or ended and not yet collected by its new parent.
    const auto beendet = [&] {
        std::string zeile;
        std::ifstream ein(stat);
        if (!std::getline(ein, zeile)) return true;
        const auto k = zeile.rfind(')');
        return k != std::string::npos && k + 2 < zeile.size() && zeile[k + 2] == 'Z';
    };
    EXPECT_FALSE(beendet());
    // The game ends; the client's link closes and the client ends too.
    P->Fenster->close();
    ASSERT_TRUE(Pumpen(beendet));
}
#endif

}  // namespace
