#pragma once
// The menus of the table window as data: each entry's component name (the key of menu.txt),
// caption, shortcut and start visibility, and the decisions taken each time a menu opens (which
// entries are visible and enabled). The Qt window builds its menus from this and mirrors the
// state; the decisions run without a display.

#include <map>
#include <string>
#include <vector>

namespace duzo::table {

struct TMenuPunkt {
    const char* Name;     // component name
    const char* Caption;  // "-" for a separator
    int Ebene;            // 0 top menu, 1 entry, 2 sub-entry
    const char* Kurz;     // shortcut as Qt names it, "" for none
    bool Versteckt;       // not visible at start (its shortcut still fires)
    int Gruppe;           // radio group, 0 none
};

// The menu tree in order.
const std::vector<TMenuPunkt>& MenuBaum();

struct TEintragZustand {
    bool Sichtbar = true, Aktiv = true, Haken = false;
};

// Visibility, enabling and check marks of the entries by component name.
class TMenuZustand {
  public:
    TMenuZustand();
    TEintragZustand& operator[](const std::string& name) { return FEintraege[name]; }
    const TEintragZustand& Von(const std::string& name) const;
    void Zeigen(const std::string& name, bool sichtbar) { FEintraege[name].Sichtbar = sichtbar; }
    void Aktivieren(const std::string& name, bool aktiv) { FEintraege[name].Aktiv = aktiv; }
    // Checks the entry and clears the others of its radio group.
    void Haken(const std::string& name);

  private:
    std::map<std::string, TEintragZustand> FEintraege;
};

// The game entries of the Duzo menu in their order; the separator before the tournament entry
// is among them.
const std::vector<std::string>& SpielEintraege();

// Shows or hides every game entry, then enables or disables them (the separator keeps its state).
void VariantenMenuZeigen(TMenuZustand& z, bool zeigen);

// In an online tournament game, only the entry of the tournament's game is offered.
// automAuswahl: [Start] TurnierAutomMenuAuswahl (1 hides every game).
void DuzoMenuAufSpielBeschraenken(TMenuZustand& z, bool onlineVerbunden, int turnierSpielNummer,
                                  int automAuswahl);

// What the Duzo menu reads when it opens.
struct TDuzoMenuLage {
    bool WettbewerbsResultate = false;
    bool NetzSpiel = false;
    int MatchArt = 2;
    bool OnlineVerbunden = false;
    int OnlineClientZustand = -1;
    bool Positionen234Verbunden = false;
    int TurnierSpielNummer = -1;
    int TurnierAutomMenuAuswahl = 1;
    bool AdminModus = false;
    bool SidiTest = false;
};
void DuzoMenuOeffnen(TMenuZustand& z, const TDuzoMenuLage& l);

// "&Spielinfo   " when it opens.
void SpielinfoMenuOeffnen(TMenuZustand& z, int modus, int coiffeurForm, int matchArt);

// "&Optionen   " when it opens.
void OptionenMenuOeffnen(TMenuZustand& z, int modus, int coiffeurForm, int tischStatus,
                         bool kartenOrdnenErlaubt, bool hintergrundAn, bool admin);

// "Weitere Spiele   " when it opens: how many table positions are connected.
void WeitereSpieleMenuOeffnen(TMenuZustand& z, bool netzSpiel, int verbundenePositionen, bool admin);

// Entries whose window or service this program does not hold yet: the reason shown with them
// (they are disabled, and their shortcut tells the reason); nullptr for every other entry.
const char* MenuNichtVerfuegbar(const std::string& name);

// The card order of the entries of "&Karten ordnen" as [Einstellungen] "Ordnung" keeps it
// ("AS6", "N6AS", "MACHT"); empty for any other entry.
std::string KartenOrdnungVonEintrag(const std::string& name);

}  // namespace duzo::table
