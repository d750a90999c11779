#pragma once
// Dealing and round set-up: the round's distribution dealt into the live record, the trump mode
// each game kind starts with, strengths and point values, every per-round field cleared, and who
// deals and who leads. The table object owns one TKartenGeber and calls it with its record.

#include <cstdint>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// Punkte 0, trick 1, no card played, the seat after the dealer to move and to lead.
void NeueRunde(TSpielSituation& situation);
// Rebuilds the card tables from the hands and counts each seat's unplayed cards per suit; under a
// suit trump the trump Buur is left out of its holder's count and marked in HatBuur, and
// TruempfeDraussen counts every unplayed trump.
void KartenZaehlen(TSpielSituation& situation);
// Clears what belongs to the round before the cards are dealt: signals, voids, shown marks, the
// trick tables, the tricks and own-trick points of each seat and the played marks (not the game
// totals).
void RundenFelderLoeschen(TSpielSituation& situation);
// Strengths of every hand card for the record's trump mode, and point values by the game kind.
void StaerkenUndPunkteSetzen(TSpielSituation& situation, spielart modus);
// After the trump mode changed: strengths and points of every card of the record (hands, completed
// tricks, the current trick), the holder of the current trick, and the counts per suit.
void KartenWerteNachTrumpfSetzen(TSpielSituation& situation, spielart modus);
// After the strengths changed: the holder of the current trick and the counts per suit.
void StichHalterUndZaehlungSetzen(TSpielSituation& situation);
// The trump mode a game kind is dealt under when no card fixes it (leer for the kinds that choose;
// Sticheln is dealt under obenabe and set to leer once the round is set up).
byte StartTrumpf(spielart modus);
// The quick deal of look-aheads and benchmarks: the cards into the hands, the dealer, the trump
// mode (`trumpf` when one is given, else the game kind's start, the dealer's ninth card where a card
// fixes it), strengths, points, counts and a new round; every other field starts from zero but the
// game totals (Gesamt). `karten` is a permutation of 0..35. No settings, no texts, no table.
void RundeAufsetzen(TSpielSituation& situation, const TRegeln& regeln, const Feld<byte, 0, 35>& karten,
                    int geber, int trumpf = -1);

class TKartenGeber {
  public:
    explicit TKartenGeber(TGeberUmgebung& umgebung = StandardGeberUmgebung())
        : Verteilungen(umgebung), umg_(&umgebung) {}

    // Deals a round into the live record: dealer, distribution by source, starting trump,
    // strengths and points, the round's fields, the table reset where the game kind needs it.
    // A networked table that has no readable deal ends the round (the record keeps its hands,
    // false). At a networked table kontext.Spielmodus becomes 3.
    bool Kartenmischen(TSpielSituation& spiel, const TRegeln& regeln, TGebenKontext& kontext, int geber);
    // The live table's reset after the deal: shown and Weis marks, signal bytes, the Stöck holder.
    void TischZuruecksetzen(TSpielSituation& spiel, const TRegeln& regeln);
    // Plays the rest of the round with random legal cards once the seats' round points add up to 9
    // (every Schelle taken in Schellenjass) at a trick boundary; `erlaubt` is [Allgemein]
    // "SchellenExpress" offline (always true at a networked table). True when it played.
    bool ExpressSchluss(TSpielSituation& spiel, const TRegeln& regeln, bool erlaubt);
    // Guggitaler: the round is decided once the seats' round points add up (in absolute value) to
    // the full total of the round's row (tricks 45, Herz 90, Ober 80, Kreuz King 40, last trick 50);
    // with `ausspielen` (offline) the rest of the round is then played with random legal cards.
    bool GuggiExpress(TSpielSituation& spiel, const TRegeln& regeln, bool ausspielen);
    // The fixed Schellenjass end position of the "LadeSpiel" menu item; sets the round and game kind.
    void TestStellungLaden(TSpielSituation& spiel, TRegeln& regeln);

    TKartenverteilungen Verteilungen;
    std::int32_t MischZaehler = 0;  // deals since program start

  private:
    // Random legal cards until the round is over (or the table refuses one).
    void RestZufaelligSpielen(TSpielSituation& spiel, const TRegeln& regeln);
    TGeberUmgebung* umg_;
};

}  // namespace duzo
