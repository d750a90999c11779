/*
 * Drives the progress window with two timers that run only while it is open. Oeffnen starts both;
 * Timer1 first brings the cancel button and then decides on the abort, while Progress draws the
 * bar from the uptime. Schliessen stops them and resets interval and permission, so a caller sets
 * these anew before each window.
 */
#include "kvonline/lobby/verbindungsanzeige.h"

#include <algorithm>

namespace kvonline::lobby {

TVerbindungsAnzeige::TVerbindungsAnzeige(TVerbindungsAnzeigeRolle& fenster) : F(fenster) {
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Progress.OnTimer = [this] { ProgressTimer(); };
}

void TVerbindungsAnzeige::Oeffnen() {
    if (FOffen) {
        F.VerbindungsfensterLabel(Text);
        return;
    }
    FOffen = true;
    FAbbrechenSichtbar = false;
    F.VerbindungsfensterZeigen(Text);
    Timer1.SetInterval(Intervall == kUngesetzt ? 5000 : Intervall);
    FGeoeffnet = Ticks ? Ticks() : 0;
    Timer1.SetEnabled(true);
    Progress.SetEnabled(true);
}

void TVerbindungsAnzeige::TextSetzen(const std::string& text) {
    Text = text;
    if (FOffen) F.VerbindungsfensterLabel(text);
}

void TVerbindungsAnzeige::Schliessen() {
    // Reset before the test, so that settings made for a window that never opened do not reach the
    // next one.
    Intervall = kUngesetzt;
    AbbruchErlaubt = false;
    Timer1.SetEnabled(false);
    Progress.SetEnabled(false);
    if (!FOffen) return;
    FOffen = false;
    F.VerbindungsfensterSchliessen();
}

void TVerbindungsAnzeige::Timer1Timer() {
    if (!FOffen) return;
    if (!FAbbrechenSichtbar) {
        FAbbrechenSichtbar = true;
        F.VerbindungsfensterLabel("....gleich geht's los.");
        F.VerbindungsfensterAbbrechenZeigen();
        if (Protokoll) Protokoll("Verbindung abbrechen Button anzeigen.");
        return;
    }
    // Second interval over: the timer fires no more, but without permission the window and its
    // button stay until Schliessen.
    Timer1.SetEnabled(false);
    if (AbbruchErlaubt) {
        if (Protokoll) Protokoll("http Zeitüberschreitung httpAbbrechenErlaubt");
        if (Abbrechen) Abbrechen();
    } else if (ConnSuccess && ConnSuccess()) {
        if (Protokoll) Protokoll("http Zeitüberschreitung");
        if (Abbrechen) Abbrechen();
    }
}

void TVerbindungsAnzeige::ProgressTimer() {
    if (!FOffen || !Ticks) return;
    const unsigned intervall = Intervall == kUngesetzt ? 5000 : Intervall;
    int position = 0;
    if (intervall <= 59999) {
        const std::uint64_t vergangen = Ticks() - FGeoeffnet;
        // With 5000 ms, 2500 ms after opening gives 100 * 2500 / 10000 = 25. From 60000 ms on the
        // bar stays at 0.
        position =
            static_cast<int>(std::min<std::uint64_t>(kBalken, kBalken * vergangen / (2ULL * intervall)));
    }
    F.VerbindungsfensterFortschritt(position, kBalken);
}

void TVerbindungsAnzeige::Button1Click() {
    if (Protokoll) Protokoll("http Abbrechen Button");
    if (Abbrechen) Abbrechen();
}

}  // namespace kvonline::lobby
