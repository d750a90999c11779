/*
 * Handles the marks on hand slots 1 to 9 by which the human chooses his Weis. WeisMarkenVorwaehlen
 * gives the starting marks, WeisKarteUmschalten changes them slot by slot, and the text functions
 * turn hand and marks into the word for the other seats or into the refusal. No state is kept
 * here: the caller owns the marks and must pass the hand they belong to.
 */
#include "duzo/table/weismarken.h"

#include "duzo/engine/weis.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/kartennamen.h"
#include "duzo/table/mauseingabe.h"

namespace duzo::table {

TWeisMarkenFeld WeisMarkenVorwaehlen(const TSpielSituation& s, const TRegeln& r, bool vierlingeExtra,
                                     const TWeisVorwahlLage& lage) {
    if (lage.SelbstWaehlen) return {};
    const TMarkenWeis w = WeisAusMarken(s, r, vierlingeExtra, nullptr);
    // Equal points still count, hence >=. In the team form with three cards played, Bester 100,
    // own 50 and partner 100, the marks stay because the partner holds the best.
    const bool zaehlt =
        lage.Team ? s.KartenGespielt <= 1 || w.Punkte >= lage.Bester || lage.PartnerPunkte >= lage.Bester
                  : w.Punkte >= lage.Bester;
    return zaehlt ? w.InWeis : TWeisMarkenFeld{};
}

int WeisKarteUmschalten(TWeisMarkenFeld& marken, const Feld<TKarte, 1, 9>& hand, int x, int y) {
    if (y <= HandY || y >= HandY + KartenHoehe) return 0;
    const int slot = KarteBeiMaus({x, y}, hand);
    // Slot 0 means no card was hit, so marken[0] stays untouched.
    if (slot) marken[slot] = marken[slot] ? 0 : 1;
    return slot;
}

int WeisGleitSchritt(int hoehe, bool markiert) {
    if (markiert) return hoehe < WeisMarkeHoehe ? hoehe + 1 : WeisMarkeHoehe;
    return hoehe > 0 ? hoehe - 1 : 0;
}

std::string WeisKartenWahlWort(const Feld<TKarte, 1, 9>& hand, const TWeisMarkenFeld& marken) {
    std::string wort = "MWK";
    for (int i = 1; i <= 9; ++i)
        if (marken[i] && IstGueltigeKarte(hand[i])) {
            // One character per number, so both must be single digits: suit 2 and rank 7 add "27".
            wort += static_cast<char>('0' + hand[i].Farbe);
            wort += static_cast<char>('0' + hand[i].Wert);
        }
    return wort;
}

std::string KeineWeisKartenListe(const Feld<TKarte, 1, 9>& hand, const TWeisMarkenFeld& marken,
                                 const TWeisMarkenFeld& inWeis, int kartensatz) {
    const TKartenNamen namen = KartenNamenFuerSatz(kartensatz);
    std::string liste;
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = hand[i];
        if (!marken[i] || inWeis[i] || !IstGueltigeKarte(k)) continue;
        liste += namen.Trumpf[k.Farbe] + " " + namen.Rang[k.Wert] + "\r\n";
    }
    return liste;
}

std::string KeineWeisKartenMeldung(const std::string& liste) {
    return "Die folgenden Karten sind keine Weiskarten: \r\n" + liste +
           "\r\nDeine Weise sind deshalb ungültig.";
}

}  // namespace duzo::table
