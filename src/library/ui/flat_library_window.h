#pragma once
// The base of the flat library windows (the pattern, drum sound and effect libraries): a command
// strip with "File", "Edit" and the window's own button, the library grid `GridX` (number, label,
// Send) and a status line. The grid is a view of the engine's entry list through a model, so an
// insert or delete touches only the rows it moves, and the window keeps no copy of an entry. It
// is hidden, not unloaded, when closed, and writes its list file at exit.
#include <QAbstractTableModel>
#include <QTableView>
#include <string>

#include "library/flat_library.h"
#include "library/ui/library_grid.h"
#include "library/ui/library_window_frame.h"

class QLabel;
class QLineEdit;
class QHBoxLayout;

namespace qorvane {

struct AppState;

// The entry list as the grid's rows: column 0 the number r - 1, column 1 the label, column 2
// the send picture. It reads the entries where the engine keeps them.
class FlatLibraryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    FlatLibraryModel(AppState& state, FlatLibraryWindow& library, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // An engine notice, after the entry list changed.
    void Notified(FlatLibraryNotice notice, int row, int count);
    // The header of the label column again (the model name may have changed).
    void RefreshHeader();

  private:
    AppState& state_;
    FlatLibraryWindow& library_;
    // The rows the view knows of; follows the entry list through the notices.
    int rows_ = 0;
};

// A grid of the flat library windows: a table view of whole rows, fixed columns, rows counted
// from 1.
class FlatGridView : public NavigationKeysOnly<QTableView> {
    Q_OBJECT
  public:
    // `currentColumn`: the column a row made current by the program is entered in.
    FlatGridView(QAbstractItemModel* model, int currentColumn, QWidget* parent = nullptr);
    // The current row and the other end of the selection, from 1 (0 when none).
    int CurrentItemRow() const;
    int SelectionEndRow() const;
    void SetCurrentItemRow(int row);
    // The text a cell shows.
    QString Text(int row, int column) const;

  private:
    int currentColumn_;
};

// The library grid: a table view of the model, with the events every library grid reports.
class FlatLibraryGrid : public FlatGridView {
    Q_OBJECT
  public:
    FlatLibraryGrid(FlatLibraryModel* model, QWidget* parent = nullptr);
    LibraryGridEvents* Events() const { return events_; }

  private:
    LibraryGridEvents* events_;
};

class FlatLibraryBase : public LibraryListWindow {
    Q_OBJECT
  public:
    ~FlatLibraryBase() override;

    // Public operations.
    bool Load_Lib_Files(const std::string& path);
    void PasteToLib() override;
    void Set_Bar();
    int RouterId() const override;
    void MENUSHORT(int key) override;

    // Controls, by their names in the window.
    FlatLibraryGrid* GridX() const { return gridX_; }
    QLineEdit* ReText() const { return RenameBox(); }
    QLabel* Stat() const { return StatusLabel(); }
    void UpdateEditMenu() override;

  protected:
    // `thirdCaption`: the window's own button, which runs `ThirdButton`.
    FlatLibraryBase(AppState& state, FlatLibraryWindow& library, const QString& thirdCaption,
                    QWidget* parent);
    // The window's own parts: its Send and its third button. The window's constructor loads the
    // library (its list file) itself.
    virtual void SendEntry(const Bytes& entry) = 0;
    virtual void ThirdButton() = 0;
    // A click on any cell of data row `row` (before a Send of column 2).
    virtual void EntryClicked(int row) { (void)row; }
    // The Edit menu's entries for the grid's current row, and whether a command may run now.
    virtual FlatLibraryEditMenuState EditMenuState() const;
    virtual bool CommandAllowed(LibraryCommand command) const {
        (void)command;
        return true;
    }
    void Copy() override;
    // After an engine call that returned the row to make current.
    void MakeCurrent(int row);
    // The command strip's row of buttons and the row under it that holds the grid.
    QHBoxLayout* PanelRow() const { return panelRow_; }
    QHBoxLayout* Body() const { return body_; }

    FlatLibraryWindow& library_;

    bool KeptLoaded() const override;
    bool OfferUnsavedChanges() override;
    void Unload() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildPanel(const QString& thirdCaption);
    void BuildGrid();
    void BuildMenus();
    void Notified(FlatLibraryNotice notice, int row, int count);

    // Commands.
    void New() override;
    void LoadLibrary() override;
    void Save() override;
    void SaveAs() override;
    void Cut() override;
    void Delete() override;
    void Sort() override;

    // Grid events.
    void GridCellClicked(int row, int column);
    void GridCellDoubleClicked(int row, int column);

    QHBoxLayout* panelRow_ = nullptr;
    QHBoxLayout* body_ = nullptr;
    FlatLibraryModel* model_ = nullptr;
    FlatLibraryGrid* gridX_ = nullptr;
};

}  // namespace qorvane
