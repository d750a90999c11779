// Start-up of the game program against a bare Qt main window (menu bar and label) on the same Qt
// and platform plugin, both run headless. Two moments of the game program are measured: the end
// of the main window's creation (the line "Form Create END" in kvLog.txt) and the first paint of
// the shown window, which is when the user sees it; the bare window is measured to its first
// paint. The first paint is marked by a small plugin both programs load (erstemalung), which stops
// the process right after the paint so that nothing later is counted.
//
// Each iteration starts the bare window and the game program one after the other, taking turns at
// going first, so that both see the same load; both run on one core.
// Per moment: the user-space instructions (millions, the firm comparison), the processor time of
// all threads (p50/p95 ms) and their ratios against the bare window's first paint, also as the
// median of each iteration's own ratio; the wall time to each moment (p50 ms) and the ratio of the
// first paints' wall times. The wall time of an iteration is the game program's time to its first
// paint.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/dateiersetzen.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool LogEnthaelt(const std::string& datei, const char* text) {
    const std::optional<std::string> inhalt = common::DateiLesen(datei);
    return inhalt && inhalt->find(text) != std::string::npos;
}

// Processor time of a held process: all its threads, also those already ended, to the nanosecond.
// Read while the process stands, so that the kill that ends a start is not counted with it.
double CpuMsDesProzesses(pid_t pid) {
    clockid_t uhr;
    timespec t{};
    if (clock_getcpuclockid(pid, &uhr) != 0 || clock_gettime(uhr, &t) != 0) return -1;
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The one core both programs start on: the first this bench may use.
int EinKern() {
    cpu_set_t erlaubt;
    CPU_ZERO(&erlaubt);
    if (sched_getaffinity(0, sizeof erlaubt, &erlaubt) == 0)
        for (int k = 0; k < CPU_SETSIZE; ++k)
            if (CPU_ISSET(k, &erlaubt)) return k;
    return 0;
}

struct TMoment {
    double Sekunden = -1, CpuMs = 0;
};

struct TStart {
    TMoment FormCreateEnd, Malung;
};

// One start. With logDatei, the moment that file says "Form Create END" is taken on the way: the
// process is held, its threads' time read, and it goes on. The first paint ends the start.
TStart EinStart(const char* programm, const std::string& malDatei, const std::string& logDatei) {
    fs::remove(malDatei);
    if (!logDatei.empty()) fs::remove(logDatei);
    int rohr[2];
    if (pipe(rohr) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // One core, as the goal is set: all the program's threads take turns on it.
        cpu_set_t kern;
        CPU_ZERO(&kern);
        CPU_SET(EinKern(), &kern);
        sched_setaffinity(0, sizeof kern, &kern);
        char los = 0;
        close(rohr[1]);
        if (read(rohr[0], &los, 1) != 1) _exit(126);
        char* argv[] = {const_cast<char*>(programm), nullptr};
        execve(programm, argv, environ);
        _exit(127);
    }
    close(rohr[0]);
    const auto start = std::chrono::steady_clock::now();
    const auto seit = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    (void)!write(rohr[1], "x", 1);
    close(rohr[1]);

    TStart t;
    bool fce = logDatei.empty();
    const auto grenze = start + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < grenze) {
        if (!fce && LogEnthaelt(logDatei, "Form Create END")) {
            fce = true;
            kill(pid, SIGSTOP);
            waitpid(pid, nullptr, WUNTRACED);
            t.FormCreateEnd = {seit(), CpuMsDesProzesses(pid)};
            kill(pid, SIGCONT);
        }
        if (fce && fs::exists(malDatei)) {
            // The marker stops the process itself once it has written the file.
            int status = 0;
            waitpid(pid, &status, WUNTRACED);
            t.Malung = {seit(), CpuMsDesProzesses(pid)};
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return t;
}

// The start before the timed repeat starts: it runs on a moment past its first paint and ends as a
// session does, so that the data folder holds what a user's earlier session leaves there.
void Vorlauf(const char* programm, const fs::path& ordner) {
    const char* jetzt = std::getenv("QT_QPA_GENERIC_PLUGINS");
    const std::string plugins = jetzt ? jetzt : "";
    setenv("QT_QPA_GENERIC_PLUGINS", ("erstemalung:danach:" + (ordner / "vorlauf.txt").string()).c_str(), 1);
    const pid_t pid = fork();
    if (pid == 0) {
        char* argv[] = {const_cast<char*>(programm), nullptr};
        execve(programm, argv, environ);
        _exit(127);
    }
    setenv("QT_QPA_GENERIC_PLUGINS", plugins.c_str(), 1);
    const auto grenze = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < grenze) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The game program to time: DUZO_BENCH_PROGRAMM, else the one built beside the bench.
const char* Programm() {
    const char* p = std::getenv("DUZO_BENCH_PROGRAMM");
    return p && *p ? p : DUZO_PROGRAMM;
}

double Quantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

struct TReihe {
    std::vector<double> Cpu, Wand;
    void Dazu(const TMoment& m) {
        Cpu.push_back(m.CpuMs);
        Wand.push_back(m.Sekunden * 1e3);
    }
    void Melden(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_cpu_p50"] = Quantil(Cpu, 0.5);
        state.counters[name + "_cpu_p95"] = Quantil(Cpu, 0.95);
        state.counters[name + "_wand_p50"] = Quantil(Wand, 0.5);
    }
};

// erster: every start in an empty data folder; otherwise the same folder again and again, as the
// start before them (a session) left it.
void BM_Programmstart(benchmark::State& state) {
    std::random_device zufall;
    const fs::path ordner = fs::temp_directory_path() / ("duzo-bench-" + std::to_string(zufall()));
    fs::create_directories(ordner / "run");
    fs::permissions(ordner / "run", fs::perms::owner_all);
    const std::string malDatei = (ordner / "malung.txt").string();
    setenv("HOME", ordner.c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (ordner / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_PLUGIN_PATH", ERSTE_MALUNG_ORDNER, 1);
    setenv("QT_QPA_GENERIC_PLUGINS", ("erstemalung:" + malDatei).c_str(), 1);
    const bool erster = state.range(0) == 1;
    const std::string log = (ordner / "data/Zavudorude/kvLog.txt").string();
    if (!erster) Vorlauf(Programm(), ordner);
    TReihe leer, fce, malung;
    // Each iteration's own ratio: a machine that drifts during the run moves both starts alike.
    std::vector<double> gepaart;
    for (auto _ : state) {
        if (erster) fs::remove_all(ordner / "data");
        // Each goes first in every other iteration: neither gains from what the other left warm.
        TStart l, d;
        if (state.iterations() % 2 == 0) {
            l = EinStart(LEERES_FENSTER, malDatei, "");
            d = EinStart(Programm(), malDatei, log);
        } else {
            d = EinStart(Programm(), malDatei, log);
            l = EinStart(LEERES_FENSTER, malDatei, "");
        }
        if (l.Malung.Sekunden < 0 || d.Malung.Sekunden < 0 || d.FormCreateEnd.Sekunden < 0) {
            state.SkipWithError("Programm nicht bis zur ersten Malung gekommen");
            break;
        }
        leer.Dazu(l.Malung);
        fce.Dazu(d.FormCreateEnd);
        malung.Dazu(d.Malung);
        if (l.Malung.CpuMs > 0) gepaart.push_back(d.Malung.CpuMs / l.Malung.CpuMs);
        state.SetIterationTime(d.Malung.Sekunden);
    }
    if (!leer.Cpu.empty()) {
        leer.Melden(state, "leer_malung");
        fce.Melden(state, "duzo_fce");
        malung.Melden(state, "duzo_malung");
        const double basisCpu = Quantil(leer.Cpu, 0.5);
        state.counters["x_fce_cpu_p50"] = Quantil(fce.Cpu, 0.5) / basisCpu;
        state.counters["x_malung_cpu_p50"] = Quantil(malung.Cpu, 0.5) / basisCpu;
        state.counters["x_malung_cpu_gepaart_p50"] = Quantil(gepaart, 0.5);
        state.counters["x_malung_wand_p50"] = Quantil(malung.Wand, 0.5) / Quantil(leer.Wand, 0.5);
    }
    fs::remove_all(ordner);
}

// The "totals:" line of a callgrind output file; -1 when it is missing.
double CallgrindSumme(const fs::path& datei) {
    std::ifstream f(datei);
    std::string zeile;
    while (std::getline(f, zeile))
        if (zeile.rfind("totals:", 0) == 0) return std::stod(zeile.substr(7));
    return -1;
}

// Instructions of one start under callgrind to its first paint (the marker ends the process
// there), in millions. With dumpNach, the count up to the end of that function comes separately.
std::pair<double, double> CallgrindStart(const char* programm, const fs::path& ordner, const char* dumpNach) {
    const fs::path aus = ordner / "cg.out";
    std::vector<std::string> args = {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + aus.string()};
    if (dumpNach) args.push_back(std::string("--dump-after=") + dumpNach);
    args.push_back(programm);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        (void)!freopen("/dev/null", "w", stderr);
        execvp("valgrind", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double rest = CallgrindSumme(aus), davor = dumpNach ? CallgrindSumme(aus.string() + ".1") : 0;
    fs::remove(aus);
    fs::remove(aus.string() + ".1");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || rest < 0 || davor < 0) return {-1, -1};
    return {davor / 1e6, (davor + rest) / 1e6};
}

// The firm comparison: instructions (all threads, user space) of a repeat start under callgrind,
// to "Form Create END" (the end of TTavolinaForm::FormCreate) and to the first paint, against the
// bare window's first paint. Needs valgrind on the path.
void BM_ProgrammstartInstruktionen(benchmark::State& state) {
    std::random_device zufall;
    const fs::path ordner = fs::temp_directory_path() / ("duzo-bench-" + std::to_string(zufall()));
    fs::create_directories(ordner / "run");
    fs::permissions(ordner / "run", fs::perms::owner_all);
    setenv("HOME", ordner.c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (ordner / "run").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_PLUGIN_PATH", ERSTE_MALUNG_ORDNER, 1);
    setenv("QT_QPA_GENERIC_PLUGINS", ("erstemalung:ende:" + (ordner / "malung.txt").string()).c_str(), 1);
    Vorlauf(Programm(), ordner);
    for (auto _ : state) {
        const auto leer = CallgrindStart(LEERES_FENSTER, ordner, nullptr);
        const auto duzo = CallgrindStart(Programm(), ordner, "duzo::shell::TTavolinaForm::FormCreate()");
        if (leer.second <= 0 || duzo.first <= 0) {
            state.SkipWithError("callgrind lief nicht durch (valgrind auf dem Pfad?)");
            break;
        }
        state.counters["leer_malung_Minstr"] = leer.second;
        state.counters["duzo_fce_Minstr"] = duzo.first;
        state.counters["duzo_malung_Minstr"] = duzo.second;
        state.counters["x_fce_instr"] = duzo.first / leer.second;
        state.counters["x_malung_instr"] = duzo.second / leer.second;
    }
    fs::remove_all(ordner);
}

}  // namespace

BENCHMARK(BM_ProgrammstartInstruktionen)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(BM_Programmstart)
    ->ArgName("erster")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
