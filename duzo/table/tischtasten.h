#pragma once
// The keys of the table window: keys that act as mouse buttons, ESC to leave an online table,
// the two-key sequences that open hidden windows, and the characters that go to the table chat.
// What a key does is decided here; the window carries it out.

#include <optional>
#include <string>

#include "duzo/table/anzeigeform.h"
#include "duzo/table/mauseingabe.h"

namespace duzo::table {

// The mouse button a key stands for under the display settings; none for other keys.
std::optional<TMausTaste> TasteAlsMaus(int virtuelleTaste, const TAnzeigeEinstellungen& a);

struct TTastenLage {
    bool NetzSpiel = false;        // a networked table is up
    bool OnlineVerbunden = false;  // linked to the online client
    bool SpielVorbei = false;      // state Spiel_beendet or Fertig
    bool ChatSichtbar = false;
};

struct TTastenFolge {
    bool SpielLaden = false;       // "§" after "3", offline
    bool HalmaStarten = false;     // "a" after "h", offline
    bool TischVerlassen = false;   // ESC at a networked table whose game is over
    bool OnlineAufgeben = false;   // ESC linked to the online client without a table
    bool NochNichtZuEnde = false;  // ESC during a running online game
    bool AnChat = false;           // the character goes to the chat input
};

class TTischTasten {
  public:
    // A typed character (UTF-8; ESC is "\x1b").
    TTastenFolge ZeichenGetippt(const std::string& zeichen, const TTastenLage& lage);

  private:
    std::string FLetztes;
};

}  // namespace duzo::table
