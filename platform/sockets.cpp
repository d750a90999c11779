#include "platform/sockets.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The peer's credentials as the system recorded them at connect time.
bool PeerCredentials(qintptr fd, ucred& cred) {
    socklen_t len = sizeof cred;
    return fd >= 0 && getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0;
}

// Depth of socket signals being handled on this thread: a Qt socket is not deleted inside its own
// signal, but outside of one it goes at once (a test's loop may never reach deferred deletes).
thread_local int signalTiefe = 0;
struct ImSignal {
    ImSignal() { ++signalTiefe; }
    ~ImSignal() { --signalTiefe; }
    ImSignal(const ImSignal&) = delete;
    ImSignal& operator=(const ImSignal&) = delete;
};

template <typename S>
void Entsorgen(S* s) {
    QObject::disconnect(s, nullptr, nullptr, nullptr);
    s->abort();
    if (signalTiefe > 0)
        s->deleteLater();
    else
        delete s;
}

// One connected stream of Qt (a TCP or a local socket) with the events of a line. Kept in a
// shared object so that a callback that drops the line's owner leaves nothing dangling.
template <typename S>
struct QtLeitung : std::enable_shared_from_this<QtLeitung<S>> {
    QPointer<S> sock;
    LineEvents ereignisse;
    bool beendet = false;  // closed by the owner: no more reports
    // Set on a local socket: the peer must be checked before anything is reported connected.
    std::function<bool()> peerPruefen;
    // Bytes of a broken line taken from the system before our write, not yet delivered: a write
    // that fails on a reset line makes the socket layer close the socket inside the write, and
    // what had arrived before the reset would be lost with it.
    std::string vorab;
    bool imSenden = false;  // our own write runs

    ~QtLeitung() { Abbauen(); }

    void Abbauen() {
        if (!sock) return;
        S* s = sock;
        sock = nullptr;
        Entsorgen(s);
    }

    // Runs one of the callbacks with this object kept alive.
    template <typename F, typename... A>
    void Melden(F LineEvents::*feld, A&&... args) {
        auto self = this->shared_from_this();
        const F f = ereignisse.*feld;
        if (f) f(std::forward<A>(args)...);
    }

    // Runs at the loop's next turn, never inside the caller's write; gone with this object.
    template <typename F>
    void Spaeter(F f) {
        std::weak_ptr<QtLeitung> w = this->shared_from_this();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [w, f] {
                if (auto self = w.lock()) f(*self);
            },
            Qt::QueuedConnection);
    }

    // Before our write on a line the other side has ended or reset: every byte that arrived,
    // in order (the socket layer's first, then the system's), kept for delivery.
    void BrucheVorSendenRetten() {
        if (!sock || sock->state() != S::ConnectedState) return;
        const auto fd = static_cast<int>(sock->socketDescriptor());
        if (fd < 0) return;
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (poll(&p, 1, 0) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLRDHUP)) == 0) return;
        const QByteArray b = sock->readAll();
        vorab.append(b.constData(), static_cast<std::size_t>(b.size()));
        char puffer[16384];
        for (;;) {
            const ssize_t n = ::recv(fd, puffer, sizeof puffer, MSG_DONTWAIT);
            if (n <= 0) break;
            vorab.append(puffer, static_cast<std::size_t>(n));
        }
        if (!vorab.empty())
            Spaeter([](QtLeitung& l) {
                if (!l.beendet) l.Lesen();
            });
    }

    void Lesen() {
        auto self = this->shared_from_this();
        if (!vorab.empty() && ereignisse.data) {
            const std::string b = std::move(vorab);
            vorab.clear();
            Melden(&LineEvents::data, b);
        }
        while (sock && ereignisse.data && sock->bytesAvailable() > 0) {
            const QByteArray b = sock->readAll();
            Melden(&LineEvents::data, std::string(b.constData(), static_cast<std::size_t>(b.size())));
        }
    }

    template <typename Fehlerart>
    void Anbinden(S* s, Fehlerart geschlossenFehler) {
        sock = s;
        std::weak_ptr<QtLeitung> w = this->shared_from_this();
        QObject::connect(s, &S::connected, s, [w] {
            ImSignal imSignal;
            auto self = w.lock();
            if (!self) return;
            if (self->peerPruefen && !self->peerPruefen()) {
                self->Abbauen();
                self->Melden(&LineEvents::error, static_cast<int>(QLocalSocket::SocketAccessError),
                             std::string("Gegenstelle eines anderen Benutzers abgewiesen"));
                return;
            }
            self->Melden(&LineEvents::connected);
        });
        QObject::connect(s, &S::readyRead, s, [w] {
            ImSignal imSignal;
            if (auto self = w.lock()) self->Lesen();
        });
        QObject::connect(s, &S::disconnected, s, [w] {
            ImSignal imSignal;
            auto self = w.lock();
            if (!self || self->beendet) return;
            if (self->imSenden) {
                // Our write found the line broken: the caller's write returns first, then what
                // arrived before the break, then the close.
                self->Spaeter([](QtLeitung& l) {
                    if (l.beendet) return;
                    l.Lesen();
                    l.beendet = true;
                    l.Melden(&LineEvents::closed);
                });
                return;
            }
            self->Lesen();
            self->beendet = true;
            self->Melden(&LineEvents::closed);
        });
        QObject::connect(s, &S::errorOccurred, s, [w, s, geschlossenFehler](Fehlerart e) {
            ImSignal imSignal;
            auto self = w.lock();
            if (!self || self->beendet || e == geschlossenFehler) return;
            self->Melden(&LineEvents::error, static_cast<int>(e), s->errorString().toStdString());
        });
    }

    void EreignisseSetzen(LineEvents e) {
        ereignisse = std::move(e);
        if (vorab.empty() && (!sock || sock->bytesAvailable() == 0)) return;
        std::weak_ptr<QtLeitung> w = this->shared_from_this();
        QMetaObject::invokeMethod(
            sock.data(),
            [w] {
                ImSignal imSignal;
                if (auto self = w.lock()) self->Lesen();
            },
            Qt::QueuedConnection);
    }

    bool Senden(std::string_view bytes) {
        BrucheVorSendenRetten();
        imSenden = true;
        const bool ok =
            sock->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
        if (sock) sock->flush();
        imSenden = false;
        return ok;
    }

    // Sends what is queued, then ends the connection. Input nobody read would make the system
    // answer the close with a reset, and a reset can overtake the last words still on their way:
    // it is read away first and our side ended in order, so the peer gets all we sent.
    void Schliessen() {
        beendet = true;
        if (sock) {
            sock->flush();
            const auto fd = static_cast<int>(sock->socketDescriptor());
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

}  // namespace

std::vector<std::string> localAddresses() {
    std::vector<std::string> aus;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            aus.push_back(a.toString().toStdString());
    return aus;
}

// ---- TCP client ----

struct TcpSocket::Impl : QtLeitung<QTcpSocket> {};

TcpSocket::TcpSocket() : impl_(std::make_shared<Impl>()) {}

TcpSocket::~TcpSocket() {
    impl_->beendet = true;
    impl_->Abbauen();
}

void TcpSocket::ConnectToHost(const std::string& address, int port, const std::string& localAddress) {
    impl_->Abbauen();
    impl_->beendet = false;
    auto* s = new QTcpSocket();
    QObject::connect(s, &QTcpSocket::connected, s,
                     [s] { s->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    impl_->Anbinden(s, QAbstractSocket::RemoteHostClosedError);
    if (!localAddress.empty()) s->bind(QHostAddress(QString::fromStdString(localAddress)), 0);
    s->connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
}

void TcpSocket::SetEvents(LineEvents events) {
    impl_->EreignisseSetzen(std::move(events));
}

bool TcpSocket::Send(std::string_view bytes) {
    return IsConnected() && impl_->Senden(bytes);
}

bool TcpSocket::IsConnected() const {
    return impl_->sock && impl_->sock->state() == QAbstractSocket::ConnectedState;
}

void TcpSocket::Close() {
    impl_->Schliessen();
}

std::string TcpSocket::PeerAddress() const {
    if (!impl_->sock) return {};
    QHostAddress a = impl_->sock->peerAddress();
    bool v4 = false;
    const quint32 ip4 = a.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString().toStdString() : a.toString().toStdString();
}

int TcpSocket::PeerPort() const {
    return impl_->sock ? impl_->sock->peerPort() : 0;
}

int TcpSocket::LocalPort() const {
    return impl_->sock ? impl_->sock->localPort() : 0;
}

std::int64_t TcpSocket::BytesToWrite() const {
    return impl_->sock ? impl_->sock->bytesToWrite() : 0;
}

// ---- TCP listener ----

struct TcpListener::Impl {
    QTcpServer server;
    std::string fehler;
};

TcpListener::TcpListener() : impl_(std::make_shared<Impl>()) {
    QObject::connect(&impl_->server, &QTcpServer::newConnection, &impl_->server, [this] {
        while (QTcpSocket* s = impl_->server.nextPendingConnection()) {
            s->setParent(nullptr);
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            auto neu = std::make_unique<TcpSocket>();
            neu->impl_->Anbinden(s, QAbstractSocket::RemoteHostClosedError);
            if (onNewClient)
                onNewClient(std::move(neu));  // may end this listener: read no member afterwards
            else
                continue;
            return;
        }
    });
    QObject::connect(&impl_->server, &QTcpServer::acceptError, &impl_->server,
                     [this](QAbstractSocket::SocketError e) {
                         if (onError) onError(static_cast<int>(e), impl_->server.errorString().toStdString());
                     });
}

TcpListener::~TcpListener() {
    QObject::disconnect(&impl_->server, nullptr, nullptr, nullptr);
    impl_->server.close();
}

bool TcpListener::Listen(const std::string& address, int port) {
    impl_->server.close();
    if (port < 0 || port > 65535) {
        impl_->fehler = "Port " + std::to_string(port) + " ausserhalb des Bereichs";
        return false;
    }
    QHostAddress adresse;
    if (!adresse.setAddress(QString::fromStdString(address))) {
        impl_->fehler = "Adresse " + address + " ungültig";
        return false;
    }
    if (!impl_->server.listen(adresse, static_cast<quint16>(port))) {
        impl_->fehler = impl_->server.errorString().toStdString();
        return false;
    }
    impl_->fehler.clear();
    return true;
}

bool TcpListener::IsListening() const {
    return impl_->server.isListening();
}

int TcpListener::Port() const {
    return impl_->server.isListening() ? impl_->server.serverPort() : 0;
}

void TcpListener::Close() {
    impl_->server.close();
}

std::string TcpListener::ErrorText() const {
    return impl_->fehler;
}

// ---- local socket ----

struct LocalSocket::Impl : QtLeitung<QLocalSocket> {
    std::int64_t pid = -1;

    // The peer's credentials; false when they cannot be read or name another user.
    bool PeerPruefen() {
        ucred cred{};
        if (!sock || !PeerCredentials(sock->socketDescriptor(), cred) || cred.uid != getuid()) return false;
        pid = cred.pid;
        return true;
    }

    void LokalAnbinden(QLocalSocket* s) {
        peerPruefen = [this] { return PeerPruefen(); };
        Anbinden(s, QLocalSocket::PeerClosedError);
    }
};

LocalSocket::LocalSocket() : impl_(std::make_shared<Impl>()) {}

LocalSocket::~LocalSocket() {
    impl_->beendet = true;
    impl_->Abbauen();
}

void LocalSocket::ConnectToWindow(HWND hwnd) {
    impl_->Abbauen();
    impl_->beendet = false;
    impl_->pid = -1;
    auto* s = new QLocalSocket();
    impl_->LokalAnbinden(s);
    const std::string pfad = LocalServer::PathFor(hwnd);
    if (pfad.empty()) {
        std::weak_ptr<Impl> w = impl_;
        QMetaObject::invokeMethod(
            s,
            [w] {
                ImSignal imSignal;
                if (auto self = w.lock())
                    self->Melden(&LineEvents::error, static_cast<int>(QLocalSocket::ServerNotFoundError),
                                 std::string("Kein Fenster für die lokale Verbindung"));
            },
            Qt::QueuedConnection);
        return;
    }
    s->connectToServer(QString::fromStdString(pfad));
}

void LocalSocket::SetEvents(LineEvents events) {
    impl_->EreignisseSetzen(std::move(events));
}

bool LocalSocket::Send(std::string_view bytes) {
    return IsConnected() && impl_->Senden(bytes);
}

bool LocalSocket::IsConnected() const {
    return impl_->sock && impl_->sock->state() == QLocalSocket::ConnectedState && impl_->pid >= 0;
}

void LocalSocket::Close() {
    impl_->Schliessen();
}

std::string LocalSocket::PeerAddress() const {
    return impl_->sock ? impl_->sock->fullServerName().toStdString() : std::string();
}

int LocalSocket::PeerPort() const {
    return 0;
}

std::int64_t LocalSocket::PeerProcessId() const {
    return impl_->pid;
}

// ---- local server ----

struct LocalServer::Impl {
    QLocalServer server;
    std::string pfad;
};

LocalServer::LocalServer() : impl_(std::make_shared<Impl>()) {
    QObject::connect(&impl_->server, &QLocalServer::newConnection, &impl_->server, [this] {
        while (QLocalSocket* s = impl_->server.nextPendingConnection()) {
            s->setParent(nullptr);
            auto neu = std::make_unique<LocalSocket>();
            neu->impl_->LokalAnbinden(s);
            // Only the user's own programs: the system's record of the peer decides.
            if (!neu->impl_->PeerPruefen() || !onNewClient) continue;
            onNewClient(std::move(neu));  // may end this server: read no member afterwards
            return;
        }
    });
}

LocalServer::~LocalServer() {
    QObject::disconnect(&impl_->server, nullptr, nullptr, nullptr);
    Close();
}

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
    if (pfad.empty()) return false;
    // The handle carries our process id: a socket of that name is left over from a dead process.
    unlink(pfad.c_str());
    impl_->server.setSocketOptions(QLocalServer::UserAccessOption);
    const mode_t alt = umask(077);
    const bool ok = impl_->server.listen(QString::fromStdString(pfad));
    umask(alt);
    if (!ok) return false;
    chmod(pfad.c_str(), 0600);
    impl_->pfad = pfad;
    return true;
}

bool LocalServer::IsListening() const {
    return impl_->server.isListening();
}

void LocalServer::Close() {
    if (impl_->server.isListening()) impl_->server.close();  // removes the socket file
    impl_->pfad.clear();
}

std::string LocalServer::Path() const {
    return impl_->pfad;
}

}  // namespace platform
