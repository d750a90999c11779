/*
 * Picks a move for one side of the two-player game by a minimax search in which a lower score is
 * better for the side that asked. ZielTabellen has to run first, because the search reads the
 * distance and class tables it fills. Waehlen stores level and move count in members, settles two
 * flags about the position and calls Suchen, which sorts candidate moves into a table per node,
 * plays them on copies of the board and recurses. Bewertung scores the boards at the bottom.
 * BesterSchritt supplies one single step to that table and also works alone, without a search.
 */
#include "duzo/boardgames/halmacomputer.h"

#include <algorithm>
#include <cstdlib>

#include "duzo/engine/zufall.h"

namespace duzo::boardgames {

// Rows count squared, so a piece far behind gains more from one row than a piece near home: from
// 16 rows to 15 saves 310, from 1 to 0 saves 10. The second term measures how far the cell lies
// off the middle line. For the apex (12, 16), cell (8, 8) gives 10 * 64 + |16 - |24 - 16 + 8|| =
// 640.
std::int32_t HalmaAbstand(int x, int y, int xa, int ya) {
    std::int32_t a = 10 * (ya - y) * (ya - y) + std::abs(2 * x - std::abs(2 * xa - ya + y));
    // The four side points of the star cost more than rows can win back, as the row term is at
    // most 10 * 16 * 16 = 2560.
    if (x > 12 || x < 4 || x - y > 4 || x - y < -4) a += 100000;
    return a;
}

// A jump moves each coordinate by 0 or 2 and so keeps the class; a single step changes it.
// SchrittWert uses this to see whether the pieces can still fit the target.
int HalmaFeldKlasse(int x, int y) {
    const bool xg = x % 2 == 0, yg = y % 2 == 0;
    if (xg) return yg ? 1 : 2;
    return yg ? 4 : 3;
}

TFeld HalmaApex(int p) {
    return p == 1 ? TFeld{12, 16} : TFeld{4, 0};
}

// Sums and counts are reset first, so the tables can be rebuilt for another game. Ideal is the
// distance sum of a completely filled target.
void THalmaComputer::ZielTabellen(const THalmaZiele& ziele) {
    Ziele = ziele;
    for (int p = 1; p <= 2; ++p) {
        const TFeld a = HalmaApex(p);
        Ideal[p] = 0;
        ZielKlassen[p].fill(0);
        for (int x = 0; x < HalmaGroesse; ++x)
            for (int y = 0; y < HalmaGroesse; ++y) {
                Abst[p][x][y] = HalmaAbstand(x, y, a.X, a.Y);
                if (Ziele.IstZiel(p, x, y)) {
                    Ideal[p] += Abst[p][x][y];
                    ++ZielKlassen[p][HalmaFeldKlasse(x, y)];
                }
            }
    }
}

int THalmaComputer::ImZiel(const THalmaBrett& b, int p) const {
    int n = 0;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y)
            if (b[x][y] == p && Ziele.IstZiel(p, x, y)) ++n;
    return n;
}

// Scans nine rows, from the end of c's target up to the middle row 8. True when all 15 pieces of c
// turn up before a piece of another player does, so nothing stands in their way any more.
bool THalmaComputer::Getrennt(const THalmaBrett& b, int c) const {
    int gezaehlt = 0;
    for (int i = 0; i < 9; ++i) {
        const int y = c == 2 ? i : 16 - i;
        for (int x = 0; x < HalmaGroesse; ++x) {
            const std::int32_t v = b[x][y];
            if (v == c) {
                if (++gezaehlt == 15) return true;
            } else if (v >= 1 && v <= 4) {
                return false;
            }
        }
    }
    return false;
}

// Scores for player r, lower is better. t1 and t2 count pieces of either colour in a target. A
// finished position gives tiefe - Entschieden, so an earlier finish scores lower: depth 2 beats
// depth 4 by 2. Once the sides are apart r's own distance sum counts alone, otherwise the
// difference of both sums.
std::int32_t THalmaComputer::Bewertung(int tiefe, bool getrennt, int r, const THalmaBrett& b) const {
    int t1 = 0, t2 = 0;
    std::int64_t s1 = 0, s2 = 0;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            const std::int32_t v = b[x][y];
            if (v != 1 && v != 2) continue;
            if (Ziele.IstZiel(1, x, y)) ++t1;
            if (Ziele.IstZiel(2, x, y)) ++t2;
            if (v == 1)
                s1 += Abst[1][x][y];
            else
                s2 += Abst[2][x][y];
        }
    const std::int32_t fertig = tiefe - Entschieden;
    if ((r == 1 && t1 == 15) || (r == 2 && t2 == 15)) return fertig;
    if (getrennt) {
        if (r == 1) return s1 == Ideal[1] || t1 == 15 ? fertig : static_cast<std::int32_t>(s1);
        return s2 == Ideal[2] || t2 == 15 ? fertig : static_cast<std::int32_t>(s2);
    }
    return static_cast<std::int32_t>(r == 1 ? s1 - s2 : s2 - s1);
}

// Value of a piece on f, lower is better. With `wechsel` the piece is taken to arrive there from a
// cell of class alteKlasse; without it alteKlasse is ignored and f is the piece's present cell.
std::int64_t THalmaComputer::SchrittWert(int p, TFeld f, const std::array<int, 5>& klassen, int alteKlasse,
                                         const THalmaBrett& b, bool wechsel) const {
    if (wechsel && b[f.X][f.Y] != 0) return KeinFeld;
    std::array<int, 5> kl = klassen;
    if (wechsel) {
        --kl[alteKlasse];
        ++kl[HalmaFeldKlasse(f.X, f.Y)];
    }
    int ungleich = 0;
    for (int k = 1; k <= 4; ++k) ungleich += std::abs(kl[k] - ZielKlassen[p][k]);
    // The weights rank the criteria: one step shifts `ungleich` by at most 2, hence 100 points,
    // and the row term by at most 1, while a single unit of distance is worth 1000.
    return 1000LL * Abst[p][f.X][f.Y] + 50LL * (ungleich + 10) - std::abs(HalmaApex(p).Y - f.Y) + 16;
}

// Compares each piece's value before and after a step and keeps the largest improvement. With
// auchSchlechter a step that loses ground qualifies too, so `nach` then stays unset only if no
// piece has a permitted step.
void THalmaComputer::BesterSchritt(bool endspiel, int p, const THalmaBrett& b, bool auchSchlechter,
                                   TFeld& von, TFeld& nach) const {
    von = nach = TFeld{};
    std::array<int, 5> klassen{};
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y)
            if (b[x][y] == p) ++klassen[HalmaFeldKlasse(x, y)];
    std::int64_t beste = -2147483647, besteBasis = -2147483647;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (b[x][y] != p) continue;
            const bool imZiel = Ziele.IstZiel(p, x, y);
            const std::int64_t basis = SchrittWert(p, {x, y}, klassen, 0, b, false);
            for (const TFeld& r : Richtungen) {
                const int nx = x + r.X, ny = y + r.Y;
                if (!ImGitter(nx, ny) || b[nx][ny] != 0) continue;
                const bool nachZiel = Ziele.IstZiel(p, nx, ny);
                // A piece that has reached its target may move inside it but not leave it.
                if (imZiel && !nachZiel) continue;
                const std::int64_t v =
                    endspiel && !imZiel && nachZiel
                        ? -1073741823
                        : SchrittWert(p, {nx, ny}, klassen, HalmaFeldKlasse(x, y), b, true);
                if (!auchSchlechter && v >= basis) continue;
                const std::int64_t besser = basis - v;
                // On equal improvement the piece with the higher present value, the one further
                // behind, goes first.
                if (besser > beste || (besser == beste && basis > besteBasis)) {
                    beste = besser;
                    besteBasis = basis;
                    von = {x, y};
                    nach = {nx, ny};
                }
            }
        }
}

// Checks a path, start cell first, against the board before it is played. Two cells may be a step
// or a jump; in a longer path each hop has to be a jump.
bool THalmaComputer::ZugfolgePruefen(int p, const THalmaBrett& b, const std::vector<TFeld>& pfad) {
    if (pfad.size() < 2) return false;
    for (const TFeld& f : pfad)
        if (!ImGitter(f.X, f.Y)) return false;
    const TFeld s = pfad.front();
    if (b[s.X][s.Y] != p) return false;
    auto sprung = [&](TFeld a, TFeld z) {
        // An odd difference has no middle cell, and the division below would round it to a wrong
        // one. From (4, 4) to (6, 6) the middle is (5, 5); from (4, 4) to (8, 4) it is (6, 4),
        // which is no neighbour, so the hop fails.
        if ((z.X - a.X) % 2 != 0 || (z.Y - a.Y) % 2 != 0) return false;
        const TFeld m{a.X + (z.X - a.X) / 2, a.Y + (z.Y - a.Y) / 2};
        if (!SindNachbarn(a, m) || !SindNachbarn(m, z)) return false;
        return b[m.X][m.Y] != 0 && b[m.X][m.Y] != KeinFeld;
    };
    if (pfad.size() == 2) {
        const TFeld e = pfad.back();
        if (b[e.X][e.Y] != 0) return false;
        return SindNachbarn(s, e) || sprung(s, e);
    }
    for (std::size_t i = 1; i < pfad.size(); ++i)
        if (!sprung(pfad[i - 1], pfad[i])) return false;
    return true;
}

// Entries from `stelle` on move back by one and the entry at Breite drops out. `stelle` has to lie
// in 1..Breite.
void THalmaComputer::AnStelle(TKnoten& k, int stelle, TKandidat neu) const {
    for (int i = k.Breite; i > stelle; --i) k.E[i] = std::move(k.E[i - 1]);
    k.E[stelle] = std::move(neu);
}

// Gewinn is the new distance minus the old one, so negative is good and the table ascends. A new
// step goes ahead of entries with equal Gewinn; unused entries hold KeinFeld and so give way. If
// the table is full of better moves, the step is dropped. The caller checks that `nach` is free.
void THalmaComputer::Einfuegen(TKnoten& k, int p, const THalmaBrett&, TFeld von, TFeld nach) const {
    const std::int32_t gewinn = Abst[p][nach.X][nach.Y] - Abst[p][von.X][von.Y];
    for (int i = 1; i <= k.Breite; ++i)
        if (k.E[i].Pfad.size() == 2 && k.E[i].Pfad[0] == von && k.E[i].Pfad[1] == nach) return;
    for (int i = 1; i <= k.Breite; ++i)
        if (k.E[i].Gewinn >= gewinn) {
            AnStelle(k, i, {gewinn, 1, {von, nach}});
            return;
        }
}

// One node of the search: `am` moves, r is the side the score is for. `pfad` is non-null at the
// root alone and receives the chosen move. The two flags are settled at the root and passed down
// unchanged.
std::int32_t THalmaComputer::Suchen(bool endspiel, bool getrennt, int r, std::vector<TFeld>* pfad,
                                    const THalmaBrett& b, int am, int tiefe) {
    ++Knoten;
    TKnoten k;
    // Nothing is pruned, so the widths multiply: level 2 allows up to 30 * 20 * 10 * 10 * 10 =
    // 600000 lines down to depth 5.
    if (Stufe == 2)
        k.Breite = tiefe == 1 ? 30 : tiefe == 2 ? 20 : 10;
    else if (Stufe == 1)
        k.Breite = tiefe == 1 && ZugZahl < 10 ? 15 : 10;
    else
        k.Breite = 10;
    k.Breite = std::min(k.Breite, KandidatenGrenze);
    const int p = am;
    auto leer = [&](int x, int y) { return ImGitter(x, y) && b[x][y] == 0; };
    auto figur = [&](int x, int y) { return ImGitter(x, y) && b[x][y] == p; };
    bool abkuerzung = false, schrittEingefuegt = false;
    // Puts a finishing move at the head whatever its Gewinn; the flag skips the remaining patterns
    // and makes the node decided at step e.
    auto sofort = [&](TFeld von, TFeld nach) {
        AnStelle(k, 1, {Abst[p][nach.X][nach.Y] - Abst[p][von.X][von.Y], 1, {von, nach}});
        abkuerzung = true;
    };

    // a. Into the target's inner row, once the pieces are apart or all but one are home.
    if (endspiel || getrennt) {
        for (int x = p == 1 ? 7 : 4; x <= (p == 1 ? 12 : 9) && !abkuerzung; ++x) {
            const int y = p == 1 ? 11 : 5, zy = p == 1 ? 12 : 4;
            if (!figur(x, y)) continue;
            const TFeld ziele[2] = {p == 1 ? TFeld{x + 1, zy} : TFeld{x - 1, zy}, TFeld{x, zy}};
            // The inner row has five cells, x 8..12 for player 1 and 4..8 for player 2, so at
            // either end one of the two forward steps would miss it.
            const bool erlaubt[2] = {p == 1 ? x != 12 : x != 4, p == 1 ? x != 7 : x != 9};
            for (int i = 0; i < 2 && !abkuerzung; ++i) {
                if (!erlaubt[i] || !leer(ziele[i].X, ziele[i].Y)) continue;
                if (endspiel)
                    sofort({x, y}, ziele[i]);
                else
                    Einfuegen(k, p, b, {x, y}, ziele[i]);
            }
        }
    }
    // b. The opening's steps.
    if (!abkuerzung && tiefe == 1 && ZugZahl <= 6) {
        auto schritte = [&](TFeld von, TFeld a, TFeld z) {
            if (!figur(von.X, von.Y)) return;
            if (leer(a.X, a.Y)) Einfuegen(k, p, b, von, a);
            if (leer(z.X, z.Y)) Einfuegen(k, p, b, von, z);
        };
        if (p == 1) {
            for (int x : {4, 8}) schritte({x, 4}, {x, 5}, {x + 1, 5});
            for (int x = 5; x <= 8; ++x) schritte({x, 5}, {x, 6}, {x + 1, 6});
        } else {
            for (int x : {8, 12}) schritte({x, 12}, {x - 1, 11}, {x, 11});
            for (int x = 8; x <= 11; ++x) schritte({x, 11}, {x - 1, 10}, {x, 10});
        }
    }
    // c. The last piece on the start apex, and the best single step.
    if (!abkuerzung) {
        const TFeld apex = p == 1 ? TFeld{4, 0} : TFeld{12, 16};
        if (figur(apex.X, apex.Y)) {
            const TFeld vor[2] = {p == 1 ? TFeld{4, 1} : TFeld{11, 15}, p == 1 ? TFeld{5, 1} : TFeld{12, 15}};
            for (const TFeld& z : vor)
                if (leer(z.X, z.Y)) Einfuegen(k, p, b, apex, z);
        }
        TFeld von, nach;
        // Worse steps are allowed here so that a position without an improving move still yields a
        // candidate.
        BesterSchritt(endspiel, p, b, true, von, nach);
        if (nach.Gesetzt()) {
            const std::int32_t gewinn = Abst[p][nach.X][nach.Y] - Abst[p][von.X][von.Y];
            bool da = false;
            for (int i = 1; i <= k.Breite; ++i)
                da = da || (k.E[i].Pfad.size() == 2 && k.E[i].Pfad[0] == von && k.E[i].Pfad[1] == nach);
            if (endspiel && !Ziele.IstZiel(p, von.X, von.Y) && Ziele.IstZiel(p, nach.X, nach.Y)) {
                sofort(von, nach);
            } else if (!da) {
                for (int i = 1; i <= k.Breite; ++i)
                    if (k.E[i].Gewinn > gewinn) {
                        // Unlike in Einfuegen, this step goes behind entries of equal Gewinn.
                        AnStelle(k, i, {gewinn, 1, {von, nach}});
                        schrittEingefuegt = true;
                        break;
                    }
            }
        }
    }
    // d. Sideways in the target's inner row when most pieces are home.
    const int n = ImZiel(b, p);
    // Such moves may gain no distance, but they can open a cell of the row for a piece still
    // waiting outside.
    if (n > 11 && !abkuerzung) {
        const int y = p == 1 ? 12 : 4, x0 = p == 1 ? 8 : 4, x1 = x0 + 4;
        for (int x = x0; x <= x1; ++x) {
            if (!figur(x, y)) continue;
            for (int s : {-1, 1}) {
                const int nx = x + s, sx = x + 2 * s;
                if (nx >= x0 && nx <= x1 && leer(nx, y)) Einfuegen(k, p, b, {x, y}, {nx, y});
                if (sx >= x0 && sx <= x1 && nx >= x0 && nx <= x1 && b[nx][y] != 0 && leer(sx, y))
                    Einfuegen(k, p, b, {x, y}, {sx, y});
            }
        }
    }
    // e. A decided node.
    if (n == 15 || abkuerzung) {
        if (pfad) {
            pfad->clear();
            if ((abkuerzung || schrittEingefuegt) && k.E[1].Pfad.size() >= 2) *pfad = k.E[1].Pfad;
        }
        // The depth makes the mover's side prefer the quicker finish and the other side the later
        // one.
        return p == r ? tiefe - Entschieden : Entschieden - tiefe;
    }
    // f. Forward steps in the middle band, at the root only.
    if (tiefe == 1) {
        for (int i = 0; i < 8; ++i) {
            const int y = p == 1 ? 8 + i : 8 - i;
            // Five or six cells around the middle line: row 8 gives x 6..10, row 9 gives x 6..11.
            for (int x = y / 2 + 2; x <= y / 2 + 6 + (y % 2); ++x) {
                if (!figur(x, y)) continue;
                const TFeld z[2] = {p == 1 ? TFeld{x, y + 1} : TFeld{x, y - 1},
                                    p == 1 ? TFeld{x + 1, y + 1} : TFeld{x - 1, y - 1}};
                for (const TFeld& f : z)
                    if (leer(f.X, f.Y)) Einfuegen(k, p, b, {x, y}, f);
            }
        }
    }
    // g. Every jump chain.
    TKettenZiele kz;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (b[x][y] != p) continue;
            const std::int32_t eigen = Abst[p][x][y];
            KettenSuchen(b, Ziele, p, {x, y}, Ziele.IstZiel(p, x, y), kz);
            for (const TFeld& f : kz.Erreicht) {
                const std::int32_t a = Abst[p][f.X][f.Y];
                // Chains that gain no distance are useful near the end, when pieces have to be
                // rearranged in the target.
                if (!(a < eigen || endspiel || n > 11)) continue;
                std::vector<TFeld> kette = kz.KetteZu(f);
                const std::int32_t gewinn = a - eigen;
                const std::int32_t anzahl = static_cast<std::int32_t>(kette.size()) - 1;
                // On equal Gewinn the longer chain goes first. Anzahl is the number of landing
                // cells less one, so a chain of three jumps has 2.
                for (int i = 1; i <= k.Breite; ++i)
                    if (k.E[i].Gewinn > gewinn || (k.E[i].Gewinn == gewinn && k.E[i].Anzahl <= anzahl)) {
                        TKandidat neu{gewinn, anzahl, {}};
                        neu.Pfad.reserve(kette.size() + 1);
                        neu.Pfad.push_back({x, y});
                        neu.Pfad.insert(neu.Pfad.end(), kette.begin(), kette.end());
                        AnStelle(k, i, std::move(neu));
                        break;
                    }
            }
        }

    if (pfad) {
        WurzelKandidaten.clear();
        for (int i = 1; i <= k.Breite && k.E[i].Pfad.size() >= 2; ++i)
            WurzelKandidaten.push_back(k.E[i].Pfad);
    }
    if (tiefe > HalmaMaxTiefe) return Bewertung(tiefe, getrennt, r, b);
    const bool wurzel = p == r;
    std::int32_t bester = wurzel ? 2147483647 : -2147483647;
    std::vector<int> gleiche;
    // Once the sides are apart the opponent no longer matters, and all five levels go to the same
    // player's moves.
    const int naechster = getrennt ? p : 3 - p;
    const bool fastFertig = n == 14;
    for (int i = 1; i <= k.Breite; ++i) {
        const auto& pf = k.E[i].Pfad;
        if (pf.size() < 2) break;
        THalmaBrett kopie = b;
        // A jump takes no pieces, so the two ends of the path are all that changes. Clearing
        // before setting keeps the piece if both ends are the same cell.
        kopie[pf.front().X][pf.front().Y] = 0;
        kopie[pf.back().X][pf.back().Y] = p;
        std::int32_t wert;
        if (tiefe == HalmaMaxTiefe) {
            wert = Bewertung(tiefe, getrennt, r, kopie);
        } else if (fastFertig && !Ziele.IstZiel(p, pf.front().X, pf.front().Y) &&
                   Ziele.IstZiel(p, pf.back().X, pf.back().Y)) {
            wert = wurzel ? tiefe - Entschieden : Entschieden - tiefe;
        } else {
            wert = Suchen(endspiel, getrennt, r, nullptr, kopie, naechster, tiefe + 1);
        }
        // r's nodes take the minimum, the opponent's the maximum; moves of equal value are
        // collected for the draw below.
        if ((wurzel && wert < bester) || (!wurzel && wert > bester)) {
            bester = wert;
            gleiche.assign(1, i);
        } else if (wert == bester && static_cast<int>(gleiche.size()) < k.Breite) {
            gleiche.push_back(i);
        }
    }
    if (pfad) {
        pfad->clear();
        LetzteGleiche.clear();
        for (int i : gleiche) LetzteGleiche.push_back(k.E[i].Pfad);
        if (!gleiche.empty()) {
            const int w = tiefe == 1 ? Random(static_cast<std::int32_t>(gleiche.size())) : 0;
            *pfad = k.E[gleiche[w]].Pfad;
        }
    }
    return bester;
}

// c has to be 1 or 2, as the tables cover no other player. Suchen reads the members set here, so
// one object can run one search at a time.
THalmaWahl THalmaComputer::Waehlen(const THalmaBrett& brett, int c, int stufe, int zugzahl) {
    Knoten = 0;
    Stufe = stufe;
    ZugZahl = zugzahl;
    THalmaWahl w;
    // 14 of 15 pieces home: the next piece to enter the target ends the game for c.
    const bool endspiel = ImZiel(brett, c) == 14;
    const bool getrennt = Getrennt(brett, c);
    w.Wert = Suchen(endspiel, getrennt, c, &w.Pfad, brett, c, 1);
    w.Knoten = Knoten;
    return w;
}

}  // namespace duzo::boardgames
