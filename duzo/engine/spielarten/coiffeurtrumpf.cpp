// The Coiffeur-Schieber's trump step: the seats are asked in turn from the first one; a seat
// chooses a mode and the row its team fills with this round, or pushes on; the first seat asked is
// "im Fass" when the choice comes back to it and must choose.
#include <string>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

int TTisch::NaechsterCoiffeurTrumpfSpieler() const {
    int v = NaechsterSpieler(Spiel.Geber);
    if (CoiffeurOffeneZeilen(Schieber().CoiffeurTabelle, TeamVonSpieler(v)) == 0) v = NaechsterSpieler(v);
    return v;
}

void TSchieber::CoiffeurTrumpfWahl(TTisch& tisch) {
    // The Coiffeurjass has its own trump window.
    if (tisch.Regeln.CoiffeurArt != Coiff1) return;
    if (tisch.TischStatus < Coiffeur1 || tisch.TischStatus > Coiffeur5) return;
    int k = tisch.TischStatus;
    const int vorhand = tisch.NaechsterCoiffeurTrumpfSpieler();
    auto sitzBei = [&](int status) { return (vorhand - 1 + status - Coiffeur1) % 4 + 1; };
    // Seats of a team without an open row are not asked.
    while (k < Coiffeur5 && CoiffeurOffeneZeilen(CoiffeurTabelle, TeamVonSpieler(sitzBei(k))) == 0) ++k;
    const int sitz = sitzBei(k);
    const bool imFass = sitz == vorhand && k >= Coiffeur4;
    tisch.set_state(31, ProcCoiffeurTrumpfen);
    int zeile = 0;
    byte trumpf = tisch.Sitze.Am(tisch, sitz).CoiffeurTrumpf(tisch, sitz, imFass, zeile);
    const int team = TeamVonSpieler(sitz);
    if (trumpf == leer) {
        // Pending: asked again at the next tick.
        if (tisch.TischStatus == ProcCoiffeurTrumpfen) tisch.set_state(32, static_cast<status>(k));
        return;
    }
    // The seat that must choose fills an open row whatever it answered.
    const bool gueltig = trumpf <= undenufe && zeile >= 1 && zeile <= kCoiffeurZeilen &&
                         CoiffeurTabelle[team][zeile] == -1 &&
                         (zeile > 6 || CoiffeurZeileVonModus(tisch.Regeln, trumpf) == zeile);
    if (trumpf == geschoben && !imFass) {
        tisch.SetzeStatusBox(tisch.Name(sitz) + " will nicht trumpfen und schiebt weiter.");
        tisch.Timer1.Interval = 333;
        tisch.Timer1Ein();
        if (tisch.TischStatus == ProcCoiffeurTrumpfen) tisch.set_state(32, static_cast<status>(k + 1));
        return;
    }
    if (!gueltig && !CoiffeurErsteOffeneZeile(tisch.Regeln, CoiffeurTabelle, team, trumpf, zeile)) {
        tisch.Programm().FehlerLoggen("Coiffeur: Sitz " + std::to_string(sitz) + " hat keine offene Zeile");
        return;
    }
    TSpielSituation& s = tisch.Spiel;
    tisch.Regeln.CoiffeurRundenTrumpf[((tisch.Runde % 10) + 10) % 10] = trumpf;
    s.Trumpf = trumpf;
    s.AmZug = sitz;
    s.AktStich.Ausspieler = sitz;
    s.AktStich.Anzahl = 0;
    s.KartenGespielt = 0;
    // The chooser leads: the seat before him counts as the dealer of the round.
    s.Geber = sitz == 1 ? 4 : sitz - 1;
    s.TrumpfMacher = sitz;
    s.Vorhand = 1;
    CoiffeurReihe = zeile;
    tisch.TrumpfAufHaende();
    tisch.Schieber().SlalomRichtung = leer;
    std::string text = tisch.Name(sitz) + (imFass ? " (im Fass) " : " ") + "macht " + TrumpfName(trumpf);
    if (zeile > 6) text += " und setzt den " + std::to_string(zeile) + "-fach Joker";
    tisch.SetzeStatusBox(text + ".");
    tisch.Anzeige().TrumpfZeigen(trumpf);
    tisch.set_state(32, Im_Spiel);
    tisch.Timer1Ein();
}

}  // namespace duzo
