#pragma once
// Where things lie on the table window: the fixed scene of 794 × 530 pixels, the card cells of a
// card set, the hand slots, the trick places and everything placed relative to them. Plain
// numbers, no Qt: the painting reads them, the mouse and the tests check them.

#include <array>
#include <cstdint>

namespace duzo::table {

struct TPunkt {
    int x = 0, y = 0;
    friend bool operator==(const TPunkt&, const TPunkt&) = default;
};

// Left and top inside, right and bottom outside (as the window system counts).
struct TRechteck {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Breite() const { return right - left; }
    int Hoehe() const { return bottom - top; }
    bool Enthaelt(TPunkt p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const TRechteck&, const TRechteck&) = default;
};

inline constexpr int TischBreite = 794, TischHoehe = 530;
inline constexpr int StatusStreifenHoehe = 30;
inline constexpr int SzeneHoehe = TischHoehe - StatusStreifenHoehe;
// A card with its white border, and the face inside the border.
inline constexpr int KartenBreite = 92, KartenHoehe = 140, KartenRand = 3;
inline constexpr int GesichtBreite = 86, GesichtHoehe = 134, KartenEcke = 12;
// The card-set sheet: 9 columns of 91 pixels by rank, 4 rows of 139 pixels by suit.
inline constexpr int ZellenBreite = 91, ZellenHoehe = 139;
inline constexpr int SatzBreite = 9 * ZellenBreite, SatzHoehe = 4 * ZellenHoehe;  // 819 × 556
inline constexpr int HandY = 350;
// A card marked for the Weis stands this many pixels above the hand row.
inline constexpr int WeisMarkeHoehe = 15;
// The area of the trump-choice pictures and the Sticheln number chooser.
inline constexpr TRechteck WahlBereich{40, 270, 360, 350};
// The part of the choice area that the trump-choice pictures and the chooser are cleared from.
inline constexpr TRechteck WahlBereichLoeschRechteck{40, 270, 340, 350};
inline constexpr TRechteck StandBox{35, 20, 305, 130};
inline constexpr int NamenSchildBreite = 240, NamenSchildHoehe = 40;
// Cell i (0..9) of the Sticheln number chooser: the click finds the number there, and the number
// is drawn in the middle of it.
constexpr TRechteck WahlZelle(int i) {
    return {42 + 30 * i, 270, 66 + 30 * i, 330};
}

// Column of a rank (6, 7, 8, 9, 10, Under, Ober, König, Ass) and row of a suit in the sheet.
inline constexpr std::array<int, 9> RangSpalte{2, 1, 0, 6, 7, 5, 4, 3, 8};
inline constexpr std::array<int, 4> FarbZeile{1, 2, 3, 0};

// The cell of a card in the sheet; the face is the cell less 3 pixels on each side.
TRechteck KartenZelle(int farbe, int wert);
TRechteck KartenGesicht(int farbe, int wert);
// A card is drawn only for a rank up to 8, a suit up to 3 and a place not wholly left of the window.
bool KarteZeichenbar(int farbe, int wert, int x);

// Hand slot s (1..9) of seat 1; slots overlap by 22 pixels, a higher slot lies over a lower one.
TPunkt HandSlotPosition(int slot);

// Everything tied to the four trick places; dxf ([Einstellungen] "dxf") shifts them to the right.
struct TTischGeometrie {
    int dxf = 0;
    std::array<TPunkt, 5> SitzPlaetze{};        // 1..4: top-left corner of the seat's trick card
    std::array<TRechteck, 5> SitzBildFelder{};  // 1..4: the 80 × 80 side square of the seat

    explicit TTischGeometrie(int dxf = 0);

    TPunkt Platz(int sitz) const { return SitzPlaetze[sitz]; }
    // The rectangle of a trick card of the seat.
    TRechteck StichKarte(int sitz) const;
    // The drawn table: its rectangle and the maroon cross between the four places.
    TRechteck TischRechteck() const;
    TRechteck KreuzSenkrecht() const;
    TRechteck KreuzWaagrecht() const;
    // The trump sign's plate, 240 × 40.
    TPunkt SchildPosition() const;
    // The Differenzler score panel of a seat (26 pixels high).
    TRechteck PunktePanel(int sitz) const;
    // The label "Ansage" beside the estimate field: the area it is combined with (140 × 40) and
    // the rows copied to the window (140 × 30).
    TRechteck AnsageBereich() const;
    // The block of the four trick places that the trick animation moves within.
    TRechteck StichBlock() const;
    // The Weis text panel beside a seat (70 × 70).
    TRechteck WeisPanel(int sitz) const;
    // The panel that shows a seat's Weis cards after the first trick (100 high): left of the
    // trick places for seats 1 and 4, at the window's right side for seats 2 and 3, never closer
    // than 10 pixels to the left edge.
    TRechteck WeisAnzeige(int sitz, int breite) const;
    // The old bid area restored when bids are reset (40 × 70 beside the trick place).
    TRechteck BietBereich(int sitz) const;
    // The full-width band from the top down to the bottom of seat 1's trick card.
    TRechteck TischMitte() const;
    // The band of seat 1's hand, y 350 to 490 over the window's width.
    // The hand row with the room above it where a card marked for the Weis stands.
    // The name plate with the trump sign (the seats' names around the trump's symbol).
    TRechteck NamenSchild() const {
        const TPunkt p = SchildPosition();
        return {p.x, p.y, p.x + NamenSchildBreite, p.y + NamenSchildHoehe};
    }
    TRechteck HandStreifen() const { return {0, HandY - WeisMarkeHoehe, TischBreite, HandY + KartenHoehe}; }
};

// The six trump-choice pictures: symbol k (1..6) at (40k, 270); a click within the circle of
// radius 19 around a centre picks Herz, Schaufel, Ecken, Kreuz, obenabe, undenufe. Returns the
// trump mode, or -1.
int TrumpfWahlBeiMaus(TPunkt p);

// One channel darkened by p percent: (p · (c div 5) + (100 − p) · c) div 100.
constexpr int KanalAbdunkeln(int p, int c) {
    return (p * (c / 5) + (100 - p) * c) / 100;
}

// The smallest rectangle holding both.
TRechteck RechteckVereinigen(const TRechteck& a, const TRechteck& b);

// Milliseconds a move from one point to another takes at that speed (pixels a second): the
// truncated distance · 1000 / speed, rounded; 0 for no distance.
int BewegungsDauer(TPunkt von, int geschwindigkeit, TPunkt nach);

// Where a card taken back from a seat's trick place goes: seat 1 into its hand strip, the others
// out towards their side of the table; seat 5 is seat 1's card taken back from the far side.
// A card that seat 2..4 lays comes from the same point.
TPunkt RueckholZiel(const TTischGeometrie& g, int sitz);

// The dealing tempo as the animations take it: 1..200, anything else counts as 1.
constexpr int AnimationsTempo(int tempo) {
    return tempo >= 1 && tempo <= 200 ? tempo : 1;
}

// How long (ms) a card laid by seat 2..4 flies to its trick place: in play the display's card
// time, truncated; before play (the dealer's turned trump card) twice the move from the seat's
// side at 160000 / tempo pixels a second. 0 becomes 10, more than 2000 becomes 2000.
int LegeDauer(const TTischGeometrie& g, int sitz, bool imSpiel, double kartenZeit, int tempo);

}  // namespace duzo::table
