#pragma once
// The shared pieces of sampling: how often, over many sampled deals, each seat held each card;
// and the re-mix of the cards a seat cannot see inside a simulated line of play. Each search owns
// its tables and its re-mix counter, so searches on different threads never share them.

#include <cstdint>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/verwerfenauswerten.h"

namespace duzo::players {

// Per seat and card number: the sampled deals, since the last clearing, in which the seat held
// that card unplayed.
struct TKartenHaeufigkeitTabelle {
    ProSitz<ProKarte<std::int32_t>> Zaehler{};

    void Loeschen() { Zaehler = {}; }
    // Counts every unplayed hand card of the sample once.
    void Zaehlen(const TSpielSituation& situation);
};

// What the re-mix must respect beyond the voids: the Coiffeurjass round's mode decides which
// cards may move; the 3x3 row's Under exemption.
struct TTauschRegeln {
    TCoiffeurTyp CoiffeurTyp = Kein;
    byte RundenTrumpf = leer;  // the mode announced for the Coiffeurjass round
    byte DreiMalDreiUnterFarbe = KeineFarbe;
    ProSitz<bool> DreiMalDreiUnterErlaubt{};
};

// The re-mix counter of one search: each re-mix seeds the search's generator with its next
// value, so every re-mix draws a different but reproducible sequence.
struct TTauschZustand {
    std::int32_t WissenZufallsZaehler = 0;
    // The caller's records always hold the card index and counts that KartenZaehlen gives (a line
    // played on from a counted deal): the exchange then follows its swaps instead of counting anew.
    bool Gezaehlt = false;
};

// Re-mixes the unplayed cards of the three seats other than `sitz` by n random consistent swaps
// (n = the number of those cards; a try that draws two cards of one seat or that the rules
// refuse does nothing), then recounts the record. The number of swaps made.
int UnbekannteKartenTauschen(TSpielSituation& situation, int sitz, const TTauschRegeln& regeln,
                             TTauschZustand& zustand);
// Leaves the generator and the state where the exchange would leave them, without exchanging: for
// a seat whose one legal card needs no look at the hidden hands.
void UnbekannteKartenTauschenUeberspringen(const TSpielSituation& situation, int sitz,
                                           TTauschZustand& zustand);

// What the knowledge update reads of the game around the line of play.
struct TNachKarteUmfeld {
    spielart Modus = AlveraSchieber;
    bool ImSpiel = false;      // the live table is playing cards (not choosing the trump)
    bool WeisGezeigt = false;  // a Weis was shown in the live round
    TTauschRegeln Tausch;
    // The inference steps of the Schieber-like players; none: the sample is left as it is.
    TGeberUmgebung* Umgebung = nullptr;
    const TVerwerfenKonventionen* Konventionen = nullptr;
};

// The knowledge update inside a simulated line when it is again the turn of `sitz` (or of its
// partner): the cards it cannot see are re-mixed within what is known and the Schieber's inference
// steps run again; `ohneFolgerung` skips the two expensive ones.
void WissenNachKarte(TSpielSituation& situation, int sitz, bool stichbeginn, bool ohneFolgerung,
                     const TNachKarteUmfeld& umfeld, TTauschZustand& zustand);

}  // namespace duzo::players
