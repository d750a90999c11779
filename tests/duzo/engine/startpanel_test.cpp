// The start panel: the name and password checks of a press of Start, and the name entry.
#include <gtest/gtest.h>

#include "duzo/engine/passwortdatei.h"
#include "duzo/engine/startpanel.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/engine/teststartpanelumgebung.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {

struct TPanelTest : ::testing::Test {
    TTestOrdner Ordner;
    TTestStartPanelUmgebung Umg;
    TStartPanel Panel{Umg};
    TStartLage Lage;
    void SetUp() override {
        Lage.Modus = Differenzler;
        Lage.PwRes = Ordner / "pw.res";
        ASSERT_EQ(SpielerHinzufuegen(Lage.PwRes, "Anna", "geheim", 1.0), THinzufuegen::Hinzugefuegt);
    }
    bool Start(const std::string& name, const std::string& passwort) {
        Panel.NamenText = name;
        Panel.PasswortText = passwort;
        const int vorher = Umg.Starts;
        Panel.PasswortTaste(13, Lage);  // Enter acts as the button
        return Umg.Starts > vorher;
    }
};
}  // namespace

TEST_F(TPanelTest, PasswortEntscheidetDenSpielmodus) {
    EXPECT_TRUE(Start(" Anna ", " geheim "));
    EXPECT_EQ(Panel.Spielmodus, 1);
    EXPECT_EQ(Umg.GespeicherterName, " Anna ");
    EXPECT_TRUE(Panel.PasswortText.empty());
    EXPECT_EQ(Umg.Gesendet.front(), "START");
    EXPECT_EQ(Umg.Gesendet.back(), "GETFSR&&&&&");

    EXPECT_TRUE(Start("Anna", ""));
    EXPECT_EQ(Panel.Spielmodus, 2);

    EXPECT_FALSE(Start("Anna", "falsch"));
    EXPECT_EQ(Umg.Fehler.back(), "Falsches Passwort.");
    EXPECT_EQ(Panel.NamenText, "Anna");  // the refused start keeps the texts
    EXPECT_EQ(Panel.PasswortText, "falsch");
    EXPECT_NE(std::find(Umg.Info.begin(), Umg.Info.end(), "Starten = 0"), Umg.Info.end());
}

TEST_F(TPanelTest, UnbekannterName) {
    // Not registered: the start goes on in the mode held before.
    Panel.Spielmodus = 2;
    EXPECT_TRUE(Start("Beat", "x"));
    EXPECT_EQ(Panel.Spielmodus, 2);
    EXPECT_EQ(Umg.Fragen.back(),
              "Benutzername unbekannt.\nBevor Sie im Matchmodus spielen können, müssen Sie sich\nanmelden.\n"
              "Wollen Sie sich jetzt als neue Spielerin oder als neuer\nSpieler anmelden?");
    // Registering: the dialog gets name and password in memory; cancelled refuses the start.
    Umg.Antwort = true;
    EXPECT_FALSE(Start("Beat", "x"));
    EXPECT_EQ(Umg.DialogName, "Beat");
    EXPECT_EQ(Umg.DialogPasswort, "x");
    Umg.DialogErgebnis = 2000;
    EXPECT_TRUE(Start("Beat", "x"));
    EXPECT_EQ(Panel.Spielmodus, 1);
}

TEST_F(TPanelTest, NameAusserhalbVonWindows1252WirdAbgewiesen) {
    for (const bool netz : {false, true}) {
        Lage.NetzTisch = netz;
        EXPECT_FALSE(Start("Дима", "")) << netz;
        EXPECT_EQ(Umg.Fehler.back(), NameNichtDarstellbarMeldung());
        EXPECT_TRUE(Umg.Fragen.empty());  // not taken for an unknown name either
    }
    Lage.NetzTisch = false;
    EXPECT_TRUE(Start("Zoë", ""));
}

TEST_F(TPanelTest, BeschaedigtesPasswortWirdNichtGeprueftSondernNeuGesetzt) {
    // The cost of the stored hash raised far above the program's own.
    const auto datei = PwHashDatei(Lage.PwRes);
    std::string hashes = Ordner.Text("pwhash.res");
    hashes.replace(hashes.find("m="), hashes.find(",p=") - hashes.find("m="), "m=1048576,t=4");
    ASSERT_TRUE(DateiErsetzen(datei, TBytes(hashes.begin(), hashes.end())));
    EXPECT_FALSE(Start("Anna", "geheim"));
    EXPECT_EQ(Umg.Fragen.back(),
              "Das gespeicherte Passwort von Anna ist beschädigt und kann nicht geprüft werden.\nWollen Sie "
              "jetzt ein neues Passwort setzen?");
    EXPECT_NE(std::find(Umg.Info.begin(), Umg.Info.end(), "pwhash.res: Passwort von Anna beschädigt"),
              Umg.Info.end());
    Umg.Antwort = true;
    Umg.DialogErgebnis = 2000;
    EXPECT_TRUE(Start("Anna", "neu"));
    EXPECT_EQ(Umg.DialogName, "Anna");
    EXPECT_EQ(Panel.Spielmodus, 1);
}

TEST_F(TPanelTest, OffenesTurnierUndSchieber) {
    Panel.Spielmodus = 0;
    EXPECT_TRUE(Start("Anna", "falsch"));  // no check in an offline tournament
    EXPECT_EQ(Panel.Spielmodus, 0);
    EXPECT_TRUE(Umg.Fehler.empty());
    Lage.Modus = AlveraSchieber;
    EXPECT_FALSE(Start("  ", ""));
    EXPECT_EQ(Umg.Fehler.back(), "Sie müssen bei den Schiebervarianten einen Namen eingeben.");
}

TEST_F(TPanelTest, NetzTischNamen) {
    Lage.NetzTisch = true;
    Lage.EigenerSitz = 2;
    Lage.SitzNamen = {{"Cla", "", "anna", ""}};
    // A name differing only in case is no clash.
    EXPECT_TRUE(Start("Anna", ""));
    EXPECT_EQ(Lage.SitzNamen[2], "Anna");
    EXPECT_EQ(Panel.SpielerNamen[1], "Anna");
    // The own name goes to the other seats.
    ASSERT_EQ(Umg.GesendeteNamen.size(), 1u);
    EXPECT_EQ(Umg.GesendeteNamen[0], std::make_pair(2, std::string("Anna")));
    EXPECT_FALSE(Start("Cla", ""));
    EXPECT_EQ(Umg.Fehler.back(), "Eine andere Person am Tisch benutzt bereits den Namen Cla.");
    // An empty box takes the own seat's name; none at all refuses.
    Lage.SitzNamen[2] = "";
    Lage.LinkNamen[2] = "Dora";
    EXPECT_TRUE(Start("", ""));
    EXPECT_EQ(Panel.NamenText, "Dora");
    Lage.SitzNamen[2] = Lage.LinkNamen[2] = "";
    EXPECT_FALSE(Start("", ""));
    EXPECT_EQ(Umg.Fehler.back(), "Sie müssen einen Namen eingeben, wenn Sie via Internet spielen wollen");
    // Another name than last time at this table needs a yes.
    Lage.VorherigerTischName = "Dora";
    EXPECT_FALSE(Start("Erich", ""));
    EXPECT_EQ(Umg.Fragen.back(), "Soll der Name von Dora nach Erich geändert werden?");
    EXPECT_EQ(Panel.NamenText, "Dora");
    Lage.NamenListe = {"Erich"};
    EXPECT_TRUE(Start("Erich", ""));
}

TEST(NamenEingabe, Sichtbarkeit) {
    TNamenEingabeLage lage;
    auto a = ZeigeNamenEingabe(1, true, lage, "Anna");
    EXPECT_TRUE(a.NameSichtbar && a.PasswortSichtbar && a.StartSichtbar && a.Fokus && a.NameAlsSitz1);
    EXPECT_EQ(a.Info, "Zeige_NamenEingabe b=1 Grund=1");
    // Offline tournament without the online client: hidden, the name kept as LastName.
    lage.Spielmodus = 0;
    a = ZeigeNamenEingabe(2, true, lage, "Anna");
    EXPECT_FALSE(a.NameSichtbar || a.PasswortSichtbar || a.StartSichtbar);
    EXPECT_TRUE(a.LetztenNamenSpeichern);
    lage.Spielmodus = 2;
    lage.NetzTisch = true;
    a = ZeigeNamenEingabe(3, true, lage, "Anna");
    EXPECT_TRUE(a.NameSichtbar);
    EXPECT_FALSE(a.PasswortSichtbar);
    lage.TurnierServer = true;
    lage.TurnierServerName = "Turnier";
    a = ZeigeNamenEingabe(3, true, lage, "Anna");
    EXPECT_FALSE(a.NameSichtbar || a.PasswortSichtbar);
    EXPECT_TRUE(a.StartSichtbar);
    EXPECT_EQ(a.NamenText, "Turnier");
    lage.Brettspiel = true;
    EXPECT_TRUE(ZeigeNamenEingabe(3, true, lage, "Anna").Unveraendert);
}
