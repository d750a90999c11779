#pragma once
// The Coiffeur-Schieber's score window "Coiffeur": always on top beside the table, the trump signs
// at both edges of their rows (the rows of the running game), the two Joker rows below, each
// team's row values in its half and the totals at the foot. It keeps its place beside the main
// window.

#include <QImage>
#include <QWidget>
#include <array>
#include <string>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo::table {

// What the window writes: the row (1..6) of each of the six trump modes from [Coiffeur]
// DiesesSpiel (a text shorter than 6 or lacking one of the digits 1..6 counts as "123456"),
// each team's rows ("---" open, else the row's value) and totals.
struct TCoiffeurZwischenstand {
    std::array<int, 6> ZeileVonModus{1, 2, 3, 4, 5, 6};
    std::array<std::array<std::string, 9>, 3> Werte{};  // [team 1..2][row 1..8]
    std::array<std::int32_t, 3> Total{};
};
TCoiffeurZwischenstand CoiffeurZwischenstandBerechnen(const TCoiffeurPunkte& punkte,
                                                      const std::string& diesesSpiel);

class TCoiffeurStandFenster : public QWidget {
  public:
    static constexpr int kBreite = 200, kHoehe = 300;
    // Opens at its stored offset from `haupt`; `kartensatz` gives the trump signs.
    TCoiffeurStandFenster(QWidget& haupt, TEinstellungsDienst& einstellungen, int kartensatz);

    // Draws the rows anew into the window's picture; `jetzt` paints it on the window at once.
    void Zeichnen(const TCoiffeurPunkte& punkte, bool jetzt);
    const TCoiffeurZwischenstand& Stand() const { return FStand; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    // Closing stores its place beside the main window.
    void closeEvent(QCloseEvent* e) override;

  private:
    QWidget& FHaupt;
    TEinstellungsDienst& FEinstellungen;
    QImage FBild;
    QImage FSymbole;
    TCoiffeurZwischenstand FStand;
};

}  // namespace duzo::table
