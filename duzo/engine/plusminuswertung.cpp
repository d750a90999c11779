/*
 * Turns the points of one round into round wins and carries the match score along. The double win
 * is tried first; failing that, the lowest score and the highest under 100 are judged, and after
 * that the round's winners collect open draws. Wins and draws live in the caller's stand and
 * change in place, so passing a round in twice would count it twice. The texts and the end of the
 * match are taken from the updated stand and therefore come last.
 */
#include "duzo/engine/plusminuswertung.h"

#include <algorithm>

#include "common/ansitext.h"

namespace duzo {

namespace {
// The first `n` characters of a name (counted as stored).
std::string Anfang(const std::string& name, std::size_t n) {
    // Cutting the stored form keeps an umlaut as one character; cutting the UTF-8 bytes could
    // split it.
    std::string ansi = common::Utf8ZuAnsi(name);
    if (ansi.size() > n) ansi.resize(n);
    return common::AnsiZuUtf8(ansi);
}
std::string Auffuellen(const std::string& name, std::size_t breite, char zeichen) {
    const std::size_t laenge = common::AnsiLaenge(name);
    return laenge >= breite ? name : name + std::string(breite - laenge, zeichen);
}
}  // namespace

TPlusminusWertung PlusminusRundeWerten(TPlusminusStand& stand, std::int32_t runde, const TNamen& namen,
                                       const TWerte& punkte, std::int32_t ziel) {
    // A match is won with one round win at least, whatever the settings say.
    ziel = std::max<std::int32_t>(ziel, 1);
    TPlusminusWertung w;
    bool gewinner[5] = {false, false, false, false, false};
    auto gewinnt = [&](int s, int anzahl) {
        stand.Siege[s] += anzahl;
        w.Werte[s] += anzahl;
        gewinner[s] = true;
    };
    int mn = 1, mx = 1;
    for (int s = 2; s <= 4; ++s) {
        if (punkte[s] < punkte[mn]) mn = s;
        if (punkte[s] > punkte[mx]) mx = s;
    }
    auto mitPunkten = [&](std::int32_t wert) {
        return static_cast<int>(std::count(punkte.begin(), punkte.end(), wert));
    };
    // With 157 as the round's total, one seat against three equal ones wins double: 100, 19, 19,
    // 19 gives (157 - 100) / 3 = 19, found three times. The same test on the lowest seat catches
    // 1, 52, 52, 52.
    if (mitPunkten((157 - punkte[mx]) / 3) == 3) {
        gewinnt(mx, 2);
    } else if (mitPunkten((157 - punkte[mn]) / 3) == 3) {
        gewinnt(mn, 2);
    } else {
        int mx2 = 0;
        for (int s = 1; s <= 4; ++s)
            if (punkte[s] < 100 && (mx2 == 0 || punkte[s] > punkte[mx2])) mx2 = s;
        // With 10, 10, 30 and 107 the two tens open a draw, and 30 wins alone because 107 is not
        // under 100.
        auto werten = [&](int sitz) {
            if (sitz == 0) return;
            int mit[4], n = 0;
            for (int s = 1; s <= 4; ++s)
                if (punkte[s] == punkte[sitz]) mit[n++] = s;
            if (n == 1) gewinnt(mit[0], 1);
            if (n == 2) {
                ++stand.Offen[mit[0]][mit[1]];
                ++stand.Offen[mit[1]][mit[0]];
            }
        };
        werten(mn);
        if (mx2 != 0 && punkte[mx2] != punkte[mn]) werten(mx2);
    }
    // A draw made in this round stays open, since neither of its seats is a winner here. If both
    // seats win, older draws stay open too; otherwise the winner takes the whole count and both
    // mirrored cells are cleared together.
    for (int a = 1; a <= 4; ++a)
        for (int b = 1; b <= 4; ++b)
            if (a != b && gewinner[a] && !gewinner[b] && stand.Offen[a][b] > 0) {
                stand.Siege[a] += stand.Offen[a][b];
                w.Werte[a] += stand.Offen[a][b];
                stand.Offen[a][b] = stand.Offen[b][a] = 0;
            }
    for (int s = 1; s <= 4; ++s)
        if (gewinner[s]) w.GewinnerBits |= 1 << (5 - s);

    for (int s = 1; s <= 4; ++s) {
        if (s > 1) w.Status += ", ";
        w.Status += namen[s] + " (" + std::to_string(punkte[s]) + (gewinner[s] ? "*" : "") +
                    ") :" + std::to_string(stand.Siege[s]);
        std::string offen;
        for (int g = 1; g <= 4; ++g)
            if (g != s && stand.Offen[s][g] > 0)
                offen += (offen.empty() ? "" : ",") + Anfang(namen[g], 3) + std::to_string(stand.Offen[s][g]);
        if (!offen.empty()) w.Status += " (" + offen + ")";
    }
    w.Status += "   Ziel:" + std::to_string(ziel);

    w.Ergebnis = "Plusminus nach Runde " + std::to_string(runde) + ":\n";
    for (int s = 1; s <= 4; ++s) {
        std::string zeile = Auffuellen(namen[s], 14, '.') + ". " + std::to_string(stand.Siege[s]);
        std::string gegen;
        for (int g = 1; g <= 4; ++g)
            if (g != s && stand.Offen[s][g] > 0)
                gegen +=
                    " gg." + Auffuellen(namen[g], 4, ' ') + ":" + std::to_string(stand.Offen[s][g]) + ",";
        if (!gegen.empty()) gegen.pop_back();
        w.Ergebnis += "\n" + zeile + gegen;
    }

    for (int s = 1; s <= 4; ++s) w.Texte[s] = std::to_string(punkte[s]);
    w.Summen = stand.Siege;
    const auto hoechst = *std::max_element(stand.Siege.begin(), stand.Siege.end());
    // Seats level at the top play on: with a target of 5, wins of 5, 5, 3, 2 do not end the match,
    // 6, 5, 3, 2 do.
    w.MatchEnde = hoechst >= ziel && std::count(stand.Siege.begin(), stand.Siege.end(), hoechst) == 1;
    return w;
}

}  // namespace duzo
