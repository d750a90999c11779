/*
 * Runs TUpdateDownload against a local web server, a temporary folder and a recorder that plays
 * the rest of the program. The fixture points the addresses at that server, hands over the test
 * key as the publisher's key and keeps the settings in optionen.txt. A test publishes files, calls
 * an entry point such as UpdateProzedur or a click handler, then reads the folder, the settings,
 * the server's request list and the recorder. Several tests call the same entry point repeatedly,
 * because the settings written by one call decide what the next one does. Each test gets a fresh
 * fixture, so nothing carries over between them.
 */
#include "duzo/shell/updatedownload.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/signatur.h"
#include "tests/common/signierschluessel.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

namespace fs = std::filesystem;

// The program's side of the download: the answers the user gives and what the download did.
struct TDownloadRecorder : TUpdateDownloadUmgebung {
    // Each kind of call has its own list, so a test can check order, count and absence. The lists
    // keep growing within a test; where a later step must be judged alone, the test clears the
    // list first.
    std::vector<std::string> Info, AnOnline, Fehler, Hinweise, Fragen, Browser, Gestartet, Geoeffnet;
    std::vector<int> Befehle;
    // Ja is the one answer given to every question until the test changes it, so a run that asks
    // twice gets the same answer twice.
    bool Ja = true, Online = false, SpielLaeuft = false;
    int JetztUpdatenAufrufe = 0;
    void InfoKanalSenden(const std::string& text, int) override { Info.push_back(text); }
    bool SendeAnOnlineClient(int, const std::string& text) override {
        AnOnline.push_back(text);
        return true;
    }
    void FehlerMeldung(const std::string& text) override { Fehler.push_back(text); }
    void InfoMeldung(const std::string& text) override { Hinweise.push_back(text); }
    bool JaNeinFrage(const std::string& text) override {
        Fragen.push_back(text);
        return Ja;
    }
    bool ImBrowserOeffnen(const std::string& adresse) override {
        Browser.push_back(adresse);
        return true;
    }
    void DateiOeffnen(const std::string& datei) override { Geoeffnet.push_back(datei); }
    // Only records the path and reports success, so a fake setup such as "MZ-setup" is never
    // executed.
    bool ProgrammStarten(const std::string& pfad) override {
        Gestartet.push_back(pfad);
        return true;
    }
    bool BefehlPosten(int code, std::int64_t) override {
        Befehle.push_back(code);
        return true;
    }
    void JetztUpdaten() override { ++JetztUpdatenAufrufe; }
    void TempDateiMerken(const std::string&) override {}
    bool OnlineModus() override { return Online; }
    bool SpielLaeuftOnline() override { return SpielLaeuft; }
    void InstallerKopieren() override {}
    std::string NeustartProgramm() override { return "/prg/duzo"; }
    // What the window's events do while it shows the state (a request's event loop runs them).
    std::function<void()> BeiAnzeige;
    // The check is needed because calling an empty std::function throws std::bad_function_call,
    // and just one test sets the hook.
    void Anzeigen() override {
        if (BeiAnzeige) BeiAnzeige();
    }
};

// The nine characters "Update-32" stand in front of the given rest, so a rest of 6000 characters
// makes 6009 bytes. The size test relies on that sum.
std::string Paket(const std::string& rest = "kv-Paket") {
    return "Update-32" + rest;
}

class UpdateDownloadTest : public ::testing::Test {
  protected:
    // The addresses, the key and the settings must be ready before Neu(), which passes them to the
    // downloader's constructor. A test that changes A afterwards has to call Neu() again.
    void SetUp() override {
        TestAnwendung();
        Optionen = std::make_unique<common::TMeinIniFile>(Ordner.Name() + "optionen.txt");
        // The installer is in place.
        std::ofstream(Ordner.Name() + "patcher") << "#!";
        A.Homepage = Server.Adresse();
        A.HilfeAdresse = Server.Adresse() + "/hilfe.html";
        A.SetupAdresse[0] = Server.Adresse() + "/downloads/setup.exe";
        A.Schluessel = K.Hex;
        A.Produkt = "Tavolina!!";
        Neu();
    }
    // The folder, settings and recorder stay the same, so the new object finds what the earlier
    // one left there. The last part of the version and the build number are both 812 and have to
    // agree for the file names and counters the tests expect.
    void Neu() { D = std::make_unique<TUpdateDownload>(Ordner.Name(), *Optionen, U, A, "1.0.0.812", 812); }
    // The file on the server with the publisher's signature beside it.
    void Signiert(const std::string& pfad, const std::string& inhalt) {
        // Replaces an earlier answer for the path, and the signature covers exactly these bytes.
        // Setting one of the two again alone makes them disagree, which some tests use on purpose.
        Server.Setzen(pfad, inhalt);
        Server.Setzen(pfad + ".sig", Signatur(inhalt));
    }
    std::string Signatur(const std::string& inhalt) { return K.Signieren(inhalt); }
    // The name is appended without a separator, so Ordner.Name() has to end in one. Subfolders are
    // given with forward slashes.
    bool Da(const std::string& name) const { return fs::exists(Ordner.Name() + name); }
    // Binary mode keeps line ends as they are on disk. A missing file gives an empty string, the
    // same as an empty file, so absence is tested with Da() instead.
    std::string Inhalt(const std::string& name) const {
        std::ifstream ein(Ordner.Name() + name, std::ios::binary);
        std::stringstream s;
        s << ein.rdbuf();
        return s.str();
    }

    // The order of these members matters: they are destroyed from the bottom up, so the downloader
    // goes first, while the settings, recorder, addresses, server and folder it was given still
    // exist.
    TSignierSchluessel K;
    TUpdateAdressen A;
    TTempOrdner Ordner;
    TTestWebServer Server;
    TDownloadRecorder U;
    std::unique_ptr<common::TMeinIniFile> Optionen;
    std::unique_ptr<TUpdateDownload> D;
};

TEST_F(UpdateDownloadTest, BuildAusVersionTakesWhatFollowsTheThirdDot) {
    EXPECT_EQ(D->BuildAusVersion(), 812);
    EXPECT_EQ(D->UpdateDateiName, "kv100812.upd");
    EXPECT_EQ(D->UpdateAdresse, Server.Adresse() + "/updates/kv100812.upd");
}

TEST_F(UpdateDownloadTest, ASignedVersionPackageIsCheckedMarkedCountedAndLeftForTheInstaller) {
    Signiert("/updates/kv100812.upd", Paket());
    // With this flag set the run also records the build under VonHandBuild, which is checked below
    // as 812.
    D->VonHandGestartet = true;
    D->UpdateProzedur();
    EXPECT_EQ(Inhalt("kv100812.upd"), Paket());
    EXPECT_EQ(D->HeruntergeladenesUpdate, Ordner.Name() + "kv100812.upd");
    // Its signature stays beside it for the hand-over's own check.
    EXPECT_TRUE(common::DateiSigniert(Ordner.Name() + "kv100812.upd", K.Hex));
    // The mark has to read "Y" for both the package in the data folder and its copy in the pool
    // under kvOnline/tempFiles/Updates.
    EXPECT_EQ(D->PruefMarkeLesen(Ordner.Name() + "kv100812.upd"), "Y");
    EXPECT_EQ(D->PruefMarkeLesen(Ordner.Name() + "kvOnline/tempFiles/Updates/kv100812.upd"), "Y");
    EXPECT_EQ(Optionen->ReadInteger("Downloads", "Anz", 0), 1);
    EXPECT_EQ(Optionen->ReadInteger("AutoDownload", "VonHandBuild", 0), 812);
    EXPECT_EQ(D->Fortschritt, 100);
    // Searched for instead of compared with the whole list, so other messages to the online client
    // may come before or after it.
    EXPECT_NE(std::find(U.AnOnline.begin(), U.AnOnline.end(), "UPDATE VORHANDEN"), U.AnOnline.end());
    // Closing the window is what the next checks depend on: the package path must then stand under
    // UpdateBeiStart, the entry from which the hand-over picks up a waiting package.
    D->FormDestroy();
    EXPECT_EQ(Optionen->ReadString("UpdateBeiStart", "UpdateDatei", ""), Ordner.Name() + "kv100812.upd");
    EXPECT_EQ(U.JetztUpdatenAufrufe, 1);
    EXPECT_TRUE(Da("downloadproto.txt"));
}

// The server's Last-Modified date becomes the time of the package and of its pool copy, as UTC.
TEST_F(UpdateDownloadTest, TheServersDateBecomesTheFileTimeOfThePackageAndItsCopy) {
    // The answer is built by hand because it needs an extra header, so Signiert cannot be used.
    // The signature covers the body alone and is set separately.
    Server.Setzen("/updates/kv100812.upd", Antwort(TServerArt::Text, Paket(), 200,
                                                   {{"last-modified", "Sun, 06 Nov 1994 08:49:37 GMT"}}));
    Server.Setzen("/updates/kv100812.upd.sig", Signatur(Paket()));
    D->UpdateProzedur();
    ASSERT_EQ(D->HeruntergeladenesUpdate, Ordner.Name() + "kv100812.upd");
    // 6 November 1994 08:49:37 UTC.
    const auto erwartet = std::chrono::sys_seconds(std::chrono::seconds(784111777));
    // The file clock may count from another epoch than the system clock, so the file's time is
    // converted before the comparison. Both names are checked because the copy has to carry the
    // date too.
    for (const char* name : {"kv100812.upd", "kvOnline/tempFiles/Updates/kv100812.upd"})
        EXPECT_EQ(std::chrono::file_clock::to_sys(fs::last_write_time(Ordner.Name() + name)), erwartet)
            << name;
}

TEST_F(UpdateDownloadTest, APackageWithoutAValidSignatureIsAFailedDownloadAndIsNotKept) {
    // The empty string stands for a signature file that is not there and is turned into a 404
    // below. The second value is a file that exists but does not fit the package.
    for (const std::string& sig : {std::string(), std::string(64, 'x')}) {
        Server.Setzen("/updates/kv100812.upd", Paket());
        if (sig.empty()) {
            Server.Setzen("/updates/kv100812.upd.sig", Antwort(TServerArt::Text, "fehlt", 404));
        } else {
            Server.Setzen("/updates/kv100812.upd.sig", sig);
        }
        // Without clearing, the second pass would count two messages and the check for exactly one
        // would fail.
        U.Fehler.clear();
        D->UpdateProzedur();
        EXPECT_FALSE(Da("kv100812.upd"));
        EXPECT_TRUE(D->HeruntergeladenesUpdate.empty());
        ASSERT_EQ(U.Fehler.size(), 1u);
        EXPECT_NE(U.Fehler[0].find("nicht vom Hersteller signiert"), std::string::npos);
        // With no accepted package, closing must leave no UpdateBeiStart section, so the next
        // start finds nothing to install.
        D->FormDestroy();
        EXPECT_FALSE(Optionen->SectionExists("UpdateBeiStart"));
    }
}

// The online client's repair climbs the setup road once per build: the setup download, the setup
// address in the browser, then the advice to install again with the help page.
TEST_F(UpdateDownloadTest, TheRepairTakesTheNextStepOfTheSetupRoadForThisBuild) {
    // No setup is published here, so this step cannot bring a file. The step is still recorded
    // under SRP1 and the request still reaches the server, which is enough for the next call to
    // move on.
    D->SetupReparieren();
    EXPECT_EQ(Optionen->ReadString("SetupRepair", "SRP1", ""), "812");
    EXPECT_FALSE(Server.Anfragen("/downloads/setup.exe").empty());
    EXPECT_TRUE(U.Browser.empty());
    D->SetupReparieren();
    // SRP1 already holds 812, so this call takes the second step and writes the build under SRP2.
    // The browser gets the same address that the first step tried to download.
    EXPECT_EQ(Optionen->ReadString("SetupRepair", "SRP2", ""), "812");
    EXPECT_EQ(U.Browser, std::vector<std::string>{Server.Adresse() + "/downloads/setup.exe"});
    U.Hinweise.clear();
    // Reset so that the true value checked below can only come from the third step.
    D->Schliessen = false;
    D->SetupReparieren();
    EXPECT_EQ(U.Hinweise,
              std::vector<std::string>{
                  "Setup wird von deinem System blockiert.\r\nTipp: Installiere das Programm neu."});
    EXPECT_EQ(U.Browser.back(), Server.Adresse() + "/hilfe.html");
    EXPECT_TRUE(D->Schliessen);
    // A new build starts the road again.
    Optionen->WriteString("SetupRepair", "SRP1", "811");
    // SRP1 now holds 811 while the program is build 812. The stored value no longer matches, so
    // the call has to write 812 there again, although SRP2 still says 812.
    D->Schliessen = false;
    D->SetupReparieren();
    EXPECT_EQ(Optionen->ReadString("SetupRepair", "SRP1", ""), "812");
}

// A file longer than any package is refused, whether its length is announced or not; the earlier
// file stays, and nothing of the long one is left on the disk.
TEST_F(UpdateDownloadTest, AFileLongerThanTheBoundIsRefusedAndNeverWritten) {
    // The bound is lowered so that small bodies can cross it, and Neu() is called afterwards so
    // that the downloader is built with the new value.
    A.MaxGroesse = 4096;
    Neu();
    const std::string lokal = Ordner.Name() + "kv100812.upd";
    // The package has 6009 bytes, above the bound of 4096. With an announced length the size is
    // known beforehand; without one it shows only while the bytes arrive, so both ways need their
    // own check.
    for (const TServerArt art : {TServerArt::Text, TServerArt::OhneLaenge}) {
        Server.Setzen("/updates/kv100812.upd", Antwort(art, Paket(std::string(6000, 'p'))));
        // Written anew in each pass, so the check for "alt" proves that the refused download did
        // not touch the file already in place.
        std::ofstream(lokal) << "alt";
        EXPECT_FALSE(D->DateiHerunterladen(D->UpdateAdresse, lokal, true));
        EXPECT_EQ(Inhalt("kv100812.upd"), "alt");
        EXPECT_FALSE(Da("kv100812.upd.neu"));
        EXPECT_FALSE(Da("kvOnline/tempFiles/Updates/kv100812.upd"));
        EXPECT_NE(D->Log.back().find("grösser als 4096 Bytes"), std::string::npos);
    }
    // The counterpart: 4009 bytes stay below 4096 and are accepted, and this time the old content
    // is replaced.
    Server.Setzen("/updates/kv100812.upd", Paket(std::string(4000, 'p')));
    EXPECT_TRUE(D->DateiHerunterladen(D->UpdateAdresse, lokal, true));
    EXPECT_EQ(Inhalt("kv100812.upd"), Paket(std::string(4000, 'p')));
}

TEST_F(UpdateDownloadTest, TheSizeMustMatchTheAnnouncedLength) {
    Server.Setzen("/updates/kv100812.upd", Antwort(TServerArt::ZuKurz, Paket()));
    EXPECT_FALSE(D->DateiHerunterladen(D->UpdateAdresse, Ordner.Name() + "kv100812.upd", true));
    // The body is a good package here, but with no announced length the expected size is -1. No
    // real size equals that, so the download fails.
    Server.Setzen("/updates/kv100812.upd", Antwort(TServerArt::OhneLaenge, Paket()));
    EXPECT_FALSE(D->DateiHerunterladen(D->UpdateAdresse, Ordner.Name() + "kv100812.upd", true));
    EXPECT_NE(D->Log.back().find("File hat nicht korrekte Grösse - Erwartet : -1"), std::string::npos);
    Server.Setzen("/updates/kv100812.upd", Antwort(TServerArt::Text, "weg", 404));
    // A 404 treats the earlier file differently from a size refusal: the old "alt" is gone
    // afterwards, while a file that is too long leaves it in place.
    std::ofstream(Ordner.Name() + "kv100812.upd") << "alt";
    EXPECT_FALSE(D->DateiHerunterladen(D->UpdateAdresse, Ordner.Name() + "kv100812.upd", true));
    EXPECT_EQ(D->Log.back(), "Datei nicht gefunden. HTTP Fehler 404");
    EXPECT_FALSE(Da("kv100812.upd"));
}

TEST_F(UpdateDownloadTest, AWebPageInsteadOfAPackageIsShownInTheShownModeAndEndsTheHiddenOne) {
    // The body does not begin with "Update-32", which is how a blocking page differs from a
    // package here.
    Server.Setzen("/updates/kv100812.upd", "<html>gesperrt</html>");
    D->UpdateProzedur();
    EXPECT_TRUE(Da("updateerror.htm"));
    EXPECT_EQ(U.Geoeffnet, std::vector<std::string>{Ordner.Name() + "updateerror.htm"});
    EXPECT_FALSE(D->Schliessen);
    // Switching to the hidden mode runs the download by itself, so no call of UpdateProzedur
    // follows.
    D->AutoStartSetzen(true);
    // The default is true, so this passes only if false was really written; a missing entry would
    // fail the check.
    EXPECT_FALSE(Optionen->ReadBool("AutoDownload", "Erfolg", true));
    EXPECT_TRUE(D->Schliessen);
}

TEST_F(UpdateDownloadTest, ANewerBuildOnTheServerBringsTheGenericPackageUnderTheVersionName) {
    // 900 is above the program's 812 and kv100812.upd is not published, so the run turns to
    // default.upd. The file is still stored as kv100812.upd, the name that belongs to the running
    // version.
    Server.Setzen("/updates/default.txt", "[Default]\r\nBuild=900\r\n");
    Signiert("/updates/default.upd", Paket("generisch"));
    // A leftover of another version, which the successful run has to remove.
    std::ofstream(Ordner.Name() + "kv100700.upd") << "alt";
    D->UpdateProzedur();
    EXPECT_EQ(Inhalt("kv100812.upd"), Paket("generisch"));
    EXPECT_FALSE(Da("kv100700.upd"));
    // The pool copy of the generic package is called xdefault.upd. The folder is written "updates"
    // here and "Updates" for the version package, which are two folders on a case-sensitive file
    // system.
    EXPECT_EQ(D->PruefMarkeLesen(Ordner.Name() + "kvOnline/tempFiles/updates/xdefault.upd"), "Y");
    EXPECT_TRUE(Da("kvOnline/tempFiles/updates/default.txt"));
    EXPECT_TRUE(U.Fragen.empty());
}

TEST_F(UpdateDownloadTest, NoNewerBuildNeedsNoUpdateAndANonNumberCountsAsNone) {
    // 812 is not above 812, and 9x9 is not a number, so neither text leads to a download or a
    // question.
    for (const char* text : {"[Default]\r\nBuild=812\r\n", "[Default]\r\nBuild=9x9\r\n"}) {
        Server.Setzen("/updates/default.txt", text);
        // Cleared so that the message found in the second pass cannot come from the first.
        D->Log.clear();
        D->UpdateProzedur();
        EXPECT_NE(std::find(D->Log.begin(), D->Log.end(), "Sie müssen nicht updaten."), D->Log.end());
        EXPECT_TRUE(U.Fragen.empty());
        EXPECT_TRUE(Server.Anfragen("/updates/default.upd").empty());
    }
    // The server still holds the 9x9 text from the last pass, so the unreadable build is reported
    // as -1.
    EXPECT_EQ(D->BuildAufServer(), -1);
    Server.Setzen("/updates/default.txt", "[Default]\r\nBuild=900\r\n");
    EXPECT_EQ(D->BuildAufServer(), 900);
}

TEST_F(UpdateDownloadTest, NoContactToTheServerOffersTheSetupInTheShownModeOnly) {
    // Nothing is published, so the run finds neither a package nor a build. Answering No keeps it
    // from going on to the setup.
    U.Ja = false;
    D->UpdateProzedur();
    // Stops the test if there is no question, since reading element 0 of an empty vector is
    // undefined.
    ASSERT_EQ(U.Fragen.size(), 1u);
    EXPECT_NE(U.Fragen[0].find("keinen Kontakt zum Updateserver"), std::string::npos);
    // The hidden run meets the same silent server but must not ask, so the count stays at 1.
    D->AutoStartSetzen(true);
    EXPECT_EQ(U.Fragen.size(), 1u);
}

TEST_F(UpdateDownloadTest, TheSetupRoadIsClimbedOneStepPerBuildAndOnlyASignedSetupStarts) {
    Signiert("/updates/kv100812.upd", Paket());
    Signiert("/downloads/setup.exe", "MZ-setup");
    D->Button1Click();  // the package road
    EXPECT_TRUE(U.Gestartet.empty());
    D->Button1Click();  // the package did not take: the setup is fetched and started
    ASSERT_EQ(U.Gestartet, std::vector<std::string>{Ordner.Name() + "kvOnline/tempFiles/Setup.exe"});
    EXPECT_EQ(U.Befehle, std::vector<int>{22});
    EXPECT_EQ(Optionen->ReadString("AutoDownload", "VonHandBuildSetup", ""), "812");
    D->Button1Click();  // the setup did not take either: its address in the browser
    EXPECT_EQ(U.Browser, std::vector<std::string>{Server.Adresse() + "/downloads/setup.exe"});
    D->Button1Click();  // last: the help page
    EXPECT_EQ(U.Browser.back(), Server.Adresse() + "/hilfe.html");
    // One request after four clicks: only the second click downloads the setup, and the browser
    // steps after it fetch nothing themselves.
    EXPECT_EQ(Server.Anfragen("/downloads/setup.exe").size(), 1u);

    // A setup whose signature does not match is deleted and never started.
    Optionen->EraseSection("AutoDownload");
    // Both sections are cleared so that the steps already taken for build 812 are forgotten and
    // SetupStufe downloads again.
    Optionen->EraseSection("SetupEXE");
    U.Gestartet.clear();
    // This is a real signature made with the right key, but for other bytes, so the key alone is
    // not enough to pass.
    Server.Setzen("/downloads/setup.exe.sig", Signatur("etwas anderes"));
    D->SetupStufe();
    EXPECT_TRUE(U.Gestartet.empty());
    EXPECT_FALSE(Da("kvOnline/tempFiles/Setup.exe"));
}

TEST_F(UpdateDownloadTest, AVerifiedNetPackageIsTakenOverUnlessOlderThanAnnounced) {
    // Only the signature is published. The package content found later can therefore come from the
    // netupdate folder alone.
    Server.Setzen("/updates/kv100812.upd.sig", Signatur(Paket()));
    fs::create_directories(Ordner.Name() + "kvOnline/netupdate");
    const std::string netz = Ordner.Name() + "kvOnline/netupdate/kv100812.upd";
    std::ofstream(netz, std::ios::binary) << Paket();
    // The mark must be written after the content, because it stands for exactly these bytes.
    D->PruefMarkeSchreiben(netz);
    D->UpdateProzedur();
    EXPECT_EQ(Inhalt("kv100812.upd"), Paket());
    EXPECT_FALSE(fs::exists(netz));
    EXPECT_TRUE(Server.Anfragen("/updates/kv100812.upd").empty());
    // One whose content changed since it was marked is deleted and the server is asked.
    std::ofstream(netz, std::ios::binary) << Paket("anders");
    // The first run left a good package here. It is removed so that the second run has to decide
    // about the changed one.
    fs::remove(Ordner.Name() + "kv100812.upd");
    D->UpdateProzedur();
    EXPECT_FALSE(fs::exists(netz));
    EXPECT_EQ(Server.Anfragen("/updates/kv100812.upd").size(), 1u);
}

}  // namespace

namespace {

// The hidden items of the window's menu: with too many downloads for this build the generic
// package gives way to the setup at once; "Reset Downloads" starts every step of the ladder over.
TEST_F(UpdateDownloadTest, TheHiddenMenuItemsGoToTheSetupWhenPackagesKeepFailingAndResetTheLadder) {
    Signiert("/downloads/setup.exe", "MZ-setup");
    Server.Setzen("/updates/default.txt", "[Default]\r\nBuild=900\r\n");
    Signiert("/updates/default.upd", Paket("generisch"));
    // With No as the answer the question is all that happens; the request list must stay
    // completely empty.
    U.Ja = false;
    D->DownloadUpdatedatei1Click();
    ASSERT_EQ(U.Fragen.size(), 1u);
    EXPECT_NE(U.Fragen[0].find("Soll das Update nun heruntergeladen werden?"), std::string::npos);
    EXPECT_TRUE(Server.Anfragen().empty());
    U.Ja = true;
    D->DownloadUpdatedatei1Click();
    EXPECT_EQ(Inhalt("kv100812.upd"), Paket("generisch"));

    // Setting the counter to 2 stands for repeated downloads of this build, so that the next click
    // passes over the generic package that is still on the server.
    Optionen->WriteInteger("Downloads", "Anz", 2);
    U.Fragen.clear();
    D->DownloadUpdatedatei1Click();
    EXPECT_TRUE(U.Fragen.empty());
    EXPECT_EQ(U.Gestartet, std::vector<std::string>{Ordner.Name() + "kvOnline/tempFiles/Setup.exe"});

    // Entries are put in place first, since a reset of missing keys would prove nothing.
    // Downloads/Anz already exists from above.
    Optionen->WriteString("AutoDownload", "VonHandBuildSetup", "812");
    Optionen->WriteString("AutoDownload", "HOPEN_BuildSetup", "812");
    Optionen->WriteString("SetupRepair", "SRP1", "812");
    D->ResetDownloads1Click();
    // Only the first pair names its type; the other braces take theirs from it. The default "weg"
    // comes back only for a missing key, so a key that was merely emptied would fail.
    for (const auto& [sektion, schluessel] : {std::pair{"AutoDownload", "VonHandBuildSetup"},
                                              {"AutoDownload", "HOPEN_BuildSetup"},
                                              {"SetupRepair", "SRP1"},
                                              {"Downloads", "Anz"}})
        EXPECT_EQ(Optionen->ReadString(sektion, schluessel, "weg"), "weg") << sektion << schluessel;
    EXPECT_EQ(U.Hinweise.back(), "Download Reset");
}

// A package named in the hidden field is fetched instead of the version package, stored as
// default.upd.
TEST_F(UpdateDownloadTest, APackageNamedInTheHiddenFieldIsFetchedAsDefaultUpd) {
    Signiert("/updates/kvbeta.upd", Paket("beta"));
    // The blanks are trimmed and ".upd" is added, so " kvbeta " leads to /updates/kvbeta.upd.
    D->Edit1Text = " kvbeta ";
    D->UpdateProzedur();
    EXPECT_TRUE(Server.Anfragen("/updates/kv100812.upd").empty());
    EXPECT_EQ(Inhalt("default.upd"), Paket("beta"));
    EXPECT_EQ(D->HeruntergeladenesUpdate, Ordner.Name() + "default.upd");
}

// The window's events run while a request waits: a click on "Download File :", "Download Update" or
// a hidden item then starts nothing beside it, and the running request stays the one "Abbrechen" ends.
TEST_F(UpdateDownloadTest, ClicksWhileARequestRunsStartNothingBesideIt) {
    Signiert("/updates/kv100812.upd", Paket());
    // The build is far above 812, so a click that got through would find a newer version and leave
    // a trace in the questions or the requests.
    Server.Setzen("/updates/default.txt", "[Default]\r\nBuild=999999\r\n");
    bool geklickt = false, laeuftDanach = false;
    U.BeiAnzeige = [&] {
        // Clicks once, and only after some bytes of the running request have arrived. The flag is
        // set before the clicks, so a display they cause cannot start them again.
        if (geklickt || !D->Laeuft() || D->EmpfangeneBytes <= 0) return;
        geklickt = true;
        D->Label1Click();
        D->Button1Click();
        D->DownloadUpdatedatei1Click();
        D->DownloadSetupexe1Click();
        // The server holds a readable build, but while another request runs the answer is -1 and
        // nothing is asked.
        EXPECT_EQ(D->BuildAufServer(), -1);
        laeuftDanach = D->Laeuft();
    };
    D->VonHandGestartet = true;
    D->UpdateProzedur();
    // Without this the test could pass although the hook never reached the clicks.
    ASSERT_TRUE(geklickt);
    EXPECT_TRUE(laeuftDanach);
    EXPECT_TRUE(U.Fragen.empty());
    EXPECT_TRUE(Server.Anfragen("/updates/default.txt").empty());
    EXPECT_EQ(D->HeruntergeladenesUpdate, Ordner.Name() + "kv100812.upd");
}

}  // namespace
