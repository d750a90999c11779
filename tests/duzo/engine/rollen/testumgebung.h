#pragma once
// A table without a window for tests and benchmarks: one double per role (the program's
// services, names, display, dialogs, links), the computer answering the human's decisions unless the
// test names his Schieber trump, and the least computer player. The object hands the table all
// its roles (TTisch tisch{umgebung}).

#include "duzo/engine/computerentscheidungen.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/tisch.h"
#include "tests/duzo/engine/rollen/anzeigeattrappe.h"
#include "tests/duzo/engine/rollen/dialogattrappe.h"
#include "tests/duzo/engine/rollen/linkattrappe.h"
#include "tests/duzo/engine/rollen/namenattrappe.h"
#include "tests/duzo/engine/rollen/programmattrappe.h"

namespace rollen {

// The human's decisions: the computer's, or the Schieber trump the test names.
class TTestEntscheidungen : public duzo::TComputerEntscheidungen {
  public:
    // A trump, 8 to push; leer lets the computer choose.
    duzo::byte MenschTrumpf = duzo::leer;

    int SchieberTrumpfMachenZeigen(duzo::TTisch& tisch) override {
        if (MenschTrumpf == duzo::leer) return TComputerEntscheidungen::SchieberTrumpfMachenZeigen(tisch);
        const bool mussMachen =
            tisch.TischStatus == duzo::TSchieber_1MachtGeschoben && MenschTrumpf == duzo::geschoben;
        tisch.SchieberTrumpfDialogWahl(mussMachen ? static_cast<duzo::byte>(duzo::Herz) : MenschTrumpf);
        return 1;
    }
    // The Differenzler's entry field.
    std::string SchaetzungsFeld;
    std::string SchaetzungsBoxText() override { return SchaetzungsFeld; }
    void SchaetzungsBoxSetzen(const std::string& text) override { SchaetzungsFeld = text; }
};

class TTestUmgebung : public TTestProgramm,
                      public TTestNamen,
                      public TTestAnzeige,
                      public TTestDialoge,
                      public TTestEntscheidungen,
                      public TTestLink<>,
                      public TTestOnline<>,
                      public duzo::TErsatzSpieler {
  public:
    operator duzo::TTischRollen() { return {this, this, this, this, this, this, this, this}; }
};

}  // namespace rollen
