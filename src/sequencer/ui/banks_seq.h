#pragma once
// `BANKS_Seq` ("Sequencer Setup"), the window of the sequencer mode: the current-song panel
// `CurMltT` above the song editor control `ZodovoVU_Seq`, which scrolls below it where the
// window is smaller than the control, and the menus through which songs are received, loaded,
// saved and transmitted row by row. Once made it is only hidden and shown; showing it again
// shows the song last edited. It keeps no song of its own: the song lives in the song editor
// (`AppState::song`).
#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

#include "core/editor_events.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"

class QAction;
class QMenu;
class QScrollArea;

namespace qorvane {

struct AppState;
class Panel3D;
class Pictures;
class ZodovoVU_Seq;

class BANKS_Seq : public QMainWindow, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit BANKS_Seq(AppState& state, QWidget* parent = nullptr,
                       const Pictures* pictures = nullptr);
    ~BANKS_Seq() override;

    // Shows the window maximized over the main window's area, in front.
    void Me_show();
    // The Ctrl shortcuts: o Load, s Save, f Signal Flow, m Mixer; every other key does nothing.
    int RouterId() const override { return 4; }
    void MENUSHORT(int key) override;

    Panel3D* CurMltT() const { return curMltT_; }
    ZodovoVU_Seq* Editor() const { return editor_; }
    QScrollArea* EditScroll() const { return editScroll_; }
    // A menu entry by its path through the menus ("&Midi/&Transmit/Channel/Channel 16"; the 12
    // group entries as "&Midi/&Transmit/Group k").
    QAction* MenuEntry(const QString& path) const;

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Load();
    void BuildMenus();
    void BuildTransmitMenu(QMenu* midi);
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    void ReceiveSequenceData();

    AppState& state_;
    Panel3D* curMltT_ = nullptr;
    // The editor keeps its whole size and scrolls below the song's name.
    QScrollArea* editScroll_ = nullptr;
    ZodovoVU_Seq* editor_ = nullptr;
    std::map<QString, QAction*> entries_;
    std::vector<QAction*> transmitGroups_;
    HookedEntries hooked_;
};

}  // namespace qorvane
