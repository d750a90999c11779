#pragma once
// A table beside its window alone (no program object): the engine's test doubles, with the
// platform's message boxes while the window lives.

#include "duzo/table/stoppuhr.h"
#include "duzo/table/tischfenster.h"
#include "platform/messagebox.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

namespace duzo::table {

class TFensterUmgebung : public tischtest::TTestUmgebung, public TFensterBezug {
  public:
    void InfoMeldung(const std::string& text) override {
        Fenster ? platform::messageBoxInformation(kTitelText, text) : TTestUmgebung::InfoMeldung(text);
    }
    void FehlerMeldung(const std::string& text) override {
        Fenster ? platform::messageBoxError(kTitelText, text) : TTestUmgebung::FehlerMeldung(text);
    }
    bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) override {
        return Fenster ? platform::messageBoxYesNo(titel.empty() ? kTitelText : titel, text, standard)
                       : TTestUmgebung::FrageJaNein(text, titel, standard);
    }
    // The window's thinking stopwatch runs over the table's tick.
    void Stoppuhr(const std::string& befehl) override { FStoppuhr.Befehl(befehl, TickZahl()); }
    std::string StoppuhrText() override { return FStoppuhr.Text(); }

  private:
    static constexpr const char* kTitelText = "Tavolina!!";
    TStoppuhr FStoppuhr{};
};

}  // namespace duzo::table
