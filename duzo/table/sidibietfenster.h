#pragma once
// "Sidi Barrani Trumpfen": where the human bids. It shows each seat's latest bid, lets him pick a
// trump mode (and Misère) and points and bid, pass ("Schieben") or double ("Doppeln"), counts down
// the time limit of a networked table and shows short status texts. The table's bidding flow
// opens it, drives it between bids and closes it once the contract stands; the window only
// collects the human's choice and hands it to the Sidi kind's evaluation.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "duzo/engine/spielarten/arten.h"
#include "platform/timer.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace duzo::table {

// The error of "OK" for a choice (trump 9: none; points 0: none); empty when it is complete.
std::string SidiAuswahlFehler(byte trumpf, std::int32_t punkte);
// The points of the window's buttons, in order.
inline constexpr std::array<std::int32_t, 12> SidiPunkteKnoepfe = {50,  60,  70,  80,  90,  100,
                                                                   110, 120, 130, 140, 150, 257};

class TSidiBietFenster : public QDialog {
  public:
    TSidiBietFenster(TTisch& tisch, QWidget* parent = nullptr);

    // The flow's step: the status (a text is shown when forced or 2 s after the last one), the
    // buttons of the turn, the points above the highest bid.
    void Nachfuehren(const std::string& status, bool erzwungen);
    void StatusZeigen(const std::string& text, bool erzwungen);
    std::string Status() const;
    // The program closes it (the contract stands): closing is allowed.
    void ProgrammSchliessen();
    // The closing question is open (its loop runs inside this window's close).
    bool FrageOffen() const { return FFrageOffen; }
    // The countdown of a time limit: elapsed milliseconds since the turn began.
    void ZeitPruefen(std::int64_t vergangenMs);
    // The countdown's clock (`zeitlimiteTimer`): each tick looks how much time is left.
    platform::Timer& Uhr() { return FUhr; }
    // The human ended the game while bidding: the other programs of the table are told.
    std::function<void()> SpielAbgebrochenMelden;

    // The buttons as their clicks run them.
    void OkDruecken();
    void SchiebenDruecken();
    void DoppelnDruecken();
    void TrumpfDruecken(int knopf);

    QPushButton* Knopf(const char* name) const;
    // The suit buttons and the bids in the words of the card set in use (also when the set is
    // switched while the window is open).
    void FarbenBeschriften();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    // Whether a close request may go on: asks the human while the bidding runs (Yes ends the game).
    bool SchliessenBestaetigt();
    TSidiBarrani& Sidi() const;
    byte GewaehlterTrumpf() const;
    std::int32_t GewaehltePunkte() const;
    void KnoepfeZeigen(bool sichtbar);
    bool MenschAmGebot() const;
    TTisch& FTisch;
    QButtonGroup* FTrumpfGruppe;
    QButtonGroup* FPunkteGruppe;
    QPushButton* FMisereAn;
    QPushButton* FMisereAus;
    QPushButton* FOk;
    QPushButton* FSchieben;
    QPushButton* FDoppeln;
    QLabel* FZeit;
    QLabel* FStatus;
    platform::Timer FUhr;
    std::uint32_t FStatusZeit = 0;
    std::uint32_t FZeitStart = 0;
    std::int32_t FGezeitetNr = -1;
    bool FMisereBeruehrt = true;
    bool FSchliessenErlaubt = false;
    bool FFrageOffen = false;
};

// The window as the Sidi flow reaches it; the table window plugs it in while it lives.
class TSidiFensterRolle : public TSidiBietFensterRolle {
  public:
    explicit TSidiFensterRolle(QWidget* parent) : FParent(parent) {}
    ~TSidiFensterRolle() override;
    void Oeffnen(TTisch& tisch) override;
    void Schliessen() override;
    void Nachfuehren(TTisch& tisch, const std::string& status, bool erzwungen) override;
    TSidiBietFenster* Fenster() const { return FFenster.get(); }
    // The window's place: set before it shows, kept when it closes.
    std::function<void(QWidget&)> OrtLaden;
    std::function<void(const QWidget&)> OrtMerken;
    std::function<void()> SpielAbgebrochenMelden;

  private:
    QWidget* FParent;
    std::unique_ptr<TSidiBietFenster> FFenster;
    // A window replaced while its closing question was open: the question's loop still runs in
    // it, so it lives until the next window is opened.
    std::unique_ptr<TSidiBietFenster> FAbgeloest;
};

}  // namespace duzo::table
