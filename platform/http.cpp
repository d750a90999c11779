#include "platform/http.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::string klein(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string HttpResponse::header(const std::string& name) const {
    const std::string gesucht = klein(name);
    for (const auto& [n, v] : headers)
        if (klein(n) == gesucht) return v;
    return {};
}

struct HttpClient::Impl {
    // Lives on the thread that made the client; everything Qt runs there.
    QObject kontext;
    QNetworkAccessManager manager;
    QTimer abbruchUhr;
    QPointer<QNetworkReply> antwort;
    HttpRequest anfrage;
    HttpResponse ergebnis;
    std::function<void(const HttpResponse&)> fertig;
    bool kopfGemeldet = false;
    std::atomic<bool> laeuft{false};
    std::atomic<bool> abgebrochen{false};

    Impl() {
        abbruchUhr.setSingleShot(true);
        QObject::connect(&abbruchUhr, &QTimer::timeout, &kontext, [this] { abbrechen(); });
    }

    void abbrechen() {
        if (!antwort) return;
        abgebrochen = true;
        antwort->abort();
    }

    void kopfMelden() {
        if (kopfGemeldet || !antwort) return;
        const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) return;  // a relocation being followed
        kopfGemeldet = true;
        for (const auto& [n, v] : antwort->rawHeaderPairs()) {
            ergebnis.headers.emplace_back(n.toStdString(), v.trimmed().toStdString());
            if (anfrage.onHeader) anfrage.onHeader(n.toStdString(), v.trimmed().toStdString());
        }
    }

    long long angekuendigt() const {
        bool ok = false;
        const long long n =
            QByteArray::fromStdString(ergebnis.header("Content-Length")).trimmed().toLongLong(&ok);
        return ok ? n : -1;
    }

    void lesen() {
        if (!antwort || !antwort->isOpen()) return;
        kopfMelden();
        const QByteArray teil = antwort->readAll();
        ergebnis.body.append(teil.constData(), static_cast<std::size_t>(teil.size()));
        if (anfrage.onData && !teil.isEmpty())
            anfrage.onData(static_cast<long long>(ergebnis.body.size()), angekuendigt());
    }

    void beendet() {
        abbruchUhr.stop();
        lesen();
        QNetworkReply* r = antwort;
        antwort = nullptr;
        ergebnis.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        ergebnis.aborted = abgebrochen;
        // Errors from 200 on are statuses the server answered: the reply is complete all the same.
        const bool netzFehler =
            r->error() != QNetworkReply::NoError && r->error() < QNetworkReply::ContentAccessDenied;
        if (abgebrochen) {
            ergebnis.reason = "Abbruch durch Zeitüberschreitung";
        } else if (netzFehler) {
            ergebnis.reason = r->errorString().toStdString();
        } else {
            ergebnis.completed = true;
            ergebnis.reason =
                r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
        }
        r->deleteLater();
        auto f = std::move(fertig);
        HttpResponse fertigesErgebnis = std::move(ergebnis);
        laeuft = false;
        if (f) f(fertigesErgebnis);
    }
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {}

HttpClient::~HttpClient() {
    if (impl_->antwort) {
        impl_->fertig = nullptr;
        impl_->antwort->abort();
    }
}

bool HttpClient::start(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    Impl& d = *impl_;
    if (d.laeuft) return false;
    d.laeuft = true;
    d.abgebrochen = false;
    d.kopfGemeldet = false;
    d.anfrage = std::move(request);
    d.ergebnis = {};
    d.fertig = std::move(done);
    QNetworkRequest anfrage(QUrl(QString::fromStdString(d.anfrage.url)));
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         d.anfrage.maxRedirects > 0 ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                    : QNetworkRequest::ManualRedirectPolicy);
    anfrage.setMaximumRedirectsAllowed(d.anfrage.maxRedirects);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(d.anfrage.userAgent));
    anfrage.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Unpacked, so that the announced length is that of the file (a download checks its size).
    anfrage.setRawHeader("Accept-Encoding", "identity");
    if (d.anfrage.post) {
        anfrage.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromStdString(d.anfrage.contentType));
        d.antwort = d.manager.post(anfrage, QByteArray::fromStdString(d.anfrage.body));
    } else {
        d.antwort = d.manager.get(anfrage);
    }
    QObject::connect(d.antwort, &QNetworkReply::readyRead, &d.kontext, [&d] { d.lesen(); });
    QObject::connect(d.antwort, &QNetworkReply::finished, &d.kontext, [&d] { d.beendet(); });
    if (d.anfrage.timeoutMs > 0) d.abbruchUhr.start(d.anfrage.timeoutMs);
    return true;
}

HttpResponse HttpClient::run(HttpRequest request) {
    HttpResponse ergebnis;
    QEventLoop schleife;
    bool fertig = false;
    const bool gestartet = start(std::move(request), [&](const HttpResponse& r) {
        ergebnis = r;
        fertig = true;
        schleife.quit();
    });
    if (!gestartet) {
        ergebnis.reason = "HTTP-Client ist beschäftigt";
        return ergebnis;
    }
    if (!fertig) schleife.exec();
    return ergebnis;
}

void HttpClient::abort() {
    std::weak_ptr<Impl> schwach = impl_;
    QMetaObject::invokeMethod(
        &impl_->kontext,
        [schwach] {
            if (auto d = schwach.lock()) d->abbrechen();
        },
        Qt::QueuedConnection);
}

bool HttpClient::busy() const {
    return impl_->laeuft;
}

}  // namespace platform
