#pragma once
// Downloads from the service's web server: a file is kept only when the server answered with
// status 200 and announced a length that the received bytes match; anything else leaves the
// previous copy in place.

#include <string>

#include "platform/http.h"

namespace kvonline::shell {

// The download's time-out for one file (ms).
constexpr int kDownloadZeit = 20000;
// The longest file taken from the web server: pages, pictures and lists stay far below it.
constexpr long long kDownloadHoechstens = 16LL * 1024 * 1024;

// Fetches `adresse` into `ziel` (the folder must exist) with `client`; false with the reason in
// `fehler`, also when the client is busy or the download was aborted.
bool HttpDateiLaden(platform::HttpClient& client, const std::string& adresse, const std::string& ziel,
                    std::string& fehler);

}  // namespace kvonline::shell
