// Whole matches of four game programs at one networked table whose lines run through the tests'
// proxy the whole time: every piece of every line split small and each line held back by its own
// number of turns (so the lines overtake each other), and one client's line cut in round 2, which
// the programs' online clients bring back. Every seat on autoplay; each kind ends on all four
// programs with the same totals, the same rounds and the same game code, and nothing was refused.
// One row breaks the game off after round 3 and loads it again when the table meets once more.

#include <gtest/gtest.h>

#include "duzo/engine/spielarten/arten.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

struct TProxyFall {
    const char* Name;
    const char* Menu;
    spielart Modus;
    // Two teams (totals at positions 1 and 2) instead of four single totals.
    bool Teams;
    // The game is broken off after round 3 and loaded again.
    bool Wieder;
};

class GanzprogrammNetzProxy : public GanzprogrammNetzSpiel, public ::testing::WithParamInterface<TProxyFall> {
  protected:
    bool AlleGestartet() {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }
    bool AlleZuEnde() { return MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3); }
    bool Solange(const std::function<bool()>& weiter, long schritte = 20'000'000) {
        for (long i = 0; i < schritte; ++i) {
            if (!weiter()) return true;
            Schritt();
        }
        return !weiter();
    }
    void Starten() {
        Spieler[0].P->TischFenster->MenuBefehl(GetParam().Menu);
        ASSERT_TRUE(Bis([&] { return AlleGestartet(); }));
    }
    // The total of a link seat (or of its team) as program k keeps it.
    std::int32_t StandVonSitz(int k, int sitz) {
        const int p = Link(k).SitzPosition[sitz];
        if (!GetParam().Teams) return Tisch(k).MatchStand[p];
        return Tisch(k).MatchStand[p % 2 == 1 ? 1 : 2];
    }
    void GleicheStaende(const char* wann) {
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(Tisch(k).Runde, Tisch(0).Runde) << wann << " program " << k;
            for (int sitz = 1; sitz <= 4; ++sitz)
                EXPECT_EQ(StandVonSitz(k, sitz), StandVonSitz(0, sitz))
                    << wann << " program " << k << " seat " << sitz;
        }
    }
    std::string Zustaende() {
        std::string s = "rounds";
        for (int k = 0; k < 4; ++k) s += " " + std::to_string(Tisch(k).Runde);
        s += " states";
        for (int k = 0; k < 4; ++k) s += std::string(" ") + StatusName(Tisch(k).TischStatus);
        return s;
    }
};

TEST_P(GanzprogrammNetzProxy, SplitDelayedLinesAndACutLineEndTheMatchAlikeOnAllFour) {
    const TProxyFall& fall = GetParam();
    MitOnlineClientsStarten();
    OnlineWiederaufbau = true;
    Verbinden();
    // From here on every line carries its bytes in pieces of 7, client k's held back k - 1 turns.
    Proxy->Stueck = 7;
    Proxy->Verzoegerung = [](int verbindung) { return verbindung; };
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    Starten();
    for (int k = 0; k < 4; ++k) ASSERT_EQ(Tisch(k).Modus, fall.Modus) << k;
    // Every online client hears that its program shows the Start button; the organiser's also
    // that the start succeeded (not as a virtual server).
    EXPECT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (!Clients[k].Gefunden(250, "KVSTKN OK")) return false;
        return Clients[0].Gefunden(250, "STARTKNOPF OK&0") != nullptr;
    }));
    for (int k = 1; k < 4; ++k) EXPECT_EQ(Clients[k].Gefunden(250, "STARTKNOPF OK&"), nullptr) << k;
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(Solange([&] { return Tisch(0).Runde < 2 || Tisch(0).Spiel.KartenGespielt < 10; }))
        << Zustaende();
    // The second client's line breaks in round 2; what it held is lost.
    Proxy->Trennen(1);
    ASSERT_TRUE(Solange([&] { return Wiederaufbauten == 0; })) << "no search for the organiser";

    if (fall.Wieder) {
        ASSERT_TRUE(Solange([&] {
            for (int k = 0; k < 4; ++k)
                if (Tisch(k).Runde < 4) return true;
            return false;
        })) << Zustaende();
        const std::string code = Spieler[0].P->Form->Ablaufcode.SpielCode;
        ASSERT_FALSE(code.empty());
        const auto stand = Tisch(0).MatchStand;
        // The table meets again: the organiser chooses the same kind and the game is loaded.
        Starten();
        ASSERT_TRUE(Bis([&] {
            for (int k = 0; k < 4; ++k)
                if (Tisch(k).StatusBox != "Ein früheres Spiel wurde geladen.") return false;
            return true;
        }));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Spieler[k].P->Form->Ablaufcode.SpielCode, code) << k;
            EXPECT_EQ(Tisch(k).Runde, 4) << k;
        }
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(Tisch(0).MatchStand[s], stand[s]) << s;
        GleicheStaende("loaded");
    }

    ASSERT_TRUE(Solange([&] { return !AlleZuEnde(); })) << Zustaende();
    GleicheStaende("end");
    // Every program plays under the organiser's game code.
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(Netz(k).TischNetz().SpielCode, Spieler[0].P->Form->Ablaufcode.SpielCode) << k;
    EXPECT_EQ(Spieler[0].P->Form->Ablaufcode.Wert("SpielBeendet"), "1");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Arten, GanzprogrammNetzProxy,
    ::testing::Values(TProxyFall{"Schieber", "ohneWeisen1", AlveraSchieber, true, false},
                      TProxyFall{"Differenzler", "Differenzler1", Differenzler, false, false},
                      TProxyFall{"Sidi", "SidiBarranimitMisere1", SidiBarrani, true, false},
                      TProxyFall{"SchieberWieder", "ohneWeisen1", AlveraSchieber, true, true}),
    [](const ::testing::TestParamInfo<TProxyFall>& info) { return std::string(info.param.Name); });

}  // namespace
