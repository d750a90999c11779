// "Ab hier!": the game goes back to the start of a chosen trick of the round, and the turned
// trump card shown by a click.
#include <algorithm>
#include <string>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

namespace {
// The penalty totals of Schiltenober and Schaufeldame after a round, as the round's evaluation
// wrote them to [GListe]; before round 1 they are 0.
ProSitz<std::int32_t> GListeLesen(TTisch& tisch, std::int32_t runde) {
    ProSitz<std::int32_t> summen{};
    if (runde < 1) return summen;
    for (int s = 1; s <= 4; ++s)
        summen[s] = tisch.EinstellungInt("GListe", std::to_string(s) + "_" + std::to_string(runde), 0);
    return summen;
}

}  // namespace

void TTisch::Button5Click() {
    AbHier(Anzeige().VerlaufObersteZeile() + 1, false);
}

void TTisch::GeladenesSpielAbHier() {
    if (Spielmodus == 2 && Spiel.StichNr > 1) AbHier(std::max(Spiel.StichNr - 1, 1), true);
}

void TTisch::AbHier(int t, bool geladen) {
    Dialoge().AbHierVorbereiten(*this);
    Schieber().BestOfSiege = Schieber().BestOfSiegeBeiSpielbeginn;
    SetzeStatusBox("");
    t = std::clamp(t, 1, 9);
    int b = Spiel.StichNr;
    Anzeige().TrumpfZeigen(Spiel.Trumpf);
    set_state(139, Im_Spiel);
    const bool weisSpiel = Art().Info().WeisAnzeige;
    const bool strafpunkte = SpielartInfo(Modus).Strafgrenze > 0;
    if (t == 1 && weisSpiel) Spiel.WeisGezeigt = 0;
    if (b > 0 && (Modus == Guggitaler || Modus == Schellenjass || strafpunkte || Modus == AlveraSchieber ||
                  Modus == SidiBarrani)) {
        if (Modus == AlveraSchieber || Modus == SidiBarrani)
            MatchStand = MatchStandVorRunde;
        else if (strafpunkte)
            MatchStand = GListeLesen(*this, Runde - 1);
        else
            PunkteWiederherstellen();
        SetzeWeiterFlag(false);
        set_state(140, Im_Spiel);
    }
    if (b == 10) {
        set_state(141, Im_Spiel);
        if (Modus == AlveraSchieber && Regeln.CoiffeurArt != Kein && IstSitz(Spiel.TrumpfMacher))
            Schieber().CoiffeurTabelle[TeamVonSpieler(Spiel.TrumpfMacher)]
                                      [std::clamp(Schieber().CoiffeurReihe, 1, 8)] = -1;
        PunkteWiederherstellen();
        SetzeWeiterFlag(false);
        b = 9;
    }
    for (int q = t; q <= b && q <= 9; ++q) StichVerlauf[q].Gewinner = 0;
    if (!geladen) Anzeige().VerlaufSchliessen();
    Anzeige().VerlaufFuellen(t - 1);
    Spiel = RundenStart[t - 1];
    if (t == 1 && (weisSpiel || Modus == SidiBarrani)) Geber.TischZuruecksetzen(Spiel, RegelnAktuell());
    if (Modus == Sticheansagen) {
        // The evaluation of a finished round cleared them.
        TSticheln& sticheln = Sticheln();
        if (sticheln.AnsagenDerRunde[1] >= 0) sticheln.SticheAnsagen = sticheln.AnsagenDerRunde;
    }
    for (int s = 1; s <= 5; ++s) TischKarten[s].Gespielt = 0;
    Anzeige().VerlaufScrollen(t - 2);
    TSchieber* schieber = Modus == AlveraSchieber ? &Schieber() : nullptr;
    if (t == 1 && SpielartInfo(Modus).NeuGebenAnbieten) {
        const byte gemerkt = TischStatus;
        set_state(142, VerlaufFrageNachNeuGeben);
        if (Dialoge().FrageJaNein("Soll das Spiel noch einmal verteilt werden?", "Ab hier!", false)) {
            LetzteFortgesetzteRunde = -1;
            Anzeige().TischNeuZeichnen();
            // The next deal repeats this one, with its dealer, under the same round number.
            Geber.Verteilungen.DiesesSpielWiederholen = true;
            if (schieber) schieber->WahlDerRunde(Runde) = TSchieber::TCoiffeurjassWahl{};
            --Runde;
            set_state(143, Fertig);
            weiterspielen();
            Timer1Ein();
            return;
        }
        set_state(144, static_cast<status>(gemerkt));
    }
    if (schieber && Regeln.CoiffeurArt == Coiff2) {
        // The decision window opens again for the thirds of a 3x3 row not yet played, and for a
        // giant slalom played from its start.
        TSchieber::TCoiffeurjassWahl& wahl = schieber->WahlDerRunde(Runde);
        const byte zeile = Regeln.CoiffeurRundenTrumpf[((Runde % 10) + 10) % 10];
        if (t <= 7 && zeile == DreiMalDrei) {
            const int erstesDrittel = (t + 1) / 3;  // 1 → 0, 2..4 → 1, 5..7 → 2
            for (int d = erstesDrittel; d < 3; ++d) wahl.DreiMalDreiWahl[d] = 9;
            if (t == 1 || t == 4 || t == 7) set_state(209, CoiffeurEntscheidungsFenster);
        }
        if (t == 1 && zeile == Riesenslalom) {
            wahl.RiesenslalomWechselStich = 0;
            wahl.RiesenslalomModus = 9;
            Spiel.Trumpf = leer;
            Anzeige().TrumpfZeigen(leer);
            set_state(210, CoiffeurEntscheidungsFenster);
        }
    }
    if (strafpunkte) {
        Strafstand(Modus) = GListeLesen(*this, Runde - 1);
    }
    if (Runde >= 2) Anzeige().SchlussstandZeichnen();
    Anzeige().TischNeuZeichnen();
    Timer1Ein();
}

void TTisch::TrumpfkarteAufdecken() {
    const bool wendeSpiel = SpielartInfo(Modus).TrumpfkarteWartet;
    if (!wendeSpiel || TischStatus != Mache_Trumpf_Pause || Spiel.KartenGespielt != 0) return;
    TrumpfkarteZurueck();
    set_state(145, Im_Spiel);
    if (Spiel.AmZug == 1 && WeisPunkte[1] > 0) set_state(146, WillEinsWeisen);
}

}  // namespace duzo
