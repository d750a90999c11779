#pragma once
// The IP-list duty that goes with the synchronised clock: now and then one client of the room,
// chosen among the peers without asking anybody, posts the room's member list to the web servers
// and to the room server. The client with the best mean ping is due first after 15 minutes, every
// other one 2 s later per millisecond of mean ping more; it announces itself ("WERDE IP LISTEN
// POSTEN"), posts a minute later and tells the room (peer command 90). After a posting the clock
// is set anew from a time server.

#include <cstdint>
#include <string>

#include "common/datumzeit.h"
#include "kvonline/lobby/raeume.h"
#include "kvonline/lobby/raumserver.h"
#include "kvonline/lobby/raumserverdienste.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::lobby {

// Whether a client that has waited `warteMs` since the room's last posting is due, with its own
// mean ping, the best mean ping of the room's waiting players and the people in the room.
bool IPListeFaellig(std::int64_t warteMs, std::int32_t eigenerPing, std::int32_t bestePing, int leute);
// Whether an announcement (name, mean ping) replaces the current poster.
bool IPListenPosterErsetzen(const std::string& poster, std::int32_t posterPing, bool posterAbgelaufen,
                            const std::string& name, std::int32_t ping);

class TIPListenPflicht {
  public:
    TIPListenPflicht(peer::TNetzDienste& dienste, peer::TPeerNetz& netz, TRaeume& raeume,
                     TRaumServer& raumServer, TRaumServerDienste& lobby);

    // `sofort`: post now (an administrator, a room change); `wartendeZuerst`: the waiting players
    // and those at open tables first in the list.
    void IPListeMelden(bool sofort, bool wartendeZuerst);
    void PosterAngekuendigt(const std::string& name, const std::string& ping);
    // Another client posted (peer command 90).
    void AndererHatGepostet();
    // At each log-in.
    void Zuruecksetzen();

    std::string IPListenPoster;
    common::TDateTime IPListenPosterBis = 0;
    std::int32_t IPListenPosterPing = peer::kKeinPingWert;
    common::TDateTime IPListeGepostetUm = 0;
    std::uint64_t IPListeVersuch = 0;
    common::TDateTime IPListeFruehestens = 0;
    bool IPListeLaeuft = false;

  private:
    bool Gewaehlt(common::TDateTime jetzt, std::uint64_t tick);
    void Posten(bool wartendeZuerst, common::TDateTime jetzt, std::uint64_t tick);

    peer::TNetzDienste& D;
    peer::TPeerNetz& N;
    TRaeume& R;
    TRaumServer& RS;
    TRaumServerDienste& L;
};

}  // namespace kvonline::lobby
