#pragma once
// The vote window "Vom Spieltisch ausschliessen?": another player wants a player off the table,
// and this player gives his opinion.

#include <QDialog>

#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace duzo::shell {

class TSpielAusschluss : public QDialog {
  public:
    // `eigenerName` empty: no greeting.
    TSpielAusschluss(const std::string& eigenerName, const std::string& ausschlussName,
                     QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QRadioButton* RadioButton1;  // banned
    QRadioButton* RadioButton2;  // not banned
    QPushButton* Button1;        // "OK"
    QPushButton* Button2;        // "Abbrechen"

    // The player votes for the exclusion.
    std::function<void()> Abstimmen;

    void Button1Click();
};

}  // namespace duzo::shell
