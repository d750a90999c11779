#pragma once
// The lines of the two link windows: the speed list (the mean ping every linked player reports
// for its own links) and the quality list (the own current ping to every linked player, C-player
// and relay-server player).

#include <cstdint>
#include <string>
#include <vector>

namespace kvonline::peer {

enum class TSurfSortierung { SchnelleZuerst, LangsameZuerst, NachName };

struct TSurfEintrag {
    std::string Name;
    std::int32_t MittelPing;  // kKeinPingWert: none
    bool PingOffen = false;
    bool Eigene = false;
};

// n in decimal with zeros in front up to 6 characters.
std::string NullenVorne(std::int64_t n);

// `breite` gets the digits of the widest mean ping listed (SurfSpeedBreite). The name order comes
// back unsorted: the list box sorts it.
std::vector<std::string> SurfSpeedZeilen(const std::vector<TSurfEintrag>& eintraege,
                                         TSurfSortierung sortierung, int& breite);

struct TQualiEintrag {
    std::string Name;
    std::int32_t Ping;  // the current ping: kKeinPingWert none, 99999 error
    bool PingOffen = false;
};
struct TCQualiEintrag {
    std::string Name;
    int Zustand = 0;
    std::int32_t Ping;  // kKeinPingWert: none
};
struct TVServerQualiEintrag {
    std::string Name;
    bool C = false;
};

// Each name at most once, widened so the values stand in one column, sorted; "Keine
// Verbindungen" when there is none.
std::vector<std::string> QualitaetZeilen(const std::vector<TQualiEintrag>& verbunden,
                                         const std::vector<TCQualiEintrag>& cSpieler,
                                         const std::vector<TVServerQualiEintrag>& vServer);

// The player's name in a line of either list: in the speed window's ping orders the text after
// the number's column (`zahlBreite` digits, as the list was built) and its marker, else everything
// before the last blank.
std::string NameAusZeile(const std::string& zeile, bool pingOrdnung, int zahlBreite = 0);

inline constexpr const char* kKeineVerbindungen = "Keine Verbindungen";

}  // namespace kvonline::peer
