#pragma once
// `A_Cnt_Arp`, the Arpeggiator window: the arpeggiator of the `CurrentMode` (the program's, or A
// or B of the combination), its pattern list and the menus of the user patterns. It shows what
// the engine's `UpdateArp` and `UpdateArpPar` read and the notifications the editors address to
// it; its controls send through the engine, and it keeps no value of its own.
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "core/editor_events.h"
#include "core/ui/key_router.h"
#include "core/ui/show_activation.h"

class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace qorvane {

struct AppState;
class ClickLabel;
class Panel3D;
class Pictures;
class Slider;
class SwitchImage;
class WindowShell;

class A_Cnt_Arp : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    A_Cnt_Arp(AppState& state, QWidget* parent, const Pictures* pictures = nullptr);
    ~A_Cnt_Arp() override;

    // "A", "B" or empty: which arpeggiator the opener asked for.
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    void UpdateArp();
    void UpdateArpPar();
    // Rewrites every entry of the pattern list from the store.
    void RefreshPatternList();
    bool Shown() const;

    QWidget* Control(const std::string& name, int index = -1) const;
    // A menu entry by its path, "&Edit/&Paste", "&Edit/&Reset/&Steps".
    QAction* MenuEntry(const QString& path) const;
    QMenu* ResolutionMenu() const { return res_; }

    int RouterId() const override { return 0; }

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void BuildMenus(QMenuBar* bar);
    QAction* AddEntry(QMenu* menu, const QString& caption, std::function<void()> run);
    void AddRow(QWidget* box, int top, const char* caption, int parameter);
    void AddSwitch(QWidget* box, int left, int top, const char* caption, int parameter);
    void SliderMoved(int parameter, int value);
    void LoadBank();
    void Activate();

    AppState& state_;
    std::unique_ptr<Pictures> ownPictures_;
    const Pictures* pictures_ = nullptr;
    QString tag_;
    QListWidget* ptList_ = nullptr;
    QMenu* res_ = nullptr;
    std::map<QString, QAction*> entries_;
    ShowActivation activation_{[this] { Activate(); }};
};

// Creates the window at its first showing, owned by the main window and registered with the
// shell, and fills `ShowArpeggiatorWindow` and `RefreshPatternLists`.
void InstallArpeggiatorWindow(AppState& state, WindowShell& shell);
// The window, made (hidden) when there is none: the step editor pops up its menus.
A_Cnt_Arp* ArpeggiatorWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
