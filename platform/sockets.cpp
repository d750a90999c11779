#include "platform/sockets.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/imsignal.h"
#include "platform/netzmodul.h"
#include "platform/unixadresse.h"

namespace platform {

namespace {

// The socket layer's numbers a line reports (those of Qt's socket errors, as before).
constexpr int kAbgewiesen = 0;        // connection refused
constexpr int kNichtGefunden = 2;     // no server of that name
constexpr int kZugriff = 3;           // not allowed, or a peer of another user
constexpr int kZeitUm = 5;            // the connect took too long
constexpr int kNetzFehler = 7;        // any other failure of the connection
constexpr int kNichtVerfuegbar = 10;  // no network module

void Wegwerfen(QObject* o) {
    if (!o) return;
    QObject::disconnect(o, nullptr, nullptr, nullptr);
    if (auto* n = qobject_cast<QSocketNotifier*>(o)) n->setEnabled(false);
    if (signalTiefe > 0)
        o->deleteLater();
    else
        delete o;
}

// Runs `f` at the loop's next turn on the context's thread, gone with the context.
template <typename F>
void Spaeter(QObject* kontext, F f) {
    QMetaObject::invokeMethod(
        kontext,
        [f = std::move(f)] {
            ImSignal imSignal;
            f();
        },
        Qt::QueuedConnection);
}

std::string Fehlertext(const char* was, int nummer) {
    return std::string(was) + ": " + std::strerror(nummer);
}

}  // namespace

bool AdresseFuellen(const std::string& pfad, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (pfad.empty() || pfad.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, pfad.c_str(), pfad.size() + 1);
    return true;
}

// ---- TCP client (in the network module, made on first use) ----

struct TcpSocket::Impl {
    std::unique_ptr<netzmodul::TcpLeitung> leitung;
    LineEvents ereignisse;       // kept until the module's connection exists
    QObject* kontext = nullptr;  // reports the failure without a module

    ~Impl() { Wegwerfen(kontext); }

    netzmodul::TcpLeitung* Leitung() {
        if (!leitung)
            if (const netzmodul::Tabelle* t = netzmodul::TabelleLaden()) {
                leitung = t->neueTcpLeitung();
                leitung->SetEvents(ereignisse);
            }
        return leitung.get();
    }
};

TcpSocket::TcpSocket() : impl_(std::make_shared<Impl>()) {}

TcpSocket::~TcpSocket() = default;

void TcpSocket::ConnectToHost(const std::string& address, int port, const std::string& localAddress) {
    if (netzmodul::TcpLeitung* l = impl_->Leitung()) {
        l->ConnectToHost(address, port, localAddress);
        return;
    }
    // The connect fails as one to an unreachable host does: reported at the loop's next turn.
    if (!impl_->kontext) impl_->kontext = new QObject();
    std::weak_ptr<Impl> w = impl_;
    Spaeter(impl_->kontext, [w] {
        auto self = w.lock();
        if (self && self->ereignisse.error) self->ereignisse.error(kNichtVerfuegbar, netzmodul::LadeFehler());
    });
}

void TcpSocket::SetEvents(LineEvents events) {
    if (impl_->leitung)
        impl_->leitung->SetEvents(std::move(events));
    else
        impl_->ereignisse = std::move(events);
}

bool TcpSocket::Send(std::string_view bytes) {
    return impl_->leitung && impl_->leitung->Send(bytes);
}

bool TcpSocket::IsConnected() const {
    return impl_->leitung && impl_->leitung->IsConnected();
}

void TcpSocket::Close() {
    if (impl_->leitung) impl_->leitung->Close();
    Wegwerfen(impl_->kontext);  // a failure not yet reported is not reported any more
    impl_->kontext = nullptr;
}

std::string TcpSocket::PeerAddress() const {
    return impl_->leitung ? impl_->leitung->PeerAddress() : std::string();
}

int TcpSocket::PeerPort() const {
    return impl_->leitung ? impl_->leitung->PeerPort() : 0;
}

int TcpSocket::LocalPort() const {
    return impl_->leitung ? impl_->leitung->LocalPort() : 0;
}

std::int64_t TcpSocket::BytesToWrite() const {
    return impl_->leitung ? impl_->leitung->BytesToWrite() : 0;
}

namespace {
std::function<std::vector<std::string>()>& TestAdressen() {
    static std::function<std::vector<std::string>()> f;
    return f;
}
}  // namespace

void setLocalAddressesForTests(std::function<std::vector<std::string>()> adressen) {
    TestAdressen() = std::move(adressen);
}

std::vector<std::string> localAddresses() {
    if (TestAdressen()) return TestAdressen()();
    const netzmodul::Tabelle* t = netzmodul::TabelleLaden();
    return t ? t->lokaleAdressen() : std::vector<std::string>{};
}

std::string networkUnavailable() {
    return netzmodul::TabelleLaden() ? std::string() : netzmodul::LadeFehler();
}

// ---- TCP listener ----

struct TcpListener::Impl {
    std::unique_ptr<netzmodul::TcpHoerer> hoerer;
    std::string fehler;  // without a module
};

TcpListener::TcpListener() : impl_(std::make_shared<Impl>()) {}

TcpListener::~TcpListener() = default;

bool TcpListener::Listen(const std::string& address, int port) {
    if (!impl_->hoerer) {
        const netzmodul::Tabelle* t = netzmodul::TabelleLaden();
        if (!t) {
            impl_->fehler = netzmodul::LadeFehler();
            return false;
        }
        impl_->hoerer = t->neuerTcpHoerer();
        // The owner's callbacks are read when a client comes: they may be set after Listen.
        impl_->hoerer->Melden(
            [this](std::unique_ptr<netzmodul::TcpLeitung> l) {
                auto neu = std::make_unique<TcpSocket>();
                neu->impl_->leitung = std::move(l);
                if (onNewClient) onNewClient(std::move(neu));  // may end this listener
            },
            [this](int code, const std::string& text) {
                if (onError) onError(code, text);
            });
    }
    return impl_->hoerer->Listen(address, port);
}

bool TcpListener::IsListening() const {
    return impl_->hoerer && impl_->hoerer->IsListening();
}

int TcpListener::Port() const {
    return impl_->hoerer ? impl_->hoerer->Port() : 0;
}

void TcpListener::Close() {
    if (impl_->hoerer) impl_->hoerer->Close();
}

std::string TcpListener::ErrorText() const {
    return impl_->hoerer ? impl_->hoerer->ErrorText() : impl_->fehler;
}

// ---- local socket: a Unix domain stream socket on the loop's notifiers ----

struct LocalSocket::Impl : std::enable_shared_from_this<LocalSocket::Impl> {
    int fd = -1;
    bool verbunden = false;
    bool beendet = false;   // closed by the owner, or the close reported: no more reports
    bool imSenden = false;  // our own write runs
    std::int64_t pid = -1;
    std::string pfad;     // the server's path, on the connecting side
    std::string eingang;  // arrived, not yet delivered
    std::string ausgang;  // queued, not yet taken by the system
    LineEvents ereignisse;
    QSocketNotifier* leser = nullptr;
    QSocketNotifier* schreiber = nullptr;
    QObject* kontext = nullptr;  // queued reports and the connect's retries run on it
    int versuche = 0;

    ~Impl() {
        Abbauen();
        Wegwerfen(kontext);
    }

    QObject* Kontext() {
        if (!kontext) kontext = new QObject();
        return kontext;
    }

    void Abbauen() {
        Wegwerfen(leser);
        Wegwerfen(schreiber);
        leser = schreiber = nullptr;
        if (fd >= 0) ::close(fd);
        fd = -1;
        verbunden = false;
    }

    // Runs one of the callbacks with this object kept alive.
    template <typename F, typename... A>
    void Melden(F LineEvents::*feld, A&&... args) {
        auto self = shared_from_this();
        const F f = ereignisse.*feld;
        if (f) f(std::forward<A>(args)...);
    }

    // The peer's credentials; false when they cannot be read or name another user.
    bool PeerPruefen() {
        ucred cred{};
        socklen_t len = sizeof cred;
        if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid())
            return false;
        pid = cred.pid;
        return true;
    }

    // The connected socket joins the loop.
    void Anbinden(int neu) {
        fd = neu;
        verbunden = true;
        std::weak_ptr<Impl> w = shared_from_this();
        leser = new QSocketNotifier(fd, QSocketNotifier::Read);
        QObject::connect(leser, &QSocketNotifier::activated, leser, [w] {
            ImSignal imSignal;
            if (auto self = w.lock()) self->Lesbar();
        });
        schreiber = new QSocketNotifier(fd, QSocketNotifier::Write);
        schreiber->setEnabled(false);
        QObject::connect(schreiber, &QSocketNotifier::activated, schreiber, [w] {
            ImSignal imSignal;
            if (auto self = w.lock()) self->Schreiben();
        });
    }

    // Takes what the system holds; false once the other side has ended (or the line broke).
    bool Einlesen(int& fehler) {
        char puffer[16384];
        for (;;) {
            const ssize_t n = ::recv(fd, puffer, sizeof puffer, MSG_DONTWAIT);
            if (n > 0) {
                eingang.append(puffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            fehler = n == 0 || errno == ECONNRESET ? 0 : errno;
            return false;
        }
    }

    void Lesen() {
        auto self = shared_from_this();
        while (!eingang.empty() && ereignisse.data) {
            const std::string b = std::move(eingang);
            eingang.clear();
            Melden(&LineEvents::data, b);
        }
    }

    void Lesbar() {
        if (fd < 0) return;
        auto self = shared_from_this();
        int fehler = 0;
        const bool offen = Einlesen(fehler);
        Lesen();
        if (!offen) Bruch(fehler);
    }

    // The other side ended the line or it broke: what arrived is delivered first, then the close.
    void Bruch(int fehler) {
        auto self = shared_from_this();
        if (fd >= 0 && fehler == 0) {
            int rest = 0;
            Einlesen(rest);
        }
        Abbauen();
        if (beendet) return;
        const auto schluss = [fehler](Impl& l) {
            if (l.beendet) return;
            if (fehler != 0)
                l.Melden(&LineEvents::error, kNetzFehler, Fehlertext("Lokale Verbindung", fehler));
            if (l.beendet) return;
            l.Lesen();
            l.beendet = true;
            l.Melden(&LineEvents::closed);
        };
        if (!imSenden) {
            schluss(*this);
            return;
        }
        // Our write found the line broken: the caller's write returns first.
        std::weak_ptr<Impl> w = self;
        Spaeter(Kontext(), [w, schluss] {
            if (auto l = w.lock()) schluss(*l);
        });
    }

    void Schreiben() {
        while (fd >= 0 && !ausgang.empty()) {
            const ssize_t n = ::send(fd, ausgang.data(), ausgang.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                ausgang.erase(0, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            Bruch(errno == EPIPE || errno == ECONNRESET ? 0 : errno);
            return;
        }
        if (schreiber) schreiber->setEnabled(!ausgang.empty());
    }

    bool Senden(std::string_view bytes) {
        auto self = shared_from_this();
        ausgang.append(bytes);
        imSenden = true;
        Schreiben();
        imSenden = false;
        return true;
    }

    void Fehlschlag(int code, const std::string& text) {
        Abbauen();
        Melden(&LineEvents::error, code, text);
    }

    // One attempt; a server whose queue is full is tried again for up to half a minute.
    void Verbinden() {
        sockaddr_un a{};
        if (!AdresseFuellen(pfad, a)) {
            Fehlschlag(kNichtGefunden, "Pfad der lokalen Verbindung zu lang");
            return;
        }
        const int neu = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (neu < 0) {
            Fehlschlag(kNetzFehler, Fehlertext("Lokale Verbindung", errno));
            return;
        }
        int r;
        do {
            r = ::connect(neu, reinterpret_cast<sockaddr*>(&a), sizeof a);
        } while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int nummer = errno;
            ::close(neu);
            if ((nummer == EAGAIN || nummer == EINPROGRESS) && ++versuche < 3000) {
                std::weak_ptr<Impl> w = shared_from_this();
                QTimer::singleShot(10, Kontext(), [w] {
                    ImSignal imSignal;
                    if (auto self = w.lock(); self && !self->beendet && self->fd < 0) self->Verbinden();
                });
                return;
            }
            const int code = nummer == ENOENT                            ? kNichtGefunden
                             : nummer == EACCES || nummer == EPERM       ? kZugriff
                             : nummer == EAGAIN || nummer == EINPROGRESS ? kZeitUm
                                                                         : kAbgewiesen;
            Fehlschlag(code, Fehlertext("Lokale Verbindung", nummer));
            return;
        }
        Anbinden(neu);
        if (!PeerPruefen()) {
            Fehlschlag(kZugriff, "Gegenstelle eines anderen Benutzers abgewiesen");
            return;
        }
        Melden(&LineEvents::connected);
    }

    void EreignisseSetzen(LineEvents e) {
        ereignisse = std::move(e);
        if (eingang.empty()) return;
        std::weak_ptr<Impl> w = shared_from_this();
        Spaeter(Kontext(), [w] {
            if (auto self = w.lock()) self->Lesen();
        });
    }

    // Sends what is queued, then ends the connection. Input nobody read would make the system
    // answer the close with a reset, and a reset can overtake the last words still on their way:
    // it is read away first and our side ended in order, so the peer gets all we sent.
    void Schliessen() {
        beendet = true;
        if (fd >= 0) {
            Schreiben();
            if (fd >= 0) {
                char rest[4096];
                while (::recv(fd, rest, sizeof rest, MSG_DONTWAIT) > 0) {
                }
                ::shutdown(fd, SHUT_WR);
            }
        }
        Abbauen();
    }
};

LocalSocket::LocalSocket() : impl_(std::make_shared<Impl>()) {}

LocalSocket::~LocalSocket() {
    impl_->beendet = true;
    impl_->Abbauen();
}

void LocalSocket::ConnectToWindow(HWND hwnd) {
    Impl& d = *impl_;
    d.Abbauen();
    d.beendet = false;
    d.pid = -1;
    d.versuche = 0;
    d.eingang.clear();
    d.ausgang.clear();
    d.pfad = LocalServer::PathFor(hwnd);
    if (d.pfad.empty()) {
        std::weak_ptr<Impl> w = impl_;
        Spaeter(d.Kontext(), [w] {
            if (auto self = w.lock())
                self->Melden(&LineEvents::error, kNichtGefunden,
                             std::string("Kein Fenster für die lokale Verbindung"));
        });
        return;
    }
    d.Verbinden();
}

void LocalSocket::SetEvents(LineEvents events) {
    impl_->EreignisseSetzen(std::move(events));
}

bool LocalSocket::Send(std::string_view bytes) {
    return IsConnected() && impl_->Senden(bytes);
}

bool LocalSocket::IsConnected() const {
    return impl_->verbunden && impl_->pid >= 0;
}

void LocalSocket::Close() {
    impl_->Schliessen();
}

std::string LocalSocket::PeerAddress() const {
    return impl_->fd >= 0 ? impl_->pfad : std::string();
}

int LocalSocket::PeerPort() const {
    return 0;
}

std::int64_t LocalSocket::PeerProcessId() const {
    return impl_->pid;
}

// ---- local server ----

struct LocalServer::Impl {
    int fd = -1;
    QSocketNotifier* melder = nullptr;
    std::string pfad;

    ~Impl() { Schliessen(); }

    void Schliessen() {
        Wegwerfen(melder);
        melder = nullptr;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(pfad.c_str());
        }
        fd = -1;
        pfad.clear();
    }
};

LocalServer::LocalServer() : impl_(std::make_shared<Impl>()) {}

LocalServer::~LocalServer() = default;

std::string LocalServer::PathFor(HWND hwnd) {
    const std::string dir = RuntimeDir();
    if (dir.empty() || hwnd <= 0) return {};
    return dir + "/link-" + std::to_string(hwnd);
}

std::vector<HWND> LocalServer::WindowsOfProcess(std::int64_t pid) {
    std::vector<HWND> fenster;
    const std::string dir = RuntimeDir();
    if (dir.empty() || pid <= 0) return fenster;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("link-", 0) != 0) continue;
        HWND h = 0;
        const char* anfang = name.c_str() + 5;
        const char* ende = name.c_str() + name.size();
        const auto [p, fehler] = std::from_chars(anfang, ende, h);
        if (fehler != std::errc() || p != ende || h <= 0 || h / 256 != pid) continue;
        struct stat st {};
        if (lstat(e.path().c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid())
            fenster.push_back(h);
    }
    std::sort(fenster.begin(), fenster.end());
    return fenster;
}

bool LocalServer::Listen(HWND hwnd) {
    Close();
    const std::string pfad = PathFor(hwnd);
    sockaddr_un a{};
    if (pfad.empty() || !AdresseFuellen(pfad, a)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The handle carries our process id: a socket of that name is left over from a dead process.
    unlink(pfad.c_str());
    // Made for the user alone from the start: nobody else can connect before the mode is set.
    const mode_t alt = umask(077);
    const bool gebunden = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    umask(alt);
    if (!gebunden || chmod(pfad.c_str(), 0600) != 0 || ::listen(fd, 50) != 0) {
        ::close(fd);
        if (gebunden) unlink(pfad.c_str());
        return false;
    }
    impl_->fd = fd;
    impl_->pfad = pfad;
    impl_->melder = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(impl_->melder, &QSocketNotifier::activated, impl_->melder, [this] {
        ImSignal imSignal;
        for (;;) {
            const int neu = ::accept4(impl_->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (neu < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            auto s = std::make_unique<LocalSocket>();
            s->impl_->Anbinden(neu);
            // Only the user's own programs: the system's record of the peer decides.
            if (!s->impl_->PeerPruefen() || !onNewClient) continue;
            onNewClient(std::move(s));  // may end this server: read no member afterwards
            return;
        }
    });
    return true;
}

bool LocalServer::IsListening() const {
    return impl_->fd >= 0;
}

void LocalServer::Close() {
    impl_->Schliessen();  // removes the socket file
}

std::string LocalServer::Path() const {
    return impl_->pfad;
}

}  // namespace platform
