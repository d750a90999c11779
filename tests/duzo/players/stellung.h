// Positions written as text for the players' tests: cards as two letters (suit H, E, K, S; rank
// 6 7 8 9 X U O K A), each seat's unplayed cards; every other card counts as played.
#pragma once

#include <array>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"

namespace duzo::players::test {

inline int KarteAusText(const std::string& t) {
    const std::string farben = "HEKS", werte = "6789XUOKA";
    const auto f = farben.find(t.at(0)), w = werte.find(t.at(1));
    if (f == std::string::npos || w == std::string::npos) throw std::invalid_argument(t);
    return KartenIndex(static_cast<int>(f), static_cast<int>(w));
}

inline TRegeln RegelnFuer(spielart modus) {
    TRegeln r;
    r.Modus = modus;
    return r;
}

// Each seat holds its listed cards unplayed (every seat the same number) and, played, as many of
// the remaining cards as fill its nine slots. `amZug` leads the current trick.
inline TSpielSituation Stellung(spielart modus, int trumpf, const std::array<std::string, 4>& offen,
                                int amZug) {
    bool vergeben[36] = {};
    std::array<std::array<int, 9>, 4> hand{};
    std::array<int, 4> anzahl{};
    for (int p = 0; p < 4; ++p) {
        std::istringstream in(offen[p]);
        std::string t;
        while (in >> t) {
            const int k = KarteAusText(t);
            if (vergeben[k]) throw std::invalid_argument("doppelt: " + t);
            vergeben[k] = true;
            hand[p][anzahl[p]++] = k;
        }
    }
    const int offenJe = anzahl[0];
    int rest = 0;
    for (int p = 0; p < 4; ++p) {
        if (anzahl[p] != offenJe) throw std::invalid_argument("ungleiche Haende");
        while (anzahl[p] < 9) {
            while (vergeben[rest]) ++rest;
            vergeben[rest] = true;
            hand[p][anzahl[p]++] = rest;
        }
    }
    Feld<byte, 0, 35> karten{};
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 9; ++i) karten[p * 9 + i] = static_cast<byte>(hand[p][i]);
    TSpielSituation s{};
    RundeAufsetzen(s, RegelnFuer(modus), karten, amZug == 1 ? 4 : amZug - 1, trumpf);
    for (int p = 1; p <= 4; ++p)
        for (int slot = offenJe + 1; slot <= 9; ++slot) s.Hand[p][slot].Gespielt = 1;
    s.KartenGespielt = 36 - 4 * offenJe;
    s.StichNr = 10 - offenJe;
    s.AmZug = amZug;
    s.AktStich.Ausspieler = amZug;
    // The tricks played so far went to the seat that leads now.
    for (int q = 1; q < s.StichNr; ++q) s.Stiche[q].Ausspieler = s.Stiche[q].Gewinner = amZug;
    KartenZaehlen(s);
    return s;
}

// Seat 1 holds the nine cards of `hand`, seats 2, 3 and 4 the remaining cards in order.
inline std::array<std::string, 4> MitRest(const std::string& hand) {
    std::array<std::string, 4> h = {hand, "", "", ""};
    const std::string farben = "HEKS", werte = "6789XUOKA";
    int n = 0;
    for (const char f : farben)
        for (const char w : werte) {
            const std::string karte{f, w};
            if (hand.find(karte) != std::string::npos) continue;
            std::string& ziel = h[static_cast<std::size_t>(1 + n++ / 9)];
            ziel += (ziel.empty() ? "" : " ") + karte;
        }
    return h;
}

// The slot of a card in the seat's hand; 0 when it is not there.
inline int SlotVon(const TSpielSituation& s, int sitz, const std::string& karte) {
    const int k = KarteAusText(karte);
    for (int i = 1; i <= 9; ++i)
        if (KartenIndex(s.Hand[sitz][i]) == k) return i;
    return 0;
}

// A permutation of the 36 cards from a seed: a deal for the tests and benches.
inline Feld<byte, 0, 35> Verteilung(std::uint32_t samen) {
    Feld<byte, 0, 35> k{};
    for (int i = 0; i < 36; ++i) k[i] = static_cast<byte>(i);
    for (int i = 35; i > 0; --i) {
        samen = samen * 134775813u + 1u;
        const int j =
            static_cast<int>((static_cast<std::uint64_t>(samen) * static_cast<std::uint32_t>(i + 1)) >> 32);
        std::swap(k[i], k[j]);
    }
    return k;
}

// The mover's cards of a list by name ("HA", "E6"), for comparing filter answers.
inline std::set<std::string> KartenNamen(const TSpielSituation& s, const TKartenListe& l) {
    const std::string farben = "HEKS", werte = "6789XUOKA";
    std::set<std::string> n;
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = s.Hand[s.AmZug][l.Karten[i]];
        n.insert(std::string{farben[k.Farbe], werte[k.Wert]});
    }
    return n;
}

}  // namespace duzo::players::test
