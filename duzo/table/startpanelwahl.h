#pragma once
// What the start panel offers besides the name and password: the card games of the Duzo menu
// under their menu captions, and the few options of the chosen game that are set before Start.
// Plain data, so the panel's choices are tested without a window.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "duzo/table/spielstart.h"

namespace duzo::table {

struct TPanelSpiel {
    TStartArt Art;
    std::string Menu;  // the Duzo menu entry that starts it
    std::string Text;  // its caption, a sub-entry with its parent's ("Handjass 21er")
};

// The card games in the order of the Duzo menu; the board games are not part of this program.
// The personal Schieber appear under their names (persNamen; empty: the menu's captions).
std::vector<TPanelSpiel> StartPanelSpiele(const std::string& produkt,
                                          const std::array<std::string, 3>& persNamen = {});
// The entry of a running game kind (by its checked menu entry), or none.
std::optional<std::size_t> StartPanelSpielIndex(const std::vector<TPanelSpiel>& spiele,
                                                const std::string& menu);

// One number option of a game, kept in the settings file where its start reads it.
struct TPanelZahl {
    std::string Abschnitt, Schluessel;
    std::string Text;
    int Min, Max, Vorgabe;
};
std::vector<TPanelZahl> StartPanelZahlen(TStartArt art);
// The stored value as the panel shows it: digits only, else the default, kept in its range.
int StartPanelZahlWert(const TPanelZahl& z, const std::optional<std::string>& gespeichert);

}  // namespace duzo::table
