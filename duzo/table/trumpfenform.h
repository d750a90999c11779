#pragma once
// "Alvera Schieber: Trumpfen": per Schieber variant, when a player's computer partner makes trump
// rather than pushing (the point difference and own points a trump must promise, the courage as
// Vorhand and after a push) and whether the opponents and new players use the same.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "duzo/table/einstellungsumgebung.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace duzo::table {

// A point difference as typed: a number, or none for "-" (not set); false for anything else.
bool PunktdifferenzLesen(const std::string& text, std::optional<int>& wert);
// The recommended point difference of a variant entry (0..5); none for a personal Schieber whose
// factors are all 0.
std::optional<int> EmpfohlenePunktdifferenz(common::TMeinIniFile& ini, int eintrag);

class TAlveraSchieberTrumpfen : public QDialog {
  public:
    // varianten: the captions of the entries 0..5; aktuell: the current variant's index.
    TAlveraSchieberTrumpfen(TEinstellungsUmgebung& u, std::string spieler,
                            const std::vector<std::string>& varianten, int aktuell);
    void Laden();
    // Checks every field first: a faulty one shows its message, nothing is written and the
    // dialog stays open. True when stored.
    bool Speichern(bool schliessen);
    void Button4Click();             // recommended point difference
    void Button5Click();             // recommended own points
    std::string Schluessel() const;  // player + "_" + variant

    QLabel* Label5 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* pselbst = nullptr;
    QCheckBox* auchcompibox = nullptr;
    QCheckBox* sollsiegp = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QPushButton* Button3 = nullptr;  // "Übernehmen"

  protected:
    void done(int r) override;

  private:
    std::string Variante() const;
    TEinstellungsUmgebung& U;
    std::string P;
    bool FLaden = false;
};

}  // namespace duzo::table
