#pragma once
// Card strengths and legal cards: which card takes a trick and which cards the seat to move may lay.
// Pure functions of the record and the game's rule switches; the computer players call them
// thousands of times per decision on copies, so the non-failing paths allocate nothing.

#include <cstdint>
#include <string>

#include "duzo/engine/regelumgebung.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// Coiffeur form of the current Schieber game.
enum TCoiffeurTyp : byte { Kein = 0, Coiff1 = 1, Coiff2 = 2, LeerCoiff = 3 };

// The game-wide switches and values the rule routines read. The table keeps one and sets it when
// a game kind is started (and Runde at each round); a computer player passes the table's, or a
// copy with SpielStichNr set, to its worker thread.
struct TRegeln {
    spielart Modus = Differenzler;
    std::int32_t Runde = 1;
    // Legal cards.
    byte GuggiAusspielRegel = 0;    // [Allgemein] "guggiausspiel"
    byte SchellenVerbotStich1 = 0;  // [Allgemein] "SchellenVerbotStich1"
    // Trick scoring.
    std::int32_t SchieberBewertung[FarbenAnzahl] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                    1, 1, 1, 1, 1, 1, 1, 1, 1};  // multiplier per trump mode
    std::int32_t MatchBonus = 100;
    TCoiffeurTyp CoiffeurArt = Kein;
    byte CoiffeurRundenTrumpf[10] = {leer, leer, leer, leer, leer,
                                     leer, leer, leer, leer, leer};  // by Runde mod 10
    std::int32_t GuggiRunden = 8;
    // Trick number of the live game. A look-ahead on a copy records signals only while its trick
    // is the live one; 0 means the record played on is the live record itself.
    std::int32_t SpielStichNr = 0;
    // Weis, Stöck and match end.
    byte WeisenErlaubt = 1;
    byte StoeckErlaubt = 1;
    byte VierlingeExtra = 0;  // four of a kind counted apart from the sequences
    byte TeamSpiel = 0;       // Misère Molotow counted by teams
    std::int32_t Zielpunkte = 1000;
    std::int32_t TurnierStufe = 0;  // stage 1..3 of the offline qualification tournament, 0 outside
    std::int32_t ZielRunden = 20;   // the Differenzler round target
    // Where messages go; null means the standard environment (standard error).
    TRegelUmgebung* Umgebung = nullptr;

    TRegelUmgebung& Umg() const { return Umgebung ? *Umgebung : StandardRegelUmgebung(); }
    // A copy for a worker thread: it carries no pointer to the live table's environment, its
    // messages are only logged.
    TRegeln ArbeiterKopie() const {
        TRegeln kopie = *this;
        kopie.Umgebung = &StandardRegelUmgebung();
        return kopie;
    }
    // The multiplier of a trump mode; 1 for a value outside the table.
    std::int32_t Bewertung(int trumpf) const {
        return trumpf >= 0 && trumpf < FarbenAnzahl ? SchieberBewertung[trumpf] : 1;
    }
    // The multiplier of Weis and Stöck as they are scored during play: the Coiffeur multiplies the
    // whole round, Weis included, by its row once the round is evaluated.
    std::int32_t SpielFaktor(int trumpf) const { return CoiffeurArt == Kein ? Bewertung(trumpf) : 1; }
    // The multipliers of modes 0..7 (0..15 in the Coiffeurjass) one after the other: the valuation
    // in the names of the Schieber's statistics files.
    std::string SchieberBewertungsText() const {
        std::string text;
        for (int t = 0; t < (CoiffeurArt == Coiff2 ? 16 : 8); ++t) text += std::to_string(Bewertung(t));
        return text;
    }
};

// Sets the four strengths of a card under a trump mode (one per led suit).
void KartenStaerkeSetzen(TKarte& karte, byte trumpf);
// In a slalom round, sets the strengths of every unplayed hand card for the next trick.
void SlalomStaerkenSetzen(TSpielSituation& situation);
// Direction of the current slalom trick; both false outside the two slalom modes.
bool IstHohesSlalomStich(const TSpielSituation& situation);
bool IstTiefesSlalomStich(const TSpielSituation& situation);

// Highest strength, for the leader's suit, among the cards present in a trick; −1 (and a
// message) when the trick holds no card.
int StichHoechsteStaerke(const TStich& stich, const TRegeln& regeln);

// Legal cards of the seat to move, by the rule of the game kind (hand slots in slot order).
// A record whose seat to move or led suit is out of range gives an empty list.
TKartenListe ErlaubteKarten(const TSpielSituation& situation, const TRegeln& regeln);
// The rule of Handjass, Schieber and Sidi Barrani; entries past Anzahl hold −99.
TKartenListe ErlaubteKartenTrumpfspiel(const TSpielSituation& situation);
// The same as a bit mask: bit slot − 1 set for each legal slot.
unsigned ErlaubteKartenMaskeTrumpfspiel(const TSpielSituation& situation);
// Whether one slot is legal by the trump-game rule; mostly decided by the card alone.
bool IstKarteErlaubtTrumpfspiel(const TSpielSituation& situation, int slot);
// The rule of the individual games (Schellenjass goes to its own rule); entries past Anzahl hold 0.
TKartenListe ErlaubteKartenStandard(const TSpielSituation& situation, const TRegeln& regeln);
TKartenListe ErlaubteKartenSchellenjass(const TSpielSituation& situation, const TRegeln& regeln);
// Guggitaler lead rule: removes the suit that a round forbids to lead, unless nothing would remain.
TKartenListe AusspielRegelFiltern(const TSpielSituation& situation, const TRegeln& regeln,
                                  const TKartenListe& liste);

// The slot is among the legal cards of the seat to move; false for a slot outside 1..9.
bool IstKarteErlaubt(const TSpielSituation& situation, const TRegeln& regeln, int slot);
// The card in that slot of the seat to move beats every card of the three other seats (Bock).
bool IstBock(const TSpielSituation& situation, int slot);

// Whether a record's seat, slot, suit or card number is one the rules can index.
constexpr bool IstSitz(int sitz) {
    return sitz >= 1 && sitz <= 4;
}
constexpr bool IstSlot(int slot) {
    return slot >= 1 && slot <= 9;
}
constexpr bool IstFarbe(int farbe) {
    return farbe >= 0 && farbe <= 3;
}
constexpr bool IstKartenIndex(int index) {
    return index >= 0 && index <= 35;
}
constexpr bool IstGueltigeKarte(const TKarte& k) {
    return k.Farbe <= 3 && k.Wert <= 8;
}
// The partner of a seat 1..4 (seat + 2, wrapped).
constexpr int PartnerSitz(int sitz) {
    return sitz > 2 ? sitz - 2 : sitz + 2;
}

}  // namespace duzo
