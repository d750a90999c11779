#pragma once
// Small steps the Differenzler searches share: the trick state of the seat to move, the lists of
// its cards that stay below the trick, and one card played.

#include <chrono>
#include <cstdint>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players::diff {

inline bool StichOffen(const TSpielSituation& w) {
    return w.KartenGespielt % 4 != 0;
}
inline const TKarte& Karte(const TSpielSituation& w, int slot) {
    return w.Hand[w.AmZug][slot];
}
// Strength of a card of the seat to move for the led suit.
inline std::int32_t Staerke(const TSpielSituation& w, int slot) {
    return Karte(w, slot).Staerke[w.AusFarbe];
}
inline bool Unter(const TSpielSituation& w, int slot) {
    return StichOffen(w) && Staerke(w, slot) < w.StichStaerke;
}
inline TKartenListe Legal(const TSpielSituation& w, const TRegeln& r) {
    return ErlaubteKartenStandard(w, r);
}
// The cards of the list for which `pruefen` holds; the list itself when none does.
template <class F>
TKartenListe Filtern(const TKartenListe& l, F pruefen) {
    TKartenListe n{};
    for (int i = 0; i < l.Anzahl; ++i)
        if (pruefen(l.Karten[i])) n.Karten[n.Anzahl++] = l.Karten[i];
    return n.Anzahl > 0 ? n : l;
}
inline bool Spielen(TSpielSituation& w, const TRegeln& r, int slot) {
    return KarteSpielen(w, r, slot);
}
// A random card of the list (one generator step; the only card without one).
int ZufallAus(const TKartenListe& l);
// Completes the current trick with random legal cards.
void StichZufaelligFertig(TSpielSituation& w, const TRegeln& r);
// Plays the round to its end with random legal cards.
void ZufaelligFertig(TSpielSituation& w, const TRegeln& r);
// The points not yet taken.
inline std::int32_t Rest(const TSpielSituation& w) {
    return 157 - w.Punkte[1] - w.Punkte[2] - w.Punkte[3] - w.Punkte[4];
}
inline bool IstBuur(const TSpielSituation& w, int slot) {
    const TKarte& k = Karte(w, slot);
    return w.Trumpf <= Schaufel && k.Farbe == w.Trumpf && k.Wert == Bauer;
}

class TUhr {
  public:
    TUhr() : start_(std::chrono::steady_clock::now()) {}
    // True once more than `ms` have passed (never for 0).
    bool Um(std::int32_t ms) const {
        return ms > 0 && std::chrono::steady_clock::now() - start_ > std::chrono::milliseconds(ms);
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace duzo::players::diff
