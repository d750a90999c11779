/*
 * Exercises the background thread that computes a trump choice, with small lambdas in place of the
 * real search. A job is handed to Starten, runs on the worker, may post a command to the mailbox,
 * and its answer is fetched with Abholen using the same job value. Abwarten comes before the tests
 * look at the mailbox or at variables the worker wrote, because both are filled from the other
 * thread. Stopping, throwing and dropping are covered as the ways a job ends without an answer.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "duzo/schieber/trumpfthread.h"
#include "tests/duzo/engine/briefkasten_hilfe.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

using Post = tischtest::Briefkasten;

// A job that goes on only when the test lets it.
struct Schranke {
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m; once true it stays true, so a job that arrives late passes straight through.
    bool offen = false;
    void Oeffnen() {
        std::lock_guard<std::mutex> lock(m);
        offen = true;
        cv.notify_all();
    }
    // Setting halt does not notify cv, so the wait wakes every 5 ms to look at it again; an
    // untimed wait could sleep on after a stop.
    void Warten(const std::atomic<bool>& halt) {
        std::unique_lock<std::mutex> lock(m);
        while (!offen && !halt) cv.wait_for(lock, std::chrono::milliseconds(5));
    }
};

// A job started low runs one nice step above the thread that started it; others at its level.
TEST(TrumpfThread, ALowJobRunsOneStepBelowItsStarter) {
    // On Linux the nice value belongs to the thread, so asking by gettid inside the job measures
    // the worker and not the process.
    const auto nice = [] { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())); };
    const int start = nice();
    for (const bool niedrig : {true, false}) {
        Post post;
        TTrumpfThread t(post);
        // Lies outside the nice range of -20 to 19, so a job that never ran cannot match by
        // accident.
        int gemessen = -100;
        ASSERT_TRUE(t.Starten(
            TTrumpfJob{false, 2, 1},
            [&](const std::atomic<bool>&) {
                gemessen = nice();
                return TTrumpfAntwort{};
            },
            false, niedrig));
        t.Abwarten();
        // 19 is the highest nice value: a start of 0 gives 1, while a start of 19 stays at 19.
        EXPECT_EQ(gemessen, niedrig ? std::min(start + 1, 19) : start) << niedrig;
    }
    EXPECT_EQ(nice(), start);
}

TEST(TrumpfThread, TheAnswerIsPostedToTheWaitingTableAndTakenOnce) {
    Post post;
    TTrumpfThread t(post);
    Schranke schranke;
    const TTrumpfJob job{false, 2, 3};
    // The gate holds the job open, so the refusal and the Wartet below do not depend on timing.
    ASSERT_TRUE(t.Starten(job, [&](const std::atomic<bool>& halt) {
        schranke.Warten(halt);
        TTrumpfAntwort a;
        a.Trumpf = obenabe;
        a.SlalomRichtung = undeslalom;
        return a;
    }));
    // A second job is refused while one runs; another seat's question has no answer here.
    EXPECT_FALSE(
        t.Starten(TTrumpfJob{true, 4, 3}, [](const std::atomic<bool>&) { return TTrumpfAntwort{}; }));
    TTrumpfAntwort a;
    // Only the last field differs from the running job, and that is enough for Keiner.
    EXPECT_EQ(t.Abholen(TTrumpfJob{false, 2, 4}, a), TTrumpfThread::Stand::Keiner);
    EXPECT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Wartet);
    schranke.Oeffnen();
    t.Abwarten();
    ASSERT_EQ(post.befehle.size(), 1u);
    // The second value is 1 for a job whose first field is false and 0 for one where it is true.
    EXPECT_EQ(post.befehle[0], (std::pair<int, std::int64_t>{BefehlTrumpfBereit, 1}));
    ASSERT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Fertig);
    EXPECT_EQ(a.Trumpf, obenabe);
    EXPECT_EQ(a.SlalomRichtung, undeslalom);
    // Fetching the finished answer used it up.
    EXPECT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Keiner);
}

TEST(TrumpfThread, AStoppedJobPostsNothingAndHasNoAnswer) {
    Post post;
    TTrumpfThread t(post);
    Schranke schranke;
    const TTrumpfJob job{true, 4, 1};
    ASSERT_TRUE(t.Starten(job, [&](const std::atomic<bool>& halt) {
        schranke.Warten(halt);
        TTrumpfAntwort a;
        a.Abgebrochen = halt.load();
        return a;
    }));
    TTrumpfAntwort a;
    EXPECT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Wartet);
    // The gate is never opened here, so only the halt flag lets the job return.
    t.HaltAbwarten();
    EXPECT_TRUE(post.befehle.empty());
    EXPECT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Keiner);
    // A job that throws has no answer either, and the next one starts.
    ASSERT_TRUE(
        t.Starten(job, [](const std::atomic<bool>&) -> TTrumpfAntwort { throw std::runtime_error("x"); }));
    t.Abwarten();
    EXPECT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Keiner);
    // A failed job still posts its command, so a waiting table hears of it and then finds Keiner.
    ASSERT_EQ(post.befehle.size(), 1u);
    EXPECT_EQ(post.befehle[0].second, 0);
}

TEST(TrumpfThread, ADroppedAnswerIsNeverTaken) {
    // A job started without the table waiting finishes in silence; dropped, it has no answer,
    // even though it had finished with a real trump.
    Post post;
    TTrumpfThread t(post);
    const TTrumpfJob job{false, 2, 5};
    ASSERT_TRUE(t.Starten(
        job,
        [](const std::atomic<bool>&) {
            TTrumpfAntwort a;
            a.Trumpf = Schaufel;
            return a;
        },
        false));
    // Finishing first makes sure there is a stored answer for Verwerfen to discard.
    t.Abwarten();
    EXPECT_TRUE(post.befehle.empty());
    t.Verwerfen();
    TTrumpfAntwort a;
    EXPECT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Keiner);
}

}  // namespace

namespace {

TEST(TrumpfThread, AFirstHandsPushNobodyWaitsForPostsItsOwnCommand) {
    // Which answer, of which choice, with the table waiting or not: the commands posted.
    struct Fall {
        const char* name;
        bool geschoben, wartet;
        byte trumpf;
        std::vector<std::pair<int, std::int64_t>> befehle;
    };
    // A trump of leer means a push. It gets its own command only when geschoben and wartet are
    // both false; a waiting table receives BefehlTrumpfBereit whatever the answer.
    const Fall faelle[] = {
        {"first hand pushes, ahead", false, false, leer, {{BefehlTrumpfGeschoben, 0}}},
        {"first hand makes trump, ahead", false, false, Herz, {}},
        {"first hand pushes, waited for", false, true, leer, {{BefehlTrumpfBereit, 1}}},
        {"partner, ahead", true, false, Herz, {}},
        {"partner, waited for", true, true, Herz, {{BefehlTrumpfBereit, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Post post;
        TTrumpfThread t(post);
        const TTrumpfJob job{f.geschoben, 2, 5};
        ASSERT_TRUE(t.Starten(
            job,
            [&](const std::atomic<bool>&) {
                TTrumpfAntwort a;
                a.Trumpf = f.trumpf;
                return a;
            },
            f.wartet));
        t.Abwarten();
        EXPECT_EQ(post.befehle, f.befehle);
        TTrumpfAntwort a;
        // The answer can be fetched in the silent cases too; posting and storing are separate.
        ASSERT_EQ(t.Abholen(job, a), TTrumpfThread::Stand::Fertig);
        EXPECT_EQ(a.Trumpf, f.trumpf);
    }
}

}  // namespace
