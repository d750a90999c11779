#pragma once
// The rooms the client knows: the start room, the room data the room server gives (member
// addresses per room), the per-room server files built from them, and the same data exchanged
// with the room's players ("RAUMINFO&"). Every name that reaches a file name is cleaned.

#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "kvonline/lobby/raumserverdienste.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::lobby {

class TRaeume {
  public:
    TRaeume(peer::TNetzDienste& dienste, peer::TPeerNetz& netz, TRaumServerDienste& lobby);

    // ---- the room of the session
    // The room the session began in (the log-in sets it); "Eingang" is shown for it.
    std::string StartRaum;
    bool ImStartRaum = true;
    // The number of distinct players linked in the room, the own one counted; 0 when not online.
    int AnzahlLeute();
    // The own people count (and, for newer builds, the PCs without C mark seen) to the slot's
    // player, when it changed since he last heard it (peer command 106, or 68 for old builds).
    void AnzahlLeuteSenden(int slot);
    // The own free memory and mean ping to the slot's player, when changed (peer command 96).
    void SendeSpeicherUndPing(int slot);
    // Players without C mark who see more people than the room's mean (two more, or more at all
    // for the two relay peers) are asked what they see ("GET SIEHTANZLEUTE").
    void SiehtAnzahlLeuteAbfragen();

    // ---- the room list
    std::vector<std::string> RaumNamen, RaumDaten, RaumAnzahlen;
    std::vector<common::TDateTime> RaumZeiten;
    // The oldest of RaumZeiten; a day ahead when there is none; 0 before the first reckoning.
    common::TDateTime AeltesteRaumZeit = 0;
    // The log-in's reset of the room list.
    void RaumListenLeeren();
    // The room server's answer to GETRAUMDATEN (the frame's text).
    void RaumDatenUebernehmen(const std::string& antwort);
    void RaumdatenAlterBestimmen();
    // "RAUMINFO&" and every room with its server file's text to every player of the room.
    void RaumInfoSenden();
    // "RAUMINFO" from a player: the rooms replace the list.
    void RaumInfoUebernehmen(const std::string& von, const std::string& daten);

    // ---- the server files
    // tempFiles/server<room>.txt; the room's name cleaned.
    std::string ServerDateiName(const std::string& raum);
    // The server file and its copy tempFiles/lastconn<room>.txt, each replaced safely.
    void ServerDateiSchreiben(const std::string& raum, const std::string& text);

  private:
    bool RaumEintragen(const std::string& name, const std::string& anzahl, const std::string& text);
    peer::TNetzDienste& D;
    peer::TPeerNetz& N;
    TRaumServerDienste& L;
};

}  // namespace kvonline::lobby
