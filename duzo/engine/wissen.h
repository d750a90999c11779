#pragma once
// Computer knowledge: a computer seat may not look at the other hands. Before it decides it builds
// a knowledge record, a copy of the live record in which every card it cannot see is dealt anew
// among the other seats, consistent with what the play has shown (voids, Weis cards shown, the
// turned trump card); inference steps then move cards towards what the signals suggest.

#include <cstdint>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/verwerfenauswerten.h"

namespace duzo {

// What the knowledge reads of the table besides the rule switches.
struct TWissenKontext {
    byte Spielmodus = 2;            // 0 offline tournament, 1 named player, 2 free play, 3 networked
    bool SpielWeisGezeigt = false;  // a Weis has been shown in the live round
    // Coiffeur form 2, 3x3 row: the mode chosen for each third, by round parity (9 = not chosen).
    byte DreiMalDreiWahl[2][3] = {{9, 9, 9}, {9, 9, 9}};
};

// Moves the card in slot b of seat a to seat c in exchange for a random card of c that a may hold
// (unplayed, unshown, not fixed; the trump Buur always qualifies); the card then at c is fixed.
// a = c only fixes the card. False when nothing moved.
bool KarteTauschen(TSpielSituation& situation, int a, int b, int c);
// Clears the fixed marks of all 36 hand cards.
void FixierungLoeschen(TSpielSituation& situation);

class TComputerWissen {
  public:
    explicit TComputerWissen(TGeberUmgebung& umgebung = StandardGeberUmgebung());

    // Builds the knowledge record of `sitz` from the situation (mode 1 the first record, 2 the
    // second, any other the third) and refines it.
    void WissenErstellen(const TSpielSituation& situation, int sitz, int modus, const TRegeln& regeln,
                         const TWissenKontext& kontext);
    // Redistributes the first (mode 1) or third record, applies the inference steps, keeps the
    // result and copies it to `ziel`.
    void WissenVerfeinern(TSpielSituation& ziel, int modus, const TRegeln& regeln,
                          const TWissenKontext& kontext);
    // Redistributes the first (mode 1) or third record without inference and copies it.
    void WissenNeuMischen(TSpielSituation& ziel, int modus, const TRegeln& regeln);
    // The short refinement of the third record.
    void WissenVerfeinernKurz(TSpielSituation& ziel, const TRegeln& regeln, const TWissenKontext& kontext);
    // Redistributes the second record, clears its fixed marks and copies it.
    void WissenZufallsVerteilung(TSpielSituation& ziel, const TRegeln& regeln);
    // Random redistribution of the cards `sitz` cannot see; the number of exchanges made.
    int VerdeckteKartenMischen(TSpielSituation& situation, int sitz, const TRegeln& regeln);
    // The same exchanges without the count after them: the record's card index and counts are
    // left as they were, for a caller that counts afterwards and reads neither before.
    int VerdeckteKartenTauschen(TSpielSituation& situation, int sitz, const TRegeln& regeln);
    // What the refinement does after the redistribution, on `situation` itself (viewer `sitz`):
    // the fixed marks cleared, the inference steps (`schritte`: those of the third record) and the
    // final count. Nothing is kept.
    void SchritteAnwenden(TSpielSituation& situation, int sitz, bool schritte, const TRegeln& regeln,
                          const TWissenKontext& kontext);

    // The first, second and third record with the seat whose view each holds.
    TSpielSituation Wissen[3];
    std::int32_t WissenSitz[3] = {0, 0, 0};
    // Seed base: every redistribution is reproducible for a given setting and history.
    std::int32_t RechenAufwand = 0;
    // Orders of suits and ranks for the pair exchanges, shuffled further at every build.
    Feld<std::int32_t, 0, 3> FarbReihenfolge;
    Feld<std::int32_t, 0, 8> WertReihenfolge;
    // Coiffeur form 2, 3x3 row: the guessed suit (9 = none) and who may hold its Bauer.
    byte DreiMalDreiFarbe = 9;
    ProSitz<byte> DreiMalDreiBauer;
    // The seats' discard conventions.
    const TVerwerfenKonventionen* Konventionen;

  private:
    static int Index(int modus) { return modus == 1 ? 0 : modus == 2 ? 1 : 2; }
    void DreiMalDreiVorbereiten(const TSpielSituation& s, const TRegeln& regeln,
                                const TWissenKontext& kontext);

    TGeberUmgebung* umg_;
};

// The automatic card of a seat that sits out this round and that this program plays: the first
// legal card. False otherwise.
bool KannComputerZiehen(const TSpielSituation& situation, const TRegeln& regeln, TGeberUmgebung& umgebung,
                        int& slot);

}  // namespace duzo
