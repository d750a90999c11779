#pragma once
// The abort dialog of a tournament game ("Turnier - Spielabbruch"): why the game may or may not
// end, who of the start is still here, and the player's opinion on who caused the abort.

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace duzo::shell {

class Tabbruchform : public QDialog {
  public:
    struct TSitz {
        std::string Name;
        bool OnlineBeimStart = false, NochDa = false, Wartet = false;
    };
    Tabbruchform(const std::string& meldung, const TSitz sitze[4], bool erlaubt, QWidget* parent = nullptr);

    QPlainTextEdit* Memo;
    QLineEdit* NamenFeld[4];
    QRadioButton* Wahl[6];  // positions 1..4, "nicht werten", "zu Ende gespielt"
    QPushButton* SpielAbbrechen;
    QPushButton* Abbrechen;
    QPushButton* OK;
    QTimer* Uhr;

    // 1..6 for the chosen radio button, 0 for none.
    int Gewaehlt() const;
    // Refreshes the name fields and the buttons from the seats' marks.
    void Auffrischen(const TSitz sitze[4], bool erlaubt);
    void UhrAbgelaufen();

    // What the buttons do; the program fills them.
    std::function<void()> BeiOK, BeiSpielAbbrechen, BeiAbbrechen;

  private:
    bool FAlleDa = false;
    bool FErlaubt = false;
};

}  // namespace duzo::shell
