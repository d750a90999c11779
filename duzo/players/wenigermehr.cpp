#include "duzo/players/wenigermehr.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <iterator>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/differenzler.h"

namespace duzo::players {

using molotow_intern::OffenePunkte;
using molotow_intern::PolitikKarte;
using molotow_intern::ZielKarte;
using molotow_intern::ZuvielUndVorn;

namespace {

constexpr std::int32_t kAllePunkte = 157;

struct TSchaetzung {
    std::int32_t Proben[9] = {};
    double Unten[5][9] = {}, Oben[5][9] = {}, Einsatz[5][9] = {};
    std::int32_t UntenAnzahl[9] = {}, ObenAnzahl[9] = {};
    long long ObenPunkte[9] = {}, EigenPunkte[9] = {};
    std::int32_t MinPunkte[9], MaxPunkte[9];
    std::int32_t MinEigene = INT_MAX, MaxEigene = -1, MaxAndere = -1;

    TSchaetzung() {
        std::fill(std::begin(MinPunkte), std::end(MinPunkte), INT_MAX);
        std::fill(std::begin(MaxPunkte), std::end(MaxPunkte), -1);
    }
    double UntenSchnitt(int s, int k) const {
        return Proben[k] ? (Unten[s][k] + 0.5 * Einsatz[s][k]) / Proben[k] : 0;
    }
    double ObenSchnitt(int s, int k) const {
        return Proben[k] ? (Oben[s][k] + 0.5 * Einsatz[s][k]) / Proben[k] : 0;
    }
};

void PlayoutWerten(const TSpielSituation& p, int m, int k, const TPlusminusStand& stand, TSchaetzung& e) {
    ProSitz<std::int32_t> wLo{}, wHi{};
    PlusminusPunkteWerten(p.Punkte, wLo, wHi);
    std::int32_t lo = INT_MAX, hi = -1;
    for (int s = 1; s <= 4; ++s) {
        e.Unten[s][k] += wLo[s];
        e.Oben[s][k] += wHi[s];
        lo = std::min(lo, p.Punkte[s]);
        if (p.Punkte[s] < 100) hi = std::max(hi, p.Punkte[s]);
    }
    if (p.Punkte[m] == lo) ++e.UntenAnzahl[k];
    if (p.Punkte[m] == hi) {
        ++e.ObenAnzahl[k];
        e.ObenPunkte[k] += p.Punkte[m];
    }
    for (int s = 1; s <= 4; ++s)
        for (int d = 1; d <= 4; ++d) {
            const std::int32_t einsatz = stand.Offen[s][d];
            if (s == d || einsatz == 0) continue;
            const bool sPunktet = wLo[s] > 0 || wHi[s] > 0, dPunktet = wLo[d] > 0 || wHi[d] > 0;
            if (sPunktet && !dPunktet) {
                if (wLo[s] > 0) e.Unten[s][k] += 2.0 * einsatz;
                if (wHi[s] > 0) e.Oben[s][k] += 2.0 * einsatz;
            } else if (!sPunktet && !dPunktet && s < d) {
                e.Einsatz[s][k] += einsatz;
                e.Einsatz[d][k] += einsatz;
            }
        }
    e.EigenPunkte[k] += p.Punkte[m];
    e.MinPunkte[k] = std::min(e.MinPunkte[k], p.Punkte[m]);
    e.MaxPunkte[k] = std::max(e.MaxPunkte[k], p.Punkte[m]);
    e.MinEigene = std::min(e.MinEigene, p.Punkte[m]);
    e.MaxEigene = std::max(e.MaxEigene, p.Punkte[m]);
    for (int s = 1; s <= 4; ++s)
        if (s != m) e.MaxAndere = std::max(e.MaxAndere, p.Punkte[s]);
}

// Random play; once the mover is surely too high and out of reach, every seat keeps its points low.
void Ausspielen(TSpielSituation& p, const TRegeln& r, int m) {
    bool passiv = false;
    while (p.KartenGespielt < 36) {
        const int karte = PolitikKarte(p, r, passiv ? -1 : 0);
        if (karte <= 0 || !KarteSpielenMitAbwurfTrumpf(p, r, karte)) return;
        if (passiv || p.KartenGespielt % 4 != 0 || p.Trumpf == obenabe || p.AmZug != m) continue;
        passiv = ZuvielUndVorn(p, m);
    }
}

// The card with which the seat to move ends the round with the fewest points, as the point
// simulation predicts after it (the first on ties).
int WenigsteKarte(const TSpielSituation& p, const TRegeln& r, const TDiffLage& ziele) {
    const TKartenListe legal = ErlaubteKarten(p, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    const int f = p.AmZug;
    // The simulation seeds the generator from the points; the play-out keeps its own sequence.
    const ZufallsStartwertMerken gemerkt;
    int beste = 0;
    std::int32_t wenigste = INT_MAX;
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation q = p;
        if (!KarteSpielenMitAbwurfTrumpf(q, r, legal.Karten[i])) continue;
        const std::int32_t punkte = PunkteVerteilungSimulieren(q, r, f, ziele)[f];
        if (punkte < wenigste) {
            wenigste = punkte;
            beste = legal.Karten[i];
        }
    }
    return beste ? beste : legal.Karten[0];
}

// The seat other than m with the highest match total (the lowest seat on ties).
int Spitzenreiter(const TPlusminusStand& stand, int m) {
    int best = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != m && (best == 0 || stand.Siege[s] > stand.Siege[best])) best = s;
    return best;
}

int Suchen(const TSpielSituation& S, const TRegeln& r, const TPlusminusLage& lage,
           const TKartenListe& legal) {
    const int m = S.AmZug;
    const int n = legal.Anzahl;
    const bool mussTrumpfen =
        S.Trumpf == obenabe && S.AktStich.Anzahl > 0 && S.Hand[m][legal.Karten[0]].Farbe != S.AusFarbe;
    std::int32_t grund = 100 * std::max<std::int32_t>(n, S.StichNr);
    if (S.StichNr < 6) grund = std::min(grund, 500);
    const std::int32_t N = std::max<std::int32_t>(1, (lage.Aufwand ? lage.Aufwand(grund) : grund) / n);
    TSchaetzung e;
    TComputerWissen wissen;
    wissen.WissenErstellen(S, m, 0, r, TWissenKontext{});
    for (std::int32_t i = 0; i < N; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 0, r, TWissenKontext{});
        for (int k = 0; k < n; ++k) {
            TSpielSituation p = probe;
            if (!KarteSpielenMitAbwurfTrumpf(p, r, legal.Karten[k])) continue;
            e.Proben[k] = N;
            Ausspielen(p, r, m);
            PlayoutWerten(p, m, k, lage.Stand, e);
        }
    }
    const bool trumpf = S.Trumpf != obenabe;
    bool kannNicht = trumpf;
    for (int k = 0; k < n; ++k)
        if (e.Proben[k] && e.Unten[m][k] + e.Oben[m][k] + e.Einsatz[m][k] != 0) kannNicht = false;

    // A card with which the mover always scores at one end is played at once.
    int ergebnis = 0;
    double bester = 0;
    for (int k = 0; k < n; ++k) {
        if (!e.Proben[k]) continue;
        const double p2 = 2.0 * e.Proben[k];
        if (e.UntenAnzahl[k] == e.Proben[k] && e.Unten[m][k] >= p2 && e.Unten[m][k] > bester) {
            bester = e.Unten[m][k];
            ergebnis = legal.Karten[k];
        }
        if (e.ObenAnzahl[k] == e.Proben[k] && e.Oben[m][k] >= p2 && e.Oben[m][k] > bester) {
            bester = e.Oben[m][k];
            ergebnis = legal.Karten[k];
        }
    }
    if (ergebnis) return ergebnis;

    const std::int32_t rest = OffenePunkte(S);
    bool fuehrend = true;
    for (int s = 1; s <= 4; ++s)
        if (s != m && S.Punkte[s] < 100 && S.Punkte[m] <= S.Punkte[s] + rest) fuehrend = false;
    const bool sicherOben = fuehrend && S.Punkte[m] + rest < 100;
    const int spitze = Spitzenreiter(lage.Stand, m);
    // The card that keeps the leader of the match lowest at both ends.
    const auto spitzeBremsen = [&] {
        double b = 5.0;
        int wahl = 0;
        for (int k = 0; k < n; ++k) {
            const double w = std::max(e.UntenSchnitt(spitze, k), e.ObenSchnitt(spitze, k));
            if (e.Proben[k] && w < b) {
                b = w;
                wahl = legal.Karten[k];
            }
        }
        return wahl;
    };
    const auto index = [&](int slot) {
        for (int k = 0; k < n; ++k)
            if (legal.Karten[k] == slot) return k;
        return -1;
    };
    // The card with the best expected score of the mover at the low end, then at the high end (a
    // high score must beat the best by `obenVorsprung`); `oben` tells which end won.
    const auto besteErwartung = [&](bool untenGleichGenuegt, double obenVorsprung, bool& oben) {
        double b = -1.0;
        int wahl = 0;
        for (int k = 0; k < n; ++k) {
            if (!e.Proben[k]) continue;
            const double u = e.UntenSchnitt(m, k), o = e.ObenSchnitt(m, k);
            if (u > b || (untenGleichGenuegt && u == b)) {
                b = u;
                wahl = legal.Karten[k];
                oben = false;
            }
            if (o >= b + obenVorsprung) {
                b = o;
                wahl = legal.Karten[k];
                oben = true;
            }
        }
        return wahl;
    };
    if (kannNicht) ergebnis = spitzeBremsen();
    for (int k = 0; k < n; ++k)
        if (e.Proben[k]) e.EigenPunkte[k] /= e.Proben[k];
    const TZielTakt& takt = lage.Ziel;
    const auto obenSchnitt = [&](int slot) {
        const int k = index(slot);
        return k >= 0 ? e.ObenSchnitt(m, k) : 0.0;
    };
    const auto untenSchnitt = [&](int slot) {
        const int k = index(slot);
        return k >= 0 ? e.UntenSchnitt(m, k) : 0.0;
    };
    const bool alleBisher = S.Punkte[m] + rest == kAllePunkte;
    if (mussTrumpfen) {
        // The discard makes the trump: the best expected score at either end.
        bool oben = false;
        ergebnis = besteErwartung(false, 0, oben);
        if (ergebnis && alleBisher && e.EigenPunkte[index(ergebnis)] > 137) {
            // Every point so far and nearly all with this trump: the mover plays for all of them.
            TSpielSituation kopie = S;
            kopie.Trumpf = S.Hand[m][ergebnis].Farbe;
            KartenWerteNachTrumpfSetzen(kopie, r.Modus);
            ergebnis = ZielKarte(kopie, r, kAllePunkte, takt);
            if (lage.ZeitMerken) *lage.ZeitMerken = false;
        } else if (oben && S.Punkte[m] + rest > 99) {
            for (int k = 0; k < n; ++k)
                if (e.Proben[k] && e.MinPunkte[k] > 70 && e.MaxPunkte[k] < 100) ergebnis = legal.Karten[k];
        }
    }
    if (sicherOben) {
        bool gleich = true;
        for (int k = 1; k < n; ++k) gleich = gleich && e.ObenSchnitt(m, k) == e.ObenSchnitt(m, 0);
        if (gleich) {
            if (const int w = spitzeBremsen()) ergebnis = w;
        }
    }
    if (trumpf && !ergebnis && !alleBisher &&
        ((e.MaxAndere < e.MinEigene && S.Punkte[m] + rest > 99) || fuehrend)) {
        // Surely the most: the card that keeps the mover low, early by steering towards 0, late by
        // the chance of staying below 100.
        const int kandidat = S.StichNr < 7 ? ZielKarte(S, r, 0, takt) : WenigerMehrUnter100(S, r);
        if (obenSchnitt(kandidat) > 0) ergebnis = kandidat;
    }
    if (trumpf && alleBisher) {
        bool fastAlle = false;
        for (int k = 0; k < n; ++k) fastAlle = fastAlle || (e.Proben[k] && e.EigenPunkte[k] > 137);
        if (fastAlle) {
            // A match is in reach: it goes before every other choice, or no choice stands.
            const int kandidat = ZielKarte(S, r, kAllePunkte, takt);
            ergebnis = obenSchnitt(kandidat) > 0 ? kandidat : 0;
        }
    }
    if (!ergebnis && !trumpf && S.Punkte[m] == 0) {
        bool andererNull = false;
        for (int s = 1; s <= 4; ++s) andererNull = andererNull || (s != m && S.Punkte[s] == 0);
        if (andererNull) {
            bool oben = false;
            ergebnis = besteErwartung(true, 1, oben);
        }
    }
    if (!ergebnis) {
        bool oben = false;
        ergebnis = besteErwartung(true, 0, oben);
        const int k = index(ergebnis);
        if (trumpf && ergebnis && !oben && e.UntenSchnitt(m, k) > 0) {
            // Play for nothing: the card steered towards 0 points when it keeps a low score.
            const int kandidat = ZielKarte(S, r, 0, takt);
            if (untenSchnitt(kandidat) > 0) ergebnis = kandidat;
            if (lage.ZeitMerken) *lage.ZeitMerken = false;
        } else if (trumpf && ergebnis && oben && e.ObenSchnitt(m, k) > 0 && e.ObenAnzahl[k] > 0) {
            // Play for the most below 100: a small average of the good play-outs is the target,
            // else a steady 58..99 goes for 99.
            const std::int32_t schnitt = static_cast<std::int32_t>(e.ObenPunkte[k] / e.ObenAnzahl[k]);
            std::int32_t ziel = -1;
            if (schnitt < 40)
                ziel = schnitt;
            else if (e.MinEigene > 57 && e.MaxEigene < 100)
                ziel = 99;
            if (ziel >= 0) {
                const int kandidat = ZielKarte(S, r, ziel, takt);
                if (obenSchnitt(kandidat) > 0) ergebnis = kandidat;
            }
        }
    }
    return ergebnis;
}

}  // namespace

void PlusminusPunkteWerten(const ProSitz<std::int32_t>& p, ProSitz<std::int32_t>& wLo,
                           ProSitz<std::int32_t>& wHi) {
    std::int32_t lo = INT_MAX, hi = -1;
    for (int s = 1; s <= 4; ++s) {
        lo = std::min(lo, p[s]);
        if (p[s] < 100) hi = std::max(hi, p[s]);
    }
    int nLo = 0, nHi = 0;
    for (int s = 1; s <= 4; ++s) {
        nLo += p[s] == lo;
        nHi += p[s] == hi;
    }
    const auto gewicht = [](int n) { return n == 1 ? 2 : n == 2 ? 1 : 0; };
    std::int32_t gLo = gewicht(nLo), gHi = gewicht(nHi);
    if (nLo == 3) {
        gHi = 4;
        for (int s = 1; s <= 4; ++s)
            if (p[s] != lo) hi = p[s];
    } else if (nHi == 3) {
        gLo = 4;
        for (int s = 1; s <= 4; ++s)
            if (p[s] != hi) lo = p[s];
    }
    for (int s = 1; s <= 4; ++s) {
        wLo[s] = p[s] == lo ? gLo : 0;
        wHi[s] = p[s] == hi ? gHi : 0;
    }
}

int WenigerMehrUnter100(const TSpielSituation& S, const TRegeln& regeln) {
    const TRegeln r = regeln.ArbeiterKopie();
    ZufallsStartwertSetzen(0);
    const int m = S.AmZug;
    const TKartenListe legal = ErlaubteKarten(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    TComputerWissen wissen;
    wissen.WissenErstellen(S, m, 0, r, TWissenKontext{});
    // Every seat's simulation steers towards no points: the mover wants to stay low, and so do the
    // others it leaves the points to.
    const TDiffLage ziele;
    int treffer[9] = {};
    for (int i = 0; i < 100; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 0, r, TWissenKontext{});
        for (int k = 0; k < legal.Anzahl; ++k) {
            TSpielSituation p = probe;
            if (!KarteSpielenMitAbwurfTrumpf(p, r, legal.Karten[k])) continue;
            while (p.KartenGespielt < 36) {
                // From the seventh trick on the others keep their own points low.
                const bool drueckt = p.AmZug != m && p.StichNr >= 7 && p.AktStich.Anzahl > 0;
                const int karte = drueckt ? WenigsteKarte(p, r, ziele) : PolitikKarte(p, r, 0);
                if (karte <= 0 || !KarteSpielenMitAbwurfTrumpf(p, r, karte)) break;
            }
            treffer[k] += p.Punkte[m] < 100;
        }
    }
    int beste = 0;
    for (int k = 1; k < legal.Anzahl; ++k)
        if (treffer[k] > treffer[beste]) beste = k;
    return legal.Karten[beste];
}

int WenigerMehrKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TPlusminusLage& lage) {
    const TRegeln r = regeln.ArbeiterKopie();
    if (lage.ZeitMerken) *lage.ZeitMerken = true;
    const TKartenListe legal = ErlaubteKarten(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    ZufallsStartwertSetzen(0);
    return GeschuetztWaehlen(legal, lage.Melder, "wenigermehr_nichtoffen",
                             [&] { return Suchen(S, r, lage, legal); });
}

}  // namespace duzo::players
