/*
 * Computes what the table window shows and credits for Weise: the cards of a seat's Weis, the
 * announcements of the first trick, points and texts, and hits in the panels. The announcement
 * functions share a TWeisAnsage whose Bester only rises, so seats must be processed in playing
 * order. WeisMeldungenErsterStich does this by replaying the trick from the leader on each call.
 */
#include "duzo/table/weiszustand.h"

#include <algorithm>

#include "duzo/engine/weis.h"

namespace duzo::table {

std::vector<TKarte> WeisKartenDesSitzes(const TSpielSituation& situation, const TRegeln& regeln, int sitz) {
    std::vector<TKarte> karten;
    if (!IstSitz(sitz)) return karten;
    TSpielSituation kopie = situation;
    // The search reports its cards through Offen. Flags left from the record would be read below
    // as Weis cards, so they are cleared first, and on the copy, so that the caller's record stays
    // as it is.
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 9; ++i) kopie.Hand[s][i].Offen = 0;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, regeln, false, regeln.VierlingeExtra, punkte, true, schluessel);
    for (int i = 1; i <= 9; ++i)
        if (kopie.Hand[sitz][i].Offen) karten.push_back(kopie.Hand[sitz][i]);
    return karten;
}

int PanelKarteBeiMaus(int x, int y) {
    if (y < 6 || y > 54 || x < 5) return -1;
    // Cards repeat every 55 pixels, with the card itself at 4 to 46. x = 65 gives rest 5 and index
    // 1; x = 54 gives rest 49, a gap. The index is not capped at the number of cards shown.
    const int rest = (x - 5) % 55;
    return rest >= 4 && rest <= 46 ? (x - 5) / 55 : -1;
}

TWeisGutschrift WeisGutschriftBerechnen(const std::string& name, int summe, int faktor, bool stoeckGezeigt,
                                        bool stoeckErlaubt, bool stoeckGewertet) {
    TWeisGutschrift g;
    g.Punkte = summe * faktor;
    g.PanelText = std::to_string(summe);
    if (stoeckErlaubt && !stoeckGewertet && stoeckGezeigt) {
        g.MitStoeck = true;
        // With summe 50 and faktor 3 this makes 150 + 60 = 210, while both texts keep the plain
        // 50.
        g.Punkte += 20 * faktor;
        g.PanelText += "+Stk";
    }
    g.StatusText = name + " weist " + std::to_string(summe) + (g.MitStoeck ? " und Stöck" : "") + ".";
    return g;
}

TWeisTextLage WeisTextLage(const std::function<int(int hoehe)>& textBreite) {
    TWeisTextLage l;
    // A text 70 wide gives x = 0 and stays at height 60. A wider one shrinks until it is at most
    // 58 wide, since (70 - 58) / 2 - 2 = 4.
    l.x = (70 - textBreite(l.Hoehe)) / 2;
    if (l.x >= 0) return l;
    while (l.Hoehe > 2 && (70 - textBreite(l.Hoehe)) / 2 - 2 < 4) l.Hoehe -= 2;
    l.x = (70 - textBreite(l.Hoehe)) / 2 - 2;
    return l;
}

int WeisMeldenEinzel(TWeisAnsage& a, int sitz) {
    const int wert = sitz == 1 ? a.Gewaehlt : a.Punkte[sitz];
    if (wert > 0 && wert >= a.Bester) {
        a.Bester = wert;
        return wert;
    }
    return 0;
}

int WeisMeldenTeam(TWeisAnsage& a, int sitz, int position) {
    const int partner = PartnerSitz(sitz);
    // The second seat may always show its Weis, the leader needs the best himself, and seats 3 and
    // 4 may lean on their partner. With Bester 100, a second seat holding 20 shows 20 and Bester
    // stays 100.
    const bool nuetzlich = position < 3 ? position == 2 : a.Punkte[partner] >= a.Bester;
    const int eigene = a.Punkte[sitz];
    if (!((eigene > 0 && eigene >= a.Bester) || nuetzlich)) return 0;
    if (sitz == 1) {
        // Seat 1 passed the test above with the points in his hand, but what he shows is what he
        // chose; choosing 0 announces nothing.
        if ((a.Gewaehlt >= a.Bester || nuetzlich) && a.Gewaehlt > 0) {
            a.Bester = std::max(a.Bester, a.Gewaehlt);
            return a.Gewaehlt;
        }
        return 0;
    }
    if (eigene <= 0) return 0;
    if (eigene >= a.Bester) a.Bester = eigene;
    return eigene;
}

std::vector<TWeisMeldung> WeisMeldungenErsterStich(const ProSitz<std::int32_t>& punkte, int gewaehlt,
                                                   int ausspieler, int gespielt, bool team) {
    TWeisAnsage a;
    a.Punkte = punkte;
    a.Gewaehlt = gewaehlt;
    std::vector<TWeisMeldung> meldungen;
    int sitz = ausspieler;
    for (int position = 1; position <= std::min(gespielt, 4); ++position) {
        const int gezeigt = team ? WeisMeldenTeam(a, sitz, position) : WeisMeldenEinzel(a, sitz);
        if (gezeigt > 0) meldungen.push_back({sitz, gezeigt});
        sitz = NaechsterSpieler(sitz);
    }
    return meldungen;
}

std::vector<int> WeisWerteZeilen(const std::int32_t* ansagbar, int anzahl, int bester, bool alleWaehlbar) {
    std::vector<int> zeilen;
    for (int i = 0; i < anzahl; ++i)
        if (ansagbar[i] > 0 && (alleWaehlbar || ansagbar[i] >= bester)) zeilen.push_back(ansagbar[i]);
    // The closing 0 is added even when no value qualifies, so the list is never empty.
    zeilen.push_back(0);
    return zeilen;
}

int WeisZeileBeiMaus(int y) {
    if (y < 5) return 0;
    // y = 53 gives rest 10 and row 48 / 38 + 1 = 2.
    const int rest = (y - 5) % 38;
    return rest >= 5 && rest <= 35 ? (y - 5) / 38 + 1 : 0;
}

}  // namespace duzo::table
