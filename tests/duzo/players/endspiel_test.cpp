/*
 * Sets small end positions before the solvers and checks which slot they answer, where -1 means
 * that nothing is settled for the seat to move. Stellung builds each position from four hands
 * written as text. Loesen seeds the generator, runs the solver and returns the slot together with
 * whether the generator moved. Expected slots are looked up by card name, so a test needn't know
 * where a card lies in the hand.
 */
#include "duzo/players/endspiel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duzo/engine/zufall.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::SlotVon;
using test::Stellung;

// The solvers' answers and how many generator steps they took.
struct TLoesung {
    int Slot;
    // Tells only that the generator's state has left its seed, not by how many steps.
    bool Gezogen;
};

template <class Loeser>
TLoesung Loesen(Loeser loeser, const TSpielSituation& s) {
    // The state is compared with this same seed below, so both numbers must change together.
    ZufallsStartwertSetzen(77);
    const int slot = loeser(s, TFehlerMelder{});
    return {slot, ZufallsStartwert() != 77};
}

// Seat 2 has to follow the HA with its only Herz, the HK, so the H6 is then the last Herz and wins
// too.
TEST(ObeRest, DasAssSchlaegtDenKoenigUndDieSechsBleibtSicher) {
    const auto s = Stellung(Sticheansagen, obenabe, {"HA H6", "HK E6", "E7 E8", "E9 EX"}, 1);
    const TLoesung l = Loesen(ObeRest, s);
    EXPECT_EQ(l.Slot, SlotVon(s, 1, "HA"));
    EXPECT_TRUE(l.Gezogen) << "a card from the candidate list takes one step";
}

TEST(ObeRest, EinGegnerischesAssVorDemKoenigEntscheidetNichts) {
    const auto s = Stellung(Sticheansagen, obenabe, {"HK H6", "HA E6", "E7 E8", "E9 EX"}, 1);
    const TLoesung l = Loesen(ObeRest, s);
    EXPECT_EQ(l.Slot, -1);
    EXPECT_FALSE(l.Gezogen);
}

// The H6 draws seat 2's H7 and leaves the HA as the last Herz. With the two low cards exchanged,
// seat 2's H6 beats the H7.
TEST(UntenRest, DieSechsIstDieHoechsteKarte) {
    const auto s = Stellung(Sticheansagen, undenufe, {"H6 HA", "H7 EA", "EK EO", "EU EX"}, 1);
    EXPECT_EQ(Loesen(UntenRest, s).Slot, SlotVon(s, 1, "H6"));
    const auto verloren = Stellung(Sticheansagen, undenufe, {"H7 HA", "H6 EA", "EK EO", "EU EX"}, 1);
    EXPECT_EQ(Loesen(UntenRest, verloren).Slot, -1);
}

TEST(ObeRest, EineFarbeDieNurDerSitzNochHatIstBeherrscht) {
    const auto s = Stellung(Sticheansagen, obenabe, {"S6 S7", "E6 E7", "E8 E9", "EX EU"}, 1);
    EXPECT_TRUE(FarbeBeherrscht(s, 1, Schaufel, true));
    // Either Schaufel wins, so any real slot will do.
    EXPECT_GT(Loesen(ObeRest, s).Slot, 0);
}

TEST(TrumpfRest, BuurUndNellGegenEinenKleinenTrumpf) {
    // Herz is trump; seat 1 leads with Under and Nell, the side suit is sure.
    const auto s = Stellung(AlveraSchieber, Herz, {"HU H9 EA", "H6 E6 E7", "E8 E9 EX", "K6 K7 K8"}, 1);
    const TLoesung l = Loesen(TrumpfRest, s);
    EXPECT_EQ(l.Slot, SlotVon(s, 1, "HU"));
    EXPECT_FALSE(l.Gezogen) << "the top trump comes without a draw";
}

// One top trump can't clear two: after the HU seat 2 still has the H9 or H6 left.
TEST(TrumpfRest, ZuWenigeObersteTruempfeEntscheidenNichts) {
    const auto s = Stellung(AlveraSchieber, Herz, {"HU E7 EA", "H9 H6 E6", "E8 E9 EX", "K6 K7 K8"}, 1);
    EXPECT_EQ(Loesen(TrumpfRest, s).Slot, -1);
}

TEST(TrumpfRest, FolgendMitGegnerTrumpfNie) {
    auto s = Stellung(AlveraSchieber, Herz, {"EA HU", "E6 H6", "E8 E9", "K6 K7"}, 4);
    // Seat 4 leads, seat 1 follows while seat 2 still holds a trump.
    ASSERT_TRUE(KarteSpielen(s, test::RegelnFuer(AlveraSchieber), SlotVon(s, 4, "K6")));
    ASSERT_EQ(s.AmZug, 1);
    EXPECT_EQ(Loesen(TrumpfRest, s).Slot, -1);
}

// No other seat holds a trump, so the H6 would take the trick as well; the test pins the choice to
// the HU.
TEST(TrumpfRest, FolgendOhneGegnerTrumpfDerStaerksteTrumpf) {
    auto s = Stellung(AlveraSchieber, Herz, {"H6 HU", "E6 E7", "E8 E9", "K6 K7"}, 4);
    ASSERT_TRUE(KarteSpielen(s, test::RegelnFuer(AlveraSchieber), SlotVon(s, 4, "K6")));
    EXPECT_EQ(Loesen(TrumpfRest, s).Slot, SlotVon(s, 1, "HU"));
}

// The HA draws seat 2's H6, which makes the H7 sure, while the E6 still loses to the EA. ObeRest
// therefore settles nothing here.
TEST(ObeRestSchellenjass, VolleSchellenZuerstAuchWennEineAndereFarbeVerliert) {
    // Seat 1 holds every Schelle that is left, but the Ecken 6 loses to the Ecken Ass.
    const auto s = Stellung(Schellenjass, obenabe, {"HA H7 E6", "H6 EA E7", "E8 E9 EX", "K6 K7 K8"}, 1);
    EXPECT_EQ(Loesen(ObeRestSchellenjass, s).Slot, SlotVon(s, 1, "HA"));
    EXPECT_EQ(Loesen(ObeRest, s).Slot, -1);
}

TEST(ObeRestSchellenjass, OhneSchellenWieObeRest) {
    const std::vector<std::array<std::string, 4>> stellungen = {
        {"EA E6", "EK K6", "K7 K8", "K9 KX"},
        {"EK E6", "EA K6", "K7 K8", "K9 KX"},
        {"SA SK", "E6 E7", "E8 E9", "EX EU"},
    };
    for (const auto& h : stellungen) {
        const auto s = Stellung(Schellenjass, obenabe, h, 1);
        // Loesen reseeds before each solver, so the slots can be compared even where a draw picks
        // the card.
        EXPECT_EQ(Loesen(ObeRestSchellenjass, s).Slot, Loesen(ObeRest, s).Slot) << h[0];
    }
}

TEST(Loeser, EinKaputterDatensatzWirdGemeldetUndGibtMinusEins) {
    auto s = Stellung(AlveraSchieber, obenabe, {"HA", "H6", "E6", "E7"}, 1);
    std::vector<std::string> gemeldet;
    const TFehlerMelder melder = [&](const std::string& t) { gemeldet.push_back(t); };
    EXPECT_EQ(TrumpfRest(s, melder), -1) << "obenabe is no suit trump";
    s.AmZug = 7;
    EXPECT_EQ(ObeRest(s, melder), -1);
    // Stops the test before the indexing below if a report is absent; the rfind calls then check
    // that each text starts with its solver's name.
    ASSERT_EQ(gemeldet.size(), 2u);
    EXPECT_EQ(gemeldet[0].rfind("TrumpfRest", 0), 0u);
    EXPECT_EQ(gemeldet[1].rfind("ObeRest", 0), 0u);
}

}  // namespace
}  // namespace duzo::players
