#pragma once
// `CubDrmMap`, the Cubase drum map editor: a template chosen from "&Create Cubase Drum Map" turns
// the current drum kit into a drum map shown in the grid `Grid` under its title row `GL`; names
// and levels are typed into the edit box `ReText` (Esc there gives the cell's edit up and leaves
// the window open), channels and ports chosen from popups (for one row or every row to the
// last), a press on a row auditions its note, and the map is saved as a .drm file. It shows
// `AppState::tools.drumMap` and calls the drum map editor's engine; closing unloads it and its
// map is gone.
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#include "core/ui/key_router.h"
#include "tools/drum_map.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableWidget;

namespace qorvane {

struct AppState;

class CubDrmMap : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit CubDrmMap(AppState& state, QWidget* parent = nullptr);
    ~CubDrmMap() override;

    // Parses the held map and fills the grid again.
    void Display_DrumM();
    // Ctrl+S saves as "&Save Cubase Drum Map As..." does; the router hands keys over with id 10.
    int RouterId() const override { return 10; }
    void MENUSHORT(int key) override;

    // Controls, by their names in the window.
    QTableWidget* GL() const { return gl_; }
    QTableWidget* Grid() const { return grid_; }
    QLineEdit* ReText() const { return reText_; }
    // What to do, shown while no template is chosen.
    QLabel* Empty() const { return empty_; }
    QMenu* OutputMenu() const { return outputMenu_; }
    QMenu* ChannelMenu() const { return channelMenu_; }
    // A menu entry by its path ("&File/&Save Cubase Drum Map As...",
    // "Channel/Apply to All/Chn 3").
    QAction* MenuEntry(const QString& path) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildGrids();
    void BuildMenus();
    // A menu entry, found again by its menu path or by `path` when given.
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run, const QString& path = QString());
    // The popup items "caption" 1..count, for the clicked row and in the returned "Apply to All"
    // submenu for every row from it to the last; `set` stores item k.
    QMenu* AddChoices(QMenu* menu, const QString& caption, int count,
                      void (*set)(AppState&, int, int, bool));
    void ChooseTemplate(DrumMapTemplate which);
    void RefreshRows(int from, int to);
    void CellClicked(int row, int column);
    void CellDoubleClicked(int row, int column);
    void OpenEditBox(int row, int column);
    void EditBoxChanged(const QString& text);
    void HideEditBox();
    void Save();

    AppState& state_;
    QMenuBar* menuBar_ = nullptr;
    QTableWidget* gl_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* reText_ = nullptr;
    QLabel* empty_ = nullptr;
    QMenu* outputMenu_ = nullptr;
    QMenu* channelMenu_ = nullptr;
    QMenu* outputAll_ = nullptr;
    QMenu* channelAll_ = nullptr;
    std::array<QAction*, 3> templates_{};
    std::map<QString, QAction*> entries_;
    int clickedRow_ = -1;
    int clickedColumn_ = -1;
};

}  // namespace qorvane
