// The log-in of one online client, built as main() builds it, against the service's stand-in (a
// process of its own) on loopback, for rooms of 8, 30 and 100 members: from the press of
// "Anmelden" to Online with every link the member list asks for connected. The members are
// listening sockets of this process that take the links and stay silent, so the processor time
// measured is the client's: the prerequisites download, the post and its reply, the hand-over to
// the mesh and the connects (the Parts' own waits are timers and cost none). Counters: processor
// ms per log-in and the links made.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>

#include <time.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "platform/messagebox.h"
#include "platform/sockets.h"
#include "tests/kvonline/lobby/anmeldung_testhilfe.h"
#include "tests/kvonline/schleife_testhilfe.h"
#include "tests/kvonline/shell/duzo_standin.h"

using kvonline::shell::TState;

namespace {

double ProzessorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A room member that takes every link and says nothing.
struct TStillesMitglied {
    platform::TcpListener Hoerer;
    std::vector<std::unique_ptr<platform::TcpSocket>> Links;
    TStillesMitglied() {
        Hoerer.onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) {
            Links.push_back(std::move(s));
        };
        Hoerer.Listen("127.0.0.1", 0);
    }
};

}  // namespace

static void BM_AnmeldungImRaum(benchmark::State& state) {
    KvTestAnwendung();
    const int n = static_cast<int>(state.range(0));
    const std::string heim = TestHeimAnlegen("lobby_bench_");
    common::ProgrammDateiSetzen(KVONLINE_PROGRAMM);
    platform::setMessageBoxHandler(std::make_shared<platform::ScriptedMessageBoxes>());
    {
        kvonline::standin::test::TStandinProzess dienst(heim);
        dienst.Befehl("konto Anna 17-geheim");
        std::vector<std::unique_ptr<TStillesMitglied>> mitglieder;
        for (int i = 1; i < n; ++i) {
            mitglieder.push_back(std::make_unique<TStillesMitglied>());
            dienst.Befehl("mitglied Plausch M" + std::to_string(i) + " 127.0.0.1 127.0.0.1 " +
                          std::to_string(mitglieder.back()->Hoerer.Port()));
        }
        const std::string daten = common::AnwendungsDatenVerzeichnis();
        std::filesystem::create_directories(daten);
        std::ofstream(daten + "duzo") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(daten + "duzo", std::filesystem::perms::owner_all);
        {
            common::TMeinIniFile werte(daten + "werte.txt");
            kvonline::lobby::test::DienstEinstellen(werte, dienst.Host());
            werte.WriteBool("Einstellungen", "verbproblem", false);
            werte.WriteString("VERBINDUNG", "BASISPORT", "0");
            werte.UpdateFile();
        }
        auto p = std::make_unique<kvonline::shell::TkvOnlineProgramm>();
        kvonline::shell::ProgrammAufbauen(*p, {}, nullptr);
        auto& form = *p->Form;
        double summe = 0;
        int links = 0;
        for (auto _ : state) {
            const double anfang = ProzessorMs();
            if (!kvonline::lobby::test::PerKnopfAnmelden(*p, "Anna", "17-geheim")) {
                state.SkipWithError("Anmelden nicht möglich");
                break;
            }
            // Online, and every link asked for settled: no request waits, no connect runs.
            const bool fertig = kvonline::test::Pumpen([&] {
                if (form.ClientZustand() != TState::Online || !form.Netz->EigeneNummerGueltig()) return false;
                for (const auto& a : form.Netz->VerbindungsAnfragen)
                    if (!a.IP.empty()) return false;
                for (int s = 0; s < kvonline::peer::kSlots; ++s)
                    if (form.Netz->SockZustand(s) == kvonline::peer::TSockZustand::Verbinde) return false;
                return true;
            });
            summe += ProzessorMs() - anfang;
            if (!fertig) {
                state.SkipWithError("nicht online");
                break;
            }
            links = form.Netz->AnzahlVerbundene();
            state.PauseTiming();
            // Off again, and the next log-in asks the server, not the connection file.
            form.spielerinabmelden(3, false, false);
            form.Werte->EraseSection("Conn");
            for (auto& m : mitglieder) m->Links.clear();
            kvonline::test::Pumpen([&] { return form.ClientZustand() == TState::Offline; });
            state.ResumeTiming();
        }
        state.counters["cpu_ms_pro_anmeldung"] =
            benchmark::Counter(summe / static_cast<double>(state.iterations()));
        state.counters["links"] = links;
        p.reset();
        platform::ProcessMessages();
    }
    platform::setMessageBoxHandler(nullptr);
    common::ProgrammDateiSetzen("");
    common::AnwendungsDatenZuruecksetzen();
    std::error_code ec;
    std::filesystem::remove_all(heim, ec);
}
BENCHMARK(BM_AnmeldungImRaum)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);
