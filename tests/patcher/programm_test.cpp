/*
 * Runs the installer as a separate process and judges it by exit status, output and the files it
 * leaves; built only when PATCHER_PROGRAMM gives its path as a string literal. Starten runs it
 * through a shell to its end and collects the output, while ImHintergrund returns its process
 * number at once so that it can be killed midway. Each test sets its own temporary folder as HOME,
 * with the data folder below it, so that runs within one test find the same stored state.
 */
#ifdef PATCHER_PROGRAMM
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/patcher/paketbau.h"

using namespace patcher;

namespace {

struct Lauf {
    std::string fehlerAusgabe;
    int status = -1;
};

// Runs the installer with no display, its own HOME and data folder.
Lauf Starten(const TempOrdner& heim, const std::string& argumente) {
    const std::string befehl = "cd '" + heim.Str() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                               heim.Str() + "' XDG_DATA_HOME='" + heim.Str() +
                               "daten' QT_QPA_PLATFORM= '" PATCHER_PROGRAMM "' " + argumente +
                               " 2>&1 </dev/null";
    Lauf l;
    std::FILE* p = ::popen(befehl.c_str(), "r");
    std::array<char, 512> puffer;
    // Reads to the end before pclose, as the program could block on a full pipe. Standard output
    // and standard error arrive mixed.
    while (std::size_t n = std::fread(puffer.data(), 1, puffer.size(), p))
        l.fehlerAusgabe.append(puffer.data(), n);
    const int s = ::pclose(p);
    l.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return l;
}

// Starts the installer in batch mode in the background, as Starten does.
pid_t ImHintergrund(const TempOrdner& heim, const std::string& paket, const std::string& ziel) {
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        // The child leaves by _exit, so it runs none of the test program's exit handlers; 126
        // means the folder could not be entered, 127 that the program did not start. It is
        // executed without a shell, so the process number is the installer's own and SIGKILL hits
        // it directly.
        if (::chdir(heim.Str().c_str()) != 0) ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("HOME", heim.Str().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (heim.Str() + "daten").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "", 1);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(PATCHER_PROGRAMM, PATCHER_PROGRAMM, paket.c_str(), ziel.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return kind;
}

std::map<std::string, std::string> Dateien(const std::filesystem::path& ordner) {
    std::map<std::string, std::string> s;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        const std::string name = e.path().filename().string();
        // The journal is not skipped here: an UpdateJournal.dat left behind would make the folder
        // differ from both expected states.
        if (name.ends_with(".log") || name.ends_with(".err")) continue;
        const Bytes b = DateiLesen(e.path());
        s[name] = std::string(b.begin(), b.end());
    }
    return s;
}

}  // namespace

TEST(PatcherProgram, KilledAllOrNothingRunIsUndoneOrFinishedByTheNextRun) {
    TempOrdner heim;
    std::map<std::string, std::string> alt, neu;
    std::vector<Eintrag> eintraege;
    for (int k = 0; k < 300; ++k) {
        const std::string name = "datei" + std::to_string(k) + ".txt";
        alt[name] = "old " + name;
        neu[name] = std::string(16384, static_cast<char>('a' + k % 26));
        eintraege.push_back(HinzuEintrag(name, BytesVon(neu[name]), 4));
    }
    PaketOptionen o;
    o.allesOderNichts = true;
    DateiSchreiben(heim.pfad / "kv1.upd", PaketBytes(Nutzlast(eintraege), o));
    // It has no entries, so what the second run changes among the files comes from the journal of
    // the killed one.
    DateiSchreiben(heim.pfad / "leer.upd", PaketBytes({}));
    const auto ziel = heim.pfad / "ziel";
    int zwischendrin = 0;
    // Killed once the run has begun to change files, after a growing pause.
    for (int warten : {0, 1, 2, 4, 8, 15, 30, 60, 120, 250}) {
        std::filesystem::remove_all(ziel);
        std::filesystem::create_directories(ziel);
        for (const auto& [name, inhalt] : alt) DateiSchreiben(ziel / name, BytesVon(inhalt));
        const pid_t kind = ImHintergrund(heim, "kv1.upd", ziel.string());
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for one of three things: the journal appears, 20 seconds pass, or the child has
        // already ended; waitpid gives 0 while it still runs.
        while (!std::filesystem::exists(ziel / "UpdateJournal.dat") &&
               std::chrono::steady_clock::now() < ende && ::waitpid(kind, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::milliseconds(warten));
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        // A journal still there after the kill counts as a run cut off in the middle.
        if (std::filesystem::exists(ziel / "UpdateJournal.dat")) ++zwischendrin;
        const Lauf l = Starten(heim, "leer.upd '" + ziel.string() + "'");
        EXPECT_EQ(l.status, 0) << l.fehlerAusgabe;
        const auto stand = Dateien(ziel);
        // Whole maps are compared, so a mix of old and new among the 300 files fails.
        EXPECT_TRUE(stand == alt || stand == neu) << "killed after " << warten << " ms";
    }
    // At least some of the kills hit the run in the middle.
    EXPECT_GT(zwischendrin, 0);
}

TEST(PatcherProgram, BatchWithoutDisplayReportsOnStandardErrorAndFails) {
    TempOrdner heim;
    // One call with two mistakes, a wrong file extension and a missing folder; both have to be
    // reported.
    const Lauf l = Starten(heim, "paket.zip '" + heim.Str() + "fehlt'");
    EXPECT_NE(l.status, 0);
    EXPECT_NE(l.fehlerAusgabe.find("is not an .Upd-file."), std::string::npos) << l.fehlerAusgabe;
    EXPECT_NE(l.fehlerAusgabe.find("does not exist."), std::string::npos) << l.fehlerAusgabe;
}

TEST(PatcherProgram, BatchSeriesAppliesAndKeepsItsCounter) {
    TempOrdner heim;
    std::filesystem::create_directories(heim.pfad / "ziel");
    DateiSchreiben(heim.pfad / "kv001.upd", PaketBytes(Nutzlast({HinzuEintrag("a.txt", BytesVon("a"))})));
    DateiSchreiben(heim.pfad / "kv002.upd", PaketBytes(Nutzlast({HinzuEintrag("b.txt", BytesVon("b"))})));
    const std::string zaehler = "'SOFTWARE\\Zavudorude\\UpdateNr'";
    // The target is named by its complete path: a relative one is refused.
    const std::string ziel = " '" + heim.Str() + "ziel' ";
    // The quotes keep the shell from expanding the question marks; the installer gets the pattern
    // itself and finds the series.
    Lauf l = Starten(heim, "'kv???.upd'" + ziel + zaehler);
    EXPECT_EQ(l.status, 0) << l.fehlerAusgabe;
    EXPECT_EQ(DateiLesen(heim.pfad / "ziel" / "b.txt"), BytesVon("b"));
    EXPECT_TRUE(std::filesystem::exists(heim.pfad / "ziel" / "kv002.log"));
    // A second run finds nothing newer than the counter's 002.
    l = Starten(heim, "'kv???.upd'" + ziel + zaehler);
    EXPECT_NE(l.status, 0);
    EXPECT_NE(l.fehlerAusgabe.find("There is no newer .Upd-file than:"), std::string::npos)
        << l.fehlerAusgabe;
    EXPECT_NE(l.fehlerAusgabe.find("kv002.Upd"), std::string::npos) << l.fehlerAusgabe;
    // A failed package shows its log on standard error and fails the run.
    DateiSchreiben(heim.pfad / "kaputt.upd", BytesVon("nothing"));
    // No counter is passed this time. The file's seven bytes are fewer than the 15 of the default
    // package id alone.
    l = Starten(heim, "kaputt.upd" + ziel);
    EXPECT_NE(l.status, 0);
    EXPECT_NE(l.fehlerAusgabe.find("Error in Update !"), std::string::npos) << l.fehlerAusgabe;
}
#endif
