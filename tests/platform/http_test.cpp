/*
 * Sends requests through HttpClient to a test web server and checks what the reply tells about
 * them. A test first sets the server's pages, then calls run, which returns the reply, or start,
 * which delivers it to a callback while the event loop is processed. The results keep completion
 * apart from success: a 403 is a completed reply, whereas a timeout, an abort, an exceeded length
 * or a broken connection is not.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/platform/testumgebung.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

// One application object serves the whole suite, since Qt's event handling depends on it. The
// server is an ordinary member, so each test starts with a new one and the request counts begin at
// zero.
class HttpTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { app_ = new TestAnwendung; }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    HttpRequest Get(const std::string& pfad) {
        HttpRequest r;
        r.url = Server.Adresse() + pfad;
        // Bounds the wait, so a server fault shows up as a failed test rather than a hanging one;
        // tests of the timer set their own value.
        r.timeoutMs = 5000;
        return r;
    }
    static TestAnwendung* app_;
    TTestWebServer Server;
};
TestAnwendung* HttpTest::app_ = nullptr;

TEST_F(HttpTest, FormPostCarriesBodyAgentAndTypeAndReadsTheReply) {
    Server.Setzen("/cgi", "OK\r\nweiter");
    HttpClient c;
    HttpRequest r = Get("/cgi");
    r.post = true;
    r.body = "task=start&tc=A%2Eb";
    const HttpResponse a = c.run(r);
    EXPECT_TRUE(a.completed);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "OK\r\nweiter");
    const auto anfragen = Server.Anfragen("/cgi");
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].Methode, "POST");
    // The body must go out exactly as given, still holding %2E; only the server's decoded field
    // shows the dot.
    EXPECT_EQ(anfragen[0].Text, "task=start&tc=A%2Eb");
    EXPECT_EQ(anfragen[0].Felder.at("tc"), "A.b");
    EXPECT_FALSE(c.busy());
}

TEST_F(HttpTest, GetFollowsRelocationsAndReportsHeadersAndProgress) {
    Server.Setzen("/alt", Antwort(TServerArt::Umleiten, "/neu"));
    Server.Setzen("/neu", Antwort(TServerArt::Text, std::string(5000, 'x'), 200,
                                  {{"Last-Modified", "Tue, 15 Dec 2026 07:00:00 GMT"}}));
    HttpClient c;
    HttpRequest r = Get("/alt");
    std::vector<std::string> namen;
    long long zuletzt = 0, gesamt = 0;
    r.onHeader = [&](const std::string& n, const std::string&) { namen.push_back(n); };
    r.onData = [&](long long n, long long g) {
        zuletzt = n;
        gesamt = g;
    };
    const HttpResponse a = c.run(r);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body.size(), 5000u);
    EXPECT_EQ(zuletzt, 5000);
    // The total passed to onData matches the announced length of the final page.
    EXPECT_EQ(gesamt, 5000);
    // Lookup by name ignores case, while onHeader passes on the name as the server spelled it.
    EXPECT_EQ(a.header("content-length"), "5000");
    EXPECT_EQ(a.header("LAST-MODIFIED"), "Tue, 15 Dec 2026 07:00:00 GMT");
    EXPECT_NE(std::find(namen.begin(), namen.end(), "Last-Modified"), namen.end());
}

TEST_F(HttpTest, ARelocationChainEndsAtItsLimitAndAFormPostBecomesAFetch) {
    // A relative place first, then an absolute one; the relocation pages carry their own lengths.
    Server.Setzen("/eins", Antwort(TServerArt::Text, "weiter", 302, {{"Location", "/zwei"}}));
    Server.Setzen("/zwei", Antwort(TServerArt::Umleiten, "/ziel"));
    Server.Setzen("/ziel", Antwort(TServerArt::Text, "angekommen"));
    HttpClient c;
    HttpRequest r = Get("/eins");
    r.post = true;
    r.body = "a=1";
    const HttpResponse a = c.run(r);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "angekommen");
    // "angekommen" has ten letters and the first relocation page, "weiter", six. A 10 here shows
    // that the headers come from the last reply and not from a page passed on the way.
    EXPECT_EQ(a.header("Content-Length"), "10");
    const auto ziel = Server.Anfragen("/ziel");
    ASSERT_EQ(ziel.size(), 1u);
    // After a 302 the form is not posted again: the target is fetched with GET.
    EXPECT_EQ(ziel[0].Methode, "GET");

    // One relocation is followed, from /eins to /zwei. The second reaches the limit, so its 302 is
    // returned as a completed reply, with the next address left in Location.
    r.maxRedirects = 1;
    const HttpResponse kurz = c.run(r);
    EXPECT_TRUE(kurz.completed);
    EXPECT_EQ(kurz.status, 302);
    EXPECT_EQ(kurz.header("Location"), Server.Adresse() + "/ziel");
    // Still the one request from the first run, so the limited run did not touch /ziel.
    EXPECT_EQ(Server.Anfragen("/ziel").size(), 1u);
}

TEST_F(HttpTest, ARefusalIsACompleteReplyWithItsStatus) {
    Server.Setzen("/weg", Antwort(TServerArt::Text, "verboten", 403));
    HttpClient c;
    const HttpResponse a = c.run(Get("/weg"));
    EXPECT_TRUE(a.completed);
    EXPECT_EQ(a.status, 403);
    EXPECT_FALSE(a.reason.empty());
}

TEST_F(HttpTest, TheAbortTimerEndsAReplyThatNeverComes) {
    Server.Setzen("/still", Antwort(TServerArt::Haengen));
    HttpClient c;
    HttpRequest r = Get("/still");
    r.timeoutMs = 100;
    const HttpResponse a = c.run(r);
    EXPECT_FALSE(a.completed);
    EXPECT_TRUE(a.aborted);
    // No header ever arrived, so there is no status to report.
    EXPECT_EQ(a.status, 0);
    EXPECT_FALSE(c.busy());
}

// A reply that keeps coming, a byte at a time, ends with the abort timer all the same.
TEST_F(HttpTest, TheAbortTimerBoundsAReplyThatTrickles) {
    Server.Setzen("/tropfen", Antwort(TServerArt::Troepfeln, std::string(100000, 't')));
    HttpClient c;
    HttpRequest r = Get("/tropfen");
    r.timeoutMs = 300;
    long long gemeldet = 0;
    r.onData = [&](long long n, long long) { gemeldet = n; };
    const HttpResponse a = c.run(r);
    EXPECT_TRUE(a.aborted);
    EXPECT_FALSE(a.completed);
    // The timer covers the request as a whole. If each arriving byte restarted it, all 100000
    // would come through.
    EXPECT_LT(gemeldet, 100000);
}

// A bound on the length: an announced length above it is refused at the header, a reply without
// one once its data pass the bound; below it the data reach the sink, not the body.
TEST_F(HttpTest, ALengthAboveTheBoundEndsTheReplyAndASinkTakesTheData) {
    Server.Setzen("/gross", std::string(5000, 'g'));
    Server.Setzen("/ohne", Antwort(TServerArt::OhneLaenge, std::string(300000, 'o')));
    HttpClient c;
    struct Fall {
        const char* pfad;
        long long max;
        bool zuGross;
    };
    // The bound is inclusive: 5000 bytes pass at 5000 and fail at 4999. The page without an
    // announced length can only be judged while its data arrive.
    for (const Fall f : {Fall{"/gross", 4999, true}, Fall{"/ohne", 100000, true}, Fall{"/gross", 5000, false},
                         Fall{"/ohne", 300000, false}}) {
        HttpRequest r = Get(f.pfad);
        r.maxBytes = f.max;
        std::string gesammelt;
        r.sink = [&](std::string_view d) {
            gesammelt.append(d);
            return true;
        };
        const HttpResponse a = c.run(r);
        EXPECT_EQ(a.tooLarge, f.zuGross) << f.pfad << " " << f.max;
        EXPECT_EQ(a.completed, !f.zuGross) << f.pfad << " " << f.max;
        EXPECT_TRUE(a.body.empty());
        // Holds for refused replies too: data beyond the bound must not reach the sink, even when
        // the piece that crosses it has already been received.
        EXPECT_LE(static_cast<long long>(gesammelt.size()), f.max);
        if (!f.zuGross) {
            EXPECT_EQ(static_cast<long long>(gesammelt.size()), f.max);
        }
    }
}

TEST_F(HttpTest, AbortFromAnotherThreadEndsTheRequest) {
    Server.Setzen("/still", Antwort(TServerArt::Haengen));
    HttpClient c;
    HttpRequest r = Get("/still");
    r.timeoutMs = 0;
    HttpResponse ende;
    // The callback writes to ende by reference, so the test must not return before the request has
    // ended; the loop on busy below ensures that.
    ASSERT_TRUE(c.start(r, [&](const HttpResponse& a) { ende = a; }));
    EXPECT_FALSE(c.start(r, [](const HttpResponse&) {}));  // one request at a time
    // The loop below sleeps until an event comes, so an abort from another thread has to wake this
    // thread's event loop, or the wait would go on.
    std::thread([&c] { c.abort(); }).join();
    while (c.busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(ende.aborted);
}

// An abort asked for while nothing runs ends nothing: the next request comes through.
TEST_F(HttpTest, AnAbortWhileIdleLeavesTheNextRequestAlone) {
    Server.Setzen("/da", "OK");
    HttpClient c;
    // A remembered abort flag would end the run that follows.
    c.abort();
    const HttpResponse a = c.run(Get("/da"));
    EXPECT_TRUE(a.completed);
    EXPECT_FALSE(a.aborted);
    EXPECT_EQ(a.body, "OK");
}

TEST_F(HttpTest, ADroppedConnectionAndAShortBodyAreNotComplete) {
    Server.Setzen("/ab", Antwort(TServerArt::Abbrechen));
    // This page announces 400 bytes but delivers only 300 before it ends. The header survives in
    // the reply, and the missing bytes keep it from counting as completed.
    Server.Setzen("/kurz", Antwort(TServerArt::ZuKurz, std::string(300, 'u')));
    HttpClient c;
    EXPECT_FALSE(c.run(Get("/ab")).completed);
    const HttpResponse kurz = c.run(Get("/kurz"));
    EXPECT_FALSE(kurz.completed);
    EXPECT_EQ(kurz.header("Content-Length"), "400");
    EXPECT_LT(kurz.body.size(), 400u);
}

TEST_F(HttpTest, AWorkerThreadUsesAClientOfItsOwn) {
    Server.Setzen("/t", "OK");
    HttpResponse a;
    std::thread t([&] {
        // Created inside the thread because Qt's network objects belong to the thread that makes
        // them; a is read only after the join.
        HttpClient eigener;
        a = eigener.run(Get("/t"));
    });
    t.join();
    EXPECT_EQ(a.body, "OK");
}

TEST_F(HttpTest, NoServerGivesAFailureWithAReason) {
    HttpClient c;
    HttpRequest r;
    // Nothing is expected to listen on this local port, so the attempt fails without any HTTP
    // reply and the reason has to come from the connection error.
    r.url = "http://127.0.0.1:1/nichts";
    const HttpResponse a = c.run(r);
    EXPECT_FALSE(a.completed);
    EXPECT_FALSE(a.reason.empty());
}

}  // namespace
