#pragma once
// The Weis of a round as the table window handles it: the packed Weis value, the cards a seat
// shows, the announcement rule of the first trick, the credit of a shown Weis, and the geometry
// of the Weis panels. Plain functions; the window draws from them.

#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"

namespace duzo::table {

// Packed value: points << 16, card count << 12, height << 8, trump bit 128, order 0..3.
constexpr int WeisPunkteAus(std::int32_t w) {
    return w >> 16;
}
constexpr int WeisKartenAus(std::int32_t w) {
    return (w >> 12) & 15;
}
constexpr int WeisHoeheAus(std::int32_t w) {
    return (w >> 8) & 15;
}
constexpr bool IstTrumpfWeis(std::int32_t w) {
    return (w & 128) != 0;
}

// The cards of the seat's Weis in slot order, found on a copy of the record (whole hands).
std::vector<TKarte> WeisKartenDesSitzes(const TSpielSituation& situation, const TRegeln& regeln, int sitz);

// The card of the Weis panel under the mouse: index from 0, −1 between two cards or outside.
int PanelKarteBeiMaus(int x, int y);

// What a shown Weis credits: the seat's total times the trump mode's factor, plus 20 times the
// factor when the Stöck lie among the shown cards and were not counted yet.
struct TWeisGutschrift {
    int Punkte = 0;
    bool MitStoeck = false;
    std::string PanelText, StatusText;
};
TWeisGutschrift WeisGutschriftBerechnen(const std::string& name, int summe, int faktor, bool stoeckGezeigt,
                                        bool stoeckErlaubt, bool stoeckGewertet);

// Where the text of the red Weis square (70 × 70) stands: at height 60, centred; a text too wide
// for that shrinks by 2 (not below 2) until it keeps 4 pixels from the left edge, and stands 2
// pixels left of the centre.
struct TWeisTextLage {
    int Hoehe = 60;
    int x = 0;
};
TWeisTextLage WeisTextLage(const std::function<int(int hoehe)>& textBreite);

// The announcement of the first trick: the best points announced so far and what a seat shows.
struct TWeisAnsage {
    int Bester = 0;                  // best points announced in this round
    ProSitz<std::int32_t> Punkte{};  // each seat's Weis points (0: none)
    int Gewaehlt = 0;                // the human's announced points
};
// Single form: the points the seat shows (0: nothing); updates Bester.
int WeisMeldenEinzel(TWeisAnsage& a, int sitz);
// Team form: position is the seat's place in playing order (1 = leader).
int WeisMeldenTeam(TWeisAnsage& a, int sitz, int position);

// Every announcement of the first trick so far, in playing order from the leader: the seat and
// the points it shows beside it (seats that announce nothing are left out).
struct TWeisMeldung {
    int Sitz = 0, Punkte = 0;
};
std::vector<TWeisMeldung> WeisMeldungenErsterStich(const ProSitz<std::int32_t>& punkte, int gewaehlt,
                                                   int ausspieler, int gespielt, bool team);

// The rows of the Weis question before the human's first card: the values his hand allows
// (largest first, as the Weis search lists them) that he may say, then 0 for no Weis. All of them
// when his Weis may still help his team, else those reaching the best announced so far.
std::vector<int> WeisWerteZeilen(const std::int32_t* ansagbar, int anzahl, int bester, bool alleWaehlbar);
// The row of the value list under the mouse (rows 38 pixels high from y 5): 1.. , 0 between rows.
int WeisZeileBeiMaus(int y);

}  // namespace duzo::table
