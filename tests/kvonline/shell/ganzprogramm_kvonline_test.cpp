// The two real programs on one machine, each with the temporary home: the online client, built as
// its main() builds it, starts the game program from the folder above its own; they link with the
// one-time token, greet, keep the link alive, and when one ends the other follows.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>

#include "common/meininifile.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"

using namespace kvonline::shell;

namespace {

bool ProzessLebt(long long pid) {
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string zeile;
    if (!std::getline(stat, zeile)) return false;
    const auto klammer = zeile.rfind(')');
    return klammer != std::string::npos && klammer + 2 < zeile.size() && zeile[klammer + 2] != 'Z';
}

class GanzprogrammKvOnline : public TKvOnlineBasis {
  protected:
    void TearDown() override {
        // The game program this test started, when it did not end by itself.
        if (P && ProzessLebt(P->Form->DuzoPid)) kill(static_cast<pid_t>(P->Form->DuzoPid), SIGKILL);
        TKvOnlineBasis::TearDown();
    }
    void StartenUndVerbinden(bool lokal = false) {
        std::filesystem::create_directories(Daten());
        common::TMeinIniFile werte(Daten() + "werte.txt");
        werte.WriteString("VERBINDUNG", "BASISPORT", "0");
        werte.WriteBool("Einstellungen", "kvZavudoRude_WM", lokal);
        werte.UpdateFile();
        Starten();
        TkvOnlineForm& f = *P->Form;
        EXPECT_EQ(f.DuzoOrdner, std::filesystem::path(DUZO_PROGRAMM).parent_path().string() + "/");
        // The game program connects, shows the token, greets and reports its folder and build.
        ASSERT_TRUE(
            Pumpen([&] { return f.DuzoBegruesst && !f.DuzoVersion.empty() && f.ZugriffstestGelaufen; }));
        EXPECT_GT(f.DuzoPid, 0);
        EXPECT_TRUE(f.DuzoVerbunden);
        EXPECT_EQ(f.Abgewiesen, 0);
    }
};

}  // namespace

TEST_F(GanzprogrammKvOnline, TheClientStartsTheGameTheyLinkKeepItAliveAndTheClientEndsInOrder) {
    StartenUndVerbinden();
    TkvOnlineForm& f = *P->Form;
    EXPECT_EQ(KvDateiLesen(Daten() + "werte.old"), KvDateiLesen(Daten() + "werte.txt"));
    // The keep-alive: the game echoes the tick.
    f.PingTimer.SetInterval(1u << 30);
    f.PingTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPingStart == 0 && f.DuzoPing != kKeinPing; }));
    EXPECT_TRUE(f.IstDuzoVerbindungOK());
    // The user ends the client ("Beenden"): it closes in its passes, the link first. (The game
    // program was told by command 238 whether to close with it; what it does is its own affair.)
    P->Fenster->findChild<QAction*>("Schliessen1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("FormCloseQuery s=3"), std::string::npos);
}

TEST_F(GanzprogrammKvOnline, WhenTheGameEndsTheClientCloses) {
    StartenUndVerbinden();
    kill(static_cast<pid_t>(P->Form->DuzoPid), SIGTERM);
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    EXPECT_NE(P->Form->Protokoll.ProtokollSpeicher.find("Tavolina!! Socket geschlossen"), std::string::npos);
}

TEST_F(GanzprogrammKvOnline, OverTheLocalSocketTheProgramsFindEachOtherAndRefuseOthers) {
    StartenUndVerbinden(true);
    TkvOnlineForm& f = *P->Form;
    EXPECT_FALSE(f.DuzoTcpVerbindung);
    EXPECT_TRUE(f.WMVerbindungAktiv);
    EXPECT_EQ(f.DuzoFensterHandle / 256, f.DuzoPid);
    // Another process of this user at the client's local socket is closed on, unheard.
    const std::string pfad = platform::LocalServer::PathFor(f.Handle);
    const pid_t kind = fork();
    if (kind == 0) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", pfad.c_str());
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) _exit(1);
        const std::string rahmen = common::OnlineRahmen(250, "UPDATEN CLOSE");
        // The client may close on us before the bytes go out: that is no failure.
        (void)!send(fd, rahmen.data(), rahmen.size(), MSG_NOSIGNAL);
        char c;
        // The client closes on us: read ends.
        _exit(read(fd, &c, 1) <= 0 ? 0 : 2);
    }
    ASSERT_TRUE(Pumpen([&] { return f.Abgewiesen == 1; }));
    int status = 0;
    ASSERT_TRUE(Pumpen([&] { return waitpid(kind, &status, WNOHANG) == kind; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(P->Fenster->isVisible());
    // The keep-alive crosses the local socket too.
    f.PingTimer.SetInterval(1u << 30);
    f.PingTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPingStart == 0 && f.DuzoPing != kKeinPing; }));
}
