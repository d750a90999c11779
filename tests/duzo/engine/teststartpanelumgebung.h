/*
 * Lets a test press Start without windows, network or settings file. The panel calls in through
 * the interface; texts are appended to lists in call order, so back() is the latest one, and the
 * test sets the answers beforehand. Nothing is cleared between two presses, so a test that starts
 * repeatedly must look at the last entry or at the change in a counter.
 */
#pragma once
// The start panel's world for its tests: what the panel sends, shows and asks is recorded; the
// questions take a scripted answer, the add-player dialog a scripted result.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/startpanel.h"

class TTestStartPanelUmgebung : public duzo::TStartPanelUmgebung {
  public:
    std::vector<std::string> Fehler, Fragen, Info, Gesendet, Meldungen;
    bool Antwort = false;  // to every question
    // The starting 0 acts as a cancelled dialog and refuses the start; the panel tests use 2000
    // for a completed registration.
    int DialogErgebnis = 0;
    std::string DialogName, DialogPasswort;
    int Starts = 0;
    std::string GespeicherterName;  // [Vars] "Name"
    std::vector<std::string> VerwerfenGeladen;
    std::vector<std::pair<int, std::string>> GesendeteNamen;

    bool IstOnlineVerbunden() override { return false; }
    // Reports success although IstOnlineVerbunden says no, so the panel's messages can be checked
    // without a client.
    bool SendeAnOnlineClient(int, const std::string& text, bool) override {
        Gesendet.push_back(text);
        return true;
    }
    void InfoKanalSenden(const std::string& text, int) override { Info.push_back(text); }
    bool TurnierServerModus() override { return false; }
    void WettbewerbsResultatMelden(std::int32_t, std::int32_t, const std::string&) override {}
    void InfoMeldung(const std::string& text) override { Meldungen.push_back(text); }
    void FehlerMeldung(const std::string& text) override { Fehler.push_back(text); }
    // Warnings share the list with plain information; only errors are kept apart.
    void WarnMeldung(const std::string& text) override { Meldungen.push_back(text); }
    bool JaNeinFrage(const std::string& text) override {
        Fragen.push_back(text);
        return Antwort;
    }
    // Both kinds of question land in one list and get the same answer, so a test need not know
    // which one the panel uses.
    bool FrageJaNein(const std::string& text, const std::string&, bool) override {
        Fragen.push_back(text);
        return Antwort;
    }
    // Nothing written is ever read back: the panel always finds its settings missing.
    std::optional<std::string> EinstellungLesen(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Only the player's name is kept; other settings are dropped but still reported as written.
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        if (a == "Vars" && k == "Name") GespeicherterName = w;
        return true;
    }
    int SpielerHinzufuegenDialog(const std::string& name, const std::string& passwort) override {
        DialogName = name;
        DialogPasswort = passwort;
        return DialogErgebnis;
    }
    void ExpressWeisAuffrischen() override {}
    void VerwerfenEinstellungenLaden(const std::string& name) override { VerwerfenGeladen.push_back(name); }
    void SendeSpielerName(int sitz, const std::string& name) override {
        GesendeteNamen.emplace_back(sitz, name);
    }
    // Counts the starts that got through all checks; a refused press leaves it unchanged.
    void SpielStarten() override { ++Starts; }
};
