#pragma once
// Texts between the players of a table besides the game: chat lines and messages (code 137, or
// through the online clients while one is linked), copies of game messages that the online
// client relays ("fast3"), the relay of texts between online clients (172 to 174) and the
// organiser's answer to a ping request ("PNG").

#include <functional>
#include <string>

#include "duzo/network/tcp.h"

namespace duzo::network {

inline constexpr std::uint8_t MeldungTischText = 137;
inline constexpr std::uint8_t MeldungWeiterleiten = 172;
inline constexpr std::uint8_t MeldungWeiterleitenAntwort = 173;
inline constexpr std::uint8_t MeldungAnOrganisator = 174;

class TTischTexte {
  public:
    TTischTexte(TTcp& tcp, TTcpUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // The table's online game id; how many windows stay on top; an information box.
    std::function<std::string()> OnlineSpielKennung;
    std::function<int()> AnzahlImmerObenFenster;
    std::function<void(const std::string&)> InfoBox;

    // A chat text to every other seat (target 0) or to one seat.
    void TischTextSenden(const std::string& text, int ziel);
    void SendeTischText(const std::string& text, bool alsMeldung);
    // Message 137 from seat V.
    void TischTextEmpfangen(int v, const std::string& arg);
    // The low-memory note of a seat ("RA!").
    void SpeicherNotizZeigen(int v, const std::string& name);
    // Commands 242 and 244 of the online client, and messages 172 to 174.
    void WeiterleitenAnAlle(const std::string& text);
    void AnOrganisatorSenden(const std::string& text);
    // True when the message was one of the relay's.
    bool WeiterleitungEmpfangen(const NEWmeldtype& m);

  private:
    std::string EigenerName() const;
    TTcp& T;
    TTcpUmgebung& U;
};

}  // namespace duzo::network
