#pragma once
// The settings entries of the table window's menu: each opens its dialog with the program's
// options file, data folder and windows, and the program's owner steps that the settings own
// (the background window, the open settings windows) are answered here.

#include <QPointer>

#include <memory>
#include <string>

#include "duzo/table/anzeigeform.h"
#include "duzo/table/einstellungenform.h"
#include "duzo/table/einstellungsumgebung.h"
#include "duzo/table/farbauswahl.h"
#include "duzo/table/persschieber.h"
#include "duzo/table/schiebereinstellungen.h"
#include "duzo/table/sidioptionenform.h"

namespace duzo::table {
class TTischFenster;
}

namespace duzo::shell {

class TTavolinaForm;
class THauptfenster;

class TEinstellungsMenu {
  public:
    TEinstellungsMenu(TTavolinaForm& form, THauptfenster& fenster, table::TTischFenster& tisch);
    ~TEinstellungsMenu();
    // A menu entry's handler; false for entries that are not settings.
    bool MenuBefehl(const std::string& name);

    table::TEinstellungsUmgebung Umgebung;
    table::THintergrund Hintergrund;
    table::TEinstellungenLauf Lauf;
    // The fixed-deal editor's click count at its last trump prompt, for the program's run.
    int KlickeBeiAufforderung = 0;

    // "&ein"/"&aus": the background window is freed when shown, else created.
    void HintergrundFensterUmschalten();
    // Starts definition n (0..2; 3 the one received from the table's organiser).
    void PersoenlicherSchieberStarten(int n, bool viaTisch);
    // The definitions marked for it go to the online client (command 250).
    void PersoenlicheSchieberMelden();
    // The names of the three definitions into the menu and the start panel.
    void PersSchieberNamenZeigen();
    void Neudefinieren1Click();

  private:
    void HintergrundCaption();
    void zumSpiel1Click();
    void Anzeige1Click();
    void FarbeWaehlen(int modus);
    std::string OnlineName() const;
    double Jetzt() const;
    table::TSchieberDialogDienste SchieberDienste();
    // The table draws its result and announcement texts in the chosen panel colour.
    void PanelFarbeUebernehmen();
    TTavolinaForm& F;
    THauptfenster& Fenster;
    table::TTischFenster& T;
    // "Sidi Optionen" while it is open (it frees itself when closed).
    QPointer<table::TSidiOptionenForm> FSidiOptionen;
    // The open "Einstellungen" dialog (it deletes itself when closed).
    QPointer<table::TEinstellungenForm> FEinstellungen;
};

}  // namespace duzo::shell
