/*
 * Estimates how likely each team is to win the game from given totals by playing it on many times
 * with rounds drawn from recorded ones. Runs come in pairs with the same seed and swapped teams,
 * so a lean in the records towards one team cancels out. The cache turns a round result and its
 * contract into new totals and a last winner, asks for the undoubled and the doubled chance
 * together, and keeps both until the contract or the totals before the round change. Without
 * records a fixed rating by the lead replaces the simulation.
 */
#include "duzo/players/sidisiegchance.h"

#include <cstring>

#include "duzo/engine/regeln.h"

namespace duzo::players {

namespace {

// The system's generator rule with a state of its own, so the continuations neither shift nor
// follow the caller's sequence.
struct TGenerator {
    std::uint32_t Samen;
    std::int32_t Random(std::int32_t n) {
        // The product wraps modulo 2^32; the high half of Samen times n then lies in 0..n-1, so n
        // must be positive.
        Samen = Samen * 134775813u + 1u;
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(Samen) * static_cast<std::uint32_t>(n)) >> 32);
    }
};

// Has to stay even, because two neighbouring runs form a mirrored pair.
constexpr int Laeufe = 1000;
// A bound for the other kinds too: records that add nothing would never end a run.
constexpr int RundenGrenze = 10'000;

}  // namespace

TSidiChance SidiSiegChance(std::int32_t s1Start, std::int32_t s2Start, std::int32_t cStart, int eStart,
                           int wStart, bool dStart, const TSidiSiegLage& lage) {
    TSidiChance ergebnis;
    const std::vector<TSidiStatistikSatz>* stat = lage.Statistik;
    const std::int32_t anzahl = stat ? static_cast<std::int32_t>(stat->size()) : 0;
    if (anzahl == 0) {
        ergebnis.Team1 = s1Start > s2Start ? 700 : s1Start == s2Start ? 500 : 300;
        ergebnis.Team2 = 1000 - ergebnis.Team1;
        return ergebnis;
    }
    const TSidiRegeln& r = lage.Regeln;
    std::int64_t tally1 = 0, tally2 = 0;
    for (int i = 0; i < Laeufe; ++i) {
        // Runs 0 and 1 share a seed, runs 2 and 3 the next one; the parity test in ziehen swaps
        // the teams between the two.
        TGenerator g{static_cast<std::uint32_t>(lage.Runde + i / 2)};
        std::int64_t s1 = s1Start, s2 = s2Start;
        std::int32_t c = cStart;
        int e = eStart, w = wStart;
        bool d = dStart;
        auto ziehen = [&] {
            const TSidiStatistikSatz& k = (*stat)[static_cast<std::size_t>(g.Random(anzahl))];
            const int a = g.Random(2);
            if ((a == 0) != (i % 2 == 0)) {
                s1 += k.Gewinn1;
                s2 += k.Gewinn2;
                e = k.Declarer;
                w = k.Sieger;
            } else {
                s1 += k.Gewinn2;
                s2 += k.Gewinn1;
                e = 3 - k.Declarer;
                w = 3 - k.Sieger;
            }
            c = k.Punkte;
            d = k.Gedoppelt != 0;
        };
        if (r.SidiArt == 3) {
            // The end is tested before the first draw too, since the totals handed in may already
            // decide the game.
            for (int schritt = 1, gezogen = 0; gezogen < SidiTurnierRundenGrenze; ++schritt) {
                const std::int32_t runde = lage.Runde + schritt - 1;
                if (IstSidiTurnierEnde(static_cast<std::int32_t>(s1), static_cast<std::int32_t>(s2), runde))
                    break;
                ziehen();
                ++gezogen;
                if (IstSidiTurnierEnde(static_cast<std::int32_t>(s1), static_cast<std::int32_t>(s2), runde))
                    break;
            }
        } else {
            for (int gezogen = 0; gezogen < RundenGrenze; ++gezogen) {
                if (s1 < 1500 && s2 < 1500) {
                    ziehen();
                } else if (r.Schlussregel && !d &&
                           ((e == 1 && w == 2 && s1 > s2) || (e == 2 && w == 1 && s2 > s1))) {
                    // The declaring team lost its undoubled contract but still leads: the contract
                    // points come off both totals and play goes on.
                    s1 -= c;
                    s2 -= c;
                    ziehen();
                } else if (r.BonusSchlussregel) {
                    // Under this rule the leader must also have won the last contract; otherwise
                    // another round is drawn.
                    if ((s1 >= 1500 && s1 > s2 && w == 1) || (s2 >= 1500 && s2 > s1 && w == 2)) break;
                    ziehen();
                } else {
                    break;
                }
                if (s1 > 5000 || s2 > 5000) break;
            }
        }
        if (s1 > s2)
            tally1 += 2;
        else if (s2 > s1)
            tally2 += 2;
        else {
            ++tally1;
            ++tally2;
        }
    }
    // The tallies add up to 2000. With 1301 and 699 the chances are 650.5 and 349.5; truncation
    // loses one per mille, which goes to the larger fraction, or to team 1 when they are equal.
    const double roh1 = static_cast<double>(tally1) / Laeufe * 500.0;
    const double roh2 = static_cast<double>(tally2) / Laeufe * 500.0;
    ergebnis.Team1 = static_cast<std::int32_t>(roh1);
    ergebnis.Team2 = static_cast<std::int32_t>(roh2);
    if (ergebnis.Team1 + ergebnis.Team2 < 1000) {
        const double f1 = roh1 - ergebnis.Team1, f2 = roh2 - ergebnis.Team2;
        if (f1 > f2)
            ++ergebnis.Team1;
        else if (f2 > f1)
            ++ergebnis.Team2;
        else
            ergebnis.Team1 = 1000 - ergebnis.Team2;
    }
    return ergebnis;
}

void TSidiSiegChanceCache::Leeren() {
    schluessel_ = 0;
    // Bytes of 0xff make each entry -1, which no chance can be, so it reads as empty.
    std::memset(cache_, 0xff, sizeof cache_);
}

int TSidiSiegChanceCache::Slot(std::int32_t runde1, std::int32_t runde2) {
    // Tested first: a team 1 result of 0 would otherwise land in slot 1 instead of 0.
    if (runde2 == SidiMatch) return 0;
    if (runde1 == SidiMatch) return 159;
    return runde1 >= 0 && runde1 <= 157 ? runde1 + 1 : -1;
}

TSidiSiegChanceCache::TChancen TSidiSiegChanceCache::Chancen(const TSidiGebot& k, std::int32_t runde1,
                                                             std::int32_t runde2, std::int32_t stand1,
                                                             std::int32_t stand2, const TSidiSiegLage& lage) {
    const int e = IstSitz(k.Sitz) ? SidiTeam(k.Sitz) : 1;
    const bool gemacht = (e == 1 ? runde1 : runde2) >= k.Punkte;
    const int w = gemacht ? e : 3 - e;
    // The fields stay apart while stand2 lies in 0..2^21-1. `lage` is not in the key, so entries
    // hold only while it stays the same.
    const std::int64_t schluessel = (static_cast<std::int64_t>(stand1) << 48) + stand2 +
                                    (static_cast<std::int64_t>(k.Punkte) << 24) +
                                    (static_cast<std::int64_t>(e) << 21);
    if (schluessel != schluessel_) {
        Leeren();
        schluessel_ = schluessel;
    }
    const int slot = Slot(runde1, runde2);
    const int d = k.Gedoppelt ? 1 : 0;
    if (slot >= 0 && cache_[d][slot] >= 0 && cache_[1 - d][slot] >= 0) {
        return {{cache_[0][slot], 1000 - cache_[0][slot]}, {cache_[1][slot], 1000 - cache_[1][slot]}};
    }
    TChancen c;
    for (int x = 0; x < 2; ++x) {
        // The contract's bonus goes to the winner, the declarer's team only if it reached the
        // points.
        std::int32_t n1 = stand1 + runde1, n2 = stand2 + runde2;
        (w == 1 ? n1 : n2) += SidiBonus(k.Punkte, x == 1, gemacht);
        const TSidiChance chance = SidiSiegChance(n1, n2, k.Punkte, e, w, x == 1, lage);
        ++Berechnet;
        (x == 0 ? c.Einfach : c.Doppelt) = chance;
        if (slot >= 0) cache_[x][slot] = chance.Team1;
    }
    return c;
}

}  // namespace duzo::players
