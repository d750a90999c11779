/*
 * Turns input at the table into mouse buttons or into flags the window acts on. ZeichenGetippt
 * remembers the last character in FLetztes, so a two-key sequence spans two calls.
 */
#include "duzo/table/tischtasten.h"

namespace duzo::table {

std::optional<TMausTaste> TasteAlsMaus(int vk, const TAnzeigeEinstellungen& a) {
    if (!a.Maustaste || vk == 0) return std::nullopt;
    if (vk == a.MausLinks) return TMausTaste::Links;
    if (vk == a.MausRechts) return TMausTaste::Rechts;
    return std::nullopt;
}

TTastenFolge TTischTasten::ZeichenGetippt(const std::string& z, const TTastenLage& l) {
    TTastenFolge f;
    const bool esc = z == "\x1b";
    if (!l.NetzSpiel && z == "§" && FLetztes == "3") {
        f.SpielLaden = true;
    } else if (!l.NetzSpiel && (z == "a" || z == "A") && (FLetztes == "h" || FLetztes == "H")) {
        f.HalmaStarten = true;
    } else if (esc && l.NetzSpiel && l.SpielVorbei) {
        f.TischVerlassen = true;
    } else if (esc && l.OnlineVerbunden && !l.NetzSpiel) {
        f.OnlineAufgeben = true;
    } else {
        f.NochNichtZuEnde = esc && l.OnlineVerbunden && l.NetzSpiel && !l.SpielVorbei;
        f.AnChat = l.ChatSichtbar;
    }
    // Stored after every character, whatever it did: offline "h", "a", "a" starts Halma once, as
    // the second "a" follows an "a".
    FLetztes = z;
    return f;
}

}  // namespace duzo::table
