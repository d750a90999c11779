// The 3x3 row inside the computer's play-outs: the block filters, the fast block choice of a
// simulated line, and the nine that goes while the trump Under is still out.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurfilter.h"
#include "duzo/players/coiffeurkarten.h"
#include "duzo/players/dreimaldrei.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

TRegeln DreiMalDreiRegeln() {
    TRegeln r;
    r.Modus = AlveraSchieber;
    r.CoiffeurArt = Coiff2;
    r.CoiffeurRundenTrumpf[r.Runde % 10] = DreiMalDrei;
    return r;
}

TCoiffeurModi Bloecke(byte a, byte b = 9, byte c = 9) {
    TCoiffeurModi m;
    m.DreiMalDrei[0] = a;
    m.DreiMalDrei[1] = b;
    m.DreiMalDrei[2] = c;
    return m;
}

// A position of the round with the mover's cards laid by seat 1 and the following seats first.
TSpielSituation Lage(byte trumpf, const std::array<std::string, 4>& haende,
                     const std::vector<const char*>& vorher, const TCoiffeurModi& modi = Bloecke(Herz)) {
    TSpielSituation s = test::Stellung(AlveraSchieber, trumpf, haende, 1);
    s.TrumpfMacher = 1;
    // The cards played before the position are gone, as the table marks them.
    for (int p = 1; p <= 4; ++p)
        for (int slot = 1; slot <= 9; ++slot)
            if (s.Hand[p][slot].Gespielt) s.KarteWeg[KartenIndex(s.Hand[p][slot])] = 1;
    const TCoiffeurRunde runde = CoiffeurRundeFuer(DreiMalDreiRegeln(), DreiMalDrei, modi);
    for (const char* k : vorher) {
        const bool gelegt = KarteImModusSpielen(s, runde, test::SlotVon(s, s.AmZug, k));
        EXPECT_TRUE(gelegt) << k;
    }
    return s;
}

// What each block filter keeps of the mover's legal cards; the play-outs' candidate list applies
// them by trick and block.
TEST(DreiMalDreiFilter, BlockFiltersKeepTheCardsTheirCaseAsksFor) {
    using TFilter = std::function<TKartenListe(const TSpielSituation&, const TKartenListe&)>;
    const auto hohe = [](const TSpielSituation& s, const TKartenListe& k) {
        return DreiMalDreiHoheTruempfe(s, k);
    };
    const auto stech = [](const TSpielSituation& s, const TKartenListe& k) {
        bool eng = false;
        const TKartenListe l = DreiMalDreiStechTruempfe(s, k, eng);
        EXPECT_EQ(eng, l.Anzahl < k.Anzahl);
        return l;
    };
    const auto blank = [](const TSpielSituation& s, const TKartenListe& k) {
        return DreiMalDreiBlankFarben(s, Bloecke(Herz, obenabe), k);
    };
    const auto spiel = [](TCoiffeurModi modi) {
        return [modi](const TSpielSituation& s, const TKartenListe& k) {
            return SpielKandidaten(s, CoiffeurRundeFuer(DreiMalDreiRegeln(), DreiMalDrei, modi), k);
        };
    };
    struct Fall {
        const char* Name;
        byte Trumpf;
        std::array<std::string, 4> Haende;
        std::vector<const char*> Vorher;
        TFilter Filter;
        std::set<std::string> Erwartet;
        std::vector<int> GegnerBlank = {};  // suits both opponents of seat 1 are known void in
    };
    const Fall faelle[] = {
        // The run goes on past seat 4's 7: three top trumps outnumber the others' two.
        {"high trumps: the run",
         Herz,
         {"HU H9 HA E6", "H6 E7 E8 E9", "EX EU EO EK", "H7 K6 K7 K8"},
         {},
         hohe,
         {"HU", "H9", "HA"}},
        {"high trumps: a single top trump stays home",
         Herz,
         {"HU HK E6 E7", "H9 H6 E8 E9", "EX EU EO EK", "H7 K6 K7 K8"},
         {},
         hohe,
         {"HK", "E6", "E7"}},
        {"high trumps: the top trump is another's",
         Herz,
         {"H9 HK E6 E7", "HU H6 E8 E9", "EX EU EO EK", "H7 K6 K7 K8"},
         {},
         hohe,
         {"H9", "HK", "E6", "E7"}},
        {"trumping: fourth, every trump that beats",
         Herz,
         {"E9 S6 S7 S8", "EK S9 SX SU", "E6 SO SK SA", "H6 HA E7 K6"},
         {"E9", "EK", "E6"},
         stech,
         {"H6", "HA"}},
        {"trumping: leading, the own top trumps",
         Herz,
         {"HU H9 H6 E6", "HA E7 E8 E9", "EX EU EO EK", "H7 K6 K7 K8"},
         {},
         stech,
         {"HU", "H9"}},
        {"trumping: none on top",
         Herz,
         {"H9 H6 E6 E7", "HU E8 E9 EX", "EU EO EK EA", "H7 K6 K7 K8"},
         {},
         stech,
         {"H9", "H6", "E6", "E7"}},
        // The partner holds the Herz Under: Herz waits although both opponents are void.
        {"void suits: the suit block's Under out",
         obenabe,
         {"E6 E7 H6 K6", "K7 K8 S6 S7", "HU E8 S8 S9", "K9 KX SX SU"},
         {},
         blank,
         {"E6", "E7"},
         {Herz, Ecken}},
        {"void suits: the suit block's Under held",
         obenabe,
         {"E6 HU H6 K6", "K7 K8 S6 S7", "H7 E8 S8 S9", "K9 KX SX SU"},
         {},
         blank,
         {"E6", "HU", "H6"},
         {Herz, Ecken}},
        // An obenabe block leads the top runs of every suit, the suit the seat holds alone too.
        {"play-out lead: obenabe block",
         obenabe,
         {"EA EK E6 KA K6", "E7 E8 S6 S7 S8", "E9 EX S9 SX SU", "EU EO SO SK SA"},
         {},
         spiel(Bloecke(Herz, obenabe)),
         {"EA", "EK", "KA", "K6"}},
        // Trick 3 under the suit, fourth: the trumps that take the trick.
        {"play-out trumping: trick 3",
         Herz,
         {"E9 S6 S7 S8 S9 SX SU", "EK SO SK SA K7 K8 K9", "E6 H7 H8 KX KU KO KK", "H6 HA E7 K6 E8 EX EU"},
         {"E9", "EK", "E6"},
         spiel(Bloecke(Herz)),
         {"H6", "HA"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TSpielSituation s = Lage(f.Trumpf, f.Haende, f.Vorher);
        for (const int farbe : f.GegnerBlank) s.Blank[2][farbe] = s.Blank[4][farbe] = 1;
        EXPECT_EQ(test::KartenNamen(s, f.Filter(s, ErlaubteKartenTrumpfspiel(s))), f.Erwartet);
    }
}

// The mode of the next block in a simulated line: after 12 cards by the sure tricks of the seat to
// move, after 24 the kind not yet played (the suit by a play-out of each); no choice elsewhere.
TEST(DreiMalDreiSimTrumpf, ChoosesTheNextBlockByTheSureTricks) {
    struct Fall {
        const char* Name;
        std::array<std::string, 4> Haende;
        byte Kategorie, Vorher, Erwartet;
    };
    // Seat 1: four sure obenabe tricks, two undenufe, one trump trick (Kreuz).
    const std::array<std::string, 4> obeStark = {"EA EK SA KA H7 H8", "E6 E7 S6 S7 K6 H9",
                                                 "E8 E9 S8 S9 K7 HU", "EX EU SX SU K8 HA"};
    // Seat 1: four sure Herz trump tricks, two undenufe.
    const std::array<std::string, 4> trumpfStark = {"HU H9 HA HK E6 S6", "H6 E7 E8 S7 S8 K6",
                                                    "H7 E9 EX S9 SX K7", "H8 EU EO SU SO K8"};
    const Fall faelle[] = {
        {"suit first: more obenabe tricks", obeStark, Herz, 9, obenabe},
        {"obenabe first: fewer trump than undenufe tricks", obeStark, obenabe, 9, undenufe},
        {"undenufe first: fewer trump than obenabe tricks", obeStark, undenufe, 9, obenabe},
        {"obenabe first: the trump suit", trumpfStark, obenabe, 9, Herz},
        {"suit first: more undenufe tricks",
         {"E6 E7 S6 K6 H9 HX", "EA E8 S7 S8 K7 HU", "EK E9 SA S9 K8 HA", "EX EU SX SU KA HK"},
         Schaufel,
         9,
         undenufe},
        {"last: after a suit and obenabe",
         {"E6 E7 E8", "S6 S7 S8", "K6 K7 K8", "H6 H7 H8"},
         Herz,
         obenabe,
         undenufe},
        {"last: after undenufe and a suit",
         {"E6 E7 E8", "S6 S7 S8", "K6 K7 K8", "H6 H7 H8"},
         undenufe,
         Ecken,
         obenabe},
        // The team holds three Schaufel, the opponents none.
        {"last: a suit the team holds alone",
         {"S6 S7 E6", "H6 E7 K8", "S8 K6 K7", "H7 E8 K9"},
         obenabe,
         undenufe,
         Schaufel},
        // The opponents' Herz Under takes the Herz trick; Ecken is the first suit that goes to us.
        {"last: the best played-out suit",
         {"H6 EA KA", "HU E6 K6", "H7 E7 K7", "HA E8 K8"},
         undenufe,
         obenabe,
         Ecken},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TSpielSituation s = test::Stellung(AlveraSchieber, f.Kategorie, f.Haende, 1);
        ZufallsStartwertSetzen(1);
        EXPECT_EQ(DreiMalDreiSimTrumpf(s, f.Kategorie, f.Vorher), f.Erwartet);
    }
    EXPECT_EQ(ObeBoecke(test::Stellung(AlveraSchieber, Herz, faelle[0].Haende, 1)), 4);
    EXPECT_EQ(UndeBoecke(test::Stellung(AlveraSchieber, Herz, faelle[0].Haende, 1)), 2);
    EXPECT_EQ(DreiMalDreiSimTrumpf(
                  test::Stellung(AlveraSchieber, Herz,
                                 {"E6 E7 E8 E9 EX", "S6 S7 S8 S9 SX", "K6 K7 K8 K9 KX", "H6 H7 H8 H9 HX"}, 1),
                  Herz, obenabe),
              leer)
        << "no block starts after 16 cards";
}

// After the first block, a round that began with a suit block leaves its followers the
// Riesenslalom's follow filter; after an obenabe first block they keep every legal card.
TEST(DreiMalDreiFilter, FollowersAfterASuitFirstBlockFollowTheRiesenslalomRule) {
    for (const byte erster : {static_cast<byte>(Herz), static_cast<byte>(obenabe)}) {
        SCOPED_TRACE(static_cast<int>(erster));
        const TCoiffeurModi modi = Bloecke(erster, erster == Herz ? obenabe : Herz, undenufe);
        const TSpielSituation s = Lage(
            obenabe, {"EA S6 S7 S8 K6", "E6 E7 E8 HX H8", "EK E9 S9 SX K7", "EU EO SU SO K8"}, {"EA"}, modi);
        ASSERT_EQ(s.KartenGespielt, 17);
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
        const TKartenListe folge = RiesenslalomFolgeKarten(s, legal);
        ASSERT_LT(folge.Anzahl, legal.Anzahl);
        const TKartenListe kand =
            SpielKandidaten(s, CoiffeurRundeFuer(DreiMalDreiRegeln(), DreiMalDrei, modi), legal);
        EXPECT_EQ(test::KartenNamen(s, kand), test::KartenNamen(s, erster == Herz ? folge : legal));
    }
}

// The 12th card of a line: a block the team has not chosen is chosen for the line and played;
// one the team has chosen stays.
TEST(DreiMalDreiSimTrumpf, TheLineChoosesAnOpenBlockAtItsFirstCard) {
    const std::array<std::string, 4> haende = {"EA EK SA KA H7 H8 E9", "E6 E7 S6 S7 K6 H9 HK",
                                               "E8 EX S8 S9 K7 HU HO", "EU EO SX SU K8 HA SK"};
    for (const byte team : {static_cast<byte>(9), static_cast<byte>(obenabe)}) {
        SCOPED_TRACE(static_cast<int>(team));
        TSpielSituation s = test::Stellung(AlveraSchieber, Herz, haende, 1);
        s.TrumpfMacher = 1;
        TCoiffeurRunde runde = CoiffeurRundeFuer(DreiMalDreiRegeln(), DreiMalDrei, Bloecke(Herz, team));
        for (const char* k : {"E9", "HK", "E8", "EU"})
            ASSERT_TRUE(DreiMalDreiKarteSpielen(s, runde, test::SlotVon(s, s.AmZug, k)));
        ASSERT_EQ(s.KartenGespielt, 12);
        // Seat 2 trumped the trick; it holds five sure undenufe tricks and no obenabe trick.
        ASSERT_EQ(s.AmZug, 2);
        const byte erwartet = team == 9 ? static_cast<byte>(undenufe) : team;
        EXPECT_EQ(s.Trumpf, erwartet);
        EXPECT_EQ(runde.Modi.DreiMalDrei[1], erwartet);
    }
}

// The play-outs' look-ahead in the obenabe block after a Herz block: taking the trick with the
// last Ecken leaves the seat a lead it may lose, so the Schaufel Ass goes, though the others'
// discards would give the Ecken trick more points.
TEST(DreiMalDreiVorschau, ATrickWonWithASuitsLastCardCountsLessAfterASuitBlock) {
    const TCoiffeurModi modi = Bloecke(Herz, obenabe, undenufe);
    const TSpielSituation s =
        Lage(obenabe, {"EA SA SK SO", "S6 HX H8 KX", "S7 HA KA K8", "S9 S8 HK KK"}, {}, modi);
    ASSERT_EQ(s.StichNr, 6);
    const TCoiffeurRunde runde = CoiffeurRundeFuer(DreiMalDreiRegeln(), DreiMalDrei, modi);
    for (const std::int32_t samen : {1, 2, 3}) {
        ZufallsStartwertSetzen(samen);
        EXPECT_EQ(CoiffeurVorschauKarte(s, runde, 0, true), test::SlotVon(s, 1, "SA")) << samen;
    }
}

// Third or fourth with a suit trump: while the trump Under is out and the seat holds the 9, the 9
// goes, also when the Under is the seat's own.
TEST(DreiMalDreiKarte, TheNineGoesWhileTheUnderIsOut) {
    struct Fall {
        const char* Name;
        std::array<std::string, 4> Haende;
        std::vector<const char*> Vorher;
        int Sitz;
    };
    // Seat 1 (the trump maker) leads an Ecken, seat 2 takes it with the Ass; the seats to move are
    // void in Ecken. Without the rule the third seat would give its own Under to the trump maker.
    const Fall faelle[] = {
        {"third, the Under an opponent's",
         {"E6 S6 S7 S8 S9 SX SU SO", "EA HU K6 K7 K8 K9 KX KU", "H9 H6 H8 KO KK KA SK SA",
          "E7 H7 HX E8 E9 EX EU EO"},
         {"E6", "EA"},
         3},
        {"third, the Under its own",
         {"E6 S6 S7 S8 S9 SX SU SO", "EA H6 K6 K7 K8 K9 KX KU", "H9 HU H8 KO KK KA SK SA",
          "E7 H7 HX E8 E9 EX EU EO"},
         {"E6", "EA"},
         3},
        {"fourth, the Under its own",
         {"E6 S6 S7 S8 S9 SX SU SO", "EA H6 K6 K7 K8 K9 KX KU", "E7 H7 HX E8 E9 EX EU EO",
          "H9 HU H8 KO KK KA SK SA"},
         {"E6", "EA", "E7"},
         4},
    };
    TCoiffeurKartenLage lage;
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 10; ++z) lage.Tabelle[team][z] = -1;
    lage.Zeile = 9;
    lage.Modi = Bloecke(Herz);
    lage.Stichproben = 3;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TSpielSituation s = Lage(Herz, f.Haende, f.Vorher);
        ASSERT_EQ(s.AmZug, f.Sitz);
        for (const std::int32_t samen : {1, 2, 3}) {
            ZufallsStartwertSetzen(samen);
            EXPECT_EQ(CoiffeurKarteWaehlen(s, DreiMalDreiRegeln(), DreiMalDrei, lage),
                      test::SlotVon(s, f.Sitz, "H9"))
                << samen;
        }
    }
}

// The chooser at a block's first card with the block still open: the first block takes the
// announced mode, the second is chosen as obenabe or undenufe after a suit, and the card is
// chosen under the block's mode (the first lead with three Kreuz is a Kreuz, not a Herz).
TEST(DreiMalDreiKarte, AnOpenBlockIsSetBeforeItsFirstCard) {
    struct Fall {
        const char* Name;
        std::array<std::string, 4> Haende;
        TCoiffeurModi Modi;
        int Block;
        std::set<byte> Modus;
        int Farbe;  // of the chosen card; -1 any
    };
    const Fall faelle[] = {
        {"first card",
         {"K6 K7 K8 H6 H7 H8 E6 S6 S7", "H9 HX E7 E8 E9 EX K9 S8 S9", "HU HO EU EO KX KU SX SU SO",
          "HK HA EK EA KO KK KA SK SA"},
         Bloecke(9),
         0,
         {Kreuz},
         Kreuz},
        {"after twelve cards",
         {"EA EK SA SK KA H6", "E6 E7 S6 S7 K6 H7", "E8 E9 S8 S9 K7 H8", "EX EU SX SU K8 H9"},
         Bloecke(Herz),
         1,
         {obenabe, undenufe},
         -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TSpielSituation s = Lage(Herz, f.Haende, {}, f.Modi);
        ASSERT_EQ(s.KartenGespielt, 12 * f.Block);
        TCoiffeurKartenLage lage;
        for (int team = 1; team <= 2; ++team)
            for (int z = 1; z <= 10; ++z) lage.Tabelle[team][z] = -1;
        lage.Zeile = 9;
        lage.Modi = f.Modi;
        lage.DreiMalDreiErster = Kreuz;
        lage.Stichproben = 3;
        ZufallsStartwertSetzen(1);
        const int slot = CoiffeurKarteWaehlen(s, DreiMalDreiRegeln(), DreiMalDrei, lage);
        EXPECT_EQ(f.Modus.count(lage.Modi.DreiMalDrei[f.Block]), 1u)
            << static_cast<int>(lage.Modi.DreiMalDrei[f.Block]);
        ASSERT_TRUE(IstSlot(slot));
        EXPECT_FALSE(s.Hand[1][slot].Gespielt);
        if (f.Farbe >= 0) {
            EXPECT_EQ(s.Hand[1][slot].Farbe, f.Farbe);
        }
    }
}

}  // namespace
}  // namespace duzo::players
