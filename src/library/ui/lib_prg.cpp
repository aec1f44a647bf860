#include "library/ui/lib_prg.h"

#include "core/ui/widgets/bank_grid.h"

namespace qorvane {

namespace {

const LibraryWindowKind ProgramWindow{
    LibraryKind::Program,
    "Lib_PRG",
    13,
    9,
    10,
    "Programs",
    "programs",
    "Add Current Program",
    "Import Programs",
    "Load Programs &From",
    "Checking this allows you to sort Programs automaticaly by category when copied from the bank",
    "Show Program Banks",
    BankGrid::ProgramCellMimeType,
    false,
};

}  // namespace

Lib_PRG::Lib_PRG(AppState& state, QWidget* parent)
    : CategoryLibraryWindow(state, ProgramWindow,
                            {QStringLiteral("No."), QString(), QStringLiteral("Cat"),
                             QStringLiteral("Send")},
                            parent) {
    Start();
}

void Lib_PRG::SortItOut(const std::vector<Bytes>& records) {
    AddItemsToLibrary(state_, Kind(), records);
}

}  // namespace qorvane
