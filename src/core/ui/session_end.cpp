/*
 * Turns termination signals into a callback from the Qt event loop: they are blocked, read from a
 * descriptor and announced by a socket notifier. `BlockTerminationSignals` must come first, since
 * a signal that is not blocked takes its usual action instead of waiting for the descriptor.
 */
#include "core/ui/session_end.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace qorvane {

namespace {

sigset_t TerminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void SessionEnd::BlockTerminationSignals() {
    sigset_t set = TerminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SessionEnd::SessionEnd(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), onEnd_(std::move(onEnd)) {
    sigset_t set = TerminationSignals();
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::Read);
}

SessionEnd::~SessionEnd() {
    if (fd_ >= 0) ::close(fd_);
}

// The descriptor is non-blocking, so the loop ends once it is drained, and several pending signals
// give a single call.
void SessionEnd::Read() {
    signalfd_siginfo info;
    bool received = false;
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) received = true;
    if (received && onEnd_) onEnd_();
}

}  // namespace qorvane
