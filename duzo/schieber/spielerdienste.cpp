#include "duzo/schieber/spielerdienste.h"

#include <chrono>

namespace duzo::schieber {

void TSpielerDienste::DenkTextPuffern(const std::string& text, int puffer) {
    std::string& ziel = puffer == 0 ? DenkText : DenkTextBewertung;
    if (text.empty())
        ziel.clear();
    else
        ziel += "\n" + text;
}

void TSpielerDienste::MatchSimulieren(int sitz, int, int laeufe, const TSpielSituation& w, int stand1,
                                      int stand2, int zielpunkte, int& siege1, int& siege2) {
    const int t1 = stand1 + w.Punkte[1], t2 = stand2 + w.Punkte[2];
    const bool eins = t1 >= zielpunkte, zwei = t2 >= zielpunkte;
    int chance1;
    if (eins || zwei)
        chance1 = eins && zwei ? (IstSitz(sitz) && TeamVonSpieler(sitz) == 2 ? 0 : 1000) : eins ? 1000 : 0;
    else
        chance1 = 500 + 500 * (t1 - t2) / (zielpunkte > 0 ? zielpunkte : 1);
    chance1 = chance1 < 0 ? 0 : chance1 > 1000 ? 1000 : chance1;
    siege1 = static_cast<int>(static_cast<long long>(chance1) * laeufe / 1000);
    siege2 = laeufe - siege1;
}

std::uint32_t TSuchUhr::Millisekunden() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace duzo::schieber
