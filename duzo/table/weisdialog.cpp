#include "duzo/table/weisdialog.h"

#include <algorithm>

#include "duzo/engine/regeln.h"
#include "duzo/table/weiszustand.h"

namespace duzo::table {

namespace {

// The points a seat is taken at: seat 1 with what he announced, the others with their Weis.
int AngesagtePunkte(const TWeisDialogLage& l, const ProSitz<std::int32_t>& weis, int sitz) {
    if (weis[sitz] <= 0) return 0;
    return sitz == 1 ? l.Gewaehlt : WeisPunkteAus(weis[sitz]);
}

int Hoehe(std::int32_t w) {
    return w & 0xfff;
}

// "Tr" for a trump Weis of the best height, then the height card: "10" whole, any other name by
// its first letter.
std::string HoehenText(std::int32_t w, bool trumpf, const TWeisDialogLage& l, const TKartenNamen& namen) {
    const int h = WeisHoeheAus(w);
    const int rang = l.Abwaerts ? 9 - h : h;
    const std::string& name = namen.Rang[rang >= 0 && rang <= 8 ? rang : 0];
    return std::string(trumpf ? "Tr " : "") + (name == "10" ? name : name.substr(0, 1));
}

}  // namespace

int WeisHoeheTeamPruefen(ProSitz<std::int32_t>& weis, int leader, int sitz) {
    int position = 1;
    for (int s = leader; s != sitz && position <= 4; s = NaechsterSpieler(s)) ++position;
    if (position < 3 || position > 4) return -1;
    std::int32_t klasse = 0;
    for (int s = 1; s <= 4; ++s) klasse = std::max(klasse, weis[s] >> 12);
    int teamHoehe[2] = {-1, -1};
    for (int s = leader; s != sitz; s = NaechsterSpieler(s))
        if (weis[s] > 0 && (weis[s] >> 12) == klasse)
            teamHoehe[s % 2] = std::max(teamHoehe[s % 2], Hoehe(weis[s]));
    const int eigene = weis[sitz] > 0 && (weis[sitz] >> 12) == klasse ? Hoehe(weis[sitz]) : 0;
    if (eigene < teamHoehe[(sitz + 1) % 2]) weis[sitz] = 0;
    return eigene;
}

TWeisDialog WeisDialogFuehren(const TWeisDialogLage& l, const TKartenNamen& namen) {
    TWeisDialog d;
    ProSitz<std::int32_t> weis = l.Weis;
    const int leader = l.Ausspieler;
    auto beste = [&](int von) {
        int sieger = 0;
        for (int i = 0, s = von; i < 4; ++i, s = NaechsterSpieler(s))
            if (weis[s] > 0 && (sieger == 0 || weis[s] > weis[sieger])) sieger = s;
        return sieger;
    };
    // The seats reaching the best announced points, and the first of them in playing order.
    int erster = 0, anzahl = 0;
    bool team[2] = {false, false};
    for (int i = 0, s = leader; i < 4; ++i, s = NaechsterSpieler(s))
        if (l.Bester > 0 && AngesagtePunkte(l, weis, s) >= l.Bester) {
            if (!erster) erster = s;
            ++anzahl;
            team[s % 2] = true;
        }
    if (anzahl == 0) return d;
    if (anzahl == 1) {
        d.Sieger = erster;
        return d;
    }
    if (l.Team && team[0] != team[1]) {
        // Only one team holds the best points: its best Weis shows.
        int sieger = 0;
        for (int s = 1; s <= 4; ++s)
            if (team[s % 2] && weis[s] > 0 && (sieger == 0 || weis[s] > weis[sieger])) sieger = s;
        d.Sieger = sieger;
        return d;
    }
    for (int s = 1; s <= 4; ++s)
        if (AngesagtePunkte(l, weis, s) < l.Bester) weis[s] = 0;

    if (l.Bester == 100) {
        // "Blatt": four of a kind against five in a row.
        int maxBlatt = 0;
        for (int i = 0, s = leader; i < 4; ++i, s = NaechsterSpieler(s)) {
            if (weis[s] <= 0) continue;
            const int b = WeisKartenAus(weis[s]);
            if (b < maxBlatt) {
                d.Antworten.push_back({s, "Gut"});
                weis[s] = 0;
            } else {
                maxBlatt = b;
                d.Antworten.push_back({s, std::to_string(b) + " Blatt"});
            }
        }
        int meiste = 0, mitMeisten = 0, seat = 0;
        for (int s = 1; s <= 4; ++s) meiste = std::max(meiste, weis[s] > 0 ? WeisKartenAus(weis[s]) : 0);
        for (int s = 1; s <= 4; ++s)
            if (weis[s] > 0 && WeisKartenAus(weis[s]) == meiste) {
                ++mitMeisten;
                seat = s;
            } else {
                weis[s] = 0;
            }
        if (mitMeisten == 1) {
            d.Sieger = seat;
            return d;
        }
    }

    // "Höhe": each seat says the height of its Weis or gives way.
    int besteHoehe = 0;
    for (int i = 0, s = leader; i < 4; ++i, s = NaechsterSpieler(s)) {
        if (weis[s] <= 0) continue;
        const int h = Hoehe(weis[s]);
        if (!l.Team) {
            if (h < besteHoehe) {
                d.Antworten.push_back({s, "Gut"});
                weis[s] = 0;
                continue;
            }
            const bool tr = IstTrumpfWeis(weis[s]) && besteHoehe > 0 && (h >> 8) == (besteHoehe >> 8);
            d.Antworten.push_back({s, HoehenText(weis[s], tr, l, namen)});
            besteHoehe = h;
            continue;
        }
        // Team form: from the third seat on, a Weis below the other team's best of the top
        // class gives way at once.
        const std::int32_t eigener = weis[s];
        const int gezaehlt = WeisHoeheTeamPruefen(weis, leader, s);
        const bool gibtNach = weis[s] <= 0;
        if (gezaehlt >= 0 && !gibtNach) besteHoehe = gezaehlt;
        // The last seat before this one whose Weis is higher (against the partner compared
        // without the trump bit) is noted; behind his partner a seat says "Tiefer".
        const int partner = PartnerSitz(s);
        int vermerkt = 0;
        std::int32_t groessteVorher = 0;
        for (int v = leader; v != s; v = NaechsterSpieler(v)) {
            if (weis[v] <= 0) continue;
            groessteVorher = std::max(groessteVorher, weis[v]);
            const std::int32_t maske = v == partner ? ~128 : ~0;
            if ((weis[v] & maske) > (eigener & maske)) vermerkt = v;
        }
        if (gibtNach) {
            d.Antworten.push_back({s, vermerkt == partner ? "Tiefer" : "Gut"});
            continue;
        }
        if (h >= besteHoehe && vermerkt != partner) {
            const bool tr = IstTrumpfWeis(weis[s]) && groessteVorher > 0 &&
                            WeisHoeheAus(weis[s]) == WeisHoeheAus(groessteVorher);
            d.Antworten.push_back({s, HoehenText(weis[s], tr, l, namen)});
            besteHoehe = std::max(besteHoehe, h);
        } else if (vermerkt == partner) {
            d.Antworten.push_back({s, "Tiefer"});
        } else {
            d.Antworten.push_back({s, "Gut"});
            weis[s] = 0;
        }
    }
    d.Sieger = beste(leader);
    return d;
}

}  // namespace duzo::table
