/*
 * Runs TTechInfo over its three roads, "WebServer", "email" and "kvOnline", and checks what
 * arrives at a local test web server, in a mail double and in the recorded texts for the online
 * client. The fixture fills a temporary folder with files to report and passes the recorder in as
 * the report's surroundings. A test first sets the recorder's switches or the server's answer,
 * then calls TechInfoDateienSenden, and afterwards reads the recorder's lists and the server's
 * requests.
 */
#include "duzo/shell/techinfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

namespace fs = std::filesystem;

// The program's side of a report: the answers the user gives and what the report did.
struct TTechInfoRecorder : TTechInfoUmgebung {
    // Zustimmung is the answer to both question methods below; BildDa set to false makes
    // AbbruchBild fail.
    bool Zustimmung = true, BildDa = true;
    // Counts both kinds of question together, so a test can tell that the user was asked, but not
    // which way.
    int Fragen = 0;
    std::vector<std::string> Info, Status, AnOnline;
    // Paths are joined to this by plain concatenation, so it has to end with a separator.
    std::string Ordner;
    shellrollen::TMailDouble MailRolle;
    void InfoKanalSenden(const std::string& text, int) override { Info.push_back(text); }
    void FehlerMelden(const std::string& tag, const std::string& text) override {
        Info.push_back(tag + text);
    }
    void StatusBoxSetzen(const std::string& text) override { Status.push_back(text); }
    std::string Statusblatt() override { return "Statusblatt von Beat"; }
    bool AbbruchBild(int& n, std::string& datei) override {
        // Leaves n and datei untouched, so the caller goes on with the number it came with.
        if (!BildDa) return false;
        // This number comes back in the names the tests expect: status7.txt, pic7.jpg,
        // memotech7.txt.
        n = 7;
        datei = Ordner + "kvOnline/tempFiles/abbruch/pic7.jpg";
        // An ofstream makes no folders; without this the picture would silently not be written.
        fs::create_directories(Ordner + "kvOnline/tempFiles/abbruch");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the caller reads it.
        std::ofstream(datei, std::ios::binary) << std::string("\xFF\xD8\x01\x02", 4);
        return true;
    }
    bool BeschreibungAbfragen(std::string& b) override {
        ++Fragen;
        // Filled in even when the user refuses; only the return value carries the no.
        b = "Karten fehlen";
        return Zustimmung;
    }
    bool SendenBestaetigen(const std::string&) override {
        ++Fragen;
        return Zustimmung;
    }
    TMailDienst& Mail() override { return MailRolle; }
    bool IstOnlineVerbunden() override { return false; }
    bool SendeAnOnlineClient(int, const std::string& text) override {
        AnOnline.push_back(text);
        return true;
    }
    std::string OnlineBenutzerName() override { return {}; }
    std::string EigenerName() override { return "Beat"; }
    void HauptfensterVerstecken(bool) override {}
    void MailGesendetMerken() override {}
    std::vector<std::string> FensterListe() override { return {"TavolinaForm"}; }
};

class TechInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestAnwendung();
        Umgebung.Ordner = Ordner.Name();
        Server.Setzen("/tech", "OK");
        // Two password lines under different keys, next to harmless ones that have to survive the
        // filtering.
        AnsiSchreiben(
            Ordner.Name() + "optionen.txt",
            "[Online]\r\nName=Beat\r\nPasswort=Jass4711\r\nOnlinePwd=geheim\r\n[Allgemein]\r\nX=1\r\n");
        AnsiSchreiben(Ordner.Name() + "errors_kva.txt", "BEGIN\r\nEND\r\n");
        AnsiSchreiben(Ordner.Name() + "nachposten1.txt", "\r\n");
        Bericht = std::make_unique<TTechInfo>(Ordner.Name(), Umgebung, "Tavolina!!");
        // Points the report at the local server, so the posts of the web road can be counted here.
        Bericht->ProblemAdresse = Server.Adresse() + "/tech";
    }
    std::vector<std::string> Hochgeladen() const {
        std::vector<std::string> n;
        // Keeps the order of the requests, which the tests rely on; at() throws if a post has no
        // name field.
        for (const auto& a : Server.Anfragen("/tech")) n.push_back(a.Felder.at("name"));
        return n;
    }
    TTempOrdner Ordner;
    TTestWebServer Server;
    TTechInfoRecorder Umgebung;
    // Declared last and so destroyed first, while the folder and the recorder it was built with
    // still exist.
    std::unique_ptr<TTechInfo> Bericht;
};

TEST(OhnePasswoerter, LeavesOutTheLinesOfStoredPasswords) {
    // Keys match whatever their case, as onlinepwd shows, while the section header [Passwort] is
    // no key line and stays.
    EXPECT_EQ(OhnePasswoerter("[A]\r\nName=x\r\nPasswort=1\r\nonlinepwd=2\r\nKennwort=3\r\n[Passwort]\r\n"),
              "[A]\r\nName=x\r\n[Passwort]\r\n");
    // The competition's online password, sealed or not, stays out too; other keys with "pw" inside stay.
    EXPECT_EQ(OhnePasswoerter("[Wettbewerb]\r\nname=x\r\npw=S1:00\r\nPW = alt\r\npwr=1\r\n"),
              "[Wettbewerb]\r\nname=x\r\npwr=1\r\n");
}

TEST_F(TechInfoTest, TheWebRoadPostsEachPresentFileWithoutPasswordsAndReportsItsProgress) {
    Bericht->TechInfoDateienSenden("WebServer", "", true);
    const auto namen = Hochgeladen();
    // Has to stop the test when it fails, because the fixed indexes below would read past the end.
    ASSERT_GE(namen.size(), 4u);
    EXPECT_EQ(namen[0], "Beat_status7.txt");
    EXPECT_EQ(namen[1], "Beat_pic7.jpg");
    EXPECT_NE(std::find(namen.begin(), namen.end(), "Beat_memotech7.txt"), namen.end());
    EXPECT_NE(std::find(namen.begin(), namen.end(), "Beat_errors_kva.txt"), namen.end());
    // The empty queue counts as sent without a post.
    EXPECT_EQ(std::find(namen.begin(), namen.end(), "Beat_nachposten1.txt"), namen.end());
    for (const auto& a : Server.Anfragen("/tech")) {
        // The laenge field is the byte count of the data as posted, so for the options file it is
        // the length after the password lines are gone.
        EXPECT_EQ(a.Felder.at("laenge"), std::to_string(a.Felder.at("data").size()));
        if (a.Felder.at("name") == "Beat_optionen.txt") {
            EXPECT_EQ(a.Felder.at("data").find("Jass4711"), std::string::npos);
            EXPECT_EQ(a.Felder.at("data").find("geheim"), std::string::npos);
            EXPECT_NE(a.Felder.at("data").find("Name=Beat"), std::string::npos);
        }
        if (a.Felder.at("name") == "Beat_pic7.jpg") {
            EXPECT_EQ(a.Felder.at("data"), std::string("\xFF\xD8\x01\x02", 4));
        }
    }
    EXPECT_EQ(Umgebung.Status.back(), "Alle TechInfos wurden an den Server übermittelt - Besten Dank!");
    // The web road also gives the online client exactly one short text, even though
    // IstOnlineVerbunden says false.
    EXPECT_EQ(Umgebung.AnOnline, std::vector<std::string>{"TP"});
}

TEST_F(TechInfoTest, WithoutTheUsersYesNothingLeavesTheMachineOnAnyRoad) {
    Umgebung.Zustimmung = false;
    Umgebung.MailRolle.Da = true;
    for (const char* weg : {"WebServer", "email", "kvOnline"})
        for (bool fragen : {true, false}) Bericht->TechInfoDateienSenden(weg, "3", fragen);
    // Three roads times two values of fragen make six calls with one question each, so fragen =
    // false does not skip the consent.
    EXPECT_EQ(Umgebung.Fragen, 6);
    EXPECT_TRUE(Server.Anfragen().empty());
    EXPECT_TRUE(Umgebung.MailRolle.Gesendet.empty());
    EXPECT_TRUE(Umgebung.AnOnline.empty());
}

TEST_F(TechInfoTest, WithoutAScreenshotTheReportGoesOnWithoutIt) {
    Umgebung.BildDa = false;
    Bericht->TechInfoDateienSenden("WebServer", "", false);
    const auto namen = Hochgeladen();
    // With no picture the number stays 0, hence status0 instead of status7.
    EXPECT_EQ(namen.front(), "Beat_status0.txt");
    EXPECT_NE(std::find(namen.begin(), namen.end(), "Beat_errors_kva.txt"), namen.end());
    EXPECT_EQ(Umgebung.Status.back(), "Alle TechInfos wurden an den Server übermittelt - Besten Dank!");
}

TEST_F(TechInfoTest, AFailedStatusPostStopsTheWebRoad) {
    Server.Setzen("/tech", Antwort(TServerArt::Text, "kaputt", 500));
    Bericht->TechInfoDateienSenden("WebServer", "", false);
    // Both posts are answered with 500, and none of the remaining files is tried after them.
    EXPECT_EQ(Server.Anfragen("/tech").size(), 2u);  // the status sheet and the picture
    EXPECT_EQ(Umgebung.Status.back(), "TechInfos - Senden abgebrochen");
}

TEST_F(TechInfoTest, TheMailRoadAttachesTheFilesAndFallsBackToTheWebWhenTheMailFails) {
    Umgebung.MailRolle.Da = true;
    Umgebung.MailRolle.Erfolg = true;
    Bericht->InfoMail = "info@tavolina.example";
    Bericht->TechInfoDateienSenden("email", "", true);
    ASSERT_EQ(Umgebung.MailRolle.Gesendet.size(), 1u);
    const TMailNachricht& m = Umgebung.MailRolle.Gesendet[0];
    EXPECT_EQ(m.Betreff, "Tavolina!! - Technisches Problem");
    EXPECT_EQ(m.Empfaenger, "info@tavolina.example");
    EXPECT_NE(m.Text.find("Karten fehlen"), std::string::npos);
    EXPECT_EQ(fs::path(m.Anhaenge.front()).filename(), "status7.txt");
    EXPECT_TRUE(Server.Anfragen().empty());
    // The same report is sent again, now with failing mail; the server had no request before, so
    // any request seen below comes from the fallback.
    Umgebung.MailRolle.Erfolg = false;
    Bericht->TechInfoDateienSenden("email", "", true);
    EXPECT_FALSE(Server.Anfragen("/tech").empty());
}

TEST_F(TechInfoTest, TheOnlineClientRoadNamesEachFileForTheClient) {
    Bericht->TechInfoDateienSenden("kvOnline", "5", false);
    ASSERT_FALSE(Umgebung.AnOnline.empty());
    const std::string pfad = Ordner.Name() + "kvOnline/tempFiles/abbruch/status7.txt";
    // The fields are the command, the client number passed in, the path's length in bytes and the
    // path; a path of 60 bytes gives "SENDEDATEI&5&60&" and then the path.
    EXPECT_EQ(Umgebung.AnOnline[0], "SENDEDATEI&5&" + std::to_string(pfad.size()) + "&" + pfad);
    EXPECT_TRUE(Server.Anfragen().empty());
}

}  // namespace
