// The trick history list: what each row shows and hides, and the drawn row.
#include <gtest/gtest.h>

#include <QPushButton>

#include "duzo/table/verlauf.h"
#include "duzo/table/verlaufliste.h"
#include "tests/duzo/table/maler_testhilfe.h"

namespace {

using namespace malertest;

// Adds to the painter fixture the history data of its table. The names begin with an empty entry
// because seats count from 1, and Daten has to be called after the cards are played, since it is
// built from the table as it stands.
struct VerlaufTest : TMalerTest {
    TVerlaufDaten Daten(bool training) {
        return VerlaufDatenVonTisch(tisch, training, false, {"", "Sie", "Paula", "Hans", "Vreni"});
    }
};

TEST(VerlaufOeffnen, AmNetztischNurNachDerRundeUndNieImSidiBarrani) {
    EXPECT_TRUE(VerlaufOeffnenErlaubt(false, SidiBarrani, Im_Spiel));
    EXPECT_FALSE(VerlaufOeffnenErlaubt(true, AlveraSchieber, Im_Spiel));
    // These three states lie outside the running round, so a net table may open the list in them;
    // for SidiBarrani even WarteAufGeben does not help.
    for (byte s : {Spiel_beendet, WarteAufGeben, Fertig})
        EXPECT_TRUE(VerlaufOeffnenErlaubt(true, Molotow, s));
    EXPECT_FALSE(VerlaufOeffnenErlaubt(true, SidiBarrani, WarteAufGeben));
}

TEST_F(VerlaufTest, ImMatchmodusNurDieEigenenStiche) {
    SpielenBisKarten(9);  // two tricks done, the third under way
    const TVerlaufDaten match = Daten(false), training = Daten(true);
    // Rows count from 0 and tricks from 1, hence zeile + 1. Who takes a trick comes from the cards
    // played, so the expectation is worked out from Gewinner.
    for (int zeile = 0; zeile < 2; ++zeile) {
        const bool seiner = tisch.Spiel.Stiche[zeile + 1].Gewinner == 1;
        const TVerlaufZeile z = VerlaufZeileBestimmen(match, zeile, false);
        EXPECT_FALSE(z.Einfuehrung);
        EXPECT_EQ(z.StichSichtbar, seiner) << zeile;
        if (seiner) {
            // A trick of his own does not uncover the other hands. The points stand at the seat
            // that took the trick, so seat 3 stays empty although it is on the same team.
            EXPECT_FALSE(z.Sitze[2].HandSichtbar);
            EXPECT_TRUE(z.StichBild);
            EXPECT_FALSE(z.Sitze[1].Punkte.empty());
            EXPECT_TRUE(z.Sitze[3].Punkte.empty());
        }
        // Training shows the same rows in full, whoever took the trick: all four hands, the
        // taker's mark and the score line.
        const TVerlaufZeile t = VerlaufZeileBestimmen(training, zeile, false);
        EXPECT_TRUE(t.StichSichtbar);
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(t.Sitze[i].HandSichtbar);
        EXPECT_EQ(t.Sitze[tisch.Spiel.Stiche[zeile + 1].Gewinner].Nimmt, true);
        EXPECT_FALSE(t.Spielstand.empty());
    }
    // Opened before the third card: the introduction page in every row.
    EXPECT_TRUE(VerlaufZeileBestimmen(training, 0, true).Einfuehrung);
}

TEST_F(VerlaufTest, KartenImSpielUndPunkteVerlauf) {
    SpielenBisKarten(8);
    const TSpielSituation& s = tisch.Spiel;
    const auto vorStich3 = VerlaufKartenImSpiel(s, 2, 3);
    int gehalten = 0;
    for (int slot = 1; slot <= 9; ++slot) gehalten += vorStich3[slot];
    // Before trick 3 seat 2 has played two of its nine cards, so seven slots are still held,
    // whichever those are.
    EXPECT_EQ(gehalten, 7);
    const auto vorStich1 = VerlaufKartenImSpiel(s, 2, 1);
    for (int slot = 1; slot <= 9; ++slot) EXPECT_TRUE(vorStich1[slot]);
    // The team that took trick 2 shows its points before and after it.
    const TVerlaufZeile z = VerlaufZeileBestimmen(Daten(true), 1, false);
    // Row 1 is trick 2. With team totals of 20 after trick 1 and 45 after trick 2, the taker's
    // seat would read "20->45".
    const int w = s.Stiche[2].Gewinner;
    const int team = TeamVonSpieler(w);
    EXPECT_EQ(z.Sitze[w].Punkte, std::to_string(s.Stiche[1].PunkteDanach[team]) + "->" +
                                     std::to_string(s.Stiche[2].PunkteDanach[team]));
}

// The score line adds the running points to the scores before the round; in the Coiffeur forms
// only the trump makers' team runs, rated by the row's multiplier.
TEST_F(VerlaufTest, SpielstandZeileImSchieberUndImCoiffeur) {
    SpielenBisKarten(8);
    TVerlaufDaten d = Daten(true);
    d.MatchStandVorRunde = {0, 1000, 2000, 0, 0};
    // Seat 3 plays for team 1, so in the Coiffeur forms team 1's score runs and team 2 stays at
    // 2000.
    d.Spiel.TrumpfMacher = 3;
    // Form 0 adds plainly: 1000 + 57 and 2000 + 20. Form 1 counts whole tens: 57 gives 5, times 4
    // is 20, so 1020. Form 2 multiplies the points themselves: 57 * 3 = 171. With 257 the 100
    // above 157 is not multiplied: 157 * 3 + 100 = 571, so 1571.
    struct TFall {
        int Form, Vielfach, Punkte1;
        const char* Stand;
    } faelle[] = {
        {0, 1, 57, "1057:2020"}, {1, 4, 57, "1020:2000"}, {2, 3, 57, "1171:2000"}, {2, 3, 257, "1571:2000"}};
    for (const TFall& f : faelle) {
        d.CoiffeurForm = f.Form;
        d.Vielfach = f.Vielfach;
        // Overwriting the totals of trick 1, which row 0 shows, makes the result independent of
        // the cards played.
        d.Spiel.Stiche[1].PunkteDanach[1] = f.Punkte1;
        d.Spiel.Stiche[1].PunkteDanach[2] = 20;
        EXPECT_EQ(VerlaufZeileBestimmen(d, 0, false).Spielstand, f.Stand) << f.Form << " " << f.Punkte1;
    }
}

TEST_F(VerlaufTest, SlalomZeigtZweiTrumpfzeichen) {
    SpielenBisKarten(8);
    TVerlaufDaten d = Daten(true);
    // Index 1 is trick 1, shown in row 0.
    d.TrumpfAmStichbeginn[1] = obeslalom;
    d.TrumpfAmStichende[1] = undeslalom;
    const TVerlaufZeile z = VerlaufZeileBestimmen(d, 0, false);
    EXPECT_EQ(z.TrumpfBeginn, obeslalom);
    EXPECT_EQ(z.TrumpfEnde, undeslalom);
    const QImage bild = maler->VerlaufZeileBild(z, TischBreite, SzeneHoehe, "Duzo Build 1");
    // The two signs are cut out as squares of 40 pixels, the one for the start of the trick to the
    // left of the one for its end. Pixel (5, 5) serves as plain background, so a centre that
    // differs from it proves that a sign was drawn.
    const QImage beginn = bild.copy(TischBreite - 115, SzeneHoehe - 60, 40, 40);
    const QImage ende = bild.copy(TischBreite - 60, SzeneHoehe - 60, 40, 40);
    EXPECT_NE(beginn.pixel(20, 20), bild.pixel(5, 5));
    EXPECT_FALSE(beginn == ende);
    // Without a change of mode a single sign, at the right.
    d.TrumpfAmStichende[1] = obeslalom;
    const QImage eins =
        maler->VerlaufZeileBild(VerlaufZeileBestimmen(d, 0, false), TischBreite, SzeneHoehe, "");
    // This is the centre of the left square, 20 pixels in from its corner, and it must now be
    // background. The right square has to match the earlier left one, as both show obeslalom.
    EXPECT_EQ(eins.pixel(TischBreite - 95, SzeneHoehe - 40), eins.pixel(5, 5));
    EXPECT_TRUE(eins.copy(TischBreite - 60, SzeneHoehe - 60, 40, 40) == beginn);
}

TEST_F(VerlaufTest, DieZeileZeigtDieKartenDesStichs) {
    SpielenBisKarten(8);
    const TVerlaufZeile z = VerlaufZeileBestimmen(Daten(true), 0, false);
    const QImage bild = maler->VerlaufZeileBild(z, TischBreite, SzeneHoehe, "Duzo Build 1");
    // The trick is a block of two by two cards, 200 wide and 290 high, centred across, with a
    // third of the spare height above it. Seat 1 lies lower left, 2 lower right, 3 upper right and
    // 4 upper left; entry 0 is unused.
    const int mx = (TischBreite - 200) / 2, my = (SzeneHoehe - 290) / 3;
    const TPunkt orte[5] = {{0, 0}, {mx, my + 145}, {mx + 100, my + 145}, {mx + 100, my}, {mx, my}};
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(ZeigtKarteIn(bild, maler->KartenBild, orte[i], tisch.Spiel.Stiche[1].Karten[i])) << i;
    // Seat 2's hand at the start of the trick, lower right: its first card's corner comes first.
    const QImage daumen = bild.copy(mx + 210 + 90, my + 145 + 40, 50, 50);
    // QImage's comparison also fails on different formats, so the corner is converted to the
    // format of the row picture first.
    EXPECT_TRUE(daumen ==
                maler->KartenEckeHolen(tisch.Spiel.Hand[2][1], 50, 50).convertToFormat(QImage::Format_RGB32));
}

// "Ab hier!" shows in training once a trick is finished, never on the introduction page.
TEST_F(VerlaufTest, AbHierNurImTrainingUndNachDemErstenStich) {
    // A widget cannot be created without an application object, so this comes before the list.
    FensterAnwendung();
    // Five cards are one finished trick and the first card of the second.
    SpielenBisKarten(5);
    TVerlaufListe liste(nullptr, *maler);
    liste.resize(TischBreite, SzeneHoehe);
    bool ersterStichLaeuft = false;
    // The flag is captured by reference, so the cases can change what the list gets when it is
    // opened again. StichNr = 1 makes it look as if the first trick were still running.
    liste.Daten = [&] {
        TVerlaufDaten d = Daten(true);
        if (ersterStichLaeuft) d.Spiel.StichNr = 1;
        return d;
    };
    auto* abHier = liste.findChild<QPushButton*>();
    for (auto* b : liste.findChildren<QPushButton*>())
        if (b->text() == "Ab hier!") abHier = b;
    ASSERT_NE(abHier, nullptr);
    const struct {
        bool Training, Einfuehrung, ErsterStichLaeuft, Sichtbar;
    } faelle[] = {{true, false, false, true},
                  {false, false, false, false},
                  {true, true, false, false},
                  {true, false, true, false}};
    for (const auto& f : faelle) {
        ersterStichLaeuft = f.ErsterStichLaeuft;
        liste.Oeffnen(1, f.Einfuehrung, f.Training);
        liste.grab();
        // isHidden is asked because the list itself is never shown, which makes isVisible false
        // for its children in every case.
        EXPECT_EQ(!abHier->isHidden(), f.Sichtbar) << f.Training << f.Einfuehrung << f.ErsterStichLaeuft;
    }
}

}  // namespace
