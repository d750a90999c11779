/*
 * Runs TResultatPosten against a local web server and checks the files in which pairs of URL and
 * ARG wait until they are posted. Nachposten appends a pair, Starten launches a worker that goes
 * through the queues, and the recorder plays the program's part and keeps the last confirmed pair
 * of each server. The answer decides what becomes of a pair: OK confirms it, ERROR discards it,
 * and a broken connection leaves it queued. Tests wait for the worker before they look at files
 * and requests.
 */
#include "duzo/shell/resultatposten.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/inidatei.h"
#include "common/md5.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

namespace fs = std::filesystem;

// The program's side of the posting: the info channel and the [PServer<n>] values, recorded.
struct TPostenRecorder : TNachpostenUmgebung {
    std::vector<std::string> Info;
    std::map<int, std::string> Zuletzt;
    std::vector<int> Geloescht;
    void InfoKanalSenden(const std::string& text, int) override { Info.push_back(text); }
    void FehlerMelden(const std::string& tag, const std::string&) override {
        Info.push_back("FEHLER " + tag);
    }
    // An unknown server number yields an empty string and gets an entry in the map, so at first no
    // pair counts as confirmed.
    std::string ZuletztBestaetigt(int server) override { return Zuletzt[server]; }
    void ZuletztBestaetigtSetzen(int server, const std::string& wert) override { Zuletzt[server] = wert; }
    void ServerAbschnittLoeschen(int server) override { Geloescht.push_back(server); }
    bool AdminModus() override { return false; }
};

class ResultatPostenTest : public ::testing::Test {
  protected:
    // The application object is made before the posting object, as the runs below process
    // messages.
    void SetUp() override {
        TestAnwendung();
        Posten = std::make_unique<TResultatPosten>(Ordner.Name(), Umgebung);
    }
    std::string Url(const std::string& pfad) const { return Server.Adresse() + pfad; }
    // Read in binary so that the \r\n line ends can be compared. A missing file also gives an
    // empty string; QueueDa tells the two cases apart.
    std::string Queue(int server) const {
        std::ifstream ein(Ordner.Name() + "nachposten" + std::to_string(server) + ".txt", std::ios::binary);
        std::stringstream s;
        s << ein.rdbuf();
        return s.str();
    }
    bool QueueDa(int server) const {
        return fs::exists(Ordner.Name() + "nachposten" + std::to_string(server) + ".txt");
    }
    // Waits for the worker and then processes the messages still pending, so that the recorder is
    // up to date. The number goes to Starten but does not limit the run to that queue: Lauf(2)
    // also empties queue 1 in a test below. A failed assertion leaves only this helper, not the
    // calling test.
    void Lauf(int server = 1) {
        ASSERT_TRUE(Posten->Starten(server));
        Posten->Warten();
        platform::ProcessMessages();
    }
    std::vector<std::string> Gepostet(const std::string& pfad) const {
        std::vector<std::string> b;
        for (const auto& a : Server.Anfragen(pfad)) b.push_back(a.Text);
        return b;
    }

    TTempOrdner Ordner;
    TTestWebServer Server;
    TPostenRecorder Umgebung;
    // Declared last so that it is destroyed before the server and the recorder it works with.
    std::unique_ptr<TResultatPosten> Posten;
};

TEST_F(ResultatPostenTest, QueuedPairsArePostedInOrderAndTheEmptyQueueIsDeleted) {
    Server.Setzen("/r", "OK");
    Posten->Nachposten(1, Url("/r"), "task=start&tc=1");
    Posten->Nachposten(1, Url("/r"), "task=resultat&tc=1");
    EXPECT_EQ(Queue(1), "URL=" + Url("/r") + "\r\nARG=task=start&tc=1\r\nURL=" + Url("/r") +
                            "\r\nARG=task=resultat&tc=1\r\n");
    Lauf();
    EXPECT_EQ(Gepostet("/r"), (std::vector<std::string>{"task=start&tc=1", "task=resultat&tc=1"}));
    EXPECT_FALSE(QueueDa(1));
    // The confirmed value is the ARG text followed directly by the URL, with nothing between them.
    EXPECT_EQ(Umgebung.Zuletzt[1], "task=resultat&tc=1" + Url("/r"));
    EXPECT_FALSE(Posten->Laeuft());
}

TEST_F(ResultatPostenTest, AFailedPostKeepsTheQueueForTheNextRunEvenAfterARestart) {
    Server.Setzen("/r", Antwort(TServerArt::Abbrechen));
    Posten->Nachposten(1, Url("/r"), "a=1");
    Posten->Nachposten(1, Url("/r"), "a=2");
    const std::string vorher = Queue(1);
    Lauf();
    EXPECT_EQ(Gepostet("/r").size(), 1u);  // the run stopped at the first pair
    EXPECT_EQ(Queue(1), vorher);
    // A new program run finds the queue and posts it.
    Posten = std::make_unique<TResultatPosten>(Ordner.Name(), Umgebung);
    Server.Setzen("/r", "OK");
    Lauf(2);
    // The first "a=1" is the attempt that was cut off; the server had logged the request before it
    // broke the connection. Without a confirmation the pair is posted again.
    EXPECT_EQ(Gepostet("/r"), (std::vector<std::string>{"a=1", "a=1", "a=2"}));
    EXPECT_FALSE(QueueDa(1));
}

TEST_F(ResultatPostenTest, ARefusedPairIsDroppedAndTheRunStops) {
    Server.Setzen("/r", "ERROR\r\nungueltig");
    Posten->Nachposten(1, Url("/r"), "a=1");
    Posten->Nachposten(1, Url("/r"), "a=2");
    Lauf();
    EXPECT_EQ(Gepostet("/r"), (std::vector<std::string>{"a=1"}));
    // The refused pair is taken out of the file; kept at the front, it would stop each later run
    // and block "a=2" behind it.
    EXPECT_EQ(Queue(1), "URL=" + Url("/r") + "\r\nARG=a=2\r\n");
    // Refused at the end of the queue: nothing is left to keep.
    Lauf();
    EXPECT_FALSE(QueueDa(1));
}

TEST_F(ResultatPostenTest, APairTheServerConfirmedBeforeIsNotPostedTwice) {
    Server.Setzen("/r", "OK");
    // Written in the form the posting compares with, ARG and then URL, and under the number of the
    // queue used here.
    Umgebung.Zuletzt[2] = "a=1" + Url("/r");
    Posten->Nachposten(2, Url("/r"), "a=1");
    Posten->Nachposten(2, Url("/r"), "a=2");
    Lauf(2);
    EXPECT_EQ(Gepostet("/r"), (std::vector<std::string>{"a=2"}));
    EXPECT_FALSE(QueueDa(2));
}

TEST_F(ResultatPostenTest, AMalformedQueueIsDeletedWithItsServerSection) {
    // The URL is empty, so the pair has no target. The whole file is given up, and no request goes
    // out.
    AnsiSchreiben(Ordner.Name() + "nachposten1.txt", "URL=\r\nARG=a=1\r\n");
    Lauf();
    EXPECT_TRUE(Server.Anfragen().empty());
    EXPECT_FALSE(QueueDa(1));
    EXPECT_EQ(Umgebung.Geloescht, std::vector<int>{1});
}

TEST_F(ResultatPostenTest, WhileARunPostsNewPairsWaitInTheBackupAndOnlyOneThreadRuns) {
    // The server never answers this path, so the worker stays busy while the checks below are
    // made.
    Server.Setzen("/still", Antwort(TServerArt::Haengen));
    Posten->Nachposten(1, Url("/still"), "a=1");
    ASSERT_TRUE(Posten->Starten(1));
    EXPECT_TRUE(Posten->Laeuft());
    EXPECT_FALSE(Posten->Starten(1));  // the flag is set before the thread runs
    // The running worker has the queue file in its hands, so a new pair goes to a second file and
    // cannot be lost when the worker rewrites or deletes the first.
    Posten->Nachposten(1, Url("/r"), "a=2");
    EXPECT_TRUE(fs::exists(Ordner.Name() + "backupnachposten1.txt"));
    Posten->Abbrechen();
    Posten->Warten();
    EXPECT_FALSE(Posten->Laeuft());
    // The next pair queued outside a run takes the backup along.
    Posten->Nachposten(1, Url("/r"), "a=3");
    EXPECT_FALSE(fs::exists(Ordner.Name() + "backupnachposten1.txt"));
    // The order of queuing survives: the pair of the aborted run, then the one from the backup,
    // then the new one.
    EXPECT_EQ(Queue(1), "URL=" + Url("/still") + "\r\nARG=a=1\r\nURL=" + Url("/r") +
                            "\r\nARG=a=2\r\nURL=" + Url("/r") + "\r\nARG=a=3\r\n");
}

TEST_F(ResultatPostenTest, KeptTournamentResultsArePostedAsTheThirdQueue) {
    Server.Setzen("/r", "OK");
    Posten->NachpostenResMerken("vov", 1, "x=1", Url("/r"));
    Posten->NachpostenResMerken("vov", 2, "x=2", Url("/r"));
    Lauf();
    EXPECT_EQ(Gepostet("/r"), (std::vector<std::string>{"x=1", "x=2"}));
    EXPECT_FALSE(fs::exists(Ordner.Name() + "alv_r.txt"));
    EXPECT_FALSE(QueueDa(3));
}

TEST_F(ResultatPostenTest, AGameIsAnnouncedOnceAndItsResultQueuedOncePerServer) {
    Posten->Basis[1] = Url("/s1");
    Posten->Basis[2] = Url("/s2");
    TTurnierSpiel spiel;
    spiel.SpielCode = "T-17";
    spiel.TurnierSpielNummer = 12;
    spiel.SpielName = "Schieber";
    spiel.Namen[0] = "Beat";
    spiel.Namen[1] = "Anna Lüthi";
    spiel.Verbunden[0] = spiel.Verbunden[1] = true;
    Posten->MeldeSpielBeimServerAn(spiel, "2026&46371");
    Posten->MeldeSpielBeimServerAn(spiel, "2026&46371");
    // The values are form-encoded: "-" becomes %2D, a blank "+", and the "ü" the single byte %FC
    // although the name is given in UTF-8. A connected seat has a 1 before its name, an empty one
    // just 0. The field co is the MD5 of SpielCode and the first name joined together.
    const std::string start =
        "task=start&tc=T%2D17&nam1=1Beat&nam2=1Anna+L%FCthi&nam3=0&nam4=0&co=" + MD5VonText("T-17Beat") +
        "&tnr=12";
    // One pair only, although the game was announced twice.
    EXPECT_EQ(Queue(1), "URL=" + Url("/s1") + "/cgi-bin/kvckvt/kvckvt.exe\r\nARG=" + start + "\r\n");
    // The part before the "&" in the announcement's second argument, 2026, names the log file.
    common::TIniDatei log(Ordner.Name() + "kvOnline/tempFiles/kvckvtlog2026.txt");
    EXPECT_EQ(log.ReadString("T-17", "Name2", ""), "Anna Lüthi");
    const std::int32_t punkte[4] = {157, 100, 0, 0}, raenge[4] = {1, 2, 3, 4};
    Posten->MeldeResultatBeimServer(spiel, punkte, raenge);
    Posten->MeldeResultatBeimServer(spiel, punkte, raenge);
    const std::string q2 = Queue(2);
    // Equal first and last positions rule out a second result; the next check rules out that there
    // is none at all.
    EXPECT_EQ(q2.find("task=resultat"), q2.rfind("task=resultat"));
    EXPECT_NE(q2.find("misere=0&P1=157&R1=1&"), std::string::npos);
    // The post log's section lives until the result is queued.
    EXPECT_FALSE(common::TIniDatei(log.FileName()).SectionExists("T-17"));
}

}  // namespace
