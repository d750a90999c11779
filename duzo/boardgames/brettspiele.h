#pragma once
// The program's board games: the Chinese checkers game and the five-in-a-row/Muehle game, and
// the road of the table link's texts to them.

#include <string>

#include "duzo/boardgames/brettumgebung.h"
#include "duzo/boardgames/fuenfgewinntunit.h"
#include "duzo/boardgames/sternhalmaunit.h"

namespace duzo::boardgames {

struct TBrettspiele {
    explicit TBrettspiele(TBrettUmgebung& umgebung) : U(umgebung), Halma(umgebung), Fuenf(umgebung) {}
    TBrettUmgebung& U;
    THalmaTisch Halma;
    TFuenfGewinntTisch Fuenf;

    // A text of the table link: true when it was a board game's (code 187 or 188).
    bool Meldung(int code, int sitz, const std::string& text) {
        if (code == MeldungHalma)
            Halma.MeldungVerarbeiten(sitz, text);
        else if (code == MeldungFuenfGewinnt)
            Fuenf.MeldungVerarbeiten(sitz, text);
        else
            return false;
        return true;
    }
};

}  // namespace duzo::boardgames
