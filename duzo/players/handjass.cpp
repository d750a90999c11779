#include "duzo/players/handjass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/handjasswertung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

TKartenListe HandjassKartenFiltern(const TSpielSituation& s, const TKartenListe& kandidaten) {
    if (s.KartenGespielt % 4 == 0 || !IstFarbe(s.AusFarbe) || !IstSitz(s.AmZug)) return kandidaten;
    const auto& hand = s.Hand[s.AmZug];
    for (int i = 0; i < kandidaten.Anzahl; ++i)
        if (hand[kandidaten.Karten[i]].Staerke[s.AusFarbe] >= s.StichStaerke) return kandidaten;
    std::int32_t punkte[4], staerke[4];
    for (int f = 0; f < 4; ++f) punkte[f] = staerke[f] = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        const TKarte& k = hand[kandidaten.Karten[i]];
        if (!IstFarbe(k.Farbe)) continue;
        punkte[k.Farbe] = std::min(punkte[k.Farbe], k.Punktwert);
        staerke[k.Farbe] = std::min(staerke[k.Farbe], k.Staerke[k.Farbe]);
    }
    const std::int32_t toleranz = Random(3);
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        const TKarte& k = hand[kandidaten.Karten[i]];
        if (!IstFarbe(k.Farbe) || k.Punktwert - punkte[k.Farbe] <= toleranz ||
            k.Staerke[k.Farbe] == staerke[k.Farbe])
            l.Karten[l.Anzahl++] = kandidaten.Karten[i];
    }
    return l.Anzahl > 0 ? l : kandidaten;
}

TWerte WeisSiegerPunkte(const TWerte& weisPunkte, const TWerte& weisStaerke) {
    std::int32_t hoechste = -1;
    for (int s = 1; s <= 4; ++s) hoechste = std::max(hoechste, weisStaerke[s]);
    TWerte w{};
    for (int s = 1; s <= 4; ++s) w[s] = weisStaerke[s] == hoechste ? weisPunkte[s] : 0;
    return w;
}

ProSitz<bool> HandjassSiegerSchaetzen(const TWerte& punkte, const TWerte& weis, const TWerte& stoeck,
                                      std::int32_t ziel) {
    ProSitz<bool> sicher{};
    TWerte t{};
    int amZiel = 0;
    std::int32_t karten = 0;
    for (int s = 1; s <= 4; ++s) {
        t[s] = punkte[s] + weis[s] + stoeck[s];
        amZiel += t[s] >= ziel;
        karten += punkte[s];
    }
    if (amZiel < 2) return sicher;
    for (int k = 1; k <= 4; ++k) {
        TWerte c = t;
        std::int32_t rest = 157 - karten;
        for (;;) {
            int j = 0;
            for (int s = 1; s <= 4; ++s)
                if (s != k && c[s] < c[k] && (j == 0 || c[k] - c[s] < c[k] - c[j])) j = s;
            if (j == 0 || rest < c[k] - c[j]) break;
            rest -= c[k] - c[j];
            c[j] = c[k];
        }
        int darunter = 0;
        for (int s = 1; s <= 4; ++s) darunter += s != k && c[s] < c[k];
        sicher[k] = darunter >= 2;
    }
    return sicher;
}

void HandjassAussteigerLeeren(TSpielSituation& s, const ProSitz<bool>& aussen) {
    for (int sitz = 1; sitz <= 4; ++sitz) {
        if (!aussen[sitz]) continue;
        for (int i = 1; i <= 9; ++i) {
            TKarte& k = s.Hand[sitz][i];
            for (std::int32_t& st : k.Staerke) st = -1;
            k.Punktwert = 0;
        }
    }
}

namespace {

THandjassRegeln Regeln(const THandjassLage& lage) {
    THandjassRegeln r;
    r.Schwelle = lage.Ziel;
    r.MussStich = lage.MussStich;
    return r;
}

TWerte Ergebnis(const TSpielSituation& w, const TWerte& total, const ProSitz<bool>& spielt,
                const THandjassLage& lage) {
    return HandjassRundeWerten(total, spielt, w.StichZahl, w.Stiche[1].Ausspieler, Regeln(lage));
}

int ZufallsKarteAus(const TKartenListe& l) {
    return l.Anzahl > 1 ? l.Karten[Random(l.Anzahl)] : l.Karten[0];
}

// A random play-out to the round's end, each seat's card narrowed by the discard filter.
void ZufallsAusspielen(TSpielSituation& w, const TRegeln& r, const THandjassLage& lage) {
    while (w.KartenGespielt < 36) {
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(w);
        if (legal.Anzahl <= 0) break;
        if (!KarteSpielenTrumpfspiel(w, r, ZufallsKarteAus(HandjassKartenFiltern(w, legal)))) break;
    }
    if (lage.Ausspiele) ++*lage.Ausspiele;
}

// A sampled deal moves cards between the hands: their strengths and points are set anew before
// the seats that sit out are blanked again.
void AussenLeeren(TSpielSituation& w, const ProSitz<bool>& aussen) {
    StaerkenUndPunkteSetzen(w, Handjass);
    HandjassAussteigerLeeren(w, aussen);
}

// The seats that said no in this round.
ProSitz<bool> NeinGesagt(const THandjassLage& lage) {
    ProSitz<bool> n{};
    for (int s = 1; s <= 4; ++s) n[s] = lage.Entscheid[s] == 0;
    return n;
}

// A deal of the hidden cards that fits the answers so far (`imSpiel`: the seats that play): of
// up to 10 random play-outs the one whose results fit best; the deal as it was before the play.
TSpielSituation VerteilungWaehlen(TComputerWissen& wissen, const TRegeln& r, const THandjassLage& lage,
                                  int sitz, bool imSpiel) {
    ProSitz<bool> spielt{};
    int ziel = 2;
    for (int s = 1; s <= 4; ++s) {
        spielt[s] = s == sitz || (imSpiel ? lage.Spielt[s] : lage.Entscheid[s] != 0);
        ziel += !spielt[s];
    }
    const ProSitz<bool> nein = NeinGesagt(lage);
    TSpielSituation beste{};
    int besteGuete = std::numeric_limits<int>::min();
    for (int versuch = 0; versuch < 10; ++versuch) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        TSpielSituation w = probe;
        AussenLeeren(w, nein);
        ZufallsAusspielen(w, r, lage);
        const TWerte R = Ergebnis(w, w.Punkte, spielt, lage);
        int guete = 0;
        for (int s = 1; s <= 4; ++s)
            if (s != sitz) guete += spielt[s] ? R[s] : (w.Punkte[s] < lage.Ziel ? 1 : 0);
        if (guete > besteGuete) {
            besteGuete = guete;
            beste = probe;
            if (guete == ziel) break;
        }
    }
    return beste;
}

std::int32_t Proben(const THandjassLage& lage, std::int32_t grund) {
    return std::max(1, lage.Aufwand ? lage.Aufwand(grund) : grund);
}

}  // namespace

bool HandjassMitspielen(const TSpielSituation& S, const TRegeln& regeln, const THandjassLage& lage,
                        int sitz) {
    if (!IstSitz(sitz)) return true;
    int nein = 0;
    for (int s = 1; s <= 4; ++s) nein += s != sitz && lage.Entscheid[s] == 0;
    if (nein >= 3) return true;
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = Handjass;
    TComputerWissen wissen;
    wissen.WissenErstellen(S, sitz, 1, r, TWissenKontext{});
    ProSitz<bool> spielt{};
    for (int s = 1; s <= 4; ++s) spielt[s] = lage.Entscheid[s] != 0 || s == sitz;
    const ProSitz<bool> aussen = NeinGesagt(lage);
    int siege = 0, niederlagen = 0, summe = 0;
    for (int i = 0; i < 100; ++i) {
        TSpielSituation w = VerteilungWaehlen(wissen, r, lage, sitz, false);
        AussenLeeren(w, aussen);
        TSpielSituation weis = w;
        TWerte punkte{}, staerke{};
        WeiseErmitteln(weis, r, false, false, punkte, true, staerke);
        for (int s = 1; s <= 4; ++s)
            if (!spielt[s]) punkte[s] = staerke[s] = 0;
        const TWerte weisSieger = WeisSiegerPunkte(punkte, staerke);
        ZufallsAusspielen(w, r, lage);
        const TWerte stoeck = StoeckPunkteErmitteln(w, r);
        TWerte total{};
        for (int s = 1; s <= 4; ++s) total[s] = w.Punkte[s] + stoeck[s] + weisSieger[s];
        const int e = Ergebnis(w, total, spielt, lage)[sitz];
        siege += e > 0;
        niederlagen += e < 0;
        summe += e;
    }
    return siege > 50 || summe > 40 || niederlagen <= 10;
}

// ------------------------------------------------------------------ card choice by play-outs

namespace {

struct TProbeKontext {
    const TRegeln& R;
    const THandjassLage& Lage;
    TWerte BekannteStoeck{};
    TWerte ProbeStoeck{};
    ProSitz<bool> Spitze{};
    int W = 1;
};

bool IstTrumpfBuur(const TSpielSituation& w, const TKarte& k) {
    return IstFarbe(w.Trumpf) && k.Farbe == w.Trumpf && k.Wert == Buur;
}

// One card of seat F in a play-out: each (filtered) card is tried by completing the open trick at
// random; the seat keeps its points, then keeps the leaders low.
int VorausKarte(const TSpielSituation& C, const TProbeKontext& k) {
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(C);
    if (legal.Anzahl <= 1) return legal.Anzahl ? legal.Karten[0] : 0;
    const int F = C.AmZug;
    const THandjassLage& lage = k.Lage;
    const ProSitz<bool> sicher = HandjassSiegerSchaetzen(C.Punkte, lage.WeisPunkte, k.ProbeStoeck, lage.Ziel);
    const bool offen = C.KartenGespielt % 4 != 0;
    const bool buurPruefen =
        !(offen && IstSitz(C.StichHalter) && k.Spitze[C.StichHalter] && !sicher[C.StichHalter]);
    const TKartenListe liste = offen ? HandjassKartenFiltern(C, legal) : legal;
    if (liste.Anzahl == 1) return liste.Karten[0];
    std::int32_t a = 0;
    for (int s = 1; s <= 4; ++s) a += C.Punkte[s];
    int beste = liste.Karten[0];
    std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t> besterWert{};
    for (int i = 0; i < liste.Anzahl; ++i) {
        const int c = liste.Karten[i];
        TSpielSituation G = C;
        if (!KarteSpielenTrumpfspiel(G, k.R, c)) continue;
        while (G.KartenGespielt % 4 != 0) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(G);
            if (l.Anzahl <= 0 ||
                !KarteSpielenTrumpfspiel(G, k.R, ZufallsKarteAus(HandjassKartenFiltern(G, l))))
                break;
        }
        std::int64_t wert = sicher[F] ? 0 : G.Punkte[F];
        if (buurPruefen && IstTrumpfBuur(C, C.Hand[F][c])) {
            std::int32_t g = 0;
            for (int s = 1; s <= 4; ++s) g += G.Punkte[s];
            const int stiche = std::max(1, 10 - C.StichNr);
            const auto schnitt = static_cast<std::int32_t>(static_cast<double>(157 - a - 20) / stiche + 0.5);
            if (g - a - 20 <= schnitt) wert = 0;
        }
        std::int64_t gefahr = 0, fuehrung = 0, gegner = 0, hoechsteGefahr = -1, hoechsteSpitze = -1;
        for (int o = 1; o <= 4; ++o) {
            if (o == F || sicher[o]) continue;
            const std::int64_t tot = G.Punkte[o] + lage.WeisPunkte[o] + k.BekannteStoeck[o];
            if (k.Spitze[o] && tot >= lage.Ziel) {
                gefahr += o == k.W ? 11000 : 10000;
                hoechsteGefahr = std::max(hoechsteGefahr, tot);
            }
            if (k.Spitze[o]) {
                fuehrung += G.Punkte[o];
                hoechsteSpitze = std::max(hoechsteSpitze, tot);
            }
            gegner += G.Punkte[o];
        }
        if (hoechsteGefahr >= 0) gefahr += hoechsteGefahr;
        if (hoechsteSpitze >= 0) fuehrung += 1000 * hoechsteSpitze;
        // Lower is better in every field: the own points count negated.
        const auto schluessel = std::make_tuple(-wert, gefahr, fuehrung, gegner);
        if (i == 0 || schluessel < besterWert || (schluessel == besterWert && Random(2) == 0)) {
            besterWert = schluessel;
            beste = c;
        }
    }
    return beste;
}

void VorausAusspielen(TSpielSituation& C, const TProbeKontext& k) {
    while (C.KartenGespielt < 36) {
        const int karte = VorausKarte(C, k);
        if (karte <= 0 || !KarteSpielenTrumpfspiel(C, k.R, karte)) break;
    }
}

struct TKandidat {
    std::int64_t Stand[5] = {}, Abstand = 0, GegnerBest = 0, Rueckstand = 0, Rang = 0, ResultatSumme = 0,
                 EigenePunkte = 0;
    bool ImmerEins = true, ImmerNull = true, ImmerMinus = true;
};

// The watched opponent: the last match winner, or when that is the mover the opponent with the
// highest score (from a random seat on, the first on ties).
int BeobachteterGegner(const THandjassLage& lage, int m) {
    int W = lage.Gewonnen >= 1 && lage.Gewonnen <= 4 ? lage.Gewonnen : 1;
    if (W != m) return W;
    int s = Random(4) + 1;
    W = 0;
    for (int i = 0; i < 4; ++i) {
        s = s % 4 + 1;
        if (s != m && (W == 0 || lage.MatchPunkte[s] > lage.MatchPunkte[W])) W = s;
    }
    return W;
}

}  // namespace

int HandjassKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const THandjassLage& lage) {
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = Handjass;
    if (S.KartenGespielt > 20) return HandjassKarteSimulieren(S, r, lage);
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    const int m = S.AmZug;
    int wahl = 0;
    try {
        TProbeKontext k{r, lage};
        const int stoeckSitz = WerHatStoeck(S, r);
        if (IstSitz(stoeckSitz) && (stoeckSitz == m || StoeckPunkteErmitteln(S, r)[stoeckSitz] == 20))
            k.BekannteStoeck[stoeckSitz] = 20;
        ZufallsStartwertSetzen(0);
        const std::int32_t spitze = *std::max_element(lage.MatchPunkte.begin(), lage.MatchPunkte.end());
        for (int s = 1; s <= 4; ++s) k.Spitze[s] = lage.MatchPunkte[s] == spitze;
        k.W = BeobachteterGegner(lage, m);
        TComputerWissen wissen;
        wissen.WissenErstellen(S, m, 1, r, TWissenKontext{});
        const std::int32_t N = Proben(lage, S.StichNr <= 4 ? 40 : 60);
        bool aussteiger = false;
        ProSitz<bool> aussen{};
        for (int s = 1; s <= 4; ++s) aussteiger |= aussen[s] = !lage.Spielt[s];

        std::vector<TKandidat> kand(static_cast<std::size_t>(legal.Anzahl));
        bool jeAllein = false, jePositiv = false, jeNichtNegativ = false;
        std::int64_t t = 0;
        for (std::int32_t i = 0; i < N; ++i) {
            TSpielSituation E;
            if (aussteiger)
                E = VerteilungWaehlen(wissen, r, lage, m, true);
            else
                wissen.WissenVerfeinern(E, 1, r, TWissenKontext{});
            k.ProbeStoeck = TWerte{};
            const int ps = WerHatStoeck(E, r);
            if (IstSitz(ps)) k.ProbeStoeck[ps] = 20;
            if (aussteiger) AussenLeeren(E, aussen);
            for (int c = 0; c < legal.Anzahl; ++c) {
                TSpielSituation w = E;
                if (!KarteSpielenTrumpfspiel(w, r, legal.Karten[c])) continue;
                VorausAusspielen(w, k);
                TWerte total{};
                for (int s = 1; s <= 4; ++s)
                    total[s] = w.Punkte[s] + lage.WeisPunkte[s] + k.BekannteStoeck[s];
                const TWerte R = Ergebnis(w, total, lage.Spielt, lage);
                TKandidat& x = kand[static_cast<std::size_t>(c)];
                std::int64_t hoechst = std::numeric_limits<std::int64_t>::min(), gegnerBest = hoechst;
                const std::int64_t eigen = R[m] + lage.MatchPunkte[m];
                int rang = 1;
                for (int s = 1; s <= 4; ++s) {
                    const std::int64_t v = R[s] + lage.MatchPunkte[s];
                    x.Stand[s] += v;
                    hoechst = std::max(hoechst, v);
                    x.ResultatSumme += R[s];
                    if (s == m) continue;
                    gegnerBest = std::max(gegnerBest, v);
                    if (v > eigen) {
                        x.Rueckstand += v - eigen;
                        ++rang;
                    }
                }
                x.Abstand += hoechst - eigen;
                x.GegnerBest += gegnerBest;
                x.Rang += rang;
                x.EigenePunkte += total[m];
                x.ImmerEins &= R[m] == 1;
                x.ImmerNull &= R[m] == 0;
                x.ImmerMinus &= R[m] == -1;
                jeAllein |= R[m] == 2;
                jePositiv |= R[m] > 0;
                jeNichtNegativ |= R[m] >= 0;
            }
            t = i + 1;
        }
        // Averages, cut toward zero (the distance to the leader stays a sum): the standings and the
        // own points round half away from zero, the other fields add a half whatever their sign.
        auto gerundet = [t](std::int64_t summe, std::int64_t faktor) {
            const double v = static_cast<double>(summe * faktor) / static_cast<double>(t);
            return static_cast<std::int64_t>(summe <= 0 ? v - 0.5 : v + 0.5);
        };
        auto plusHalb = [t](std::int64_t summe) {
            return static_cast<std::int64_t>(static_cast<double>(summe * 10) / static_cast<double>(t) + 0.5);
        };
        for (TKandidat& x : kand) {
            for (int s = 1; s <= 4; ++s) x.Stand[s] = gerundet(x.Stand[s], 10);
            x.EigenePunkte = gerundet(x.EigenePunkte, 1);
            x.GegnerBest = plusHalb(x.GegnerBest);
            x.ResultatSumme = plusHalb(x.ResultatSumme);
            x.Rueckstand = plusHalb(x.Rueckstand);
            x.Rang = plusHalb(x.Rang);
        }
        // Candidates by index into the legal list, narrowed by the discard filter.
        const TKartenListe gefiltert = HandjassKartenFiltern(S, legal);
        std::vector<int> liste;
        for (int i = 0; i < gefiltert.Anzahl; ++i)
            for (int c = 0; c < legal.Anzahl; ++c)
                if (legal.Karten[c] == gefiltert.Karten[i]) liste.push_back(c);
        auto gruppe = [&](bool TKandidat::*feld) {
            std::vector<int> g;
            for (const int c : liste)
                if (kand[static_cast<std::size_t>(c)].*feld) g.push_back(c);
            return g;
        };
        auto istBuur = [&](int c) { return IstTrumpfBuur(S, S.Hand[m][legal.Karten[c]]); };
        bool einGruppe = false;
        int ergebnis = -1;
        if (!jeAllein) {
            const auto eins = gruppe(&TKandidat::ImmerEins);
            if (eins.size() == 1) ergebnis = eins[0];
            if (eins.size() >= 2) {
                liste = eins;
                einGruppe = true;
            }
        }
        if (ergebnis < 0 && !einGruppe) {
            std::vector<int> g;
            if (!jePositiv) g = gruppe(&TKandidat::ImmerNull);
            if (g.empty() && !jeNichtNegativ) g = gruppe(&TKandidat::ImmerMinus);
            if (!g.empty()) {
                liste = g;
            } else if (!jeAllein && (S.KartenGespielt == 0 || S.KartenGespielt == 4)) {
                const int buur = IstFarbe(S.Trumpf) ? S.Besitzer[KartenIndex(S.Trumpf, Buur)] : 0;
                if (buur == m) {
                    std::vector<int> ohne;
                    for (const int c : liste)
                        if (!istBuur(c)) ohne.push_back(c);
                    if (!ohne.empty()) liste = ohne;
                }
            }
        }
        if (ergebnis < 0) {
            const int W = k.W;
            bool buurInListe = false;
            for (const int c : liste) buurInListe |= istBuur(c);
            // Each key: lower is better.
            auto schluessel = [&](int c) {
                const TKandidat& x = kand[static_cast<std::size_t>(c)];
                std::vector<std::int64_t> v{-x.Stand[m], x.GegnerBest, x.Abstand};
                if (!einGruppe)
                    v.insert(v.end(), {x.ResultatSumme, x.Rang, x.Rueckstand, -x.EigenePunkte, x.Stand[W]});
                else if (!buurInListe)
                    v.insert(v.end(), {x.Stand[W], x.ResultatSumme, x.Rang, x.Rueckstand, -x.EigenePunkte});
                else
                    v.push_back(x.Rang);
                return v;
            };
            auto rest = [&](int c) {
                const TKandidat& x = kand[static_cast<std::size_t>(c)];
                return std::vector<std::int64_t>{x.Stand[W], x.ResultatSumme, x.Rueckstand, -x.EigenePunkte};
            };
            std::vector<int> gleich;
            for (const int c : liste) {
                if (gleich.empty()) {
                    gleich.push_back(c);
                    continue;
                }
                const int b = gleich[0];
                auto a = schluessel(c), bb = schluessel(b);
                if (einGruppe && buurInListe && a == bb) {
                    // On equal rank the Buur never wins; another card replaces a Buur.
                    if (istBuur(c)) continue;
                    if (istBuur(b)) {
                        gleich.assign(1, c);
                        continue;
                    }
                    a = rest(c);
                    bb = rest(b);
                }
                if (a < bb)
                    gleich.assign(1, c);
                else if (a == bb)
                    gleich.push_back(c);
            }
            ergebnis = gleich[0];
            if (gleich.size() > 1) {
                // Ties: the opponents' best standing low, the watched seat low, then the cheaper duck.
                auto gegnerHoechst = [&](int c) {
                    std::int64_t h = std::numeric_limits<std::int64_t>::min();
                    for (int s = 1; s <= 4; ++s)
                        if (s != m) h = std::max(h, kand[static_cast<std::size_t>(c)].Stand[s]);
                    return h;
                };
                const bool offen = S.KartenGespielt % 4 != 0;
                auto unter = [&](int c) {
                    return offen && S.Hand[m][legal.Karten[c]].Staerke[S.AusFarbe] < S.StichStaerke;
                };
                for (std::size_t g = 1; g < gleich.size(); ++g) {
                    const int c = gleich[g], b = ergebnis;
                    const auto a =
                        std::make_tuple(gegnerHoechst(c), kand[static_cast<std::size_t>(c)].Stand[W]);
                    const auto bb =
                        std::make_tuple(gegnerHoechst(b), kand[static_cast<std::size_t>(b)].Stand[W]);
                    if (a < bb ||
                        (a == bb && unter(c) && unter(b) &&
                         S.Hand[m][legal.Karten[c]].Punktwert < S.Hand[m][legal.Karten[b]].Punktwert))
                        ergebnis = c;
                }
            }
        }
        wahl = legal.Karten[ergebnis];
    } catch (const std::exception& e) {
        if (lage.Melder) lage.Melder(std::string("HandjassKarteWaehlen: ") + e.what());
    }
    return GueltigeKarteWaehlen(legal, wahl);
}

// ------------------------------------------------------------------ end search

namespace {

struct TEndErgebnis {
    TWerte MatchStand{}, PunkteTotal{};
};

// The cards of one sampled deal as the end search reads them: per seat and slot the suit, the
// strengths and the points (fixed for the round), the card's number and whether it is the trump
// Buur; per seat and suit the slots of that suit.
struct TEndKarte {
    std::int32_t Staerke[4];
    std::int32_t Punktwert;
    std::uint8_t Farbe, Index;
    bool TrumpfBuur;
};
struct TEndKarten {
    TEndKarte Karte[5][10];
    unsigned FarbSlots[5][4];
    int Trumpf;
};

// The end search's record: the unplayed slots, the open trick and the round's totals, small and
// flat so that a move is a few bit operations and a copy costs little. It plays a card as the
// game record does in a Handjass round (the same legal cards, trick and points), nothing else.
struct TEndStand {
    std::uint64_t Gespielt;  // the played cards by number, as the position's key counts them
    std::int32_t Punkte[5];
    std::int32_t StichStaerke;
    std::int32_t StichMaximum;  // the highest strength of the open trick's cards for the led suit
    std::int32_t StichPunkte;
    std::uint16_t Frei[5];
    std::int8_t KartenProFarbe[5][4];
    std::int8_t StichZahl[5];
    std::int8_t AmZug, KartenGespielt, StichNr, AusFarbe, StichHalter;
};

TEndStand EndStandVon(const TSpielSituation& w) {
    TEndStand z{};
    for (int s = 1; s <= 4; ++s) {
        for (int i = 1; i <= 9; ++i) {
            if (w.Hand[s][i].Gespielt)
                z.Gespielt |= std::uint64_t{1} << KartenIndex(w.Hand[s][i]);
            else
                z.Frei[s] |= static_cast<std::uint16_t>(1u << (i - 1));
        }
        z.Punkte[s] = w.Punkte[s];
        z.StichZahl[s] = static_cast<std::int8_t>(w.StichZahl[s]);
        for (int f = 0; f < 4; ++f) z.KartenProFarbe[s][f] = static_cast<std::int8_t>(w.KartenProFarbe[s][f]);
    }
    z.StichStaerke = w.StichStaerke;
    z.StichMaximum = -1;
    const int L = w.AusFarbe;
    for (const TKarte& k : w.AktStich.Karten)
        if (k.Gespielt && w.KartenGespielt % 4 != 0) {
            z.StichPunkte += k.Punktwert;
            if (IstFarbe(L)) z.StichMaximum = std::max(z.StichMaximum, k.Staerke[L]);
        }
    z.AmZug = static_cast<std::int8_t>(w.AmZug);
    z.KartenGespielt = static_cast<std::int8_t>(w.KartenGespielt);
    z.StichNr = static_cast<std::int8_t>(w.StichNr);
    z.AusFarbe = static_cast<std::int8_t>(w.AusFarbe);
    z.StichHalter = static_cast<std::int8_t>(w.StichHalter);
    return z;
}

TEndKarten EndKartenVon(const TSpielSituation& w) {
    TEndKarten t{};
    t.Trumpf = w.Trumpf;
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = w.Hand[s][i];
            TEndKarte& e = t.Karte[s][i];
            for (int f = 0; f < 4; ++f) e.Staerke[f] = k.Staerke[f];
            e.Punktwert = k.Punktwert;
            e.Farbe = k.Farbe;
            e.Index = static_cast<std::uint8_t>(KartenIndex(k));
            e.TrumpfBuur = w.Trumpf < 4 && k.Farbe == w.Trumpf && k.Wert == Buur;
            if (k.Farbe < 4) t.FarbSlots[s][k.Farbe] |= 1u << (i - 1);
        }
    return t;
}

// The trump game's rule for the seat that follows, with the given trick strength: follow suit or
// over-trump; no under-trump while other cards are held; a trump lead asks for trump unless the
// Buur is the only one.
unsigned EndMaske(const TEndKarten& t, const TEndStand& z, int p, int L, std::int32_t S) {
    const int T = t.Trumpf;
    const unsigned frei = z.Frei[p];
    const unsigned trumpf = T < 4 ? frei & t.FarbSlots[p][T] : 0;
    if (L == T) return z.KartenProFarbe[p][T] == 0 ? frei : trumpf;
    unsigned ueber = 0;
    for (unsigned b = trumpf; b; b &= b - 1) {
        const int i = std::countr_zero(b);
        if (t.Karte[p][i + 1].Staerke[L] > S) ueber |= 1u << i;
    }
    if (z.KartenProFarbe[p][L] > 0) return (frei & t.FarbSlots[p][L]) | ueber;
    const unsigned andere = frei & ~trumpf;
    return andere ? andere | ueber : frei;
}

unsigned EndErlaubt(const TEndKarten& t, const TEndStand& z) {
    const int p = z.AmZug;
    if (z.KartenGespielt % 4 == 0) return z.Frei[p];
    const int L = z.AusFarbe;
    if (!IstFarbe(L)) return 0;
    const unsigned maske = EndMaske(t, z, p, L, z.StichStaerke);
    return maske ? maske : EndMaske(t, z, p, L, z.StichMaximum);
}

// Lays the card of slot `slot` of the seat to move; the fourth card scores the trick (the last
// one 5 points more) and gives the lead to its winner.
void EndSpielen(const TEndKarten& t, TEndStand& z, int slot) {
    const int p = z.AmZug;
    const TEndKarte& k = t.Karte[p][slot];
    z.Frei[p] = static_cast<std::uint16_t>(z.Frei[p] & ~(1u << (slot - 1)));
    z.Gespielt |= std::uint64_t{1} << k.Index;
    const bool fuehrt = z.KartenGespielt % 4 == 0;
    const int farbe = fuehrt ? k.Farbe : z.AusFarbe;
    const std::int32_t staerke = k.Staerke[farbe];
    if (fuehrt) {
        z.StichPunkte = 0;
        z.StichMaximum = -1;
    }
    z.StichPunkte += k.Punktwert;
    z.StichMaximum = std::max(z.StichMaximum, staerke);
    if (fuehrt || staerke > z.StichStaerke) {
        z.StichStaerke = staerke;
        z.StichHalter = static_cast<std::int8_t>(p);
    }
    z.AusFarbe = static_cast<std::int8_t>(farbe);
    ++z.KartenGespielt;
    z.KartenProFarbe[p][k.Farbe] = static_cast<std::int8_t>(z.KartenProFarbe[p][k.Farbe] - !k.TrumpfBuur);
    z.AmZug = static_cast<std::int8_t>(p % 4 + 1);
    if (z.KartenGespielt % 4 != 0) return;
    const int w = z.StichHalter;
    z.Punkte[w] += z.StichPunkte + (z.StichNr == 9 ? 5 : 0);
    ++z.StichZahl[w];
    z.StichStaerke = 0;
    z.StichHalter = 0;
    ++z.StichNr;
    z.AmZug = static_cast<std::int8_t>(w);
}

// A position of one sampled deal at a trick's end: the cards played, the seat to lead, which seats
// have a trick and each seat's points. Whatever order of tricks led there, the rest of the round
// is searched alike.
struct TStellung {
    std::uint64_t Karten = 0, Punkte = 0;
    bool operator==(const TStellung&) const = default;
};
struct TStellungHash {
    std::size_t operator()(const TStellung& s) const {
        return std::hash<std::uint64_t>{}(s.Karten * 0x9E3779B97F4A7C15ull ^ s.Punkte);
    }
};

TStellung StellungVon(const TEndStand& z) {
    TStellung st;
    st.Karten = z.Gespielt;
    for (int s = 1; s <= 4; ++s) {
        if (z.StichZahl[s] > 0) st.Karten |= std::uint64_t{1} << (40 + s);
        st.Punkte |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(z.Punkte[s])) << (16 * (s - 1));
    }
    st.Karten |= static_cast<std::uint64_t>(z.AmZug & 7) << 45;
    return st;
}

struct TEndKontext {
    const THandjassLage& Lage;
    THandjassRegeln Regeln;
    int ErsterAusspieler = 1;
    TWerte Stoeck{};
    int W = 1;
    TEndKarten Karten{};
    // The outcomes of the positions at a trick's end searched for the current sample.
    std::unordered_map<TStellung, TEndErgebnis, TStellungHash> Tafel;
};

TEndErgebnis EndspielSuchen(TEndStand& z, TEndKontext& k);

// Every continuation searched: each seat to move picks the line best for its own match outcome.
// The record is the caller's private copy: forced cards and the last choice are played on it.
TEndErgebnis EndspielDurchsuchen(TEndStand& z, TEndKontext& k) {
    unsigned erlaubt = 0;
    for (;;) {
        if (z.KartenGespielt >= 36) {
            TEndErgebnis e;
            TWerte stiche{};
            for (int s = 1; s <= 4; ++s) {
                e.PunkteTotal[s] = z.Punkte[s] + k.Lage.WeisPunkte[s] + k.Stoeck[s];
                stiche[s] = z.StichZahl[s];
            }
            const TWerte R =
                HandjassRundeWerten(e.PunkteTotal, k.Lage.Spielt, stiche, k.ErsterAusspieler, k.Regeln);
            for (int s = 1; s <= 4; ++s) e.MatchStand[s] = R[s] + k.Lage.MatchPunkte[s];
            return e;
        }
        erlaubt = EndErlaubt(k.Karten, z);
        if (erlaubt == 0) return TEndErgebnis{};
        if ((erlaubt & (erlaubt - 1)) != 0) break;
        EndSpielen(k.Karten, z, std::countr_zero(erlaubt) + 1);
    }
    const int m = z.AmZug;
    const int W = k.W;
    TEndErgebnis beste;
    // Lower is better in every field; the fields a node compares are the same for all its cards.
    std::array<std::int64_t, 8> besterSchluessel{};
    bool gefunden = false;
    for (unsigned rest = erlaubt; rest; rest &= rest - 1) {
        const int slot = std::countr_zero(rest) + 1;
        TEndErgebnis e;
        if ((rest & (rest - 1)) == 0) {
            EndSpielen(k.Karten, z, slot);
            e = EndspielSuchen(z, k);
        } else {
            TEndStand kopie = z;
            EndSpielen(k.Karten, kopie, slot);
            e = EndspielSuchen(kopie, k);
        }
        const TWerte& M = e.MatchStand;
        std::int32_t sieg = std::numeric_limits<std::int32_t>::min();
        int siegAnzahl = 0;
        for (int s = 1; s <= 4; ++s) {
            if (M[s] <= 6) continue;
            if (M[s] > sieg) {
                sieg = M[s];
                siegAnzahl = 1;
            } else if (M[s] == sieg) {
                ++siegAnzahl;
            }
        }
        std::int64_t A = 0;
        if (siegAnzahl == 1)
            A = M[m] == sieg ? 1000 : M[W] == sieg ? -2000 : -1000;
        else if (siegAnzahl >= 2)
            A = M[m] == sieg ? 500 : M[W] == sieg ? -500 : -250;
        std::int64_t besterGegner = std::numeric_limits<std::int64_t>::min(), summe = 0;
        int rang = 1;
        for (int s = 1; s <= 4; ++s) {
            if (s == m) continue;
            besterGegner = std::max<std::int64_t>(besterGegner, M[s]);
            summe += M[s];
            rang += M[s] > M[m];
        }
        std::array<std::int64_t, 8> v{-A, -M[m], rang, besterGegner};
        if (W == m) {
            v[4] = summe;
            v[5] = -e.PunkteTotal[m];
        } else {
            v[4] = M[W];
            v[5] = summe;
            v[6] = -e.PunkteTotal[m];
            v[7] = e.PunkteTotal[W];
        }
        if (!gefunden || v < besterSchluessel) {
            gefunden = true;
            besterSchluessel = v;
            beste = e;
        }
    }
    return beste;
}

// The search, each position at a trick's end with two or more tricks to go searched once per
// sample (the last trick costs less than the look-up).
TEndErgebnis EndspielSuchen(TEndStand& z, TEndKontext& k) {
    if (z.KartenGespielt % 4 != 0 || z.KartenGespielt > 28) return EndspielDurchsuchen(z, k);
    const TStellung st = StellungVon(z);
    if (const auto gefunden = k.Tafel.find(st); gefunden != k.Tafel.end()) return gefunden->second;
    const TEndErgebnis e = EndspielDurchsuchen(z, k);
    k.Tafel.emplace(st, e);
    return e;
}

}  // namespace

int HandjassKarteSimulieren(const TSpielSituation& S, const TRegeln& regeln, const THandjassLage& lage) {
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = Handjass;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    const int m = S.AmZug;
    int wahl = 0;
    try {
        TEndKontext k{lage, Regeln(lage), 1, {}, 1, {}, {}};
        bool aussteiger = false;
        ProSitz<bool> aussen{};
        for (int s = 1; s <= 4; ++s) aussteiger |= aussen[s] = !lage.Spielt[s];
        int W = lage.Gewonnen >= 1 && lage.Gewonnen <= 4 ? lage.Gewonnen : 1;
        bool bedroht = false;
        for (int s = 1; s <= 4; ++s) bedroht |= s != m && lage.MatchPunkte[s] > 5;
        bool andererVorn = false;
        for (int s = 1; s <= 4; ++s) andererVorn |= s != W && lage.MatchPunkte[s] > 5;
        if (andererVorn) {
            // The opponent with the highest score; on ties a coin picks the first or the last.
            std::vector<int> gleich;
            for (int i = 1; i <= 3; ++i) {
                const int s = (m + i - 1) % 4 + 1;
                if (gleich.empty() || lage.MatchPunkte[s] > lage.MatchPunkte[gleich[0]])
                    gleich.assign(1, s);
                else if (lage.MatchPunkte[s] == lage.MatchPunkte[gleich[0]])
                    gleich.push_back(s);
            }
            W = Random(2) == 0 ? gleich.front() : gleich.back();
        }
        k.W = W;
        k.Stoeck = StoeckPunkteErmitteln(S, r);
        TComputerWissen wissen;
        wissen.WissenErstellen(S, m, 1, r, TWissenKontext{});
        const std::uint32_t start = lage.Uhr ? lage.Uhr() : 0;
        const std::size_t n = static_cast<std::size_t>(legal.Anzahl);
        std::vector<TWerte> standSumme(n), zuletzt(n);
        std::vector<bool> gesetzt(n);
        std::vector<int> gleich(n);
        std::vector<std::int64_t> eigene(n), luecke(n), letzteEigene(n);
        for (int i = 1; i <= 60; ++i) {
            TSpielSituation probe;
            wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
            if (aussteiger) AussenLeeren(probe, aussen);
            k.Tafel.clear();
            k.Karten = EndKartenVon(probe);
            k.ErsterAusspieler = probe.Stiche[1].Ausspieler;
            for (std::size_t c = 0; c < n; ++c) {
                TSpielSituation w = probe;
                if (!KarteSpielenTrumpfspiel(w, r, legal.Karten[static_cast<int>(c)])) continue;
                TWerte M;
                std::int64_t eigen;
                if (gleich[c] <= 20) {
                    TEndStand z = EndStandVon(w);
                    const TEndErgebnis e = EndspielSuchen(z, k);
                    M = e.MatchStand;
                    eigen = e.PunkteTotal[m];
                } else {
                    // The outcome repeated 21 times: it is taken as it was.
                    M = zuletzt[c];
                    eigen = letzteEigene[c];
                }
                std::int32_t hoechst = M[1];
                for (int s = 1; s <= 4; ++s) {
                    standSumme[c][s] += M[s];
                    hoechst = std::max(hoechst, M[s]);
                }
                eigene[c] += eigen;
                luecke[c] += hoechst - M[m];
                bool wieZuletzt = gesetzt[c];
                for (int s = 1; s <= 4 && wieZuletzt; ++s) wieZuletzt = zuletzt[c][s] == M[s];
                if (wieZuletzt) {
                    ++gleich[c];
                } else {
                    zuletzt[c] = M;
                    gesetzt[c] = true;
                    gleich[c] = 0;
                }
                letzteEigene[c] = eigen;
            }
            if (lage.Uhr && i >= 10 && lage.Uhr() - start > lage.Zeitgrenze) break;
        }
        const bool offen = S.KartenGespielt % 4 != 0;
        auto unter = [&](std::size_t c) {
            return offen && S.Hand[m][legal.Karten[static_cast<int>(c)]].Staerke[S.AusFarbe] < S.StichStaerke;
        };
        auto schluessel = [&](std::size_t c) {
            std::vector<std::int64_t> v;
            if (!bedroht) v.push_back(-standSumme[c][m]);
            v.push_back(luecke[c]);
            if (W != m) v.push_back(standSumme[c][W]);
            std::int64_t h = std::numeric_limits<std::int64_t>::min(), summe = 0;
            for (int s = 1; s <= 4; ++s)
                if (s != m) {
                    h = std::max<std::int64_t>(h, standSumme[c][s]);
                    summe += standSumme[c][s];
                }
            v.insert(v.end(), {h, summe, -eigene[c]});
            return v;
        };
        std::size_t beste = 0;
        for (std::size_t c = 1; c < n; ++c) {
            const auto a = schluessel(c), b = schluessel(beste);
            if (a < b || (a == b && unter(c) && unter(beste) &&
                          S.Hand[m][legal.Karten[static_cast<int>(c)]].Punktwert <
                              S.Hand[m][legal.Karten[static_cast<int>(beste)]].Punktwert))
                beste = c;
        }
        wahl = legal.Karten[static_cast<int>(beste)];
    } catch (const std::exception& e) {
        if (lage.Melder) lage.Melder(std::string("HandjassKarteSimulieren: ") + e.what());
    }
    return GueltigeKarteWaehlen(legal, wahl);
}

}  // namespace duzo::players
