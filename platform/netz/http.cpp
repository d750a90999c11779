// The module's HTTP requests on Qt's network access.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <atomic>

#include "platform/netz/netz.h"

namespace platform::netzmodul {

namespace {

struct QtAbruf {
    // Lives on the thread that made the client; everything Qt runs there.
    QObject kontext;
    QNetworkAccessManager manager;
    QTimer abbruchUhr;
    QPointer<QNetworkReply> antwort;
    HttpRequest anfrage;
    HttpResponse ergebnis;
    std::function<void(const HttpResponse&)> fertig;
    bool kopfGemeldet = false;
    int umleitungen = 0;
    std::atomic<bool> laeuft{false};
    std::atomic<bool> abgebrochen{false};
    // Counts the requests: an abort asked for one never reaches a later one.
    std::atomic<unsigned> nummer{0};

    QtAbruf() {
        abbruchUhr.setSingleShot(true);
        QObject::connect(&abbruchUhr, &QTimer::timeout, &kontext, [this] { abbrechen(); });
    }

    void abbrechen() {
        if (!antwort) return;
        abgebrochen = true;
        antwort->abort();
    }

    // Where a relocation leads, or an empty URL when this reply is the one to report: relocations
    // are followed here, one request each, so that no header of a relocation mixes into the reply.
    QUrl umleitungsZiel() const {
        if (!antwort || umleitungen >= anfrage.maxRedirects) return {};
        const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return {};
        const QByteArray ort = antwort->rawHeader("Location").trimmed();
        if (ort.isEmpty()) return {};
        const QUrl ziel = antwort->url().resolved(QUrl::fromEncoded(ort));
        const QString art = ziel.scheme().toLower();
        if (art != "http" && art != "https") return {};
        // Never from https down to plain http.
        if (antwort->url().scheme().toLower() == "https" && art != "https") return {};
        return ziel;
    }

    void senden(const QUrl& url) {
        QNetworkRequest r(url);
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        r.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(anfrage.userAgent));
        r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        // Unpacked, so that the announced length is that of the file (a download checks its size).
        r.setRawHeader("Accept-Encoding", "identity");
        if (!anfrage.caFile.empty()) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(anfrage.caFile)));
            r.setSslConfiguration(tls);
        }
        if (anfrage.post) {
            r.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromStdString(anfrage.contentType));
            antwort = manager.post(r, QByteArray::fromStdString(anfrage.body));
        } else {
            antwort = manager.get(r);
        }
        QObject::connect(antwort, &QNetworkReply::readyRead, &kontext, [this] { lesen(); });
        QObject::connect(antwort, &QNetworkReply::finished, &kontext, [this] { beendet(); });
    }

    void kopfMelden() {
        if (kopfGemeldet || !antwort) return;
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
        if (!umleitungsZiel().isEmpty()) {
            antwort->readAll();  // a relocation's own page is not the data
            return;
        }
        kopfMelden();
        if (anfrage.maxBytes > 0 && angekuendigt() > anfrage.maxBytes) {
            zuGross();
            return;
        }
        const QByteArray teil = antwort->readAll();
        if (teil.isEmpty()) return;
        ergebnis.received += teil.size();
        if (anfrage.maxBytes > 0 && ergebnis.received > anfrage.maxBytes) {
            zuGross();
            return;
        }
        const std::string_view daten(teil.constData(), static_cast<std::size_t>(teil.size()));
        if (anfrage.sink) {
            if (!anfrage.sink(daten)) {
                abbrechen();
                return;
            }
        } else {
            ergebnis.body.append(daten);
        }
        if (anfrage.onData) anfrage.onData(ergebnis.received, angekuendigt());
    }

    // Nothing more is read: the reply ends here (the abort may end it at once, inside this call).
    void zuGross() {
        ergebnis.tooLarge = true;
        abbrechen();
    }

    void beendet() {
        if (!abgebrochen && antwort && antwort->error() == QNetworkReply::NoError) {
            const QUrl ziel = umleitungsZiel();
            if (!ziel.isEmpty()) {
                const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                antwort->deleteLater();
                antwort = nullptr;
                ++umleitungen;
                // 301, 302 and 303 fetch the new place; 307 and 308 repeat the request as it was.
                if (status != 307 && status != 308) anfrage.post = false;
                senden(ziel);  // the abort timer goes on: it bounds the whole request
                return;
            }
        }
        abbruchUhr.stop();
        lesen();
        QNetworkReply* r = antwort;
        antwort = nullptr;
        ergebnis.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        ergebnis.aborted = abgebrochen;
        // Errors from 200 on are statuses the server answered: the reply is complete all the same.
        const bool netzFehler =
            r->error() != QNetworkReply::NoError && r->error() < QNetworkReply::ContentAccessDenied;
        if (ergebnis.tooLarge) {
            ergebnis.reason = "Antwort grösser als " + std::to_string(anfrage.maxBytes) + " Bytes";
        } else if (abgebrochen) {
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

class QtHttpAbruf final : public HttpAbruf {
  public:
    QtHttpAbruf() : impl_(std::make_shared<QtAbruf>()) {}
    ~QtHttpAbruf() override {
        if (impl_->antwort) {
            impl_->fertig = nullptr;
            impl_->antwort->abort();
        }
    }
    QtHttpAbruf(const QtHttpAbruf&) = delete;
    QtHttpAbruf& operator=(const QtHttpAbruf&) = delete;

    bool Start(HttpRequest request, std::function<void(const HttpResponse&)> done) override {
        QtAbruf& d = *impl_;
        if (d.laeuft) return false;
        d.laeuft = true;
        ++d.nummer;
        d.abgebrochen = false;
        d.kopfGemeldet = false;
        d.anfrage = std::move(request);
        d.ergebnis = {};
        d.fertig = std::move(done);
        d.umleitungen = 0;
        d.senden(QUrl(QString::fromStdString(d.anfrage.url)));
        if (d.anfrage.timeoutMs > 0) d.abbruchUhr.start(d.anfrage.timeoutMs);
        return true;
    }
    void Abort() override {
        // Nothing runs: nothing to end (the abort must not wait for the next request).
        if (!impl_->laeuft) return;
        std::weak_ptr<QtAbruf> schwach = impl_;
        const unsigned nummer = impl_->nummer;
        QMetaObject::invokeMethod(
            &impl_->kontext,
            [schwach, nummer] {
                if (auto d = schwach.lock(); d && d->nummer == nummer) d->abbrechen();
            },
            Qt::QueuedConnection);
    }
    bool Busy() const override { return impl_->laeuft; }

  private:
    std::shared_ptr<QtAbruf> impl_;
};

}  // namespace

std::unique_ptr<HttpAbruf> NeuerHttpAbruf() {
    return std::make_unique<QtHttpAbruf>();
}

}  // namespace platform::netzmodul
