/*
 * Plays two card strategies against each other at one table: after a shuffle and the four
 * announcements, seats 1 and 2 ask one strategy for their cards and seats 3 and 4 the other, until
 * all 36 cards lie. Results add up in the caller's TSelbstTestStand, so successive games must pass
 * the same one. The report divides its sums by the finished rounds.
 */
#include "duzo/players/diffselbsttest.h"

#include <cstdio>
#include <cstdlib>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/differenzler.h"
#include "duzo/players/difftaktik.h"

namespace duzo::players {

std::int32_t SelbstTestAnzahl(const std::string& text) {
    try {
        // stoi stops at the first character it cannot use, so ende must reach the end of the text:
        // "12" gives 12, "12x" falls through to 104. Numbers out of range throw and end there too,
        // while 0 and negative numbers are returned as typed.
        std::size_t ende = 0;
        const int n = std::stoi(text, &ende);
        if (ende == text.size()) return n;
    } catch (const std::exception&) {
    }
    return 104;
}

void SelbstTestSpiel(std::int32_t g, bool offen, TSelbstTestStand& stand,
                     const std::function<void(int)>& fehler, const std::function<bool()>& abbrechen) {
    TRegeln r;
    r.Modus = Differenzler;
    TDiffGedaechtnis gedaechtnis;
    for (int runde = 1; runde <= 4; ++runde) {
        if (abbrechen && abbrechen()) return;
        Feld<byte, 0, 35> karten{};
        for (int i = 0; i < 36; ++i) karten[i] = static_cast<byte>(i);
        for (int i = 35; i > 0; --i) std::swap(karten[i], karten[Random(i + 1)]);
        TSpielSituation s{};
        RundeAufsetzen(s, r, karten, g % 4 + 1);
        const TDiffAnsagen a = DifferenzlerAnsageBerechnen(s, r, {{1000, 1000, 1000, 1000}});
        TDiffLage lage;
        lage.Ansagen = a.Ansage;
        lage.Offen = offen;
        lage.Spielmodus = 1;
        lage.KartenZeitMs = DiffTischKartenZeitMs;
        // Both sums are kept because signs cancel: totals of 165 and 150 add 8 and 7 to the
        // absolute error, but 8 and -7 to the signed one.
        const std::int32_t summe = a.Ansage[1] + a.Ansage[2] + a.Ansage[3] + a.Ansage[4];
        stand.AnsageFehlerAbs += std::abs(157 - summe);
        stand.AnsageFehler += summe - 157;
        while (s.KartenGespielt < 36) {
            const int p = s.AmZug;
            const int k = p <= 2 ? DifferenzlerTaktikKarte(s, r, lage, gedaechtnis)
                                 : DifferenzlerAlteKarte(s, r, lage, gedaechtnis);
            if (k == 0 || !KarteSpielen(s, r, k)) {
                if (fehler) fehler(p);
                return;
            }
        }
        std::int32_t kleinste = 1 << 30;
        for (int p = 1; p <= 4; ++p) {
            const std::int32_t d = std::abs(a.Ansage[p] - s.Punkte[p]);
            stand.AbsSumme[p] += d;
            stand.DiffSumme[p] += s.Punkte[p] - a.Ansage[p];
            kleinste = std::min(kleinste, d);
        }
        // The smallest miss is known only after all seats, hence the second pass: misses of 3, 3,
        // 10 and 7 give seats 1 and 2 a win each.
        for (int p = 1; p <= 4; ++p)
            if (std::abs(a.Ansage[p] - s.Punkte[p]) == kleinste) ++stand.Siege[p];
        ++stand.Runden;
    }
}

std::string SelbstTestAuswertung(const TSelbstTestStand& stand, std::int32_t g) {
    const double n = stand.Runden > 0 ? stand.Runden : 1;
    const auto zahl = [](double x) {
        char b[32];
        std::snprintf(b, sizeof b, "%4.2f", x);
        return std::string(b);
    };
    std::string t = "Auswertung nach " + std::to_string(g) + " Spiele" + (g > 1 ? "n" : "") + " :\n";
    for (int p = 1; p <= 4; ++p)
        t += "Spieler " + std::to_string(p) + " :" + zahl(static_cast<double>(stand.AbsSumme[p]) / n) +
             "  #Siege: " + std::to_string(stand.Siege[p]) + " D:" + std::to_string(stand.DiffSumme[p]) +
             "\n";
    t += "Absoluter Ansagefehler : " + zahl(static_cast<double>(stand.AnsageFehlerAbs) / n) + "\n";
    t += "Zuviel oder zuwenig angesagt? : " + zahl(static_cast<double>(stand.AnsageFehler) / n) + "\n";
    return t;
}

}  // namespace duzo::players
