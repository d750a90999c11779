#include "platform/messages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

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

struct Zustand {
    std::mutex m;
    std::map<HWND, std::shared_ptr<WindowProc>> fenster;
    std::deque<Eintrag> schlange;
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
    if (e.antwort) {
        std::lock_guard lock(e.antwort->m);
        e.antwort->wert = r;
        e.antwort->fertig = true;
        e.antwort->cv.notify_all();
    }
}

bool ProzessLebt(pid_t pid) {
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

std::string SocketPfad(HWND hwnd) {
    std::string dir = RuntimeDir();
    if (dir.empty()) return {};
    return dir + "/fenster-" + std::to_string(hwnd);
}

bool AdresseFuellen(const std::string& pfad, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (pfad.empty() || pfad.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, pfad.c_str(), pfad.size() + 1);
    return true;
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

bool AllesSchreiben(int fd, const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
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

// The listening side of an exposed window: one thread that answers one short request per connection.
struct Ausgesetzt {
    HWND hwnd;
    std::string pfad;
    int lauschFd = -1;
    int stopPipe[2] = {-1, -1};
    std::function<bool(std::uint32_t, WPARAM, LPARAM)> erlaubt;
    std::thread thread;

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

    void Bedienen(int fd) {
        ucred cred{};
        socklen_t len = sizeof cred;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) return;
        std::string zeile;
        if (!ZeileLesen(fd, Clock::now() + std::chrono::milliseconds(500), zeile)) return;
        if (zeile == "P") {
            AllesSchreiben(fd, "R 1\n");
            return;
        }
        const char* p = zeile.c_str();
        long long msg, w, l;
        if (*p++ != 'M' || !ZahlLesen(p, msg) || !ZahlLesen(p, w) || !ZahlLesen(p, l) || *p != '\0' ||
            msg < 0 || msg > 0xFFFF) {
            AllesSchreiben(fd, "X\n");
            return;
        }
        auto m = static_cast<std::uint32_t>(msg);
        auto wp = static_cast<WPARAM>(w);
        if (!erlaubt || !erlaubt(m, wp, l)) {
            AllesSchreiben(fd, "X\n");
            return;
        }
        LRESULT r = SendMessage(hwnd, m, wp, l, 700);
        AllesSchreiben(fd, "R " + std::to_string(r) + "\n");
    }

    void Lauf() {
        for (;;) {
            pollfd p[2] = {{lauschFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            if (poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (p[1].revents) return;
            if (p[0].revents & POLLIN) {
                int fd = accept4(lauschFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0) continue;
                Bedienen(fd);
                close(fd);
            }
        }
    }
};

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
        return 0;
    }
    return antwort->wert;
}

int ProcessMessages() {
    std::size_t anzahl;
    {
        std::lock_guard lock(Z().m);
        Z().weckenAusstehend = false;
        anzahl = Z().schlange.size();
    }
    // Only what was queued on entry: a handler that keeps posting must not starve the event loop.
    int erledigt = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        Eintrag e;
        {
            std::lock_guard lock(Z().m);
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
    a->lauschFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (a->lauschFd < 0 || pipe2(a->stopPipe, O_CLOEXEC) != 0) return false;
    // The handle carries our process id, so a file of that name is left over from a dead process.
    unlink(pfad.c_str());
    mode_t alt = umask(077);
    int rc = bind(a->lauschFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    umask(alt);
    if (rc != 0) return false;
    a->pfad = pfad;
    chmod(pfad.c_str(), 0600);
    if (listen(a->lauschFd, 8) != 0) return false;
    Ausgesetzt* roh = a.get();
    a->thread = std::thread([roh] { roh->Lauf(); });
    std::lock_guard lock(Z().m);
    Z().ausgesetzt[hwnd] = std::move(a);
    return true;
}

void UnexposeWindow(HWND hwnd) {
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
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno == ENOENT || errno == ECONNREFUSED) {
            keinFenster = true;
            close(fd);
            return -1;
        }
        // A full backlog (EAGAIN) counts as failure: the other side is too busy to answer in time anyway.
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
    RemoteResult r = RemoteResult::Failed;
    if (AllesSchreiben(fd, anfrage) && ZeileLesen(fd, ende, zeile)) {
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

bool RemoteWindowExists(HWND hwnd, int timeoutMs) {
    auto ende = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool keinFenster = false;
    int fd = Verbinden(hwnd, ende, keinFenster);
    if (fd < 0) return false;
    std::string zeile;
    bool da = AllesSchreiben(fd, "P\n") && ZeileLesen(fd, ende, zeile) && zeile == "R 1";
    close(fd);
    return da;
}

}  // namespace platform
