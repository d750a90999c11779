// The caption of the table window for the kinds and frames that change it.

#include <gtest/gtest.h>

#include "duzo/table/fenstertitel.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Base data for a running game: a case changes only the fields it is about, and the rest keep the
// defaults of TTitelDaten. The expected ", Training" therefore comes from the default options.
TTitelDaten Daten(spielart modus, int runde) {
    TTitelDaten d;
    d.Produktname = "Duzo";
    d.ProgrammVersion = "1.0.0.3000";
    d.Modus = modus;
    d.Runde = runde;
    d.TischStatus = Im_Spiel;
    return d;
}

// Round 0 leaves the round out of the caption, and without a game the version stands where the
// kind would.
TEST(FensterTitel, ShortFormBeforeTheFirstRoundAndAtTheEnd) {
    EXPECT_EQ(FensterTitel(Daten(Differenzler, 0)), "Duzo - Differenzler");
    auto d = Daten(KeinSpiel, 0);
    EXPECT_EQ(FensterTitel(d), "Duzo - Version 1.0.0.3000");
    // Round 5 is set, yet no "Runde 5" is expected: Spiel_beendet alone brings the short form
    // back, while the auxiliary title and ", Training" stay.
    d = Daten(AlveraSchieber, 5);
    d.TischStatus = Spiel_beendet;
    d.Optionen.Hilfstitel = "Duzo 1";
    EXPECT_EQ(FensterTitel(d), "Duzo - Schieber ( Duzo 1 ), Training");
    EXPECT_EQ(FensterTitel(Daten(ModusBeiStart, 0)), "");
}

// Captions are compared exactly, so the doubled spaces between some parts belong to the expected
// text.
TEST(FensterTitel, LongFormPerKind) {
    struct Fall {
        const char* name;
        TTitelDaten d;
        const char* titel;
    };
    std::vector<Fall> faelle;
    {
        auto d = Daten(Sticheansagen, 3);
        // With both rules on they share one pair of parentheses, the 0-point rule first.
        d.Optionen.Sticheln0Regel = d.Optionen.StichelnXRegel = 1;
        faelle.push_back(
            {"Sticheln both rules", d, "Sticheln (0 Punkte Regel, Trumpfmachregel) - Runde 3, Training"});
    }
    {
        auto d = Daten(Sticheansagen, 3);
        d.Optionen.StichelnXRegel = 1;
        faelle.push_back({"Sticheln one rule", d, "Sticheln (Trumpfmachregel) - Runde 3, Training"});
    }
    {
        auto d = Daten(AlveraSchieber, 2);
        d.BestOf = 3;
        // Only side 1 has a win; the other side's default supplies the 0 in "1:0".
        d.BestOfStand1 = 1;
        faelle.push_back({"best of three", d, "Schieber ( Best of 3 Stand: 1:0 ) - Runde 2, Training"});
    }
    {
        auto d = Daten(AlveraSchieber, 2);
        faelle.push_back({"single game", d, "Schieber - Runde 2, Training"});
    }
    {
        auto d = Daten(MisereMolotow, 1);
        d.Optionen.MisereMolotowTeam = 1;
        // Here 0 is what adds text: it brings in "Variante ohne Handweis".
        d.Optionen.MoloWeisen = 0;
        d.Optionen.MatchArt = 3;
        faelle.push_back(
            {"Misère teams", d, "Misère Molotow (2 gegen 2)  - Variante ohne Handweis  - Runde 1, Netz"});
    }
    {
        auto d = Daten(Differenzler, 4);
        d.Optionen.OffenerDifferenzler = 1;
        d.Optionen.DiffModus = 2;
        d.Optionen.Bonusregel = 1;
        d.Optionen.MatchArt = 1;
        faelle.push_back(
            {"open Differenzler", d,
             "Differenzler (offene Ansage)  Trumpf: Ausspieler/in  - mit Bonusregel  - Runde 4, Match"});
    }
    {
        auto d = Daten(Handjass, 1);
        d.Optionen.HandjassZiel = 26;
        // The flag reads inverted: 0 yields "Spiel aussetzen erlaubt".
        d.Optionen.HandjassImmer = 0;
        d.Optionen.HandjassMussStich = 1;
        faelle.push_back(
            {"Handjass", d,
             "26er Handjass (Spiel aussetzen erlaubt)  (Punkten nur mit Stich) - Runde 1, Training"});
    }
    {
        auto d = Daten(Guggitaler, 2);
        d.Optionen.GuggiAusspielRegel = 1;
        // The game number 4 itself does not appear in the caption.
        d.Optionen.TurnierSpielNummer = 4;
        d.Optionen.TurnierServerModus = true;
        faelle.push_back(
            {"online tournament", d, "Turnier Guggitaler (mit Ausspielregel) - Runde 2 - Onlineturnier"});
    }
    {
        auto d = Daten(SidiBarrani, 1);
        d.Optionen.SidiArt = 2;
        d.Optionen.BonusSchlussregel = true;
        d.Optionen.BModeAktiv = true;
        faelle.push_back(
            {"Sidi in B mode", d, "(B) Sidi Barrani Pro (Bonus Schlussregel) - Runde 1, Training"});
    }
    {
        auto d = Daten(AlveraSchieber, 1);
        // Set explicitly, because the default would end in ", Training"; here nothing follows the
        // round.
        d.Optionen.MatchArt = 0;
        d.Optionen.Qualifikation = true;
        d.Optionen.OfflineTurnierName = "Frühling";
        d.Optionen.OfflineTurnierSpieler = "Anna";
        faelle.push_back({"offline tournament", d, "Qualifikationsturnier  \"Frühling\" Schieber - Runde 1"});
    }
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    for (const auto& f : faelle) EXPECT_EQ(FensterTitel(f.d), f.titel) << f.name;
}

}  // namespace
