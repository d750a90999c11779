#include "duzo/engine/spielarten/arten.h"

#include "duzo/engine/tisch.h"

namespace duzo {

// ---------------------------------------------------------------------------- Schieber

bool TSchieber::Vorspiel(TTisch& tisch) {
    if (tisch.TischStatus >= Coiffeur1 && tisch.TischStatus <= Coiffeur5) {
        tisch.Marke("4a");
        CoiffeurTrumpfWahl(tisch);
        return true;
    }
    if (tisch.TischStatus == CoiffeurEntscheidungsFenster) {
        tisch.Marke("4b");
        CoiffeurEntscheidungZeigen(tisch);
    }
    return false;
}

void TSchieber::Trumpfwahl(TTisch& tisch) {
    if (tisch.TischStatus == geschobentrumpf) {
        tisch.Marke("9");
        tisch.GeschobenTrumpfSchritt();
        if (tisch.TickAbgebrochen()) return;
    }
    if (tisch.TischStatus == WarteAufSlalomGeschobenTrumpf) {
        tisch.Marke("10");
        tisch.SlalomRichtungSchritt();
        if (tisch.TickAbgebrochen()) return;
    }
    if (tisch.TischStatus == MacheTrumpfUndStarte) {
        tisch.Marke("11");
        tisch.GeschobenTrumpfAnwenden();
    }
    if (tisch.TischStatus == vorhandtrumpf) {
        tisch.Marke("12");
        tisch.VorhandTrumpfSchritt();
    }
}

void TSchieber::RundeWerten(TTisch& tisch) {
    tisch.SchieberHaendeSpeichern();
    tisch.SchieberRundeWerten(tisch.Spiel);
}

// ---------------------------------------------------------------------------- Sticheln

bool TSticheln::Ansagen(TTisch& tisch) {
    bool fertig = false;
    if (tisch.TischStatus == Es_wird_geboten) {
        tisch.Marke("15");
        tisch.SticheAnsagenSchritt();
        fertig = tisch.TischStatus == Im_Spiel;
    }
    if (tisch.TischStatus == Warte_auf_Eingabe && tisch.Link().AlleRundeGleich(tisch)) {
        tisch.Marke("16");
        tisch.BietSchritt();
    }
    return fertig;
}

// ---------------------------------------------------------------------------- Differenzler

void TDifferenzler::TrumpfDurchComputer(TTisch& tisch) {
    if (tisch.TischStatus == DiffTrumpfenAusspieler) tisch.DiffTrumpfComputer();
}

// ---------------------------------------------------------------------------- Handjass

void THandjass::Mitspielen(TTisch& tisch) {
    if (tisch.TischStatus >= HandjassJA1 && tisch.TischStatus <= HandjassJA4) {
        tisch.Marke("6");
        EntscheidungsSchritt(tisch);
    }
}

void THandjass::OhneSpieler1(TTisch& tisch) {
    if (!tisch.SpieltMit[1]) OhneSpieler1Weiter(tisch);
}

// ---------------------------------------------------------------------------- Sidi Barrani

bool TSidiBarrani::Vorspiel(TTisch& tisch) {
    if (tisch.TischStatus == SidiBarraniTr) {
        tisch.Marke("4c");
        Bieten(tisch);
    }
    return false;
}

void TSidiBarrani::Bieten(TTisch& tisch) {
    tisch.SidiStandardKontrakt();
}

}  // namespace duzo
