#pragma once
// Who sits where and with which program: the organiser's seat order around the table, and the
// program, protocol and automatic-play versions of each link seat. A seat speaks only for its own
// versions (the organiser's distributed list aside); the seat order comes only from the organiser.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;

enum TNetzSitzMeldung : std::uint8_t {
    MeldungNamenswechsel = 48,
    MeldungProtokollVersion = 53,
    MeldungNameVerteilt = 54,
    MeldungProgrammVersion = 156,
    MeldungProgrammVersionen = 169,
};

// This program's link protocol and automatic-play versions.
inline constexpr const char* kProtokollVersion = "03.99";
inline constexpr const char* kAutoSpielVersion = "5";

class TNetzSitzeUmgebung {
  public:
    virtual ~TNetzSitzeUmgebung() = default;
    virtual std::string EigeneProgrammVersion() = 0;
    // The seats' versions or the seat order changed: the table's views of them follow.
    virtual void SitzeGeaendert() = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    // A seat took another name at the table (its link seat; the name as the link keeps it).
    virtual void SitzNameGeaendert(int sitz, const std::string& name) = 0;
    // Networked play ends for the reason given (4: a seat speaks a newer link protocol).
    virtual void NetzSpielAbbrechen(int grund) = 0;
};

class TNetzSitze {
  public:
    TNetzSitze(TTcp& tcp, TNetzSitzeUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // True when the message was one of these (taken or refused). Message 23 (the client's own
    // seat) is answered with its versions and not consumed.
    bool MeldungVerarbeiten(const NEWmeldtype& m);

    // A client, once it knows its seat: its program version to the organiser, its versions to all.
    void SendeProgrammVersion();
    // The own seat's versions stored and sent to all (a seat of a relay table learns its seat
    // from the online client, not from message 23).
    void TcpVarsSetzen();
    void SendeTcpVars();
    // Organiser: once every connected seat has a program version, the list to all.
    void ProgrammVersionenVerteilen();
    // The own name to the table: a client tells the organiser (48), which hands it on to all with
    // the client's seat as sender (54); the organiser's own goes out as 54 at once.
    void SendeSpielerName(const std::string& name);
    // The link protocol this program speaks, to all at each new game.
    void SendeProtokollVersion();

    // By link seat 1..4.
    std::array<std::string, 5> ProgrammVersion{}, ProtokollVersion{}, AutoSpielVersion{};
    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    void TcpVarsEmpfangen(const NEWmeldtype& m, const std::string& daten);
    void EigeneVersionenSetzen();
    void NameEmpfangen(const NEWmeldtype& m);

    TTcp& T;
    TNetzSitzeUmgebung& U;
};

}  // namespace duzo::network
