// The Schieber player thinking ahead in offline play.
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/schieberspieler.h"

namespace duzo::schieber {

void TSchieberSpieler::VorausPruefen(std::int32_t runde, const TSpielSituation& situation) {
    // Another deal, or a round replayed from an earlier trick: nothing kept is valid any more, and
    // the rest of the round is not known to be ours.
    const std::uint64_t verteilung = Verteilung(situation);
    const bool anders = verteilung != pipelineVerteilung_ || situation.KartenGespielt < pipelineGespielt_;
    if (anders) RestGehoertUnsRunde = 0;
    if (anders || runde != pipelineRunde_) {
        pipeline_.Leeren();
        pipelineRunde_ = runde;
        pipelineVerteilung_ = verteilung;
    }
    pipelineGespielt_ = situation.KartenGespielt;
}

void TSchieberSpieler::VorausLegen(std::int32_t runde, int karte, const TSpielSituation& situation) {
    if (tisch_.Link().IstNetzSpiel() || situation.Trumpf > undeslalom) return;
    // The searches ahead leave the statistics of the real decision as they are.
    const auto gleich = GleichGuteKarten;
    const auto punkte = ErwartetePunkte, chance = SiegChance;
    const auto proben = Stichproben;
    const auto rest = RestGehoertUnsRunde;
    const auto erwartet = ErwarteteEigenePunkte;
    const TKartenBudget budget = LetztesBudget;
    pipeline_.Legen(
        karte, situation, regeln_,
        [&](const TSpielSituation& s, TKartenListe& gleichGut) {
            ZufallsStartwertSetzen(0);
            const int k = Suchen(runde, s, budget);
            gleichGut = GleichGuteKarten;
            return k;
        },
        [&] { return uhr_.Millisekunden(); });
    GleichGuteKarten = gleich;
    ErwartetePunkte = punkte;
    SiegChance = chance;
    Stichproben = proben;
    RestGehoertUnsRunde = rest;
    ErwarteteEigenePunkte = erwartet;
}

}  // namespace duzo::schieber
