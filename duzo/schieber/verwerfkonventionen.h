#pragma once
// Discard conventions: what a seat's first discard of a suit tells its partner, read from the
// players' settings into the tables the knowledge refinement reads. Rebuilt at every round start.

#include <string>
#include <string_view>

#include "common/inidatei.h"
#include "duzo/engine/verwerfenauswerten.h"
#include "duzo/schieber/schieberumgebung.h"
#include "duzo/schieber/spielerregeln.h"

namespace duzo::schieber {

// Decodes a suit-trump convention (24 characters, twelve codes) of one seat and trump suit.
void TrumpfKonventionDekodieren(TVerwerfenKonventionen& k, int sitz, int trumpf, std::string_view wert);

// Seat 2 draws a random convention, seat 4 copies seat 2's.
void VerwerfenZufallTrumpf(TVerwerfenKonventionen& k, int sitz);
void VerwerfenZufallOhneTrumpf(TVerwerfenKonventionen& k, int sitz);

// Rebuilds the suit-trump table and, with `ohneTrumpf` (the Schieber game kind), the no-trump
// table from the options file. Other seats' names are used for lookups only.
void VerwerfenEinstellungenLesen(TVerwerfenKonventionen& k, const common::TIniDatei& optionen,
                                 bool ohneTrumpf, TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

// The local player's (seat 1's) first-trick conventions and whether his team discards by
// convention, from section [Allgemein], each key followed by his name.
TSchieberSpielerRegeln SpielerRegelnLesen(const common::TIniDatei& optionen,
                                          TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

}  // namespace duzo::schieber
