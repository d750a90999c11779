#pragma once
// The screen-resolution switcher: the mode in force at start is kept, a chosen mode is switched
// to for the whole run or only while an online game runs, and the start mode comes back. The
// dialog "Bildschirmauflösung wählen" lets the user pick a mode and tries one not yet confirmed
// for 15 seconds. Every switch is for this session only.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/displaymodes.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace duzo::table {

// "1024x768, 32bit, 60Hz".
std::string AufloesungsText(const platform::DisplayMode& m);

struct TAufloesungsListe {
    std::vector<platform::DisplayMode> Modi;  // one per text
    std::vector<std::string> Texte;
    int Standard = -1;  // of at least 60 Hz: the smallest, then the most bits, then the lowest rate
};
// The modes of at least 800 × 600 and 16 bits that pass the test, each text once.
TAufloesungsListe AufloesungslisteFuellen(platform::DisplayModeProvider& modi);

struct TAufloesungsEinstellungen {
    std::function<std::optional<std::string>(const std::string&, const std::string&)> Lesen;
    std::function<void(const std::string&, const std::string&, const std::string&)> Schreiben;
    std::function<void(const std::string&, const std::string&)> Loeschen;
    std::function<void(const std::string&)> AbschnittLoeschen;
};

class TAufloesung {
  public:
    TAufloesung(platform::DisplayModeProvider& modi, TAufloesungsEinstellungen einstellungen);

    platform::DisplayModeProvider& Modi;
    TAufloesungsEinstellungen E;
    std::optional<platform::DisplayMode> StartAufloesung;
    // Switched for an online game: the start mode comes back at its end.
    bool AufloesungGewechselt = false;
    // Some switch was made in this run.
    bool Umgeschaltet = false;
    // After a switch to a mode: the program's windows centred on its size ("1024x768").
    std::function<void(const std::string&)> Zentrieren;
    // After a confirmed switch: the size reported to the online client ("CHRES&" + size).
    std::function<void(const std::string&)> AnOnlineClient;

    void MomentaneAufloesungMerken();
    void GemerkteAufloesungSetzen();
    void StandardAufloesungWiederherstellen();
    void AufloesungBeiSpielbeginn();
    // Switches to the listed mode with that text; unless forced, not when it is the start mode.
    // True when it switched.
    bool AufloesungAendern(const std::string& text, bool erzwingen);
    bool AufloesungSetzen(const platform::DisplayMode& m);
    bool AufloesungGeprueft(const std::string& text);
    void AufloesungMelden(const std::string& text);

    std::string Einstellung(const std::string& schluessel, const std::string& vorgabe = "");
    bool Wechseln(bool vorgabe);
};

class Taufloesung_form : public QDialog {
  public:
    explicit Taufloesung_form(TAufloesung& a, QWidget* eltern = nullptr);
    // Boxes: information and the Yes/No question.
    std::function<void(const std::string&)> Info;
    std::function<bool(const std::string&)> Frage;

    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QRadioButton *BeimStart = nullptr, *NurImSpiel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton *FullScrBtn = nullptr, *ResetBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr;
    QTimer Timer1, Timer2;
    int Anzahl() const { return static_cast<int>(FListe.Texte.size()); }

    // The dialog's first showing: the list, the settings, the message when nothing can be switched.
    void Oeffnen();
    void OKBtnClick();
    void CancelBtnClick();
    void FullScrBtnClick();
    void ResetBtnClick();
    void Timer1Timer();
    void Timer2Timer();
    void AufloesungBestaetigen();

  private:
    void ListeFuellen(const std::string& gewaehlt);
    TAufloesung& A;
    TAufloesungsListe FListe;
    int FTestZaehler = 0;
};

}  // namespace duzo::table
