// The oscillator page's events and public operations; its layout is in x_progedit_layout.cpp.
#include "program/ui/x_progedit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_senders.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/main_window.h"
#include "core/ui/menus_window.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/envelope_graph_box.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/velocity_scale.h"
#include "core/ui/window_helpers.h"
#include "program/oscillator_page_refreshers.h"

namespace qorvane {

namespace {

// The bound equals the length of parS_, parLB_ and parSwitch_, which are indexed by the same
// parameter number; it has to change together with them.
bool ValidIndex(int index) {
    return index >= 0 && index < 175;
}

std::vector<QPointF> Points(const std::array<GraphPoint, 6>& line) {
    std::vector<QPointF> points;
    for (const GraphPoint& p : line) points.push_back({p.x, p.y});
    return points;
}

std::vector<QPointF> Points(const std::array<GraphPoint, 5>& handles) {
    std::vector<QPointF> points;
    for (const GraphPoint& p : handles) points.push_back({p.x, p.y});
    return points;
}

}  // namespace

// The order matters: the pictures must be set before BuildPage, whose switches take a reference to
// them, and the page registers as an observer last, so that UpdateCon finds its controls built.
X_ProgEdit::X_ProgEdit(AppState& state, const Pictures* pictures, QWidget* parent)
    : QWidget(parent), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("X_PE"));
    if (pictures_ == nullptr) {
        ownPictures_ = std::make_unique<Pictures>();
        ownPictures_->LoadSwitchPictures();
        pictures_ = ownPictures_.get();
    }
    BuildPage();

    // Turns keys and the wheel into page scrolling once a caption was pressed; it sits left of
    // the page, where it is never seen.
    scroll_ = new QComboBox(this);
    scroll_->setObjectName(QStringLiteral("Scroll"));
    // The integer division gives x = -33, so with its width of 24 the box ends at -9, still left
    // of the page's edge.
    scroll_->setGeometry(-500 / 15, 0, 24, 20);
    // Out of sight, it is no stop for Tab: the focus would vanish from the page.
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QComboBox::currentIndexChanged, this, &X_ProgEdit::ScrollBoxChosen);

    AddEditorObserver(state_, this);
}

X_ProgEdit::~X_ProgEdit() {
    RemoveEditorObserver(state_, this);
}

Slider* X_ProgEdit::SliderOf(int index) const {
    return ValidIndex(index) ? parS_[static_cast<size_t>(index)] : nullptr;
}

Slider* X_ProgEdit::ParSH(int index) const {
    return OscillatorControlKind(index) == OscControlKind::HSlider ? SliderOf(index) : nullptr;
}

Slider* X_ProgEdit::ParSV(int index) const {
    return OscillatorControlKind(index) == OscControlKind::VSlider ? SliderOf(index) : nullptr;
}

ClickLabel* X_ProgEdit::ParLB(int index) const {
    return ValidIndex(index) ? parLB_[static_cast<size_t>(index)] : nullptr;
}

SwitchImage* X_ProgEdit::ParLed(int index) const {
    return OscillatorControlKind(index) == OscControlKind::Led
               ? parSwitch_[static_cast<size_t>(index)]
               : nullptr;
}

SwitchImage* X_ProgEdit::ParSig(int index) const {
    return OscillatorControlKind(index) == OscControlKind::ThreeState
               ? parSwitch_[static_cast<size_t>(index)]
               : nullptr;
}

// ---- Public operations ----

void X_ProgEdit::UpdateCon(int index, int value, const std::string& Zaption) {
    if (!ValidIndex(index)) return;
    const size_t i = static_cast<size_t>(index);
    switch (OscillatorControlKind(index)) {
        case OscControlKind::Led:
        case OscControlKind::ThreeState:
            parSwitch_[i]->SetState(value);
            return;
        case OscControlKind::VelocityMarker:
            // Index 13 sets marker 1 and the other marker index sets marker 0. SetVelLines redraws
            // the scale before the caption is written.
            SetVelLines(index == 13 ? 1 : 0, 0, value);
            parLB_[i]->setText(NameText(Zaption));
            return;
        case OscControlKind::None:
            return;
        default:
            break;
    }
    // The graph is drawn from the points held in the program, not from the value passed in, so it
    // shows whatever the program holds at this moment.
    if (index >= 101 && index <= 109) EnvelopeFEG(state_.selection.CurrentOscillator);
    if (index >= 141 && index <= 148) EnvelopeAEG(state_.selection.CurrentOscillator);
    parLB_[i]->setText(NameText(Zaption));
    if (Slider* slider = parS_[i]) {
        slider->SetValue(value);
        // The value the instrument now holds: releasing the slider here sends nothing more.
        slider->SetTag(QString::number(slider->Value()));
    }
}

void X_ProgEdit::SetVelLines(int marker, int zone, int value) {
    const int z = StoreVelocityMarker(velZones_, marker, zone, value);
    if (z != 0) return;  // this page has the scale of zone 0 only
    // Both markers are passed on from the stored zone, so a change to one leaves the other where
    // it was.
    veloScale_->SetMarkers(velZones_[0][1], velZones_[0][0]);
}

void X_ProgEdit::EnvelopeAEG(int oscillator) {
    // The mask keeps the index at 0 or 1 whatever number comes in: 2 reads entry 0 and 3 reads
    // entry 1.
    const auto& points = state_.program.AmpEgGraphPoints[static_cast<size_t>(oscillator & 1)];
    envA_->SetCorners(Points(AmpEnvelopeLine(points)));
    // The line belongs to the oscillator passed in, the handles to the one in view. UpdateCon
    // passes the one in view, so there the two agree.
    Lab_CorAEG();
}

void X_ProgEdit::EnvelopeFEG(int oscillator) {
    const auto& points = state_.program.FilterEgGraphPoints[static_cast<size_t>(oscillator & 1)];
    envB_->SetCorners(Points(FilterEnvelopeLine(points)));
    Lab_CorFEG();
}

void X_ProgEdit::Lab_CorAEG() {
    const auto& points =
        state_.program
            .AmpEgGraphPoints[static_cast<size_t>(state_.selection.CurrentOscillator & 1)];
    envA_->SetHandles(Points(EnvelopeHandles(AmpEnvelopeLine(points))));
}

void X_ProgEdit::Lab_CorFEG() {
    const auto& points =
        state_.program
            .FilterEgGraphPoints[static_cast<size_t>(state_.selection.CurrentOscillator & 1)];
    envB_->SetHandles(Points(EnvelopeHandles(FilterEnvelopeLine(points))));
}

void X_ProgEdit::UpDatePrg_AmpEG() {
    // The qualified name reaches the free function; without it, lookup would stop at this member,
    // which takes no arguments.
    qorvane::UpDatePrg_AmpEG(state_);
}

void X_ProgEdit::RefreshOscillatorPage() {
    // A request that comes while the page is hidden is dropped, not remembered; showEvent stores
    // the section tops and asks for no refresh.
    if (!isVisible()) return;
    qorvane::RefreshOscillatorPage(state_);
}

void X_ProgEdit::ViewOperationRequested(EditorView view, ViewOperation op, int) {
    if (view == EditorView::OscillatorPage && op == ViewOperation::RefreshOscillatorPage)
        RefreshOscillatorPage();
}

// ---- Control events ----

void X_ProgEdit::SliderChanged(int index, int value) {
    // Sliders moved by a refresh must not send their values back as if the user had changed them.
    if (state_.RefreshInProgress) return;
    SendOscillatorControl(state_, index, value);
    if (Slider* slider = SliderOf(index)) slider->SetTag(QString::number(value));
}

// Scroll and release: the final position is always sent once.
void X_ProgEdit::SliderSettled(int index, int value) {
    Slider* slider = SliderOf(index);
    // The tag holds the value last sent. With the tag at 60, a release at 64 sends 64 and tags it;
    // a further scroll or release at 64 then sends nothing.
    if (slider && slider->Tag() != QString::number(value)) SliderChanged(index, value);
}

void X_ProgEdit::ValueLabelClicked(int index) {
    switch (OscillatorControlKind(index)) {
        case OscControlKind::VelocityMarker:
            return;
        case OscControlKind::Menu: {
            PopupMenuKind kind{};
            ParameterTarget target;
            MENUS* menus = Menus();
            if (!menus || !OscillatorControlMenu(state_, index, kind, target)) return;
            // The popup reads its parameter from the shared context, so the target is written
            // before it opens. For FiltType the context keeps the target it had.
            if (kind != PopupMenuKind::FiltType) menus->Context().MenuParameterTarget = target;
            ClickLabel* label = ParLB(index);
            menus->Popup(kind, label->mapToGlobal(QPoint(0, label->height())));
            return;
        }
        default:
            break;
    }
    // A click on any other value steps its slider to the next value; nothing is sent here, since
    // the slider's own change event does that.
    if (Slider* slider = SliderOf(index))
        slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
}

void X_ProgEdit::SetMenus(MENUS* menus) {
    menus_ = menus;
}

MENUS* X_ProgEdit::Menus() const {
    // The pointer turns null by itself when the menus are destroyed. The main window is then
    // searched for on each call, as the result is not kept.
    if (menus_) return menus_;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<Qmain*>(widget)) return &main->Menus();
    return nullptr;
}

// A handle dragged over its graph moves the sliders of its parameters; their change events send,
// and the graph follows when the changes come back.
void X_ProgEdit::HandleDragged(EgGraph graph, int handle, double x, double y) {
    dragHandle_ = handle;
    if (handle < 0 || handle > 4) return;
    const size_t o = static_cast<size_t>(state_.selection.CurrentOscillator & 1);
    const auto line = graph == EgGraph::Amp
                          ? AmpEnvelopeLine(state_.program.AmpEgGraphPoints[o])
                          : FilterEnvelopeLine(state_.program.FilterEgGraphPoints[o]);
    // The moves are worked out in full from one copy of the line before the first slider is set,
    // so points changed by those slider events cannot disturb the rest.
    for (const SliderMove& m : DragEnvelopeHandle(graph, handle, x, y, line))
        if (Slider* slider = SliderOf(m.control)) slider->SetValue(m.value);
}

void X_ProgEdit::MasterPressed(EgGroup group) {
    const std::vector<int> members = EgGroupMembers(group);
    // There is room for five members; a group with fewer leaves the remaining slots at 0. Each
    // member must already have its slider, as it is read without a check.
    std::array<int, 5> present{};
    for (size_t k = 0; k < members.size(); ++k) present[k] = SliderOf(members[k])->Value();
    Slider* master = group == EgGroup::AmpTimes      ? hsAeg_
                     : group == EgGroup::AmpLevels   ? vsAeg_
                     : group == EgGroup::FilterTimes ? hsFeg_
                                                     : vsFeg_;
    // The four masters share this one memory, so pressing another master replaces the base. The
    // changes during a drag are worked out from the base stored here.
    StoreEgGroupBase(egGroup_, present, master->Value());
}

void X_ProgEdit::MasterChanged(EgGroup group, int value) {
    Slider* master = group == EgGroup::AmpTimes      ? hsAeg_
                     : group == EgGroup::AmpLevels   ? vsAeg_
                     : group == EgGroup::FilterTimes ? hsFeg_
                                                     : vsFeg_;
    if (state_.RefreshInProgress) return;
    // A step by key or by a click beside the handle starts from where the master stood, as if
    // it had been pressed there.
    if (!master->isSliderDown()) {
        const std::vector<int> members = EgGroupMembers(group);
        std::array<int, 5> present{};
        for (size_t k = 0; k < members.size(); ++k) present[k] = SliderOf(members[k])->Value();
        bool ok = false;
        // The tag still holds the position before this step, because it is rewritten at the end of
        // the method. A tag that is no number counts as 0.
        const int before = master->Tag().toInt(&ok);
        StoreEgGroupBase(egGroup_, present, ok ? before : 0);
    }
    for (const SliderMove& m : OffsetEgGroup(group, egGroup_, value))
        if (Slider* slider = SliderOf(m.control)) slider->SetValue(m.value);
    master->SetTag(QString::number(value));
}

// ---- Velocity scale ----

void X_ProgEdit::VelocityPressed(QPoint position) {
    velDragMode_ = veloScale_->MarkerAt(position.y());
    if (velDragMode_ < 0) return;
    velDragScale_ = 0;
    veloScale_->ShowDragLine(position.y());
}

void X_ProgEdit::VelocityMoved(QPoint position, Qt::MouseButtons buttons) {
    if (!(buttons & Qt::LeftButton) || velDragMode_ < 0) return;
    // The scale's own x is added to get the pointer's place in its parent: with the scale at x =
    // 10, a pointer at -10 still counts and one at -11 is ignored.
    if (position.x() + veloScale_->x() < 0) return;
    const int v = VelocityAtHeight(position.y(), veloScale_->VeloStep());
    veloScale_->ShowDragLine(position.y());
    int page = 0, parameter = 0;
    // Sends the change but moves just the drag line; the marker follows when the change returns
    // through UpdateCon and SetVelLines.
    if (VelocityMarkerChange(velZones_[static_cast<size_t>(velDragScale_)], velDragMode_, v,
                             state_.selection.CurrentOscillator, page, parameter))
        SendProgramParameter(state_, ModeProgramEdit, page, parameter, v);
}

void X_ProgEdit::VelocityReleased() {
    veloScale_->HideDragLine();
    velDragMode_ = -1;
}

// ---- Keyboard scroll box ----

void X_ProgEdit::ArmScrollBox() {
    if (!vScroll1_) return;
    // Without the blocker, the first item added would become current, and ScrollBoxChosen would
    // set the bar to 0 before its position is read below.
    QSignalBlocker quiet(scroll_);
    scroll_->setProperty("tag", QStringLiteral("H"));
    scroll_->clear();
    // One item stands for three units of the bar. A maximum of 100 makes 34 items, the last of
    // which scrolls to 99; a position of 50 selects item 16.
    const int items = vScroll1_->maximum() / 3 + 1;
    for (int i = 0; i < items; ++i) scroll_->addItem(QStringLiteral(" "));
    scroll_->setCurrentIndex(vScroll1_->value() / 3);
    scroll_->setFocus();
}

void X_ProgEdit::ScrollBoxChosen(int item) {
    if (vScroll1_ && scroll_->property("tag").toString() == QLatin1String("H") && item >= 0)
        vScroll1_->setValue(item * 3);
}

void X_ProgEdit::wheelEvent(QWheelEvent* e) {
    // The test for items also protects the clamp below: with a count of 0 its upper bound would be
    // -1, less than its lower bound.
    if (scroll_->property("tag").toString() != QLatin1String("H") || scroll_->count() == 0) {
        QWidget::wheelEvent(e);
        return;
    }
    const int step = e->angleDelta().y() > 0 ? -1 : 1;
    scroll_->setCurrentIndex(std::clamp(scroll_->currentIndex() + step, 0, scroll_->count() - 1));
    e->accept();
}

bool X_ProgEdit::eventFilter(QObject* watched, QEvent* event) {
    // BuildPage installs this filter on the widgets of tabChain_, so the cast holds. Focus gained
    // by a click is passed over, as the control is then already in view, and the event goes on to
    // the control either way.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            emit TabbedTo(static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Geometry ----

void X_ProgEdit::StoreSectionTops() {
    // Stores each frame's top relative to the page at fifteen units to the pixel: 40 pixels down
    // becomes 600. Frames not yet made are skipped.
    for (size_t i = 0; i < bord_.size(); ++i)
        if (bord_[i])
            state_.program.OscillatorPageSectionTops[i] =
                bord_[i]->mapTo(this, QPoint(0, 0)).y() * 15;
}

void X_ProgEdit::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    StoreSectionTops();
}

void X_ProgEdit::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    StoreSectionTops();
}

}  // namespace qorvane
