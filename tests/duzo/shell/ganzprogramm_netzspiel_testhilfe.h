// Four game programs built as main() builds them, each with its own data folder, linked as one
// table on 127.0.0.1 through the tests' proxy: the fixture the networked-game rows share. Each
// program's timers are ticked by hand on one injected clock, so a whole match runs without waiting
// on wall time. A row may start the programs from stand-in online clients, which may also carry a
// broken line's search for its organiser.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "common/klversioninfo.h"
#include "common/onlinerahmen.h"
#include "duzo/network/onlinelink.h"
#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/clock.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "tests/duzo/network/onlineclient_standin.h"
#include "tests/duzo/shell/ereignisschleife_testhilfe.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/testproxy.h"

namespace duzo::shell::testhilfe {

class GanzprogrammNetzSpiel : public ::testing::Test, protected TEreignisschleife {
  protected:
    struct TSpieler {
        std::unique_ptr<TTempOrdner> Ordner;
        std::unique_ptr<TKommandozeile> Kommandozeile;
        std::unique_ptr<TNichtDoppeltStarten> Einzelstart;
        std::unique_ptr<TProgramm> P;
        std::uint64_t Faellig[4] = {0, 0, 0, 0};
    };

    void SetUp() override {
        TestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        // Each turn also moves the proxy's held bytes and the stand-in clients' rebuild of a line.
        Dazu = [this] {
            if (Proxy) Proxy->Weiter();
            if (OnlineWiederaufbau) Wiederaufbauen();
        };
        // A background thread's clock starts where the test's stood and moves only by its own looks.
        platform::setClockForTests(
            [this] {
                std::lock_guard<std::mutex> l(UhrSperre);
                if (std::this_thread::get_id() == Testfaden) return Ms += 5;
                return Faeden.try_emplace(std::this_thread::get_id(), Ms.load()).first->second += 20;
            },
            [this] { return 46000.5 + (UhrzeitFest ? 0.0 : static_cast<double>(Ms) / 86'400'000.0); });
        setMessageBoxHandler(std::make_shared<ScriptedMessageBoxes>());
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [](QDialog& d) { d.accept(); };
        platform::setDialogHandler(dialoge);
        for (auto& s : Spieler) {
            s.Ordner = std::make_unique<TTempOrdner>();
            ProgrammUmgebungSetzen(*s.Ordner);
            s.Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
            s.Einzelstart = std::make_unique<TNichtDoppeltStarten>();
            s.P = std::make_unique<TProgramm>();
            ProgrammAufbauen(*s.P, *s.Kommandozeile, *s.Einzelstart);
            // The test binary is not the program file whose version the program reads: each
            // program tells the others the build's version, as the installed program does.
            s.P->Form->ProgrammVersion = common::BuildVersion();
            ASSERT_FALSE(s.P->Form->BeendenAngefordert);
            auto& ini = *s.P->Form->OptionenIni;
            ini.WriteString("Internet", "Basis Port", "0");
            ini.WriteString("LANIP", "Default", "0");
            ini.WriteInteger("Einstellungen", "Schieberstaerke_TR", 0);
        }
    }
    void TearDown() override {
        std::filesystem::current_path(Arbeitsordner);
        Proxy.reset();
        for (auto& s : Spieler) s.P.reset();
        unsetenv(duzo::network::kLinkTokenVariable);
        platform::ProcessMessages();
        platform::setDialogHandler(nullptr);
        setMessageBoxHandler(nullptr);
        platform::setClockForTests(nullptr, nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    TProgrammNetzDienste& Netz(int k) {
        return dynamic_cast<TProgrammNetzDienste&>(Spieler[k].P->Form->Netz);
    }
    duzo::network::TTcp& Link(int k) { return Netz(k).TischLink(); }
    TTisch& Tisch(int k) { return Spieler[k].P->Form->Tisch; }
    // A text word of program k's online client (command 249), as its local link hands it over.
    void OnlineWort(int k, const std::string& text) {
        Spieler[k].P->Form->OnlineTisch().Befehl(249, common::RahmenFelder(text), text,
                                                 TBefehlsWeg::LokalerLink);
    }

    // The event loop's turn for all four: posted messages and sockets, then the timer due first
    // among the programs' game, card, autoplay and link timers, with the clock moved to its time.
    void Schritt() {
        Drehen();
        struct TUhrTimer {
            int Programm, Art;
            std::uint64_t Faellig;
        };
        TUhrTimer naechster{-1, -1, 0};
        for (int k = 0; k < 4; ++k) {
            TTavolinaForm& f = *Spieler[k].P->Form;
            const std::pair<bool, unsigned> t[4] = {
                {f.Timer1.Enabled(), f.Timer1.Interval()},
                {f.automatischstichreintimer.Enabled(), f.automatischstichreintimer.Interval()},
                {f.Tisch.autoplaytimer.Enabled, f.Tisch.autoplaytimer.Interval},
                {Netz(k).TischNetz().Takt.Enabled(), Netz(k).TischNetz().Takt.Interval()}};
            for (int i = 0; i < 4; ++i) {
                std::uint64_t& faellig = Spieler[k].Faellig[i];
                if (!t[i].first) {
                    faellig = 0;
                    continue;
                }
                if (faellig == 0) faellig = Ms + std::max(1u, t[i].second);
                if (naechster.Programm < 0 || faellig < naechster.Faellig) naechster = {k, i, faellig};
            }
        }
        if (naechster.Programm < 0) {
            Ms += 50;
            return;
        }
        {
            std::lock_guard<std::mutex> l(UhrSperre);
            Ms = std::max(Ms.load(), naechster.Faellig);
        }
        TSpieler& s = Spieler[naechster.Programm];
        s.Faellig[naechster.Art] = 0;
        TTavolinaForm& f = *s.P->Form;
        switch (naechster.Art) {
            case 0:
                f.Timer1.Tick();
                break;
            case 1:
                f.automatischstichreintimer.Tick();
                break;
            case 2:
                s.P->TischFenster->Autoplay.autoplaytimerTimer();
                s.P->TischFenster->Pumpen();
                break;
            default:
                Netz(naechster.Programm).TischNetz().Takt.Tick();
                break;
        }
    }

    // The clients reach the organiser through the tests' proxy (connection k - 1 is client k's),
    // or straight.
    void Verbinden(bool ueberProxy = true) {
        for (int k = 0; k < 4; ++k) Spieler[k].P->Form->MeldungsfensterSchliessen(1);
        Link(0).AlsOrganisatorWarten(3);
        if (ueberProxy) Proxy = std::make_unique<duzo::test::TTestProxy>(std::stoi(Link(0).ListenPortText));
        for (int k = 1; k < 4; ++k) {
            Link(k).AlsClientVerbinden("127.0.0.1",
                                       Proxy ? std::to_string(Proxy->Port()) : Link(0).ListenPortText);
            ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
        }
        ASSERT_TRUE(Bis([&] {
            return Link(0).AlleVerbunden && Link(1).AlleVerbunden && Link(2).AlleVerbunden &&
                   Link(3).AlleVerbunden;
        }));
    }

    // Each program again, as main() builds it when its own online client starts it.
    void MitOnlineClientsStarten() {
        setenv(duzo::network::kLinkTokenVariable, "0123456789abcdef", 1);
        for (int k = 0; k < 4; ++k) {
            TSpieler& s = Spieler[k];
            s.P.reset();
            platform::ProcessMessages();
            ProgrammUmgebungSetzen(*s.Ordner);
            const int port = Clients[k].TcpLauschen();
            ASSERT_GT(port, 0);
            s.Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{
                "/PORT:" + std::to_string(port) + "/ADDR:127.0.0.1/USER:" + Benutzer[k]});
            s.Kommandozeile->VonOnlineGestartet();
            s.Einzelstart = std::make_unique<TNichtDoppeltStarten>();
            s.P = std::make_unique<TProgramm>();
            ProgrammAufbauen(*s.P, *s.Kommandozeile, *s.Einzelstart);
            // The test binary is not the program file whose version the program reads: each
            // program tells the others the build's version, as the installed program does.
            s.P->Form->ProgrammVersion = common::BuildVersion();
            s.P->Fenster->show();
            auto& ini = *s.P->Form->OptionenIni;
            ini.WriteString("Internet", "Basis Port", "0");
            ini.WriteString("LANIP", "Default", "0");
            ini.WriteInteger("Einstellungen", "Schieberstaerke_TR", 0);
            ASSERT_TRUE(Bis([&] { return Clients[k].Gefunden(250, "myHandle&") != nullptr; })) << k;
        }
    }
    // The online clients bring a broken line back: a client's search for its organiser (230)
    // reaches the organiser (231), whose port for that line (232) goes to the client (233). They
    // also carry the packets a program sends round a slow line ("DATA RER&" from, to, name,
    // bytes) to the program at that seat ("VSDATA IN&" from, "0", bytes).
    void Wiederaufbauen() {
        for (int k = 0; k < 4; ++k)
            for (; OnlineGelesen[k] < Clients[k].Empfangen.size(); ++OnlineGelesen[k]) {
                const auto r = Clients[k].Empfangen[OnlineGelesen[k]];
                if (r.befehl == 250 && r.text.rfind("DATA RER&", 0) == 0) {
                    const std::size_t a = r.text.find('&', 9), b = r.text.find('&', a + 1),
                                      c = b == std::string::npos ? b : r.text.find('&', b + 1);
                    if (c == std::string::npos) continue;
                    const std::string an = r.text.substr(a + 1, b - a - 1);
                    for (int z = 0; z < 4; ++z)
                        if (std::to_string(Link(z).EigenerSitz) == an)
                            Clients[z].Senden(
                                249, "VSDATA IN&" + r.text.substr(9, a - 9) + "&0&" + r.text.substr(c + 1));
                    ++Umleitungen;
                } else if (r.befehl == 230) {
                    Clients[0].Senden(231, "x&" + r.text);
                    ++Wiederaufbauten;
                } else if (r.befehl == 232) {
                    const auto f = common::RahmenFelder(r.text);
                    for (int z = 1; z < 4 && f.size() > 2; ++z)
                        if (std::to_string(Link(z).EigenerSitz) == f[1])
                            Clients[z].Senden(233, "127.0.0.1&" + f[2]);
                }
            }
    }

    bool MatchZuEnde(int k) { return Tisch(k).TischStatus == Spiel_beendet && Tisch(k).MatchBeendet; }

    std::filesystem::path Arbeitsordner;
    std::mutex UhrSperre;
    std::atomic<std::uint64_t> Ms = 5'000'000;
    // The date and time of day stand still while the tick goes on: the deals, seeded from them,
    // come again in a second run.
    std::atomic<bool> UhrzeitFest = false;
    const std::thread::id Testfaden = std::this_thread::get_id();
    std::map<std::thread::id, std::uint64_t> Faeden;
    std::array<TSpieler, 4> Spieler;
    std::unique_ptr<duzo::test::TTestProxy> Proxy;
    TOnlineClientStandIn Clients[4];
    // The user each online client names on the command line it starts its program with.
    std::array<std::string, 4> Benutzer;
    // The online clients carry a broken line's search for its organiser.
    bool OnlineWiederaufbau = false;
    std::size_t OnlineGelesen[4] = {0, 0, 0, 0};
    // The searches for the organiser the online clients carried, and the packets sent round.
    int Wiederaufbauten = 0;
    int Umleitungen = 0;
};

}  // namespace duzo::shell::testhilfe
