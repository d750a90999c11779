#pragma once
// The small services every part of the program asks of the world around it, one role each: the
// error log, the settings, the game-code log, the clock behind a deal's seeds, the clock of the
// tick, the command message to the main window and the message boxes. The larger roles of the
// table (TProgrammDienste, TTischDialoge), of the dealer (TGeberUmgebung), of the rules
// (TRegelUmgebung) and of the shell take them from here, so each is declared once. None has a
// body: the program's services answer each, the tests' doubles likewise.

#include <cstdint>
#include <optional>
#include <string>

namespace duzo {

// The display names of the four seats. The program answers (with or without a window); the rules,
// the dealer and the
// trump choice reach it through the table, and a choice on another thread keeps a copy of the
// names taken on the GUI thread.
class TSitzNamen {
  public:
    virtual ~TSitzNamen() = default;
    // The display name of seat 1..4.
    virtual std::string SitzName(int sitz) = 0;
};

// The table's picture drawn again as a whole.
class TTischBild {
  public:
    virtual ~TTischBild() = default;
    virtual void TischNeuZeichnen() = 0;
};

class TFehlerLogDienst {
  public:
    virtual ~TFehlerLogDienst() = default;
    // One entry in the error log.
    virtual void FehlerLoggen(const std::string& text) = 0;
};

class TEinstellungsDienst {
  public:
    virtual ~TEinstellungsDienst() = default;
    // A setting as stored; none when missing.
    virtual std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                        const std::string& schluessel) = 0;
    // False when the write failed.
    virtual bool EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                      const std::string& wert) = 0;
};

// The game-code log of a networked or resumed game.
class TAblaufcodeDienst {
  public:
    virtual ~TAblaufcodeDienst() = default;
    // The logged value of an item ("Kartenmischen_3", "linet_2", "werimersten"); none when absent.
    virtual std::optional<std::string> AblaufcodeWert(const std::string& name) = 0;
    // Records an item "name=value" (the organiser's log only).
    virtual void AblaufcodeZeileMerken(const std::string& zeile) = 0;
};

// The clock behind a deal's seeds.
class TZufallsUhr {
  public:
    virtual ~TZufallsUhr() = default;
    // Seeds this thread's generator from the clock (tests seed it with a fixed value instead).
    virtual void ZufallAusUhr() = 0;
    // Whole minutes since 1 January of the current year, local time.
    virtual std::int32_t MinutenSeitJahresbeginn() = 0;
};

// The clock of the tick.
class TTickUhr {
  public:
    virtual ~TTickUhr() = default;
    // Milliseconds since start.
    virtual std::uint32_t TickZahl() = 0;
    // The calling thread waits (the program's clock really sleeps; tests run at full speed).
    virtual void Schlafen(std::uint32_t ms) = 0;
};

class TBefehlsPost {
  public:
    virtual ~TBefehlsPost() = default;
    // Posts the command message with its argument to the main window; safe from any thread.
    // False: nobody runs the message loop here (the table then keeps the command in its own queue).
    virtual bool BefehlPosten(int befehl, std::int64_t parameter) = 0;
};

// The rolling info buffer of the error reports (it goes out on the online client's info channel).
class TInfoPuffer {
  public:
    virtual ~TInfoPuffer() = default;
    virtual void InfoPufferAnfuegen(const std::string& text) = 0;
};

// The program's message boxes.
class TMeldungsBoxen {
  public:
    virtual ~TMeldungsBoxen() = default;
    // Information box with OK.
    virtual void InfoMeldung(const std::string& text) = 0;
    // Error box with OK.
    virtual void FehlerMeldung(const std::string& text) = 0;
    // Warning box with OK.
    virtual void WarnMeldung(const std::string& text) = 0;
    // Yes/No box (Yes is the default answer).
    virtual bool JaNeinFrage(const std::string& text) = 0;
    // A titled question with its default answer.
    virtual bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) = 0;
};

// The deinstall bookkeeping: a file of the data folder is registered for the deinstall.
class TDeinstallListe {
  public:
    virtual ~TDeinstallListe() = default;
    virtual void DeinstallDateiMerken(const std::string& name) = 0;
};

// The table's state as the dealer, the knowledge and the game-code replay ask it.
class TTischStatusDienst {
  public:
    virtual ~TTischStatusDienst() = default;
    // The table is in state Im_Spiel.
    virtual bool TischImSpielStatus() = 0;
};

}  // namespace duzo
