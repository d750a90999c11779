#pragma once
// The players a PC knows only through another client (the C players), and the routing to them:
// route requests "RREQ" over the directly linked peers and the chat servers, the answers "ROUTE"
// that name the gateways through which a player is reached fastest, the route list with its
// refresh and clean-up, the digests of the C lists for the chat server, and the C display
// (peer command 94). One object of the mesh, on the GUI thread.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "common/datumzeit.h"
#include "kvonline/peer/spielerin.h"

namespace kvonline::peer {

class TPeerNetz;

// A player seen only through another client; an empty name is a free entry.
struct TCSpielerin {
    std::string Name;
    TStatus Status = TStatus::Initialisiert;
    std::string SpielNummer;
    bool Sichtbar = true;
    std::int32_t GemeldeterPing = kKeinGemeldeterPing;
    std::uint64_t LoopPingTick = 0;
    std::int32_t RoutenPing = kKeinPingWert;
    std::string SpielTypName;
    std::int32_t Build = -2;
    std::int32_t Sequenz = -1;
    std::int32_t PNum = -1;
    std::string PersCode, Zusatztext;
    bool ImTray = false;
    std::int32_t P2PZustand = 2;
    bool VServer = false, VermittlungsFlag = false;
    bool OptTisch = true, OptMeldungen = true, OptPrivatChat = true;
    bool AllesNix = false;
    bool OptV = true, OptRaumChat = true, OptS = true, OptBilder = true, OptD = false, Anzeigen = true;
    long double FertigRate = -1.0L;
    std::uint8_t ListenFlag = 0;
    std::int32_t Konflikte = -1;
    std::uint64_t AktualisiertTick = 0;
    common::TDateTime Zeitwert = 0;
};

class TCRouten {
  public:
    explicit TCRouten(TPeerNetz& netz) : N(netz) {}

    std::array<TCSpielerin, kSlots> CSpielerinnen{};
    // The entry of that name among the named ones, or -1; with `frei` and no name the first free one.
    int GetCSpielerinNummer(const std::string& name, bool frei = false) const;
    void CSpielerinInitialisieren(int nummer);

    // ---- routes to players without a direct link
    // The gateway and the alternative for a player (slots, -1 = none); starts the requests that
    // learn or refresh the route.
    std::pair<int, int> getCCGateway(const std::string& aufruf, const std::string& ziel);
    void CCPing(const std::string& ziel);
    void CCCheckGateway(const std::string& ziel, int relais1, int relais2, std::uint64_t tick);
    // The response time of the last route request to a C player (kKeinPingWert when unknown);
    // asks for the route as getCCGateway does.
    std::int32_t getCCPing(const std::string& name);
    // One line of the routing table: the name and the names of its gateway and alternative, each in
    // 14 columns; empty for no name or a name beginning with "?".
    std::string getCCEintrag(const std::string& name);
    // The administrator's routing table: every slot's and every C player's line, written anew into
    // tempFiles/ccRTable.txt and opened with the desktop.
    void CCRoutingTable();
    // The deferred procedures 41 and 42: the next queued request.
    void CCPingNow();
    void CCCheckGatewayNow();
    // The routed words "RREQ" and "ROUTE" that came on slot s.
    void CCPingResp(int s, const std::string& von, std::string rest);
    void CCRoute(int s, const std::string& von, std::string rest);
    void RoutingTabelleChecken();
    void CCCleanup();
    void CCClear();

    // ---- what the C lists say
    // The digests of the short and the long C list, as the chat server builds them (command 50).
    std::pair<std::string, std::string> CInfosPruefcodes();
    // A C-marked player who chose this PC as its chat server, made known to the other C peers: its
    // short line (command 104) and its C information ("C INFOS&13&...", command 98).
    void CInfosVerteilen(int slot);
    // The C lists' digests to the best chat server (command 50), while the own slot has the C mark.
    void SendeCInfosAnChatServer();
    // While the own PC carries the C mark: its table state (command 47) to the best two relays.
    void EigeneCInfoSenden();
    // The own addresses to the chat server, whose C peers are to link to us (text word
    // "CsMitMitVerbinden").
    void CsMitMitVerbindenSenden();
    // Who this PC sees without the C mark: their number and the check code of their sorted names
    // (16 bytes as Windows-1252 text).
    std::string SeheServerMD5(int& anzahl);
    // Whether all players of the own table are linked directly (asked by the table's start,
    // kvonline/lobby).
    bool WirSehenAlle();
    // Peer command 48 "<name>&<status>&<game number>&<game type name>&<sequence>&": a C player's
    // table state passed on by a relay.
    void CInfoEintragen(const std::string& text);
    // Peer command 94 "CAnzeige&<name>&<1 or 0>".
    void CAnzeigeSetzen(const std::string& name, const std::string& flag);

    struct TCCRoute {
        std::int32_t Nummer = 0;
        int Relais1 = -1, Relais2 = -1;
        std::string Name1, Name2;
        std::int32_t Tick1 = 0, Tick2 = 0;
        std::uint64_t AnfrageTick = 0;
    };
    struct TGatewayAuftrag {
        std::string Name;
        int Relais1 = -1, Relais2 = -1;
        std::uint64_t Tick = 0;
    };
    struct TEingang {
        std::int32_t Nummer = 0;
        int Ankuenfte = 0;
    };
    std::map<std::string, TCCRoute> CCRouten;
    std::map<std::string, std::uint64_t> CCPingZeiten, CCAnfrageZeiten;
    std::deque<TGatewayAuftrag> CCGatewayAuftraege;
    std::deque<std::string> CCPingAuftraege;
    std::array<std::map<std::string, TEingang>, 3> RREQEingaenge;
    std::uint64_t CCRoutenGeprueft = 0;
    std::int32_t CCAnfrageNummer = 0;
    common::TDateTime CCAufgeraeumt = 0;

  private:
    bool Brauchbar(int slot, const std::string& name);
    // A route request of ours (hop budget 0, a packet number of its own) on slot k.
    bool AnfrageSenden(int k, const std::string& ziel, std::uint64_t tick);
    void RREQAnChatServer(const std::string& ziel, std::uint64_t tick);
    bool Deferred() const;
    std::string EigenerName() const;
    std::string Name(int slot) const;

    TPeerNetz& N;
};

}  // namespace kvonline::peer
