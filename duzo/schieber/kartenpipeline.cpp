#include "duzo/schieber/kartenpipeline.h"

#include <cstdint>
#include <exception>

#include "duzo/engine/kartespielen.h"

namespace duzo::schieber {

namespace {

struct TMischer {
    std::uint64_t Wert = 1469598103934665603ULL;
    void operator()(std::uint64_t x) {
        Wert ^= x;
        Wert *= 1099511628211ULL;
    }
};

void VerteilungMischen(TMischer& mischen, const TSpielSituation& s, bool gespielt) {
    mischen(s.Trumpf);
    mischen(static_cast<std::uint32_t>(s.Geber));
    for (const auto& hand : s.Hand)
        for (const TKarte& k : hand)
            mischen(k.Farbe * 1024u + k.Wert * 2u + (gespielt && k.Gespielt ? 1u : 0u));
}

// A fingerprint of what makes a position: the deal with the played marks, the trump maker, the
// completed tricks with their leaders and the seat to move.
std::uint64_t Stellung(const TSpielSituation& s) {
    TMischer mischen;
    VerteilungMischen(mischen, s, true);
    mischen(static_cast<std::uint32_t>(s.TrumpfMacher));
    mischen(s.Vorhand);
    mischen(static_cast<std::uint32_t>(s.StichNr));
    mischen(static_cast<std::uint32_t>(s.KartenGespielt));
    mischen(static_cast<std::uint32_t>(s.AmZug));
    for (int q = 1; q < s.StichNr && q <= 9; ++q) {
        mischen(static_cast<std::uint32_t>(s.Stiche[q].Ausspieler));
        for (const TKarte& k : s.Stiche[q].Karten) mischen(k.Farbe * 16u + k.Wert);
    }
    return mischen.Wert;
}

}  // namespace

std::uint64_t Verteilung(const TSpielSituation& s) {
    TMischer mischen;
    VerteilungMischen(mischen, s, false);
    return mischen.Wert;
}

void TKartenPipeline::Leeren() {
    for (auto& sitz : karten_)
        for (auto& k : sitz) k = 0;
}

int TKartenPipeline::Karte(const TSpielSituation& s) const {
    if (!IstSitz(s.AmZug) || s.StichNr < 1 || s.StichNr > 9) return 0;
    const int karte = karten_[s.AmZug][s.StichNr];
    if (karte <= 0 || stellungen_[s.AmZug][s.StichNr] != Stellung(s)) return 0;
    return IstKarteErlaubtTrumpfspiel(s, karte) ? karte : 0;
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
            stellungen_[s][kopie.StichNr] = Stellung(kopie);
            if (!KarteSpielenTrumpfspiel(kopie, regeln, naechste)) return;
        }
    } catch (const std::exception&) {
        Leeren();
        regeln.Umg().FehlerLoggen("legekarteninpipeline");
    }
}

}  // namespace duzo::schieber
