#pragma once
// Four links in memory as one table, with online clients that carry rerouted packets and bring a
// broken line back.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/duzo/network/tcp_testhilfe.h"

namespace duzo::network::test {

struct TVierer {
    TUhrWert Uhr;
    TSpeicherNetz Netz;
    TSpeicherFabrik Fabrik{Netz};
    std::vector<std::unique_ptr<TTestTisch>> Tische;
    int OrgPort = 0;

    explicit TVierer(bool online = false) {
        for (const char* name : {"Ursula", "Beat", "Cla", "Doris"}) {
            Tische.push_back(std::make_unique<TTestTisch>(Uhr, Fabrik, name));
            Tische.back()->U.OnlineVerbunden = online;
        }
        // The online clients carry rerouted packets and bring a broken line back.
        for (auto& t : Tische) {
            TTestTisch* von = t.get();
            t->U.AnOnline = [this, von](int befehl, const std::string& text) { Online(*von, befehl, text); };
        }
    }
    TTestTisch& Org() { return *Tische[0]; }
    TTestTisch* MitSitz(int sitz) {
        for (auto& t : Tische)
            if (t->Tcp.EigenerSitz == sitz) return t.get();
        return nullptr;
    }
    void Online(TTestTisch& von, int befehl, const std::string& text) {
        if (befehl == 250 && text.rfind("DATA RER&", 0) == 0) {
            // DATA RER & from & line & name & bytes
            std::size_t p = 9;
            const std::size_t a = text.find('&', p), b = text.find('&', a + 1), c = text.find('&', b + 1);
            const int ziel = std::stoi(text.substr(a + 1, b - a - 1));
            if (TTestTisch* t = MitSitz(ziel)) {
                const std::string weiter = text.substr(p, a - p) + "&0&" + text.substr(c + 1);
                Netz.Ereignisse.push_back([t, weiter] { t->Tcp.VsDatenEmpfangen(weiter); });
            }
        } else if (befehl == 230) {
            // The client looks for its organiser: the organiser names its port for that line.
            Netz.Ereignisse.push_back([this, text] { Org().Tcp.SendeListenPort("x", text); });
        } else if (befehl == 232) {
            const std::size_t a = text.find('&'), b = text.find('&', a + 1);
            const int sitz = std::stoi(text.substr(a + 1, b - a - 1));
            const std::string port = text.substr(b + 1);
            if (TTestTisch* t = MitSitz(sitz))
                Netz.Ereignisse.push_back([t, port] { t->Tcp.ClientVerbindeMit("127.0.0.1", port); });
        }
        (void)von;
    }
    void Alles() {
        for (int i = 0; i < 1000000; ++i) {
            bool etwas = Netz.Schritt();
            for (auto& t : Tische) etwas |= t->Pumpen();
            if (!etwas) return;
        }
        FAIL() << "the table never came to rest";
    }
    // Time passes in steps of a second; the links' timers run.
    void Warten(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 1000) {
            Uhr.Jetzt += 1000;
            for (auto& tisch : Tische) tisch->Tcp.Takt();
            Alles();
        }
    }
    void Aufbauen() {
        Org().Tcp.VerbindungBereitMachen();
        Org().Tcp.AlsOrganisatorWarten(3);
        OrgPort = std::stoi(Org().Tcp.ListenPortText);
        for (std::size_t i = 1; i < Tische.size(); ++i) {
            Tische[i]->Tcp.VerbindungBereitMachen();
            Tische[i]->Tcp.AlsClientVerbinden("127.0.0.1", std::to_string(OrgPort));
            Alles();
        }
        Alles();
    }
    // Every seat sends `anzahl` messages to all; every other seat must have them once, in order.
    void Austauschen(int anzahl, const std::string& marke,
                     const std::function<void(int)>& zwischendurch = {}) {
        for (int i = 0; i < anzahl; ++i) {
            for (auto& t : Tische)
                t->Tcp.SendenAnAlle(20, marke + std::to_string(t->Tcp.EigenerSitz) + "-" + std::to_string(i));
            if (zwischendurch) zwischendurch(i);
        }
    }
    // The links run until quiet; each message a link delivered goes once to nimm(program, delivery),
    // and what nimm sends runs on in the same pass.
    template <class F>
    void Zustellen(std::array<std::size_t, 4>& gelesen, F nimm) {
        for (bool neu = true; neu;) {
            Alles();
            neu = false;
            for (int i = 0; i < 4; ++i) {
                auto& z = Tische[static_cast<std::size_t>(i)]->U.Zugestellt;
                for (auto& g = gelesen[static_cast<std::size_t>(i)]; g < z.size(); ++g, neu = true)
                    nimm(i, z[g]);
            }
        }
    }
    // The program at the link seat; -1 while none sits there.
    int ProgrammAmSitz(int sitz) const {
        for (std::size_t i = 0; i < Tische.size(); ++i)
            if (Tische[i]->Tcp.EigenerSitz == sitz) return static_cast<int>(i);
        return -1;
    }
    void Pruefen(int anzahl, const std::string& marke) {
        for (auto& t : Tische) {
            const auto texte = t->Texte(20);
            for (int sitz = 1; sitz <= 4; ++sitz) {
                if (sitz == t->Tcp.EigenerSitz) continue;
                std::vector<std::string> von, erwartet;
                for (const auto& s : texte)
                    if (s.rfind(std::to_string(sitz) + ":" + marke, 0) == 0) von.push_back(s);
                for (int i = 0; i < anzahl; ++i)
                    erwartet.push_back(std::to_string(sitz) + ":" + marke + std::to_string(sitz) + "-" +
                                       std::to_string(i));
                EXPECT_EQ(von, erwartet) << "seat " << t->Tcp.EigenerSitz << " from seat " << sitz;
            }
        }
    }
};

}  // namespace duzo::network::test
