#pragma once
// What the peers' table, chat, message and picture handlers ask of the lobby and the community:
// the status machine and the own table, the room and table chats, personal messages, pictures,
// the private chat and the ban. The online client implements it; each step belongs to the part
// of the client that owns the window or the table.

#include <string>
#include <vector>

#include "kvonline/peer/spielerin.h"

namespace kvonline::peer {

class TRaumDienste {
  public:
    virtual ~TRaumDienste() = default;

    // ---- the status machine and the own table
    // The side effects of a status written to a slot (timers, views, the game program).
    virtual void StatusGesetzt(int slot, TStatus status, int grund) = 0;
    // A game of the room is running.
    virtual void SetzeSpielLaeuft(const std::string& spielNummer) = 0;
    // The own player leaves the open table it sits at.
    virtual void OffenesSpielVerlassen() = 0;
    // The own player takes the seat the organiser gave (the own slot copies the organiser's table).
    virtual bool PlatzNehmen(const std::string& spielNummer) = 0;
    // The own open table is complete: the table starts its seating.
    virtual void TischIstVoll(const std::string& spielNummer) = 0;
    // An invitation: the own player joins that game as if the user had clicked it.
    virtual void SpielBeitreten(const std::string& spielNummer) = 0;
    // The organiser passes a table-chat line on to the other players of its table (command 35).
    virtual void TischChatWeiterleiten(const std::string& sender, const std::string& text) = 0;
    // The double-click guard of joining a table is released.
    virtual void JoinClickZuruecksetzen() = 0;
    // The room's minimum build (0: none) and the game type of the own test game (0: none).
    virtual int MindestBuild() = 0;
    virtual int TestSpielTyp() = 0;
    // Whether the player's game program knows the own table's game variant (else `text` says why),
    // and whether its build is older than recommended (`empfohlen` the recommended build).
    virtual bool KenntVariante(int build, std::string& text) = 0;
    virtual bool VersionZuAlt(int build, int& empfohlen) = 0;
    // The game handed over to this PC to organise and its four players (empty: none).
    virtual std::string CSpielNummer() = 0;
    virtual std::vector<std::string> CSpielerNamen() = 0;
    // The own PC carries the administrator's flag.
    virtual bool HatAdminFlagge() = 0;

    // ---- chats, messages, pictures
    virtual void ChatMeldungIn(const std::string& sender, const std::string& text) = 0;
    virtual void LocalChatMeldungIn(const std::string& sender, const std::string& text) = 0;
    // The per-player option "read the room chat" of that player (default yes).
    virtual bool RaumChatLesen(const std::string& name) = 0;
    // Stores and shows a personal message.
    virtual void MeldungKommtRein(const std::string& sender, const std::string& text) = 0;
    // An administrator's block between the own player and that one.
    virtual bool IstAdminGesperrt(const std::string& name) = 0;
    // Messages and pictures of hidden players are taken (the user's setting, default yes).
    virtual bool MeldungenVonVersteckten() = 0;
    // A sound of [soundEinstellungen] for an event.
    virtual void SpieleDenSound(const std::string& schluessel, int ereignis, int modus) = 0;
    // The first picture queued for that player goes out (peer command 71).
    virtual void BildSenden(const std::string& name) = 0;
    virtual void BildAngekommen(const std::string& text) = 0;
    virtual void ZeigeBild(const std::string& name, const std::string& daten) = 0;
    // An administrator's ban order.
    virtual void Verbannen(const std::string& von, const std::string& auftrag, const std::string& quelle) = 0;

    // ---- the rooms, the info links and the IP-list duty
    // A ping arrived from the slot's player: he learns the people count and the own load figures.
    virtual void PingAngekommen(int slot) = 0;
    // The own load figures to the slot's player when they changed; and the players who see many
    // more people than the room's mean are asked what they see (the periodic timer).
    virtual void SendeSpeicherUndPing(int slot) = 0;
    virtual void SiehtAnzahlLeuteAbfragen() = 0;
    // Back connections: ask the slot's player (-1: the best relay) to call this PC; a newer peer's
    // request passed on to a C-marked peer (true: passed on, not answered here); "STEST" from a peer.
    virtual void RueckverbindungAnfordern(int slot) = 0;
    virtual bool BitteEinCUmVerbindung(const std::string& anfrage) = 0;
    virtual void ServerTest(const std::string& daten) = 0;
    // The routed word "RAUMINFO" from a player: the rooms and their members' addresses.
    virtual void RaumInfoUebernehmen(const std::string& von, const std::string& daten) = 0;
    // A link opened itself as an info link (its first bytes were the probe), and its later bytes.
    virtual void InfoLinkGeoeffnet(int slot) = 0;
    virtual void InfoDatenEmpfangen(int slot, const std::string& bytes) = 0;
    // "WERDE IP LISTEN POSTEN&<name>&<mean ping>" from a player, and command 90: a player of the
    // room posted the IP list.
    virtual void IPListenPosterAngekuendigt(const std::string& name, const std::string& ping) = 0;
    virtual void IPListeGepostet() = 0;

    // ---- the private chat
    virtual bool PrivatChatOffen() = 0;
    // Opens the window ("Privat Chat") with that partner.
    virtual void PrivatChatOeffnen(const std::string& partner) = 0;
    virtual std::string PrivatChatPartner() = 0;
    virtual void PrivatChatTextAnzeigen(const std::string& text) = 0;
    virtual void PrivatChatTextKommtRein(const std::string& name, const std::string& text) = 0;
};

}  // namespace kvonline::peer
