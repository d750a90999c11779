// Start-up time of the game program: from starting the process to the end of the main window's
// creation, the line "Form Create END" in kvLog.txt. Runs the real program headless. The yardstick
// beside it is a bare Qt main window (menu bar and label) on the same Qt and platform plugin, timed
// to its first paint. Besides the wall clock, each start reports the processor time the process
// took up to the line (user and system, from the ended process).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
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

struct TStart {
    double Sekunden = -1, CpuMs = 0;
};

// One start of the program; the time until its log says the main window is created.
TStart EinStart(const char* programm, const std::string& log, bool mitLogPfad) {
    fs::remove(log);
    std::string logArg = log;
    char* argv[] = {const_cast<char*>(programm), mitLogPfad ? logArg.data() : nullptr, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, programm, nullptr, nullptr, argv, environ) != 0) return {};
    const auto grenze = start + std::chrono::seconds(30);
    while (!StartFertig(log) && std::chrono::steady_clock::now() < grenze) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    TStart t;
    t.Sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGKILL);
    rusage r{};
    wait4(pid, nullptr, 0, &r);
    const auto ms = [](const timeval& v) { return v.tv_sec * 1000.0 + v.tv_usec / 1000.0; };
    t.CpuMs = ms(r.ru_utime) + ms(r.ru_stime);
    return t;
}

// erster: every start in an empty data folder; sonst the same folder again and again.
// leer: the bare Qt window in place of the game program.
void BM_StartBisFormCreateEnd(benchmark::State& state) {
    std::random_device zufall;
    const fs::path ordner = fs::temp_directory_path() / ("duzo-bench-" + std::to_string(zufall()));
    fs::create_directories(ordner / "run");
    fs::permissions(ordner / "run", fs::perms::owner_all);
    setenv("HOME", ordner.c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (ordner / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool erster = state.range(0) == 1, leer = state.range(1) == 1;
    const char* programm = leer ? LEERES_FENSTER : DUZO_PROGRAMM;
    const std::string log =
        leer ? (ordner / "leer.txt").string() : (ordner / "data/Zavudorude/kvLog.txt").string();
    if (!erster) EinStart(programm, log, leer);
    std::vector<double> cpu;
    for (auto _ : state) {
        if (erster) fs::remove_all(ordner / "data");
        const TStart t = EinStart(programm, log, leer);
        if (t.Sekunden < 0) {
            state.SkipWithError("Programm konnte nicht gestartet werden");
            break;
        }
        cpu.push_back(t.CpuMs);
        state.SetIterationTime(t.Sekunden);
    }
    if (!cpu.empty()) {
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_p50_ms"] = cpu[cpu.size() / 2];
        state.counters["cpu_min_ms"] = cpu.front();
    }
    fs::remove_all(ordner);
}

}  // namespace

BENCHMARK(BM_StartBisFormCreateEnd)
    ->ArgNames({"erster", "leer"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
