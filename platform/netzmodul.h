// The network module: TCP, HTTP and the time server's question live in a library of their own
// (with Qt's network library and what it pulls in: Kerberos, the proxy library, brotli), loaded on
// first use, so that a program that never goes on the network does not load them at its start.
// The platform library reaches it through one table of factories; nothing else links it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/sockets.h"

namespace platform::netzmodul {

// A TCP connection of the module.
class TcpLeitung : public Line {
  public:
    virtual void ConnectToHost(const std::string& address, int port, const std::string& localAddress) = 0;
    virtual int LocalPort() const = 0;
    virtual std::int64_t BytesToWrite() const = 0;
};

// A TCP listener of the module. The callbacks may end the listener.
class TcpHoerer {
  public:
    virtual ~TcpHoerer() = default;
    virtual void Melden(std::function<void(std::unique_ptr<TcpLeitung>)> neu,
                        std::function<void(int code, const std::string& text)> fehler) = 0;
    virtual bool Listen(const std::string& address, int port) = 0;
    virtual bool IsListening() const = 0;
    virtual int Port() const = 0;
    virtual void Close() = 0;
    virtual std::string ErrorText() const = 0;
};

// One HTTP request at a time, as `HttpClient` promises; `Abort` is safe from any thread. Dropped
// while a request runs, it ends the request without reporting it.
class HttpAbruf {
  public:
    virtual ~HttpAbruf() = default;
    virtual bool Start(HttpRequest request, std::function<void(const HttpResponse&)> done) = 0;
    virtual void Abort() = 0;
    virtual bool Busy() const = 0;
};

// Raised whenever the table or one of the types above changes; the module must match it.
inline constexpr int kSchnittstelle = 2;

struct Tabelle {
    int schnittstelle;
    // The build's stamp (version, build type, sanitizers): a module of another build is refused.
    const char* stempel;
    std::unique_ptr<TcpLeitung> (*neueTcpLeitung)();
    std::unique_ptr<TcpHoerer> (*neuerTcpHoerer)();
    std::unique_ptr<HttpAbruf> (*neuerHttpAbruf)();
    std::vector<std::string> (*lokaleAdressen)();
    // The server's time in milliseconds since 1970 (UTC).
    std::optional<std::int64_t> (*sntpUnixMs)(const std::string& server, int timeoutMs);
};

// The file's name and the entry point the module exports.
inline constexpr const char* kDateiName = "libduzo_netz.so";
inline constexpr const char* kEinstieg = "duzo_netzmodul_tabelle";

// The table, loaded on the first call (thread-safe); nullptr when the module is missing or foreign,
// and `LadeFehler()` says why (once written to the error output).
const Tabelle* TabelleLaden();
std::string LadeFehler();

// Loads the module from the first of these folders that holds one we trust. Only absolute folders
// count; a file is trusted when it is a regular file of ours or root's that no other user may write.
const Tabelle* AusOrdnernLaden(const std::vector<std::string>& ordner, std::string& fehler);

// The folders `TabelleLaden` looks in: the program's own, then the build's folder for a program of the
// build tree, or the install folder for an installed one.
std::vector<std::string> Suchordner();

// For tests: from now on `TabelleLaden` behaves as without a module (true) or as usual (false).
void FehlenVortaeuschen(bool an);

}  // namespace platform::netzmodul
