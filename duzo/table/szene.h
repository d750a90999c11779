#pragma once
// What one paint of the table shows, decided from the table's state without drawing anything:
// which cards lie where, and which choosers and labels are on the table. The painting renders
// this; the tests check it as a table of states.

#include <array>
#include <cstdint>
#include <vector>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"
#include "duzo/table/geometrie.h"

namespace duzo {
class TTisch;
}  // namespace duzo

namespace duzo::table {

// The painting flags of the table window that the scene depends on.
struct TMalFlags {
    bool AnsagenSichtbar = false;          // the Sticheln bid pictures are on the table
    bool SchaetzungsFeldSichtbar = false;  // the Differenzler estimate field shows
    // A hand card marked or unmarked for the Weis slides to its place: its slot (0 none) and how
    // many pixels it stands raised now.
    int WeisGleitSlot = 0;
    int WeisGleitHoehe = 0;
};

// What a paint reads of the table.
struct TMalEingaben {
    spielart Modus = KeinSpiel;
    byte TischStatus = StartStatus;
    Feld<TKarte, 1, 9> Hand1{};           // seat 1's nine slots
    Feld<byte, 1, 9> WeisMarken1{};       // express Weis: seat 1's marked cards stand raised
    bool Sitz1SpieltMit = true;           // seat 1 takes part in the round
    std::array<TKarte, 5> TischKarten{};  // 1..4: the card on each seat's trick place
    // The turned trump card on the dealer's trick place (0: none); seat 1's hand lacks it meanwhile.
    int TrumpfkarteSitz = 0;
    TKarte Trumpfkarte{};
    std::array<std::int32_t, 5> StichAnsagen{-1, -1, -1, -1, -1};  // 1..4, −1 = none
    std::int32_t HoechstesGebot = 0;
    TMalFlags Flags{};
};

TMalEingaben MalEingabenVonTisch(const TTisch& tisch, const TMalFlags& flags);

struct TGelegteKarte {
    int Farbe = 0, Wert = 0;
    TPunkt Position{};
    int Sitz = 0;  // 1 for the hand, else the trick place's seat
    int Slot = 0;  // hand slot, 0 for a trick card
    friend bool operator==(const TGelegteKarte&, const TGelegteKarte&) = default;
};

// The Sticheln number chooser: shown with the lowest number still offered and a forbidden
// number (−1 = none).
struct TAnsageWahl {
    bool Sichtbar = false;
    int Minimum = 0;
    int Verboten = -1;
};

struct TSzene {
    std::vector<TGelegteKarte> Karten;  // in drawing order: hand slots 1..9, then seats 1..4
    bool TrumpfWahl = false;
    bool Bietbilder = false;
    TAnsageWahl Wahl{};
    bool AnsageLabel = false;
};

TSzene SzeneAufbauen(const TMalEingaben& e, const TTischGeometrie& g);

// A paint is held back for 1000 ms after a failed one; a tick counter that wrapped below the
// stored tick lets it run.
bool MalPauseAktiv(std::uint32_t malFehlerTick, std::uint32_t jetzt);

}  // namespace duzo::table
