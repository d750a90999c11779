#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/inidatei.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/tisch.h"
#include "duzo/schieber/coiffeur.h"
#include "duzo/schieber/denklog.h"
#include "duzo/schieber/lernwerte.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/schieber/schiebstatistik.h"
#include "duzo/schieber/trumpfmacherstatistik.h"
#include "duzo/schieber/trumpfwahl.h"
#include "tests/duzo/engine/briefkasten_hilfe.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

// Counts the table's steps that reach the player.
struct ZaehlenderSpieler : TSchieberSpieler {
    using TSchieberSpieler::TSchieberSpieler;
    int gegeben = 0, weis = 0, gewertet = 0;
    void RundeGegeben(TTisch& t) override {
        ++gegeben;
        TSchieberSpieler::RundeGegeben(t);
    }
    void WeisGezeigt(TTisch& t) override {
        ++weis;
        TSchieberSpieler::WeisGezeigt(t);
    }
    void SchieberRundeGewertet(TTisch& t, const TSpielSituation& s, bool beendet) override {
        ++gewertet;
        TSchieberSpieler::SchieberRundeGewertet(t, s, beendet);
    }
};

using Post = tischtest::Briefkasten;

// A table whose four seats the Schieber player plays, with its files in a temporary data folder.
struct Angebunden {
    inferenztest::TTestDateien dateien;
    inferenztest::TTestUmgebung schieberUmg;
    common::TIniDatei optionen{dateien.Dateien.Pfad("optionen.txt")};
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    TErsatzSpieler ersatz;
    TTestSuchUhr uhr;
    TSchieberDienste dienste{tisch};
    TSchieberTischDaten daten{dateien.Dateien, optionen, schieberUmg};
    Post post;
    ZaehlenderSpieler spieler{tisch, ersatz, &uhr, &dienste, &post};

    Angebunden() {
        spieler.Einstellungen.PCSpielLevel = 4;
        dienste.DatenSetzen(&daten);
        spieler.TischDatenSetzen(&daten);
        tisch.ComputerSpielerSetzen(spieler);
        tisch.Wertung.DatenOrdner = dateien.Ordner.Pfad;
    }

    // `coiffeur`: the Coiffeur-Schieber, the computer choosing for seat 1 as well.
    void MatchSpielen(std::int32_t samen, bool coiffeur = false, std::int32_t ziel = 400) {
        umg.Uhrsamen = samen;
        tisch.SpielWaehlen(AlveraSchieber);
        tisch.Regeln.Zielpunkte = ziel;
        if (coiffeur) {
            tisch.Regeln.CoiffeurArt = Coiff1;
            const int zeilen[8] = {4, 3, 2, 1, 5, 6, 0, 0};
            for (int t = 0; t < 8; ++t) tisch.Regeln.SchieberBewertung[t] = zeilen[t];
            tisch.Autoplay1 = true;
        }
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
        // Seat 1 is played by the same player, through the human's input routine.
        for (int tick = 0; tick < 200000 && tisch.TischStatus != Spiel_beendet; ++tick) {
            tisch.BefehleAbarbeiten();
            const byte status = tisch.TischStatus;
            if (status == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
                tisch.MenschKarteWaehlen(spieler.ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
            else if (status == statusNimmvomtisch || status == StatusNimmVomTisch_NachWeisen)
                tisch.StichReinKlick();
            else if (status == WarteAufGeben && tisch.WeiterAngefordert) {
                // The choices computed ahead (and a pushing first hand's partner, started on the
                // command it posts) finish before the deal: the counts do not hang on the speed.
                spieler.TrumpfThreadAbwarten();
                post.Zustellen(tisch);
                spieler.TrumpfThreadAbwarten();
                tisch.NaechstesSpielAnstossen();
            } else if (status == threadwarteaufvorhandtrumpf || status == threadwarteaufgeschobentrumpf) {
                spieler.TrumpfThreadAbwarten();
                post.Zustellen(tisch);
            }
            tisch.Timer1Timer();
        }
        ASSERT_EQ(tisch.TischStatus, Spiel_beendet);
    }
};

// Fills the round statistics of the Schieber's valuation with seeded random rounds, as the table
// records them, and loads them as a deal does.
void StatistikFuellen(Angebunden& a, int runden) {
    a.tisch.Modus = AlveraSchieber;
    const TRegeln r = a.tisch.RegelnAktuell();
    for (int samen = 1; samen <= runden; ++samen) {
        const TSpielSituation s = schiebertest::ZufallsStellung(samen, static_cast<byte>(samen % 6), 36);
        AlveraStatSpeichern(s, r, 0, a.dateien.Dateien, a.schieberUmg);
    }
    a.daten.RundenStatistik.AlveraStatLaden(r, a.dateien.Dateien, a.schieberUmg);
}

// The shared trump-maker hands of every suit (made with and without a push), as the table keeps
// them after rounds the local player made trump in.
void HandDateienFuellen(Angebunden& a) {
    const TRegeln r = a.tisch.RegelnAktuell();
    ZufallsStartwertSetzen(3);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 120; ++i) {
            const Feld<byte, 0, 35> k = ZufallsKarten();
            THandSatz satz;
            for (int j = 0; j < 9; ++j) satz[j] = k[j];
            HandSatzSchreiben(a.dateien.Dateien,
                              GemeinsameHandDateiName(r.SchieberBewertungsText(), t, i % 2 ? ".TSV" : ".TSG"),
                              satz);
        }
}

// A deal in which `sitz` holds `hand` and the other 27 cards lie as the seed shuffles them; seat 1
// deals.
TSpielSituation DealMitHand(int sitz, const std::string& hand, std::int32_t samen) {
    std::vector<int> eigene = inferenztest::Karten(hand), andere;
    for (int k = 0; k < 36; ++k)
        if (std::find(eigene.begin(), eigene.end(), k) == eigene.end()) andere.push_back(k);
    ZufallsStartwertSetzen(samen);
    for (int i = static_cast<int>(andere.size()) - 1; i > 0; --i) std::swap(andere[i], andere[Random(i + 1)]);
    Feld<byte, 0, 35> karten;
    std::size_t e = 0, o = 0;
    for (int p = 1; p <= 4; ++p)
        for (int slot = 0; slot < 9; ++slot)
            karten[(p - 1) * 9 + slot] = static_cast<byte>(p == sitz ? eigene[e++] : andere[o++]);
    TSpielSituation s{};
    RundeAufsetzen(s, schiebertest::SchieberRegeln(), karten, 1, leer);
    return s;
}

TEST(SchieberSpielerTisch, AWholeMatchKeepsThePlayersFilesAndRunsItsInference) {
    Angebunden a;
    a.MatchSpielen(23);
    const TRegeln& regeln = a.tisch.RegelnAktuell();
    EXPECT_EQ(a.spieler.gegeben, a.tisch.Runde);
    EXPECT_EQ(a.spieler.gewertet, a.tisch.Runde);
    EXPECT_GT(a.spieler.weis, 0);
    // Every round but the last is in the round statistics (a ring with its header).
    const std::string stat = a.dateien.Inhalt(StatDateiName(regeln, false));
    ASSERT_NE(stat, "<fehlt>");
    EXPECT_EQ(stat.size(), 4u + StatSatzGroesse * static_cast<std::size_t>(a.tisch.Runde - 1));
    // The second trick's leads are counted; the deals and the trump choices' reasons are in the
    // thinking log (each trump choice writes it to the day's file).
    EXPECT_TRUE(a.dateien.Dateien.Existiert("sti2.txt"));
    const common::TDatumTeile heute = a.schieberUmg.UtcJetzt();
    const std::string denk =
        a.dateien.Inhalt(DenkLogDateiName(heute.Jahr, heute.Monat, heute.Tag)) + a.daten.DenkLog.Puffer();
    EXPECT_NE(denk.find("Spiel = "), std::string::npos);
    EXPECT_NE(denk.find("trumpffarbe="), std::string::npos);
    // The statistics are loaded again at every deal and drive the match chances.
    EXPECT_EQ(a.daten.RundenStatistik.Aktuell()->Alle.size(), static_cast<std::size_t>(a.tisch.Runde - 1));
    EXPECT_GT(a.dienste.Suchen, a.tisch.Runde * 10);
    // The player's own inference steps refined the samples.
    EXPECT_GT(a.spieler.InferenzSchritte(), 1000);
    EXPECT_TRUE(a.umg.Log.empty()) << a.umg.Log.front();
    EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();

    // The same match again on the files it left behind: replayed alike from its seed.
    Angebunden b;
    b.MatchSpielen(23);
    EXPECT_EQ(b.tisch.MatchStand[1], a.tisch.MatchStand[1]);
    EXPECT_EQ(b.tisch.MatchStand[2], a.tisch.MatchStand[2]);
    EXPECT_EQ(b.spieler.InferenzSchritte(), a.spieler.InferenzSchritte());
}

// The next round's first trump choice starts when a round is scored, on the round statistics the
// next deal loads (the scored round is in them): its answer is taken, and the match plays as it
// does when every choice waits for its deal.
TEST(SchieberSpielerTisch, TrumpChoicesComputedAheadAreTakenAndChangeNothing) {
    Angebunden mit, ohne;
    for (Angebunden* a : {&mit, &ohne}) {
        a->spieler.Einstellungen.TrumpfenThread = true;
        a->spieler.Einstellungen.PCTrumpfenLevel = 3;
    }
    ohne.spieler.VorausBerechnen = false;
    mit.MatchSpielen(23, false, 1000);
    ohne.MatchSpielen(23, false, 1000);
    ASSERT_GE(mit.tisch.Runde, 4);
    // Every round after the first starts with a choice computed ahead (the first hand's, or the
    // human's partner's), and a push adds the partner's answer: more were taken than rounds, and
    // none read something the round did not hold.
    EXPECT_GT(mit.spieler.VorausGenommen, mit.tisch.Runde - 1);
    EXPECT_EQ(mit.spieler.VorausVerworfen, 0);
    // Once a round's end is foreseen (its last trick at the latest), the next round's choice
    // starts during the round; a foresight the scored round proved wrong starts again.
    EXPECT_GE(mit.spieler.WaehrendDerRundeGestartet, mit.tisch.Runde - 1);
    EXPECT_LT(mit.spieler.VorausNeuGestartet, mit.spieler.WaehrendDerRundeGestartet);
    // Those started while cards were still searched ran below the table's priority.
    EXPECT_GT(mit.spieler.NiedrigGestartet, 0);
    EXPECT_LE(mit.spieler.NiedrigGestartet, mit.spieler.WaehrendDerRundeGestartet);
    EXPECT_EQ(ohne.spieler.VorausGenommen + ohne.spieler.VorausVerworfen, 0);
    EXPECT_EQ(mit.tisch.Runde, ohne.tisch.Runde);
    EXPECT_EQ(mit.tisch.MatchStand[1], ohne.tisch.MatchStand[1]);
    EXPECT_EQ(mit.tisch.MatchStand[2], ohne.tisch.MatchStand[2]);
    EXPECT_EQ(mit.spieler.TrumpfDenkLog, ohne.spieler.TrumpfDenkLog);
    EXPECT_EQ(mit.daten.RundenStatistik.Aktuell()->Alle.size(),
              static_cast<std::size_t>(mit.tisch.Runde - 1));
    EXPECT_TRUE(mit.schieberUmg.Log.empty()) << mit.schieberUmg.Log.front();
}

TEST(SchieberSpielerTisch, ACoiffeurMatchOfFourComputerSeatsFillsEveryRow) {
    Angebunden a;
    a.spieler.Einstellungen.PCTrumpfenLevel = 5;
    a.MatchSpielen(31, true);
    EXPECT_EQ(a.tisch.Runde, 16);
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 8; ++z)
            EXPECT_GE(a.tisch.Schieber().CoiffeurTabelle[team][z], 0) << team << " " << z;
    EXPECT_EQ(a.tisch.MatchStand[1], CoiffeurTeamTotal(a.tisch.Schieber().CoiffeurTabelle, 1));
    EXPECT_EQ(a.tisch.MatchStand[2], CoiffeurTeamTotal(a.tisch.Schieber().CoiffeurTabelle, 2));
    EXPECT_NE(a.tisch.StatusBox.find("Schlussresultat"), std::string::npos) << a.tisch.StatusBox;
    // The rows were chosen by the player's estimate.
    int erwogen = 0;
    for (const std::string& z : a.spieler.TrumpfDenkLog)
        erwogen += z.find("-fach: Siegchance") != std::string::npos;
    EXPECT_GT(erwogen, 16);
    // The bank was created for the estimates.
    EXPECT_TRUE(a.dateien.Dateien.Existiert("cbank2.res"));
    EXPECT_TRUE(a.umg.Log.empty()) << a.umg.Log.front();

    // The same match with every card searched when the table asks: the cards thought ahead with
    // the bank's chances are the same.
    Angebunden b;
    b.spieler.Einstellungen.PCTrumpfenLevel = 5;
    b.spieler.KartenVoraus = false;
    b.MatchSpielen(31, true);
    EXPECT_EQ(b.tisch.MatchStand[1], a.tisch.MatchStand[1]);
    EXPECT_EQ(b.tisch.MatchStand[2], a.tisch.MatchStand[2]);
    EXPECT_LT(a.dienste.Suchen, b.dienste.Suchen);
}

// A Schieber round at the bound table, seat 1 to lead.
void RundeAmTisch(Angebunden& a, byte trumpf) {
    a.tisch.Modus = AlveraSchieber;
    a.tisch.Spiel =
        schiebertest::Schieber(trumpf, {"H6 H7 H8 E6 E7 K7 K8 S6 S7", "HA H10 E8 E9 K9 KD S9 S10 SB",
                                        "HB HK E10 EB K6 KA SD SK SA", "H9 HD ED EK EA KB KK K10 S8"});
}

TEST(SchieberSpielerTisch, AShownWeisReachesThePlayersGaps) {
    Angebunden a;
    RundeAmTisch(a, Herz);
    for (int slot = 1; slot <= 3; ++slot) a.tisch.Spiel.Hand[1][slot].Gezeigt = 1;
    a.tisch.Spiel.WeisGezeigt = 1;
    a.spieler.WeisGezeigt(a.tisch);
    // Seat 1 showed H6 H7 H8: it cannot hold the Herz 9.
    const TWeisLuecken luecken = a.daten.Daten().WeisLuecken;
    ASSERT_EQ(luecken.Anzahl, 1);
    EXPECT_EQ(luecken.Eintraege[0].Sitz, 1);
    EXPECT_EQ(luecken.Eintraege[0].Farbe, Herz);
    EXPECT_EQ(luecken.Eintraege[0].Wert, 3);
}

// The local player's conventions come from the options file at each round start, the Coiffeurjass
// rows' choices from the table.
TEST(SchieberSpielerTisch, TheRoundStartReadsTheConventionsAndTheCoiffeurRows) {
    Angebunden a;
    a.tisch.Modus = AlveraSchieber;
    auto& wahl = a.tisch.Schieber().CoiffeurjassWahl[1];
    wahl.DreiMalDreiWahl[0] = Kreuz;
    wahl.DreiMalDreiWahl[2] = undenufe;
    wahl.RiesenslalomModus = undenufe;
    wahl.RiesenslalomWechselStich = 3;
    const std::string name = a.schieberUmg.Anzeige().SitzName(1);
    a.optionen.WriteString("Allgemein", "AsKing" + name, "0");
    a.optionen.WriteString("Allgemein", "gsl6As" + name, "1");
    a.optionen.WriteString("Allgemein", "wirverwerfen" + name, "1");
    a.spieler.RundeGegeben(a.tisch);
    EXPECT_FALSE(a.spieler.SpielerRegeln.AsKing);
    EXPECT_TRUE(a.spieler.SpielerRegeln.gsl6As);
    EXPECT_TRUE(a.spieler.SpielerRegeln.WirVerwerfen);
    EXPECT_TRUE(a.spieler.SpielerRegeln.SechsSieben);
    EXPECT_TRUE(a.daten.Daten().Spieler.WirVerwerfen);
    const TCoiffeurZeilen& z = a.daten.Daten().Zeilen;
    EXPECT_EQ(z.DreiMalDreiWahl[1][0], Kreuz);
    EXPECT_EQ(z.DreiMalDreiWahl[1][1], 9);
    EXPECT_EQ(z.DreiMalDreiWahl[1][2], undenufe);
    EXPECT_EQ(z.RiesenslalomModus[1], undenufe);
    EXPECT_EQ(z.RiesenslalomWechselStich[1], 3);
    // Not chosen yet: the defaults.
    EXPECT_EQ(z.RiesenslalomModus[0], obenabe);
    EXPECT_EQ(z.RiesenslalomWechselStich[0], 5);
}

// A Sidi Barrani round publishes its own data for the Sidi card search, which refines its samples
// through this player's steps: a Sidi round after a Schieber round (its Weis gaps, no-trump
// conventions drawn for its deal, Coiffeur rows) reads what a fresh table's Sidi round reads.
TEST(SchieberSpielerTisch, ASidiRoundReadsItsOwnDataNotTheLastSchieberRounds) {
    const auto optionenSetzen = [](Angebunden& t) {
        const std::string name = t.schieberUmg.Anzeige().SitzName(1);
        t.optionen.WriteString("Allgemein", "wirverwerfen" + name, "1");
        t.optionen.WriteString("Schieber_ous", name + "_obenabe", "2O" + std::string(30, '0'));
    };
    // The same deal on both tables: what is drawn for a deal is drawn alike.
    const auto sidiRunde = [](Angebunden& t) {
        RundeAmTisch(t, Herz);
        t.tisch.Modus = SidiBarrani;
        t.spieler.RundeGegeben(t.tisch);
    };
    Angebunden a;
    optionenSetzen(a);
    RundeAmTisch(a, Herz);
    a.tisch.Schieber().CoiffeurjassWahl[1].RiesenslalomModus = undenufe;
    a.spieler.RundeGegeben(a.tisch);
    for (int slot = 1; slot <= 3; ++slot) a.tisch.Spiel.Hand[1][slot].Gezeigt = 1;
    a.tisch.Spiel.WeisGezeigt = 1;
    a.spieler.WeisGezeigt(a.tisch);
    ASSERT_EQ(a.daten.Daten().WeisLuecken.Anzahl, 1);
    ASSERT_STREQ(a.daten.Daten().Konventionen.OusTabelle[1][obenabe][0][0], "2O");
    sidiRunde(a);

    Angebunden frisch;
    optionenSetzen(frisch);
    sidiRunde(frisch);

    const TSchieberWissensDaten d = a.daten.Daten(), f = frisch.daten.Daten();
    EXPECT_EQ(d.Regeln.Modus, SidiBarrani);
    EXPECT_EQ(d.WeisLuecken.Anzahl, 0);
    EXPECT_EQ(d.Zeilen.RiesenslalomModus[1], obenabe);
    EXPECT_TRUE(d.Spieler.WirVerwerfen);
    EXPECT_STRNE(d.Konventionen.OusTabelle[1][obenabe][0][0], "2O");
    EXPECT_EQ(std::memcmp(&d.Konventionen, &f.Konventionen, sizeof d.Konventionen), 0);
    // The bidding thread's searches read the Sidi round's data too.
    const auto kopie = a.dienste.ThreadKopie();
    const auto& wissen = *dynamic_cast<TSchieberDiensteKopie&>(*kopie).WissensDaten;
    EXPECT_EQ(wissen.Regeln.Modus, SidiBarrani);
    EXPECT_EQ(std::memcmp(&wissen.Konventionen, &f.Konventionen, sizeof f.Konventionen), 0);
}

// The opponents' discard conventions drawn for a deal depend on its cards only: a game resumed
// after a break, whose programs dealt more often, draws what the same deal drew without one.
TEST(SchieberSpielerTisch, TheConventionsDrawnForADealDoNotDependOnHowManyDealsCameBefore) {
    Angebunden a, b;
    RundeAmTisch(a, Herz);
    RundeAmTisch(b, Herz);
    a.tisch.MischZaehler = 5;
    b.tisch.MischZaehler = 7;
    a.spieler.RundeGegeben(a.tisch);
    b.spieler.RundeGegeben(b.tisch);
    const TVerwerfenKonventionen ka = a.daten.Daten().Konventionen, kb = b.daten.Daten().Konventionen;
    EXPECT_EQ(std::memcmp(&ka, &kb, sizeof ka), 0);
}

// Before each card the discards of the round become the seats' suit wishes, which the search's
// samples follow.
TEST(SchieberSpielerTisch, ADiscardBecomesASuitWishBeforeTheCardChoice) {
    Angebunden a;
    RundeAmTisch(a, obenabe);
    a.spieler.RundeGegeben(a.tisch);
    // Seat 2's conventions are drawn at random: find a discard they read as a wish.
    const TVerwerfenKonventionen k = a.daten.Daten().Konventionen;
    TSpielSituation s = a.tisch.Spiel;
    bool gefunden = false;
    for (int d = 0; d < 4 && !gefunden; ++d)
        for (int l = 0; l < 4 && !gefunden; ++l) {
            s.Verworfen1[2] = static_cast<byte>(d);
            s.AusBeiVerworfen1[2] = static_cast<byte>(l);
            gefunden = d != l && FarbWunschAusVerwerfen(s, k)[2] < 4;
        }
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(a.daten.Daten().FarbWunsch[2], 9);
    a.spieler.SchieberKarteWaehlen(1, s, a.tisch.RegelnAktuell());
    EXPECT_EQ(a.daten.Daten().FarbWunsch[2], FarbWunschAusVerwerfen(s, k)[2]);
}

// The deal goes to the thinking log; its trace lines reach the online client's trace on the GUI
// thread while that trace is on.
TEST(SchieberSpielerTisch, TheDealIsLoggedAndTracedAtTheRoundStart) {
    struct Spur : tischtest::TTestUmgebung {
        bool aktiv = false;
        std::vector<std::string> zeilen;
        bool ProtokollAktiv() override { return aktiv; }
        void ProtokollSenden(const std::string& zeile) override { zeilen.push_back(zeile); }
    };
    for (const bool aktiv : {false, true}) {
        inferenztest::TTestDateien dateien;
        inferenztest::TTestUmgebung schieberUmg;
        common::TIniDatei optionen{dateien.Dateien.Pfad("optionen.txt")};
        Spur umg;
        umg.aktiv = aktiv;
        TTisch tisch{umg};
        TErsatzSpieler ersatz;
        TSchieberTischDaten daten{dateien.Dateien, optionen, schieberUmg};
        TSchieberSpieler spieler{tisch, ersatz};
        spieler.TischDatenSetzen(&daten);
        tisch.Modus = AlveraSchieber;
        tisch.Geber.Verteilungen.DiesesSpiel = "1:2:3";
        spieler.RundeGegeben(tisch);
        EXPECT_NE(daten.DenkLog.Puffer().find("11:22:33 : Spiel = 1:2:3"), std::string::npos);
        std::vector<std::string> erwartet;
        if (aktiv) erwartet.push_back("dz: Spiel = 1:2:3");
        std::erase_if(umg.zeilen, [](const std::string& z) { return z.rfind("dz: ", 0) != 0; });
        EXPECT_EQ(umg.zeilen, erwartet);
        // Sent once.
        spieler.RundeGegeben(tisch);
        EXPECT_EQ(umg.zeilen.size(), aktiv ? 2u : 0u);
    }
}

// Asked twice for one decision, the player gives the same card and the same statistics: nothing it
// keeps between decisions changes its choice.
TEST(SchieberSpielerTisch, TheSameDecisionTwiceGivesTheSameCard) {
    Angebunden a;
    a.spieler.Einstellungen.PCSpielLevel = 12;
    a.tisch.Modus = AlveraSchieber;
    a.spieler.RundeGegeben(a.tisch);
    for (const std::int32_t samen : {3, 8, 21, 40}) {
        for (const int gespielt : {0, 5, 13, 22}) {
            SCOPED_TRACE(testing::Message() << "seed " << samen << ", cards played " << gespielt);
            const TSpielSituation s =
                schiebertest::ZufallsStellung(samen, static_cast<byte>(samen % 4), gespielt);
            if (ErlaubteKartenTrumpfspiel(s).Anzahl < 2) continue;
            const int erste = a.spieler.ComputerKarteWaehlen(s, schiebertest::SchieberRegeln());
            const auto punkte = a.spieler.ErwartetePunkte;
            const auto chance = a.spieler.SiegChance;
            const int zweite = a.spieler.ComputerKarteWaehlen(s, schiebertest::SchieberRegeln());
            EXPECT_EQ(zweite, erste);
            for (int sitz = 1; sitz <= 4; ++sitz) {
                EXPECT_EQ(a.spieler.ErwartetePunkte[sitz], punkte[sitz]);
                EXPECT_EQ(a.spieler.SiegChance[sitz], chance[sitz]);
            }
        }
    }
}

// The trump thread searches with the player's own services, taken when the job starts: what it
// learns is stored, its search share and its reasons reach the options and the thinking log, only
// when the table takes its answer.
TEST(SchieberSpielerTisch, TheTrumpThreadUsesThePlayersServicesAndLogsToItsFile) {
    Angebunden a;
    a.spieler.Einstellungen.TrumpfenThread = true;
    a.spieler.Einstellungen.PCTrumpfenLevel = 3;
    a.tisch.Modus = AlveraSchieber;
    a.tisch.Spiel = schiebertest::Schieber(Herz,
                                           {"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA HK HD SA SK EA KA",
                                            "H10 E9 E10 EB ED K9 K10 KB KD", "S6 S7 S8 S9 S10 SB SD EK KK"},
                                           2);
    a.tisch.Spiel.Geber = 1;
    a.tisch.Spiel.Trumpf = leer;
    a.spieler.RundeGegeben(a.tisch);
    const std::string obenabeLimit = TrumpfenLimitSchluessel(obenabe, true);
    ASSERT_FALSE(a.optionen.ValueExists("TrumpfenLimit", obenabeLimit));
    const std::string vorher = a.daten.DenkLog.Puffer();
    a.umg.Einstellungen["Schieber.PCPower"] = "50";

    ASSERT_TRUE(a.spieler.TrumpfWirdBerechnet(a.tisch, false, 2));
    a.spieler.TrumpfThreadAbwarten();
    EXPECT_FALSE(a.optionen.ValueExists("TrumpfenLimit", obenabeLimit));
    EXPECT_EQ(a.daten.DenkLog.Puffer(), vorher);
    EXPECT_EQ(a.umg.Einstellungen["Schieber.PCPower"], "50");
    // The answer is there: the table asks for the trump and gets it.
    EXPECT_FALSE(a.spieler.TrumpfWirdBerechnet(a.tisch, false, 2));
    byte trumpf = leer;
    a.spieler.SchieberTrumpfWaehlen(a.tisch.Spiel, 2, false, a.tisch.MatchStand, trumpf);
    EXPECT_TRUE(a.optionen.ValueExists("TrumpfenLimit", obenabeLimit));
    // The clock stands: every sample was done, smoothed into the stored share.
    EXPECT_EQ(a.umg.Einstellungen["Schieber.PCPower"], "55");
    const common::TDatumTeile heute = a.schieberUmg.UtcJetzt();
    EXPECT_NE(a.dateien.Inhalt(DenkLogDateiName(heute.Jahr, heute.Monat, heute.Tag)).find("trumpffarbe="),
              std::string::npos);
    EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();
}

// With the player's own services the trump thread decides as the GUI thread does: its play-outs
// give the partner the same view of the hidden cards.
TEST(SchieberSpielerTisch, TheTrumpThreadChoosesAsTheGuiThreadWithTheRealServices) {
    const std::array<std::string, 4> haende = {"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA HK HD SA SK EA KA",
                                               "H10 E9 E10 EB ED K9 K10 KB KD",
                                               "S6 S7 S8 S9 S10 SB SD EK KK"};
    std::vector<std::string> log[2];
    byte trumpf[2] = {leer, leer};
    for (const bool thread : {false, true}) {
        Angebunden a;
        a.spieler.Einstellungen.TrumpfenThread = thread;
        a.spieler.Einstellungen.PCTrumpfenLevel = 4;
        a.tisch.Modus = AlveraSchieber;
        a.tisch.Spiel = schiebertest::Schieber(Herz, haende, 2);
        a.tisch.Spiel.Geber = 1;
        a.tisch.Spiel.Trumpf = leer;
        a.tisch.set_state(1, vorhandtrumpf);
        a.spieler.RundeGegeben(a.tisch);
        if (thread) {
            ASSERT_TRUE(a.spieler.TrumpfWirdBerechnet(a.tisch, false, 2));
            a.spieler.TrumpfThreadAbwarten();
            ASSERT_FALSE(a.spieler.TrumpfWirdBerechnet(a.tisch, false, 2));
        }
        a.spieler.SchieberTrumpfWaehlen(a.tisch.Spiel, 2, false, a.tisch.MatchStand, trumpf[thread]);
        log[thread] = a.spieler.TrumpfDenkLog;
        EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();
    }
    ASSERT_FALSE(log[0].empty());
    EXPECT_EQ(log[1], log[0]);
    EXPECT_EQ(trumpf[1], trumpf[0]);
}

// The push statistics the table counts in vfach_gesp.txt are what the push's win chance reads; a
// damaged count reads as missing.
TEST(SchieberSpielerTisch, ThePushStatisticsAreReadFromTheDataFolder) {
    Angebunden a;
    const std::string abschnitt = a.tisch.RegelnAktuell().SchieberBewertungsText() + "_geschoben";
    TTrumpfWahlUmgebung& u = a.spieler.TrumpfUmgebung();
    EXPECT_FALSE(u.GeschobenZaehler(abschnitt, "Herz"));
    ASSERT_TRUE(a.dateien.Dateien.Schreiben("vfach_gesp.txt",
                                            "[" + abschnitt + "]\r\nHerz=5\r\nobenabe=-3\r\nEcken=viel\r\n"));
    EXPECT_EQ(u.GeschobenZaehler(abschnitt, "Herz"), 5);
    EXPECT_FALSE(u.GeschobenZaehler(abschnitt, "obenabe"));
    EXPECT_FALSE(u.GeschobenZaehler(abschnitt, "Ecken"));
    EXPECT_FALSE(u.GeschobenZaehler(abschnitt, "Kreuz"));
    // Without the table's files nothing is read.
    a.spieler.TischDatenSetzen(nullptr);
    EXPECT_FALSE(a.spieler.TrumpfUmgebung().GeschobenZaehler(abschnitt, "Herz"));
}

}  // namespace

// A play-out's partner decides on his own view: his hand stays, every other card may move, and
// each card is still held exactly once.
TEST(SchieberSpielerTisch, ThePartnersViewDealsAnewOnlyWhatHeCannotSee) {
    Angebunden a;
    a.tisch.Modus = AlveraSchieber;
    a.tisch.Spiel =
        schiebertest::Schieber(Herz, {"H6 H7 H8 E6 E7 K7 K8 S6 S7", "HA H10 E8 E9 K9 KD S9 S10 SB",
                                      "HB HK E10 EB K6 KA SD SK SA", "H9 HD ED EK EA KB KK K10 S8"});
    const TSpielSituation vorher = a.tisch.Spiel;
    bool anders = false;
    for (int lauf = 0; lauf < 20; ++lauf) {
        TSpielSituation k = vorher;
        a.dienste.WissenNachKarte(k, 3, false);
        std::vector<int> gesehen(36, 0);
        for (int s = 1; s <= 4; ++s)
            for (int slot = 1; slot <= 9; ++slot) {
                const TKarte& karte = k.Hand[s][slot];
                ++gesehen[KartenIndex(karte)];
                const TKarte& alt = vorher.Hand[s][slot];
                if (s == 3) {
                    EXPECT_TRUE(karte.Farbe == alt.Farbe && karte.Wert == alt.Wert) << slot;
                } else if (karte.Farbe != alt.Farbe || karte.Wert != alt.Wert) {
                    anders = true;
                }
            }
        for (int i = 0; i < 36; ++i) EXPECT_EQ(gesehen[i], 1) << i;
    }
    EXPECT_TRUE(anders);
}

// A seat chooses its trump from what it can see: with the program's services and the same round
// statistics, its own hand gives the same choice and the same values of every mode whoever holds
// the other cards, as the first hand and after the push.
TEST(SchieberSpielerTisch, TheTrumpChoiceReadsOnlyTheOwnHand) {
    Angebunden a;
    a.spieler.Einstellungen.PCTrumpfenLevel = 6;
    StatistikFuellen(a, 80);
    const std::string hand = "E10 EB ED EK EA H6 K7 S8 S9";
    for (const bool geschoben : {false, true}) {
        const int sitz = geschoben ? 4 : 2;
        std::optional<TTrumpfWahlErgebnis> erste;
        for (std::int32_t samen = 1; samen <= 8; ++samen) {
            SCOPED_TRACE(testing::Message() << (geschoben ? "pushed" : "first hand") << ", deal " << samen);
            a.tisch.Spiel = DealMitHand(sitz, hand, samen);
            a.spieler.RundeGegeben(a.tisch);
            byte trumpf = leer;
            a.spieler.SchieberTrumpfWaehlen(a.tisch.Spiel, sitz, geschoben, a.tisch.MatchStand, trumpf);
            const TTrumpfWahlErgebnis& e = a.spieler.LetzteTrumpfWahl;
            ASSERT_FALSE(e.Modi.empty());
            if (!erste) {
                erste = e;
                continue;
            }
            EXPECT_EQ(e.Trumpf, erste->Trumpf);
            ASSERT_EQ(e.Modi.size(), erste->Modi.size());
            for (std::size_t m = 0; m < e.Modi.size(); ++m) {
                EXPECT_EQ(e.Modi[m].Trumpf, erste->Modi[m].Trumpf);
                EXPECT_EQ(e.Modi[m].Chance, erste->Modi[m].Chance);
                EXPECT_EQ(e.Modi[m].Punkte, erste->Modi[m].Punkte);
                EXPECT_EQ(e.Modi[m].Delta, erste->Modi[m].Delta);
            }
        }
    }
    EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();
}

// The push's chance counts the seat's own Weis for its team, whichever seat of the team holds it:
// seats 3 and 4 rate a hand as seats 1 and 2 rate it.
TEST(SchieberSpielerTisch, ThePushChanceOfAWeisIsTheSameForBothSeatsOfATeam) {
    Angebunden a;
    StatistikFuellen(a, 80);
    const TRegeln regeln = a.tisch.RegelnAktuell();
    TTrumpfWahl wahl(a.dienste, a.uhr, regeln, a.spieler.TrumpfUmgebung());
    ProSitz<std::int32_t> stand{};
    stand[1] = stand[3] = 620;
    stand[2] = stand[4] = 540;
    const std::string mitWeis = "H6 H7 H8 H9 E6 E10 K7 S8 SK", ohneWeis = "H6 H8 H10 HD E6 E10 K7 S8 SK";
    for (const int sitz : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "seat " << sitz);
        const int anderer = sitz + 2;
        int a1 = 0, b1 = 0, a2 = 0, b2 = 0, a3 = 0, b3 = 0;
        const int chance = wahl.GeschobenSiegchance(3, stand, DealMitHand(sitz, mitWeis, 5), a1, b1, sitz);
        EXPECT_EQ(wahl.GeschobenSiegchance(3, stand, DealMitHand(anderer, mitWeis, 5), a2, b2, anderer),
                  chance);
        EXPECT_EQ(a2, a1);
        EXPECT_EQ(b2, b1);
        EXPECT_EQ(a1 + b1, 1000);
        // Without the Weis the team's chance is lower.
        const int ohne =
            wahl.GeschobenSiegchance(3, stand, DealMitHand(anderer, ohneWeis, 5), a3, b3, anderer);
        EXPECT_LT(ohne, chance);
    }
    EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();
}

namespace {

// The review's position: Schaufel trump after a push, `erster` leading the first trick; two tricks
// (S6 S9 SB S7, KK SD K9 SK) and S8 S10 SA on the table; the seat to move holds ED E10 E9 E7 H10
// H6 KA. The 18 cards nobody has shown lie as the seed shuffles them.
TSpielSituation PruefStellung(int erster, std::uint32_t samen) {
    std::vector<std::string> verdeckt = {"H7", "H8", "H9", "HB", "HD", "HK", "HA",  "E6", "E8",
                                         "EB", "EK", "EA", "K6", "K7", "K8", "K10", "KB", "KD"};
    std::mt19937 zufall(samen);
    std::shuffle(verdeckt.begin(), verdeckt.end(), zufall);
    const std::string gezeigt[4] = {"S6 K9 ED E10 E9 E7 H10 H6 KA", "S9 SK S8", "SB KK S10", "S7 SD SA"};
    std::array<std::string, 4> haende;
    for (int i = 0; i < 4; ++i) {
        std::string hand = gezeigt[i];
        for (int k = 0; i > 0 && k < 6; ++k) hand += " " + verdeckt[(i - 1) * 6 + k];
        haende[((erster - 1 + i) % 4)] = hand;
    }
    TSpielSituation s = schiebertest::Schieber(Schaufel, haende, erster);
    s.Vorhand = 0;
    s.TrumpfMacher = PartnerSitz(erster);
    schiebertest::Spiele(s, "S6 S9 SB S7 KK SD K9 SK S8 S10 SA");
    return s;
}

}  // namespace

// The same position gives the same card with the program's services and data, asked alone or
// right after another position (with or without a deal between): nothing of one decision carries
// over into the next.
TEST(SchieberSpielerTisch, TheReviewPositionGivesItsCardAloneAndAfterAnother) {
    const TRegeln regeln = schiebertest::SchieberRegeln();
    const TSpielSituation kreuz = schiebertest::ZufallsStellung(17, Kreuz, 11);
    int gefragt = 0;
    for (int erster = 1; erster <= 4; ++erster)
        for (std::uint32_t samen = 1; samen <= 3; ++samen) {
            SCOPED_TRACE(testing::Message() << "first seat " << erster << ", hidden deal " << samen);
            const TSpielSituation s = PruefStellung(erster, samen);
            ASSERT_EQ(s.KartenGespielt, 11);
            int karte[3] = {};
            for (int art = 0; art < 3; ++art) {
                Angebunden a;
                a.spieler.Einstellungen.PCSpielLevel = 30;
                StatistikFuellen(a, 80);
                HandDateienFuellen(a);
                a.spieler.RundeGegeben(a.tisch);
                if (art > 0) {
                    a.spieler.ComputerKarteWaehlen(kreuz, regeln);
                    if (art == 2) a.spieler.RundeGegeben(a.tisch);
                }
                karte[art] = a.spieler.ComputerKarteWaehlen(s, regeln);
                EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();
            }
            EXPECT_EQ(karte[1], karte[0]) << "right after the Kreuz position";
            EXPECT_EQ(karte[2], karte[0]) << "after the Kreuz position and a deal";
            ++gefragt;
        }
    EXPECT_EQ(gefragt, 12);
}

// The review position once more, on the data a played match leaves (the round statistics, the
// trump makers' hands and the pushed rounds as the table writes them) and with the player's
// state after that match: asked before and after another position, with a deal between, it
// gives the same card.
TEST(SchieberSpielerTisch, TheReviewPositionAfterAPlayedMatchGivesItsCardAgain) {
    const TRegeln regeln = schiebertest::SchieberRegeln();
    Angebunden a;
    a.spieler.Einstellungen.PCSpielLevel = 10;
    a.spieler.Einstellungen.PCTrumpfenLevel = 5;
    a.MatchSpielen(7, false, 1000);
    a.spieler.Einstellungen.PCSpielLevel = 30;
    const TSpielSituation kreuz = schiebertest::ZufallsStellung(17, Kreuz, 11);
    for (int erster = 1; erster <= 4; ++erster)
        for (std::uint32_t samen = 1; samen <= 3; ++samen) {
            SCOPED_TRACE(testing::Message() << "first seat " << erster << ", hidden deal " << samen);
            const TSpielSituation s = PruefStellung(erster, samen);
            const int vorher = a.spieler.ComputerKarteWaehlen(s, regeln);
            a.spieler.ComputerKarteWaehlen(kreuz, regeln);
            EXPECT_EQ(a.spieler.ComputerKarteWaehlen(s, regeln), vorher) << "right after the Kreuz position";
            a.spieler.RundeGegeben(a.tisch);
            EXPECT_EQ(a.spieler.ComputerKarteWaehlen(s, regeln), vorher) << "after a deal";
        }
    EXPECT_TRUE(a.schieberUmg.Log.empty()) << a.schieberUmg.Log.front();
}
