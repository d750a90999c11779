/*
 * Builds the readable step trace from the numbers a tick recorded.
 */
#include "duzo/engine/tickspur.h"

namespace duzo {

std::string TTickSpur::Text() const {
    std::string text;
    for (std::size_t i = 0; i < anzahl_; ++i) {
        const std::size_t vorher = text.size();
        text += ", ";
        text += eintraege_[i].Schritt;
        text += '(';
        text += std::to_string(eintraege_[i].Status);
        text += ')';
        // Growing from 57 to 63 characters changes the quotient from 0 to 1, so a break follows.
        if (vorher / 60 != text.size() / 60) text += "\r\n";
    }
    return text;
}

}  // namespace duzo
