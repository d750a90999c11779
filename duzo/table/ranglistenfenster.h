#pragma once
// The rankings window "rangliste_form": a menu of twelve lists on the left (the discipline
// ranking of each classic kind, the overall ranking, the medal table) and the chosen list on the
// right, read from the files the game writes (einzel.res, gesamt.res, medaill.res). Only reads.

#include <QDialog>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/ranglisten.h"

class QListWidget;
class QPainter;
class QPushButton;
class QRect;

namespace duzo::table {

constexpr int RanglistenHoechstZeilen = 60;

// The menu entry (1..12) whose band holds y (inside the menu picture); a y on a shared border
// belongs to the lower entry; 0 outside every band.
int RanglistenMenuTreffer(int y);
// The list first shown: the kind's discipline ranking for a classic kind, else the overall one.
int RanglistenStartListe(int modus);
std::string RanglistenTitel(int liste);
// The records of a list (1..10 the discipline ranking of kind 0..9, 11 overall, 12 medals) from
// the data folder: at most 60; none when the file is missing.
std::vector<TRanglistenSatz> RanglisteLaden(const std::string& ordner, int liste);
// A name cut by its last character while it is wider than `hoechstens` (never below empty).
std::string RanglistenNameKuerzen(std::string name, int hoechstens,
                                  const std::function<int(const std::string&)>& breite);
// A row of the list drawn as the window draws it: the background (orange for the local player),
// the rank with "." right-aligned to x 45, the name from x 52 cut to fit, the four place counts
// right-aligned to width - 150 + 35 i. Without a record: "Noch keine Matchspiele".
void RanglistenZeileZeichnen(QPainter& p, const QRect& zeile, const TRanglistenSatz* satz);

class TRanglistenForm : public QDialog {
  public:
    TRanglistenForm(std::string ordner, int modus, QWidget* eltern = nullptr);
    // Opens a text file of the rankings; the default opens it with its program.
    std::function<bool(const std::string&)> Oeffnen;

    int Gewaehlt() const { return FGewaehlt; }
    int Hervorgehoben() const { return FHover; }
    const std::vector<TRanglistenSatz>& Saetze() const { return FSaetze; }
    QListWidget* Liste() const { return FListe; }
    // The menu as the mouse reaches it (y inside the menu picture).
    void MenuBewegung(int y);
    void MenuKlick(int y);
    void MenuVerlassen();
    // ".TXT-Ranglisten ": Einzelwertung.txt, then Gesamtwertung.txt.
    void TextRanglistenOeffnen();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    void MenuZeichnen(int liste, int hover);
    void ZeilenAnlegen();
    std::string FOrdner;
    int FGewaehlt = 11, FGeladen = -1, FHover = 0;
    std::vector<TRanglistenSatz> FSaetze;
    QWidget* FMenu = nullptr;
    QImage FMenuBild;
    QListWidget* FListe = nullptr;
    QPushButton *FSchliessen = nullptr, *FText = nullptr;
};

// "Schieber-Ranglisten": the lists written anew from the Schieber results files and opened, the
// kind played last in front; "Die Schieberranglisten sind noch leer." when there are none. The
// paths opened, in order.
std::vector<std::string> SchieberRanglistenZeigen(const std::string& ordner, const std::string& datum,
                                                  bool coiffeurZuletzt,
                                                  const std::function<bool(const std::string&)>& oeffnen,
                                                  const std::function<void(const std::string&)>& melden);

}  // namespace duzo::table
