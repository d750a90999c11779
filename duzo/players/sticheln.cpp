#include "duzo/players/sticheln.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"

namespace duzo::players {

namespace {

constexpr int Gerundet(double x) {
    return static_cast<int>(x + 0.5);
}

// Simulations run on their own copy of the rules: a broken record is logged, never shown.
TRegeln SimulationsRegeln(const TRegeln& regeln) {
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = Sticheansagen;
    return r;
}

// The bid simulations' card: the only one, else the last Bock card (when following, of the led
// suit or the trump mode), else a random legal card.
int BockKarte(const TSpielSituation& w, const TRegeln& r) {
    const TKartenListe l = ErlaubteKartenStandard(w, r);
    if (l.Anzahl == 1) return l.Karten[0];
    const bool fuehrt = w.KartenGespielt % 4 == 0;
    int wahl = 0;
    for (int i = 0; i < l.Anzahl; ++i) {
        const int slot = l.Karten[i];
        if (!IstBock(w, slot)) continue;
        const int farbe = w.Hand[w.AmZug][slot].Farbe;
        if (fuehrt || farbe == w.AusFarbe || farbe == w.Trumpf) wahl = slot;
    }
    return wahl ? wahl : ZufallsKarte(l);
}

// The round of a bid estimate: `sitz` leads the first trick under mode `trumpf`.
TSpielSituation GebotsAufstellung(const TSpielSituation& situation, int sitz, byte trumpf) {
    TSpielSituation w = situation;
    w.Trumpf = trumpf;
    w.AmZug = sitz;
    w.StichNr = 1;
    w.KartenGespielt = 0;
    w.Geber = sitz == 1 ? 4 : sitz - 1;
    w.AktStich.Ausspieler = sitz;
    w.AktStich.Anzahl = 0;
    for (TKarte& k : w.AktStich.Karten) k.Gespielt = 0;
    w.StichStaerke = -1;
    w.StichHalter = 0;
    StaerkenUndPunkteSetzen(w, Sticheansagen);
    KartenZaehlen(w);
    return w;
}

// Tricks of `sitz` over 50 simulations with one mode; false when it took none in one of them.
bool GebotsSimulation(const TSpielSituation& situation, const TRegeln& regeln, int sitz, byte trumpf,
                      int (&h)[10]) {
    constexpr int N = 50;
    const TRegeln r = SimulationsRegeln(regeln);
    const TSpielSituation aufstellung = GebotsAufstellung(situation, sitz, trumpf);
    TComputerWissen wissen;
    wissen.WissenErstellen(aufstellung, sitz, 1, r, TWissenKontext{});
    std::fill(std::begin(h), std::end(h), 0);
    for (int j = 1; j <= N; ++j) {
        TSpielSituation w;
        wissen.WissenVerfeinern(w, 1, r, TWissenKontext{});
        StaerkenUndPunkteSetzen(w, Sticheansagen);
        const bool alleBock = j > N / 2;
        RundeAusspielen(w, r, [&](const TSpielSituation& x) {
            if (x.AmZug == sitz || alleBock) return BockKarte(x, r);
            return ZufallsKarte(ErlaubteKartenStandard(x, r));
        });
        const int t = std::clamp(w.Punkte[sitz], 0, 9);
        if (t == 0) return false;
        ++h[t];
    }
    return true;
}

// Mean and spread of a histogram of N runs; a spread above 1.8 makes the mean count as 0.
void Schaetzung(const int (&h)[10], int& mittel, int& streuung) {
    int n = 0;
    double summe = 0;
    for (int t = 0; t <= 9; ++t) {
        n += h[t];
        summe += t * h[t];
    }
    const double m = n ? summe / n : 0;
    double q = 0;
    for (int t = 0; t <= 9; ++t) q += (t - m) * (t - m) * h[t];
    const double d = n ? std::sqrt(q / n) : 0;
    mittel = d > 1.8 ? 0 : Gerundet(m);
    streuung = Gerundet(d);
}

// The seat's target in a play-out: its announcement, or for the deciding seat its guess.
struct TZiele {
    ProSitz<std::int32_t> Ziel{{-1, -1, -1, -1}};
};

// The announcement policy: a seat that has its tricks throws, one that needs every remaining
// trick takes (leading with its top cards), any other plays freely.
int AnsageKarte(const TSpielSituation& w, const TRegeln& r, int ziel) {
    const int t = w.AmZug;
    const int k = w.Punkte[t];
    if (ziel < 0) return ZufallsKarte(ErlaubteKartenStandard(w, r));
    if (k >= ziel) return ZufallsKarte(KartenOhneStich(w, r));
    const int rest = 10 - w.StichNr;
    if (ziel < k + rest) return ZufallsKarte(ErlaubteKartenStandard(w, r));
    if (w.KartenGespielt % 4 == 0) {
        const TKartenListe meister = MeisterKarten(w);
        if (meister.Anzahl > 0) return ZufallsKarte(meister);
    }
    return ZufallsKarte(KartenMitStich(w, r));
}

void AnsagenAusspielen(TSpielSituation& w, const TRegeln& r, const TZiele& ziele) {
    RundeAusspielen(w, r, [&](const TSpielSituation& x) { return AnsageKarte(x, r, ziele.Ziel[x.AmZug]); });
}

// The weakest (or strongest) unplayed card of a seat for its own suit; first slot on ties.
int Extremkarte(const TSpielSituation& w, int sitz, bool staerkste) {
    int beste = 0;
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = w.Hand[sitz][i];
        if (k.Gespielt || !IstGueltigeKarte(k)) continue;
        if (beste == 0) {
            beste = i;
            continue;
        }
        const int a = k.Staerke[k.Farbe], b = w.Hand[sitz][beste].Staerke[w.Hand[sitz][beste].Farbe];
        if (staerkste ? a > b : a < b) beste = i;
    }
    return beste;
}

void KartenTauschen(TSpielSituation& w, int geber, int gKarte, int nehmer, int nKarte) {
    if (!gKarte || !nKarte) return;
    std::swap(w.Hand[geber][gKarte], w.Hand[nehmer][nKarte]);
    KartenZaehlen(w);
}

// The card of `von` the seat `an` may hold (it is not known void in its suit) with the greatest
// (or smallest) strength for its own suit; a better card replaces the pick three times in four.
int TauschKarte(const TSpielSituation& w, int von, int an, bool staerkste) {
    int wahl = 0;
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = w.Hand[von][i];
        if (k.Gespielt || !IstGueltigeKarte(k) || w.Blank[an][k.Farbe]) continue;
        if (wahl == 0) {
            wahl = i;
            continue;
        }
        const TKarte& bisher = w.Hand[von][wahl];
        const int a = k.Staerke[k.Farbe], b = bisher.Staerke[bisher.Farbe];
        if ((staerkste ? a > b : a < b) && Random(4) < 3) wahl = i;
    }
    return wahl;
}

// Makes a sample agree with the announcements: play it out, and while the other seats miss,
// move one card from a seat that took too many to one that took too few. The sample whose
// play-out missed least is kept (a later one on ties).
void AnsagenAnpassen(TSpielSituation& probe, const TRegeln& r, int s, const TZiele& ziele) {
    TSpielSituation beste = probe;
    int besteAbweichung = 1 << 30;
    for (int versuch = 0; versuch < 10; ++versuch) {
        TSpielSituation w = probe;
        AnsagenAusspielen(w, r, ziele);
        int abweichung = 0, mehr[4], weniger[4], nMehr = 0, nWeniger = 0;
        for (int p = 1; p <= 4; ++p) {
            if (p == s || ziele.Ziel[p] < 0) continue;
            abweichung += std::abs(ziele.Ziel[p] - w.Punkte[p]);
            if (w.Punkte[p] > ziele.Ziel[p]) mehr[nMehr++] = p;
            if (w.Punkte[p] < ziele.Ziel[p]) weniger[nWeniger++] = p;
        }
        if (abweichung <= besteAbweichung) {
            beste = probe;
            besteAbweichung = abweichung;
        }
        if (abweichung == 0 || nMehr == 0 || nWeniger == 0) break;
        const int a = mehr[Random(nMehr)], b = weniger[Random(nWeniger)];
        KartenTauschen(probe, a, TauschKarte(probe, a, b, true), b, TauschKarte(probe, b, a, false));
    }
    probe = beste;
}

}  // namespace

std::int32_t AussichtsWert(std::int32_t stand, std::int32_t ansage, std::int32_t stiche) {
    if (stiche == ansage) return stand + ansage + 5;
    const std::int32_t fehl = ansage - stiche;
    return std::max(0, stand - fehl * fehl);
}

std::int32_t GebotMitTrumpf(const TSpielSituation& situation, const TRegeln& regeln, int sitz, byte trumpf) {
    int h[10];
    if (!GebotsSimulation(situation, regeln, sitz, trumpf, h)) return -1;
    int m = 0, d = 0;
    Schaetzung(h, m, d);
    return m;
}

TGebotsSchaetzung GebotSchaetzen(const TSpielSituation& situation, const TRegeln& regeln, int sitz) {
    TGebotsSchaetzung ergebnis;
    int besteWertung = 0;
    for (int p = undenufe; p >= Herz; --p) {
        int h[10];
        if (!GebotsSimulation(situation, regeln, sitz, static_cast<byte>(p), h)) continue;
        int m = 0, d = 0;
        Schaetzung(h, m, d);
        const int wertung = m * 32 + 20 - d;
        if (wertung > besteWertung) {
            besteWertung = wertung;
            ergebnis.Gebot = wertung / 32;
            ergebnis.Trumpf = static_cast<byte>(p);
        }
    }
    return ergebnis;
}

std::int32_t SticheAnsage(const TSpielSituation& situation, const TRegeln& regeln, int a,
                          const TStichelnLage& lage, std::int32_t verboten) {
    const TRegeln r = SimulationsRegeln(regeln);
    TComputerWissen wissen;
    wissen.WissenErstellen(situation, a, 1, r, TWissenKontext{});
    const int hb = lage.Hoechstbieter;
    int gegnerA = 0, gegnerB = 0;
    for (int p = 1; p <= 4; ++p)
        if (p != a && p != hb) {
            if (!gegnerA) gegnerA = p;
            gegnerB = p;
        }

    // First guess: the mean of ten random play-outs.
    int summe = 0;
    for (int i = 0; i < 10; ++i) {
        TSpielSituation w;
        wissen.WissenVerfeinern(w, 1, r, TWissenKontext{});
        RundeAusspielen(w, r,
                        [&](const TSpielSituation& x) { return ZufallsKarte(ErlaubteKartenStandard(x, r)); });
        summe += w.Punkte[a];
    }
    int g = Gerundet(summe / 10.0);

    int R[10] = {};
    const int N = std::max(1, lage.Stichproben);
    for (int j = 0; j < N; ++j) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        int richtung = 0, letzte = 0;
        bool bestaetigen = false;
        for (int durchgang = 1; durchgang <= 9; ++durchgang) {
            TZiele ziele;
            for (int p = 1; p <= 4; ++p) ziele.Ziel[p] = lage.Ansagen[p];
            ziele.Ziel[a] = g;
            TSpielSituation w = probe;
            // The bidder leads with its best while it needs every trick; so does the deciding seat.
            RundeAusspielen(w, r, [&](const TSpielSituation& x) {
                const int t = x.AmZug;
                if (x.KartenGespielt % 4 == 0 && (t == hb || t == a) && ziele.Ziel[t] >= 0 &&
                    x.Punkte[t] + 10 - x.StichNr <= ziele.Ziel[t])
                    return StaerksteKarte(x);
                return AnsageKarte(x, r, ziele.Ziel[t]);
            });
            letzte = w.Punkte[a];
            if (bestaetigen || durchgang == 9 || !IstSitz(hb) || hb == a || lage.Ansagen[hb] < 0 || !gegnerA)
                break;
            const int gewonnen = w.Punkte[hb], angesagt = lage.Ansagen[hb];
            if (gewonnen == angesagt) {
                bestaetigen = true;
                continue;
            }
            const int gegner = Random(2) == 1 ? gegnerB : gegnerA;
            if (gewonnen > angesagt) {
                if (richtung == -1) break;
                KartenTauschen(probe, gegner, Extremkarte(probe, gegner, false), hb,
                               Extremkarte(probe, hb, true));
                richtung = 1;
            } else {
                if (richtung == 1) break;
                KartenTauschen(probe, gegner, Extremkarte(probe, gegner, true), hb,
                               Extremkarte(probe, hb, false));
                richtung = -1;
            }
        }
        g = std::clamp(letzte, 0, 9);
        ++R[g];
    }

    int beste = -1;
    long long besterWert = 0;
    for (int v = 0; v <= 9; ++v) {
        if (v == verboten) continue;
        long long wert = static_cast<long long>(v + 5) * R[v];
        for (int w = 0; w <= 9; ++w)
            if (w != v) wert -= static_cast<long long>(v - w) * (v - w) * R[w];
        if (beste < 0 || wert > besterWert) {
            beste = v;
            besterWert = wert;
        }
    }
    return beste;
}

int StichelnKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const TStichelnLage& lage) {
    const TRegeln r = SimulationsRegeln(regeln);
    const int s = situation.AmZug;
    const TKartenListe legal = ErlaubteKartenStandard(situation, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    const TSpielSituation& S = situation;
    ProSitz<std::int32_t> ansagen = lage.Ansagen;
    const auto ansage = [&](int p, const TSpielSituation& w) {
        return ansagen[p] >= 0 ? ansagen[p] : w.Punkte[p];
    };
    const bool fuehrt = S.KartenGespielt % 4 == 0;
    const int rest = 10 - S.StichNr;

    // Leading with every remaining trick needed: a sure rest of the round decides at once, when
    // meeting the announcement puts the seat in front at the target.
    if (fuehrt && ansagen[s] >= 0 && S.Punkte[s] + rest == ansagen[s]) {
        int bester = -1;
        for (int p = 1; p <= 4; ++p)
            bester = std::max(bester, AussichtsWert(lage.MatchStand[p], ansage(p, S), S.Punkte[p]));
        const int eigener = AussichtsWert(lage.MatchStand[s], ansagen[s], ansagen[s]);
        if (eigener >= lage.Ziel && eigener >= bester) {
            const int karte = S.Trumpf <= Schaufel   ? TrumpfRest(S, lage.Melder)
                              : S.Trumpf == obenabe  ? ObeRest(S, lage.Melder)
                              : S.Trumpf == undenufe ? UntenRest(S, lage.Melder)
                                                     : -1;
            if (karte > 0) return karte;
        }
    }

    struct TWertung {
        int Getroffen = 0, Erster = 0, NieLetzter = 0, ImmerZweiter = 0;
        long long Wert = 0;
    };
    TWertung wertung[9] = {};
    bool zielErreicht = false;
    TComputerWissen wissen;
    wissen.WissenErstellen(S, s, 1, r, TWissenKontext{});
    TZiele ziele;
    for (int p = 1; p <= 4; ++p) ziele.Ziel[p] = ansagen[p];
    const int N = std::max(1, lage.Stichproben);
    for (int j = 0; j < N; ++j) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        // Most samples are first made to agree with the announcements; a few stay as drawn.
        if (j + 1 < static_cast<int>(N * 0.95)) AnsagenAnpassen(probe, r, s, ziele);
        for (int c = 0; c < legal.Anzahl; ++c) {
            TSpielSituation w = probe;
            if (!KarteSpielen(w, r, legal.Karten[c])) continue;
            AnsagenAusspielen(w, r, ziele);
            ProSitz<std::int32_t> wert{};
            for (int p = 1; p <= 4; ++p) {
                wert[p] = AussichtsWert(lage.MatchStand[p], ansage(p, w), w.Punkte[p]);
                zielErreicht |= wert[p] >= lage.Ziel;
            }
            int rang = 1, schlechter = 0;
            for (int p = 1; p <= 4; ++p)
                if (p != s) {
                    rang += wert[p] > wert[s];
                    schlechter += wert[p] < wert[s];
                }
            TWertung& x = wertung[c];
            x.Getroffen += w.Punkte[s] == ansagen[s];
            x.Erster += rang == 1;
            x.ImmerZweiter += rang <= 2;
            x.NieLetzter += schlechter > 0;
            x.Wert += wert[s];
        }
    }
    const auto schluessel = [&](const TWertung& x) {
        const int klasse = x.Erster == N ? 3 : x.ImmerZweiter == N ? 2 : x.NieLetzter == N ? 1 : 0;
        // Near the target the match counts: first places before announcements met.
        return zielErreicht ? std::make_tuple(x.Erster, klasse, x.Wert, x.Getroffen)
                            : std::make_tuple(klasse, x.Getroffen, x.Wert, x.Erster);
    };
    int wahl = 0;
    for (int c = 1; c < legal.Anzahl; ++c)
        if (schluessel(wertung[c]) > schluessel(wertung[wahl])) wahl = c;
    int karte = legal.Karten[wahl];

    // Announcement met and the trick lost anyway: throw the strongest card of the suit that
    // still stays below, keeping the small ones for later.
    const auto nimmt = [&](int slot) {
        return !fuehrt && S.Hand[s][slot].Staerke[S.AusFarbe] > S.StichStaerke;
    };
    if (!fuehrt && ansagen[s] >= 0 && S.Punkte[s] >= ansagen[s] && !nimmt(karte)) {
        const TKarte& gewaehlt = S.Hand[s][karte];
        for (int c = 0; c < legal.Anzahl; ++c) {
            const TKarte& k = S.Hand[s][legal.Karten[c]];
            if (k.Farbe == gewaehlt.Farbe && !nimmt(legal.Karten[c]) &&
                k.Staerke[k.Farbe] > S.Hand[s][karte].Staerke[k.Farbe])
                karte = legal.Karten[c];
        }
    }
    return karte;
}

}  // namespace duzo::players
