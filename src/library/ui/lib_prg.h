#pragma once
// `Lib_PRG`, the program library window: the library window of the kind `LibraryKind::Program`,
// showing `AppState::library.program`.
#include "library/ui/category_library_window.h"

namespace qorvane {

class Lib_PRG : public CategoryLibraryWindow {
    Q_OBJECT
  public:
    explicit Lib_PRG(AppState& state, QWidget* parent = nullptr);

    // Public operations under the program library's names.
    void SortItOut(const std::vector<Bytes>& records);
    void WriteSelectionPrg() { WriteSelection(); }
};

}  // namespace qorvane
