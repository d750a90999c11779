#pragma once
// The table's dialogs: message boxes and the human's choices. A dialog answers through the
// table's input routines (TTisch::SchieberTrumpfDialogWahl, DiffTrumpfGewaehlt, ...).

#include <cstdint>
#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

class TTisch;

// The table window's decision windows: the human's trump, estimate, Handjass and Weis choices.
// The window plugs its own into the table while it lives (TTisch::EntscheidungenSetzen); without
// it the computer answers for the human (TComputerEntscheidungen), so the table plays on.
class TEntscheidungsFenster {
  public:
    virtual ~TEntscheidungsFenster() = default;
    // The Schieber trump dialog of the human. It answers through TTisch::SchieberTrumpfDialogWahl
    // (a trump or 8 for a push) and returns its modal result (999: it already moved the table on).
    virtual int SchieberTrumpfMachenZeigen(TTisch& tisch) = 0;
    // The dialog "Slalom o oder u ?": leaves 6 or 7 in SlalomRichtung.
    virtual void SlalomObeOderUndeZeigen(TTisch& tisch) = 0;
    // The Differenzler trump dialog (answers through TTisch::DiffTrumpfGewaehlt).
    virtual void DiffTrumpfenZeigen(TTisch& tisch) = 0;
    // The Differenzler estimate box: shown, its text, set, hidden.
    virtual void SchaetzungsBoxZeigen(TTisch&) = 0;
    virtual std::string SchaetzungsBoxText() = 0;
    virtual void SchaetzungsBoxSetzen(const std::string&) = 0;
    virtual void SchaetzungsBoxVerbergen() = 0;

    // Handjass: the two buttons of the human's decision whether he plays along this round.
    virtual void HandjassKnoepfeZeigen(bool sichtbar) = 0;
    // Checks the human's chosen Weis cards before his card is played.
    virtual void WeisKartenPruefen() = 0;
    // The human's Weis choice: WeisWahlStarten true when it started now (the tick ends);
    // WeisWahlAbschliessen completes it at once (express Weis).
    virtual bool WeisWahlStarten(TTisch&) = 0;
    virtual void WeisWahlAbschliessen(TTisch&) = 0;
    // State WillEinsWeisen: the human, to lead the first trick, is asked whether he shows his Weis;
    // the answer moves the table on.
    virtual void WillEinsWeisenFragen(TTisch& tisch) = 0;
    // Before the human's first card of a round: preselects the cards of his best Weis (once a
    // round; the next round clears the mark).
    virtual void WeisKartenAnfangswerte(TTisch&) = 0;

    // The Coiffeur trump window of the running form: the mode with its row in `zeile`, geschoben
    // for a push, leer when it closed without a choice (the table asks again). Im Fass he may not
    // push.
    virtual byte CoiffeurTrumpfZeigen(TTisch& tisch, bool imFass, int& zeile) = 0;
    // The trump of a 3x3 third (drittel 0..2) he leads; leer when closed without a choice.
    virtual byte DreiMalDreiZeigen(TTisch& tisch, int drittel) = 0;
    // The Riesenslalom's start (obenabe or undenufe) and the tricks before it turns (4 or 5);
    // false when closed without a choice.
    virtual bool RiesenslalomZeigen(TTisch& tisch, byte& start, int& wechsel) = 0;
    // The Coiffeurjass table after a round; after the last one the final table.
    virtual void CoiffeurjassStandZeigen(TTisch& tisch, bool schluss) = 0;
    // The Coiffeur-Schieber's score window after a scored round: shown, with the rows drawn anew.
    virtual void CoiffeurSchieberStandZeigen(TTisch& tisch) = 0;
};

class TTischDialoge : public TMeldungsBoxen {
  public:
    virtual ~TTischDialoge() = default;

    // An information box under a caption of its own (the final result, "Wählen Sie!").
    virtual void InfoMeldungMitTitel(const std::string& titel, const std::string& text) = 0;
    // Memory ran short while a table picture was made: the message and the close command.
    virtual void ZuwenigSpeicherMelden() = 0;

    // Asked at each tick: a Coiffeurjass decision of the human that is due now sets state 73;
    // true then.
    virtual bool CoiffeurEntscheidungFaellig(TTisch&) = 0;
    // "Ab hier!": the computer players' memos and the results window cleared before the game goes back.
    virtual void AbHierVorbereiten(TTisch&) = 0;
    // The new game closes the game's open dialogs (mode 1 keeps the Schieber rating window) and
    // shows the name entry of the start panel.
    virtual void OffeneFormulareSchliessen(int modus) = 0;
    virtual void NamenEingabeZeigen() = 0;
    // A competition round: the name box and the password box hidden, the Start button shown.
    virtual void WettbewerbsStartZeigen() = 0;
    // The first deal of a game hides the name box, the password box and the Start button.
    virtual void NamenEingabeVerbergen() = 0;
    // The text of the start panel's password box, and that text set.
    virtual std::string PasswortText() = 0;
    virtual void PasswortSetzen(const std::string& text) = 0;
    // The offline tournament: the game kind's menu item, the Start button, and the tournament
    // window (modal): at stage 1 it takes the names and draws the field (TTisch::TurnierFeldZiehen),
    // later it shows the outcome; closed other than by "Weiter" it ends the tournament
    // (Spielmodus no longer 0).
    virtual void SpielartMenuWaehlen(TTisch& tisch, spielart art) = 0;
    virtual void TurnierStartDruecken(TTisch& tisch) = 0;
    virtual void TurnierFensterZeigen(TTisch& tisch) = 0;
    // Refills the name box's list with the local players.
    virtual void NamenListeNeuLaden() = 0;
};

}  // namespace duzo
