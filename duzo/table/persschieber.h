#pragma once
// The personal Schieber: up to three Schieber variants of the user's own (a name, a multiplier
// per trump mode, match bonus, Stöck and Weis, a target or a number of rounds) in the sections
// [Pers_Schieber0..2], the received one in [Pers_Schieber3], and the window "Schieber Parameter"
// that defines and shows them.

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "duzo/table/einstellungsumgebung.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace duzo::table {

inline constexpr int PersSchieberNameLaenge = 25;

struct TPersSchieber {
    std::string Name;
    std::array<int, 8> Faktor{1, 1, 1, 1, 1, 1, 1, 1};
    int MBonus = 100;
    int Ziel = 1000;
    bool Stoeck = true, Weisen = true, Tafel = true, Online = false;
    bool RadioPunkte = true, RadioRunden = false;
    int AnzahlRunden = 12;
};

std::string PersSchieberAbschnitt(int n);
// A definition as stored, with the defaults of missing keys ("Duzo " + n for the name).
TPersSchieber PersSchieberLesen(common::TMeinIniFile& ini, int n);
// [AlveraSchieber] "MaxBewertung", 6 outside 6..9; written back.
int MaxBewertungLesen(common::TMeinIniFile& ini);
// A definition received from the table: only the keys the window writes are taken, numbers are
// limited to the window's ranges, the name to 25 characters; the result replaces [Pers_Schieber3].
void PersSchieberEmpfangen(common::TMeinIniFile& ini,
                           const std::vector<std::pair<std::string, std::string>>& werte);
// The announcement to the online client: "PersSchieber&" and per definition n "n&0&" or, when
// marked Online, "n&" + length + "&" + trimmed name.
std::string PersoenlicheSchieberText(common::TMeinIniFile& ini);
// The info channel's line of a started definition.
std::string PersSchieberInfoText(const TPersSchieber& d);

class TSchieberBewertung : public QDialog {
  public:
    // index: -1 opened for definition, 0..2 a started definition, 3 the received one.
    // netzTisch: a networked table is up (the window only shows); online: linked to the online
    // client (the box "Im Zavudorude anzeigen" is offered).
    TSchieberBewertung(TEinstellungsUmgebung& u, int index, bool definieren, bool netzTisch, bool online);

    // After saving and deleting: the menu captions and the announcement to the online client.
    std::function<void()> Gespeichert = [] {};

    void Auswahl(int eintrag);
    bool Speichern();
    void OkClick();
    void LoeschenClick();
    void Umbenennen();
    int Gewaehlt() const { return FAuswahl; }

    QComboBox* ComboBox1 = nullptr;
    std::array<QLineEdit*, 10> Edit{};  // 1..9
    QCheckBox* StoeckBox = nullptr;
    QCheckBox* WeisenBox = nullptr;
    QCheckBox* onlinebox = nullptr;
    QCheckBox* TafelBox = nullptr;
    QRadioButton* RadioPunkte = nullptr;
    QRadioButton* RadioRunden = nullptr;
    QComboBox* comboRunden = nullptr;
    QPushButton* OkKnopf = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* Uebernehmen = nullptr;
    QPushButton* Loeschen = nullptr;

  protected:
    void done(int r) override;

  private:
    void Laden(int n);
    void FelderAktiv(bool an);
    TEinstellungsUmgebung& U;
    int FIndex;
    bool FDefinieren;
    bool FNetz;
    int FAuswahl = -1;
    bool FLaden = false;
};

}  // namespace duzo::table
