// The result window and "Rauf und runter": the history read from the settings, the chart's
// scale, the seats' order per round, the ranking panel's columns, and the windows offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <map>

#include "duzo/table/resultatfenster.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// A history as the table painter leaves it in the settings.
struct TVerlauf {
    // The key is the section, a dot and the entry, for example "PuVerlauf.3_2" for seat 3 in round
    // 2.
    std::map<std::string, std::string> Werte;
    // Each call also sets the round counter to r, so rounds have to be added in rising order; the
    // last call decides how many rounds a reader sees. Seats count from 1, as in the settings
    // keys.
    void Runde(int r, const TWerte& punkte, const TWerte& raenge) {
        Werte["LetzteRunde.Nr"] = std::to_string(r);
        for (int s = 1; s <= 4; ++s) {
            const std::string k = std::to_string(s) + "_" + std::to_string(r);
            Werte["PuVerlauf." + k] = std::to_string(punkte[s]);
            Werte["RaVerlauf." + k] = std::to_string(raenge[s]);
            Werte["TListe." + k] = "T" + std::to_string(s);
            Werte["PListe." + k] = std::to_string(punkte[s]);
            Werte["GListe." + k] = std::to_string(punkte[s]);
        }
    }
    // Hands the reader a lookup instead of a settings file. A key that was never set gives
    // nullopt, which keeps a missing value apart from one that is there but unreadable.
    TResultatDaten Lesen() const {
        return ResultatDatenLesen(
            [this](const std::string& a, const std::string& k) -> std::optional<std::string> {
                const auto it = Werte.find(a + "." + k);
                if (it == Werte.end()) return std::nullopt;
                return it->second;
            });
    }
};

}  // namespace

TEST(ResultatDaten, VerlaufLesenMitLueckenUndKaputtemZaehler) {
    TVerlauf v;
    v.Runde(1, {{5, 3, 0, 1}}, {{1, 2, 4, 3}});
    v.Runde(2, {{9, 7, 2, 1}}, {{1, 2, 3, 4}});
    // One value is gone and one is no number. Both must read as VerlaufFehlt and not as 0, which
    // would be a real score, while the other seats of the round keep their points.
    v.Werte.erase("PuVerlauf.3_2");
    v.Werte["PuVerlauf.4_2"] = "x7";
    const auto d = v.Lesen();
    ASSERT_EQ(d.Nr, 2);
    // The outer index is the round counted from 0, the inner one the seat counted from 1, so this
    // is seat 1 in round 2.
    EXPECT_EQ(d.Punkte[1][1], 9);
    EXPECT_EQ(d.Punkte[1][3], VerlaufFehlt);
    EXPECT_EQ(d.Punkte[1][4], VerlaufFehlt);
    EXPECT_EQ(d.Texte[0][2], "T2");
    v.Werte["LetzteRunde.Nr"] = "-3";
    // A negative counter counts as no rounds, so no loop over the rounds starts from a nonsense
    // number.
    EXPECT_EQ(v.Lesen().Nr, 0);
}

TEST(ResultatDaten, SchrittUndBereichJeSpielart) {
    struct Fall {
        spielart Art;
        int Nr;
        double Schritt;
        int Min, Max;
    };
    // The expected steps are fractions of the chart's width. Guggitaler with 3 rounds still gives
    // b / 10, so a short game leaves space on the right and does not stretch over the chart.
    const double b = VerlaufRechts - VerlaufLinks;
    const Fall faelle[] = {
        {Guggitaler, 3, b / 10, -50, 50},  {GuggitalerTutti, 3, b / 8, -100, 100},
        {Differenzler, 12, b / 12, 0, 50}, {Sticheansagen, 2, b / 8, 0, 50},
        {Molotow, 3, b / 16, -2, 2},       {MisereMolotow, 20, b / 20, 0, 80},
        {Schellenjass, 3, b / 12, -5, 1},  {Schaufeldame, 3, b / 8, 0, 12},
        {AlveraSchieber, 3, 0, 0, 1},
    };
    for (const auto& f : faelle) {
        TVerlauf v;
        // Each round gets the same small scores, with 1 point as the highest. A range as wide as
        // -50 to 50 therefore comes from the kind of game and not from the history.
        for (int r = 1; r <= f.Nr; ++r) v.Runde(r, {{1, 0, 0, 0}}, {{1, 2, 2, 2}});
        const auto d = v.Lesen();
        EXPECT_DOUBLE_EQ(VerlaufSchritt(f.Art, f.Nr), f.Schritt) << SpielName[f.Art];
        const auto bereich = VerlaufBereichBerechnen(f.Art, d);
        EXPECT_EQ(bereich.Min, f.Min) << SpielName[f.Art];
        EXPECT_EQ(bereich.Max, f.Max) << SpielName[f.Art];
    }
    // No game and no rounds give a step of 0 instead of a division by zero.
    EXPECT_EQ(VerlaufSchritt(KeinSpiel, 0), 0);
}

TEST(ResultatDaten, WoWenigerGewinntStehtDerBesteOben) {
    const TVerlaufBereich b{0, 50};
    EXPECT_EQ(VerlaufY(0, b, false), VerlaufUnten);
    EXPECT_EQ(VerlaufY(50, b, false), VerlaufOben);
    // The last argument turns the axis over: 0 moves from the bottom edge to the top edge, and 50
    // the other way.
    EXPECT_EQ(VerlaufY(0, b, true), VerlaufOben);
    EXPECT_EQ(VerlaufY(50, b, true), VerlaufUnten);
    // With equal bounds there is no span to divide by, so the value falls on the bottom line.
    EXPECT_EQ(VerlaufY(7, {3, 3}, false), VerlaufUnten);
    EXPECT_EQ(VerlaufX(37.0, 2), 96);
}

TEST(ResultatDaten, RangfolgeGleicheRaengeInSitzfolge) {
    TVerlauf v;
    v.Runde(1, {{4, 9, 9, 1}}, {{3, 1, 1, 4}});
    v.Runde(2, {{4, 9, 9, 1}}, {{2, 1, 0, 7}});
    const auto d = v.Lesen();
    // Round 0 lies before the first result, so the seats come in their plain order.
    EXPECT_EQ(RundenRangfolge(d, 0), (std::vector<int>{1, 2, 3, 4}));
    // The ranks are 3, 1, 1, 4. Seats 2 and 3 share first place and keep their seat order, then
    // come seat 1 and seat 4.
    EXPECT_EQ(RundenRangfolge(d, 1), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(RundenRangfolge(d, 2), (std::vector<int>{2, 1}));  // ranks outside 1..4 are left out
}

TEST(ResultatDaten, LangeNamenWerdenGekuerztBisAllesPasst) {
    // Ten units per byte make the widths easy to work out by hand; é and the umlauts count double,
    // as they take two bytes in UTF-8.
    const auto breite = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
    const std::array<TNamen, 3> texte{TNamen{{"12/3", "1/1", "0/2", "4/4"}}, TNamen{{"-9", "6", "-4", "9"}},
                                      TNamen{{"10", "21", "3", "40"}}};
    // Columns 40 + 20 + 20, gaps 3 × 15, margins 2 × 20: 165 besides the names.
    const auto s = RanglistenSpaltenBerechnen({{"Annemarie-Luise", "Bo", "Cé", "Dora"}}, texte, 245, breite);
    EXPECT_EQ(s.Namen[1], "Annemari");
    EXPECT_EQ(s.NameBreite, 80);
    EXPECT_EQ(s.Abstand, 15);
    const auto weit = RanglistenSpaltenBerechnen({{"Ann", "Bo", "Cé", "Dora"}}, texte, 320, breite);
    EXPECT_EQ(weit.Namen[1], "Ann");
    // Here nothing has to be cut. The longest name needs 40, and what is left after margins, names
    // and columns, 160, is shared by the three gaps as 53 each.
    EXPECT_EQ(weit.Abstand, (320 - 40 - 40 - 80) / 3);
    // A name of multi-byte characters loses whole characters.
    const auto umlaut = RanglistenSpaltenBerechnen({{"ÄÖÜäöü", "", "", ""}}, texte, 165 + 40, breite);
    // There is room for 40 units, so 4 bytes, which are two umlauts.
    EXPECT_EQ(umlaut.Namen[1], "ÄÖ");
}

TEST(ResultatDaten, RaufUndRunterSortiertUndWaehltDenPfeil) {
    // The first argument holds the old ranks, the second the new ones, and -1 means there was no
    // old rank. Seat 4 goes from 4 to 1 and leads with an upward arrow; seats 1 and 3 tie at the
    // new rank 2, so their old ranks decide.
    const auto z = RaufUndRunterZeilen({{3, -1, 2, 4}}, {{2, 4, 2, 1}});
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].Sitz, 4);
    EXPECT_EQ(z[0].Pfeil, TPfeil::Rauf);
    EXPECT_EQ(z[1].Sitz, 3);  // new 2, old 2 before new 2, old 3
    EXPECT_EQ(z[1].Pfeil, TPfeil::Gleich);
    EXPECT_EQ(z[2].Sitz, 1);
    EXPECT_EQ(z[2].Pfeil, TPfeil::Rauf);
    EXPECT_EQ(z[3].Sitz, 2);
    EXPECT_EQ(z[3].Pfeil, TPfeil::Neu);
    // All four fall from 1 to 3: a larger rank number is a step down.
    EXPECT_EQ(RaufUndRunterZeilen({{1, 1, 1, 1}}, {{3, 3, 3, 3}})[0].Pfeil, TPfeil::Runter);
}

TEST(ResultatFenster, RundenBlaetternUndVerlauf) {
    FensterAnwendung();
    TVerlauf v;
    v.Runde(1, {{20, 10, 0, 5}}, {{1, 2, 4, 3}});
    v.Runde(2, {{30, 40, 0, 5}}, {{2, 1, 4, 3}});
    v.Runde(3, {{50, 40, 0, 5}}, {{1, 2, 4, 3}});
    TResultatKopf kopf;
    kopf.Modus = Guggitaler;
    kopf.Namen = {{"Sie", "Paula", "Hans", "Vreni"}};
    // The form opens on the last round of the history, not on the first.
    TResultatForm f(v.Lesen(), kopf);
    EXPECT_EQ(f.windowTitle(), "Resultatübersicht");
    EXPECT_EQ(f.size(), QSize(600, 450));
    EXPECT_EQ(f.GezeigteRunde(), 3);
    EXPECT_EQ(f.RundenLabel()->text(), "Runde 3");
    f.Vor();  // already at the last round
    EXPECT_EQ(f.GezeigteRunde(), 3);
    // The button's colour shows whether it still leads somewhere: blue at the end of the history,
    // yellow when there is a round to go to.
    EXPECT_NE(f.VorKnopf()->styleSheet().indexOf("#0000ff"), -1);
    f.Zurueck();
    EXPECT_EQ(f.GezeigteRunde(), 2);
    // In round 2 the ranks are 2, 1, 4, 3, so the order follows the round on display and not the
    // latest one.
    EXPECT_EQ(f.Reihenfolge(), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_NE(f.VorKnopf()->styleSheet().indexOf("#ffff00"), -1);
    f.Zurueck();
    // One step back already reaches round 1; this second one must do nothing and not run below the
    // first round.
    f.Zurueck();
    EXPECT_EQ(f.GezeigteRunde(), 1);
    EXPECT_NE(f.ZurueckKnopf()->styleSheet().indexOf("#0000ff"), -1);
    f.ZurLetzten();
    EXPECT_EQ(f.GezeigteRunde(), 3);
    // Seat 1's yellow line is drawn on top; the chart spans -50..50 for 10 rounds.
    const int x = VerlaufX(VerlaufSchritt(Guggitaler, 3), 2);
    EXPECT_EQ(f.Bild().pixelColor(x, VerlaufY(30, {-50, 50}, false)), QColor(255, 255, 0));
    f.VerlaufKnopf()->click();
    EXPECT_TRUE(f.VerlaufNachResultat);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(ResultatFenster, RaufUndRunterZeigtDieZeilen) {
    FensterAnwendung();
    // Seat 1 rises from 2 to 1 and heads the rows. Seat 2 has no old rank and the new rank 4, so
    // it comes last and is marked as new.
    TRaufUndRunterForm f({{2, -1, 3, 1}}, {{1, 4, 3, 2}}, {{"Sie", "Paula", "Hans", "Vreni"}}, Differenzler);
    EXPECT_EQ(f.windowTitle(), "Rauf und runter (Differenzler)");
    EXPECT_EQ(f.size(), QSize(425, 300));
    ASSERT_EQ(f.Zeilen().size(), 4u);
    EXPECT_EQ(f.Zeilen()[0].Sitz, 1);
    EXPECT_EQ(f.Zeilen()[3].Pfeil, TPfeil::Neu);
    EXPECT_FALSE(f.Bild().isNull());
}
