#pragma once
// Autoplay: the program plays seat 1 by itself. Every input the human would give (card, trick,
// bid, announcement, trump, Weis confirmation, continue, estimate) is produced by the computer
// and fed through the same handlers as the human's clicks, driven by the table's autoplay timer.

#include <functional>

namespace duzo {
class TTisch;
}

namespace duzo::table {

class TMausEingabe;

class TAutoplay {
  public:
    TAutoplay(TTisch& tisch, TMausEingabe& maus) : Tisch(tisch), Maus(maus) {}

    // The menu entry "Autoplay (ADMIN)": toggles the check mark and the autoplay timer.
    void Autoplay1Click();
    // The autoplay timer's tick.
    void autoplaytimerTimer();
    void AutoplaySchritt();
    // Seat 1's Differenzler estimate (the middle of the recommended range) goes into the table's
    // entry field and on as if typed there.
    void ZaehlerAnzeigen();

    TTisch& Tisch;
    TMausEingabe& Maus;
    // "Resultat zeigen (ADMIN)": the human continues after a round himself.
    bool ResultatZeigen = false;
    // The OK button of the Weis panel.
    std::function<bool()> OkSichtbar;
    std::function<void()> OkDruecken;
    // Command 43: the due events of the automatic B mode.
    std::function<void()> BModeEreignisse;
    // In the B mode the estimate goes in later, as a person's would: planned for the round given.
    std::function<void(int runde)> BModeSchaetzungPlanen;

  private:
    int FNotierterZaehler = -1;
    void Markieren();
};

}  // namespace duzo::table
