// What the menus show when they open, and the tournament restriction of the Duzo menu.

#include <gtest/gtest.h>

#include <set>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"
#include "duzo/table/menues.h"

using namespace duzo::table;

namespace {

// Tests the menus as plain data, without a window. A TMenuZustand starts with its defaults, a
// function such as DuzoMenuOeffnen changes it in place according to the situation passed in, and
// the tests ask for single entries by name with Von(). Sichtbare() reduces a state to the set of
// visible game entries, leaving out N3, so that a whole menu can be compared at once.
std::set<std::string> Sichtbare(const TMenuZustand& z) {
    std::set<std::string> s;
    for (const auto& n : SpielEintraege())
        if (z.Von(n).Sichtbar && n != "N3") s.insert(n);
    return s;
}

TEST(Menues, EveryNameIsUniqueAndEveryGameEntryExists) {
    std::set<std::string> namen;
    // insert() reports false for a name already in the set, which catches duplicates; entries are
    // looked up by name, so a name must stand for one entry.
    for (const auto& p : MenuBaum()) EXPECT_TRUE(namen.insert(p.Name).second) << p.Name;
    for (const auto& n : SpielEintraege()) EXPECT_TRUE(namen.count(n)) << n;
}

TEST(Menues, TournamentGameShowsOnlyItsEntry) {
    struct Fall {
        int nummer, auswahl;
        std::set<std::string> sichtbar;
    } faelle[] = {
        {29, 0, {"MisereMolotow1", "Einzeln1"}},
        {29, 1, {}},
        {30, 0, {"MisereMolotow1", "eam1"}},
        {14, 0, {"Handjass1"}},
        {33, 0, {"AlveraSchieber1"}},
        {99, 0, {}},
    };
    // Each case gets a fresh state because the call changes it. Game 29 with selection 0 shows two
    // entries, but with selection 1 none, just like the number 99.
    for (const auto& f : faelle) {
        TMenuZustand z;
        DuzoMenuAufSpielBeschraenken(z, true, f.nummer, f.auswahl);
        EXPECT_EQ(Sichtbare(z), f.sichtbar) << f.nummer << "/" << f.auswahl;
    }
    TMenuZustand z;
    DuzoMenuAufSpielBeschraenken(z, true, 14, 0);
    EXPECT_TRUE(z.Von("N26er1").Sichtbar);
    EXPECT_FALSE(z.Von("N21er1").Sichtbar);
    EXPECT_FALSE(z.Von("N21er1").Aktiv);
    // Without the online client, or without a tournament game, nothing changes.
    TMenuZustand frei;
    DuzoMenuAufSpielBeschraenken(frei, false, 29, 0);
    DuzoMenuAufSpielBeschraenken(frei, true, -1, 0);
    // Compares the count of visible entries with that of an untouched state, after both calls have
    // run on the same object.
    EXPECT_EQ(Sichtbare(frei).size(), Sichtbare(TMenuZustand{}).size());
}

TEST(Menues, DuzoMenuAtTheTableAndOffline) {
    TMenuZustand z;
    TDuzoMenuLage l;
    l.NetzSpiel = true;
    l.Positionen234Verbunden = true;
    DuzoMenuOeffnen(z, l);
    EXPECT_TRUE(z.Von("Chat1").Sichtbar);
    EXPECT_FALSE(z.Von("TavolinaTurnier1").Sichtbar);
    EXPECT_TRUE(z.Von("SidiBarranimitMisere1").Sichtbar);
    EXPECT_FALSE(z.Von("N4").Sichtbar);
    // One position lost: the Sidi entries go.
    l.Positionen234Verbunden = false;
    // Runs on the state left by the first opening, so entries shown before must be hidden again.
    DuzoMenuOeffnen(z, l);
    EXPECT_FALSE(z.Von("SidiBarraniTurniermodus1").Sichtbar);
    EXPECT_FALSE(z.Von("Turniercoiffeur1").Aktiv);

    TMenuZustand offline;
    TDuzoMenuLage turnier;
    turnier.MatchArt = 0;
    DuzoMenuOeffnen(offline, turnier);
    EXPECT_TRUE(offline.Von("Turnierabbrechen1").Sichtbar);
    EXPECT_TRUE(Sichtbare(offline).count("MeinpersnlicherSchieber1"));
    // Together with the line above this means that the personal Schieber is the only game entry
    // left.
    EXPECT_EQ(Sichtbare(offline).size(), 1u);
    EXPECT_FALSE(offline.Von("DuzoWettbewerb1").Sichtbar);
}

TEST(Menues, RadioGroupKeepsOneCheck) {
    TMenuZustand z;
    EXPECT_TRUE(z.Von("Differenzler1").Haken);
    z.Haken("AlveraSchieber1");
    EXPECT_FALSE(z.Von("Differenzler1").Haken);
    EXPECT_TRUE(z.Von("AlveraSchieber1").Haken);
    // N6As takes the check from "macht" but leaves the game's check alone: the groups are
    // independent.
    z.Haken("N6As");
    EXPECT_FALSE(z.Von("macht").Haken);
    EXPECT_TRUE(z.Von("AlveraSchieber1").Haken);
}

TEST(Menues, OtherMenusWhenTheyOpen) {
    TMenuZustand z;
    SpielinfoMenuOeffnen(z, duzo::Differenzler, 0, 1);
    EXPECT_TRUE(z.Von("Ansagen1").Sichtbar);
    EXPECT_FALSE(z.Von("Tip1").Sichtbar);
    OptionenMenuOeffnen(z, duzo::AlveraSchieber, 1, duzo::Im_Spiel, false, false, false);
    EXPECT_FALSE(z.Von("Coiffeurschieber2").Aktiv);
    EXPECT_FALSE(z.Von("Autoplay1").Sichtbar);
    // The same state is opened again after the round, so what the first call switched off must
    // come back.
    OptionenMenuOeffnen(z, duzo::AlveraSchieber, 1, duzo::Fertig, true, false, true);
    EXPECT_TRUE(z.Von("Coiffeurschieber2").Aktiv);
    EXPECT_TRUE(z.Von("Autoplay1").Sichtbar);
    WeitereSpieleMenuOeffnen(z, true, 3, false);
    EXPECT_TRUE(z.Von("Sternhalma2").Aktiv);
    EXPECT_FALSE(z.Von("Muehle1").Aktiv);
}

}  // namespace
