#pragma once
// The small services every part of the program asks of the world around it, one role each: the
// error log, the settings, the game-code log, the clock behind a deal's seeds, the clock of the
// tick, the command message to the main window and the message boxes. The larger roles of the
// table (TProgrammDienste, TTischDialoge), of the dealer (TGeberUmgebung), of the rules
// (TRegelUmgebung) and of the shell take them from here, so each is declared once. Every default
// does the least a program without that service can do.

#include <cstdint>
#include <optional>
#include <string>

namespace duzo {

// The display names of the four seats. The table's display answers; the rules, the dealer and the
// trump choice reach it through the table, and a choice on another thread keeps a copy of the
// names taken on the GUI thread.
class TSitzNamen {
  public:
    virtual ~TSitzNamen() = default;
    // The display name of seat 1..4. Default: "Spieler " + seat.
    virtual std::string SitzName(int sitz);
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
    // One entry in the error log. Default: standard error.
    virtual void FehlerLoggen(const std::string& text);
};

class TEinstellungsDienst {
  public:
    virtual ~TEinstellungsDienst() = default;
    // A setting as stored; none when missing.
    virtual std::optional<std::string> EinstellungLesen(const std::string& /*abschnitt*/,
                                                        const std::string& /*schluessel*/) {
        return std::nullopt;
    }
    // False when the write failed.
    virtual bool EinstellungSchreiben(const std::string& /*abschnitt*/, const std::string& /*schluessel*/,
                                      const std::string& /*wert*/) {
        return true;
    }
};

// The game-code log of a networked or resumed game.
class TAblaufcodeDienst {
  public:
    virtual ~TAblaufcodeDienst() = default;
    // The logged value of an item ("Kartenmischen_3", "linet_2", "werimersten"); none when absent.
    virtual std::optional<std::string> AblaufcodeWert(const std::string&) { return std::nullopt; }
    // Records an item "name=value" (the organiser's log only).
    virtual void AblaufcodeZeileMerken(const std::string&) {}
};

// The clock behind a deal's seeds.
class TZufallsUhr {
  public:
    virtual ~TZufallsUhr() = default;
    // Seeds this thread's generator from the clock (tests seed it with a fixed value instead).
    virtual void ZufallAusUhr();
    // Whole minutes since 1 January of the current year, local time.
    virtual std::int32_t MinutenSeitJahresbeginn();
};

// The clock of the tick.
class TTickUhr {
  public:
    virtual ~TTickUhr() = default;
    // Milliseconds since start. Default: the steady clock.
    virtual std::uint32_t TickZahl();
    // The calling thread waits. Default: no wait, so tests run at full speed; the program's
    // clock really sleeps.
    virtual void Schlafen(std::uint32_t /*ms*/) {}
};

class TBefehlsPost {
  public:
    virtual ~TBefehlsPost() = default;
    // Posts the command message with its argument to the main window; safe from any thread.
    // False: nobody runs the message loop here (the table then keeps the command in its own queue).
    virtual bool BefehlPosten(int /*befehl*/, std::int64_t /*parameter*/) { return false; }
};

// The rolling info buffer of the error reports (it goes out on the online client's info channel).
class TInfoPuffer {
  public:
    virtual ~TInfoPuffer() = default;
    virtual void InfoPufferAnfuegen(const std::string& /*text*/) {}
};

// The program's message boxes. Default: standard error and the answer Yes.
class TMeldungsBoxen {
  public:
    virtual ~TMeldungsBoxen() = default;
    // Information box with OK.
    virtual void InfoMeldung(const std::string& text);
    // Error box with OK.
    virtual void FehlerMeldung(const std::string& text);
    // Warning box with OK. Default: as an information.
    virtual void WarnMeldung(const std::string& text) { InfoMeldung(text); }
    // Yes/No box (Yes is the default answer).
    virtual bool JaNeinFrage(const std::string& text);
    // A titled question with its default answer. Default: standard error and the default answer.
    virtual bool FrageJaNein(const std::string& text, const std::string& titel, bool standard);
};

// The deinstall bookkeeping: a file of the data folder is registered for the deinstall.
class TDeinstallListe {
  public:
    virtual ~TDeinstallListe() = default;
    virtual void DeinstallDateiMerken(const std::string& /*name*/) {}
};

// The program's clock behind a deal's seeds: this thread's generator seeded from the clock, and
// the minutes since the year's start in local time.
void ZufallAusSystemUhr();
std::int32_t SystemMinutenSeitJahresbeginn();

// The table's state as the dealer, the knowledge and the game-code replay ask it.
class TTischStatusDienst {
  public:
    virtual ~TTischStatusDienst() = default;
    // The table is in state Im_Spiel.
    virtual bool TischImSpielStatus() { return true; }
};

}  // namespace duzo
