/*
 * Decides what the trick history shows and what it hides. VerlaufDatenVonTisch copies the needed
 * table state into a plain record, and VerlaufZeileBestimmen turns that record and a row number
 * into a finished row without touching the table again.
 */
#include "duzo/table/verlauf.h"

#include "duzo/engine/tisch.h"

namespace duzo::table {

TVerlaufDaten VerlaufDatenVonTisch(const TTisch& tisch, bool training, bool onlineVerbunden,
                                   const std::array<std::string, 5>& namen) {
    TVerlaufDaten d;
    d.Modus = tisch.Modus;
    d.TischStatus = tisch.TischStatus;
    d.Training = training;
    d.OnlineVerbunden = onlineVerbunden;
    d.Coiffeur = tisch.Regeln.CoiffeurArt != Kein;
    d.CoiffeurForm = tisch.Regeln.CoiffeurArt == Coiff1 || tisch.Regeln.CoiffeurArt == Coiff2
                         ? tisch.Regeln.CoiffeurArt
                         : 0;
    d.Vielfach = tisch.Schieber().CoiffeurReihe;
    d.Gegeben = tisch.KartenGegeben != 0;
    d.Spiel = tisch.Spiel;
    // RundenStart[k] holds the record after k tricks: the start of trick k + 1.
    for (int n = 1; n <= 9; ++n) {
        d.TrumpfAmStichbeginn[n] = tisch.RundenStart[n - 1].Trumpf;
        // With StichNr 5, tricks 1 to 3 take the record at the start of the next trick, and from
        // trick 4 on the current trump counts. Trick 9 has no following record.
        d.TrumpfAmStichende[n] =
            n < 9 && n < tisch.Spiel.StichNr - 1 ? tisch.RundenStart[n].Trumpf : tisch.Spiel.Trumpf;
    }
    for (int s = 1; s <= 4; ++s) {
        d.MatchStandVorRunde[s] = tisch.MatchStandVorRunde[s];
        d.Ansagen[s] =
            tisch.Modus == Differenzler ? tisch.Diff().Ansage[s] : tisch.Sticheln().SticheAnsagen[s];
    }
    d.Namen = namen;
    return d;
}

bool VerlaufOeffnenErlaubt(bool netzOderWettbewerb, spielart modus, byte status) {
    if (!netzOderWettbewerb) return true;
    // Tested before the status, so a finished round does not open the list in this mode either.
    if (modus == SidiBarrani) return false;
    return status == Spiel_beendet || status == WarteAufGeben || status == Fertig;
}

// A card counts as played if the seat laid it in one of the tricks 1 to n - 1. For n = 1 nothing
// is compared and all nine slots stay true; slot 0 is unused and false.
std::array<bool, 10> VerlaufKartenImSpiel(const TSpielSituation& s, int sitz, int n) {
    std::array<bool, 10> da{};
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = s.Hand[sitz][slot];
        bool gespielt = false;
        for (int t = 1; t < n && t <= 9; ++t) gespielt = gespielt || KarteGleich(s.Stiche[t].Karten[sitz], k);
        da[slot] = !gespielt;
    }
    return da;
}

// Works through early returns, each leaving the later fields at their defaults: row out of range,
// introduction, hidden trick, no completed trick, then the full row.
TVerlaufZeile VerlaufZeileBestimmen(const TVerlaufDaten& d, int zeile, bool einfuehrung) {
    TVerlaufZeile z;
    const int n = zeile + 1;
    z.Stich = n;
    const TSpielSituation& s = d.Spiel;
    if (n < 1 || n > 9) {
        z.KeinStich = true;
        return z;
    }
    const TStich& stich = s.Stiche[n];
    bool gefunden = true;
    for (int i = 1; i <= 4; ++i) {
        TVerlaufSitz& sitz = z.Sitze[i];
        for (int slot = 1; slot <= 9; ++slot)
            if (KarteGleich(s.Hand[i][slot], stich.Karten[i])) sitz.KarteDa = true;
        sitz.Karte = stich.Karten[i];
        // In a completed trick each seat's card must be among its hand cards; otherwise the data
        // do not fit together and the row becomes the introduction. In the running trick a missing
        // card is normal.
        if (s.StichNr > n && !sitz.KarteDa) gefunden = false;
    }
    z.Einfuehrung = einfuehrung || !d.Gegeben || !gefunden;
    if (z.Einfuehrung) return z;
    const bool seinStich = stich.Gewinner == 1;
    // Outside training a trick won by another seat than 1 stays hidden while the round is being
    // played.
    z.StichSichtbar =
        d.Training || seinStich || (d.TischStatus != Im_Spiel && d.TischStatus != statusNimmvomtisch);
    if (!z.StichSichtbar) return z;
    // Rows from the current trick on have nothing to show yet: with StichNr 4, tricks 1 to 3 are
    // complete.
    if (s.StichNr < 1 || n >= s.StichNr) {
        z.KeinStich = true;
        return z;
    }
    const bool ende = d.TischStatus == Spiel_beendet || d.TischStatus == WarteAufGeben ||
                      d.TischStatus == _WarteAufTurnierSpiel || d.OnlineVerbunden;
    const bool eigeneSicht = seinStich && (d.Modus == Differenzler || d.Modus == WenigerMehr ||
                                           d.Modus == Molotow || d.Modus == Handjass);
    for (int i = 1; i <= 4; ++i) {
        TVerlaufSitz& sitz = z.Sitze[i];
        sitz.HandSichtbar = d.Training || (i == 1 && eigeneSicht) || ende;
        if (sitz.HandSichtbar) sitz.Slots = VerlaufKartenImSpiel(s, i, n);
        sitz.Name = d.Namen[i];
        if (SpielartInfo(d.Modus).Teams && d.Modus != SidiBarrani && !d.Coiffeur && i == s.TrumpfMacher)
            sitz.Name += s.Vorhand ? " (v)" : " (g)";
        if (sitz.HandSichtbar || seinStich) {
            sitz.Aus = stich.Ausspieler == i;
            sitz.Nimmt = stich.Gewinner == i;
        }
        if (sitz.HandSichtbar || (seinStich && i == 1)) {
            const bool team = SpielartInfo(d.Modus).Teams;
            // PunkteDanach is indexed by team in team games and by seat in the others.
            const int eintrag = team ? TeamVonSpieler(i) : i;
            const bool genommen =
                team ? TeamVonSpieler(stich.Gewinner) == TeamVonSpieler(i) : stich.Gewinner == i;
            const std::int32_t danach = stich.PunkteDanach[eintrag];
            const std::int32_t davor = n > 1 ? s.Stiche[n - 1].PunkteDanach[eintrag] : 0;
            // The taker sees the change, the others the total: going from 40 to 61 in trick 3
            // reads "40->61", without taking it "61".
            if (genommen)
                sitz.Punkte = n == 1 ? "0 ->" + std::to_string(danach)
                                     : std::to_string(davor) + "->" + std::to_string(danach);
            else
                sitz.Punkte = std::to_string(danach);
        }
        if (n == 9 && (d.Modus == Sticheansagen || d.Modus == Differenzler))
            sitz.Ansage = std::to_string(d.Ansagen[i]);
    }
    // Seat 4 stands for the other hands, since its hand is visible only in training or when all
    // are open. Seat 1 would not do, as some modes show its hand alone.
    z.StichBild = z.Sitze[4].HandSichtbar || seinStich;
    z.TrumpfBeginn = d.TrumpfAmStichbeginn[n];
    z.TrumpfEnde = d.TrumpfAmStichende[n];
    if (d.Modus == AlveraSchieber || d.Modus == TurnierSchieber) {
        // In the Coiffeur only the trump maker's team gains. Form 1 divides before multiplying, so
        // 157 points with multiplier 3 give 15 * 3 = 45. In the other form 157 gives 471, while
        // 257 gives 3 * 157 + 100 = 571, as the last 100 is not multiplied.
        auto laufend = [&](int team) -> std::int64_t {
            const std::int64_t punkte = stich.PunkteDanach[team];
            if (d.CoiffeurForm == 0) return punkte;
            if (TeamVonSpieler(s.TrumpfMacher) != team) return 0;
            if (d.CoiffeurForm == 1) return punkte / 10 * d.Vielfach;
            return punkte == 257 ? std::int64_t{d.Vielfach} * 157 + 100 : punkte * d.Vielfach;
        };
        const std::int64_t t1 = std::int64_t{d.MatchStandVorRunde[1]} + laufend(1);
        const std::int64_t t2 = std::int64_t{d.MatchStandVorRunde[2]} + laufend(2);
        z.Spielstand = std::to_string(t1) + ":" + std::to_string(t2);
    }
    return z;
}

}  // namespace duzo::table
