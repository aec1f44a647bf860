#pragma once
// Fills a category list into a grid of the calling window (the program and combination windows
// and their libraries): one row per item of the category, no header row, four columns: position,
// name, category name and the bank index. The caller owns the grid and reacts to its rows.
class QTableWidget;

namespace qorvane {

struct CoreState;

void FillProgramCategoryGrid(CoreState& state, QTableWidget* grid, int category);
void FillCombinationCategoryGrid(CoreState& state, QTableWidget* grid, int category);

}  // namespace qorvane
