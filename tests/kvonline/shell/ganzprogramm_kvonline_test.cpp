// The two real programs on one machine, each with the temporary home: the online client, built as
// its main() builds it, starts the game program from the folder above its own; they link with the
// one-time token, greet, keep the link alive, and when one ends the other follows. Both carry the
// build's version, and each end of the local socket refuses a stranger.
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/types.h>
#include <unistd.h>

#include <QAction>
#include <QPushButton>

#include "common/klversioninfo.h"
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
    // `bleiben`: the game program is told to stay when the client ends.
    void StartenUndVerbinden(bool lokal = false, bool bleiben = false) {
        std::filesystem::create_directories(Daten());
        common::TMeinIniFile werte(Daten() + "werte.txt");
        werte.WriteString("VERBINDUNG", "BASISPORT", "0");
        werte.WriteBool("Einstellungen", "kvZavudoRude_WM", lokal);
        if (bleiben) werte.WriteBool("Einstellungen", "TavolinaSchliessen", false);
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
    const pid_t kind =
        LokalKlopfen(platform::LocalServer::PathFor(f.Handle), common::OnlineRahmen(250, "UPDATEN CLOSE"));
    ASSERT_TRUE(Pumpen([&] { return f.Abgewiesen == 1; }));
    EXPECT_EQ(KlopfenErgebnis(kind), 0);
    EXPECT_TRUE(P->Fenster->isVisible());
    // The keep-alive crosses the local socket too.
    f.PingTimer.SetInterval(1u << 30);
    f.PingTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPingStart == 0 && f.DuzoPing != kKeinPing; }));
}

// Both programs take their version from the build: the client's build number is the real one for
// the game program, the peers and the build checks, and "Anmelden" asks for no reinstallation.
TEST_F(GanzprogrammKvOnline, BothProgramsCarryTheBuildsVersionAndTheLogInAsksForNoReinstallation) {
    StartenUndVerbinden();
    TkvOnlineForm& f = *P->Form;
    EXPECT_EQ(f.ProgrammVersion, common::BuildVersion());
    EXPECT_EQ(f.DuzoVersion, f.ProgrammVersion);
    EXPECT_EQ(std::to_string(f.EigenerBuild), f.ProgrammVersion.substr(f.ProgrammVersion.rfind('.') + 1));
    EXPECT_GT(f.EigenerBuild, 1);
    EXPECT_EQ(f.NetzAnbindung.EigeneBuildNummer(), f.EigenerBuild);
    EXPECT_EQ(f.Werte->ReadString("Version", "Nr", ""), f.ProgrammVersion);
    Boxen->shown.clear();
    P->Fenster->findChild<QPushButton*>("anmeld")->click();
    for (int i = 0; i < 20; ++i) kvonline::test::Drehen();
    EXPECT_FALSE(f.BuildsVerschieden);
    EXPECT_FALSE(BoxGezeigt("neu installieren"));
}

// The game program's end of the local socket: once the client's link dropped, a process of the
// same user that knocks is refused and never answered, however often it tries.
TEST_F(GanzprogrammKvOnline, TheGameRefusesAProcessThatKnocksOnItsLocalSocketAfterTheLinkDropped) {
    StartenUndVerbinden(true, true);
    TkvOnlineForm& f = *P->Form;
    const platform::HWND spiel = f.DuzoFensterHandle;
    const long long pid = f.DuzoPid;
    ASSERT_EQ(spiel / 256, pid);
    P->Fenster->findChild<QAction*>("Schliessen1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    P.reset();
    platform::ProcessMessages();
    ASSERT_TRUE(ProzessLebt(pid));
    // Each knock waits until it is closed on, so the game has long seen the link drop by the last;
    // the keep-alive word would be answered by a game that took it.
    const pid_t kind =
        LokalKlopfen(platform::LocalServer::PathFor(spiel), common::OnlineRahmen(249, "KVPING&5"), 10);
    EXPECT_EQ(KlopfenErgebnis(kind), 0);
    EXPECT_TRUE(ProzessLebt(pid));
    kill(static_cast<pid_t>(pid), SIGKILL);
}
