#pragma once
// What the Program editor's detail windows (Common, Pitch EG, Output Mix) share: they show the
// notifications addressed to them, control by control (name and element index as the editor
// names them); their sliders send their value as a program parameter unless a refresh is
// running; value texts cycle their slider or open a shared menu; headings and the window's own
// area open the section edit menu; Esc closes them; other keys go to the note player and the
// shortcut router, as in every window.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/shell/popup_menus.h"
#include "core/ui/key_router.h"
#include "core/editor_events.h"

class QGridLayout;
class QLabel;

namespace qorvane {

struct AppState;
class ClickLabel;
class MENUS;
class Pictures;
class Slider;

// What the windows reach beyond themselves: the shared popup menus and the section edit menu
// (which the multisample selector owns).
struct DetailWindowServices {
    std::function<MENUS*()> menus;
    std::function<void(QPoint globalPos)> popupSectionEditMenu;
};

class ProgramDetailWindow : public QWidget, public EditorObserver, public ShortcutWindow {
    Q_OBJECT
  public:
    ProgramDetailWindow(AppState& state, const Pictures& pictures, DetailWindowServices services,
                        EditorView view, QWidget* parent);
    ~ProgramDetailWindow() override;

    // A control by its name and element index; null when the window has none.
    QWidget* Control(const std::string& name, int index = -1) const;
    // The state a switch image shows; -2 before it was first set.
    int SwitchState(const std::string& name, int index) const;

    // Shows the edit buffer (the caller holds RefreshInProgress).
    virtual void UpDateMe() = 0;

    int RouterId() const override { return 0; }

    // EditorObserver
    void ControlChanged(const ControlChange& change) override;
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override;

  protected:
    // The window became active or was shown: by default UpDateMe under RefreshInProgress.
    virtual void Activate();
    // A view operation other than UpDateMe addressed to this window.
    virtual void RunViewOperation(ViewOperation op) { (void)op; }
    // A click on the window's own area (not on one of its controls).
    virtual void WindowClicked(QPoint globalPos) { (void)globalPos; }
    // A slider moved by the user (never during a refresh): by default sent as a program
    // parameter of `page`, element `index`.
    virtual void SendSlider(int page, int index, int value);
    // The clicks of the rows below: a value text, a group heading, a switch image.
    virtual void ValueClicked(int element, QPoint globalPos) { (void)element, (void)globalPos; }
    virtual void HeadingClicked(QPoint globalPos) { (void)globalPos; }
    virtual void SwitchClicked(int element) { (void)element; }

    // The rows of a page of settings: a framed group under a clickable heading ("GrpL" heading;
    // none for a negative heading), and rows of caption ("ComL"), slider ("ComV") and value text
    // ("ComP"), of caption and switch image ("ComS"), of caption and menu text ("ComP").
    QWidget* AddGroup(QGridLayout* grid, int row, int column, int heading, const QString& title,
                      QGridLayout*& inner, int columnSpan = 1);
    void AddSliderRow(QGridLayout* g, int row, const QString& caption, int element, int max);
    void AddSwitchRow(QGridLayout* g, int row, const QString& caption, int element, int set);
    void AddMenuRow(QGridLayout* g, int row, const QString& caption, int element);
    // The window's grid of groups, and the realtime-controls row under them (caption, slider
    // 0..2 and value text of `element`).
    QGridLayout* AddPageGrid();
    void AddRealtimeControlsRow(QGridLayout* grid, int row, int element, int columnSpan);

    ClickLabel* AddValue(const std::string& name, int index, int minimumWidth = 48);
    ClickLabel* AddSwitch(const std::string& name, int index, int pictureSet);
    ClickLabel* AddHeading(const std::string& name, int index, const QString& text);
    QLabel* AddCaption(const QString& text, const std::string& name = {}, int index = -1);
    // A slider that sends (page, its element index, value) when moved by the user.
    Slider* AddSlider(const std::string& name, int index, Qt::Orientation orientation, int min,
                      int max, int page);
    void Register(const std::string& name, int index, QWidget* widget);

    void CycleSlider(const std::string& name, int index);
    // Pops a shared menu up; a tag, when given, is set as the menu's tag first.
    void PopupSharedMenu(PopupMenuKind kind, QPoint globalPos, const std::string& tag = {});
    void PopupSectionEditMenu(QPoint globalPos);

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    AppState& state_;
    const Pictures& pictures_;
    DetailWindowServices services_;
    EditorView view_;

  private:
    void ShowPicture(QLabel* image, int pictureSet, int shown);

    std::map<std::pair<std::string, int>, QWidget*> controls_;
};

// The look the Program editor's small windows share.
QString DetailWindowStyleSheet();

}  // namespace qorvane
