// The Coiffeur trump step of both forms: the seats are asked in turn from the first one; a seat
// chooses a mode and the row its team fills with this round, or pushes on; the first seat asked is
// "im Fass" when the choice comes back to it and must choose.
#include <string>

#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

int TSchieber::CoiffeurOffen(TCoiffeurTyp form, int team) const {
    return form == Coiff2 ? CoiffeurjassOffeneZeilen(CoiffeurjassPunkte, team)
                          : CoiffeurOffeneZeilen(CoiffeurTabelle, team);
}

int TTisch::NaechsterCoiffeurTrumpfSpieler() const {
    int v = NaechsterSpieler(Spiel.Geber);
    if (Schieber().CoiffeurOffen(Regeln.CoiffeurArt, TeamVonSpieler(v)) == 0) v = NaechsterSpieler(v);
    return v;
}

void TSchieber::CoiffeurTrumpfWahl(TTisch& tisch) {
    const TCoiffeurTyp form = tisch.Regeln.CoiffeurArt;
    if (form != Coiff1 && form != Coiff2) return;
    if (tisch.TischStatus < Coiffeur1 || tisch.TischStatus > Coiffeur5) return;
    const int begonnen = tisch.TischStatus;
    int k = begonnen;
    const int vorhand = tisch.NaechsterCoiffeurTrumpfSpieler();
    auto sitzBei = [&](int status) { return (vorhand - 1 + status - Coiffeur1) % 4 + 1; };
    // Seats of a team without an open row are not asked.
    while (k < Coiffeur5 && CoiffeurOffen(form, TeamVonSpieler(sitzBei(k))) == 0) ++k;
    const int sitz = sitzBei(k);
    const bool imFass = sitz == vorhand && k >= Coiffeur4;
    const int rundenIndex = ((tisch.Runde % 10) + 10) % 10;
    if (sitz == 1) CoiffeurFrageStatus = static_cast<byte>(k);
    tisch.set_state(31, ProcCoiffeurTrumpfen);
    int zeile = 0;
    byte trumpf = tisch.Sitze.Am(tisch, sitz).CoiffeurTrumpf(tisch, sitz, imFass, zeile);
    const int team = TeamVonSpieler(sitz);
    const std::string ctr = "CTR_R" + std::to_string(tisch.Runde) + "_S" + std::to_string(begonnen) + "=";
    if (trumpf == leer) {
        // Pending: asked again at the next tick.
        if (tisch.TischStatus == ProcCoiffeurTrumpfen) tisch.set_state(32, static_cast<status>(k));
        // Another table's answer is picked up at a later tick.
        if (TFernerSitz::Aktiv(tisch, sitz)) tisch.Timer1Ein();
        return;
    }
    // A seat of this program tells the other tables its answer.
    const bool senden = TFernerSitz::HierEntschieden(tisch, sitz);
    if (trumpf == geschoben && !imFass) {
        if (senden) tisch.Link().SendeCoiffeurTrumpf(sitz, geschoben, 0);
        tisch.SetzeStatusBox(tisch.Name(sitz) + " will nicht trumpfen und schiebt weiter.");
        tisch.Programm().AblaufcodeZeileMerken(ctr + "geschoben");
        tisch.Timer1.Interval = 333;
        tisch.Timer1Ein();
        if (tisch.TischStatus == ProcCoiffeurTrumpfen) tisch.set_state(32, static_cast<status>(k + 1));
        return;
    }
    // The seat that must choose fills an open row whatever it answered.
    const TTrumpfVielfach vielfach = VielfachDerRegeln(tisch.Regeln);
    bool gueltig = false;
    if (form == Coiff2)
        gueltig = CoiffeurjassWahlGueltig(CoiffeurjassPunkte, vielfach, team, trumpf, zeile);
    else
        gueltig = trumpf <= undenufe && zeile >= 1 && zeile <= kCoiffeurZeilen &&
                  CoiffeurTabelle[team][zeile] == -1 &&
                  (zeile > 6 || CoiffeurZeileVonModus(tisch.Regeln, trumpf) == zeile);
    if (!gueltig) {
        const bool ersatz =
            form == Coiff2 ? CoiffeurjassAutomatischWaehlen(CoiffeurjassPunkte, vielfach, team, trumpf, zeile)
                           : CoiffeurErsteOffeneZeile(tisch.Regeln, CoiffeurTabelle, team, trumpf, zeile);
        if (!ersatz) {
            tisch.Programm().FehlerLoggen("Coiffeur: Sitz " + std::to_string(sitz) +
                                          " hat keine offene Zeile");
            return;
        }
    }
    if (senden) {
        tisch.Link().SendeCoiffeurTrumpf(sitz, trumpf, zeile);
        // The computer's Riesenslalom comes with its row.
        const TCoiffeurjassWahl& gewaehlt = WahlDerRunde(tisch.Runde);
        if (form == Coiff2 && trumpf == Riesenslalom && gewaehlt.RiesenslalomModus != 9)
            tisch.Link().SendeRiesenslalom(tisch.Runde, gewaehlt.RiesenslalomModus,
                                           gewaehlt.RiesenslalomWechselStich);
    }
    TSpielSituation& s = tisch.Spiel;
    tisch.Regeln.CoiffeurRundenTrumpf[rundenIndex] = trumpf;
    CoiffeurRundenVielfach[rundenIndex] = zeile;
    const TCoiffeurjassWahl& wahl = WahlDerRunde(tisch.Runde);
    s.Trumpf = form == Coiff2
                   ? CoiffeurjassStartTrumpf(trumpf, wahl.DreiMalDreiWahl[0], wahl.RiesenslalomModus)
                   : trumpf;
    s.AmZug = sitz;
    s.AktStich.Ausspieler = sitz;
    s.AktStich.Anzahl = 0;
    s.KartenGespielt = 0;
    // The chooser leads: the seat before him counts as the dealer of the round.
    s.Geber = sitz == 1 ? 4 : sitz - 1;
    s.TrumpfMacher = sitz;
    s.Vorhand = 1;
    CoiffeurReihe = zeile;
    CoiffeurBezeichnung = imFass ? "im Fass" : sitz == vorhand ? "Vorhand" : tisch.Name(vorhand) + " im Fass";
    tisch.TrumpfAufHaende();
    tisch.Schieber().SlalomRichtung = leer;
    std::string text =
        tisch.Name(sitz) + (imFass ? " (im Fass) " : " ") + "macht " + tisch.TrumpfName(trumpf);
    const bool joker = form == Coiff2 ? zeile == kCoiffeurjassJoker : zeile > 6;
    if (joker) text += " und setzt den " + std::to_string(zeile) + "-fach Joker";
    tisch.SetzeStatusBox(text + ".");
    tisch.Programm().AblaufcodeZeileMerken(ctr + "F" + std::to_string(trumpf) + "J" + (joker ? "1" : "0"));
    // A Tutti row has no trump before its first card: the sign shows the row, not the record's
    // placeholder suit.
    if (auto* anzeige = tisch.Anzeige())
        anzeige->TrumpfZeigen(form == Coiff2 && trumpf == Tutti ? static_cast<byte>(Tutti) : s.Trumpf);
    const bool entscheidung =
        form == Coiff2 && sitz == 1 && (trumpf == DreiMalDrei || trumpf == Riesenslalom);
    tisch.set_state(32, entscheidung ? CoiffeurEntscheidungsFenster : Im_Spiel);
    if (!entscheidung) CoiffeurTrumpfVorDerKarte(tisch);
    tisch.Timer1Ein();
}

}  // namespace duzo
