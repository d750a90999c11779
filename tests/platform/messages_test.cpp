/*
 * Checks the message queue that brings posts and sends to a window's handler on the GUI thread,
 * and the socket channel through which another process may reach an exposed window. Queued
 * messages wait until ProcessMessages or the Qt loop takes them out, so a test that wants an
 * answer for another thread has to keep draining. On the channel, the filter given to ExposeWindow
 * decides what reaches the handler. Its sockets are files in the runtime folder, so folder rights
 * and leftovers of dead processes are tested too.
 */
#include "platform/messages.h"
#include "tests/platform/testumgebung.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr std::uint32_t WM_TEST = WM_APP + 1;

struct Empfang {
    std::vector<std::pair<WPARAM, LPARAM>> liste;
    std::vector<bool> aufGuiThread;
};

// A window whose handler notes each WM_TEST and whether it ran on the GUI thread. The result w *
// 1000 + l shows which message was answered: 7 and 3 give 7003. The handler captures this, so the
// object must stay where it was built.
class Fenster {
  public:
    Fenster() {
        hwnd = RegisterWindow([this](std::uint32_t msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg != WM_TEST) return -1;
            e.liste.emplace_back(w, l);
            e.aufGuiThread.push_back(IsGuiThread());
            return static_cast<LRESULT>(w * 1000 + l);
        });
    }
    ~Fenster() {
        // Unregistered first, then drained: messages still queued for this window are taken out
        // and dropped, so they do not turn up in a later test's counts.
        UnregisterWindow(hwnd);
        ProcessMessages();
    }
    HWND hwnd;
    Empfang e;
};

// Every sender's messages arrive complete and in the order that sender posted them.
void PruefeReihenfolge(const Empfang& e, int threads, int proThread) {
    ASSERT_EQ(e.liste.size(), static_cast<std::size_t>(threads * proThread));
    // Starts at -1 so that the first message of each sender is expected to carry 0; after that, l
    // must be one more than the last from the same w. Messages of different senders may mix
    // freely.
    std::vector<LPARAM> letzte(threads, -1);
    for (auto [w, l] : e.liste) {
        ASSERT_LT(w, static_cast<WPARAM>(threads));
        EXPECT_EQ(l, letzte[w] + 1) << "sender " << w;
        letzte[w] = l;
    }
    for (bool b : e.aufGuiThread) EXPECT_TRUE(b);
}

void Senden(HWND h, int threads, int proThread) {
    std::vector<std::thread> t;
    for (int i = 0; i < threads; ++i) {
        t.emplace_back([=] {
            for (int n = 0; n < proThread; ++n) PostMessage(h, WM_TEST, static_cast<WPARAM>(i), n);
        });
    }
    for (auto& x : t) x.join();
}

}  // namespace

TEST(Nachrichten, PostsFromSeveralThreadsRunInOrderOnTheGuiThread) {
    Fenster f;
    constexpr int kThreads = 6, kProThread = 2000;
    std::atomic<bool> fertig{false};
    std::thread sender([&] {
        Senden(f.hwnd, kThreads, kProThread);
        // Set only after Senden has joined its threads, so once it is seen as true nothing more is
        // posted and an empty queue really is the end.
        fertig = true;
    });
    // Drain while the senders are still posting, as the event loop would.
    while (!fertig || PendingMessages() > 0) ProcessMessages();
    sender.join();
    ProcessMessages();
    PruefeReihenfolge(f.e, kThreads, kProThread);
}

TEST(Nachrichten, QtEventLoopDeliversPostsByItself) {
    TestAnwendung app;
    Fenster f;
    constexpr int kThreads = 4, kProThread = 500;
    QEventLoop loop;
    // No bound of its own: a hang ends at the test runner's time-out.
    std::thread sender([&] { Senden(f.hwnd, kThreads, kProThread); });
    QTimer pruefen;
    QObject::connect(&pruefen, &QTimer::timeout, [&] {
        // Runs in the loop on the GUI thread, as the handler does, so the list is read without a
        // lock. The loop ends at 4 * 500 = 2000 messages.
        if (f.e.liste.size() == kThreads * kProThread) loop.quit();
    });
    pruefen.start(1);
    loop.exec();
    sender.join();
    PruefeReihenfolge(f.e, kThreads, kProThread);
}

TEST(Nachrichten, SendFromAnotherThreadRunsOnTheGuiThreadAndReturnsTheResult) {
    Fenster f;
    auto antwort = std::async(std::launch::async, [&] { return SendMessage(f.hwnd, WM_TEST, 7, 3); });
    while (antwort.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) ProcessMessages();
    EXPECT_EQ(antwort.get(), 7003);
    ASSERT_EQ(f.e.aufGuiThread.size(), 1u);
    EXPECT_TRUE(f.e.aufGuiThread[0]);
    // On the GUI thread a send runs at once, ahead of anything queued.
    PostMessage(f.hwnd, WM_TEST, 1, 1);
    EXPECT_EQ(SendMessage(f.hwnd, WM_TEST, 2, 2), 2002);
    ProcessMessages();
    ASSERT_EQ(f.e.liste.size(), 3u);
    EXPECT_EQ(f.e.liste[1].first, 2u);
    EXPECT_EQ(f.e.liste[2].first, 1u);
}

TEST(Nachrichten, SendGivesUpWhenTheGuiThreadDoesNotAnswer) {
    Fenster f;
    // This thread sits in get() and drains nothing, so the send runs into its bound of 30 and
    // returns 0 rather than 5005.
    auto antwort = std::async(std::launch::async, [&] { return SendMessage(f.hwnd, WM_TEST, 5, 5, 30); });
    EXPECT_EQ(antwort.get(), 0);
    // The late message still runs, like a post.
    ProcessMessages();
    EXPECT_EQ(f.e.liste.size(), 1u);
}

TEST(Nachrichten, UnknownOrRemovedWindowsGetNothing) {
    HWND h;
    {
        Fenster f;
        h = f.hwnd;
        EXPECT_TRUE(IsWindow(h));
        EXPECT_TRUE(PostMessage(h, WM_TEST, 1, 1));
        UnregisterWindow(h);
        EXPECT_EQ(ProcessMessages(), 1);  // delivered nowhere
        EXPECT_TRUE(f.e.liste.empty());
    }
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(PostMessage(h, WM_TEST, 1, 1));
    EXPECT_EQ(SendMessage(h, WM_TEST, 1, 1), 0);
    EXPECT_FALSE(IsWindow(0));
}

class FremdFenster : public EigenerLaufzeitOrdner {
  protected:
    // The answers come as soon as the threads run: the bounds, the callers' and the channel's own,
    // only stop a hung test, and leave a loaded machine all the room it needs.
    static constexpr int kGrosszuegig = 60000;
    void SetUp() override {
        EigenerLaufzeitOrdner::SetUp();
        setRemoteWaitsForTests(kGrosszuegig, kGrosszuegig);
    }
    void TearDown() override {
        setRemoteWaitsForTests(0, 0);
        EigenerLaufzeitOrdner::TearDown();
    }
    // Runs the remote call on a thread while this (GUI) thread keeps draining.
    template <class F>
    auto MitPumpe(F f) {
        // An accepted message needs its handler to run on this thread; blocking on the future
        // straight away would leave the call unanswered until a bound ran out.
        auto fut = std::async(std::launch::async, f);
        while (fut.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) ProcessMessages();
        return fut.get();
    }
};

TEST_F(FremdFenster, AcceptedMessageReachesTheWindowOthersAreRefused) {
    Fenster f;
    ASSERT_TRUE(ExposeWindow(
        f.hwnd, [](std::uint32_t msg, WPARAM w, LPARAM l) { return msg == WM_TEST && w == 9 && l == 0; }));
    struct stat st {};
    ASSERT_EQ(stat((dir_ + "/duzo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_TRUE(MitPumpe([&] { return RemoteWindowExists(f.hwnd, kGrosszuegig); }));
    LRESULT r = 0;
    EXPECT_EQ(MitPumpe([&] { return SendRemoteMessage(f.hwnd, WM_TEST, 9, 0, kGrosszuegig, &r); }),
              RemoteResult::Sent);
    EXPECT_EQ(r, 9000);
    EXPECT_EQ(MitPumpe([&] { return SendRemoteMessage(f.hwnd, WM_TEST, 4, 0, kGrosszuegig); }),
              RemoteResult::Refused);
    EXPECT_EQ(MitPumpe([&] { return SendRemoteMessage(f.hwnd, WM_APP + 7, 9, 0, kGrosszuegig); }),
              RemoteResult::Refused);
    // One entry: the existence query and the two refused messages never got as far as the handler.
    ASSERT_EQ(f.e.liste.size(), 1u);

    UnexposeWindow(f.hwnd);
    EXPECT_FALSE(RemoteWindowExists(f.hwnd));
    EXPECT_EQ(SendRemoteMessage(f.hwnd, WM_TEST, 9, 0, 1000), RemoteResult::NoWindow);
}

namespace {

// A connection to a window's socket that sends what a test wants, byte for byte.
int RohVerbinden(const std::string& dir, HWND hwnd) {
    const std::string pfad = dir + "/duzo/fenster-" + std::to_string(hwnd);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, pfad.c_str(), pfad.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends the text as it is and returns the answer without its newline, or what came before the line
// ended. A failed connect gives a text that matches no expected answer.
std::string RohAnfrage(const std::string& dir, HWND hwnd, const std::string& anfrage) {
    const int fd = RohVerbinden(dir, hwnd);
    if (fd < 0) return "no connection";
    [[maybe_unused]] auto n = write(fd, anfrage.data(), anfrage.size());
    std::string antwort;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') antwort += c;
    close(fd);
    return antwort;
}

}  // namespace

TEST_F(FremdFenster, SilentConnectionsDoNotHoldUpTheNextRequest) {
    Fenster f;
    ASSERT_TRUE(ExposeWindow(f.hwnd, [](std::uint32_t, WPARAM w, LPARAM) { return w == 9; }));
    // More silent clients than the channel keeps open, each of them held for the whole wait: the
    // requests still get through, as the connection that has waited longest gives way.
    std::vector<int> still;
    for (int k = 0; k < 12; ++k) still.push_back(RohVerbinden(dir_, f.hwnd));
    for (int fd : still) ASSERT_GE(fd, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(MitPumpe([&] { return SendRemoteMessage(f.hwnd, WM_TEST, 9, 0, kGrosszuegig); }),
                  RemoteResult::Sent)
            << k;
    }
    char c;
    // A read of 0 is the end of the stream: the oldest silent connection was closed to make room.
    EXPECT_EQ(read(still.front(), &c, 1), 0);
    for (int fd : still) close(fd);
    // A silent client is let go after its time.
    setRemoteWaitsForTests(20, kGrosszuegig);
    const int spaet = RohVerbinden(dir_, f.hwnd);
    ASSERT_GE(spaet, 0);
    // Blocks until the channel hangs up after its wait of 20. This thread drains nothing
    // meanwhile, so hanging up must not depend on it.
    EXPECT_EQ(read(spaet, &c, 1), 0);
    close(spaet);
}

TEST_F(FremdFenster, OnlyTheExactCommandFormIsAccepted) {
    Fenster f;
    ASSERT_TRUE(ExposeWindow(
        f.hwnd, [](std::uint32_t msg, WPARAM w, LPARAM l) { return msg == WM_TEST && w == 9 && l == 0; }));
    const std::string m = std::to_string(WM_TEST);
    EXPECT_EQ(MitPumpe([&] { return RohAnfrage(dir_, f.hwnd, "M " + m + " 9 0\n"); }), "R 9000");
    EXPECT_EQ(MitPumpe([&] { return RohAnfrage(dir_, f.hwnd, "P\n"); }), "R 1");
    // Each text strays from the accepted form in one small way, such as a tab, a sign, a leading
    // zero, an extra blank or a missing number. The one with a null byte before the x would look
    // correct to code that reads the line as a C string.
    for (const std::string& anfrage :
         {"M\t" + m + " 9 0\n", "M " + m + "\t9 0\n", "M " + m + " +9 0\n", "M " + m + " 9 -0\n",
          "M " + m + " 09 0\n", "M  " + m + " 9 0\n", "M " + m + " 9 0 \n", " M " + m + " 9 0\n",
          "M " + m + " 9 0" + std::string(1, '\0') + "x\n", "M " + m + " 9\n", "M " + m + " 9 0 0\n",
          std::string("P \n")}) {
        EXPECT_EQ(MitPumpe([&] { return RohAnfrage(dir_, f.hwnd, anfrage); }), "X") << anfrage;
    }
    EXPECT_EQ(f.e.liste.size(), 1u);
}

namespace {

// A listening socket at that path, as a program's local link has one.
int LinkLauschen(const std::string& pfad) {
    // The caller has to keep the returned descriptor open, as that is what makes the link live.
    // Closing it leaves the file in place, so removing the link takes an unlink as well.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, pfad.c_str(), pfad.size() + 1);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1) != 0)
        return -1;
    return fd;
}

}  // namespace

// The window channel and the local link of a killed program go with the next start; a live
// program's link stays.
TEST_F(FremdFenster, SocketsOfAKilledProgramAreRemovedByTheNextStart) {
    int bereit[2];
    ASSERT_EQ(pipe(bereit), 0);
    // Buffered output would otherwise be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t kind = fork();
    if (kind == 0) {
        Fenster f;
        HWND h = ExposeWindow(f.hwnd, nullptr) ? f.hwnd : 0;
        if (LinkLauschen(dir_ + "/duzo/link-" + std::to_string(f.hwnd)) < 0) h = 0;
        // Written only after both sockets have been tried, so the parent's read doubles as the
        // signal to go on. A 0 tells it that the setup failed.
        [[maybe_unused]] auto n = write(bereit[1], &h, sizeof h);
        for (;;) pause();
    }
    HWND h = 0;
    ASSERT_EQ(read(bereit[0], &h, sizeof h), static_cast<ssize_t>(sizeof h));
    ASSERT_NE(h, 0);
    close(bereit[0]);
    close(bereit[1]);
    // SIGKILL lets no destructor run, so both socket files stay behind. waitpid then reaps the
    // child; until that is done its process id still counts as in use.
    kill(kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    const std::string alt = dir_ + "/duzo/fenster-" + std::to_string(h);
    const std::string altLink = dir_ + "/duzo/link-" + std::to_string(h);
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(alt)));
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(altLink)));
    Fenster f;
    const std::string link = dir_ + "/duzo/link-" + std::to_string(f.hwnd);
    // Opened before ExposeWindow, so this link is already there when leftovers are cleared and has
    // to survive that.
    const int lebt = LinkLauschen(link);
    ASSERT_GE(lebt, 0);
    ASSERT_TRUE(ExposeWindow(f.hwnd, nullptr));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(alt)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(altLink)));
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/duzo/fenster-" + std::to_string(f.hwnd)));
    EXPECT_TRUE(std::filesystem::exists(link));
    close(lebt);
    unlink(link.c_str());
}

TEST_F(FremdFenster, HandleOfAnEndedProcessIsNoWindow) {
    pid_t kind = fork();
    if (kind == 0) _exit(0);
    waitpid(kind, nullptr, 0);
    // A handle is the process id * 256 plus a number, so id 1000 would give 256001 here. The child
    // has already been reaped, so its id no longer names a running process.
    HWND tot = static_cast<HWND>(kind) * 256 + 1;
    // Known without waiting: no time at all is enough to tell.
    EXPECT_EQ(SendRemoteMessage(tot, WM_TEST, 9, 0, 0), RemoteResult::NoWindow);
    EXPECT_FALSE(RemoteWindowExists(tot, 0));
    EXPECT_FALSE(RemoteWindowExists(0, 0));
}

TEST_F(FremdFenster, RuntimeFolderThatOthersCanEnterIsNotUsed) {
    ASSERT_EQ(mkdir((dir_ + "/duzo").c_str(), 0755), 0);
    // The umask cuts down the mode given to mkdir; chmod makes sure the folder really has 0755.
    chmod((dir_ + "/duzo").c_str(), 0755);
    EXPECT_EQ(RuntimeDir(), "");
    chmod((dir_ + "/duzo").c_str(), 0700);
    // The same folder is accepted as soon as its mode is 0700, so the earlier refusal is not
    // remembered.
    EXPECT_EQ(RuntimeDir(), dir_ + "/duzo");
}
