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
    MeldungProtokollVersion = 53,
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
};

class TNetzSitze {
  public:
    TNetzSitze(TTcp& tcp, TNetzSitzeUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // True when the message was one of these (taken or refused). Message 23 (the client's own
    // seat) is answered with its versions and not consumed.
    bool MeldungVerarbeiten(const NEWmeldtype& m);

    // A client, once it knows its seat: its program version to the organiser, its versions to all.
    void SendeProgrammVersion();
    void SendeTcpVars();
    // Organiser: once every connected seat has a program version, the list to all.
    void ProgrammVersionenVerteilen();

    // By link seat 1..4.
    std::array<std::string, 5> ProgrammVersion{}, ProtokollVersion{}, AutoSpielVersion{};
    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    void TcpVarsEmpfangen(const NEWmeldtype& m, const std::string& daten);
    void EigeneVersionenSetzen();

    TTcp& T;
    TNetzSitzeUmgebung& U;
};

}  // namespace duzo::network
