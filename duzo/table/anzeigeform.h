#pragma once
// The display options "Anzeige": speeds of the table, the mouse buttons that take a trick or give
// a card, keys that act as mouse buttons, the graphics priority, the card-set pictures, the
// background, the questions shown and the resolution warning; and the display settings the
// table reads, loaded at start and after every OK.

#include <QDialog>

#include <functional>
#include <map>
#include <string>

#include "duzo/table/einstellungsumgebung.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace duzo::table {

struct TAnzeigeEinstellungen {
    int Weishoehe = 1000;
    int SpGibt = 20;
    bool DirektesSpiel = false;
    bool StichLinks = true, StichRechts = true;
    bool KarteLinks = true, KarteRechts = false;
    bool Maustaste = false;
    int MausLinks = 0, MausRechts = 0;  // virtual-key codes
    bool Resultatzeigen = true;
    bool DBClickA = false;
};

// Loads the settings; a pair of mouse buttons with neither on gets its default button back, in
// memory and in the file.
TAnzeigeEinstellungen AnzeigeEinstellungenLaden(common::TMeinIniFile& ini);
// How the trick is taken in, by the buttons; `bisher` when neither is on.
std::string StichReinnehmenText(const TAnzeigeEinstellungen& a, const std::string& bisher);
// A bar's new maximum: a position in the lowest quarter halves the range.
int SkalaMaximum(int min, int max, int position);
std::string SysReqDatei(const std::string& datenVerzeichnis);
void SetzeSysReqB(const std::string& datenVerzeichnis, const std::string& abschnitt,
                  const std::string& schluessel, bool wert);
bool AufloesungWarnen(const std::string& datenVerzeichnis);
// A bar position in seconds, as its label shows it: 750 → "(0.75s)".
std::string SekundenText(int ms);
// The virtual-key code of a Qt key and back (0 for a key without one); the name of a code.
int VirtuelleTaste(int qtTaste);
int QtTaste(int virtuelleTaste);
std::string TastenName(int virtuelleTaste);

// The table's values the dialog shows and sets, and the services of its buttons.
struct TAnzeigeTisch {
    double* KartenTempo = nullptr;
    double* KartenIntervall = nullptr;
    bool* StichAutoRein = nullptr;
    std::int32_t* VomTischNehmenZeit = nullptr;
    std::function<void(int klasse)> PrioritaetSetzen = [](int) {};
    // aufrufer, set (1 French, 2 German), as the card-set loader takes them.
    std::function<void(int aufrufer, int satz)> KartensatzLaden = [](int, int) {};
    std::function<void()> FarbeWaehlen = [] {};
    std::function<void()> HintergrundUmschalten = [] {};
    std::function<void()> BildLaden = [] {};
    std::function<void()> AufloesungAendern = [] {};
    // After OK: the settings loaded again.
    std::function<void()> Geladen = [] {};
    // The picture file chosen for "Karten laden"; empty: none.
    std::function<std::string()> DateiWaehlen;
};

class TAnzeigeForm : public QDialog {
  public:
    TAnzeigeForm(TEinstellungsUmgebung& u, TAnzeigeTisch& t);

    void Button2Click();  // "OK"
    void Button3Click();  // "Abbrechen"
    void KartenLaden(bool franzoesisch);
    void KartenStandard(bool franzoesisch);
    // The controls from the stored values (every showing).
    void Laden();
    // A key pressed in the field `Anleitung` while keys are assigned to the mouse buttons.
    void AnleitungTaste(int virtuelleTaste);

    QSlider* Bar(const std::string& name) const { return FBars.at(name); }
    QCheckBox* Box(const std::string& name) const { return FBoxen.at(name); }
    QLabel* BarLabel(const std::string& name) const { return FLabels.at(name); }
    QLineEdit* Anleitung = nullptr;
    QTabWidget* TabbedNotebook1 = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    TEinstellungsUmgebung& U;
    TAnzeigeTisch& T;
    std::map<std::string, QSlider*> FBars;
    std::map<std::string, QCheckBox*> FBoxen;
    std::map<std::string, QLabel*> FLabels;
    int FTastenZaehler = 0;
    bool FLaden = false;
    bool FPlatziert = false;
    bool FGeschlossen = false;
};

}  // namespace duzo::table
