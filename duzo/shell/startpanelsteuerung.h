#pragma once
// The start panel inside the program: it lies over the table while no game runs, shows what the
// name entry decides, and turns a press of Start into the chosen game's start at the table.

#include <QWidget>

#include <array>
#include <string>

#include "duzo/engine/startpanel.h"
#include "duzo/shell/startpanelfenster.h"
#include "platform/timer.h"

namespace duzo::table {
class TTischFenster;
}

namespace duzo::shell {

class TTavolinaForm;

class TStartPanelSteuerung : public TStartPanelUmgebung {
  public:
    // The panel becomes a child of `eltern`, laid over the table window.
    TStartPanelSteuerung(TTavolinaForm& form, table::TTischFenster& tisch, QWidget& eltern);

    TStartPanel Panel{*this};
    TStartPanelFenster* Fenster = nullptr;

    // The name entry: shown (reason 3, a new game) or hidden (reason 4, the game starts).
    void NamenEingabe(int grund, bool zeigen);
    TStartLage Lage();

    // The personal Schieber in the game list under their names.
    void PersSchieberNamenSetzen(const std::array<std::string, 3>& namen);

    // The table's calls.
    void NamenEingabeZeigen() { NamenEingabe(3, true); }
    // A competition round: the player plays under no name of his own; only Start is offered.
    void WettbewerbsStartZeigen();
    // A networked table ends: the name box goes until the next name entry shows it.
    void NamenBoxVerbergen();
    void NamenListeNeuLaden();

    // What the panel's checks need.
    bool IstOnlineVerbunden() override;
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override;
    void InfoKanalSenden(const std::string& text, int quelle) override;
    bool TurnierServerModus() override;
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& rundenLog) override;
    void InfoMeldung(const std::string& text) override;
    void FehlerMeldung(const std::string& text) override;
    void WarnMeldung(const std::string& text) override;
    bool JaNeinFrage(const std::string& text) override;
    bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) override;
    std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                const std::string& schluessel) override;
    bool EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                              const std::string& wert) override;
    int SpielerHinzufuegenDialog(const std::string& name, const std::string& passwort) override;
    void SpielStarten() override;
    void ExpressWeisAuffrischen() override;
    // The Schieber player reads seat 1's conventions ([Allgemein] "AsKing" + name …) from the
    // options at every round start; they only have to be in the options object, where the
    // Schieber settings write them.
    void VerwerfenEinstellungenLaden(const std::string&) override {}
    // Table network: the own name to the other seats.
    void SendeSpielerName(int sitz, const std::string& name) override;

    // The panel's game follows the table's; after a match's end the panel shows again.
    void SpielFolgen();
    void MatchEndePruefen();
    // Looks for a match's end every 300 ms.
    platform::Timer Wache{300};

  private:
    void Platzieren();
    bool FEndeGezeigt = false;
    TTavolinaForm& F;
    table::TTischFenster& T;
    QWidget& Eltern;
};

}  // namespace duzo::shell
