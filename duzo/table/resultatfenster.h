#pragma once
// The round result window "Resultatübersicht" (every seat's running total as a chart, and the
// ranking after a chosen round with its texts), "Rauf und runter" (the seats' moves in the
// discipline ranking through a match) and the table's result display that opens them. What
// they show is computed in duzo/table/resultatdaten.h; these classes only paint and forward.

#include <QDialog>
#include <QImage>
#include <functional>
#include <string>

#include "duzo/engine/wertungszustand.h"
#include "duzo/table/resultatdaten.h"

class QLabel;
class QPushButton;

namespace duzo::table {

struct TResultatKopf {
    spielart Modus = KeinSpiel;
    bool Misere = false;
    TNamen Namen{};
    std::string Produkt = "Duzo";
};

class TResultatForm : public QDialog {
  public:
    TResultatForm(TResultatDaten daten, TResultatKopf kopf, QWidget* eltern = nullptr);

    // "<<", ">>", the round label (jumps to the last round).
    void Zurueck();
    void Vor();
    void ZurLetzten();
    int GezeigteRunde() const { return FRunde; }
    // "Verlauf" closes and asks for the trick history.
    bool VerlaufNachResultat = false;

    QLabel* RundenLabel() const { return FRundenLabel; }
    QPushButton* ZurueckKnopf() const { return FZurueck; }
    QPushButton* VorKnopf() const { return FVor; }
    QPushButton* VerlaufKnopf() const { return FVerlauf; }
    const QImage& Bild() const { return FBild; }
    // The panel's rows in the shown order, as drawn.
    const std::vector<int>& Reihenfolge() const { return FReihenfolge; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void RundeAnzeigen();
    void GrundZeichnen();
    void VerlaufZeichnen(int sitz);
    void RanglisteZeichnen();
    TResultatDaten FDaten;
    TResultatKopf FKopf;
    int FRunde = 0;
    double FSchritt = 0;
    QImage FGrund, FBild;
    std::vector<int> FReihenfolge;
    QLabel* FRundenLabel;
    QPushButton *FZurueck, *FVor, *FVerlauf, *FWeiter;
};

class TRaufUndRunterForm : public QDialog {
  public:
    TRaufUndRunterForm(const TWerte& alt, const TWerte& neu, const TNamen& namen, spielart modus,
                       QWidget* eltern = nullptr);
    const std::vector<TRaufUndRunterZeile>& Zeilen() const { return FZeilen; }
    const QImage& Bild() const { return FBild; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::vector<TRaufUndRunterZeile> FZeilen;
    QImage FBild;
};

// The table's result display in a window: the standings drawn by the table painter, the two
// windows above shown modally.
class TResultatAnzeige : public TWertungsAnzeige {
  public:
    // The standings on the table (the painter's box, which also keeps the score history).
    std::function<void(const TWerte&, std::int32_t, bool)> StandMalen;
    // The trick history asked for by "Verlauf".
    std::function<void()> VerlaufOeffnen;
    // False while autoplay runs without "Resultate zeigen".
    std::function<bool()> FensterErlaubt;
    std::string Produkt = "Duzo";
    QWidget* Eltern = nullptr;
    // The windows' places kept by form name ("ResultatForm", "RaufUndRunterForm").
    std::function<void(QWidget&, const std::string&)> PositionLaden, PositionSpeichern;

    void StandZeichnen(const TWerte& stand, std::int32_t runde, bool final) override;
    bool ResultatFensterZeigen(TTisch& tisch, bool& verlauf) override;
    void VerlaufZeigen() override;
    void RaufUndRunterZeigen(TTisch& tisch, const TWerte& alt, const TWerte& neu) override;
    std::function<void(const TWerte&)> WettbewerbRundeEnde;
    void WettbewerbsRundeBeendet(const TWerte& summen) override {
        if (WettbewerbRundeEnde) WettbewerbRundeEnde(summen);
    }

  private:
    void Zeigen(QDialog& fenster, const std::string& name);
};

}  // namespace duzo::table
