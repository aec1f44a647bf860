/*
 * Builds the Master EQ window from a shared block of seven slider rows, two source panels and a
 * channel panel, and keeps their texts in step with the engine. User moves go out through the
 * engine's functions; what the window displays comes back either as a full `UpdateEQ` or as single
 * changes delivered to it as an editor observer. Full refreshes on activation run under a
 * `RefreshGuard`, the state in which the sliders accept values and their own change signals are
 * not sent on. The installer at the end creates the window lazily and connects it to the
 * application's hooks.
 */
#include "effects/editor/ui/a_cnt_eq.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/shell/keyboard_player.h"
#include "core/string_false_alarms.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_shell.h"
#include "effects/editor/master_eq.h"
#include "effects/editor/ui/effect_window_style.h"
#include "effects/editor/ui/master_eq_rows.h"
#include "program/program_editor_state.h"

namespace qorvane {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A negative index leaves the name bare: ("PMv", 2) gives "PMv2", ("qSdc", -1) gives "qSdc".
// Creation and lookup both go through this, so the two always agree.
QString ControlName(const std::string& name, int index) {
    return QString::fromStdString(name + (index >= 0 ? std::to_string(index) : ""));
}

// The window's layout, in pixels: seven rows, then the three text panels.
constexpr int Width = 285;
// The seven rows take 8 + 7 * 22 = 162, so the source panels start at 170 and end at 214; the
// channel panel runs from 220 to 264, leaving 7 pixels below. A change to a row or panel height
// has to be carried into this number, as the window has a fixed size.
constexpr int Height = 271;
constexpr int RowTop = 8;
constexpr int RowHeight = MasterEqRows::RowHeight;
constexpr int PanelWidth = 134;
constexpr int PanelHeight = 44;

}  // namespace

A_Cnt_EQ::A_Cnt_EQ(AppState& state, QWidget* parent)
    : QWidget(parent, EffectWindowFlags), state_(state) {
    setObjectName(QStringLiteral("A_Cnt_EQ"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(EffectWindowStyleSheet());
    setWindowTitle(QStringLiteral("Master EQ"));
    setFixedSize(Width, Height);

    rows_ = new MasterEqRows(state_, "value", this);
    rows_->move(8, RowTop);
    // The signal carries a plain widget, so it is cast back to the slider. No refresh guard is
    // taken: a change raised by this click has to count as the user's move and be sent.
    connect(rows_, &MasterEqRows::ValueClicked, this, [](QWidget* w) {
        auto* s = qobject_cast<Slider*>(w);
        s->SetValue(CycleSliderValue(s->Min(), s->Max(), s->Value()));
    });

    const int panelsTop = RowTop + 7 * RowHeight + 8;
    dMod_ = new QMenu(QStringLiteral("DMod"), this);
    dMod_->setObjectName(QStringLiteral("DMod"));
    const auto sources = MasterEqSourceMenuItems(state_.names);
    for (size_t i = 0; i < sources.size(); ++i) {
        QAction* item = dMod_->addAction(Text(sources[i]));
        item->setObjectName(QStringLiteral("mnuMod%1").arg(i));
        // The index is captured by value because the loop variable is gone when the item is
        // triggered. The tag, in contrast, is read through `this` at that moment, so one menu
        // serves both panels.
        connect(item, &QAction::triggered, this,
                [this, i] { ChooseMasterEqSource(state_, dModTag_, static_cast<int>(i)); });
    }
    cntCh_ = new QMenu(QStringLiteral("CntCh"), this);
    cntCh_->setObjectName(QStringLiteral("CntCh"));
    const auto channels = MasterEqChannelMenuItems();
    for (size_t i = 0; i < channels.size(); ++i) {
        QAction* item = cntCh_->addAction(Text(channels[i]));
        item->setObjectName(QStringLiteral("mnuCH%1").arg(i));
        connect(item, &QAction::triggered, this,
                [this, i] { ChooseMasterEqChannel(state_, static_cast<int>(i)); });
    }

    // A click on a source panel opens the source menu for its band; the menu's tag says which.
    for (int k = 0; k < 2; ++k) {
        // The first pass makes frame "qSd44" at x 8 with text panel "PMv0", the second "qSd0" at x
        // 143 with "PMv1". The style sheet selects these frames by name, so renaming one loses its
        // look.
        Panel3D* panel =
            AddPanel(8 + k * (PanelWidth + 1), panelsTop, k == 0 ? "Low Dyn Mod" : "High Dyn Mod",
                     "qSd", k == 0 ? 44 : 0, k);
        connect(panel, &Panel3D::Click, this, [this, k, panel] {
            QORVANE_STRING_FALSE_ALARMS_OFF
            dModTag_ = k == 0 ? "L" : "H";
            QORVANE_STRING_FALSE_ALARMS_ON
            dMod_->popup(panel->mapToGlobal(QPoint(0, panel->height())));
        });
    }
    // Panel index 2 matches the third entry of the view's `panelTexts`, the control channel; the
    // frame is kept apart in `qSdc_` because it is hidden in some modes.
    Panel3D* channel = AddPanel(8, panelsTop + PanelHeight + 6, "Control Chn.", "qSdc", -1, 2);
    qSdc_ = qobject_cast<QFrame*>(Control("qSdc"));
    connect(channel, &Panel3D::Click, this,
            [this, channel] { cntCh_->popup(channel->mapToGlobal(QPoint(0, channel->height()))); });

    // Registered last, when the rows, menus and panels a notification may look up exist.
    AddEditorObserver(state_, this);
}

// Takes the window off the observer list before its members and child widgets are destroyed, so no
// later notification can reach it.
A_Cnt_EQ::~A_Cnt_EQ() {
    RemoveEditorObserver(state_, this);
}

// The search goes through the whole child tree, so it finds the rows' controls as well as the
// window's own; null when no widget has the name.
QWidget* A_Cnt_EQ::Control(const std::string& name, int index) const {
    return findChild<QWidget*>(ControlName(name, index));
}

Panel3D* A_Cnt_EQ::AddPanel(int left, int top, const char* caption, const std::string& frame,
                            int frameIndex, int panelIndex) {
    auto* box = new QFrame(this);
    box->setObjectName(ControlName(frame, frameIndex));
    box->setGeometry(left, top, PanelWidth, PanelHeight);
    auto* title = new QLabel(QString::fromLatin1(caption), box);
    title->setProperty("role", "title");
    title->setGeometry(6, 2, PanelWidth - 12, 16);
    auto* panel = new Panel3D(QString(), box);
    panel->setObjectName(ControlName("PMv", panelIndex));
    panel->setGeometry(6, 19, PanelWidth - 12, 20);
    return panel;
}

// The rows go first and also answer whether there is a section at all; without one the panels keep
// their old texts too. After a true answer the view is used without a further test. The
// `qorvane::` prefix is needed, as the member of the same name hides the engine's function.
void A_Cnt_EQ::UpdateEQ() {
    if (!rows_->Refill()) return;
    const auto view = qorvane::UpdateEQ(state_);
    for (int k = 0; k < 3; ++k)
        qobject_cast<QLabel*>(Control("PMv", k))
            ->setText(Text(view->panelTexts[static_cast<size_t>(k)]));
}

bool A_Cnt_EQ::Shown() const {
    return isVisible();
}

// The rows get the first chance and report true for any control of theirs, even if they left it
// unchanged. What remains is looked up among the window's own labels, such as "PMv0", and only a
// caption is applied.
void A_Cnt_EQ::ShowControlChange(const ControlChange& c) {
    if (!Shown() || rows_->ShowChange(c)) return;
    if (auto* label = qobject_cast<QLabel*>(Control(c.control, c.index)))
        if (c.kind == ControlChange::Kind::Caption) label->setText(Text(c.text));
}

// Observers receive changes meant for other views as well, so the address is checked first.
void A_Cnt_EQ::ControlChanged(const ControlChange& change) {
    if (change.view == EditorView::MasterEqWindow) ShowControlChange(change);
}

// The guard must be in place before `UpdateEQ`: outside a refresh the rows would renew their texts
// but leave the sliders where they were. It ends with the function, after which slider moves are
// sent again.
void A_Cnt_EQ::Activate() {
    qSdc_->setVisible(MasterEqShowsChannel(state_.CurrentMode));
    ActivateMasterEq(state_);
    RefreshGuard guard(state_);
    UpdateEQ();
}

// This and `changeEvent` hand their events to `activation_`, whose callback is `Activate`; the
// base class handles the event first.
void A_Cnt_EQ::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activation_.Shown();
}

void A_Cnt_EQ::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    activation_.Changed(this, e);
}

void A_Cnt_EQ::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // The window is not set to delete on close, so this only hides it, and the next showing
        // reuses the same object.
        close();
        return;
    }
    // Every other key was the note player's or the router's; typed characters go nowhere.
    e->accept();
}

void InstallMasterEqWindow(AppState& state, WindowShell& shell) {
    // Both hooks share this one pointer, so the refresh hook sees the window the show hook
    // creates. It becomes null by itself if the main window destroys its child, and the next
    // showing then makes a new one.
    auto window = std::make_shared<QPointer<A_Cnt_EQ>>();
    state.hooks.ShowMasterEqWindow = WithAppState(state, [&shell, window](AppState& s) {
        if (!*window) {
            *window = new A_Cnt_EQ(s, shell.MainWindow());
            shell.RegisterWindow("A_Cnt_EQ", *window);
        }
        (*window)->showNormal();
        (*window)->raise();
        (*window)->activateWindow();
    });
    // A hidden window is skipped; it catches up through `Activate` when it is shown again.
    state.hooks.UpdateEQ = [window](CoreState&) {
        if (*window && (*window)->Shown()) (*window)->UpdateEQ();
    };
}

}  // namespace qorvane
