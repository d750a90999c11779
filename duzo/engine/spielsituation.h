#pragma once
// The game record: the complete state of one round at a table of four seats, and its cards.
// Every computer player, look-ahead and snapshot is a whole copy of it; it owns no memory.

#include <cstdint>
#include <string>
#include <type_traits>

#include "duzo/engine/feld.h"

namespace duzo {

using byte = std::uint8_t;

// Trump mode of a round.
enum farben : byte {
    Herz = 0,
    Ecken = 1,
    Kreuz = 2,
    Schaufel = 3,
    obenabe = 4,
    undenufe = 5,
    obeslalom = 6,
    undeslalom = 7,
    geschoben = 8,
    leer = 9,
    leer2 = 10,
    GSlalom = 11,
    TMisere = 12,
    Tutti = 13,
    DreiMalDrei = 14,
    Riesenslalom = 15,
    Rot = 16,
    Schwarz = 17,
    Slalom = 18,
};
inline constexpr int FarbenAnzahl = 19;

// Game kind of the table (global Modus).
enum spielart : byte {
    Differenzler = 0,
    Sticheansagen = 1,
    WenigerMehr = 2,
    Guggitaler = 3,
    GuggitalerTutti = 4,
    Schiltenober = 5,
    Schaufeldame = 6,
    Molotow = 7,
    Schellenjass = 8,
    Handjass = 9,
    Replay = 10,
    KeinSpiel = 11,
    TurnierSchieber = 12,
    AlveraSchieber = 13,
    MomentanLeer = 14,
    SidiBarrani = 15,
    MisereMolotow = 16,
    LeeresSpiel = 17,
    Sternhalma = 18,
    FuenfGewinnt = 19,
    Muehle = 20,
    ModusBeiStart = 21,
};

// Ranks 0..8, low to high.
inline constexpr byte Wert6 = 0, Wert7 = 1, Wert8 = 2, Wert9 = 3, Wert10 = 4, Bauer = 5, Dame = 6, Koenig = 7,
                      As = 8;
// Rank 5 of the trump suit is the Buur, rank 3 the Nell.
inline constexpr byte Buur = Bauer, Nell = Wert9;
// Turned trump card with no card: suit 8.
inline constexpr byte KeineFarbe = 8;

// Display names of the trump modes (the first four are the suit names).
extern const char* const FarbName[FarbenAnzahl];
// Rank names "6" .. "As".
extern const char* const WertName[9];
// Game-kind names by spielart 0..20, also used as settings section names.
extern const char* const SpielName[21];

// Card points by rank: non-trump suit, trump suit, obenabe, undenufe.
extern const int PunkteNormal[9];
extern const int PunkteTrumpf[9];
extern const int PunkteObenabe[9];
extern const int PunkteUndenufe[9];
// Weis values: a sequence of 3..9 cards (index = length), four of a kind by rank.
extern const int WeisFolgeWert[10];
extern const int WeisVierGleicheWert[9];

// One card slot.
struct TKarte {
    byte Farbe;                      // suit 0..3 (8 in the turned trump card: no card)
    byte Wert;                       // rank 0..8
    ProFarbe<std::int32_t> Staerke;  // strength when that suit is led; the highest takes the trick
    std::int32_t Punktwert;          // points under the round's trump mode and game kind
    byte Gespielt;                   // hand: played; trick: present; turned trump card: a card was turned
    byte Fest;                       // the holder is known for certain
    byte Gezeigt;                    // shown in a Weis
    byte Offen;                      // part of a Weis found for its holder
    byte WeisMarke;                  // display mark of a shown Weis card
};

// One trick.
struct TStich {
    std::int32_t Ausspieler;             // seat that led
    std::int32_t Gewinner;               // seat that won it
    std::int32_t Anzahl;                 // cards laid so far 0..4
    ProSitz<TKarte> Karten;              // the card laid by each seat
    ProSitz<std::int32_t> PunkteDanach;  // each seat's round points after this trick
};

// Candidate cards of the seat to move: hand slots 1..9 in Karten[0..Anzahl-1].
struct TKartenListe {
    Feld<std::int32_t, 0, 8> Karten;
    std::int32_t Anzahl;
};

struct TSpielSituation {
    std::int32_t TrumpfMacher;
    std::int32_t Geber;
    std::int32_t StichNr;
    std::int32_t KartenGespielt;
    std::int32_t AmZug;
    byte Trumpf;  // farben
    byte WeisGezeigt;
    byte BuurGespielt;
    byte Vorhand;
    TKarte Trumpfkarte;
    ProSitz<ProFarbe<byte>> Blank;
    std::int32_t StoeckSitz;
    byte StoeckGewertet;
    ProSitz<byte> AnzugFarbe;
    ProSitz<byte> SlalomAusFarbe;
    ProSitz<byte> SlalomVerworfen;
    ProSitz<byte> Verworfen2;
    ProSitz<byte> AusBeiVerworfen2;
    ProSitz<byte> AusBeiVerworfen1;
    ProSitz<byte> Verworfen1;
    ProSitz<ProFarbe<byte>> TopAbwurfStich;
    ProSitz<ProKarte<std::int32_t>> SignalKarte;
    byte AusFarbe;
    ProSitz<std::int32_t> Punkte;
    std::int32_t Matsch;
    TStich AktStich;
    std::int32_t StichStaerke;
    std::int32_t StichHalter;
    ProSitz<ProFarbe<std::int32_t>> KartenProFarbe;
    ProSitz<byte> HatBuur;
    ProSitz<Feld<TKarte, 1, 9>> Hand;
    ProSitz<std::int32_t> Gesamt;
    ProSitz<std::int32_t> EinzelPunkte;
    ProKarte<byte> KarteWeg;
    ProKarte<byte> Besitzer;
    ProKarte<byte> GespieltVon;
    ProKarte<byte> Platz;
    ProKarte<byte> StichKarte;
    std::int32_t TruempfeDraussen;
    ProSitz<std::int32_t> HandWeis;
    ProSitz<std::int32_t> StichWeis;
    ProSitz<std::int32_t> StoeckPunkte;
    ProSitz<std::int32_t> StoeckImStich;
    Feld<TStich, 1, 9> Stiche;
    ProSitz<std::int32_t> StichZahl;
    byte SidiUnterModus;
};

static_assert(std::is_trivially_copyable_v<TSpielSituation> && std::is_standard_layout_v<TSpielSituation>,
              "the game record must stay a flat block that copies with one move");
static_assert(std::is_trivially_copyable_v<TKartenListe> && std::is_standard_layout_v<TKartenListe>);

// Card number 0..35: suit × 9 + rank.
constexpr int KartenIndex(int farbe, int wert) {
    return farbe * 9 + wert;
}
constexpr int KartenIndex(const TKarte& k) {
    return KartenIndex(k.Farbe, k.Wert);
}
constexpr int FarbeVonIndex(int index) {
    return index / 9;
}
constexpr int WertVonIndex(int index) {
    return index % 9;
}

// Team 1 for seats 1 and 3, team 2 for seats 2 and 4. Inline: the searches ask it in their
// innermost loops.
inline int TeamVonSpieler(int sitz) {
    while (sitz > 4) sitz -= 4;
    while (sitz > 2) sitz -= 2;
    return sitz;
}
// The team's seat among 3 and 4.
int ZweiterSitzDesTeams(int sitz);
// The next seat clockwise.
inline int NaechsterSpieler(int sitz) {
    ++sitz;
    while (sitz > 4) sitz -= 4;
    return sitz;
}
// Suit name, a blank and the rank name, e.g. "Kreuz König".
std::string KartenName(const TKarte& karte);
bool KarteGleich(const TKarte& a, const TKarte& b);
int Maximum(int a, int b);

bool IstKarte(const TKarte& karte, byte farbe, byte wert);
// Rebuilds GespieltVon, Besitzer and Platz from the four hands.
void KartenIndexAufbauen(TSpielSituation& situation);
// Appends the slot unless present; returns the new count.
int KarteZuListe(TKartenListe& liste, int slot);

}  // namespace duzo
