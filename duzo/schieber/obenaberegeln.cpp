#include "duzo/schieber/obenaberegeln.h"

#include <algorithm>
#include <exception>

#include "duzo/engine/kartespielen.h"
#include "duzo/schieber/ausspielen.h"
#include "duzo/schieber/meisterkarten.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/zufallsausspiel.h"

namespace duzo::schieber {

namespace {

int Farbe(const TSpielSituation& s, int slot) {
    return ZugKarte(s, slot).Farbe;
}

// The seat has played the card of the suit with the given rank.
bool SelbstGespielt(const TSpielSituation& s, int sitz, int farbe, int wert) {
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = s.Hand[sitz][slot];
        if (k.Gespielt && k.Farbe == farbe && k.Wert == wert) return true;
    }
    return false;
}

}  // namespace

bool RestAbspielen(TSpielSituation& s, const TRegeln& regeln, bool unten) {
    const int a = s.AmZug;
    if (!SitzFuehrt(s) || !IstSitz(a) || s.KartenGespielt >= 36) return false;
    int slots[9] = {}, sicher = 0;
    for (int f = 0; f < 4; ++f) {
        ProKarte<byte> besitzer = s.Besitzer;
        for (int i = 0; i < 9; ++i) {
            const int w = unten ? i : 8 - i;
            const int b = besitzer[KartenIndex(f, w)];
            if (b == 0) continue;
            if (b != a) break;
            slots[sicher++] = s.Platz[KartenIndex(f, w)];
            // Every other seat holding the suit follows with its weakest card.
            for (int x = 1; x <= 4; ++x) {
                if (x == a) continue;
                for (int j = 8; j > i; --j) {
                    const int index = KartenIndex(f, unten ? j : 8 - j);
                    if (besitzer[index] == x) {
                        besitzer[index] = 0;
                        break;
                    }
                }
            }
        }
    }
    if (sicher != 10 - s.StichNr) return false;
    for (int k = 0; k < sicher && s.AmZug == a && s.KartenGespielt < 36; ++k) {
        if (!KarteSpielenTrumpfspiel(s, regeln, slots[k])) return false;
        while (s.KartenGespielt % 4 != 0) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
            if (l.Anzahl == 0 || !KarteSpielenTrumpfspiel(s, regeln, l.Karten[0])) return false;
        }
    }
    return s.KartenGespielt >= 36;
}

int PaarVergleich(const TErgebnisTabelle& chance, int a, int b, int n) {
    int r = 0;
    for (int i = 1; i <= n; ++i) r += chance(a, i) >= chance(b, i);
    return r;
}

bool GegnerFarbenMeiden(const TSpielSituation& s, const TKartenListe& l,
                        const Feld<TKandidatenWerte, 1, 9>& w, const TErgebnisTabelle& chance, int n,
                        bool exakt, int& v) {
    const int ich = s.AmZug;
    if (!IstSitz(ich) || !IstSlot(v) || !SitzFuehrt(s) || s.KartenGespielt <= 3 || exakt ||
        w[v].StichTeam >= 2 * n / 3)
        return false;
    bool gegnerFarbe[4] = {};
    const int bis = std::min(static_cast<int>(s.StichNr) - 1, 5);
    for (int t = 1; t <= bis; ++t) {
        const int a = s.Stiche[t].Ausspieler;
        if (!IstSitz(a) || TeamVonSpieler(a) == TeamVonSpieler(ich)) continue;
        const int f = s.Stiche[t].Karten[a].Farbe;
        if (IstFarbe(f)) gegnerFarbe[f] = true;
    }
    const TKartenListe k = ListeFiltern(l, [&](int c) { return !gegnerFarbe[ZugKarte(s, c).Farbe]; });
    if (k.Anzahl == 0 || k.Anzahl == l.Anzahl) return false;
    bool ersetzt = false;
    int besteChance = -1, bestePunkte = 0;
    for (int i = 0; i < k.Anzahl; ++i) {
        const int g = k.Karten[i];
        const bool besser = w[g].SiegChance > besteChance ||
                            (w[g].SiegChance == besteChance && w[g].EigenePunkte > bestePunkte);
        if (besser && PaarVergleich(chance, g, v, n) >= n / 4) {
            besteChance = w[g].SiegChance;
            bestePunkte = w[g].EigenePunkte;
            v = g;
            ersetzt = true;
        }
    }
    return ersetzt;
}

bool AlleFarbenGedeckt(const TSpielSituation& s, bool unten) {
    const int p = s.AmZug;
    if (!IstSitz(p)) return false;
    const int spitze = unten ? Wert6 : As, zweite = unten ? Wert7 : Koenig, dritte = unten ? Wert8 : Dame;
    auto hat = [&](int f, int w) {
        return SlotVon(s, p, f, w) != 0 && !s.Hand[p][SlotVon(s, p, f, w)].Gespielt;
    };
    for (int f = 0; f < 4; ++f)
        if (!hat(f, spitze) && !(hat(f, zweite) && hat(f, dritte))) return false;
    return true;
}

bool SerieNachSchieben(const TSpielSituation& s) {
    const int p = s.AmZug;
    if (s.Vorhand != 0 || !IstSitz(p) || s.StichNr < 2 || s.Stiche[1].Ausspieler != p) return false;
    for (int t = 1; t < s.StichNr && t <= 9; ++t)
        if (s.Stiche[t].Gewinner != p) return false;
    return true;
}

int BestenKandidatenWaehlen(const TObenabeWahl& w, const TKartenListe& eingabe, bool unten) {
    const int n = w.N;
    const auto& W = w.Werte;
    const TVergleich& M = w.Vergleich;
    TKartenListe l = eingabe;
    // Own sure tricks first, when they beat every unsure candidate sample by sample.
    const TKartenListe sicher = ListeFiltern(l, [&](int c) { return W[c].StichSelbst == n; });
    if (sicher.Anzahl > 0) {
        const TKartenListe r = ListeFiltern(sicher, [&](int g) {
            for (int i = 0; i < l.Anzahl; ++i) {
                const int b = l.Karten[i];
                if (W[b].StichSelbst >= n) continue;
                if (M[g][b] < M[b][g] || (M[g][b] == 0 && M[b][g] == 0)) return false;
            }
            return true;
        });
        if (r.Anzahl > 0 && r.Anzahl < l.Anzahl) l = r;
    }
    int v = BesterKandidat(w.S, l, W, n);
    if (unten || !v || W[v].SiegChance >= 1000) return v;
    // No sure match win: the points decide.
    v = 0;
    for (int i = 0; i < l.Anzahl; ++i) {
        const int c = l.Karten[i];
        if (!v) {
            v = c;
            continue;
        }
        const TKandidatenWerte &g = W[c], &b = W[v];
        bool besser = g.EigenePunkte > b.EigenePunkte;
        if (g.EigenePunkte == b.EigenePunkte) {
            besser = g.SiegChance > b.SiegChance;
            if (g.SiegChance == b.SiegChance) {
                besser = g.NaechsterPunkte < b.NaechsterPunkte;
                if (g.NaechsterPunkte == b.NaechsterPunkte) besser = g.StichTeam == n && b.StichTeam != n;
            }
        }
        if (besser) v = c;
    }
    return v;
}

TObenabeAuswahl TObenabeRegeln::Waehlen(const TObenabeWahl& w, TTrumpfspielErgebnis& e) {
    const TSpielSituation& S = w.S;
    const auto& W = w.Werte;
    TVergleich& M = w.Vergleich;
    const int n = w.N;
    const bool unten = S.Trumpf == undenufe;
    const bool wahl = !w.Bewertung;
    const bool fuehrt = SitzFuehrt(S);
    const int ich = S.AmZug, partner = PartnerSitz(ich);
    const int spitze = unten ? Wert6 : As;
    TObenabeAuswahl r;
    for (auto& zeile : M)
        for (auto& x : zeile) x = 0;
    TKartenListe L = ListeFiltern(w.Kandidaten, [&](int c) { return W[c].Stichproben > 0; });
    if (L.Anzahl == 0) return r;
    auto eng = [&](const TKartenListe& k) {
        if (k.Anzahl > 0 && k.Anzahl < L.Anzahl) L = k;
    };
    auto nurIch = [&](int c) { return NurIchHabeFarbe(ich, Farbe(S, c), S); };
    // The card chosen last by the statistics; its averages are what the choice reports.
    int statistik = 0;

    // Suits no other seat can follow are cashed first, unless every card makes the same points.
    if (wahl && fuehrt && !w.AlleGleich && !w.Exakt) L = OderEingabe(ListeFiltern(L, nurIch), L);

    // Ties broken by random deals. Undenufe keeps the cards that always take the trick; obenabe,
    // when the first card left gives the trick away, keeps the cheap ones.
    auto zufallsSpiel = [&] {
        L = SchieberRandomPlay(S, L, regeln_, wissen_, kontext_);
        if (unten) {
            eng(ListeFiltern(L, [&](int c) { return W[c].StichSelbst == n; }));
        } else if (L.Anzahl > 0 && W[L.Karten[0]].StichTeam == 0) {
            TKartenListe billig = ListeFiltern(L, [&](int c) { return ZugKarte(S, c).Punktwert < 10; });
            if (billig.Anzahl == 0)
                billig = ListeFiltern(L, [&](int c) { return ZugKarte(S, c).Punktwert <= 10; });
            L = OderEingabe(billig, L);
        }
    };
    if (unten && wahl && w.AlleGleich && L.Anzahl > 0) zufallsSpiel();

    if (wahl && L.Anzahl > 1) {
        eng(ListeFiltern(L, [&](int c) { return W[c].MatchGewonnen == n; }));
        eng(ListeFiltern(L, [&](int c) {
            for (int i = 1; i <= n; ++i)
                if (w.Chance(c, i) != 1000) return false;
            return true;
        }));
    }

    if (!unten && wahl && w.AlleGleich && L.Anzahl > 0) {
        try {
            zufallsSpiel();
        } catch (const std::exception&) {
            regeln_.Umg().FehlerLoggen("swobe");
        }
    }

    if (S.KartenGespielt <= 16 && L.Anzahl >= 3) L = KandidatenVergleichen(w.Chance, M, L, n);

    // After a push the partner wants a sure first trick led.
    if (wahl && w.BockNachSchieben && S.Vorhand == 0 && S.KartenGespielt == 0) {
        L = OderEingabe(ListeFiltern(L, [&](int c) { return W[c].StichTeam == n; }), L);
        if (L.Anzahl == 1) {
            r.Karte = L.Karten[0];
            r.Endliste = L;
            return r;
        }
    }

    // The choice; the top card of a suit surely with the opponents in trick 2, and the suits only
    // the seat holds when the partner has no sure top card, send it back.
    int v = 0;
    bool stich2 = false, nurIchEng = false;
    for (;;) {
        v = BestenKandidatenWaehlen(w, L, unten);
        statistik = v;
        if (!IstSlot(v)) break;
        if (wahl && !stich2 && S.KartenGespielt == 4) {
            stich2 = true;
            const int f = Farbe(S, v);
            const int top = SpitzenWert(S, f, !unten);
            const int g1 = NaechsterSpieler(ich), g2 = PartnerSitz(g1);
            if (top >= 0) {
                const int index = KartenIndex(f, top);
                if (w.Haeufigkeit.Anzahl[g1][index] + w.Haeufigkeit.Anzahl[g2][index] == n) {
                    const TKartenListe k =
                        ListeFiltern(L, [&](int c) { return Farbe(S, c) != f && M[c][v] > 0; });
                    if (k.Anzahl > 0 && k.Anzahl < L.Anzahl) {
                        L = k;
                        continue;
                    }
                }
            }
        }
        if (!wahl || !fuehrt || nurIchEng) break;
        bool partnerBock = false;
        for (int f = 0; f < 4 && !partnerBock; ++f) {
            const int top = SpitzenWert(S, f, !unten);
            partnerBock = top >= 0 && w.Haeufigkeit.Anzahl[partner][KartenIndex(f, top)] == n;
        }
        if (partnerBock) break;
        nurIchEng = true;
        const TKartenListe k = ListeFiltern(L, nurIch);
        if (k.Anzahl > 0 && k.Anzahl < L.Anzahl) {
            dienste_.DenkTextPuffern(
                "Ich kenne keinen 100%igen Bock beim Partner.\r\nIch spiele Farben, welche nur ich besitze "
                "weiter.",
                w.Puffer);
            L = k;
            if (!InListe(L, v)) continue;
        }
        break;
    }
    r.Endliste = L;
    if (!IstSlot(v)) return r;

    // After a pushed run of tricks the seat does not lead on in a suit whose top it has played.
    if (SerieNachSchieben(S) && W[v].StichTeam < n && SelbstGespielt(S, ich, Farbe(S, v), spitze)) {
        const TKartenListe k = ListeFiltern(L, [&](int c) {
            const int f = Farbe(S, c);
            return !SelbstGespielt(S, ich, f, spitze) && !S.Blank[partner][f] && M[c][v] > 0;
        });
        if (k.Anzahl > 0) statistik = v = BestenKandidatenWaehlen(w, k, unten);
    }

    // A card that never wins the trick for the team gives the cheapest of its equals.
    if (W[v].StichTeam == 0 && ZugKarte(S, v).Punktwert > 0) {
        try {
            TKartenListe gleich{};
            GleichwertigeKarten(v, S, 4, gleich);
            int beste = v;
            for (int i = 0; i < gleich.Anzahl; ++i)
                if (ZugKarte(S, gleich.Karten[i]).Punktwert < ZugKarte(S, beste).Punktwert)
                    beste = gleich.Karten[i];
            v = beste;
        } catch (const std::exception&) {
            regeln_.Umg().FehlerLoggen(unten ? "swUnde 1" : "swObe 1");
        }
    }

    // The round's first card when the Vorhand made the mode and not every suit is covered: a card
    // that surely takes the trick itself.
    if (S.KartenGespielt == 0 && S.Vorhand != 0 && !AlleFarbenGedeckt(S, unten) && W[v].StichSelbst < n) {
        const TKartenListe k = ListeFiltern(L, [&](int c) { return W[c].StichSelbst == n; });
        const int alt = v;
        for (int i = 0; i < k.Anzahl; ++i)
            if (M[k.Karten[i]][alt] > 0) v = k.Karten[i];
    }

    // Leading: a sure trick in a suit the partner cannot follow.
    if (fuehrt && W[v].StichSelbst < n) {
        const TKartenListe k =
            ListeFiltern(L, [&](int c) { return W[c].StichSelbst == n && S.Blank[partner][Farbe(S, c)]; });
        if (k.Anzahl > 0 && (unten || k.Anzahl < L.Anzahl)) {
            const int alt = v;
            for (int i = 0; i < k.Anzahl; ++i)
                if (M[k.Karten[i]][alt] > 0) v = k.Karten[i];
            if (!unten) {
                r.Karte = v;
                return r;
            }
        }
    }

    // A trick sure for the team gets the dearest of the card's equals that take it alike.
    if (W[v].StichTeam == n) {
        TKartenListe gleich{};
        GleichwertigeKarten(v, S, 4, gleich);
        int beste = v;
        for (int i = 0; i < gleich.Anzahl; ++i) {
            const int g = gleich.Karten[i];
            if (W[g].StichSelbst == W[v].StichSelbst &&
                ZugKarte(S, g).Punktwert > ZugKarte(S, beste).Punktwert)
                beste = g;
        }
        v = beste;
    }

    // Obenabe, leading: rather a card the partner surely takes than one nobody of the team does.
    if (!unten && wahl && fuehrt && !w.Exakt && W[v].StichTeam < n) {
        int beste = 0;
        for (int i = 0; i < L.Anzahl; ++i) {
            const int g = L.Karten[i];
            if (W[g].StichTeam != n || W[g].StichSelbst == n || M[g][v] < n / 3) continue;
            if (!beste || W[g].EigenePunkte > W[beste].EigenePunkte) beste = g;
        }
        if (beste) v = beste;
    }

    // Leading with a doubtful card: keep off the suits the opponents have led.
    if (GegnerFarbenMeiden(S, L, W, w.Chance, n, w.Exakt, v)) statistik = v;

    // Shown cards: the dearest of the equals on a sure team trick, the cheapest on a lost one.
    if (wahl) {
        const TKarte& k = ZugKarte(S, v);
        int g = 0;
        if (W[v].StichTeam == n) {
            g = gibwertvollste(S, v);
            if (IstSlot(g) && (g == v || ZugKarte(S, g).Gezeigt != k.Gezeigt || W[g].StichTeam != n)) g = 0;
        } else if (W[v].StichTeam == 0 && k.Gezeigt) {
            g = gibwertloseste(S, v);
            if (IstSlot(g) && (g == v || !ZugKarte(S, g).Gezeigt || W[g].StichTeam != 0)) g = 0;
        }
        if (IstSlot(g)) statistik = v = g;
    }

    r.Karte = v;
    if (IstSlot(statistik)) {
        ErgebnisEintragen(ich, W[statistik].SiegChance, W[statistik].EigenePunkte,
                          W[statistik].NaechsterPunkte, e.ChanceProSitz, e.PunkteProSitz);
        r.Statistik = true;
    }
    return r;
}

}  // namespace duzo::schieber
