#pragma once
// The board games' windows: Chinese checkers ("SternHalmaForm", caption "Halma") and five in a
// row / Muehle ("fuenfgewinntForm"). They draw their game, turn clicks into cells and points,
// and carry the chat panel; the games themselves are the board games' units.

#include <QMainWindow>

#include <functional>
#include <string>

#include "duzo/boardgames/brettspiele.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QWidget;
class QPainter;

namespace duzo::table {

// The chat panel of both windows: the history (Memo3) and the input line (Memo4, Enter sends).
class TBrettChat : public QWidget {
  public:
    TBrettChat(QWidget* eltern, boardgames::TBrettUmgebung& u,
               std::function<void(const std::string&)> senden);
    QTextEdit* Memo3;
    QLineEdit* Memo4;
};

class TSternHalmaForm : public QMainWindow, public boardgames::TBrettAnzeige {
  public:
    explicit TSternHalmaForm(boardgames::TBrettspiele& spiele);
    ~TSternHalmaForm() override;

    void Zeichnen() override;
    void ChatZeile(const std::string& text) override;
    void BewertungZeigen(const std::string& text) override;

    // A mouse press at a pixel of the board (the form's mouse-down event).
    void MausDruck(int px, int py, bool rechts);
    // The centre pixel of an unturned cell in the current view.
    QPoint FeldMitte(boardgames::TFeld f) const;
    void Malen(QPainter& p, int breite, int hoehe);

    boardgames::TBrettspiele& Spiele;
    boardgames::THalmaTisch& H;
    boardgames::THalmaFarben Farben;
    int Zelle = 10;
    QWidget* Brett = nullptr;
    TBrettChat* Chat = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Edit1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void FarbeWaehlen(int px, int py);
    bool FSchliesst = false;
};

class TFuenfGewinntForm : public QMainWindow, public boardgames::TBrettAnzeige {
  public:
    TFuenfGewinntForm(boardgames::TBrettspiele& spiele, int art);
    ~TFuenfGewinntForm() override;

    void Zeichnen() override;
    void ChatZeile(const std::string& text) override;
    void BewertungZeigen(const std::string&) override {}

    void MausDruck(int px, int py);
    // The pixel of a cell (five in a row) or a point (Muehle) in the current drawing.
    QPoint FeldMitte(int spalte, int zeile) const;
    QPoint PunktMitte(int punkt) const;
    int NaechsterPunkt(int px, int py) const;
    void Malen(QPainter& p, int breite, int hoehe);

    boardgames::TBrettspiele& Spiele;
    boardgames::TFuenfGewinntTisch& G;
    QWidget* Brett = nullptr;
    TBrettChat* Chat = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    std::string Praefix() const;
    bool FSchliesst = false;
};

}  // namespace duzo::table
