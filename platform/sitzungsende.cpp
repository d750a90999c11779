/*
 * Turns signals into events of the GUI loop by way of a socket pair. The pair is global because a
 * signal handler gets no object, so only one TSitzungsEnde may exist at a time.
 */
#include "platform/sitzungsende.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

#include "platform/messagebox.h"

namespace platform {

namespace {

int gSignalPaar[2] = {-1, -1};

void SignalEmpfangen(int) {
    const char c = 1;
    [[maybe_unused]] auto n = write(gSignalPaar[0], &c, 1);
}

}  // namespace

TSitzungsEnde::TSitzungsEnde(std::function<void()> beenden) : beenden_(std::move(beenden)) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPaar) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = SignalEmpfangen;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Installed only once the pair exists, since the handler writes to it; a signal that comes
    // before the notifier is ready waits as a byte in the socket.
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
    notifier_ = std::make_unique<QSocketNotifier>(gSignalPaar[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char c;
        [[maybe_unused]] auto n = read(gSignalPaar[1], &c, 1);
        angekommen_ = true;
        // A box waits for a click that will not come; nothing after it may wait either.
        endModalBoxes();
        if (beenden_) beenden_();
    });
}

TSitzungsEnde::~TSitzungsEnde() {
    if (!notifier_) return;
    notifier_.reset();
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    // The handlers go before the descriptors are closed; otherwise a signal could write to a
    // closed or reused number.
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
    close(gSignalPaar[0]);
    close(gSignalPaar[1]);
    gSignalPaar[0] = gSignalPaar[1] = -1;
}

}  // namespace platform
