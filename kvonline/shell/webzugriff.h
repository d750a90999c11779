#pragma once
// Downloads from the service's web server: a file is kept only when the server answered with
// status 200 and announced a length that the received bytes match; anything else leaves the
// previous copy in place. A file whose server date (Last-Modified) is the local copy's (within
// 10 s) is not fetched again: the download ends after the headers and counts as done. A fetched
// file takes the server's date.

#include <functional>
#include <string>

#include "platform/http.h"

namespace kvonline::shell {

// The download's time-out for one file (ms).
constexpr int kDownloadZeit = 20000;
// The longest file taken from the web server: pages, pictures and lists stay far below it.
constexpr long long kDownloadHoechstens = 16LL * 1024 * 1024;

// What a download does besides fetching: the certificate authorities https trusts beside the
// system's (a setting), the origin line of a fetched file (tempFiles/<name>DN), the trace log.
struct THttpLadeArt {
    std::string CaDatei;
    std::function<void(const std::string& datei)> Herkunft;
    std::function<void(const std::string& text)> Protokoll;
};

// Fetches `adresse` into `ziel` (the folder must exist) with `client`; false when it failed. The
// reason goes to `fehler` when the transfer itself failed (no connection, an abort, a status of 400
// or more); a wrong size or status leaves it empty and goes to the log.
bool HttpDateiLaden(platform::HttpClient& client, const std::string& adresse, const std::string& ziel,
                    std::string& fehler, const THttpLadeArt& art = {});

}  // namespace kvonline::shell
