// The client's own state and what follows it: the log-in panel, the caption, the status label,
// the progress window, and the game program told each change.

#include "common/texte.h"
#include "kvonline/shell/kvonlineform.h"
#include "kvonline/shell/meldungen.h"

namespace kvonline::shell {

// Works in a fixed order: panel flags, stored state, caption, panel, game program, status label.
// States other than Offline and Online leave the flags of the two branches as they were. The marks
// in schritt tell the log how far a failed change came: "s=12" means the new state's flags were
// set but the game program's message had not gone through.
void TkvOnlineForm::SetzeOnlineState(TState neu) {
    std::string schritt;
    try {
        if (neu == TState::Online) WarOnline = true;
        if (neu != TState::RefreshState && neu != FClientZustand)
            ProtokollZeile(0, std::string("set_state : ") + lobby::StateName(FClientZustand) + " -> " +
                                  lobby::StateName(neu));
        schritt += "1";
        // A closing client keeps its window and leaves the game program alone.
        if ((neu == TState::Offline || neu == TState::AbmeldenLaeuft) && ProgrammWirdBeendet) {
            FClientZustand = neu;
            return;
        }
        // RefreshState stands for the current state and is replaced before the comparisons below.
        // While online, for example, a refresh runs the Online branch again, and RefreshState
        // itself is never stored.
        if (neu == TState::RefreshState) neu = FClientZustand;
        const bool offline = neu == TState::Offline;
        // Also covers a missing Werte, so the read in the offline branch needs no null test of its
        // own.
        const bool nutzer = Werte && Werte->SectionExists("UserNames");
        if (offline) {
            FPanel.MiniSichtbar = false;
            FPanel.RefreshSichtbar = false;
            FPanel.AnmeldenAktiv = true;
            FPanel.PunktAktiv = nutzer;
            Netz->TimerOnlineBox.SetEnabled(true);
            FVerbindungsfenster->Schliessen();
            // Procedure 59 loads the info web page; being posted, it runs from the message loop
            // after this change of state.
            if (nutzer && Werte->ReadBool("Einstellungen", "voranmeldenweb", true)) ProzedurPosten(59);
        } else if (neu == TState::Online) {
            FPanel.MiniSichtbar = true;
            FPanel.RefreshSichtbar = true;
            FPanel.AnmeldenAktiv = false;
            FPanel.PunktAktiv = false;
            if (Werte && Werte->ReadBool("Einstellungen", "AutoChat", true)) RaumChatZeigen();
            WebPanelEinAus(false, "");
        }
        schritt += "2";
        // Must come before formtitel and StatusLabelSetzen, which read the state from this field
        // and would otherwise show the old one.
        FClientZustand = neu;
        formtitel();
        FPanel.FelderAktiv = offline;
        FPanel.RaumwahlAktiv = offline;
        FPanel.Button7Sichtbar = !FPanel.AnmeldenAktiv;
        F.LoginPanelSetzen(FPanel);
        // The state travels as its enumerator's number, so reordering TState changes what the game
        // program receives.
        SendeAnDuzo(237, std::to_string(static_cast<int>(neu)));
        schritt += "3";
        StatusLabelSetzen();
    } catch (...) {
        ExceptionProtokollieren(std::string("set_state ") + lobby::StateName(neu) + " s=" + schritt);
    }
}

// Message number 0 means an empty status text. The tray tip is written for Offline only; other
// states leave it as it is.
void TkvOnlineForm::StatusLabelSetzen() {
    const std::string link =
        DuzoVerbunden ? "Verbindung Duzo <-> Online OK" : "Keine Verbindung mit " + Edition.Produktname;
    const int nummer = lobby::StatusLabelMeldung(FClientZustand);
    F.ZustandZeigen(nummer ? MeldungsText(nummer) : std::string(), link);
    if (FClientZustand == TState::Offline) TrayTipSetzen("Zavudorude\nStatus:Offline");
}

// Catches its own exceptions, so a caption that fails does not keep SetzeOnlineState from updating
// the panel and informing the game program.
void TkvOnlineForm::formtitel() {
    try {
        F.TitelSetzen(lobby::FormTitel(FClientZustand, BModus, MeldungsText(175), EigenerName, StartRaum));
    } catch (...) {
        ExceptionProtokollieren("formtitel");
    }
}

// The trimmed name in the log-in field decides the layout: with a name the log-in button and name
// label show, without one the forgotten-password link takes their place.
void TkvOnlineForm::LoginPanelAktualisieren() {
    const std::string name(common::Getrimmt(F.AnmeldeName()));
    if (!common::Getrimmt(EigenerName).empty()) {
        // Whether the own name is shown in the lists is the community's setting (kvonline/community,
        // NameUeberMenuEinAusblenden); it starts shown.
        FPanel.NameIstText = "Name ist ein";
        FPanel.Button7Text = "Ein";
        FPanel.Button7Hinweis = MeldungsText(232);
    } else {
        FPanel.NameIstText.clear();
    }
    FPanel.AnmeldenSichtbar = !name.empty();
    // Only offline may the typed name switch the button; in other states it stays as
    // SetzeOnlineState or AnmeldenKnopfAktiv left it.
    if (FClientZustand == TState::Offline) FPanel.AnmeldenAktiv = FPanel.AnmeldenSichtbar;
    FPanel.PasswortVergessenSichtbar = name.empty();
    FPanel.NameLabelSichtbar = !FPanel.PasswortVergessenSichtbar;
    FPanel.Button7Sichtbar = !FPanel.AnmeldenAktiv;
    F.LoginPanelSetzen(FPanel);
}

// Werte must be set before this call, since it is used here without a null test. The last log line
// records the room really selected, whichever way was taken.
void TkvOnlineForm::LetztenRaumWaehlen() {
    if (Werte->ReadBool("Einstellungen", "lastRaumZeigen", false)) {
        ProtokollZeile(0, "User will sich den zuletzt gewählten Raum anzeigen lassen.");
        const std::string raum = Werte->ReadString("RaumInfo", "LastLogin", "");
        F.RaumWaehlen(raum);
        ProtokollZeile(0, "Raumanmeldung zuletzt " + raum);
    } else {
        ProtokollZeile(0, "User will sich NICHT den zuletzt gewählten Raum anzeigen lassen.");
    }
    ProtokollZeile(0, "Raumwahl bei Programmstart = " + GewaehlterRaum());
}

// Button7 is the counterpart of the log-in button, so both flags change together. The setting
// lasts until the next change to Offline or Online, or a panel update while offline.
void TkvOnlineForm::AnmeldenKnopfAktiv(bool an) {
    FPanel.AnmeldenAktiv = an;
    FPanel.Button7Sichtbar = !an;
    F.LoginPanelSetzen(FPanel);
}

lobby::TVerbindungsAnzeige& TkvOnlineForm::Verbindungsfenster() {
    return *FVerbindungsfenster;
}

void TkvOnlineForm::VerbindungsTextSetzen(const std::string& text) {
    FVerbindungsfenster->TextSetzen(text);
}

// An exception while aborting is swallowed, so the progress window closes in either case.
void TkvOnlineForm::VerbindungAbbrechen() {
    try {
        HttpCli1.abort();
        httpget.abort();
    } catch (...) {
    }
    FVerbindungsfenster->Schliessen();
}

}  // namespace kvonline::shell
