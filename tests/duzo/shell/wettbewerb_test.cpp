/*
 * Runs contest reports through TWettbewerb against a test web server and checks both sides of the
 * exchange. Each test first sets the server's reply for kPfad, then reports a result, then looks
 * at the posted bodies, the files in the temporary folder, the options file and what the recorder
 * collected. The fixture builds a new folder, server, recorder and options file for every test, so
 * counters and queued reports start fresh.
 */
#include "duzo/shell/wettbewerb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/md5.h"
#include "duzo/shell/resultatposten.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

// Stands in for the program around the contest: date and time are fixed, so the signed text can be
// predicted, and messages are collected instead of shown.
struct TWettbewerbRecorder : TWettbewerbUmgebung {
    std::string Name = "Beat", Box = "vorher";
    std::vector<std::string> Fehler, Hinweise, AnOnline;
    std::string EigenerName() override { return Name; }
    int HeuteTag() override { return 46371; }
    common::TDateTime LokaleZeit() override { return 46371.5; }
    // Keeps the tag and drops the detail. FehlerMeldung fills the same list, so its size counts
    // both kinds of error.
    void FehlerMelden(const std::string& tag, const std::string&) override { Fehler.push_back(tag); }
    void FehlerMeldung(const std::string& text) override { Fehler.push_back(text); }
    void InfoMeldung(const std::string& text) override { Hinweise.push_back(text); }
    std::string StatusBox() override { return Box; }
    void StatusBoxSetzen(const std::string& text) override { Box = text; }
    bool SendeAnOnlineClient(int, const std::string& text) override {
        AnOnline.push_back(text);
        return true;
    }
};

class WettbewerbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestAnwendung();
        Optionen = std::make_unique<common::TMeinIniFile>(Ordner.Name() + "optionen.txt");
        W = std::make_unique<TWettbewerb>(Ordner.Name(), *Optionen, U, Server.Adresse(), "velo", 812);
    }
    std::vector<std::string> Gepostet() const {
        std::vector<std::string> t;
        for (const auto& a : Server.Anfragen(kPfad)) t.push_back(a.Text);
        return t;
    }
    static constexpr const char* kPfad = "/cgi-bin/kvOnlineNeu/kvanmelden.exe";
    // Members are destroyed in reverse order, so W goes first, while the options, recorder, server
    // and folder handed to it still exist.
    TTempOrdner Ordner;
    TTestWebServer Server;
    TWettbewerbRecorder U;
    std::unique_ptr<common::TMeinIniFile> Optionen;
    std::unique_ptr<TWettbewerb> W;
};

TEST_F(WettbewerbTest, AReportIsSignedCountedAndRemovedOnceTheServerTookIt) {
    Server.Setzen(kPfad, "OK&1");
    W->WettbewerbsResultatMelden("2571", "1800");
    // The hash covers day, name, second argument, first argument and running number, joined
    // without separators: 46371, Beat, 1800, 2571, 1.
    const std::string arg = "46371&1800&2571&1&" + MD5VonText("46371Beat180025711") + "&812";
    EXPECT_EQ(Gepostet(), std::vector<std::string>{"kvName=Beat&task=velo&arg=" + UrlKodieren(arg)});
    EXPECT_FALSE(W->WettbewerbsResultateVorhanden());
    EXPECT_TRUE(std::filesystem::exists(Ordner.Name() + "ciw2.txt"));
    // Written three days before now.
    for (const char* name : {"ciw.txt", "ciw2.txt", "pro.txt"}) {
        if (!std::filesystem::exists(Ordner.Name() + name)) continue;
        const auto alter =
            std::chrono::file_clock::to_sys(std::filesystem::last_write_time(Ordner.Name() + name));
        const common::TDateTime utc = common::UnixMillisekundenZuDateTime(
            std::chrono::duration_cast<std::chrono::milliseconds>(alter.time_since_epoch()).count());
        // The clock stands at 46371.5, and three days less gives 46368.5. The tolerance of one day
        // absorbs the offset between local time and UTC.
        EXPECT_NEAR(utc, 46368.5, 1.0) << name;
    }
    EXPECT_EQ(Optionen->ReadInteger("Wettbewerb", "nr", 0), 1);
    EXPECT_EQ(U.Box, "vorher");
}

TEST_F(WettbewerbTest, AnUnreachableServerKeepsTheReportsAndAtMostFiveGoInOneRun) {
    Server.Setzen(kPfad, Antwort(TServerArt::Abbrechen));
    W->WettbewerbsResultatMelden("100", "60");
    EXPECT_TRUE(W->WettbewerbsResultateVorhanden());
    EXPECT_EQ(U.Fehler.size(), 1u);
    // With the report above, six are now waiting, so a run of five must leave one behind.
    for (int i = 0; i < 5; ++i) W->WettbewerbsResultatMelden("0", "0");
    Server.Setzen(kPfad, "OK&1");
    // Requests from the aborted attempts may already be logged, so only the growth from here
    // counts.
    const auto vorher = Gepostet().size();
    W->WettbewerbsResultateSenden(false);
    EXPECT_EQ(Gepostet().size() - vorher, 5u);
    EXPECT_TRUE(W->WettbewerbsResultateVorhanden());
}

TEST_F(WettbewerbTest, TheServersStandingGoesThroughTheSettingsWriterAndATakenLeadIsAnnounced) {
    Server.Setzen(kPfad, "OK&Super gespielt!&p=12\r\n[Update]\r\nSchluessel=0&b=3&8&top10:Beat&157");
    W->WettbewerbsResultatMelden("157", "90");
    EXPECT_EQ(Optionen->ReadString("Wettbewerb", "top10", ""), "Beat&157");
    EXPECT_FALSE(Optionen->SectionExists("Update"));
    // Reading the file afresh checks what reached the disk, not just the copy in memory: the line
    // breaks in the reply must not open a section there.
    common::TMeinIniFile neu(Ordner.Name() + "optionen.txt");
    EXPECT_FALSE(neu.SectionExists("Update"));
    EXPECT_EQ(U.AnOnline,
              std::vector<std::string>{"Beat übernimmt mit 157 Punkten die Führung im Schieber-Wettbewerb!"});
    EXPECT_EQ(U.Hinweise.back(), "Super gespielt!");
    EXPECT_FALSE(W->WettbewerbsResultateVorhanden());
}

}  // namespace
