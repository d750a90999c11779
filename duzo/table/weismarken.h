#pragma once
// Express Weis: the human marks the cards of his Weis in his hand during the first trick. The
// program preselects the cards of his best Weis; under the newer express rules he adds or removes
// cards with the right mouse button, and his Weis follows from the marked cards. Plain functions;
// the window draws the marks and asks the table to count them.

#include <cstdint>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/weiskartenwahl.h"
#include "duzo/table/geometrie.h"

namespace duzo::table {

// The preselection before the human's first card. With nothing preselected (the newer rule
// "select yourself") every mark is cleared; otherwise the cards of his best Weis are marked when
// that Weis can still count, else none.
// It can count when his total reaches the best announced so far, and in the team form also while
// at most one card of the round is played or his partner holds at least that best.
struct TWeisVorwahlLage {
    bool SelbstWaehlen = false;
    bool Team = true;
    int Bester = 0;         // best points announced in this round
    int PartnerPunkte = 0;  // the partner's best Weis
};
TWeisMarkenFeld WeisMarkenVorwaehlen(const TSpielSituation& s, const TRegeln& r, bool vierlingeExtra,
                                     const TWeisVorwahlLage& lage);

// A right click at (x, y) toggles the unplayed hand card under it; only on the row of hand cards
// (y strictly between its top and bottom). The slot toggled, 0 when none.
int WeisKarteUmschalten(TWeisMarkenFeld& marken, const Feld<TKarte, 1, 9>& hand, int x, int y);

// A marked card stands WeisMarkeHoehe pixels above the hand row. A toggled card slides there (or
// back) a pixel per step of WeisGleitTakt ms; WeisGleitSchritt gives its height after one more step.
inline constexpr int WeisGleitTakt = 10;
int WeisGleitSchritt(int hoehe, bool markiert);

// The word that tells the other seats the marked cards: "MWK", then suit and rank digits of each.
std::string WeisKartenWahlWort(const Feld<TKarte, 1, 9>& hand, const TWeisMarkenFeld& marken);

// The marked cards that belong to no Weis, one "suit rank" a line; empty when every marked card
// counts.
std::string KeineWeisKartenListe(const Feld<TKarte, 1, 9>& hand, const TWeisMarkenFeld& marken,
                                 const TWeisMarkenFeld& inWeis, int kartensatz);
// The message that refuses them.
std::string KeineWeisKartenMeldung(const std::string& liste);

}  // namespace duzo::table
