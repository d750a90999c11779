/*
 * Chooses a card in a game where penalty points count against a seat, by simulating the round and
 * then the rest of the match. For each sampled deal Suchen plays every legal card out, with
 * PolitikKarte and FolgerKarte or at random, and late in the round with the exact search
 * TSuche::Endspiel. MatchVollenden turns the round's points into final totals, from which the
 * mover's ranks are tallied. The tallies become one text key per card, and the greatest key wins.
 * SchaufeldameKarteWaehlen seeds the generator first and holds a random legal card in reserve.
 */
#include "duzo/players/schaufeldame.h"

#include <algorithm>
#include <exception>
#include <string>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

// The total from which a match can end.
constexpr std::int32_t kGrenze = 12;

// Holds references to the rules and the table's data, so it must not outlive the call that
// supplied them.
struct TSuche {
    const TRegeln& R;
    const TSchaufeldameLage& Lage;
    bool Entscheidung = false;  // the match can end in this round

    // Whether the match ends with these round points (only after a complete trick).
    bool MatchEnde(bool immer, int kartenGespielt, const ProSitz<std::int32_t>& punkte) const {
        // Unless `immer` is set, a round that cannot decide the match is dismissed before any
        // total is computed.
        if ((!immer && !Entscheidung) || kartenGespielt % 4 != 0) return false;
        ProSitz<std::int32_t> t{};
        bool ende = false;
        for (int s = 1; s <= 4; ++s) {
            t[s] = Lage.Summen[s] + punkte[s];
            ende = ende || t[s] >= kGrenze;
        }
        // In a qualification, reaching the limit is enough; otherwise IstSpielZuEnde has the last
        // word.
        if (!ende || Lage.Qualifikation) return ende;
        return IstSpielZuEnde(Schaufeldame, t, R.Runde, R);
    }

    // Final totals of one random completion of the match.
    ProSitz<std::int32_t> MatchVollenden(ProSitz<std::int32_t> r) const {
        // If the round's points already end the match, nothing is drawn.
        if (!MatchEnde(true, 0, r)) {
            for (int schritte = 0; schritte < 10000; ++schritte) {
                const int s = Random(4) + 1;
                ++r[s];
                if (r[s] >= kGrenze && MatchEnde(true, 0, r)) break;
            }
        }
        // MatchEnde adds the earlier totals itself, so they may join `r` only here; added sooner,
        // they would count twice.
        for (int s = 1; s <= 4; ++s) r[s] += Lage.Summen[s];
        return r;
    }

    // Every mover plays for the best own final rank, then the most seats behind, then the fewest
    // own points.
    ProSitz<std::int32_t> Endspiel(const TSpielSituation& s) const {
        // A seat at 12 or more after a full trick stops the search. The result holds round points
        // without the earlier totals, which the caller adds when it ranks.
        if (s.KartenGespielt % 4 == 0)
            for (int p = 1; p <= 4; ++p)
                if (Lage.Summen[p] + s.Punkte[p] >= kGrenze) return s.Punkte;
        if (s.KartenGespielt >= 36) return s.Punkte;
        const TKartenListe legal = ErlaubteKarten(s, R);
        if (legal.Anzahl <= 0) return s.Punkte;
        // In the last trick, or with one legal card, there is nothing to compare, so the card is
        // played without building a key.
        if (s.KartenGespielt >= 32 || legal.Anzahl == 1) {
            TSpielSituation c = s;
            if (!KarteSpielen(c, R, legal.Karten[0])) return s.Punkte;
            return Endspiel(c);
        }
        const int x = s.AmZug;
        ProSitz<std::int32_t> bestes{};
        long long besterSchluessel = 0;
        for (int i = 0; i < legal.Anzahl; ++i) {
            TSpielSituation c = s;
            if (!KarteSpielen(c, R, legal.Karten[i])) continue;
            const ProSitz<std::int32_t> e = Endspiel(c);
            const std::int32_t t = e[x] + Lage.Summen[x];
            int rang = 1, hinter = 0;
            for (int o = 1; o <= 4; ++o) {
                if (o == x) continue;
                rang += e[o] + Lage.Summen[o] < t;
                hinter += e[o] + Lage.Summen[o] > t;
            }
            // Smaller is better, and the factors keep the three parts apart: rank first, then
            // seats behind, then own total. Rank 2 with one seat behind and a total of 7 gives
            // 33554432 + 196608 + 7 = 33751047.
            const long long schluessel = rang * 16777216LL + (4 - hinter) * 65536LL + t;
            if (i == 0 || schluessel < besterSchluessel) {
                besterSchluessel = schluessel;
                bestes = e;
            }
        }
        return bestes;
    }
};

bool IstStrafDame(const TKarte& k, int farbe) {
    return k.Farbe == farbe && k.Wert == Dame;
}

// Gives 0 when the Dame is not in the mover's hand or has been played; slots start at 1.
int SlotDerDame(const TSpielSituation& s, int farbe) {
    for (int i = 1; i <= 9; ++i)
        if (!s.Hand[s.AmZug][i].Gespielt && IstStrafDame(s.Hand[s.AmZug][i], farbe)) return i;
    return 0;
}

// A follower of the look-ahead: keeps under the trick (a penalty Dame first), discards the
// Damen, else its highest card of a suit.
int FolgerKarte(const TSpielSituation& d, const TRegeln& r) {
    const TKartenListe legal = ErlaubteKarten(d, r);
    if (legal.Anzahl <= 1) return legal.Anzahl ? legal.Karten[0] : 0;
    // Drawn before it is known to be needed, so each call with a choice uses up this number;
    // moving the line would shift all later draws.
    const int standard = legal.Karten[Random(legal.Anzahl)];
    const auto hand = [&d](int slot) -> const TKarte& { return d.Hand[d.AmZug][slot]; };
    const bool bedient = hand(legal.Karten[0]).Farbe == d.AusFarbe;
    if (bedient) {
        if (d.AusFarbe == Kreuz || d.AusFarbe == Schaufel) {
            // A Dame below the strongest card cannot take the trick, so this is the chance to give
            // her away.
            const int dame = SlotDerDame(d, d.AusFarbe);
            if (dame && hand(dame).Staerke[d.AusFarbe] < d.StichStaerke) return dame;
        }
        int beste = 0;
        std::int32_t staerke = -1;
        for (int i = 0; i < legal.Anzahl; ++i) {
            // Against a trick strength of 6, strengths 3, 5 and 8 lead to the 5, which spends the
            // highest card that still stays under. If none stays under, the random card is used.
            const std::int32_t st = hand(legal.Karten[i]).Staerke[d.AusFarbe];
            if (st < d.StichStaerke && st > staerke) {
                staerke = st;
                beste = legal.Karten[i];
            }
        }
        return beste ? beste : standard;
    }
    const int kreuz = SlotDerDame(d, Kreuz), schaufel = SlotDerDame(d, Schaufel);
    if (kreuz && schaufel) return Random(2) == 0 ? kreuz : schaufel;
    if (kreuz || schaufel) return kreuz ? kreuz : schaufel;
    // Picks among suits, not cards, so a long suit is no more likely than a short one.
    const TKartenListe hoechste = HoechsteKarteJeFarbe(d);
    return hoechste.Anzahl ? hoechste.Karten[Random(hoechste.Anzahl)] : standard;
}

// The mover's card of a play-out: the one that leaves the others the most penalty points after
// the trick, ties at random.
int PolitikKarte(const TSpielSituation& c, const TRegeln& r) {
    const TKartenListe legal = ErlaubteKarten(c, r);
    if (legal.Anzahl <= 1) return legal.Anzahl ? legal.Karten[0] : 0;
    TKartenListe kandidaten = legal;
    const int x = c.AmZug;
    // When the mover cannot follow suit, only the highest card of each suit is considered for the
    // discard.
    if (c.KartenGespielt % 4 != 0 && c.Hand[x][legal.Karten[0]].Farbe != c.AusFarbe)
        kandidaten = HoechsteKarteJeFarbe(c);
    TKartenListe beste{};
    beste.Anzahl = 0;
    long long besterWert = 0;
    for (int i = 0; i < kandidaten.Anzahl; ++i) {
        TSpielSituation d = c;
        if (!KarteSpielen(d, r, kandidaten.Karten[i])) continue;
        while (d.KartenGespielt % 4 != 0) {
            const int k = FolgerKarte(d, r);
            if (k <= 0 || !KarteSpielen(d, r, k)) break;
        }
        // Twice the own points are taken off the sum of all, which leaves the others' points minus
        // the own: 1 own and 2 for the others give -2 + 3 = 1.
        long long wert = -2LL * d.Punkte[x];
        for (int s = 1; s <= 4; ++s) wert += d.Punkte[s];
        // A better value empties the list and the next test enters the card, so the list holds
        // exactly the cards tied for best.
        if (beste.Anzahl == 0 || wert > besterWert) {
            beste.Anzahl = 0;
            besterWert = wert;
        }
        if (wert == besterWert) beste.Karten[beste.Anzahl++] = kandidaten.Karten[i];
    }
    return beste.Anzahl ? beste.Karten[Random(beste.Anzahl)] : legal.Karten[0];
}

std::string Zahl(long long n, int breite) {
    // Leading zeros make text order agree with number order: 7 at width 3 becomes 007. Longer
    // numbers are not cut.
    std::string t = std::to_string(n);
    return t.size() < static_cast<std::size_t>(breite) ? std::string(breite - t.size(), '0') + t : t;
}

int Suchen(const TSpielSituation& S, const TRegeln& r, const TSchaufeldameLage& lage, const TKartenListe& L,
           int& ergebnis) {
    const int m = S.AmZug;
    const std::int32_t N = std::max<std::int32_t>(
        1, lage.Aufwand ? lage.Aufwand(S.KartenGespielt == 0 ? 50 : 80) : (S.KartenGespielt == 0 ? 50 : 80));
    // With N = 80, Z is 8: samples 1 to 7 play at random after the current trick, and 8 to 80
    // follow the policy throughout. Below 10 samples Z is 0 and all follow the policy.
    const std::int32_t Z = N / 10;
    TSuche suche{r, lage};
    std::int32_t offen = 3;
    for (int s = 1; s <= 4; ++s) offen -= S.Punkte[s];
    for (int s = 1; s <= 4; ++s) suche.Entscheidung = suche.Entscheidung || lage.Summen[s] + offen >= kGrenze;
    const bool spaet = S.KartenGespielt > 16;
    long long rangZahl[9][5] = {}, dahinter[9] = {}, punkteSumme[9] = {}, qualif[9] = {},
              auswertungen[9] = {};
    TComputerWissen wissen;
    wissen.WissenErstellen(S, m, 0, r, TWissenKontext{});
    for (std::int32_t i = 1; i <= N; ++i) {
        TSpielSituation p;
        // All cards of the sample start from this one deal, which keeps the comparison between
        // them fair.
        wissen.WissenVerfeinern(p, 0, r, TWissenKontext{});
        for (int k = 0; k < L.Anzahl; ++k) {
            TSpielSituation c = p;
            if (!KarteSpielen(c, r, L.Karten[k])) continue;
            ProSitz<std::int32_t> f = c.Punkte;
            if (!suche.MatchEnde(false, c.KartenGespielt, c.Punkte)) {
                bool fertig = false;
                while (c.KartenGespielt < 36 && !fertig) {
                    const bool politik = i >= Z || c.StichNr == S.StichNr;
                    // The exact search is limited to the last two tricks, and to decisions made
                    // after more than 16 cards, because its cost grows with each open choice.
                    if (politik && spaet && c.KartenGespielt >= 28 && ErlaubteKarten(c, r).Anzahl > 1) {
                        f = suche.Endspiel(c);
                        fertig = true;
                        break;
                    }
                    int karte;
                    if (politik) {
                        karte = PolitikKarte(c, r);
                    } else {
                        const TKartenListe l = ErlaubteKarten(c, r);
                        karte = l.Anzahl ? l.Karten[Random(l.Anzahl)] : 0;
                    }
                    if (karte <= 0 || !KarteSpielen(c, r, karte)) break;
                }
                if (!fertig) f = c.Punkte;
            }
            // When the round's points settle the match, one evaluation is enough; otherwise 30
            // random completions are counted. The later averages therefore divide by evaluations,
            // not by deals.
            const int w = suche.MatchEnde(false, 0, f) ? 1 : 30;
            auswertungen[k] += w;
            // Seeding with the sample number gives the cards of one sample the same stream of
            // completions, so differences between them come from the play rather than from luck.
            ZufallsStartwertSetzen(i);
            for (int j = 0; j < w; ++j) {
                const ProSitz<std::int32_t> t = suche.MatchVollenden(f);
                // Only strictly lower totals worsen the rank and only strictly higher ones count
                // as behind, so a tie does neither.
                int rang = 1, hinter = 0;
                for (int o = 1; o <= 4; ++o) {
                    if (o == m) continue;
                    rang += t[o] < t[m];
                    hinter += t[o] > t[m];
                }
                ++rangZahl[k][rang];
                dahinter[k] += hinter;
                // Sums the round's points, not the match total, once per evaluation to fit the
                // divisor.
                punkteSumme[k] += f[m];
                qualif[k] += hinter >= 2;
            }
        }
    }
    std::string besterSchluessel;
    for (int k = 0; k < L.Anzahl; ++k) {
        if (auswertungen[k] <= 0) continue;
        long long a = 0;
        for (int rg = 1; rg <= 4; ++rg) a += rangZahl[k][rg];
        long long promille[5] = {};
        for (int rg = 1; rg <= 4; ++rg)
            promille[rg] = a ? static_cast<long long>(rangZahl[k][rg] * 1000.0 / a + 0.5) : 0;
        // The mean rank in tenths: shares of 500 each for ranks 1 and 2 give 1500 * 10 / 1000 =
        // 15, which enters the key as 50 - 15 = 35, so a better mean gives a greater key.
        const long long mittel = static_cast<long long>(
            (promille[1] + 2 * promille[2] + 3 * promille[3] + 4 * promille[4]) * 10 / 1000.0 + 0.5);
        const double n = static_cast<double>(auswertungen[k]);
        // The keys are compared as text, so the order of the parts is their priority and their
        // fixed widths keep the parts aligned. Changing a label, a width or the order for one card
        // alone would break the comparison.
        std::string schluessel;
        if (lage.Qualifikation)
            schluessel += "Qualif:" + Zahl(static_cast<long long>(qualif[k] * 100 / n + 0.5), 3) + "-";
        schluessel += "DSRang:" + Zahl(50 - mittel, 2) + "-";
        for (int rg = 1; rg <= 4; ++rg)
            schluessel += "Rang" + std::to_string(rg) + ":" + Zahl(promille[rg], 4) + "-";
        schluessel += "-Dahinter:" + Zahl(static_cast<long long>(dahinter[k] * 10 / n + 0.5), 3);
        // Subtracting turns few points into a large number: an average of 1.5 becomes 15 and then
        // 2147483632. Ten digits hold the largest value.
        schluessel +=
            "-Punkte:" + Zahl(2147483647LL - static_cast<long long>(punkteSumme[k] * 10 / n + 0.5), 10);
        // Strictly greater, so the earlier card in the list wins between equal keys.
        if (besterSchluessel.empty() || schluessel > besterSchluessel) {
            besterSchluessel = schluessel;
            ergebnis = L.Karten[k];
        }
    }
    return ergebnis;
}

}  // namespace

TKartenListe HoechsteKarteJeFarbe(const TSpielSituation& s) {
    TKartenListe l{};
    l.Anzahl = 0;
    for (int farbe = 0; farbe < 4; ++farbe) {
        int slot = 0;
        for (int i = 1; i <= 9; ++i) {
            // Compares by rank, not by strength in the trick; a suit without unplayed cards adds
            // nothing, so the list has at most four entries.
            const TKarte& k = s.Hand[s.AmZug][i];
            if (!k.Gespielt && k.Farbe == farbe && (!slot || k.Wert > s.Hand[s.AmZug][slot].Wert)) slot = i;
        }
        if (slot) l.Karten[l.Anzahl++] = slot;
    }
    return l;
}

int SchaufeldameKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                             const TSchaufeldameLage& lage) {
    const TRegeln r = regeln.ArbeiterKopie();
    const TKartenListe L = ErlaubteKarten(situation, r);
    if (L.Anzahl <= 1) return L.Anzahl == 1 ? L.Karten[0] : 0;
    // Seeding comes before the reserve card is drawn, so that this draw is repeatable too.
    ZufallsStartwertSetzen(0);
    int ergebnis = L.Karten[Random(L.Anzahl)];
    try {
        // `ergebnis` is written only in the final ranking, so an exception during the sampling
        // leaves the random legal card in place and the move still goes ahead.
        Suchen(situation, r, lage, L, ergebnis);
    } catch (const std::exception& e) {
        if (lage.Melder) lage.Melder(std::string("SchaufeldameKarteWaehlen: ") + e.what());
    }
    return GueltigeKarteWaehlen(L, ergebnis);
}

}  // namespace duzo::players
