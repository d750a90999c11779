// The colour dialog and the background window: the recent colours, the strips under a click, the
// panel colour's live preview taken back by "Abbrechen", and the background window that goes
// with its colour stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "duzo/table/farbauswahl.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo::table;

TEST(LetzteFarben, EinmalJeFarbeUndHoechstensAcht) {
    std::vector<int> letzte;
    LetzteFarbeAufnehmen(letzte, 1);
    LetzteFarbeAufnehmen(letzte, 1);
    EXPECT_EQ(letzte, (std::vector<int>{1}));
    for (int f = 2; f <= 9; ++f) LetzteFarbeAufnehmen(letzte, f);
    EXPECT_EQ(letzte, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    // Chosen again, an older colour moves to the end.
    LetzteFarbeAufnehmen(letzte, 4);
    EXPECT_EQ(letzte, (std::vector<int>{2, 3, 5, 6, 7, 8, 9, 4}));
}

TEST(Farbstreifen, KlickLinksIstNullAmFeldrandVoll) {
    EXPECT_EQ(StreifenWert(80 - 73, 80), 0);
    EXPECT_EQ(StreifenWert(80, 80), 255);
    EXPECT_EQ(StreifenWert(80 - 68 + 10, 80), 40);
    EXPECT_FALSE(StreifenWert(80 - 74, 80));
    EXPECT_FALSE(StreifenWert(81, 80));
    EXPECT_EQ(FeldFarbe(FarbWert(250, 10, 100), 1, 1, -20, 0), FarbWert(255, 0, 100));
}

using FarbDialog = TEinstellungsTest;

TEST_F(FarbDialog, PanelFarbeAbbrechenNimmtVorschauZurueck) {
    THintergrund h;
    h.PanelFarbe = FarbWert(255, 255, 0);
    {
        THigruFarbAuswahl d(U, h, 1);
        EXPECT_EQ(d.windowTitle().toStdString(), "Farbe Resultate");
        d.Klick(220 - 73, 25);  // green to 0
        EXPECT_EQ(h.PanelFarbe, FarbWert(255, 0, 0));
        d.AbbrechenClick();
    }
    EXPECT_EQ(h.PanelFarbe, FarbWert(255, 255, 0));
    EXPECT_FALSE(Datei()->ValueExists("Allgemein", "PanelCol"));
    {
        THigruFarbAuswahl d(U, h, 1);
        d.Klick(360, 25);  // blue to 255
        d.OK_ButtonClick();
    }
    EXPECT_EQ(Datei()->ReadInteger("Allgemein", "PanelCol", 0), FarbWert(255, 255, 255));
    EXPECT_EQ(NeuGezeichnet, 1);
    EXPECT_TRUE(Datei()->ValueExists("Fensterpositionen", "HigruFarbAuswahl XY_X"));
}

TEST_F(FarbDialog, HintergrundFensterKommtUndGehtMitSeinerFarbe) {
    THintergrund h;
    Ini->WriteInteger("Allgemein", "HigruCol", FarbWert(1, 2, 3));
    {
        THigruFarbAuswahl d(U, h, 0);
        ASSERT_TRUE(h.Da());
        EXPECT_EQ(h.Fenster->Farbe(), FarbWert(1, 2, 3));
        EXPECT_TRUE(d.CheckBox1->isChecked() == false);
        // A black pixel of the colour field changes nothing.
        d.Klick(15, 58);
        EXPECT_EQ(d.GewaehlteFarbe(), FarbWert(1, 2, 3));
        d.Klick(80, 25);  // red to 255: the window follows at once
        EXPECT_EQ(h.Fenster->Farbe(), FarbWert(255, 2, 3));
        // Closed with "Hintergrund anzeigen" unchecked: the window goes and keeps its colour.
        d.OK_ButtonClick();
    }
    EXPECT_FALSE(h.Da());
    EXPECT_EQ(Datei()->ReadInteger("Allgemein", "HigruCol", 0), FarbWert(255, 2, 3));
    {
        THigruFarbAuswahl d(U, h, 0);
        d.CheckBox1->setChecked(true);
        d.AbbrechenClick();
    }
    ASSERT_TRUE(h.Da());
    EXPECT_EQ(h.Fenster->Farbe(), FarbWert(255, 2, 3));
}

TEST_F(FarbDialog, AndererModusBeginntSchwarzUndSpeichertNichts) {
    THintergrund h;
    THigruFarbAuswahl d(U, h, 7);
    EXPECT_EQ(d.GewaehlteFarbe(), 0);
    d.Klick(80, 25);
    d.OK_ButtonClick();
    EXPECT_FALSE(Datei()->ValueExists("Allgemein", "HigruCol"));
    EXPECT_FALSE(Datei()->ValueExists("Allgemein", "PanelCol"));
}
