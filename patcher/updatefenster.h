#pragma once
// The installer's windows on Qt: the main window "Duzo Updateprogramm", the progress
// window and the log window. Everything they decide lives in TUpdateForm and TPatcher.

#include <QDialog>
#include <QWidget>

#include "patcher/updateanzeige.h"
#include "patcher/updatefm.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace patcher {

// Shows what the update logic asks for: with a display in Qt windows, without one on
// standard error (message boxes take their default answer, the log is printed).
class FensterAnzeige : public UpdateAnzeige {
  public:
    explicit FensterAnzeige(bool mitFenster);
    ~FensterAnzeige() override;
    void SanduhrSetzen(bool an) override;
    void FortschrittTitelSetzen(const std::string& titel) override;
    void FortschrittSichtbar(bool sichtbar) override;
    void FortschrittZeichnen(const std::string& datei, int prozentDatei, int prozentGesamt) override;
    bool LogFensterZeigen(const std::vector<std::string>& zeilen, const std::string& titel) override;
    void LogFensterVerbergen() override;
    void Meldung(const std::string& text, MeldungsArt art) override;
    void HauptfensterSchliessen() override;
    void HauptfensterSetzen(QWidget* fenster) { hauptfenster_ = fenster; }

  private:
    void FortschrittBauen();
    bool mitFenster_;
    QWidget* hauptfenster_ = nullptr;
    QDialog* fortschritt_ = nullptr;
    QLabel* dateiLabel_ = nullptr;
    QProgressBar* dateiBalken_ = nullptr;
    QProgressBar* gesamtBalken_ = nullptr;
    std::string fortschrittTitel_ = "Update läuft...";
};

class UpdateFenster : public QWidget {
    Q_OBJECT
  public:
    explicit UpdateFenster(TUpdateForm& form);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    void Auffrischen();
    TUpdateForm& form_;
    QPushButton* goBtn_;
    QTimer* timer1_;
};

}  // namespace patcher
