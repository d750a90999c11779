#pragma once
// The caption of the table window: the product, the game kind with its options, the round and
// the frame of the match. A plain function of what it reads, so every variant is checked
// without a window.

#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"
#include "duzo/table/spieloptionen.h"

namespace duzo {
class TTisch;
}

namespace duzo::table {

// The kind's name as the caption and the menus show it (index = Modus); empty for none.
const char* SpielartName(int modus);

struct TTitelDaten {
    std::string Produktname, ProgrammVersion;
    spielart Modus = KeinSpiel;
    int Runde = 0;
    byte TischStatus = StartStatus;
    int BestOf = 1;
    int BestOfStand1 = 0, BestOfStand2 = 0;
    bool NetzSpiel = false;
    bool TurnierCoiffeur = false;  // the tournament form of the Coiffeurjass
    TSpielOptionen Optionen;
};

TTitelDaten TitelDatenVonTisch(const TTisch& tisch, const TSpielOptionen& optionen,
                               const std::string& produkt, const std::string& version, bool netzSpiel);

// The caption; empty while the program is still starting (ModusBeiStart).
std::string FensterTitel(const TTitelDaten& d);

}  // namespace duzo::table
