#pragma once
// What the table's message handlers share when they refuse a message.

#include <string>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;

// The info line of a refused message.
std::string AbweisungsText(const NEWmeldtype& m, const std::string& grund);
// The organiser's program never takes received rules; a client takes them only from the
// organiser's line. The reason a rule message is refused; empty when it counts.
std::string OrganisatorRegelGrund(TTcp& tcp, const NEWmeldtype& m);

}  // namespace duzo::network
