// A web server on 127.0.0.1 (a port the system picks) that plays the service's side for the tests:
// it records each request and answers per path as the test scripts it: a text, a refusal, a reply
// that never comes, a connection dropped after the header, a body shorter than announced, a body
// without a length, a relocation.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class TServerArt { Text, Haengen, Abbrechen, ZuKurz, OhneLaenge, Umleiten, Troepfeln };

struct TServerAntwort {
    TServerArt Art = TServerArt::Text;
    int Status = 200;
    std::string Text;  // the body; for Umleiten the target path
    std::vector<std::pair<std::string, std::string>> Kopf;
};

inline TServerAntwort Antwort(TServerArt art, std::string text = {}, int status = 200,
                              std::vector<std::pair<std::string, std::string>> kopf = {}) {
    TServerAntwort a;
    a.Art = art;
    a.Status = status;
    a.Text = std::move(text);
    a.Kopf = std::move(kopf);
    return a;
}

// One request as it arrived; Text keeps the raw body even when Felder is filled from it.
struct TServerAnfrage {
    std::string Methode, Pfad, Text;
    std::map<std::string, std::string> Felder;  // the form's fields, decoded
};

// The test's thread scripts answers and reads requests while the server's threads answer, so what
// both sides change is guarded by FSperre.
class TTestWebServer {
  public:
    TTestWebServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Beantworten(req, res); };
        FServer.Get(".*", handler);
        // Read by hand: the library's own form reading refuses bodies over 8 KB (a screenshot).
        FServer.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& leser) {
            // The request is const and arrives without its body, so a copy collects the pieces as
            // the reader delivers them.
            httplib::Request mitText = req;
            leser([&mitText](const char* daten, std::size_t n) {
                mitText.body.append(daten, n);
                return true;
            });
            Beantworten(mitText, res);
        });
        // Binding comes before the thread starts, so FPort is settled once the constructor returns
        // and Adresse can be used at once.
        FPort = FServer.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer.listen_after_bind(); });
    }
    // The order matters: FEnde first releases handlers that hang or trickle, then the loop is
    // stopped and joined. Without the release, the join would wait for a handler that never
    // returns.
    ~TTestWebServer() {
        {
            // Set under the lock, so a handler that has just checked FEnde but not yet gone to
            // sleep cannot miss the wake-up.
            std::lock_guard l(FSperre);
            FEnde = true;
        }
        FWarten.notify_all();
        // A stop before the loop ran would be lost, and the loop would never end.
        while (!FServer.is_running()) std::this_thread::yield();
        FServer.stop();
        FThread.join();
    }

    std::string Adresse() const { return "http://127.0.0.1:" + std::to_string(FPort); }
    // Replaces an earlier answer for the same path; an answer stays in force for every later
    // request until it is replaced.
    void Setzen(const std::string& pfad, TServerAntwort antwort) {
        std::lock_guard l(FSperre);
        FAntworten[pfad] = std::move(antwort);
    }
    void Setzen(const std::string& pfad, const std::string& text) {
        Setzen(pfad, Antwort(TServerArt::Text, text));
    }
    // Returns a copy made under the lock, so the test can go through it while further requests
    // come in.
    std::vector<TServerAnfrage> Anfragen() const {
        std::lock_guard l(FSperre);
        return FAnfragen;
    }
    std::vector<TServerAnfrage> Anfragen(const std::string& pfad) const {
        std::vector<TServerAnfrage> auswahl;
        for (const auto& a : Anfragen())
            if (a.Pfad == pfad) auswahl.push_back(a);
        return auswahl;
    }

  private:
    void Beantworten(const httplib::Request& req, httplib::Response& res) {
        // Stands for a path the test has not scripted.
        TServerAntwort antwort = Antwort(TServerArt::Text, "not found", 404);
        {
            // Recording and lookup share one lock, which ends before the answer is built: Haengen
            // and Troepfeln take FSperre again, and a std::mutex must not be locked twice by one
            // thread. As the request is recorded first, a test that has its answer also finds the
            // request.
            std::lock_guard l(FSperre);
            TServerAnfrage a{req.method, req.path, req.body, {}};
            if (req.method == "POST") {
                httplib::Params felder;
                httplib::detail::parse_query_text(req.body, felder);
                // A field sent more than once keeps only its last value here.
                for (const auto& [k, v] : felder) a.Felder[k] = v;
            }
            FAnfragen.push_back(std::move(a));
            if (auto it = FAntworten.find(req.path); it != FAntworten.end()) antwort = it->second;
        }
        res.status = antwort.Status;
        for (const auto& [k, v] : antwort.Kopf) res.set_header(k, v);
        switch (antwort.Art) {
            case TServerArt::Text:
                res.set_content(antwort.Text, "text/plain");
                break;
            // Waiting gives up the lock, so other requests are still answered while this one hangs
            // until the destructor sets FEnde.
            case TServerArt::Haengen: {
                std::unique_lock l(FSperre);
                FWarten.wait(l, [this] { return FEnde; });
                break;
            }
            case TServerArt::Abbrechen:
                // Announces 1000 bytes, but the provider gives up on its first call, so none of
                // them is sent.
                res.set_content_provider(1000, "application/octet-stream",
                                         [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                break;
            case TServerArt::ZuKurz: {
                const std::string text = antwort.Text;
                // With the text "hello", 105 bytes are announced and 5 sent; the next call comes
                // with offset 5 and returns false, which ends the reply early.
                res.set_content_provider(text.size() + 100, "application/octet-stream",
                                         [text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset >= text.size()) return false;
                                             sink.write(text.data() + offset, text.size() - offset);
                                             return true;
                                         });
                break;
            }
            case TServerArt::OhneLaenge: {
                const std::string text = antwort.Text;
                // Sent in chunks, so no length is announced; done() marks the regular end of the
                // body.
                res.set_chunked_content_provider("application/octet-stream",
                                                 [text](std::size_t, httplib::DataSink& sink) {
                                                     sink.write(text.data(), text.size());
                                                     sink.done();
                                                     return true;
                                                 });
                break;
            }
            case TServerArt::Umleiten:
                // The redirect sets its own status, so the scripted one does not count here. A
                // Text of "/b" leads to path /b on this same server.
                res.set_redirect(Adresse() + antwort.Text);
                break;
            case TServerArt::Troepfeln: {
                // One byte every 20 ms until the test ends.
                const std::string text = antwort.Text;
                // The length is announced truthfully, and offset moves on by one per call: 50
                // bytes take at least a second. If FEnde comes first, the body breaks off.
                res.set_content_provider(
                    text.size(), "application/octet-stream",
                    [this, text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        std::unique_lock l(FSperre);
                        if (FWarten.wait_for(l, std::chrono::milliseconds(20), [this] { return FEnde; }))
                            return false;
                        // Released before writing, so a slow receiver does not hold up other
                        // handlers or the destructor.
                        l.unlock();
                        sink.write(text.data() + offset, 1);
                        return true;
                    });
                break;
            }
        }
    }

    httplib::Server FServer;
    int FPort = 0;
    std::thread FThread;
    // Guards FEnde, FAntworten and FAnfragen; mutable because the const Anfragen locks it too.
    mutable std::mutex FSperre;
    std::condition_variable FWarten;
    bool FEnde = false;
    std::map<std::string, TServerAntwort> FAntworten;
    std::vector<TServerAnfrage> FAnfragen;
};
