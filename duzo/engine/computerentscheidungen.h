#pragma once
// The human's decisions answered by the computer: the table's decision windows while no window
// asks him (before the table window exists, or under autoplay). Each choice goes through the
// table's own input routines, as a click in the window would.

#include "duzo/engine/umgebung/tischdialoge.h"

namespace duzo {

class TComputerEntscheidungen : public TEntscheidungsFenster {
  public:
    // The table's computer player chooses for seat 1.
    int SchieberTrumpfMachenZeigen(TTisch& tisch) override;
    void SlalomObeOderUndeZeigen(TTisch& tisch) override;
    void DiffTrumpfenZeigen(TTisch& tisch) override;
    // No estimate box: the table's own estimate stands.
    void SchaetzungsBoxZeigen(TTisch&) override {}
    std::string SchaetzungsBoxText() override { return {}; }
    void SchaetzungsBoxSetzen(const std::string&) override {}
    void SchaetzungsBoxVerbergen() override {}
    void HandjassKnoepfeZeigen(bool) override {}
    // No Weis choice of his own: the table counts his Weis as it finds them.
    void WeisKartenPruefen() override {}
    bool WeisWahlStarten(TTisch&) override { return false; }
    void WeisWahlAbschliessen(TTisch&) override {}
    // He shows his Weis and plays.
    void WillEinsWeisenFragen(TTisch& tisch) override;
    void WeisKartenAnfangswerte(TTisch&) override {}
    // Coiffeur: the computer seat's choice; the first kind of a 3x3 third not used yet; a
    // Riesenslalom from obenabe turning after five tricks; no table shown.
    byte CoiffeurTrumpfZeigen(TTisch& tisch, bool imFass, int& zeile) override;
    byte DreiMalDreiZeigen(TTisch& tisch, int drittel) override;
    bool RiesenslalomZeigen(TTisch& tisch, byte& start, int& wechsel) override;
    void CoiffeurjassStandZeigen(TTisch&, bool) override {}
    void CoiffeurSchieberStandZeigen(TTisch&) override {}
};

}  // namespace duzo
