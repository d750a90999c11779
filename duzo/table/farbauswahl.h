#pragma once
// The background window (a plain full-screen window behind the table that hides the desktop) and
// the colour dialog "Farbe Hintergrund" / "Farbe Resultate" that chooses its colour or the colour
// of the result texts on the table, with a live preview.

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "duzo/table/einstellungsumgebung.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace duzo::table {

// [Allgemein] "HigruCol" and "PanelCol" when missing.
inline constexpr int HigruStandardFarbe = 7890944;
inline constexpr int PanelStandardFarbe = FarbWert(255, 255, 0);

class THintergrundForm : public QWidget {
  public:
    // At the size of the screen at (0, 0) in [Allgemein] "HigruCol"; takes no input.
    explicit THintergrundForm(common::TMeinIniFile& ini);
    // Its colour goes back to [Allgemein] "HigruCol".
    ~THintergrundForm() override;
    int Farbe() const { return FFarbe; }
    void FarbeSetzen(int farbe);

  private:
    common::TMeinIniFile& FIni;
    int FFarbe;
};

// The background window while it exists, and the panel colour the table's texts use.
struct THintergrund {
    std::unique_ptr<THintergrundForm> Fenster;
    int PanelFarbe = PanelStandardFarbe;
    bool Da() const { return Fenster != nullptr; }
    // Creates it (visible, below the table window), or frees it.
    void Zeigen(common::TMeinIniFile& ini, QWidget* tischFenster);
    void Freigeben() { Fenster.reset(); }
};

// The recent colours: a colour chosen again moves to the end (once the list holds more than two),
// the same colour twice in a row is kept once, and the oldest goes beyond eight.
void LetzteFarbeAufnehmen(std::vector<int>& letzte, int farbe);
// A click in the number row at x over the strip of a field whose left edge is feldLinks: the new
// value, none when x lies outside the strip.
std::optional<int> StreifenWert(int x, int feldLinks);
// The colour of the colour field's square row j (1..3), k (-1..1) at offset (l, m) of its centre.
int FeldFarbe(int farbe, int j, int k, int l, int m);

class THigruFarbAuswahl : public QDialog {
  public:
    // modus 0 background colour, 1 panel colour; any other starts black and stores nothing.
    // tischBild: the table, whose bottom the panel preview shows.
    THigruFarbAuswahl(TEinstellungsUmgebung& u, THintergrund& h, int modus, QImage tischBild = {});
    ~THigruFarbAuswahl() override;

    int GewaehlteFarbe() const;
    void FarbeSetzen(int farbe);
    void OK_ButtonClick();
    void AbbrechenClick();
    // The mouse press of the dialog at (x, y).
    void Klick(int x, int y);

    QLineEdit* Edit[3] = {};
    QScrollBar* UpDown[3] = {};
    QPushButton* OK_Button = nullptr;
    QPushButton* Abbrechen = nullptr;
    QCheckBox* CheckBox1 = nullptr;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void done(int r) override;

  private:
    void Aktualisieren();
    QImage FarbFeld(int farbe, bool schwarz);
    TEinstellungsUmgebung& U;
    THintergrund& H;
    int FModus;
    int FStartFarbe = 0;
    QImage FTischBild;
    QImage FFeld;
    std::vector<int> FLetzte;
    bool FGeschlossen = false;
};

}  // namespace duzo::table
