// Four game programs built as main() builds them, linked as one table on 127.0.0.1, every seat on
// autoplay, with the date and time of day standing still: the organiser's deals, seeded from the
// clock, come again when the same table plays the same game a second time. A Schieber broken off
// after round 3 and resumed ends with the totals of the same Schieber played without a break.

#include <gtest/gtest.h>

#include "duzo/network/netzspiel.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

class GanzprogrammNetzSpielGleich : public GanzprogrammNetzSpiel {
  protected:
    // The date stands still from the programs' start on: the deal each program prepares when it
    // starts is the base of its first game's deal.
    void SetUp() override {
        UhrzeitFest = true;
        GanzprogrammNetzSpiel::SetUp();
    }
    // Four fresh programs with fresh data folders, the clock back where the first run began.
    void NeuAufbauen() {
        TearDown();
        for (auto& s : Spieler) s = TSpieler{};
        Faeden.clear();
        Ms = 5'000'000;
        SetUp();
    }
    void SchieberStarten() {
        Spieler[0].P->TischFenster->MenuBefehl("ohneWeisen1");
        ASSERT_TRUE(Bis([&] {
            for (int k = 0; k < 4; ++k)
                if (!Netz(k).NetzSpiel().AlleGestartet) return false;
            return true;
        }));
    }
    void Beginnen() {
        Verbinden();
        for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
        SchieberStarten();
        for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    }
    bool Solange(const std::function<bool()>& weiter) {
        for (long i = 0; i < 20'000'000; ++i) {
            if (!weiter()) return true;
            Schritt();
        }
        return !weiter();
    }
    bool AlleZuEnde() { return MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3); }
    bool AlleInRunde(int runde) {
        for (int k = 0; k < 4; ++k)
            if (Tisch(k).Runde < runde) return false;
        return true;
    }
    // What each round was dealt at the organiser, from its game-code list.
    std::vector<std::string> Verteilungen() {
        std::vector<std::string> v;
        for (int r = 1;; ++r) {
            const std::string t = Spieler[0].P->Form->Ablaufcode.Wert("VERTEILUNG_R" + std::to_string(r));
            if (t.empty()) return v;
            v.push_back(t);
        }
    }
};

// The resumed run's programs dealt more often than the unbroken run's (the round broken off and
// the new start before the load): what a computer player draws for a deal depends on its cards,
// not on how many deals the program made before (the opponents' conventions were once drawn with
// that count, and a discard in round 7 differed).
TEST_F(GanzprogrammNetzSpielGleich, AResumedSchieberEndsWithTheTotalsOfTheSameSchieberPlayedWithoutABreak) {
    Beginnen();
    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }));
    const auto durchgespielt = Tisch(0).MatchStand;
    const int runden = Tisch(0).Runde;
    const auto deals = Verteilungen();
    ASSERT_GE(deals.size(), 4u);

    NeuAufbauen();
    Beginnen();
    ASSERT_TRUE(Solange([&] { return !AlleInRunde(4); }));
    // The same table, the same clock: the same deals so far.
    const auto bisher = Verteilungen();
    ASSERT_GE(bisher.size(), 3u);
    for (std::size_t r = 0; r < bisher.size(); ++r) EXPECT_EQ(bisher[r], deals[r]) << "round " << r + 1;

    // The table meets again; the organiser chooses the Schieber and the unfinished game is loaded.
    SchieberStarten();
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (Tisch(k).StatusBox != "Ein früheres Spiel wurde geladen.") return false;
        return true;
    }));
    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); }))
        << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde << " "
        << Tisch(3).Runde;
    EXPECT_EQ(Verteilungen(), deals);
    EXPECT_EQ(Tisch(0).Runde, runden);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Tisch(0).MatchStand[s], durchgespielt[s]) << s;
    for (int k = 1; k < 4; ++k) {
        const bool gleichesTeam = Link(k).SitzPosition[1] % 2 == 1;
        EXPECT_EQ(Tisch(k).MatchStand[1], durchgespielt[gleichesTeam ? 1 : 2]) << k;
        EXPECT_EQ(Tisch(k).MatchStand[2], durchgespielt[gleichesTeam ? 2 : 1]) << k;
    }
}

}  // namespace
