/*
 * Checks that a search works on its own copy of the round data. The first test starts a round,
 * creates a search, then starts a second round with other settings and compares both sides. The
 * second draws samples for two positions one after the other, then again on two threads, and
 * expects equal hands. Both rely on fixed seeds, and a round must be started before a search is
 * created.
 */
#include "duzo/schieber/schieberdaten.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/engine/testgeberumgebung.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

// Members initialize in declaration order: ini needs d, and daten needs d, ini and umg, so keep
// them above it.
struct TischDatenTest : ::testing::Test {
    TTestDateien d;
    TTestUmgebung umg;
    common::TIniDatei ini{d.Dateien.Pfad("optionen.txt")};
    TSchieberTischDaten daten{d.Dateien, ini, umg};
    TTestGeberUmgebung tisch;
};

// A Schieber position `karten` cards into a round.
TSpielSituation Stellung(std::int32_t samen, int karten) {
    const TRegeln r = SchieberRegeln();
    ZufallsStartwertSetzen(samen);
    TSpielSituation s{};
    // The seed also picks the trump: 11 % 6 gives 5, 12 % 6 gives 0.
    RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, static_cast<int>(samen % 6));
    s.TrumpfMacher = NaechsterSpieler(s.Geber);
    for (int i = 0; i < karten; ++i) {
        const TKartenListe l = ErlaubteKarten(s, r);
        KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
    }
    return s;
}

// The samples a search draws for a position, in order.
std::vector<TSpielSituation> Proben(TSchieberSuche& suche, const TSpielSituation& live) {
    const TRegeln r = SchieberRegeln();
    std::vector<TSpielSituation> proben(50);
    // Reseeding here makes a repeated call for the same position start from the same random state.
    ZufallsStartwertSetzen(live.Geber);  // each thread's own generator
    suche.Kontext.Wissen.WissenErstellen(live, live.AmZug, 0, r, {});
    for (TSpielSituation& p : proben) suche.Kontext.Wissen.WissenVerfeinern(p, 0, r, {});
    return proben;
}

}  // namespace

TEST_F(TischDatenTest, ARoundStartPublishesNewDataAndASearchKeepsItsCopy) {
    const TRegeln r = SchieberRegeln();
    std::string stat(4, '\0');
    // Each value is one byte plus three zero bytes, so the file holds 4 + 9 * 2 * 4 = 76 bytes.
    for (int k = 1; k <= 9; ++k)
        for (const int w : {10 * k, k}) stat += std::string{static_cast<char>(w), 0, 0, 0};
    ASSERT_TRUE(d.Dateien.Schreiben(StatDateiName(r, false), stat));
    ZufallsStartwertSetzen(1);
    daten.RundeStarten(r, {}, {});
    EXPECT_EQ(daten.RundenStatistik.Aktuell()->Alle.size(), 1u);
    auto suche = daten.SucheErstellen(tisch);
    EXPECT_EQ(suche->Kontext.Wissen.Konventionen, &suche->Daten.Konventionen);
    // The opponents draw a random convention by default; value 0 clears them for the next round.
    EXPECT_EQ(std::memcmp(suche->Daten.Konventionen.Tabelle[2], suche->Daten.Konventionen.Tabelle[4],
                          sizeof suche->Daten.Konventionen.Tabelle[2]),
              0);
    ini.WriteInteger("Allgemein", "GegnerVerwerfenAnna", 0);
    // The search from the first round stays alive across this start, so the checks below can tell
    // its copy from the new data.
    daten.RundeStarten(r, {}, {});
    const TVerwerfenKonventionen leer{};
    EXPECT_EQ(std::memcmp(daten.Daten().Konventionen.Tabelle, leer.Tabelle, sizeof leer.Tabelle), 0);
    EXPECT_NE(std::memcmp(suche->Daten.Konventionen.Tabelle, leer.Tabelle, sizeof leer.Tabelle), 0);
}

TEST_F(TischDatenTest, SearchesOnTwoThreadsDrawTheSameSamplesAsOneAfterTheOther) {
    daten.RundeStarten(SchieberRegeln(), {}, {});
    const TSpielSituation a = Stellung(11, 17), b = Stellung(12, 22);
    std::vector<TSpielSituation> a1, b1, a2, b2;
    {
        auto sa = daten.SucheErstellen(tisch);
        auto sb = daten.SucheErstellen(tisch);
        a1 = Proben(*sa, a);
        b1 = Proben(*sb, b);
    }
    {
        // Fresh searches, so nothing left over from the sequential run can influence the threaded
        // one.
        auto sa = daten.SucheErstellen(tisch);
        auto sb = daten.SucheErstellen(tisch);
        std::thread ta([&] { a2 = Proben(*sa, a); });
        std::thread tb([&] { b2 = Proben(*sb, b); });
        // Both threads write through references, so they must finish before the vectors are read
        // and the searches are destroyed.
        ta.join();
        tb.join();
    }
    for (std::size_t i = 0; i < a1.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a1[i].Hand, &a2[i].Hand, sizeof a1[i].Hand), 0) << i;
        EXPECT_EQ(std::memcmp(&b1[i].Hand, &b2[i].Hand, sizeof b1[i].Hand), 0) << i;
    }
}
