#pragma once
// The program's table link and link to the online client. The table link runs on the platform's
// sockets (TTischNetz), the local link to the online client is the program's TOnlineVerbindung;
// the networked game on top of them is not built yet: each of its steps is one line here that
// names the part owning it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duzo/network/onlinelink.h"
#include "duzo/shell/tischnetz.h"
#include "duzo/shell/tischnetzdienste.h"

namespace duzo::shell {

class TTavolinaForm;
class TVerbindung;

class TProgrammNetzDienste : public TTischNetzDienste {
  public:
    TProgrammNetzDienste(TTavolinaForm& form, network::TOnlineVerbindung& online)
        : Online(online), F(form), FTischNetz(std::make_unique<TTischNetz>(form, *this)) {}
    ~TProgrammNetzDienste() override;
    network::TOnlineVerbindung& Online;

    // The connection wizard while a table is linked; null otherwise.
    TVerbindung* Assistent() { return FAssistent; }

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
    std::string NetzSitzName(int position) override;
    void InternetAbbruch(int grund) override;
    bool TischLinkBefehl(int befehl, const std::vector<std::string>& felder,
                         const std::string& text) override;

    // ---------------------------------------------------------------- networked game
    network::TNetzSpiel& NetzSpiel() { return FTischNetz->Spiel(); }
    void ServerWaehltSpiel(int nummer) override;
    void SendeNetzSpielNummer(int nummer) override { NetzSpiel().SendeNetzSpielNummer(nummer); }
    // The seconds field of the UTC time picks the row of the draw; the organiser may change the
    // order in "Wer sitzt wo?".
    void SitzordnungFestlegen(bool gleichErlaubt) override;
    // A client's start of a new game also tells the link protocol it speaks.
    void SendeSpielGestartet() override;
    void SendeSpielerName(const std::string& name) override;
    void SendeTrumpfAnsage(int position, int trumpf) override;
    int RundenMeldungVonSitz(int sitz) override;
    int FremdeKarte(const TSpielSituation& spiel) override;
    void SendeKarte(const TSpielSituation& spiel, int runde, int slot) override;
    void SendeVerteilung(const std::string& text, int runde) override {
        if (IstServer()) FTischNetz->Runden().DealDerRunde(runde);
        NetzSpiel().SendeVerteilung(text, runde);
    }
    std::string EmpfangeneVerteilung(int runde) override {
        return IstNetzSpiel() ? NetzSpiel().Verteilung(runde) : std::string();
    }
    // A client waiting for the round's deal asks the organiser for it again.
    void OnlineTimerPruefen(int runde) override {
        if (IstNetzSpiel()) NetzSpiel().SendeRundenAnfrage(runde);
    }
    // Round 1's first card: every connected seat has dealt this game's round, else "Warten auf …".
    bool AlleRundeGemeldet(TTisch& tisch) override;
    // Sticheln: every connected seat reported this round of this game.
    bool AlleRundeGleich(TTisch& tisch) override;
    bool AbbruchWennTischUnvollstaendig() override { return false; }  // networked game: a seat lost
    void SendeHandjassEntscheid(int runde, int position, bool spielt) override {
        NetzSpiel().SendeHandjassEntscheid(runde, position, spielt);
    }
    int HandjassEntscheidVon(int runde, int position) override {
        return NetzSpiel().HandjassEntscheid(runde, position);
    }
    int LinkSitzVonPosition(int position) override {
        return position >= 1 && position <= 4 ? TischLink().PositionSitz[position] : position;
    }
    int PositionVonLinkSitz(int sitz) override {
        return sitz >= 1 && sitz <= 4 ? TischLink().SitzPosition[sitz] : sitz;
    }
    // Online tournament games.
    void SchreibeTurnierResultat(const ProSitz<std::int32_t>& punkte,
                                 const ProSitz<std::int32_t>& raenge) override;
    void MeldeSpielBeimServerAn() override;
    void TurnierRang4Merken(int runde, int kartenGespielt) override;
    // The other kinds' decisions.
    void SendeDiffAnsage(int position, int ansage) override { NetzSpiel().SendeDiffAnsage(position, ansage); }
    void SendeCoiffeurTrumpf(int position, int trumpf, int zeile) override;
    void SendeDreiMalDrei(int runde, int drittel, int trumpf) override {
        NetzSpiel().SendeDreiMalDrei(runde, drittel, trumpf);
    }
    int DreiMalDreiVon(int runde, int drittel, int position) override {
        return NetzSpiel().DreiMalDrei(runde, drittel, position);
    }
    void SendeRiesenslalom(int runde, int start, int wechsel) override {
        NetzSpiel().SendeRiesenslalom(runde, start, wechsel);
    }
    bool RiesenslalomVon(int runde, int position, int& start, int& wechsel) override {
        return NetzSpiel().Riesenslalom(runde, position, start, wechsel);
    }
    void SendeGebot(int position, int gebot, int runde) override {
        NetzSpiel().SendeGebot(position, gebot, runde);
    }
    void SendeSticheAnsage(int position, int ansage) override {
        NetzSpiel().SendeSticheAnsage(position, ansage);
    }
    void SendeSticheTrumpf(int position, int trumpf) override {
        NetzSpiel().SendeTrumpfWahl(position, trumpf);
    }
    void SendeRundenStand(int runde) override { NetzSpiel().SendeRundenStand(runde); }
    void SendeWeisKartenWahl(const std::string& wort) override;
    void SendeWeisMacht(int runde, int sitz, int punkte) override {
        if (IstNetzSpiel() && sitz == 1) FTischNetz->Regeln().SendeWeisMacht(runde, sitz, punkte);
    }
    void SendeRegel(int meldung, const std::string& text) override {
        if (!FTischNetz->Optionen().SendeOption(meldung, text))
            FTischNetz->Regeln().SendeRegel(meldung, text);
    }
    std::string NetzWeisText(int position) override;
    void SendeSidiGebot(int runde, int nr, int sitz, const TSidiNetzGebot& gebot) override;
    std::optional<TSidiNetzGebot> SidiGebotVon(int runde, int nr, int sitz) override;
    void SendeSidiBietenOffen(int runde) override {
        if (IstNetzSpiel()) FTischNetz->Regeln().SendeSidiFensterOffen(runde);
    }
    bool SidiBietenOffen(int runde) override { return FTischNetz->Regeln().SidiBietenOffen(runde); }
    int SidiGebotNrBestaetigt(int runde) override { return FTischNetz->Regeln().SidiGebotNr(runde); }
    void SendeSidiKontrakt(int runde, const TSidiNetzKontrakt& kontrakt) override;
    std::optional<TSidiNetzKontrakt> SidiKontraktVon(int runde) override;
    void SidiNeuGebenStarten(int runde) override { FTischNetz->Regeln().SidiNeuGebenStarten(runde); }
    bool SidiNeuGeben(int runde) override { return FTischNetz->Regeln().SidiNeuGebenAnzeigen(runde); }
    void SendeSidiDoppeln(int runde, int sitz) override {
        if (IstNetzSpiel() && NetzSpiel().LokalePosition(sitz))
            FTischNetz->Regeln().SendeSidiDoppeln(runde, sitz);
    }
    void SendeZufallsStart(int farbe) override { FTischNetz->Runden().SendeZufallsStart(farbe); }
    int ZufallsTrumpfVon(int runde) override {
        return IstServer() ? -1 : FTischNetz->Runden().ZufallsTrumpf(runde);
    }
    void SendeDiffTrumpf(int sitz, int trumpf) override {
        if (IstNetzSpiel() && NetzSpiel().LokalePosition(sitz))
            FTischNetz->Runden().SendeDiffTrumpf(sitz, trumpf);
    }
    int DiffTrumpfVon(int runde, int sitz) override { return FTischNetz->Runden().DiffTrumpf(runde, sitz); }
    void SendeSpielUndRunde(int spielNummer, int runde) override {
        FTischNetz->Runden().SendeSpielUndRunde(spielNummer, runde);
    }
    void SendeKartenKontrolle(const std::string& zeile) override {
        FTischNetz->Runden().SendeKartenKontrolle(zeile);
    }
    bool FremdeWeisMarken(int runde, int sitz, std::vector<int>& karten) override {
        return IstNetzSpiel() && !NetzSpiel().LokalePosition(sitz) &&
               FTischNetz->Regeln().WeisMarken(runde, sitz, karten);
    }
    void InfoAnAlle(const std::string& text) override { FTischNetz->Seitenkanal().InfoAnAlle(text); }
    void BModeEreignisseAbarbeiten() override;
    void VerbindungsAssistentFreigeben() override;
    bool NetzSpielGestartet() override { return false; }  // networked game: a networked game runs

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
    }                                                 // online client: the competition's result
    int OnlineClientStatus() override { return -1; }  // online client: its state (command 237)
    void StarteTurnierSpiel() override { FTischNetz->Neuversuch().TurnierSpielStarten(false, false); }
    // Command 25: the table window starts the competition's next round.
    std::function<void(int)> WettbewerbRundeAn;
    void WettbewerbRundeStarten(int runde) override {
        if (WettbewerbRundeAn) WettbewerbRundeAn(runde);
    }
    void TechInfosSenden(int nummer, const std::string& weg) override;
    void OnlineServerMeldung(std::uint64_t art) override;
    void TurnierAbbrechen(const std::string&) override {}       // online client: leaves the server
    bool OnlineTurnierSpielLaeuft() override { return false; }  // online client: a tournament game runs
    // The online client asked the game to close with it (command 238).
    bool OnlineSchliesstDuzo() override;

  private:
    void TischAbbauen(int grund);
    TTavolinaForm& F;
    std::unique_ptr<TTischNetz> FTischNetz;
    TVerbindung* FAssistent = nullptr;
    // The organiser the online client named for this client (command 202).
    std::string FOrganisatorAdresse, FOrganisatorPort;
};

}  // namespace duzo::shell
