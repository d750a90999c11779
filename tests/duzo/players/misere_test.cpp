// The Misère Molotow players and their round statistics: the file's records and ring, the match
// projection's ranks, legal cards over whole rounds each for himself and in teams, and the same
// card from the same position.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/misere.h"
#include "duzo/players/molostatistik.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::SlotVon;
using test::Stellung;

class MoloDatei : public ::testing::Test {
  protected:
    void SetUp() override {
        ordner_ = std::filesystem::temp_directory_path() /
                  ("duzo_molo_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(ordner_);
        std::filesystem::create_directories(ordner_);
    }
    void TearDown() override { std::filesystem::remove_all(ordner_); }
    std::filesystem::path Datei() const { return ordner_ / "molo_e.dat"; }
    std::filesystem::path ordner_;
};

TEST_F(MoloDatei, ErsteRundeLegtEinenSatzAnUndWirdGelesen) {
    EXPECT_TRUE(MoloStatistikLaden(Datei()).empty());
    ASSERT_TRUE(MoloStatistikSchreiben(Datei(), TWerte{{12, -157, 0, 300}}));
    ASSERT_EQ(std::filesystem::file_size(Datei()), 16u);
    std::ifstream in(Datei(), std::ios::binary);
    unsigned char b[16];
    in.read(reinterpret_cast<char*>(b), 16);
    // Four little-endian int32: 12, -157, 0, 300.
    EXPECT_EQ(b[0], 12);
    EXPECT_EQ(b[4], 0x63);
    EXPECT_EQ(b[7], 0xFF);
    EXPECT_EQ(b[12], 0x2C);
    EXPECT_EQ(b[13], 0x01);
    ASSERT_TRUE(MoloStatistikSchreiben(Datei(), TWerte{{1, 2, 3, 4}}));
    const TMoloStatistik st = MoloStatistikLaden(Datei());
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0][2], -157);
    EXPECT_EQ(st[1][4], 4);
}

TEST_F(MoloDatei, VolleDateiBleibtBei2500Saetzen) {
    {
        std::ofstream aus(Datei(), std::ios::binary);
        const std::vector<char> null(16 * 2500, 0);
        aus.write(null.data(), static_cast<std::streamsize>(null.size()));
    }
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(MoloStatistikSchreiben(Datei(), TWerte{{7, 7, 7, 7}}));
    EXPECT_EQ(std::filesystem::file_size(Datei()), 40000u);
    int ersetzt = 0;
    for (const TMoloSatz& s : MoloStatistikLaden(Datei())) ersetzt += s[1] == 7;
    EXPECT_GE(ersetzt, 1);
}

TEST(MoloRangVerteilung, OhneStatistikOderAbRunde15ZaehltDerStand) {
    const TWerte stand{{100, 80, 100, 120}};
    const TMoloStatistik zwei{TWerte{{0, 500, 0, 0}}, TWerte{{0, 500, 0, 0}}};
    struct Fall {
        const TMoloStatistik* st;
        int runde, sitz, rang;
    } faelle[] = {{nullptr, 3, 1, 2}, {nullptr, 3, 3, 2}, {&zwei, 15, 2, 1}, {&zwei, 16, 4, 4}};
    for (const Fall& f : faelle) {
        ZufallsStartwertSetzen(77);
        const auto v =
            MoloRangVerteilung(f.st ? *f.st : TMoloStatistik{}, 96, f.sitz, 5, f.runde, stand, false);
        EXPECT_EQ(v[f.rang], 96) << f.runde << "/" << f.sitz;
        EXPECT_EQ(ZufallsStartwert(), 77) << "the seed is restored";
    }
}

TEST(MoloRangVerteilung, GezogeneRundenVerschiebenDenRang) {
    // Seat 2 leads now but loses 500 points in every stored round.
    const TMoloStatistik st{TWerte{{0, 500, 0, 0}}};
    const TWerte stand{{100, 80, 100, 120}};
    for (const bool netz : {false, true}) {
        const auto v = MoloRangVerteilung(st, 48, 2, 3, 10, stand, netz);
        int summe = 0;
        for (int r = 1; r <= 4; ++r) summe += v[r];
        EXPECT_EQ(summe, 48);
        if (!netz) {
            EXPECT_EQ(v[4], 48);
        } else {
            // Turned records hand the 500 to other seats too; the same seed projects alike.
            EXPECT_LT(v[4], 48);
            EXPECT_EQ(MoloRangVerteilung(st, 48, 2, 3, 10, stand, true)[4], v[4]);
        }
    }
}

TEST(MolotowTrumpfRegel, ErsterAbwurfMachtTrumpf) {
    auto s = Stellung(MisereMolotow, obenabe, {"E6 H7", "E7 K6", "E8 S8", "E9 SA"}, 1);
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "E6")));
    const int k6 = SlotVon(s, 2, "K6");
    MolotowTrumpfRegel(s, k6);
    EXPECT_EQ(s.Trumpf, Kreuz);
    EXPECT_EQ(s.Blank[2][Ecken], 1);
    ASSERT_TRUE(KarteSpielen(s, r, k6));
    EXPECT_EQ(s.StichHalter, 2) << "the new trump holds the trick";
}

TMisereLage Lage(std::int32_t proben, const TMoloStatistik* st) {
    TMisereLage l;
    l.MatchStand = {{120, 90, 150, 100}};
    l.Runde = 5;
    l.Statistik = st;
    l.Stichproben = proben;
    return l;
}

// Both choosers play whole rounds for all four seats: every card is legal.
TEST(MisereMolotow, JedeKarteEinerGanzenRundeIstLegal) {
    const TMoloStatistik st{TWerte{{40, 30, 50, 37}}, TWerte{{-157, 0, 0, 0}}, TWerte{{60, 10, 80, 7}}};
    for (const bool team : {false, true}) {
        for (std::uint32_t samen : {3u, 4u}) {
            TRegeln r = test::RegelnFuer(MisereMolotow);
            r.TeamSpiel = team ? 1 : 0;
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(samen), 4);
            while (s.KartenGespielt < 36) {
                ZufallsStartwertSetzen(0);
                const int karte = team ? MisereMolotowTeamKarte(s, r, Lage(3, &st))
                                       : MisereMolotowKarte(s, r, Lage(3, &st));
                ASSERT_TRUE(IstKarteErlaubt(s, r, karte)) << team << " card " << s.KartenGespielt;
                MolotowTrumpfRegel(s, karte);
                ASSERT_TRUE(KarteSpielen(s, r, karte));
            }
            EXPECT_NE(s.Trumpf, obenabe) << "a discard fixed the trump";
        }
    }
}

TEST(MisereMolotow, GleicheStellungUndSamenGebenGleicheKarte) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    TSpielSituation s{};
    RundeAufsetzen(s, r, test::Verteilung(9), 4);
    ASSERT_TRUE(KarteSpielen(s, r, 1));
    for (const bool team : {false, true}) {
        std::vector<int> karten;
        for (int i = 0; i < 3; ++i) {
            ZufallsStartwertSetzen(21);
            karten.push_back(team ? MisereMolotowTeamKarte(s, r, Lage(12, nullptr))
                                  : MisereMolotowKarte(s, r, Lage(12, nullptr)));
        }
        EXPECT_EQ(karten[1], karten[0]);
        EXPECT_EQ(karten[2], karten[0]);
    }
}

// The last card of a trick that the seat can leave to another: it ducks under the Ass and throws
// its high card rather than take the trick.
TEST(MisereMolotow, BleibtUnterDemStichUndWirftPunkte) {
    auto s = Stellung(MisereMolotow, Ecken, {"EA H6", "E6 HK", "E7 K6", "EX EK"}, 1);
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "EA")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "E6")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "E7")));
    for (const bool team : {false, true}) {
        ZufallsStartwertSetzen(0);
        TRegeln rt = r;
        rt.TeamSpiel = team;
        const int k = team ? MisereMolotowTeamKarte(s, rt, Lage(20, nullptr))
                           : MisereMolotowKarte(s, rt, Lage(20, nullptr));
        EXPECT_EQ(KartenName(s.Hand[4][k]), KartenName(s.Hand[4][SlotVon(s, 4, "EX")])) << team;
    }
}

TEST(MisereMolotow, EineEinzigeKarteOhneZufallszahl) {
    auto s = Stellung(MisereMolotow, Ecken, {"EA H6", "E6 HK", "E7 K6", "EX K7"}, 1);
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "EA")));
    ZufallsStartwertSetzen(9);
    EXPECT_EQ(MisereMolotowKarte(s, r, Lage(50, nullptr)), SlotVon(s, 2, "E6"));
    EXPECT_EQ(ZufallsStartwert(), 9);
}

TEST(RangZahlFormatieren, TextOrdnungIstZahlenOrdnung) {
    EXPECT_EQ(RangZahlFormatieren(7, 3), "007");
    EXPECT_EQ(RangZahlFormatieren(12345, 3), "12345");
    EXPECT_LT(RangZahlFormatieren(99, 4), RangZahlFormatieren(100, 4));
}

}  // namespace
}  // namespace duzo::players
