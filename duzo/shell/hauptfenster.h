#pragma once
// The Qt window of the card table: it paints from the program object and hands it its show,
// close and session-end events. Everything it decides lives in TTavolinaForm.

#include <QWidget>

#include "duzo/shell/seams.h"

namespace duzo::shell {

class TTavolinaForm;

class THauptfenster : public QWidget, public TTischFensterDienste {
  public:
    THauptfenster();
    void FormSetzen(TTavolinaForm* form) { FForm = form; }

    // The table window's services that a plain window can give.
    int BildschirmBreite() override;
    int BildschirmHoehe() override;
    bool Sichtbar() override { return isVisible(); }
    void Zeigen() override { show(); }
    void Verstecken() override { hide(); }
    void Schliessen() override;
    void NeuZeichnen() override { update(); }
    void FokusSetzen() override { activateWindow(); }
    int Links() override { return x(); }
    int Oben() override { return y(); }
    void Platzieren(int x, int y) override { move(x, y); }
    void ImmerObenSetzen(bool oben) override;
    void Minimieren() override { showMinimized(); }
    bool DokumentOeffnen(const std::string& pfad) override;
    std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>& zeilen) override;
    void DuzoFensterWiederherstellen() override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    TTavolinaForm* FForm = nullptr;
};

class TKommandozeile;
class TNichtDoppeltStarten;

// The main block: application object, display check, main window, message loop. Returns the
// process's exit code.
int Hauptprogramm(int argc, char** argv, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart);

}  // namespace duzo::shell
