#pragma once
// The test table made silent for headless benchmark matches: settings not kept, nothing logged
// or recorded, boxes answered with their default, the minutes from the real clock; each benchmark
// sets its own clock and seeds.

#include "duzo/engine/zufall.h"
#include "tests/duzo/engine/rollen/testumgebung.h"

namespace rollen {

class TStilleUmgebung : public TTestUmgebung {
  public:
    bool EinstellungSchreiben(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    void AblaufcodeZeileMerken(const std::string&) override {}
    void InfoKanalSenden(const std::string&, int) override {}
    void FehlerLoggen(const std::string&) override {}
    void InfoMeldung(const std::string&) override {}
    void FehlerMeldung(const std::string&) override {}
    bool FrageJaNein(const std::string&, const std::string&, bool standard) override { return standard; }
    std::int32_t MinutenSeitJahresbeginn() override { return duzo::MinutenSeitJahresbeginnLokal(); }
    void KartenSpeichern(const duzo::TSpielSituation&) override {}
    void Stoppuhr(const std::string&) override {}
    std::string StoppuhrText() override { return ""; }
    void SchieberErgebnisEintragen(bool, const duzo::ProSitz<std::int32_t>&) override {}
    void SchieberRundeGespeichert(const duzo::TSpielSituation&) override {}
};

}  // namespace rollen
