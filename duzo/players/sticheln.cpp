#include "duzo/players/sticheln.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
// trick takes (`verfeinert`: leading with its top cards), any other plays freely.
int AnsageKarte(const TSpielSituation& w, const TRegeln& r, int ziel, bool verfeinert = true) {
    const int t = w.AmZug;
    const int k = w.Punkte[t];
    if (ziel < 0) return ZufallsKarte(ErlaubteKartenStandard(w, r));
    if (k >= ziel) return ZufallsKarte(KartenOhneStich(w, r));
    const int rest = 10 - w.StichNr;
    if (ziel < k + rest) return ZufallsKarte(ErlaubteKartenStandard(w, r));
    if (verfeinert && w.KartenGespielt % 4 == 0) {
        const TKartenListe meister = MeisterKarten(w);
        if (meister.Anzahl > 0) return ZufallsKarte(meister);
    }
    return ZufallsKarte(KartenMitStich(w, r));
}

}  // namespace

int StichMeidenKarte(const TSpielSituation& w, const TRegeln& r) {
    const TKartenListe l = ErlaubteKartenStandard(w, r);
    if (l.Anzahl <= 0) return 0;
    const bool folgt = w.KartenGespielt % 4 != 0;
    int beste = l.Karten[0];
    long long besterWert = 0;
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = w.Hand[w.AmZug][l.Karten[i]];
        long long wert = k.Staerke[k.Farbe];
        if (folgt) {
            const int fuer = k.Staerke[w.AusFarbe];
            wert = (fuer > w.StichStaerke ? static_cast<long long>(fuer) * 65536 : 0) + 32768 -
                   k.Staerke[k.Farbe];
        }
        if (i == 0 || wert < besterWert) {
            beste = l.Karten[i];
            besterWert = wert;
        }
    }
    return beste;
}

namespace {

// A seat with a target in the target chooser's play-outs: with its tricks, it avoids the trick;
// still short, it leads its strongest card and follows with a card that takes the trick, or, when
// none does, one that leaves it.
int ZielSpielKarte(const TSpielSituation& w, const TRegeln& r, int ziel) {
    if (ziel < 0) return ZufallsKarte(ErlaubteKartenStandard(w, r));
    if (w.Punkte[w.AmZug] >= ziel) return StichMeidenKarte(w, r);
    if (w.KartenGespielt % 4 == 0) return StaerksteKarte(w);
    const int karte = ZufallsKarte(KartenMitStich(w, r));
    if (karte > 0 && w.Hand[w.AmZug][karte].Staerke[w.AusFarbe] > w.StichStaerke) return karte;
    return ZufallsKarte(KartenOhneStich(w, r));
}

// The target chooser: each legal card of the seat to move is played out with every seat steering
// towards its target; the card that misses the mover's target least (the first on ties) is
// played, and the first card that meets it ends the trying.
int ZielWahlKarte(const TSpielSituation& w, const TRegeln& r, const TZiele& ziele) {
    const TKartenListe l = ErlaubteKartenStandard(w, r);
    if (l.Anzahl <= 0) return 0;
    int wahl = l.Karten[Random(l.Anzahl)];
    if (l.Anzahl == 1) return wahl;
    const int s = w.AmZug;
    int kleinsteFehl = 1 << 30;
    for (int i = 0; i < l.Anzahl; ++i) {
        TSpielSituation y = w;
        if (!KarteSpielen(y, r, l.Karten[i])) continue;
        while (y.KartenGespielt < 36) {
            const int karte = ZielSpielKarte(y, r, ziele.Ziel[y.AmZug]);
            if (karte <= 0 || !KarteSpielen(y, r, karte)) break;
        }
        const int fehl = std::abs(y.Punkte[s] - ziele.Ziel[s]);
        if (fehl < kleinsteFehl) {
            kleinsteFehl = fehl;
            wahl = l.Karten[i];
            if (fehl == 0) break;
        }
    }
    return wahl;
}

void AnsagenAusspielen(TSpielSituation& w, const TRegeln& r, const TZiele& ziele, bool verfeinert = true) {
    RundeAusspielen(
        w, r, [&](const TSpielSituation& x) { return AnsageKarte(x, r, ziele.Ziel[x.AmZug], verfeinert); });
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

// The card of `von` the seat `an` may hold (it is not known void in its suit, or it is the trump
// Under) with the greatest (or smallest) strength for its own suit; a better card replaces the
// pick three times in four.
int TauschKarte(const TSpielSituation& w, int von, int an, bool staerkste) {
    int wahl = 0;
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = w.Hand[von][i];
        if (k.Gespielt || !IstGueltigeKarte(k)) continue;
        if (w.Blank[an][k.Farbe] && !(k.Farbe == w.Trumpf && k.Wert == Bauer)) continue;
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
// play-out missed least is kept (a later one on ties); one where every other seat meets its
// announcement ends the search unless the last seat to announce met its own in the kept one.
void AnsagenAnpassen(TSpielSituation& probe, const TRegeln& r, int s, const TZiele& ziele) {
    const int erster =
        probe.Stiche[1].Ausspieler > 0 ? probe.Stiche[1].Ausspieler : probe.AktStich.Ausspieler;
    const int l = IstSitz(erster) ? (erster == 1 ? 4 : erster - 1) : 0;
    TSpielSituation beste = probe;
    int besteAbweichung = 1 << 30;
    bool besteMitL = false;
    for (int versuch = 1; versuch <= 10; ++versuch) {
        TSpielSituation w = probe;
        AnsagenAusspielen(w, r, ziele, false);
        int abweichung = 0, mehr[4], weniger[4], nMehr = 0, nWeniger = 0;
        for (int p = 1; p <= 4; ++p) {
            if (p == s || ziele.Ziel[p] < 0) continue;
            abweichung += std::abs(ziele.Ziel[p] - w.Punkte[p]);
            if (w.Punkte[p] > ziele.Ziel[p]) mehr[nMehr++] = p;
            if (w.Punkte[p] < ziele.Ziel[p]) weniger[nWeniger++] = p;
        }
        const bool mitL = IstSitz(l) && ziele.Ziel[l] >= 0 && w.Punkte[l] == ziele.Ziel[l];
        if (abweichung == 0 && !besteMitL) return;
        if (abweichung <= besteAbweichung) {
            beste = probe;
            besteAbweichung = abweichung;
            besteMitL = mitL;
        }
        if (abweichung == 0 && !besteMitL) break;
        if (nMehr == 0 || nWeniger == 0) continue;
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
            // A seat with a target chooses by it; the others play at random.
            RundeAusspielen(w, r, [&](const TSpielSituation& x) {
                const int t = x.AmZug;
                if (x.KartenGespielt % 4 == 0 && (t == hb || t == a) && ziele.Ziel[t] >= 0 &&
                    x.Punkte[t] + 10 - x.StichNr <= ziele.Ziel[t])
                    return StaerksteKarte(x);
                if (ziele.Ziel[t] >= 0) return ZielWahlKarte(x, r, ziele);
                const TKartenListe l = ErlaubteKartenStandard(x, r);
                return l.Anzahl > 0 ? l.Karten[Random(l.Anzahl)] : 0;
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

namespace {

// A number as a zero-padded field of the ranking key (texts compare byte-wise).
std::string Feld(long long wert, int breite) {
    std::string t = std::to_string(std::max(0LL, wert));
    if (static_cast<int>(t.size()) < breite) t.insert(0, static_cast<std::size_t>(breite) - t.size(), '0');
    return t;
}

bool Gleich(const TWerte& a, const TWerte& b) {
    return std::equal(a.begin(), a.end(), b.begin());
}

long long GanzGerundet(long double x) {
    return static_cast<long long>(std::floor(x + 0.5L));
}

int RangUnter(const TWerte& wert, int p) {
    int r = 1;
    for (int q = 1; q <= 4; ++q) r += q != p && wert[q] > wert[p];
    return r;
}

// What one candidate card gave over the samples.
struct TKandidat {
    std::vector<TWerte> Stiche;    // per sample, the four seats' tricks
    std::vector<char> NimmtStich;  // per sample, whether the seat took the trick of this card
    bool Stabil = true;            // the late search gave the same tricks in every sample
};

}  // namespace

int StichelnKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const TStichelnLage& lage) {
    const TRegeln r = SimulationsRegeln(regeln);
    const int s = situation.AmZug;
    const TKartenListe legal = ErlaubteKartenStandard(situation, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    const TSpielSituation& S = situation;
    const bool taktik1 = lage.Taktik == 1;
    // The match simulations of tactic 1 count down from one number drawn here.
    const std::int32_t samen = taktik1 ? Random(2147483647) : 0;
    ProSitz<std::int32_t> ansagen = lage.Ansagen;
    const auto ansage = [&](int p, const TSpielSituation& w) {
        return ansagen[p] >= 0 ? ansagen[p] : w.Punkte[p];
    };
    const bool fuehrt = S.KartenGespielt % 4 == 0;
    const int rest = 10 - S.StichNr;

    // Leading with every remaining trick needed: a sure rest of the round decides at once, when
    // meeting the announcement puts the seat in front at the target.
    if (taktik1 && fuehrt && ansagen[s] >= 0 && S.Punkte[s] + rest == ansagen[s]) {
        int bester = -1;
        for (int p = 1; p <= 4; ++p)
            bester = std::max(
                bester, AussichtsWert(lage.MatchStand[p], ansage(p, S), p == s ? ansagen[s] : S.Punkte[p]));
        const int eigener = AussichtsWert(lage.MatchStand[s], ansagen[s], ansagen[s]);
        if (eigener >= lage.Ziel && eigener >= bester) {
            const int karte = S.Trumpf <= Schaufel   ? TrumpfRest(S, lage.Melder)
                              : S.Trumpf == obenabe  ? ObeRest(S, lage.Melder)
                              : S.Trumpf == undenufe ? UntenRest(S, lage.Melder)
                                                     : -1;
            if (karte > 0) return karte;
        }
    }

    const int N = std::max(1, lage.Stichproben);
    // The flags of the round as it stands for the seat.
    const int T = 9 - S.KartenGespielt / 4;
    int R = 0;
    for (int p = 1; p <= 4; ++p) R += std::max(0, ansage(p, S) - S.Punkte[p]);
    const bool wenige = R<T, viele = R> T;
    const bool alles = ansagen[s] >= 0 && ansagen[s] - S.Punkte[s] == T;
    const bool erreicht = ansagen[s] >= 0 && S.Punkte[s] >= ansagen[s];
    const bool frueh = S.KartenGespielt<20, vorn = fuehrt, spaet = S.KartenGespielt> 24;
    int folgendeBrauchen = 0;
    for (int i = S.KartenGespielt % 4 + 1; i <= 3; ++i) {
        const int p = (s + i - (S.KartenGespielt % 4) - 1) % 4 + 1;
        folgendeBrauchen += std::max(0, ansage(p, S) - S.Punkte[p]);
    }
    const bool folgende = folgendeBrauchen < T;

    TStichelnWertung wertung;
    for (int p = 1; p <= 4; ++p) wertung.Ansagen[p] = ansagen[p];
    wertung.Stand = lage.MatchStand;
    wertung.Ziel = lage.Ziel;
    wertung.Beobachtet = lage.BeobachteterSitz;
    const auto wertVon = [&](const TWerte& stiche) {
        TWerte w{};
        for (int p = 1; p <= 4; ++p) w[p] = AussichtsWert(lage.MatchStand[p], ansage(p, S), stiche[p]);
        return w;
    };

    TComputerWissen wissen;
    wissen.WissenErstellen(S, s, 1, r, TWissenKontext{});
    TZiele ziele;
    for (int p = 1; p <= 4; ++p) ziele.Ziel[p] = ansagen[p];
    const int anpassenBis = taktik1 ? static_cast<int>(N * 0.95L) : (N / 8) * 7;
    const int K = taktik1 ? std::max(N / 5, 10) : 10;
    std::vector<TKandidat> kand(static_cast<std::size_t>(legal.Anzahl));
    for (auto& k : kand) {
        k.Stiche.resize(static_cast<std::size_t>(N));
        k.NimmtStich.resize(static_cast<std::size_t>(N));
    }
    ProSitz<long long> wertTabelle{};
    long long wertZeilen = 0;

    for (int j = 1; j <= N; ++j) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        if (j < anpassenBis) AnsagenAnpassen(probe, r, s, ziele);
        // The rival of the late search: the seat that leads the values so far by three or more.
        int rivale = 0;
        if (wertZeilen > 0) {
            int erster = 1;
            for (int p = 2; p <= 4; ++p)
                if (wertTabelle[p] > wertTabelle[erster]) erster = p;
            bool klar = true;
            for (int p = 1; p <= 4; ++p)
                klar &= p == erster || wertTabelle[erster] >= wertTabelle[p] + 3 * wertZeilen;
            if (klar) rivale = erster;
        }
        // The seat holding the current trick (the seat has played to it, so it is never empty).
        const auto halter = [&](const TSpielSituation& x) {
            int staerke;
            return StichGewinner(x.AktStich, staerke, lage.Melder);
        };
        // The other seats' cards to the current trick.
        const auto stichKarte = [&](const TSpielSituation& x) {
            const int t = x.AmZug;
            const TKartenListe l = ErlaubteKartenStandard(x, r);
            if (l.Anzahl == 1) return l.Karten[0];
            const bool tHat = ansagen[t] >= 0 && x.Punkte[t] >= ansagen[t];
            if (j > 5) {
                if (wenige || tHat) return ZufallsKarte(KartenOhneStich(x, r));
                if (alles && viele && ansagen[t] >= 0 && x.Punkte[t] < ansagen[t])
                    return ZufallsKarte(KartenMitStich(x, r));
                if (vorn && frueh && j % 2 == 0 && erreicht && halter(x) == s)
                    return ZufallsKarte(KartenOhneStich(x, r));
                if (erreicht && folgende) return ZufallsKarte(KartenOhneStich(x, r));
                return ZufallsKarte(l);
            }
            if (alles) return ZufallsKarte(KartenMitStich(x, r));
            if (erreicht && x.StichNr == S.StichNr && halter(x) == s)
                return ZufallsKarte(KartenOhneStich(x, r));
            return ZufallsKarte(l);
        };
        for (int c = 0; c < legal.Anzahl; ++c) {
            TKandidat& k = kand[static_cast<std::size_t>(c)];
            const auto jj = static_cast<std::size_t>(j - 1);
            if (spaet && j > K && k.Stabil) {
                k.Stiche[jj] = k.Stiche[jj - 1];
                k.NimmtStich[jj] = k.NimmtStich[jj - 1];
                continue;
            }
            TSpielSituation w = probe;
            if (!KarteSpielen(w, r, legal.Karten[c])) continue;
            if (spaet) {
                const TSuchErgebnis e = j == 1   ? SucheParanoid(w, r, wertung, s, false)
                                        : j == 2 ? SucheParanoid(w, r, wertung, s, true)
                                                 : SucheMaxN(w, r, wertung, rivale);
                k.Stiche[jj] = e.Stiche;
                k.NimmtStich[jj] = e.Gewinner[static_cast<std::size_t>(S.StichNr)] == s;
            } else {
                while (w.KartenGespielt % 4 != 0) {
                    if (!KarteSpielen(w, r, stichKarte(w))) break;
                }
                k.NimmtStich[jj] = w.Stiche[S.StichNr].Gewinner == s;
                AnsagenAusspielen(w, r, ziele);
                for (int p = 1; p <= 4; ++p) k.Stiche[jj][p] = w.Punkte[p];
            }
            if (j > 1 && !Gleich(k.Stiche[jj], k.Stiche[jj - 1])) k.Stabil = false;
            const TWerte wert = wertVon(k.Stiche[jj]);
            for (int p = 1; p <= 4; ++p) wertTabelle[p] += wert[p];
            ++wertZeilen;
        }
    }

    // Every remaining trick needed: a card that met the announcement and kept the seat in front
    // in every sample, with the full value each time, is good enough.
    if (alles && !spaet) {
        std::vector<int> sicher;
        long long besteSumme = -1;
        for (int c = 0; c < legal.Anzahl; ++c) {
            long long summe = 0;
            int vorne = 0;
            for (const TWerte& st : kand[static_cast<std::size_t>(c)].Stiche) {
                const TWerte w = wertVon(st);
                summe += w[s];
                vorne += RangUnter(w, s) == 1;
            }
            if (vorne != N) continue;
            if (summe > besteSumme) sicher.clear();
            if (summe >= besteSumme) {
                besteSumme = summe;
                sicher.push_back(c);
            }
        }
        if (!sicher.empty() && besteSumme == static_cast<long long>(lage.MatchStand[s] + ansagen[s] + 5) * N)
            return legal
                .Karten[sicher[static_cast<std::size_t>(Random(static_cast<std::int32_t>(sicher.size())))]];
    }

    // Evaluation of every (sample, candidate) pair.
    struct TAuswertung {
        int Erster = 0, BisZweiter = 0, NieLetzter = 0, Getroffen = 0;
        bool ImmerGenommen = true;
        ProSitz<long long> Wert{};
        long long Abstand[4] = {};  // per rank position 1..3: value there minus the seat's
        long long Effektiv = 0;
        TRangZaehlung Match;
        long long RangSumme = 0;
    };
    std::vector<TAuswertung> ausw(static_cast<std::size_t>(legal.Anzahl));
    bool Z = false;
    const TRundenErgebnisse leer;
    const TRundenErgebnisse& statistik = lage.Statistik ? *lage.Statistik : leer;
    std::map<std::array<std::int32_t, 5>, TRangZaehlung> matchCache;
    for (int c = 0; c < legal.Anzahl; ++c) {
        const TKandidat& k = kand[static_cast<std::size_t>(c)];
        TAuswertung& a = ausw[static_cast<std::size_t>(c)];
        // How often each seat ended with each trick count after this card.
        int H[5][10] = {};
        for (const TWerte& st : k.Stiche)
            for (int p = 1; p <= 4; ++p) ++H[p][std::clamp(st[p], 0, 9)];
        for (int j = 1; j <= N; ++j) {
            TWerte st = k.Stiche[static_cast<std::size_t>(j - 1)];
            if (!spaet) {
                // The other seats steer toward their announcements: a trick moves from a seat
                // that took too many to one that took too few, by how often that happened.
                TWerte korr = st;
                for (int n = 0; n < 10; ++n) {
                    int geber[4], gGew[4], nehmer[4], nGew[4], ng = 0, nn = 0, sg = 0, sn = 0;
                    for (int p = 1; p <= 4; ++p) {
                        if (p == s || ansagen[p] < 0) continue;
                        if (korr[p] > ansagen[p] && S.Punkte[p] <= ansagen[p] && korr[p] >= 1 &&
                            H[p][korr[p] - 1] > 0) {
                            geber[ng] = p;
                            gGew[ng++] = H[p][korr[p] - 1];
                            sg += H[p][korr[p] - 1];
                        }
                        if (korr[p] < ansagen[p] && korr[p] <= 8 && H[p][korr[p] + 1] > 0) {
                            nehmer[nn] = p;
                            nGew[nn++] = H[p][korr[p] + 1];
                            sn += H[p][korr[p] + 1];
                        }
                    }
                    if (ng == 0 || nn == 0) break;
                    const auto ziehen = [](const int* seat, const int* gew, int anzahl, int summe) {
                        if (anzahl == 1) return seat[0];
                        int x = Random(summe);
                        for (int i = 0; i < anzahl; ++i) {
                            if (x < gew[i]) return seat[i];
                            x -= gew[i];
                        }
                        return seat[anzahl - 1];
                    };
                    --korr[ziehen(geber, gGew, ng, sg)];
                    ++korr[ziehen(nehmer, nGew, nn, sn)];
                }
                if (!Gleich(korr, st) && std::any_of(k.Stiche.begin(), k.Stiche.end(),
                                                     [&](const TWerte& x) { return Gleich(x, korr); }))
                    st = korr;
            }
            const TWerte wert = wertVon(st);
            for (int p = 1; p <= 4; ++p) {
                a.Wert[p] += wert[p];
                Z |= wert[p] >= lage.Ziel;
            }
            const int rang = RangUnter(wert, s);
            a.Erster += rang == 1;
            a.BisZweiter += rang <= 2;
            a.NieLetzter += rang < 4;
            a.Getroffen += st[s] == ansagen[s];
            a.ImmerGenommen &= k.NimmtStich[static_cast<std::size_t>(j - 1)] != 0;
            std::array<std::int32_t, 4> sortiert{wert[1], wert[2], wert[3], wert[4]};
            std::sort(sortiert.begin(), sortiert.end(), std::greater<>());
            for (int pos = 1; pos <= 3; ++pos)
                a.Abstand[pos] += sortiert[static_cast<std::size_t>(pos - 1)] - wert[s];
            const std::int32_t miss = ansagen[s] - st[s];
            a.Effektiv += miss == 0 ? ansagen[s] + 5 : -std::min(miss * miss, lage.MatchStand[s]);
            // The rest of the match from here; tactic 1 always counts down from one number, so equal
            // values give equal answers, tactic 2 from the sample number.
            const std::int32_t start = taktik1 ? samen : j;
            const std::array<std::int32_t, 5> schluessel{wert[1], wert[2], wert[3], wert[4], start};
            auto it = matchCache.find(schluessel);
            if (it == matchCache.end())
                it =
                    matchCache.emplace(schluessel, StichMatchSimulieren(wert, s, lage.Ziel, statistik, start))
                        .first;
            for (int q = 1; q <= 4; ++q) a.Match.Rang[q] += it->second.Rang[q];
            a.Match.Laeufe += it->second.Laeufe;
        }
        for (int q = 1; q <= 4; ++q) a.RangSumme += static_cast<long long>(q) * a.Match.Rang[q];
    }

    // The ranking key of each candidate; the greatest wins.
    std::vector<std::string> schluessel(static_cast<std::size_t>(legal.Anzahl));
    for (int c = 0; c < legal.Anzahl; ++c) {
        const TAuswertung& a = ausw[static_cast<std::size_t>(c)];
        const long double n = N;
        const auto mittel = [&](int p) { return static_cast<long double>(a.Wert[p]) / n; };
        const auto d = [&](int pos) {
            return GanzGerundet(10.0L * static_cast<long double>(a.Abstand[pos]) / n);
        };
        const auto anteil = [&](long long x) {
            return a.Match.Laeufe ? GanzGerundet(10000.0L * static_cast<long double>(x) / a.Match.Laeufe) : 0;
        };
        long double besterAndere = -1;
        for (int p = 1; p <= 4; ++p)
            if (p != s) besterAndere = std::max(besterAndere, mittel(p));
        std::string t;
        if (!Z) {
            if (taktik1) {
                if (a.Erster == N)
                    t += "D  dR1:" + Feld(1000 - d(1), 4) + " dR2:" + Feld(1000 - d(2), 4) +
                         " dR3:" + Feld(1000 - d(3), 4);
                else if (a.BisZweiter == N)
                    t += "C  dR1:" + Feld(1000 - d(1), 4);
                else
                    t += a.NieLetzter == N ? "B " : "A ";
                if (viele && vorn) t += "KKE " + Feld(a.ImmerGenommen ? a.Getroffen : 0, 4);
                t += " KE:" + Feld(a.Getroffen, 4) + " #R1:" + Feld(a.Erster, 4) +
                     " dR1:" + Feld(1000 - d(1), 4) + " dR2:" + Feld(1000 - d(2), 4) +
                     " dR3:" + Feld(1000 - d(3), 4);
                t += " Pu:" + Feld(GanzGerundet(mittel(s)), 6);
            }
            const long long diff = std::clamp<long long>(GanzGerundet(mittel(s) - besterAndere), -12, 12);
            t += " DR1:" + Feld(100 + diff, 4);
        } else {
            t += " R1:" + Feld(anteil(a.Match.Rang[1]), 5);
        }
        if (!taktik1 && !Z) t += " Pu:" + Feld(GanzGerundet(mittel(s)), 6);
        const int beob = lage.BeobachteterSitz;
        if (!Z && !lage.NetzSpiel && IstSitz(beob) && beob != s)
            t += " GUTPUDEMO = " + Feld(1000 - GanzGerundet(mittel(beob)), 4);
        const long double mittelRang =
            a.Match.Laeufe ? static_cast<long double>(a.RangSumme) / a.Match.Laeufe : 4.0L;
        t += "Ds:" + Feld(50 - GanzGerundet(10.0L * mittelRang), 3);
        if (taktik1) t += "PuV:" + Feld(GanzGerundet(1000.0L * static_cast<long double>(a.Wert[s]) / n), 6);
        for (int q = 1; q <= 4; ++q) t += "- R" + std::to_string(q) + ":" + Feld(anteil(a.Match.Rang[q]), 5);
        long long vornSumme = 0, hintenSumme = 0;
        for (int p = 1; p <= 4; ++p) {
            if (p == s) continue;
            if (a.Wert[p] > a.Wert[s]) vornSumme += GanzGerundet(mittel(p) - mittel(s));
            if (a.Wert[p] < a.Wert[s]) hintenSumme += GanzGerundet(mittel(s) - mittel(p));
        }
        t += " Pu:" + Feld(GanzGerundet(mittel(s)), 6) + "- Nvorn:" + Feld(100000 - vornSumme, 6) +
             "- Nhinten:" + Feld(hintenSumme, 6);
        t += " - EffpuWER " + Feld(1000000 + a.Effektiv, 7);
        if (IstSitz(beob) && beob != s) {
            long long effBeob = 0;
            for (const TWerte& st : kand[static_cast<std::size_t>(c)].Stiche) {
                const std::int32_t miss = ansagen[beob] - st[beob];
                effBeob += miss == 0 ? ansagen[beob] + 5 : -std::min(miss * miss, lage.MatchStand[beob]);
            }
            t += " - EffpuDEM " + Feld(1000000 - effBeob, 7);
        }
        const TKarte& karte = S.Hand[s][legal.Karten[c]];
        bool getroffenIrgendwo = false;
        for (const TAuswertung& x : ausw) getroffenIrgendwo |= x.Getroffen > 0;
        const bool darueber = ansagen[s] >= 0 && S.Punkte[s] > ansagen[s];
        t += " MACHT:" + Feld(darueber || getroffenIrgendwo ? karte.Staerke[karte.Farbe] : 0, 3);
        if (lage.WettbewerbsRaenge > 0 && Z) {
            long long bis = 0;
            for (int q = 1; q <= std::min(4, lage.WettbewerbsRaenge); ++q) bis += a.Match.Rang[q];
            t = "Q=" + Feld(anteil(bis), 5) + " " + t;
        }
        schluessel[static_cast<std::size_t>(c)] = std::move(t);
    }
    std::vector<int> gleich;
    for (int c = 0; c < legal.Anzahl; ++c) {
        const auto& k = schluessel[static_cast<std::size_t>(c)];
        if (!gleich.empty() && k < schluessel[static_cast<std::size_t>(gleich[0])]) continue;
        if (!gleich.empty() && k > schluessel[static_cast<std::size_t>(gleich[0])]) gleich.clear();
        gleich.push_back(c);
    }
    int wahl = gleich[0];
    if (gleich.size() > 1) {
        // Tie-break: fresh samples, each tied card played on it and the rest at random; the
        // smallest sum of ranks leads, then the largest sum of values.
        std::vector<long long> rangSumme(gleich.size()), wertSumme(gleich.size());
        std::vector<std::size_t> fuehrende;
        for (int runde = 1; runde <= 20; ++runde) {
            TSpielSituation probe;
            wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
            if (runde <= 5) AnsagenAnpassen(probe, r, s, ziele);
            for (std::size_t i = 0; i < gleich.size(); ++i) {
                TSpielSituation w = probe;
                if (!KarteSpielen(w, r, legal.Karten[gleich[i]])) continue;
                RundeAusspielen(w, r, [&](const TSpielSituation& x) {
                    return ZufallsKarte(ErlaubteKartenStandard(x, r));
                });
                TWerte st{};
                for (int p = 1; p <= 4; ++p) st[p] = w.Punkte[p];
                const TWerte wert = wertVon(st);
                rangSumme[i] += RangUnter(wert, s);
                wertSumme[i] += wert[s];
            }
            fuehrende.clear();
            for (std::size_t i = 0; i < gleich.size(); ++i) {
                if (!fuehrende.empty()) {
                    const std::size_t f = fuehrende[0];
                    if (rangSumme[i] > rangSumme[f] ||
                        (rangSumme[i] == rangSumme[f] && wertSumme[i] < wertSumme[f]))
                        continue;
                    if (rangSumme[i] < rangSumme[f] || wertSumme[i] > wertSumme[f]) fuehrende.clear();
                }
                fuehrende.push_back(i);
            }
            if (runde >= 10 && fuehrende.size() == 1) break;
        }
        wahl = gleich[fuehrende.size() == 1 ? fuehrende[0]
                                            : fuehrende[static_cast<std::size_t>(
                                                  Random(static_cast<std::int32_t>(fuehrende.size())))]];
    }
    int karte = legal.Karten[wahl];

    // Announcement met and the trick lost anyway: throw the strongest card of the suit that still
    // stays below, keeping the small ones for later.
    bool getroffenIrgendwo = false;
    long long besterWert = -1;
    for (const TAuswertung& x : ausw) getroffenIrgendwo |= x.Getroffen > 0;
    for (int p = 1; p <= 4; ++p) {
        long long summe = 0;
        for (const TAuswertung& x : ausw) summe += x.Wert[p];
        if (p != s) besterWert = std::max(besterWert, summe);
    }
    long long eigenerWert = 0;
    for (const TAuswertung& x : ausw) eigenerWert += x.Wert[s];
    const auto nimmt = [&](int slot) {
        return !fuehrt && S.Hand[s][slot].Staerke[S.AusFarbe] > S.StichStaerke;
    };
    if (!spaet && getroffenIrgendwo && (!Z || eigenerWert >= besterWert) && erreicht && !fuehrt &&
        !nimmt(karte)) {
        const int gewaehlt = karte;
        const int farbe = S.Hand[s][gewaehlt].Farbe;
        int staerkste = 0;
        for (int c = 0; c < legal.Anzahl; ++c) {
            const int slot = legal.Karten[c];
            const TKarte& k = S.Hand[s][slot];
            if (slot == gewaehlt || k.Farbe != farbe || nimmt(slot)) continue;
            if (k.Staerke[farbe] <= S.Hand[s][gewaehlt].Staerke[farbe]) continue;
            if (!staerkste || k.Staerke[farbe] > S.Hand[s][staerkste].Staerke[farbe]) staerkste = slot;
        }
        if (staerkste && !GleicheKarten(S, gewaehlt, staerkste)) karte = staerkste;
    }
    return karte;
}

}  // namespace duzo::players
