#pragma once
// The trick history list: each row is one completed trick of the running round. What a row shows
// and what it hides from the human is decided here from the table's state; the drawing of a row
// is the table window's.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"

namespace duzo {
class TTisch;
}  // namespace duzo

namespace duzo::table {

// What the list reads of the table.
struct TVerlaufDaten {
    spielart Modus = KeinSpiel;
    byte TischStatus = StartStatus;
    bool Training = true;          // free play shows everything
    bool OnlineVerbunden = false;  // the link to the online client is up
    bool Coiffeur = false;
    int CoiffeurForm = 0;  // 1 Coiffeur-Schieber, 2 Coiffeurjass
    int Vielfach = 1;      // the Coiffeur row's multiplier
    bool Gegeben = true;   // the new game's first deal is done
    TSpielSituation Spiel{};
    std::array<byte, 10> TrumpfAmStichbeginn{};  // 1..9: the trump mode when trick n began
    std::array<byte, 10> TrumpfAmStichende{};
    std::array<std::int32_t, 5> MatchStandVorRunde{};         // Schieber: the teams' scores before the round
    std::array<std::int32_t, 5> Ansagen{-1, -1, -1, -1, -1};  // Sticheln bids, Differenzler estimates
    std::array<std::string, 5> Namen{};
};

TVerlaufDaten VerlaufDatenVonTisch(const TTisch& tisch, bool training, bool onlineVerbunden,
                                   const std::array<std::string, 5>& namen);

// The list may open: at a networked table or in a competition game only after the round, never
// in Sidi Barrani; elsewhere always.
bool VerlaufOeffnenErlaubt(bool netzOderWettbewerb, spielart modus, byte status);

// Which of the seat's hand slots still held their card when trick n began (1..9).
std::array<bool, 10> VerlaufKartenImSpiel(const TSpielSituation& s, int sitz, int n);

struct TVerlaufSitz {
    bool HandSichtbar = false;
    std::array<bool, 10> Slots{};  // the thumbnails shown
    bool KarteDa = false;          // its card of the trick was found in its hand
    TKarte Karte{};
    std::string Name;  // with " (v)" or " (g)" for the Schieber's trump maker
    bool Aus = false, Nimmt = false;
    std::string Punkte;  // empty: not shown
    std::string Ansage;  // after the ninth trick
};

struct TVerlaufZeile {
    int Stich = 0;               // 1..9
    bool Einfuehrung = false;    // the introduction page
    bool StichSichtbar = false;  // false: only "Stich Nummer n"
    bool KeinStich = false;      // no trick yet: only the build line
    bool StichBild = false;      // the trick picture is drawn
    std::array<TVerlaufSitz, 5> Sitze{};
    byte TrumpfBeginn = leer, TrumpfEnde = leer;
    std::string Spielstand;  // Schieber: "team 1:team 2"; in the Coiffeur only the trump makers' points run
};

// The row of trick n = zeile + 1. `einfuehrung`: the list was opened before the third card.
TVerlaufZeile VerlaufZeileBestimmen(const TVerlaufDaten& d, int zeile, bool einfuehrung);

}  // namespace duzo::table
