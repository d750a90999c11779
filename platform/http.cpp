/*
 * Runs HTTP requests through an object supplied by the network module, or through a substitute
 * when its table cannot be had. start reports through a callback, while run wraps start in an
 * event loop of its own and waits for that callback.
 */
#include "platform/http.h"

#include <QEventLoop>
#include <QObject>

#include <atomic>

#include "platform/netzmodul.h"

namespace platform {

namespace {

// Without the network module every request fails at once, reported on the loop like any other.
class OhneNetzAbruf final : public netzmodul::HttpAbruf {
  public:
    bool Start(HttpRequest, std::function<void(const HttpResponse&)> done) override {
        if (laeuft_) return false;
        laeuft_ = true;
        // Queued, so the report arrives after Start has returned.
        QMetaObject::invokeMethod(
            &kontext_,
            [this, done = std::move(done)] {
                // Cleared before done is called, so that done may start the next request.
                laeuft_ = false;
                HttpResponse r;
                r.reason = netzmodul::LadeFehler();
                if (done) done(r);
            },
            Qt::QueuedConnection);
        return true;
    }
    // Nothing is under way to stop, so a queued report still arrives.
    void Abort() override {}
    bool Busy() const override { return laeuft_; }

  private:
    QObject kontext_;  // gone with the client, and with it the report not yet run
    std::atomic<bool> laeuft_{false};
};

}  // namespace

struct HttpClient::Impl {
    std::unique_ptr<netzmodul::HttpAbruf> abruf;
};

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {
    const netzmodul::Tabelle* t = netzmodul::TabelleLaden();
    impl_->abruf = t ? t->neuerHttpAbruf() : std::make_unique<OhneNetzAbruf>();
}

HttpClient::~HttpClient() = default;

bool HttpClient::start(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    return impl_->abruf->Start(std::move(request), std::move(done));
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
    // If the callback has already run inside start, its quit() came before the loop and had no
    // effect; exec would then wait for an end that has passed.
    if (!fertig) schleife.exec();
    return ergebnis;
}

void HttpClient::abort() {
    impl_->abruf->Abort();
}

bool HttpClient::busy() const {
    return impl_->abruf->Busy();
}

}  // namespace platform
