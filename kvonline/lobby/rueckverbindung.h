#pragma once
// Back connections: a PC that others cannot call from outside (the C mark) asks a linked peer to
// call it ("?T" + name + "&" + address + "&" + port + "&", peer command 36). A newer peer may pass
// the test on to a C-marked peer that sees more PCs ("STEST"), which calls and confirms
// ("S-DONE"). A PC without C mark gives its address to the relay-server list's players ("V").

#include <string>

#include "common/datumzeit.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::lobby {

class TRueckverbindung {
  public:
    TRueckverbindung(peer::TNetzDienste& dienste, peer::TPeerNetz& netz);

    // Asks the slot's player (-1: the best relay peer, then any linked peer) to call this PC.
    void RueckverbindungAnfordern(int slot);
    // While no call back is confirmed, a request at most every 15 s (the online list's rebuild).
    void RueckverbindungPruefen();
    // A request "?T<name>&<ip>&<port>&" from a newer peer: passed on to a C-marked peer that sees
    // more PCs; true when it went (the request is then not answered here).
    bool BitteEinCUmVerbindung(const std::string& anfrage);
    // "STEST" from a peer: call the requester and tell him ("S-DONE").
    void ServerTest(const std::string& daten);
    void VAdresseSenden(const std::string& name);
    // Every 10 s: the own address to the relay-server list's players (own PC without C mark).
    void VAdresseAnVServer();

    // The synchronised GMT of the last request; 0 = none in this log-in.
    common::TDateTime RueckverbindungAngefordertUm = 0;

  private:
    bool Anfragbar(int slot) const;
    peer::TNetzDienste& D;
    peer::TPeerNetz& N;
};

}  // namespace kvonline::lobby
