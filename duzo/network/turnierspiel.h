#pragma once
// Online tournament games of one player: the provisional rank 4 written at the eighth card of the
// first round, its removal when the game is aborted, the results of a finished game in the
// tournament file, to the other players and to the web server, and the text log of the games.

#include <cstdint>
#include <string>

#include "common/datumzeit.h"
#include "duzo/network/monatsbewertung.h"

namespace duzo::network {

enum TTurnierFileZustand { TFZleer, TFZgeloescht, TFZgeschrieben, TFZRang4Aufgehoben };

const char* TurnierFileZustandName(TTurnierFileZustand z);

// What a tournament game needs of the program; positions are table positions 1..4 (1: this PC).
class TOnlineTurnierUmgebung {
  public:
    virtual ~TOnlineTurnierUmgebung() = default;
    virtual bool IstOnlineVerbunden() = 0;
    virtual bool IstServer() = 0;
    virtual bool IstPositionVerbunden(int position) = 0;
    virtual std::string PositionName(int position) = 0;
    virtual std::string SpielCode() = 0;
    virtual void SpielCodeSetzen(const std::string& code) = 0;
    // Ends with "/".
    virtual std::string DatenVerzeichnis() = 0;
    virtual common::TDateTime JetztUTC() = 0;
    virtual common::TDateTime JetztLokal() = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerLoggen(const std::string& tag) = 0;
    virtual void SendeAnOnlineClient(int befehl, const std::string& text) = 0;
    virtual void AblaufcodeSchreiben(const std::string& zeile) = 0;
    // The result report to the web servers' queue.
    virtual void MeldeResultatBeimServer(const std::int32_t punkte[4], const std::int32_t raenge[4]) = 0;
    // Table-link message 175 (this seat wrote its result) and 185 "VOV" + text to the others.
    virtual void SendeTurnierResultatGeschrieben() = 0;
    virtual void ResultatAnAndereSenden(const std::string& text) = 0;
    virtual void InfoBox(const std::string& text) = 0;
    // The line of a position: its status (VStatus) and when it closed or broke (0: connected);
    // false when the position has no link seat.
    virtual bool LeitungZustand(int position, int& status, common::TDateTime& schliessZeit) = 0;
    virtual std::string StatusName(int status) = 0;
    virtual std::string SpielName() = 0;
    virtual std::string ProduktName() = 0;
    // The player's name at the online service, and the share of games he ends (per mille).
    virtual std::string OnlineName() = 0;
    virtual int Beendigungsquote() = 0;
    // The month is evaluated (its sheet written to `blattDatei`): the sums go to the web server's
    // queue, a good month is noted, the sheet may open.
    // `spielZeile`: the game's code, names, points and ranks, already scrambled for the post.
    virtual void BewertungFertig(int typ, const TMonatsBewertung& bewertung, const std::string& blattDatei,
                                 const std::string& spielZeile) = 0;
};

class TOnlineTurnier {
  public:
    explicit TOnlineTurnier(TOnlineTurnierUmgebung& umgebung) : U(umgebung) {}

    // Set by the online client's commands: -1 a game just for fun.
    int TurnierSpielNummer = -1;
    // The PC has lost its internet connection (the online client's word "1").
    bool InternetAusgefallen = false;

    TTurnierFileZustand TurnierFileZustand = TFZleer;
    int Rang4Anzahl = 0;
    bool OnlineBeimStart[5] = {false, false, false, false, false};
    int TurnierNummerBeimStart = 0;
    int Rang4Typ = -1;
    bool ResultatGeschrieben = false;
    // A seat of the table link reported its result written (message 175).
    bool TurnierResultatGeschrieben[5] = {false, false, false, false, false};

    // A new game: the state, the counters and the flags start again.
    void NeuesSpiel();
    // After every card of the round.
    void TurnierRang4Merken(int runde, int kartenGespielt);
    void SchreibRang4(int typ);
    void Rang4Aufheben(const std::string& name, bool fertig);
    // The online client clears the player's provisional records of this month that were started
    // more than a day before `tag` (a day number).
    void Rang4Nullen(double tag, const std::string& name);
    void SchreibeTurnierResultat(const std::int32_t punkte[4], const std::int32_t raenge[4]);
    // The result text of another player (message 185 "VOV" + text): type, four names, four online
    // flags, four ranks, four points, the game code.
    void ResultatVonAnderemUebernehmen(const std::string& text);
    // The decision on an aborted tournament game: whose provisional rank 4 goes. `grund` 2: this
    // PC leaves. Returns the report (empty when nothing was decided).
    std::string Rang4Entscheid(int grund);
    // Status values of the lines (as the table link numbers them).
    int StatusGeschlossen = 3, StatusNetzStoerung = 4;

    // The tournament file of a game type for the running game, below the data folder.
    std::string TurnierDatei(int typ);
    std::string ProtokollDatei(int typ);

  private:
    // The month's evaluation after a result was written.
    void MonatsAuswertung(int typ, const std::int32_t punkte[4], const std::int32_t raenge[4]);
    void TurnierProtokollStart(int typ);
    void TurnierProtokollEnde(int typ, const std::int32_t punkte[4], const std::int32_t raenge[4]);
    void ProtokollZeilen(int typ, const std::string& zeilen);
    std::string AmTisch();
    template <class Zeile>
    void RangVierFuerAndere(int position, Zeile& zeile);

    TOnlineTurnierUmgebung& U;
    bool FProtokollGestartet = false, FProtokollBeendet = false;
    bool FSchreibtResultat = false;
};

}  // namespace duzo::network
