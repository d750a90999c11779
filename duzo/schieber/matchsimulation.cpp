#include "duzo/schieber/matchsimulation.h"

#include <cmath>

#include "duzo/engine/zufall.h"

namespace duzo::schieber {

void MatchSimulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt, std::int32_t team2Stand,
                     std::int32_t team1Stand, const TSpielSituation& s, int& siege2, int& siege1,
                     const TRundenStatistik& stat, const TMatchRegeln& regeln, bool& sollSiegP,
                     common::TDateTime jetzt) {
    const int n = laeufe > 0 ? laeufe : 0;
    siege1 = siege2 = n / 2;
    const bool geschobenZiehen = geschobenErlaubt && sollSiegP && stat.Geschoben.size() >= 50;
    sollSiegP = false;
    if (stat.Alle.empty()) return;
    const ZufallsStartwertMerken merken;

    const std::int32_t r = s.Punkte[1] == 0 && s.Punkte[2] == 0 ? runde - 1 : runde;
    const std::int64_t a1 = static_cast<std::int64_t>(s.Punkte[1]) + team1Stand;
    const std::int64_t a2 = static_cast<std::int64_t>(s.Punkte[2]) + team2Stand;
    siege1 = siege2 = 0;
    if (a1 >= regeln.ZielPunkte) {
        siege1 = n;
        return;
    }
    if (a2 >= regeln.ZielPunkte) {
        siege2 = n;
        return;
    }
    if (regeln.ZielrundenAktiv && r == regeln.Zielrunden) {
        if (a1 == a2)
            siege1 = siege2 = n / 2;
        else
            (a1 > a2 ? siege1 : siege2) = n;
        return;
    }

    const int ersterTeamStart =
        TeamVonSpieler(NaechsterSpieler(IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1));
    const std::int32_t tag = static_cast<std::int32_t>(std::trunc(jetzt));
    const std::int32_t anzahlAlle = static_cast<std::int32_t>(stat.Alle.size());
    const std::int32_t anzahlGeschoben = static_cast<std::int32_t>(stat.Geschoben.size());
    const std::int64_t ziel = regeln.ZielPunkte;
    for (int i = 1; i <= n; ++i) {
        ZufallsStartwertSetzen(tag + i);
        std::int64_t stand[3] = {0, a1, a2};
        int erster = ersterTeamStart;
        bool sieg[3] = {false, false, false};
        int j = 1;
        for (; j <= 50; ++j) {
            const TStatRundenSatz& satz = j == 1 && geschobenZiehen ? stat.Geschoben[Random(anzahlGeschoben)]
                                                                    : stat.Alle[Random(anzahlAlle)];
            const int zweiter = 3 - erster;
            stand[erster] += satz.Punkte[8][0];
            stand[zweiter] += satz.Punkte[8][1];
            if (!regeln.ZielrundenAktiv) {
                const bool z1 = stand[erster] >= ziel, z2 = stand[zweiter] >= ziel;
                if (z1 && z2) {
                    stand[erster] -= satz.Punkte[8][0];
                    stand[zweiter] -= satz.Punkte[8][1];
                    int k = 0;
                    for (; k < 9 && !sieg[1] && !sieg[2]; ++k) {
                        sieg[erster] = stand[erster] + satz.Punkte[k][0] >= ziel;
                        sieg[zweiter] = stand[zweiter] + satz.Punkte[k][1] >= ziel;
                    }
                    if (!sieg[1] && !sieg[2]) sieg[1] = sieg[2] = true;
                } else if (z1) {
                    sieg[erster] = true;
                } else if (z2) {
                    sieg[zweiter] = true;
                }
            } else if (r + j >= regeln.Zielrunden && stand[1] != stand[2]) {
                sieg[stand[1] > stand[2] ? 1 : 2] = true;
            }
            erster = zweiter;
            if (sieg[1] || sieg[2]) break;
        }
        if (j > 50) {
            if (stand[1] != stand[2]) ++(stand[1] > stand[2] ? siege1 : siege2);
        } else {
            siege1 += sieg[1];
            siege2 += sieg[2];
        }
    }
    const int summe = siege1 + siege2;
    if (summe > n) {
        int& skaliert = sitz == 1 ? siege1 : siege2;
        int& rest = sitz == 1 ? siege2 : siege1;
        skaliert = static_cast<int>(std::floor(static_cast<double>(skaliert) / summe * n + 0.5));
        rest = n - skaliert;
    }
}

void TMatchChancen::Simulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt,
                               std::int32_t team2Stand, std::int32_t team1Stand, const TSpielSituation& s,
                               int& siege2, int& siege1,
                               const std::shared_ptr<const TRundenStatistik>& statistik,
                               const TMatchRegeln& regeln, bool sollSiegP, common::TDateTime jetzt) {
    const std::int32_t tag = static_cast<std::int32_t>(std::trunc(jetzt));
    if (statistik != statistik_ || tag != tag_ || regeln.ZielPunkte != regeln_.ZielPunkte ||
        regeln.ZielrundenAktiv != regeln_.ZielrundenAktiv || regeln.Zielrunden != regeln_.Zielrunden ||
        tabelle_.size() > 200000) {
        tabelle_.clear();
        statistik_ = statistik;
        regeln_ = regeln;
        tag_ = tag;
    }
    // Everything the simulation reads besides the fixed part: the seat (for the scaling), the push
    // draw, the team that opens the next round, the runs, the round, both totals and the round's points.
    const int erster = TeamVonSpieler(NaechsterSpieler(IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1));
    const TFrage frage{(sitz == 1 ? 1 : 0) | (geschobenErlaubt && sollSiegP ? 2 : 0) | (erster == 2 ? 4 : 0),
                       laeufe,
                       runde,
                       team1Stand,
                       team2Stand,
                       s.Punkte[1],
                       s.Punkte[2]};
    const auto it = tabelle_.find(frage);
    if (it != tabelle_.end()) {
        ++Gelesen;
        siege1 = it->second.first;
        siege2 = it->second.second;
        return;
    }
    ++Simuliert;
    schieber::MatchSimulieren(sitz, runde, laeufe, geschobenErlaubt, team2Stand, team1Stand, s, siege2,
                              siege1, *statistik, regeln, sollSiegP, jetzt);
    tabelle_.emplace(frage, std::make_pair(siege1, siege2));
}

}  // namespace duzo::schieber
