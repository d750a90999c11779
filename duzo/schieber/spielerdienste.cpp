/*
 * Stateless helpers for the player's services: joining thinking text, estimating match wins from
 * the scores alone, and reading a steady millisecond clock.
 */
#include "duzo/schieber/spielerdienste.h"

#include <chrono>

namespace duzo::schieber {

std::string DenkTextMit(const std::string& puffer, const std::string& text) {
    return text.empty() ? std::string() : puffer + "\n" + text;
}

void MatchChanceOhneStatistik(int sitz, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                              int zielpunkte, int& siege1, int& siege2) {
    const int t1 = stand1 + w.Punkte[1], t2 = stand2 + w.Punkte[2];
    const bool eins = t1 >= zielpunkte, zwei = t2 >= zielpunkte;
    int chance1;
    // When both totals reach the target, a sitz that fails IstSitz gives team 1 the win. Below it,
    // 600 against 400 with target 1000 gives 500 + 100 = 600 per mille.
    if (eins || zwei)
        chance1 = eins && zwei ? (IstSitz(sitz) && TeamVonSpieler(sitz) == 2 ? 0 : 1000) : eins ? 1000 : 0;
    else
        chance1 = 500 + 500 * (t1 - t2) / (zielpunkte > 0 ? zielpunkte : 1);
    chance1 = chance1 < 0 ? 0 : chance1 > 1000 ? 1000 : chance1;
    // Widened before multiplying so large run counts don't overflow; the rounding remainder goes
    // to team 2, so both counts sum to laeufe.
    siege1 = static_cast<int>(static_cast<long long>(chance1) * laeufe / 1000);
    siege2 = laeufe - siege1;
}

std::uint32_t TSystemSuchUhr::Millisekunden() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so compare readings by unsigned subtraction, which survives
    // one wrap.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace duzo::schieber
