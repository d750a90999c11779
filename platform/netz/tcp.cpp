// The module's TCP connections and listener on Qt's network library.
#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <poll.h>
#include <sys/socket.h>

#include "platform/imsignal.h"
#include "platform/netz/netz.h"

namespace platform::netzmodul {

namespace {

template <typename S>
void Entsorgen(S* s) {
    QObject::disconnect(s, nullptr, nullptr, nullptr);
    s->abort();
    if (signalTiefe > 0)
        s->deleteLater();
    else
        delete s;
}

// One connected TCP stream of Qt with the events of a line. Kept in a
// shared object so that a callback that drops the line's owner leaves nothing dangling.
template <typename S>
struct QtLeitung : std::enable_shared_from_this<QtLeitung<S>> {
    QPointer<S> sock;
    LineEvents ereignisse;
    bool beendet = false;  // closed by the owner: no more reports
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
            if (auto self = w.lock()) self->Melden(&LineEvents::connected);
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

// A connection of the module: a Qt socket behind the line's interface.
class QtTcpLeitung final : public TcpLeitung {
  public:
    QtTcpLeitung() : impl_(std::make_shared<QtLeitung<QTcpSocket>>()) {}
    // An accepted connection.
    explicit QtTcpLeitung(QTcpSocket* s) : QtTcpLeitung() {
        impl_->Anbinden(s, QAbstractSocket::RemoteHostClosedError);
    }
    ~QtTcpLeitung() override {
        impl_->beendet = true;
        impl_->Abbauen();
    }
    QtTcpLeitung(const QtTcpLeitung&) = delete;
    QtTcpLeitung& operator=(const QtTcpLeitung&) = delete;

    void ConnectToHost(const std::string& address, int port, const std::string& localAddress) override {
        impl_->Abbauen();
        impl_->beendet = false;
        auto* s = new QTcpSocket();
        QObject::connect(s, &QTcpSocket::connected, s,
                         [s] { s->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        impl_->Anbinden(s, QAbstractSocket::RemoteHostClosedError);
        if (!localAddress.empty()) s->bind(QHostAddress(QString::fromStdString(localAddress)), 0);
        s->connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
    }
    void SetEvents(LineEvents events) override { impl_->EreignisseSetzen(std::move(events)); }
    bool Send(std::string_view bytes) override { return IsConnected() && impl_->Senden(bytes); }
    bool IsConnected() const override {
        return impl_->sock && impl_->sock->state() == QAbstractSocket::ConnectedState;
    }
    void Close() override { impl_->Schliessen(); }
    std::string PeerAddress() const override {
        if (!impl_->sock) return {};
        QHostAddress a = impl_->sock->peerAddress();
        bool v4 = false;
        const quint32 ip4 = a.toIPv4Address(&v4);
        return v4 ? QHostAddress(ip4).toString().toStdString() : a.toString().toStdString();
    }
    int PeerPort() const override { return impl_->sock ? impl_->sock->peerPort() : 0; }
    int LocalPort() const override { return impl_->sock ? impl_->sock->localPort() : 0; }
    std::int64_t BytesToWrite() const override { return impl_->sock ? impl_->sock->bytesToWrite() : 0; }

  private:
    std::shared_ptr<QtLeitung<QTcpSocket>> impl_;
};

class QtTcpHoerer final : public TcpHoerer {
  public:
    QtTcpHoerer() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                s->setParent(nullptr);
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                auto neu = std::make_unique<QtTcpLeitung>(s);
                if (neu_)
                    neu_(std::move(neu));  // may end this listener: read no member afterwards
                else
                    continue;
                return;
            }
        });
        QObject::connect(&server_, &QTcpServer::acceptError, &server_,
                         [this](QAbstractSocket::SocketError e) {
                             if (fehler_) fehler_(static_cast<int>(e), server_.errorString().toStdString());
                         });
    }
    ~QtTcpHoerer() override {
        QObject::disconnect(&server_, nullptr, nullptr, nullptr);
        server_.close();
    }
    QtTcpHoerer(const QtTcpHoerer&) = delete;
    QtTcpHoerer& operator=(const QtTcpHoerer&) = delete;

    void Melden(std::function<void(std::unique_ptr<TcpLeitung>)> neu,
                std::function<void(int code, const std::string& text)> fehler) override {
        neu_ = std::move(neu);
        fehler_ = std::move(fehler);
    }
    bool Listen(const std::string& address, int port) override {
        server_.close();
        if (port < 0 || port > 65535) {
            text_ = "Port " + std::to_string(port) + " ausserhalb des Bereichs";
            return false;
        }
        QHostAddress adresse;
        if (!adresse.setAddress(QString::fromStdString(address))) {
            text_ = "Adresse " + address + " ungültig";
            return false;
        }
        if (!server_.listen(adresse, static_cast<quint16>(port))) {
            text_ = server_.errorString().toStdString();
            return false;
        }
        text_.clear();
        return true;
    }
    bool IsListening() const override { return server_.isListening(); }
    int Port() const override { return server_.isListening() ? server_.serverPort() : 0; }
    void Close() override { server_.close(); }
    std::string ErrorText() const override { return text_; }

  private:
    QTcpServer server_;
    std::string text_;
    std::function<void(std::unique_ptr<TcpLeitung>)> neu_;
    std::function<void(int, const std::string&)> fehler_;
};

}  // namespace

std::unique_ptr<TcpLeitung> NeueTcpLeitung() {
    return std::make_unique<QtTcpLeitung>();
}

std::unique_ptr<TcpHoerer> NeuerTcpHoerer() {
    return std::make_unique<QtTcpHoerer>();
}

std::vector<std::string> AdapterAdressen() {
    std::vector<std::string> aus;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            aus.push_back(a.toString().toStdString());
    return aus;
}

}  // namespace platform::netzmodul
