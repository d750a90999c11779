/*
 * Picks the hand slot a computer seat plays when a suit is trump. SchieberTrumpfKarteWaehlen fills
 * one Lauf and hands it from phase to phase: Weiter leads on, Fertig keeps the choice made,
 * Ausgabe goes to the output step. Abkuerzungen tries to settle the card from what is already
 * certain. Failing that, Simulieren draws sample deals into arbeit_[0], and SpielAus plays out a
 * copy in arbeit_[1] for each candidate and adds the outcome to Werte and the result blocks. The
 * phases share these records, so one object can work on just one decision at a time.
 */
#include <exception>
#include <string>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/coiffeur.h"
#include "duzo/schieber/endsuche.h"
#include "duzo/schieber/meisterkarten.h"
#include "duzo/schieber/schlankesspiel.h"
#include "duzo/schieber/stellungspruefung.h"
#include "duzo/schieber/trumpfspiellauf.h"
#include "duzo/schieber/trumpfspielsuche.h"

// The suit-trump card choice: its entry with the end steps, the shortcuts before the simulation
// and the simulation of the candidate cards.

namespace duzo::schieber {

// The services, clock, rules and knowledge are held by reference and must outlive this object. The
// three working records are allocated here once and reused by later decisions.
TTrumpfspielSuche::TTrumpfspielSuche(TSpielerDienste& dienste, TSuchUhr& uhr, const TRegeln& regeln,
                                     TComputerWissen& wissen, TWissenKontext kontext)
    : Konventionen(&LeereVerwerfenKonventionen()),
      Werte{},
      Vergleich{},
      dienste_(dienste),
      uhr_(uhr),
      regeln_(regeln),
      wissen_(wissen),
      kontext_(kontext),
      arbeit_(new TSpielSituation[3]) {
    // The target is copied, so a later change of the rules' Zielpunkte does not reach this object
    // unless Ziel is set again.
    Ziel.Zielpunkte = regeln.Zielpunkte;
    Haeufigkeit[0].Loeschen();
    Haeufigkeit[1].Loeschen();
}

std::string TTrumpfspielSuche::Name(int sitz) const {
    return regeln_.Umg().SitzName(sitz);
}

// The key is completed with the name of seat 1, whichever seat is to move. A setting without a
// value reads as an empty text, which Ganzzahl rejects.
std::string TTrumpfspielSuche::Einstellung(const std::string& schluessel) const {
    return dienste_.AllgemeinLesen(schluessel + Name(1)).value_or("");
}

void TTrumpfspielSuche::Denk(const Lauf& l, const std::string& text) {
    dienste_.DenkTextPuffern(text, l.Puffer);
}

int TTrumpfspielSuche::SchieberTrumpfKarteWaehlen(const TTrumpfspielAuftrag& auftrag,
                                                  TErgebnisBloecke& bloecke, TTrumpfspielErgebnis& ergebnis) {
    Lauf l(auftrag, bloecke, ergebnis, Haeufigkeit[0]);
    const TSpielSituation& S = auftrag.Situation;
    ergebnis.GleichGuteKarten.Anzahl = 0;
    // Slot 0 stays in place when the position is refused below, so the caller must check for it
    // before using the slot.
    ergebnis.Slot = 0;
    // A damaged record gets no search and no card.
    if (!IstFarbe(S.Trumpf) || S.KartenGespielt >= 36 || !IstSpielbareStellung(S)) {
        regeln_.Umg().FehlerLoggen("SchieberTrumpfKarteWaehlen: Stellung ungültig");
        return 0;
    }
    l.Nested = auftrag.Verschachtelt;
    l.Puffer = l.Nested ? 1 : 0;
    l.Ich = S.AmZug;
    // Partner is taken from the viewing seat, not from the seat to move. When Sichtsitz names the
    // mover's partner, Partner and Ich are the same seat, which is why later steps test Partner !=
    // Ich.
    l.Sicht = IstSitz(auftrag.Sichtsitz) ? auftrag.Sichtsitz : l.Ich;
    l.Partner = PartnerSitz(l.Sicht);
    l.Naechster = NaechsterSpieler(l.Ich);
    // G1 and G2 are the opponents of the seat to move.
    l.G1 = l.Naechster;
    l.G2 = PartnerSitz(l.Naechster);
    l.T = S.Trumpf;
    // Tricks still to be taken, the current one included: in trick 6 the rest is 10 - 6 = 4.
    l.Rest = 10 - S.StichNr;
    l.Sidi = regeln_.Modus == SidiBarrani;
    l.MitZensus = !(l.Sidi && S.StichNr < 2);
    l.Start = uhr_.Millisekunden();
    Ziel.Runde = auftrag.Runde;
    Exakt = false;
    // The play-outs add to these sums and counters, so values left from the last decision would
    // distort the new averages.
    for (TKandidatenWerte& w : Werte) w = TKandidatenWerte{};
    // The rules compare the candidates of this decision only.
    Vergleich = TVergleich{};
    dienste_.Protokoll("proc sttrumpf");
    try {
        // Uebersteuern has to return Ausgabe for the output step to run. A phase that returns
        // Fertig skips Ausgeben, and the caller's ChanceProSitz and PunkteProSitz stay as they
        // were.
        Schritt s = Abkuerzungen(l);
        if (s == Weiter) s = Simulieren(l);
        if (s == Weiter) s = StatistikFiltern(l);
        if (s == Weiter) s = Auswaehlen(l);
        if (s == Weiter) s = Uebersteuern(l);
        if (s == Ausgabe) Ausgeben(l);
    } catch (const std::exception&) {
        // The decision survives an exception: l.Ergebnis keeps what was set before it, and the
        // legality check below replaces it if needed.
        regeln_.Umg().FehlerLoggen(std::string("altrumpf f=") + FarbName[S.Trumpf] +
                                   " t=" + (l.Nested ? "1" : "0"));
    }
    // The result must be a legal card: else the legal card with the most own points so far.
    if (!IstKarteErlaubtTrumpfspiel(S, l.Ergebnis)) {
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
        // Starting at -1 lets a card with 0 points count. If no value is higher than that, the
        // first legal card stands.
        int best = -1;
        l.Ergebnis = legal.Anzahl > 0 ? legal.Karten[0] : 0;
        for (int i = 0; i < legal.Anzahl; ++i)
            if (Werte[legal.Karten[i]].EigenePunkte > best) {
                best = Werte[legal.Karten[i]].EigenePunkte;
                l.Ergebnis = legal.Karten[i];
            }
    }
    // Four cards played means that this card leads the second trick.
    if (S.KartenGespielt == 4 && IstSlot(l.Ergebnis)) dienste_.Stich2Statistik(S, l.Ergebnis);
    ergebnis.Slot = l.Ergebnis;
    return l.Ergebnis;
}

// --- Shortcuts before the simulation.

TTrumpfspielSuche::Schritt TTrumpfspielSuche::Abkuerzungen(Lauf& l) {
    const TSpielSituation& S = l.S;
    // A claim on the rest is tried only when leading in real play. The message is dropped from
    // trick 7 on, but RestSicherRunde is set either way.
    if (!l.Nested && !l.Folgt()) {
        const int rest = dienste_.TrumpfRest(S);
        if (IstSlot(rest)) {
            l.Ergebnis = rest;
            l.e.RestSicherRunde = l.a.Runde;
            if (S.StichNr < 7) Denk(l, "Der Rest gehört uns...");
            return Fertig;
        }
    }
    Denk(l, "");
    l.e.StichprobenZahl = 1;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    l.Kandidaten = legal;
    if (legal.Anzahl == 0) return Fertig;
    // A random legal card is the provisional result, so that leaving early or failing later still
    // yields a playable slot.
    l.Ergebnis = legal.Karten[Random(legal.Anzahl)];
    // A Sidi contract that may still be doubled after one or three cards: the search runs all the
    // same.
    const bool sidiOffen = l.Sidi && (S.KartenGespielt == 1 || S.KartenGespielt == 3);
    if (legal.Anzahl == 1 && (l.Nested || !sidiOffen || dienste_.SidiKontraktFest())) return Fertig;

    l.N = Zensus;
    l.Lernlimit = dienste_.TrumpfenLimitLesen(S.Trumpf, l.Nested);
    // With limit 0 a real decision ends at the first sample from 30 on that finds the time spent.
    // A nested one goes on until its learned limit as well.
    if (!l.Nested) l.Lernlimit = 0;

    if (l.Folgt() && !sidiOffen) {
        // When the trick surely goes to someone other than the partner, the candidates are
        // narrowed. The list is also kept in Gemerkt, because Simulieren resets Kandidaten to the
        // legal cards at its first sample.
        const int gewinner = SicherGewinner(S);
        if (gewinner && gewinner != l.Partner) {
            l.Kandidaten = GegnerStichFilter(S, legal, 1, 9);
            l.Gemerkt = l.Kandidaten;
            l.GemerktAktiv = true;
            if (l.Kandidaten.Anzahl == 1) {
                l.Ergebnis = l.Kandidaten.Karten[0];
                return Fertig;
            }
        }
    }

    TSpielSituation& K = arbeit_[0];
    // The census draws N deals and counts who holds which card; a count equal to N is treated as
    // certain. Nested runs and the first Sidi trick skip it, and the trump counts and flags then
    // stay at their initial zero and false.
    if (!l.Nested && l.MitZensus) {
        wissen_.WissenErstellen(S, l.Sicht, 3, regeln_, kontext_);
        l.H.Loeschen();
        for (int i = 1; i <= l.N; ++i) {
            if (i == 13)
                wissen_.WissenVerfeinernKurz(K, regeln_, kontext_);
            else
                wissen_.WissenVerfeinern(K, 3, regeln_, kontext_);
            if (i <= 12) dienste_.FarbeZuSitz(i, K);
            l.H.Zaehlen(K);
        }
        for (int w = 0; w < 9; ++w) {
            const int c = KartenIndex(l.T, w);
            // The opponents are counted together, because it does not matter which of them has the
            // card. With N = 500, counts of 300 and 200 make a certain enemy trump, while 180 and
            // 0 only make a possible one.
            const int gegner = l.H.Anzahl[l.G1][c] + l.H.Anzahl[l.G2][c];
            l.GegnerKoennenTrumpf |= gegner > 0;
            if (gegner == l.N) {
                ++l.GegnerSicherTruempfe;
            } else {
                l.UnsereTruempfe += l.H.Anzahl[l.Ich][c] == l.N;
            }
            // Without the test for Partner != Ich, a trump of the mover would count twice when the
            // search takes the view of the mover's partner.
            l.UnsereTruempfe += l.H.Anzahl[l.Partner][c] == l.N && l.Partner != l.Ich;
            l.PartnerHatTrumpf |= l.H.Anzahl[l.Partner][c] == l.N;
        }
        for (int c = 0; c < 36; ++c) l.SicherBeimPartner[c] = l.H.Anzahl[l.Partner][c] == l.N;
        for (const TKarte& k : S.Hand[l.Ich]) l.IchHabeTrumpf |= !k.Gespielt && IstTrumpfKarte(S, k);

        if (!l.Folgt() && !l.GegnerKoennenTrumpf) {
            // The opponents showed no trump in the whole census, so one trump of ours per
            // remaining trick is enough. This must run before H is cleared below, since
            // SicherStichKarte reads the counts.
            if (l.UnsereTruempfe >= l.Rest) {
                if (l.UnsereTruempfe >= 2)
                    Denk(l, "Wir haben noch " + std::to_string(l.UnsereTruempfe) + " Trümpfe.");
                Denk(l, "Unser Team kann den Rest der Stiche stechen.");
                l.Ergebnis = SicherStichKarte(S, l.H);
                if (!l.Trumpf(l.Ergebnis) && l.IchHabeTrumpf) Denk(l, "Wir spielen nicht Trumpf.");
                return Fertig;
            }
            // The lowest number of master cards over N fresh deals is used, so one unfavourable
            // deal is enough to lower the claim. With 4 tricks left and one trump, 3 master cards
            // in the worst deal suffice: 3 + 1 >= 4.
            int bock = 2147483647;
            for (int i = 1; i <= l.N; ++i) {
                if (i == 1)
                    wissen_.WissenVerfeinernKurz(K, regeln_, kontext_);
                else
                    wissen_.WissenVerfeinern(K, 3, regeln_, kontext_);
                const int n = BockZaehlen(K, l.Ich);
                bock = n < bock ? n : bock;
            }
            if (bock + l.UnsereTruempfe >= l.Rest) {
                const int karte = SicherStichKarte(S, l.H);
                if (!l.Trumpf(karte)) {
                    Denk(l, "Wir haben noch ca. " + std::to_string(bock) +
                                (bock < 2 ? " Bockkarte" : " Bockkarten"));
                    Denk(l, l.UnsereTruempfe == 1 ? std::string("und einen Trumpf.")
                                                  : "und " + std::to_string(l.UnsereTruempfe) + " Trümpfe.");
                    Denk(l, "Das sollte reichen.");
                    l.Ergebnis = karte;
                    return Fertig;
                }
                // A trump is only noted as the provisional result here; the decision goes on and
                // may replace it.
                l.Ergebnis = karte;
            }
        }
        // When following, it is enough that no trump is certain to be with the opponents; they may
        // still hold one in some deals.
        if (l.Folgt() && l.GegnerSicherTruempfe == 0 && l.UnsereTruempfe >= l.Rest) {
            if (S.AusFarbe == l.T) {
                const int karte = GenugTruempfeKarte(S, true);
                if (karte > 0) {
                    l.Ergebnis = karte;
                    Denk(l, "Wir haben genügend Trümpfe für den Rest.");
                    return Fertig;
                }
            } else {
                // A trick the partner holds is normally left alone. In third position it is
                // trumped after all if the next player is not known to be blank in the led suit
                // and a higher card of it is still out. For a partner's card of rank 5, ranks 6 to
                // 8 are checked, and one of them not yet gone is enough.
                bool nehmen = S.StichHalter != l.Partner;
                if (!nehmen && l.Position() == 2) {
                    const TKarte& pk = S.AktStich.Karten[l.Partner];
                    bool hoeher = false;
                    for (int w = pk.Wert + 1; w <= 8; ++w) hoeher |= !S.KarteWeg[KartenIndex(S.AusFarbe, w)];
                    nehmen = !S.Blank[l.Naechster][S.AusFarbe] && pk.Wert != As && hoeher;
                }
                const int karte = GenugTruempfeKarte(S, nehmen);
                // Without a usable card the shortcut is dropped and the simulation decides.
                if (karte > 0) {
                    l.Ergebnis = karte;
                    if (nehmen) {
                        Denk(l, "Wir haben noch " + std::to_string(l.UnsereTruempfe) + " für " +
                                    std::to_string(l.Rest) + " Stiche. Wir stechen.");
                    } else {
                        Denk(l, "Wir haben zwar noch genügend Trümpfe für den Rest, der Stich gehört aber " +
                                    Name(l.Partner) + ".");
                        Denk(l, "Wir stechen nicht.");
                    }
                    return Fertig;
                }
            }
        }
        l.H.Loeschen();
        // As last player, or with the winner of the trick already certain, the card cannot be
        // judged by who may still beat it. One sample is drawn into K because
        // GleichwertigeGebenKarte works on a full deal.
        if (l.Position() == 3 || (l.Folgt() && SicherGewinner(S))) {
            wissen_.WissenVerfeinern(K, 3, regeln_, kontext_);
            const int karte = GleichwertigeGebenKarte(K);
            if (IstSlot(karte)) {
                l.Ergebnis = karte;
                return Fertig;
            }
        }
    }
    return Weiter;
}

// --- Simulation of the candidate cards.

namespace {

// The card that took the trick just completed in `w`.
int SiegerKarte(const TSpielSituation& w) {
    // StichNr has already moved on when a trick is complete, so the finished one is the number
    // before. A trick number outside 1 to 9 or an invalid winner or card gives -1, which callers
    // must test before using it as an index.
    const int q = w.StichNr - 1;
    if (q < 1 || q > 9) return -1;
    const TStich& st = w.Stiche[q];
    if (!IstSitz(st.Gewinner) || !IstGueltigeKarte(st.Karten[st.Gewinner])) return -1;
    return KartenIndex(st.Karten[st.Gewinner]);
}

}  // namespace

TTrumpfspielSuche::Schritt TTrumpfspielSuche::Simulieren(Lauf& l) {
    const TSpielSituation& S = l.S;
    TSpielSituation& K = arbeit_[0];
    TKartenHaeufigkeit& zaehler = Haeufigkeit[l.Nested ? 1 : 0];
    if (l.Nested)
        wissen_.WissenErstellen(S, l.Sicht, 1, regeln_, kontext_);
    else
        wissen_.WissenErstellen(S, l.Sicht, 3, regeln_, kontext_);
    zaehler.Loeschen();
    l.b.Einzel.Loeschen();
    l.b.Punkte.Loeschen();
    l.b.Chance.Loeschen();
    l.b.Chance2.Loeschen();
    // The limit is tested after a sample has been played, so even a MaxStichproben of 0 yields one
    // sample.
    const int grenze = l.a.MaxStichproben < l.N ? l.a.MaxStichproben : l.N;
    for (int i = 1; i <= l.N; ++i) {
        dienste_.Protokoll("v", i);
        if (l.Nested)
            wissen_.WissenVerfeinern(K, 1, regeln_, kontext_);
        else if (i == 1)
            wissen_.WissenVerfeinernKurz(K, regeln_, kontext_);
        else
            wissen_.WissenVerfeinern(K, 3, regeln_, kontext_);
        // Slots not played out in this sample stay at -1 and do not pass for the best result.
        for (int& x : l.Beste) x = -1;
        l.MaxBeste = -2147483647;
        zaehler.Zaehlen(K);

        if (i == 1) l.Kandidaten = ErlaubteKartenTrumpfspiel(K);
        // From 24 cards on, each play-out is solved exactly, so the legal cards are taken
        // unfiltered. Before that the filters run anew per sample: from Gemerkt if it is active,
        // else from the list the previous sample left. A card may therefore drop out midway, and
        // Werte[c].Stichproben can be smaller than the number of samples.
        if (K.KartenGespielt < 24) {
            TKartenListe k = l.GemerktAktiv ? l.Gemerkt : l.Kandidaten;
            if (k.Anzahl == 0) k = l.Kandidaten;
            if (l.Folgt()) k = VerwerfenFilter(K, k, *Konventionen);
            if (K.KartenGespielt % 4 >= 2 && K.StichHalter != l.Partner) k = StichHalterGegnerFilter(K, k);
            if (!l.Nested && !l.Folgt() && !l.GegnerKoennenTrumpf && l.PartnerHatTrumpf)
                k = NichtTrumpfFilter(K, k);
            if (k.Anzahl > 0) l.Kandidaten = k;
        }
        // In real play a single remaining candidate needs no comparison, even if the filters reach
        // it after several samples. The first Sidi trick still needs the chances and goes on.
        if (!l.Nested && l.Kandidaten.Anzahl == 1 && !(l.Sidi && S.StichNr < 2)) {
            l.Ergebnis = l.Kandidaten.Karten[0];
            return Fertig;
        }
        l.StoeckZiel = false;
        if (!K.StoeckGewertet) {
            const int h = WerHatStoeck(K, regeln_);
            if (h) {
                // Both seats of a team carry the team's points, so the bonus goes to both. With a
                // multiplier of 2 it is 40 points.
                const int bonus = 20 * regeln_.Bewertung(K.Trumpf);
                K.Punkte[h] += bonus;
                K.Punkte[PartnerSitz(h)] += bonus;
                K.StoeckGewertet = 1;
                l.StoeckZiel = K.Punkte[h] + l.a.Spielstand[h] >= Ziel.Zielpunkte;
            }
        }
        // Saved after the Stöck but before the Weis. If the Stöck alone reaches the target,
        // SpielAus goes back to these points, so that a Weis cannot change who finishes first.
        l.GesichertePunkte = K.Punkte;
        if (l.Nested && regeln_.WeisenErlaubt) {
            WeisZuPunkten(K, IstSitz(l.a.Sichtsitz) ? l.a.Sichtsitz : K.AmZug, regeln_);
            const int f = regeln_.Bewertung(K.Trumpf);
            for (int sitz = 1; sitz <= 4; ++sitz)
                if (K.Punkte[sitz] > 0) K.Punkte[sitz] *= f;
        }
        // The candidates are played on the same deal, so differences between them do not come from
        // better or worse hands.
        for (int j = 0; j < l.Kandidaten.Anzahl; ++j) SpielAus(l, l.Kandidaten.Karten[j], i);

        l.e.StichprobenZahl = i;
        // Ties count for each card that reached the best result, so the BesteZahl values can add
        // up to more than the number of samples.
        if (!l.Nested)
            for (int slot = 1; slot <= 9; ++slot)
                if (l.Beste[slot] == l.MaxBeste) ++Werte[slot].BesteZahl;
        if (i >= grenze) break;
        // The early stop for a poor mode is limited to nested runs from the mover's own view
        // outside Coiffeur. It is left out while the candidate played last has a certain win of
        // 1000.
        const bool armPruefen =
            l.Nested && l.a.Sichtsitz == 0 && regeln_.CoiffeurArt == Kein && l.LetzteChance < 1000;
        if (StichprobenEnde(i, uhr_.Millisekunden() - l.Start, l.Nested, l.Lernlimit, armPruefen, l.a,
                            arbeit_[1], l.Ich, S.Trumpf, dienste_, l.Schlecht, l.Arm, l.e))
            break;
    }
    if (l.Nested) {
        dienste_.TrumpfenLimitLernen(l.e.StichprobenZahl, S.Trumpf, true);
        // Lauf's H refers to table 0, while a nested run counts in table 1. The copy lets helpers
        // such as GegnerHielt see the counts of this run.
        Haeufigkeit[0] = Haeufigkeit[1];
    }
    return Weiter;
}

void TTrumpfspielSuche::SpielAus(Lauf& l, int c, int i) {
    const TSpielSituation& S = l.S;
    TSpielSituation& W = arbeit_[1];
    TSpielSituation& sicht = arbeit_[2];
    W = arbeit_[0];
    l.MatchEnde = 0;
    const ProSitz<std::int32_t>& stand = l.a.Spielstand;
    bool spielen = true;
    if (l.Nested) {
        // Checks whether Stöck and Weis already end the match before a card is played. The next
        // seat is tested second and prevails if both sides reach the target. The play-out is then
        // skipped, but its points are still recorded below.
        if (l.StoeckZiel) W.Punkte = l.GesichertePunkte;
        if (stand[l.Ich] + W.Punkte[l.Ich] >= Ziel.Zielpunkte) l.MatchEnde = l.Ich;
        if (stand[l.Naechster] + W.Punkte[l.Naechster] >= Ziel.Zielpunkte) l.MatchEnde = l.Naechster;
        spielen = l.MatchEnde == 0;
    }
    if (spielen && KarteSpielenTrumpfspiel(W, regeln_, c)) {
        if (W.KartenGespielt % 4 == 0 && SiegerKarte(W) >= 0) ++l.KartenStichSiege[SiegerKarte(W)];
        // The candidate is already on the table here: from 23 cards played it makes 24 and the
        // rest is played at random, from 24 it makes 25 and the rest is solved exactly.
        const bool exakt = W.KartenGespielt >= 25;
        if (!exakt) {
            // The random-play filter's decisions start from a lean copy kept in step with W.
            TSchlankeKopie kopie(W, regeln_);
            while (W.KartenGespielt < 36 && !l.MatchEnde) {
                const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(W);
                TKartenListe L = ListeAusMaske(erlaubt);
                if (L.Anzahl == 0) break;
                if (L.Anzahl > 1) {
                    const int p = W.AmZug;
                    const bool partner = p == l.Partner && l.Partner != l.Ich;
                    TSpielSituation* w = &W;
                    // The partner chooses from a copy that holds its own knowledge after the last
                    // card, not from the full deal. W stays untouched, and the chosen slot is
                    // played there.
                    if (partner) {
                        sicht = W;
                        dienste_.WissenNachKarte(sicht, p, W.KartenGespielt % 4 == 0);
                        w = &sicht;
                    }
                    L = AusspielFilterKette(*w, L);
                    // When the mover leads again and the opponents have no trump, one card per
                    // side suit is kept, and only if the suit's master is in its own hand or was
                    // with the partner in the whole census. The filter remembers suits already
                    // seen, so the first slot of a suit decides for it.
                    if (!l.Nested && p == l.Ich && w->KartenGespielt % 4 == 0 && L.Anzahl >= 2 &&
                        !l.GegnerKoennenTrumpf) {
                        bool gesehen[4] = {};
                        const TKartenListe k = ListeFiltern(L, [&](int slot) {
                            const TKarte& karte = w->Hand[p][slot];
                            if (IstTrumpfKarte(*w, karte) || gesehen[karte.Farbe]) return false;
                            gesehen[karte.Farbe] = true;
                            const int m = MasterWert(*w, karte.Farbe);
                            if (m < 0) return false;
                            const int idx = KartenIndex(karte.Farbe, m);
                            return w->Besitzer[idx] == l.Ich ||
                                   (w->Besitzer[idx] == l.Partner && l.SicherBeimPartner[idx]);
                        });
                        if (k.Anzahl > 0 && k.Anzahl < L.Anzahl) L = k;
                    }
                    if (!l.Nested && L.Anzahl >= 2 && w->StichNr == S.StichNr && S.StichNr == 1 && partner &&
                        w->KartenGespielt == 2 && S.Vorhand) {
                        // In the first trick, a lead of trump Nell, Buur or As by the mover makes
                        // the partner add the trump ten, provided it is among the remaining
                        // choices and not shown openly.
                        const TKarte& gelegt = S.Hand[l.Ich][c];
                        if (IstTrumpfKarte(S, gelegt) &&
                            (gelegt.Wert == Nell || gelegt.Wert == Buur || gelegt.Wert == As)) {
                            const int zehn = w->Besitzer[KartenIndex(l.T, Wert10)] == p
                                                 ? w->Platz[KartenIndex(l.T, Wert10)]
                                                 : 0;
                            if (zehn && InListe(L, zehn) && !w->Hand[p][zehn].Offen) {
                                L.Anzahl = 1;
                                L.Karten[0] = zehn;
                            }
                        }
                    }
                    // An opponent that cannot follow a trump lead, and whose partner has no trump
                    // either, chooses its discard so as to keep master cards. The Buur is added
                    // because it is tracked apart from the suit count.
                    if (L.Anzahl >= 2 && TeamVonSpieler(p) != TeamVonSpieler(l.Ich) &&
                        w->KartenGespielt % 4 != 0 && w->AusFarbe == l.T &&
                        !IstTrumpfKarte(*w, w->Hand[p][L.Karten[0]])) {
                        const int gp = PartnerSitz(p);
                        if (w->KartenProFarbe[gp][l.T] + w->HatBuur[gp] == 0)
                            L = MasterSticheErhalten(*w, L, l.Ich, p);
                    }
                    if (L.Anzahl >= 2) L = ZufallsSpielFilter(*w, L, regeln_);
                }
                // The seat is read before the card is played, because playing moves AmZug on and
                // the lean copy must be told who played.
                const int sitz = W.AmZug, slot = L.Karten[Random(L.Anzahl)];
                if (!KarteSpielenTrumpfspiel(W, regeln_, slot, erlaubt)) break;
                kopie.Gelegt(sitz, slot);
                if (W.KartenGespielt % 4 == 0) {
                    if (SiegerKarte(W) >= 0) ++l.KartenStichSiege[SiegerKarte(W)];
                    const int vorher = W.KartenGespielt;
                    TrumpfRestAusspielen(W, regeln_);
                    // TrumpfRestAusspielen can play several cards at once. The lean copy is not
                    // told about them singly, so it has to be marked as changed or the filter
                    // would decide on an outdated position.
                    if (W.KartenGespielt != vorher) kopie.Geaendert();
                }
                MatchEndePruefen(W, l.Ich, l.Naechster, stand, Ziel, l.MatchEnde);
                if (l.MatchEnde) break;
                // With two tricks or fewer left, the random play gives way to the exact search.
                if (W.KartenGespielt >= 28 && W.KartenGespielt < 36) {
                    ProSitz<std::int32_t> punkte;
                    SchieberFertigSpielen(W, regeln_, punkte);
                    kopie.Geaendert();
                }
            }
            if (W.KartenGespielt == 36) MatchEndePruefen(W, l.Ich, l.Naechster, stand, Ziel, l.MatchEnde);
        } else {
            Exakt = true;
            ProSitz<std::int32_t> punkte;
            // Samples 2 and 3 are solved by the search that takes a goal, with the sample number
            // passed along; the others use the plain one.
            if (i == 2 || i == 3)
                FertigSpielenMitZiel(i, l.Ich, l.Partner, W, regeln_, punkte);
            else
                SchieberFertigSpielen(W, regeln_, punkte);
            MatchEndePruefen(W, l.Ich, l.Naechster, stand, Ziel, l.MatchEnde);
        }
    }
    // Record the play-out.
    TKandidatenWerte& werte = Werte[c];
    // This must come before AusspielAbschliessen, which caps the points. With a cap of 10, a rise
    // from 10 to 60 would be cut back to 10 and look like no gain.
    if (W.Punkte[l.Naechster] != S.Punkte[l.Naechster]) l.GegnerOhnePunkte = false;
    const TAusspielSitze sitze{l.Ich, l.Naechster, l.Sicht};
    AusspielAbschliessen(werte, W, S, l.MatchEnde, sitze, stand, Ziel.Zielpunkte);
    ProSitz<std::int32_t> gezaehlt{};
    const int chance =
        AusspielChance(dienste_, regeln_, W, l.Ich, l.a.Runde, stand, Ziel.Zielpunkte, l.b, c, i, gezaehlt);
    l.LetzteChance = chance;
    AusspielWerten(werte, l.b, c, i, W, sitze, chance, regeln_.CoiffeurArt != Kein || l.Sidi, gezaehlt);
    if (!l.Nested) {
        l.Beste[c] = W.Punkte[l.Ich];
        if (l.Beste[c] > l.MaxBeste) l.MaxBeste = l.Beste[c];
    }
}

bool StichprobenEnde(int i, std::uint32_t verstrichen, bool lernen, int lernlimit, bool armPruefen,
                     const TTrumpfspielAuftrag& a, const TSpielSituation& w, int ich, byte trumpf,
                     TSpielerDienste& dienste, int& schlecht, int& arm, TTrumpfspielErgebnis& e) {
    if (i >= 30 && verstrichen > static_cast<std::uint32_t>(a.Zeitbudget)) {
        // The learned value rises with each further sample, but lernlimit is the one read at the
        // start of the decision, so learning does not move the current stop.
        if (lernen) dienste.TrumpfenLimitLernen(i, trumpf, true);
        if (i >= lernlimit) {
            e.Zeitueberschritten = 1;
            return true;
        }
    }
    if (!armPruefen) return false;
    // The rank is one plus the number of seats with more points of their own, so rank 3 means at
    // least two seats did better. Just the play-out of the last candidate is judged.
    int rang = 1;
    for (int sitz = 1; sitz <= 4; ++sitz) rang += sitz != ich && w.EinzelPunkte[sitz] > w.EinzelPunkte[ich];
    schlecht += rang >= 3;
    arm += w.EinzelPunkte[ich] < a.Punkteschwelle;
    // Nine poor samples out of the first ten end the search at once. From 30 on, two thirds of bad
    // ranks do so: 20 of 30, and with integer division also 20 of 31.
    return (i == 10 && arm >= 9) || (i >= 30 && schlecht >= i * 2 / 3);
}

int BesterKandidat(const TSpielSituation& s, const TKartenListe& l, const Feld<TKandidatenWerte, 1, 9>& werte,
                   int n) {
    int v = 0;
    for (int i = 0; i < l.Anzahl; ++i) {
        const int c = l.Karten[i];
        // An empty list gives 0, which is not a hand slot.
        if (!v) {
            v = c;
            continue;
        }
        const TKandidatenWerte &g = werte[c], &b = werte[v];
        bool besser = g.SiegChance > b.SiegChance;
        if (g.SiegChance == b.SiegChance) {
            besser = g.EigenePunkte > b.EigenePunkte;
            if (g.EigenePunkte == b.EigenePunkte) {
                besser = g.StichSelbst > b.StichSelbst;
                if (g.StichSelbst == b.StichSelbst) {
                    // The point value decides only if the trick counts are equal at 0 or at n.
                    // With n = 500 and values 0 and 10, the 0 is chosen when neither card took the
                    // trick and the 10 when both took it 500 times. In between, the earlier card
                    // stays.
                    const int pg = ZugKarte(s, c).Punktwert, pb = ZugKarte(s, v).Punktwert;
                    besser = (g.StichSelbst == 0 && pg < pb) || (g.StichSelbst == n && pg > pb);
                }
            }
        }
        if (besser) v = c;
    }
    return v;
}

void AusspielAbschliessen(TKandidatenWerte& werte, TSpielSituation& w, const TSpielSituation& s,
                          int matchEnde, const TAusspielSitze& sitze, const ProSitz<std::int32_t>& stand,
                          int zielpunkte) {
    if (matchEnde && TeamVonSpieler(matchEnde) == TeamVonSpieler(sitze.Ich)) ++werte.MatchGewonnen;
    // A play-out that stopped before the current trick was complete has no winner to count.
    if (w.StichNr > s.StichNr && s.StichNr >= 1 && s.StichNr <= 9) {
        const int g = w.Stiche[s.StichNr].Gewinner;
        werte.StichTeam += IstSitz(g) && TeamVonSpieler(g) == TeamVonSpieler(sitze.Sicht);
        werte.StichSelbst += g == sitze.Sicht;
    }
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // With a target of 1000 and a score of 930, a round of 100 points counts as 70. The change
        // is made in w itself, so the win chance and the recorded points worked out afterwards use
        // the capped values.
        const int kappe = zielpunkte - stand[sitz];
        if (w.Punkte[sitz] > kappe) w.Punkte[sitz] = kappe;
    }
}

void AusspielWerten(TKandidatenWerte& werte, TErgebnisBloecke& b, int c, int i, const TSpielSituation& w,
                    const TAusspielSitze& sitze, int chance, bool nurEigene,
                    const ProSitz<std::int32_t>& gezaehlt) {
    b.Chance(c, i) = chance;
    werte.SiegChance += chance;
    const bool team1 = TeamVonSpieler(sitze.Ich) == 1;
    // Seats 1 and 2 stand for their teams here. With 90 points against 67 the block gets 23, or 90
    // with nurEigene.
    const int eigene = team1 ? w.Punkte[1] : w.Punkte[2], andere = team1 ? w.Punkte[2] : w.Punkte[1];
    b.Punkte(c, i) = nurEigene ? eigene : eigene - andere;
    b.Einzel(c, i) = w.EinzelPunkte[sitze.Sicht];
    // The sums come from gezaehlt, not from w, because in a Sidi round the contract's gains differ
    // from the card points.
    werte.EigenePunkte += gezaehlt[sitze.Ich];
    werte.NaechsterPunkte += gezaehlt[sitze.Naechster];
    ++werte.Stichproben;
}

int AusspielChance(TSpielerDienste& dienste, const TRegeln& regeln, const TSpielSituation& w, int ich,
                   std::int32_t runde, const ProSitz<std::int32_t>& stand, int zielpunkte,
                   TErgebnisBloecke& b, int c, int i, ProSitz<std::int32_t>& gezaehlt) {
    if (regeln.Modus != SidiBarrani) {
        gezaehlt = w.Punkte;
        return TeamSiegChance(dienste, regeln, w, ich, runde, stand, zielpunkte);
    }
    const bool team1 = TeamVonSpieler(ich) == 1;
    // Indexed by team number 1 and 2; element 0 is unused.
    int erste[3] = {}, zweite[3] = {};
    dienste.SidiSiegChance(w, stand, erste, zweite);
    b.Chance2(c, i) = team1 ? zweite[1] : zweite[2];
    dienste.SidiPunkteNachKontrakt(w, stand, gezaehlt);
    return team1 ? erste[1] : erste[2];
}

int TeamSiegChance(TSpielerDienste& dienste, const TRegeln& regeln, const TSpielSituation& w, int ich,
                   std::int32_t runde, const ProSitz<std::int32_t>& stand, int zielpunkte) {
    const bool team1 = TeamVonSpieler(ich) == 1;
    if (regeln.CoiffeurArt != Kein) {
        int c1 = 500, c2 = 500;
        // Without a valid trump maker the points are looked up for the seat to move.
        const int macher = IstSitz(w.TrumpfMacher) ? w.TrumpfMacher : ich;
        // The Coiffeur-Schieber's row is the one the played mode fills.
        const int zeile = regeln.CoiffeurArt == Coiff1
                              ? CoiffeurZeileVonModus(regeln, w.Trumpf)
                              : regeln.CoiffeurRundenTrumpf[((runde % 10) + 10) % 10];
        dienste.CoiffeurSiegChance(macher, zeile, w.Punkte[macher], c1, c2);
        return team1 ? c1 : c2;
    }
    int s1 = 0, s2 = 0;
    // The scores passed are those before the round; the points of this round are taken from w.
    dienste.MatchSimulieren(ich, runde, 1000, w, stand[1], stand[2], zielpunkte, s1, s2);
    return team1 ? s1 : s2;
}

}  // namespace duzo::schieber
