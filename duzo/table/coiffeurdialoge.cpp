// The table window's Coiffeur windows: the trump window when the human chooses, the 3x3 and
// Riesenslalom decisions, and the table after a round. Where a window cannot be shown the
// computer answers for the human.
#include "duzo/table/coiffeureinst.h"
#include "duzo/table/coiffeurfenster.h"
#include "duzo/table/coiffeurstand.h"
#include "duzo/table/tischfenster.h"
#include "platform/dialoge.h"

namespace duzo::table {

byte TFensterDialoge::CoiffeurTrumpfZeigen(TTisch& tisch, bool imFass, int& zeile) {
    if (tisch.Autoplay1) return Computer.CoiffeurTrumpfZeigen(tisch, imFass, zeile);
    // The table after the last round gives way to the asking.
    if (auto* stand = F.findChild<TCoiffeurFenster*>("zwirescoiff")) stand->close();
    // The Coiffeur-Schieber's score window stands beside the asking; it goes again afterwards
    // unless its menu item keeps it.
    const bool schieber = tisch.Regeln.CoiffeurArt == Coiff1;
    if (schieber) F.CoiffeurStandZeigen();
    TCoiffeurFenster d(CoiffeurStandVomTisch(tisch, imFass), false, &F, F.Maler.KartensatzNummer);
    // The Coiffeur-Schieber's window keeps its offset from the main window, the Coiffeurjass's its
    // place on the screen.
    const bool relativ = tisch.Regeln.CoiffeurArt == Coiff1;
    F.FensterOrtLaden(d, d.objectName().toStdString(), relativ);
    const int r = F.EntscheidungsDialog(d);
    if (schieber && !F.Menu.Von("Spielstand1").Haken) F.CoiffeurStandFreigeben();
    if (r == platform::DialogNichtGezeigt) return Computer.CoiffeurTrumpfZeigen(tisch, imFass, zeile);
    F.FensterOrtMerken(d, d.objectName().toStdString(), relativ);
    if (d.Wahl != leer && d.Wahl != geschoben)
        tisch.Online().InfoKanalSenden("Coiff Ru " + std::to_string(tisch.Runde) + ": Ich trumpfe " +
                                           TrumpfName(d.Wahl) + " " + std::to_string(d.Zeile) + " fach",
                                       0);
    else if (d.Wahl == geschoben)
        tisch.Online().InfoKanalSenden("Coiff Ru " + std::to_string(tisch.Runde) + ": Ich schiebe", 0);
    zeile = d.Zeile;
    return d.Wahl;
}

byte TFensterDialoge::DreiMalDreiZeigen(TTisch& tisch, int drittel) {
    if (tisch.Autoplay1) return Computer.DreiMalDreiZeigen(tisch, drittel);
    TDreiMalDreiFenster d(tisch.Schieber().WahlDerRunde(tisch.Runde).DreiMalDreiWahl, drittel, &F,
                          F.Maler.KartensatzNummer);
    const int r = F.EntscheidungsDialog(d);
    if (r == platform::DialogNichtGezeigt) return Computer.DreiMalDreiZeigen(tisch, drittel);
    return d.Wahl;
}

bool TFensterDialoge::RiesenslalomZeigen(TTisch& tisch, byte& start, int& wechsel) {
    if (tisch.Autoplay1) return Computer.RiesenslalomZeigen(tisch, start, wechsel);
    TRiesenslalomFenster d(&F, F.Maler.KartensatzNummer);
    const int r = F.EntscheidungsDialog(d);
    if (r == platform::DialogNichtGezeigt) return Computer.RiesenslalomZeigen(tisch, start, wechsel);
    if (d.Start == leer) return false;
    start = d.Start;
    wechsel = d.Wechsel;
    return true;
}

void TFensterDialoge::CoiffeurjassStandZeigen(TTisch& tisch, bool schluss) {
    // One table at a time: the newer replaces the older.
    for (const char* name : {"zwirescoiff", "Coiffeurjasstrumpfen"})
        if (auto* alt = F.findChild<TCoiffeurFenster*>(name)) alt->close();
    auto* fenster =
        new TCoiffeurFenster(CoiffeurStandVomTisch(tisch, true), !schluss, &F, F.Maler.KartensatzNummer);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setModal(false);
    fenster->show();
    if (schluss) {
        const TCoiffeurStand& s = fenster->Logik.Stand();
        const std::string totale = std::to_string(s.Total[1]) + " : " + std::to_string(s.Total[2]);
        tisch.SetzeStatusBox("Schlussresultat : " +
                             std::string(s.Total[1] > s.Total[2] ? "Sie haben gewonnen! " : "") + totale);
    }
}

void TFensterDialoge::CoiffeurSchieberStandZeigen(TTisch&) {
    F.CoiffeurStandZeigen();
}

void TTischFenster::CoiffeurStandZeigen() {
    if (!CoiffeurStand)
        CoiffeurStand = new TCoiffeurStandFenster(*this, Tisch.Programm(), Maler.KartensatzNummer);
    CoiffeurStand->Zeichnen(Tisch.Schieber().CoiffeurTabelle, true);
    CoiffeurStand->show();
}

void TTischFenster::CoiffeurStandFreigeben() {
    if (CoiffeurStand) CoiffeurStand->close();
}

void TTischFenster::TurnierCoiffeurEinstellungenZeigen() {
    TTurnierCoiffBew d(Tisch.Programm(), this);
    platform::execDialog(d);
}

}  // namespace duzo::table
