/*
 * Works out the rectangles, points and flight times of the table scene. The constructor derives
 * four trick places from the horizontal shift: seats 1 and 4 form the left column, 2 and 3 the
 * right, with 4 and 3 on top. The other table areas are computed from these places on each call,
 * so they follow the shift. Free functions cover the card sheet, the hand, the trump choice and
 * the durations of card moves.
 */
#include "duzo/table/geometrie.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace duzo::table {

// Suit 0, rank 0 lies in column 2, row 1, giving {182, 139, 273, 278}. An index outside the tables
// makes at() throw std::out_of_range, so KarteZeichenbar can serve as the check beforehand.
TRechteck KartenZelle(int farbe, int wert) {
    const int x = RangSpalte.at(wert) * ZellenBreite, y = FarbZeile.at(farbe) * ZellenHoehe;
    return {x, y, x + ZellenBreite, y + ZellenHoehe};
}

TRechteck KartenGesicht(int farbe, int wert) {
    const TRechteck z = KartenZelle(farbe, wert);
    return {z.left + KartenRand, z.top + KartenRand, z.left + KartenRand + GesichtBreite,
            z.top + KartenRand + GesichtHoehe};
}

// At x = -91 one column of the card still shows and it is drawn; at -92 it is not.
bool KarteZeichenbar(int farbe, int wert, int x) {
    return wert >= 0 && wert <= 8 && farbe >= 0 && farbe <= 3 && x + KartenBreite > 0;
}

// Slot 1 starts at x = 30 and slot 9 at 590, in steps of 70.
TPunkt HandSlotPosition(int slot) {
    return {70 * slot - 40, HandY};
}

TTischGeometrie::TTischGeometrie(int verschiebung) : dxf(verschiebung) {
    SitzPlaetze[1] = {dxf + 397, 192};
    SitzPlaetze[2] = {dxf + 505, 192};
    SitzPlaetze[3] = {dxf + 505, 20};
    SitzPlaetze[4] = {dxf + 397, 20};
    for (int i = 1; i <= 4; ++i) {
        const TPunkt p = SitzPlaetze[i];
        // The square lies outside the card: 40 pixels clear of it on the left side, 38 on the
        // right, where the offset of 130 includes the card's width of 92.
        const int links = (i == 1 || i == 4) ? p.x - 120 : p.x + 130;
        SitzBildFelder[i] = {links, p.y, links + 80, p.y + 80};
    }
}

TRechteck TTischGeometrie::StichKarte(int sitz) const {
    const TPunkt p = SitzPlaetze.at(sitz);
    return {p.x, p.y, p.x + KartenBreite, p.y + KartenHoehe};
}

// Encloses the four cards with 25 pixels at the sides and 5 above and below. Without a shift this
// is {372, 15, 622, 337}.
TRechteck TTischGeometrie::TischRechteck() const {
    const int x1 = SitzPlaetze[1].x, y1 = SitzPlaetze[1].y, x2 = SitzPlaetze[2].x, y4 = SitzPlaetze[4].y;
    const int links = x1 - 25, oben = y4 - 5;
    return {links, oben, links + x2 - x1 + 142, oben + y1 - y4 + 150};
}

TRechteck TTischGeometrie::KreuzSenkrecht() const {
    const int x1 = SitzPlaetze[1].x, y1 = SitzPlaetze[1].y, y4 = SitzPlaetze[4].y;
    return {x1 + 98, y4, x1 + 102, y1 + 140};
}

TRechteck TTischGeometrie::KreuzWaagrecht() const {
    const int x1 = SitzPlaetze[1].x, y1 = SitzPlaetze[1].y, x2 = SitzPlaetze[2].x, y4 = SitzPlaetze[4].y;
    // The middle between the top of the upper cards and the bottom of the lower ones: (20 + 192 +
    // 140) / 2 = 176, within the gap from 160 to 192.
    const int m = (y4 + y1 + 140) / 2;
    return {x1 - 20, m - 2, x2 + 112, m + 2};
}

// With its size of 240 × 40 the plate is centred on the cross: without a shift it spans x 377 to
// 617 and y 156 to 196, around (497, 176).
TPunkt TTischGeometrie::SchildPosition() const {
    return {SitzPlaetze[1].x - 20, SitzPlaetze[4].y + 136};
}

// The upper panels belong to seats 3 and 4, the lower ones to 1 and 2, one pixel apart. Any other
// seat gets an empty rectangle.
TRechteck TTischGeometrie::PunktePanel(int sitz) const {
    const int x1 = SitzPlaetze[1].x, y3 = SitzPlaetze[3].y;
    switch (sitz) {
        case 1:
            return {x1 - 142, y3 + 154, x1 - 42, y3 + 180};
        case 2:
            return {x1 + 241, y3 + 154, x1 + 333, y3 + 180};
        case 3:
            return {x1 + 241, y3 + 127, x1 + 333, y3 + 153};
        case 4:
            return {x1 - 142, y3 + 127, x1 - 42, y3 + 153};
        default:
            return {};
    }
}

TRechteck TTischGeometrie::AnsageBereich() const {
    const int y = SitzPlaetze[1].y + 95;
    return {40, y, 180, y + 40};
}

TRechteck TTischGeometrie::StichBlock() const {
    return {SitzPlaetze[1].x, SitzPlaetze[4].y, SitzPlaetze[2].x + KartenBreite,
            SitzPlaetze[1].y + KartenHoehe};
}

TRechteck TTischGeometrie::WeisPanel(int sitz) const {
    const TPunkt p = SitzPlaetze.at(sitz);
    const int links = (sitz == 1 || sitz == 4) ? p.x - 120 : p.x + 130;
    return {links, p.y, links + 70, p.y + 70};
}

TRechteck TTischGeometrie::WeisAnzeige(int sitz, int breite) const {
    const TPunkt p = SitzPlaetze.at(sitz);
    // For seat 1 without a shift, a width of 300 starts at 87, while 400 would start at -13 and is
    // moved to 10. For seats 2 and 3 the right edge stays at 774 unless that limit applies.
    const int links = std::max(10, (sitz == 1 || sitz == 4) ? p.x - 10 - breite : TischBreite - 20 - breite);
    return {links, p.y, links + breite, p.y + 100};
}

TRechteck TTischGeometrie::BietBereich(int sitz) const {
    const TPunkt p = SitzPlaetze.at(sitz);
    const int links = (sitz == 1 || sitz == 4) ? p.x - 40 : p.x + 100;
    return {links, p.y, links + 40, p.y + 70};
}

TRechteck TTischGeometrie::TischMitte() const {
    return {0, 0, TischBreite, SitzPlaetze[1].y + KartenHoehe};
}

int TrumpfWahlBeiMaus(TPunkt p) {
    static constexpr int truempfe[6] = {0 /*Herz*/,  3 /*Schaufel*/, 1 /*Ecken*/,
                                        2 /*Kreuz*/, 4 /*obenabe*/,  5 /*undenufe*/};
    for (int k = 1; k <= 6; ++k) {
        // Centres are 40 apart and the radius is 19, so no point fits two circles: (79, 290) still
        // picks Herz, (80, 290) picks nothing.
        const int dx = p.x - (40 * k + 20), dy = p.y - 290;
        if (dx * dx + dy * dy <= 19 * 19) return truempfe[k - 1];
    }
    return -1;
}

TRechteck RechteckVereinigen(const TRechteck& a, const TRechteck& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

int BewegungsDauer(TPunkt von, int geschwindigkeit, TPunkt nach) {
    const double dx = nach.x - von.x, dy = nach.y - von.y;
    const auto strecke = static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy));
    // Tested before the speed, so a card that stays put takes 0 ms even at speed 0. The next test
    // keeps the division from meeting 0.
    if (strecke == 0) return 0;
    if (geschwindigkeit <= 0) return 2000;
    // 250 pixels at 800 a second are 312.5 ms, rounded to 313.
    return static_cast<int>(static_cast<double>(strecke) * 1000 / geschwindigkeit + 0.5);
}

TPunkt RueckholZiel(const TTischGeometrie& g, int sitz) {
    switch (sitz) {
        case 1:
            // The same point as hand slot 9.
            return {590, HandY};
        case 2:
            return {g.Platz(2).x + 250, g.Platz(2).y};
        case 3:
            return {g.Platz(3).x + 150, g.Platz(3).y - 150};
        case 4:
            return {g.Platz(4).x - 150, g.Platz(4).y - 150};
        default:
            return {g.Platz(1).x - 250, g.Platz(1).y};
    }
}

int LegeDauer(const TTischGeometrie& g, int sitz, bool imSpiel, double kartenZeit, int tempo) {
    double dauer = std::trunc(kartenZeit);
    // Seat 2 at tempo 200 flies 250 pixels at 800 a second: 313 ms, doubled to 626.
    // AnimationsTempo keeps the divisor within 1..200. Other seats use the card time before play
    // too.
    if (!imSpiel && sitz >= 2 && sitz <= 4)
        dauer = 2.0 * BewegungsDauer(RueckholZiel(g, sitz), 160000 / AnimationsTempo(tempo), g.Platz(sitz));
    // Catches negative times and those below 1 ms, which trunc has made 0.
    if (dauer <= 0) return 10;
    return static_cast<int>(std::min(dauer, 2000.0));
}

}  // namespace duzo::table
