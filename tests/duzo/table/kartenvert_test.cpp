// The fixed-deal editor: cards laid out by clicks, a full seat refusing a tenth card, the last
// seat filled by its button, the trump prompt, the stored text, and a stored text that cannot be
// read counting as none.
#include <gtest/gtest.h>

#include <QPushButton>

#include "duzo/engine/kartenverteilung.h"
#include "duzo/table/kartenvert.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// A click on the card of display row r, column c where it lies now.
void Klicke(TKartenverteilungEditor& e, int r, int c) {
    const QRect o = e.Ort[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    e.Klick(o.center().x(), o.center().y());
}

TEST(KartenverteilungEditor, SitzeFuellenTrumpfWaehlenText) {
    int zaehler = 0;
    TKartenverteilungEditor e(zaehler);
    EXPECT_FALSE(e.Laden("NULL"));
    e.Malen(false);
    EXPECT_EQ(e.Anzahl[0], 0);
    // Seat 1 takes the Herz row; a tenth card is refused.
    for (int c = 0; c < 9; ++c) Klicke(e, 0, c);
    EXPECT_EQ(e.Anzahl[1], 9);
    Klicke(e, 1, 0);
    EXPECT_EQ(e.Status, "Das Blatt von 1 ist schon vollständig bestimmt.");
    EXPECT_EQ(e.Anzahl[1], 9);
    e.SitzWaehlen(2);
    EXPECT_EQ(e.Status, "Karten für 2 auswählen.");
    for (int c = 0; c < 9; ++c) Klicke(e, 1, c);
    e.SitzWaehlen(3);
    for (int c = 0; c < 9; ++c) Klicke(e, 2, c);
    // The other three hold 27: seat 4 gets the rest, and the trump card is asked for.
    e.SitzWaehlen(4);
    EXPECT_EQ(e.Anzahl[4], 9);
    EXPECT_TRUE(e.TrumpfWahl);
    EXPECT_EQ(e.Status, "Klicken Sie auf die gewünschte Trumpfkarte.");
    EXPECT_TRUE(e.Text().empty());
    // Trump: the Kreuz 6 of seat 4.
    Klicke(e, 3, 0);
    EXPECT_EQ(e.Status, "Wählen Sie nun <Übernehmen> oder <Abbrechen>.");
    EXPECT_TRUE(e.UebernehmenAktiv);
    const std::string text = e.Text();
    EXPECT_TRUE(text.ends_with("18 4 1 "));                     // Kreuz 6 = 2 × 9, holder 4, seat 1 leads
    EXPECT_TRUE(text.starts_with("0 1 2 3 4 5 6 7 8 27 28 "));  // seat 1 Herz, seat 2 Schaufel
    TVerteilung v;
    EXPECT_TRUE(VerteilungLesen(text, v));
}

TEST(KartenverteilungEditor, GeladeneVerteilungOhneAufforderung) {
    int zaehler = 0;
    TKartenverteilungEditor e(zaehler);
    ASSERT_TRUE(e.Laden(StandardVerteilungText));
    e.Malen(false);
    EXPECT_EQ(e.Status, "Trumpfkarte ist Herz 6 bei 1.");
    EXPECT_FALSE(e.TrumpfWahl);
    EXPECT_TRUE(e.UebernehmenAktiv);
    // A card back to the pack and again to seat 1 completes the deal: the prompt comes.
    Klicke(e, 0, 3);
    EXPECT_FALSE(e.UebernehmenAktiv);
    e.Malen(true);
    EXPECT_FALSE(e.TrumpfWahl);
    Klicke(e, 0, 3);
    EXPECT_TRUE(e.TrumpfWahl);
    // Opened again in the same run with the stored deal: no prompt.
    TKartenverteilungEditor wieder(zaehler);
    ASSERT_TRUE(wieder.Laden(StandardVerteilungText));
    wieder.Malen(true);
    EXPECT_FALSE(wieder.TrumpfWahl);
}

TEST(KartenverteilungEditor, UnlesbarerTextIstKeiner) {
    int zaehler = 0;
    TKartenverteilungEditor e(zaehler);
    std::string doppelt = "0 0";
    for (int i = 2; i < 36; ++i) doppelt += " " + std::to_string(i);
    EXPECT_FALSE(e.Laden(doppelt + " 0 1 2"));
    EXPECT_FALSE(e.Laden(std::string(StandardVerteilungText).substr(0, 20)));
    e.Malen(false);
    EXPECT_EQ(e.Anzahl[0], 0);
    EXPECT_FALSE(e.UebernehmenAktiv);
}

using KartenvertFenster = TEinstellungsTest;

TEST_F(KartenvertFenster, UebernehmenSpeichertSelbst) {
    int zaehler = 0;
    {
        TKartenvert d(U, zaehler, 1, {});
        EXPECT_FALSE(d.Button6->isEnabled());
        d.Uebernehmen();
        EXPECT_FALSE(Ini->ValueExists("Einstellungen", "Selbst"));
        for (int s = 1; s <= 4; ++s) {
            d.SitzKnopf[s]->click();
            for (int c = 0; c < 9 && s < 4; ++c) Klicke(d.E, s - 1, c);
        }
        Klicke(d.E, 0, 8);
        d.Aktualisieren();
        EXPECT_TRUE(d.Button6->isEnabled());
        d.Uebernehmen();
    }
    const std::string selbst = Datei()->ReadString("Einstellungen", "Selbst", "");
    EXPECT_TRUE(selbst.ends_with("8 1 2 "));
    TKartenvert wieder(U, zaehler, 2, {});
    EXPECT_EQ(wieder.E.Status, "Trumpfkarte ist Schellen As bei 1.");
}

}  // namespace
