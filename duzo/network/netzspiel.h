#pragma once
// The networked game on top of the table link: the dispatcher of the link's messages, the senders
// of the game's decisions and the tables the received decisions wait in until the engine takes
// them. Every program of the table runs the whole game itself; only decisions travel.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;
class TNetzRegeln;
class TNetzOptionen;
class TNetzSitze;
class TNetzRunden;

// Message codes of the networked game.
enum TNetzSpielMeldung : std::uint8_t {
    MeldungVariante = 16,
    MeldungSpielNummer = 17,
    MeldungKarte = 20,
    MeldungVerteilung = 68,
    MeldungTrumpfAnsage = 80,
    MeldungTurnierNummer = 99,
    MeldungSpielGestartet = 162,
    MeldungAlleGestartet = 164,
    MeldungSpielCode = 180,
    MeldungStatusText = 183,
    // The other kinds' decisions: Differenzler announcements (published, to the organiser, all
    // in), the thirds of a 3x3 row and the Riesenslalom of the Coiffeurjass.
    MeldungDiffAnsage = 19,
    MeldungDiffAnsageAnServer = 30,
    MeldungAlleAngesagt = 31,
    MeldungDreiMalDrei = 84,
    MeldungRiesenslalom = 85,
    // Sticheln: a bid, a trick announcement, the highest bidder's trump, the round a seat reached.
    MeldungGebot = 21,
    MeldungSticheAnsage = 22,
    MeldungTrumpf = 34,
    MeldungRundenStand = 35,
};

// What the networked game needs of the program: the table's game counter, the start of a variant
// through the table window, the deal and trump stores of the engine, the status box, the name box.
class TNetzSpielUmgebung {
  public:
    virtual ~TNetzSpielUmgebung() = default;
    virtual int NetzSpielNummer() = 0;
    // The round the table plays (a card names its round by the last digit only).
    virtual int Runde() = 0;
    virtual void NetzSpielNummerSetzen(int nummer) = 0;
    virtual void TurnierSpielNummerSetzen(int nummer) = 0;
    virtual void SpielCodeSetzen(const std::string& code) = 0;
    // A client starts the variant the organiser chose, through the same menu handler.
    virtual void VarianteStarten(int nummer) = 0;
    virtual void TrumpfAnsageMerken(int position, int trumpf, int wert, int kennung) = 0;
    virtual void StatusBox(const std::string& text) = 0;
    // Every seat has started the game: the name box and the Start button show.
    virtual void NamenEingabeZeigen() = 0;
    // The organiser, once every seat runs the game: a board game's networked start (a card game
    // has none).
    virtual void BrettspielNetzStarten() = 0;
    virtual std::string PositionsName(int position) = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerLoggen(const std::string& text) = 0;

    // ---- the other kinds' decisions
    // The game kind the table plays (the engine's Modus).
    virtual int Modus() = 0;
    // Differenzler: the announcement of a position published by the organiser; every seat has
    // announced (the table in WartenBisAlleAngesagt starts to play, with the organiser's two flags
    // "diffganzoffen" and "bonusregel"); the organiser's own computer announcement for a position
    // no program sits at; the game-code item "DIFF" of the round for a position.
    virtual void DiffAnsageUebernehmen(int position, int ansage) = 0;
    virtual void AlleAngesagt(bool ganzOffen, bool bonusregel) = 0;
    virtual int ComputerDiffAnsage(int position) = 0;
    virtual void DiffAblaufcode(int position, int ansage) = 0;
    // The organiser's two Differenzler flags for message 31.
    virtual bool DiffGanzOffen() = 0;
    virtual bool DiffBonusregel() = 0;
    // Sticheln: a remote position's bid (1..9, 16 passes) for the round parity, its trick
    // announcement, the trump it made as the highest bidder; the seat to move.
    virtual void StichelnGebot(int position, int paritaet, int gebot) = 0;
    virtual void SticheAnsageUebernehmen(int position, int ansage) = 0;
    virtual void SticheTrumpfUebernehmen(int position, int trumpf) = 0;
    virtual int AmZug() = 0;
};

// What resuming an unfinished game and the cards' fast copies need of the program: its clock, the
// game-code list, the rebuild of the game from it and the continuation once every seat has loaded,
// and the online client that carries fast copies from player to player.
class TNetzLadenUmgebung {
  public:
    virtual ~TNetzLadenUmgebung() = default;
    virtual std::uint32_t TickZahl() = 0;
    // A client: the organiser loads an unfinished game; the running game ends.
    virtual void SpielLadenBeginnt() = 0;
    // A client: the organiser's game-code list replaces the own one.
    virtual void AblaufcodeUebernehmen(std::vector<std::string> zeilen) = 0;
    // Rebuilds the game from the list; calls SpielDatenGeladen(id) when done.
    virtual void SpielDatenLaden(int id) = 0;
    // The number of the items "TCPNamen1" to "TCPNamen4" the list holds: the seats that load.
    virtual int TCPNamenAnzahl() = 0;
    // Every seat has loaded: the table waits to deal and play goes on from the rebuilt state.
    virtual void FrueheresSpielGeladen() = 0;
    virtual bool OnlineVerbunden() = 0;
    // A text to the online client (command 250), and the table's game id it gave.
    virtual void AnOnlineClient(const std::string& text) = 0;
    virtual std::string OnlineSpielKennung() = 0;
};

class TNetzSpiel {
  public:
    TNetzSpiel(TTcp& tcp, TNetzSpielUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // Every message of the link that reaches the game (after the link's own checks and the
    // organiser's forwarding): acts on its code.
    void MeldungVerarbeiten(const NEWmeldtype& m, int leitung, bool steuer);

    // The position's decisions are made on this program (the own seat, and on the organiser the
    // seats no program sits at).
    bool LokalePosition(int position);

    // ---- start of a networked game
    void SendeNetzSpielNummer(int nummer);
    // Organiser: the chosen variant goes to the clients (99, 180, 16).
    void ServerWaehltSpiel(int nummer, int turnierNummer, const std::string& spielCode, std::uint32_t tick);
    // Every seat once its variant is set up.
    void SendeSpielGestartet();
    void SpielStartPruefen();

    // ---- deals and decisions
    void SendeVerteilung(const std::string& text, int runde);
    std::string Verteilung(int runde) const;
    // A resumed game's logged deal of a round, kept as if the organiser had just sent it.
    void GeloggteVerteilungUebernehmen(int runde, const std::string& text);
    // A client still waiting for the deal of the round asks the organiser for it again ("KRV"),
    // after 5 s of waiting and then every 5 s.
    void SendeRundenAnfrage(int runde);
    // A card played at a local position: code (suit + 1) * 10 + rank; `gespielt` counts it among
    // the round's cards (1..36; 0: unknown, no fast copies).
    void SendeKarte(int position, int stich, int runde, int kartenCode, int gespielt = 0);
    // The card a position played in the trick of the round; 0 while it has not arrived.
    int Karte(int position, int stich, int runde);
    void SendeTrumpfAnsage(int position, int trumpf, int kennung, int wert);
    // Handjass: whether a position plays the round ("HIK"); -1 while no answer for that round came.
    void SendeHandjassEntscheid(int runde, int position, bool spielt);
    int HandjassEntscheid(int runde, int position) const;

    // ---- Differenzler
    // A position of this program announced: a client sends it to the organiser (30), the organiser
    // counts it in and publishes all four once every seat has announced (19 and 31).
    void SendeDiffAnsage(int position, int ansage);
    // The organiser's round of announcements starts afresh (a new match, and after each publication).
    void DiffAnsagenZuruecksetzen();
    // ---- Coiffeurjass: the mode of a third (1..3) of a 3x3 row and the Riesenslalom's start mode
    // (obenabe 4 or undenufe 5) and change trick (4 or 5), chosen by the seat that leads.
    void SendeDreiMalDrei(int runde, int drittel, int trumpf);
    // The mode the remote position that leads chose for that third of the round; 9 while none came
    // from that position's line.
    int DreiMalDrei(int runde, int drittel, int position) const;
    void SendeRiesenslalom(int runde, int start, int wechsel);
    bool Riesenslalom(int runde, int position, int& start, int& wechsel) const;
    // ---- Sticheln
    void SendeGebot(int position, int gebot, int runde);
    void SendeSticheAnsage(int position, int ansage);
    void SendeTrumpfWahl(int position, int trumpf);
    // The round this program reached (game counter * 10 + round mod 10), before its bidding.
    void SendeRundenStand(int runde);
    // Every connected seat reported this round of this game.
    bool AlleRundeGleich(int runde);
    // "Warten auf ... beginnt mit dem Bieten." while seats still have to report the round.
    void WartenAufBietenText(int runde);
    // ---- resuming an unfinished game
    void LadenUmgebungSetzen(TNetzLadenUmgebung& umgebung) { L = &umgebung; }
    void SendeSpielLaden();
    void SendeSpielDatensaetze(const std::vector<std::string>& liste);
    void SendeWiederaufnahmeDUB(int id);
    void SendeWiederaufnahmeSLO(int id);
    void SendeWiederaufnahmeCGO(int id);
    // Organiser, once the list is loaded and sent: a new load id, the own rebuild, "DUB".
    void LadenStarten();
    // The end of the rebuild: the organiser counts its own seat, a client reports "SLO".
    void SpielDatenGeladen(int id);
    void LadeStandSetzen(int sitz, int id);
    void LadeStandPruefen();
    void FrueheresSpielGeladen(int id);
    // The load in progress (0: none) and the load each link seat reported.
    int LadeId = 0;
    std::array<int, 5> LadeStand{};

    // ---- played cards: fast copies and resend
    // Fast copies are blocked for 20 s after a resend ("KKR") and while a send buffer is full.
    bool SchnellKopieErlaubt();
    bool VerbindungZumServerIstLangsam();
    // The engine waits for the position's card of the trick (round mod 10, the table's game
    // counter): after 10 s without a remote card the table is asked again ("KAR").
    void KarteNachfordern(int rundeFach, int stich, int position, int spielNummer);
    // A remote card was taken: the next request waits 10 s from now.
    void KarteGenommen();
    // The copy of a card message the online clients carried ("fast3&" dropped): true when taken.
    bool SchnellKopieEmpfangen(const std::string& text);
    std::uint32_t KarteAngefordertZeit = 0;
    // The rules, Weis and Sidi Barrani messages go to their own block first.
    TNetzRegeln* Regeln = nullptr;
    // The further rule switches, the best-of stand and a seat's abort.
    TNetzOptionen* Optionen = nullptr;
    // The seat order and the seats' versions.
    TNetzSitze* Sitze = nullptr;
    // The game and round each seat dealt, the Differenzler trump, the clients' card lines.
    TNetzRunden* Runden = nullptr;

    std::array<std::uint8_t, 5> SpielGestartet{};
    int BestaetigteSpielNummer = -1;
    bool AlleGestartet = false;
    std::string LetzterStartTick;
    // Messages refused because they did not fit (wrong seat, game, round, a second answer).
    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    // A text to the own online client, when it is linked.
    void AnOnlineClient(const std::string& text);
    void KarteEmpfangen(const NEWmeldtype& m);
    void TrumpfAnsageEmpfangen(const NEWmeldtype& m);
    void VerteilungEmpfangen(const NEWmeldtype& m);
    void VarianteEmpfangen(const std::string& arg);
    void HandjassEntscheidEmpfangen(const NEWmeldtype& m, const std::string& daten);
    void WiederaufnahmeWort(const NEWmeldtype& m, const std::string& wort, const std::string& daten);
    void KarteErneutSenden(const NEWmeldtype& m, const std::string& text);
    // The organiser sends the stored deal of the round a client asked for to that client only.
    void VerteilungErneutSenden(const NEWmeldtype& m, const std::string& text);
    void SchnellKopienSenden(const NEWmeldtype& m, int gespielt);
    void SendeSchnellKopie(int von, int an, const NEWmeldtype& m, bool erzwungen);
    // The seat may speak for the owner seat: its own, or the organiser's for any seat.
    bool DarfFuer(const NEWmeldtype& m, int besitzer) const;
    void DiffAnsageAnServerEmpfangen(const NEWmeldtype& m);
    void DiffAnsageEmpfangen(const NEWmeldtype& m);
    void AlleAngesagtEmpfangen(const NEWmeldtype& m);
    void DiffAnsagenPruefen();
    void DreiMalDreiEmpfangen(const NEWmeldtype& m);
    void GebotEmpfangen(const NEWmeldtype& m);
    void SticheAnsageEmpfangen(const NEWmeldtype& m);
    void TrumpfEmpfangen(const NEWmeldtype& m);
    int StichelnZiffern(const NEWmeldtype& m, int hoechstens, int& wert);
    void RundenStandEmpfangen(const NEWmeldtype& m);
    int RundenWert(int runde);
    void RiesenslalomEmpfangen(const NEWmeldtype& m);
    // The whole round a parity digit names: the table's round or the next one.
    int RundeDerParitaet(int paritaet);

    TTcp& T;
    TNetzSpielUmgebung& U;
    TNetzLadenUmgebung* L = nullptr;
    // By round mod 10, trick 1..9, position 1..4: game counter * 1000 + (round mod 10) * 100 + card.
    std::int32_t FKarten[10][10][5] = {};
    // The whole round each stored card is of: the one nearest the table's round with its digit.
    std::int32_t FKartenRunde[10][10][5] = {};
    std::array<std::string, 10> FVerteilungen;
    // The round whose deal this client waits for, and when it began waiting or last asked.
    int FAnfrageRunde = 0;
    std::uint32_t FAnfrageZeit = 0;
    struct THandjassEntscheid {
        bool Ja = false;
        int Runde = 0;
    };
    std::array<THandjassEntscheid, 5> FHandjass{};
    // Differenzler: the organiser's announcements received this round (-1 none), and the
    // published ones.
    std::array<int, 5> FDiffEingang{-1, -1, -1, -1, -1};
    std::array<int, 5> FDiffAnsagen{-1, -1, -1, -1, -1};
    // Coiffeurjass: the remote choices by round parity, each with the round it is for.
    struct TWahl {
        int Runde = 0;
        int Sitz = 0;  // the link seat it came from
        int Wert = 9;
        int Wechsel = 0;
    };
    TWahl FDreiMalDrei[2][3]{};
    TWahl FRiesenslalom[2]{};
    // Sticheln: the round each link seat reported (game counter * 10 + round mod 10; -1 none).
    std::array<int, 5> FRundenStand{-1, -1, -1, -1, -1};
    // Only the line of the seat that leads (or the organiser for its seats) chooses for it.
    bool VomSitz(const TWahl& w, int position) const;
};

}  // namespace duzo::network
