#pragma once
// The start-up wiring: every subsystem fills the hooks it owns here, once, before start-up runs.
// The program and the tests of the real wiring build the same object.
#include <memory>

namespace qorvane {

struct AppState;
class GlobalWindows;
class WindowShell;

class SystemWiring {
  public:
    SystemWiring(AppState& state, WindowShell& windows);
    ~SystemWiring();
    SystemWiring(const SystemWiring&) = delete;
    SystemWiring& operator=(const SystemWiring&) = delete;

  private:
    std::unique_ptr<GlobalWindows> globalWindows_;
};

}  // namespace qorvane
