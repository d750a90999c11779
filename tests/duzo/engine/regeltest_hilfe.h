#pragma once
// Test fixtures for the rule routines: hands written as text, e.g. "H6 H10 EB KD SA"
// (suit H Herz, E Ecken, K Kreuz, S Schaufel; rank 6 7 8 9 10 B D K A).

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace regeltest {

inline TKarte Karte(const std::string& text) {
    static const std::string farben = "HEKS";
    static const char* const werte[9] = {"6", "7", "8", "9", "10", "B", "D", "K", "A"};
    const auto f = farben.find(text.at(0));
    if (f == std::string::npos) throw std::invalid_argument("Farbe: " + text);
    const std::string w = text.substr(1);
    for (int i = 0; i < 9; ++i)
        if (w == werte[i]) {
            TKarte k{};
            k.Farbe = static_cast<byte>(f);
            k.Wert = static_cast<byte>(i);
            return k;
        }
    throw std::invalid_argument("Wert: " + text);
}

inline TKarte Karte(int farbe, int wert, byte gespielt = 0) {
    TKarte k{};
    k.Farbe = static_cast<byte>(farbe);
    k.Wert = static_cast<byte>(wert);
    k.Gespielt = gespielt;
    return k;
}

inline TRegeln Regeln(spielart modus, int runde = 1) {
    TRegeln r;
    r.Modus = modus;
    r.Runde = runde;
    return r;
}

inline int Index(const std::string& text) {
    return KartenIndex(Karte(text));
}

inline std::vector<TKarte> Karten(const std::string& text) {
    std::istringstream in(text);
    std::vector<TKarte> v;
    for (std::string t; in >> t;) v.push_back(Karte(t));
    return v;
}

// Point value of a card as the deal sets it.
inline int Punktwert(const TKarte& k, byte trumpf, spielart modus) {
    if (modus == Guggitaler || modus == GuggitalerTutti)
        return (k.Farbe == Herz ? 10 : 0) + (k.Wert == Dame ? 30 : 0) +
               (k.Farbe == Kreuz && k.Wert == Koenig ? 40 : 0);
    if (trumpf < 4) return k.Farbe == trumpf ? PunkteTrumpf[k.Wert] : PunkteNormal[k.Wert];
    if (trumpf == obenabe || trumpf == obeslalom || trumpf == TMisere) return PunkteObenabe[k.Wert];
    if (trumpf == undenufe || trumpf == undeslalom) return PunkteUndenufe[k.Wert];
    return PunkteNormal[k.Wert];
}

// A round at its start: four hands of up to nine cards (missing slots are played placeholders),
// strengths and points for the trump mode, card tables and counts, `erster` to lead.
inline TSpielSituation Runde(byte trumpf, const std::array<std::string, 4>& haende, int erster = 1,
                             spielart modus = Differenzler) {
    TSpielSituation s{};
    s.Trumpf = trumpf;
    s.Geber = erster == 1 ? 4 : erster - 1;
    s.StichNr = 1;
    s.AmZug = erster;
    s.AktStich.Ausspieler = erster;
    s.Trumpfkarte.Farbe = KeineFarbe;
    s.StoeckSitz = 0;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        s.AnzugFarbe[sitz] = 9;
        s.SlalomAusFarbe[sitz] = s.SlalomVerworfen[sitz] = s.Verworfen1[sitz] = s.Verworfen2[sitz] = 8;
        s.AusBeiVerworfen1[sitz] = s.AusBeiVerworfen2[sitz] = 8;
        const auto karten = Karten(haende[sitz - 1]);
        for (int slot = 1; slot <= 9; ++slot) {
            TKarte& k = s.Hand[sitz][slot];
            if (slot <= static_cast<int>(karten.size())) {
                k = karten[slot - 1];
                KartenStaerkeSetzen(k, trumpf);
                k.Punktwert = Punktwert(k, trumpf, modus);
            } else {
                k.Farbe = KeineFarbe;  // no card: never listed, never indexed
                k.Gespielt = 1;
            }
        }
    }
    for (auto& w : s.KarteWeg) w = 1;
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            if (k.Gespielt) continue;
            s.KarteWeg[KartenIndex(k)] = 0;
            const bool buur = trumpf < 4 && k.Farbe == trumpf && k.Wert == Buur;
            if (trumpf < 4 && k.Farbe == trumpf) ++s.TruempfeDraussen;
            if (buur)
                s.HatBuur[sitz] = 1;
            else
                ++s.KartenProFarbe[sitz][k.Farbe];
        }
    KartenIndexAufbauen(s);
    return s;
}

// Slot of a card in a seat's hand (0 when not there).
inline int Slot(const TSpielSituation& s, int sitz, const TKarte& k) {
    for (int slot = 1; slot <= 9; ++slot)
        if (KarteGleich(s.Hand[sitz][slot], k) && s.Hand[sitz][slot].Farbe != KeineFarbe) return slot;
    return 0;
}
inline int Slot(const TSpielSituation& s, int sitz, const std::string& text) {
    return Slot(s, sitz, Karte(text));
}

// One card for each seat, e.g. the four cards of a trick: "EA E6 H6 E7".
inline std::array<std::string, 4> EineKarteJe(const std::string& karten) {
    std::array<std::string, 4> haende;
    std::istringstream in(karten);
    for (auto& h : haende) in >> h;
    return haende;
}

// Lays the named cards one after the other, each by the seat to move (no legality check).
inline void Lege(TSpielSituation& s, const std::string& karten, const TRegeln& r = TRegeln{}) {
    for (const TKarte& k : Karten(karten)) {
        const int slot = Slot(s, s.AmZug, k);
        ASSERT_NE(slot, 0) << "seat " << s.AmZug;
        ASSERT_TRUE(KarteSpielen(s, r, slot));
    }
}

// The four hands of a shuffled pack, as text.
inline std::array<std::string, 4> ZufallsHaende(std::int32_t startwert) {
    static const char farben[] = "HEKS";
    static const char* const werte[9] = {"6", "7", "8", "9", "10", "B", "D", "K", "A"};
    ZufallsStartwertSetzen(startwert);
    int pack[36];
    for (int i = 0; i < 36; ++i) pack[i] = i;
    for (int i = 35; i > 0; --i) std::swap(pack[i], pack[Random(i + 1)]);
    std::array<std::string, 4> haende;
    for (int i = 0; i < 36; ++i) {
        std::string& h = haende[i / 9];
        if (!h.empty()) h += ' ';
        h += farben[FarbeVonIndex(pack[i])];
        h += werte[WertVonIndex(pack[i])];
    }
    return haende;
}

// The cards of a legal list as text, in list order.
inline std::string Liste(const TSpielSituation& s, const TKartenListe& l) {
    static const char farben[] = "HEKS";
    static const char* const werte[9] = {"6", "7", "8", "9", "10", "B", "D", "K", "A"};
    std::string t;
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = s.Hand[s.AmZug][l.Karten[i]];
        if (!t.empty()) t += ' ';
        t += farben[k.Farbe];
        t += werte[k.Wert];
    }
    return t;
}

// The rules' environment of the tests: messages recorded instead of printed, seats named "Sitz1"..,
// the Stöck win's table hooks counted.
struct Aufnahme : TRegelUmgebung {
    std::vector<std::string> meldungen;
    int gespeichert = 0, nachtrag = 0;
    bool autoplay = false, replay = false;
    void MeldungZeigen(const std::string& text) override { meldungen.push_back(text); }
    void FehlerLoggen(const std::string& text) override { meldungen.push_back(text); }
    std::string SitzName(int sitz) override { return std::string("Sitz") + char('0' + sitz); }
    bool AutoplayLaeuft() override { return autoplay; }
    bool ReplayLaeuft() override { return replay; }
    void StoeckWeisStichSpeichern() override { ++gespeichert; }
    void PunktenachtragSetzen() override { ++nachtrag; }
};

}  // namespace regeltest
