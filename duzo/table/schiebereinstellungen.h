#pragma once
// "Einstellungen für Schieber": the conventions the computer seats follow for one registered
// local player (first-trick answers, Bock leads, the opponents' discards, trump in trick 2), with
// the discard rules and the trump-making thresholds in their own dialogs. Nothing is stored
// before the player's password has been checked.

#include <QDialog>

#include <functional>
#include <map>
#include <string>

#include "duzo/table/einstellungsumgebung.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace duzo::table {

// What the dialog needs of the program besides the settings.
struct TSchieberDialogDienste {
    std::function<double()> Jetzt = [] { return 0.0; };
    // The name and password of the table window's name entry.
    std::function<std::string()> TischName = [] { return std::string(); };
    std::function<std::string()> TischPasswort = [] { return std::string(); };
    // The user's online name, preset when a player is registered from here.
    std::function<std::string()> OnlineName = [] { return std::string(); };
    // The captions of the Schieber variants 0..5 and the current variant's index.
    std::function<std::vector<std::string>()> Varianten;
    std::function<int()> AktuelleVariante = [] { return 1; };
    // Seat 1's name, whose conventions the computer seats take when the dialog closes.
    std::function<void()> KonventionenLaden;
};

class TSchiebereinstellungen : public QDialog {
  public:
    TSchiebereinstellungen(TEinstellungsUmgebung& u, TSchieberDialogDienste d);

    bool SchieberNamenFuellen();
    void SchieberWerteLaden();
    bool SchieberWerteSpeichern();
    void GemerktesPasswortEinsetzen();
    void OKbutClick();
    void ueberButClick();
    void Button2Click();  // discard rules
    void Button4Click();  // trump-making thresholds
    void Button5Click();  // "Spieler verwalten"
    // The password check of this dialog (a remembered password needs no typing).
    bool PasswortStimmt();

    QComboBox* NamenBox = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QCheckBox* pwmerkenbox = nullptr;
    QPushButton* ueberBut = nullptr;
    QTabWidget* Seiten = nullptr;
    QButtonGroup* gegnerwerfen = nullptr;
    QComboBox* gleichwie = nullptr;
    QCheckBox* Box(const std::string& name) const { return FBoxen.at(name); }
    QSlider* Bar(const std::string& name) const { return FBars.at(name); }

  protected:
    void done(int r) override;

  private:
    std::string Name() const;
    bool Registriert(const std::string& name) const;
    // The checks before a sub-dialog; false after its message.
    bool UnterdialogErlaubt();
    TEinstellungsUmgebung& U;
    TSchieberDialogDienste D;
    std::map<std::string, QCheckBox*> FBoxen;
    std::map<std::string, QSlider*> FBars;
    std::map<std::string, QLabel*> FBarLabels;
    double FGeladen = 0;
    bool FLaden = false;
    bool FGeschlossen = false;
};

}  // namespace duzo::table
