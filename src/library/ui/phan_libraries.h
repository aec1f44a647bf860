#pragma once
// The pattern library window `PhanArp` and the drum sound library window `PhanDrm`: flat library
// windows whose Send and third button are their library's.
#include "library/ui/flat_library_window.h"

namespace qorvane {

class PhanArp : public FlatLibraryBase {
    Q_OBJECT
  public:
    explicit PhanArp(AppState& state, QWidget* parent = nullptr);

  protected:
    void SendEntry(const Bytes& entry) override;
    void ThirdButton() override;
};

class PhanDrm : public FlatLibraryBase {
    Q_OBJECT
  public:
    explicit PhanDrm(AppState& state, QWidget* parent = nullptr);

  protected:
    void SendEntry(const Bytes& entry) override;
    void ThirdButton() override;
};

}  // namespace qorvane
