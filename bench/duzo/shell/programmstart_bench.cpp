// Start-up time of the game program: from starting the process to the end of the main window's
// creation, the line "Form Create END" in kvLog.txt. Runs the real program headless.

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool StartFertig(const std::string& log) {
    std::ifstream f(log, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return text.find("Form Create END") != std::string::npos;
}

// One start in the folder; the time until the log says the main window is created.
double EinStart(const fs::path& ordner) {
    const std::string log = (ordner / "data/Zavudorude/kvLog.txt").string();
    fs::remove(log);
    char* argv[] = {const_cast<char*>(DUZO_PROGRAMM), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, DUZO_PROGRAMM, nullptr, nullptr, argv, environ) != 0) return -1;
    const auto grenze = start + std::chrono::seconds(30);
    while (!StartFertig(log) && std::chrono::steady_clock::now() < grenze) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return sekunden;
}

// erster: every start in an empty data folder; sonst the same folder again and again.
void BM_StartBisFormCreateEnd(benchmark::State& state) {
    std::random_device zufall;
    const fs::path ordner = fs::temp_directory_path() / ("duzo-bench-" + std::to_string(zufall()));
    fs::create_directories(ordner / "run");
    fs::permissions(ordner / "run", fs::perms::owner_all);
    setenv("HOME", ordner.c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (ordner / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool erster = state.range(0) == 1;
    if (!erster) EinStart(ordner);
    for (auto _ : state) {
        if (erster) fs::remove_all(ordner / "data");
        const double t = EinStart(ordner);
        if (t < 0) {
            state.SkipWithError("duzo konnte nicht gestartet werden");
            break;
        }
        state.SetIterationTime(t);
    }
    fs::remove_all(ordner);
}

}  // namespace

BENCHMARK(BM_StartBisFormCreateEnd)
    ->ArgName("erster")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
