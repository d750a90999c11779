// The kinds' own steps in the round flow the table shares: "Ab hier!", the express finish of a
// round and the result file marked when a match begins.
#include <algorithm>
#include <string>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/schieberresultate.h"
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

// ---------------------------------------------------------------------------- Schieber

void TSchieber::ErgebnisVormerken(TTisch& tisch, const std::string& name) {
    tisch.Programm().EinstellungSchreiben("Intern", "CAN_WRITE", "1");
    const auto datei = SchieberResultatDatei(tisch.Wertung.DatenOrdner, tisch.Regeln.CoiffeurArt != Kein);
    tisch.Programm().DeinstallDateiMerken(datei.string());
    R100SpielBeginnMarkieren(datei, name, JetztUtc());
}

bool TSchieber::AbHierStandZurueck(TTisch& tisch) {
    tisch.MatchStand = tisch.MatchStandVorRunde;
    return true;
}

void TSchieber::AbHierWertungZurueck(TTisch& tisch) {
    const int macher = tisch.Spiel.TrumpfMacher;
    if (tisch.Regeln.CoiffeurArt != Kein && IstSitz(macher))
        CoiffeurTabelle[TeamVonSpieler(macher)][std::clamp(CoiffeurReihe, 1, 8)] = -1;
}

void TSchieber::AbHierNeuGeben(TTisch& tisch) {
    WahlDerRunde(tisch.Runde) = TCoiffeurjassWahl{};
}

void TSchieber::AbHierBeimStich(TTisch& tisch, int t) {
    if (tisch.Regeln.CoiffeurArt != Coiff2) return;
    // The decision window opens again for the thirds of a 3x3 row not yet played, and for a
    // giant slalom played from its start.
    TCoiffeurjassWahl& wahl = WahlDerRunde(tisch.Runde);
    const byte zeile = tisch.Regeln.CoiffeurRundenTrumpf[((tisch.Runde % 10) + 10) % 10];
    if (t <= 7 && zeile == DreiMalDrei) {
        const int erstesDrittel = (t + 1) / 3;  // 1 → 0, 2..4 → 1, 5..7 → 2
        for (int d = erstesDrittel; d < 3; ++d) wahl.DreiMalDreiWahl[d] = 9;
        if (t == 1 || t == 4 || t == 7) tisch.set_state(209, CoiffeurEntscheidungsFenster);
    }
    if (t == 1 && zeile == Riesenslalom) {
        wahl.RiesenslalomWechselStich = 0;
        wahl.RiesenslalomModus = 9;
        tisch.Spiel.Trumpf = leer;
        if (auto* anzeige = tisch.Anzeige()) anzeige->TrumpfZeigen(leer);
        tisch.set_state(210, CoiffeurEntscheidungsFenster);
    }
}

bool TSidiBarrani::AbHierStandZurueck(TTisch& tisch) {
    tisch.MatchStand = tisch.MatchStandVorRunde;
    return true;
}

// ---------------------------------------------------------------------------- Sticheln

void TSticheln::AbHierRundenstart(TTisch&) {
    // The evaluation of a finished round cleared them.
    if (AnsagenDerRunde[1] >= 0) SticheAnsagen = AnsagenDerRunde;
}

// ---------------------------------------------------------------------------- counting games

bool TGuggitaler::AbHierStandZurueck(TTisch& tisch) {
    tisch.PunkteWiederherstellen();
    return true;
}

bool TZaehlspiel::AbHierStandZurueck(TTisch& tisch) {
    if (Info().Strafgrenze > 0)
        tisch.MatchStand = GListeLesen(tisch, tisch.Runde - 1);
    else
        tisch.PunkteWiederherstellen();
    return true;
}

void TZaehlspiel::AbHierBeimStich(TTisch& tisch, int) {
    if (Info().Strafgrenze > 0) Strafstand = GListeLesen(tisch, tisch.Runde - 1);
}

bool TSchellenjass::ExpressSchluss(TTisch& tisch) {
    return tisch.Geber.ExpressSchluss(
        tisch.Spiel, tisch.RegelnAktuell(),
        tisch.Link().IstNetzSpiel() || tisch.EinstellungBool("Allgemein", "SchellenExpress", true));
}

}  // namespace duzo
