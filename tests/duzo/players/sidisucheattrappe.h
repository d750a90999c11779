#pragma once
// The Schieber card search in its role for the Sidi Barrani player, as the players' tests give it:
// the first legal card, each legal card's deals with fixed chances and points, and a count of the
// searches asked (the real search lives in the Schieber player's library and is tested there).

#include <memory>

#include "duzo/engine/regeln.h"
#include "duzo/players/sidisuche.h"

namespace duzo::players::test {

class TSidiSucheAttrappe : public TSidiKartenSuche {
  public:
    int Suchen_ = 0;
    std::int32_t Chance = 500, ChanceDoppelt = 500, Punkte = 80;
    TSidiSuchErgebnis Suchen(const TSidiSuchAuftrag& a, TSidiSiegChanceCache&) override {
        ++Suchen_;
        TSidiSuchErgebnis e;
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(a.Situation);
        if (legal.Anzahl <= 0) return e;
        e.Karte = legal.Karten[0];
        e.Stichproben = a.Stichproben;
        for (int i = 0; i < legal.Anzahl; ++i) {
            const auto k = static_cast<std::size_t>(legal.Karten[i]);
            e.Chance[k].assign(static_cast<std::size_t>(a.Stichproben), Chance);
            e.ChanceDoppelt[k].assign(static_cast<std::size_t>(a.Stichproben), ChanceDoppelt);
            e.Punkte[k].assign(static_cast<std::size_t>(a.Stichproben), Punkte);
            e.SitzPunkte[k].assign(static_cast<std::size_t>(a.Stichproben), Punkte);
        }
        return e;
    }
    std::unique_ptr<TSidiKartenSuche> FuerThread() override {
        return std::make_unique<TSidiSucheAttrappe>(*this);
    }
};

}  // namespace duzo::players::test
