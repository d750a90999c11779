// Four game programs built as main() builds them, each with its own data folder, linked as one
// table on 127.0.0.1: the fixture the networked-game rows share. Each program's timers are ticked
// by hand on one injected clock, so a whole match runs without waiting on wall time.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/clock.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "tests/duzo/shell/ereignisschleife_testhilfe.h"
#include "tests/duzo/shell/programm_testhilfe.h"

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
        // A background thread's clock starts where the test's stood and moves only by its own looks.
        platform::setClockForTests(
            [this] {
                std::lock_guard<std::mutex> l(UhrSperre);
                if (std::this_thread::get_id() == Testfaden) return Ms += 5;
                return Faeden.try_emplace(std::this_thread::get_id(), Ms.load()).first->second += 20;
            },
            [this] { return 46000.5 + static_cast<double>(Ms) / 86'400'000.0; });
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
            ASSERT_FALSE(s.P->Form->BeendenAngefordert);
            auto& ini = *s.P->Form->OptionenIni;
            ini.WriteString("Internet", "Basis Port", "0");
            ini.WriteString("LANIP", "Default", "0");
            ini.WriteInteger("Einstellungen", "Schieberstaerke_TR", 0);
        }
    }
    void TearDown() override {
        std::filesystem::current_path(Arbeitsordner);
        for (auto& s : Spieler) s.P.reset();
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

    void Verbinden() {
        for (int k = 0; k < 4; ++k) Spieler[k].P->Form->MeldungsfensterSchliessen(1);
        Link(0).AlsOrganisatorWarten(3);
        for (int k = 1; k < 4; ++k) {
            Link(k).AlsClientVerbinden("127.0.0.1", Link(0).ListenPortText);
            ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
        }
        ASSERT_TRUE(Bis([&] {
            return Link(0).AlleVerbunden && Link(1).AlleVerbunden && Link(2).AlleVerbunden &&
                   Link(3).AlleVerbunden;
        }));
    }

    bool MatchZuEnde(int k) { return Tisch(k).TischStatus == Spiel_beendet && Tisch(k).MatchBeendet; }

    std::filesystem::path Arbeitsordner;
    std::mutex UhrSperre;
    std::atomic<std::uint64_t> Ms = 5'000'000;
    const std::thread::id Testfaden = std::this_thread::get_id();
    std::map<std::thread::id, std::uint64_t> Faeden;
    std::array<TSpieler, 4> Spieler;
};

}  // namespace duzo::shell::testhilfe
