// The offline tournament played by ticks: each game of the list starts from the tournament's
// name, ends by the tournament's rule and hands over to the next; the round flow's small hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/texte.h"
#include "duzo/engine/weis.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;
using tischtest::TTestUmgebung;

namespace {

// What a finished tournament game looked like when the window opened after it, copied because the
// table goes on to the next game and overwrites these values.
struct TSpielEnde {
    spielart Art;
    std::int32_t Stufe;
    std::int32_t Runde;
    ProSitz<std::int32_t> Summen;
};

// The tournament window: at stage 1 it names the tournament and draws the field ("Weiter"), later
// it records the bracket it shows.
class TurnierUmgebung : public TTestUmgebung {
  public:
    std::vector<spielart> Gewaehlt;
    std::vector<int> ErsteGeber;
    std::vector<TSpielEnde> Enden;
    // Hides the base class's list of the same name. InfoPufferAnfuegen fills this one, while
    // InfoKanalSenden still writes to the base's, so the tests can tell the two channels apart.
    std::vector<std::string> Info;
    // The draw at stage 1 is entry 0, so the bracket shown after game i is entry i + 1 and this
    // list is one longer than Enden.
    std::vector<TOfflineTurnier> Gezeigt;
    std::string Name = "Sommer";
    std::int32_t ArtenWahl = 0;
    bool FensterSchliessen = false;  // the window closed by its close box at stage 1
    int NamenVerborgen = 0, StatusZeileGeloescht = 0;
    bool WahlbereichWirft = false;

    // Notes the kind and then passes the call on, so the choice still takes effect at the table.
    void SpielartMenuWaehlen(TTisch& tisch, spielart art) override {
        Gewaehlt.push_back(art);
        TTestUmgebung::SpielartMenuWaehlen(tisch, art);
    }
    void TurnierStartDruecken(TTisch& tisch) override {
        TTestUmgebung::TurnierStartDruecken(tisch);
        // Read after the base call, when the game has been started and its dealer is known.
        ErsteGeber.push_back(tisch.Spiel.Geber);
    }
    void TurnierFensterZeigen(TTisch& tisch) override {
        if (tisch.Turnier.TurnierStufe == 1) {
            if (FensterSchliessen) {
                // Leaving mode 0 without drawing a field is how the table learns that the window
                // was closed. Nothing is added to Gezeigt in this case.
                tisch.Spielmodus = 2;
                return;
            }
            // The choice of kinds must be in place before the draw, which works out the kinds of
            // the three stages from it.
            tisch.Turnier.TurnierArtenWahl = ArtenWahl;
            tisch.TurnierFeldZiehen(Name, "Ich");
        } else {
            // By now the tournament's own stage has already moved on, whereas the rules still
            // carry the stage of the game just played, so the stage is taken from there.
            Enden.push_back({tisch.Modus, tisch.Regeln.TurnierStufe, tisch.Runde, tisch.MatchStand});
        }
        Gezeigt.push_back(tisch.Turnier);
    }
    void NamenEingabeVerbergen() override { ++NamenVerborgen; }
    void StatusZeileLoeschen() override { ++StatusZeileGeloescht; }
    void WahlbereichWiederherstellen() override {
        // Stands in for a failure while the window restores its area; the table is expected to
        // catch it and carry on with the round.
        if (WahlbereichWirft) throw std::runtime_error("kein Speicher");
    }
    void InfoPufferAnfuegen(const std::string& t) override { Info.push_back(t); }
};

// kind + 1 of each stage in its field.
std::int32_t Arten(int viertel, int halb, int final) {
    // The factors are 16 apart, so each stage has a field of its own as long as kind + 1 stays
    // below 16. The added one keeps 0 free to mean a stage left to chance. Kind 0 at all three
    // stages gives 4 + 64 + 1024 = 1092.
    return 4 * (viertel + 1) + 64 * (halb + 1) + 1024 * (final + 1);
}

// Draws a field without a table or window. With the default choice of 0 all three kinds are left
// to chance.
TOfflineTurnier Gezogen(const std::string& name, std::int32_t wahl = 0) {
    TOfflineTurnier t;
    t.TurnierStufe = 1;
    t.TurnierArtenWahl = wahl;
    t.FeldZiehen(name, "Ich");
    return t;
}

TEST(OfflineTurnier, DerNameZiehtDasFeldUndDieStufenarten) {
    const TOfflineTurnier a = Gezogen("Herbst"), b = Gezogen("Herbst"), c = Gezogen("Winter");
    EXPECT_EQ(a.Viertelfinal[0].Name, "Ich");
    // Two names may well agree in a single entry or kind, so one difference anywhere in the draw
    // is enough.
    bool anders = a.TurnierSpielarten != c.TurnierSpielarten;
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(a.Viertelfinal[i].Name, b.Viertelfinal[i].Name);
        anders = anders || a.Viertelfinal[i].Name != c.Viertelfinal[i].Name;
        EXPECT_EQ(a.Viertelfinal[i].Punkte, TurnierKeinePunkte);
        // The computer names are distinct from each other.
        for (std::size_t j = 1; j < i; ++j) EXPECT_NE(a.Viertelfinal[i].Name, a.Viertelfinal[j].Name);
    }
    EXPECT_EQ(a.TurnierSpielarten, b.TurnierSpielarten);
    EXPECT_TRUE(anders);
}

TEST(OfflineTurnier, ZufallsartenWiederholenKeineFruehereStufeUndKeinPaar) {
    // Tells whether two kinds form one of the pairs that a chance draw must keep apart, in either
    // order: 2 then 7 counts just as 7 then 2.
    auto paar = [](int x, int y) {
        const std::pair<int, int> paare[] = {{5, 6}, {2, 7}, {3, 4}};
        for (auto [p, q] : paare)
            if ((x == p && y == q) || (x == q && y == p)) return true;
        return false;
    };
    // Many names are tried because a single draw could keep the rule by luck.
    for (int n = 0; n < 200; ++n) {
        const TOfflineTurnier t = Gezogen("T" + std::to_string(n));
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(t.TurnierSpielarten[k], 9);
            // Each stage is compared with every earlier one, not just the one before, so the final
            // may not repeat the quarter-final either.
            for (int j = 0; j < k; ++j) {
                EXPECT_NE(t.TurnierSpielarten[j], t.TurnierSpielarten[k]);
                EXPECT_FALSE(paar(t.TurnierSpielarten[j], t.TurnierSpielarten[k]));
            }
        }
    }
    // Fixed kinds are played as fixed, even the same kind three times; a later fixed kind may
    // equal an earlier one left to chance.
    EXPECT_EQ(Gezogen("X", Arten(Molotow, Molotow, Molotow)).TurnierSpielarten,
              (std::array<byte, 3>{Molotow, Molotow, Molotow}));
    // Only the final's field is set; the two earlier stages are drawn, and the fixed kind must
    // stand whatever they turned out to be.
    const TOfflineTurnier frei = Gezogen("X", 1024 * (Handjass + 1));
    EXPECT_EQ(frei.TurnierSpielarten[2], Handjass);
}

TEST(OfflineTurnier, EndeErstMitEntschiedenenRaengen) {
    struct Fall {
        spielart Art;
        TWerte Summen;
        int Runde, Stufe;
        bool Ende;
        // The rank is expected even when the game goes on. Equal totals share the better rank: 55,
        // 30, 30, 10 gives ranks 1, 2, 2 and 4.
        int RangSitz1;
    };
    // The first two rows differ by a single point and so pin the limit of the Sticheansagen at 50.
    // Where seat 1 has the fewest points, rank 1 or 4 shows which direction wins in that kind.
    const Fall faelle[] = {
        {Sticheansagen, {{50, 30, 20, 10}}, 5, 1, true, 1},
        {Sticheansagen, {{49, 30, 20, 10}}, 5, 1, false, 1},
        // A tie for second place: no rank 3, the game goes on.
        {Sticheansagen, {{55, 30, 30, 10}}, 5, 1, false, 1},
        // In the final a tie for first place keeps it going.
        {WenigerMehr, {{7, 7, 2, 1}}, 5, 3, false, 1},
        {WenigerMehr, {{7, 6, 6, 1}}, 5, 3, true, 1},
        // Fewer points win.
        {Schiltenober, {{0, 3, 5, 7}}, 5, 1, true, 1},
        {Schaufeldame, {{12, 3, 5, 1}}, 5, 1, true, 4},
        // The Differenzler at round 20 ends even with the qualifying places tied.
        {Differenzler, {{10, 20, 20, 30}}, 20, 1, true, 1},
        {Differenzler, {{10, 20, 20, 30}}, 9, 1, false, 1},
        {Differenzler, {{10, 20, 25, 30}}, 8, 1, true, 1},
        {Guggitaler, {{10, 20, 25, 30}}, 9, 1, false, 4},
        {Molotow, {{1, 2, 3, 4}}, 16, 2, true, 4},
        // No game ends after the final.
        {Molotow, {{1, 2, 3, 4}}, 16, 4, false, 4},
    };
    for (const Fall& f : faelle) {
        // Zero is no valid rank, so a rank that was never filled in fails the comparison below.
        int rang = 0;
        EXPECT_EQ(TurnierQualifikationPruefen(f.Art, f.Summen, f.Runde, f.Stufe, 8, &rang, 1), f.Ende)
            << SpielName[f.Art] << " Runde " << f.Runde;
        EXPECT_EQ(rang, f.RangSitz1) << SpielName[f.Art];
    }
}

TEST(OfflineTurnier, SimulierteTischeEndenNachDerTurnierregel) {
    for (byte art = 0; art <= Handjass; ++art)
        for (int stufe = 1; stufe <= 3; ++stufe)
            for (std::int32_t samen = 1; samen <= 20; ++samen) {
                // Seeded anew for each combination, so a failing one can be repeated without
                // running those before it.
                ZufallsStartwertSetzen(samen);
                const TWerte t = TurnierTischSimulieren(art, stufe);
                // The simulation returns totals but no round, so a fitting round is supplied. For
                // the Differenzler it must not be 20: at that round the rule accepts tied places,
                // and the check would prove less.
                const int runde = art == Differenzler ? 8 : art == Molotow ? 16 : 20;
                EXPECT_TRUE(TurnierQualifikationPruefen(static_cast<spielart>(art), t, runde, stufe, 8))
                    << SpielName[art] << " Stufe " << stufe;
            }
    // A kind the tournament does not play stays at 0 instead of simulating forever.
    const TWerte fremd = TurnierTischSimulieren(14, 1);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(fremd[s], 0);
}

TEST(OfflineTurnier, AusgeschiedenImViertelfinalSpieltDenRestSofortAus) {
    TOfflineTurnier t = Gezogen("Fruehling", Arten(Sticheansagen, WenigerMehr, Handjass));
    // More points win at Sticheansagen, so seat 1 comes last with 0 while seats 2 and 3 go on with
    // 50 and 30.
    t.RundeAuswerten(TWerte{{0, 50, 30, 20}});
    // The stage moves on by one, although the half-final and final are filled in by the same call
    // because the user no longer plays.
    EXPECT_EQ(t.TurnierStufe, 2);
    EXPECT_FALSE(t.Viertelfinal[0].Markiert);
    EXPECT_EQ(t.Viertelfinal[0].Rang, 4);
    EXPECT_EQ(t.Viertelfinal[0].Punkte, 0);
    EXPECT_TRUE(t.Viertelfinal[1].Markiert);
    // Two go on from each table, the user's table first.
    int weiter = 0;
    for (const auto& e : t.Viertelfinal) weiter += e.Markiert;
    EXPECT_EQ(weiter, 8);
    // The qualifiers enter the half-final in the order of their ranks: seat 2 before seat 3.
    EXPECT_EQ(t.Halbfinal[0].Name, t.Viertelfinal[1].Name);
    EXPECT_EQ(t.Halbfinal[1].Name, t.Viertelfinal[2].Name);
    for (const auto& e : t.Halbfinal) EXPECT_NE(e.Punkte, TurnierKeinePunkte);
    for (const auto& e : t.Final) EXPECT_FALSE(e.Name.empty());
    ASSERT_TRUE(t.HatSieger());
    int gewonnen = 0;
    for (const auto& e : t.Final) gewonnen += e.Markiert;
    EXPECT_EQ(gewonnen, 1);
    // The same name and results give the same bracket.
    TOfflineTurnier u = Gezogen("Fruehling", Arten(Sticheansagen, WenigerMehr, Handjass));
    // The generator is not reset between the two runs, so equal points show that the simulated
    // tables do not depend on where it happened to stand.
    u.RundeAuswerten(TWerte{{0, 50, 30, 20}});
    EXPECT_EQ(u.Sieger, t.Sieger);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(u.Halbfinal[i].Punkte, t.Halbfinal[i].Punkte);
}

TEST(OfflineTurnier, SimulierterDifferenzlerEndetAuchBeiMehrAlsAchtRunden) {
    // The table's own Differenzler is set to 12 rounds; the simulated tables still play over 8.
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tisch.Regeln.ZielRunden = 12;
    tisch.Turnier = Gezogen("Lang", Arten(Differenzler, Differenzler, Differenzler));
    // Fewer points win here, so 90 puts the user out and the remaining stages are simulated within
    // this call.
    tisch.Turnier.RundeAuswerten(TWerte{{90, 10, 20, 30}});
    EXPECT_TRUE(tisch.Turnier.HatSieger());
    // Entries 0 to 3 are the user's own table with the given totals; the other twelve come from
    // simulated tables and must all have been filled.
    for (std::size_t i = 4; i < 16; ++i) EXPECT_NE(tisch.Turnier.Viertelfinal[i].Punkte, TurnierKeinePunkte);
}

TEST(OfflineTurnier, SpieltDieStufenAmTischMitDenNamenDesTableaus) {
    TurnierUmgebung umg;
    umg.ArtenWahl = Arten(Schiltenober, WenigerMehr, Schaufeldame);
    TTisch tisch{umg};
    // Starting opens the window at stage 1, where the environment draws the field, and then begins
    // the first game.
    ASSERT_TRUE(tisch.TurnierStarten());
    EXPECT_EQ(tisch.Spielmodus, 0);
    EXPECT_EQ(tisch.TurnierName, "Sommer");
    EXPECT_EQ(umg.Einstellungen["Turnier.TName"], "Sommer");
    EXPECT_EQ(umg.Einstellungen["Turnier.SName"], "Ich");
    // Seats and bracket entries are offset by one: seat 2 is entry 1 of the user's table.
    EXPECT_EQ(*tisch.Turnier.SitzName(2), tisch.Turnier.Viertelfinal[1].Name);
    // The tick limit is raised well above the default because up to three whole matches are played
    // in this one call.
    tischtest::Spielen(tisch, 1000, 2000000);

    ASSERT_FALSE(umg.Enden.empty());
    const std::vector<spielart> arten = {Schiltenober, WenigerMehr, Schaufeldame};
    for (std::size_t i = 0; i < umg.Enden.size(); ++i) {
        const TSpielEnde& e = umg.Enden[i];
        EXPECT_EQ(e.Art, arten[i]);
        EXPECT_EQ(e.Stufe, static_cast<std::int32_t>(i) + 1);
        // Each game ended by the tournament's own rule, at its stage.
        EXPECT_TRUE(TurnierQualifikationPruefen(e.Art, e.Summen, e.Runde, e.Stufe, 8)) << SpielName[e.Art];
        // The window after the game shows the user's totals in the bracket.
        const TOfflineTurnier& gezeigt = umg.Gezeigt[i + 1];
        // The user sits first in every stage he plays, so his entry is at index 0 in each list,
        // and the list follows from the number of the game.
        const TTurnierEintrag& eigener = i == 0   ? gezeigt.Viertelfinal[0]
                                         : i == 1 ? gezeigt.Halbfinal[0]
                                                  : gezeigt.Final[0];
        EXPECT_EQ(eigener.Punkte, e.Summen[1]);
    }
    // The tournament ends when the user is out or the final is played; there is a winner.
    EXPECT_TRUE(tisch.Turnier.HatSieger());
    // Each game played raises the stage by one: out after the quarter-final leaves stage 2 and one
    // game, a played final leaves stage 4 and three.
    EXPECT_EQ(umg.Enden.size(), static_cast<std::size_t>(umg.Gezeigt.back().TurnierStufe - 1));
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    // Mode 0 was the running tournament; 2 is free play, where the table must be left with no kind
    // chosen.
    EXPECT_EQ(tisch.Spielmodus, 2);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_EQ(tisch.Regeln.TurnierStufe, 0);
    // Round one's dealer is drawn from the tournament's name.
    ZufallsStartwertSetzen(common::TextPruefsumme("Sommer"));
    // The first number drawn after seeding, moved from 0..3 to seats 1..4. Every game of the
    // tournament is expected to have this same dealer, so each must start from the name again.
    const int geber = Random(4) + 1;
    for (int g : umg.ErsteGeber) EXPECT_EQ(g, geber);
}

TEST(OfflineTurnier, DerNameBestimmtDenVerlauf) {
    // Plays one whole tournament on its own table and returns the ends of its games. The kinds are
    // fixed, so a different course cannot come merely from different kinds.
    auto laufen = [](const std::string& name, std::int32_t uhrsamen) {
        TurnierUmgebung umg;
        umg.Uhrsamen = uhrsamen;
        umg.Name = name;
        umg.ArtenWahl = Arten(Schaufeldame, WenigerMehr, Schiltenober);
        TTisch tisch{umg};
        tisch.TurnierStarten();
        tischtest::Spielen(tisch, 1000, 2000000);
        return umg.Enden;
    };
    const auto a = laufen("Herbst", 3), b = laufen("Herbst", 99), c = laufen("Winter", 3);
    // Guards the access to the first game below; a run that never finished a game would leave the
    // list empty.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(c.empty());
    // The clock's seed plays no part: the same name plays the same game.
    EXPECT_EQ(a[0].Runde, b[0].Runde);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(a[0].Summen[s], b[0].Summen[s]);
    // Two names could lead to the same number of rounds or to a few equal totals, so any single
    // difference counts.
    bool anders = a[0].Runde != c[0].Runde;
    for (int s = 1; s <= 4; ++s) anders = anders || a[0].Summen[s] != c[0].Summen[s];
    EXPECT_TRUE(anders);
}

TEST(OfflineTurnier, FensterOhneWeiterGeschlossenBeendetDenTurniermodus) {
    TurnierUmgebung umg;
    umg.FensterSchliessen = true;
    TTisch tisch{umg};
    EXPECT_FALSE(tisch.TurnierStarten());
    // Closing the window must stop the start before a kind is chosen, not start a game and then
    // break it off.
    EXPECT_TRUE(umg.Gewaehlt.empty());
    EXPECT_EQ(tisch.Spielmodus, 2);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
}

TEST(OfflineTurnier, AbbrechenKehrtZumFreienSpielZurueck) {
    TurnierUmgebung umg;
    umg.ArtenWahl = Arten(Schiltenober, WenigerMehr, Schaufeldame);
    TTisch tisch{umg};
    ASSERT_TRUE(tisch.TurnierStarten());
    // Stops after the first round or 2000 ticks, so the tournament is broken off in the middle of
    // a match.
    tischtest::Spielen(tisch, 1, 2000);
    ASSERT_TRUE(tisch.TurnierAbbrechen());
    EXPECT_EQ(tisch.Spielmodus, 2);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.StatusBox, "Turnier abgebrochen. Wählen Sie ein neues Spiel aus dem Menu <Duzo !>");
}

TEST(OfflineTurnier, OhneGueltigeArtStartetNichts) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tisch.Spielmodus = 0;
    tisch.Turnier.TurnierStufe = 1;
    // The stage is set up by hand with a kind the tournament does not play. The table has to
    // refuse it with a log entry and stay without a game.
    tisch.Turnier.TurnierSpielarten = {Replay, 0, 0};
    tisch.NaechstesTurnierSpiel();
    EXPECT_TRUE(umg.Gewaehlt.empty());
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_FALSE(umg.Log.empty());
}

TEST(Rundenablauf, WeiterspielenMeldetSichImInfoPufferUndUeberstehtDenWahlbereich) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Guggitaler, 5);
    // With a limit of one round the driver stops while the table waits for the next deal, without
    // asking for it.
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    // Switched on just before the next round, so the failure hits the step under test and not the
    // start of the game.
    umg.WahlbereichWirft = true;
    tisch.NaechstesSpielAnstossen();
    // The round has moved on and the state is the one after dealing although the restore threw;
    // the failure is left in the log and in SpeicherKnapp.
    EXPECT_EQ(tisch.Runde, 2);
    EXPECT_EQ(tisch.TischStatus, NachRunde2PlOrdnen);
    EXPECT_TRUE(tisch.SpeicherKnapp);
    EXPECT_NE(std::find(umg.Log.begin(), umg.Log.end(), "proc aktualisiere_tab"), umg.Log.end());
    EXPECT_NE(std::find(umg.Info.begin(), umg.Info.end(), "weiterspielen"), umg.Info.end());
    // The deal's own lines go there too, not to the online client's info channel.
    EXPECT_NE(std::find_if(umg.Info.begin(), umg.Info.end(),
                           [](const std::string& z) { return z.rfind("kartenmischen ", 0) == 0; }),
              umg.Info.end());
}

TEST(Rundenablauf, SchaetzungFordertDasLoeschenDerStatuszeileAn) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Differenzler, 5);
    // Ticked by hand because Spielen would enter an estimate itself as soon as this state comes
    // up. The limit ends the loop should the state never be reached.
    for (int i = 0; i < 200 && tisch.TischStatus != Warte_auf_Eingabe; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
    EXPECT_EQ(umg.NamenVerborgen, 1);
    umg.StatusZeileGeloescht = 0;  // the new game's reset asked for it too
    ASSERT_TRUE(tisch.SchaetzungEingeben(40));
    // The estimate merely queues the request; nothing is cleared until the queue is worked off,
    // which the next two lines show.
    EXPECT_EQ(umg.StatusZeileGeloescht, 0);
    tisch.BefehleAbarbeiten();
    EXPECT_EQ(umg.StatusZeileGeloescht, 1);
}

TEST(BestOf, VorhandDesNaechstenSpiels) {
    struct Fall {
        std::int32_t BestOf, Siege1, Siege2, Naechste;
        std::uint32_t Uhr;  // the next tick is Uhr + 7
        // 0 means that no lead is laid down. Otherwise it is a seat of the team whose turn it is:
        // 1 or 3 for team 1, 2 or 4 for team 2.
        int Vorhand;
    };
    // Reading the clock adds 7 first, so 1000 gives the odd tick 1007 and with team 2 next seat 4,
    // while 1001 gives 1008 and seat 2.
    const Fall faelle[] = {
        {1, 1, 0, 2, 1000, 0},  // no best-of match
        {3, 0, 0, 2, 1000, 0},  // nobody has won yet
        {4, 2, 2, 1, 1000, 0},  // level at half the games
        {3, 1, 0, 2, 1000, 4},  // odd tick
        {3, 1, 0, 2, 1001, 2},  // even tick
        {5, 1, 2, 1, 1000, 3}, {5, 1, 2, 1, 1001, 1},
    };
    for (const Fall& f : faelle) {
        TTestUmgebung umg;
        TTisch tisch{umg};
        // Set once the table exists, so a clock read while building it cannot shift whether the
        // tick is odd or even.
        umg.Uhr = f.Uhr;
        tisch.Schieber().BestOf = f.BestOf;
        tisch.Schieber().BestOfSiege[1] = f.Siege1;
        tisch.Schieber().BestOfSiege[2] = f.Siege2;
        tisch.Schieber().BestOfNaechsteVorhand = f.Naechste;
        EXPECT_EQ(tisch.BestOfVorhandWaehlen(), f.Vorhand) << f.BestOf << " " << f.Siege1 << ":" << f.Siege2;
    }
}

}  // namespace

namespace {

class WeisUmgebung : public TTestUmgebung {
  public:
    int ExpertenLogGeloescht = 0;
    void ExpertenLogLoeschen() override { ++ExpertenLogGeloescht; }
};

TEST(WeisBeimGeben, HandjassUndMisereMolotowFindenJedenWeisDerRunde) {
    int mitWeis1 = 0, mitStoeck = 0;
    for (spielart art : {Handjass, MisereMolotow})
        for (std::int32_t samen = 1; samen <= 40; ++samen) {
            WeisUmgebung umg;
            umg.Uhrsamen = samen;
            TTisch tisch{umg};
            tischtest::Starten(tisch, art, samen);
            // The Weis are worked out a second time on a copy, because finding them marks the
            // cards and the table's own hands should stay as dealt.
            TSpielSituation kopie = tisch.Spiel;
            ProSitz<std::int32_t> punkte{}, schluessel{};
            WeiseErmitteln(kopie, tisch.RegelnAktuell(), false, tisch.Regeln.VierlingeExtra, punkte, true,
                           schluessel);
            const int stoeck = WerHatStoeck(tisch.Spiel, tisch.RegelnAktuell());
            std::int32_t summe = 0;
            for (int s = 1; s <= 4; ++s) {
                EXPECT_EQ(tisch.WeisPunkte[s], punkte[s]) << SpielName[art] << samen << " Sitz " << s;
                // The Stöck's 20 belong to the displayed points alone. A holder with a Weis of 50
                // has 50 in WeisPunkte and 70 in the display.
                EXPECT_EQ(tisch.WeisAnzeigePunkte[s], punkte[s] + (s == stoeck ? 20 : 0));
                summe += tisch.WeisAnzeigePunkte[s];
            }
            EXPECT_EQ(tisch.WeisAnzeigeSumme, summe);
            // The human is offered his Weis values, the largest first.
            EXPECT_EQ(tisch.AnsagbareWeise[0] > 0, punkte[1] > 0) << SpielName[art] << samen;
            mitWeis1 += punkte[1] > 0;
            mitStoeck += IstSitz(stoeck);
            // One deal has taken place since the table was built, so the log is cleared exactly
            // once.
            EXPECT_EQ(umg.ExpertenLogGeloescht, 1);
        }
    // Without a deal in which seat 1 has a Weis, and one with the Stöck, the comparisons above
    // could pass on zeros.
    EXPECT_GT(mitWeis1, 0);
    EXPECT_GT(mitStoeck, 0);
}

TEST(WeisBeimGeben, HandjassFragtDenMenschenNachSeinemWeis) {
    int gefragt = 0;
    // Searches the seeds for a deal in which seat 1 is to play and holds a Weis, and stops at the
    // first one found.
    for (std::int32_t samen = 1; samen <= 80 && gefragt == 0; ++samen) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, Handjass, samen);
        for (int i = 0; i < 50 && tisch.TischStatus != Mache_Trumpf_Pause; ++i) {
            tisch.BefehleAbarbeiten();
            tisch.Timer1Timer();
        }
        // Deals in which another seat is on turn or seat 1 has nothing to show raise no question
        // and are passed over.
        if (tisch.TischStatus != Mache_Trumpf_Pause || tisch.Spiel.AmZug != 1 || tisch.WeisPunkte[1] == 0)
            continue;
        umg.Uhr += 10000;  // the turned card's time is over
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, WillEinsWeisen);
        ++gefragt;
        // Without a window the human shows his Weis and plays on.
        tischtest::Spielen(tisch, 1);
        EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    }
    // Fails if none of the 80 seeds gave a suitable deal, so the test cannot pass without having
    // asked.
    EXPECT_EQ(gefragt, 1);
}

TEST(RundeGegeben, AutoplayBefehlUndCoiffeurWahlDerRunde) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    // The steps of Starten are done singly here, because the Coiffeur setting has to go in between
    // choosing the kind and starting the game.
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Regeln.CoiffeurArt = Coiff1;
    umg.Einstellungen["Coiffeur_CSTR.R1"] = "Herz";
    tisch.HButton1Click();
    // The choice stored for round 1 must be gone once that round is dealt, so that an old entry is
    // not taken for this round's.
    EXPECT_EQ(umg.Einstellungen.count("Coiffeur_CSTR.R1"), 0u);
    // Looked up before the queue is worked off, while the posted command is still waiting in it.
    EXPECT_NE(std::find_if(tisch.Warteschlange.begin(), tisch.Warteschlange.end(),
                           [](const TGepostet& b) { return b.Befehl == 42 && b.Parameter == 1; }),
              tisch.Warteschlange.end());
}

}  // namespace
