#pragma once
// Sidi Barrani's bidding and scoring: the bids of a round, the organiser's evaluation of each bid
// (offline the table is its own organiser), the contract's points and the round's results. Plain
// values: the table's flow, the bidding window, the computer's bidding and the table link work on
// them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/kartennamen.h"
#include "duzo/engine/matchresultat.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// The actions a bid's trump field may hold besides the trump modes 0..5 and 18 (Slalom).
inline constexpr byte SidiSchieben = 8;
inline constexpr byte SidiDoppeln = 9;  // also: no bid yet, and a contract not yet fixed
inline constexpr std::int32_t SidiMatch = 257;

// One bid, or a contract.
struct TSidiGebot {
    std::int32_t Sitz = -1;
    std::int32_t Punkte = -1;  // 50..150 in tens, 257; 0 for a pass or a double
    byte Trumpf = SidiDoppeln;
    byte Gedoppelt = 0;
    byte Misere = 0;
    std::int32_t GebotNr = -1;
};

// One accepted bid of the round, in the order made.
struct TSidiGebotsEintrag {
    std::int32_t Sitz = 0;
    TSidiGebot Gebot;
};

// A trump mode a bid may name (the four suits, obenabe, undenufe, Slalom).
constexpr bool IstSidiTrumpf(int trumpf) {
    return (trumpf >= 0 && trumpf <= 5) || trumpf == Slalom;
}
// The points a bid may name.
constexpr bool IstSidiPunktzahl(std::int32_t p) {
    return p == SidiMatch || (p >= 50 && p <= 150 && p % 10 == 0);
}
// Team 1 is seats 1 and 3, team 2 seats 2 and 4.
constexpr int SidiTeam(int sitz) {
    return sitz % 2 == 0 ? 2 : 1;
}

// The bidding of one round.
struct TSidiBietRunde {
    ProSitz<TSidiGebot> Gebote{};  // each seat's latest bid
    TSidiGebot Kontrakt{};         // Trumpf 9 while the bidding runs
    std::vector<TSidiGebotsEintrag> Liste;
    bool KontraktFest() const { return Kontrakt.Trumpf != SidiDoppeln; }
};

// What an evaluated bid did.
enum class TSidiAuswertung {
    Abgelehnt,  // not this seat's turn, not a bid the rules allow, or the contract stands already
    Weiter,     // recorded; the next seat bids
    Kontrakt,   // the contract stands
    NeuGeben,   // all four passed: the cards are dealt again
};

// The bids of the round being played and of the one being prepared, kept by round parity so
// that they never mix.
class TSidiAuktion {
  public:
    TSidiBietRunde& Der(std::int32_t runde) { return runden_[Paritaet(runde)]; }
    const TSidiBietRunde& Der(std::int32_t runde) const { return runden_[Paritaet(runde)]; }
    // Bids made in the running bidding; the seat to bid is the dealer's next + that many.
    std::int32_t GebotNr = 0;
    // The seat that doubled the contract, -1 none.
    std::int32_t Doppler = -1;

    // A new bidding round: slots, contract and list of that parity reset.
    void Zuruecksetzen(std::int32_t runde);
    void AllesLeeren();
    // The seat to bid: dealer + GebotNr + 1, wrapped.
    int SitzAmGebot(int geber) const;
    // The highest bid number among the four slots, 0 when none.
    std::int32_t HoechstesGebot(std::int32_t runde) const;
    // The highest real bid (most points, the earlier seat on equal ones); Sitz -1 when none.
    TSidiGebot Hoechstgebot(std::int32_t runde) const;
    // A double by `sitz` would stand now: an opponent of the highest bidder, contract open.
    bool DoppelnErlaubt(std::int32_t runde, int sitz) const;

    // The organiser's evaluation of a bid of `sitz` (offline and at a networked table alike). A
    // pass or a real bid is taken only from the seat to bid, a real bid only above the highest
    // and with points the rules allow, a double only from an opponent of the highest bidder while
    // the contract is open. What is refused changes nothing.
    TSidiAuswertung Auswerten(std::int32_t runde, int geber, int sitz, TSidiGebot gebot);

  private:
    static int Paritaet(std::int32_t runde) { return ((runde % 2) + 2) % 2; }
    TSidiBietRunde runden_[2];
};

// The bonus of a contract: its points (a match: 157 made, 257 failed), doubled twice as much.
std::int32_t SidiBonus(std::int32_t punkte, bool gedoppelt, bool gemacht);

// The end rule of the tournament kind: a round divisible by 3 and a team at 1000 or more.
bool IstSidiTurnierEnde(std::int32_t team1, std::int32_t team2, std::int32_t runde);

// The seconds the human has for a bid offline: [Allgemein] SidiZeitLimite switches the limit on,
// SidiZeitLimiteZeit holds 10..30 seconds (20 when missing or outside); 0 without a limit.
std::int32_t SidiZeitLimiteLesen(bool an, const std::optional<std::string>& sekunden);

// The rule settings of a game.
struct TSidiRegeln {
    byte SidiArt = 2;               // 1 without Misère, 2 with, 3 tournament
    bool Schlussregel = false;      // a failed declarer still ahead at 1500 loses his bonus lead
    bool BonusSchlussregel = true;  // the game ends only for the team that took this round's bonus
};

// What a round gives both teams under a contract (team totals before the round; the round points
// of each team): the gains of team 1 and team 2, the closing rule applied.
struct TSidiGewinn {
    std::int32_t Team1 = 0, Team2 = 0;
};
TSidiGewinn SidiPunkteNachKontrakt(const TSidiGebot& kontrakt, int declarerTeam, std::int32_t runde1,
                                   std::int32_t runde2, std::int32_t stand1, std::int32_t stand2,
                                   const TSidiRegeln& regeln);

// The evaluation of a played round.
struct TSidiRundenErgebnis {
    TRundenWertung Wertung;     // totals, texts, status line, match end
    std::string Resultatzeile;  // for the month's result file
    std::string ChatZeile;      // the bonus closing rule kept the game going
    bool Gemacht = false;
    bool SchlussregelGriff = false;
    // The statistics record: gains of both teams, contract points, declarer's team, winner, doubled.
    std::int32_t Gewinn1 = 0, Gewinn2 = 0, BonusTeam = 0;
};
// `stand` holds the totals before the round, `punkte` each seat's round points.
TSidiRundenErgebnis SidiRundeWerten(const TSidiGebot& kontrakt, const TWerte& stand, const TWerte& punkte,
                                    std::int32_t runde, const TNamen& namen, const TSidiRegeln& regeln);

// The status-box text of the contract: "Anna + Carl: 110 Misère x2 ( gedoppelt von Beat )".
std::string SidiKontraktText(const TSidiGebot& kontrakt, const TNamen& namen, std::int32_t doppler);
// A bid as the bidding window names it, the suits in the words of a card set: "Herz 80",
// "obenabe M 70", "schiebt", "doppelt".
std::string SidiGebotText(const TSidiGebot& gebot, const TKartenNamen& namen);

}  // namespace duzo
