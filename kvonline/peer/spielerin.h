#pragma once
// One player slot of the room: what the peer announced in its record, what was measured of its
// link, the per-player options, and the table state. 100 of them make the room's picture, the
// own player's slot included.

#include <array>
#include <cstdint>
#include <string>

#include "common/datumzeit.h"

namespace kvonline::peer {

constexpr int kSlots = 100;
constexpr std::int32_t kKeinPingWert = 2147483647;
constexpr std::int32_t kKeinGemeldeterPing = 60000;

// A player's table status (ordinal on the wire, field 3 of the record).
enum class TStatus : std::uint8_t {
    Warten = 0,
    OffenesSpiel = 1,
    SpielLaeuft = 2,
    IstOffline = 3,
    Initialisiert = 4,
    COffenesSpiel = 5,
    Arg3 = 6,
    Arg4 = 7
};

struct TUpdate {
    std::string Datei;
    common::TDateTime Datum = 0;
    std::int32_t Build = -1;
    std::string Text;
};

struct TSpielerin {
    std::uint8_t Servermodus = 0;
    std::string Name = "?I";
    std::string WanIP, LanIP, Port, VerbindungsPort;
    std::int32_t Ping = kKeinPingWert;
    bool CMarke = true;
    bool AdresseAbweichend = false;
    bool Sichtbar = true;
    TStatus Status = TStatus::Initialisiert;
    std::string SpielNummer, VorherigesSpiel;
    std::uint8_t Tischbyte1 = 255, Tischbyte2 = 255, Tischbyte3 = 255;
    std::string SpielTypName;
    std::uint8_t SpielTyp = 11;
    std::int32_t Tischzahl1 = 0, Tischzahl2 = 0;
    std::int32_t Sequenz = -1;
    bool InfoSocket = false;
    common::TDateTime VerbundenSeit = 0;
    // Ticks of the 64-bit uptime clock (a 32-bit tick would jump after 49.7 days).
    std::uint64_t VersuchTick = 0;
    std::uint8_t LinkZustand = 0;
    std::int32_t PNum = -1;
    bool OptRaumChat = true, OptW = true, OptTisch = true, OptMeldungen = true, OptBilder = true, OptD = true,
         OptS = true, OptV = true, OptPrivatChat = true;
    bool ErlaubtUns = true;
    std::string Zusatztext;
    bool AllesNix = false, SperrInfo = false, VermittlungsFlag = false;
    std::string PersCode;
    std::int32_t Build = -2;
    std::uint64_t PingGesendetTick = 0, LetzterPingTick = 0;
    bool PingOffen = false;
    std::int32_t P2PZustand = 2;
    bool VServer = false;
    std::uint8_t Leute = 0, PCsOhneC = 0;
    common::TDateTime LoginZeit = 0;
    std::int32_t FreierSpeicher = -1;
    std::int32_t MittelPing = kKeinPingWert;
    std::int32_t GemeldeterPing = kKeinGemeldeterPing;
    std::uint64_t LoopPingTick = 0;
    std::uint8_t StartMerker = 0;
    std::string Raum, HauptRaum, InfoText;
    bool ImTray = false;
    std::int32_t ZeitGuete = 0;
    std::int32_t EditionsNummer = 1;
    TUpdate Update;
    long double FertigRate = -1.0L;
    std::uint8_t ListenFlag = 0;
    std::int32_t Konflikte = -1;
    std::int32_t BlockWert1 = 0, BlockWert2 = 0;
    std::string GemeldeterSpeicherPing;
    std::int32_t GemeldeteAnzahl = -1;
    std::int32_t Kontrollnummer = 0;
    // Queued once for the clients of the relay-server lists.
    std::uint8_t VSGemeldet = 0;
};

}  // namespace kvonline::peer
