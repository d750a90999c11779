#include "duzo/schieber/kartenpipeline.h"

#include <exception>

#include "duzo/engine/kartespielen.h"

namespace duzo::schieber {

void TKartenPipeline::Leeren() {
    for (auto& sitz : karten_)
        for (auto& k : sitz) k = 0;
}

int TKartenPipeline::Karte(const TSpielSituation& s) const {
    if (!IstSitz(s.AmZug) || s.StichNr < 1 || s.StichNr > 9) return 0;
    const int karte = karten_[s.AmZug][s.StichNr];
    return karte > 0 && IstKarteErlaubtTrumpfspiel(s, karte) ? karte : 0;
}

void TKartenPipeline::Legen(int karte, const TSpielSituation& situation, const TRegeln& regeln,
                            const TSuche& suche, const std::function<std::uint32_t()>& uhr) {
    if (situation.KartenGespielt >= 32) return;
    try {
        TSpielSituation kopie = situation;
        if (!KarteSpielenTrumpfspiel(kopie, regeln, karte)) return;
        const std::uint32_t t0 = uhr();
        bool langsam = false;
        while (kopie.KartenGespielt < 32) {
            const TKartenListe legal = ErlaubteKartenTrumpfspiel(kopie);
            if (legal.Anzahl == 0) return;
            const int s = kopie.AmZug;
            int naechste = 0;
            if (legal.Anzahl == 1) {
                naechste = legal.Karten[0];
            } else {
                // The human's own moves and anything after a slow search are not thought ahead.
                if (s == 1 || langsam) return;
                naechste = Karte(kopie);
                if (!naechste) {
                    TKartenListe gleich{};
                    naechste = suche(kopie, gleich);
                    GleichGuteKartenVerlauf[kopie.KartenGespielt] = gleich;
                    const std::uint32_t jetzt = uhr();
                    langsam = jetzt < t0 || jetzt - t0 > 100;
                }
            }
            if (!IstKarteErlaubtTrumpfspiel(kopie, naechste)) return;
            karten_[s][kopie.StichNr] = naechste;
            if (!KarteSpielenTrumpfspiel(kopie, regeln, naechste)) return;
        }
    } catch (const std::exception&) {
        Leeren();
        regeln.Umg().FehlerLoggen("legekarteninpipeline");
    }
}

}  // namespace duzo::schieber
