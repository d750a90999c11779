#pragma once
// The exclusion vote: a player who stops playing can be voted off the table. Each seat's vote is
// recorded once and sent to all (message 184: voter seat digit + excluded seat digit); the
// organiser counts, and when every other player at the table agrees it has the online client
// remove the player. A vote counts only for the seat whose line brought it.

#include <string>

namespace duzo::network {

class TAusschlussUmgebung {
  public:
    virtual ~TAusschlussUmgebung() = default;
    virtual int EigenerSitz() = 0;
    virtual bool IstServer() = 0;
    // The table position of a link seat (0: none) and the link seat of a position.
    virtual int SitzPosition(int sitz) = 0;
    virtual int PositionSitz(int position) = 0;
    virtual bool IstPositionVerbunden(int position) = 0;
    virtual bool BeimStartVerbunden(int sitz) = 0;
    virtual std::string SitzName(int sitz) = 0;
    virtual std::string PositionName(int position) = 0;
    virtual void StimmeSenden(const std::string& arg) = 0;  // message 184 to all
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void SendeAnOnlineClient(int befehl, const std::string& text) = 0;
    virtual void ChatZeileAnzeigen(const std::string& text) = 0;
    virtual void InfoAnAlle(const std::string& text) = 0;
    // The vote window about that seat (its name); false when one is open already.
    virtual bool FrageZeigen(int sitz, const std::string& name) = 0;
};

class TAusschlussAbstimmung {
  public:
    explicit TAusschlussAbstimmung(TAusschlussUmgebung& umgebung) : U(umgebung) {}

    // [excluded seat][voter seat]
    bool Stimmen[5][5] = {};

    // A new connection: no votes.
    void Zuruecksetzen();
    // The own vote against a seat (menu and vote window).
    void AusschlussStimmeSenden(int sitz);
    // Message 184 from seat `absender` (the seat of the line it came in on).
    void AusschlussStimmeVerarbeiten(const std::string& arg, int absender);
    // Organiser: true when the exclusion was decided.
    bool AusschlussPruefen(int sitz);

  private:
    TAusschlussUmgebung& U;
};

}  // namespace duzo::network
