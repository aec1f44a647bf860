#pragma once
// `RefreshInProgress` is held by a guard, not set and cleared by hand: the guard restores the
// value it found, so an applier nested in the dispatcher (or the dispatcher re-entered through a
// loopback send) never clears the flag while an outer run still relies on it.
namespace qorvane {

struct CoreState;

class RefreshGuard {
  public:
    explicit RefreshGuard(CoreState& state);
    ~RefreshGuard() { flag_ = saved_; }
    RefreshGuard(const RefreshGuard&) = delete;
    RefreshGuard& operator=(const RefreshGuard&) = delete;

  private:
    bool& flag_;
    bool saved_;
};

}  // namespace qorvane
