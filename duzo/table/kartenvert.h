#pragma once
// "Kartenverteilung": the editor in which the player lays out the cards of all four seats and
// picks the trump card of the deal that "Kartenverteilung selbst wählen" plays; stored as the
// distribution text [Einstellungen] "Selbst".

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTimer>

#include <array>
#include <functional>
#include <string>

#include "duzo/table/einstellungsumgebung.h"

class QLabel;
class QPushButton;

namespace duzo::table {

// The editor's state and rules, apart from the window. Cards by display row (Herz, Schaufel,
// Ecken, Kreuz) and column (rank 6 to Ass).
class TKartenverteilungEditor {
  public:
    // zaehlerBeiAufforderung: the click counter's value at the last trump prompt, kept for the
    // program's run.
    explicit TKartenverteilungEditor(int& zaehlerBeiAufforderung, int kartensatz = 1);

    static int KarteVon(int reihe, int spalte);  // the card number (suit × 9 + rank)
    // A stored text; one that cannot be read counts as none. True when a deal was loaded.
    bool Laden(const std::string& text);
    // Places every card and counts the seats; may start the trump prompt.
    void Malen(bool aufforderungErlaubt);
    void Klick(int x, int y);
    void SitzWaehlen(int sitz);
    void Leeren(int sitz);
    // The distribution text; empty while fewer than 36 cards are placed or no trump card is chosen.
    std::string Text() const;

    std::array<std::array<int, 9>, 4> Besitzer{};  // 0 pack, 1..4 seat
    std::array<std::array<QRect, 9>, 4> Ort{};
    std::array<int, 5> Anzahl{};  // per seat, [0] all placed
    int Sitz = 1;
    int TrumpfReihe = 4, TrumpfSpalte = 0, TrumpfHalter = 0;
    bool TrumpfWahl = false;
    bool Blinken = false;
    bool UebernehmenAktiv = false;
    std::string Status;

  private:
    int& FZaehlerBeiAufforderung;
    int FKartensatz;
    int FKlicks;
    bool FAbgewiesen = false;
};

class TKartenvert : public QDialog {
  public:
    // ecke: the top-left corner of a card's face in the current set.
    TKartenvert(TEinstellungsUmgebung& u, int& zaehlerBeiAufforderung, int kartensatz,
                std::function<QImage(int karte)> ecke, QSize groesse = {794, 530});
    TKartenverteilungEditor E;
    void Uebernehmen();  // "Übernehmen"
    void Aktualisieren();
    QPushButton* SitzKnopf[5] = {};  // 1..4
    QPushButton* LeerKnopf[5] = {};  // 1..4
    QPushButton* Button5 = nullptr;  // "Abbrechen"
    QPushButton* Button6 = nullptr;  // "Übernehmen"
    QLabel* StatusBar1 = nullptr;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void done(int r) override;

  private:
    TEinstellungsUmgebung& U;
    std::function<QImage(int)> FEcke;
    QTimer Timer1;
    bool FGelb = false;
};

}  // namespace duzo::table
