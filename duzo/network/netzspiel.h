#pragma once
// The networked game on top of the table link: the dispatcher of the link's messages, the senders
// of the game's decisions and the tables the received decisions wait in until the engine takes
// them. Every program of the table runs the whole game itself; only decisions travel.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;
class TNetzRegeln;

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
    virtual std::string PositionsName(int position) = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerLoggen(const std::string& text) = 0;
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
    // A card played at a local position: code (suit + 1) * 10 + rank.
    void SendeKarte(int position, int stich, int runde, int kartenCode);
    // The card a position played in the trick of the round; 0 while it has not arrived.
    int Karte(int position, int stich, int runde);
    void SendeTrumpfAnsage(int position, int trumpf, int kennung, int wert);
    // Handjass: whether a position plays the round ("HIK"); -1 while no answer for that round came.
    void SendeHandjassEntscheid(int runde, int position, bool spielt);
    int HandjassEntscheid(int runde, int position) const;

    // The rules, Weis and Sidi Barrani messages go to their own block first.
    TNetzRegeln* Regeln = nullptr;

    std::array<std::uint8_t, 5> SpielGestartet{};
    int BestaetigteSpielNummer = -1;
    bool AlleGestartet = false;
    std::string LetzterStartTick;
    // Messages refused because they did not fit (wrong seat, game, round, a second answer).
    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    void KarteEmpfangen(const NEWmeldtype& m);
    void TrumpfAnsageEmpfangen(const NEWmeldtype& m);
    void VerteilungEmpfangen(const std::string& arg);
    void VarianteEmpfangen(const std::string& arg);
    void HandjassEntscheidEmpfangen(const NEWmeldtype& m, const std::string& daten);
    // The seat may speak for the owner seat: its own, or the organiser's for any seat.
    bool DarfFuer(const NEWmeldtype& m, int besitzer) const;

    TTcp& T;
    TNetzSpielUmgebung& U;
    // By round mod 10, trick 1..9, position 1..4: game counter * 1000 + (round mod 10) * 100 + card.
    std::int32_t FKarten[10][10][5] = {};
    // The whole round each stored card is of: the one nearest the table's round with its digit.
    std::int32_t FKartenRunde[10][10][5] = {};
    std::array<std::string, 10> FVerteilungen;
    struct THandjassEntscheid {
        bool Ja = false;
        int Runde = 0;
    };
    std::array<THandjassEntscheid, 5> FHandjass{};
};

}  // namespace duzo::network
