#pragma once
// The Differenzler tactics' shared pieces: the match standing a play-out leads to, deals that fit
// every seat's announcement, and the play-outs and late searches that steer towards them.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"
#include "duzo/players/differenzler.h"

namespace duzo::players {

// The end of a play-out: each seat's points and tricks.
struct TDiffEnde {
    ProSitz<std::int32_t> Punkte{};
    ProSitz<std::int32_t> Stiche{};
    Feld<std::int32_t, 1, 9> Gewinner{};  // the seat that took each trick
};
TDiffEnde EndeVon(const TSpielSituation& w);

// The new match totals after a round with these ends.
ProSitz<std::int32_t> NeueSummen(const TDiffLage& lage, const TDiffEnde& ende);

// The standing of seat m among the new totals (see the table of measures: smaller Rang,
// Rueckstand, Eigen, Spitze and larger Vorsprung, Abstand are better).
struct TDiffMasse {
    std::int32_t Rang = 1, Rueckstand = 0, Vorsprung = 0, Abstand = 0, Eigen = 0, Spitze = 0;
    bool MitAbstand = false;  // some other seat stands at or behind m
};
TDiffMasse DiffMasse(const ProSitz<std::int32_t>& summen, int m);

// The least total miss still possible from these points.
std::int32_t MinimaleAbweichung(const ProSitz<std::int32_t>& punkte, const ProSitz<std::int32_t>& ansagen);

// A deal of the knowledge's view of `sitz` that fits the announcements: the best of up to 100
// drawn ones by the miss of a simple play-out, the reserve of the memory competing.
TSpielSituation PlausibleVerteilung(TComputerWissen& wissen, const TSpielSituation& real,
                                    const TRegeln& regeln, const TDiffLage& lage,
                                    TDiffGedaechtnis& gedaechtnis, const TWissenKontext& kontext);

// The cards of the list after which `sitz` wins the current trick (completed at random); the whole
// list when none does.
TKartenListe KartenFuerStichgewinner(int sitz, const TSpielSituation& situation, const TRegeln& regeln,
                                     const TKartenListe& liste);

// Plays the rest of the round searching `sitz`'s choices towards its announcement.
TDiffEnde RestRundeAnsageSpielen(bool flag, int sitz, const TSpielSituation& situation, const TRegeln& regeln,
                                 const TDiffLage& lage);

// The late searches of tactics 1 and 2 (and the older strategy): every mover keeps the
// continuation best for its match standing. `realGespielt` and `realStich`: the cards played and
// the trick of the real move.
enum class TEndspielArt { Taktik1, Taktik2, Alt };
TDiffEnde EndspielSuchen(TEndspielArt art, const TSpielSituation& situation, const TRegeln& regeln, int eigen,
                         std::int32_t deal, const TDiffLage& lage, std::int32_t realGespielt,
                         std::int32_t realStich);

}  // namespace duzo::players
