#pragma once
// The table's own pictures, drawn here at start: the French and the German card sets as
// 819 × 556 sheets of 91 × 139 cells, the trump symbols, the name plate of the trump sign, the
// bid digits, the background tile and the table tile.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>

namespace duzo::table {

// The family of the table's texts where the windows asked for Arial: Liberation Sans is
// metric-compatible with it. Named directly, it is one family to resolve and one list of fallback
// fonts for the whole first screen, not an alias looked up on its own.
inline constexpr const char* kTischSchriftFamilie = "Liberation Sans";

// A font of the table's texts in that family, pixel height.
QFont TischSchrift(int pixelHoehe, bool fett = true);

// The sign of a suit (0..3) of a set (1 French, 2 German) into a box; turned upside down on request.
void FarbZeichenMalen(QPainter& p, int satz, int farbe, const QRectF& box, bool umgedreht = false);

// The sheet of a card set: column by rank, row by suit (see geometrie.h).
QImage KartensatzBild(int satz);
// The sheet of a built-in set (1 French, 2 German) and its trump symbol strip, each drawn once in the
// program's life when first asked for; copies share the pixels. Empty for any other set.
const QImage& EingebauterKartensatz(int satz);
const QImage& EingebauteTrumpfSymbole(int satz);
// One cell k (0..10) of the built-in strip, 40 × 40, drawn alone and once: a sign shown at the
// start needs neither the others nor the Misère's font.
const QImage& EingebautesTrumpfSymbol(int satz, int k);

// The eleven round trump symbols of a set, 440 × 40: Herz, Schaufel, Ecken, Kreuz, obenabe,
// undenufe, Slalom from above, Slalom from below, the neutral sign, Slalom, Misère.
QImage TrumpfSymbolStreifen(int satz);
// Cell k of that strip alone, pixel for pixel as in the strip.
QImage TrumpfSymbolZelle(int satz, int k);
// The empty plate of the trump sign, 240 × 40.
QImage NamenSchildBild();
// The digits 0..9 and the no-number sign, eleven cells of 60 pixels on white, 660 × 60.
QImage BietzahlenBild();
// The background tile (60 × 530) and the table tile (100 × 400).
QImage VerlaufKachel();
QImage TischKachel();

}  // namespace duzo::table
