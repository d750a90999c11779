/*
 * Picks a card in team play by sampling the hidden hands and playing every legal card out on the
 * same sampled deal. Early in the round a partly random play-out finishes the deal; from the 25th
 * card on a search takes over. Both end in projected totals, which are summed per card and turned
 * into a sortable key. Equal keys pass through tie-breaks on the live trick and the card's value,
 * then through a second, smaller sample. Trials run on copies, because laying a card changes the
 * record it is given.
 */
#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/misere.h"
#include "duzo/players/misereablauf.h"

namespace duzo::players {

namespace {

using namespace misere;

// Two seats on in a ring that starts at 1: 1 gives 3, 2 gives 4, 3 gives 1 and 4 gives 2.
int Partner(int s) {
    return (s + 1) % 4 + 1;
}

// The team lead of seat f over the next seat's team in a projected end (lower is better for f).
std::int64_t Differenz(const TWerte& t, int f) {
    // Projected totals hold the team's sum in both of its seats, so one seat per side is enough;
    // adding the partner would count a team twice.
    return std::int64_t{t[f]} - t[NaechsterSpieler(f)];
}

// A random play-out in which a trump-fixing discard is the team's choice.
void TeamZufallsAusspielen(TSpielSituation& w, const TRegeln& r) {
    // TeamTrumpfWahl hands the legal cards back unchanged unless the card would fix the trump, so
    // all other cards are drawn uniformly. A card that cannot be laid ends the loop with the round
    // unfinished.
    while (w.KartenGespielt < 36) {
        const TKartenListe wahl = TeamTrumpfWahl(w, r, ErlaubteKartenStandard(w, r));
        if (wahl.Anzahl <= 0 || !Spielen(w, r, wahl.Karten[wahl.Anzahl > 1 ? Random(wahl.Anzahl) : 0]))
            return;
    }
}

// Exact team search to `bis` cards: each seat keeps the continuation with its team's lowest lead
// over the next seat's team (the first on ties); the last trick is played as in a play-out.
// Leaves the record at the chosen continuation.
TWerte TeamEndspielSuchen(TSpielSituation& w, const TRegeln& r, const TMisereLage& lage, int bis) {
    if (w.KartenGespielt >= bis || w.KartenGespielt >= 36) return Projektion(w, r, lage, true);
    // At 32 cards each seat holds one card, so nothing is left to choose and the play-out only
    // lays forced cards.
    if (w.KartenGespielt >= 32) {
        TeamZufallsAusspielen(w, r);
        return Projektion(w, r, lage, true);
    }
    const TKartenListe legal = ErlaubteKartenStandard(w, r);
    if (legal.Anzahl <= 0) return Projektion(w, r, lage, true);
    if (legal.Anzahl == 1) {
        Spielen(w, r, legal.Karten[0]);
        return TeamEndspielSuchen(w, r, lage, bis);
    }
    const int f = w.AmZug;
    // This keeps the record as it stands after the recursion, not just after the one card, so the
    // caller can read from w how the chosen line went.
    TSpielSituation beste = w;
    TWerte besteWerte{};
    bool gefunden = false;
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation kopie = w;
        if (!Spielen(kopie, r, legal.Karten[i])) continue;
        const TWerte t = TeamEndspielSuchen(kopie, r, lage, bis);
        // The next seat belongs to the other team, so the goal turns round with each card laid. If
        // the continuations give f leads of 12, -5 and -5, the second is kept.
        if (!gefunden || Differenz(t, f) < Differenz(besteWerte, f)) {
            gefunden = true;
            besteWerte = t;
            beste = kopie;
        }
    }
    if (!gefunden) return Projektion(w, r, lage, true);
    w = beste;
    return besteWerte;
}

// The play-out of every seat: ducking while `halb` (or still in the live trick), a trump-fixing
// discard by the team's choice, else random. The Weis balances are frozen at the first trick's
// end it reaches.
void TeamAusspielen(TSpielSituation& w, const TRegeln& r, const TMisereLage& lage, int liveStich, bool halb,
                    bool gleicherSieger, TWeisSchnappschuss& schnapp) {
    while (w.KartenGespielt < 36) {
        // Checked before each card: if the trick is already closed on entry the balances freeze at
        // once, otherwise as soon as the open trick is finished.
        if (schnapp.Karten == 0 && w.AktStich.Anzahl == 0)
            SchnappschussNehmen(schnapp, w, r, lage.MitHandweis);
        const TKartenListe legal = ErlaubteKartenStandard(w, r);
        if (legal.Anzahl <= 0) return;
        TKartenListe wahl = legal;
        const bool offen = w.AktStich.Anzahl > 0;
        const bool bedient = offen && w.Hand[w.AmZug][legal.Karten[0]].Farbe == w.AusFarbe;
        const bool fixiert = offen && w.Trumpf == obenabe && !bedient;
        // Ducking needs an open trick and a real choice; halb extends it from the live trick to
        // the rest of the round. It is off when one seat has taken all earlier tricks, and a
        // trump-fixing discard keeps all legal cards for TeamTrumpfWahl.
        if (legal.Anzahl > 1 && offen && !fixiert && !gleicherSieger && (halb || w.StichNr == liveStich)) {
            TKartenListe ohne = OhneStich(w, legal);
            // A seat that does not follow ducks only with cards worth 10 or more, which loads the
            // points on the trick's taker. Of discards worth 0, 4, 10 and 11 the last two remain;
            // with only 0 and 4 the list is empty and all legal cards stay in play.
            if (!bedient) {
                TKartenListe hohe{};
                hohe.Anzahl = 0;
                for (int i = 0; i < ohne.Anzahl; ++i)
                    if (w.Hand[w.AmZug][ohne.Karten[i]].Punktwert > 9)
                        hohe.Karten[hohe.Anzahl++] = ohne.Karten[i];
                ohne = hohe;
            }
            if (ohne.Anzahl > 0) wahl = ohne;
        }
        wahl = TeamTrumpfWahl(w, r, wahl);
        if (!Spielen(w, r, wahl.Karten[wahl.Anzahl > 1 ? Random(wahl.Anzahl) : 0])) return;
    }
}

// The sums of one candidate. Anzahl, Rueckstand and Diff also grow through replays with exchanged
// cards, while Best and EigenStich grow at most once per sampled deal.
struct TTeamSumme {
    std::int64_t Anzahl = 0, Rueckstand = 0, Diff = 0, Best = 0, EigenStich = 0;
};

// One counted play-out: behind the next seat's team (2) or not (1), and the lead over it.
void Zaehlen(TTeamSumme& x, const TWerte& t, int m) {
    const std::int64_t eigen = t[m], gegner = t[NaechsterSpieler(m)];
    ++x.Anzahl;
    // Fewer points win, so the higher own total is the one behind. Equal totals count 1, the same
    // as being ahead.
    x.Rueckstand += gegner < eigen ? 2 : 1;
    x.Diff += eigen - gegner;
}

}  // namespace

namespace misere {

TKartenListe TeamTrumpfWahl(const TSpielSituation& w, const TRegeln& r, const TKartenListe& kandidaten) {
    // Passing the list through in all other cases lets the play-outs send every choice through
    // here without testing for the trump themselves.
    if (kandidaten.Anzahl < 2 || w.Trumpf != obenabe || w.AktStich.Anzahl == 0) return kandidaten;
    for (int i = 0; i < kandidaten.Anzahl; ++i)
        if (w.Hand[w.AmZug][kandidaten.Karten[i]].Farbe == w.AusFarbe) return kandidaten;
    const int f = w.AmZug, n = NaechsterSpieler(f);
    std::int64_t wert[9] = {};
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < kandidaten.Anzahl; ++i) {
            TSpielSituation kopie = w;
            if (!Spielen(kopie, r, kandidaten.Karten[i])) continue;
            ZufallsAusspielen(kopie, r);
            wert[i] +=
                kopie.Punkte[n] + kopie.Punkte[Partner(n)] - kopie.Punkte[f] - kopie.Punkte[Partner(f)];
        }
    // All candidates with the highest sum stay, and the caller draws among them: sums of 140, 90
    // and 140 keep the first and the third.
    const std::int64_t hoechster = *std::max_element(wert, wert + kandidaten.Anzahl);
    TKartenListe l{};
    l.Anzahl = 0;
    for (int i = 0; i < kandidaten.Anzahl; ++i)
        if (wert[i] == hoechster) l.Karten[l.Anzahl++] = kandidaten.Karten[i];
    return l;
}

void TeamStichSchliessen(TSpielSituation& w, const TRegeln& r) {
    if (w.AktStich.Anzahl != 3 || !IstSitz(w.AmZug)) return;
    const TKartenListe legal = ErlaubteKartenStandard(w, r);
    if (legal.Anzahl < 2) return;
    bool bedient = false;
    for (int i = 0; i < legal.Anzahl; ++i) bedient |= w.Hand[w.AmZug][legal.Karten[i]].Farbe == w.AusFarbe;
    // A discard that fixes the trump is left to the play-out's trump choice.
    if (!IstFarbe(w.Trumpf) && !bedient) return;
    const int f = w.AmZug, n = NaechsterSpieler(f);
    // Starting from w means the record stays unchanged if none of the cards can be laid.
    TSpielSituation beste = w;
    std::int64_t besterWert = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation kopie = w;
        if (!Spielen(kopie, r, legal.Karten[i])) continue;
        // Read after the fourth card, so the finished trick is included. Team points of 30 + 10
        // against 25 + 5 give 10; a card that leads to 30 + 10 against 25 + 21 gives -6 and is
        // preferred.
        const std::int64_t wert = std::int64_t{kopie.Punkte[f]} + kopie.Punkte[Partner(f)] - kopie.Punkte[n] -
                                  kopie.Punkte[Partner(n)];
        if (wert < besterWert) {
            besterWert = wert;
            beste = kopie;
        }
    }
    w = beste;
}

int TeamZufallsAuswahl(const TSpielSituation& S, const TRegeln& r, const TMisereLage& lage,
                       const TKartenListe& kandidaten) {
    if (kandidaten.Anzahl <= 0) return 0;
    if (kandidaten.Anzahl == 1) return kandidaten.Karten[0];
    // Provisional: a failing count still answers with one of the tied cards.
    int wahl = kandidaten.Karten[Random(kandidaten.Anzahl)];
    try {
        const int m = S.AmZug;
        const int n = NaechsterSpieler(m);
        TComputerWissen wissen;
        wissen.WissenErstellen(S, m, 1, r, TWissenKontext{});
        std::int64_t siege[9] = {}, vorsprung[9] = {};
        for (int j = 0; j < 20; ++j) {
            TSpielSituation probe;
            wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
            for (int i = 0; i < kandidaten.Anzahl; ++i) {
                TSpielSituation w = probe;
                if (!Spielen(w, r, kandidaten.Karten[i])) continue;
                TWeisSchnappschuss schnapp;
                SchnappschussNehmen(schnapp, w, r, lage.MitHandweis);
                TeamZufallsAusspielen(w, r);
                const TWerte T = Projektion(w, r, lage, true, schnapp);
                siege[i] += T[m] < T[n];
                vorsprung[i] += std::int64_t{T[n]} - T[m];
            }
        }
        // The most wins over the next seat's team, then the widest margin; a random one of the rest.
        int beste[9], anzahl = 0;
        for (int i = 0; i < kandidaten.Anzahl; ++i) {
            // Pairs compare the wins first and the margin only when those are equal: 12 wins with
            // margin 40 beat 11 wins with margin 300. A better pair clears the list, an equal one
            // joins it.
            const auto a = std::make_pair(siege[i], vorsprung[i]);
            const auto b = anzahl == 0 ? a : std::make_pair(siege[beste[0]], vorsprung[beste[0]]);
            if (anzahl == 0 || a > b)
                anzahl = 0;
            else if (a != b)
                continue;
            beste[anzahl++] = i;
        }
        wahl = kandidaten.Karten[beste[anzahl > 1 ? Random(anzahl) : 0]];
    } catch (const std::exception& e) {
        if (lage.Melder) lage.Melder(std::string("MisereMolotowTeamKarte: ") + e.what());
    }
    return wahl;
}

}  // namespace misere

int MisereMolotowTeamKarte(const TSpielSituation& S, const TRegeln& regeln, const TMisereLage& lage) {
    if (S.KartenGespielt == 0) return MisereMolotowKarte(S, regeln, lage);
    // Mode and team flag are set in a copy, so the caller's rules stay as they were passed.
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = MisereMolotow;
    r.TeamSpiel = 1;
    const TKartenListe legal = ErlaubteKartenStandard(S, r);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    // Drawn before the try block: if the evaluation throws, this legal card remains the answer.
    int wahl = legal.Karten[Random(legal.Anzahl)];
    const int m = S.AmZug;
    try {
        TComputerWissen wissen;
        wissen.WissenErstellen(S, m, 1, r, TWissenKontext{});
        // True once at least three tricks are finished and one seat took them all. In trick 5 the
        // winners of 2, 3 and 4 are compared with that of 1; a single trick for the partner
        // already makes it false.
        bool gleicherSieger = S.StichNr >= 4;
        for (int q = 2; q < S.StichNr && gleicherSieger; ++q)
            gleicherSieger = S.Stiche[q].Gewinner == S.Stiche[1].Gewinner;
        const int live = S.StichNr;
        std::vector<TTeamSumme> summe(static_cast<std::size_t>(legal.Anzahl));
        std::vector<std::int64_t> diff(static_cast<std::size_t>(legal.Anzahl));
        std::vector<bool> gezaehlt(static_cast<std::size_t>(legal.Anzahl));
        const int N = std::max(1, lage.Stichproben);
        for (int i = 1; i <= N; ++i) {
            TSpielSituation probe;
            wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
            // Drawn once per deal, so all candidates of that deal face the same ducking rule.
            const bool halb = Random(2) == 0;
            std::int64_t tiefste = std::numeric_limits<std::int64_t>::max();
            for (int c = 0; c < legal.Anzahl; ++c) {
                gezaehlt[static_cast<std::size_t>(c)] = false;
                TSpielSituation w = probe;
                if (!Spielen(w, r, legal.Karten[c])) continue;
                TWerte T;
                TWeisSchnappschuss schnapp;
                // Counted after the candidate is laid, so at most seven cards are searched before
                // the forced last trick. This branch takes no snapshot and counts the final Weis
                // balances.
                const bool exakt = w.KartenGespielt >= 25;
                if (!exakt) {
                    // The trick may now wait only for its last card. That seat plays for the other
                    // team and answers in its own interest, which has to happen before the
                    // play-out picks its card by ducking or chance.
                    TeamStichSchliessen(w, r);
                    TeamAusspielen(w, r, lage, live, halb, gleicherSieger, schnapp);
                    T = Projektion(w, r, lage, true, schnapp);
                } else {
                    T = TeamEndspielSuchen(w, r, lage, 36);
                }
                TTeamSumme& x = summe[static_cast<std::size_t>(c)];
                const int sieger = StichSieger(w, live);
                x.EigenStich += sieger == m || sieger == Partner(m);
                Zaehlen(x, T, m);
                if (!exakt) {
                    // The same play with another counted card of the suit in its place counts for
                    // that card too, as long as every card stays legal and every trick goes alike.
                    for (int j = 0; j < legal.Anzahl; ++j) {
                        // Card j must have been counted before. In the first deal the third of
                        // three cards of a suit can therefore credit the first two, but the first
                        // card credits none.
                        TTeamSumme& y = summe[static_cast<std::size_t>(j)];
                        if (j == c || y.Anzahl == 0 ||
                            probe.Hand[m][legal.Karten[j]].Farbe != probe.Hand[m][legal.Karten[c]].Farbe)
                            continue;
                        TSpielSituation tausch;
                        TWeisSchnappschuss nachgespielt{schnapp.Karten, {}};
                        if (TauschNachspielen(probe, w, r, legal.Karten[c], legal.Karten[j], tausch,
                                              nachgespielt, lage.MitHandweis))
                            Zaehlen(y, Projektion(tausch, r, lage, true, nachgespielt), m);
                    }
                }
                // The match difference is the same for each candidate, so subtracting it leaves
                // the order of the cards unchanged.
                const std::int64_t d = Differenz(T, m) - (std::int64_t{lage.MatchStand[m]} -
                                                          lage.MatchStand[NaechsterSpieler(m)]);
                diff[static_cast<std::size_t>(c)] = d;
                gezaehlt[static_cast<std::size_t>(c)] = true;
                tiefste = std::min(tiefste, d);
            }
            // The minimum is known only after all candidates, hence a second pass. Tied cards each
            // score, so the Best counts can add up to more than N.
            for (int c = 0; c < legal.Anzahl; ++c)
                if (gezaehlt[static_cast<std::size_t>(c)] && diff[static_cast<std::size_t>(c)] == tiefste)
                    ++summe[static_cast<std::size_t>(c)].Best;
        }
        std::vector<std::string> schluessel(static_cast<std::size_t>(legal.Anzahl));
        for (int c = 0; c < legal.Anzahl; ++c) {
            const TTeamSumme& x = summe[static_cast<std::size_t>(c)];
            if (x.Anzahl == 0) {
                // Real keys begin with a space and sort before this letter, so an uncounted card
                // wins only when no card was counted.
                schluessel[static_cast<std::size_t>(c)] = "Z";
                continue;
            }
            const double n = static_cast<double>(x.Anzahl);
            // The average lies between 1 and 2, so R runs from 10 to 20: a sum of 7 over 4 counts
            // is 1.75 and gives 18.
            const auto R = static_cast<std::int64_t>(static_cast<double>(x.Rueckstand) / n * 10 + 0.5);
            const auto D = static_cast<std::int64_t>(static_cast<double>(x.Diff) / n + 0.5);
            const auto B = static_cast<std::int64_t>(static_cast<double>(x.Best) * 1000 / n + 0.5);
            // Text order has to match number order, so the fields have fixed widths and no sign.
            // The added million keeps D positive: 12 becomes 0001000012 and -11 becomes
            // 0000999989. B is inverted so that more best results sort first: 300 gives 0700.
            schluessel[static_cast<std::size_t>(c)] = " R=" + RangZahlFormatieren(R, 2) +
                                                      " D=" + RangZahlFormatieren(D + 1000000, 10) +
                                                      " B=" + RangZahlFormatieren(1000 - B, 4);
        }
        // Holds positions within legal, not hand slots; they are translated only for the last
        // tie-break or the result.
        std::vector<int> gleich;
        for (int c = 0; c < legal.Anzahl; ++c) {
            const auto& a = schluessel[static_cast<std::size_t>(c)];
            if (gleich.empty() || a < schluessel[static_cast<std::size_t>(gleich[0])])
                gleich.assign(1, c);
            else if (a == schluessel[static_cast<std::size_t>(gleich[0])])
                gleich.push_back(c);
        }
        if (gleich.size() > 1) {
            // Equal keys: the card that leaves the live trick to the other team more often.
            std::int64_t wenigste = std::numeric_limits<std::int64_t>::max();
            for (const int c : gleich)
                wenigste = std::min(wenigste, summe[static_cast<std::size_t>(c)].EigenStich);
            std::vector<int> rest;
            for (const int c : gleich)
                if (summe[static_cast<std::size_t>(c)].EigenStich == wenigste) rest.push_back(c);
            if (rest.size() > 1 && (wenigste == N || wenigste == 0)) {
                // Always or never the team's trick: the cheaper card when it takes, else the dearer.
                auto punkte = [&](int c) { return S.Hand[m][legal.Karten[c]].Punktwert; };
                // With tied cards worth 0, 4 and 11, a trick that is always the team's keeps the
                // 0, one that never is keeps the 11.
                std::int32_t ziel = punkte(rest[0]);
                for (const int c : rest)
                    ziel = wenigste == N ? std::min(ziel, punkte(c)) : std::max(ziel, punkte(c));
                std::vector<int> enger;
                for (const int c : rest)
                    if (punkte(c) == ziel) enger.push_back(c);
                rest = enger;
            }
            if (!rest.empty() && rest.size() < gleich.size()) gleich = rest;
            TKartenListe liste{};
            liste.Anzahl = 0;
            for (const int c : gleich) liste.Karten[liste.Anzahl++] = legal.Karten[c];
            wahl = TeamZufallsAuswahl(S, r, lage, liste);
        } else {
            wahl = legal.Karten[gleich[0]];
        }
    } catch (const std::exception& e) {
        if (lage.Melder) lage.Melder(std::string("MisereMolotowTeamKarte: ") + e.what());
    }
    return GueltigeKarteWaehlen(legal, wahl);
}

}  // namespace duzo::players
