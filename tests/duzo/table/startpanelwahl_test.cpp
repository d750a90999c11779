// The start panel's choices: the card games of the Duzo menu and the options of a game.
#include <gtest/gtest.h>

#include <algorithm>

#include "duzo/table/startpanelwahl.h"

using namespace duzo::table;

TEST(StartPanelWahl, KartenspieleDesDuzoMenusMitIhrenTexten) {
    const auto spiele = StartPanelSpiele("Jassplus");
    ASSERT_FALSE(spiele.empty());
    EXPECT_EQ(spiele.front().Text, "Differenzler");
    EXPECT_EQ(spiele.front().Menu, "Differenzler1");
    // Gives "-" for a kind without an entry, so a missing game is an ordinary string comparison.
    // It finds the first match: "Jassplus Schieber" therefore has to stand before the personal
    // Schieber, which share its kind.
    auto text = [&](TStartArt art) {
        const auto it =
            std::find_if(spiele.begin(), spiele.end(), [&](const TPanelSpiel& s) { return s.Art == art; });
        return it == spiele.end() ? std::string("-") : it->Text;
    };
    EXPECT_EQ(text(TStartArt::Sticheln), "Sticheln");
    EXPECT_EQ(text(TStartArt::Handjass21), "Handjass 21er");
    EXPECT_EQ(text(TStartArt::MisereTeam), "Misère Molotow Team");
    EXPECT_EQ(text(TStartArt::AlveraSchieber), "Jassplus Schieber");
    EXPECT_EQ(text(TStartArt::Halma), "-");  // the board games are not part of this program
    // Each entry once; the personal Schieber are Schieber each under their own entry.
    for (std::size_t i = 0; i < spiele.size(); ++i)
        for (std::size_t j = i + 1; j < spiele.size(); ++j) {
            EXPECT_NE(spiele[i].Menu, spiele[j].Menu);
            if (spiele[i].Art == spiele[j].Art) {
                // Only the later entry of a pair is checked, so the first Schieber may keep a
                // longer menu name than "B1" or "C1".
                EXPECT_EQ(spiele[j].Menu.size(), 2u) << spiele[j].Menu;
            }
        }
    EXPECT_EQ(StartPanelSpielIndex(spiele, "Sticheansagen1"), 2u);
    EXPECT_FALSE(StartPanelSpielIndex(spiele, "Muehle1"));
}

TEST(StartPanelWahl, PersoenlicheSchieberUnterIhrenNamen) {
    // The empty third name falls back to a default text, built from the program name and the place
    // in the list: "Duzo" and 3.
    const auto spiele = StartPanelSpiele("Duzo", {"Duzo 0", "Turbo1", ""});
    const auto b1 = StartPanelSpielIndex(spiele, "B1");
    ASSERT_TRUE(b1);
    EXPECT_EQ(spiele[*b1].Text, "Turbo1");
    EXPECT_EQ(spiele[*b1].Art, TStartArt::AlveraSchieber);
    EXPECT_EQ(spiele[*StartPanelSpielIndex(spiele, "C1")].Text, "Mein persönlicher Schieber Duzo 3");
}

TEST(StartPanelWahl, ZahlenOptionenUndIhrGespeicherterWert) {
    EXPECT_TRUE(StartPanelZahlen(TStartArt::Differenzler).empty());
    const auto ziel = StartPanelZahlen(TStartArt::Sticheln);
    ASSERT_EQ(ziel.size(), 1u);
    EXPECT_EQ(ziel[0].Schluessel, "Stiche Sieg mit");
    struct Fall {
        std::optional<std::string> Gespeichert;
        int Wert;
    };
    // Text that is not a plain number gives the default 50, as do "-4" and the eleven digits,
    // which exceed a 32-bit int. Readable numbers are clamped to 1 to 500: "0" becomes 1, "99999"
    // becomes 500.
    for (const Fall& f : {Fall{std::nullopt, 50}, Fall{"", 50}, Fall{"30", 30}, Fall{"3x", 50}, Fall{"0", 1},
                          Fall{"99999", 500}, Fall{"-4", 50}, Fall{"12345678901", 50}})
        EXPECT_EQ(StartPanelZahlWert(ziel[0], f.Gespeichert), f.Wert) << f.Gespeichert.value_or("(keiner)");
}
