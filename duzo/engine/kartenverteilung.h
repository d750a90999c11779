#pragma once
// Card distributions: a round's deal as a text of card numbers that travels to the table's peers,
// is kept in the settings and replays a deal. The organiser (or an offline table) creates it from
// a seeded shuffle; every table reads it into the hands of its record.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// One deal: the 36 card numbers in hand order (seat 1 slots 1..9, then seats 2, 3, 4), the number
// of the card turned to fix the trump (the dealer's ninth card), the dealer and the first player.
struct TVerteilung {
    Feld<byte, 0, 35> Karten;
    std::int32_t Trumpfkarte;
    std::int32_t Geber;
    std::int32_t ErsterSpieler;
};

// The unsorted pack: 0..35 followed by "0 1 2"; stands in for a missing settings entry.
extern const char* const StandardVerteilungText;

// Parses the 36 card numbers at the front of a text. False, with the reason, when the text holds
// fewer numbers, a token that is no number, a number outside 0..35 or a card twice.
bool KartennummernLesen(std::string_view text, Feld<byte, 0, 35>& karten, std::string* grund = nullptr);
// Parses a whole distribution text (36 cards, trump card, dealer, first player; a trailing
// " RUNDE=" part is ignored). False, with the reason, for anything else: seats outside 1..4 and
// extra tokens included.
bool VerteilungLesen(std::string_view text, TVerteilung& verteilung, std::string* grund = nullptr);
// The 36 card numbers, each followed by a blank.
std::string KartennummernText(const Feld<byte, 0, 35>& karten);
// The whole text: the card numbers and the three values, one blank between each.
std::string VerteilungText(const TVerteilung& verteilung);

// The hands of the record from the card numbers: number n gives suit n div 9, rank n mod 9,
// unplayed, hand slot by position; all other card fields are cleared.
void KartenInHaende(TSpielSituation& situation, const Feld<byte, 0, 35>& karten);
// The card numbers of the record's hands, in hand order.
Feld<byte, 0, 35> KartenAusHaenden(const TSpielSituation& situation);
// The unsorted pack: seat s holds suit s − 1 in rank order.
void UngemischtesPaket(TSpielSituation& situation);

// A uniformly random order of the 36 cards from this thread's generator (no texts, no settings):
// the deal of the computer players' and benchmarks' rounds.
Feld<byte, 0, 35> ZufallsKarten();

// The same deal turned by `drehung` seats (card at position i goes to (9 × drehung + i) mod 36)
// with the suits exchanged by a random permutation (111 random exchanges). False when the text
// does not start with 36 valid card numbers.
bool VerteilungVerwandeln(std::string_view text, Feld<byte, 0, 35>& karten, int drehung, std::string& neu);

// Fills the hands from the previous round's tricks in playing order (trick q's leader's card to
// slot q of seat 1, the next card to seat 2, …); the unsorted pack when that does not give all 36.
void VerteilungAusStichen(TSpielSituation& situation);

// What the table knows around a deal besides the rule switches.
struct TGebenKontext {
    byte Spielmodus = 2;                   // 0 offline tournament, 1 named player, 2 free play, 3 networked
    bool NetzTisch = false;                // a networked table is up
    bool IstOrganisator = true;            // this program creates the deals (organiser or offline)
    std::int32_t SitzVersatz = 0;          // seat offset of a received distribution 0..3
    std::int32_t NetzSpielNummer = 0;      // seed of a networked table's deal
    std::int32_t DiffTrumpfRegel = 0;      // Differenzler: 0 turned card, 1 random suit, 2 and 3 obenabe
    std::int32_t DiffZufallsTrumpf = -1;   // Differenzler rule 1 at a networked table: the suit received
    std::int32_t CoiffeurErsterGeber = 1;  // Coiffeur: the first dealer ("werimersten"), set in round 1
    byte SidiArt = 0;                      // 3: tournament Sidi Barrani (deals reused with turned seats)
    bool GerechtesSpiel = false;           // fair Schieber: later rounds replay earlier deals
    bool ZielrundenAktiv = false;
    bool Qualifikationsturnier = false;
    std::string TCode;  // [Qualifikationsturnier] "TCode"
    std::string TurnierName;
};

// Where the deal reads its text from.
enum TVerteilungsQuelle : int {
    QuelleLetztes = 1,        // [Einstellungen] "Letztes"
    QuelleSelbst = 2,         // [Einstellungen] "Selbst"
    QuelleDiesesSpiel = 3,    // the current deal
    QuelleReplay = 4,         // the pending replay text
    QuelleEmpfangen = 30,     // the text received for this round
    QuelleErzeugt = 31,       // the text created for this round
    QuelleNaechsteRunde = 32  // the text of the next round
};

// The distributions a table keeps: per round, the last generated one, the fair game's, the
// current deal and a pending replay. The table link fills the per-round texts from its receiving
// side under Sperre().
class TKartenverteilungen {
  public:
    explicit TKartenverteilungen(TGeberUmgebung& umgebung = StandardGeberUmgebung()) : umg_(&umgebung) {}

    TGeberUmgebung& Umgebung() const { return *umg_; }
    std::mutex& Sperre() { return sperre_; }

    // The text of a round (index runde mod 10), created or received.
    void RundenTextSetzen(int runde, const std::string& text);
    std::string RundenText(int runde);
    // A new game: forgets what was generated for earlier rounds.
    void NeuesSpiel();

    // Creates the text of a round and distributes it (organiser or offline); nothing when the
    // text of that round was already generated. `geber` 1..4 or any other value for none;
    // `spiel` is the live record (its first trick names the next dealer).
    void KartenverteilungErzeugen(int runde, int geber, const TSpielSituation& spiel, const TRegeln& regeln,
                                  const TGebenKontext& kontext);
    // Reads a distribution from a source into the hands. False when there is none or it is
    // unreadable: the hands are then left unchanged (a logged error; source 30 also ends the round,
    // with the organiser's or the client's message).
    bool KartenverteilungLesen(TSpielSituation& situation, std::int32_t& trumpfkarte, std::int32_t& geber,
                               int quelle, std::int32_t& ersterSpieler, const TRegeln& regeln,
                               bool organisator = true);
    // The text of the record's hands; with `schreiben` stored under [Einstellungen] `schluessel`.
    std::string VerteilungSpeichern(const TSpielSituation& situation, const std::string& schluessel,
                                    bool schreiben, const TRegeln& regeln);

    std::string LetzteErzeugt;  // the base of the next one
    std::int32_t LetzteErzeugtRunde = 0;
    std::string FairTexte[7];             // fair game: rounds 1..6
    std::string DiesesSpiel;              // the current deal (source 3)
    std::string ReplayText;               // a pending replay (source 4)
    bool DiesesSpielWiederholen = false;  // replay this very deal at the next deal (source 3)
    std::string LetzteVerteilung;         // the last one read
    std::int32_t ZufallsTrumpf = -1;      // Differenzler rule 1: the suit drawn with the last deal

  private:
    std::string QuellText(int quelle, const TRegeln& regeln, bool& gefunden);

    TGeberUmgebung* umg_;
    std::mutex sperre_;
    std::string rundenTexte_[10];
};

}  // namespace duzo
