#pragma once
// Slot masks (bit slot − 1 for hand slots 1..9) as card lists. The play-outs of the computer
// players turn the legal mask into a list at nearly every card, so this stays inline.

#include <cstdint>

#include "duzo/engine/spielsituation.h"

namespace duzo {

namespace slotliste_intern {

// For every slot mask the slots it holds in order (0 past the end) and their count.
struct ListenTabelle {
    std::uint8_t slot[512][9];
    std::uint8_t anzahl[512];
};

constexpr ListenTabelle ListenTabelleBauen() {
    ListenTabelle t{};
    for (unsigned maske = 0; maske < 512; ++maske) {
        int n = 0;
        for (int i = 0; i < 9; ++i)
            if (maske >> i & 1) t.slot[maske][n++] = static_cast<std::uint8_t>(i + 1);
        t.anzahl[maske] = static_cast<std::uint8_t>(n);
    }
    return t;
}

inline constexpr ListenTabelle Listen = ListenTabelleBauen();

}  // namespace slotliste_intern

// The slots of the mask in slot order (bits above slot 9 ignored); entries past Anzahl get the
// fill value.
inline TKartenListe ListeAusMaske(unsigned maske, std::int32_t fuellwert = -99) {
    maske &= 0x1FF;
    const std::uint8_t* slots = slotliste_intern::Listen.slot[maske];
    TKartenListe liste;
    for (int i = 0; i < 9; ++i) liste.Karten.w[i] = slots[i] ? slots[i] : fuellwert;
    liste.Anzahl = slotliste_intern::Listen.anzahl[maske];
    return liste;
}

}  // namespace duzo
