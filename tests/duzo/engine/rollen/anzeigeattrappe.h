/*
 * Stands in for the table's display so that engine code runs without a window. Drawing calls do
 * nothing, and the queries answer false or 0 whatever their arguments. Only the status line
 * reaches the test, through a callback run inside the table's own call.
 */
#pragma once
// The table's display for tests: nothing drawn; a hook on the status line.

#include <functional>

#include "duzo/engine/umgebung/tischanzeige.h"

namespace rollen {

class TTestAnzeige : public duzo::TTischAnzeige {
  public:
    // Optional. It runs in the middle of a table step, so it sees the table as it is at that
    // moment; whatever it captures must live as long as the table may redraw.
    std::function<void()> BeimStatusZeichnen;

    void TischNeuZeichnen() override {}
    void SitzNamenZuweisen(duzo::TTisch&) override {}
    void SpielerNamenLoeschen() override {}
    void StatusBoxGeaendert(const std::string&) override {}
    void StatusZeileZeichnen() override {
        // The check is needed because calling an empty std::function throws.
        if (BeimStatusZeichnen) BeimStatusZeichnen();
    }
    void StatusZeileLoeschen() override {}
    void WahlbereichWiederherstellen() override {}
    void TrumpfZeigen(int) override {}
    void KarteAufTischZeigen(int, const duzo::TKarte&) override {}
    void KarteVomTischNehmen(int, const duzo::TKarte&) override {}
    void StichEinsammeln(const duzo::TSpielSituation&) override {}
    void KartenAusteilenAnimieren(const duzo::TSpielSituation&) override {}
    bool AusteilenZeigen() override { return false; }
    void HandNeuZeichnen() override {}
    void HandOrdnenAnimieren(const duzo::Feld<duzo::TKarte, 1, 9>&,
                             const duzo::Feld<duzo::TKarte, 1, 9>&) override {}
    void HintergrundZuruecksetzen() override {}
    // Passes on the engine's own constant, so tests need not repeat the wording.
    std::string StichReinnehmenText() override { return duzo::StichReinnehmenMausText; }
    bool WeisAnzeigeZeigen(duzo::TTisch&) override { return false; }
    bool VerlaufSichtbar() override { return false; }
    int VerlaufObersteZeile() override { return 0; }
    void VerlaufSchliessen() override {}
    void VerlaufFuellen(int) override {}
    void VerlaufScrollen(int) override {}
    void SchlussstandZeichnen() override {}
    void SidiMarkenLoeschen() override {}
    void GebotZeigen(int, int) override {}
    void GeboteLoeschen() override {}
    void HandBereichLeeren(int) override {}
};

}  // namespace rollen
