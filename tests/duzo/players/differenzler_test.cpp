// The Differenzler player: every strategy plays legal cards over whole rounds and gives the same
// card for the same position and seed, the announcements stay in range (and end when the points
// pile up where no announcement may lie), the match standing and its files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/differenzler.h"
#include "duzo/players/diffselbsttest.h"
#include "duzo/players/diffstand.h"
#include "duzo/players/diffstatistik.h"
#include "duzo/players/difftaktik.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

namespace fs = std::filesystem;
using test::SlotVon;
using test::Stellung;

using TVier = std::array<std::int32_t, 4>;
TVier Vier(const ProSitz<std::int32_t>& w) {
    return {w[1], w[2], w[3], w[4]};
}

TSpielSituation Gegeben(std::uint32_t samen, int trumpf) {
    TSpielSituation s{};
    RundeAufsetzen(s, test::RegelnFuer(Differenzler), test::Verteilung(samen), 4, trumpf);
    return s;
}

// Small searches without a clock, so a position gives one answer.
TDiffLage KleineLage(int taktik, bool offen) {
    TDiffLage l;
    l.Ansagen = {{40, 30, 50, 37}};
    l.DiffSummen = {{12, 30, 8, 20}};
    l.Offen = offen;
    l.Spielmodus = 1;
    l.Taktik = {{taktik, taktik, taktik, taktik}};
    l.MonteCarloDeals = 12;
    l.MonteCarloZeitMs = 0;
    l.TaktikZeitMs = 0;
    return l;
}

TDiffGedaechtnis KleinesGedaechtnis() {
    TDiffGedaechtnis g;
    g.DiffDealZahl = 6;
    g.DiffDealZahlAlt = 6;
    return g;
}

struct TStrategieFall {
    const char* Name;
    bool Offen;
    int Taktik;
};
const TStrategieFall kStrategien[] = {
    {"MonteCarlo", false, 1}, {"Taktik1", true, 1}, {"Taktik2", true, 2}, {"Alt", true, 0}};

TEST(Differenzler, JedeStrategieSpieltGanzeRundenLegal) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    for (const TStrategieFall& f : kStrategien) {
        for (std::uint32_t samen : {3u, 4u}) {
            TSpielSituation s = Gegeben(samen, static_cast<int>(samen % 4));
            TDiffLage lage = KleineLage(f.Taktik, f.Offen);
            lage.Runde = samen == 4 ? lage.RundenProSpiel : 1;
            TDiffGedaechtnis g = KleinesGedaechtnis();
            while (s.KartenGespielt < 36) {
                const int k = DifferenzlerKarteWaehlen(s, r, lage, g);
                ASSERT_TRUE(IstKarteErlaubt(s, r, k)) << f.Name << " card " << s.KartenGespielt;
                ASSERT_TRUE(KarteSpielen(s, r, k));
            }
            EXPECT_EQ(s.Punkte[1] + s.Punkte[2] + s.Punkte[3] + s.Punkte[4], 157) << f.Name;
        }
    }
}

TEST(Differenzler, GleicheStellungUndSamenGebenGleicheKarte) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    for (const TStrategieFall& f : kStrategien) {
        TSpielSituation s = Gegeben(7, Kreuz);
        // Into the fourth trick, so the late searches of the tactics run too.
        for (int i = 0; i < (f.Offen ? 23 : 9); ++i)
            KarteSpielen(s, r, ErlaubteKartenStandard(s, r).Karten[0]);
        int karte[2];
        for (int& k : karte) {
            TDiffGedaechtnis g = KleinesGedaechtnis();
            ZufallsStartwertSetzen(99);
            k = DifferenzlerKarteWaehlen(s, r, KleineLage(f.Taktik, f.Offen), g);
        }
        EXPECT_EQ(karte[0], karte[1]) << f.Name;
    }
}

TEST(Differenzler, EinzigeLegaleKarteKommtOhneSuche) {
    const TSpielSituation s = Stellung(Differenzler, Herz, {"HA", "E6", "K6", "S6"}, 2);
    TDiffLage lage = KleineLage(1, false);
    lage.MonteCarloDeals = 1'000'000;
    TDiffGedaechtnis g;
    EXPECT_EQ(DifferenzlerKarteWaehlen(s, test::RegelnFuer(Differenzler), lage, g), SlotVon(s, 2, "E6"));
}

// The followers of the Monte-Carlo play-outs: seat 1 leads the Ecken König, seat 2 may take it
// (Ass, trump six) or stay below (six, ten). They duck on even deals only while the own seat
// holds the trick; in the first third of the deals every follower stays below with its dearest.
TEST(Differenzler, MonteCarloFolgerDuckenNurUnterDemEigenenStich) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    auto s =
        Stellung(Differenzler, Schaufel, {"EK H6 H7 H8", "EA E6 EX S6", "K6 K7 K8 K9", "H9 HX HU HO"}, 1);
    ASSERT_TRUE(KarteSpielen(s, r, SlotVon(s, 1, "EK")));
    const TKartenListe legal = ErlaubteKartenStandard(s, r);
    ASSERT_EQ(legal.Anzahl, 4);
    const auto namen = [&](const TKartenListe& l) { return test::KartenNamen(s, l); };
    const std::set<std::string> alle = namen(legal), unter = {"E6", "EX"}, teuerste = {"EX"};
    const struct {
        int Deal, Eigen;
        std::set<std::string> Karten;
    } faelle[] = {
        {14, 1, unter},    // even deal, the own seat holds the trick
        {15, 1, alle},     // odd deal
        {14, 3, alle},     // even deal, another seat holds the trick
        {1, 3, teuerste},  // first third (of 30), whoever holds it
        {2, 1, teuerste},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(namen(MonteCarloFolger(s, legal, f.Deal, 30, f.Eigen)), f.Karten)
            << "deal " << f.Deal << ", own seat " << f.Eigen;
    // A follower that cannot stay below keeps every card.
    auto t =
        Stellung(Differenzler, Schaufel, {"E6 H6 H7 H8", "EA EK EX S6", "K6 K7 K8 K9", "H9 HX HU HO"}, 1);
    ASSERT_TRUE(KarteSpielen(t, r, SlotVon(t, 1, "E6")));
    EXPECT_EQ(MonteCarloFolger(t, ErlaubteKartenStandard(t, r), 14, 30, 1).Anzahl, 4);
}

TEST(Differenzler, BuurWeichtDemNellWennDerDenStichMacht) {
    // Seat 1 leads with the trump Bauer; the next trump (the Nell) is another seat's: it stays.
    const TSpielSituation s =
        Stellung(Differenzler, Herz, {"HU HA E6", "H9 E7 E8", "H6 K6 K7", "H7 S6 S7"}, 1);
    EXPECT_EQ(BuurZurueckhalten(s), -1);
    const TSpielSituation t =
        Stellung(Differenzler, Herz, {"HU H9 E6", "EA E7 E8", "H6 K6 K7", "H7 S6 S7"}, 1);
    EXPECT_EQ(BuurZurueckhalten(t), SlotVon(t, 1, "H9"));
    EXPECT_EQ(HoechsteStaerkeImStich(t.AktStich, Herz), -1);
}

TEST(Differenzler, HoechsteStaerkeImStich) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    TSpielSituation s = Stellung(Differenzler, Herz, {"E6 KA", "EA K6", "E7 K8", "S6 S7"}, 1);
    const TKarte e6 = s.Hand[1][SlotVon(s, 1, "E6")], ea = s.Hand[2][SlotVon(s, 2, "EA")];
    KarteSpielen(s, r, SlotVon(s, 1, "E6"));
    KarteSpielen(s, r, SlotVon(s, 2, "EA"));
    EXPECT_EQ(HoechsteStaerkeImStich(s.AktStich, Ecken), std::max(e6.Staerke[Ecken], ea.Staerke[Ecken]));
}

// The simulation the Weniger-Mehr player steers with: from the first trick the whole round is
// played (all 157 points), from the ninth only the seat's own last card is searched.
TEST(Differenzler, PunkteVerteilungSimulieren) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    TDiffLage lage;
    lage.Ansagen = {{40, 30, 50, 37}};
    const ProSitz<std::int32_t> p = PunkteVerteilungSimulieren(Gegeben(2, Kreuz), r, 3, lage);
    EXPECT_EQ(p[1] + p[2] + p[3] + p[4], 157);
    TSpielSituation s = Gegeben(2, Kreuz);
    while (s.StichNr < 9) KarteSpielen(s, r, ErlaubteKartenStandard(s, r).Karten[0]);
    const ProSitz<std::int32_t> q = PunkteVerteilungSimulieren(s, r, 3, lage);
    EXPECT_EQ(q[1], s.Punkte[1]) << "the others keep their points of the start";
    EXPECT_GE(q[3], s.Punkte[3]);
    // Seeded from the points, so the search replays.
    ZufallsStartwertSetzen(s.Punkte[1] * 64 + s.Punkte[2] * 16 + s.Punkte[3]);
    EXPECT_EQ(q[3], LetzteSticheSuchen(s, r, 3, lage).second);
}

// The last round's hands, every card played, as a table holds them when a round's deal failed to
// come: the announcement is computed and returns instead of playing out forever.
TEST(DifferenzlerAnsage, HaendeOhneKarteBeendenDieAusspielung) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    TSpielSituation s = Gegeben(11, Schaufel);
    for (int p = 1; p <= 4; ++p)
        for (int slot = 1; slot <= 9; ++slot) s.Hand[p][slot].Gespielt = true;
    const TDiffAnsagen a = DifferenzlerAnsageBerechnen(s, r, ProSitz<std::int32_t>{{3, 3, 3, 3}});
    for (int p = 1; p <= 4; ++p) {
        EXPECT_GE(a.Ansage[p], 0);
        EXPECT_LE(a.Ansage[p], 157);
    }
}

TEST(DifferenzlerAnsage, ImBereichUndJedesMalGleich) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    const TSpielSituation s = Gegeben(11, Schaufel);
    const ProSitz<std::int32_t> aufwand{{150, 120, 160, 100}};
    const TDiffAnsagen a = DifferenzlerAnsageBerechnen(s, r, aufwand);
    const TDiffAnsagen b = DifferenzlerAnsageBerechnen(s, r, aufwand);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_GE(a.Ansage[p], 0);
        EXPECT_LE(a.Ansage[p], 157);
        EXPECT_EQ(a.Ansage[p], b.Ansage[p]);
    }
    EXPECT_LE(a.SchaetzungVon, a.SchaetzungBis);
    for (std::int32_t t : a.WeitereTipps) {
        if (t >= 0) {
            EXPECT_LE(std::abs(t - a.Ansage[1]), 50);
        }
    }
}

// The histogram's values reaching the threshold all lie between 1 and 4: the widening of the
// window used to go on for ever.
TEST(DifferenzlerAnsage, VerteilungNurZwischenEinsUndVierEndet) {
    std::int32_t v[158] = {};
    v[3] = 600;
    v[4] = 400;
    EXPECT_EQ(AnsageAusVerteilung(v, 1000, 3), 3);
    std::int32_t w[158] = {};
    w[2] = 1000;
    EXPECT_EQ(AnsageAusVerteilung(w, 1000, 2), 2);
}

TEST(DifferenzlerAnsage, FensterUmDenMittelwert) {
    struct Fall {
        int Spitze, Mittel, Erwartet;
    };
    // A peak outside the window of the mean is not taken; 1..4 only from the small-value scan.
    for (const Fall f : {Fall{60, 60, 60}, Fall{8, 8, 8}, Fall{3, 7, 3}, Fall{90, 60, 54}}) {
        std::int32_t v[158] = {};
        for (int p = 0; p <= 157; ++p) v[p] = 1;
        v[f.Spitze] = 500;
        v[f.Spitze - 1] = v[f.Spitze + 1] = 300;
        v[f.Spitze - 2] = v[f.Spitze + 2] = 100;
        EXPECT_EQ(AnsageAusVerteilung(v, 158, f.Mittel), f.Erwartet) << f.Spitze << " " << f.Mittel;
    }
}

// A first choice of exactly 10 still goes to the scan of the small values, which takes a heavier
// cluster below it; a first choice of 11 stays.
TEST(DifferenzlerAnsage, ErsteWahlZehnGehtZurKleinenSuche) {
    for (const int spitze : {10, 11}) {
        std::int32_t v[158] = {};
        v[spitze] = 30;
        v[2] = v[4] = 20;
        v[3] = 50;
        // The mean 9 (or 10) searches 7..11 (8..12) first, where only the peak qualifies.
        EXPECT_EQ(AnsageAusVerteilung(v, 1580, spitze - 1), spitze == 10 ? 3 : 11) << spitze;
    }
}

TEST(DifferenzlerStand, MinimaleAbweichung) {
    EXPECT_EQ(MinimaleAbweichung({{0, 0, 0, 0}}, {{40, 40, 40, 40}}), 3);
    EXPECT_EQ(MinimaleAbweichung({{0, 0, 0, 0}}, {{20, 20, 20, 20}}), 77);
    EXPECT_EQ(MinimaleAbweichung({{50, 0, 0, 0}}, {{40, 40, 40, 37}}), 10 + 10);
}

TEST(DifferenzlerStand, MasseDerNeuenSummen) {
    const TDiffMasse m = DiffMasse({{10, 4, 20, 12}}, 1);
    EXPECT_EQ(m.Rang, 2);
    EXPECT_EQ(m.Rueckstand, 6);
    EXPECT_EQ(m.Vorsprung, -6);
    EXPECT_EQ(m.Spitze, 6);
    EXPECT_EQ(m.Abstand, 2);
    EXPECT_TRUE(m.MitAbstand);
    EXPECT_FALSE(DiffMasse({{10, 4, 2, 1}}, 1).MitAbstand);
    TDiffLage lage;
    lage.Genau = true;
    lage.Ansagen = {{30, 0, 40, 87}};
    lage.DiffSummen = {{5, 5, 5, 5}};
    // The exact hit with a trick counts -10; without a trick it is a plain 0.
    const ProSitz<std::int32_t> n = NeueSummen(lage, TDiffEnde{{{30, 0, 41, 86}}, {{2, 0, 3, 4}}, {}});
    EXPECT_EQ(Vier(n), (TVier{-5, 5, 6, 6}));
}

// The leader each seat plays a trick to is the other seat with the smallest match total; it was
// read before anything had set it.
TEST(DifferenzlerTaktik, FuehrerAusDenMatchSummen) {
    TDiffLage lage;
    lage.DiffSummen = {{30, 10, 20, 5}};
    EXPECT_EQ(Vier(DiffFuehrer(lage)), (TVier{4, 4, 4, 2}));
}

TEST(DifferenzlerTaktik, KartenFuerStichgewinner) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    // Seat 1 leads: after its Ecken 6 seat 2's Ass takes the trick, after its Kreuz Ass not.
    const TSpielSituation s = Stellung(Differenzler, Herz, {"E6 KA", "EA K6", "K7 K8", "S6 S7"}, 1);
    const TKartenListe alle = ErlaubteKartenStandard(s, r);
    const TKartenListe f2 = KartenFuerStichgewinner(2, s, r, alle);
    ASSERT_EQ(f2.Anzahl, 1);
    EXPECT_EQ(f2.Karten[0], SlotVon(s, 1, "E6"));
    // Seat 3 cannot win the trick with any lead of seat 1: the whole list comes back.
    const TKartenListe f3 = KartenFuerStichgewinner(3, s, r, alle);
    EXPECT_EQ(f3.Anzahl, alle.Anzahl);
}

class DiffStatistikDatei : public ::testing::Test {
  protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() / ("diffstat_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner / "Stats");
    }
    void TearDown() override { fs::remove_all(ordner); }
    fs::path ordner;
};

TEST_F(DiffStatistikDatei, NamenNachArtBonusUndNetz) {
    EXPECT_EQ(DiffStatistikPfad(ordner, true, false, false), ordner / "Stats" / "Diff10.dat");
    EXPECT_EQ(DiffStatistikPfad(ordner, false, true, true), ordner / "Stats" / "Diff01I.dat");
}

TEST_F(DiffStatistikDatei, SaetzeHinUndZurueckUndRingVon800) {
    const fs::path d = DiffStatistikPfad(ordner, true, true, false);
    ASSERT_TRUE(DiffStatistikSchreiben(d, {{-10, 3, 157, 0}}));
    ASSERT_TRUE(DiffStatistikSchreiben(d, {{1, 2, 3, 4}}));
    const auto bytes = DateiLesen(d);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 32u);
    EXPECT_EQ(Int32Lesen(bytes->data()), -10);
    EXPECT_EQ(Int32Lesen(bytes->data() + 20), 2);
    const auto geladen = DiffStatistikLaden(ordner, true, true, false);
    ASSERT_EQ(geladen.size(), 2u);
    EXPECT_EQ(Vier(geladen[0]), (TVier{-10, 3, 157, 0}));
    // Filled up to 799 records: the 800th is appended, the 801st overwrites one of them.
    TBytes voll(799 * 16, 0);
    ASSERT_TRUE(DateiErsetzen(d, voll));
    ASSERT_TRUE(DiffStatistikSchreiben(d, {{7, 7, 7, 7}}));
    EXPECT_EQ(fs::file_size(d), 800u * 16u);
    ASSERT_TRUE(DiffStatistikSchreiben(d, {{9, 9, 9, 9}}));
    EXPECT_EQ(fs::file_size(d), 800u * 16u);
    const auto ring = DiffStatistikLaden(ordner, true, true, false);
    EXPECT_EQ(std::count_if(ring.begin(), ring.end(), [](const TWerte& w) { return w[1] == 9; }), 1);
    // At a networked table the online file wins when it exists.
    EXPECT_EQ(DiffStatistikLaden(ordner, true, true, true).size(), 800u);
    ASSERT_TRUE(DiffStatistikSchreiben(DiffStatistikPfad(ordner, true, true, true), {{5, 5, 5, 5}}));
    EXPECT_EQ(DiffStatistikLaden(ordner, true, true, true).size(), 1u);
    EXPECT_TRUE(DiffStatistikLaden(ordner, false, false, false).empty());
}

TEST(DiffRangErwartung, LetzteRundeExaktSonstGleichBeiGleichemSamen) {
    const std::vector<TWerte> stat = {{{0, 10, 20, 30}}, {{30, 20, 10, 0}}, {{5, 5, 5, 5}}};
    EXPECT_EQ(DiffRangErwartung(8, 1, 2, {{10, 20, 5, 30}}, stat, 8, false), 3.0);
    EXPECT_EQ(DiffRangErwartung(3, 1, 2, {{10, 20, 5, 30}}, {}, 8, false), 1.0);
    ZufallsStartwertSetzen(77);
    const double a = DiffRangErwartung(3, 5, 2, {{10, 20, 5, 30}}, stat, 8, true);
    EXPECT_EQ(ZufallsStartwert(), 77) << "the caller's generator is put back";
    EXPECT_EQ(a, DiffRangErwartung(3, 5, 2, {{10, 20, 5, 30}}, stat, 8, true));
    EXPECT_GE(a, 1.0);
    EXPECT_LE(a, 4.0);
}

TEST(DiffTaktikLernen, SiegerZaehlenDritterUndLetzterWechseln) {
    ProSitz<std::int32_t> taktik{{2, 1, 1, 0}};
    std::array<std::int32_t, 3> siege{0, 0, 0};
    // Seat 1 wins with tactic 2, which becomes the best; seat 3 (third) takes it; seat 4 (last)
    // had another and takes it too.
    DiffTaktikenLernen({{1, 2, 3, 4}}, taktik, siege);
    EXPECT_EQ(siege, (std::array<std::int32_t, 3>{0, 0, 1}));
    EXPECT_EQ(Vier(taktik), (TVier{2, 1, 2, 2}));
    // A last that played the best tactic switches to another.
    ProSitz<std::int32_t> gleich{{1, 1, 1, 1}};
    std::array<std::int32_t, 3> fuenf{0, 5, 0};
    DiffTaktikenLernen({{1, 2, 3, 4}}, gleich, fuenf);
    EXPECT_EQ(fuenf, (std::array<std::int32_t, 3>{0, 6, 0}));
    EXPECT_EQ(gleich[3], 1);
    EXPECT_NE(gleich[4], 1);
    // With no wins at all tactic 0 counts as the best.
    ProSitz<std::int32_t> neu{{1, 1, 1, 1}};
    std::array<std::int32_t, 3> keine{0, 0, 0};
    DiffTaktikenLernen({{2, 2, 3, 3}}, neu, keine);
    EXPECT_EQ(Vier(neu), (TVier{1, 1, 0, 0}));
}

TEST(DifferenzlerTrumpf, EineFarbeUndJedesMalDieselbe) {
    const TSpielSituation s = Gegeben(5, -1);
    const byte a = DifferenzlerTrumpfWaehlen(s, test::RegelnFuer(Differenzler), 2);
    EXPECT_LE(a, Schaufel);
    EXPECT_EQ(a, DifferenzlerTrumpfWaehlen(s, test::RegelnFuer(Differenzler), 2));
}

TEST(DiffSelbstTest, AnzahlUndAuswertung) {
    for (const auto& [text, n] :
         {std::pair<const char*, int>{"300", 300}, {"x", 104}, {"", 104}, {"12a", 104}})
        EXPECT_EQ(SelbstTestAnzahl(text), n) << text;
    TSelbstTestStand st;
    st.Runden = 4;
    st.AbsSumme = {{10, 20, 30, 41}};
    st.Siege = {{2, 1, 1, 0}};
    st.DiffSumme = {{-3, 4, 0, 9}};
    st.AnsageFehlerAbs = 8;
    st.AnsageFehler = -8;
    EXPECT_EQ(SelbstTestAuswertung(st, 2),
              "Auswertung nach 2 Spielen :\n"
              "Spieler 1 :2.50  #Siege: 2 D:-3\n"
              "Spieler 2 :5.00  #Siege: 1 D:4\n"
              "Spieler 3 :7.50  #Siege: 1 D:0\n"
              "Spieler 4 :10.25  #Siege: 0 D:9\n"
              "Absoluter Ansagefehler : 2.00\n"
              "Zuviel oder zuwenig angesagt? : -2.00\n");
    EXPECT_EQ(SelbstTestAuswertung(st, 1).rfind("Auswertung nach 1 Spiele :", 0), 0u);
}

}  // namespace
}  // namespace duzo::players
