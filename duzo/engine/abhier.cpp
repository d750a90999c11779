// "Ab hier!": the game goes back to the start of a chosen trick of the round, and the turned
// trump card shown by a click.
#include <algorithm>
#include <string>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

void TTisch::Button5Click() {
    AbHier((Anzeige() ? Anzeige()->VerlaufObersteZeile() : 0) + 1, false);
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
    if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(Spiel.Trumpf);
    set_state(139, Im_Spiel);
    TSpielart& art = Art();
    if (t == 1 && art.Info().WeisAnzeige) Spiel.WeisGezeigt = 0;
    if (b > 0 && art.AbHierStandZurueck(*this)) {
        SetzeWeiterFlag(false);
        set_state(140, Im_Spiel);
    }
    if (b == 10) {
        set_state(141, Im_Spiel);
        art.AbHierWertungZurueck(*this);
        PunkteWiederherstellen();
        SetzeWeiterFlag(false);
        b = 9;
    }
    for (int q = t; q <= b && q <= 9; ++q) StichVerlauf[q].Gewinner = 0;
    if (!geladen && Anzeige()) Anzeige()->VerlaufSchliessen();
    if (auto* anzeige = Anzeige()) anzeige->VerlaufFuellen(t - 1);
    Spiel = RundenStart[t - 1];
    Spieler().RundeZurueckgesetzt(*this);
    // Back to the first trick the table's marks are reset as the deal resets them.
    if (t == 1 && art.Info().TischMarkenBeimGeben) Geber.TischZuruecksetzen(Spiel, RegelnAktuell());
    art.AbHierRundenstart(*this);
    TischKartenLeeren();
    if (auto* anzeige = Anzeige()) anzeige->VerlaufScrollen(t - 2);
    if (t == 1 && art.Info().NeuGebenAnbieten) {
        const byte gemerkt = TischStatus;
        set_state(142, VerlaufFrageNachNeuGeben);
        if (Dialoge().FrageJaNein("Soll das Spiel noch einmal verteilt werden?", "Ab hier!", false)) {
            LetzteFortgesetzteRunde = -1;
            if (auto* anzeige = Anzeige()) anzeige->TischNeuZeichnen();
            // The next deal repeats this one, with its dealer, under the same round number.
            Geber.Verteilungen.DiesesSpielWiederholen = true;
            art.AbHierNeuGeben(*this);
            --Runde;
            set_state(143, Fertig);
            weiterspielen();
            Timer1Ein();
            return;
        }
        set_state(144, static_cast<status>(gemerkt));
    }
    art.AbHierBeimStich(*this, t);
    if (Runde >= 2 && Anzeige()) Anzeige()->SchlussstandZeichnen();
    if (auto* anzeige = Anzeige()) anzeige->TischNeuZeichnen();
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
