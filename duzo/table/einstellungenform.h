#pragma once
// The rules dialog "Einstellungen": the rule options of the game kinds on fourteen pages, how the
// next deal is made (at random, the last one again, one chosen by hand) with the chosen deal
// shown in short card names, and the French or German card set.

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "duzo/table/einstellungsumgebung.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace duzo::table {

// The decimal value of the digits of a text, every other character dropped; -99 without a digit.
int ZiffernWert(const std::string& text);

// A card's short name in the rules dialog ("HrzA"; German "SceA"); empty outside 0..35.
std::string KartenKurzName(int karte, bool franzoesisch);
// One seat's nine cards (sorted) grouped by suit: "Hrz:6,7 - Eck:8,9,10,B,D,K,A.".
std::string BlattText(const std::vector<int>& karten, bool franzoesisch);

// The six fields of a distribution text: the seats 1..4, "Trumpf" and "Am Ausspiel"; none when
// the text cannot be read (a card out of range or twice, a seat outside 1..4, a missing number).
struct TVerteilungsAnzeige {
    std::string Sitz[4];
    std::string Trumpf, Ausspiel;
};
std::optional<TVerteilungsAnzeige> KartenverteilungZerlegen(const std::string& text, bool franzoesisch);

// What lasts for the program's run.
struct TEinstellungenLauf {
    bool ZufallsHinweisGezeigt = false;
};

class TEinstellungenForm : public QDialog {
  public:
    TEinstellungenForm(TEinstellungsUmgebung& u, TEinstellungenLauf& lauf, bool franzoesischeKarten);

    // The card set chosen by its radio buttons (1 French, 2 German).
    std::function<void(int satz)> KartensatzLaden = [](int) {};
    // "Karten wählen": the fixed-deal editor; the dialog is hidden meanwhile.
    std::function<void()> KartenWaehlen = [] {};

    void Button1Click();  // "OK"
    void Button2Click();  // "Abbrechen"
    void Button3Click();  // "Alte Werte setzen"
    void Button4Click();  // "Standardwerte"
    // Shows the distribution of the current choice.
    void KartenverteilungAnzeigen();
    // The snapshot for "Alte Werte setzen", taken at every showing.
    void Schnappschuss();

    QCheckBox* Box(const std::string& name) const;
    QRadioButton* Radio(const std::string& name) const;
    QLineEdit* Feld(const std::string& name) const;
    QRadioButton* Verteilung[3] = {};
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QTabWidget* TabbedNoteBook1 = nullptr;
    QPushButton* Button6 = nullptr;
    QLabel* VerteilungsFeld[6] = {};  // seat 1..4, trump, lead
    bool EinstellungenSpeichern = false;

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

  private:
    void Speichern();
    int VerteilungsIndex() const;
    TEinstellungsUmgebung& U;
    TEinstellungenLauf& L;
    std::map<std::string, QAbstractButton*> FKnoepfe;
    std::map<std::string, QLineEdit*> FFelder;
    std::map<std::string, bool> FAltKnoepfe;
    std::map<std::string, std::string> FAltFelder;
    int FAltVerteilung = 0;
    bool FLaden = true;
    bool FGeschlossen = false;
};

}  // namespace duzo::table
