#pragma once
// "Wer sitzt wo?": the organiser of an online table puts the three other players on their places
// by dragging their plates onto each other. The organiser sits at place 1; the partners sit at
// places 1 and 3, 2 and 4. Every close commits the order.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <string>

class QLabel;

namespace duzo::table {

// The seat-position maps of the table link: place → line and line → place (index 1..4).
struct TSitzordnung {
    std::array<int, 5> PositionZuLinie{0, 1, 2, 3, 4};
    std::array<int, 5> LinieZuPosition{0, 1, 2, 3, 4};
    // The place each plate 2..4 stands for.
    std::array<int, 5> SchildPosition{0, 0, 2, 3, 4};

    // Built from the link's line → place map.
    static TSitzordnung Aus(const std::array<int, 5>& linieZuPosition);
    // Plate s dropped on plate t: the players of their places change places.
    void Tauschen(int schildS, int schildT);
    // The line → place map again from the place → line map.
    void Abschliessen();
};

// The number a plate's name ends in ("b2" gives 2), 1 when it ends in no digit.
int NamensZiffer(const std::string& name);

class Tserverwaehlt : public QDialog {
  public:
    // namen: each line's player; verbunden: whether the player at a place is connected.
    Tserverwaehlt(TSitzordnung& ordnung, const std::array<std::string, 5>& namen,
                  const std::function<bool(int)>& verbunden, QWidget* eltern = nullptr);
    std::array<QLabel*, 5> Schilder{};  // b2, b3, b4 at index 2..4
    // A plate dropped on another.
    void SchildAufSchild(QLabel* von, QLabel* auf);
    void done(int r) override;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    TSitzordnung& O;
    QImage FTisch;
    QLabel* FGezogen = nullptr;
};

}  // namespace duzo::table
