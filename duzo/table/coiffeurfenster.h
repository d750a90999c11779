#pragma once
// The Coiffeur trump window: both teams' rows with their points and totals, a button per trump
// mode at its row, the Joker, "OK" and ">>", and in the Coiffeurjass the countdown of the time
// limit. Opened modally when the human chooses; without buttons it shows the table after a round
// ("Zwischenresultat") and after the last one ("Schlussresultat"). It leaves its choice behind
// and never moves the table itself.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "duzo/table/coiffeurwahl.h"
#include "platform/timer.h"

class QLabel;
class QPushButton;

namespace duzo::table {

class TCoiffeurFenster : public QDialog {
  public:
    // nurStand: the table after a round, only "OK".
    TCoiffeurFenster(const TCoiffeurStand& stand, bool nurStand, QWidget* parent = nullptr,
                     int kartensatz = 1);

    // The choice: a mode with its row in Zeile, geschoben for a push, leer while none.
    byte Wahl = leer;
    int Zeile = 0;
    TCoiffeurWahl Logik;
    // The program closes the window (shutting down): closing is allowed without a choice.
    void ProgrammSchliessen();
    // The countdown: elapsed milliseconds since the window opened; at 0 it pushes or chooses.
    void ZeitPruefen(std::int64_t vergangenMs);
    // "OK" and ">>" as their clicks run them.
    void OkDruecken();
    void SchiebenDruecken();
    // The time limit's clock: each tick looks how much time is left.
    platform::Timer& Uhr() { return FUhr; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    void KnoepfeFreigeben();
    void Gewaehlt(byte wahl, int zeile);
    bool FNurStand;
    bool FSchliessenErlaubt = false;
    std::vector<QPushButton*> FKnoepfe;
    std::vector<QPushButton*> FJoker;
    QPushButton* FOhneJoker = nullptr;
    QPushButton* FSchieben = nullptr;
    QLabel* FZeit = nullptr;
    QLabel* FBild = nullptr;
    QLabel* FStatus = nullptr;
    platform::Timer FUhr;
    std::uint64_t FGeoeffnet = 0;
    int FKartensatz;
};

// "Drei Mal Drei": the trump of a 3x3 third (Herz, Ecken, Kreuz, Schaufel, obenabe, undenufe);
// each kind once a round, the kinds of the thirds played before are disabled. Closing is refused
// until a choice is made.
class TDreiMalDreiFenster : public QDialog {
  public:
    TDreiMalDreiFenster(const byte wahl[3], int drittel, QWidget* parent = nullptr, int kartensatz = 1);
    byte Wahl = leer;
    void ProgrammSchliessen();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    bool FSchliessenErlaubt = false;
};

// "Riesenslalom": the start (obenabe on top, undenufe below) and after four (left) or five (right)
// tricks the turn. Closed without a choice it opens again at the next tick.
class TRiesenslalomFenster : public QDialog {
  public:
    explicit TRiesenslalomFenster(QWidget* parent = nullptr, int kartensatz = 1);
    byte Start = leer;
    int Wechsel = 0;
};

}  // namespace duzo::table
