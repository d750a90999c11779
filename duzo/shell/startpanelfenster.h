#pragma once
// The window side of the start panel: the game, the name box, the password box, the game's few
// options and the Start button on the table, and the dialog "SpielerIn hinzufügen". They only
// show and forward; the checks live in duzo/engine/startpanel.h and duzo/engine/passwortdatei.h.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/startpanel.h"
#include "duzo/table/startpanelwahl.h"

class QFormLayout;

namespace duzo::table {
class TBildAblage;
}

namespace duzo::shell {

class TStartPanelFenster : public QFrame {
  public:
    // `lage` gives the table's values at the moment Start is pressed.
    TStartPanelFenster(TStartPanel& panel, std::function<TStartLage()> lage, QWidget* eltern = nullptr);

    // The games offered; without any the game row stays hidden (the game is chosen elsewhere).
    void SpieleSetzen(std::vector<table::TPanelSpiel> spiele);
    // Selects the running game's entry (its menu entry), without starting anything.
    void SpielZeigen(const std::string& menu);
    // The entry chosen in the game box; none without games.
    const table::TPanelSpiel* GewaehltesSpiel() const;
    // The name box's list (the local players of pw.res).
    void NamenListeSetzen(const std::vector<std::string>& namen);
    // Shows or hides the boxes as the name entry decided; focus on the name box when shown.
    void Anzeigen(const TNamenEingabeAnzeige& anzeige);
    // The name row alone goes; the next name entry shows it again.
    void NamenZeileVerbergen();
    void Starten();
    // The kept pictures of the start (startbilder.dat): the title is taken from there, with its
    // size, while its font, style and colours are the same; drawn and kept otherwise. The boxes at
    // the window's first paint too: while everything their drawing reads is as when they were kept,
    // the panel shows them from there and they paint themselves from the loop's next turn;
    // otherwise they paint as always, and their picture in that state is kept right before. Before
    // the panel is first laid out or shown.
    void AblageSetzen(const table::TBildAblage* ablage);

    // Before the checks: makes the chosen game the table's game waiting for Start; false when
    // the table refused (the running game goes on).
    std::function<bool(const table::TPanelSpiel&)> SpielVorbereiten;
    // The settings the options are kept in.
    std::function<std::optional<std::string>(const std::string&, const std::string&)> EinstellungLesen;
    std::function<void(const std::string&, const std::string&, const std::string&)> EinstellungSchreiben;
    // The rows changed with the game: the panel is sized and placed anew.
    std::function<void()> Umgebaut;

    QComboBox* SpielBox() const { return spiel_; }
    QComboBox* NamenBox() const { return namen_; }
    QLineEdit* PasswortBox() const { return passwort_; }
    QPushButton* StartKnopf() const { return start_; }
    QCheckBox* ResultateKnopf() const { return resultate_; }
    const std::vector<QSpinBox*>& Zahlen() const { return zahlen_; }

  protected:
    // Enter in a number box starts as in the name box; a key of a menu shortcut goes to the menu,
    // not to the box that has the focus.
    bool eventFilter(QObject* o, QEvent* e) override;
    // The cream panel with its brown rounded border, drawn here rather than through a style
    // sheet: a sheet puts every box of the panel through its rule matching at the first show.
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void OptionenAufbauen();
    void OptionenSpeichern();
    // Everything the boxes' drawing reads, as the head of their kept picture; empty when they are
    // not kept (a password typed, a box of a kind not known here).
    std::string BoxenKopf() const;
    // Where the boxes lie: all on the panel's cream ground, within its border.
    QRect BoxenFlaeche() const;
    // Right before the window's first paint: the boxes from their kept picture, or their picture
    // kept.
    void ErstesMalenVorbereiten();
    void NachErstemMalen();

    TStartPanel& panel_;
    std::function<TStartLage()> lage_;
    std::vector<table::TPanelSpiel> spiele_;
    QFormLayout* form_;
    QLabel* titel_;
    QComboBox* spiel_;
    QComboBox* namen_;
    QLineEdit* passwort_;
    QCheckBox* resultate_;
    QPushButton* start_;
    std::vector<QSpinBox*> zahlen_;
    std::vector<table::TPanelZahl> zahlDaten_;
    std::vector<QWidget*> zahlZeilen_;
    const table::TBildAblage* ablage_ = nullptr;
    bool erstesMalen_ = true;
    bool malHaken_ = false;
    // The boxes' kept picture for the first paint, and where it goes.
    QImage abgelegt_;
    QPoint abgelegtOrt_;
    // Keeps the boxes from painting while the panel shows them from the kept picture.
    QObject* malSperre_ = nullptr;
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
