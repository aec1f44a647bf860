#pragma once
// The operating system ends programs by sending them a termination signal (at shutdown, or on
// a user's "kill"). It arrives here as an ordinary event on the window thread, so that the
// system leaves through its exit and keeps the settings and the banks.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace qorvane {

class SessionEnd : public QObject {
    Q_OBJECT
  public:
    // Must run before any thread is started (first thing in main): the termination signals are
    // blocked in every thread and read from a descriptor instead.
    static void BlockTerminationSignals();

    explicit SessionEnd(std::function<void()> onEnd, QObject* parent = nullptr);
    ~SessionEnd() override;

  private:
    void Read();

    std::function<void()> onEnd_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace qorvane
