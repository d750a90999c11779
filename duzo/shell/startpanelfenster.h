#pragma once
// The window side of the start panel: the name box, the password box and the Start button on the
// table, and the dialog "SpielerIn hinzufügen". They only show and forward; the checks live in
// duzo/engine/startpanel.h and duzo/engine/passwortdatei.h.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/startpanel.h"

namespace duzo::shell {

class TStartPanelFenster : public QWidget {
  public:
    // `lage` gives the table's values at the moment Start is pressed.
    TStartPanelFenster(TStartPanel& panel, std::function<TStartLage()> lage, QWidget* eltern = nullptr);

    // The name box's list (the local players of pw.res).
    void NamenListeSetzen(const std::vector<std::string>& namen);
    // Shows or hides the boxes as the name entry decided; focus on the name box when shown.
    void Anzeigen(const TNamenEingabeAnzeige& anzeige);
    void Starten();

    QComboBox* NamenBox() const { return namen_; }
    QLineEdit* PasswortBox() const { return passwort_; }
    QPushButton* StartKnopf() const { return start_; }

  private:
    TStartPanel& panel_;
    std::function<TStartLage()> lage_;
    QComboBox* namen_;
    QLineEdit* passwort_;
    QPushButton* start_;
};

// "SpielerIn hinzufügen": name and password (twice). Ends with the modal result 2000 when the
// player was added to pw.res.
class TSpielerHinzufuegenDialog : public QDialog {
  public:
    static constexpr int Hinzugefuegt = 2000;
    TSpielerHinzufuegenDialog(std::filesystem::path pwRes, const std::string& name,
                              const std::string& passwort, QWidget* eltern = nullptr);
    // The OK button: the checks and the addition; false (with the message shown) when refused.
    bool Hinzufuegen();

    QLineEdit* NamenFeld() const { return name_; }
    QLineEdit* PasswortFeld() const { return passwort_; }
    QLineEdit* WiederholungFeld() const { return wiederholung_; }
    QString Meldung() const { return meldung_->text(); }

  private:
    std::filesystem::path pwRes_;
    QLineEdit* name_;
    QLineEdit* passwort_;
    QLineEdit* wiederholung_;
    QLabel* meldung_;
};

}  // namespace duzo::shell
