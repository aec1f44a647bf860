#pragma once
// `BANKS_Arp`, the pattern step editor ("Pattern Edit"): one user pattern step by step, its
// pitch, gate, velocity and flam bars, the 12 x 48 tone grid with its rotate buttons and tone
// labels, the step ruler with the length marker, Type, Octave Motion, Fixed Note and its mode,
// the name (click to rename) and the list of user patterns. It borrows the Arpeggiator window's
// File, Edit and Midi menus. Every edit goes through the engine (pattern_step_editor.h) as a
// 6Dh change; the window redraws from the appliers' notifications and keeps no pattern of its
// own.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/editor_events.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"
#include "core/ui/show_activation.h"
#include "drums_arp/pattern_step_editor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace qorvane {

struct AppState;
class A_Cnt_Arp;
class ClickLabel;
class EditorScrollArea;
class Panel3D;
class PictureGrid;
class Pictures;
class Slider;
class StepBars;
class StepRuler;
class SwitchImage;
class ValueScroller;
class WindowShell;

class BANKS_Arp : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    BANKS_Arp(AppState& state, QWidget* parent, const Pictures* pictures = nullptr);
    ~BANKS_Arp() override;

    // The Arpeggiator window whose menus this window pops up (made when first asked).
    void SetMenuOwner(std::function<A_Cnt_Arp*()> owner) { menuOwner_ = std::move(owner); }

    // `ShowArpPattern`: fills the window from user pattern n (callers set `RefreshInProgress`).
    void ShowArpPattern(int userPattern);
    // `TP0`..`TP3`: the bar of a step drawn, and outside a refresh the value sent.
    void TP(StepPanel panel, int step, int value);
    // `SetPatternLeng`: the length number, the end marker, the length bar and the end line.
    void SetPatternLeng(int length);
    // `ShowArpStepNumber`.
    void ShowArpStepNumber(int step);
    // The `PatList` entry selected, which chooses the pattern as a click does.
    void SelectPattern(int entry);
    void RefreshPatternList();

    QWidget* Control(const std::string& name, int index = -1) const;
    StepBars* Panel(StepPanel panel) const { return panels_[static_cast<size_t>(panel)]; }
    PictureGrid* ToneGrid() const { return grid_; }
    StepRuler* Ruler() const { return ruler_; }
    ValueScroller* Scroller() const { return scroller_; }
    QListWidget* PatList() const { return patList_; }
    // The borrowed menus, prepared as popping them up prepares them.
    QMenu* PrepareEditMenu();
    QMenu* PrepareMidiMenu();

    int RouterId() const override { return 0; }
    void ControlChanged(const ControlChange& change) override;

  signals:
    // A tone label was clicked: the Pattern Tone Map opens.
    void ToneMapRequested();

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildToolBar(QWidget* bar);
    void BuildCommonRow(int top);
    void BuildPanel(StepPanel panel, int top, int height, const char* title, const char* name);
    void BuildToneRows(int top);
    void PutPageInScrollArea();
    void PanelPressed(StepPanel panel, QPoint at, Qt::MouseButton button);
    void PanelDragged(StepPanel panel, QPoint at, Qt::MouseButtons buttons);
    void PanelReleased(StepPanel panel);
    void RulerPressed(QPoint at, Qt::MouseButton button);
    void RulerMoved(QPoint at, Qt::MouseButtons buttons);
    void ShowPatList();
    void RenameClicked();
    void CommitRename();
    void WidenToneLabel(int tone);
    void PopUnder(QMenu* menu, QWidget* button);
    A_Cnt_Arp* MenuOwner() const;
    void Activate();

    AppState& state_;
    std::unique_ptr<Pictures> ownPictures_;
    const Pictures* pictures_ = nullptr;
    std::function<A_Cnt_Arp*()> menuOwner_;
    ClickLabel* desc_ = nullptr;
    QLineEdit* reText_ = nullptr;
    QListWidget* patList_ = nullptr;
    std::array<StepBars*, StepPanelCount> panels_{};
    std::array<QLabel*, StepPanelCount> dragCaptions_{};
    std::array<int, StepPanelCount> units_{};
    PictureGrid* grid_ = nullptr;
    StepRuler* ruler_ = nullptr;
    QWidget* endLine_ = nullptr;
    ValueScroller* scroller_ = nullptr;
    QWidget* page_ = nullptr;
    EditorScrollArea* scroll_ = nullptr;
    HookedEntries hooked_;
    StepColumns columns_;
    int activeStep_ = -1;
    int lastSentStep_ = -1, lastSentValue_ = 0;
    bool draggingEnd_ = false;
    int widened_ = -1;
    int toneLabelWidth_ = 0;
    bool renaming_ = false;
    ShowActivation activation_{[this] { Activate(); }};
};

// Fills `ShowPatternStepEditor`, `ShowArpPattern` and `ResetArpPattern`: the editor is made at
// its first showing, owned by the main window, registered with the shell, kept loaded (closing
// hides it) and opens the Pattern Tone Map from its tone labels.
void InstallPatternStepEditor(AppState& state, WindowShell& shell);
// A pattern chosen in the Arpeggiator window's list: the shown step editor follows it (a preset
// hides it).
void FollowArpeggiatorPattern(AppState& state);
// The step editor's list rewritten from the store, when the editor is loaded.
void RefreshStepEditorPatternList(AppState& state);

}  // namespace qorvane
