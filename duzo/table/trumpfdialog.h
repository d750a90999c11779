#pragma once
// The small windows of a trump decision: the Schieber trump choice with its push button, the
// direction of a slalom and the Differenzler trump. They are opened modally through the
// platform's dialog interface and leave their choice behind; they never play a card. The title-bar
// close is refused until a choice is made; the program may close them (result 999).

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

#include "duzo/engine/spielsituation.h"

class QPushButton;

namespace duzo::table {

// Where a trump window stands (its frame's top left) over the table window's client area `klient`
// (screen coordinates): 5 pixels in from its left, its top at the client area's top, raised as far
// as it must so that it ends above the hand with a window of that size (frame included).
QPoint TrumpfFensterOrt(const QRect& klient, const QSize& fenster);

// Result of a decision window that the program closed (the round was abandoned).
inline constexpr int DialogAbgebrochen = 999;

struct TTrumpfKnopf {
    int Trumpf;  // 0..7
    int Links, Oben;
    std::string Caption;  // factor + "x"
};
struct TTrumpfLayout {
    std::vector<TTrumpfKnopf> Knoepfe;
    bool SchiebenSichtbar = false;
    int SchiebenLinks = 130, SchiebenOben = 0;
    int Hoehe = 0;
};
// The buttons of the offered modes (factor above 0), ordered by factor and mode; pushed to the
// human (geschoben) the obeslalom is left out and the undeslalom stands for the slalom.
TTrumpfLayout SchieberTrumpfLayout(const std::array<int, FarbenAnzahl>& vielfach, bool geschoben);

class TSchieberTrumpfMachen : public QDialog {
  public:
    // The buttons show the round trump symbols of the card set in use (1 French, 2 German).
    TSchieberTrumpfMachen(const std::array<int, FarbenAnzahl>& vielfach, bool geschoben,
                          QWidget* parent = nullptr, int kartensatz = 1);
    // The choice: a trump 0..7, 11 for a slalom pushed to the human, 8 pushed; leer while none.
    byte Wahl = leer;
    bool SchliessenErlaubt = false;
    // The program closes the window: the round is abandoned.
    void ProgrammSchliessen();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    void Gewaehlt(byte wahl);
    bool FGeschoben;
};

// "Slalom o oder u ?": 6 obeslalom, 7 undeslalom. Wide enough for its caption, each picture
// named under it.
inline constexpr int SlalomFensterBreite = 240;
inline constexpr std::array<int, 2> SlalomKnopfLinks{40, 140};
class TSlalomObeOderUnde : public QDialog {
  public:
    explicit TSlalomObeOderUnde(QWidget* parent = nullptr, int kartensatz = 1);
    byte Richtung = leer;
    bool SchliessenErlaubt = false;
    bool SchliessenImmerErlaubt = false;  // states Spiel_beendet and Fertig

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

// The Differenzler trump of the human: Herz, Ecken, Kreuz, Schaufel.
class TDiffTrumpfen : public QDialog {
  public:
    explicit TDiffTrumpfen(QWidget* parent = nullptr, int kartensatz = 1);
    byte Wahl = leer;
    bool SchliessenImmerErlaubt = false;  // state Fertig

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    // Without a choice the window stays, with a word why.
    bool SchliessenPruefen();
};

}  // namespace duzo::table
