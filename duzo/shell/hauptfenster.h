#pragma once
// The program's main window: it holds the table window (menus, playing surface, dialogs), hands
// the program object its show, close and session-end events, and gives the table's painter the
// program's services. Everything it decides lives in TTavolinaForm.

#include <QWidget>

#include <memory>

#include "duzo/shell/programmboxen.h"
#include "duzo/shell/tischfensterdienste.h"
#include "duzo/table/tischmaler.h"

namespace duzo::table {
class TTischFenster;
class TResultatAnzeige;
}  // namespace duzo::table

namespace duzo::shell {

class TTavolinaForm;

class THauptfenster : public QWidget,
                      public TTischFensterDienste,
                      public TMitProgrammBoxen<duzo::table::TMalerUmgebung, true> {
  public:
    THauptfenster();
    ~THauptfenster() override;
    void FormSetzen(TTavolinaForm* form);
    // The table window that fills this one and shows the form's table; null: none (yet).
    void TischFensterSetzen(duzo::table::TTischFenster* fenster);
    duzo::table::TTischMaler* Maler();

    // The program object's window: the window itself, the table window in it, the screen.
    void MomentaneAufloesungMerken() override;
    void AnzeigeEinstellungenLaden() override;
    void MenuShortcutsLaden() override;
    void CoiffeurBankLaden() override;
    TMenuEintrag* Hauptmenu() override;
    TEditionsBilder* EditionsBilder() override;
    void PersSchieberNamenSetzen(const std::array<std::string, 3>& namen) override;
    int BildschirmBreite() override;
    int BildschirmHoehe() override;
    bool Sichtbar() override { return isVisible(); }
    void HauptfensterZeigen() override { show(); }
    void Verstecken() override { hide(); }
    void Schliessen() override;
    void NeuZeichnen() override;
    void FokusSetzen() override { activateWindow(); }
    int Links() override { return x(); }
    int Oben() override { return y(); }
    void Platzieren(int x, int y) override { move(x, y); }
    void ImmerObenSetzen(bool oben) override;
    void Minimieren() override { showMinimized(); }
    void AufloesungFuerOnlineStatus(bool spielLaeuft) override;
    void BModeSetzen(bool an) override;
    bool DokumentOeffnen(const std::string& pfad) override;
    std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>& zeilen) override;
    void DuzoFensterWiederherstellen() override;
    void DuzoFensterHinterOnlineClient() override;
    std::int64_t FensterKennung() override { return static_cast<std::int64_t>(winId()); }
    void KartenBitmapErzeugen() override;
    void VersionsAnzeigeSetzen(const std::string& text) override;
    void TrumpfZeichenZeigen(int trumpf, int art) override;
    void BringeAlleModalenFensterInFront() override;
    void MessageFormsSchliessen() override;
    void ChatFensterNachVorn() override;
    // The trick history list ("&Verlauf"); the table asks the same of its display.
    bool VerlaufSichtbar() override;
    void Verlauf1Click() override;
    void OffeneFormulareSchliessen(int modus) override;
    bool IstFensterOffen(const std::string& name) override;
    void FensterZeigen(const std::string& name) override;
    void StartKnopfDruecken() override;
    void NetzVarianteStarten(int nummer) override;
    void WeisOkDruecken() override;
    bool SpielartMenuWaehlen(int art) override;
    void TurnierFensterZeigen() override;
    void HintergrundBildLaden(const std::string& pfad) override;
    void HintergrundFreigeben() override;
    void ResultatFormSchliessen() override;
    void SchaetzungEingeben(int wert) override;
    void ZaehlerAnzeigen() override;
    std::string NamensFeldText() override;
    void NamensFeldSetzen(const std::string& text) override;
    TFensterStatuswerte StatusblattWerte() override;
    void VerbindungsBildZeichnen(const network::TVerbindungsBild& bild) override;

    // What the drawing needs of the program.
    void FehlerLoggen(const std::string& text) override;
    std::uint32_t TickZahl() override;
    void Schlafen(std::uint32_t ms) override;
    std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                const std::string& schluessel) override;
    bool EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                              const std::string& wert) override;
    void EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) override;
    std::optional<std::string> AblaufcodeWert(const std::string& name) override;
    void AblaufcodeZeileMerken(const std::string& zeile) override;
    void DeinstallDateiMerken(const std::string& name) override;
    std::string DatenVerzeichnis() override;
    std::string ProgrammOrdner() override;
    std::string Produktname() override;
    void FensterAktualisieren(const duzo::table::TRechteck& r) override;
    void FensterSofortZeigen(const duzo::table::TRechteck& r) override;
    void PanelWarten() override;
    void ProzessPrioritaetSetzen(int klasse) override;
    bool StandMelden() override;
    void StandAnOnlineClient(const std::string& text) override;
    bool TischAnzeigen() override;
    int Farbtiefe() override;
    std::string SkinsOrdner() override;

  protected:
    void showEvent(QShowEvent* e) override;
    // The first expose of the window: the start's deferred steps follow its paint.
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Files dragged from the desktop onto the window go to the program's update road.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    TTavolinaForm* FForm = nullptr;
    duzo::table::TTischFenster* FTischFenster = nullptr;  // a child of the window
    std::unique_ptr<TMenuEintrag> FHauptmenu;             // the table window's menus
    bool FKartensatzGeladen = false;
    bool FErsteAnzeigeGesehen = false;
    // The form's closing reaches the drawing's flags.
    void FlagsAbgleichen();
};

class TKommandozeile;
class TNichtDoppeltStarten;
class TEinstellungsMenu;
class TStartPanelSteuerung;

// The table window made for the form and laid into the main window, which it fills; the form's
// table shows through it and the form's dialogs open from it. The caller deletes it before the
// form goes.
duzo::table::TTischFenster* TischFensterEinbetten(THauptfenster& fenster, TTavolinaForm& form);

// The program object with its windows as the start builds them; going, it takes them down in
// the order the close needs.
struct TProgramm {
    TProgramm();
    ~TProgramm();
    TProgramm(const TProgramm&) = delete;
    TProgramm& operator=(const TProgramm&) = delete;

    std::unique_ptr<THauptfenster> Fenster;
    std::unique_ptr<TTavolinaForm> Form;
    duzo::table::TTischFenster* TischFenster = nullptr;  // a child of Fenster
    std::unique_ptr<TStartPanelSteuerung> StartPanel;
    std::unique_ptr<duzo::table::TResultatAnzeige> Resultate;
    std::unique_ptr<TEinstellungsMenu> Einstellungen;
};

// Builds the program on a running application: main window, program object and its services,
// table window, start panel and result display, and runs the program object's creation. A step
// that throws leaves what was built in `programm`.
void ProgrammAufbauen(TProgramm& programm, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart);

// The main block: application object, display check, the program, message loop. Returns the
// process's exit code.
int Hauptprogramm(int argc, char** argv, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart);

// A second start that could not show the running instance says why, in a box (standard error
// without a display); the end of the session closes that box too.
void ZweitstartMelden(int argc, char** argv, const std::string& text);

}  // namespace duzo::shell
