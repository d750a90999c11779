#pragma once
// What a Sidi Barrani auction tells of the hidden hands. The bids follow a convention: in a suit,
// an even number of tens (60, 80, 100) announces the trump Under, an odd one (50, 70, 90) denies
// it, and the height of a low opening tells the length of the suit; an obenabe or undenufe bid
// promises aces or sixes, a Misère bid denies them. The computer reads the whole auction into
// limits per seat and bends every sampled deal to agree with them (SidiBietCheck).

#include <array>
#include <cstdint>
#include <vector>

#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// A limit no holding reaches.
inline constexpr int SidiKeineGrenze = 9;

// The limits the auction sets, per seat 1..4 (and suit 0..3).
struct TSidiWissen {
    // 100: the seat holds the Under of that suit; 0: it does not; -1: unknown.
    std::array<std::array<int, 4>, 5> Bauer;
    std::array<std::array<int, 4>, 5> MinFarbe{}, MaxFarbe;
    std::array<int, 5> MinAsse{}, MaxAsse, MinSechser{}, MaxSechser;
    // The bidder's options (0..3 suits, 4 obenabe, 5 undenufe, 6/7 Slalom from above/below) the
    // convention rules out: the partner's odd bid in a suit whose Under the bidder lacks.
    std::array<bool, 8> Verboten{};
    TSidiWissen();
};

// The first bid of each seat in each trump option 0..7 (a Slalom bid counts for 6 and 7), ordinary
// bids and Misère bids apart; 0 none.
struct TSidiErsteGebote {
    std::array<std::array<std::int32_t, 8>, 5> Normal{}, Misere{};
};
TSidiErsteGebote SidiErsteGebote(const std::vector<TSidiGebotsEintrag>& gebote);

// Cards of a rank, of a suit, in a seat's dealt hand (played ones included).
int SidiAnzahlRang(const TSpielSituation& situation, int wert, int sitz);
int SidiAnzahlFarbe(const TSpielSituation& situation, int farbe, int sitz);
bool SidiHaelt(const TSpielSituation& situation, int sitz, int farbe, int wert);

// The auction read from `bieter`'s view (its own hand decides which of its options the partner's
// bids rule out).
TSidiWissen SidiWissenAusGeboten(const std::vector<TSidiGebotsEintrag>& gebote,
                                 const TSpielSituation& situation, int bieter);

// Bends a sampled deal (the record's trump in force) to the limits: the trump Under to the seat
// known to hold it, trumps, aces and sixes to the seats that must hold that many, cards above a
// seat's maximum to a neighbour. The cards of `sitz` (0: the seat to move) never move; a card moved
// once stays; played and shown cards stay; the fixed marks are as before.
void SidiBietCheck(TSpielSituation& probe, int sitz, const TSidiWissen& wissen);

// The seat to move takes every trick of the round in option 0..7 whatever the others hold.
bool SidiSichererMatch(const TSpielSituation& situation, int option);

// The conventional opening in a suit: Under and Nell with 3/4/5+ cards 80/100/100, the Under
// alone 60/80/100, Nell and Ass 4-5/6+ cards 70/80, the Nell alone with 4-5 cards 50; else 0.
std::int32_t SidiKonventionsEroeffnung(const TSpielSituation& situation, int sitz, int farbe);

}  // namespace duzo::players
