#pragma once
// A tournament game the online client starts on this program, and the organiser's second start
// attempt when the clients did not all start it within 15 seconds: the streams are cleared ("ENS",
// answered by "EOK"), a countdown of five seconds runs, and the game starts again.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/network/tischpaket.h"
#include "platform/timer.h"

namespace duzo::shell {

class TTavolinaForm;
class TTischNetz;

// The menu's table game number of a tournament game number (the numbers only the online client
// gives start the same kinds); 0 when none starts.
int TurnierSpielMenuNummer(int turnierNummer);

class TStartNeuversuch {
  public:
    TStartNeuversuch(TTavolinaForm& form, TTischNetz& netz);
    TStartNeuversuch(const TStartNeuversuch&) = delete;
    TStartNeuversuch& operator=(const TStartNeuversuch&) = delete;

    // Starts the game of the table's tournament game number; a restart does not watch the start again.
    void TurnierSpielStarten(bool neustart, bool testSpiel);
    // The words of the second start attempt (message 185): true when it was one of them.
    bool WortEmpfangen(const network::NEWmeldtype& m);

    platform::Timer StartProblemTimer{15000};
    platform::Timer NeuStartTimer{1000};
    std::uint32_t StartProblemZeit = 0;
    bool RestartLaeuft = false;
    int NeustartZaehler = 0;
    std::array<bool, 5> EOKErhalten{};

    void StartProblemTimerTick();
    void NeuStartTimerTick();

  private:
    void StartProblemUeberwachen();
    void StartNeuVersuchen();
    void EOKPruefen(int sitz);
    void BefehleWiederAnnehmen();
    void DatenStromDatenInit();
    // The status box here and the status line of the other players.
    void StatusAnAlle(const std::string& text);
    bool RestartErlaubt() const;
    bool AlleGestartet() const;

    TTavolinaForm& F;
    TTischNetz& N;
};

}  // namespace duzo::shell
