#include "duzo/players/coiffeurkarten.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurfilter.h"
#include "duzo/players/dreimaldrei.h"
#include "duzo/players/riesenslalom.h"

namespace duzo::players {

namespace {

TKartenListe Nur(const TKartenListe& kand, bool (*passt)(const TSpielSituation&, int, int),
                 const TSpielSituation& s, int sitz) {
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kand.Anzahl; ++i)
        if (passt(s, sitz, kand.Karten[i])) KarteZuListe(l, kand.Karten[i]);
    return l;
}

int SlotVon(const TSpielSituation& s, int sitz, int farbe, int wert) {
    const int i = KartenIndex(farbe, wert);
    return Halter(s, i) == sitz ? s.Platz[i] : 0;
}

// The mode's own moves that need no sampling: the Riesenslalom's first-trick convention, the
// Tutti Under on an opponent's trick, the 3x3 nine while the trump Under is unplayed.
int Regelzug(const TSpielSituation& s, byte modus, const TCoiffeurKartenLage& lage,
             const TKartenListe& legal) {
    const int p = s.AmZug;
    const int n = s.KartenGespielt % 4;
    const int partner = PartnerSitz(p);
    if (modus == Riesenslalom) {
        if (const int slot = RiesenslalomErsterStich(s, RiesenslalomStart(lage.Modi), legal)) {
            if (lage.Denk)
                *lage.Denk += s.Hand[p][slot].Wert == Wert6 ? "Schiebereinstellungen: Wir geben die 6.\n"
                                                            : "Schiebereinstellungen: Wir geben das As.\n";
            return slot;
        }
    }
    if (modus == Tutti && n == 2 && s.StichHalter != partner) {
        const int slot = SlotVon(s, p, s.AusFarbe, Bauer);
        if (slot && IstIn(legal, slot)) return slot;
    }
    if (modus == DreiMalDrei && s.Trumpf <= Schaufel && n >= 2 &&
        Halter(s, KartenIndex(s.Trumpf, Bauer)) != 0) {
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

// The counters of one candidate card over the samples.
struct TZaehler {
    std::int64_t Sieg = 0, Diff = 0, Einzel = 0;
    std::int32_t Beste = 0, Nahe = 0, SiegLetzt = 0, DiffLetzt = 0;
    std::int32_t StichSieger[5] = {};
    // 3x3: the play-outs in which an opponent took trick 3.
    std::int32_t GegnerStich3 = 0;
    bool Gespielt = false;
    // Riesenslalom: per card, the tricks of the play-outs it won that another seat had led.
    std::array<std::int32_t, 36> Verlorene{};
};

using TWahl = std::vector<int>;  // candidate numbers

// One decision: every candidate played out on the same samples, then the mode's rules pick.
struct TRahmen {
    TSpielSituation S;
    TCoiffeurRunde R;
    TCoiffeurKartenLage& Lage;
    TKartenListe Kand;
    int Sitz, Partner, Gegner1, Gegner2;
    int N = 1;
    bool Erschoepfend = false;
    std::vector<TZaehler> Z;
    // [c][d]: the samples in which c's difference beat or tied d's.
    std::vector<std::vector<std::int32_t>> Schlaegt;
    TKartenHaeufigkeitTabelle H;
    std::int32_t HProben = 0;

    TRahmen(const TSpielSituation& s, const TRegeln& regeln, byte modus, TCoiffeurKartenLage& lage,
            const TKartenListe& kand)
        : S(s), R(CoiffeurRundeFuer(regeln, modus, lage.Modi)), Lage(lage), Kand(kand) {
        R.RiesenStich1 = lage.RiesenStich1;
        Sitz = S.AmZug;
        Partner = PartnerSitz(Sitz);
        Gegner1 = NaechsterSpieler(Sitz);
        Gegner2 = NaechsterSpieler(Partner);
        N = std::max(1, lage.Stichproben);
        Erschoepfend = S.KartenGespielt + 1 >= 25;
        // The plain modes read no frequencies; Riesenslalom counts fewer and adds its samples.
        HProben = modus == Riesenslalom ? 300 : modus >= TMisere && modus <= Riesenslalom ? 500 : 0;
    }

    int Slot(int c) const { return Kand.Karten[c]; }
    const TKarte& Karte(int c) const { return S.Hand[Sitz][Slot(c)]; }
    const TZaehler& z(int c) const { return Z[static_cast<std::size_t>(c)]; }
    int Nummer(int slot) const {
        for (int c = 0; c < Kand.Anzahl; ++c)
            if (Kand.Karten[c] == slot) return c;
        return -1;
    }
    bool TeamNie(int c) const { return z(c).StichSieger[Sitz] == 0 && z(c).StichSieger[Partner] == 0; }
    bool GegnerNie(int c) const { return z(c).StichSieger[Gegner1] == 0 && z(c).StichSieger[Gegner2] == 0; }
    bool Gegnerkarte(int idx) const { return H.Zaehler[Gegner1][idx] > 0 || H.Zaehler[Gegner2][idx] > 0; }
    bool StichLaeuft() const { return S.KartenGespielt % 4 != 0; }
    bool Fuehrt() const { return !StichLaeuft(); }

    TWahl Alle() const {
        TWahl l;
        for (int c = 0; c < Kand.Anzahl; ++c)
            if (z(c).Gespielt) l.push_back(c);
        return l;
    }
    template <class F>
    static TWahl MitMax(const TWahl& l, F wert) {
        TWahl r;
        std::int64_t best = INT64_MIN;
        for (int c : l) {
            const std::int64_t v = wert(c);
            if (v > best) {
                best = v;
                r.clear();
            }
            if (v == best) r.push_back(c);
        }
        return r;
    }
    template <class F>
    static TWahl Nur(const TWahl& l, F passt) {
        TWahl r;
        for (int c : l)
            if (passt(c)) r.push_back(c);
        return r;
    }
    static int Zufall(const TWahl& l) {
        return l[static_cast<std::size_t>(Random(static_cast<std::int32_t>(l.size())))];
    }
    std::int64_t MaxBeste(const TWahl& l) const {
        std::int64_t m = INT64_MIN;
        for (int c : l) m = std::max<std::int64_t>(m, z(c).Beste);
        return m;
    }
    std::int64_t MaxDiff(const TWahl& l) const {
        std::int64_t m = INT64_MIN;
        for (int c : l) m = std::max(m, z(c).Diff);
        return m;
    }
    TWahl BeideMaxima(const TWahl& l) const {
        const std::int64_t b = MaxBeste(l), d = MaxDiff(l);
        return Nur(l, [&](int c) { return z(c).Beste == b && z(c).Diff == d; });
    }

    TWahl Crp(const TWahl& l) const {
        if (l.size() <= 1) return l;
        TKartenListe k{};
        k.Anzahl = 0;
        for (int c : l) KarteZuListe(k, Slot(c));
        const TKartenListe e = CoiffRandomPlay(R, S, k, Lage.Melder);
        TWahl r;
        for (int i = 0; i < e.Anzahl; ++i)
            if (const int c = Nummer(e.Karten[i]); c >= 0) r.push_back(c);
        return r.empty() ? l : r;
    }

    // The candidates best in every sample, narrowed by random play; exhaustive in trick 8, of two
    // that differ in how often the seat won the trick, the one with the larger (smaller) count.
    TWahl ImmerBeste(const TWahl& l, bool groesser) const {
        TWahl a = Nur(l, [&](int c) { return z(c).Beste == N; });
        if (a.empty() || (Erschoepfend && a.size() == 1)) return a;
        if (Erschoepfend && S.StichNr == 8 && a.size() == 2) {
            const std::int32_t x = z(a[0]).StichSieger[Sitz], y = z(a[1]).StichSieger[Sitz];
            if (x != y) return {(x > y) == groesser ? a[0] : a[1]};
        }
        return Crp(a);
    }

    // A random card of the best of G (ranked by `g`, highest first), else of S (by `s`, lowest
    // first), else of the list.
    template <class FG, class FS>
    int GOderS(const TWahl& l, bool (TRahmen::*inG)(int) const, FG g, bool (TRahmen::*inS)(int) const,
               FS s) const {
        const TWahl gl = Nur(l, [&](int c) { return (this->*inG)(c); });
        if (!gl.empty()) return Zufall(MitMax(gl, g));
        const TWahl sl = Nur(l, [&](int c) { return (this->*inS)(c); });
        if (!sl.empty()) return Zufall(MitMax(sl, [&](int c) { return -s(c); }));
        return Zufall(l);
    }

    // The first unplayed card of the suit above (below) the rank; -1 when none.
    int NaechsteOffene(int farbe, int wert, bool hoeher) const {
        for (int w = hoeher ? wert + 1 : wert - 1; w >= 0 && w <= 8; w += hoeher ? 1 : -1)
            if (Halter(S, KartenIndex(farbe, w))) return KartenIndex(farbe, w);
        return -1;
    }

    // The seat's cards of the answer's suit reached from it upwards (towards the Ass) and
    // downwards, over played cards, up to another seat's card or a card whose trick winners
    // differ from the answer's.
    void Lauf(int antwort, TWahl& hoch, TWahl& tief) const {
        const TKarte ak = Karte(antwort);
        const auto gleich = [&](int c) {
            for (int p = 1; p <= 4; ++p)
                if (z(c).StichSieger[p] != z(antwort).StichSieger[p]) return false;
            return true;
        };
        for (int auf = 1; auf >= 0; --auf) {
            TWahl& l = auf ? hoch : tief;
            for (int w = ak.Wert + (auf ? 1 : -1); w >= 0 && w <= 8; w += auf ? 1 : -1) {
                const int idx = KartenIndex(ak.Farbe, w);
                if (!Halter(S, idx)) continue;
                const int c = Halter(S, idx) == Sitz ? Nummer(S.Platz[idx]) : -1;
                if (c < 0 || !z(c).Gespielt || !gleich(c)) break;
                l.push_back(c);
            }
        }
    }

    void Rechnen();
    int WahlAllgemein() const;
    int WahlMisere() const;
    int WahlTutti() const;
    int TuttiNachwahl(int antwort) const;
    // 3x3: the highest unplayed trump is ours and beats the trick.
    bool TrumpfOben() const {
        for (const byte w : kTrumpfReihenfolge) {
            const int idx = KartenIndex(S.Trumpf, w);
            if (!Halter(S, idx)) continue;
            return Halter(S, idx) == Sitz && S.Hand[Sitz][S.Platz[idx]].Staerke[S.Trumpf] > S.StichStaerke;
        }
        return false;
    }
    int EigeneKarte(int farbe, int wert) const;
    bool Hat(int farbe, int wert) const { return Halter(S, KartenIndex(farbe, wert)) == Sitz; }
    int WahlRiesenslalom() const;
    int WahlDreiMalDrei(int ohne = -1) const;
};

void TRahmen::Rechnen() {
    CoiffeurWerteSetzen(S, R.Regeln);
    Z.assign(static_cast<std::size_t>(Kand.Anzahl), TZaehler{});
    Schlaegt.assign(static_cast<std::size_t>(Kand.Anzahl),
                    std::vector<std::int32_t>(static_cast<std::size_t>(Kand.Anzahl), 0));
    TCoiffeurSiegChance eigene;
    TCoiffeurSiegChance& chance = Lage.Chance ? *Lage.Chance : eigene;
    const int macher = IstSitz(S.TrumpfMacher) ? S.TrumpfMacher : Sitz;
    TWissenKontext kontext;
    const int par = ((R.Regeln.Runde % 2) + 2) % 2;
    for (int i = 0; i < 3; ++i) kontext.DreiMalDreiWahl[par][i] = Lage.Modi.DreiMalDrei[i];
    TComputerWissen wissen;
    wissen.WissenErstellen(S, Sitz, 1, R.Regeln, kontext);
    H.Loeschen();
    for (int i = 0; i < HProben; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, R.Regeln, kontext);
        H.Zaehlen(probe);
    }
    const TNachKarteUmfeld umfeld = CoiffeurUmfeld(R, wissen, true);
    TTauschZustand tausch;
    const bool dreiMalDrei = R.Modus == DreiMalDrei;
    std::vector<std::int32_t> diffs(static_cast<std::size_t>(Kand.Anzahl));
    for (int i = 0; i < N; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, R.Regeln, kontext);
        if (R.Modus == Riesenslalom) H.Zaehlen(probe);
        // All candidates of a sample play out with the same draws.
        const std::int32_t samen = ZufallsStartwert();
        const TTauschZustand tauschStart = tausch;
        std::int32_t besterSieg = INT32_MIN, besteDiff = INT32_MIN;
        for (int c = 0; c < Kand.Anzahl; ++c) {
            ZufallsStartwertSetzen(samen);
            tausch = tauschStart;
            TSpielSituation w = probe;
            const int q = w.StichNr;
            // 3x3: every line starts from the team's real blocks and chooses the open ones itself.
            TCoiffeurRunde linie = R;
            const auto spielen = [&](int slot) {
                return dreiMalDrei ? DreiMalDreiKarteSpielen(w, linie, slot, Lage.Melder)
                                   : KarteImModusSpielen(w, linie, slot);
            };
            if (!spielen(Slot(c))) continue;
            while (!Erschoepfend && w.KartenGespielt < 28) {
                const int mover = w.AmZug;
                int karte;
                // Another seat decides on what it may know (3x3: only the partner is re-mixed).
                if (mover != Sitz && (!dreiMalDrei || mover == Partner)) {
                    TSpielSituation sicht = w;
                    WissenNachKarte(sicht, mover, w.KartenGespielt % 4 == 0, false, umfeld, tausch);
                    karte = CoiffeurVorschauKarte(sicht, linie, 0, true);
                } else {
                    karte = CoiffeurVorschauKarte(w, linie, 0, true);
                }
                if (!spielen(karte)) break;
            }
            ProSitz<std::int32_t> punkte{};
            GenFertigSpielen(linie, w, 36, punkte, Lage.Melder);
            const std::int32_t pm = w.Punkte[macher];
            const auto [t1, t2] = chance.Chance(Lage.Tabelle, macher, Lage.Zeile,
                                                pm >= 257 ? 257 : std::clamp(pm, 0, 157), Lage.Tag);
            TZaehler& x = Z[static_cast<std::size_t>(c)];
            x.Gespielt = true;
            x.SiegLetzt = TeamVonSpieler(Sitz) == 1 ? t1 : t2;
            x.DiffLetzt = w.Punkte[Sitz] - w.Punkte[NaechsterSpieler(Sitz)];
            x.Sieg += x.SiegLetzt;
            x.Diff += x.DiffLetzt;
            x.Einzel += w.EinzelPunkte[Sitz];
            const int g = w.Stiche[q].Gewinner;
            if (IstSitz(g)) ++x.StichSieger[g];
            if (dreiMalDrei && IstSitz(w.Stiche[3].Gewinner) &&
                TeamVonSpieler(w.Stiche[3].Gewinner) != TeamVonSpieler(Sitz))
                ++x.GegnerStich3;
            if (R.Modus == Riesenslalom)
                for (int t = 1; t <= 9; ++t) {
                    const TStich& st = w.Stiche[t];
                    if (IstSitz(st.Gewinner) && st.Gewinner != st.Ausspieler)
                        ++x.Verlorene[static_cast<std::size_t>(KartenIndex(st.Karten[st.Gewinner]))];
                }
            besterSieg = std::max(besterSieg, x.SiegLetzt);
            besteDiff = std::max(besteDiff, x.DiffLetzt);
        }
        for (int c = 0; c < Kand.Anzahl; ++c) {
            TZaehler& x = Z[static_cast<std::size_t>(c)];
            if (!x.Gespielt) continue;
            if (x.SiegLetzt == besterSieg && x.DiffLetzt == besteDiff) ++x.Beste;
            if (x.DiffLetzt > besteDiff - 5) ++x.Nahe;
            for (int d = 0; d < Kand.Anzahl; ++d)
                if (d != c && z(d).Gespielt && x.DiffLetzt >= z(d).DiffLetzt)
                    ++Schlaegt[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
        }
    }
}

// The plain modes: the cards best in every sample, else both maxima, else the highest sum of
// differences; where the trick is safe the most valuable card goes, else the least.
int TRahmen::WahlAllgemein() const {
    const TWahl l = Alle();
    TWahl b = Nur(l, [&](int c) { return z(c).Beste == N; });
    if (b.empty()) b = BeideMaxima(l);
    if (b.empty()) return Zufall(MitMax(l, [&](int c) { return z(c).Diff; }));
    return GOderS(
        b, &TRahmen::GegnerNie, [&](int c) { return Karte(c).Punktwert + 1000LL * z(c).StichSieger[Sitz]; },
        &TRahmen::TeamNie, [&](int c) { return static_cast<std::int64_t>(Karte(c).Punktwert); });
}

int TRahmen::WahlMisere() const {
    TWahl l = Alle();
    if (const TWahl a = ImmerBeste(l, false); !a.empty()) l = a;
    TWahl b = BeideMaxima(l);
    if (b.empty()) return Zufall(MitMax(l, [&](int c) { return z(c).Diff; }));
    b = Crp(b);
    if (Erschoepfend && b.size() > 1) {
        const TWahl wenig = MitMax(b, [&](int c) { return -z(c).Einzel; });
        if (wenig.size() < b.size()) b = wenig;
    }
    // Leading a card no other seat was ever seen to top is the surest way to take the trick.
    const auto oberste = [&](int c) {
        if (!Fuehrt()) return false;
        const TKarte& k = Karte(c);
        for (int w = k.Wert + 1; w <= 8; ++w)
            for (int p = 1; p <= 4; ++p)
                if (p != Sitz && H.Zaehler[p][KartenIndex(k.Farbe, w)] > 0) return false;
        return true;
    };
    int antwort = GOderS(
        b, &TRahmen::TeamNie, [&](int c) { return static_cast<std::int64_t>(Karte(c).Punktwert); },
        &TRahmen::GegnerNie,
        [&](int c) {
            return Karte(c).Punktwert - 100LL * z(c).StichSieger[Sitz] - (oberste(c) ? 100000 : 0);
        });
    // Within a trick the outcome is the same for the whole run: a trick we take anyway costs its
    // cheapest card, one the opponents take gets the dearest.
    if (!Erschoepfend && StichLaeuft() && (GegnerNie(antwort) || TeamNie(antwort))) {
        const bool billig = GegnerNie(antwort);
        TWahl hoch, tief;
        Lauf(antwort, hoch, tief);
        int pick = antwort;
        for (const TWahl* seite : {&hoch, &tief})
            for (int c : *seite)
                if (billig ? Karte(c).Punktwert < Karte(pick).Punktwert
                           : Karte(c).Punktwert > Karte(pick).Punktwert)
                    pick = c;
        antwort = pick;
    }
    return antwort;
}

int TRahmen::WahlTutti() const {
    TWahl l = Alle();
    const int aus = S.AusFarbe;
    if (!Erschoepfend && StichLaeuft()) {
        const auto gegnerFarbe = [&](int farbe, int ohneWert) {
            int n = 0;
            for (int w = 0; w < 9; ++w)
                if (w != ohneWert && Gegnerkarte(KartenIndex(farbe, w))) ++n;
            return n;
        };
        const TWahl k = Nur(l, [&](int c) {
            if (z(c).Beste == N) return true;
            if (z(c).Beste == 0) return false;
            const TKarte& karte = Karte(c);
            if (karte.Farbe == aus) return true;
            // An Under of another suit goes when an opponent may still hold a card of it.
            if (karte.Wert == Bauer && gegnerFarbe(karte.Farbe, Bauer) > 0) return false;
            if (karte.Wert == Wert9 && S.StichNr <= 4 && Halter(S, KartenIndex(karte.Farbe, Bauer)) != Sitz &&
                S.KartenProFarbe[Sitz][karte.Farbe] == 2 && gegnerFarbe(karte.Farbe, -1) > 1)
                return false;
            return true;
        });
        if (!k.empty()) l = k;
    }
    // The cards best in every sample (narrowed by random play), only when the lead asks for them.
    const TWahl nachFilter = l;
    bool schritt2Fertig = false;
    TWahl schritt2;
    const auto immerBeste = [&] {
        if (!schritt2Fertig) schritt2 = ImmerBeste(nachFilter, true);
        schritt2Fertig = true;
        return schritt2;
    };
    if (l.size() > 1) {
        const std::int64_t na = [&] {
            std::int64_t m = INT64_MIN;
            for (int c : l) m = std::max<std::int64_t>(m, z(c).Nahe);
            return m;
        }();
        const std::int64_t b = MaxBeste(l), d = MaxDiff(l);
        TWahl k = Nur(l, [&](int c) { return z(c).Nahe == na && z(c).Beste == b && z(c).Diff == d; });
        if (k.empty()) k = Nur(l, [&](int c) { return z(c).Nahe == na && z(c).Diff == d; });
        if (!k.empty()) l = k;
    }
    if (l.size() > 1 && Fuehrt()) {
        TKartenListe k{};
        k.Anzahl = 0;
        for (int c : l) KarteZuListe(k, Slot(c));
        bool eng = false;
        const TKartenListe anspiel = AnspielFilter(S, R, k, eng);
        TWahl antwort, frei;
        for (int i = 0; i < anspiel.Anzahl; ++i) {
            const int c = Nummer(anspiel.Karten[i]);
            if (c < 0) continue;
            antwort.push_back(c);
            if (FarbeFrei(H, Karte(c).Farbe, Sitz)) frei.push_back(c);
        }
        if (frei.empty()) {
            if (!antwort.empty()) l = MitMax(antwort, [&](int c) { return z(c).Beste; });
        } else {
            l = frei;
            const TWahl b = immerBeste();
            TWahl schnitt = Nur(frei, [&](int c) { return std::find(b.begin(), b.end(), c) != b.end(); });
            if (!schnitt.empty()) l = schnitt;
        }
    }
    int antwort;
    const TWahl m = BeideMaxima(l);
    if (MaxBeste(l) > N * 9 / 10 && !m.empty()) {
        antwort = GOderS(
            Crp(m), &TRahmen::GegnerNie,
            [&](int c) { return Karte(c).Punktwert + 1000LL * z(c).StichSieger[Sitz]; }, &TRahmen::TeamNie,
            [&](int c) { return static_cast<std::int64_t>(Karte(c).Punktwert); });
    } else {
        std::int64_t na = INT64_MIN;
        for (int c : l) na = std::max<std::int64_t>(na, z(c).Nahe);
        const std::int64_t b = MaxBeste(l);
        TWahl k = Nur(l, [&](int c) { return z(c).Nahe == na || z(c).Beste == b; });
        if (k.empty()) k = l;
        antwort = Zufall(MitMax(k, [&](int c) { return z(c).Diff; }));
    }
    // In a suit no other seat can hold, the most valuable card goes first.
    if (Fuehrt() && FarbeFrei(H, Karte(antwort).Farbe, Sitz)) {
        const int farbe = Karte(antwort).Farbe;
        std::int64_t best = INT64_MIN;
        for (int c = 0; c < Kand.Anzahl; ++c) {
            const TKarte& k = Karte(c);
            if (k.Farbe != farbe) continue;
            const std::int64_t v = k.Punktwert * 10LL + k.Wert;
            if (v > best) {
                best = v;
                antwort = c;
            }
        }
    }
    return TuttiNachwahl(antwort);
}

// The seat's candidate of the suit and rank; -1 when it holds none.
int TRahmen::EigeneKarte(int farbe, int wert) const {
    const int idx = KartenIndex(farbe, wert);
    return Halter(S, idx) == Sitz ? Nummer(S.Platz[idx]) : -1;
}

// Tutti after the selection: within the answer's run the dearest card that wins the same tricks,
// the Under or the 9 on the first lead, and the Ass or the 9 by the points the 9 is worth.
int TRahmen::TuttiNachwahl(int antwort) const {
    const auto gleich = [&](int a, int b, int p, int q) {
        return z(a).StichSieger[p] == z(b).StichSieger[p] && z(a).StichSieger[q] == z(b).StichSieger[q];
    };
    const auto rang = [](int wert) {
        return static_cast<int>(std::find(kTrumpfReihenfolge.begin(), kTrumpfReihenfolge.end(), wert) -
                                kTrumpfReihenfolge.begin());
    };
    // A trick the opponents never take: the run gives its most points (the Under stays home).
    if (!Erschoepfend && StichLaeuft() && Karte(antwort).Wert != Bauer && GegnerNie(antwort)) {
        const TKarte ak = Karte(antwort);
        const int r0 = rang(ak.Wert);
        int pick = antwort;
        for (const int schritt : {-1, 1}) {
            for (int r = r0 + schritt; r >= 1 && r <= 8; r += schritt) {
                const int idx = KartenIndex(ak.Farbe, kTrumpfReihenfolge[static_cast<std::size_t>(r)]);
                if (!Halter(S, idx)) continue;
                const int c = Halter(S, idx) == Sitz ? Nummer(S.Platz[idx]) : -1;
                if (c < 0) break;
                if (z(c).Gespielt && z(c).StichSieger[Sitz] == z(antwort).StichSieger[Sitz] &&
                    Karte(c).Punktwert > Karte(pick).Punktwert)
                    pick = c;
            }
        }
        antwort = pick;
    }
    // The round's first lead, the opponents taking it in some play-out: Under or 9 of the suit.
    if (S.KartenGespielt == 0 && !GegnerNie(antwort)) {
        const int farbe = Karte(antwort).Farbe;
        const int u = EigeneKarte(farbe, Bauer), n = EigeneKarte(farbe, Wert9);
        if (u >= 0 && n >= 0 && z(u).Gespielt && z(n).Gespielt) {
            const std::int32_t bu = z(u).Beste, bn = z(n).Beste;
            const auto sch = [&](int a, int b) {
                return Schlaegt[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            };
            if (bn == 0 && bu > 0)
                antwort = u;
            else if (bu == 0 && bn > 0)
                antwort = n;
            else if (bu > 0 && bn > 0)
                antwort = sch(n, u) < sch(u, n) ? u : n;
        }
    }
    // The 9 and the Ass of a suit that win the same tricks: the 9's points decide which goes.
    const TKarte ak = Karte(antwort);
    if (ak.Wert == Wert9 || ak.Wert == As) {
        const int anderer = EigeneKarte(ak.Farbe, ak.Wert == Wert9 ? As : Wert9);
        if (anderer >= 0 && z(anderer).Gespielt) {
            const int neun = ak.Wert == Wert9 ? antwort : anderer;
            const std::int32_t pw = Karte(neun).Punktwert;
            const bool gegner = GegnerNie(antwort) && gleich(antwort, anderer, Gegner1, Gegner2);
            const bool team = TeamNie(antwort) && gleich(antwort, anderer, Sitz, Partner);
            // The 9 worthless: keep it when we win, give it when they do; worth 14 the other way.
            if (ak.Wert == Wert9 ? (gegner && pw == 0) || (team && pw == 14)
                                 : (team && pw == 0) || (gegner && pw == 14))
                antwort = anderer;
        }
    }
    return antwort;
}

int TRahmen::WahlRiesenslalom() const {
    TWahl l = Alle();
    const std::int32_t wechsel = Lage.Modi.RiesenWechsel >= 1 ? Lage.Modi.RiesenWechsel : 5;
    const bool vorWechsel = S.StichNr <= wechsel;
    const bool oben = S.Trumpf == obenabe;
    if (const TWahl a = ImmerBeste(l, true); !a.empty()) l = a;
    if (const TWahl b = BeideMaxima(l); !b.empty()) l = b;
    int antwort = -1;
    if (l.size() == 1) antwort = l[0];
    const bool folgt = StichLaeuft() && Karte(l[0]).Farbe == S.AusFarbe;
    if (antwort < 0) {
        // Not following before the turn: a 6 (an Ass under undenufe) is kept back only when no
        // opponent may hold the next card of its suit.
        if (vorWechsel && StichLaeuft() && !folgt) {
            const TWahl k = Nur(l, [&](int c) {
                const TKarte& k = Karte(c);
                if (k.Wert != (oben ? Wert6 : As)) return true;
                const int naechste = NaechsteOffene(k.Farbe, k.Wert, oben);
                return naechste >= 0 && !Gegnerkarte(naechste);
            });
            if (!k.empty()) l = k;
        }
        // Following while neither we nor the partner can take the trick: the card that beat the
        // others whose loss would cost the most tricks led later.
        bool wirNie = true;
        for (int c : Alle()) wirNie = wirNie && TeamNie(c);
        if (l.size() > 1 && vorWechsel && folgt && wirNie) {
            std::int64_t best = INT64_MIN;
            std::vector<std::int64_t> wert(static_cast<std::size_t>(Kand.Anzahl), 0);
            for (int c : l) {
                std::int64_t v = 0;
                for (int d : l)
                    if (d != c && Schlaegt[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)] > 0)
                        v += z(c).Verlorene[static_cast<std::size_t>(KartenIndex(Karte(d)))];
                wert[static_cast<std::size_t>(c)] = 100 * v + 99 - Karte(c).Punktwert;
                best = std::max(best, wert[static_cast<std::size_t>(c)]);
            }
            if (best > 99) l = Nur(l, [&](int c) { return wert[static_cast<std::size_t>(c)] == best; });
        }
        // The suit the partner discarded (not a 6 or an Ass) is not led into an opponent's trick.
        if (!Erschoepfend && S.StichNr > 1 && Fuehrt() && vorWechsel) {
            int farbe = -1;
            for (int t = 1; t < S.StichNr && farbe < 0; ++t) {
                const TStich& st = S.Stiche[t];
                if (st.Ausspieler == Partner || !IstSitz(st.Ausspieler)) continue;
                const TKarte& k = st.Karten[Partner];
                if (k.Farbe != st.Karten[st.Ausspieler].Farbe && k.Wert != Wert6 && k.Wert != As)
                    farbe = k.Farbe;
            }
            if (farbe >= 0) {
                const TWahl k = Nur(l, [&](int c) { return Karte(c).Farbe != farbe || GegnerNie(c); });
                if (!k.empty() && k.size() < l.size()) l = k;
            }
        }
        const TWahl m = BeideMaxima(l);
        if (MaxBeste(l) > N * 9 / 10 && !m.empty()) {
            antwort = GOderS(
                Crp(m), &TRahmen::GegnerNie,
                [&](int c) { return Karte(c).Punktwert + 1000LL * z(c).StichSieger[Sitz]; },
                &TRahmen::TeamNie,
                [&](int c) { return 100LL * Karte(c).Punktwert + Karte(c).Staerke[Karte(c).Farbe]; });
        } else {
            antwort = Zufall(MitMax(l, [&](int c) { return z(c).Diff; }));
        }
    }
    // Exhaustive lead: the sure 6 (Ass) rather than a card an opponent may take.
    if (Erschoepfend && Fuehrt() && z(antwort).Beste < N && !GegnerNie(antwort) && Kand.Anzahl > 1) {
        const int d = antwort == 0 ? 1 : 0;
        const TKarte& k = Karte(d);
        const bool sicher =
            (S.Trumpf == undenufe && k.Wert == Wert6) || (S.Trumpf == obenabe && k.Wert == As);
        if (z(d).Gespielt && GegnerNie(d) && sicher &&
            (z(antwort).Diff <= z(d).Diff || z(antwort).Beste <= z(d).Beste))
            antwort = d;
    }
    // Inside a trick, the run of the answer: a card that takes it gives the most points, one that
    // loses it the fewest.
    if (!Erschoepfend && StichLaeuft()) {
        const TKarte ak = Karte(antwort);
        TWahl hoch, tief;
        Lauf(antwort, hoch, tief);
        if (GegnerNie(antwort) && ak.Wert != Wert6 && ak.Wert != As) {
            const bool offen = !S.Blank[Gegner1][ak.Farbe] || !S.Blank[Gegner2][ak.Farbe];
            const auto wert = [&](int c) -> std::int64_t {
                const TKarte& k = Karte(c);
                if ((k.Wert == As || k.Wert == Wert6) &&
                    (k.Punktwert == 11 || (FarbeGehalten(H, Partner, k.Farbe) && z(c).Beste > 0 && offen)))
                    return 110;
                return 10LL * k.Punktwert + k.Wert;
            };
            std::int64_t best = wert(antwort);
            int pick = antwort;
            for (int c : hoch)
                if (wert(c) > best) best = wert(c), pick = c;
            for (int c : tief)
                if (wert(c) > best || (Karte(c).Wert == Wert6 && wert(c) == 110)) best = wert(c), pick = c;
            antwort = pick;
        } else if (TeamNie(antwort)) {
            int pick = antwort;
            for (const TWahl* seite : {&hoch, &tief})
                for (int c : *seite)
                    if (Karte(c).Punktwert < Karte(pick).Punktwert) pick = c;
            antwort = pick;
        }
    }
    return antwort;
}

int TRahmen::WahlDreiMalDrei(int ohne) const {
    TWahl l = Nur(Alle(), [&](int c) { return c != ohne; });
    const bool suitTrumpf = S.Trumpf <= Schaufel;
    const bool richtung = S.Trumpf == obenabe || S.Trumpf == undenufe;
    const int trumpf = S.Trumpf;
    const int vor = S.KartenGespielt % 4;
    const bool macherTeam = IstSitz(S.TrumpfMacher) && TeamVonSpieler(S.TrumpfMacher) == TeamVonSpieler(Sitz);
    // A rule's list is taken only when it keeps some but not all candidates.
    const auto ersetze = [](TWahl& ziel, const TWahl& k) {
        if (!k.empty() && k.size() < ziel.size()) ziel = k;
    };
    const auto sieg = [&](int c) { return z(c).StichSieger[Sitz] > 0; };
    const auto istTrumpf = [&](int c) { return suitTrumpf && Karte(c).Farbe == trumpf; };
    bool wirNie = true, partnerImmer = true;
    for (int c : Alle()) {
        wirNie = wirNie && TeamNie(c);
        partnerImmer = partnerImmer && z(c).StichSieger[Partner] == N;
    }
    // Trick 2: the trump Under stays home when an opponent then takes trick 3 with it played.
    if (S.StichNr == 2 && StichLaeuft() && suitTrumpf) {
        const int u = EigeneKarte(trumpf, Bauer);
        if (u >= 0 && z(u).GegnerStich3 > 0) ersetze(l, Nur(l, [&](int c) { return c != u; }));
    }
    // The first unplayed card between the rank and the end rank (walking away from it) is ours.
    const auto eigeneNaechste = [&](const TKarte& k, int bis) {
        const int schritt = bis > k.Wert ? 1 : -1;
        for (int w = k.Wert + schritt; w != bis + schritt; w += schritt) {
            const int h = Halter(S, KartenIndex(k.Farbe, w));
            if (h) return h == Sitz;
        }
        return false;
    };
    // A trick we lose anyway: a 6 or an Ass worth 11 is not thrown while our own card guards it.
    if (!Erschoepfend && wirNie)
        ersetze(l, Nur(l, [&](int c) {
                    const TKarte& k = Karte(c);
                    if (k.Punktwert != 11) return true;
                    if (k.Wert == Wert6) return !eigeneNaechste(k, Wert8);
                    if (k.Wert == As) return !eigeneNaechste(k, Dame);
                    return true;
                }));
    // The partner takes the trick anyway: a 7 or 8 (an Ober or König) whose run holds a dearer
    // card of ours towards the 6 (the Ass) is not the one to give.
    if (!Erschoepfend && partnerImmer)
        ersetze(l, Nur(l, [&](int c) {
                    const TKarte& k = Karte(c);
                    int bis = -1;
                    if (k.Wert == Wert7 || k.Wert == Wert8) bis = Wert6;
                    if (k.Wert == Dame || k.Wert == Koenig) bis = As;
                    if (bis < 0) return true;
                    const int schritt = bis > k.Wert ? 1 : -1;
                    for (int w = k.Wert + schritt; w != bis + schritt; w += schritt) {
                        const int idx = KartenIndex(k.Farbe, w);
                        const int h = Halter(S, idx);
                        if (!h) continue;
                        if (h != Sitz) break;
                        if (S.Hand[Sitz][S.Platz[idx]].Punktwert > k.Punktwert) return false;
                    }
                    return true;
                }));
    if (const TWahl a = ImmerBeste(l, true); !a.empty()) l = a;
    // Not the trump maker, early: a trump that may take the trick, else a card the opponents never
    // take the trick with, unless our top trump already holds the trump suit.
    if (!Erschoepfend && suitTrumpf && StichLaeuft() && S.TrumpfMacher != Sitz &&
        (S.StichNr == 1 || S.StichNr == 2 || S.StichNr == 4 || S.StichNr == 5) && !TrumpfOben())
        ersetze(l, Nur(l, [&](int c) { return (istTrumpf(c) && sieg(c)) || GegnerNie(c); }));
    const std::int64_t maxBeste = MaxBeste(l), maxDiff = MaxDiff(l);
    // Early in the round a 6 (an Ass) that gives the trick away stays home while an opponent may
    // hold the next card above (below) it: it may become a winner.
    const auto wartet = [&](int c, bool sechs, bool as) {
        const TKarte& k = Karte(c);
        if (sechs && k.Wert == Wert6) {
            const int n = NaechsteOffene(k.Farbe, k.Wert, true);
            return n >= 0 && Gegnerkarte(n);
        }
        if (as && k.Wert == As) {
            const int n = NaechsteOffene(k.Farbe, k.Wert, false);
            return n >= 0 && Gegnerkarte(n);
        }
        return false;
    };
    if (S.StichNr <= 3 && StichLaeuft() && richtung) {
        const bool oben = S.Trumpf == obenabe;
        const TWahl k = Nur(l, [&](int c) { return !(GegnerNie(c) && wartet(c, oben, !oben)); });
        if (!k.empty()) l = k;
    }
    if (S.StichNr <= 3 && StichLaeuft() && suitTrumpf) {
        const TWahl k = Nur(l, [&](int c) {
            return !(Karte(c).Farbe != S.AusFarbe && (TeamNie(c) || partnerImmer) && wartet(c, true, true));
        });
        if (!k.empty()) l = k;
    }
    // The first lead: the trump Under without the 9 and with fewer than six trumps stays home.
    if (S.KartenGespielt == 0 && suitTrumpf && !Hat(trumpf, Wert9) && S.KartenProFarbe[Sitz][trumpf] < 6) {
        const int u = EigeneKarte(trumpf, Bauer);
        ersetze(l, Nur(l, [&](int c) { return c != u; }));
    }
    // Third seat: give to a partner's trick; else a trump that takes (or beats) the trick, the
    // trump maker's partner with its best trump.
    if (vor == 2 && suitTrumpf) {
        if (S.StichHalter == Partner) {
            ersetze(l, Nur(l, [&](int c) { return GegnerNie(c); }));
        } else {
            if (S.TrumpfMacher == Partner) {
                for (const int wert : {Bauer, Wert9, As}) {
                    const int c = EigeneKarte(trumpf, wert);
                    if (c >= 0 && z(c).Gespielt && sieg(c)) {
                        l = {c};
                        break;
                    }
                }
            }
            ersetze(l, Nur(l, [&](int c) {
                        return istTrumpf(c) &&
                               (sieg(c) || (S.StichNr < 6 && Karte(c).Staerke[trumpf] > S.StichStaerke));
                    }));
        }
    }
    // Early against the trump maker: no 6 or Ass thrown into a trick.
    if (S.StichNr <= 3 && !macherTeam && suitTrumpf && StichLaeuft())
        ersetze(l, Nur(l, [&](int c) { return Karte(c).Wert != Wert6 && Karte(c).Wert != As; }));
    int antwort;
    TWahl m = Nur(l, [&](int c) { return z(c).Beste == maxBeste && z(c).Diff == maxDiff; });
    if (!m.empty()) {
        antwort = GOderS(
            Crp(m), &TRahmen::GegnerNie,
            [&](int c) { return Karte(c).Punktwert + 1000LL * z(c).StichSieger[Sitz]; }, &TRahmen::TeamNie,
            [&](int c) { return static_cast<std::int64_t>(Karte(c).Punktwert); });
    } else {
        antwort = Zufall(MitMax(l, [&](int c) { return z(c).Diff; }));
    }
    // Trick 1, trumping as second seat or against the fourth seat's opponents: while the trump
    // Under is out, the 9 that takes the trick rather than another trump.
    if (S.StichNr == 1 && suitTrumpf && istTrumpf(antwort) &&
        (vor == 1 || (vor == 3 && S.StichHalter != Partner))) {
        const int neun = EigeneKarte(trumpf, Wert9);
        const byte w = Karte(antwort).Wert;
        const int u = KartenIndex(trumpf, Bauer);
        if (w != Wert9 && w != Bauer && Halter(S, u) && neun >= 0 && z(neun).Gespielt && sieg(neun))
            antwort = neun;
    }
    // Fourth seat in trick 1: a trump Ass that never took the trick is not thrown while another
    // card remains; the choice runs again without it.
    if (S.StichNr == 1 && suitTrumpf && vor == 3 && S.StichHalter != Partner && ohne < 0 &&
        istTrumpf(antwort) && Karte(antwort).Wert == As && !sieg(antwort) && l.size() > 1)
        return WahlDreiMalDrei(antwort);
    // Of the 7 and the 8: the 8 worth 8 is kept from a lost trick and given to a won one.
    if (!Erschoepfend && (Karte(antwort).Wert == Wert7 || Karte(antwort).Wert == Wert8)) {
        const int farbe = Karte(antwort).Farbe;
        const int sieben = EigeneKarte(farbe, Wert7), acht = EigeneKarte(farbe, Wert8);
        if (sieben >= 0 && acht >= 0 && z(sieben).Gespielt && z(acht).Gespielt &&
            Karte(acht).Punktwert == 8) {
            if (antwort == acht && TeamNie(antwort))
                antwort = sieben;
            else if (antwort == sieben && GegnerNie(antwort))
                antwort = acht;
        }
    }
    // The partner takes the trick anyway: give it the most points of the answer's run, keeping the
    // top (bottom) card for an obenabe (undenufe) trick to come while the partner may hold the suit.
    byte suitBlock = KeineFarbe;
    for (const byte b : Lage.Modi.DreiMalDrei)
        if (b <= Schaufel) suitBlock = b;
    const bool block0Farbe = Lage.Modi.DreiMalDrei[0] <= Schaufel;
    const TKarte ak = Karte(antwort);
    if (S.StichNr <= 6 && (suitTrumpf || (richtung && block0Farbe)) && StichLaeuft() &&
        z(antwort).StichSieger[Partner] == N && ak.Farbe != (suitTrumpf ? S.Trumpf : suitBlock)) {
        const int block = std::clamp(S.KartenGespielt / 12, 0, 2);
        bool gesetzt[3] = {};
        for (int b = 0; b < 3; ++b) gesetzt[b] = Lage.Modi.DreiMalDrei[b] != 9;
        const auto kommt = [&](byte modus) {
            bool benutzt = false;
            for (int b = 0; b < 3; ++b)
                benutzt = benutzt || (gesetzt[b] && Lage.Modi.DreiMalDrei[b] == modus);
            for (int b = block; b < 3; ++b) {
                if (gesetzt[b] && Lage.Modi.DreiMalDrei[b] == modus) return true;
                if (!gesetzt[b] && !benutzt) return true;
            }
            return false;
        };
        const bool obeKommt = kommt(obenabe), undeKommt = kommt(undenufe);
        const bool partnerHat = FarbeGehalten(H, Partner, ak.Farbe);
        const std::int32_t partnerZahl = z(antwort).StichSieger[Partner];
        int pick = antwort;
        std::int32_t best = -1;
        for (int richtungAuf = 1; richtungAuf >= 0; --richtungAuf) {
            for (int w = ak.Wert; w >= 0 && w <= 8; w += richtungAuf ? 1 : -1) {
                const int idx = KartenIndex(ak.Farbe, w);
                if (!Halter(S, idx)) continue;
                if (H.Zaehler[Sitz][idx] != HProben) break;
                const int c = Nummer(S.Platz[idx]);
                if (c < 0 || z(c).Beste <= 0 || z(c).StichSieger[Partner] != partnerZahl) continue;
                if (partnerHat) {
                    if ((w == As && obeKommt) || (w == Wert6 && undeKommt)) {
                        pick = c;
                        continue;
                    }
                    if (w == Koenig && obeKommt && S.GespieltVon[KartenIndex(ak.Farbe, As)] == Sitz) continue;
                    if (w == Wert7 && !obeKommt && undeKommt &&
                        S.GespieltVon[KartenIndex(ak.Farbe, Wert6)] == Sitz)
                        continue;
                }
                const std::int32_t pw = Karte(c).Punktwert;
                if (richtungAuf ? pw > best : pw >= best) {
                    best = pw;
                    pick = c;
                }
            }
        }
        antwort = pick;
    }
    return antwort;
}

}  // namespace

int CoiffeurKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, byte modus,
                         TCoiffeurKartenLage& lage, std::int32_t* bewertung) {
    TSpielSituation S = situation;
    if (modus == DreiMalDrei) DreiMalDreiBlockSetzen(S, regeln, lage);
    TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return 0;
    if (bewertung) *bewertung = 0;
    // A single legal card needs no choice and takes nothing from the generator.
    if (legal.Anzahl == 1) return legal.Karten[0];
    const TCoiffeurRunde r = CoiffeurRundeFuer(regeln, modus, lage.Modi);
    int antwort = legal.Karten[Random(legal.Anzahl)];
    try {
        if (const int zug = Regelzug(S, modus, lage, legal)) return zug;
        // Every trick left is sure: no sampling.
        if (modus == Riesenslalom) {
            const TKartenListe rest =
                RiesenslalomRest(S, lage.Modi.RiesenWechsel >= 1 ? lage.Modi.RiesenWechsel : 5);
            TKartenListe l{};
            l.Anzahl = 0;
            for (int i = 0; i < rest.Anzahl; ++i)
                if (IstIn(legal, rest.Karten[i])) KarteZuListe(l, rest.Karten[i]);
            if (l.Anzahl > 0) return l.Karten[Random(l.Anzahl)];
        }
        if (modus == Tutti && S.KartenGespielt % 4 == 0 && AnzahlBoeckeTutti(S) == 10 - S.StichNr) {
            bool eng = false;
            const TKartenListe l = AnspielFilter(S, r, legal, eng);
            int rang = 99;
            const auto rangVon = [&](int slot) {
                const byte w = S.Hand[S.AmZug][slot].Wert;
                return static_cast<int>(std::find(kTrumpfReihenfolge.begin(), kTrumpfReihenfolge.end(), w) -
                                        kTrumpfReihenfolge.begin());
            };
            for (int i = 0; i < l.Anzahl; ++i) rang = std::min(rang, rangVon(l.Karten[i]));
            TKartenListe oben{};
            oben.Anzahl = 0;
            for (int i = 0; i < l.Anzahl; ++i)
                if (rangVon(l.Karten[i]) == rang) KarteZuListe(oben, l.Karten[i]);
            if (oben.Anzahl > 0) return GueltigeKarteWaehlen(legal, oben.Karten[Random(oben.Anzahl)]);
        }
        const TKartenListe kand = modus == DreiMalDrei ? DreiMalDreiErsteKarte(S, legal) : legal;
        TRahmen f(S, regeln, modus, lage, kand);
        f.Rechnen();
        if (f.Alle().empty()) return GueltigeKarteWaehlen(legal, antwort);
        int c;
        switch (modus) {
            case TMisere:
                c = f.WahlMisere();
                break;
            case Tutti:
                c = f.WahlTutti();
                break;
            case Riesenslalom:
                c = f.WahlRiesenslalom();
                break;
            case DreiMalDrei:
                c = f.WahlDreiMalDrei();
                break;
            default:
                c = f.WahlAllgemein();
                break;
        }
        antwort = f.Slot(c);
        if (bewertung) *bewertung = static_cast<std::int32_t>(f.z(c).Diff);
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
