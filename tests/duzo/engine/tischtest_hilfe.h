#pragma once
// A table without a window for tests (the role doubles of rollen/testumgebung.h), and a driver
// that plays the human seat through the table's input routines (first legal card, take tricks in,
// continue after a round).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/engine/rollen/testumgebung.h"

using namespace duzo;

namespace tischtest {

// One double per role, all in one object (see rollen/testumgebung.h).
using TTestUmgebung = rollen::TTestUmgebung;

// Plays the human seat: the first legal card, tricks taken in by a click, the next round after
// each finished one; answers the Differenzler estimate and the Sticheln choosers.
// Ticks only while the table's timer is on. Stops at the match end, after `rundenMax` rounds or
// when nothing moves; returns the number of ticks.
inline int Spielen(TTisch& tisch, int rundenMax = 1000, int tickMax = 200000) {
    int ticks = 0;
    while (ticks < tickMax) {
        tisch.BefehleAbarbeiten();
        const byte s = tisch.TischStatus;
        if (s == Spiel_beendet) break;
        if (s == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled) {
            for (int slot = 1; slot <= 9; ++slot)
                if (!tisch.Spiel.Hand[1][slot].Gespielt &&
                    IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot)) {
                    tisch.MenschKarteWaehlen(slot);
                    break;
                }
        } else if (s == statusNimmvomtisch || s == StatusNimmVomTisch_NachWeisen) {
            tisch.StichReinKlick();
        } else if (s == WarteAufGeben && tisch.WeiterAngefordert) {
            if (tisch.Runde >= rundenMax) break;
            tisch.NaechstesSpielAnstossen();
        } else if (s == Warte_auf_Eingabe && tisch.Modus == Differenzler) {
            tisch.SchaetzungEingeben(40);
        } else if (s == bieten_1) {
            tisch.MenschBietet(0);
        } else if (s == trumpfe_1) {
            tisch.SticheTrumpfWahl(Herz);
        } else if (s == sage_1) {
            tisch.MenschSagtAn(tisch.Sticheln().RestAnsage == 1 ? 2 : 1);
        }
        if (!tisch.Timer1.Enabled && tisch.Warteschlange.empty()) {
            ADD_FAILURE() << "Tisch steht in " << StatusName(tisch.TischStatus) << " Runde " << tisch.Runde;
            break;
        }
        tisch.Timer1Timer();
        ++ticks;
    }
    return ticks;
}

// A new game of the kind, started with a fixed seed, up to the first tick. The cards follow the
// environment's clock seed (Uhrsamen).
inline void Starten(TTisch& tisch, spielart modus, std::int32_t samen) {
    tisch.SpielWaehlen(modus);
    ZufallsStartwertSetzen(samen);
    tisch.HButton1Click();
}

}  // namespace tischtest
