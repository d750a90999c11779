#pragma once
// The program's table link and link to the online client. The table link is not built yet: the
// program plays at an offline table, and every step of it is one line here that names the link
// owning it. The local link to the online client is the program's TOnlineVerbindung.

#include <cstdint>
#include <string>

#include "duzo/network/onlinelink.h"
#include "duzo/shell/tischnetzdienste.h"

namespace duzo::shell {

class TProgrammNetzDienste : public TTischNetzDienste {
  public:
    explicit TProgrammNetzDienste(network::TOnlineVerbindung& online) : Online(online) {}
    network::TOnlineVerbindung& Online;

    // ---------------------------------------------------------------- table network
    bool IstNetzSpiel() override { return false; }                    // table network: a networked table
    bool IstServer() override { return false; }                       // table network: this program organises
    bool IstPositionVerbunden(int) override { return false; }         // table network: a seat linked
    void SendeTrumpfAnsage(int, int) override {}                      // table network: sends the trump
    int RundenMeldungVonSitz(int) override { return leer; }           // table network: a seat's report
    int FremdeKarte(const TSpielSituation&) override { return 0; }    // table network: a remote card
    void OnlineTimerPruefen(int) override {}                          // table network: asks for a round again
    bool AlleRundeGemeldet(TTisch&) override { return true; }         // table network: every seat reported
    bool AlleRundeGleich(TTisch&) override { return true; }           // table network: all in one round
    bool AbbruchWennTischUnvollstaendig() override { return false; }  // table network: a seat lost
    void SchreibeTurnierResultat(const ProSitz<std::int32_t>&, const ProSitz<std::int32_t>&) override {
    }  // table network: the tournament result of a networked game
    void SendeHandjassEntscheid(int, int, bool) override {}        // table network: a Handjass decision
    void SendeWeisKartenWahl(const std::string&) override {}       // table network: sends "MWK"
    void InfoAnAlle(const std::string&) override {}                // table network: a line to every table
    void InternetAbbruch(int) override {}                          // table network: the table aborts
    void VerbindungZuruecksetzen(const std::string&) override {}   // table network: the link reset
    void JetztVerbindungResetten() override {}                     // table network: the link reset now
    void SendeNachforderung(std::int64_t) override {}              // table network: asks for a packet
    void SendeQuittung(int, std::int64_t, bool) override {}        // table network: acknowledges a packet
    void PaketEmpfangen(int, int) override {}                      // table network: a packet arrived
    void BModeEreignisseAbarbeiten() override {}                   // table network: the B-mode events
    void JetztVerbinden(int, int, int) override {}                 // table network: the connection steps
    void AlleVerbundenPruefen(bool) override {}                    // table network: every seat connected
    void VerbindungsAssistentFreigeben() override {}               // table network: the connection wizard
    std::string LinkSitzName(int) override { return {}; }          // table network: a link seat's name
    bool NetzSpielGestartet() override { return false; }           // table network: a networked game runs
    std::string StatusblattVerbindungen() override { return {}; }  // table network: its status sheet lines

    // ---------------------------------------------------------------- online client
    bool IstOnlineVerbunden() override { return Online.IstOnlineVerbunden(); }
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override {
        return Online.SendeAnOnlineClient(befehl, text, erzwungen);
    }
    void InfoKanalSenden(const std::string& text, int quelle) override {
        Online.InfoKanalSenden(text, quelle);
    }
    void OnlineSocketVerbinden() override { Online.OnlineSocketVerbinden(); }
    void OnlineSocketSchliessen() override { Online.OnlineSocketSchliessen(); }
    void OnlineFensterSuchen() override { Online.OnlineFensterSuchen(); }
    void OnlineClientStarten() override { Online.OnlineClientStarten(); }
    void OnlineBefehlAbarbeiten(std::int64_t quelle) override { Online.OnlineBefehlAbarbeiten(quelle); }
    bool TurnierServerModus() override { return false; }  // online client: the tournament server
    void WettbewerbsResultatMelden(std::int32_t, std::int32_t, const std::string&) override {
    }                                                           // online client: the competition's result
    int OnlineClientStatus() override { return -1; }            // online client: its state (command 237)
    void StarteTurnierSpiel() override {}                       // online client: a tournament game starts
    void WettbewerbRundeStarten(int) override {}                // online client: a competition round
    void TechInfosSenden(int, const std::string&) override {}   // online client: the technical info
    void OnlineServerMeldung(std::uint64_t) override {}         // online client: a server's message
    void TurnierAbbrechen(const std::string&) override {}       // online client: leaves the server
    bool OnlineTurnierSpielLaeuft() override { return false; }  // online client: a tournament game runs
    bool OnlineSchliesstDuzo() override { return false; }       // online client: closes with it
};

}  // namespace duzo::shell
