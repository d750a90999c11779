#pragma once
// The abort of a networked tournament game: who aborted, whether it was allowed, the abort record
// kept per month in the data folder, and the two reports to the web servers (the abort and the
// user's opinion on who caused it).

#include <string>

#include "common/datumzeit.h"

namespace duzo::network {

// The report script's path on each web server's host.
inline constexpr const char* kAbbruchPfad = "/cgi-bin/kvckvt/kvckvtabbruch.exe";

class TSpielAbbruchUmgebung {
  public:
    virtual ~TSpielAbbruchUmgebung() = default;
    // Table positions 1..4 (1: this PC).
    virtual std::string PositionName(int position) = 0;
    virtual bool OnlineBeimStart(int position) = 0;
    virtual std::string SpielCode() = 0;
    virtual std::string DatenVerzeichnis() = 0;  // ends with "/"
    virtual common::TDateTime JetztUTC() = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerLoggen(const std::string& tag) = 0;
    // Form encoding of a value.
    virtual std::string Kodieren(const std::string& text) = 0;
    // Queues a report for server 1 or 2 at the path on that server's host.
    virtual void Nachposten(int server, const std::string& pfad, const std::string& body) = 0;
    virtual void NachpostenEintragLoeschen(const std::string& spielCode) = 0;
};

// The choices of the abort dialog: positions 1..4, or nobody.
constexpr int kNiemandNichtWerten = 5;
constexpr int kNiemandZuEnde = 6;

class TSpielAbbruch {
  public:
    explicit TSpielAbbruch(TSpielAbbruchUmgebung& umgebung) : U(umgebung) {}

    std::string AbbruchDurch, AbbruchGrund, AbbruchMeldung;
    std::string AbbruchStempel;
    bool Erlaubt = false;
    bool NochDa[5] = {true, true, false, false, false};
    bool Wartet[5] = {false, false, false, false, false};
    bool AbbruchGemeldet = false;
    bool Rang4AufhebenErlaubt = true;
    bool SpielVerlassenGedrueckt = false;

    // A new game: the per-game marks start again.
    void NeuesSpiel();
    // The monthly abort record: section = game code; "A" who, "E" allowed, "S" the four names.
    // False when the game code cannot name the file (its first six characters must be digits).
    bool AbbruchSpeichern(const std::string& spielCode, const std::string& durch, bool erlaubt,
                          const std::string namen[4]);
    // The online client's record: key, name, flag, four names.
    bool AbbruchSpeichernText(const std::string& text);
    // The abort record and the abort report to both servers.
    std::string AbbruchBerichten();
    // The user's opinion (a position 1..4 or one of the two "nobody" choices) to both servers;
    // false without a valid choice.
    bool UserMeinungMelden(int wahl);
    // The online client's report: a game code and the report's fields.
    void AbbruchMeldenText(const std::string& text);
    // A player of this name waits in the lobby again: his line is gone, the abort is allowed.
    void SpielerWartet(const std::string& name);

  private:
    TSpielAbbruchUmgebung& U;
};

}  // namespace duzo::network
