#pragma once
// The small picture of the table link at the table's lower right: a line for each pair of linked
// positions of which one is the organiser's, coloured by its round trip, and a computer at each
// linked position.

#include <vector>

namespace duzo::network {

struct TVerbindungsLinie {
    int Von = 0, Nach = 0;  // table positions
    int Rot = 0, Gruen = 0, Blau = 0, Breite = 0;
    bool Weiss = false;         // the line is being rebuilt
    bool HalbWeissVon = false;  // a white stroke from the marked end to the middle
    bool HalbWeissNach = false;
};

struct TVerbindungsRechner {
    int Position = 0;
    int Art = 0;  // 0 plain, 1 the organiser's, 2 marked with a problem
};

struct TVerbindungsBild {
    std::vector<TVerbindungsLinie> Linien;
    std::vector<TVerbindungsRechner> Rechner;
};

}  // namespace duzo::network
