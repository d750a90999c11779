/*
 * Scores a round of Molotow or Misère Molotow into the caller's running totals and builds the
 * status line. Molotow takes two steps: the points become marks, then the marks are added. Misère
 * Molotow nets points, Weis and Stöck itself in one call, by seat or by team. Both change the
 * totals in place and return a copy of them, so each round may be scored only once.
 */
#include "duzo/engine/molotowwertung.h"

#include <algorithm>

#include "common/ansitext.h"

namespace duzo {

namespace {
std::string Zahl(std::int32_t n) {
    return std::to_string(n);
}
std::string Anfang2(const std::string& name) {
    // The cut is made in Windows-1252, where a character is one byte; in UTF-8 it could split an
    // umlaut. "Jürg" gives "Jü".
    std::string ansi = common::Utf8ZuAnsi(name);
    if (ansi.size() > 2) ansi.resize(2);
    return common::AnsiZuUtf8(ansi);
}
}  // namespace

TWerte MolotowRundeWerte(const TWerte& punkte) {
    TWerte marken{};
    bool zuviel = false;
    int alle = 0;
    for (int s = 1; s <= 4; ++s) {
        zuviel = zuviel || punkte[s] > 99;
        if (punkte[s] == 157) alle = s;
    }
    // 157 also exceeds 99, so `alle` must be asked first inside the loop. Points 100, 40, 17, 0
    // give -3, 1, 1, 1; 157, 0, 0, 0 give 3, -1, -1, -1.
    if (zuviel) {
        for (int s = 1; s <= 4; ++s) marken[s] = alle ? (s == alle ? 3 : -1) : (punkte[s] > 99 ? -3 : 1);
        return marken;
    }
    std::int32_t lo = punkte[1], hi = punkte[1];
    for (int s = 2; s <= 4; ++s) {
        lo = std::min(lo, punkte[s]);
        hi = std::max(hi, punkte[s]);
    }
    int amTiefsten = 0, amHoechsten = 0;
    for (int s = 1; s <= 4; ++s) {
        amTiefsten += punkte[s] == lo;
        amHoechsten += punkte[s] == hi;
    }
    // Fewest and most points gain, the seats between lose; a pair sharing one end scores nothing.
    const auto setzen = [&](int aussen, std::int32_t gewinnt) {
        for (int s = 1; s <= 4; ++s) marken[s] = punkte[s] == gewinnt ? 1 : punkte[s] == aussen ? 0 : -1;
    };
    if (amTiefsten == 1 && amHoechsten == 1) {
        for (int s = 1; s <= 4; ++s) marken[s] = punkte[s] == lo || punkte[s] == hi ? 1 : -1;
    } else if (amTiefsten == 2) {
        // Points 20, 20, 50, 67 come here and give 0, 0, -1, 1.
        setzen(lo, hi);
    } else if (amHoechsten == 2) {
        setzen(hi, lo);
    }
    return marken;
}

TRundenWertung MolotowRundeWerten(TWerte& summen, std::int32_t runde, const TNamen& namen,
                                  const TWerte& punkte, const TWerte& werte) {
    TRundenWertung w;
    for (int s = 1; s <= 4; ++s) {
        if (s > 1) w.Status += ",  ";
        w.Status +=
            namen[s] + "(" + Zahl(punkte[s]) + (werte[s] > 0 ? "*" : "") + "):" + Zahl(summen[s] + werte[s]);
        if (werte[s] != 0) w.Status += " (" + std::string(werte[s] > 0 ? "+" : "") + Zahl(werte[s]) + ")";
        // The status text above adds the mark to the old total itself, so the total may change
        // only after it.
        summen[s] += werte[s];
        w.Texte[s] = Zahl(punkte[s]);
    }
    w.Werte = werte;
    w.Summen = summen;
    w.MatchEnde = runde >= 16;
    return w;
}

TMisereMolotowWertung MisereMolotowRundeWerten(TWerte& summen, std::int32_t rundenNummer, const TNamen& namen,
                                               TMisereMolotowRunde r, const TMisereMolotowRegeln& regeln) {
    TMisereMolotowWertung w;
    w.HoeherGewinnt = false;
    // `r` is a copy, so clearing the hand Weis drops it from the sums and the texts without
    // touching the caller's round.
    if (!regeln.MitHandweis) r.WeisMinus = TWerte{};
    for (int s = 1; s <= 4; ++s) {
        // The lower total wins, so the minus entries help a seat: 40 points with a WeisMinus of 20
        // count 20.
        w.Werte[s] = r.Punkte[s] + r.WeisPlus[s] + r.StoeckPlus[s] - r.WeisMinus[s] - r.StoeckMinus[s];
        w.Texte[s] = Zahl(r.Punkte[s]);
        if (s > 1) w.Status += ", ";
        w.Status += namen[s] + ": " + Zahl(r.Punkte[s]);
        if (r.WeisMinus[s] > 0) w.Status += ",W-:" + Zahl(r.WeisMinus[s]);
        if (r.WeisPlus[s] > 0) w.Status += ",W+:" + Zahl(r.WeisPlus[s]);
        if (r.StoeckMinus[s] > 0) w.Status += ",S-:20";
        if (r.StoeckPlus[s] > 0) w.Status += ",S+:" + Zahl(r.StoeckPlus[s]);
    }
    if (!regeln.Team) {
        for (int s = 1; s <= 4; ++s) summen[s] += w.Werte[s];
    } else {
        // Seats 1 and 3 play against 2 and 4. Only entries 1 and 2 accumulate; 3 and 4 are
        // overwritten with copies each round.
        summen[1] += w.Werte[1] + w.Werte[3];
        summen[2] += w.Werte[2] + w.Werte[4];
        summen[3] = summen[1];
        summen[4] = summen[2];
        auto detail = [&](int a) {
            const int b = a + 2;
            std::string d = "(" + Zahl(w.Werte[a] + w.Werte[b]);
            auto teil = [&](const char* kurz, std::int32_t n) {
                if (n > 0) d += std::string(", ") + kurz + Zahl(n);
            };
            teil("W-:", r.WeisMinus[a] + r.WeisMinus[b]);
            teil("W+:", r.WeisPlus[a] + r.WeisPlus[b]);
            teil("S-:", r.StoeckMinus[a] + r.StoeckMinus[b]);
            teil("S+:", r.StoeckPlus[a] + r.StoeckPlus[b]);
            return d + ")";
        };
        // Replaces the status by seats that the loop above has built.
        w.Status = Anfang2(namen[1]) + "+" + Anfang2(namen[3]) + detail(1) + " : " + Anfang2(namen[2]) + "+" +
                   Anfang2(namen[4]) + detail(2) + " " + Zahl(summen[1]) + ":" + Zahl(summen[2]);
    }
    w.Summen = summen;
    w.MatchEnde = rundenNummer >= regeln.Runden;
    // In single play the message stays empty and the ranks stay 0.
    if (w.MatchEnde && regeln.Team) {
        if (summen[1] < summen[2]) {
            w.Meldung = namen[1] + " und " + namen[3] + " gewinnen das Spiel.";
            // The losers get rank 4, where the competition ranking would give both 3.
            w.Raenge = TWerte{{1, 4, 1, 4}};
        } else if (summen[2] < summen[1]) {
            w.Meldung = namen[2] + " und " + namen[4] + " gewinnen das Spiel.";
            w.Raenge = TWerte{{4, 1, 4, 1}};
        } else {
            w.Meldung = "Das Spiel endet unentschieden.";
            w.Raenge = TWerte{{3, 3, 3, 3}};
        }
    }
    return w;
}

}  // namespace duzo
