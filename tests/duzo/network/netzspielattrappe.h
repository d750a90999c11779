// The networked game's view of its program, recorded: what the table took, started and showed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "duzo/network/netzspiel.h"

namespace duzo::network::test {

// Answers the questions of a networked game from preset fields and records each order it gives, so
// a test drives the game and then reads the fields. Orders that may repeat append to lists in call
// order, while single values such as the code or status keep only the latest call. The game number
// runs both ways: what the game sets is what it reads back next.
struct TSpielUmgebung : TNetzSpielUmgebung {
    int Nummer = 7, AktuelleRunde = 2;
    std::vector<int> Gestartet;
    std::vector<std::string> Ansagen, Infos, Fehler;
    std::string Status, Code;
    int NamenBox = 0, Turnier = 0, BrettStarts = 0;
    // Index 0 is a filler so that positions 1 to 4 index directly; PositionsName checks no bounds,
    // so p must stay within 0 to 4.
    std::array<std::string, 5> Namen{"", "Ich", "Rechts", "Gegenüber", "Links"};

    int NetzSpielNummer() override { return Nummer; }
    int Runde() override { return AktuelleRunde; }
    void NetzSpielNummerSetzen(int n) override { Nummer = n; }
    void TurnierSpielNummerSetzen(int n) override { Turnier = n; }
    void SpielCodeSetzen(const std::string& c) override { Code = c; }
    void VarianteStarten(int n) override { Gestartet.push_back(n); }
    // The four numbers become one string, so a test compares a whole announcement at once: 1, 2,
    // 3, 4 is kept as "1:2:3:4".
    void TrumpfAnsageMerken(int p, int t, int w, int k) override {
        Ansagen.push_back(std::to_string(p) + ":" + std::to_string(t) + ":" + std::to_string(w) + ":" +
                          std::to_string(k));
    }
    void StatusBox(const std::string& t) override { Status = t; }
    void NamenEingabeZeigen() override { ++NamenBox; }
    void BrettspielNetzStarten() override { ++BrettStarts; }
    std::string PositionsName(int p) override { return Namen[p]; }
    void InfoKanalSenden(const std::string& t, int) override { Infos.push_back(t); }
    void FehlerLoggen(const std::string& t) override { Fehler.push_back(t); }

    // The other kinds' decisions: the table's kind, the announcements it took, "all announced".
    int ArtModus = 0;
    // -1 marks a position that has announced nothing, which keeps a real announcement of 0
    // distinguishable.
    std::array<int, 5> DiffAnsagen{-1, -1, -1, -1, -1};
    std::vector<std::string> AlleAngesagtFlaggen, DiffZeilen;
    int Modus() override { return ArtModus; }
    void DiffAnsageUebernehmen(int p, int a) override { DiffAnsagen[p] = a; }
    void AlleAngesagt(bool offen, bool bonus) override {
        // Each bool turns into a digit, so offen without bonus is kept as "10".
        AlleAngesagtFlaggen.push_back(std::to_string(offen) + std::to_string(bonus));
    }
    // The value differs by position, so a mixed-up position shows in the result: position 3
    // announces 43.
    int ComputerDiffAnsage(int p) override { return 40 + p; }
    void DiffAblaufcode(int p, int a) override {
        DiffZeilen.push_back(std::to_string(p) + "=" + std::to_string(a));
    }
    // This answer and the bonus rule's differ on purpose of the check: if a caller swapped them,
    // AlleAngesagt would record "01" instead of "10".
    bool DiffGanzOffen() override { return true; }
    bool DiffBonusregel() override { return false; }
    // Sticheln: the bids, announcements and trump taken, "p:parity:bid", "p:a", "p:t".
    std::vector<std::string> Gebote, SticheAnsagen, SticheTruempfe;
    int AmZugWert = 2;
    void StichelnGebot(int p, int par, int g) override {
        Gebote.push_back(std::to_string(p) + ":" + std::to_string(par) + ":" + std::to_string(g));
    }
    void SticheAnsageUebernehmen(int p, int a) override {
        SticheAnsagen.push_back(std::to_string(p) + ":" + std::to_string(a));
    }
    void SticheTrumpfUebernehmen(int p, int t) override {
        SticheTruempfe.push_back(std::to_string(p) + ":" + std::to_string(t));
    }
    int AmZug() override { return AmZugWert; }
};

}  // namespace duzo::network::test
