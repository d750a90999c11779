// Window messages on one GUI thread: handles, a queue that any thread may post to, and synchronous sends.
// A handle is a plain number (it goes into files and command lines); it carries the owning process id so
// that another program of the same user can find the window again through its local socket.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

using HWND = std::int64_t;  // 0 = no window
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;

constexpr std::uint32_t WM_APP = 0x8000;

using WindowProc = std::function<LRESULT(std::uint32_t msg, WPARAM wParam, LPARAM lParam)>;

// The thread that runs the handlers. Set by the first RegisterWindow unless set before.
void SetGuiThread();
bool IsGuiThread();

HWND RegisterWindow(WindowProc proc);
// Removes the window; messages still queued for it are dropped. Also ends its exposure to other programs.
void UnregisterWindow(HWND hwnd);
// True for a window of this process that is registered.
bool IsWindow(HWND hwnd);

// Queues the message for the GUI thread; false when the window is unknown. Safe from any thread.
bool PostMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
// Runs the handler on the GUI thread and returns its result. From another thread it waits for the GUI
// thread; timeoutMs < 0 waits without limit, else 0 is returned when the GUI thread did not answer in time.
LRESULT SendMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam, int timeoutMs = -1);

// Runs the messages queued so far on the calling (GUI) thread, in the order posted; returns their number.
// With a Qt application the event loop calls this by itself; tests call it by hand.
int ProcessMessages();
std::size_t PendingMessages();

// The user's own folder for sockets and locks: $XDG_RUNTIME_DIR/duzo (else /tmp/duzo-<uid>), mode 0700,
// created when missing. Empty when no safe folder can be had (wrong owner, a link, wrong mode).
std::string RuntimeDir();

// Makes a window reachable by other processes of the same user through a local socket named after its
// handle. Only messages that `accept` lets through are sent on to the window; the others are answered 0.
bool ExposeWindow(HWND hwnd, std::function<bool(std::uint32_t, WPARAM, LPARAM)> accept);
void UnexposeWindow(HWND hwnd);

enum class RemoteResult { Sent, NoWindow, Refused, Failed };
// Sends a message to a window of another process of the same user. The whole call (connect, send, wait for
// the answer) takes at most timeoutMs. `result` gets the handler's result when Sent.
RemoteResult SendRemoteMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam, int timeoutMs,
                               LRESULT* result = nullptr);
// True when a process still listens for that handle.
bool RemoteWindowExists(HWND hwnd, int timeoutMs = 300);
// For tests: how long an exposed window waits for a connection's request (500 ms) and for the
// window's answer (700 ms), for the connections it takes from now on; 0 gives back the program's.
void setRemoteWaitsForTests(int connectionMs, int answerMs);

}  // namespace platform
