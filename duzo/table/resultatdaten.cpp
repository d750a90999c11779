/*
 * Turns the stored match history into numbers and orderings ready for painting, without drawing
 * anything. ResultatDatenLesen builds one record through a reader function, and the chart and
 * ranking functions work from it. A chart point gets its column from VerlaufSchritt and VerlaufX,
 * its height from VerlaufBereichBerechnen and VerlaufY. Text widths come from a measuring function
 * the caller passes in. Seats run from 1 to 4, so index 0 of the seat arrays is no seat.
 */
#include "duzo/table/resultatdaten.h"

#include <algorithm>
#include <cmath>

namespace duzo::table {

namespace {
// The whole text must be a number: "12" gives 12, but "12a" stops after two of three characters
// and gives vorgabe, as does a value too large for int.
int Zahl(const std::optional<std::string>& t, int vorgabe) {
    if (!t || t->empty()) return vorgabe;
    try {
        std::size_t n = 0;
        const int w = std::stoi(*t, &n);
        return n == t->size() ? w : vorgabe;
    } catch (const std::exception&) {
        return vorgabe;
    }
}
}  // namespace

TResultatDaten ResultatDatenLesen(const TEinstellungLeser& lesen) {
    TResultatDaten d;
    // At most the rounds a match can have; a damaged count reads nothing beyond.
    d.Nr = std::clamp(Zahl(lesen("LetzteRunde", "Nr"), 0), 0, 999);
    // Keys put the seat before the round: "3_12" is seat 3, round 12. Each round appends to all
    // five vectors even without entries, so their sizes stay equal to Nr.
    for (int r = 1; r <= d.Nr; ++r) {
        TWerte p{}, ra{};
        TNamen t{}, w{}, s{};
        for (int i = 1; i <= 4; ++i) {
            const std::string k = std::to_string(i) + "_" + std::to_string(r);
            p[i] = Zahl(lesen("PuVerlauf", k), VerlaufFehlt);
            ra[i] = Zahl(lesen("RaVerlauf", k), VerlaufFehlt);
            t[i] = lesen("TListe", k).value_or("");
            w[i] = lesen("PListe", k).value_or("");
            s[i] = lesen("GListe", k).value_or("");
        }
        d.Punkte.push_back(p);
        d.Raenge.push_back(ra);
        d.Texte.push_back(t);
        d.Werte.push_back(w);
        d.Summen.push_back(s);
    }
    return d;
}

// A minimum round count keeps short matches from being stretched: five rounds of Differenzler step
// by 296 / 8 = 37 pixels. Above the minimum, the last round lands on the right edge.
double VerlaufSchritt(spielart modus, int nr) {
    const double breite = VerlaufRechts - VerlaufLinks;
    switch (modus) {
        case Differenzler:
        case Sticheansagen:
        case WenigerMehr:
        case GuggitalerTutti:
        case Schiltenober:
        case Schaufeldame:
        case Handjass:
            return breite / (nr > 8 ? nr : 8);
        case Guggitaler:
            return breite / std::max(nr, 10);
        case Molotow:
        case MisereMolotow:
            return breite / std::max(nr, 16);
        case Schellenjass:
            return breite / std::max(nr, 12);
        case KeinSpiel:
            return nr == 0 ? 0 : breite / nr;
        default:
            return 0;
    }
}

TVerlaufBereich VerlaufBereichBerechnen(spielart modus, const TResultatDaten& d) {
    TVerlaufBereich b;
    bool erster = true;
    for (const TWerte& p : d.Punkte)
        for (int i = 1; i <= 4; ++i) {
            if (p[i] == VerlaufFehlt) continue;
            b.Min = erster ? p[i] : std::min(b.Min, p[i]);
            b.Max = erster ? p[i] : std::max(b.Max, p[i]);
            erster = false;
        }
    // Zero must lie in the range because the lines start there. Differenzler totals of 12 to 30
    // become 0 to 30 here and 0 to 50 after the switch.
    b.Min = std::min(b.Min, 0);
    b.Max = std::max(b.Max, 0);
    auto mindestens = [&](int max, int min) {
        b.Max = std::max(b.Max, max);
        b.Min = std::min(b.Min, min);
    };
    switch (modus) {
        case Differenzler:
        case Sticheansagen:
            mindestens(50, 0);
            break;
        case WenigerMehr:
        case Schiltenober:
            mindestens(7, 0);
            break;
        case Guggitaler:
            mindestens(50, -50);
            break;
        case GuggitalerTutti:
            mindestens(100, -100);
            break;
        case Schaufeldame:
            mindestens(12, 0);
            break;
        case Molotow:
        case Handjass:
            mindestens(2, -2);
            break;
        case Schellenjass:
            mindestens(0, -5);
            break;
        case MisereMolotow:
            mindestens(80, 0);
            break;
        default:
            break;
    }
    return b;
}

// With a range of -50 to 50, value 0 gives d = 95 and y 335; value 50 gives y 240, or 430 with
// misere. An empty range would divide by zero, hence the test.
int VerlaufY(int wert, const TVerlaufBereich& b, bool misere) {
    const int hoehe = VerlaufUnten - VerlaufOben;
    const int d =
        b.Max == b.Min
            ? 0
            : static_cast<int>(std::lround(static_cast<double>(hoehe) * (wert - b.Min) / (b.Max - b.Min)));
    // Where fewer points win, better players stand higher.
    return misere ? VerlaufOben + d : VerlaufUnten - d;
}

int VerlaufX(double schritt, int runde) {
    return static_cast<int>(std::lround(schritt * runde + VerlaufLinks));
}

// Tied seats follow each other in seat order: ranks 2, 1, 2, 4 for seats 1 to 4 give the order 2,
// 1, 3, 4.
std::vector<int> RundenRangfolge(const TResultatDaten& d, int runde) {
    TWerte rang{};
    for (int i = 1; i <= 4; ++i)
        rang[i] = runde >= 1 && runde <= static_cast<int>(d.Raenge.size())
                      ? d.Raenge[static_cast<std::size_t>(runde - 1)][i]
                      : i;
    std::vector<int> folge;
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= 4; ++i)
            if (rang[i] == r) folge.push_back(i);
    return folge;
}

TRanglistenSpalten RanglistenSpaltenBerechnen(TNamen namen, const std::array<TNamen, 3>& texte,
                                              int bildBreite,
                                              const std::function<int(const std::string&)>& breite) {
    TRanglistenSpalten s;
    for (int k = 0; k < 3; ++k)
        for (int i = 1; i <= 4; ++i) s.Breite[k] = std::max(s.Breite[k], breite(texte[k][i]));
    auto nameBreite = [&] {
        int b = 0;
        for (int i = 1; i <= 4; ++i) b = std::max(b, breite(namen[i]));
        return b;
    };
    const int spalten = s.Breite[0] + s.Breite[1] + s.Breite[2];
    // Each pass cuts one character from the widest name, the lowest seat first on a tie, then
    // measures again. An empty widest name ends the loop even if the columns still do not fit.
    while (bildBreite < nameBreite() + spalten + 3 * s.Abstand + 2 * RanglistenRand) {
        int laengster = 1;
        for (int i = 2; i <= 4; ++i)
            if (breite(namen[i]) > breite(namen[laengster])) laengster = i;
        if (namen[laengster].empty()) break;
        // Shortened by whole characters, never inside one.
        std::string& n = namen[laengster];
        while (!n.empty() && (static_cast<unsigned char>(n.back()) & 0xC0) == 0x80) n.pop_back();
        if (!n.empty()) n.pop_back();
    }
    s.NameBreite = nameBreite();
    // Spare width goes into the three gaps: 320 wide, names 100 and columns 120 give (320 - 40 -
    // 100 - 120) / 3 = 20. Otherwise the gap stays 15.
    if (bildBreite >= s.NameBreite + spalten + 3 * s.Abstand + 2 * RanglistenRand)
        s.Abstand = (bildBreite - 2 * RanglistenRand - s.NameBreite - spalten) / 3;
    s.Namen = namen;
    return s;
}

std::vector<TRaufUndRunterZeile> RaufUndRunterZeilen(const TWerte& alt, const TWerte& neu) {
    std::vector<TRaufUndRunterZeile> z;
    for (int s = 1; s <= 4; ++s) {
        TRaufUndRunterZeile r;
        r.Sitz = s;
        r.Alt = alt[s];
        r.Neu = neu[s];
        // A smaller number is the better place, so going from 2 to 5 is Runter.
        r.Pfeil = r.Alt == -1      ? TPfeil::Neu
                  : r.Alt < r.Neu  ? TPfeil::Runter
                  : r.Alt == r.Neu ? TPfeil::Gleich
                                   : TPfeil::Rauf;
        z.push_back(r);
    }
    // The new place decides and the old one breaks ties: new place 3 gives 3005 coming from 5 and
    // 3999 for a newcomer. This relies on old places staying below 1000.
    auto schluessel = [](const TRaufUndRunterZeile& r) { return r.Neu * 1000 + (r.Alt == -1 ? 999 : r.Alt); };
    // Exchange sort as the window always sorted: equal keys keep seat order.
    for (std::size_t i = 0; i + 1 < z.size(); ++i)
        for (std::size_t j = i + 1; j < z.size(); ++j)
            if (schluessel(z[j]) < schluessel(z[i])) std::swap(z[i], z[j]);
    return z;
}

}  // namespace duzo::table
