/*
 * Delivers window messages to callbacks on one GUI thread, and to windows of the same user's other
 * processes over local sockets. Posts and sends from other threads share one queue, which a queued
 * Qt call drains through ProcessMessages; a send also waits for its answer. An exposed window gets
 * a thread that listens on a socket named after its handle, checks requests and passes them on
 * with SendMessage. SendRemoteMessage and RemoteWindowExists are the client side. The shared state
 * sits behind one mutex, which is released before a callback runs or a thread is joined.
 */
#include "platform/messages.h"
#include "platform/unixadresse.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A sent message waits here for the GUI thread's answer; shared so that a waiter that gave up leaves no
// dangling pointer behind.
struct Antwort {
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false;
    LRESULT wert = 0;
};

struct Eintrag {
    HWND hwnd;
    std::uint32_t msg;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<Antwort> antwort;  // set for a cross-thread send
};

struct Ausgesetzt;

// One lock, m, covers all the fields. It is not recursive, so code holding it must not call
// IsWindow, PostMessage or another function that takes it.
struct Zustand {
    std::mutex m;
    // Shared pointers, so a callback that unregisters its own window while running is not
    // destroyed under itself.
    std::map<HWND, std::shared_ptr<WindowProc>> fenster;
    std::deque<Eintrag> schlange;
    // True while a wake-up is on its way: three posts in a row schedule one ProcessMessages call,
    // not three.
    bool weckenAusstehend = false;
    std::thread::id guiThread;
    bool guiThreadGesetzt = false;
    unsigned naechsteNummer = 1;
    std::map<HWND, std::unique_ptr<Ausgesetzt>> ausgesetzt;
};

Zustand& Z() {
    static Zustand z;
    return z;
}

void Wecken() {
    if (auto* app = QCoreApplication::instance()) {
        // Queued even on the GUI thread, so PostMessage returns there before its message is
        // handled. Without an application object nothing is scheduled and the queue waits for a
        // direct ProcessMessages call.
        QMetaObject::invokeMethod(
            app, [] { ProcessMessages(); }, Qt::QueuedConnection);
    }
}

void Ausliefern(const Eintrag& e) {
    std::shared_ptr<WindowProc> proc;
    {
        std::lock_guard lock(Z().m);
        auto it = Z().fenster.find(e.hwnd);
        if (it != Z().fenster.end()) proc = it->second;
    }
    LRESULT r = 0;
    if (proc) r = (*proc)(e.msg, e.wParam, e.lParam);
    // Answered even when the window has gone in the meantime (with 0), otherwise a sender waiting
    // without a limit would hang.
    if (e.antwort) {
        std::lock_guard lock(e.antwort->m);
        e.antwort->wert = r;
        e.antwort->fertig = true;
        e.antwort->cv.notify_all();
    }
}

bool ProzessLebt(pid_t pid) {
    // Signal 0 sends nothing and only tests for the process; EPERM means it exists but belongs to
    // someone else. Zero and negative ids are kept out because kill takes them as process groups.
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

std::string SocketPfad(HWND hwnd) {
    std::string dir = RuntimeDir();
    if (dir.empty()) return {};
    return dir + "/fenster-" + std::to_string(hwnd);
}

int RestMs(Clock::time_point ende) {
    auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Clock::now()).count();
    return rest < 0 ? 0 : static_cast<int>(rest);
}

// Reads one line ending in '\n' of at most 63 characters before the deadline.
bool ZeileLesen(int fd, Clock::time_point ende, std::string& zeile) {
    zeile.clear();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int rest = RestMs(ende);
        if (rest == 0 || poll(&p, 1, rest) <= 0) return false;
        char c;
        ssize_t n = read(fd, &c, 1);
        if (n <= 0) return false;
        if (c == '\n') return true;
        zeile.push_back(c);
        if (zeile.size() > 63) return false;
    }
}

bool AllesSenden(int fd, const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // MSG_NOSIGNAL turns a peer that has hung up into an error here; SIGPIPE would by default
        // end the program.
        ssize_t n = send(fd, text.data() + pos, text.size() - pos, MSG_NOSIGNAL);
        if (n <= 0) return false;
        pos += static_cast<std::size_t>(n);
    }
    return true;
}

bool ZahlLesen(const char*& p, long long& wert) {
    while (*p == ' ') ++p;
    char* ende = nullptr;
    errno = 0;
    wert = std::strtoll(p, &ende, 10);
    if (ende == p || errno != 0) return false;
    p = ende;
    return true;
}

// A number exactly as the sending side writes it: decimal digits, a minus only before a
// non-zero value, no leading zeros, blanks or signs.
bool GenaueZahl(std::string_view text, long long& wert) {
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // Writing the value back and comparing catches what from_chars lets through: "007" gives "7"
    // and "-0" gives "0", so both are refused.
    return !text.empty() && fehler == std::errc() && ende == text.data() + text.size() &&
           std::to_string(wert) == text;
}

// "M <msg> <wParam> <lParam>" with single blanks and nothing else.
bool BefehlLesen(const std::string& zeile, long long& msg, long long& w, long long& l) {
    if (zeile.size() < 2 || zeile[0] != 'M' || zeile[1] != ' ') return false;
    std::string_view rest(zeile);
    rest.remove_prefix(2);
    // For "M 1024 5 -3" the rest is "1024 5 -3", a is 4 and b is 6, which cuts out "1024", "5" and
    // "-3". A further blank would end up in the last piece, where GenaueZahl refuses it.
    const std::size_t a = rest.find(' ');
    if (a == std::string_view::npos) return false;
    const std::size_t b = rest.find(' ', a + 1);
    if (b == std::string_view::npos) return false;
    return GenaueZahl(rest.substr(0, a), msg) && GenaueZahl(rest.substr(a + 1, b - a - 1), w) &&
           GenaueZahl(rest.substr(b + 1), l);
}

// The listening side of an exposed window: one thread that serves its connections side by side,
// each for a short time, so that no silent client holds up a second start.
// How long a connection may take for its request, and the window for its answer; a test on a
// loaded machine widens them.
constexpr int kZeitJeVerbindungMs = 500;
constexpr int kAntwortZeitMs = 700;
std::atomic<int> ZeitJeVerbindungMs{kZeitJeVerbindungMs};
std::atomic<int> AntwortZeitMs{kAntwortZeitMs};

struct Ausgesetzt {
    static constexpr std::size_t kHoechstVerbindungen = 8;

    HWND hwnd;
    std::string pfad;
    int lauschFd = -1;
    int stopPipe[2] = {-1, -1};
    std::function<bool(std::uint32_t, WPARAM, LPARAM)> erlaubt;
    std::thread thread;

    struct Verbindung {
        int fd;
        Clock::time_point ende;
        std::string zeile;
    };

    // The order matters: the byte in the pipe wakes Lauf out of poll, the join waits for its end,
    // and only then are the descriptors it uses closed. Fields not filled yet are skipped, so
    // ExposeWindow can drop a half-built object.
    ~Ausgesetzt() {
        if (stopPipe[1] >= 0) {
            char c = 1;
            [[maybe_unused]] auto n = write(stopPipe[1], &c, 1);
        }
        if (thread.joinable()) thread.join();
        if (lauschFd >= 0) close(lauschFd);
        if (stopPipe[0] >= 0) close(stopPipe[0]);
        if (stopPipe[1] >= 0) close(stopPipe[1]);
        if (!pfad.empty()) unlink(pfad.c_str());
    }

    // Runs on the listening thread, and so does erlaubt; only the window's callback runs on the
    // GUI thread. "P" is answered without asking the window, and a malformed request gets the same
    // "X" as one that is not allowed.
    std::string Beantworten(const std::string& zeile) {
        if (zeile == "P") return "R 1\n";
        long long msg, w, l;
        if (!BefehlLesen(zeile, msg, w, l) || msg < 0 || msg > 0xFFFF) return "X\n";
        auto m = static_cast<std::uint32_t>(msg);
        auto wp = static_cast<WPARAM>(w);
        if (!erlaubt || !erlaubt(m, wp, l)) return "X\n";
        // The limit keeps a busy GUI thread from holding this thread for good, also when the GUI
        // thread is in UnexposeWindow waiting to join it. A timeout gives 0 and goes out as "R 0".
        LRESULT r = SendMessage(hwnd, m, wp, l, AntwortZeitMs.load());
        return "R " + std::to_string(r) + "\n";
    }

    // Reads what has arrived; true when the connection is done (answered, closed or broken).
    bool Lesen(Verbindung& v) {
        char puffer[64];
        for (;;) {
            const ssize_t n = read(v.fd, puffer, sizeof puffer);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return true;
            v.zeile.append(puffer, static_cast<std::size_t>(n));
            const std::size_t nl = v.zeile.find('\n');
            if (nl != std::string::npos) {
                AllesSenden(v.fd, Beantworten(v.zeile.substr(0, nl)));
                return true;
            }
            // The longest request that passes is "M 65535" with two numbers of 20 characters, 49
            // in all, so an unfinished line beyond 63 is dropped without an answer.
            if (v.zeile.size() > 63) return true;
        }
    }

    void Lauf() {
        std::vector<Verbindung> offen;
        const auto schliessen = [&](std::size_t i) {
            close(offen[i].fd);
            offen.erase(offen.begin() + static_cast<std::ptrdiff_t>(i));
        };
        for (;;) {
            std::vector<pollfd> p = {{stopPipe[0], POLLIN, 0}, {lauschFd, POLLIN, 0}};
            int warten = -1;
            for (const auto& v : offen) {
                p.push_back({v.fd, POLLIN, 0});
                // RestMs rounds down, so with 0.4 ms left it gives 0; the extra millisecond keeps
                // poll from returning early over and over until the deadline.
                const int rest = RestMs(v.ende) + 1;
                warten = warten < 0 ? rest : std::min(warten, rest);
            }
            if (poll(p.data(), p.size(), warten) < 0 && errno != EINTR) break;
            if (p[0].revents) break;
            // From the back, because schliessen erases: the entries still to come keep their
            // index, and offen[i] stays paired with p[i + 2], behind the stop pipe and the
            // listening socket.
            for (std::size_t i = offen.size(); i-- > 0;) {
                if (p[i + 2].revents && Lesen(offen[i]))
                    schliessen(i);
                else if (Clock::now() >= offen[i].ende)
                    schliessen(i);
            }
            if (!(p[1].revents & POLLIN)) continue;
            for (;;) {
                const int fd = accept4(lauschFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) break;
                ucred cred{};
                socklen_t len = sizeof cred;
                // The kernel names the user at the other end; only our own user's programs get
                // through.
                if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
                    close(fd);
                    continue;
                }
                Verbindung v{fd, Clock::now() + std::chrono::milliseconds(ZeitJeVerbindungMs.load()), {}};
                if (Lesen(v)) {
                    close(fd);
                    continue;
                }
                // Full: the connection that has waited longest gives way.
                if (offen.size() >= kHoechstVerbindungen) schliessen(0);
                offen.push_back(std::move(v));
            }
        }
        for (const auto& v : offen) close(v.fd);
    }
};

// Sockets of programs that were killed stay behind: a socket whose process is gone and on
// which nobody listens is removed.
void VerwaisteKanaeleEntfernen(const std::string& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // The window channels and the local links (sockets.cpp) both carry their window's handle.
        const std::size_t vorsatz = name.rfind("fenster-", 0) == 0 ? 8 : name.rfind("link-", 0) == 0 ? 5 : 0;
        long long hwnd = 0;
        if (vorsatz == 0 || !GenaueZahl(std::string_view(name).substr(vorsatz), hwnd) || hwnd <= 0) continue;
        if (ProzessLebt(static_cast<pid_t>(hwnd / 256))) continue;
        struct stat st {};
        sockaddr_un addr;
        if (lstat(e.path().c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            !AdresseFuellen(e.path().string(), addr))
            continue;
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) continue;
        // Only a refused connection shows that nobody listens; a full backlog gives EAGAIN and
        // leaves the file alone.
        const bool niemand =
            connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno == ECONNREFUSED;
        close(fd);
        if (niemand) unlink(e.path().c_str());
    }
}

}  // namespace

void SetGuiThread() {
    std::lock_guard lock(Z().m);
    Z().guiThread = std::this_thread::get_id();
    Z().guiThreadGesetzt = true;
}

bool IsGuiThread() {
    std::lock_guard lock(Z().m);
    return !Z().guiThreadGesetzt || Z().guiThread == std::this_thread::get_id();
}

HWND RegisterWindow(WindowProc proc) {
    std::lock_guard lock(Z().m);
    auto& z = Z();
    if (!z.guiThreadGesetzt) {
        z.guiThread = std::this_thread::get_id();
        z.guiThreadGesetzt = true;
    }
    for (unsigned versuch = 0; versuch < 255; ++versuch) {
        // Process id times 256 plus a number from 1 to 255: process 1000 gets 256001 first, and
        // 256001 / 256 gives 1000 back, which is how Verbinden and VerwaisteKanaeleEntfernen find
        // the owner. The next line wraps 255 to 1.
        HWND h = static_cast<HWND>(getpid()) * 256 + z.naechsteNummer;
        z.naechsteNummer = z.naechsteNummer % 255 + 1;
        if (!z.fenster.count(h)) {
            z.fenster[h] = std::make_shared<WindowProc>(std::move(proc));
            return h;
        }
    }
    return 0;
}

void UnregisterWindow(HWND hwnd) {
    // Before the lock, because UnexposeWindow takes the same mutex.
    UnexposeWindow(hwnd);
    std::lock_guard lock(Z().m);
    Z().fenster.erase(hwnd);
}

bool IsWindow(HWND hwnd) {
    std::lock_guard lock(Z().m);
    return hwnd != 0 && Z().fenster.count(hwnd) > 0;
}

bool PostMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam) {
    bool wecken = false;
    {
        std::lock_guard lock(Z().m);
        auto& z = Z();
        if (!z.fenster.count(hwnd)) return false;
        z.schlange.push_back({hwnd, msg, wParam, lParam, nullptr});
        if (!z.weckenAusstehend) z.weckenAusstehend = wecken = true;
    }
    if (wecken) Wecken();
    return true;
}

LRESULT SendMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam, int timeoutMs) {
    // On the GUI thread the callback runs at once and so overtakes messages already posted;
    // queueing and waiting there would block the very thread that has to answer.
    if (IsGuiThread()) {
        std::shared_ptr<WindowProc> proc;
        {
            std::lock_guard lock(Z().m);
            auto it = Z().fenster.find(hwnd);
            if (it == Z().fenster.end()) return 0;
            proc = it->second;
        }
        return (*proc)(msg, wParam, lParam);
    }
    auto antwort = std::make_shared<Antwort>();
    bool wecken = false;
    {
        std::lock_guard lock(Z().m);
        auto& z = Z();
        if (!z.fenster.count(hwnd)) return 0;
        z.schlange.push_back({hwnd, msg, wParam, lParam, antwort});
        if (!z.weckenAusstehend) z.weckenAusstehend = wecken = true;
    }
    if (wecken) Wecken();
    std::unique_lock lock(antwort->m);
    if (timeoutMs < 0) {
        antwort->cv.wait(lock, [&] { return antwort->fertig; });
    } else if (!antwort->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return antwort->fertig; })) {
        // Giving up does not withdraw the message: it stays queued and may still be handled, its
        // answer going into the shared Antwort.
        return 0;
    }
    return antwort->wert;
}

int ProcessMessages() {
    std::size_t anzahl;
    {
        std::lock_guard lock(Z().m);
        // Cleared before the first delivery, so a message posted by a handler schedules a new
        // round. With three queued on entry and one more posted meanwhile, this round delivers
        // three and the next one the fourth.
        Z().weckenAusstehend = false;
        anzahl = Z().schlange.size();
    }
    // Only what was queued on entry: a handler that keeps posting must not starve the event loop.
    int erledigt = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        Eintrag e;
        {
            std::lock_guard lock(Z().m);
            // A handler that runs an event loop can re-enter this function and take entries
            // counted above.
            if (Z().schlange.empty()) break;
            e = std::move(Z().schlange.front());
            Z().schlange.pop_front();
        }
        Ausliefern(e);
        ++erledigt;
    }
    bool wecken = false;
    {
        std::lock_guard lock(Z().m);
        if (!Z().schlange.empty() && !Z().weckenAusstehend) Z().weckenAusstehend = wecken = true;
    }
    if (wecken) Wecken();
    return erledigt;
}

std::size_t PendingMessages() {
    std::lock_guard lock(Z().m);
    return Z().schlange.size();
}

std::string RuntimeDir() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    std::string dir;
    if (xdg && *xdg == '/') {
        dir = std::string(xdg) + "/duzo";
    } else {
        dir = "/tmp/duzo-" + std::to_string(getuid());
    }
    // An existing folder is accepted here and judged below, with lstat so that a link is seen as a
    // link; a mode of 0750 leaves 050 after the mask and is refused.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // Somebody else's folder, a link or a folder others can enter would open the channel to them.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0) {
        return {};
    }
    return dir;
}

bool ExposeWindow(HWND hwnd, std::function<bool(std::uint32_t, WPARAM, LPARAM)> accept) {
    if (!IsWindow(hwnd)) return false;
    UnexposeWindow(hwnd);
    auto a = std::make_unique<Ausgesetzt>();
    a->hwnd = hwnd;
    a->erlaubt = std::move(accept);
    std::string pfad = SocketPfad(hwnd);
    sockaddr_un addr;
    if (!AdresseFuellen(pfad, addr)) return false;
    VerwaisteKanaeleEntfernen(RuntimeDir());
    a->lauschFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (a->lauschFd < 0 || pipe2(a->stopPipe, O_CLOEXEC) != 0) return false;
    // The handle carries our process id, so a file of that name is left over from a dead process.
    unlink(pfad.c_str());
    // The mask keeps the socket file closed to others from the moment bind creates it, before
    // chmod sets the final mode. It applies to the whole process, so it is put back at once.
    mode_t alt = umask(077);
    int rc = bind(a->lauschFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    umask(alt);
    if (rc != 0) return false;
    // Set only once bind has succeeded, so that on the earlier returns the destructor has no file
    // to unlink.
    a->pfad = pfad;
    chmod(pfad.c_str(), 0600);
    if (listen(a->lauschFd, 8) != 0) return false;
    // The thread may keep this pointer: moving the unique_ptr into the map leaves the object where
    // it is, and the destructor joins the thread before the object goes.
    Ausgesetzt* roh = a.get();
    a->thread = std::thread([roh] { roh->Lauf(); });
    std::lock_guard lock(Z().m);
    Z().ausgesetzt[hwnd] = std::move(a);
    return true;
}

void UnexposeWindow(HWND hwnd) {
    // Declared outside the locked block, so the object is destroyed after the mutex is released.
    // Its destructor joins the listening thread, which may need that mutex inside SendMessage;
    // joining with it held would block both for good.
    std::unique_ptr<Ausgesetzt> a;
    {
        std::lock_guard lock(Z().m);
        auto it = Z().ausgesetzt.find(hwnd);
        if (it == Z().ausgesetzt.end()) return;
        a = std::move(it->second);
        Z().ausgesetzt.erase(it);
    }
}

namespace {

// Connects to the window's socket before the deadline; -1 with `keinFenster` set when nobody listens.
int Verbinden(HWND hwnd, Clock::time_point ende, bool& keinFenster) {
    keinFenster = false;
    if (hwnd <= 0 || !ProzessLebt(static_cast<pid_t>(hwnd / 256))) {
        keinFenster = true;
        return -1;
    }
    sockaddr_un addr;
    if (!AdresseFuellen(SocketPfad(hwnd), addr)) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // A full backlog (EAGAIN) means the other side has not taken the waiting connections yet:
    // try again until the time is up.
    int rc;
    while ((rc = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr)) != 0 && errno == EAGAIN &&
           RestMs(ende) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (rc != 0) {
        // No file, or a file nobody listens on: the window is gone. Other errors leave keinFenster
        // false, so SendRemoteMessage reports Failed rather than NoWindow.
        if (errno == ENOENT || errno == ECONNREFUSED) {
            keinFenster = true;
            close(fd);
            return -1;
        }
        if (errno != EINPROGRESS) {
            close(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        int fehler = 0;
        socklen_t len = sizeof fehler;
        if (poll(&p, 1, RestMs(ende)) <= 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &len) != 0 ||
            fehler != 0) {
            close(fd);
            return -1;
        }
    }
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

RemoteResult SendRemoteMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam, int timeoutMs,
                               LRESULT* result) {
    auto ende = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool keinFenster = false;
    int fd = Verbinden(hwnd, ende, keinFenster);
    if (fd < 0) return keinFenster ? RemoteResult::NoWindow : RemoteResult::Failed;
    std::string anfrage = "M " + std::to_string(msg) + " " + std::to_string(static_cast<long long>(wParam)) +
                          " " + std::to_string(lParam) + "\n";
    std::string zeile;
    // Failed stays the result when the answer is late or unreadable, so it does not prove that the
    // window never got the message.
    RemoteResult r = RemoteResult::Failed;
    if (AllesSenden(fd, anfrage) && ZeileLesen(fd, ende, zeile)) {
        if (zeile == "X") {
            r = RemoteResult::Refused;
        } else if (zeile.rfind("R ", 0) == 0) {
            const char* p = zeile.c_str() + 1;
            long long wert;
            if (ZahlLesen(p, wert)) {
                if (result) *result = wert;
                r = RemoteResult::Sent;
            }
        }
    }
    close(fd);
    return r;
}

void setRemoteWaitsForTests(int connectionMs, int answerMs) {
    // Zero or less brings back the standard time. Connections already accepted keep the deadline
    // they were given.
    ZeitJeVerbindungMs = connectionMs > 0 ? connectionMs : kZeitJeVerbindungMs;
    AntwortZeitMs = answerMs > 0 ? answerMs : kAntwortZeitMs;
}

bool RemoteWindowExists(HWND hwnd, int timeoutMs) {
    auto ende = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool keinFenster = false;
    int fd = Verbinden(hwnd, ende, keinFenster);
    if (fd < 0) return false;
    std::string zeile;
    // No answer in time counts as no window, so false can also mean a listening thread that is
    // held up.
    bool da = AllesSenden(fd, "P\n") && ZeileLesen(fd, ende, zeile) && zeile == "R 1";
    close(fd);
    return da;
}

}  // namespace platform
