#pragma once
// A TCP proxy of the tests between the seats of a table, on 127.0.0.1 with a port the system
// picks: every connection to it is carried on to the target port, and the test can split,
// delay, damage and cut what it carries. It runs on the thread's event loop.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sockets.h"

namespace duzo::test {

class TTestProxy {
  public:
    struct TVerbindung {
        std::unique_ptr<platform::TcpSocket> Innen;         // from the client
        std::unique_ptr<platform::TcpSocket> Aussen;        // to the target
        std::deque<std::pair<int, std::string>> Warten[2];  // held bytes per direction, with turns left
        std::string VorVerbindung;                          // client bytes before the target answered
        bool AussenBereit = false;
        bool Offen = true;
        int Nummer = 0;
    };

    explicit TTestProxy(int zielPort) : ZielPort(zielPort) {
        Lauscher.onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) { Annehmen(std::move(s)); };
        Lauscher.Listen("127.0.0.1", 0);
    }
    int Port() const { return Lauscher.Port(); }

    // Bytes go on in pieces of this size (0: as they came).
    std::size_t Stueck = 0;
    // Each piece waits this many turns of Weiter(); the connection number chooses (a different
    // delay per line reorders what the lines carry against each other).
    std::function<int(int verbindung)> Verzoegerung = [](int) { return 0; };
    // May change a piece on its way (connection, direction 0 = to the target, the bytes).
    std::function<void(int, int, std::string&)> Stoerung;

    // One turn: the held pieces whose time has come go on. True when anything is still held.
    bool Weiter() {
        bool etwas = false;
        for (auto& v : Verbindungen) {
            if (!v->Offen) continue;
            for (int r = 0; r < 2; ++r) {
                auto& w = v->Warten[r];
                while (!w.empty() && w.front().first <= 0) {
                    platform::TcpSocket& ziel = r == 0 ? *v->Aussen : *v->Innen;
                    if (r == 0 && !v->AussenBereit) break;
                    ziel.Send(w.front().second);
                    w.pop_front();
                }
                for (auto& [runden, bytes] : w) --runden;
                etwas |= !w.empty();
            }
        }
        return etwas;
    }
    // Cuts connection n on both sides; what it held is lost.
    void Trennen(int n) {
        for (auto& v : Verbindungen)
            if (v->Nummer == n && v->Offen) {
                v->Offen = false;
                v->Innen->Close();
                v->Aussen->Close();
                v->Warten[0].clear();
                v->Warten[1].clear();
            }
    }
    int Anzahl() const { return static_cast<int>(Verbindungen.size()); }

  private:
    void Annehmen(std::unique_ptr<platform::TcpSocket> s) {
        auto v = std::make_unique<TVerbindung>();
        TVerbindung* vp = v.get();
        vp->Nummer = static_cast<int>(Verbindungen.size());
        vp->Innen = std::move(s);
        vp->Aussen = std::make_unique<platform::TcpSocket>();
        platform::LineEvents innen;
        innen.data = [this, vp](const std::string& b) { Tragen(*vp, 0, b); };
        innen.closed = [vp] {
            vp->Offen = false;
            vp->Aussen->Close();
        };
        vp->Innen->SetEvents(std::move(innen));
        platform::LineEvents aussen;
        aussen.connected = [vp] { vp->AussenBereit = true; };
        aussen.data = [this, vp](const std::string& b) { Tragen(*vp, 1, b); };
        aussen.closed = [vp] {
            vp->Offen = false;
            vp->Innen->Close();
        };
        vp->Aussen->SetEvents(std::move(aussen));
        vp->Aussen->ConnectToHost("127.0.0.1", ZielPort);
        Verbindungen.push_back(std::move(v));
    }
    void Tragen(TVerbindung& v, int richtung, const std::string& bytes) {
        if (!v.Offen) return;
        const std::size_t stueck = Stueck ? Stueck : bytes.size();
        for (std::size_t i = 0; i < bytes.size(); i += stueck) {
            std::string teil = bytes.substr(i, stueck);
            if (Stoerung) Stoerung(v.Nummer, richtung, teil);
            v.Warten[richtung].push_back({Verzoegerung(v.Nummer), std::move(teil)});
        }
        Weiter();
    }

    int ZielPort;
    platform::TcpListener Lauscher;
    std::vector<std::unique_ptr<TVerbindung>> Verbindungen;
};

}  // namespace duzo::test
