#pragma once
// The dialog "Internet-Optionen": how networked tables are organised (the organiser seats the
// players, the simple set-up by itself, aborted Coiffeur games continued) and the base port on
// which the organiser listens. Only "OK" saves.

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace common {
class TMeinIniFile;
}

namespace duzo::shell {

// The base port as the field gives it: 8000 when it is not a number or outside 0..65000.
int BasisPortLesen(const std::string& feld);

class Tinternetoptionen : public QDialog {
  public:
    explicit Tinternetoptionen(common::TMeinIniFile& optionen, QWidget* parent = nullptr);

    QCheckBox* serverdarf;
    QCheckBox* autoeinfach;
    QCheckBox* autplaybox;
    QLineEdit* portedit;
    QPushButton* standardbutton;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Abbrechen"

    // 1 from the creation until "OK".
    bool Abgebrochen = true;

  protected:
    void done(int ergebnis) override;

  private:
    common::TMeinIniFile& FOptionen;
};

}  // namespace duzo::shell
