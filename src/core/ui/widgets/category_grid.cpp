/*
 * Lists the items of one category in a caller's table. Both public functions share FillGrid and
 * differ only in the engine query they hand it.
 */
#include "core/ui/widgets/category_grid.h"

#include <QTableWidget>

#include "core/core_state.h"
#include "core/global/category_lists.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

void Fill(QTableWidget* grid, const std::vector<CategoryListRow>& rows) {
    grid->setColumnCount(4);
    // Refilling needs no clearing: surplus rows are dropped here, and setItem deletes the item it
    // replaces.
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CategoryListRow& row = rows[static_cast<size_t>(r)];
        grid->setItem(r, 1, new QTableWidgetItem(NameText(row.name)));
        grid->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.position)));
        grid->setItem(r, 2, new QTableWidgetItem(NameText(row.categoryName)));
        grid->setItem(r, 3, new QTableWidgetItem(QString::number(row.bank)));
    }
}

// The query comes as a callable, so that it runs under the busy pointer, and not at all without a
// grid.
template <typename Rows>
void FillGrid(CoreState& state, QTableWidget* grid, Rows rows) {
    if (!grid) return;
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    // Hidden while filling to avoid repainting cell by cell; the grid ends up visible even if it
    // was hidden before.
    grid->hide();
    Fill(grid, rows());
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    grid->show();
}

}  // namespace

void FillProgramCategoryGrid(CoreState& state, QTableWidget* grid, int category) {
    FillGrid(state, grid, [&] { return ProgramCategoryRows(state, category); });
}

void FillCombinationCategoryGrid(CoreState& state, QTableWidget* grid, int category) {
    FillGrid(state, grid, [&] { return CombinationCategoryRows(state, category); });
}

}  // namespace qorvane
