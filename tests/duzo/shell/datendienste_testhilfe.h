/*
 * Lets code that needs the data services run without touching a file: orders to write, delete or
 * send do nothing, and the status queries answer false.
 */
#pragma once
// The data-file services' role for tests: the least each function can do, with the registered
// files recorded. Tests derive from it for the answers they script.

#include <string>
#include <vector>

#include "duzo/shell/datendienste.h"

struct TTestDatenDienste : duzo::shell::TDatenDienste {
    // Names are kept in call order and with duplicates, as they are in Geloescht.
    std::vector<std::string> Gemerkt;
    void DeinstallDateiMerken(const std::string& name) override { Gemerkt.push_back(name); }
    void ProgrammDatenKopieren() override {}
    void TempDateienLoeschen() override {}
    void TempDateiMerken(const std::string&) override {}
    std::vector<std::string> Geloescht;
    void DateiImDatenordnerLoeschen(const std::string& name) override { Geloescht.push_back(name); }
    void UpdateDateienMerken() override {}
    void DenkLogsLoeschen() override {}
    void BackupPackWiederherstellen() override {}
    void BackupPackSchreiben() override {}
    void BackupPackLoeschen() override {}
    void SpielerDateienAnlegen() override {}
    void SpielerPflegen() override {}
    void PersSchieberLaden() override {}
    void WertungenSchreiben() override {}
    void UnfertigesSpielFortsetzen() override {}
    // Stays false even after ResultatePostenStarten, just as DatenGeloescht does after
    // AlleDatenLoeschen. A test that needs the state to change has to override both the order and
    // the query.
    bool ResultatePostenLaeuft() override { return false; }
    void ResultatePostenStarten(int) override {}
    void ResultatePostenAbbrechen() override {}
    void TechInfoDateienSenden(const std::string&, bool) override {}
    void AlleDatenLoeschen() override {}
    bool DatenGeloescht() override { return false; }
    bool Deinstalliert() override { return false; }
};
