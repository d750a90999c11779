// The Misère Molotow players and their round statistics: the file's records and ring, the match
// projection's ranks, legal cards over whole rounds each for himself and in teams, and the same
// card from the same position.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/misere.h"
#include "duzo/players/misereablauf.h"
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

// A full ring replaces any of its 2,500 records, the last one included; a ring not yet full grows.
TEST(MoloRing, VollerRingErsetztJedenSatz) {
    EXPECT_EQ(RingSatzNummer(0, MoloSaetzeHoechstens), 0u);
    EXPECT_EQ(RingSatzNummer(2499, MoloSaetzeHoechstens), 2499u);
    std::size_t kleinste = MoloSaetzeHoechstens, groesste = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::size_t n = RingSatzNummer(MoloSaetzeHoechstens, MoloSaetzeHoechstens);
        kleinste = std::min(kleinste, n);
        groesste = std::max(groesste, n);
    }
    EXPECT_EQ(kleinste, 0u);
    EXPECT_EQ(groesste, MoloSaetzeHoechstens - 1);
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

// Two trumps whose play-outs end alike in every deal (the Zehn's holder takes the last trick
// either way), so their keys and the further play-outs tie: the card that ducks under the live
// trick goes before the one that takes it, in either order of the hand.
TEST(MisereMolotow, GleicheSchluesselDerDuckendeVorDemNehmenden) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    for (const char* hand : {"S8 S6", "S6 S8"}) {
        auto s = Stellung(MisereMolotow, Schaufel, {"S7 SX", "H6 H8", "H7 H9", hand}, 1);
        s.Stiche[1].Gewinner = 2;  // nobody can take all nine tricks
        ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "S7")));
        ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 2, "H6")));
        ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 3, "H7")));
        ZufallsStartwertSetzen(0);
        EXPECT_EQ(MisereMolotowKarte(s, r, Lage(20, nullptr)), SlotVon(s, 4, "S6")) << hand;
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

// A play-out replayed with two cards of one suit exchanged in the mover's hand counts for the
// other card only while every trick goes to the same seat.
TEST(MisereMolotow, TauschNachspielenNurBeiGleichenStichen) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    const struct {
        const char* Hand;
        bool Gelingt;
    } faelle[] = {
        {"E6 E7", true},   // either Ecken card stays below the Ecken 9
        {"E6 EA", false},  // the Ass takes the first trick from the 9
    };
    for (const auto& f : faelle) {
        const std::string hand = f.Hand;
        const auto probe = Stellung(MisereMolotow, Herz, {hand, "E8 K6", "E9 K7", "S6 K8"}, 1);
        const int erste = SlotVon(probe, 1, hand.substr(0, 2)), zweite = SlotVon(probe, 1, hand.substr(3, 2));
        TSpielSituation ende = probe;
        for (const char* k : {"", "E8", "E9", "S6", "K7", "K8", "", "K6"}) {
            const int sitz = ende.AmZug;
            const int slot = *k ? SlotVon(ende, sitz, k) : (sitz == 1 && ende.StichNr == 8 ? erste : zweite);
            ASSERT_TRUE(misere::Spielen(ende, r, slot)) << k;
        }
        ASSERT_EQ(ende.KartenGespielt, 36);
        TSpielSituation w;
        misere::TWeisSchnappschuss schnapp;
        EXPECT_EQ(misere::TauschNachspielen(probe, ende, r, erste, zweite, w, schnapp, true), f.Gelingt)
            << f.Hand;
        if (!f.Gelingt) continue;
        EXPECT_EQ(w.Stiche[8].Karten[1].Wert, probe.Hand[1][zweite].Wert) << "the exchanged card leads";
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(w.Punkte[s], ende.Punkte[s]) << s;
    }
}

// Both last tricks make a run for seat 4 (E6 E7 E8, then K6 K7 K8: 20 each). A balance frozen
// before a trick leaves its run out of the projected totals, and the replay with seat 1's Ecken
// exchanged freezes it at the same card.
TEST(MisereMolotow, WeisSchnappschussZaehltNurDieWeisBisDahin) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    const auto probe = Stellung(MisereMolotow, Herz, {"E6 E9", "E7 K6", "E8 K7", "EA K8"}, 1);
    const struct {
        int Karten;  // cards played when it is taken (0: never)
        int Saldo;   // seat 4's counted balance
    } faelle[] = {{0, 40}, {28, 0}, {32, 20}};
    TMisereLage lage;
    for (const auto& f : faelle) {
        TSpielSituation ende = probe;
        misere::TWeisSchnappschuss schnapp;
        for (const char* k : {"E6", "E7", "E8", "EA", "K8", "E9", "K6", "K7"}) {
            if (ende.KartenGespielt == f.Karten) misere::SchnappschussNehmen(schnapp, ende, r, true);
            ASSERT_TRUE(misere::Spielen(ende, r, SlotVon(ende, ende.AmZug, k))) << k;
        }
        ASSERT_EQ(ende.StichWeis[4], 40);
        TSpielSituation tausch;
        misere::TWeisSchnappschuss nachgespielt{schnapp.Karten, {}};
        ASSERT_TRUE(misere::TauschNachspielen(probe, ende, r, SlotVon(probe, 1, "E6"),
                                              SlotVon(probe, 1, "E9"), tausch, nachgespielt, true));
        for (const auto& [w, x] : {std::pair{&ende, &schnapp}, std::pair{&tausch, &nachgespielt}}) {
            const TWerte einzeln = misere::Projektion(*w, r, lage, false, *x);
            const TWerte team = misere::Projektion(*w, r, lage, true, *x);
            EXPECT_EQ(einzeln[4], w->Punkte[4] + f.Saldo) << f.Karten;
            EXPECT_EQ(einzeln[3], w->Punkte[3]) << f.Karten;
            EXPECT_EQ(team[2], w->Punkte[2] + w->Punkte[4] + f.Saldo) << f.Karten;
            EXPECT_EQ(misere::GezaehlteSalden(*w, r, true, *x)[4], f.Saldo) << f.Karten;
        }
    }
}

// Before any trump, a discard of the others makes one of the searching seat's bad suits trump,
// the searching seat's own discard one of the others.
TEST(MisereMolotow, TrumpfFilterNachSchlechtenFarben) {
    auto s = Stellung(MisereMolotow, obenabe, {"E6 K6 S6", "H6 K7 S7", "E7 K8 S8", "E8 K9 S9"}, 4);
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 4, "E8")));
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "E6")));
    const std::array<bool, 4> schlecht{{false, false, true, false}};  // Kreuz
    const TKartenListe legal = ErlaubteKartenStandard(s, r);
    ASSERT_EQ(legal.Anzahl, 3);
    const struct {
        int Sucher;
        const char* Karte;
    } faelle[] = {{1, "K7"}, {2, "H6"}};  // seat 2 discards
    for (const auto& f : faelle) {
        const TKartenListe l = misere::TrumpfFilter(s, legal, f.Sucher, schlecht);
        ASSERT_GE(l.Anzahl, 1) << f.Sucher;
        EXPECT_EQ(l.Karten[0], SlotVon(s, 2, f.Karte)) << f.Sucher;
        if (f.Sucher == 2) {
            EXPECT_EQ(l.Anzahl, 2) << "the other suits remain";
        }
    }
}

// The trump suit in which the mover holds Buur, Nell and Ass would cost him most: it is bad, and
// with two of its cards shown it is the only bad suit.
TEST(MisereMolotow, SchlechteTruempfeAusZufallsrunden) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    for (const bool gezeigt : {false, true}) {
        auto s = Stellung(MisereMolotow, obenabe,
                          {"KU K9 KA KK KO H6 E6 S6 H7", "H8 H9 HX HU HO HK HA E7 E8",
                           "E9 EX EU EO EK EA S7 S8 S9", "SX SU SO SK SA K6 K7 K8 KX"},
                          1);
        if (gezeigt) s.Hand[1][SlotVon(s, 1, "KK")].Gezeigt = s.Hand[1][SlotVon(s, 1, "KO")].Gezeigt = 1;
        TComputerWissen wissen;
        wissen.WissenErstellen(s, 1, 1, r, TWissenKontext{});
        const std::array<bool, 4> schlecht = misere::SchlechteTruempfe(s, r, TWerte{}, wissen, 50);
        EXPECT_TRUE(schlecht[Kreuz]) << gezeigt;
        int anzahl = 0;
        for (const bool b : schlecht) anzahl += b;
        if (gezeigt)
            EXPECT_EQ(anzahl, 1);
        else
            EXPECT_LT(anzahl, 4);
    }
}

// The tie-breaks of the last card of trick 8, each tied pair in both orders, the first card the
// expected one. Each for himself the fewest points keep the Acht back, since it would leave the
// Zehn to take the next trick; in teams the Zehn goes to the other team now. In the third row the
// balance is frozen right after the card: the Zehn goes to the other team now, and the run E6 E7
// E8 E9 that the kept Neun makes in the last trick (50 to seat 4) is left out of the count.
TEST(MisereMolotow, GleichstandBrechenAmStichende) {
    enum Art { WenigstePunkte, TeamZufall };
    const struct {
        Art Wahl;
        std::array<std::string, 4> Haende;
        const char* Karten[2];
    } faelle[] = {
        {WenigstePunkte, {"EA H6", "E6 HK", "EO K6", "EX E8"}, {"EX", "E8"}},
        {TeamZufall, {"EA H6", "E6 HK", "EO K6", "EX E8"}, {"EX", "E8"}},
        {TeamZufall, {"SA E6", "S6 E7", "S7 E8", "E9 KX"}, {"KX", "E9"}},
    };
    for (const auto& f : faelle) {
        auto s = Stellung(MisereMolotow, f.Wahl == TeamZufall ? Herz : Ecken, f.Haende, 1);
        s.Stiche[1].Gewinner = 2;  // no side can take every trick
        TRegeln r = test::RegelnFuer(MisereMolotow);
        r.TeamSpiel = f.Wahl == TeamZufall;
        for (int sitz = 1; sitz <= 3; ++sitz)
            ASSERT_TRUE(misere::Spielen(s, r, SlotVon(s, sitz, f.Haende[sitz - 1].substr(0, 2))));
        const int erste = SlotVon(s, 4, f.Karten[0]), zweite = SlotVon(s, 4, f.Karten[1]);
        for (const auto& paar : {std::array<int, 2>{erste, zweite}, std::array<int, 2>{zweite, erste}}) {
            TKartenListe l{};
            l.Anzahl = 2;
            l.Karten[0] = paar[0];
            l.Karten[1] = paar[1];
            ZufallsStartwertSetzen(5);
            int karte = 0;
            if (f.Wahl == TeamZufall) {
                TMisereLage lage = Lage(1, nullptr);
                lage.MatchStand = {};
                karte = misere::TeamZufallsAuswahl(s, r, lage, l);
            } else {
                const TKartenListe w = misere::WenigstePunkte(s, r, l);
                ASSERT_EQ(w.Anzahl, 1) << f.Haende[3];
                karte = w.Karten[0];
            }
            EXPECT_EQ(karte, erste) << f.Haende[3] << " first " << paar[0];
        }
    }
}

// The exact search: seat 2, ducking with either card at no cost to its own total and rank, on a
// coin plays for the searching seat's highest total, then for the most points in the others'
// hands after the trick; otherwise it draws between its two cards.
TEST(MisereMolotow, EndspielSuchenAndererSitzAufMuenzeGegenDenSucher) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    const struct {
        std::array<std::string, 4> Haende;
        const char* Muenze;   // seat 2's card on the coin
        std::int32_t Sucher;  // seat 1's total after that card
    } faelle[] = {
        // Seat 1 takes the trick: the six gives it the 6-7-8 Weis (20) over the ten's 10 points.
        {{"EA K6", "E6 EX", "E7 K7", "E8 S8"}, "E6", 120 + 11 + 20},
        // Seat 3 takes the trick, seat 1's total stays: the ten leaves the others most points.
        {{"EU K6", "E6 EX", "EA K7", "E8 S8"}, "EX", 120},
    };
    for (const auto& f : faelle) {
        auto start = Stellung(MisereMolotow, Herz, f.Haende, 1);
        ASSERT_TRUE(misere::Spielen(start, r, SlotVon(start, 1, f.Haende[0].substr(0, 2))));
        const int karte = SlotVon(start, 2, f.Muenze);
        constexpr int samen = 400;
        int getroffen = 0;
        for (int i = 1; i <= samen; ++i) {
            auto s = start;
            ZufallsStartwertSetzen(i);
            const TWerte t = misere::EndspielSuchen(s, 32, r, Lage(1, nullptr), 1);
            ASSERT_EQ(s.KartenGespielt, 32);
            ASSERT_EQ(t[2], 90) << "seat 2 ducks either way";
            if (s.Hand[2][karte].Gespielt) {
                ++getroffen;
                EXPECT_EQ(t[1], f.Sucher) << f.Muenze;
            }
        }
        // Heads: that card; tails: a draw (3 in 4, against 2 in 4 without the coin).
        EXPECT_GT(getroffen, samen * 5 / 8) << f.Muenze;
        EXPECT_LT(getroffen, samen * 7 / 8) << f.Muenze;
    }
}

// A lead the others duck under with their points is the leader's trick; a seat that can only take
// it spoils the test and the record stays as it was.
TEST(MisereMolotow, StichErzwingenNurWennAlleDuckenKoennen) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    const struct {
        const char* Zweiter;
        bool Gelingt;
    } faelle[] = {{"E6 EX", true}, {"EA K8", false}};
    for (const auto& f : faelle) {
        auto s = Stellung(MisereMolotow, Herz, {"EK H6", f.Zweiter, "E7 K6", "E8 K7"}, 1);
        ASSERT_TRUE(misere::Spielen(s, r, SlotVon(s, 1, "EK")));
        ZufallsStartwertSetzen(3);
        EXPECT_EQ(misere::StichErzwingen(s, r, 1), f.Gelingt) << f.Zweiter;
        if (f.Gelingt) {
            EXPECT_EQ(s.KartenGespielt, 32);
            EXPECT_EQ(s.Stiche[8].Gewinner, 1);
            EXPECT_EQ(s.Stiche[8].Karten[2].Wert, s.Hand[2][SlotVon(s, 2, "EX")].Wert)
                << "ducks with its points";
        } else {
            EXPECT_EQ(s.KartenGespielt, 29) << "the record is restored";
            EXPECT_EQ(s.AmZug, 2);
        }
    }
}

// The lead that hands the trick to the chosen seat while the others duck.
TEST(MisereMolotow, StichZuweisenNachZiel) {
    const TRegeln r = test::RegelnFuer(MisereMolotow);
    const auto s = Stellung(MisereMolotow, Herz, {"E6 K6", "S6 S7", "EA S8", "K8 S9"}, 1);
    TKartenListe l{};
    l.Anzahl = 2;
    l.Karten[0] = SlotVon(s, 1, "E6");
    l.Karten[1] = SlotVon(s, 1, "K6");
    const struct {
        int Ziel;
        const char* Karte;
    } faelle[] = {{3, "E6"}, {4, "K6"}};
    for (const auto& f : faelle) {
        const TKartenListe w = misere::StichZuweisen(s, r, f.Ziel, l);
        ASSERT_EQ(w.Anzahl, 1) << f.Ziel;
        EXPECT_EQ(w.Karten[0], SlotVon(s, 1, f.Karte)) << f.Ziel;
    }
    EXPECT_EQ(misere::StichZuweisen(s, r, 2, l).Anzahl, 2) << "nobody gives it to seat 2: all remain";
}

// Teams, a discard that fixes the trump: Kreuz puts the Buur and the Nell in the other team's
// hands, and 20 random play-outs per card find it from every seed.
TEST(MisereMolotow, TeamTrumpfWahlGibtDemGegnerBuurUndNell) {
    TRegeln r = test::RegelnFuer(MisereMolotow);
    r.TeamSpiel = 1;
    auto s =
        Stellung(MisereMolotow, obenabe, {"S6 H6 E8 K9", "S7 H7 EX KX", "S8 H8 EU KU", "HA E6 K6 KA"}, 1);
    s.Stiche[1].Gewinner = 2;  // no side can take every trick
    for (const char* k : {"S6", "S7", "S8"}) ASSERT_TRUE(misere::Spielen(s, r, SlotVon(s, s.AmZug, k)));
    const TKartenListe legal = ErlaubteKartenStandard(s, r);
    ASSERT_EQ(legal.Anzahl, 4);
    for (int samen = 1; samen <= 40; ++samen) {
        ZufallsStartwertSetzen(samen);
        const TKartenListe l = misere::TeamTrumpfWahl(s, r, legal);
        ASSERT_GE(l.Anzahl, 1);
        for (int i = 0; i < l.Anzahl; ++i) EXPECT_EQ(s.Hand[4][l.Karten[i]].Farbe, Kreuz) << samen;
    }
}

// Teams, the trick's last card goes under the other team's Ass with its points; a discard that
// would fix the trump is not decided here.
TEST(MisereMolotow, TeamStichSchliessenWirftDemGegnerPunkte) {
    TRegeln r = test::RegelnFuer(MisereMolotow);
    r.TeamSpiel = 1;
    for (const int trumpf : {static_cast<int>(Herz), static_cast<int>(obenabe)}) {
        auto s = Stellung(MisereMolotow, trumpf, {"EA H6", "E6 HK", "EO K6", "EX E8"}, 1);
        for (const char* k : {"EA", "E6", "EO"}) ASSERT_TRUE(misere::Spielen(s, r, SlotVon(s, s.AmZug, k)));
        misere::TeamStichSchliessen(s, r);
        ASSERT_EQ(s.KartenGespielt, 32) << trumpf;
        EXPECT_EQ(s.Stiche[8].Karten[4].Wert, s.Hand[4][SlotVon(s, 4, "EX")].Wert) << trumpf;
    }
    auto s = Stellung(MisereMolotow, obenabe, {"EA H6", "E6 HK", "EO K6", "S6 S7"}, 1);
    for (const char* k : {"EA", "E6", "EO"}) ASSERT_TRUE(misere::Spielen(s, r, SlotVon(s, s.AmZug, k)));
    misere::TeamStichSchliessen(s, r);
    EXPECT_EQ(s.KartenGespielt, 31) << "the discard fixing the trump is left open";
}

TEST(RangZahlFormatieren, TextOrdnungIstZahlenOrdnung) {
    EXPECT_EQ(RangZahlFormatieren(7, 3), "007");
    EXPECT_EQ(RangZahlFormatieren(12345, 3), "12345");
    EXPECT_LT(RangZahlFormatieren(99, 4), RangZahlFormatieren(100, 4));
}

}  // namespace
}  // namespace duzo::players
