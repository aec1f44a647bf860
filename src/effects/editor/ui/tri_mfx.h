#pragma once
// `TRI_MFX`: the effects window of one EffectSlot, bound to its slot for the whole life of the
// window. It shows the plans of the effect editor's engine (type list, rows, wet/dry group,
// routing, group visibility) and the notifications the editors address to it; its controls send
// through the effect senders and nothing else, so everything it shows comes back through the
// loopback. It is written to only while the slot's open flag is set.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

#include "core/bytes.h"
#include "core/shell/popup_menus.h"
#include "core/ui/hooked_entries.h"
#include "core/ui/key_router.h"
#include "effects/editor/effect_display_writers.h"
#include "effects/editor/effect_window.h"
#include "core/editor_events.h"
#include "effects/editor/effect_window_edits.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;

namespace qorvane {

struct AppState;
class ClickLabel;
class MENUS;
class Panel3D;
class Pictures;
class Slider;
class SwitchImage;

// The commands of the window's File and Edit menus, which its Ctrl letters also reach.
enum class EffectFileCommand { Copy, Paste, Load, Save };

// What the windows reach beyond themselves: the shared popup menus and the effect file commands.
struct EffectWindowServices {
    std::function<MENUS*()> menus;
    std::function<void(int slot, EffectFileCommand command)> fileCommand;
};

class TRI_MFX : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    TRI_MFX(AppState& state, const Pictures& pictures, EffectWindowServices services, int slot,
            QWidget* parent);
    ~TRI_MFX() override;

    int Slot() const { return slot_; }
    // The caption of the type panel `MFXType`, which effect files and the clipboard keep.
    std::string TypeCaption() const;

    // `RebuildEffectEditor` steps 2 to 8: the rows, the type caption and the groups for a type
    // (the caller has checked that the window is open).
    void Rebuild(const Bytes& block, int type);
    // `ShowMe`: the routing controls from the slot in the CurrentMode's edit buffer.
    void ShowMe();
    // Opening steps 4 to 6: the switch picture, ShowMe, and the window shown.
    void ShowWindow();

    // A control by its name and element index as the editors name them; null when there is none.
    QWidget* Control(const std::string& name, int index = -1) const;

    int RouterId() const override { return 22; }
    // c Copy, v Paste, o Load, s Save, in either case; any other key does nothing.
    void MENUSHORT(int key) override;

    // The display writer's word on one edited parameter: its text and, while a refresh runs,
    // its slider (the caller has checked that the window is open).
    void ShowEffectEdit(const EffectEditShown& shown);

    // A change that an editor addresses to the window of this slot.
    void ShowControlChange(const ControlChange& change);
    // EditorObserver
    void ControlChanged(const ControlChange& change) override;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildTitleBar();
    void BuildInsertPanel();
    void BuildChainPanel();
    void BuildWetDryGroup();
    void BuildRows();
    // A place in twips, relative to the control's parent, as the window's layout gives it.
    struct Twips {
        int left, top, width, height;
    };
    static QString ControlName(const std::string& name, int index);
    // Names and places the control (with its tool tip) and returns it.
    template <typename W>
    W* Add(W* control, const std::string& name, int index, Twips place,
           const char* toolTip = nullptr);
    ClickLabel* AddValue(QWidget* parent, const std::string& name, int index, Twips place);
    Slider* AddSlider(QWidget* parent, const std::string& name, int index, int maximum, Twips place,
                      const char* toolTip);
    QLabel* AddTitle(const char* text, const std::string& name, int index, Twips place);

    // Sends the slider's value as `kind` on every Change the user causes.
    void ConnectSlider(Slider* slider, EffectSlider kind, int parameter = -1);
    // A click on a value text: the slider moves by `CycleSliderValue`, and its Change sends.
    static void CycleSlider(Slider* slider);
    // A mouse release over `MFXV`(row) (tag 'm') or `WFXP` (tag 'w'): the hidden picker takes
    // the slider's values and the focus, so the arrow keys and the wheel step the slider.
    void ShowValuePicker(char tag, int row);
    void ValuePicked(int item);
    Slider* PickerSlider() const;
    void PopupSharedMenu(PopupMenuKind kind, const std::string& tag, QPoint globalPos);

    void Activate();
    void ApplyGroups();
    void ResetEffectRows();
    void SetFlag(bool open);
    bool Open() const;

    AppState& state_;
    const Pictures& pictures_;
    EffectWindowServices services_;
    const int slot_;
    EffectGroupVisibility groups_;

    QFrame* ssPan_ = nullptr;
    SwitchImage* sCi_ = nullptr;
    Panel3D* mfxType_ = nullptr;
    QListWidget* fxList_ = nullptr;
    QFrame* insPanel_ = nullptr;
    SwitchImage* insChain_ = nullptr;
    QFrame* mxChP_ = nullptr;
    SwitchImage* chainOn_ = nullptr;
    QLabel* mfxChL_ = nullptr;
    QLabel* levelTitle_ = nullptr;
    ClickLabel* midiCnt_ = nullptr;
    Slider* wfxH_ = nullptr;
    ClickLabel* wfxP_ = nullptr;
    QLabel* sourceTitle_ = nullptr;
    QFrame* qSd_ = nullptr;
    Panel3D* wfxL_ = nullptr;
    ClickLabel* wfxV_ = nullptr;
    Slider* wfxS_ = nullptr;
    std::array<QLabel*, EffectControlIndexCount> mfxL_{};
    std::array<ClickLabel*, EffectControlIndexCount> mfxV_{};
    std::array<Slider*, EffectControlIndexCount> mfxS_{};
    QComboBox* scroller_ = nullptr;
    char pickerTag_ = 0;
    int pickerRow_ = 0;
    QMenu* chainMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;  // `mnuF`: Load, Save
    QMenu* editMenu_ = nullptr;  // `mnuE`: Copy, Paste
    QAction* paste_ = nullptr;
    HookedEntries hooked_;
};

}  // namespace qorvane
