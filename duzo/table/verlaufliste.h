#pragma once
// The trick history list laid over the table: one completed trick per row, each row as high as
// the list; the wheel and the arrow keys scroll, "Schliessen" closes it, and in training
// "Ab hier!" replays the round from the trick on view.

#include <QWidget>

#include <functional>
#include <string>

#include "duzo/table/verlauf.h"

class QPushButton;

namespace duzo::table {

class TTischMaler;

class TVerlaufListe : public QWidget {
  public:
    TVerlaufListe(QWidget* eltern, TTischMaler& maler);

    // Where the rows come from, the build line of every row, and the replay from a row.
    std::function<TVerlaufDaten()> Daten;
    std::function<void()> AbHier;
    std::string BuildZeile;

    // Shows the list with that many rows, the introduction page in every row on request.
    void Oeffnen(int zeilen, bool einfuehrung, bool training);
    void Scrollen(int zeile);
    int ObersteZeile() const { return FErste; }
    int Zeilen() const { return FZeilen; }
    bool Einfuehrung() const { return FEinfuehrung; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    TTischMaler& FMaler;
    QPushButton* FSchliessen;
    QPushButton* FAbHier;
    int FZeilen = 1, FErste = 0;
    bool FEinfuehrung = false, FTraining = false;
};

}  // namespace duzo::table
