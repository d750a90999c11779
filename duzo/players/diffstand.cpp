/*
 * Values how a Differenzler round can end and searches for lines that end well. A finished copy is
 * reduced to a TDiffEnde, NeueSummen adds its misses to the match totals, DiffMasse turns these
 * into one seat's standing, and the late search ranks moves by keys built from that. A separate
 * play-out aims at the announced points alone, and a sampler picks deals that fit the
 * announcements. The caller's position is never changed, but the generator Random and the
 * TDiffGedaechtnis carry state between calls.
 */
#include "duzo/players/diffstand.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "duzo/engine/zufall.h"
#include "duzo/players/diffhilfe.h"

namespace duzo::players {

using namespace diff;

TDiffEnde EndeVon(const TSpielSituation& w) {
    TDiffEnde e{w.Punkte, w.StichZahl, {}};
    for (int t = 1; t <= 9; ++t) e.Gewinner[t] = t < w.StichNr ? w.Stiche[t].Gewinner : 0;
    return e;
}

ProSitz<std::int32_t> NeueSummen(const TDiffLage& lage, const TDiffEnde& ende) {
    ProSitz<std::int32_t> n{};
    // A total of 20 with 47 points on an announcement of 40 becomes 27; an exact hit with a trick
    // under Genau makes it 10.
    for (int s = 1; s <= 4; ++s)
        n[s] = lage.DiffSummen[s] + RundenWert(ende.Punkte[s], lage.Ansagen[s], ende.Stiche[s], lage.Genau);
    return n;
}

// Lower totals are better. For n = 10, 4, 7, 15 and m = 1, seats 2 and 3 are ahead and add 2 to
// Rang and 6 + 3 to Rueckstand; seat 4 sets Abstand to 5, Vorsprung is -6 and Spitze 6. A tied
// seat counts as not ahead and gives Abstand 0. Abstand has a meaning only once MitAbstand is set.
TDiffMasse DiffMasse(const ProSitz<std::int32_t>& n, int m) {
    TDiffMasse x;
    x.Eigen = n[m];
    std::int32_t kleinste = 1 << 30;
    for (int s = 1; s <= 4; ++s) {
        if (s == m) continue;
        kleinste = std::min(kleinste, n[s]);
        if (n[s] < n[m]) {
            ++x.Rang;
            x.Rueckstand += n[m] - n[s];
        } else if (!x.MitAbstand || n[s] - n[m] < x.Abstand) {
            x.Abstand = n[s] - n[m];
            x.MitAbstand = true;
        }
    }
    x.Vorsprung = kleinste - n[m];
    x.Spitze = n[m] - kleinste;
    return x;
}

// The least total miss the points still allow, whatever the cards. Points above an announcement
// are lost for good, the remaining ones fill the gaps in seat order, and the excess on either side
// counts. With 50, 30, 20, 0 taken and 40, 60, 30, 20 announced, 57 remain: 10 are over, gaps of
// 30 and 10 leave 17, the gap of 20 stays 3 short, so the result is 13.
std::int32_t MinimaleAbweichung(const ProSitz<std::int32_t>& punkte, const ProSitz<std::int32_t>& ansagen) {
    std::int32_t rest = 157 - punkte[1] - punkte[2] - punkte[3] - punkte[4];
    std::int32_t offen = 0, ueber = 0;
    for (int s = 1; s <= 4; ++s) {
        const std::int32_t d = ansagen[s] - punkte[s];
        if (d > 0) {
            if (d >= rest) {
                offen += d - rest;
                rest = 0;
            } else {
                rest -= d;
            }
        } else {
            ueber -= d;
        }
    }
    return ueber + rest + offen;
}

namespace {

// The sampler's play-out: a seat that has its points and follows keeps below the trick.
std::int32_t EinfacheAbweichung(TSpielSituation w, const TRegeln& r, const TDiffLage& lage) {
    while (w.KartenGespielt < 36) {
        TKartenListe l = Legal(w, r);
        if (l.Anzahl > 1 && StichOffen(w) && w.Punkte[w.AmZug] >= lage.Ansagen[w.AmZug])
            l = Filtern(l, [&](int k) { return Unter(w, k); });
        Spielen(w, r, ZufallAus(l));
    }
    std::int32_t d = 0;
    for (int s = 1; s <= 4; ++s) d += std::abs(lage.Ansagen[s] - w.Punkte[s]);
    return d;
}

}  // namespace

TSpielSituation PlausibleVerteilung(TComputerWissen& wissen, const TSpielSituation& real, const TRegeln& r,
                                    const TDiffLage& lage, TDiffGedaechtnis& g,
                                    const TWissenKontext& kontext) {
    TSpielSituation beste{}, zweite{};
    std::int32_t besteAbw = -1, zweiteAbw = -1;
    const std::int32_t ziel = MinimaleAbweichung(real.Punkte, lage.Ansagen);
    // Each deal is rated by a single random play-out. The runner-up is a displaced best or a later
    // tie: misses of 30, 24, 24 leave the second deal best and the third behind it.
    for (int k = 0; k < 100; ++k) {
        TSpielSituation deal;
        wissen.WissenVerfeinern(deal, 0, r, kontext);
        const std::int32_t abw = EinfacheAbweichung(deal, r, lage);
        if (besteAbw < 0 || abw < besteAbw) {
            zweite = beste;
            zweiteAbw = besteAbw;
            beste = deal;
            besteAbw = abw;
        } else if (abw == besteAbw) {
            zweite = deal;
            zweiteAbw = abw;
        }
        if (besteAbw == ziel && zweiteAbw == ziel) break;
    }
    // The runner-up of the previous call competes with its stored miss, without a new play-out.
    if (g.ReserveAbweichung >= 0) {
        if (g.ReserveAbweichung < besteAbw) {
            zweite = beste;
            zweiteAbw = besteAbw;
            beste = g.Reserve;
            besteAbw = g.ReserveAbweichung;
        } else if (zweiteAbw < 0 || g.ReserveAbweichung < zweiteAbw) {
            zweite = g.Reserve;
            zweiteAbw = g.ReserveAbweichung;
        }
    }
    g.Reserve = zweite;
    g.ReserveAbweichung = zweiteAbw;
    return beste;
}

TKartenListe KartenFuerStichgewinner(int sitz, const TSpielSituation& situation, const TRegeln& r,
                                     const TKartenListe& liste) {
    TKartenListe n{};
    // Taken before the card is played, because finishing the trick moves StichNr on. Each card
    // gets just one random completion, so it may pass in one call and fail in the next.
    const int stich = situation.StichNr;
    for (int i = 0; i < liste.Anzahl; ++i) {
        TSpielSituation w = situation;
        Spielen(w, r, liste.Karten[i]);
        StichZufaelligFertig(w, r);
        if (stich >= 1 && stich <= 9 && w.Stiche[stich].Gewinner == sitz)
            n.Karten[n.Anzahl++] = liste.Karten[i];
    }
    return n.Anzahl > 0 ? n : liste;
}

namespace {

// Called from 32 cards on, when each hand holds one card and the first legal card is the only one.
void ErsteKartenFertig(TSpielSituation& w, const TRegeln& r) {
    while (w.KartenGespielt < 36) Spielen(w, r, Legal(w, r).Karten[0]);
}

std::int32_t Defizite(const TSpielSituation& w, const TDiffLage& lage, int ohne) {
    std::int32_t d = 0;
    for (int s = 1; s <= 4; ++s)
        if (s != ohne) d += std::max(0, lage.Ansagen[s] - w.Punkte[s]);
    return d;
}

}  // namespace

// The seat sitz tries every legal card and recurses, while each other seat draws one card from a
// list narrowed by simple rules and the loop goes on in the same copy. The tree therefore branches
// only at sitz's turns, and each branch sees one random line of the others.
TDiffEnde RestRundeAnsageSpielen(bool flag, int sitz, const TSpielSituation& situation, const TRegeln& r,
                                 const TDiffLage& lage) {
    TSpielSituation w = situation;
    const std::int32_t ansage = lage.Ansagen[sitz];
    for (;;) {
        if (w.KartenGespielt >= 32) {
            ErsteKartenFertig(w, r);
            return EndeVon(w);
        }
        const TKartenListe l = Legal(w, r);
        if (w.AmZug == sitz) {
            TDiffEnde liste[9];
            int n = 0;
            std::int32_t beste = 1 << 30, bestePunkte = 0;
            for (int i = 0; i < l.Anzahl; ++i) {
                TSpielSituation k = w;
                Spielen(k, r, l.Karten[i]);
                const TDiffEnde e = RestRundeAnsageSpielen(flag, sitz, k, r, lage);
                const std::int32_t d = std::abs(e.Punkte[sitz] - ansage);
                if (d < beste ||
                    (d == beste && (flag ? e.Punkte[sitz] > bestePunkte : e.Punkte[sitz] < bestePunkte))) {
                    beste = d;
                    bestePunkte = e.Punkte[sitz];
                    n = 0;
                }
                if (d == beste) liste[n++] = e;
            }
            return liste[n == 1 ? 0 : Random(n)];
        }
        TKartenListe wahl = l;
        if (l.Anzahl > 1) {
            const int p = w.AmZug;
            const bool fuehrt = !StichOffen(w);
            const bool erreicht = w.Punkte[p] >= lage.Ansagen[p];
            if (!fuehrt && erreicht) {
                wahl = Filtern(l, [&](int k) { return Unter(w, k); });
            } else if (!fuehrt && (!flag || Random(3) == 0) && Rest(w) - ansage > Defizite(w, lage, sitz)) {
                // Reached when the points still out, less sitz's whole announcement, exceed what
                // the others lack, say 80 - 30 = 50 against 42. The seat then ducks with its
                // dearest card below the trick. If none is below, m stays -1 and Filtern hands
                // back the full list.
                std::int32_t m = -1;
                for (int i = 0; i < l.Anzahl; ++i)
                    if (Unter(w, l.Karten[i])) m = std::max(m, Karte(w, l.Karten[i]).Punktwert);
                wahl = Filtern(l, [&](int k) { return Unter(w, k) && Karte(w, k).Punktwert == m; });
            } else if (fuehrt && erreicht && !flag) {
                wahl = KartenFuerStichgewinner(sitz, w, r, l);
            }
        }
        Spielen(w, r, ZufallAus(wahl));
    }
}

// ---------------------------------------------------------------------------- late searches

namespace {

// Fixed for a whole search and shared by its recursion; RealGespielt and RealStich do not follow
// the cards played in it. R and Lage are references, so the caller's objects must outlive it.
struct TSuche {
    TEndspielArt Art;
    const TRegeln& R;
    int Eigen;
    std::int32_t Deal;
    const TDiffLage& Lage;
    std::int32_t RealGespielt, RealStich;
    bool LetzteRunde;
};

constexpr int kKeine = 1 << 29;

// The keys of a continuation for the mover, smaller first; kKeine ends the list.
void Schluessel(const TSuche& s, const TSpielSituation& nach, int vorStich, int mover, int punktwert,
                const TDiffEnde& e, std::array<std::int32_t, 12>& k) {
    // Values the mover wants large enter negated. The longest list, Taktik2 for another seat on
    // deal 3, has nine keys plus the end mark, which fits the twelve places.
    const ProSitz<std::int32_t> n = NeueSummen(s.Lage, e);
    const TDiffMasse m = DiffMasse(n, mover);
    const std::int32_t abstand = m.MitAbstand ? m.Abstand : 0;
    const bool eigen = mover == s.Eigen;
    const bool ungerade = s.Deal % 2 == 1;
    int i = 0;
    const auto add = [&](std::int32_t v) { k[static_cast<std::size_t>(i++)] = v; };
    switch (s.Art) {
        case TEndspielArt::Taktik1:
            if (s.LetzteRunde) {
                for (std::int32_t v : {m.Rang, m.Rueckstand, -abstand, m.Spitze, m.Eigen}) add(v);
            } else {
                // The bound is worked out only after a finished trick. The cards of one mover
                // either all finish it or none does, so a 0 set here is never weighed against a
                // real bound.
                std::int32_t schranke = 0;
                if (!StichOffen(nach)) {
                    schranke = MinimaleAbweichung(nach.Punkte, s.Lage.Ansagen);
                    for (int j = 1; j <= 4; ++j)
                        if (j != mover && s.Lage.Genau && nach.Punkte[j] == s.Lage.Ansagen[j] &&
                            nach.StichZahl[j] > 0)
                            schranke -= 10;
                }
                if (s.Deal % 2 == 0) add(m.Spitze);
                for (std::int32_t v : {m.Rueckstand, -schranke, m.Rang, -abstand, m.Spitze, m.Eigen}) add(v);
            }
            break;
        case TEndspielArt::Taktik2:
            // Up to deal 5 the other seats try first of all to drive up the searching seat's
            // total, a pessimistic test of its card; later they put their own standing first.
            if (s.Deal <= 5 && !eigen) add(-n[s.Eigen]);
            if (s.LetzteRunde && s.RealGespielt >= 28) {
                for (std::int32_t v : {m.Rang, m.Eigen, m.Spitze, m.Rueckstand, -abstand}) add(v);
            } else if (!eigen && ungerade) {
                if (vorStich == s.RealStich) {
                    for (std::int32_t v : {m.Eigen, -n[s.Eigen], m.Rang, m.Spitze}) add(v);
                } else {
                    for (std::int32_t v : {m.Eigen, m.Rang, m.Spitze}) add(v);
                    if (s.Deal % 4 != 1) add(-punktwert);
                    for (std::int32_t v : {-n[s.Eigen], m.Rueckstand, m.Eigen, -abstand}) add(v);
                }
            } else if (s.RealGespielt < 27) {
                for (std::int32_t v : {m.Eigen, m.Spitze, m.Rueckstand, m.Rang, -abstand}) add(v);
            } else {
                for (std::int32_t v : {m.Rang, m.Spitze, m.Eigen, m.Rueckstand, m.Rang, -abstand}) add(v);
            }
            break;
        case TEndspielArt::Alt:
            if (s.Deal <= 3 && !eigen) add(-n[s.Eigen]);
            if (s.LetzteRunde) {
                for (std::int32_t v : {m.Rang, m.Eigen, m.Spitze, m.Rueckstand, -abstand}) add(v);
            } else if (eigen || !ungerade) {
                for (std::int32_t v : {m.Eigen, m.Spitze, m.Rueckstand, m.Rang, -abstand}) add(v);
            } else {
                for (std::int32_t v :
                     {m.Rang, m.Spitze, -punktwert, -n[s.Eigen], m.Rueckstand, m.Eigen, -abstand})
                    add(v);
            }
            break;
    }
    k[static_cast<std::size_t>(i)] = kKeine;
}

// -1 a better, 1 worse, 0 equal.
int KeyVergleich(const std::array<std::int32_t, 12>& a, const std::array<std::int32_t, 12>& b) {
    // Testing a alone for the end is enough: the choice of list depends on the search, the mover
    // and the trick, not on the card, so keys compared at one node have equal length.
    for (std::size_t i = 0; i < a.size() && a[i] != kKeine; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Each mover takes the end that is best by its own keys, so no branch can be cut off and the whole
// remaining tree is walked; this is affordable only late in a round. Forced cards are played in
// the loop without recursion.
TDiffEnde Suchen(const TSuche& s, const TSpielSituation& situation) {
    TSpielSituation w = situation;
    for (;;) {
        if (w.KartenGespielt >= 36) return EndeVon(w);
        if (w.KartenGespielt >= 32) {
            ErsteKartenFertig(w, s.R);
            return EndeVon(w);
        }
        const TKartenListe l = Legal(w, s.R);
        if (l.Anzahl == 1) {
            Spielen(w, s.R, l.Karten[0]);
            continue;
        }
        const int mover = w.AmZug;
        TDiffEnde beste{};
        std::array<std::int32_t, 12> besteK{};
        bool gefunden = false;
        for (int i = 0; i < l.Anzahl; ++i) {
            TSpielSituation k = w;
            const int punktwert = Karte(w, l.Karten[i]).Punktwert;
            Spielen(k, s.R, l.Karten[i]);
            const TDiffEnde e = Suchen(s, k);
            std::array<std::int32_t, 12> key{};
            Schluessel(s, k, w.StichNr, mover, punktwert, e, key);
            const int v = gefunden ? KeyVergleich(key, besteK) : -1;
            // Only Taktik1 draws on a tie, the other kinds keep the first card. Of three equal
            // cards the last comes out with chance 1/2 and the first two with 1/4 each.
            const bool muenze = v == 0 && s.Art == TEndspielArt::Taktik1 && Random(2) == 0;
            if (v < 0 || muenze) {
                beste = e;
                besteK = key;
                gefunden = true;
            }
        }
        return beste;
    }
}

}  // namespace

TDiffEnde EndspielSuchen(TEndspielArt art, const TSpielSituation& situation, const TRegeln& regeln, int eigen,
                         std::int32_t deal, const TDiffLage& lage, std::int32_t realGespielt,
                         std::int32_t realStich) {
    // The deal number is passed on because its size and parity select the key lists, so a run over
    // many deals meets differently minded opponents. With 8 rounds per match the last flag holds
    // from round 8 on.
    const TSuche s{art,  regeln,       eigen,     deal,
                   lage, realGespielt, realStich, lage.Runde >= lage.RundenProSpiel};
    return Suchen(s, situation);
}

}  // namespace duzo::players
