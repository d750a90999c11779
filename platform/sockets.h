// Stream sockets on the GUI loop: a TCP client, a TCP listener, and the per-user local socket that
// stands in for window messages between the main windows of two programs of one user. Every event
// (connected, bytes arrived, closed, error, new client) runs on the thread that made the object.
//
// Link logic sits on the byte interface `Line` only, so a test drives it with bytes of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace platform {

// What a line reports. Unset callbacks are skipped.
struct LineEvents {
    std::function<void()> connected;
    // The bytes that arrived, as they came (any split of the stream).
    std::function<void(const std::string& bytes)> data;
    // The other side ended the connection, or it broke. Not raised by the owner's own Close().
    std::function<void()> closed;
    // A socket error: the socket layer's number and its text. A connection that breaks also
    // raises `closed`; a connect that fails raises only this.
    std::function<void(int code, const std::string& text)> error;
};

// Bytes in, bytes out, connected, closed.
class Line {
  public:
    virtual ~Line() = default;
    // Replaces the callbacks; bytes that arrived before any `data` callback was set are kept and
    // delivered by this call's return to the loop.
    virtual void SetEvents(LineEvents events) = 0;
    // Queues the bytes for sending; false when the line is not connected.
    virtual bool Send(std::string_view bytes) = 0;
    virtual bool IsConnected() const = 0;
    // Ends the connection; nothing more is reported afterwards.
    virtual void Close() = 0;
    // The other side: its address ("127.0.0.1", or the socket's path) and port (0 on a local socket).
    virtual std::string PeerAddress() const = 0;
    virtual int PeerPort() const = 0;
};

// The IPv4 addresses of the machine's network adapters (loopback left out), in dotted form.
std::vector<std::string> localAddresses();
// For tests: the list `localAddresses` gives from now on (nullptr: the machine's own again). A
// table set up among programs of one test stays on loopback with an empty list.
void setLocalAddressesForTests(std::function<std::vector<std::string>()> adressen);

// Why TCP cannot be used (the network module is missing or of another build), in German and
// naming the module; empty when it can.
std::string networkUnavailable();

class TcpSocket final : public Line {
  public:
    TcpSocket();
    ~TcpSocket() override;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Starts connecting (closing a connection first); the result comes as `connected` or `error`.
    // An empty local address binds none.
    void ConnectToHost(const std::string& address, int port, const std::string& localAddress = {});

    void SetEvents(LineEvents events) override;
    bool Send(std::string_view bytes) override;
    bool IsConnected() const override;
    void Close() override;
    std::string PeerAddress() const override;
    int PeerPort() const override;
    int LocalPort() const;
    // Bytes queued for sending that have not gone out yet.
    std::int64_t BytesToWrite() const;

    struct Impl;

  private:
    friend class TcpListener;
    std::shared_ptr<Impl> impl_;
};

class TcpListener {
  public:
    TcpListener();
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on the address ("127.0.0.1") and port; port 0 lets the system pick one. False when
    // the port is taken or the address is not ours: the caller tries the next port.
    bool Listen(const std::string& address, int port);
    bool IsListening() const;
    int Port() const;  // the port listened on, 0 when not listening
    void Close();
    // The text of the last failure to listen.
    std::string ErrorText() const;

    // A client connected; the callback takes the connection (dropping it closes it).
    std::function<void(std::unique_ptr<TcpSocket>)> onNewClient;
    std::function<void(int code, const std::string& text)> onError;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// A connection on the user's local socket. The peer's process and user are read from the socket
// (the system vouches for them, the peer cannot forge them).
class LocalSocket final : public Line {
  public:
    LocalSocket();
    ~LocalSocket() override;
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    // Connects to the local server named after the window. The result comes as `connected` or
    // `error`; a server of another user is refused (error) before any byte goes out.
    void ConnectToWindow(HWND hwnd);

    void SetEvents(LineEvents events) override;
    bool Send(std::string_view bytes) override;
    bool IsConnected() const override;
    void Close() override;
    std::string PeerAddress() const override;
    int PeerPort() const override;
    // The peer's process id, -1 when not known.
    std::int64_t PeerProcessId() const;

    struct Impl;

  private:
    friend class LocalServer;
    std::shared_ptr<Impl> impl_;
};

// Listens on the local socket named after a window of ours, in the user's runtime folder
// (mode 0700, the socket 0600). A client of another user is closed at once, before the owner
// hears of it.
class LocalServer {
  public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool Listen(HWND hwnd);
    bool IsListening() const;
    void Close();
    // The socket's path (empty when not listening).
    std::string Path() const;

    std::function<void(std::unique_ptr<LocalSocket>)> onNewClient;

    // The path of the window's local socket; empty without a usable runtime folder.
    static std::string PathFor(HWND hwnd);
    // The windows of that process that listen on a local socket.
    static std::vector<HWND> WindowsOfProcess(std::int64_t pid);

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
