/*
 * Estimates how often each team wins the match from a given score by replaying recorded rounds.
 * MatchSimulieren plays run after run in full. TMatchChancen::Simulieren first looks the question
 * up in its table, then tries AusLaeufen, which compares the score with stored sums of rounds
 * already drawn, and turns to MatchSimulieren when AusLaeufen returns false or a pushed round is
 * to be drawn. Both ways are meant to give the same counts, so seeds, order of draws, alternation
 * of the opening team and treatment of ties have to be changed in both together.
 */
#include "duzo/schieber/matchsimulation.h"

#include <algorithm>
#include <cmath>

#include "duzo/engine/zufall.h"

namespace duzo::schieber {

namespace {

// Runs that both teams won count for both: the wins are scaled back to `n`, the seat's team first.
void SiegeSkalieren(int sitz, int n, int& siege1, int& siege2) {
    // With n = 100, sitz 1 and wins of 70 and 50, siege1 becomes floor(70 / 120 * 100 + 0.5) = 58
    // and siege2 the remaining 42. Taking the rest by subtraction makes the sum exactly n. Sums
    // below n stay as they are, since a run may end without a winner.
    const int summe = siege1 + siege2;
    if (summe > n) {
        int& skaliert = sitz == 1 ? siege1 : siege2;
        int& rest = sitz == 1 ? siege2 : siege1;
        skaliert = static_cast<int>(std::floor(static_cast<double>(skaliert) / summe * n + 0.5));
        rest = n - skaliert;
    }
}

}  // namespace

void MatchSimulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt, std::int32_t team2Stand,
                     std::int32_t team1Stand, const TSpielSituation& s, int& siege2, int& siege1,
                     const TRundenStatistik& stat, const TMatchRegeln& regeln, bool& sollSiegP,
                     common::TDateTime jetzt) {
    const int n = laeufe > 0 ? laeufe : 0;
    // Without any statistics this even split is the answer.
    siege1 = siege2 = n / 2;
    // Evaluated before sollSiegP is cleared in the next statement; fewer than 50 pushed rounds are
    // not drawn from.
    const bool geschobenZiehen = geschobenErlaubt && sollSiegP && stat.Geschoben.size() >= 50;
    sollSiegP = false;
    if (stat.Alle.empty()) return;
    const ZufallsStartwertMerken merken;

    // r counts finished rounds: the current one is included as soon as either side has points in
    // it.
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

    // The seat after the trump maker opens the next round; without a valid trump maker, seat 1 is
    // taken as the maker.
    const int ersterTeamStart =
        TeamVonSpieler(NaechsterSpieler(IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1));
    const std::int32_t tag = static_cast<std::int32_t>(std::trunc(jetzt));
    const std::int32_t anzahlAlle = static_cast<std::int32_t>(stat.Alle.size());
    const std::int32_t anzahlGeschoben = static_cast<std::int32_t>(stat.Geschoben.size());
    const std::int64_t ziel = regeln.ZielPunkte;
    for (int i = 1; i <= n; ++i) {
        // Seeding each run by itself makes its draws independent of how many rounds the earlier
        // runs took, and equal for different scores on the same day.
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
                // Both teams pass the target in this round, so its total is taken off again and
                // the running totals after each trick decide. With a target of 1000, scores of 950
                // and 960 before the round, and 30 and 40 points after the second trick, the
                // second team reaches 1000 and wins while the first stands at 980.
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
        // Fifty rounds without a decision: the leader gets the run, and a tie counts for neither
        // team.
        if (j > 50) {
            if (stand[1] != stand[2]) ++(stand[1] > stand[2] ? siege1 : siege2);
        } else {
            siege1 += sieg[1];
            siege2 += sieg[2];
        }
    }
    SiegeSkalieren(sitz, n, siege1, siege2);
}

bool TMatchChancen::AusLaeufen(int sitz, int laeufe, std::int32_t team2Stand, std::int32_t team1Stand,
                               const TSpielSituation& s, int& siege2, int& siege1,
                               const TRundenStatistik& stat, const TMatchRegeln& regeln) {
    // The runs as MatchSimulieren plays them, without a push draw and without a round limit.
    const int n = laeufe;
    // False sends the caller to MatchSimulieren, which handles these cases; the bound on n also
    // limits the stored sums to 5000 * 51.
    if (regeln.ZielrundenAktiv || n <= 0 || n > 5000 || stat.Alle.empty()) return false;
    const std::int64_t a1 = static_cast<std::int64_t>(s.Punkte[1]) + team1Stand;
    const std::int64_t a2 = static_cast<std::int64_t>(s.Punkte[2]) + team2Stand;
    const std::int64_t ziel = regeln.ZielPunkte;
    if (a1 >= ziel || a2 >= ziel) return false;
    constexpr int Runden = 50;
    const std::int32_t anzahlAlle = static_cast<std::int32_t>(stat.Alle.size());
    // The draws depend on the day, the statistics and the run number, but not on the score, so
    // they are kept until n changes or Simulieren sets Anzahl to 0.
    if (laeufe_.Anzahl != n) {
        const ZufallsStartwertMerken merken;
        laeufe_.Anzahl = n;
        // Index 0 of each run stays zero as the sum before the first round; the running sums below
        // and the later look at j - 1 read it.
        laeufe_.Summen.assign(static_cast<std::size_t>(n) * (Runden + 1), {0, 0});
        laeufe_.Satz.assign(static_cast<std::size_t>(n) * (Runden + 1), 0);
        laeufe_.Hoechst.assign(Runden + 1, {0, 0});
        for (int i = 1; i <= n; ++i) {
            ZufallsStartwertSetzen(tag_ + i);
            TLaeufe::TStand* summe = &laeufe_.Summen[static_cast<std::size_t>(i - 1) * (Runden + 1)];
            std::int32_t* gezogen = &laeufe_.Satz[static_cast<std::size_t>(i - 1) * (Runden + 1)];
            for (int j = 1; j <= Runden; ++j) {
                gezogen[j] = Random(anzahlAlle);
                const TStatRundenSatz& satz = stat.Alle[gezogen[j]];
                // Odd rounds are opened by the team that opens the first.
                summe[j].X = summe[j - 1].X + satz.Punkte[8][j % 2 ? 0 : 1];
                summe[j].Y = summe[j - 1].Y + satz.Punkte[8][j % 2 ? 1 : 0];
                TLaeufe::TStand& hoechst = laeufe_.Hoechst[static_cast<std::size_t>(j)];
                hoechst.X = i == 1 ? summe[j].X : std::max(hoechst.X, summe[j].X);
                hoechst.Y = i == 1 ? summe[j].Y : std::max(hoechst.Y, summe[j].Y);
            }
        }
    }
    const int ersterTeamStart =
        TeamVonSpieler(NaechsterSpieler(IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1));
    // The totals each team still needs, against the run's sums in its own column.
    const bool vertauscht = ersterTeamStart != 1;
    // Team 1 at 900 and team 2 at 850 with a target of 1000 need 100 and 150; if team 2 opens,
    // fehltX is 150 and fehltY is 100.
    const std::int64_t fehlt1 = ziel - a1, fehlt2 = ziel - a2;
    const std::int64_t fehltX = vertauscht ? fehlt2 : fehlt1, fehltY = vertauscht ? fehlt1 : fehlt2;
    // Before the first round in which any run reaches a target, no run does: every run's scan
    // starts there.
    int ab = 1;
    while (ab <= Runden && laeufe_.Hoechst[static_cast<std::size_t>(ab)].X < fehltX &&
           laeufe_.Hoechst[static_cast<std::size_t>(ab)].Y < fehltY)
        ++ab;
    siege1 = siege2 = 0;
    for (int i = 1; i <= n; ++i) {
        const TLaeufe::TStand* summe = &laeufe_.Summen[static_cast<std::size_t>(i - 1) * (Runden + 1)];
        int j = ab;
        while (j <= Runden && summe[j].X < fehltX && summe[j].Y < fehltY) ++j;
        const auto t1 = [&](int k) -> std::int64_t { return vertauscht ? summe[k].Y : summe[k].X; };
        const auto t2 = [&](int k) -> std::int64_t { return vertauscht ? summe[k].X : summe[k].Y; };
        if (j > Runden) {
            const std::int64_t e1 = a1 + t1(Runden), e2 = a2 + t2(Runden);
            if (e1 != e2) ++(e1 > e2 ? siege1 : siege2);
            continue;
        }
        const bool z1 = t1(j) >= fehlt1, z2 = t2(j) >= fehlt2;
        if (!(z1 && z2)) {
            siege1 += z1;
            siege2 += z2;
            continue;
        }
        // Both reach the target in round j: its tricks decide, read from the round itself.
        const TStatRundenSatz& satz =
            stat.Alle[laeufe_.Satz[static_cast<std::size_t>(i - 1) * (Runden + 1) + j]];
        const int erster = j % 2 ? ersterTeamStart : 3 - ersterTeamStart, zweiter = 3 - erster;
        // The score before round j, to which the trick totals of that round are added.
        std::int64_t stand[3] = {0, a1 + t1(j - 1), a2 + t2(j - 1)};
        bool sieg[3] = {false, false, false};
        for (int k = 0; k < 9 && !sieg[1] && !sieg[2]; ++k) {
            sieg[erster] = stand[erster] + satz.Punkte[k][0] >= ziel;
            sieg[zweiter] = stand[zweiter] + satz.Punkte[k][1] >= ziel;
        }
        if (!sieg[1] && !sieg[2]) sieg[1] = sieg[2] = true;
        siege1 += sieg[1];
        siege2 += sieg[2];
    }
    SiegeSkalieren(sitz, n, siege1, siege2);
    return true;
}

void TMatchChancen::Simulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt,
                               std::int32_t team2Stand, std::int32_t team1Stand, const TSpielSituation& s,
                               int& siege2, int& siege1,
                               const std::shared_ptr<const TRundenStatistik>& statistik,
                               const TMatchRegeln& regeln, bool sollSiegP, common::TDateTime jetzt) {
    const std::int32_t tag = static_cast<std::int32_t>(std::trunc(jetzt));
    // The shared_ptr in statistik_ keeps the old table alive, so a new one can't get the same
    // address and pass for it. The size limit bounds the memory of tabelle_.
    if (statistik != statistik_ || tag != tag_ || regeln.ZielPunkte != regeln_.ZielPunkte ||
        regeln.ZielrundenAktiv != regeln_.ZielrundenAktiv || regeln.Zielrunden != regeln_.Zielrunden ||
        tabelle_.size() > 200000) {
        tabelle_.clear();
        laeufe_.Anzahl = 0;
        statistik_ = statistik;
        regeln_ = regeln;
        tag_ = tag;
    }
    // Everything the simulation reads besides the fixed part: the seat (for the scaling), the push
    // draw, the team that opens the next round, the runs, the round, both totals and the round's points.
    const int erster = TeamVonSpieler(NaechsterSpieler(IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1));
    // The first element packs three flags: seat 1, a wanted push draw and team 2 opening give 1 +
    // 2 + 4 = 7. An input missing from the key would let one question return another's result.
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
    // The stored runs draw from Alle alone, so a pushed first round needs the full simulation.
    const bool geschobenZiehen = geschobenErlaubt && sollSiegP && statistik->Geschoben.size() >= 50;
    if (geschobenZiehen ||
        !AusLaeufen(sitz, laeufe, team2Stand, team1Stand, s, siege2, siege1, *statistik, regeln))
        schieber::MatchSimulieren(sitz, runde, laeufe, geschobenErlaubt, team2Stand, team1Stand, s, siege2,
                                  siege1, *statistik, regeln, sollSiegP, jetzt);
    tabelle_.emplace(frage, std::make_pair(siege1, siege2));
}

}  // namespace duzo::schieber
