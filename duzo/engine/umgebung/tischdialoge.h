#pragma once
// The table's dialogs: message boxes and the human's choices. A dialog answers through the
// table's input routines (TTisch::SchieberTrumpfDialogWahl, DiffTrumpfGewaehlt, ...). Every default
// takes the default answer, or lets the computer answer for the human, so a test runs without
// a window.

#include <cstdint>
#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

class TTisch;

// The table window's decision windows: the human's trump, estimate, Handjass and Weis choices.
// The window plugs its own into the table while it lives (TTisch::EntscheidungenSetzen); every
// default lets the computer answer for the human, so a table without a window plays on.
class TEntscheidungsFenster {
  public:
    virtual ~TEntscheidungsFenster() = default;
    // The Schieber trump dialog of the human. It answers through TTisch::SchieberTrumpfDialogWahl
    // (a trump or 8 for a push) and returns its modal result (999: it already moved the table on).
    // Default: the computer chooses for seat 1.
    virtual int SchieberTrumpfMachenZeigen(TTisch& tisch);
    // The dialog "Slalom o oder u ?": leaves 6 or 7 in SlalomRichtung. Default: 6.
    virtual void SlalomObeOderUndeZeigen(TTisch& tisch);
    // The Differenzler trump dialog (answers through TTisch::DiffTrumpfGewaehlt). Default: the
    // computer chooses for seat 1.
    virtual void DiffTrumpfenZeigen(TTisch& tisch);
    // The Differenzler estimate box: shown, its text, set, hidden.
    virtual void SchaetzungsBoxZeigen(TTisch&) {}
    virtual std::string SchaetzungsBoxText() { return ""; }
    virtual void SchaetzungsBoxSetzen(const std::string&) {}
    virtual void SchaetzungsBoxVerbergen() {}

    // Handjass: the two buttons of the human's decision whether he plays along this round.
    virtual void HandjassKnoepfeZeigen(bool /*sichtbar*/) {}
    // Checks the human's chosen Weis cards before his card is played.
    virtual void WeisKartenPruefen() {}
    // The human's Weis choice: WeisWahlStarten true when it started now (the tick ends);
    // WeisWahlAbschliessen completes it at once (express Weis).
    virtual bool WeisWahlStarten(TTisch&) { return false; }
    virtual void WeisWahlAbschliessen(TTisch&) {}
    // State WillEinsWeisen: the human, to lead the first trick, is asked whether he shows his Weis;
    // the answer moves the table on. Default: he shows them and plays (state Im_Spiel).
    virtual void WillEinsWeisenFragen(TTisch& tisch);
    // Before the human's first card of a round: preselects the cards of his best Weis (once a
    // round; the next round clears the mark).
    virtual void WeisKartenAnfangswerte(TTisch&) {}
};

class TTischDialoge : public TMeldungsBoxen {
  public:
    virtual ~TTischDialoge() = default;

    // Memory ran short while a table picture was made: the message and the close command.
    virtual void ZuwenigSpeicherMelden() {}

    // Asked at each tick: a Coiffeurjass decision of the human that is due now sets state 73;
    // true then.
    virtual bool CoiffeurEntscheidungFaellig(TTisch&) { return false; }
    // "Ab hier!": the computer players' memos and the results window cleared before the game goes back.
    virtual void AbHierVorbereiten(TTisch&) {}
    // The new game closes the game's open dialogs (mode 1 keeps the Schieber rating window) and
    // shows the name entry of the start panel.
    virtual void OffeneFormulareSchliessen(int /*modus*/) {}
    virtual void NamenEingabeZeigen() {}
    // The first deal of a game hides the name box, the password box and the Start button.
    virtual void NamenEingabeVerbergen() {}
    // The offline tournament: the game kind's menu item (default: the engine's own set-up), the
    // Start button (default: the first deal at once), and the evaluation after a game, which keeps
    // the bracket and sets the table waiting for the next game (default: every game of the list
    // is played in turn, TTisch::TurnierSpielAbgeschlossen).
    virtual void SpielartMenuWaehlen(TTisch& tisch, spielart art);
    virtual void TurnierStartDruecken(TTisch& tisch);
    virtual void TurnierRundeAuswerten(TTisch& tisch, const ProSitz<std::int32_t>& summen);
    // Refills the name box's list with the local players.
    virtual void NamenListeNeuLaden() {}
};

}  // namespace duzo
