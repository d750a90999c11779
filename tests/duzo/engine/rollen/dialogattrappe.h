/*
 * Lets the table run its dialogs unattended: messages and questions are stored for the test to
 * read, and each question is answered at once. Menu choice and tournament start are passed
 * straight back to the table, so its real steps run inside the dialog call.
 */
#pragma once
// The table's dialogs for tests: the boxes recorded, questions answered with `Antwort`, the
// offline tournament run on the table's own steps (its window shows nothing).

#include <string>
#include <vector>

#include "duzo/engine/tisch.h"

namespace rollen {

class TTestDialoge : public duzo::TTischDialoge {
  public:
    std::vector<std::string> Meldungen, Fragen, Titel;
    bool Antwort = true;

    void InfoMeldung(const std::string& t) override { Meldungen.push_back(t); }
    // Titel grows only here while Meldungen grows with each message, so equal positions in the two
    // lists need not belong together.
    void InfoMeldungMitTitel(const std::string& titel, const std::string& t) override {
        Titel.push_back(titel);
        Meldungen.push_back(t);
    }
    void FehlerMeldung(const std::string& t) override { Meldungen.push_back(t); }
    void WarnMeldung(const std::string& t) override { InfoMeldung(t); }
    // Answers yes regardless of `Antwort` and leaves no entry in Fragen; only FrageJaNein does
    // both.
    bool JaNeinFrage(const std::string&) override { return true; }
    bool FrageJaNein(const std::string& t, const std::string&, bool) override {
        Fragen.push_back(t);
        return Antwort;
    }
    void ZuwenigSpeicherMelden() override {}
    bool CoiffeurEntscheidungFaellig(duzo::TTisch&) override { return false; }
    void AbHierVorbereiten(duzo::TTisch&) override {}
    void OffeneFormulareSchliessen(int) override {}
    void NamenEingabeZeigen() override {}
    void WettbewerbsStartZeigen() override { ++WettbewerbsStarts; }
    int WettbewerbsStarts = 0;
    void NamenEingabeVerbergen() override {}
    std::string PasswortText() override { return Passwort; }
    // Kept so that PasswortText gives back what the table stored last.
    void PasswortSetzen(const std::string& text) override { Passwort = text; }
    std::string Passwort;
    void SpielartMenuWaehlen(duzo::TTisch& tisch, duzo::spielart art) override { tisch.SpielWaehlen(art); }
    void TurnierStartDruecken(duzo::TTisch& tisch) override { tisch.HButton1Click(); }
    void TurnierFensterZeigen(duzo::TTisch&) override {}
    void NamenListeNeuLaden() override {}
};

}  // namespace rollen
