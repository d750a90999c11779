#include "duzo/shell/nichtdoppeltstarten.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/kommandozeile.h"
#include "platform/messages.h"
#include "tests/duzo/shell/programm_testhilfe.h"

using namespace common;
using namespace platform;
using namespace duzo;
using namespace duzo::shell;

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

// A private data folder and runtime folder for each test.
class Einzelstart : public ::testing::Test {
  protected:
    void SetUp() override {
        ProgrammUmgebungSetzen(Ordner);
        std::filesystem::create_directories(AnwendungsDatenVerzeichnis());
    }
    void TearDown() override {
        for (pid_t p : Prozesse) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        AnwendungsDatenZuruecksetzen();
    }

    std::string Mh2() { return AnwendungsDatenVerzeichnis() + "mh2.dat"; }
    std::int64_t Mh2Handle() { return TMeinIniFile(Mh2()).ReadInteger("MyHa", "Handle", 0); }

#ifdef DUZO_PROGRAMM
    // `fehlerAusgabe`: a file that takes the program's standard error.
    pid_t Starten(const std::vector<std::string>& parameter = {}, const std::string& fehlerAusgabe = "") {
        std::vector<std::string> args{DUZO_PROGRAMM};
        args.insert(args.end(), parameter.begin(), parameter.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        if (!fehlerAusgabe.empty())
            posix_spawn_file_actions_addopen(&aktionen, 2, fehlerAusgabe.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, DUZO_PROGRAMM, &aktionen, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&aktionen);
        Prozesse.push_back(pid);
        return pid;
    }
#endif

    // Waits for the condition of another process; that process runs on its own clock. The limit
    // only guards against a hang: a started program may take long on a busy machine.
    template <class F>
    bool Warten(F bedingung, std::chrono::milliseconds grenze = std::chrono::minutes(5)) {
        auto ende = Uhr::now() + grenze;
        while (Uhr::now() < ende) {
            if (bedingung()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return bedingung();
    }

    // The exit code, or -1 when the process did not end in time.
    int Ende(pid_t pid, std::chrono::milliseconds grenze) {
        int status = 0;
        bool fertig = Warten([&] { return waitpid(pid, &status, WNOHANG) == pid; }, grenze);
        if (!fertig) return -1;
        std::erase(Prozesse, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

    bool LaeuftNoch(pid_t pid) {
        return waitpid(pid, nullptr, WNOHANG) == 0;
    }

    TTempOrdner Ordner;
    std::vector<pid_t> Prozesse;
};

}  // namespace

TEST(MutexName, MD5OfTheUserAndTheDataFolder) {
    const std::string a = TNichtDoppeltStarten::MutexName("/home/beat/.local/share/Zavudorude/");
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(a, TNichtDoppeltStarten::MutexName("/home/beat/.local/share/Zavudorude/"));
    EXPECT_NE(a, TNichtDoppeltStarten::MutexName("/home/beat/.local/share/Zavudorude/users/Anna/"));
}

// Four programs of one machine at one table: each started with a user of its own has a folder
// of its own and goes on; within one folder a second start is refused, whatever program file.
TEST_F(Einzelstart, EachUserFolderHasItsOwnGuard) {
    TKommandozeile normal;
    TNichtDoppeltStarten guards[4], zweiter;
    const char* namen[4] = {"", "Anna", "Res", "Vreni"};
    const auto benutzer = [](const char* name) {
        OnlineBenutzerSetzen(name);
        DatenVerzeichnisVergessen();
    };
    for (int i = 0; i < 4; ++i) {
        benutzer(namen[i]);
        std::filesystem::create_directories(AnwendungsDatenVerzeichnis());
        EXPECT_EQ(guards[i].EinzelstartPruefen(normal, "/opt/duzo/duzo"), TEinzelstart::Weiter) << namen[i];
        guards[i].FensterHandleMerken(100 + i);
    }
    benutzer("Res");
    EXPECT_EQ(zweiter.EinzelstartPruefen(normal, "/opt/andere/duzo"), TEinzelstart::KeinFenster);
    // Each folder keeps its own window for "bring the first to the front".
    benutzer("Anna");
    EXPECT_EQ(Mh2Handle(), 101);
    benutzer("");
    EXPECT_EQ(Mh2Handle(), 100);
}

TEST_F(Einzelstart, SecondGuardInTheSameFolderIsRefusedAStartByTheOnlineClientIsNot) {
    TKommandozeile normal, online({"/PORT:4711/ADDR:127.0.0.1/USER:"});
    TNichtDoppeltStarten erste, zweite, dritte, anderesProgramm;
    EXPECT_EQ(erste.EinzelstartPruefen(normal, "/opt/duzo/duzo"), TEinzelstart::Weiter);
    EXPECT_TRUE(erste.MutexGehalten());
    // No window recorded yet: nothing to show, the second start ends.
    EXPECT_EQ(zweite.EinzelstartPruefen(normal, "/OPT/DUZO/duzo"), TEinzelstart::KeinFenster);
    EXPECT_EQ(anderesProgramm.EinzelstartPruefen(normal, "/opt/duzo2/duzo"), TEinzelstart::KeinFenster);
    EXPECT_EQ(dritte.EinzelstartPruefen(online, "/opt/duzo/duzo"), TEinzelstart::Weiter);
    EXPECT_FALSE(dritte.MutexGehalten());
    dritte.FensterHandleMerken(777);
    EXPECT_FALSE(std::filesystem::exists(Mh2()));

    erste.FensterHandleMerken(12345);
    EXPECT_EQ(Mh2Handle(), 12345);
    // Released for the online client: the handle goes, and a new start is no longer refused.
    erste.EinzelstartFreigeben();
    EXPECT_EQ(Mh2Handle(), 0);
    EXPECT_EQ(zweite.EinzelstartPruefen(normal, "/opt/duzo/duzo"), TEinzelstart::Weiter);
    zweite.FensterHandleMerken(5);
    zweite.FensterHandleDateiLoeschen();
    EXPECT_FALSE(std::filesystem::exists(Mh2()));
}

TEST_F(Einzelstart, AnEntryThatNamesNoWindowIsRemovedAndTheSecondStartEnds) {
    TKommandozeile normal;
    TNichtDoppeltStarten erste;
    ASSERT_EQ(erste.EinzelstartPruefen(normal, "/opt/duzo/duzo"), TEinzelstart::Weiter);
    for (const char* eintrag : {"kaputt", "0", "-7", "99999999999999999999", ""}) {
        {
            TMeinIniFile mh2(Mh2());
            mh2.WriteString("MyHa", "Handle", eintrag);
        }
        TNichtDoppeltStarten zweite;
        EXPECT_EQ(zweite.EinzelstartPruefen(normal, "/opt/duzo/duzo"), TEinzelstart::KeinFenster) << eintrag;
        EXPECT_FALSE(TMeinIniFile(Mh2()).ValueExists("MyHa", "Handle")) << eintrag;
    }
}

TEST_F(Einzelstart, AFirstInstanceThatDoesNotAnswerHoldsTheSecondStartOnlyForItsAnswerTime) {
    // A window of this process whose GUI thread does not run its messages while the second start
    // waits; its channel would wait a minute for the answer, so only the second start's own bound
    // can end the wait early.
    std::atomic<bool> erreicht = false;
    platform::HWND stumm = platform::RegisterWindow([&](std::uint32_t, platform::WPARAM, platform::LPARAM) {
        erreicht = true;
        return 1;
    });
    platform::setRemoteWaitsForTests(60'000, 60'000);
    ASSERT_TRUE(platform::ExposeWindow(
        stumm, [](std::uint32_t, platform::WPARAM, platform::LPARAM) { return true; }));
    TNichtDoppeltStarten guard;
    guard.FensterHandleMerken(stumm);
    auto start = Uhr::now();
    EXPECT_EQ(guard.ErsteInstanzZeigen(), TEinzelstart::KeineAntwort);
    // Far below the channel's minute, whatever the machine's load.
    static_assert(TNichtDoppeltStarten::kAntwortZeitMs < 1000);
    EXPECT_LT(Uhr::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(Mh2Handle(), stumm);
    // The message reaches the window late, as a post would; then the channel is free to close.
    while (!erreicht) platform::ProcessMessages();
    platform::UnregisterWindow(stumm);
    platform::setRemoteWaitsForTests(0, 0);
}

#ifdef DUZO_PROGRAMM

TEST_F(Einzelstart, SecondProgramStartHandsOverToTheFirstAndEnds) {
    pid_t erste = Starten();
    ASSERT_TRUE(Warten([&] { return Mh2Handle() != 0; })) << "the first instance never recorded its window";
    const auto handle = Mh2Handle();
    EXPECT_EQ(handle / 256, erste);

    auto start = Uhr::now();
    pid_t zweite = Starten();
    EXPECT_EQ(Ende(zweite, std::chrono::minutes(5)), 0);
    std::cout << "second start ended after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start).count() << " ms\n";
    EXPECT_TRUE(LaeuftNoch(erste));
    EXPECT_EQ(Mh2Handle(), handle);

    // A start by the online client runs beside it and leaves mh2.dat alone.
    const std::string log = AnwendungsDatenVerzeichnis() + "kvLog.txt";
    pid_t online = Starten({"/PORT:4711/ADDR:127.0.0.1/USER:"});
    EXPECT_TRUE(Warten([&] {
        auto text = DateiLesen(log);
        return text.find("Von kvonline gestartet=1") != std::string::npos &&
               text.find("Form Create END") != std::string::npos;
    }));
    EXPECT_TRUE(LaeuftNoch(online));
    EXPECT_EQ(Mh2Handle(), handle);
}

TEST_F(Einzelstart, GuardThatCannotBeSetUpIsReportedInTheStartLog) {
    // A runtime folder that others may enter is not used: neither lock nor channel can be had.
    const std::string lauf = Ordner.Name() + "offen";
    std::filesystem::create_directories(lauf + "/duzo");
    chmod((lauf + "/duzo").c_str(), 0755);
    const std::string vorher = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", lauf.c_str(), 1);
    const pid_t p = Starten();
    setenv("XDG_RUNTIME_DIR", vorher.c_str(), 1);
    const std::string log = AnwendungsDatenVerzeichnis() + "kvLog.txt";
    ASSERT_TRUE(Warten([&] { return DateiLesen(log).find("Form Create END") != std::string::npos; }));
    const std::string text = DateiLesen(log);
    EXPECT_NE(text.find("Einzelstart-Sperre nicht verf"), std::string::npos) << text;
    EXPECT_NE(text.find("Einzelstart-Kanal nicht verf"), std::string::npos) << text;
    EXPECT_TRUE(LaeuftNoch(p));
}

TEST_F(Einzelstart, StaleHandleIsRemovedAndNothingIsShown) {
    pid_t erste = Starten();
    ASSERT_TRUE(Warten([&] { return Mh2Handle() != 0; }));
    // The recorded window belongs to a process that has ended.
    pid_t tot = fork();
    if (tot == 0) _exit(0);
    waitpid(tot, nullptr, 0);
    {
        TMeinIniFile mh2(Mh2());
        mh2.WriteString("MyHa", "Handle", std::to_string(static_cast<std::int64_t>(tot) * 256 + 1));
    }
    pid_t zweite = Starten();
    EXPECT_EQ(Ende(zweite, std::chrono::minutes(5)), 3);
    EXPECT_FALSE(TMeinIniFile(Mh2()).ValueExists("MyHa", "Handle"));
    EXPECT_TRUE(LaeuftNoch(erste));
}

TEST_F(Einzelstart, EndOfTheSessionClosesTheProgramWithoutQuestions) {
    pid_t pid = Starten();
    ASSERT_TRUE(Warten([&] { return Mh2Handle() != 0; }));
    kill(pid, SIGTERM);
    EXPECT_EQ(Ende(pid, std::chrono::minutes(5)), 0);
    EXPECT_FALSE(std::filesystem::exists(Mh2()));
    const std::string trail =
        TMeinIniFile(AnwendungsDatenVerzeichnis() + "optionen.txt").ReadString("Duzo", "Schliessen", "");
    EXPECT_EQ(trail.rfind("-=> WMQueryEndSession-", 0), 0u) << trail;
    EXPECT_NE(trail.find("-WindowsShutDown=1-"), std::string::npos);
    EXPECT_NE(trail.find("-FormCloseAbgeschlossen-Optionen.txtSchliessen"), std::string::npos);
}

TEST_F(Einzelstart, ABoxAtStartEndsOnSigtermAndASecondStartSaysWhy) {
    // optionen.txt cannot be read: the start stops in a box that waits as on a display.
    std::filesystem::create_directories(AnwendungsDatenVerzeichnis() + "optionen.txt/x");
    setenv("DUZO_BOXEN_OFFSCREEN", "1", 1);
    const pid_t erste = Starten();
    unsetenv("DUZO_BOXEN_OFFSCREEN");
    const std::string log = AnwendungsDatenVerzeichnis() + "kvLog.txt";
    ASSERT_TRUE(Warten([&] {
        return DateiLesen(log).find("Zugriffstest optionen vazhl") != std::string::npos;
    })) << DateiLesen(log);

    const std::string fehler = Ordner.Name() + "zweite.txt";
    const pid_t zweite = Starten({}, fehler);
    EXPECT_EQ(Ende(zweite, std::chrono::minutes(5)), 3);
    EXPECT_NE(DateiLesen(fehler).find("Tavolina!! läuft bereits, zeigt aber noch kein Fenster."),
              std::string::npos)
        << DateiLesen(fehler);
    EXPECT_TRUE(LaeuftNoch(erste));
    EXPECT_EQ(DateiLesen(log).find("Form Create END"), std::string::npos);  // still in the box

    kill(erste, SIGTERM);
    EXPECT_EQ(Ende(erste, std::chrono::minutes(5)), 0);
    EXPECT_NE(DateiLesen(log).find("Form Create END"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Mh2()));
}

TEST_F(Einzelstart, ACardSetOfTheWrongSizeWaitsInABoxThatSigtermCloses) {
    const std::string bild = Ordner.Name() + "klein.png";
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(QString::fromStdString(bild), "PNG"));
    {
        TMeinIniFile optionen(AnwendungsDatenVerzeichnis() + "optionen.txt");
        optionen.WriteString("Allgemein", "FrzSet", bild);
        optionen.WriteInteger("Kartensatz", "Nummer", 1);
    }
    setenv("DUZO_BOXEN_OFFSCREEN", "1", 1);
    const pid_t pid = Starten();
    unsetenv("DUZO_BOXEN_OFFSCREEN");
    ASSERT_TRUE(Warten([&] { return Mh2Handle() != 0; }));
    kill(pid, SIGTERM);
    EXPECT_EQ(Ende(pid, std::chrono::minutes(5)), 0);
    EXPECT_FALSE(std::filesystem::exists(Mh2()));
}

#endif
