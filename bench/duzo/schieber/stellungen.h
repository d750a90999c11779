#pragma once
// Fixed seeded positions in the middle of a round: deals played with random legal cards to 4..20
// cards, the seat to move holding at least three legal cards.

#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"

namespace schieberbench {

// Eight positions; deal n (1, 2, ...) is seeded with samenBasis + n and played in modus(n).
template <typename Modus>
std::vector<duzo::TSpielSituation> MittelStellungen(const duzo::TRegeln& r, int samenBasis, Modus modus) {
    using namespace duzo;
    std::vector<TSpielSituation> v;
    for (int samen = 1; v.size() < 8; ++samen) {
        ZufallsStartwertSetzen(samenBasis + samen);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, static_cast<byte>(modus(samen)));
        s.TrumpfMacher = s.AmZug;
        s.Vorhand = 1;
        while (s.KartenGespielt < 4 + (samen % 5) * 4) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
            KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
        }
        if (ErlaubteKartenTrumpfspiel(s).Anzahl >= 3) v.push_back(s);
    }
    return v;
}

}  // namespace schieberbench
