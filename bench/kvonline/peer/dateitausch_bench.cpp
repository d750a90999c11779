// The file exchange's transfer rate on loopback, with online clients built as main() builds them:
// a 3 MB file offered by its sender and accepted by the receiver's user ("?", Yes), pulled in
// chunks of 8192 bytes from the sender alone or from the sender and two mirrors, which the receiver
// finds by asking its linked players ("PM", "PM1"). Without a relay every client links to every
// other; with one the receiver and the sender never link and every chunk of the sender crosses a
// third client (with three holders, the mirrors are those relays).
//
// Each chunk that arrives asks for the next ones, spread over the two fastest sources by their
// answer times (a budget of 1000 ms in steps of 200 ms). Besides the rate (from the click to the
// filed file), the counters show what that budget made of it: the answer time of the first chunk
// (the line still empty) and the rate one open request at a time would give with it, the mean
// answer time of the sources at the end and the requests open on average (taken at each turn of the
// loop), and the CPU of the whole process (every client, relay and router) per chunk.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/md5.h"
#include "kvonline/peer/dateitausch.h"
#include "platform/messages.h"
#include "tests/kvonline/peer/raum.h"
#include "tests/kvonline/peer/raumrouter.h"

using namespace kvonline::peer;
using namespace kvonline::peer::test;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kGroesse = 3 * 1024 * 1024;

double ProzessCpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

QPushButton* Knopf(TClient& c, const char* name) {
    return c.P->Fenster->findChild<QPushButton*>(name);
}

// What the receiver keeps of its last download: the next offer is asked and pulled anew.
void EmpfangVergessen(TClient& c, const std::string& code) {
    std::error_code ec;
    for (const char* ordner : {"p2p/dat", "p2p/rec"}) {
        fs::remove_all(c.Daten + ordner, ec);
        fs::create_directories(c.Daten + ordner, ec);
    }
    c.P->Form->Dateitausch->VerzeichnisseErzeugen();
    auto& t = *c.P->Form->Dateitausch;
    t.Mirrors.erase(code);
    t.Quellen.clear();
    t.NaechsterChunk.erase(code);
}

}  // namespace

// range(0): relays between the receiver and the sender (0 or 1); range(1): holders of the file
// (the sender alone, or the sender and two mirrors).
static void BM_DateiUebertragen(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool relais = state.range(0) != 0;
    const int halter = static_cast<int>(state.range(1));
    // Spieler0 receives, Spieler1 sends; with a relay and no mirror Spieler2 only relays.
    const int n = relais && halter == 1 ? 3 : 1 + halter;
    const auto verboten = [relais](const std::string& a, const std::string& b) {
        return relais && ((a == "Spieler0" && b == "Spieler1") || (a == "Spieler1" && b == "Spieler0"));
    };
    TRaum raum;
    raum.EchteZeit = true;
    raum.Oeffnen("127.0.0.1:9");
    std::map<std::string, std::unique_ptr<TRaumRouter>> router;
    bool bereit = true;
    raum.Clients.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n && bereit; ++i) {
        auto& c = raum.Clients[static_cast<std::size_t>(i)];
        c.Name = "Spieler" + std::to_string(i);
        c.Nr = 10 + 3 * i;
        bereit = raum.Starten(c);
        if (bereit && relais) {
            const std::string ziel = c.Name;
            router[ziel] = std::make_unique<TRaumRouter>(
                c.Netz().ListenerPort(),
                [ziel, verboten](const std::string& anrufer) { return !verboten(ziel, anrufer); });
            raum.RouterPorts[ziel] = router[ziel]->Port();
        }
    }
    if (bereit) {
        for (auto& c : raum.Clients) TRaum::AnmeldungUebergeben(c, raum.MitgliederAntwort(c));
        bereit = raum.Pumpen([&] { return raum.Vermascht(verboten); });
    }
    if (!bereit) {
        state.SkipWithError("the room did not come together");
        raum.Schliessen();
        return;
    }

    std::string inhalt(kGroesse, '\0');
    std::mt19937 z(132);
    for (auto& ch : inhalt) ch = static_cast<char>(z());
    std::vector<int> halterNr = {1};
    for (int i = 2; i <= halter; ++i) halterNr.push_back(i);
    for (int i : halterNr)
        std::ofstream(raum.Clients[static_cast<std::size_t>(i)].Daten + "Ferien.pdf", std::ios::binary)
            << inhalt;
    auto& empfaenger = raum.Clients[0];
    auto& sender = raum.Clients[1];
    const std::string code = common::MD5VonDatei(sender.Daten + "Ferien.pdf") + std::to_string(inhalt.size());
    // A mirror holds the file because it offered it to someone before (its copy waits in snt/).
    for (std::size_t k = 1; k < halterNr.size(); ++k) {
        auto& m = raum.Clients[static_cast<std::size_t>(halterNr[k])];
        m.P->Form->P2PSendeMehrereDateien({m.Daten + "Ferien.pdf"}, sender.Name);
        if (!raum.Pumpen([&] { return fs::exists(m.Daten + "p2p/snt/" + code + ".dat"); })) bereit = false;
    }

    auto& tausch = *empfaenger.P->Form->Dateitausch;
    QTimer wecker;  // a wait of the loop ends at the latest after 50 ms
    wecker.start(50);
    std::int64_t stuecke = 0;
    double cpu = 0, antwortMs = 0, erstesMs = 0, offenSumme = 0, runden = 0;
    std::size_t quellen = 0;
    for (auto _ : state) {
        if (!bereit) {
            state.SkipWithError("the mirrors did not take the file");
            break;
        }
        // The offer comes; its box is answered Yes; the rest runs on real time only.
        raum.Vorlauf = 20;
        sender.P->Form->P2PSendeMehrereDateien({sender.Daten + "Ferien.pdf"}, empfaenger.Name);
        if (!raum.Pumpen([&] { return Knopf(empfaenger, "WDDButton")->isVisible(); })) {
            state.SkipWithError("the offer did not arrive");
            break;
        }
        const std::size_t vorher = tausch.Abgelegt.size();
        raum.Boxen->answers = {true};
        raum.Vorlauf = 0;
        const double cpu0 = ProzessCpuSekunden();
        const auto start = std::chrono::steady_clock::now();
        Knopf(empfaenger, "WDDButton")->click();
        // The loop sleeps while nothing happens, as the program's own loop does: the process's CPU
        // is the clients' work, not the turning of the loop.
        const auto ende = start + std::chrono::minutes(5);
        const std::uint64_t letzteDaten = tausch.LetzteDaten;
        bool erstesDa = false;
        while (tausch.Abgelegt.size() == vorher && std::chrono::steady_clock::now() < ende) {
            platform::ProcessMessages();
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (!erstesDa && tausch.LetzteDaten != letzteDaten) {
                erstesDa = true;
                erstesMs +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
            }
            for (const auto& [name, q] : tausch.Quellen) offenSumme += static_cast<double>(q.Offen.size());
            ++runden;
        }
        const bool fertig = tausch.Abgelegt.size() > vorher;
        const double sekunden =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProzessCpuSekunden() - cpu0;
        if (!fertig || common::MD5VonDatei(tausch.Abgelegt.back()) != code.substr(0, 32)) {
            state.SkipWithError("the file did not arrive whole");
            break;
        }
        state.SetIterationTime(sekunden);
        stuecke += LetzterChunk(static_cast<std::int64_t>(inhalt.size())) + 1;
        double summe = 0;
        for (const auto& [name, q] : tausch.Quellen) summe += static_cast<double>(q.Mittel);
        antwortMs += tausch.Quellen.empty() ? 0 : summe / static_cast<double>(tausch.Quellen.size());
        quellen = std::max(quellen, tausch.Quellen.size());
        EmpfangVergessen(empfaenger, code);
    }
    if (stuecke > 0) {
        const auto laeufe = static_cast<double>(state.iterations());
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(inhalt.size()));
        state.counters["cpu_us_per_chunk"] = cpu * 1e6 / static_cast<double>(stuecke);
        state.counters["answer_ms"] = antwortMs / laeufe;
        state.counters["open_requests"] = runden > 0 ? offenSumme / runden : 0;
        state.counters["first_chunk_ms"] = erstesMs / laeufe;
        state.counters["one_request_MBps"] =
            erstesMs > 0 ? static_cast<double>(kChunkGroesse) / (erstesMs / laeufe / 1000.0) / 1e6 : 0;
        state.counters["sources"] = static_cast<double>(quellen);
    }
    raum.Schliessen();
    router.clear();
}
BENCHMARK(BM_DateiUebertragen)
    ->ArgNames({"relays", "holders"})
    ->Args({0, 1})
    ->Args({0, 3})
    ->Args({1, 1})
    ->Args({1, 3})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
