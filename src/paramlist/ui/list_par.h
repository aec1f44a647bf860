#pragma once
// ListPar, the Parameter List window: the list of the item being edited in the current mode as a
// table. On the left the groups (`MGrid`; a click scrolls to the group), on the right every
// group's header row followed by its rows with name, value and value text (`PGrid`). A click on
// a row's SETTING cell lays a drop-down of the row's values over it (`ComboX`); a value chosen
// there is sent at once and the row shows what the edit buffer then holds. A click in the last
// column sends the row's value again. "Refresh" (`Command1`) rebuilds the table.
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace qorvane {

struct AppState;
class WindowShell;

class ListPar : public QWidget {
    Q_OBJECT
  public:
    // PGrid's columns.
    enum Column { GroupColumn, RowColumn, TitleColumn, NameColumn, ValueColumn, SettingColumn,
                  SendColumn, ColumnCount };

    explicit ListPar(AppState& state, QWidget* owner = nullptr);
    ~ListPar() override;

    // The caption by the `CurrentMode`; a table that shows another mode's list is refreshed.
    void Activate();
    // Rebuilds both grids from the list of the `CurrentMode`, keeping PGrid's top row.
    void Refresh();

    // The grids' clicks and the chooser's choice.
    void GroupClicked(int row);
    void RowClicked(int row, int column);
    void ValueChosen(int index);

    QTableWidget* MGrid = nullptr;
    QTableWidget* PGrid = nullptr;
    QComboBox* ComboX = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void AddGroupRow(int group);
    // Writes the value and text of every PGrid row of a group from the list.
    void ShowGroupValues(int group);
    int EntryOfRow(int row) const;

    AppState& state_;
    // The PGrid row the chooser lies over.
    int chooserRow_ = -1;
};

// Fills `ShowParameterListWindow`: the window is made at its first showing, owned by the main
// window and registered as "ListPar"; closing unloads it.
void InstallParameterListWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
