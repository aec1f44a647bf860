#pragma once
// `A_Cnt_EQ`, "Master EQ": the three-band master EQ of the item edited in the `CurrentMode`, one
// window shared by the modes. It shows what the engine's `UpdateEQ` reads and the notifications
// the editors address to it, and its sliders and menus send through the engine; it never keeps
// a value of its own, so a move the mode does not store goes back to the stored value.
#include <QWidget>
#include <array>
#include <string>

#include "core/ui/key_router.h"
#include "core/ui/show_activation.h"
#include "core/editor_events.h"

class QMenu;
class QFrame;

namespace qorvane {

struct AppState;
class ClickLabel;
class MasterEqRows;
class Panel3D;
class Slider;
class WindowShell;

class A_Cnt_EQ : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    A_Cnt_EQ(AppState& state, QWidget* parent);
    ~A_Cnt_EQ() override;

    // Every control from the `CurrentMode`'s section; sliders only while a refresh runs.
    void UpdateEQ();
    // A change an editor addresses to the window (captions always, sliders while refreshing).
    void ShowControlChange(const ControlChange& change);
    // Whether the window is shown, the only time the editors write to it.
    bool Shown() const;

    QWidget* Control(const std::string& name, int index = -1) const;
    QMenu* SourceMenu() const { return dMod_; }
    QMenu* ChannelMenu() const { return cntCh_; }

    // No shortcuts of its own: only the router's global ones act.
    int RouterId() const override { return 0; }

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Panel3D* AddPanel(int left, int top, const char* caption, const std::string& frame,
                      int frameIndex, int panelIndex);
    void Activate();

    AppState& state_;
    MasterEqRows* rows_ = nullptr;
    QFrame* qSdc_ = nullptr;
    QMenu* dMod_ = nullptr;
    QMenu* cntCh_ = nullptr;
    std::string dModTag_;  // which panel opened the source menu: "L" or "H"
    ShowActivation activation_{[this] { Activate(); }};
};

// Creates the window on its first showing, owned by the main window and registered with the
// shell, and fills `ShowMasterEqWindow` and `UpdateEQ` (called once by the start-up wiring).
void InstallMasterEqWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
