#pragma once
// The small progress window "Verbinden...." that every blocking web request of the client shows:
// its text, after one interval "....gleich geht's los." and its cancel button, after the second
// the request aborted when the previous log-in reached a server (or the caller allowed the
// abort), and a bar that fills over the two intervals. One exists at a time.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/timer.h"

namespace kvonline::lobby {

// What the window on the screen does.
class TVerbindungsAnzeigeRolle {
  public:
    virtual ~TVerbindungsAnzeigeRolle() = default;
    // Made and shown at 20, 20 of the screen with the label's text and the cancel button hidden.
    virtual void VerbindungsfensterZeigen(const std::string& text) = 0;
    virtual void VerbindungsfensterLabel(const std::string& text) = 0;
    virtual void VerbindungsfensterAbbrechenZeigen() = 0;
    virtual void VerbindungsfensterFortschritt(int position, int maximum) = 0;
    virtual void VerbindungsfensterSchliessen() = 0;
};

class TVerbindungsAnzeige {
  public:
    static constexpr unsigned kUngesetzt = 0;
    static constexpr int kBalken = 100;

    explicit TVerbindungsAnzeige(TVerbindungsAnzeigeRolle& fenster);

    // The program's side: the trace log, [Conn] Success, the abort of the request (VerbindungAbbrechen),
    // the uptime in milliseconds.
    std::function<void(const std::string&)> Protokoll;
    std::function<bool()> ConnSuccess;
    std::function<void()> Abbrechen;
    std::function<std::uint64_t()> Ticks;

    // The text the next window shows; a caller may set a longer interval and allow the abort on
    // time-out before it opens the window (both are forgotten when it closes).
    std::string Text = "Verbindung läuft.......";
    unsigned Intervall = kUngesetzt;
    bool AbbruchErlaubt = false;

    // Opens the window (when none is open) and shows it.
    void Oeffnen();
    // VerbindungsTextSetzen: keeps the text and shows it in the open window.
    void TextSetzen(const std::string& text);
    void Schliessen();
    bool Offen() const { return FOffen; }
    // The cancel button.
    void Button1Click();

    platform::Timer Timer1{5000};
    platform::Timer Progress{1000};

  private:
    void Timer1Timer();
    void ProgressTimer();

    TVerbindungsAnzeigeRolle& F;
    bool FOffen = false;
    bool FAbbrechenSichtbar = false;
    std::uint64_t FGeoeffnet = 0;
};

}  // namespace kvonline::lobby
