// The two real programs on one machine, each with the temporary home: the online client, built as
// its main() builds it, starts the game program from the folder above its own; they link with the
// one-time token, greet, keep the link alive, and when one ends the other follows.
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/types.h>
#include <unistd.h>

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
    void StartenUndVerbinden() {
        std::filesystem::create_directories(Daten());
        common::TMeinIniFile werte(Daten() + "werte.txt");
        werte.WriteString("VERBINDUNG", "BASISPORT", "0");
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

TEST_F(GanzprogrammKvOnline, TheClientStartsTheGameTheyLinkAndTheGameFollowsTheClientsEnd) {
    StartenUndVerbinden();
    TkvOnlineForm& f = *P->Form;
    EXPECT_EQ(KvDateiLesen(Daten() + "werte.old"), KvDateiLesen(Daten() + "werte.txt"));
    // The keep-alive: the game echoes the tick.
    f.PingTimer.SetInterval(1u << 30);
    f.PingTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPingStart == 0 && f.DuzoPing != kKeinPing; }));
    EXPECT_TRUE(f.IstDuzoVerbindungOK());
    // The user ends the client ("Beenden"): the game program was told to close with it.
    P->Fenster->MenuEintrag("Schliessen1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    const long long duzo = f.DuzoPid;
    EXPECT_TRUE(Pumpen([&] { return !ProzessLebt(duzo); }));
}

TEST_F(GanzprogrammKvOnline, WhenTheGameEndsTheClientCloses) {
    StartenUndVerbinden();
    kill(static_cast<pid_t>(P->Form->DuzoPid), SIGTERM);
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    EXPECT_NE(P->Form->Protokoll.ProtokollSpeicher.find("Tavolina!! Socket geschlossen"), std::string::npos);
}
