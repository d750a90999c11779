/*
 * Gives tests a throwaway folder with a file service on top, an environment whose answers are
 * plain fields, and helpers that turn card text into a playable round. Karte translates one code
 * and Karten a whole list; Runde deals from such lists, Spielen then plays listed cards through
 * the engine's own rule check, and Halter finds who still holds a card. Bad card text is reported
 * as a test failure where it is read.
 */
#pragma once
// Small fixtures of the Schieber player's tests: a temporary data folder, a recording environment
// with a fixed clock, and rounds written as text ("HA" = Herz As, "E10" = Ecken 10, "SB" = Schaufel
// Bauer; suits H E K S, ranks 6 7 8 9 10 B D K A).

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/schieberumgebung.h"
#include "tests/duzo/engine/rollen/linkattrappe.h"

namespace inferenztest {

using namespace duzo;
using namespace duzo::schieber;

class TTempOrdner {
  public:
    TTempOrdner() {
        // A random number in the name keeps test processes running side by side out of each
        // other's folders.
        std::random_device zufall;
        Pfad =
            (std::filesystem::temp_directory_path() / ("schiebertest_" + std::to_string(zufall()))).string();
        std::filesystem::create_directories(Pfad);
    }
    ~TTempOrdner() {
        // With the error code, a failed removal is ignored; the throwing overload would end the
        // program from inside a destructor.
        std::error_code fehler;
        std::filesystem::remove_all(Pfad, fehler);
    }
    std::string Pfad;
};

// A data folder in a temporary folder, with the files read back as bytes.
struct TTestDateien {
    // Must stay ahead of Dateien, which is initialised from its path; destruction in reverse order
    // removes the folder last.
    TTempOrdner Ordner;
    TOrdnerDateien Dateien{Ordner.Pfad};
    // A failed read yields "<fehlt>", which keeps it distinct from an empty file.
    std::string Inhalt(const std::string& name) { return Dateien.Lesen(name).value_or("<fehlt>"); }
};

// The nested link and name objects refer back to this object and read its fields at each call, so
// a test may change Netz or a name after handing the environment over. A copy's nested objects
// would still refer to the original, so pass it by reference.
class TTestUmgebung : public TSchieberUmgebung {
  public:
    std::vector<std::string> Log;
    bool Netz = false, OnlineVerbunden = false, PositionDrei = false;
    // Indexed by seat 1 to 4; entry 0 is a filler.
    std::string Namen[5] = {"", "Anna", "Beat", "Carla", "Dani"};
    common::TDatumTeile Datum{2026, 3, 7, 10, 0, 0, 0};
    void FehlerLoggen(const std::string& text) override { Log.push_back(text); }
    // One object serves as both the table link and the online link.
    struct TLink : rollen::TTestLink<>, rollen::TTestOnline<> {
        TTestUmgebung& u;
        explicit TLink(TTestUmgebung& umg) : u(umg) {}
        bool IstNetzSpiel() override { return u.Netz; }
        bool IstOnlineVerbunden() override { return u.OnlineVerbunden; }
        bool IstPositionVerbunden(int sitz) override { return sitz == 3 && u.PositionDrei; }
    } LinkTest{*this};
    struct TNamenAnzeige : TSitzNamen {
        TTestUmgebung& u;
        explicit TNamenAnzeige(TTestUmgebung& umg) : u(umg) {}
        std::string SitzName(int sitz) override { return sitz >= 1 && sitz <= 4 ? u.Namen[sitz] : ""; }
    } AnzeigeTest{*this};
    TTischLink& Link() override { return LinkTest; }
    TOnlineLink& Online() override { return LinkTest; }
    TSitzNamen& Anzeige() override { return AnzeigeTest; }
    common::TDatumTeile UtcJetzt() override { return Datum; }
    // Fixed text, independent of Datum, whose time is 10:00:00.
    std::string LokaleUhrzeit() override { return "11:22:33"; }
    common::TDateTime Jetzt() override {
        common::TDateTime t = 0;
        common::TryEncodeDateTime(Datum, t);
        return t;
    }
};

// The first character selects the suit and the whole remainder must equal a rank, so "E10" gives
// suit 1 and rank 4. An unknown rank fails the test but still returns 0, so the caller runs on.
inline int Karte(const std::string& code) {
    static const std::string farben = "HEKS";
    static const char* const werte[9] = {"6", "7", "8", "9", "10", "B", "D", "K", "A"};
    const int f = static_cast<int>(farben.find(code.at(0)));
    for (int w = 0; w < 9; ++w)
        if (code.substr(1) == werte[w]) return KartenIndex(f, w);
    ADD_FAILURE() << "unknown card " << code;
    return 0;
}

inline std::vector<int> Karten(const std::string& text) {
    std::istringstream ein(text);
    std::vector<int> karten;
    for (std::string code; ein >> code;) karten.push_back(Karte(code));
    return karten;
}

inline TRegeln SchieberRegeln() {
    TRegeln r;
    r.Modus = AlveraSchieber;
    return r;
}

// A round of the Schieber dealt as written (nine cards a seat), seat 4 dealing so seat 1 leads.
inline TSpielSituation Runde(const std::string (&haende)[4], int trumpf, int geber = 4) {
    // Filled seat by seat: seat 1's cards go to 0 to 8, seat 2's to 9 to 17, up to 35 for seat 4.
    Feld<byte, 0, 35> karten;
    int i = 0;
    for (const std::string& hand : haende) {
        const std::vector<int> k = Karten(hand);
        EXPECT_EQ(k.size(), 9u) << hand;
        for (int index : k) karten[i++] = static_cast<byte>(index);
    }
    TSpielSituation s{};
    RundeAufsetzen(s, SchieberRegeln(), karten, geber, trumpf);
    // Read only after the setup call, which decides the seat to move; that seat counts as the
    // trump maker.
    s.TrumpfMacher = s.AmZug;
    s.Vorhand = 1;
    return s;
}

// Plays the written cards one after the other, each by the seat to move.
inline void Spielen(TSpielSituation& s, const std::string& zuege, const TRegeln& regeln = SchieberRegeln()) {
    // The seat is read afresh for each card because playing one moves the turn on, also to a
    // trick's winner. Slots run from 1 to 9, so 0 means not found. A failed assertion leaves only
    // this function, and the calling test continues with the round as far as it got.
    for (const int index : Karten(zuege)) {
        const int sitz = s.AmZug;
        int slot = 0;
        for (int l = 1; l <= 9; ++l)
            if (KartenIndex(s.Hand[sitz][l]) == index && !s.Hand[sitz][l].Gespielt) slot = l;
        ASSERT_NE(slot, 0) << "seat " << sitz << " does not hold card " << index;
        ASSERT_TRUE(IstKarteErlaubtTrumpfspiel(s, slot)) << "seat " << sitz << " may not play card " << index;
        KarteSpielenTrumpfspiel(s, regeln, slot);
    }
}

// Returns 0 once the card has been played, or if no seat was dealt it.
inline int Halter(const TSpielSituation& s, const std::string& code) {
    const int index = Karte(code);
    for (int x = 1; x <= 4; ++x)
        for (const TKarte& k : s.Hand[x])
            if (KartenIndex(k) == index && !k.Gespielt) return x;
    return 0;
}

}  // namespace inferenztest
