/*
 * Takes a suit-trump card search from its simulated samples to one card. Filters first shrink the
 * candidate list and turn the sums in Werte into averages, a repeated selection pass then ranks
 * what is left, and tactical rules may still swap the winner before the figures are handed on. The
 * run object carries candidates, result and sample counts from phase to phase, while Werte and
 * Vergleich belong to the search and are read and partly changed along the way. The order matters:
 * selection expects averages, and the overrides expect the list and the result that selection
 * left. A phase can end early through the step value it returns.
 */
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/schieber/meisterkarten.h"
#include "duzo/schieber/trumpfspiellauf.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/zufallsausspiel.h"

// The last phases of the suit-trump card choice: filters on the simulated statistics, the final
// selection, the tactical overrides and the outputs.

namespace duzo::schieber {

using trumpfspiel::EinigeNichtAlle;
using trumpfspiel::Ganzzahl;

// --- Filters on the simulated statistics.

TTrumpfspielSuche::Schritt TTrumpfspielSuche::StatistikFiltern(Lauf& l) {
    // Works in place on the candidate list and on Werte. Steps that need hard evidence from the
    // real game run only when the search is not nested; steps 7, 10 and 11 also run for nested
    // searches. Until step 7 the points and chances in Werte are sums over the samples, afterwards
    // averages.
    const TSpielSituation& S = l.S;
    const bool real = !l.Nested;
    TKartenListe& K = l.Kandidaten;
    // Cards without a sample have zero counts that would pass tests such as "won as often as
    // sampled", so several filters ask for this first.
    auto gespielt = [&](int slot) { return Werte[slot].Stichproben >= 1; };
    // Seat 1 is merely a valid index for the reference when nobody has led yet; partnerBuur tests
    // the leader again, so this card cannot count by mistake.
    const TKarte& fuehrKarte = S.AktStich.Karten[IstSitz(S.AktStich.Ausspieler) ? S.AktStich.Ausspieler : 1];
    const bool partnerBuur =
        S.AktStich.Ausspieler == l.Partner && IstTrumpfKarte(S, fuehrKarte) && fuehrKarte.Wert == Buur;

    // 1. The partner led the Buur: the As goes on it.
    if (real && S.KartenGespielt == 2 && partnerBuur) {
        // Two cards played with the partner leading means we are third, so the one other card lies
        // with the seat after him. If that is the trump Nell, the shortcut is off and the normal
        // choice goes on.
        const TKarte& zweite = S.AktStich.Karten[NaechsterSpieler(l.Partner)];
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
        const bool nell = IstTrumpfKarte(S, zweite) && zweite.Wert == Nell;
        if (!nell && legal.Anzahl == 2)
            for (int i = 0; i < 2; ++i)
                if (l.Trumpf(legal.Karten[i]) && l.Karte(legal.Karten[i]).Wert == As) {
                    // Leaves before step 7, so Werte still holds sums when this return is taken.
                    l.Ergebnis = legal.Karten[i];
                    return Ausgabe;
                }
    }
    // 2. Both opponents are out of trumps and the partner has some: no trump lead.
    if (real && !Exakt && !l.Folgt() && l.BeideGegnerBlank()) {
        // The Buur is left out of the count: a partner who held no trump but the Buur in the
        // samples does not stop our trump lead.
        bool partnerTrumpf = false;
        for (int w = 0; w < 9; ++w)
            partnerTrumpf |= w != Buur && l.H.Anzahl[l.Partner][KartenIndex(l.T, w)] > 0;
        if (partnerTrumpf) EinigeNichtAlle(K, [&](int c) { return !l.Trumpf(c) && gespielt(c); });
    }
    // 3. No side As as the first card of the round.
    if (real && S.KartenGespielt == 0) {
        // The filtered list is taken only if something is left; a hand whose candidates are all
        // side Asse keeps them.
        const TKartenListe r = ListeFiltern(K, [&](int c) { return l.Trumpf(c) || l.Karte(c).Wert != As; });
        if (r.Anzahl > 0) K = r;
    }
    // 4. Equal averages everywhere: random play-outs break the tie.
    {
        // Averages are compared by cross-multiplying, which avoids rounding: 300 points in 10
        // samples against 150 in 5 gives 300 * 5 = 150 * 10, so they are equal. The value -1 marks
        // that no sampled card has been seen yet. With fewer than two sampled cards AlleGleich
        // stays true.
        long long summe = -1, zahl = 0;
        l.AlleGleich = true;
        for (int i = 0; i < K.Anzahl; ++i) {
            const TKandidatenWerte& w = Werte[K.Karten[i]];
            if (w.Stichproben < 1) continue;
            if (summe < 0) {
                summe = w.EigenePunkte;
                zahl = w.Stichproben;
            } else if (static_cast<long long>(w.EigenePunkte) * zahl != summe * w.Stichproben) {
                l.AlleGleich = false;
            }
        }
        // Despite the plural, the partner counts as another seat here: the flag holds only if none
        // of the three other seats held a trump.
        l.NurWirTrumpf = true;
        for (int sitz = 1; sitz <= 4; ++sitz)
            if (sitz != l.Ich && l.HieltTrumpf(sitz)) l.NurWirTrumpf = false;
        if (real && l.AlleGleich) K = SchieberRandomPlay(S, K, regeln_, wissen_, kontext_);
    }
    // 5. Only we hold trumps and the partner's card is a sure winner: no trumping it.
    if (real && l.AlleGleich && l.GegnerOhnePunkte && l.NurWirTrumpf && l.Folgt() &&
        S.StichHalter == l.Partner) {
        const TKarte& pk = S.AktStich.Karten[l.Partner];
        bool bock = pk.Wert == As;
        // Below the As, the partner's card is a Bock only if no seat held a higher card of its
        // suit in the samples. Our own seat is included, so a higher card in our hand also ends
        // the rule.
        if (!bock) {
            bock = true;
            for (int w = pk.Wert + 1; w <= 8; ++w)
                for (int sitz = 1; sitz <= 4; ++sitz) bock &= l.H.Anzahl[sitz][KartenIndex(pk.Farbe, w)] == 0;
        }
        if (bock && EinigeNichtAlle(K, [&](int c) { return !l.Trumpf(c) && gespielt(c); }))
            Denk(l, "Nur noch wir haben Trumpf; wir stechen " + Name(3) + " den Bock nicht ab.");
    }
    // 6. A single candidate with any chance at all, when it costs few points.
    if (real) {
        // Has to run before the averages are formed: a chance sum of 7 over 10 samples still
        // counts as a chance here, but integer division would turn it into 0.
        int einzige = 0, anzahl = 0;
        for (int i = 0; i < K.Anzahl; ++i)
            if (gespielt(K.Karten[i]) && Werte[K.Karten[i]].SiegChance >= 1) ++anzahl, einzige = K.Karten[i];
        // A card worth 10 points or more is not given away by this shortcut and goes through the
        // normal selection.
        if (anzahl == 1 && l.Karte(einzige).Punktwert < 10) {
            l.Ergebnis = einzige;
            return Fertig;
        }
    }
    // 7. Sums become averages.
    for (TKandidatenWerte& w : Werte)
        if (w.Stichproben >= 1) {
            // Integer division in place, so 1250 points over 20 samples become 62. It may happen
            // only once per set of statistics, as a second run would divide the averages again.
            // BesteZahl, MatchGewonnen, StichTeam and StichSelbst stay counts, which is why later
            // steps compare them with Stichproben.
            w.EigenePunkte /= w.Stichproben;
            w.NaechsterPunkte /= w.Stichproben;
            w.SiegChance /= w.Stichproben;
        }
    const int n = l.e.StichprobenZahl;
    // 8. Cards that win the match in every sample.
    if (real && K.Anzahl >= 2) {
        EinigeNichtAlle(K, [&](int c) { return Werte[c].MatchGewonnen == n; });
        if (K.Anzahl >= 2)
            EinigeNichtAlle(K, [&](int c) {
                // Asks for the full chance of 1000 in samples 1 to n; a single sample below that
                // rules the card out.
                for (int i = 1; i <= n; ++i)
                    if (l.b.Chance(c, i) != 1000) return false;
                return true;
            });
    }
    // 9. Second-trick lead: avoid suits whose As an opponent showed, unless no better card exists.
    if (real && S.StichNr == 2 && !l.Folgt()) {
        // The Gezeigt flag is essential: Besitzer knows where the As really lies, and without the
        // flag a hidden card would steer the choice.
        bool markiert[4] = {};
        for (int f = 0; f < 4; ++f) {
            const int i = KartenIndex(f, As);
            const int h = S.Besitzer[i];
            markiert[f] =
                f != l.T && (h == l.G1 || h == l.G2) && IstSlot(S.Platz[i]) && S.Hand[h][S.Platz[i]].Gezeigt;
        }
        // A and B split K in two, and trumps always fall into A because the trump suit is never
        // marked.
        TKartenListe A = ListeFiltern(K, [&](int c) { return !markiert[l.Karte(c).Farbe]; });
        const TKartenListe B = ListeFiltern(K, [&](int c) { return markiert[l.Karte(c).Farbe]; });
        // Without an unmarked side card the rule would force a trump lead, so it then leaves K
        // alone.
        bool nebenkarte = false;
        for (int i = 0; i < A.Anzahl; ++i) nebenkarte |= !l.Trumpf(A.Karten[i]);
        if (nebenkarte && A.Anzahl > 0 && A.Anzahl < K.Anzahl) {
            // Called for the Vergleich table it fills, which the loop below reads; the returned
            // list is not used here.
            if (K.Anzahl >= 3) KandidatenVergleichen(l.b.Chance, Vergleich, K, n);
            // The size is fixed before marked cards are appended, so these are compared with the
            // unmarked cards only. As A and B together are K, the list cannot outgrow K.
            const int anzahlA = A.Anzahl;
            for (int j = 0; j < B.Anzahl; ++j) {
                bool dominiert = false;
                // One unmarked card with a Vergleich of 0 against the marked card is enough to
                // bring the marked one back.
                for (int i = 0; i < anzahlA; ++i) dominiert |= Vergleich[A.Karten[i]][B.Karten[j]] == 0;
                if (dominiert) A.Karten[A.Anzahl++] = B.Karten[j];
            }
            K = A;
        }
    }
    // 10. Nested: some card wins the match in every sample.
    if (l.Nested && regeln_.CoiffeurArt == Kein)
        for (int i = 0; i < K.Anzahl; ++i) {
            // Measured against the card's own sample count, not n; the test for at least one win
            // keeps an unsampled card, 0 of 0, from reporting a certain match.
            const TKandidatenWerte& w = Werte[K.Karten[i]];
            if (w.MatchGewonnen >= 1 && w.MatchGewonnen == w.Stichproben) l.e.MatchSicher = 1;
        }
    // 11. Following when no opponent can trump.
    if (l.Folgt()) {
        bool keinGegnerTrumpf = true;
        // Counts trump ranks that we or the partner held in at least one sample. It is a number of
        // ranks, not of cards in one hand, and one rank seen on both sides counts once.
        int raenge = 0;
        for (int w = 0; w < 9; ++w) {
            const int i = KartenIndex(l.T, w);
            keinGegnerTrumpf &= !l.GegnerHielt(i);
            raenge += l.H.Anzahl[l.Ich][i] > 0 || l.H.Anzahl[l.Partner][i] > 0;
        }
        if (raenge >= 1 && keinGegnerTrumpf) {
            const TKarte& pk = S.AktStich.Karten[l.Partner];
            // The loop starts at the rank of the partner's own card. A card from there upwards
            // with an opponent or still with the partner ends the Bock; one in our own hand does
            // not, but is noted in ichHoeher and blocks the filter below.
            bool bockPartner = S.StichHalter == l.Partner && pk.Gespielt && !IstTrumpfKarte(S, pk);
            bool ichHoeher = false;
            if (bockPartner)
                for (int w = pk.Wert; w <= 8; ++w) {
                    const int i = KartenIndex(pk.Farbe, w);
                    bockPartner &= !l.GegnerHielt(i) && l.H.Anzahl[l.Partner][i] == 0;
                    ichHoeher |= l.H.Anzahl[l.Ich][i] > 0;
                }
            if (bockPartner) {
                // Trumps are dropped only if no candidate follows suit and we hold nothing higher.
                // When the partner has no Bock, the other branch does the opposite and keeps the
                // trumps, provided the ranks counted above reach l.Rest.
                bool ausFarbe = false;
                for (int i = 0; i < K.Anzahl; ++i) ausFarbe |= l.Karte(K.Karten[i]).Farbe == S.AusFarbe;
                if (!ichHoeher && !ausFarbe && EinigeNichtAlle(K, [&](int c) { return !l.Trumpf(c); }))
                    Denk(l, Name(l.Partner) + " spielt einen Bock, wir stechen hier nicht ein.");
            } else if (raenge >= l.Rest && EinigeNichtAlle(K, [&](int c) { return l.Trumpf(c); })) {
                Denk(l, Name(l.Partner) + " und ich haben noch genügend Trümfpe. Wir stechen.");
            }
        }
    }
    // 12. Later leads: not into a suit an opponent led and lost, unless we hold its top card.
    if (real && !Exakt && !l.Folgt() && S.StichNr > 1) {
        // Marks the side suits that an opponent led in an earlier trick without winning it. The
        // led card is checked for validity first, since its suit becomes an array index.
        bool markiert[4] = {};
        for (int q = 1; q < S.StichNr && q <= 9; ++q) {
            const TStich& st = S.Stiche[q];
            if ((st.Ausspieler == l.G1 || st.Ausspieler == l.G2) && st.Gewinner != st.Ausspieler &&
                IstGueltigeKarte(st.Karten[st.Ausspieler]))
                markiert[st.Karten[st.Ausspieler].Farbe] = true;
        }
        for (int f = 0; f < 4; ++f) {
            if (f == l.T || !markiert[f]) continue;
            // Slots count from 1, so 0 means that no candidate is of this suit and the mark can
            // stay without effect.
            int erste = 0;
            for (int i = 0; i < K.Anzahl && !erste; ++i)
                if (l.Karte(K.Karten[i]).Farbe == f) erste = K.Karten[i];
            if (!erste) continue;
            // Looks for the highest card of the suit that is not gone yet. The mark is lifted if
            // we and the partner together held it in more than half the samples: with 100 samples
            // 51 are needed, and a card in our own hand passes at once.
            int top = -1;
            for (int w = 8; w >= 0 && top < 0; --w)
                if (!S.KarteWeg[KartenIndex(f, w)]) top = KartenIndex(f, w);
            if (top >= 0 &&
                Werte[erste].Stichproben / 2 < l.H.Anzahl[l.Ich][top] + l.H.Anzahl[l.Partner][top])
                markiert[f] = false;
        }
        // Even in a marked suit a card survives if it was the best one in each of its samples or
        // has no samples at all.
        const TKartenListe r = ListeFiltern(K, [&](int c) {
            const TKandidatenWerte& w = Werte[c];
            return !(w.Stichproben >= 1 && w.BesteZahl != w.Stichproben && !l.Trumpf(c) &&
                     markiert[l.Karte(c).Farbe]);
        });
        // As in step 9, the filter must leave a side card, otherwise avoiding a suit would turn
        // into a forced trump lead.
        bool nebenkarte = false;
        for (int i = 0; i < r.Anzahl; ++i) nebenkarte |= !l.Trumpf(r.Karten[i]);
        if (r.Anzahl > 0 && r.Anzahl < K.Anzahl && nebenkarte) K = r;
    }
    return Weiter;
}

// --- Final selection.

TTrumpfspielSuche::Schritt TTrumpfspielSuche::Auswaehlen(Lauf& l) {
    // Runs up to ten passes over the candidates. A pass narrows K, ranks the rest into l.Ergebnis
    // and refines that card; only step 22 asks for another pass, and the limit makes sure the
    // repetition ends.
    const TSpielSituation& S = l.S;
    const bool real = !l.Nested;
    TKartenListe& K = l.Kandidaten;
    const int n = l.e.StichprobenZahl;
    // Read for slot 0 or any other invalid slot, because l.Ergebnis may still be unset when a step
    // looks up its values. It is shared and must stay unwritten.
    static const TKandidatenWerte Keine{};
    auto W = [&](int slot) -> const TKandidatenWerte& { return IstSlot(slot) ? Werte[slot] : Keine; };
    // The Gespielt flag is tested first, so a card entry of the trick that has not been played is
    // not taken for a Nell.
    auto nell = [&](const TKarte& k) { return k.Gespielt && IstTrumpfKarte(S, k) && k.Wert == Nell; };
    const TKarte& partnerKarte = S.AktStich.Karten[PartnerSitz(l.Ich)];
    const int macher = S.TrumpfMacher;
    const bool wirMachen = macher == l.Ich || macher == l.Partner;

    for (int durchgang = 0; durchgang < 10; ++durchgang) {
        dienste_.Protokoll("d");
        // 1.
        l.BesteChance = l.BesteEigene = l.BesteNaechster = -1;
        // The best values start again in each pass, so a card from the previous pass has no head
        // start. With the chance at -1, the first candidate with a chance of 0 or more wins; 100
        // is the matching high start for the cheapest-card tie-break.
        l.BesterPunktwert = 100;
        const bool partnerTrumpf = real && l.HieltTrumpf(l.Partner);
        const bool gegnerTrumpf = real && (l.HieltTrumpf(l.G1) || l.HieltTrumpf(l.G2));
        // 2. The cards that were best in every sample.
        TKartenListe G = ListeFiltern(
            K, [&](int c) { return W(c).Stichproben >= 1 && W(c).BesteZahl == W(c).Stichproben; });
        // 3.
        if (G.Anzahl >= 2 && partnerTrumpf && !gegnerTrumpf && !l.Folgt()) {
            // Trumps go only if side cards are among the equally best ones, and the remark is made
            // only if a trump is really dropped.
            const TKartenListe neben = ListeFiltern(G, [&](int c) { return !l.Trumpf(c); });
            if (neben.Anzahl > 0 && neben.Anzahl < G.Anzahl)
                Denk(l, "Nur noch " + Name(3) +
                            " hat auch Trumpf.\r\nWir ziehen nicht Trumpf, obschon es wahrscheinlich hier "
                            "keine Rolle spielt.");
            if (neben.Anzahl > 0) G = neben;
        }
        // 4.
        if (G.Anzahl > 0 && G.Anzahl < K.Anzahl) {
            // The names and verlierer serve the remark alone. It appears if a dropped card leaves
            // the opponents at least one point above their present score: at 40 points now, an
            // average of 41 is enough. K shrinks to G either way.
            std::string namen;
            int verlierer = 0;
            for (int i = 0; i < K.Anzahl; ++i) {
                const int c = K.Karten[i];
                if (InListe(G, c)) continue;
                if (!namen.empty()) namen += ", ";
                namen += KartenName(l.Karte(c));
                if (W(c).NaechsterPunkte - S.Punkte[l.G1] >= 1) verlierer = c;
            }
            if (verlierer && W(verlierer).NaechsterPunkte >= 1) Denk(l, "Nicht gut : " + namen);
            K = G;
        }
        // 5.
        l.e.GleichGuteKarten = G;
        // Uebersteuern compares this with the present score. An empty G stores -1, and the last
        // pass overwrites the earlier ones.
        l.e.ErwartetePunkte = G.Anzahl > 0 ? W(G.Karten[0]).EigenePunkte : -1;
        // 6.
        if (real && l.AlleGleich && l.Folgt()) {
            if (!IstSlot(l.Ergebnis)) l.Ergebnis = K.Karten[0];
            const TKandidatenWerte& r = W(l.Ergebnis);
            // Applies only if the team takes the trick in all samples with the current card. Then
            // the cards proposed by BehalteMasterCards are kept, but just those that take the
            // trick equally often, and an empty result changes nothing.
            if (r.StichTeam == r.Stichproben) {
                const TKartenListe M = BehalteMasterCards(S, l.Ich, K, l.H);
                const TKartenListe m =
                    ListeFiltern(M, [&](int c) { return W(c).StichTeam == r.Stichproben; });
                if (M.Anzahl > 0 && m.Anzahl > 0) K = m;
            }
        }
        // 7.
        EinigeNichtAlle(
            K, [&](int c) { return W(c).Stichproben >= 1 && W(c).MatchGewonnen == W(c).Stichproben; });
        // 8.
        {
            // With the full chance on all candidates the score order cannot separate them by
            // chance, so taking this trick in all samples becomes the criterion.
            bool alleSicher = K.Anzahl > 0;
            for (int i = 0; i < K.Anzahl; ++i) alleSicher &= W(K.Karten[i]).SiegChance == 1000;
            if (alleSicher && EinigeNichtAlle(K, [&](int c) {
                    return W(c).Stichproben >= 1 && W(c).StichTeam == W(c).Stichproben;
                }))
                Denk(l, "Wir gewinnen so gut wie sicher ;-).\nWir wollen diesen Stich für uns.");
        }
        // 9. The partner's Nell lies in the trick: the Buur stays home.
        if ((S.KartenGespielt == 2 || S.KartenGespielt == 6) && nell(partnerKarte) && K.Anzahl >= 2)
            EinigeNichtAlle(K, [&](int c) {
                // With 2 or 6 cards played we are third and the partner led. The test also writes:
                // the Buur's chance is set to 0 unless it was a full 1000, so it ranks low in the
                // score order as well.
                if (!(l.Trumpf(c) && l.Karte(c).Wert == Buur && Werte[c].SiegChance < 1000)) return true;
                Werte[c].SiegChance = 0;
                return false;
            });
        // 10.
        if (real && S.KartenGespielt < 17 && K.Anzahl >= 3) {
            // Besides returning a list, the call fills Vergleich, which the steps below and
            // Uebersteuern read. A higher Vergleich[a][b] is taken there as speaking for a over b.
            const TKartenListe v = KandidatenVergleichen(l.b.Chance, Vergleich, K, n);
            if (v.Anzahl > 0 && v.Anzahl < K.Anzahl) K = v;
        }
        // 11. Late lead of the trump makers.
        if (real && !l.Folgt() && S.StichNr >= 7 && wirMachen && K.Anzahl > 0) {
            // The array is indexed by hand slot 1 to 9, so entry 0 stays unused.
            int maxEigene = -2147483647, maxChance = -2147483647, spitzen[10] = {};
            for (int i = 0; i < K.Anzahl; ++i) {
                maxEigene = std::max(maxEigene, W(K.Karten[i]).EigenePunkte);
                maxChance = std::max(maxChance, W(K.Karten[i]).SiegChance);
            }
            // Credits the best card of each sample, and all of them on a tie: chances of 600, 600
            // and 400 give the first two cards one credit each.
            for (int s = 1; s <= n; ++s) {
                int hoch = -2147483647;
                for (int i = 0; i < K.Anzahl; ++i)
                    if (W(K.Karten[i]).Stichproben >= s) hoch = std::max(hoch, l.b.Chance(K.Karten[i], s));
                for (int i = 0; i < K.Anzahl; ++i)
                    if (W(K.Karten[i]).Stichproben >= s && l.b.Chance(K.Karten[i], s) == hoch)
                        ++spitzen[K.Karten[i]];
            }
            int meiste = 0;
            for (int i = 0; i < K.Anzahl; ++i) meiste = std::max(meiste, spitzen[K.Karten[i]]);
            // A card must have the most credits and also the best average in points or in chance.
            // If no card passes, K stays as it was.
            const TKartenListe r = ListeFiltern(K, [&](int c) {
                if (spitzen[c] != meiste || (W(c).EigenePunkte != maxEigene && W(c).SiegChance != maxChance))
                    return false;
                const TKarte& k = l.Karte(c);
                // A trump is refused just when the partner still has trumps and the opponents have
                // none, since it would only draw his.
                if (l.Trumpf(c)) return !(!gegnerTrumpf && partnerTrumpf);
                // A side card below the As stays only if no opponent held a higher card of the
                // suit in a sample.
                if (k.Wert == As) return true;
                for (int w = k.Wert + 1; w <= 8; ++w)
                    if (l.GegnerHielt(KartenIndex(k.Farbe, w))) return false;
                return true;
            });
            if (r.Anzahl > 0) K = r;
        }
        // 12. Lead against the trump makers: not into a suit whose top cards are theirs.
        if (real && !l.Folgt() && S.KartenGespielt < 17 && (macher == l.G1 || macher == l.G2) &&
            IstSlot(l.Ergebnis) && !l.Trumpf(l.Ergebnis)) {
            // Marks suits whose two highest remaining cards were never with us or the partner.
            // Once the As is gone, these are König and Dame. If a single card is left it decides
            // alone, and an exhausted suit is not marked.
            bool markiert[4] = {};
            for (int f = 0; f < 4; ++f) {
                if (f == l.T) continue;
                int gesehen = 0;
                bool unsere = false;
                for (int w = 8; w >= 0 && gesehen < 2; --w) {
                    const int i = KartenIndex(f, w);
                    if (S.KarteWeg[i]) continue;
                    ++gesehen;
                    unsere |= l.H.Anzahl[l.Ich][i] > 0 || l.H.Anzahl[l.Partner][i] > 0;
                }
                markiert[f] = gesehen > 0 && !unsere;
            }
            if (markiert[l.Karte(l.Ergebnis).Farbe]) {
                const int r0 = l.Ergebnis;
                // Judges the result carried into this step, before the score order has run. Only
                // side cards with at least one point for them in Vergleich may replace it; the one
                // with the best average points becomes the provisional result.
                const TKartenListe r = ListeFiltern(
                    K, [&](int c) { return !l.Trumpf(c) && W(c).Stichproben >= 1 && Vergleich[c][r0] >= 1; });
                if (r.Anzahl > 0) {
                    K = r;
                    l.Ergebnis = r.Karten[0];
                    for (int i = 1; i < r.Anzahl; ++i)
                        if (W(r.Karten[i]).EigenePunkte > W(l.Ergebnis).EigenePunkte)
                            l.Ergebnis = r.Karten[i];
                }
            }
        }
        // 13. Third in the first trick.
        if (S.KartenGespielt == 2 && K.Anzahl >= 2) {
            const TKarte& aus = S.AktStich.Karten[IstSitz(S.AktStich.Ausspieler) ? S.AktStich.Ausspieler : 1];
            if (S.AusFarbe == l.T && !l.Trumpf(K.Karten[0])) {
                // Trump was led and the first candidate is no trump, so we are discarding: a side
                // As is held back unless it has the full chance.
                const TKartenListe r = ListeFiltern(K, [&](int c) {
                    return l.Trumpf(c) || l.Karte(c).Wert != As || W(c).SiegChance >= 1000;
                });
                if (r.Anzahl > 0) K = r;
            }
            if (S.AktStich.Ausspieler == PartnerSitz(l.Ich) && IstTrumpfKarte(S, aus) && aus.Wert == Buur) {
                // Holds high trumps back under the partner's Buur. With Nell, As and at least
                // three candidates both are dropped. If Nell and As are the only two candidates,
                // the second branch drops just the Nell, unless König and Dame of trumps are held
                // too.
                const int nellSlot = l.EigenerSlot(l.T, Nell), asSlot = l.EigenerSlot(l.T, As);
                if (nellSlot && asSlot && K.Anzahl >= 3) {
                    const TKartenListe r =
                        ListeFiltern(K, [&](int c) { return c != nellSlot && c != asSlot; });
                    if (r.Anzahl > 0) K = r;
                } else if (nellSlot && !(asSlot && l.EigenerSlot(l.T, Koenig) && l.EigenerSlot(l.T, Dame))) {
                    const TKartenListe r = ListeFiltern(K, [&](int c) { return c != nellSlot; });
                    if (r.Anzahl > 0) K = r;
                }
            }
        }
        // 14. The first lead of the round is a trump when the player wants it so.
        if (real && S.KartenGespielt == 0) {
            // A missing setting counts as switched on; only "0", "false" and "False" switch it
            // off. Without a trump among the candidates the list stays.
            const std::string wert = Einstellung("Ausspielbank verwenden");
            const bool an = wert.empty() || (wert != "0" && wert != "false" && wert != "False");
            if (an) {
                const TKartenListe r = ListeFiltern(K, [&](int c) { return l.Trumpf(c); });
                if (r.Anzahl > 0) K = r;
            }
        }
        // 15. The score order.
        for (int i = 0; i < K.Anzahl; ++i) {
            const int c = K.Karten[i];
            TKandidatenWerte& w = Werte[c];
            // Wider than step 9: it is not tied to the first two tricks, covers the last seat as
            // well, and does not spare a Buur with the full chance.
            if (l.Position() >= 2 && nell(partnerKarte) && l.Trumpf(c) && l.Karte(c).Wert == Buur &&
                K.Anzahl >= 2 && w.SiegChance != 0)
                w.SiegChance = 0;
            const TKandidatenWerte& r = W(l.Ergebnis);
            // Chance decides first, then average points. On a full tie a follower prefers more
            // team tricks or, if neither card ever brings the trick, the cheaper one: 0 card
            // points beat 10. A leader prefers the card that takes more tricks itself. If that is
            // equal too, the earlier candidate stays.
            bool besser = w.SiegChance > l.BesteChance ||
                          (w.SiegChance == l.BesteChance && w.EigenePunkte > l.BesteEigene);
            if (!besser && w.SiegChance == l.BesteChance && w.EigenePunkte == l.BesteEigene) {
                if (l.Folgt())
                    besser = w.StichTeam > r.StichTeam || (w.StichTeam == 0 && r.StichTeam == 0 &&
                                                           l.Karte(c).Punktwert < l.BesterPunktwert);
                else
                    besser = w.StichSelbst > r.StichSelbst;
            }
            // These values must change together, because the next candidate is compared with all
            // of them. Later steps may swap l.Ergebnis without touching them, so Ausgeben passes
            // on the figures of the card ranked first here.
            if (besser) {
                l.BesteChance = w.SiegChance;
                l.BesteEigene = w.EigenePunkte;
                l.BesteNaechster = w.NaechsterPunkte;
                l.BesterPunktwert = l.Karte(c).Punktwert;
                l.Ergebnis = c;
            }
        }
        // 16. Second-trick lead of the trump makers: a trump when it is as good.
        if (real && S.KartenGespielt == 4 && wirMachen && !l.BeideGegnerBlank() && IstSlot(l.Ergebnis) &&
            !l.Trumpf(l.Ergebnis)) {
            // First attempt, by average points: the best card wins, and at equal points a trump
            // displaces the card found so far.
            int x = 0;
            for (int i = 0; i < K.Anzahl; ++i) {
                const int c = K.Karten[i];
                if (!x || W(c).EigenePunkte > W(x).EigenePunkte ||
                    (W(c).EigenePunkte == W(x).EigenePunkte && l.Trumpf(c)))
                    x = c;
            }
            if (l.Trumpf(x)) {
                l.Ergebnis = x;
            } else {
                // Second attempt, by chance: a side card needs a strictly higher chance, while a
                // trump may also draw level. yEigene starts at the lowest value so that the first
                // trump to draw level is accepted.
                int lauf = -1, y = 0, yEigene = -2147483647;
                x = 0;
                for (int i = 0; i < K.Anzahl; ++i) {
                    const int c = K.Karten[i];
                    if (!l.Trumpf(c)) {
                        if (W(c).SiegChance > lauf) lauf = W(c).SiegChance, x = c;
                    } else if (W(c).SiegChance > lauf ||
                               (W(c).SiegChance == lauf && W(c).EigenePunkte > yEigene)) {
                        lauf = W(c).SiegChance;
                        y = c;
                        yEigene = W(c).EigenePunkte;
                    }
                }
                if (y) x = y;
                if (l.Trumpf(x)) {
                    l.Ergebnis = x;
                } else {
                    // Third attempt, by direct comparison: a trump is led if the side card is
                    // ahead of it in at most half the samples. With 100 samples and 45 against it,
                    // v is 55 and 110 >= 100 takes the trump; with 51 against it, 98 falls short.
                    int bester = 0, vorsprung = -2147483647;
                    for (int i = 0; i < K.Anzahl; ++i) {
                        const int t = K.Karten[i];
                        if (!l.Trumpf(t)) continue;
                        const int v = W(t).Stichproben - Vergleich[l.Ergebnis][t];
                        if (v >= vorsprung) vorsprung = v, bester = t;
                    }
                    if (bester && 2 * vorsprung >= W(l.Ergebnis).Stichproben) l.Ergebnis = bester;
                }
            }
        }
        // 17.
        if (K.Anzahl == 1) {
            // Set explicitly, since l.Ergebnis may still name a card that a filter has removed.
            l.Ergebnis = K.Karten[0];
            return Ausgabe;
        }
        if (!IstSlot(l.Ergebnis)) return Weiter;
        // 18. The team never takes this trick with it: give as little as possible.
        if (W(l.Ergebnis).StichTeam == 0) {
            if (S.StichNr < 5) {
                // In the first four tricks any candidate of the lowest point value may replace the
                // result, if Vergleich favours it or is 0 both ways. With 30 for the result and 40
                // for the cheap card it is swapped, the other way round it is not.
                int wenigste = 2147483647;
                for (int i = 0; i < K.Anzahl; ++i)
                    wenigste = std::min(wenigste, l.Karte(K.Karten[i]).Punktwert);
                for (int i = 0; i < K.Anzahl; ++i) {
                    const int c = K.Karten[i], r = l.Ergebnis;
                    if (l.Karte(c).Punktwert != wenigste || c == r) continue;
                    if (Vergleich[r][c] < Vergleich[c][r] || (Vergleich[r][c] == 0 && Vergleich[c][r] == 0))
                        l.Ergebnis = c;
                }
            } else if (l.Karte(l.Ergebnis).Punktwert > 0) {
                // From the fifth trick on only cards that GleichwertigeKarten lists for the result
                // come into question, and the cheapest of them is taken.
                TKartenListe gleich;
                GleichwertigeKarten(l.Ergebnis, S, l.T, gleich);
                int best = l.Ergebnis;
                for (int i = 0; i < gleich.Anzahl; ++i)
                    if (l.Karte(gleich.Karten[i]).Punktwert < l.Karte(best).Punktwert)
                        best = gleich.Karten[i];
                l.Ergebnis = best;
            }
        }
        // 19.
        bool gegnerTrumpf2 = false;
        // Counted again without the condition on the real game: gegnerTrumpf is always false in a
        // nested search and would wrongly promise that the opponents are out of trumps.
        for (int sitz = 1; sitz <= 4; ++sitz)
            if (sitz != l.Ich && sitz != l.Partner) gegnerTrumpf2 |= l.HieltTrumpf(sitz);
        // Bound to the card chosen at this point. Steps 21 and 22 look the values up again,
        // because l.Ergebnis may have changed by then.
        const TKandidatenWerte& r = W(l.Ergebnis);
        const bool hintere = l.Position() >= 2;
        // 20. The team takes the trick anyway: a side card that wins it less often will do.
        if (r.StichTeam == r.Stichproben && hintere && !gegnerTrumpf2 && r.StichSelbst == 0 &&
            (S.KartenProFarbe[l.Ich][l.T] >= 1 || S.HatBuur[l.Ich]) && !l.Trumpf(l.Ergebnis)) {
            // The partner brings the trick home in all samples without our card winning it, so a
            // card with fewer entries in KartenStichSiege is given and the stronger one kept. The
            // yardstick e0 stays fixed while l.Ergebnis changes.
            const int e0 = l.Ergebnis;
            const int siegeE = l.KartenStichSiege[KartenIndex(l.Karte(e0))];
            const TKartenListe liste = ListeFiltern(K, [&](int c) {
                return !l.Trumpf(c) && W(c).StichSelbst == 0 && W(c).StichTeam == W(c).Stichproben &&
                       Vergleich[c][e0] >= 1 && l.KartenStichSiege[KartenIndex(l.Karte(c))] < siegeE;
            });
            if (liste.Anzahl > 0) {
                K = liste;
                for (int i = 0; i < liste.Anzahl; ++i) {
                    const int f = liste.Karten[i];
                    if (Vergleich[e0][f] < Vergleich[f][e0]) l.Ergebnis = f;
                }
            }
        }
        // 21. The partner holds a side-suit trick: keep the trumps unless the opponents may still go over.
        const TKandidatenWerte& r2 = W(l.Ergebnis);
        if (real && !Exakt && r2.StichTeam == r2.Stichproben && hintere && !gegnerTrumpf2 &&
            S.StichHalter == l.Partner && S.AusFarbe != l.T) {
            // With two or more candidates of the led suit the choice is one within that suit, and
            // the step does not interfere.
            int ausFarbe = 0;
            for (int i = 0; i < K.Anzahl; ++i) ausFarbe += l.Karte(K.Karten[i]).Farbe == S.AusFarbe;
            if (ausFarbe < 2) {
                // The trumps stay in the list if the partner's card can still be beaten: we are
                // third, it is below the As, the next player is not known to be out of the suit,
                // and an opponent held a higher card in a sample.
                bool nehmen = false;
                const TKarte& pk = S.AktStich.Karten[l.Partner];
                if (l.Position() == 2 && pk.Wert != As && !S.Blank[l.Naechster][S.AusFarbe])
                    for (int w = pk.Wert + 1; w <= 8; ++w)
                        nehmen |= l.GegnerHielt(KartenIndex(S.AusFarbe, w));
                if (!nehmen) {
                    // Collects the side cards and the trumps that were best in all their samples;
                    // gemerkt is the BesteZahl of the last card collected. Other trumps return if
                    // they beat it: with 40 remembered, a trump that was best 55 times comes back,
                    // one with 30 does not.
                    int gemerkt = 0;
                    TKartenListe liste{};
                    for (int i = 0; i < K.Anzahl; ++i) {
                        const int c = K.Karten[i];
                        if (!l.Trumpf(c) || W(c).BesteZahl == W(c).Stichproben) {
                            liste.Karten[liste.Anzahl++] = c;
                            gemerkt = W(c).BesteZahl;
                        }
                    }
                    if (liste.Anzahl < K.Anzahl && W(K.Karten[0]).Stichproben != gemerkt)
                        for (int i = 0; i < K.Anzahl; ++i)
                            if (l.Trumpf(K.Karten[i]) && W(K.Karten[i]).BesteZahl > gemerkt)
                                KarteZuListe(liste, K.Karten[i]);
                    // Only the list shrinks; l.Ergebnis keeps its card until another pass or
                    // Uebersteuern changes it.
                    if (liste.Anzahl > 0 && liste.Anzahl < K.Anzahl) K = liste;
                }
            }
        }
        // 22. A trump that surely takes the trick while cheaper side cards would too: once more on those.
        const TKandidatenWerte& r3 = W(l.Ergebnis);
        // Goes on only if a trump was chosen as follower, it brings the team the trick in all
        // samples, and no opponent held a trump.
        if (r3.StichTeam != r3.Stichproben || !l.Folgt() || !l.Trumpf(l.Ergebnis) || gegnerTrumpf2)
            return Weiter;
        const int e0 = l.Ergebnis;
        const TKartenListe liste = ListeFiltern(K, [&](int c) {
            return !l.Trumpf(c) && W(c).StichTeam == W(c).Stichproben && Vergleich[c][e0] >= 1;
        });
        if (liste.Anzahl == 0) return Weiter;
        // The next pass sees nothing but side cards that bring the trick just as surely. If a
        // single one is left, step 17 ends the search with it.
        K = liste;
    }
    return Weiter;
}

// --- Tactical overrides and outputs.

TTrumpfspielSuche::Schritt TTrumpfspielSuche::Uebersteuern(Lauf& l) {
    // Rules applied in sequence, each one working on the card the previous one left. A Fertig
    // return protects a card from the later rules; otherwise the method runs through and ends with
    // Ausgabe.
    const TSpielSituation& S = l.S;
    const bool real = !l.Nested;
    const TKartenListe& K = l.Kandidaten;
    const int n = l.e.StichprobenZahl;
    if (!IstSlot(l.Ergebnis)) return Ausgabe;
    auto W = [&](int slot) -> const TKandidatenWerte& { return Werte[IstSlot(slot) ? slot : 1]; };
    // 0 if we do not hold the Buur. buurZeigen uses this slot unchecked, so both of its callers
    // test it first.
    const int buur = l.EigenerSlot(l.T, Buur);
    auto buurZeigen = [&](bool zeilenumbruch) {
        l.Ergebnis = buur;
        Denk(l, std::string(zeilenumbruch ? "\n" : "") +
                    "Nur noch wir haben Trumpf. Ich will den Stich nehmen.\nIch zeige " + Name(l.Partner) +
                    " " + KartenName(l.Karte(buur)) + ".");
    };
    // Kept apart from l.GegnerKoennenTrumpf: this one is worked out here from the sampled hands,
    // the other comes with the run. The rules below use one or the other, so the two should not be
    // merged.
    const bool gegnerKannTrumpf = GegnerKannTrumpf(S, l.Ich, l.H);

    // 1. Points on a sure team trick.
    if (W(l.Ergebnis).StichTeam == W(l.Ergebnis).Stichproben && l.Folgt()) {
        TKartenListe gleich;
        GleichwertigeKarten(l.Ergebnis, S, l.T, gleich);
        // Looks for the equivalent card with the most points that wins the trick itself equally
        // often: a 10 goes in place of a card worth nothing. If none is dearer but there are at
        // least two equivalents, the result is confirmed as it stands.
        int x = 0;
        for (int i = 0; i < gleich.Anzahl; ++i) {
            const int c = gleich.Karten[i];
            if (W(c).StichSelbst != W(l.Ergebnis).StichSelbst) continue;
            if (l.Karte(c).Punktwert > (x ? l.Karte(x) : l.Karte(l.Ergebnis)).Punktwert) x = c;
        }
        if (!x && gleich.Anzahl >= 2) x = l.Ergebnis;
        if (x) {
            l.Ergebnis = x;
            // While opponents may hold trumps, the card is final only if BuurErsatz leaves it
            // unchanged. Otherwise the rules go on, so that step 8 can make the exchange.
            const int y = l.GegnerKoennenTrumpf ? BuurErsatz(S, l.Ergebnis) : l.Ergebnis;
            if (W(l.Ergebnis).StichSelbst == W(l.Ergebnis).Stichproben && !l.GegnerKoennenTrumpf &&
                l.Trumpf(l.Ergebnis) && buur) {
                buurZeigen(false);
                return Fertig;
            }
            if (y == l.Ergebnis) return Fertig;
        }
    }
    // 2. Save the As.
    if (W(l.Ergebnis).StichSelbst == 0 && l.Folgt() && l.Karte(l.Ergebnis).Wert == As) {
        // All candidates are compared with the original As, not with the last replacement; if
        // several qualify, the last one in the list is played.
        const int r0 = l.Ergebnis;
        for (int i = 0; i < K.Anzahl; ++i) {
            const int c = K.Karten[i];
            if (c != r0 && l.Karte(c).Wert != As && Vergleich[c][r0] >= 1) l.Ergebnis = c;
        }
    }
    // Among the side cards that leave the trick to the team, the one the comparison likes best.
    auto besteNebenkarte = [&]() {
        // The result stays fixed during the loop because it is the basis of the comparison. If no
        // side card qualifies, best remains 0 and the result is kept.
        int best = 0;
        for (int i = 0; i < K.Anzahl; ++i) {
            const int c = K.Karten[i];
            if (l.Trumpf(c) || W(c).StichTeam != W(c).Stichproben || W(c).StichSelbst != 0) continue;
            if (!best || Vergleich[c][l.Ergebnis] > Vergleich[best][l.Ergebnis]) best = c;
        }
        if (best) l.Ergebnis = best;
    };
    // 3. No trumping in when the team takes the trick anyway.
    if (real && l.Position() >= 2 && !gegnerKannTrumpf && S.AusFarbe != l.T && l.Trumpf(l.Ergebnis))
        besteNebenkarte();
    // 4. The Nell on a trump lead.
    if (real && S.Vorhand && S.KartenGespielt == 2 && S.AusFarbe == l.T && W(l.Ergebnis).StichTeam < n) {
        // The Nell counts only if it was in our hand in all n samples, and it needs at least one
        // point for it in Vergleich.
        const int nell = l.EigenerSlot(l.T, Nell);
        if (nell && nell != l.Ergebnis && l.H.Anzahl[l.Ich][KartenIndex(l.T, Nell)] == n &&
            Vergleich[nell][l.Ergebnis] >= 1)
            l.Ergebnis = nell;
    }
    // 5. Return the partner's suit.
    if (real && !l.Folgt() && S.KartenGespielt >= 4 && W(l.Ergebnis).StichTeam < n && !gegnerKannTrumpf) {
        // Takes the earliest trick in which the partner led a side card other than the As and did
        // not win. Say he led the 8 and lost to the As: the highest card left is then the König,
        // and if he held it in some sample we play the suit back to him.
        for (int q = 1; q < S.StichNr && q <= 9; ++q) {
            const TStich& st = S.Stiche[q];
            const TKarte& k = st.Karten[l.Partner];
            if (st.Ausspieler != l.Partner || !IstGueltigeKarte(k) || IstTrumpfKarte(S, k) || k.Wert == As ||
                st.Gewinner == l.Partner)
                continue;
            int top = -1;
            for (int w = 8; w >= 0 && top < 0; --w)
                if (!S.KarteWeg[KartenIndex(k.Farbe, w)]) top = KartenIndex(k.Farbe, w);
            if (top < 0) continue;
            // The search ends here if the result is already of that suit or the partner never held
            // its highest card; later tricks are not tried.
            if (k.Farbe == l.Karte(l.Ergebnis).Farbe || l.H.Anzahl[l.Partner][top] == 0) break;
            // Chooses from all legal cards rather than from K, since the earlier filters may have
            // removed this suit.
            const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
            int best = 0;
            for (int i = 0; i < legal.Anzahl; ++i) {
                const int c = legal.Karten[i];
                if (l.Karte(c).Farbe == k.Farbe && Vergleich[c][l.Ergebnis] >= 1 &&
                    (!best || W(c).EigenePunkte > W(best).EigenePunkte))
                    best = c;
            }
            if (best) l.Ergebnis = best;
            break;
        }
    }
    // 6. No trump lead when only the partner can answer it.
    if (real && !l.Folgt() && l.Trumpf(l.Ergebnis) && !gegnerKannTrumpf && PartnerKannTrumpf(S, l.Ich, l.H))
        besteNebenkarte();
    // 7. Show the partner that only we hold trumps.
    if (real && !l.Folgt() && S.KartenProFarbe[l.Ich][l.T] + S.HatBuur[l.Ich] >= 3 && !l.BeideGegnerBlank()) {
        // The trumps in hand were counted with the Buur added separately, as KartenProFarbe does
        // not include it. The partner counts among the others, so a trump in his samples also
        // stops the announcement.
        bool andere = false;
        for (int sitz = 1; sitz <= 4; ++sitz) andere |= sitz != l.Ich && l.HieltTrumpf(sitz);
        const int t = GenugTruempfeKarte(S, true);
        if (!andere && t > 0) {
            l.Ergebnis = t;
            Denk(l, "Wir zeigen Partner, dass nur noch wir Trumpf haben.");
        }
    }
    // 8. The Buur's stand-in while opponents may hold trumps.
    if (l.Trumpf(l.Ergebnis) && l.Karte(l.Ergebnis).Wert == Buur && l.GegnerKoennenTrumpf)
        l.Ergebnis = BuurErsatz(S, l.Ergebnis);
    // 9. Only we hold trumps and this trump takes the trick: the Buur shows it.
    if (l.Trumpf(l.Ergebnis) && !l.GegnerKoennenTrumpf &&
        W(l.Ergebnis).StichSelbst == W(l.Ergebnis).Stichproben && buur) {
        // Returns at once so that none of the rules below replaces the Buur again.
        buurZeigen(true);
        return Fertig;
    }
    // 10. The cheapest of the equally good when nothing more comes.
    const TKartenListe& gleichGut = l.e.GleichGuteKarten;
    // If the present score equals the expected one, for example 62 now and 62 on average, no
    // further points are to be expected. The cheapest of the equally good cards then goes, the
    // first one on a tie.
    if (real && gleichGut.Anzahl >= 2 && S.Punkte[S.AmZug] == l.e.ErwartetePunkte &&
        InListe(gleichGut, l.Ergebnis)) {
        int best = gleichGut.Karten[0];
        for (int i = 1; i < gleichGut.Anzahl; ++i)
            if (l.Karte(gleichGut.Karten[i]).Punktwert < l.Karte(best).Punktwert) best = gleichGut.Karten[i];
        l.Ergebnis = best;
    }
    // 11. The trump 10 on the partner's high trump in the first trick.
    {
        const TKarte& pk = S.AktStich.Karten[l.Partner];
        if (S.KartenGespielt == 2 && S.StichHalter == l.Partner && S.Vorhand && IstTrumpfKarte(S, pk) &&
            (pk.Wert == Nell || pk.Wert == Buur || pk.Wert == As)) {
            // The slot is 0 without the trump 10. The card must also have survived the filters and
            // must not lie open already.
            const int zehn = l.EigenerSlot(l.T, Wert10);
            if (zehn && InListe(K, zehn) && !l.Karte(zehn).Offen && zehn != l.Ergebnis) {
                l.Ergebnis = zehn;
                Denk(l,
                     "\nIch gebe die Trumpf 10 auf den Stich, weil mein Partner sonst vielleicht danach "
                     "suchen wird.");
            }
        }
    }
    // 12. The player's own wish for a trump lead in the second trick.
    if (real && S.KartenGespielt == 4 && !l.Trumpf(l.Ergebnis) && gleichGut.Anzahl == 0) {
        // Seats 2 and 4 follow the player's wish only if gegnerstich2 is switched on; the other
        // seats always do.
        const bool gegnerSitz = l.Ich == 2 || l.Ich == 4;
        const std::string gegnerstich2 = gegnerSitz ? Einstellung("gegnerstich2") : "";
        const bool steuert =
            !gegnerSitz || gegnerstich2 == "1" || gegnerstich2 == "true" || gegnerstich2 == "True";
        const int macher = S.TrumpfMacher;
        if (steuert && (l.Ich == macher || l.Ich == PartnerSitz(macher)) && !l.BeideGegnerBlank() &&
            gegnerKannTrumpf) {
            // The setting depends on whether trump was pushed and on who made it. For the partner
            // of a maker who did not push there is no key, so the threshold stays at 100 and the
            // rule does nothing.
            std::string schluessel;
            if (S.Vorhand == 0)
                schluessel = l.Ich == macher ? "Stich2Geschoben2" : "Stich2Geschoben";
            else if (l.Ich == macher)
                schluessel = "Stich2Vorhand";
            int schwelle = 100;
            // Resets the threshold if the text is no whole number, whatever the attempt left in
            // the variable.
            if (!schluessel.empty() && !Ganzzahl(Einstellung(schluessel), schwelle)) schwelle = 100;
            if (schwelle < 100) {
                int best = 0, bestAnteil = -1;
                for (int i = 0; i < K.Anzahl; ++i) {
                    const int t = K.Karten[i];
                    if (!l.Trumpf(t) || W(t).Stichproben < 1) continue;
                    int gut = 0;
                    for (int s = 1; s <= W(t).Stichproben; ++s)
                        gut += l.b.Chance(t, s) >= l.b.Chance(l.Ergebnis, s);
                    // Scaled so that half the samples give 100 and all of them 200. If a trump is
                    // at least as good as the result in 30 of 100 samples, its share is 60, and a
                    // threshold of 60 or less leads it.
                    const int anteil = static_cast<int>(200.0 * gut / W(t).Stichproben + 0.5);
                    if (anteil > bestAnteil) bestAnteil = anteil, best = t;
                }
                if (best && bestAnteil >= schwelle) {
                    // Has to come before the assignment below, as it names the card that is being
                    // given up.
                    Denk(l, "\nEigentlich möchte ich " + KartenName(l.Karte(l.Ergebnis)) + " spielen.");
                    Denk(l, "\nDu möchstest aber, dass ich im zweiten Stich häufiger Trumpf ziehe.");
                    l.Ergebnis = best;
                    Denk(l, "Ich entscheide mich deshalb für " + KartenName(l.Karte(best)) + ".");
                    Denk(l, "( Deine Einstellung: " + std::to_string(schwelle) +
                                " - Diese Karte: " + std::to_string(bestAnteil) + " )");
                }
            }
        }
    }
    // 13. Show where the Buur lies.
    if (real && !Exakt && buur && W(l.Ergebnis).Stichproben >= 1 &&
        W(l.Ergebnis).StichSelbst == W(l.Ergebnis).Stichproben && l.Trumpf(l.Ergebnis)) {
        // Counts the trump ranks an opponent held in any sample. None must be left, or at most one
        // if we lead: the Buur beats that one as well, so showing it does not cost the trick.
        int gegnerRaenge = 0;
        for (int w = 0; w < 9; ++w) gegnerRaenge += l.GegnerHielt(KartenIndex(l.T, w));
        if ((gegnerRaenge == 0 || (gegnerRaenge == 1 && !l.Folgt())) && buur != l.Ergebnis) {
            l.Ergebnis = buur;
            Denk(l, Name(l.Partner) + " ist froh zu wissen, wo der Trumpf Bauer liegt.");
            if (l.Karte(buur).Gezeigt) Denk(l, "... du hast ihn gewiesen, ich weiss ;-).");
        }
    }
    return Ausgabe;
}

void TTrumpfspielSuche::Ausgeben(Lauf& l) {
    // Passes on the best values from the score order; they are not worked out again for a card
    // that a later rule put in its place.
    ErgebnisEintragen(l.Ich, l.BesteChance, l.BesteEigene, l.BesteNaechster, l.e.ChanceProSitz,
                      l.e.PunkteProSitz);
}

}  // namespace duzo::schieber
