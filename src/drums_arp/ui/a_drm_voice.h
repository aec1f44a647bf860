#pragma once
// `A_Drm_Voice`, the drum sample chooser: the bank buttons "ROM", "RAM" and "EX", the sort and
// category menus, a sample name file, the sample list (four columns, green on black), the chosen
// sample's text, an audition pad and "Done", and a "&File" menu with the drum map exports. A click on a sample sends it for the high or low
// half of the current key (drum_voice_window.h); the key editor and the Drum Kits window show it
// when it comes back through the loopback.
#include <QWidget>
#include <map>
#include <string>

#include "core/editor_events.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace qorvane {

struct AppState;
class ClickLabel;
class Panel3D;
class Pictures;

class A_Drm_Voice : public QWidget, public ShortcutWindow, public EditorObserver {
    Q_OBJECT
  public:
    explicit A_Drm_Voice(AppState& state, QWidget* parent = nullptr,
                         const Pictures* pictures = nullptr);
    ~A_Drm_Voice() override;

    // Shown in its normal size for the chooser's half of the current key; hides itself at once
    // when the current program does not play drums.
    void ShowMe();

    // Controls, by their names in the window.
    Panel3D* SSRec(int i) const;
    QLabel* Desc() const { return desc_; }
    ClickLabel* BeatMe() const { return beatMe_; }
    QListWidget* OscList() const { return oscList_; }
    Panel3D* SSPanel1() const { return done_; }
    QAction* MnuSortN(int i) const;
    QAction* MnuINS(int i) const;
    QMenu* SortMenu() const { return sortMenu_; }
    QMenu* CategoryMenu() const { return insMenu_; }
    // The drum map exports of the "&File" menu ("&File/Cubase Drum Map Editor").
    QAction* MenuEntry(const QString& path) const;

    // `mnuSortN`(i) click: the list filled by number (0) or from A to Z (1).
    void FillList(int order);

    int RouterId() const override { return 0; }
    // Another key chosen in Drum Kits while the chooser is open is the key it now chooses for.
    void ControlChanged(const ControlChange& change) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // The caption for the current key and half; the chosen sample's text clears with a change.
    void ShowKey();
    void ButtonPressed(int i);
    void CategoryChosen(int category);
    void EntryClicked(int row);
    void MarkBank();
    void BuildFileMenu();

    AppState& state_;
    Panel3D* ssRec_[6] = {};
    QLabel* desc_ = nullptr;
    ClickLabel* beatMe_ = nullptr;
    QListWidget* oscList_ = nullptr;
    Panel3D* done_ = nullptr;
    QMenu* sortMenu_ = nullptr;
    QMenu* insMenu_ = nullptr;
    QAction* sortN_[2] = {};
    std::map<int, QAction*> ins_;
    std::map<QString, QAction*> entries_;
    HookedEntries hooked_;
};

}  // namespace qorvane
