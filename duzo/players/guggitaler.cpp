#include "duzo/players/guggitaler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/differenzler.h"

namespace duzo::players {

namespace {

int Zeile(std::int32_t runde) {
    return ((runde - 1) % 10 + 10) % 10 + 1;
}

// A seat's standing after a trick: its rank field, round points, the best other total and its lead.
using TSchluessel = std::tuple<int, std::int32_t, std::int32_t, std::int32_t>;

TSchluessel Schluessel(const TSpielSituation& q, int x, const ProSitz<std::int32_t>& summen) {
    const std::int32_t eigene = q.Punkte[x] + summen[x];
    std::int32_t andere = -2147483647;
    int rang = 1;
    for (int s = 1; s <= 4; ++s) {
        if (s == x) continue;
        const std::int32_t t = q.Punkte[s] + summen[s];
        rang += t > eigene;
        andere = std::max(andere, t);
    }
    return {5 - rang, q.Punkte[x], -andere, eigene - andere};
}

// The card of a play-out mover that decides: the best standing after the trick completed at
// random, equal keys drawn at random.
int VorausKarte(const TSpielSituation& p, const TRegeln& r, const ProSitz<std::int32_t>& summen) {
    const TKartenListe legal = ErlaubteKarten(p, r);
    const int x = p.AmZug;
    TKartenListe gleich{};
    gleich.Anzahl = 0;
    TSchluessel bester{};
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation q = p;
        if (!KarteSpielen(q, r, legal.Karten[i])) continue;
        StichZufaelligVollenden(q, r);
        const TSchluessel s = Schluessel(q, x, summen);
        if (gleich.Anzahl == 0 || s > bester) {
            bester = s;
            gleich.Anzahl = 0;
        }
        if (s == bester) gleich.Karten[gleich.Anzahl++] = legal.Karten[i];
    }
    return gleich.Anzahl ? gleich.Karten[Random(gleich.Anzahl)] : legal.Karten[0];
}

// Total Guggitaler: the mover's points against the others' after the trick, ties on a coin.
int TuttiVorausKarte(const TSpielSituation& p, const TRegeln& r) {
    const TKartenListe legal = ErlaubteKarten(p, r);
    const int x = p.AmZug;
    int beste = 0;
    long long besterWert = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation q = p;
        if (!KarteSpielen(q, r, legal.Karten[i])) continue;
        StichZufaelligVollenden(q, r);
        long long wert = q.Punkte[x] * 65536LL + 65537000LL;
        for (int s = 1; s <= 4; ++s)
            if (s != x) wert -= q.Punkte[s];
        if (!beste || wert > besterWert || (wert == besterWert && Random(2) == 0)) {
            beste = legal.Karten[i];
            besterWert = wert;
        }
    }
    return beste ? beste : legal.Karten[0];
}

struct TStichproben {
    int Karten = 0;
    long long Summe[5][9] = {};
    std::int32_t Stimmen[9] = {};
    std::int32_t Deals = 0;
    bool Entschieden = false;  // every point of the round is taken: any card will do
};

// Samples the hidden hands and plays each legal card out; `tutti` picks the play-out rule.
void Ausspielen(const TSpielSituation& S, const TRegeln& r, const TGuggiLage& lage, const TKartenListe& legal,
                bool tutti, TStichproben& e) {
    const int m = S.AmZug;
    const std::int32_t grund = S.StichNr > 3 ? 200 : 80;
    const std::int32_t N = std::max<std::int32_t>(1, lage.Aufwand ? lage.Aufwand(grund) : grund);
    TComputerWissen wissen;
    wissen.WissenErstellen(S, m, 0, r, TWissenKontext{});
    e.Karten = legal.Anzahl;
    e.Deals = N;
    for (std::int32_t i = 0; i < N; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 0, r, TWissenKontext{});
        std::int32_t rang[9] = {}, punkte[9] = {}, vorsprung[9] = {};
        for (int c = 0; c < legal.Anzahl; ++c) {
            TSpielSituation p = probe;
            if (!KarteSpielen(p, r, legal.Karten[c])) continue;
            while (p.KartenGespielt < 36) {
                const TKartenListe l = ErlaubteKarten(p, r);
                if (l.Anzahl <= 0) break;
                int karte = l.Karten[0];
                if (l.Anzahl > 1) {
                    const bool imStich = p.StichNr == S.StichNr;
                    const bool voraus =
                        tutti ? p.AmZug == m || (imStich && S.StichNr < 8)
                              : p.AmZug == m || imStich || GuggiStrafeImStich(p.AktStich, r.Runde);
                    if (!voraus)
                        karte = l.Karten[Random(l.Anzahl)];
                    else
                        karte = tutti ? TuttiVorausKarte(p, r) : VorausKarte(p, r, lage.Summen);
                }
                if (!KarteSpielen(p, r, karte)) break;
            }
            for (int s = 1; s <= 4; ++s) e.Summe[s][c] += p.Punkte[s];
            if (i == 0 && std::equal(p.Punkte.begin(), p.Punkte.end(), S.Punkte.begin())) {
                e.Entschieden = true;
                return;
            }
            const TSchluessel k = Schluessel(p, m, lage.Summen);
            rang[c] = std::get<0>(k);
            punkte[c] = p.Punkte[m];
            vorsprung[c] = std::get<3>(k);
        }
        if (tutti) continue;
        const std::int32_t bRang = *std::max_element(rang, rang + legal.Anzahl);
        const std::int32_t bPunkte = *std::max_element(punkte, punkte + legal.Anzahl);
        const std::int32_t bVorsprung = *std::max_element(vorsprung, vorsprung + legal.Anzahl);
        // The cards best on all three, else on rank and lead, else on either, else on any.
        const auto stimmen = [&](auto passt) {
            bool eine = false;
            for (int c = 0; c < legal.Anzahl; ++c)
                if (passt(rang[c] == bRang, punkte[c] == bPunkte, vorsprung[c] == bVorsprung)) {
                    ++e.Stimmen[c];
                    eine = true;
                }
            return eine;
        };
        bool gestimmt = stimmen([](bool a, bool b, bool c) { return a && b && c; });
        if (!gestimmt) gestimmt = stimmen([](bool a, bool, bool c) { return a && c; });
        if (!gestimmt) gestimmt = stimmen([](bool a, bool, bool c) { return a || c; });
        if (!gestimmt) stimmen([](bool a, bool b, bool c) { return a || b || c; });
    }
}

// Average totals: the seats ahead of the own seat weigh 256, the level ones 1; then the gaps.
struct TStand {
    long long Zaehl = 0, Luecken = 0, HoechsteAndere = 0;
};

TStand Stand(const TStichproben& e, int c, int m, const ProSitz<std::int32_t>& summen) {
    TStand st;
    long long avg[5];
    for (int s = 1; s <= 4; ++s) avg[s] = e.Summe[s][c] / std::max(1, e.Deals) + summen[s];
    st.Zaehl = 1;
    st.HoechsteAndere = -(1LL << 62);
    for (int s = 1; s <= 4; ++s) {
        if (s == m) continue;
        if (avg[s] > avg[m]) {
            st.Zaehl += 256;
            st.Luecken += avg[s] - avg[m];
        } else if (avg[s] == avg[m]) {
            st.Zaehl += 1;
        }
        st.HoechsteAndere = std::max(st.HoechsteAndere, avg[s]);
    }
    return st;
}

// -1: the new card wins, 0: a tie, 1: the best stays.
int StandVergleichen(const TStand& neu, const TStand& best) {
    if (neu.Zaehl != best.Zaehl) return neu.Zaehl < best.Zaehl ? -1 : 1;
    if (neu.Luecken != best.Luecken) return neu.Luecken < best.Luecken ? -1 : 1;
    if (neu.Luecken == 0 && neu.HoechsteAndere < best.HoechsteAndere) return -1;
    return 0;
}

bool IstKreuzKoenig(const TKarte& k) {
    return k.Farbe == Kreuz && k.Wert == Koenig;
}

int Wahl(const TSpielSituation& S, const TRegeln& r, const TGuggiLage& lage, const TKartenListe& legal,
         bool tutti) {
    TStichproben e;
    Ausspielen(S, r, lage, legal, tutti, e);
    if (e.Entschieden) return legal.Karten[Random(legal.Anzahl)];
    const int m = S.AmZug;
    int best = 0;
    TKartenListe gleich{};
    gleich.Karten[0] = 0;
    gleich.Anzahl = 1;
    for (int c = 1; c < legal.Anzahl; ++c) {
        int urteil;
        if (e.Summe[m][c] != e.Summe[m][best])
            urteil = e.Summe[m][c] > e.Summe[m][best] ? -1 : 1;
        else
            urteil = StandVergleichen(Stand(e, c, m, lage.Summen), Stand(e, best, m, lage.Summen));
        if (urteil < 0) {
            best = c;
            gleich.Karten[0] = c;
            gleich.Anzahl = 1;
        } else if (urteil == 0 && !tutti) {
            gleich.Karten[gleich.Anzahl++] = c;
        } else {
            gleich.Karten[0] = best;
            gleich.Anzahl = 1;
        }
    }
    if (gleich.Anzahl > 1) best = gleich.Karten[Random(gleich.Anzahl)];
    int wahl = legal.Karten[best];
    const bool fuehrt = S.KartenGespielt % 4 == 0;
    if (!tutti && Zeile(r.Runde) <= 5 && !fuehrt) {
        const int ersatz = GuggiErsatzKarte(S, r, wahl);
        int e2 = -1;
        for (int c = 0; c < legal.Anzahl; ++c)
            if (legal.Karten[c] == ersatz) e2 = c;
        if (ersatz && ersatz != wahl && e2 >= 0) {
            const TKarte& gewaehlt = S.Hand[m][wahl];
            const TKarte& neu = S.Hand[m][ersatz];
            const bool erlaubt =
                e.Stimmen[best] == 0 || (e.Stimmen[e2] >= 1 && e.Stimmen[e2] != e.Stimmen[best] &&
                                         !(gewaehlt.Wert <= Koenig && neu.Wert == gewaehlt.Wert + 1));
            const int zeile = Zeile(r.Runde);
            const bool zeileErlaubt = zeile == 3   ? gewaehlt.Wert != Dame && neu.Wert != Dame
                                      : zeile == 4 ? !IstKreuzKoenig(gewaehlt) && !IstKreuzKoenig(neu)
                                                   : true;
            if (erlaubt && zeileErlaubt) wahl = ersatz;
        }
    }
    return wahl;
}

}  // namespace

bool GuggiStrafeImStich(const TStich& stich, std::int32_t runde) {
    const int zeile = Zeile(runde);
    for (const TKarte& k : stich.Karten) {
        if (!k.Gespielt) continue;
        switch (zeile > 5 ? zeile - 5 : zeile) {
            case 1:
                return true;
            case 2:
                if (k.Farbe == Herz) return true;
                break;
            case 3:
                if (k.Wert == Dame) return true;
                break;
            case 4:
                if (IstKreuzKoenig(k)) return true;
                break;
            default:
                return false;
        }
    }
    return false;
}

int GuggiErsatzKarte(const TSpielSituation& S, const TRegeln& r, int slot) {
    if (S.KartenGespielt % 4 == 0 || slot < 1 || slot > 9 || !IstFarbe(S.AusFarbe)) return 0;
    const int m = S.AmZug;
    const TKarte& karte = S.Hand[m][slot];
    // The cards lying in the trick decide whether the card ducks.
    const std::int32_t hoechste = HoechsteStaerkeImStich(S.AktStich, S.AusFarbe);
    if (karte.Staerke[S.AusFarbe] >= hoechste) return 0;
    const TKartenListe legal = ErlaubteKarten(S, r);
    const bool bedient = karte.Farbe == S.AusFarbe;
    int beste = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const TKarte& k = S.Hand[m][legal.Karten[i]];
        if (bedient) {
            if (k.Farbe == S.AusFarbe && k.Staerke[S.AusFarbe] < hoechste &&
                (!beste || k.Staerke[S.AusFarbe] > S.Hand[m][beste].Staerke[S.AusFarbe]))
                beste = legal.Karten[i];
        } else if (k.Farbe == karte.Farbe && (!beste || k.Wert > S.Hand[m][beste].Wert)) {
            beste = legal.Karten[i];
        }
    }
    return beste;
}

int GuggitalerKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TGuggiLage& lage) {
    const TRegeln r = regeln.ArbeiterKopie();
    const TKartenListe legal = ErlaubteKarten(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    ZufallsStartwertSetzen(0);
    return GueltigeKarteWaehlen(legal, Wahl(S, r, lage, legal, false));
}

int GuggitalerTuttiKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TGuggiLage& lage) {
    const TRegeln r = regeln.ArbeiterKopie();
    const TKartenListe legal = ErlaubteKarten(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    ZufallsStartwertSetzen(0);
    int wahl = Wahl(S, r, lage, legal, true);
    const int m = S.AmZug;
    if (r.Runde <= r.GuggiRunden / 2 && S.KartenGespielt % 4 != 0 && IstFarbe(S.AusFarbe)) {
        // Early in the match: the same trick with a stronger card that costs no more.
        const TKarte& gewaehlt = S.Hand[m][wahl];
        const int farbe = gewaehlt.Farbe;
        std::int32_t O = gewaehlt.Punktwert, I = gewaehlt.Staerke[farbe];
        const std::int32_t T = S.StichStaerke;
        const bool abwurf = farbe != S.AusFarbe;
        const bool unter = !abwurf && gewaehlt.Staerke[S.AusFarbe] < T;
        const bool vierter = S.KartenGespielt % 4 == 3;
        for (int i = 0; i < legal.Anzahl; ++i) {
            const TKarte& k = S.Hand[m][legal.Karten[i]];
            if (k.Farbe != farbe || k.Staerke[farbe] <= I) continue;
            const bool passt = abwurf  ? k.Punktwert >= O
                               : unter ? k.Staerke[farbe] < T && k.Punktwert >= O
                                       : vierter && k.Staerke[farbe] > T && k.Punktwert <= O;
            if (passt) {
                wahl = legal.Karten[i];
                O = k.Punktwert;
                I = k.Staerke[farbe];
            }
        }
    }
    return GueltigeKarteWaehlen(legal, wahl);
}

}  // namespace duzo::players
