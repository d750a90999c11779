/*
 * Replaces the table's surroundings in tests of a game start. One class answers the two network
 * questions from public flags and keeps the info messages; the other notes the messages, title,
 * menu ticks and button presses requested of it. A test sets the flags, runs the start and then
 * compares the lists and counters.
 */
#pragma once
// The engine's test table with the table link's two answers switchable and a recorder of what a
// game-kind start sends and shows.

#include <string>
#include <vector>

#include "duzo/table/spielstart.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/table/rollen_testhilfe.h"

namespace tischtest {

class TNetzUmgebung : public TTestUmgebung {
  public:
    bool Netz = false, Server = false;
    std::vector<std::pair<std::string, int>> Info;
    bool IstNetzSpiel() override { return Netz; }
    bool IstServer() override { return Server; }
    void InfoKanalSenden(const std::string& t, int q) override { Info.emplace_back(t, q); }
};

class TStartRecorder : public tischrollen::TStartDouble {
  public:
    std::string Titel;
    // The messages share Gesendet so that their order across kinds can be compared. An entry is
    // number, colon and value: ServerWaehltSpiel(3) adds "16:3", while SendeSpielGestartet has no
    // value and adds a bare "162".
    std::vector<std::string> Haken, Gesendet;
    int StartGedrueckt = 0, NaechsteRunde = 0;
    bool Angebot = false;
    void ServerWaehltSpiel(int n) override { Gesendet.push_back("16:" + std::to_string(n)); }
    void SendeOptionen182(const std::string& t) override { Gesendet.push_back("182:" + t); }
    void SendeDiffOption(int m) override { Gesendet.push_back("177:" + std::to_string(m)); }
    void SendeHandjassOptionen(const std::string& t) override { Gesendet.push_back("185:" + t); }
    void SendeMoloWeisen(int w) override { Gesendet.push_back("176:" + std::to_string(w)); }
    void SendeSpielGestartet() override { Gesendet.push_back("162"); }
    void SendeCoiffeurDaten(const std::string& t) override { Gesendet.push_back("83:" + t); }
    bool WettbewerbsAngebot() override { return Angebot; }
    void FensterTitelSetzen(const std::string& t) override { Titel = t; }
    void MenuHaken(const std::string& n) override { Haken.push_back(n); }
    void NaechsteRundeAnfordern() override { ++NaechsteRunde; }
    void StartDruecken() override { ++StartGedrueckt; }
};

}  // namespace tischtest
