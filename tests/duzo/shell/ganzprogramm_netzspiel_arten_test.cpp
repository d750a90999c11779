// The other game kinds at one networked table of four whole programs, every seat on autoplay: the
// organiser chooses the kind from its menu, the clients start it too, and each program plays its
// own seat while the announcements, Handjass answers, trump rows and cards of the others arrive
// over the link, to the match's real end. Afterwards every program holds the same game-code list,
// the same totals and the same results for its own seat, and no message was refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/spielsituation.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

namespace fs = std::filesystem;

struct TArtFall {
    const char* Menu;
    spielart Modus;
    // Two teams (totals at positions 1 and 2) instead of four single totals.
    bool Teams;
};

class GanzprogrammNetzArten : public GanzprogrammNetzSpiel, public ::testing::WithParamInterface<TArtFall> {
  protected:
    // The total of a link seat (or of its team) as program k keeps it.
    std::int32_t StandVonSitz(int k, int sitz) {
        const int p = Link(k).SitzPosition[sitz];
        if (!GetParam().Teams) return Tisch(k).MatchStand[p];
        return Tisch(k).MatchStand[p % 2 == 1 ? 1 : 2];
    }
    const std::vector<std::string>& Ablauf(int k) { return Spieler[k].P->Form->Ablaufcode.AblaufcodeListe(); }
    bool ImAblauf(const std::string& anfang) {
        for (const auto& z : Ablauf(0))
            if (z.rfind(anfang, 0) == 0) return true;
        return false;
    }
    // The statistics files of the match (records of four round scores, one per position): the
    // same files on every program, each record seen from its own seat.
    int GleicheStatistiken() {
        int dateien = 0;
        const fs::path stats = Tisch(0).Wertung.DatenOrdner / "Stats";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(stats, ec)) {
            const std::string name = e.path().filename().string();
            const auto org = duzo::DateiLesen(e.path());
            if (!org || org->size() % 16 != 0) continue;
            ++dateien;
            for (int k = 1; k < 4; ++k) {
                const auto inhalt = duzo::DateiLesen(Tisch(k).Wertung.DatenOrdner / "Stats" / name);
                EXPECT_TRUE(inhalt && inhalt->size() == org->size()) << name << " on " << k;
                if (!inhalt || inhalt->size() != org->size()) continue;
                for (std::size_t i = 0; i < org->size(); i += 16)
                    for (int sitz = 1; sitz <= 4; ++sitz)
                        EXPECT_EQ(duzo::Int32Lesen(inhalt->data() + i + 4 * (Link(k).SitzPosition[sitz] - 1)),
                                  duzo::Int32Lesen(org->data() + i + 4 * (Link(0).SitzPosition[sitz] - 1)))
                            << name << " record " << i / 16 << " program " << k << " seat " << sitz;
            }
        }
        return dateien;
    }
};

TEST_P(GanzprogrammNetzArten, FourProgramsPlayTheKindToTheMatchEndWithTheSameResult) {
    const TArtFall& fall = GetParam();
    for (int k = 0; k < 4; ++k) {
        auto& ini = *Spieler[k].P->Form->OptionenIni;
        // Handjass: a seat may sit a round out.
        ini.WriteBool("Allgemein", "Handjassimmer", false);
    }
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    // The organiser's Handjass rule as its rules message gives it to the clients: sitting out allowed.
    for (int k = 1; k < 4; ++k) Spieler[k].P->TischFenster->Optionen.HandjassImmerKopie = 0;
    Spieler[0].P->TischFenster->MenuBefehl(fall.Menu);
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }));
    for (int k = 0; k < 4; ++k) ASSERT_EQ(Tisch(k).Modus, fall.Modus) << k;
    // The Coiffeur rows every program plays with are the organiser's, as its message gave them.
    for (int k = 1; k < 4; ++k)
        for (int f = 0; f < duzo::FarbenAnzahl; ++f)
            ASSERT_EQ(Tisch(k).Regeln.SchieberBewertung[f], Tisch(0).Regeln.SchieberBewertung[f])
                << k << " mode " << f;
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();

    const bool turnier = std::string(fall.Menu) == "Turniercoiffeur1";
    bool fertig = false, jemandDraussen = false;
    // A Coiffeur round whose trump a client's own seat made (it travels from the client's line).
    bool clientTrumpf = false;
    for (long i = 0; i < 20'000'000 && !fertig; ++i) {
        Schritt();
        if (fall.Modus == Handjass)
            for (int s = 1; s <= 4; ++s)
                jemandDraussen |= Tisch(0).TischStatus == Im_Spiel && !Tisch(0).SpieltMit[s];
        if (fall.Modus == AlveraSchieber)
            for (int k = 1; k < 4; ++k)
                clientTrumpf |= Tisch(k).TischStatus == Im_Spiel && Tisch(k).Runde == Tisch(0).Runde &&
                                Tisch(k).Spiel.TrumpfMacher == 1 &&
                                Tisch(0).Spiel.TrumpfMacher == Link(0).SitzPosition[Link(k).EigenerSitz];
        fertig = MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3);
    }
    ASSERT_TRUE(fertig) << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde
                        << " " << Tisch(3).Runde << " states " << StatusName(Tisch(0).TischStatus) << " "
                        << StatusName(Tisch(1).TischStatus) << " " << StatusName(Tisch(2).TischStatus) << " "
                        << StatusName(Tisch(3).TischStatus);
    if (fall.Modus == Handjass) {
        EXPECT_TRUE(jemandDraussen) << "nobody sat a round out";
    }
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(Tisch(k).Runde, Tisch(0).Runde) << k;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            EXPECT_EQ(StandVonSitz(k, sitz), StandVonSitz(0, sitz)) << k << " seat " << sitz;
            EXPECT_EQ(Tisch(k).Wertung.Raenge[Link(k).SitzPosition[sitz]],
                      Tisch(0).Wertung.Raenge[Link(0).SitzPosition[sitz]])
                << k << " seat " << sitz;
        }
    }
    // The organiser's game-code list holds the whole match (the tournament form's has no end mark).
    EXPECT_EQ(ImAblauf("SpielBeendet=1"), !turnier);
    // (A Handjass round may end without a card: one seat alone plays.)
    if (fall.Modus != Handjass) {
        EXPECT_TRUE(ImAblauf("KARTE_R" + std::to_string(Tisch(0).Runde) + "_A35="));
    }
    if (fall.Modus == Differenzler) {
        for (int r = 1; r <= Tisch(0).Runde; ++r)
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(ImAblauf("DIFF" + std::to_string(r) + "_" + std::to_string(i) + "="))
                    << "round " << r << " seat " << i;
        EXPECT_GE(GleicheStatistiken(), 1);
    } else {
        GleicheStatistiken();
    }
    if (fall.Modus == AlveraSchieber) {
        EXPECT_TRUE(ImAblauf("CTR_R1_"));
        EXPECT_TRUE(clientTrumpf);
        // Both score tables alike on every program, each seen from its own team; the tournament
        // form also scores what the other team made in a chosen row.
        const auto& org = Tisch(0).Schieber();
        int gegnerZeilen = 0;
        for (int t = 1; t <= 2; ++t)
            for (int z = 1; z <= duzo::kCoiffeurjassZeilen; ++z) {
                gegnerZeilen += org.CoiffeurjassGegnerPunkte[t][z] >= 0;
                for (int k = 1; k < 4; ++k) {
                    const int hier = Link(k).SitzPosition[1] % 2 == 1 ? t : 3 - t;
                    EXPECT_EQ(Tisch(k).Schieber().CoiffeurjassPunkte[hier][z], org.CoiffeurjassPunkte[t][z])
                        << k << " team " << t << " row " << z;
                    EXPECT_EQ(Tisch(k).Schieber().CoiffeurjassGegnerPunkte[hier][z],
                              org.CoiffeurjassGegnerPunkte[t][z])
                        << k << " team " << t << " row " << z;
                }
            }
        EXPECT_EQ(gegnerZeilen, turnier ? 2 * duzo::kCoiffeurjassZeilen : 0);
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Arten, GanzprogrammNetzArten,
    ::testing::Values(TArtFall{"Differenzler1", Differenzler, false}, TArtFall{"Molotow1", Molotow, false},
                      TArtFall{"N21er1", Handjass, false}, TArtFall{"Coiffeurjass1", AlveraSchieber, true},
                      TArtFall{"Turniercoiffeur1", AlveraSchieber, true}),
    [](const ::testing::TestParamInfo<TArtFall>& info) { return std::string(info.param.Menu); });

}  // namespace
