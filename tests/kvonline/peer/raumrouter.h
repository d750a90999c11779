#pragma once
// A router of the tests before one client's listener, on 127.0.0.1 with a port the system picks.
// A link to it waits until the caller's record names who calls; a caller the test forbids is
// dropped before the client behind ever sees the link, any other is carried through unchanged.
// It runs on the thread's event loop.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvonline/peer/peerrahmen.h"
#include "platform/sockets.h"

namespace kvonline::peer::test {

class TRaumRouter {
  public:
    // `erlaubt` (name of the caller): whether the link may reach the client.
    TRaumRouter(int zielPort, std::function<bool(const std::string&)> erlaubt)
        : ZielPort(zielPort), Erlaubt(std::move(erlaubt)) {
        Lauscher.onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) { Annehmen(std::move(s)); };
        Lauscher.Listen("127.0.0.1", 0);
    }
    int Port() const { return Lauscher.Port(); }
    int Abgewiesen = 0;

  private:
    struct TLink {
        std::unique_ptr<platform::TcpSocket> Innen, Aussen;
        std::string Frueh;  // the caller's bytes until the target answers
        bool Durch = false, AussenBereit = false, Zu = false;
    };
    void Annehmen(std::unique_ptr<platform::TcpSocket> s) {
        auto l = std::make_unique<TLink>();
        TLink* lp = l.get();
        lp->Innen = std::move(s);
        lp->Innen->SetEvents({{},
                              [this, lp](const std::string& b) { VomAnrufer(*lp, b); },
                              [lp] {
                                  lp->Zu = true;
                                  if (lp->Aussen) lp->Aussen->Close();
                              },
                              {}});
        Links.push_back(std::move(l));
    }
    void VomAnrufer(TLink& l, const std::string& b) {
        if (l.Zu) return;
        if (l.Durch) {
            if (l.AussenBereit)
                l.Aussen->Send(b);
            else
                l.Frueh += b;
            return;
        }
        l.Frueh += b;
        // The caller's record (command 1) names it in its first field.
        std::string strom = l.Frueh, fehler, text;
        int befehl = 0, code = 0;
        std::vector<std::string> felder;
        while (FrameLesen(0, strom, befehl, fehler, code, text, felder)) {
            if (befehl != 1 || felder.empty()) continue;
            if (!Erlaubt(felder[0])) {
                ++Abgewiesen;
                l.Zu = true;
                l.Innen->Close();
                return;
            }
            l.Durch = true;
            l.Aussen = std::make_unique<platform::TcpSocket>();
            TLink* lp = &l;
            l.Aussen->SetEvents({[lp] {
                                     lp->AussenBereit = true;
                                     lp->Aussen->Send(lp->Frueh);
                                     lp->Frueh.clear();
                                 },
                                 [lp](const std::string& b) {
                                     if (!lp->Zu) lp->Innen->Send(b);
                                 },
                                 [lp] {
                                     lp->Zu = true;
                                     lp->Innen->Close();
                                 },
                                 {}});
            l.Aussen->ConnectToHost("127.0.0.1", ZielPort);
            return;
        }
    }

    int ZielPort;
    std::function<bool(const std::string&)> Erlaubt;
    platform::TcpListener Lauscher;
    std::vector<std::unique_ptr<TLink>> Links;
};

}  // namespace kvonline::peer::test
