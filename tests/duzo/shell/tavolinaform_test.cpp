/*
 * Runs the main form without a real window, network or clock: the form gets test doubles for its
 * services, and the tests compare what the doubles recorded with the files left in a temporary
 * data folder. A test usually builds a form with Neu(), calls FormCreate() and perhaps FormShow(),
 * then drives it by commands, posted messages or Close(). Posted work takes effect when
 * Abarbeiten() runs the message queue, so checks on it must come after that call. Time moves only
 * when a test changes Zeit, which makes durations and time stamps exact. The cases cover the
 * start, the command codes, the rules for closing and the traces a run leaves for the next one.
 */
#include "duzo/shell/tavolinaform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/datendienste_testhilfe.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

using namespace common;
using namespace platform;
using namespace duzo;
using namespace duzo::shell;

namespace fs = std::filesystem;

namespace {

// A main menu of one level.
struct TTestMenu : TMenuEintrag {
    // Text serves as both caption and name, so a renamed entry also changes its Name().
    std::string Text;
    // Entries are held by value. Pushing a menu into Unter copies it with its children, so the
    // copy has to be inspected after the form has worked on it, not the original.
    std::vector<TTestMenu> Unter;
    std::string Caption() const override { return Text; }
    void SetCaption(const std::string& c) override { Text = c; }
    std::string Name() const override { return Text; }
    bool Sichtbar = true;
    bool Visible() const override { return Sichtbar; }
    void SetVisible(bool s) override { Sichtbar = s; }
    int Anzahl() const override { return static_cast<int>(Unter.size()); }
    // at() throws for an index outside the entries, so a wrong loop bound in the menu code fails
    // the test instead of reading foreign memory.
    TMenuEintrag& Eintrag(int i) override { return Unter.at(static_cast<std::size_t>(i)); }
};

// Window double that counts or records the calls it gets. Most calls have no effect beyond that,
// but Schliessen() passes the request on to the form and Verlauf1Click() toggles the flag that
// VerlaufSichtbar() reports.
struct TTestFenster : shellrollen::TFensterDouble {
    TTavolinaForm* Form = nullptr;
    int Geschlossen = 0, Wiederhergestellt = 0, Gezeichnet = 0, Minimiert = 0;
    bool Verlauf = false;
    std::vector<bool> ImmerOben;
    TTestMenu Menu;
    TMenuEintrag* Hauptmenu() override { return &Menu; }
    void ImmerObenSetzen(bool oben) override { ImmerOben.push_back(oben); }
    void Minimieren() override { ++Minimiert; }
    std::vector<int> FormulareGeschlossen;
    void OffeneFormulareSchliessen(int art) override { FormulareGeschlossen.push_back(art); }
    std::vector<std::string> Geoeffnet, BildZeilen;
    bool DokumentOeffnen(const std::string& pfad) override {
        Geoeffnet.push_back(pfad);
        return true;
    }
    // Keeps the caption lines for the test to compare. The returned bytes are just a JPEG start
    // and end marker, enough to write a file without drawing anything.
    std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>& zeilen) override {
        BildZeilen = zeilen;
        return {0xFF, 0xD8, 0xFF, 0xD9};
    }
    void NeuZeichnen() override { ++Gezeichnet; }
    void Schliessen() override {
        ++Geschlossen;
        // Closing the window goes through the form's own Close(), so a posted close command runs
        // the same questions and refusals as a direct one. Form stays null until Neu() has built a
        // form.
        if (Form) Form->Close();
    }
    void DuzoFensterWiederherstellen() override {
        ++Wiederhergestellt;
        Gezeigt = true;
    }
    bool Gezeigt = false;
    bool Sichtbar() override { return Gezeigt; }
    // A fixed, recognisable window id. It must come back unchanged in the message that tells the
    // online client which window to stand in front of.
    std::int64_t FensterKennung() override { return 4711; }
    bool VerlaufSichtbar() override { return Verlauf; }
    void Verlauf1Click() override { Verlauf = !Verlauf; }
};

// Network double with two logs: Gesendet holds messages to the online client as "command text",
// Schritte holds connection steps and acknowledgements in call order. The three flags answer the
// form's queries and are set by the test.
struct TTestNetz : shellrollen::TNetzDouble {
    std::vector<std::string> Gesendet;
    std::vector<std::string> Schritte;
    bool Netzspiel = false, Server = false, Online = false;
    bool IstNetzSpiel() override { return Netzspiel; }
    bool IstOnlineVerbunden() override { return Online; }
    bool IstServer() override { return Server; }
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool) override {
        Gesendet.push_back(std::to_string(befehl) + " " + text);
        return true;
    }
    void SendeQuittung(int leitung, std::int64_t nummer, bool erzwungen) override {
        Schritte.push_back("Quittung " + std::to_string(leitung) + " " + std::to_string(nummer) + " " +
                           (erzwungen ? "1" : "0"));
    }
    void JetztVerbinden(int schritt, int a, int b) override {
        // The three numbers are joined without separators, so step 8 with arguments 0 and 1 is
        // recorded as "Verbinden 801".
        Schritte.push_back("Verbinden " + std::to_string(schritt) + std::to_string(a) + std::to_string(b));
    }
    void OnlineSocketVerbinden() override { Schritte.push_back("OnlineSocketVerbinden"); }
};

// Posten and Deinst are answers chosen by the test. PostenGestartet and Gesendet show whether the
// form really started a posting or a mailing.
struct TTestDaten : TTestDatenDienste {
    bool Posten = false, Deinst = false;
    int PostenGestartet = 0;
    std::vector<std::string> Gesendet;
    bool ResultatePostenLaeuft() override { return Posten; }
    void ResultatePostenStarten(int) override { ++PostenGestartet; }
    void TechInfoDateienSenden(const std::string& weg, bool) override { Gesendet.push_back(weg); }
    bool Deinstalliert() override { return Deinst; }
};

struct TTestUpdate : shellrollen::TUpdateDouble {
    std::vector<bool> Installiert;
    int Repariert = 0;
    void EventuellesUpdateInstallieren(bool jetzt) override { Installiert.push_back(jetzt); }
    void SetupReparieren() override { ++Repariert; }
};

// A program object on a fresh data folder, with a clock set by hand and scripted message boxes.
class Programm : public ::testing::Test {
  protected:
    void SetUp() override {
        // The environment must point to the temporary folder before the data directory is asked
        // for, otherwise Daten would not name this test's folder.
        ProgrammUmgebungSetzen(Ordner);
        Daten = AnwendungsDatenVerzeichnis();
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
        TDateTime utc = 0;
        TryEncodeDate(2026, 12, 14, utc);
        // A TDateTime counts in days, so adding 0.5 gives noon. UTC and local time are equal here,
        // which keeps the expected texts free of any time zone.
        Zeit.Utc = utc + 0.5;
        Zeit.Lokal = utc + 0.5;
        Zeit.Ms = 1000000;
    }
    void TearDown() override {
        // The form goes first, while the message box handler and the data folder still stand. The
        // queue is then run so that messages still pending do not reach the next test, and the
        // global handler and data directory are reset last.
        Form.reset();
        platform::ProcessMessages();
        setMessageBoxHandler(nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    // Builds a new form as a program start would, but does not call FormCreate(), so a test can
    // prepare files, menus and flags in between. A second call destroys the former form, and
    // references to it from an earlier call are then invalid. The doubles and the data folder
    // stay, so their records add up over both starts.
    TTavolinaForm& Neu(std::vector<std::string> parameter = {}, TSpielerDienste* spieler = nullptr) {
        // The old form is destroyed before the command line and the guard it was given are
        // replaced.
        Form.reset();
        Kommandozeile = std::make_unique<TKommandozeile>(std::move(parameter));
        Guard = std::make_unique<TNichtDoppeltStarten>();
        // The assignment above has already destroyed any earlier guard, so a second start within
        // one test does not meet the lock of the first.
        Guard->EinzelstartPruefen(*Kommandozeile, "/opt/duzo/duzo");
        TTavolinaFormDienste d;
        d.Fenster = &Fenster;
        d.Netz = &Netz;
        d.Daten = &DatenDienst;
        d.Update = &Update;
        d.Spieler = spieler;
        d.Uhr = &Zeit;
        d.Einzelstart = Guard.get();
        Form = std::make_unique<TTavolinaForm>(*Kommandozeile, d);
        Fenster.Form = Form.get();
        return *Form;
    }

    // The messages the program posted to itself, run as the event loop would.
    int Abarbeiten() { return platform::ProcessMessages(); }

    std::string Ini(const std::string& s, const std::string& k) {
        // Opens the options file anew, apart from the form's own ini object, so it shows what has
        // reached the disk. The default "<fehlt>" tells a missing key from an empty value.
        return TMeinIniFile(Daten + "optionen.txt").ReadString(s, k, "<fehlt>");
    }
    std::vector<std::string> Fragen() const {
        std::vector<std::string> t;
        for (const auto& b : Boxen->shown) {
            // Error and information boxes are left out, so a test can count what the user was
            // asked even when other boxes were shown.
            if (b.kind == ScriptedMessageBoxes::Box::Question) t.push_back(b.text);
        }
        return t;
    }

    TTempOrdner Ordner;
    std::string Daten;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
    TTestUhr Zeit;
    TTestFenster Fenster;
    TTestNetz Netz;
    TTestDaten DatenDienst;
    TTestUpdate Update;
    std::unique_ptr<TKommandozeile> Kommandozeile;
    std::unique_ptr<TNichtDoppeltStarten> Guard;
    // Declared last and therefore destroyed first, before the services, the command line and the
    // guard the form was built with.
    std::unique_ptr<TTavolinaForm> Form;
};

}  // namespace

// The online games' menus start hidden; the start shows them only with the online client linked.
TEST_F(Programm, StartShowsTheOnlineMenusOnlyWithTheOnlineClientLinked) {
    for (bool online : {false, true}) {
        auto& f = Neu();
        TTestMenu duzo, internet, optionen;
        duzo.Text = "&Duzo!";
        internet.Text = "&Internet-Duzo";
        optionen.Text = "&Optionen";
        duzo.Sichtbar = internet.Sichtbar = false;
        // The order matters because each step copies: visibility is set first, then internet goes
        // into optionen, and only then do both go into the window's menu.
        optionen.Unter.push_back(internet);
        Fenster.Menu.Unter = {duzo, optionen};
        Netz.Online = online;
        f.FormCreate();
        // The entries are read from the window's menu, as the local ones are no longer connected
        // to it. The submenu entry shows that the search goes below the top level.
        EXPECT_EQ(Fenster.Menu.Unter[0].Sichtbar, online) << online;
        EXPECT_EQ(Fenster.Menu.Unter[1].Unter[0].Sichtbar, online) << online;
        // An entry that was visible from the beginning stays so, with or without the online
        // client.
        EXPECT_TRUE(Fenster.Menu.Unter[1].Sichtbar);
    }
}

// The online client's words the program answers itself: the newest beta build, the setup repair
// and the connection protocol that goes with a problem report.
TEST_F(Programm, TheOnlineClientsWordsSetTheBetaBuildRepairAndKeepTheProtocol) {
    TTavolinaForm& f = Neu();
    f.FormCreate();
    // The return value says whether the program has dealt with the word itself. "AUTOSPIEL" at the
    // end is not one of these words and yields false.
    EXPECT_TRUE(f.OnlineTextWort("BETAMAXBUILD", "1805"));
    EXPECT_EQ(f.BetaMaxBuild, 1805);
    EXPECT_TRUE(f.OnlineTextWort("BETAMAXBUILD", "neu"));
    // A text that is no number replaces the earlier 1805 by -1 instead of leaving it in force.
    EXPECT_EQ(f.BetaMaxBuild, -1);
    EXPECT_TRUE(f.OnlineTextWort("SetupRepair", ""));
    EXPECT_EQ(Update.Repariert, 1);
    EXPECT_TRUE(f.OnlineTextWort("Hier Proto nun TechInfos senden", "Verbunden 12:00"));
    EXPECT_NE(DateiLesen(Daten + "vproto.txt").find("Verbunden 12:00"), std::string::npos);
    EXPECT_FALSE(f.OnlineTextWort("AUTOSPIEL", "1"));
}

TEST_F(Programm, FirstStartInAnEmptyDataFolder) {
    auto& f = Neu();
    f.FormCreate();

    for (const char* ordner : {"spiele/evtspaeter", "spiele/fertig", "kvOnline/tempFiles/abbruch",
                               "kvOnline/tempFiles/Updates", "kvOnline/spec_edition", "OffeneSpiele/Online",
                               "schieber/ablauf", "sidi/entscheide", "geschoben", "Stats", "oldoptionen"}) {
        EXPECT_TRUE(fs::is_directory(Daten + ordner)) << ordner;
    }
    // Spelled in two casings, one folder.
    EXPECT_TRUE(fs::is_directory(Daten + "kvOnline/tempFiles/Chats"));
    EXPECT_FALSE(fs::exists(Daten + "kvonline"));

    EXPECT_EQ(Ini("Test", "Test"), "0");
    EXPECT_EQ(Ini("Ver", "Neu"), "1");
    EXPECT_EQ(Ini("Ver", "I"), f.ProgrammVersion);
    EXPECT_EQ(Ini("VersionsInformation", "Version"), VersionKurz(f.ProgrammVersion));
    EXPECT_EQ(Ini("Allgemein", "AnzSt"), "1");
    EXPECT_EQ(Ini("kvOnline", "proto"), "N");
    EXPECT_FALSE(f.ProgrammVersion.empty());
    EXPECT_TRUE(Fragen().empty());

    const std::string log = DateiLesen(Daten + "kvLog.txt");
    EXPECT_EQ(log.rfind("Log ", 0), 0u);
    // The write test's steps, one after the other, each after its "second:millisecond " stamp.
    std::vector<std::string> schritte;
    // Cuts the log at its line ends. In "12:345 Zugriffstest optionen" the first blank is at 6, so
    // the word must begin at 7; rfind limited to that position returns 7 exactly when it does. A
    // line without a blank is tested from its start, since npos + 1 wraps to 0.
    for (std::size_t a = 0, e; (e = log.find("\r\n", a)) != std::string::npos; a = e + 2) {
        const std::string zeile = log.substr(a, e - a);
        const auto blank = zeile.find(' ');
        if (zeile.rfind("Zugriffstest", blank + 1) == blank + 1) schritte.push_back(zeile.substr(blank + 1));
    }
    EXPECT_EQ(schritte,
              (std::vector<std::string>{"Zugriffstest optionen", "Zugriffstest optionen R=-1",
                                        "Zugriffstest optionen W", "Zugriffstest optionen UpdateFile",
                                        "Zugriffstest optionen vazhl=0", "Zugriffstest optionen OK"}));
    // 17 is the length of "Form Create END" plus the line end. The ASSERT keeps the subtraction
    // below from wrapping around on a short log.
    ASSERT_GE(log.size(), 17u);
    EXPECT_EQ(log.substr(log.size() - 17), "Form Create END\r\n");

    EXPECT_EQ(f.Tisch.TischStatus, Fertig);
    EXPECT_EQ(f.Tisch.Modus, KeinSpiel);
    EXPECT_TRUE(f.StartErfolgreich);
    // The stored handle has to be that of this form's message window.
    EXPECT_EQ(TMeinIniFile(Daten + "mh2.dat").ReadInteger("MyHa", "Handle", 0), f.Handle);

    // Posted by the start: connect the online link, the package check, the pending update.
    Abarbeiten();
    EXPECT_EQ(Netz.Schritte, std::vector<std::string>{"OnlineSocketVerbinden"});
    EXPECT_EQ(Update.Installiert, std::vector<bool>{true});
}

TEST_F(Programm, StartSettingsAtTheirLimits) {
    // The start would create the data folder itself; here it must exist earlier so that an options
    // file can be laid into it.
    fs::create_directories(Daten);
    {
        // The block ends the ini object before the program opens the same file.
        TMeinIniFile ini(Daten + "optionen.txt");
        ini.WriteInteger("Test", "Test", 2147483646);
        ini.WriteInteger("Anzeige", "KartenIntervall", 5000);
        ini.WriteInteger("Kartensatz", "Nummer", 7);
        ini.WriteString("Fensterpositionen", "Form1 X", "5");
        ini.WriteString("Duzo", "Schliessen", "-CloseQueryBegin");
        ini.WriteInteger("Einstellungen", "PCSpielLevel", 9000);
        ini.WriteString("Einstellungen", "Ordnung", "XYZ");
    }
    auto& f = Neu();
    f.FormCreate();
    f.FormShow();
    // The computer seats play Schieber with the Schieber player, its samples clamped.
    const auto* schieber = dynamic_cast<const duzo::schieber::TSchieberSpieler*>(&f.Tisch.Spieler());
    ASSERT_NE(schieber, nullptr);
    EXPECT_EQ(schieber->Einstellungen.PCSpielLevel, 500);
    EXPECT_EQ(Ini("Test", "Test"), "0");
    // Out-of-range values are handled in different ways: the interval 5000 is cut to the upper
    // limit 4000, while card set 7 falls back to 1 and the unknown order "XYZ" to "MACHT".
    EXPECT_EQ(f.KartenIntervallWert, 4000);
    EXPECT_EQ(f.Kartensatz, 1);
    EXPECT_EQ(Ini("Einstellungen", "Ordnung"), "MACHT");
    EXPECT_EQ(Ini("Fensterpositionen", "Form1 X"), "<fehlt>");
    // The close trail of the previous run is moved to its own section and the old key removed, so
    // the next close starts with an empty trail.
    EXPECT_EQ(Ini("SchliessenProto", "X"), "-CloseQueryBegin");
    EXPECT_EQ(Ini("Duzo", "Schliessen"), "<fehlt>");
    EXPECT_FALSE(f.MalenUnterdrueckt);
    Abarbeiten();
    EXPECT_EQ(std::count(Netz.Gesendet.begin(), Netz.Gesendet.end(), "250 TAVOLINA.SHOW"), 1);
}

TEST_F(Programm, StartAppliesEditionAndAlwaysOnTopAndPreparesADeal) {
    fs::create_directories(Daten);
    DateiAnlegen(Daten + "optionen.txt", "[Einstellungen]\r\nAlways on top=YES\r\n");
    Fenster.Menu.Unter.resize(1);
    // "XYX" is the placeholder in the menu caption that the start replaces with the edition's
    // product name.
    Fenster.Menu.Unter[0].Text = "Über XYX";
    auto& f = Neu();
    f.FormCreate();
    EXPECT_EQ(Fenster.Menu.Unter[0].Text, "Über " + f.Edition.Produktname());
    EXPECT_EQ(f.AlveraSchieberName, f.Edition.Produktname() + " Schieber");
    EXPECT_EQ(Fenster.ImmerOben, std::vector<bool>{true});
    EXPECT_EQ(f.Tisch.Geber.Verteilungen.LetzteErzeugtRunde, 99);
    TVerteilung v{};
    // The deal prepared at the start is kept as text, so it is checked by reading it back into a
    // distribution.
    EXPECT_TRUE(VerteilungLesen(f.Tisch.Geber.Verteilungen.LetzteErzeugt, v))
        << f.Tisch.Geber.Verteilungen.LetzteErzeugt;
}

TEST_F(Programm, ErrorBlockMemoryReportAndScreenshotShowTheProgramsState) {
    auto& f = Neu();
    f.FormCreate();
    f.Tisch.RegelnAktuell().CoiffeurArt = Coiff2;
    Netz.Netzspiel = Netz.Server = true;
    f.Dienste.InfoPufferAnfuegen("weiterspielen");
    try {
        // FehlerLoggen gets just the name of the place and takes the message from the exception
        // being handled, so it has to be called inside the catch block.
        throw std::runtime_error("kaputt");
    } catch (...) {
        f.FehlerLog.FehlerLoggen("probe");
    }
    const std::string kva = DateiLesen(Daten + "errors_kva.txt");
    EXPECT_NE(kva.find("istCoiff=Coiff2\r\n"), std::string::npos) << kva;
    // The two digits reflect the two flags set above; either one being off would change the text.
    EXPECT_NE(kva.find("Internet=11\r\n"), std::string::npos) << kva;
    EXPECT_NE(kva.find("Info=00:00,000 weiterspielen\r\n"), std::string::npos) << kva;

    f.FehlerLog.SpeicherStatus(true);
    EXPECT_EQ(Fenster.Geoeffnet, std::vector<std::string>{Daten + "memory.txt"});

    f.Ablaufcode.SpielCode = "20261214-1205-7";
    int fall = 0;
    std::string datei;
    // The method returns the case number and the file path through its arguments. The first case
    // in a fresh folder is 1, which appears both in the stored CaseID and in pic1.jpg.
    ASSERT_TRUE(f.FehlerLog.AbbruchBildSpeichern(fall, datei));
    EXPECT_EQ(fall, 1);
    EXPECT_EQ(Ini("Error", "CaseID"), "1");
    EXPECT_EQ(datei, Daten + "kvOnline/tempFiles/abbruch/pic1.jpg");
    EXPECT_TRUE(fs::exists(datei));
    ASSERT_EQ(Fenster.BildZeilen.size(), 3u);
    EXPECT_EQ(Fenster.BildZeilen[0], "20261214-1205-7");
    EXPECT_EQ(Fenster.BildZeilen[1], "14.12.2026, 12:00:00");
    // The third line is derived from the game code: its first two parts are kept, the last one is
    // dropped.
    EXPECT_EQ(Fenster.BildZeilen[2], "20261214, 1205");
}

TEST_F(Programm, NewGameClearsTheGameCodeAndHandWeisAndClosesTheGamesWindows) {
    auto& f = Neu();
    f.FormCreate();
    f.Ablaufcode.SpielCode = "20261214-1205-7";
    f.Ablaufcode.ListeErsetzen({"KVCODE=20261214-1205-7", "Misère=1"});
    f.OptionenIni->WriteString("Handweis", "Sitz2", "1");
    // Written through the form's own ini object. The table still has its old strength at this
    // point and takes over the 2 when the game is chosen below.
    f.OptionenIni->WriteInteger("Einstellungen", "Schieberstaerke", 2);
    f.Tisch.SpielWaehlen(Differenzler);
    EXPECT_EQ(f.Ablaufcode.SpielCode, "");
    EXPECT_TRUE(f.Ablaufcode.AblaufcodeListe().empty());
    EXPECT_FALSE(f.OptionenIni->SectionExists("Handweis"));
    EXPECT_EQ(f.Tisch.Schieberstaerke, 2);
    EXPECT_EQ(Fenster.FormulareGeschlossen, std::vector<int>{0});
}

TEST_F(Programm, TrumpModesAreCountedByValuationAndTheGamesFilesDeleted) {
    auto& f = Neu();
    f.FormCreate();
    f.Tisch.RegelnAktuell().SchieberBewertung[obenabe] = 3;
    const std::string bewertung = f.Tisch.RegelnAktuell().SchieberBewertungsText();
    // One digit for each trump mode. Only obenabe was raised to 3, and it stands in fifth place.
    // The text is the prefix of the section names, so counts under different valuations stay
    // apart.
    EXPECT_EQ(bewertung, "11113111");
    f.Tisch.Programm().TrumpfartGespieltZaehlen(Herz, false);
    f.Tisch.Programm().TrumpfartGespieltZaehlen(Herz, true);
    f.Tisch.Programm().TrumpfartGespieltZaehlen(obenabe, false);
    TMeinIniFile zaehler(Daten + "vfach_gesp.txt");
    // Herz was counted twice, once as pushed, hence 2 in total and 1 pushed.
    EXPECT_EQ(zaehler.ReadInteger(bewertung + "_insgesamt", TrumpfName(Herz), 0), 2);
    EXPECT_EQ(zaehler.ReadInteger(bewertung + "_geschoben", TrumpfName(Herz), 0), 1);
    EXPECT_EQ(zaehler.ReadInteger(bewertung + "_insgesamt", TrumpfName(obenabe), 0), 1);
    // A mode that was never pushed has no key at all, rather than a key with 0.
    EXPECT_FALSE(zaehler.ValueExists(bewertung + "_geschoben", TrumpfName(obenabe)));

    f.Ablaufcode.SpielCode = "20261214-1205-7";
    // The file name follows from the game code: "20261214-1205-7" becomes "20261214_1205", without
    // the last part. If the two did not match, the deletion would miss the file.
    DateiAnlegen(Daten + "spiele/20261214_1205s1.dat", "x");
    f.Tisch.Programm().TurnierspielDateienLoeschen();
    EXPECT_FALSE(fs::exists(Daten + "spiele/20261214_1205s1.dat"));
}

TEST_F(Programm, UnreadableOptionsFileIsReportedAndTheStartGoesOn) {
    fs::create_directories(Daten + "optionen.txt");  // a folder where the file should be
    auto& f = Neu();
    f.FormCreate();
    f.FormShow();
    // Both start steps together may show one box; repeated failures to read the file must not
    // produce more.
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_NE(Boxen->shown[0].text.find("kann keine Daten aus dem INI-File optionen.txt lesen."),
              std::string::npos);
    EXPECT_TRUE(f.StartErfolgreich);
    EXPECT_EQ(f.Tisch.TischStatus, Fertig);
    const std::string log = DateiLesen(Daten + "kvLog.txt");
    ASSERT_GE(log.size(), 17u);
    EXPECT_EQ(log.substr(log.size() - 17), "Form Create END\r\n");
    // The obstacle is still there: the start has neither removed nor replaced it.
    EXPECT_TRUE(fs::is_directory(Daten + "optionen.txt"));
}

TEST_F(Programm, StartByTheOnlineClientPostsNoUpdateCheckAndKeepsMh2) {
    auto& f = Neu({"/WMC:4242/USER:"});
    f.FormCreate();
    // The number after /WMC: is the online client's window handle. A start of this kind writes no
    // handle of its own to mh2.dat and leaves the update check out.
    EXPECT_EQ(f.OnlineFensterHandle, 4242);
    EXPECT_FALSE(fs::exists(Daten + "mh2.dat"));
    Abarbeiten();
    EXPECT_TRUE(Update.Installiert.empty());
    EXPECT_NE(DateiLesen(Daten + "kvLog.txt").find("Von kvonline gestartet=1"), std::string::npos);
}

TEST_F(Programm, RefusedUserNameIsNotedInTheStartLog) {
    auto& f = Neu({"USER../../etc"});
    f.FormCreate();
    // A name that contains path parts is dropped as a whole, not shortened, and the options are
    // kept in the usual data folder.
    EXPECT_EQ(f.Kommandozeile.Benutzer, "");
    EXPECT_NE(DateiLesen(Daten + "kvLog.txt").find("Benutzername abgelehnt"), std::string::npos);
    EXPECT_TRUE(fs::exists(Daten + "optionen.txt"));
}

TEST_F(Programm, CommandsRunInPostOrderFromSeveralThreads) {
    auto& f = Neu();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&f, t] {
            for (int n = 0; n < 50; ++n) f.BefehlPosten(HWM_QUITTUNG, 8 * (t * 100 + n) + 2 * t);
        });
    }
    // All threads must have finished posting before the queue is run, or the count of 4 * 50 = 200
    // would not hold. FormCreate was not called, so no start messages are mixed in.
    for (auto& t : threads) t.join();
    Abarbeiten();
    ASSERT_EQ(Netz.Schritte.size(), 200u);
    // Starting at -1 makes 0 the first packet expected from each thread.
    std::vector<int> letzte(4, -1);
    for (const auto& s : Netz.Schritte) {
        int leitung = 0, nummer = 0;
        ASSERT_EQ(std::sscanf(s.c_str(), "Quittung %d %d", &leitung, &nummer), 2);
        // Has to be an ASSERT, because the line number is used as an index right after it.
        ASSERT_TRUE(leitung >= 1 && leitung <= 4) << s;
        int t = leitung - 1;
        // Order is required within one thread only; the commands of different threads may
        // interleave freely.
        EXPECT_EQ(nummer, t * 100 + letzte[t] + 1);
        letzte[t] = nummer - t * 100;
    }
}

// The start loads the Schieber player's settings, two commands start the players' threads, and
// the end waits for the background trump choice.
TEST_F(Programm, TheComputerPlayersFollowTheStartTheCommandsAndTheEnd) {
    struct TSpieler : shellrollen::TSpielerDouble {
        std::vector<std::string> Schritte;
        void LadeSchieberEinstellungen() override { Schritte.push_back("Einstellungen"); }
        void StarteAutoplayThread() override { Schritte.push_back("Autoplay"); }
        void SidiBietSchritt(int sitz) override { Schritte.push_back("Sidi " + std::to_string(sitz)); }
        void TrumpfThreadBeenden(int aufrufer) override {
            Schritte.push_back("Ende " + std::to_string(aufrufer));
        }
    } spieler;
    auto& f = Neu({}, &spieler);
    f.FormCreate();
    // BefehlAbarbeiten runs a command at once, past the queue, so no Abarbeiten() is needed before
    // the check.
    f.BefehlAbarbeiten(HWM_AUTOPLAYSTARTEN, 0);
    f.BefehlAbarbeiten(HWM_SIDIBIETEN, 3);
    f.FormDestroy();
    EXPECT_EQ(spieler.Schritte, (std::vector<std::string>{"Einstellungen", "Autoplay", "Sidi 3", "Ende 7"}));
}

TEST_F(Programm, CommandCodesAndTheirArguments) {
    auto& f = Neu();
    f.FormCreate();
    // The messages posted by the start are worked off and their steps cleared, so that what is
    // recorded from here on comes from the commands below.
    Abarbeiten();
    Netz.Schritte.clear();

    // wParam 0 sets the table state from lParam and nothing else.
    f.BefehlAbarbeiten(0, Im_Spiel);
    EXPECT_EQ(f.Tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(f.Tisch.LetzterAufrufer, 95);
    // Unused codes leave everything as it is.
    for (platform::WPARAM code : {13, 26, 35, 36, 48, 200}) {
        // WarteAufStart is passed along so that a code wrongly treated as a state change would be
        // noticed.
        f.BefehlAbarbeiten(code, WarteAufStart);
        EXPECT_EQ(f.Tisch.TischStatus, Im_Spiel) << code;
    }
    EXPECT_TRUE(Netz.Schritte.empty());
    // 8n + 5: packet n on line 3, forced.
    f.BefehlAbarbeiten(HWM_QUITTUNG, 8 * 17 + 5);
    EXPECT_EQ(Netz.Schritte.back(), "Quittung 3 17 1");
    // Seat outside 1..4: no question, nothing sent.
    f.BefehlAbarbeiten(HWM_JASSDATENSENDEN, 0);
    f.BefehlAbarbeiten(HWM_JASSDATENSENDEN, 5);
    EXPECT_TRUE(Fragen().empty());
    // "Daten einsenden?" No sends nothing; Yes sends by mail.
    Boxen->answers = {false};
    f.BefehlAbarbeiten(HWM_JASSDATENSENDEN, 2);
    EXPECT_TRUE(DatenDienst.Gesendet.empty());
    Boxen->answers = {true};
    f.BefehlAbarbeiten(HWM_JASSDATENSENDEN, 2);
    EXPECT_EQ(DatenDienst.Gesendet, std::vector<std::string>{"email"});
    // No second result posting while one runs.
    DatenDienst.Posten = true;
    f.BefehlAbarbeiten(HWM_RESULTATEPOSTEN, 1);
    EXPECT_EQ(DatenDienst.PostenGestartet, 0);
    // The trump thread's signal speeds up the main timer.
    f.BefehlAbarbeiten(HWM_TIMERSCHNELL, 1);
    EXPECT_EQ(f.Tisch.TischStatus, vorhandtrumpf);
    f.BefehlAbarbeiten(HWM_TIMERSCHNELL, 2);
    EXPECT_EQ(f.Tisch.TischStatus, geschobentrumpf);
    // The command changes the table's timer settings; TimerAbgleichen carries them over to the
    // form's real timer.
    f.TimerAbgleichen();
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), 30u);
    // The status strip is repainted; the text the table has just put into the status box stays.
    f.Tisch.SetzeStatusBox("Sie sind am Ausspiel !  Ihre Ansage : 5");
    // The count before the command is kept because earlier commands may already have caused
    // repaints.
    const int gezeichnet = Fenster.Gezeichnet;
    f.BefehlAbarbeiten(HWM_STATUSZEILELOESCHEN, 0);
    EXPECT_EQ(f.Tisch.StatusBox, "Sie sind am Ausspiel !  Ihre Ansage : 5");
    EXPECT_GT(Fenster.Gezeichnet, gezeichnet);
    // Starting the online client releases the guard and the handle in mh2.dat.
    EXPECT_TRUE(Guard->MutexGehalten());
    f.BefehlAbarbeiten(HWM_ONLINECLIENTSTARTEN, 0);
    EXPECT_FALSE(Guard->MutexGehalten());
    EXPECT_FALSE(TMeinIniFile(Daten + "mh2.dat").ValueExists("MyHa", "Handle"));
    // A second program start: the online client hears SHOW, the window comes to the front.
    platform::SendMessage(f.Handle, WM_BEFEHL, HWM_ZEIGEN, 0);
    ASSERT_GE(Netz.Gesendet.size(), 2u);
    EXPECT_EQ(Netz.Gesendet[Netz.Gesendet.size() - 2], "250 SHOW");
    EXPECT_EQ(Fenster.Wiederhergestellt, 1);
    // Shown again, the table tells the client its window so the client can stand in front.
    EXPECT_EQ(Netz.Gesendet.back(), "250 KVONLINE_VOR_DUZO_FENSTER&4711");
}

TEST_F(Programm, MainTimerTicksTheTableAndStopsWhileClosing) {
    auto& f = Neu();
    f.FormCreate();
    Abarbeiten();
    f.Tisch.Timer1Ein();
    f.TimerAbgleichen();
    ASSERT_TRUE(f.Timer1.Enabled());
    // The trace is emptied first so that an entry found afterwards must come from this one tick.
    // Tick() is called by hand, with no real waiting.
    f.Tisch.Spur.Leeren();
    f.Timer1.Tick();
    EXPECT_FALSE(f.Tisch.Spur.Leer());
    // A closing program: the table's tick does nothing.
    EXPECT_TRUE(f.Close());
    EXPECT_TRUE(f.Tisch.FensterSchliesst);
    EXPECT_TRUE(f.Tisch.ProgrammEndet);
    f.Tisch.Spur.Leeren();
    // Calls the table's tick directly, because the form's timer might already be off and would
    // then prove nothing about the table's own check.
    f.Tisch.Timer1Timer();
    EXPECT_TRUE(f.Tisch.Spur.Leer());
}

TEST_F(Programm, PrivateMessages) {
    auto& f = Neu();
    f.FormCreate();
    Abarbeiten();
    Netz.Schritte.clear();
    Update.Installiert.clear();
    platform::PostMessage(f.Handle, WM_MELDUNGSFENSTERSCHLIESSEN, 2, 0);
    platform::PostMessage(f.Handle, WM_MELDUNGSFENSTERSCHLIESSEN, 8, 0);
    f.JetztVielleichtUpdaten();
    Abarbeiten();
    // Of the two values posted, 2 leaves no step behind and 8 asks for the connection with
    // arguments 0 and 1.
    EXPECT_EQ(Netz.Schritte, std::vector<std::string>{"Verbinden 801"});
    EXPECT_EQ(Update.Installiert, std::vector<bool>{true});
    // 0x8190 runs "Ab hier!": the round goes back to the start of a trick.
    f.Tisch.SetzeStatusBox("vorher");
    const int fehler = f.FehlerLog.FehlerLogZaehler();
    platform::PostMessage(f.Handle, WM_RUNDE0X8190, 0, 0);
    Abarbeiten();
    EXPECT_EQ(f.Tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(f.Tisch.StatusBox, "");
    // The unchanged error counter shows that going back to the trick worked even though no game
    // had been started, without an error being caught and logged.
    EXPECT_EQ(f.FehlerLog.FehlerLogZaehler(), fehler);
    f.WindowsShutdownZaehler = 1;
    platform::PostMessage(f.Handle, WM_UPDATEMELDUNG, 1, 0);
    Abarbeiten();
    // The one entry is the update from before. Once the system is shutting down, an update message
    // no longer starts an installation.
    EXPECT_EQ(Update.Installiert.size(), 1u);
}

TEST(Abschied, QuestionByMinutesPlayed) {
    // The calls sit at the borders of the ranges: 0 to 3 share a text, 4 and 16 lie in later
    // ranges, 10000 is the last value with its own text, and from 10001 on the plain question
    // applies. The largest unsigned value checks that nothing wraps to a small number.
    EXPECT_EQ(AbschiedsFrage(0), AbschiedsFrage(3));
    EXPECT_NE(AbschiedsFrage(3).find("wirklich schon wieder verlassen"), std::string::npos);
    EXPECT_NE(AbschiedsFrage(4).find("nur ein kurzes Vergnügen"), std::string::npos);
    EXPECT_NE(AbschiedsFrage(16).find("so lange mit \"Tavolina!!\""), std::string::npos);
    EXPECT_NE(AbschiedsFrage(10000).find("DANKE fürs Spielen !!!!!!!"), std::string::npos);
    EXPECT_EQ(AbschiedsFrage(10001), "Danke fürs Spielen! \nWollen Sie \"Duzo\" beenden?");
    EXPECT_EQ(AbschiedsFrage(0xFFFFFFFFu), AbschiedsFrage(10001));
}

TEST_F(Programm, CloseDuringAGameAsksAndARefusalRestoresTheTimer) {
    auto& f = Neu();
    f.FormCreate();
    Abarbeiten();
    f.Tisch.set_state(1, Im_Spiel);
    f.Tisch.Timer1Ein();
    f.TimerAbgleichen();
    // A day has 1440 minutes, so 20 / 1440 advances the clock by twenty minutes. The playing time
    // is taken from this clock, while the five-second rule below follows Zeit.Ms.
    Zeit.Utc += 20.0 / 1440;  // twenty minutes played

    Boxen->answers = {false};
    EXPECT_FALSE(f.Close());
    ASSERT_EQ(Fragen().size(), 1u);
    EXPECT_EQ(Fragen()[0], AbschiedsFrage(20));
    // A refusal must undo what the attempt to close has begun: the timer runs again and the
    // closing flag is cleared, otherwise the game would stand still.
    EXPECT_EQ(f.SchliessGrund, GrundNein);
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_FALSE(f.SchliessenLaeuft);
    EXPECT_EQ(Ini("Duzo", "Schliessen"), "-CloseQueryBegin-CanClose=0-Canclose=false  grund=7");

    // Asked less than five seconds ago: no second question.
    Zeit.Ms += 4000;
    // The earlier answer was No, yet this second attempt within 4000 ms succeeds: asking to close
    // again so soon counts as consent.
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(Fragen().size(), 1u);
    EXPECT_EQ(f.Tisch.TischStatus, ProgrammSchliesst);
    EXPECT_FALSE(f.Timer1.Enabled());
}

TEST_F(Programm, CloseRulesThatRefuse) {
    auto& f = Neu();
    f.FormCreate();
    Abarbeiten();
    f.Tisch.set_state(1, WarteMitSchliessen);
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.SchliessGrund, GrundWarteMitSchliessen);
    f.Tisch.set_state(1, Fertig);
    Fenster.Verlauf = true;
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.SchliessGrund, GrundVerlauf);
    // The first attempt only hides the history window and is refused; the program itself stays
    // open.
    EXPECT_FALSE(Fenster.Verlauf);
    // The result question at most once in half a day; the second refusal aborts silently.
    DatenDienst.Posten = true;
    EXPECT_FALSE(f.Close());
    // The clock stands still between the two calls, so the second one falls within the half day
    // and is refused without another question.
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.SchliessGrund, GrundResultatePosten);
    EXPECT_EQ(Fragen().size(), 1u);
    DatenDienst.Posten = false;
    // In state Fertig no good-bye question.
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(Fragen().size(), 1u);
}

TEST_F(Programm, QuestionOffOrSessionEndClosesAtOnce) {
    auto& f = Neu();
    f.FormCreate();
    // Written through the form's ini object, so the setting already holds for the close query that
    // follows.
    f.OptionenIni->WriteBool("Anzeige", "C4", false);
    f.Tisch.set_state(1, Im_Spiel);
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_TRUE(Fragen().empty());

    // Destroys the first form, so f must not be used after this line.
    auto& g = Neu();
    g.FormCreate();
    g.Tisch.set_state(1, WarteMitSchliessen);
    // The state chosen above refuses an ordinary Close(), as the test before shows. The end of the
    // session overrides it, because the system does not wait for a table to finish.
    g.WMQueryEndSession();
    EXPECT_TRUE(g.Geschlossen);
    EXPECT_EQ(g.WindowsShutdownZaehler, 1);
    EXPECT_NE(g.SchliessenProto.find("WindowsShutDown=1"), std::string::npos);
    EXPECT_EQ(Netz.Gesendet.back(), "250 WMQueryEndSession");
}

TEST_F(Programm, FullStartAndShutdownLeaveTheCloseTrailAndTheCopies) {
    auto& f = Neu();
    f.FormCreate();
    f.FormShow();
    Abarbeiten();
    // As the menu entry "&Karten ordnen" stores a choice.
    f.Tisch.Programm().EinstellungSchreiben("Einstellungen", "Ordnung", "N6AS");
    Zeit.Ms += 65000;
    // The posted command calls the window's Schliessen(), which in turn calls the form's Close().
    // FormDestroy is then called separately, as it adds the last step of the trail.
    f.BefehlPosten(HWM_SCHLIESSEN, 0);
    Abarbeiten();
    EXPECT_EQ(Fenster.Geschlossen, 1);
    EXPECT_TRUE(f.Geschlossen);
    f.FormDestroy();

    // Each stage of closing appends its name, so the text shows how far a shutdown came. A change
    // in the order of the stages has to be followed here.
    EXPECT_EQ(
        Ini("Duzo", "Schliessen"),
        "-TavolinaForm.Close-CloseQueryBegin-CanClose=1-Close Sockets HTTPClients-FormClose Begin-FormClose "
        "kvOnlineSocket.Close-FormCloseAbgeschlossen-Optionen.txtSchliessen");
    // 65000 ms on the clock since the start are stored as 65 seconds.
    EXPECT_EQ(Ini("Tavolina!!", "Appl_TIME"), "65");
    EXPECT_EQ(Ini("Proto", "Karten"), "0");
    EXPECT_TRUE(fs::exists(Daten + "optionen.old"));
    // The copy is named after the whole-day number of the local date; the cast cuts off the half
    // day for noon. A later copy on the same day therefore has the same name.
    EXPECT_TRUE(
        fs::exists(Daten + "oldoptionen/optionen" + std::to_string(static_cast<int>(Zeit.Lokal)) + ".txt"));
    EXPECT_FALSE(fs::exists(Daten + "mh2.dat"));
    // The card order chosen in the menu during the run survives the close.
    EXPECT_EQ(Ini("Einstellungen", "Ordnung"), "N6AS");

    // The next start keeps the trail of this one.
    Form.reset();
    auto& g = Neu();
    g.FormCreate();
    // Only the beginning is compared: 21 characters reach as far as the first letter of the second
    // stage.
    EXPECT_EQ(Ini("SchliessenProto", "X").substr(0, 21), "-TavolinaForm.Close-C");
    EXPECT_EQ(Ini("Allgemein", "AnzSt"), "2");
    // The same version has started before, so it no longer counts as new, while the start counter
    // goes from 1 to 2.
    EXPECT_EQ(Ini("Ver", "Neu"), "0");
}

TEST_F(Programm, HelpersThatOrderTheClose) {
    auto& f = Neu();
    f.FormCreate();
    Abarbeiten();
    // At a networked table the user is asked first; No keeps the program open.
    Netz.Netzspiel = true;
    Boxen->answers = {false};
    f.FrageObSchliessen();
    Abarbeiten();
    EXPECT_EQ(Fenster.Geschlossen, 0);
    // The wording uses the edition's product name, so it must not be written out as a fixed text.
    EXPECT_EQ(Fragen().back(), "Soll " + f.Edition.Produktname() + " geschlossen werden?");
    // Memory ran out: the box, then the close command.
    Netz.Netzspiel = false;
    f.ZuwenigSpeicherMelden();
    // The flag is already set before the queue runs; the actual closing happens in the posted
    // command afterwards.
    EXPECT_TRUE(f.SchliessenLaeuft);
    Abarbeiten();
    EXPECT_EQ(Fenster.Geschlossen, 1);
    EXPECT_TRUE(f.Geschlossen);
    EXPECT_EQ(Boxen->shown.back().kind, ScriptedMessageBoxes::Box::Error);
    EXPECT_NE(Ini("Duzo", "Schliessen").find("-TavolinaForm.Close-CloseQueryBegin-"), std::string::npos);
}

TEST_F(Programm, AfterTheDeinstallNoCopyIsKept) {
    auto& f = Neu();
    f.FormCreate();
    // Set after FormCreate, so the options file and the folder for old copies already exist. The
    // end then removes the file and leaves the folder empty, where a normal end would have stored
    // a copy.
    DatenDienst.Deinst = true;
    EXPECT_TRUE(f.Close());
    f.FormDestroy();
    EXPECT_FALSE(fs::exists(Daten + "optionen.txt"));
    EXPECT_TRUE(fs::is_empty(Daten + "oldoptionen"));
}

TEST_F(Programm, SettingsServicesAreTheProgramsOwn) {
    {
        auto& f = Neu();
        // The services can be used before FormCreate(), as the calls up to the options file show.
        TOptionenDienste& dienste = f.OptionenDienste;
        EXPECT_EQ(dienste.Produktname(), f.Edition.Produktname());
        dienste.DeinstallDateiMerken(Daten + "x.txt");
        EXPECT_EQ(DatenDienst.Gemerkt, std::vector<std::string>{Daten + "x.txt"});
        Boxen->answers.push_back(false);
        EXPECT_FALSE(dienste.JaNeinFrage("T", "Frage?", true));
        ASSERT_EQ(Fragen().size(), 1u);
        try {
            throw std::runtime_error("kaputt");
        } catch (...) {
            dienste.FehlerLoggen("ResultateUebernehmen");
        }
        // The count is exactly 1, so the error went into this form's own log and was the first one
        // there.
        EXPECT_EQ(f.FehlerLog.FehlerLogZaehler(), 1);
        EXPECT_NE(f.FehlerLog.LetzteFehlermeldung().find("kaputt"), std::string::npos);
        // The options file opened by the start answers through the program's services.
        f.FormCreate();
        ASSERT_TRUE(f.OptionenIni);
        // Compares addresses: the ini object must refer to the form's services themselves, not to
        // others that merely give the same answers.
        EXPECT_EQ(&f.OptionenIni->Dienste(), &dienste);
        Form.reset();
    }
    // Services of no program answer with the stand-ins.
    EXPECT_EQ(TOptionenDienste{}.Produktname(), "Duzo");
}

TEST_F(Programm, TheTablesStopwatchRunsOnTheProgramsClock) {
    auto& f = Neu();
    TProgrammDienste& programm = f.Tisch.Programm();
    programm.Stoppuhr("RESET");
    programm.Stoppuhr("START");
    // 65430 ms are 1 minute, 5 seconds and 43 hundredths, hence "01:05:43" below. The ten seconds
    // after the stop would otherwise have made it 01:15:43.
    Zeit.Ms += 65'430;
    programm.Stoppuhr("stop");
    Zeit.Ms += 10'000;  // stopped: the time outside the human's turn does not count
    programm.Stoppuhr("");
    EXPECT_EQ(programm.StoppuhrText(), "01:05:43");
}

TEST_F(Programm, RefusedCardReportGoesToTheMonthsReportFile) {
    auto& f = Neu();
    f.FormCreate();
    // The record names the round's deal as the dealer kept it.
    f.Tisch.Geber.Verteilungen.DiesesSpiel = "V-Runde-7";
    f.Tisch.Programm().MeldungSpeichern(f.Tisch.Spiel, "Sie müssen Farbe geben.");
    std::vector<fs::path> dateien;
    for (const auto& e : fs::directory_iterator(Daten + "kmeldungen")) dateien.push_back(e.path());
    ASSERT_EQ(dateien.size(), 1u);
    EXPECT_EQ(dateien[0].filename().string().substr(0, 9), "meldungen");
    // Binary mode keeps the line ends as written, since the comparison includes \r\n.
    std::ifstream ein(dateien[0], std::ios::binary);
    const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    EXPECT_EQ(inhalt.substr(0, 9), "BEGIN 1\r\n");
    EXPECT_NE(inhalt.find("\r\nV-Runde-7\r\n"), std::string::npos);
    // The report is stored in a single-byte character set: the "ü" of the message, two bytes in
    // UTF-8, appears as the one byte FC.
    EXPECT_NE(inhalt.find("END\r\n\r\n\r\nMeldung=Sie m\xfcssen Farbe geben.\r\n\r\n"), std::string::npos);
}

// The status entry writes the sheet to jassstatus.txt and opens it with its program; the
// program's menu takes no entry that is not its own.
TEST_F(Programm, TheStatusEntryWritesTheSheetAndOpensIt) {
    auto& f = Neu();
    f.FormCreate();
    EXPECT_TRUE(f.ProgrammMenuBefehl("Status1"));
    // The sheet is read back from the disk, so it must have been completely written by the time
    // the menu call returns.
    std::ifstream ein(Daten + "jassstatus.txt");
    std::stringstream s;
    s << ein.rdbuf();
    EXPECT_NE(s.str().find("Statusblatt von "), std::string::npos);
    EXPECT_EQ(Fenster.Geoeffnet, std::vector<std::string>{Daten + "jassstatus.txt"});
    // False tells the caller that the entry belongs to someone else; the unchanged count below
    // confirms that nothing was opened for it.
    EXPECT_FALSE(f.ProgrammMenuBefehl("Beenden2"));
    EXPECT_EQ(Fenster.Geoeffnet.size(), 1u);
}
