/*
 * Builds the controls of a detail window from small row helpers and keeps each named one under a
 * (name, index) key, by which change notifications find it. A slider step goes out through
 * SendSlider; the display is brought up to date either control by control in ControlChanged or as
 * a whole by UpDateMe. The flag state_.RefreshInProgress ties the two together: while it is set, a
 * slider change is not sent. Derived windows create their controls with the Add helpers and answer
 * clicks by overriding the virtual handlers.
 */
#include "program/ui/program_detail_window.h"

#include <QAbstractSlider>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "app/app_state.h"
#include "core/shell/keyboard_player.h"
#include "core/link/sysex_senders.h"
#include "core/refresh_guard.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/menus_window.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/slider.h"
#include "core/editor_notify.h"
#include "core/ui/window_activation.h"
#include "program/ui/control_changes.h"

namespace qorvane {

// The [role="..."] selectors match the "role" property that the Add helpers set on their widgets,
// so a role renamed in one place loses its look unless the other follows.
QString DetailWindowStyleSheet() {
    return QStringLiteral(R"(
QWidget#DetailBody { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9edf1,
                     stop:1 #d9dfe5); }
QFrame[role="group"] { background: #f4f6f8; border: 1px solid #b9c2cc; border-radius: 6px; }
QLabel { color: #27303a; background: transparent; }
QLabel[role="heading"] { font-weight: bold; color: #1d4f7a; padding: 1px 4px;
                         border-bottom: 1px solid #c6d2de; }
QLabel[role="heading"]:hover { color: #0b6bb3; }
QLabel[role="caption"] { color: #4a5563; }
QLabel[role="value"] { background: #ffffff; border: 1px solid #aab5c0; border-radius: 3px;
                       padding: 1px 5px; color: #10161d; }
QLabel[role="value"]:hover { border-color: #3d8bd4; }
QLabel[role="value"]:disabled, QLabel:disabled { color: #9aa4ae; }
QLabel[role="menu"] { background: #eef5fc; border: 1px solid #8fb3d6; border-radius: 3px;
                      padding: 1px 5px; color: #10161d; }
QLabel[role="menu"]:hover { border-color: #3d8bd4; }
QLabel[role="menu"]:disabled, QLabel[role="value"]:disabled { background: #f0f2f4;
                                                               border-color: #c8d0d8; }
QLabel[role="switch"][pressed="true"] { border: 1px solid #3d8bd4; }
)");
}

ProgramDetailWindow::ProgramDetailWindow(AppState& state, const Pictures& pictures,
                                         DetailWindowServices services, EditorView view,
                                         QWidget* parent)
    : QWidget(parent, Qt::Tool),
      state_(state),
      pictures_(pictures),
      services_(std::move(services)),
      view_(view) {
    // The gradient rule selects by this object name, and a plain QWidget subclass paints a style
    // sheet background only with WA_StyledBackground. Without either of the two the window keeps
    // the default background.
    setObjectName(QStringLiteral("DetailBody"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(DetailWindowStyleSheet());
    AddEditorObserver(state_, this);
}

// Pairs with AddEditorObserver in the constructor; without it notifications would still go to a
// destroyed window.
ProgramDetailWindow::~ProgramDetailWindow() {
    RemoveEditorObserver(state_, this);
}

// The map holds plain pointers and owns nothing; the widgets made by the Add helpers belong to the
// window through Qt's parent chain. Registering a key twice makes lookups find the later widget.
// The object name joins both parts: "ComV" with 3 becomes "ComV3", while an index below zero
// leaves the name alone.
void ProgramDetailWindow::Register(const std::string& name, int index, QWidget* widget) {
    controls_[{name, index}] = widget;
    widget->setObjectName(QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
}

// Uses find rather than the subscript operator, so asking for an unknown control does not add an
// empty entry.
QWidget* ProgramDetailWindow::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

// The answer -2 also stands for a control that does not exist. A registered widget without the
// "shown" property gives 0, as an invalid QVariant converts to 0, so ask this only for switch
// images.
int ProgramDetailWindow::SwitchState(const std::string& name, int index) const {
    QWidget* w = Control(name, index);
    return w ? w->property("shown").toInt() : -2;
}

ClickLabel* ProgramDetailWindow::AddValue(const std::string& name, int index, int minimumWidth) {
    auto* label = new ClickLabel(QString(), this);
    label->setProperty("role", "value");
    label->setMinimumWidth(minimumWidth);
    label->setAlignment(Qt::AlignCenter);
    Register(name, index, label);
    return label;
}

ClickLabel* ProgramDetailWindow::AddSwitch(const std::string& name, int index, int pictureSet) {
    auto* image = new ClickLabel(QString(), this);
    image->setProperty("role", "switch");
    image->setProperty("shown", -2);
    image->SetPressedBorder(true);
    image->setAlignment(Qt::AlignCenter);
    Register(name, index, image);
    ShowPicture(image, pictureSet, 0);
    // ShowPicture has just stored 0 in "shown". Setting -2 again keeps the picture of state 0 on
    // the screen while SwitchState still reports that no value has arrived.
    image->setProperty("shown", -2);
    return image;
}

ClickLabel* ProgramDetailWindow::AddHeading(const std::string& name, int index,
                                            const QString& text) {
    auto* heading = new ClickLabel(text, this);
    heading->setProperty("role", "heading");
    Register(name, index, heading);
    return heading;
}

QLabel* ProgramDetailWindow::AddCaption(const QString& text, const std::string& name, int index) {
    auto* caption = new QLabel(text, this);
    caption->setProperty("role", "caption");
    // A caption without a name stays out of the map, so neither Control nor a notification can
    // reach it.
    if (!name.empty()) Register(name, index, caption);
    return caption;
}

// The range is set before Change is connected, so nothing the range does to the value can be sent
// as an edit. Sending goes through the virtual SendSlider, which lets a window route its sliders
// differently while keeping this refresh test.
Slider* ProgramDetailWindow::AddSlider(const std::string& name, int index,
                                       Qt::Orientation orientation, int min, int max, int page) {
    auto* slider = orientation == Qt::Vertical ? static_cast<Slider*>(new VSlider(this))
                                               : static_cast<Slider*>(new HSlider(this));
    slider->SetMin(min);
    slider->SetMax(max);
    Register(name, index, slider);
    // Change comes on every step of a drag as well, so it is the one event that sends: a step
    // goes out once.
    connect(slider, &Slider::Change, this, [this, page, index](int value) {
        // A refresh moves the sliders to the values of the edit buffer; without this test those
        // moves would go out again as parameter changes.
        if (state_.RefreshInProgress) return;
        SendSlider(page, index, value);
    });
    return slider;
}

void ProgramDetailWindow::SendSlider(int page, int index, int value) {
    SendProgramParameter(state_, ModeProgramEdit, page, index, value);
}

// Hands the group's grid back through inner. With a heading, row 0 is taken across three columns
// and the caller's rows start at 1. Widgets are created as children of the window, but adding them
// to inner moves them into the frame. Column 1 takes the spare width, which is where AddSliderRow
// puts its slider.
QWidget* ProgramDetailWindow::AddGroup(QGridLayout* grid, int row, int column, int heading,
                                       const QString& title, QGridLayout*& inner,
                                       int columnSpan) {
    auto* frame = new QFrame(this);
    frame->setProperty("role", "group");
    inner = new QGridLayout(frame);
    inner->setContentsMargins(10, 6, 10, 8);
    inner->setHorizontalSpacing(8);
    inner->setVerticalSpacing(5);
    inner->setColumnStretch(1, 1);
    if (heading >= 0) {
        ClickLabel* label = AddHeading("GrpL", heading, title);
        connect(label, &ClickLabel::Click, this, [this](QPoint p) { HeadingClicked(p); });
        inner->addWidget(label, 0, 0, 1, 3);
    }
    grid->addWidget(frame, row, column, 1, columnSpan);
    return frame;
}

// Caption, slider and value text share one element number, so ComL, ComV and ComP of a row are
// found with the same index. The slider sends on page 0.
void ProgramDetailWindow::AddSliderRow(QGridLayout* g, int row, const QString& caption,
                                       int element, int max) {
    if (!caption.isEmpty()) g->addWidget(AddCaption(caption, "ComL", element), row, 0);
    Slider* slider = AddSlider("ComV", element, Qt::Horizontal, 0, max, 0);
    // One more than max because the range starts at 0: a max of 2 has the three values 0, 1 and 2.
    slider->SetTickCount(max + 1);
    slider->setMinimumWidth(90);
    g->addWidget(slider, row, 1);
    ClickLabel* value = AddValue("ComP", element, 64);
    connect(value, &ClickLabel::Click, this,
            [this, element](QPoint pos) { ValueClicked(element, pos); });
    g->addWidget(value, row, 2);
}

// The caption spans the columns that caption and slider fill in a slider row, so the image lines
// up with the value texts in column 2.
void ProgramDetailWindow::AddSwitchRow(QGridLayout* g, int row, const QString& caption,
                                       int element, int set) {
    g->addWidget(AddCaption(caption, "ComL", element), row, 0, 1, 2);
    ClickLabel* image = AddSwitch("ComS", element, set);
    connect(image, &ClickLabel::Click, this, [this, element] { SwitchClicked(element); });
    g->addWidget(image, row, 2, Qt::AlignCenter);
}

// Giving the window as parent installs the grid as its layout. A widget holds just one layout, so
// call this once per window.
QGridLayout* ProgramDetailWindow::AddPageGrid() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    return grid;
}

void ProgramDetailWindow::AddRealtimeControlsRow(QGridLayout* grid, int row, int element,
                                                 int columnSpan) {
    auto* realtime = new QFrame(this);
    realtime->setProperty("role", "group");
    auto* r = new QGridLayout(realtime);
    r->setContentsMargins(10, 6, 10, 6);
    r->addWidget(AddCaption(QStringLiteral("Realtime Controls"), "ComL", element), 0, 0);
    // The empty text makes AddSliderRow skip its caption; the one added above already has cell 0,0
    // and the key "ComL" of this element.
    AddSliderRow(r, 0, QString(), element, 2);
    // Control cannot return null here, since AddSliderRow has just registered this slider. The
    // width of 90 set there is raised to 200.
    Control("ComV", element)->setMinimumWidth(200);
    // Column 3 stays empty and takes the spare width, which keeps the three controls together on
    // the left.
    r->setColumnStretch(3, 1);
    grid->addWidget(realtime, row, 0, 1, columnSpan);
}

// The text uses the same "ComP" key as a slider row, so an element number may appear in only one
// of the two kinds of row on a page. There is no "ComV" beside it, hence nothing for CycleSlider
// to move.
void ProgramDetailWindow::AddMenuRow(QGridLayout* g, int row, const QString& caption,
                                     int element) {
    if (!caption.isEmpty()) g->addWidget(AddCaption(caption, "ComL", element), row, 0);
    ClickLabel* value = AddValue("ComP", element, 150);
    value->setProperty("role", "menu");
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(value, &ClickLabel::Click, this,
            [this, element](QPoint pos) { ValueClicked(element, pos); });
    g->addWidget(value, row, 1, 1, 2);
}

// The cast gives null both for an unknown key and for a widget that is not a slider, so one test
// covers both. Nothing is sent from here directly; sending hangs on the Change connection made in
// AddSlider.
void ProgramDetailWindow::CycleSlider(const std::string& name, int index) {
    auto* slider = qobject_cast<Slider*>(Control(name, index));
    if (!slider) return;
    slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
}

// Does nothing when the callback is unset or returns no menus. An empty tag leaves the menu's
// earlier tag in place, so pass one whenever the menu depends on it.
void ProgramDetailWindow::PopupSharedMenu(PopupMenuKind kind, QPoint globalPos,
                                          const std::string& tag) {
    MENUS* menus = services_.menus ? services_.menus() : nullptr;
    if (!menus) return;
    if (!tag.empty()) menus->Context().Tag(kind) = tag;
    menus->Popup(kind, globalPos);
}

void ProgramDetailWindow::PopupSectionEditMenu(QPoint globalPos) {
    if (services_.popupSectionEditMenu) services_.popupSectionEditMenu(globalPos);
}

// The value is recorded before a picture is looked for, so SwitchState reports it even if there is
// no picture. In that case the label shows the number, for example "2"; the next setPixmap
// replaces that text again.
void ProgramDetailWindow::ShowPicture(QLabel* image, int pictureSet, int shown) {
    image->setProperty("shown", shown);
    const QPixmap pm = pictureSet == PicturesThreeState ? pictures_.ThreeState(shown)
                                                        : pictures_.TwoState(pictureSet, shown);
    image->setPixmap(pm);
    // A value no picture stands for (a stored 2 of a three-state field) still shows something.
    if (pm.isNull()) image->setText(QString::number(shown));
}

// Changes for another view or an unknown control are dropped, and ShowCommonControlChange gets the
// first try. Of what remains, a Value moves a slider and is ignored on any other widget; the other
// kinds are drawn as a switch state on a label.
void ProgramDetailWindow::ControlChanged(const ControlChange& c) {
    if (c.view != view_) return;
    QWidget* w = Control(c.control, c.index);
    if (!w || ShowCommonControlChange(w, c)) return;
    if (c.kind == ControlChange::Kind::Value) {
        if (auto* slider = qobject_cast<Slider*>(w)) slider->SetValue(c.value);
    } else if (auto* image = qobject_cast<QLabel*>(w)) {
        ShowPicture(image, c.pictureSet, c.value);
    }
}

void ProgramDetailWindow::ViewOperationRequested(EditorView view, ViewOperation op, int) {
    if (view != view_) return;
    if (op == ViewOperation::UpDateMe) {
        // Only a window on the screen follows a whole load; a hidden one redraws when shown.
        if (!isVisible()) return;
        RefreshGuard guard(state_);
        UpDateMe();
        return;
    }
    RunViewOperation(op);
}

// Both showEvent and changeEvent call this, so it can run twice in a row when a window opens. An
// override has to bear that, and needs its own RefreshGuard if it sets sliders.
void ProgramDetailWindow::Activate() {
    RefreshGuard guard(state_);
    UpDateMe();
}

// Redrawing on each show makes up for the UpDateMe requests that ViewOperationRequested skips
// while the window is hidden.
void ProgramDetailWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Activate();
}

void ProgramDetailWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (ActivationOf(this, e) == Activation::Activated && isVisible()) Activate();
}

void ProgramDetailWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Where the owner has set WA_DeleteOnClose, closing also destroys the window, so nothing
        // may rely on it afterwards.
        close();
        return;
    }
    // Every other key was the note player's or the router's; typed characters go nowhere.
    e->accept();
}

// The press itself has no effect; the click counts at the release.
void ProgramDetailWindow::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void ProgramDetailWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Captions, value texts and sliders are controls of their own; only the window's free area
    // and the frames that group the controls count as the window.
    QWidget* child = childAt(e->position().toPoint());
    if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractSlider*>(child)) return;
    WindowClicked(e->globalPosition().toPoint());
}

}  // namespace qorvane
