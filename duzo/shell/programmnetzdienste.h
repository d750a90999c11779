#pragma once
// The program's table link and link to the online client. The table link runs on the platform's
// sockets (TTischNetz); the networked game on top of it and the link to the online client are
// not built yet: each of their steps is one line here that names the part owning it.

#include <cstdint>
#include <memory>
#include <string>

#include "duzo/shell/tischnetz.h"
#include "duzo/shell/tischnetzdienste.h"

namespace duzo::shell {

class TTavolinaForm;

class TProgrammNetzDienste : public TTischNetzDienste {
  public:
    explicit TProgrammNetzDienste(TTavolinaForm& form)
        : FTischNetz(std::make_unique<TTischNetz>(form, *this)) {}

    // The table link and its program services; the online client's commands and the connection
    // wizard reach the set-up through it.
    TTischNetz& TischNetz() { return *FTischNetz; }
    network::TTcp& TischLink() { return FTischNetz->Tcp(); }

    // ---------------------------------------------------------------- table link
    bool IstNetzSpiel() override { return TischLink().IstNetzSpiel(); }
    bool IstServer() override { return TischLink().IstServer(); }
    bool IstPositionVerbunden(int position) override { return TischLink().IstPositionVerbunden(position); }
    void VerbindungZuruecksetzen(const std::string& grund) override {
        TischLink().VerbindungZuruecksetzen(grund);
    }
    void JetztVerbindungResetten() override { TischLink().JetztVerbindungResetten(); }
    void SendeNachforderung(std::int64_t gepackt) override { TischLink().SendeNachforderung(gepackt); }
    void SendeQuittung(int leitung, std::int64_t nummer, bool erzwungen) override {
        TischLink().SendeQuittung(leitung, static_cast<std::uint32_t>(nummer), erzwungen);
    }
    void PaketEmpfangen(int leitung, int quelle) override { TischLink().PaketEmpfangen(leitung, {}, quelle); }
    void JetztVerbinden(int schritt, int zeigen, int vserver) override;
    void AlleVerbundenPruefen(bool uebernehmen) override { TischLink().AlleVerbundenPruefen(uebernehmen); }
    std::string LinkSitzName(int sitz) override {
        return sitz >= 1 && sitz <= 4 ? TischLink().SitzNamen[sitz] : std::string();
    }
    std::string StatusblattVerbindungen() override;
    void InternetAbbruch(int grund) override;

    // ---------------------------------------------------------------- networked game
    void SendeTrumpfAnsage(int, int) override {}                    // networked game: sends the trump
    int RundenMeldungVonSitz(int) override { return leer; }         // networked game: a seat's report
    int FremdeKarte(const TSpielSituation&) override { return 0; }  // networked game: a remote card
    void OnlineTimerPruefen(int) override {}                        // networked game: asks for a round again
    bool AlleRundeGemeldet(TTisch&) override { return true; }       // networked game: every seat reported
    bool AlleRundeGleich(TTisch&) override { return true; }         // networked game: all in one round
    bool AbbruchWennTischUnvollstaendig() override { return false; }  // networked game: a seat lost
    void SchreibeTurnierResultat(const ProSitz<std::int32_t>&, const ProSitz<std::int32_t>&) override {
    }  // networked game: the tournament result of a networked game
    void SendeHandjassEntscheid(int, int, bool) override {}   // networked game: a Handjass decision
    void SendeWeisKartenWahl(const std::string&) override {}  // networked game: sends "MWK"
    void InfoAnAlle(const std::string&) override {}           // side channel: a line to every table
    void BModeEreignisseAbarbeiten() override {}              // networked game: the B-mode events
    void VerbindungsAssistentFreigeben() override {}          // connection wizard: freed
    bool NetzSpielGestartet() override { return false; }      // networked game: a networked game runs

    // ---------------------------------------------------------------- online client
    bool IstOnlineVerbunden() override { return false; }  // online client: the local link
    bool SendeAnOnlineClient(int, const std::string&, bool) override { return false; }  // online client
    void InfoKanalSenden(const std::string&, int) override {}  // online client: the info channel
    bool TurnierServerModus() override { return false; }       // online client: the tournament server
    void WettbewerbsResultatMelden(std::int32_t, std::int32_t, const std::string&) override {
    }                                                           // online client: the competition's result
    int OnlineClientStatus() override { return -1; }            // online client: its state (command 237)
    void OnlineSocketVerbinden() override {}                    // online client: connects the local socket
    void OnlineSocketSchliessen() override {}                   // online client: closes the local socket
    void OnlineFensterSuchen() override {}                      // online client: finds its window
    void OnlineClientStarten() override {}                      // online client: starts it
    void StarteTurnierSpiel() override {}                       // online client: a tournament game starts
    void WettbewerbRundeStarten(int) override {}                // online client: a competition round
    void TechInfosSenden(int, const std::string&) override {}   // online client: the technical info
    void OnlineServerMeldung(std::uint64_t) override {}         // online client: a server's message
    void TurnierAbbrechen(const std::string&) override {}       // online client: leaves the server
    bool OnlineTurnierSpielLaeuft() override { return false; }  // online client: a tournament game runs
    bool OnlineSchliesstDuzo() override { return false; }       // online client: closes with it

  private:
    std::unique_ptr<TTischNetz> FTischNetz;
};

}  // namespace duzo::shell
