#pragma once
// The abort of a networked tournament game: who aborted, whether it was allowed, the abort record
// kept per month in the data folder, and the two reports to the web servers (the abort and the
// user's opinion on who caused it).

#include <cstdint>
#include <string>

#include "common/datumzeit.h"

namespace duzo::network {

// The report script's path on each web server's host.
inline constexpr const char* kAbbruchPfad = "/cgi-bin/kvckvt/kvckvtabbruch.exe";

// The table as the abort check sees it when the player asks to leave; positions 1..4 (1: this PC).
struct TAbbruchLage {
    bool TurnierSpiel = false;  // started with a tournament game number
    // The game's start reached both web servers; per server [1], [2] the codes last confirmed
    // for the start and for the result.
    bool StartBeideGemeldet = false;
    std::string StartCode[3], ResultatCode[3];
    bool InternetAusgefallen = false;
    double SekundenSeitAusfall = 0;
    double SekundenSeitRueckkehr = 86400;  // a day or more when it never went down
    int OrganisatorPosition = 1;
    bool Verbunden[5] = {false, true, false, false, false};  // the position's seat is connected
    std::uint32_t Ping[5][5] = {};                           // ms from one position to another, 0 unknown
    common::TDateTime GeschlossenUm[5] = {};                 // when the position's line closed, 0 open
    common::TDateTime Jetzt = 0;
};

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
    // A question to the user (Yes/No) and a note (OK).
    virtual bool Frage(const std::string& text) = 0;
    virtual void Hinweis(const std::string& text) = 0;
    // Why leaving was refused: into the own chat and to the other players.
    virtual void GrundVerbreiten(const std::string& text) = 0;
    // Reports the abort and ends the table.
    virtual void SpielabbruchMelden() = 0;
    // The check's round: the pings of the table (a line still waiting for its answer counts
    // with its waiting time), the organiser's ping values for a client, and the question who of
    // the start is still here. The lines of the situation are read again after it.
    virtual void PruefRundeStarten(TAbbruchLage& lage) = 0;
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
    // The check when the player asks to leave a tournament game: decides whether leaving is
    // allowed and who caused it, reports a silent abort, and asks again from the third try of
    // the same game. True when the dialog is to be shown (wanted, the own internet up and the
    // abort not reported).
    bool AbbruchPruefen(TAbbruchLage lage, bool dialogZeigen);

    // The trouble clock and the check count, kept per game.
    common::TDateTime StoerungSeit = 0;
    std::string StoerungSpielCode, PruefSpielCode;
    int PruefZaehler = 0;
    // The trouble clock runs for the game of that code.
    bool StoerungLaeuft(const std::string& code) const {
        return StoerungSpielCode == code && StoerungSeit > 0;
    }

  private:
    void Melden();
    // The own internet is down: true when the player leaves anyway (asked from 90 seconds on).
    bool NetzstoerungPruefen(const TAbbruchLage& lage);
    // The lines of the table and who left decide.
    void LeitungenPruefen(const TAbbruchLage& lage, const std::string& code);

    TSpielAbbruchUmgebung& U;
};

}  // namespace duzo::network
