#pragma once
// The round evaluation of Sticheln: a seat that took exactly the tricks it announced scores the
// announcement + 5, any other loses the square of its miss; the first to the target alone wins.

#include "duzo/engine/matchresultat.h"

namespace duzo {

struct TStichelnStand {
    TWerte Summen{};
    TWerte MarkeBis{};           // a marked seat may not bid up to and including this round
    int NaechsterEroeffner = 0;  // the seat that opens the next round (0: the usual order)
};

struct TStichelnRegeln {
    std::int32_t Ziel = 50;
    bool NullPunkteRegel = false;  // "0 Punkte Regel"
    bool TrumpfmachRegel = false;  // "Trumpfmachregel"
};

// `trumpfMacher` led the first trick; `kartenGespielt` tells whether the round was played out.
TRundenWertung StichelnRundeWerten(TStichelnStand& stand, std::int32_t runde, const TNamen& namen,
                                   const TWerte& ansagen, const TWerte& stiche, int trumpfMacher,
                                   std::int32_t kartenGespielt, const TStichelnRegeln& regeln);

// The watched seat after a round: the trump maker when his tricks miss his announcement by more
// than 2; at a match end (`matchEndeZaehlt`: not the offline tournament) the single seat with the
// highest total at or above the target; else `bisher`. At a networked table never seat 1.
int StichelnBeobachtet(int bisher, const TWerte& ansagen, const TWerte& stiche, int trumpfMacher,
                       bool matchEndeZaehlt, const TWerte& summen, std::int32_t ziel, bool netz);

}  // namespace duzo
