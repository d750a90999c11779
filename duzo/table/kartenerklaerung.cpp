/*
 * Composes the German message that tells the player in seat 1 why a clicked card is refused. The
 * permitted cards are worked out first, by one of two rule functions depending on the game mode,
 * and both the reasons and the closing list are derived from them. The reason then follows from
 * who leads, which colour was led, whether the refused card is trump, and what the permitted cards
 * offer. The code assumes that the card really is refused and does not test it again.
 */
#include "duzo/table/kartenerklaerung.h"

#include "duzo/table/tischdienste.h"

namespace duzo::table {

namespace {

// The list holds slot numbers of seat 1's hand, not cards, so each entry is looked up there. With
// nurTrumpf set the result can be empty, which the caller reads as "no permitted trump".
std::string NamenListe(const TSpielSituation& s, const TKartenListe& l, bool nurTrumpf) {
    std::string text;
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = s.Hand[1][l.Karten[i]];
        if (nurTrumpf && k.Farbe != s.Trumpf) continue;
        if (!text.empty()) text += ",";
        text += KartenName(k);
    }
    return text;
}

}  // namespace

std::string RegelErklaerenText(const TSpielSituation& situation, int slot, const TRegeln& regeln,
                               const TErklaerungKontext& kontext) {
    const TSpielSituation s = situation;
    const spielart m = regeln.Modus;
    // These modes share the trump game rules; the rest use the standard rules, which also need the
    // full rule settings.
    const bool trumpfSpiel = m == Handjass || m == TurnierSchieber || m == AlveraSchieber || m == SidiBarrani;
    const TKartenListe l = trumpfSpiel ? ErlaubteKartenTrumpfspiel(s) : ErlaubteKartenStandard(s, regeln);
    const int t = s.Trumpf;
    const int a = s.AusFarbe;
    // An invalid slot falls back to slot 1, so the hand is not read out of range.
    const TKarte& c = s.Hand[1][IstSlot(slot) ? slot : 1];
    // A trick counts as under way only with a card in it and a valid leader, because the leader's
    // seat is the index for the led card below.
    const bool unterwegs = s.AktStich.Anzahl > 0 && IstSitz(s.AktStich.Ausspieler);
    const TKarte aus = unterwegs ? s.AktStich.Karten[s.AktStich.Ausspieler] : TKarte{};
    auto name = [&](int sitz) {
        // Without a name function the seats are called by number, such as "Spieler 3".
        return kontext.SitzName ? kontext.SitzName(sitz) : "Spieler " + std::to_string(sitz);
    };

    std::string text = "Spielregel : \n\nStich " + std::to_string(s.StichNr) + "\n\nDu willst" +
                       ArtikelZurKarte(c, kontext.Kartensatz) + KartenName(c) + " spielen; geht nicht...\n\n";
    const bool leitet = !unterwegs;
    // This ban applies only when leading. In rounds other than the four named here no reason is
    // added, and the message goes on to the list of permitted cards.
    if (m == Guggitaler && leitet && regeln.GuggiAusspielRegel) {
        const int r = regeln.Runde;
        if (r == 2 || r == 7)
            text += "Du darfst erst Herz/Schellen ausspielen, wenn du keine anderen Karten mehr hast.\n";
        if (r == 4 || r == 9)
            text += "Du darfst erst Kreuz/Rosen ausspielen, wenn du keine anderen Karten mehr hast.\n";
    } else {
        // Trump values above Schaufel name no suit, so then no led card counts as trump. Without a
        // led card, aus is just a default value and must not be compared.
        const bool ausTrumpf = unterwegs && t <= Schaufel && aus.Farbe == t;
        if (unterwegs)
            text += name(s.AktStich.Ausspieler) + " hat" + ArtikelZurKarte(aus, kontext.Kartensatz) +
                    (ausTrumpf ? std::string("Trumpf ") + WertName[aus.Wert] : KartenName(aus)) +
                    " ausgespielt.\n\n";
        // From here on, strumpf and st describe the permitted trumps, and f says whether a
        // permitted card follows the led colour. Suppose Ecken is led, Schaufel is trump, and the
        // permitted cards are one of each: strumpf names the Schaufel card and f is true, so a
        // refused lower trump gets the advice to trump higher or to follow with Ecken.
        const std::string strumpf = t <= Schaufel ? NamenListe(s, l, true) : std::string();
        const bool st = !strumpf.empty();
        bool f = false;
        for (int i = 0; i < l.Anzahl; ++i) f = f || s.Hand[1][l.Karten[i]].Farbe == a;
        const bool schellenStich1 = m == Schellenjass && s.StichNr == 1;
        if (ausTrumpf) {
            text += "Du musst eine Trumpfkarte geben.";
        } else if (unterwegs && t <= Schaufel && c.Farbe == t) {
            text += "Es wurde gestochen.\n";
            if (m == Handjass)
                text +=
                    "Beim Handjass gilt : Du darfst nicht untertrumpfen, solange du Karten von einer anderen "
                    "Farbe besitzen.\n";
            else if (trumpfSpiel)
                text += std::string(regeln.CoiffeurArt != Kein ? "Beim Coiffeur gilt :"
                                    : m == SidiBarrani         ? "Beim Sidi Barrani gilt :"
                                                               : "Beim Schieber gilt :") +
                        " Du darfst nicht untertrumpfen, solange du Karten von einer anderen Farbe hast.\n";
            else
                text += "Du darfst nicht untertrumpfen, wenn du Karten von der ausgespielten Farbe hast.\n";
            // Handjass spells out all four combinations of f and st; the other modes add no advice
            // when neither holds.
            if (m == Handjass) {
                if (f && st)
                    text += "Stich mit einem mächtigeren Trumpf (" + strumpf +
                            ") oder gib eine Karte von der ausgespielten Farbe (" + FarbName[a <= 3 ? a : 0] +
                            ").";
                else if (f)
                    text += "Du musst eine Karte von der ausgespielten Farbe geben.";
                else if (st)
                    text += "Stich mit einem mächtigeren Trumpf (" + strumpf +
                            ") oder gib eine Karte von einer anderen Farbe.";
                else
                    text += "Gib eine Nichttrumpfkarte.";
            } else if (st) {
                text += "Stich mit einem mächtigeren Trumpf (" + strumpf + ")" +
                        (f ? " oder gib eine Karte von der ausgespielten Farbe."
                           : " oder gib eine Nichttrumpfkarte.");
            } else if (f) {
                text += "Gib eine Karte von der ausgespielten Farbe.";
            }
        } else if (!schellenStich1) {
            text +=
                st ? "Du musst eine Karte von der ausgespielten Farbe geben oder stechen mit " + strumpf + "."
                   : std::string("Du musst eine Karte von der ausgespielten Farbe geben.");
        } else if (!unterwegs) {
            text += "Du darfst im Stich 1 keine Schellen/Herz ausspielen.";
        } else if (f) {
            text += "Du musst eine Karte von der ausgespielten Farbe geben.";
        } else if (c.Farbe == 0) {
            text += "Du darfst im Stich 1 keine Schellen/Herz spielen.";
        }
    }
    // The full list closes the message whatever reason was given; with no permitted card it is
    // left out.
    const std::string liste = NamenListe(s, l, false);
    if (l.Anzahl == 1)
        text += "\n\nEinzig mögliche Karte : " + liste + ".";
    else if (l.Anzahl > 1)
        text += "\n\nMögliche Karten : \n" + liste + ".";
    return text;
}

}  // namespace duzo::table
