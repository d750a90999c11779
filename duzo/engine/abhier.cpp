// "Ab hier!": the game goes back to the start of a chosen trick of the round, and the turned
// trump card shown by a click.
#include <algorithm>
#include <string>

#include "duzo/engine/tisch.h"

namespace duzo {

void TTisch::Button5Click() {
    AbHier(Anzeige().VerlaufObersteZeile() + 1, false);
}

void TTisch::GeladenesSpielAbHier() {
    if (Spielmodus == 2 && Spiel.StichNr > 1) AbHier(std::max(Spiel.StichNr - 1, 1), true);
}

void TTisch::AbHier(int t, bool geladen) {
    Dialoge().AbHierVorbereiten(*this);
    BestOfSiege = BestOfSiegeBeiSpielbeginn;
    SetzeStatusBox("");
    t = std::clamp(t, 1, 9);
    int b = Spiel.StichNr;
    Anzeige().TrumpfZeigen(Spiel.Trumpf);
    set_state(139, Im_Spiel);
    const bool weisSpiel = Art().Info().WeisAnzeige;
    if (t == 1 && weisSpiel) Spiel.WeisGezeigt = 0;
    if (b > 0 && (Modus == Guggitaler || Modus == Schellenjass || Modus == Schiltenober ||
                  Modus == Schaufeldame || Modus == AlveraSchieber || Modus == SidiBarrani)) {
        if (Modus == AlveraSchieber || Modus == SidiBarrani)
            MatchStand = MatchStandVorRunde;
        else
            PunkteWiederherstellen();
        SetzeWeiterFlag(false);
        set_state(140, Im_Spiel);
    }
    if (b == 10) {
        set_state(141, Im_Spiel);
        if (Modus == AlveraSchieber && Regeln.CoiffeurArt != Kein && IstSitz(Spiel.TrumpfMacher))
            CoiffeurTabelle[TeamVonSpieler(Spiel.TrumpfMacher)][std::clamp(CoiffeurReihe, 1, 8)] = -1;
        PunkteWiederherstellen();
        SetzeWeiterFlag(false);
        b = 9;
    }
    for (int q = t; q <= b && q <= 9; ++q) StichVerlauf[q].Gewinner = 0;
    if (!geladen) Anzeige().VerlaufSchliessen();
    Spiel = RundenStart[t - 1];
    if (t == 1 && (weisSpiel || Modus == SidiBarrani)) Geber.TischZuruecksetzen(Spiel, RegelnAktuell());
    for (int s = 1; s <= 5; ++s) TischKarten[s].Gespielt = 0;
    if (t == 1 &&
        (Modus == Differenzler || Modus == Sticheansagen || Modus == Schiltenober || Modus == Handjass ||
         Modus == TurnierSchieber || Modus == AlveraSchieber || Modus == SidiBarrani)) {
        const byte gemerkt = TischStatus;
        set_state(142, VerlaufFrageNachNeuGeben);
        if (Dialoge().FrageJaNein("Soll das Spiel noch einmal verteilt werden?", "Ab hier!", false)) {
            LetzteFortgesetzteRunde = -1;
            // The next deal repeats this one, with its dealer, under the same round number.
            Geber.Verteilungen.DiesesSpielWiederholen = true;
            --Runde;
            set_state(143, Fertig);
            weiterspielen();
        } else {
            set_state(144, static_cast<status>(gemerkt));
        }
    }
    Anzeige().TischNeuZeichnen();
    Timer1Ein();
}

void TTisch::TrumpfkarteAufdecken() {
    const bool wendeSpiel = Modus == MisereMolotow || Modus == Schiltenober || Modus == Handjass;
    if (!wendeSpiel || TischStatus != Mache_Trumpf_Pause || Spiel.KartenGespielt != 0) return;
    TrumpfkarteZurueck();
    set_state(145, Im_Spiel);
    if (Spiel.AmZug == 1 && WeisPunkte[1] > 0) set_state(146, WillEinsWeisen);
}

}  // namespace duzo
