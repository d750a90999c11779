#pragma once
// The program's table link: the link on the platform's sockets, its timers on the program's
// clock, and the program's services it reaches (settings, logs, the main window's messages, the
// table's status box and picture, the online client); and the networked game on top of it, which
// reaches the table and the table window.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duzo/network/netzoptionen.h"
#include "duzo/network/netzregeln.h"
#include "duzo/network/netzrunden.h"
#include "duzo/network/netzsitze.h"
#include "duzo/network/netzspiel.h"
#include "duzo/network/seitenkanal.h"
#include "duzo/network/tcp.h"
#include "duzo/network/tischtexte.h"
#include "duzo/shell/startneuversuch.h"
#include "platform/timer.h"

namespace duzo::table {
struct TSpielOptionen;
struct TSitzDaten;
}  // namespace duzo::table

namespace duzo::shell {

class TTavolinaForm;
class TTischNetzDienste;

class TTischNetz final : public network::TTcpUmgebung,
                         public network::TNetzSpielUmgebung,
                         public network::TNetzLadenUmgebung,
                         public network::TNetzRegelnUmgebung,
                         public network::TNetzOptionenUmgebung,
                         public network::TNetzSitzeUmgebung,
                         public network::TNetzRundenUmgebung {
  public:
    TTischNetz(TTavolinaForm& form, TTischNetzDienste& netz);
    ~TTischNetz() override;
    TTischNetz(const TTischNetz&) = delete;
    TTischNetz& operator=(const TTischNetz&) = delete;

    network::TTcp& Tcp() { return *FTcp; }
    network::TNetzSpiel& Spiel() { return *FSpiel; }
    network::TNetzRegeln& Regeln() { return *FRegeln; }
    network::TNetzOptionen& Optionen() { return *FOptionen; }
    network::TNetzSitze& Sitze() { return *FSitze; }
    network::TNetzRunden& Runden() { return *FRunden; }
    // The table window's start options, where the organiser's rules received are kept, and its
    // view of the seats' names and versions.
    table::TSpielOptionen* SpielOptionen = nullptr;
    table::TSitzDaten* SitzDaten = nullptr;
    // The side channel through the online clients.
    network::TSeitenkanal& Seitenkanal() { return *FSeitenkanal; }
    // Chat texts, relayed texts and fast copies between the players.
    network::TTischTexte& Texte() { return *FTexte; }
    // A tournament game started by the online client, and the organiser's second start attempt.
    TStartNeuversuch& Neuversuch() { return *FNeuversuch; }
    // Runs the link's timers while a table is linked.
    platform::Timer Takt{250};
    // The connection wizard comes up for a new table; networked play ends.
    void Bereitmachen();
    void Beenden();
    // The own seat's link values stored and sent to the table; the relay table's organiser tells
    // the online client it has them.
    void TcpVarsSetzen();
    // The online name the online client gave (commands 200 and 202); empty: none.
    std::string OnlineNameWert;
    // The connection display beside the seats as last drawn, by table position (0 none, 1 a
    // computer, 2 the organiser's).
    std::array<int, 5> Symbole{};
    // The last messages handed to the networked game ("V:M:ARG"), newest last.
    std::deque<std::string> Zugestellt;

    std::uint32_t TickZahl() override;
    common::TDateTime JetztUTC() override;
    void BefehlPosten(int code, std::int64_t argument) override;
    void FensterMeldungPosten(std::uint32_t meldung, std::int64_t wParam) override;
    void InfoKanalSenden(const std::string& text, int quelle) override;
    void InfoPufferAnfuegen(const std::string& text) override;
    void FehlerLoggen(const std::string& text) override;
    bool IstOnlineVerbunden() override;
    void SendeAnOnlineClient(int befehl, const std::string& text) override;
    int OnlineClientStatus() override;
    void SendeMeldungViaOnline(const std::string& name, const std::string& text) override;
    void VServerNeustartAnfragen(const std::string& grund) override;
    void NetzMeldung(const network::NEWmeldtype& meldung, int leitung, bool steuer) override;
    void ChatZeileAnzeigen(const std::string& text) override;
    void ChatAnAlleSenden(const std::string& text) override;
    void InfoAnAlle(const std::string& text) override;
    void StatusBox(const std::string& text) override;
    void VerbindungsBildZeichnen(int aufrufer) override;
    void VerbindungsStatusZeigen() override;
    void WeitereSpieleMenuSetzen(bool netz) override;
    void VerbindungFertig() override;
    bool ProgrammSchliesst() override;
    bool TischRuht() override;
    void Rang4Entscheid(int art) override;
    void Rang4Aufheben() override;
    std::string Einstellung(const std::string& abschnitt, const std::string& schluessel,
                            const std::string& vorgabe) override;
    void EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                              const std::string& wert) override;
    std::vector<std::string> LokaleAdressen() override;
    int FreierSpeicherProzent() override;
    std::string SpielerName(int position) override;
    std::string OnlineName() override;
    std::string ProduktName() override;
    void FehlerBox(const std::string& text) override;
    void ServerBitteResette(int grund) override;
    void JetztVielleichtUpdaten() override;

    // The networked game's services.
    int NetzSpielNummer() override;
    int Runde() override;
    void NetzSpielNummerSetzen(int nummer) override;
    void TurnierSpielNummerSetzen(int nummer) override;
    void SpielCodeSetzen(const std::string& code) override;
    std::string AblaufSpielCode() override;
    void VarianteStarten(int nummer) override;
    void TrumpfAnsageMerken(int position, int trumpf, int wert, int kennung) override;
    void NamenEingabeZeigen() override;
    void BrettspielNetzStarten() override;
    std::string PositionsName(int position) override;
    int Modus() override;
    void DiffAnsageUebernehmen(int position, int ansage) override;
    void AlleAngesagt(bool ganzOffen, bool bonusregel) override;
    int ComputerDiffAnsage(int position) override;
    void DiffAblaufcode(int position, int ansage) override;
    bool DiffGanzOffen() override;
    bool DiffBonusregel() override;
    void StichelnGebot(int position, int paritaet, int gebot) override;
    void SticheAnsageUebernehmen(int position, int ansage) override;
    void SticheTrumpfUebernehmen(int position, int trumpf) override;
    int AmZug() override;
    // The organiser's rules, the seats' Weis and the Sidi Barrani time limit.
    void RegelSchreiben(const std::string& abschnitt, const std::string& schluessel,
                        const std::string& wert) override;
    void PersSchieberPaar(const std::string& schluessel, const std::string& wert) override;
    bool SidiZeitLimiteSetzen(int absender, int organisator, int sekunden) override;
    void WeisMachtEmpfangen(int position, int punkte, int runde) override;
    int DealRunde() override;
    void WeisKartenEmpfangen(int position) override;
    bool SidiDoppelnEmpfangen(int position) override;
    // The organiser's further rules, the best-of stand and a seat's abort (tischnetzoptionen.cpp).
    void SchellenOption(bool verbot) override;
    void TurnierCoiffeurOptionen(bool allesEinfach, bool matchBonus, bool runden) override;
    void CoiffZeitLimite(int sekunden) override;
    void MoloWeisen(bool erlaubt) override;
    void DiffModus(int modus) override;
    void RegelOptionen(bool guggiAusspiel, bool mitSticheln, bool sticheln0, bool stichelnX) override;
    void HandjassOptionen(bool immer, bool mussStich) override;
    void SidiOptionen(bool schlussregel, bool bonusSchlussregel) override;
    void WeisRegeln(bool ab, bool aus) override;
    void BestOfStand(const network::TBestOfStand& stand) override;
    void SpielAbgebrochen(const std::string& name) override;
    std::string EigeneProgrammVersion() override;
    void SitzeGeaendert() override;
    void SitzNameGeaendert(int sitz, const std::string& name) override;
    void NetzSpielAbbrechen(int grund) override;
    // The organiser keeps a client's card line.
    void KartenKontrolleMerken(const std::string& zeile) override;
    // The seats at the table whose automatic play differs from this program's (empty: none).
    std::string AndereAutoSpielVersionen();
    // Organiser, before the variant goes to the clients: the two Weis choice rules of the table.
    void WeisRegelnAbgleichen();
    // The organiser's personal Schieber definition as received, one pair per key.
    std::vector<std::pair<std::string, std::string>> PersSchieberErhalten;

    // The game code of the running networked game (message 180).
    std::string SpielCode;

    // Resuming an unfinished game: the exchange's steps on this program.
    void SpielLadenBeginnt() override;
    void AblaufcodeUebernehmen(std::vector<std::string> zeilen) override;
    void SpielDatenLaden(int id) override;
    int TCPNamenAnzahl() override;
    void FrueheresSpielGeladen() override;
    bool OnlineVerbunden() override;
    void AnOnlineClient(const std::string& text) override;
    std::string OnlineSpielKennung() override;
    // The organiser: the first unfinished log of the kind, the Coiffeur form and the tournament
    // number with the same people at the table (empty: none), its offer and its load.
    std::string FindeNichtFertigesSpiel(int modus, int coiffeurForm, int turnierNummer);
    bool PasstNichtFertigesSpiel(const std::string& datei, int modus, int coiffeurForm, int turnierNummer);
    bool NichtFertigesSpielAnbieten(int modus, int coiffeurForm, int turnierNummer);
    void SpielDatenVomServerLaden(const std::string& datei);
    // The game's points by seat from the log's items prefix + "_" + round, the last round read.
    bool SpielerPunkteLaden(const std::string& prefix, std::array<std::int32_t, 5>& punkte, int& runde);
    // The loaded game's rules and its totals (and the Differenzler's table) from the list.
    void RegelnLaden();
    void SpielstandLaden();
    void CoiffeurTabellenLaden();
    void VerteilungenLaden();
    int OrganisatorSitzHier(int sitz) const;
    // The people sit where the log has them ("Sitz1".."Sitz4", the organiser's positions): the
    // names are turned until this program's own stands first, and each seat at the table goes to
    // its name's position. True when the seats were placed by name.
    bool SitzeNachNamenOrdnen(const std::vector<std::string>& liste);
    // The display name of a table position at a networked table (empty: the program's own).
    std::string NetzSitzName(int position) const;
    // The names a loaded game's log gave the positions; cleared when a new game is chosen.
    std::array<std::string, 5> GeladeneNamen{};

    // The table asked the online client once to carry it as virtual server.
    bool VServerNeustartGesendet = false;

  private:
    TTavolinaForm& F;
    TTischNetzDienste& N;
    std::unique_ptr<network::TSocketFabrik> FFabrik;
    std::unique_ptr<network::TTcp> FTcp;
    std::unique_ptr<network::TNetzSpiel> FSpiel;
    std::unique_ptr<network::TSeitenkanal> FSeitenkanal;
    std::unique_ptr<network::TTischTexte> FTexte;
    std::unique_ptr<network::TNetzRegeln> FRegeln;
    std::unique_ptr<network::TNetzOptionen> FOptionen;
    std::unique_ptr<network::TNetzSitze> FSitze;
    std::unique_ptr<network::TNetzRunden> FRunden;
    std::unique_ptr<TStartNeuversuch> FNeuversuch;
};

}  // namespace duzo::shell
