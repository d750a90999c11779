// The display options: the settings the table loads (a pair of buttons never left without one),
// the bars' scale, what OK stores and what it deletes, the keys that act as mouse buttons and the
// card-set files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <fstream>

#include "duzo/table/anzeigeform.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo::table;

TEST(AnzeigeLeser, SkalaStichTextUndSekunden) {
    // 1075 is 100 + (4000 - 100) / 4, the end of the range's first quarter. The value 1000 lies
    // below it and gets a scale that ends at the midpoint, (100 + 4000) / 2 = 2050, while 1075
    // itself already gets the full 4000.
    EXPECT_EQ(SkalaMaximum(100, 4000, 1000), 2050);
    EXPECT_EQ(SkalaMaximum(100, 4000, 1075), 4000);
    EXPECT_EQ(SkalaMaximum(5, 5, 0), 5);
    EXPECT_EQ(SekundenText(750), "(0.75s)");
    TAnzeigeEinstellungen a;
    EXPECT_EQ(StichReinnehmenText(a, "x"), "Den Stich nehmen Sie mit einem Mausclick rein.");
    a.StichLinks = false;
    EXPECT_EQ(StichReinnehmenText(a, "x"), "Den Stich nehmen Sie durch Click auf die rechte Maustaste rein.");
    a.StichRechts = false;
    // With both buttons off there is no click to describe, so the text passed in comes back
    // unchanged.
    EXPECT_EQ(StichReinnehmenText(a, "x"), "x");
    // The round trip alone would also pass with two mappings that are wrong in the same way, so
    // the next line pins one concrete code.
    EXPECT_EQ(QtTaste(VirtuelleTaste(Qt::Key_F5)), Qt::Key_F5);
    EXPECT_EQ(VirtuelleTaste(Qt::Key_Space), 0x20);
}

// The pointers and lambdas in T refer to members of this fixture, so a test can read afterwards
// what OK wrote (AutoRein, Intervall) and which services were called (Geladen, Prio, Saetze).
class AnzeigeDialog : public TEinstellungsTest {
  protected:
    double Tempo = 100, Intervall = 5000;
    bool AutoRein = false;
    std::int32_t NehmenZeit = 750;
    int Geladen = 0, Prio = 0;
    std::vector<std::pair<int, int>> Saetze;
    TAnzeigeTisch T;
    void SetUp() override {
        TEinstellungsTest::SetUp();
        T.KartenTempo = &Tempo;
        T.KartenIntervall = &Intervall;
        T.StichAutoRein = &AutoRein;
        T.VomTischNehmenZeit = &NehmenZeit;
        T.Geladen = [this] { ++Geladen; };
        T.PrioritaetSetzen = [this](int p) { Prio = p; };
        T.KartensatzLaden = [this](int a, int s) { Saetze.emplace_back(a, s); };
    }
};

TEST_F(AnzeigeDialog, OkSpeichertUndLaedtDieEinstellungen) {
    // Stored before the dialog is built: 64 does not survive OK, which writes 32 and passes the
    // same 32 to PrioritaetSetzen.
    Ini->WriteInteger("Grafik-Priority", "PrioNum", 64);
    Ini->WriteInteger("Anzeige", "MausLinks", 65);
    {
        TAnzeigeForm d(U, T);
        EXPECT_EQ(d.Bar("TrackBar3")->value(), 0);
        EXPECT_EQ(d.Bar("TrackBar5")->maximum(), 2050);
        EXPECT_EQ(d.Bar("TrackBar5")->tickInterval(), 97);
        EXPECT_EQ(d.Bar("TrackBar2")->value(), 0);  // an interval outside 0..2000 shows 0
        EXPECT_EQ(d.BarLabel("TrackBar6")->text(), "(0.75s)");
        // Both buttons off is the state that the load at the end of this test has to repair.
        d.Box("stichlinksbox")->setChecked(false);
        d.Box("stichrechtsbox")->setChecked(false);
        d.Box("automatischrein")->setChecked(true);
        d.Bar("TrackBar4")->setValue(20);
        d.Box("AufloesungBox")->setChecked(false);
        d.Button2Click();
    }
    auto f = Datei();
    EXPECT_EQ(f->ReadInteger("Grafik-Priority", "PrioNum", 0), 32);
    EXPECT_EQ(Prio, 32);
    // One bar feeds two keys: TrackBar4 at 20 is stored as 20 for Sp_4_gibt but as 26 for
    // Sp_3_gibt.
    EXPECT_EQ(f->ReadInteger("KSpeed", "Sp_3_gibt", 0), 26);
    EXPECT_EQ(f->ReadInteger("KSpeed", "Sp_4_gibt", 0), 20);
    // The test stored 65 here but does not tick maustasteBox, and OK removes the key.
    EXPECT_FALSE(f->ValueExists("Anzeige", "MausLinks"));
    EXPECT_TRUE(AutoRein);
    // The fixture's 5000 was shown as 0, and OK writes the shown value back through the pointer.
    EXPECT_EQ(Intervall, 0);
    EXPECT_EQ(Geladen, 1);
    EXPECT_FALSE(AufloesungWarnen(U.DatenVerzeichnis));
    // Loading again gives the trick its right button back.
    const TAnzeigeEinstellungen a = AnzeigeEinstellungenLaden(*Ini);
    EXPECT_TRUE(a.StichRechts);
    // The default is false, so a missing key fails too: the repair must reach the file, not just
    // the returned settings.
    EXPECT_TRUE(Datei()->ReadBool("Anzeige", "stichrechts", false));
}

TEST_F(AnzeigeDialog, AbbrechenSpeichertNichtsAusserDerPosition) {
    {
        // The dialog is destroyed before the file is read, so a position written as late as its
        // destructor still counts.
        TAnzeigeForm d(U, T);
        d.Box("CheckBox3")->setChecked(false);
        d.Button3Click();
    }
    auto f = Datei();
    EXPECT_FALSE(f->ValueExists("Anzeige", "C3"));
    EXPECT_TRUE(f->ValueExists("Fensterpositionen", "AnzeigeForm XY_X"));
    EXPECT_EQ(Geladen, 0);
}

TEST_F(AnzeigeDialog, TastenFuerDieMaustasten) {
    TAnzeigeForm d(U, T);
    d.Box("maustasteBox")->setChecked(true);
    EXPECT_EQ(d.Anleitung->text(), "Drücke eine Taste für die LINKE Maustaste.");
    d.AnleitungTaste(0x41);
    EXPECT_EQ(d.Anleitung->text(), "Welche Taste soll für die RECHTE Maustaste verwendet werden?");
    d.AnleitungTaste(0x42);
    // A third key after both are chosen changes nothing: 0x42 is still the right button below.
    d.AnleitungTaste(0x43);
    EXPECT_EQ(d.Anleitung->text(), "Fertig :-). Dankeschön...");
    d.Button2Click();
    const TAnzeigeEinstellungen a = AnzeigeEinstellungenLaden(*Ini);
    EXPECT_TRUE(a.Maustaste);
    EXPECT_EQ(a.MausLinks, 0x41);
    EXPECT_EQ(a.MausRechts, 0x42);
    TAnzeigeForm wieder(U, T);
    EXPECT_EQ(wieder.Anleitung->text(), "Momentane Wahl: Links=A, Rechts=B");
}

TEST_F(AnzeigeDialog, KartensatzDateien) {
    TAnzeigeForm d(U, T);
    const std::string ziel = U.DatenVerzeichnis + "frz_set.bmp";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // KartenLaden runs.
    std::ofstream(ziel) << "bild";
    // The chosen file is the target already: nothing copied, the key stored, the set loaded.
    T.DateiWaehlen = [&] { return ziel; };
    d.KartenLaden(true);
    EXPECT_EQ(Datei()->ReadString("Allgemein", "FrzSet", ""), ziel);
    // Set after the dialog was built, so the dialog has to use T itself and not a copy. No such
    // file exists: the copy fails with one message and DtSet stays unset.
    T.DateiWaehlen = [&] { return U.DatenVerzeichnis + "fehlt.bmp"; };
    d.KartenLaden(false);
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_EQ(Boxen->shown[0].text, "Konnte Datei " + U.DatenVerzeichnis + "fehlt.bmp nicht kopieren.");
    EXPECT_FALSE(Datei()->ValueExists("Allgemein", "DtSet"));
    d.KartenStandard(true);
    EXPECT_EQ(Datei()->ReadString("Allgemein", "FrzSet", "x"), "");
    // Three actions, two loads: KartenLaden(true) gives {3, 1}, the failed copy gives nothing, and
    // KartenStandard(true) gives {1, 1}.
    EXPECT_EQ(Saetze, (std::vector<std::pair<int, int>>{{3, 1}, {1, 1}}));
}
