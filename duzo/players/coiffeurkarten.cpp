#include "duzo/players/coiffeurkarten.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

struct TZaehler {
    std::int64_t Sieg = 0, Diff = 0, Einzel = 0;
    std::int32_t Beste = 0, SiegLetzt = 0, DiffLetzt = 0;
    std::int32_t StichSieger[5] = {};
};

TKartenListe Nur(const TKartenListe& kand, bool (*passt)(const TSpielSituation&, int, int),
                 const TSpielSituation& s, int sitz) {
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kand.Anzahl; ++i)
        if (passt(s, sitz, kand.Karten[i])) KarteZuListe(l, kand.Karten[i]);
    return l;
}

int Halter(const TSpielSituation& s, int index) {
    return s.KarteWeg[index] ? 0 : s.Besitzer[index];
}

int SlotVon(const TSpielSituation& s, int sitz, int farbe, int wert) {
    const int i = KartenIndex(farbe, wert);
    return Halter(s, i) == sitz ? s.Platz[i] : 0;
}

bool IstIn(const TKartenListe& l, int slot) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (l.Karten[i] == slot) return true;
    return false;
}

// The mode's own moves that need no sampling: the Riesenslalom's first-trick convention, the
// Tutti Under on an opponent's trick, the 3x3 nine under a loose Under.
int Regelzug(const TSpielSituation& s, byte modus, const TCoiffeurKartenLage& lage,
             const TKartenListe& legal) {
    const int p = s.AmZug;
    const int n = s.KartenGespielt % 4;
    const int partner = PartnerSitz(p);
    const TKarte& aus = s.AktStich.Karten[s.AktStich.Ausspieler];
    if (modus == Riesenslalom && s.StichNr == 1 && n == 2 && s.AktStich.Ausspieler == partner) {
        const byte start = lage.Modi.RiesenStart != 9 ? lage.Modi.RiesenStart : static_cast<byte>(obenabe);
        if (start == obenabe && aus.Wert == As) {
            const int slot = SlotVon(s, p, aus.Farbe, Wert6);
            if (slot && IstIn(legal, slot)) {
                if (lage.Denk) *lage.Denk += "Schiebereinstellungen: Wir geben die 6.\n";
                return slot;
            }
        }
        if (start == undenufe && aus.Wert == Wert6) {
            const int slot = SlotVon(s, p, aus.Farbe, As);
            if (slot && IstIn(legal, slot)) {
                if (lage.Denk) *lage.Denk += "Schiebereinstellungen: Wir geben das As.\n";
                return slot;
            }
        }
    }
    if (modus == Tutti && n == 2 && s.StichHalter != partner) {
        const int slot = SlotVon(s, p, s.AusFarbe, Bauer);
        if (slot && IstIn(legal, slot)) return slot;
    }
    if (modus == DreiMalDrei && s.Trumpf <= Schaufel && n >= 2 &&
        s.KarteWeg[KartenIndex(s.Trumpf, Bauer)] == 0 && Halter(s, KartenIndex(s.Trumpf, Bauer)) != p) {
        const int slot = SlotVon(s, p, s.Trumpf, Wert9);
        if (slot && IstIn(legal, slot)) return slot;
    }
    return 0;
}

// 3x3, the round's first card under a suit: with more than two trumps, a trump.
TKartenListe DreiMalDreiErsteKarte(const TSpielSituation& s, const TKartenListe& legal) {
    if (s.KartenGespielt != 0 || s.Trumpf > Schaufel) return legal;
    const auto trumpf = [](const TSpielSituation& x, int sitz, int slot) {
        return x.Hand[sitz][slot].Farbe == x.Trumpf;
    };
    const TKartenListe t = Nur(legal, trumpf, s, s.AmZug);
    return t.Anzahl > 2 ? t : legal;
}

std::int32_t Punktwert(const TSpielSituation& s, int slot) {
    return s.Hand[s.AmZug][slot].Punktwert;
}

}  // namespace

int CoiffeurKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, byte modus,
                         TCoiffeurKartenLage& lage, std::int32_t* bewertung) {
    TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return 0;
    if (bewertung) *bewertung = 0;
    const int s = S.AmZug;
    const TCoiffeurRunde r = CoiffeurRundeFuer(regeln, modus, lage.Modi);
    int antwort = legal.Karten[Random(legal.Anzahl)];
    if (legal.Anzahl == 1) return legal.Karten[0];
    try {
        if (const int zug = Regelzug(S, modus, lage, legal)) return zug;
        TKartenListe kand = modus == DreiMalDrei ? DreiMalDreiErsteKarte(S, legal) : legal;
        TCoiffeurSiegChance eigene;
        TCoiffeurSiegChance& chance = lage.Chance ? *lage.Chance : eigene;
        const int partner = PartnerSitz(s);
        const int macher = IstSitz(S.TrumpfMacher) ? S.TrumpfMacher : s;
        TWissenKontext kontext;
        const int par = ((regeln.Runde % 2) + 2) % 2;
        for (int i = 0; i < 3; ++i) kontext.DreiMalDreiWahl[par][i] = lage.Modi.DreiMalDrei[i];
        TComputerWissen wissen;
        wissen.WissenErstellen(S, s, 1, r.Regeln, kontext);
        const int n = std::max(1, lage.Stichproben);
        const bool erschoepfend = S.KartenGespielt + 1 >= 25;
        std::vector<TZaehler> z(static_cast<std::size_t>(kand.Anzahl));
        for (int i = 0; i < n; ++i) {
            TSpielSituation probe;
            wissen.WissenVerfeinern(probe, 1, r.Regeln, kontext);
            // All candidates of a sample play out with the same draws.
            const std::int32_t samen = ZufallsStartwert();
            std::int32_t besterSieg = INT32_MIN, besteDiff = INT32_MIN;
            for (int c = 0; c < kand.Anzahl; ++c) {
                ZufallsStartwertSetzen(samen);
                TSpielSituation w = probe;
                const int q = w.StichNr;
                if (!KarteImModusSpielen(w, r, kand.Karten[c])) continue;
                while (w.KartenGespielt < 36 && w.KartenGespielt < 28 && !erschoepfend) {
                    if (!KarteImModusSpielen(w, r, CoiffeurVorschauKarte(w, r, 0))) break;
                }
                ProSitz<std::int32_t> punkte{};
                GenFertigSpielen(r, w, 36, punkte, lage.Melder);
                const std::int32_t pm = w.Punkte[macher];
                const auto [t1, t2] = chance.Chance(lage.Tabelle, macher, lage.Zeile,
                                                    pm >= 257 ? 257 : std::clamp(pm, 0, 157), lage.Tag);
                TZaehler& x = z[static_cast<std::size_t>(c)];
                x.SiegLetzt = TeamVonSpieler(s) == 1 ? t1 : t2;
                x.DiffLetzt = w.Punkte[s] - w.Punkte[NaechsterSpieler(s)];
                x.Sieg += x.SiegLetzt;
                x.Diff += x.DiffLetzt;
                x.Einzel += w.EinzelPunkte[s];
                const int g = w.Stiche[q].Gewinner;
                if (IstSitz(g)) ++x.StichSieger[g];
                besterSieg = std::max(besterSieg, x.SiegLetzt);
                besteDiff = std::max(besteDiff, x.DiffLetzt);
            }
            for (TZaehler& x : z)
                if (x.SiegLetzt == besterSieg && x.DiffLetzt == besteDiff) ++x.Beste;
        }

        // Selection: the cards best in every sample, else the most often best with the highest
        // sum of differences, else the highest sum of differences.
        const auto zaehler = [&](int c) -> const TZaehler& { return z[static_cast<std::size_t>(c)]; };
        std::int32_t maxBeste = 0;
        std::int64_t maxDiff = INT64_MIN;
        for (int c = 0; c < kand.Anzahl; ++c) {
            maxBeste = std::max(maxBeste, zaehler(c).Beste);
            maxDiff = std::max(maxDiff, zaehler(c).Diff);
        }
        std::vector<int> b;
        for (int c = 0; c < kand.Anzahl; ++c)
            if (zaehler(c).Beste == n) b.push_back(c);
        if (b.empty())
            for (int c = 0; c < kand.Anzahl; ++c)
                if (zaehler(c).Beste == maxBeste && zaehler(c).Diff == maxDiff) b.push_back(c);
        if (b.empty()) {
            for (int c = 0; c < kand.Anzahl; ++c)
                if (zaehler(c).Diff == maxDiff) b.push_back(c);
            antwort = kand.Karten[b[static_cast<std::size_t>(Random(static_cast<std::int32_t>(b.size())))]];
        } else {
            if (erschoepfend && b.size() > 1 && modus == TMisere) {
                // Misère: of equal lines the one that takes the fewest points itself.
                std::int64_t wenigste = INT64_MAX;
                for (int c : b) wenigste = std::min(wenigste, zaehler(c).Einzel);
                std::erase_if(b, [&](int c) { return zaehler(c).Einzel != wenigste; });
            }
            // The trick in progress: G the cards with which one side never took it.
            const int team1 = s, team2 = partner;
            const auto teamNie = [&](int c) {
                return zaehler(c).StichSieger[team1] == 0 && zaehler(c).StichSieger[team2] == 0;
            };
            const auto gegnerNie = [&](int c) {
                const TZaehler& x = zaehler(c);
                return x.StichSieger[NaechsterSpieler(s)] == 0 &&
                       x.StichSieger[NaechsterSpieler(partner)] == 0;
            };
            const bool misere = modus == TMisere;
            std::vector<int> g, sl;
            for (int c : b) {
                if (misere ? teamNie(c) : gegnerNie(c)) g.push_back(c);
                if (misere ? gegnerNie(c) : teamNie(c)) sl.push_back(c);
            }
            std::vector<int> wahl;
            if (!g.empty()) {
                // Where the trick is safe, the most valuable card goes (to the partner in a
                // trick game, to the opponents in Misère).
                std::int64_t hoch = INT64_MIN;
                for (int c : g) {
                    const std::int64_t v =
                        Punktwert(S, kand.Karten[c]) + (misere ? 0 : 1000LL * zaehler(c).StichSieger[s]);
                    if (v > hoch) {
                        hoch = v;
                        wahl.clear();
                    }
                    if (v == hoch) wahl.push_back(c);
                }
            } else if (!sl.empty()) {
                std::int64_t tief = INT64_MAX;
                for (int c : sl) {
                    const std::int64_t v =
                        Punktwert(S, kand.Karten[c]) - (misere ? 100LL * zaehler(c).StichSieger[s] : 0);
                    if (v < tief) {
                        tief = v;
                        wahl.clear();
                    }
                    if (v == tief) wahl.push_back(c);
                }
            } else {
                wahl = b;
            }
            antwort =
                kand.Karten[wahl[static_cast<std::size_t>(Random(static_cast<std::int32_t>(wahl.size())))]];
        }
        for (int c = 0; c < kand.Anzahl; ++c)
            if (kand.Karten[c] == antwort && bewertung)
                *bewertung = static_cast<std::int32_t>(zaehler(c).Diff);
    } catch (const std::exception&) {
        if (lage.Melder) lage.Melder(std::string("CoiffeurKarteWaehlen f=") + CoiffeurModusName(modus));
    }
    return GueltigeKarteWaehlen(legal, antwort);
}

byte DreiMalDreiTrumpfWaehlen(const TSpielSituation& S, const TRegeln& regeln, TCoiffeurKartenLage& lage) {
    const int n = S.KartenGespielt;
    if (n != 12 && n != 24) return leer;
    const int block = n / 12;
    byte* slot = &lage.Modi.DreiMalDrei[block];
    const auto kategorie = [](byte m) { return m <= Schaufel ? 0 : m == obenabe ? 1 : 2; };
    bool benutzt[3] = {};
    for (int b = 0; b < block; ++b)
        if (lage.Modi.DreiMalDrei[b] != 9) benutzt[kategorie(lage.Modi.DreiMalDrei[b])] = true;
    std::vector<byte> moeglich;
    for (const byte m : kDreiMalDreiModi)
        if (!benutzt[kategorie(m)]) moeglich.push_back(m);
    if (moeglich.empty()) return leer;
    if (moeglich.size() == 1) return moeglich[0];
    byte beste = moeglich[0];
    std::int32_t besteBewertung = INT32_MIN;
    try {
        for (const byte m : moeglich) {
            *slot = m;
            TSpielSituation kopie = S;
            kopie.Trumpf = m;
            CoiffeurWerteSetzen(kopie, CoiffeurRundeFuer(regeln, DreiMalDrei, lage.Modi).Regeln);
            std::int32_t bewertung = 0;
            CoiffeurKarteWaehlen(kopie, regeln, DreiMalDrei, lage, &bewertung);
            if (bewertung > besteBewertung) {
                besteBewertung = bewertung;
                beste = m;
            }
        }
    } catch (const std::exception&) {
        if (lage.Melder) lage.Melder("fdd");
    }
    *slot = 9;
    return beste;
}

}  // namespace duzo::players
