#pragma once
// The update download window: "Download Update" runs the procedure, "Abbrechen / Cancel" ends the
// running request, the log, the progress and the remaining time show what happens. The hidden
// items of its menu "Infos" fetch the generic package or the setup, or reset the counters.

#include <QDialog>

#include <cstddef>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace duzo::shell {

class TUpdateDownload;

class Tupdateform : public QDialog {
  public:
    // `produkt` names the product in the caption.
    Tupdateform(TUpdateDownload& download, const std::string& produkt);

    QMenuBar* MainMenu1;
    QAction* DownloadUpdatedatei1;  // "DownloadDefault-Updatedatei" (hidden)
    QAction* DownloadSetupexe1;     // "Download Setup.exe" (hidden)
    QAction* ResetDownloads1;       // "Reset Downloads" (hidden, Ctrl+F5)
    QAction* About1;                // "About"
    QLabel* Label1;                 // "Download File :"
    QLabel* Label2;                 // the remaining time
    QLineEdit* Edit1;               // hidden: a package instead of the version package
    QProgressBar* ProgressBar1;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "Download Update"
    QPushButton* Button2;  // "Abbrechen / Cancel"
    QPushButton* Button3;  // "Schliessen / Close"

    // Runs a handler's work; an error it throws is the caller's to log.
    std::function<void(const char* name, const std::function<void()>& arbeit)> Ausfuehren;
    // The window has closed; it may be freed once the handler that closed it has returned.
    std::function<void()> Geschlossen;
    // Tells the program that the desktop session ends.
    std::function<void()> WindowsEndeMelden;

    // Shows the log, the progress, the remaining time and the buttons as the download has them.
    void Anzeigen();

    void Button1Click();
    void Label1Click();
    // The end of the desktop session reached the window: the program is told, and the session
    // may end (nothing is refused).
    void WMQueryEndSession();

    // Escape closes the window as its close box does.
    void reject() override { close(); }

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Handler(const char* name, const std::function<void()>& arbeit);
    TUpdateDownload& D;
    std::size_t FGezeigteZeilen = 0;
};

}  // namespace duzo::shell
