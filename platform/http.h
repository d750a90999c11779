// An HTTP client for GET and form POST: relocations followed, an abort timer, the headers and the
// data reported as they arrive, completion on the event loop of the thread that made the client.
// A client belongs to one thread; a worker thread makes its own. http and https alike.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;
    bool post = false;
    std::string body;  // sent as it is (the caller encodes the form)
    std::string contentType = "application/x-www-form-urlencoded";
    std::string userAgent = "Mozilla/4.0 (compatible; ICS)";
    int timeoutMs = 10000;  // the abort timer, for the whole request however slowly it comes; 0 = none
    int maxRedirects = 5;
    // A PEM file of further certificate authorities that https trusts besides the system's (a
    // setting; the tests' stand-in signs its own certificate). Verification is never switched off.
    std::string caFile;
    // One call per header line as the headers arrive (name as sent, value trimmed).
    std::function<void(const std::string& name, const std::string& value)> onHeader;
    // Bytes received so far and the whole size announced (-1 when none was).
    std::function<void(long long received, long long total)> onData;
    // Where the data go as they arrive instead of into `body`; false ends the request.
    std::function<bool(std::string_view data)> sink;
    // The longest reply taken, in bytes (0 = any): a longer announced length, or more data than
    // that, end the request with `tooLarge`.
    long long maxBytes = 0;
};

struct HttpResponse {
    bool completed = false;  // a reply came to its end (any status)
    bool aborted = false;    // the abort timer or Abort() ended it
    bool tooLarge = false;   // ended for being longer than `maxBytes`
    long long received = 0;  // the data's bytes, also those given to a sink
    int status = 0;          // HTTP status, 0 without a reply
    std::string reason;      // the status's reason phrase, or what went wrong
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The value of a header, names compared without case; empty when missing.
    std::string header(const std::string& name) const {
        const auto gleich = [](const std::string& a, const std::string& b) {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       const auto klein = [](char c) {
                           return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                       };
                       return klein(x) == klein(y);
                   });
        };
        for (const auto& [n, v] : headers)
            if (gleich(n, name)) return v;
        return {};
    }
};

class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; `done` runs on this client's thread once it ended. One request at a time:
    // false while one is running.
    bool start(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Runs the request to its end; the thread's events (and so its window messages) go on meanwhile.
    HttpResponse run(HttpRequest request);
    // Ends the running request; safe from any thread.
    void abort();
    bool busy() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
