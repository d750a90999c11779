#pragma once
// The options a game-kind start sets for the running game, and the rules that older program
// builds at an online table do not know: the build arithmetic over the seats' version texts and
// the loaders that read a kind's options and switch a rule off for the whole table when some
// player's program is too old.

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "duzo/engine/spielsituation.h"

namespace duzo {
class TTisch;
}

namespace duzo::table {

// The start options of the running game, each named after its key in the game-code log.
struct TSpielOptionen {
    int SchieberIndex = -1;
    std::array<int, FarbenAnzahl> TrumpfVielfach{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int Matchbonus = 0;
    byte Weisenerlaubt = 0, Stoeckerlaubt = 0;
    int ZielPunkte = INT_MAX;  // INT_MAX: no target
    byte Teamspiel = 0;
    byte CoiffeurForm = 0;
    std::string Hilfstitel;
    int AnzRundenDiff = 8;
    byte OffenerDifferenzler = 0, DiffModus = 0, Bonusregel = 0, DiffGanzOffen = 0;
    byte Sticheln0Regel = 0, StichelnXRegel = 0, GuggiAusspielRegel = 0;
    int SticheZiel = 50;
    byte HandjassImmer = 1, HandjassMussStich = 0;
    int HandjassZiel = 21;
    byte SchellenVerbotStich1 = 0;
    byte MoloWeisen = 1, MisereMolotowTeam = 0;
    byte SidiArt = 0;
    byte ExpressWeisen = 0, WeisenABWahl = 0, WeisenAUSWahl = 0;
    byte WettbewerbAktiv = 0, Wettbewerbsmodus = 0, GerechterSchieber = 0;
    // The best-of count last received from the organiser (the count itself is the table's BestOf).
    int SchieberBestOfEmpfangen = 1;
    // What a client received from the organiser before the start arrived.
    byte HandjassImmerKopie = 1, HandjassMussStichKopie = 0, MoloWeisenTisch = 1;
    byte WeisenABWahlEmpfangen = 0, WeisenAUSWahlEmpfangen = 0;
    byte TurCoiff1fachEmpfangen = 1, TurCoiffMatchBonusEmpfangen = 1, TurCoiffRundenEmpfangen = 1;
    // The frame of the play: 0 offline tournament, 1 match of a named player, 2 training, 3 table.
    byte MatchArt = 2;
    int TurnierSpielNummer = -1;  // table game number of an online tournament game
    bool TurnierServerModus = false;
    bool BModeAktiv = false;
    int WettbewerbRunde = 0;  // 1..3 in the competition
    int DiffTaktik = 0;
    // Tournament of the offline qualification and its player.
    std::string OfflineTurnierName, OfflineTurnierSpieler;
    bool Qualifikation = false;
    // Sidi Barrani end rules.
    bool UeberbietSchlussregel = false, BonusSchlussregel = false;
};

// What the table link knows of the four seats (index 1..4).
struct TSitzDaten {
    std::array<std::string, 5> Versionen{}, Namen{};
    std::array<bool, 5> Verbunden{};
    int EigenerSitz = 1;
};

// The build of a version text: everything up to the last "." dropped; 0 when not a number.
int VersionsNummer(std::string_view version);
// One line "name : version\r\n" per connected seat (or the own seat) with a known name and
// version below the build; empty when every known program is new enough.
std::string ZuAlteVersionenText(const TSitzDaten& sitze, int build);
// The lowest build over all seats' known version texts, connected or not (−1 for a non-number);
// INT_MAX when none is known.
int TiefsteBuildAmTisch(const TSitzDaten& sitze);

// What the option loaders send to the other programs of the table; the link implements it.
class TOptionenVersand {
  public:
    virtual ~TOptionenVersand() = default;
    virtual void SendeDiffOption(int modus) = 0;
    virtual void SendeOptionen182(const std::string& text) = 0;
    virtual void SendeHandjassOptionen(const std::string& text) = 0;
    virtual void SendeMoloWeisen(int wert) = 0;
    virtual void SendeBestOfStand() = 0;
};

// The loaders of a kind's options; they read the settings and ask through the table's
// environment.
class TOptionenLader {
  public:
    TOptionenLader(TTisch& tisch, TSpielOptionen& o, const TSitzDaten& sitze, TOptionenVersand& versand,
                   std::string produktname)
        : FTisch(tisch), O(o), FSitze(sitze), FVersand(versand), FProdukt(std::move(produktname)) {}

    void DiffModusLaden();
    void GuggiAusspielRegelLaden();
    void StichelnRegelnLaden();
    void SonderregelnSenden();
    void HandjassRegelnLaden();
    // In an online tournament game Weis is as the tournament says (1 with, 0 without).
    void MoloWeisenFestlegen(int turnierWeisen);
    void BestOfSetzen(int n);
    void BestOfLaden();

    bool Einstellung(const char* abschnitt, const char* schluessel, bool standard);

  private:
    TTisch& FTisch;
    TSpielOptionen& O;
    const TSitzDaten& FSitze;
    TOptionenVersand& FVersand;
    std::string FProdukt;
};

// The Riesenslalom row of the Coiffeurjass, per round parity (the table link may deliver the next
// round's choice early): after how many tricks the direction turns (0: never) and the mode the
// row started with.
struct TRiesenslalomWahl {
    std::array<int, 2> Wechsel{};
    std::array<byte, 2> Start{leer, leer};
};
// The trump after the turn: undenufe after a start with obenabe, else obenabe, once the cards
// played reach the turn; leer while nothing turns (other games, no turn, another moment).
byte RiesenslalomTrumpfWechsel(int coiffeurForm, int runde, int kartenGespielt, const TRiesenslalomWahl& w);

// The digits of a setting's text in their order ("60 Stiche" gives 60); the default when it has none.
int ZiffernWert(std::string_view text, int standard);

}  // namespace duzo::table
