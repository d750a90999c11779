/*
 * Turns each hand into bit masks per suit, picks sequences and fours of a kind out of them, and
 * packs each find into one integer whose size ranks it. WeiseErmitteln runs one WeisSuche per
 * seat, beginning with the leader of the first trick, and marks the cards used in the situation
 * itself. The Stöck functions share one search over the hands, and those that credit points stop
 * once StoeckGewertet is set. The rest judges totals and tricks at a round's end.
 */
#include "duzo/engine/weis.h"

#include <algorithm>
#include <string>

#include "duzo/engine/matchresultat.h"

namespace duzo {

namespace {

// Sequences and four of a kind rank by the direction of the round: a low sequence wins when low
// cards win.
bool HoheWeisOrdnung(const TSpielSituation& s, const TWeisTisch* tisch) {
    switch (s.Trumpf) {
        case undenufe:
            return false;
        case obeslalom:
        case undeslalom:
            // Until a card is played the slalom's own mode decides; afterwards the direction noted
            // by the table does, or the mode again if there is no table.
            if (s.KartenGespielt == 0) return s.Trumpf == obeslalom;
            return tisch ? tisch->ErsterStichHoch != 0 : s.Trumpf == obeslalom;
        default:
            return true;
    }
}

// One seat's Weis search: the cards that count as a 9-bit mask per suit, and where each card sits.
struct WeisSuche {
    TSpielSituation& s;
    const TWeisTisch* tisch;
    bool publish;
    bool hoch;
    int sitz;
    int ordnung;
    unsigned maske[4];
    int slot[4][9];
    std::int32_t punkte = 0;
    std::int32_t schluessel = 0;

    void Sammeln(bool ganzeHaende) {
        const bool nurAngeboten = !ganzeHaende && tisch && tisch->AnzeigeHaende && tisch->NurAngeboten[sitz];
        for (int f = 0; f < 4; ++f) {
            // Clearing lets a second call bring back cards that Folgen took out; punkte and
            // schluessel are kept, so both passes add up.
            maske[f] = 0;
            for (int w = 0; w < 9; ++w) slot[f][w] = 0;
        }
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = nurAngeboten ? (*tisch->AnzeigeHaende)[sitz][i] : s.Hand[sitz][i];
            if (!IstGueltigeKarte(k) || (nurAngeboten && !k.Offen)) continue;
            maske[k.Farbe] |= 1u << k.Wert;
            slot[k.Farbe][k.Wert] = i;
        }
    }

    // Marks the card of the record's hand that took part in a Weis.
    void Markieren(int farbe, int wert) {
        const int i = slot[farbe][wert];
        if (!i) return;
        TKarte& k = s.Hand[sitz][i];
        if (k.Farbe != farbe || k.Wert != wert) return;  // the display copy no longer matches the hand
        k.Offen = 1;
        if (publish) k.Gezeigt = 1;
    }

    void Ansagbar(std::int32_t wert) {
        if (sitz == 1 && tisch && tisch->AnsagbareWeise) AnsagbarenWeisEintragen(tisch->AnsagbareWeise, wert);
    }

    void Werten(std::int32_t wert, std::int32_t key) {
        punkte += wert;
        schluessel = std::max(schluessel, key);
    }

    // WeiseErmitteln calls this from 9 down to 3, so longer runs are already gone when a shorter
    // length is tried. For laenge 3 and start 2, lauf is 7 and the tested bits are 28, the values
    // 2 to 4.
    void Folgen(int laenge) {
        const unsigned lauf = (1u << laenge) - 1;
        for (int f = 0; f < 4; ++f)
            for (int start = 0; start <= 9 - laenge; ++start) {
                if ((maske[f] & (lauf << start)) != lauf << start) continue;
                maske[f] &= ~(lauf << start);  // a card serves one Weis only
                const int wert = WeisFolgeWert[laenge];
                // Low order turns the scale round: a run of 3 from value 2 gives 4 when high and 7
                // when low.
                const int oben = hoch ? start + laenge - 1 : 9 - start;
                const int trumpf = s.Trumpf == f ? 128 : 0;
                // Points rank first, then length, height, trump and seat order. Below the points,
                // a trump run of 3 from value 2 in high order gives the first seat 12288 + 1024 +
                // 128 + 3 = 13443. This part stays under 65536, so key >> 16 yields the points
                // again.
                Werten(wert, wert * 65536 + laenge * 4096 + oben * 256 + trumpf + ordnung);
                for (int w = start; w < start + laenge; ++w) Markieren(f, w);
                for (int l = laenge; l >= 3; --l) Ansagbar(WeisFolgeWert[l]);
            }
    }

    void Vierling(int wert) {
        const unsigned bit = 1u << wert;
        if (!(maske[0] & maske[1] & maske[2] & maske[3] & bit)) return;
        for (int f = 0; f < 4; ++f) {
            maske[f] &= ~bit;
            Markieren(f, wert);
        }
        const int punkte = WeisVierGleicheWert[wert];
        // 16384 is 4 × 4096, the length field for four cards. Trump and seat order are left out,
        // since two seats cannot hold the same four.
        Werten(punkte, punkte * 65536 + 16384 + (hoch ? wert : 9 - wert) * 256);
        Ansagbar(punkte);
    }
};

}  // namespace

void WeiskartenBekanntMachen(TSpielSituation& s, const ProKarte<bool>& gezeigt, bool& bekannt) {
    // Before four cards are played bekannt stays false, so a later call can still do the marking.
    if (bekannt || s.KartenGespielt < 4) return;
    for (auto& hand : s.Hand)
        for (TKarte& k : hand)
            if (IstGueltigeKarte(k) && gezeigt[KartenIndex(k)]) k.Gezeigt = k.Offen = k.WeisMarke = 1;
    bekannt = true;
}

// Free entries must be 0, so the caller hands over a cleared list. Entering 50 into 100, 20, 0
// gives 100, 50, 20; in a full list the smallest value falls out.
void AnsagbarenWeisEintragen(std::int32_t* liste, std::int32_t wert) {
    for (int i = 0; i < AnsagbareWeiseAnzahl; ++i) {
        if (liste[i] == wert) return;
        if (liste[i] < wert) {
            for (int j = AnsagbareWeiseAnzahl - 1; j > i; --j) liste[j] = liste[j - 1];
            liste[i] = wert;
            return;
        }
    }
}

void WeiseErmitteln(TSpielSituation& s, const TRegeln& r, bool publish, bool vierlingeExtra,
                    ProSitz<std::int32_t>& punkte, bool ganzeHaende, ProSitz<std::int32_t>& schluessel,
                    const TWeisTisch* tisch) {
    // Cleared before the early return, so a round without Weis leaves zeros, not old results.
    for (int sitz = 1; sitz <= 4; ++sitz) punkte[sitz] = schluessel[sitz] = 0;
    if (!r.WeisenErlaubt || s.Trumpf == leer) return;
    const int erster = IstSitz(s.Stiche[1].Ausspieler) ? s.Stiche[1].Ausspieler
                       : IstSitz(s.AmZug)              ? s.AmZug
                                                       : 1;
    const bool hoch = HoheWeisOrdnung(s, tisch);
    int sitz = erster;
    // The first seat gets 3 and the last 0, so among otherwise equal sequences the earlier seat
    // has the higher key. A seat that sits out still uses up its number.
    for (int ordnung = 3; ordnung >= 0; --ordnung, sitz = NaechsterSpieler(sitz)) {
        if (tisch && !tisch->SpieltMit[sitz]) continue;
        WeisSuche w{s, tisch, publish, hoch, sitz, ordnung, {}, {}};
        w.Sammeln(ganzeHaende);
        for (int laenge = 9; laenge >= 3; --laenge) {
            w.Folgen(laenge);
            if (vierlingeExtra) continue;
            // Four of a kind right after the sequences of the same value.
            if (laenge == 7) w.Vierling(Bauer);
            if (laenge == 6) w.Vierling(Wert9);
            // These go before runs of 4 and 3: with all four Damen, a run of just 10, Bauer, Dame,
            // König loses its Dame here and gives no sequence.
            if (laenge == 5)
                for (int wert : {Wert6, Wert7, Wert8, Wert10, Dame, Koenig, As}) w.Vierling(wert);
        }
        if (vierlingeExtra) {
            w.Sammeln(ganzeHaende);  // the same cards count as for the sequences
            for (int wert = 0; wert < 9; ++wert) w.Vierling(wert);
        }
        punkte[sitz] = w.punkte;
        schluessel[sitz] = w.schluessel;
    }
}

namespace {

// The Stöck search: seats 1..4, a seat holding both trump Dame and König is the holder; a seat
// holding just one of them ends the search (the other one is elsewhere).
template <class Zaehlt>
int StoeckSuchen(const TSpielSituation& s, const TRegeln& r, Zaehlt zaehlt) {
    if (!r.StoeckErlaubt || s.Trumpf >= 4) return 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        bool dame = false, koenig = false;
        for (const TKarte& k : s.Hand[sitz]) {
            if (!zaehlt(k)) continue;
            dame |= IstKarte(k, s.Trumpf, Dame);
            koenig |= IstKarte(k, s.Trumpf, Koenig);
        }
        if (dame && koenig) return sitz;
        if (dame || koenig) return 0;
    }
    return 0;
}

// The card just laid is the trump Dame or König and both are now played from the seat's hand.
bool StoeckFertigGespielt(const TSpielSituation& s, int sitz, int slot) {
    if (!IstSitz(sitz) || !IstSlot(slot) || s.Trumpf >= 4) return false;
    const TKarte& gelegt = s.Hand[sitz][slot];
    if (!IstKarte(gelegt, s.Trumpf, Dame) && !IstKarte(gelegt, s.Trumpf, Koenig)) return false;
    // This tells that both cards are gone, not who held them; the callers settle the holder first.
    return s.KarteWeg[KartenIndex(s.Trumpf, Dame)] && s.KarteWeg[KartenIndex(s.Trumpf, Koenig)];
}

}  // namespace

int WerHatStoeck(const TSpielSituation& s, const TRegeln& r) {
    return StoeckSuchen(s, r, [](const TKarte&) { return true; });
}

ProSitz<std::int32_t> StoeckPunkteErmitteln(const TSpielSituation& s, const TRegeln& r) {
    ProSitz<std::int32_t> punkte{{0, 0, 0, 0}};
    const int sitz = StoeckSuchen(s, r, [](const TKarte& k) { return k.Gespielt || k.Gezeigt; });
    if (sitz) punkte[sitz] = 20;
    return punkte;
}

void StoeckPruefenEinzel(TSpielSituation& s, const TRegeln& r, int sitz, int slot) {
    if (!IstSitz(sitz) || !r.StoeckErlaubt || s.StoeckGewertet) return;
    // Shown cards already count towards the 20 points, so the second test holds the credit back
    // until both cards are laid.
    if (StoeckPunkteErmitteln(s, r)[sitz] <= 0 || !StoeckFertigGespielt(s, sitz, slot)) return;
    s.StoeckPunkte[sitz] = 20;
    s.StoeckGewertet = 1;
}

void StoeckPruefenTeam(TSpielSituation& s, const TRegeln& r, int sitz, int slot) {
    if (!IstSitz(sitz) || sitz != s.StoeckSitz || !r.StoeckErlaubt || s.StoeckGewertet) return;
    if (!StoeckFertigGespielt(s, sitz, slot)) return;
    // A multiplier of 3 gives 60. Both partners get the full amount, as each entry carries the
    // team's points.
    const int b = 20 * r.SpielFaktor(s.Trumpf);
    s.Punkte[sitz] += b;
    s.Punkte[PartnerSitz(sitz)] += b;
    s.StoeckGewertet = 1;
}

bool StoeckSiegPruefen(TSpielSituation& s, const TRegeln& r, ProSitz<std::int32_t>& matchStand) {
    TRegelUmgebung& umgebung = r.Umg();
    if (r.Modus != AlveraSchieber || s.KartenGespielt != 4 || !r.StoeckErlaubt || s.StoeckGewertet ||
        umgebung.ReplayLaeuft())
        return false;
    const int h = WerHatStoeck(s, r);
    if (!h) return false;
    const int b = 20 * r.SpielFaktor(s.Trumpf);
    // Reaching the target exactly is enough: 960 + 40 wins at a target of 1000.
    if (matchStand[h] + b < r.Zielpunkte) return false;
    const int partner = PartnerSitz(h);
    s.StoeckGewertet = 1;
    matchStand[h] += b;
    matchStand[partner] = matchStand[h];
    // This overwrites what the first trick brought, so the opponents end with 0.
    for (int sitz = 1; sitz <= 4; ++sitz) s.Punkte[sitz] = sitz == h || sitz == partner ? b : 0;
    umgebung.StoeckWeisStichSpeichern();
    umgebung.PunktenachtragSetzen();
    if (!umgebung.AutoplayLaeuft())
        umgebung.Meldung(umgebung.SitzName(h) + " hat die Stöck und" + "\n" + "gewinnt mit " +
                         umgebung.SitzName(partner) + " das Spiel.");
    return true;
}

bool IstWenigerPunkteBesser(spielart art) {
    return art == Differenzler || art == Schiltenober || art == Schaufeldame || art == Schellenjass ||
           art == MisereMolotow;
}

int AnzahlMitRang(int rang, const ProSitz<int>& raenge) {
    int n = 0;
    for (int r : raenge) n += r == rang;
    return n;
}

bool IstSpielZuEnde(spielart art, const ProSitz<std::int32_t>& summen, int runde, const TRegeln& regeln) {
    // Places best first; an equal total shares the rank of the place before it.
    const TSortiert sortiert = SpielerNachPunktenSortieren(IstWenigerPunkteBesser(art), summen);
    const ProSitz<int>& raenge = sortiert.Raenge;
    // Where fewer points win, place 4 holds the largest total, so limits on losing points test
    // schlechtester.
    const int bester = sortiert.Werte[1], schlechtester = sortiert.Werte[4];

    bool ende;
    switch (art) {
        case Differenzler:
            // Round 20 ends the match even with tied ranks, because this return skips the rank
            // test below.
            if (runde == 20) return true;
            ende = runde >= regeln.ZielRunden;
            break;
        case Sticheansagen:
            ende = bester >= 50;
            break;
        case WenigerMehr:
        case Handjass:
            ende = bester >= 7;
            break;
        case Guggitaler:
            ende = runde >= 10;
            break;
        case GuggitalerTutti:
            ende = runde >= 8;
            break;
        case Schiltenober:
            ende = schlechtester >= 7;
            break;
        case Schaufeldame:
            ende = schlechtester >= 12;
            break;
        case Molotow:
        case MisereMolotow:
            ende = runde >= 16;
            break;
        case Schellenjass:
            ende = runde >= 12;
            break;
        default:
            return false;  // the Schieber forms and Sidi Barrani end by their own evaluation
    }
    // The ranks must be decided: the qualification needs a clear third place (the final stage a
    // single winner).
    if (!ende) return false;
    // A limit reached with undecided ranks does not end the match: in stage 3, two seats sharing
    // rank 1 give a count of 2 and false.
    return regeln.TurnierStufe == 3 ? AnzahlMitRang(1, raenge) == 1 : AnzahlMitRang(3, raenge) > 0;
}

void MisereMolotowMatschPruefen(TSpielSituation& s, const TRegeln& r) {
    ProSitz<int> stiche{{0, 0, 0, 0}};
    // The ninth trick is read from AktStich, so this must run while AktStich still holds it.
    for (int q = 1; q <= 8; ++q)
        if (IstSitz(s.Stiche[q].Gewinner)) ++stiche[s.Stiche[q].Gewinner];
    if (IstSitz(s.AktStich.Gewinner)) ++stiche[s.AktStich.Gewinner];
    int verlierer = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // Partners sit two apart, so seats 1 and 2 stand for the teams, and the limit of 2 keeps
        // sitz + 2 in range. A team's loss goes to the winner of the first trick, who belongs to
        // it as it took all nine.
        if (r.TeamSpiel == 1 ? sitz <= 2 && stiche[sitz] + stiche[sitz + 2] == 9 : stiche[sitz] == 9)
            verlierer = r.TeamSpiel == 1 ? s.Stiche[1].Gewinner : sitz;
    }
    if (!IstSitz(verlierer)) return;
    for (int sitz = 1; sitz <= 4; ++sitz) s.Punkte[sitz] = sitz == verlierer ? -157 : 0;
}

}  // namespace duzo
