/*
 * Shows an envelope as a graph and as sliders, and keeps the sliders as the one way to change it:
 * dragging a handle, moving a master or clicking a value text all end in slider moves. The graph
 * is redrawn from PitchEgGraphPoints in the shared state when the PEGenvelope operation arrives.
 * The masters work from values noted in MasterPressed, so this has to run before MasterMoved;
 * activation and each mouse press on a master see to it.
 */
#include "program/ui/prg_pitch_eg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/envelope_graph_box.h"
#include "core/ui/menus_window.h"
#include "core/ui/widgets/slider.h"
#include "program/pitch_eg_page.h"
#include "core/editor_notify.h"

namespace qorvane {

namespace {

QFrame* GroupFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setProperty("role", "group");
    return frame;
}

}  // namespace

Prg_PitchEG::Prg_PitchEG(AppState& state, const Pictures& pictures, DetailWindowServices services,
                         QWidget* parent)
    : ProgramDetailWindow(state, pictures, std::move(services), EditorView::PitchEgWindow,
                          parent) {
    setWindowTitle(QStringLiteral("Pitch  EG"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(10);

    // The graph with the time master below it, the levels with their master beside it.
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* graphColumn = new QVBoxLayout;
    graph_ = new EnvelopeGraphBox(this);
    graph_->setObjectName(QStringLiteral("envA"));
    // The range runs from -12 to 412 across and from -10 to 208 down, which leaves a margin round
    // the grid lines placed at 20 to 400 and 20 to 180.
    graph_->SetRange(QRectF(-12, -10, 424, 218));
    std::vector<EnvelopeGraphBox::GridLine> grid;
    const QColor grey(75, 75, 75);
    for (int y = 20; y <= 180; y += 20) grid.push_back({QLineF(0, y, 510, y), grey});
    for (int x = 20; x <= 400; x += 20) grid.push_back({QLineF(x, 0, x, 510), grey});
    // Marks the middle of the graph in its own colour, next to the fill baseline at 99.
    grid.push_back({QLineF(0, 100, 700, 100), QColor(0, 128, 128)});
    graph_->SetGrid(std::move(grid));
    graph_->SetFillBaseline(99);  // a pitch envelope swings about level 0
    graph_->setMinimumSize(430, 220);
    connect(graph_, &EnvelopeGraphBox::HandleHovered, this, [this](int h) { pegDragHandle_ = h; });
    connect(graph_, &EnvelopeGraphBox::HandleDragged, this, &Prg_PitchEG::HandleDragged);
    graphColumn->addWidget(graph_, 1);
    auto* masterRow = new QHBoxLayout;
    masterRow->addWidget(AddCaption(QStringLiteral("Time")));
    timeMaster_ = new HSlider(this);
    timeMaster_->SetMin(0);
    timeMaster_->SetMax(99);
    // The masters are registered with index -1 and given no page, since they stand for no
    // parameter of their own; they act by moving the sliders of their group.
    Register("HSlider1", -1, timeMaster_);
    masterRow->addWidget(timeMaster_, 1);
    graphColumn->addLayout(masterRow);
    top->addLayout(graphColumn, 1);

    auto* levels = GroupFrame(this);
    auto* lg = new QGridLayout(levels);
    lg->setContentsMargins(10, 6, 10, 8);
    lg->setHorizontalSpacing(6);
    levelMaster_ = new VSlider(this);
    levelMaster_->SetMin(-99);
    levelMaster_->SetMax(99);
    Register("VSlider1", -1, levelMaster_);
    lg->addWidget(AddCaption(QStringLiteral("Lvl")), 0, 0, Qt::AlignHCenter);
    lg->addWidget(levelMaster_, 1, 0, Qt::AlignHCenter);
    // Each pair holds a parameter number and its caption. Levels are 0, 2 and 5 and times 1, 3 and
    // 4, so a number names one slider across both groups; Member relies on the same split. The
    // second entry, for example, puts parameter 2 in column 2, as column 0 holds the master.
    const std::array<std::pair<int, const char*>, 3> levelRows{{{0, "SL"}, {2, "AL"}, {5, "RL"}}};
    for (size_t i = 0; i < levelRows.size(); ++i) {
        const int e = levelRows[i].first;
        const int column = static_cast<int>(i) + 1;
        lg->addWidget(AddCaption(QString::fromLatin1(levelRows[i].second), "TPl", e), 0, column,
                      Qt::AlignHCenter);
        Slider* s = AddSlider("TPh", e, Qt::Vertical, -99, 99, 1);
        s->setMinimumHeight(150);
        lg->addWidget(s, 1, column, Qt::AlignHCenter);
        ClickLabel* v = AddValue("TPv", e, 40);
        connect(v, &ClickLabel::Click, this, [this, e](QPoint p) { ValueClicked(e, p); });
        lg->addWidget(v, 2, column);
    }
    top->addWidget(levels);
    root->addLayout(top);

    // The times.
    auto* times = GroupFrame(this);
    auto* tg = new QGridLayout(times);
    tg->setContentsMargins(10, 6, 10, 6);
    tg->setHorizontalSpacing(8);
    tg->setVerticalSpacing(4);
    const std::array<std::pair<int, const char*>, 3> timeRows{{{1, "AT"}, {3, "DT"}, {4, "RT"}}};
    for (size_t i = 0; i < timeRows.size(); ++i) {
        const int e = timeRows[i].first;
        const int row = static_cast<int>(i);
        tg->addWidget(AddCaption(QString::fromLatin1(timeRows[i].second), "TPl", e), row, 0);
        tg->addWidget(AddSlider("TPs", e, Qt::Horizontal, 0, 99, 1), row, 1);
        ClickLabel* v = AddValue("TPv", e, 40);
        connect(v, &ClickLabel::Click, this, [this, e](QPoint p) { ValueClicked(e, p); });
        tg->addWidget(v, row, 2);
    }
    tg->setColumnStretch(1, 1);
    root->addWidget(times);

    // The alternate modulations: level 1, level 2, time.
    auto* mod = GroupFrame(this);
    auto* mg = new QGridLayout(mod);
    mg->setContentsMargins(10, 6, 10, 8);
    mg->setHorizontalSpacing(8);
    mg->setVerticalSpacing(5);
    struct ModRow {
        const char* caption;
        int source, intensity;
        std::array<std::pair<int, const char*>, 2> switches;
    };
    // Each row gives the elements of the source, the intensity and the two switches. The rows
    // stand in display order, not number order: the time modulation comes last although its
    // source, 6, is the lowest.
    const ModRow rows[] = {
        {"AM Source  Lv1", 8, 9, {{{14, "ST"}, {15, "AT"}}}},
        {"AM Source  Lv2", 10, 11, {{{16, "ST"}, {17, "AT"}}}},
        {"AM Source Tm", 6, 7, {{{12, "AT"}, {13, "DY"}}}},
    };
    for (int r = 0; r < 3; ++r) {
        const ModRow& m = rows[r];
        mg->addWidget(AddCaption(QString::fromLatin1(m.caption), "TPl", m.source), r, 0);
        ClickLabel* source = AddValue("TPv", m.source, 150);
        source->setProperty("role", "menu");
        source->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(source, &ClickLabel::Click, this,
                [this, e = m.source](QPoint p) { ValueClicked(e, p); });
        mg->addWidget(source, r, 1);
        mg->addWidget(AddCaption(QStringLiteral("Intensity By AM"), "TPl", m.intensity), r, 2);
        Slider* s = AddSlider("TPs", m.intensity, Qt::Horizontal, -99, 99, 1);
        s->setMinimumWidth(120);
        mg->addWidget(s, r, 3);
        ClickLabel* v = AddValue("TPv", m.intensity, 40);
        connect(v, &ClickLabel::Click, this,
                [this, e = m.intensity](QPoint p) { ValueClicked(e, p); });
        mg->addWidget(v, r, 4);
        // Each switch takes two columns, caption then picture: 5 and 6 for the first, 7 and 8 for
        // the second.
        for (int k = 0; k < 2; ++k) {
            const int e = m.switches[static_cast<size_t>(k)].first;
            mg->addWidget(AddCaption(QString::fromLatin1(m.switches[static_cast<size_t>(k)].second),
                                     "ComL", e),
                          r, 5 + 2 * k, Qt::AlignRight);
            ClickLabel* image = AddSwitch("ComS", e, PicturesThreeState);
            // A switch click goes straight to CyclePitchEgSwitch and not through ValueClicked,
            // which has no case for elements 12 to 17.
            connect(image, &ClickLabel::Click, this, [this, e] { CyclePitchEgSwitch(state_, e); });
            mg->addWidget(image, r, 6 + 2 * k);
        }
    }
    mg->setColumnStretch(3, 1);
    root->addWidget(mod);

    // An event filter sees a press before the slider does, so the base values are noted before the
    // slider can react to that press and report a change.
    timeMaster_->installEventFilter(this);
    levelMaster_->installEventFilter(this);
    connect(timeMaster_, &Slider::Change, this, [this](int v) { MasterMoved(true, v); });
    connect(levelMaster_, &Slider::Change, this, [this](int v) { MasterMoved(false, v); });
}

// Finds the slider of an envelope parameter: 0, 2 and 5 are looked up among the vertical level
// sliders, any other number among the horizontal ones. The result is null when no such slider is
// registered, so callers test it.
Slider* Prg_PitchEG::Member(int parameter) const {
    const bool level = parameter == 0 || parameter == 2 || parameter == 5;
    return qobject_cast<Slider*>(Control(level ? "TPh" : "TPs", parameter));
}

void Prg_PitchEG::UpDateMe() {
    UpDatePitchEgPage(state_);
}

// The base class runs first, so the values noted for the masters are those the sliders hold after
// it. Without this step, a master moved by the keyboard before any mouse press would start from
// zeros.
void Prg_PitchEG::Activate() {
    ProgramDetailWindow::Activate();
    // Keys on a master move the group from where it stands now.
    MasterPressed(true, false);
    MasterPressed(false, false);
}

void Prg_PitchEG::RunViewOperation(ViewOperation op) {
    if (op == ViewOperation::PEGenvelope) PEGenvelope();
}

// Sets the outline first and then the handles, both worked out from the same stored points, so
// they agree with each other.
void Prg_PitchEG::PEGenvelope() {
    const PitchEgGraph g = PitchEgGraphGeometry(state_.program.PitchEgGraphPoints);
    std::vector<QPointF> corners;
    for (const PitchEgPoint& p : g.corners) corners.emplace_back(p.x, p.y);
    graph_->SetCorners(std::move(corners));
    Lab_Cor();
}

// Works out the geometry again instead of taking it from PEGenvelope, so the handles can also be
// placed on their own.
void Prg_PitchEG::Lab_Cor() {
    const PitchEgGraph g = PitchEgGraphGeometry(state_.program.PitchEgGraphPoints);
    std::vector<QPointF> handles;
    for (const PitchEgPoint& p : g.handles) handles.emplace_back(p.x, p.y);
    graph_->SetHandles(std::move(handles));
}

// Turns a handle position into slider moves, possibly several for one drag, and applies them in
// the order given. It does not touch the graph, which follows when PEGenvelope runs again.
void Prg_PitchEG::HandleDragged(int handle, double x, double y) {
    pegDragHandle_ = handle;
    for (const PitchEgSliderMove& m :
         PitchEgHandleDrag(state_.program.PitchEgGraphPoints, handle, x, y)) {
        // Elements without a slider are skipped.
        if (Slider* s = qobject_cast<Slider*>(Control(m.level ? "TPh" : "TPs", m.element)))
            s->SetValue(m.value);
    }
}

// Levels cycle a vertical slider; times and the intensities 7, 9 and 11 a horizontal one. The
// sources 6, 8 and 10 have no slider and open the modulation menu instead.
void Prg_PitchEG::ValueClicked(int element, QPoint globalPos) {
    switch (element) {
        case 0:
        case 2:
        case 5:
            CycleSlider("TPh", element);
            break;
        case 1:
        case 3:
        case 4:
        case 7:
        case 9:
        case 11:
            CycleSlider("TPs", element);
            break;
        case 6:
        case 8:
        case 10: {
            MENUS* menus = services_.menus ? services_.menus() : nullptr;
            if (!menus) return;
            // The menu's choice is aimed at page 1, the page this window's sliders use, and at the
            // clicked source; this must be set before the popup.
            menus->Context().MenuParameterTarget = {1, element};
            menus->Popup(PopupMenuKind::AltMod, globalPos);
            break;
        }
        default:
            break;
    }
}

// Notes where the group and its master stand, as the starting point for MasterMoved. A right press
// then also gives every slider of the group the master's own value.
void Prg_PitchEG::MasterPressed(bool times, bool rightButton) {
    Slider* master = times ? timeMaster_ : levelMaster_;
    const auto& members = times ? PitchEgTimeMembers : PitchEgLevelMembers;
    for (int p : members)
        if (Slider* s = Member(p)) pegMasterBase_[static_cast<size_t>(p)] = s->Value();
    pegMasterReference_[times ? 1 : 0] = master->Value();
    if (!rightButton) return;
    for (int p : members)
        if (Slider* s = Member(p)) s->SetValue(master->Value());
}

// Computes each member from its noted base and the master's noted position, not from the member's
// present value, so the many changes of one drag do not add up. With a level base of 10, a
// reference of 0 and the master at 5, the helper receives 10, 0, 5 and true; the last argument is
// true for levels and false for times.
void Prg_PitchEG::MasterMoved(bool times, int value) {
    const auto& members = times ? PitchEgTimeMembers : PitchEgLevelMembers;
    for (int p : members) {
        if (Slider* s = Member(p))
            s->SetValue(PitchEgMasterMemberValue(pegMasterBase_[static_cast<size_t>(p)],
                                                 pegMasterReference_[times ? 1 : 0], value,
                                                 !times));
    }
}

// Only watches for presses on the two masters. The event still goes on to the base class, whose
// answer decides whether the slider receives it, so normal dragging is not cut off here.
bool Prg_PitchEG::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == timeMaster_ || watched == levelMaster_)) {
        auto* e = static_cast<QMouseEvent*>(event);
        MasterPressed(watched == timeMaster_, e->button() == Qt::RightButton);
    }
    return ProgramDetailWindow::eventFilter(watched, event);
}

void Prg_PitchEG::OpenSectionMenu(QPoint globalPos) {
    // The menu acts on the section this window shows, whichever page was refreshed last.
    state_.program.SectionKey = PitchEgSectionKey(state_);
    PopupSectionEditMenu(globalPos);
}

}  // namespace qorvane
