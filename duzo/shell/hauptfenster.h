#pragma once
// The Qt window of the card table: it paints from the program object and hands it its show,
// close and session-end events. Everything it decides lives in TTavolinaForm.

#include <QWidget>

#include <memory>

#include "duzo/shell/seams.h"
#include "duzo/table/tischmaler.h"
#include "duzo/table/verlaufliste.h"

namespace duzo::shell {

class TTavolinaForm;

// The window is the table's display: it draws what the table shows through the table drawing.
class THauptfenster : public QWidget, public TTischFensterDienste, public duzo::table::TMalerUmgebung {
  public:
    THauptfenster();
    ~THauptfenster() override;
    // The window draws the form's table; without a form it draws nothing.
    void FormSetzen(TTavolinaForm* form);
    duzo::table::TTischMaler* Maler() { return FMaler.get(); }

    // The table window's services that a plain window can give.
    int BildschirmBreite() override;
    int BildschirmHoehe() override;
    bool Sichtbar() override { return isVisible(); }
    void Zeigen() override { show(); }
    void Verstecken() override { hide(); }
    void Schliessen() override;
    void NeuZeichnen() override;
    void FokusSetzen() override { activateWindow(); }
    int Links() override { return x(); }
    int Oben() override { return y(); }
    void Platzieren(int x, int y) override { move(x, y); }
    void ImmerObenSetzen(bool oben) override;
    void Minimieren() override { showMinimized(); }
    bool DokumentOeffnen(const std::string& pfad) override;
    std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>& zeilen) override;
    void DuzoFensterWiederherstellen() override;
    void KartenBitmapErzeugen() override {}
    void VersionsAnzeigeSetzen(const std::string& text) override;
    void TrumpfZeichenZeigen(int trumpf, int art) override;
    // The trick history list ("&Verlauf"); the table asks the same of its display.
    bool VerlaufSichtbar() override;
    void Verlauf1Click() override;

    // What the table shows.
    void StatusBoxGeaendert(const std::string& text) override;
    void StatusZeileZeichnen() override;
    void TrumpfZeigen(int trumpf) override;
    void KarteAufTischZeigen(int sitz, const TKarte& karte) override;
    void StichEinsammeln(const TSpielSituation& situation) override;
    void TischNeuZeichnen() override;
    void KartenAusteilenAnimieren(const TSpielSituation& situation) override;
    void HandNeuZeichnen() override;
    void HintergrundZuruecksetzen() override;
    int VerlaufObersteZeile() override;
    void VerlaufSchliessen() override;

    // What the drawing needs of the program.
    void FehlerLoggen(const std::string& text) override;
    std::uint32_t TickZahl() override;
    std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                const std::string& schluessel) override;
    void EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                              const std::string& wert) override;
    void EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) override;
    void FehlerMeldung(const std::string& text) override;
    void InfoKanalSenden(const std::string& text, int nummer) override;
    void AblaufcodeZeileMerken(const std::string& zeile) override;
    void DeinstallDateiMerken(const std::string& name) override;
    std::string DatenVerzeichnis() override;
    std::string ProgrammOrdner() override;
    std::string Produktname() override;
    bool IstNetzSpiel() override;
    void FensterAktualisieren(const duzo::table::TRechteck& r) override;
    void FensterSofortZeigen(const duzo::table::TRechteck& r) override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    TTavolinaForm* FForm = nullptr;
    std::unique_ptr<duzo::table::TTischMaler> FMaler;
    duzo::table::TVerlaufListe* FVerlauf = nullptr;  // a child of the window
    bool FKartensatzGeladen = false;
    // The form's closing reaches the drawing's flags.
    void FlagsAbgleichen();
};

class TKommandozeile;
class TNichtDoppeltStarten;

// The main block: application object, display check, main window, message loop. Returns the
// process's exit code.
int Hauptprogramm(int argc, char** argv, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart);

}  // namespace duzo::shell
