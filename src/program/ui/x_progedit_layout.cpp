// The oscillator page's layout: its sections from top to bottom (AMP and OSC OUTPUT, AMP EG,
// FILTER with FILTER A and B, FILTER EG, LFO 1 and 2, PITCH), each a card with its heading, the
// captions beside their controls. The five frames `Bord` 0..4 are the tops of AMP EG, FILTER,
// FILTER EG, LFO and PITCH, where the panel's jump buttons scroll to.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/envelope_graph_box.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/velocity_scale.h"
#include "program/program_descriptors.h"
#include "program/ui/x_progedit.h"

namespace qorvane {

namespace {

// The rules select by object name and by the "role" property, so a label gets its look from the
// role the builders below give it. In the type selector, two hyphens stand for the namespace's
// double colon. The filled part of a groove is the sub-page of a horizontal slider but the
// add-page of a vertical one, because the two count from opposite ends.
constexpr const char* Style = R"(
qorvane--X_ProgEdit { background: #dfe4ec; }
#Section { background: #f7f9fc; border: 1px solid #b8c2d2; border-radius: 6px; }
#SectionHead { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a3d84, stop:1 #1c2b63);
               border-top-left-radius: 5px; border-top-right-radius: 5px; }
QLabel[role="heading"] { color: #ffffff; font-weight: bold; font-size: 9pt; letter-spacing: 1px; }
QLabel[role="group"] { color: #2a3d84; font-weight: bold; border-bottom: 1px solid #c5cde0;
                       padding-top: 3px; }
QLabel[role="caption"] { color: #2b3445; }
QLabel[role="small"] { color: #4a5678; font-size: 8pt; }
QLabel[role="value"] { background: #ffffff; color: #101828; border: 1px solid #b9c3d3;
                       border-radius: 3px; padding: 0 4px;
                       font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="menu"] { background: #eaf0ff; color: #14246b; border: 1px solid #8fa3d8;
                      border-radius: 3px; padding: 0 4px; }
QLabel[role="menu"]:hover { background: #dbe5ff; }
#SectionHead QLabel[role="menu"] { background: #3a4f9c; color: #ffffff; border-color: #6d82cc; }
QSlider::groove:horizontal { height: 4px; background: #c3cad6; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #5b84e8; border-radius: 2px; }
QSlider::handle:horizontal { width: 10px; margin: -5px 0; background: #ffffff;
                             border: 1px solid #5a6b8c; border-radius: 5px; }
QSlider::groove:vertical { width: 4px; background: #c3cad6; border-radius: 2px; }
QSlider::add-page:vertical { background: #5b84e8; border-radius: 2px; }
QSlider::handle:vertical { height: 10px; margin: 0 -5px; background: #ffffff;
                           border: 1px solid #5a6b8c; border-radius: 5px; }
QSlider::handle:hover { background: #e6edff; }
QSlider:focus { background: #fff0b3; border-radius: 3px; }
QSlider::handle:focus { background: #ffc83d; border: 2px solid #1c2b63; }
)";

// Shared by captions and horizontal sliders so that a row lines up; the value label takes one
// pixel less, which leaves a gap between the boxes of neighbouring rows.
constexpr int RowHeight = 18;
constexpr int CaptionWidth = 104;
constexpr int ValueWidth = 46;
constexpr int MenuWidth = 100;

}  // namespace

ClickLabel* X_ProgEdit::Caption(const QString& text, const char* role) {
    auto* label = new ClickLabel(text, this);
    label->setProperty("role", role);
    label->setCursor(Qt::ArrowCursor);  // a caption; pressing it only arms the scroll box
    // Group headings get their own object name; the roles "caption" and "small" share the other
    // one.
    label->setObjectName(QString::fromLatin1(std::string_view(role) == "group" ? "GrpL" : "plb"));
    connect(label, &ClickLabel::Pressed, this, &X_ProgEdit::ArmScrollBox);
    // Keeps the first label with the role "caption"; group headings and small captions made
    // earlier do not count.
    if (!firstCaption_ && std::string_view(role) == "caption") firstCaption_ = label;
    return label;
}

// Makes the text box that shows a parameter's value, with the look of a menu or of a plain value
// according to the parameter's kind. Both looks share one click handler, and ValueLabelClicked
// decides by the same kind whether to open a menu or step the slider.
ClickLabel* X_ProgEdit::MakeValueLabel(int index) {
    const bool menu = OscillatorControlKind(index) == OscControlKind::Menu;
    auto* label = new ClickLabel(QString(), this);
    label->setObjectName(QStringLiteral("ParLB%1").arg(index));
    label->setProperty("role", menu ? "menu" : "value");
    label->setFixedHeight(RowHeight - 1);
    label->setMinimumWidth(menu ? MenuWidth : ValueWidth);
    label->setAlignment(menu ? Qt::AlignLeft | Qt::AlignVCenter
                             : Qt::AlignRight | Qt::AlignVCenter);
    if (menu) label->setCursor(Qt::PointingHandCursor);
    connect(label, &ClickLabel::Click, this, [this, index] { ValueLabelClicked(index); });
    // UpdateCon finds the label through this entry, so a parameter may have one value label on the
    // page: a second would take over the entry, and the first would keep its old text.
    parLB_[static_cast<size_t>(index)] = label;
    return label;
}

Slider* X_ProgEdit::MakeSlider(int index, Qt::Orientation orientation) {
    // The casts give both branches the common type that the conditional operator needs.
    Slider* slider = orientation == Qt::Horizontal ? static_cast<Slider*>(new HSlider(this))
                                                   : static_cast<Slider*>(new VSlider(this));
    slider->setObjectName(
        QStringLiteral("%1%2")
            .arg(orientation == Qt::Horizontal ? QLatin1String("ParSH") : QLatin1String("ParSV"))
            .arg(index));
    // The range comes from the program's parameter descriptors, so these must be filled before the
    // page is built.
    const ControlRange range = OscillatorControlRange(state_.program.Descriptors, index);
    slider->SetMin(range.minimum);
    slider->SetMax(range.maximum);
    // The tag starts at the slider's present value, so that a release without a move is not taken
    // for a change.
    slider->SetTag(QString::number(slider->Value()));
    if (orientation == Qt::Horizontal) {
        slider->setFixedHeight(RowHeight);
        slider->setMinimumWidth(48);
    }
    // Connected after the range is set, so that a value shifted by the new limits is not sent as a
    // user's change. Change sends at once; Scroll and Release send only when the tag shows that
    // the value has not gone out yet.
    connect(slider, &Slider::Change, this, [this, index](int v) { SliderChanged(index, v); });
    connect(slider, &Slider::Scroll, this, [this, index](int v) { SliderSettled(index, v); });
    connect(slider, &Slider::Release, this, [this, index](int v) { SliderSettled(index, v); });
    parS_[static_cast<size_t>(index)] = slider;
    // The list grows in the order the controls are made, so moving a call that makes a slider also
    // moves the slider in the list that TabChain returns.
    tabChain_.push_back(slider);
    return slider;
}

SwitchImage* X_ProgEdit::MakeSwitch(int index) {
    // A kind other than Led is drawn as a three-state switch, so this must be called for those two
    // kinds alone: ParLed and ParSig look the switch up by its kind.
    const bool led = OscillatorControlKind(index) == OscControlKind::Led;
    auto* image = new SwitchImage(*pictures_, led ? 115 : SwitchImage::ThreeStatePictureSet, this);
    image->setObjectName(QStringLiteral("%1%2")
                             .arg(led ? QLatin1String("ParLed") : QLatin1String("ParSig"))
                             .arg(index));
    // The handler sets no picture itself; the switch shows its new state when UpdateCon calls
    // SetState.
    connect(image, &SwitchImage::Click, this, [this, index, led] {
        led ? ClickLedSwitch(state_, index) : ClickThreeStateSwitch(state_, index);
    });
    parSwitch_[static_cast<size_t>(index)] = image;
    return image;
}

// One row of a section: caption, then the control of the parameter's kind and its value.
void X_ProgEdit::AddRow(QGridLayout* grid, int row, const QString& caption, int index) {
    ClickLabel* plb = Caption(caption);
    plb->setFixedHeight(RowHeight);
    grid->addWidget(plb, row, 0);
    // A kind without a case here gets its caption and no control. Vertical sliders come from
    // VSliderColumn, velocity markers from BuildVelocityPanel, and the envelope switches from
    // BuildEg.
    switch (OscillatorControlKind(index)) {
        case OscControlKind::HSlider:
            grid->addWidget(MakeSlider(index, Qt::Horizontal), row, 1);
            grid->addWidget(MakeValueLabel(index), row, 2);
            break;
        case OscControlKind::Menu:
            // A menu parameter has no slider, so its label spans the slider column and the value
            // column.
            grid->addWidget(MakeValueLabel(index), row, 1, 1, 2);
            break;
        case OscControlKind::Led:
            grid->addWidget(MakeSwitch(index), row, 1, Qt::AlignLeft);
            break;
        default:
            break;
    }
}

// Appends rows from the given row on and leaves it at the first free one, so that further calls,
// single widgets and EndRows can carry on from there. Starting at 0, a heading and two parameters
// fill rows 0 to 2 and leave 3.
void X_ProgEdit::AddRows(QGridLayout* grid, int& row, std::initializer_list<Item> items) {
    for (const Item& item : items) {
        if (item.index < 0) {
            ClickLabel* heading = Caption(QString::fromLatin1(item.caption), "group");
            // The heading spans the three columns of caption, control and value.
            grid->addWidget(heading, row++, 0, 1, 3);
            continue;
        }
        AddRow(grid, row++, QString::fromLatin1(item.caption), item.index);
    }
}

QWidget* X_ProgEdit::VSliderColumn(const QString& caption, int index) {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    ClickLabel* plb = Caption(caption, "small");
    plb->setAlignment(Qt::AlignHCenter);
    v->addWidget(plb);
    Slider* slider = MakeSlider(index, Qt::Vertical);
    slider->setMinimumHeight(64);
    // The stretch gives the slider the free height, so that the caption stays at the top and the
    // value at the bottom of the column.
    v->addWidget(slider, 1, Qt::AlignHCenter);
    ClickLabel* value = MakeValueLabel(index);
    // Narrower than the usual 46, because several of these columns stand side by side.
    value->setMinimumWidth(38);
    value->setAlignment(Qt::AlignCenter);
    v->addWidget(value);
    return box;
}

// A card with a heading bar; the returned widget is its body.
QWidget* X_ProgEdit::AddSection(QVBoxLayout* column, const QString& heading,
                                QWidget* besideHeading) {
    // The body must stay a direct child of the card: BuildPage reaches the card through the body's
    // parent to record the tops of the sections.
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("Section"));
    auto* v = new QVBoxLayout(card);
    // One pixel on three sides keeps the heading bar inside the card's border of one pixel.
    v->setContentsMargins(1, 1, 1, 6);
    v->setSpacing(4);
    auto* head = new QFrame(card);
    head->setObjectName(QStringLiteral("SectionHead"));
    auto* h = new QHBoxLayout(head);
    h->setContentsMargins(8, 2, 6, 2);
    auto* title = new QLabel(heading, head);
    title->setObjectName(QStringLiteral("ParCat"));
    title->setProperty("role", "heading");
    h->addWidget(title);
    h->addStretch(1);
    if (besideHeading) {
        // The widget was made as a child of the page. Under the heading bar it falls under the
        // style rule for menus in a heading, and the stretch before it pushes it to the right end.
        besideHeading->setParent(head);
        h->addWidget(besideHeading);
    }
    v->addWidget(head);
    auto* body = new QWidget(card);
    v->addWidget(body, 1);
    column->addWidget(card);
    return body;
}

namespace {

// Lays out the body for AddRows: captions in column 0 with a common least width, controls in
// column 1, which takes the spare width, and values in column 2. The body must not have a layout
// yet.
QGridLayout* RowGrid(QWidget* body) {
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    grid->setColumnMinimumWidth(0, CaptionWidth);
    grid->setColumnStretch(1, 1);
    return grid;
}

QVBoxLayout* Column(QHBoxLayout* row) {
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // Columns start with equal shares of the width; the AMP row changes its shares afterwards.
    row->addLayout(column, 1);
    return column;
}

void EndRows(QGridLayout* grid, int row) {
    // The row passed in is the empty one after the last. It takes the spare height when a
    // neighbouring card is taller, so the rows above stay close together.
    grid->setRowStretch(row, 1);
}

}  // namespace

// Makes a slider that moves a whole group of envelope parameters. It stands for no single
// parameter, so it gets no entry in parS_, and UpdateCon does not move it.
Slider* X_ProgEdit::MakeMasterSlider(EgGroup group, Qt::Orientation orientation) {
    Slider* master = orientation == Qt::Horizontal ? static_cast<Slider*>(new HSlider(this))
                                                   : static_cast<Slider*>(new VSlider(this));
    master->SetMin(0);
    master->SetMax(127);
    // MasterChanged reads this as the starting position when the first step comes from a key and
    // not from a press.
    master->SetTag(QStringLiteral("0"));
    master->setToolTip(group == EgGroup::AmpTimes || group == EgGroup::FilterTimes
                           ? QStringLiteral("All times")
                           : QStringLiteral("All levels"));
    // Press stores the members' values as the base, and Change then offsets the group from that
    // base.
    connect(master, &Slider::Press, this, [this, group] { MasterPressed(group); });
    connect(master, &Slider::Change, this, [this, group](int v) { MasterChanged(group, v); });
    // Works for the master as SliderSettled does for a parameter: the final position is applied
    // once if the last change did not already tag it.
    auto settle = [this, group, master](int v) {
        if (master->Tag() != QString::number(v)) MasterChanged(group, v);
    };
    connect(master, &Slider::Scroll, this, settle);
    connect(master, &Slider::Release, this, settle);
    tabChain_.push_back(master);
    return master;
}

namespace {

void GraphGrid(EnvelopeGraphBox* graph, bool filter) {
    const QColor grey(75, 75, 75);
    std::vector<EnvelopeGraphBox::GridLine> grid;
    // The amp graph gets horizontal lines at 20, 40, 60 and 80, the filter graph at 25 to 175 in
    // steps of 25. The vertical lines are the same for both, twenty of them from 25 to 500.
    const int step = filter ? 25 : 20;
    const int last = filter ? 175 : 80;
    for (int y = step; y <= last; y += step) grid.push_back({QLineF(0, y, 510, y), grey});
    for (int x = 25; x <= 500; x += 25) grid.push_back({QLineF(x, 0, x, 510), grey});
    if (filter) {
        grid.push_back({QLineF(0, 100, 700, 100), QColor(0, 128, 128)});
        // The range goes a little past the plotted values: x runs from -2 to 510 and y from -4 to
        // 202, against -4 to 104 for the amp graph.
        graph->SetRange(QRectF(-2, -4, 512, 206));
        graph->SetFillBaseline(99);  // level 0
        graph->SetLineColour(QColor("#ffb020"));
    } else {
        graph->SetRange(QRectF(-2, -4, 512, 108));
        graph->SetLineColour(QColor("#35d0ff"));
    }
    graph->SetGrid(std::move(grid));
}

}  // namespace

namespace {

// What tells the two envelope sections apart.
struct EgSpec {
    EgGraph graph;
    // Becomes the object name of the graph.
    const char* graphName;
    std::array<int, 5> levels;  // the fifth 0 for the amp EG
    // Matches the levels by position. A null caption marks a slot without a slider, which BuildEg
    // skips.
    std::array<const char*, 5> levelCaptions;
    std::array<int, 4> times;
    // Matches the times by position.
    std::array<const char*, 4> timeCaptions;
    std::array<int, 3> sources;  // time 1, time 2, level; each intensity follows its source
    // The switches of each source: time 1 and time 2 attack..release, the level start..break.
    std::array<std::array<int, 4>, 3> switches;
    // Matches the switches by position; a null caption ends the row of switches for its source.
    std::array<std::array<const char*, 4>, 3> switchCaptions;
};

// Levels and times alternate from 141 to 148, the same range for which UpdateCon redraws this
// graph. The sources are 149, 151 and 153, with their intensities at 150, 152 and 154, and the
// switches run from 155 to 165.
const EgSpec AmpEgSpec = {
    EgGraph::Amp,
    "envA",
    {141, 143, 145, 147, 0},
    {"SL", "AL", "BP", "SU", nullptr},
    {142, 144, 146, 148},
    {"AT", "DT", "ST", "RT"},
    {149, 151, 153},
    {{{155, 156, 157, 158}, {159, 160, 161, 162}, {163, 164, 165, 0}}},
    {{{"AT", "DC", "SL", "RL"}, {"AT", "DC", "SL", "RL"}, {"ST", "AT", "BR", nullptr}}}};

// The filter EG has a fifth level, so levels and times alternate from 101 to 109, the range for
// which UpdateCon redraws this graph. The switches run from 110 to 120, and the sources 121, 123
// and 125 are followed by their intensities.
const EgSpec FilterEgSpec = {
    EgGraph::Filter,
    "EnvB",
    {101, 103, 105, 107, 109},
    {"SL", "AL", "BP", "SU", "RL"},
    {102, 104, 106, 108},
    {"AT", "DY", "ST", "RT"},
    {121, 123, 125},
    {{{110, 111, 112, 113}, {114, 115, 116, 117}, {118, 119, 120, 0}}},
    {{{"AT", "DY", "ST", "RL"}, {"AT", "DY", "ST", "RL"}, {"SL", "AT", "BL", nullptr}}}};

// The sources read by what they modulate: the two times and the level. (Each source is shown
// beside the caption that names it.)
constexpr const char* SourceCaptions[] = {"AM Source  Tm1", "AM Source  Tm2", "AM Source  Lvl"};

}  // namespace

// An envelope section: the graph with its level master at the left and its time master below,
// the level sliders at the right; below, the time sliders, and the modulation of the times and
// the level, each source with its intensity and the switches it acts through.
QWidget* X_ProgEdit::BuildEg(EgGraph which) {
    const EgSpec& spec = which == EgGraph::Amp ? AmpEgSpec : FilterEgSpec;
    const bool amp = which == EgGraph::Amp;
    auto* body = new QWidget(this);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(8, 0, 8, 0);
    v->setSpacing(3);

    // The two masters are made first and so come first in tabChain_; after them come the level
    // sliders, the time sliders and the intensities, in the order they are made below.
    Slider* levelsMaster =
        MakeMasterSlider(amp ? EgGroup::AmpLevels : EgGroup::FilterLevels, Qt::Vertical);
    Slider* timesMaster =
        MakeMasterSlider(amp ? EgGroup::AmpTimes : EgGroup::FilterTimes, Qt::Horizontal);
    levelsMaster->setObjectName(amp ? QStringLiteral("VS_AEG") : QStringLiteral("VS_FEG"));
    timesMaster->setObjectName(amp ? QStringLiteral("HS_AEG") : QStringLiteral("HS_FEG"));
    (amp ? vsAeg_ : vsFeg_) = levelsMaster;
    (amp ? hsAeg_ : hsFeg_) = timesMaster;
    auto* graph = new EnvelopeGraphBox(this);
    graph->setObjectName(QString::fromLatin1(spec.graphName));
    graph->setMinimumWidth(340);
    graph->setFixedHeight(amp ? 128 : 156);
    GraphGrid(graph, !amp);
    (amp ? envA_ : envB_) = graph;
    // Hovering records the handle as well as dragging does, so DragHandle also tells which handle
    // the pointer is over.
    connect(graph, &EnvelopeGraphBox::HandleHovered, this, [this](int h) { dragHandle_ = h; });
    connect(graph, &EnvelopeGraphBox::HandleDragged, this,
            [this, which](int h, double x, double y) { HandleDragged(which, h, x, y); });

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(levelsMaster);
    auto* graphColumn = new QVBoxLayout;
    graphColumn->setSpacing(2);
    graphColumn->addWidget(graph, 1);
    graphColumn->addWidget(timesMaster);
    top->addLayout(graphColumn, 1);
    top->addSpacing(8);
    // The test matters for the amp EG, whose fifth slot holds index 0. Without it, a slider for
    // parameter 0 would be made here, although that number belongs to "Hi Start Offset" in OSC
    // OUTPUT.
    for (size_t k = 0; k < spec.levels.size(); ++k)
        if (spec.levelCaptions[k])
            top->addWidget(
                VSliderColumn(QString::fromLatin1(spec.levelCaptions[k]), spec.levels[k]));
    v->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(14);
    auto* times = new QGridLayout;
    times->setHorizontalSpacing(6);
    times->setVerticalSpacing(1);
    for (int r = 0; r < 4; ++r) {
        const size_t k = static_cast<size_t>(r);
        ClickLabel* plb = Caption(QString::fromLatin1(spec.timeCaptions[k]));
        plb->setFixedHeight(RowHeight);
        times->addWidget(plb, r, 0);
        times->addWidget(MakeSlider(spec.times[k], Qt::Horizontal), r, 1);
        times->addWidget(MakeValueLabel(spec.times[k]), r, 2);
    }
    times->setColumnStretch(1, 1);
    bottom->addLayout(times, 2);

    auto* mods = new QGridLayout;
    mods->setHorizontalSpacing(6);
    mods->setVerticalSpacing(1);
    for (int r = 0; r < 3; ++r) {
        const size_t k = static_cast<size_t>(r);
        // The intensity is the parameter after its source: source 149 has its slider and value at
        // 150.
        const int source = spec.sources[k];
        mods->addWidget(Caption(QString::fromLatin1(SourceCaptions[r])), r, 0);
        mods->addWidget(MakeValueLabel(source), r, 1);
        mods->addWidget(Caption(QStringLiteral("Int By AM")), r, 2);
        Slider* intensity = MakeSlider(source + 1, Qt::Horizontal);
        intensity->setMinimumWidth(50);
        mods->addWidget(intensity, r, 3);
        mods->addWidget(MakeValueLabel(source + 1), r, 4);
        auto* switches = new QHBoxLayout;
        switches->setSpacing(2);
        for (size_t j = 0; j < 4; ++j) {
            // The two time sources have four switches; the level source has three, and its fourth
            // slot is null.
            if (!spec.switchCaptions[k][j]) break;
            ClickLabel* caption = Caption(QString::fromLatin1(spec.switchCaptions[k][j]), "small");
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            caption->setMinimumWidth(18);
            switches->addWidget(caption);
            switches->addWidget(MakeSwitch(spec.switches[k][j]));
        }
        switches->addStretch(1);
        mods->addLayout(switches, r, 5);
    }
    mods->setColumnStretch(3, 1);
    // Row 3 lies below the three filled rows and takes the spare height beside the four time rows.
    mods->setRowStretch(3, 1);
    bottom->addLayout(mods, 3);
    v->addLayout(bottom);
    return body;
}

// The velocity split: the top zone value above the scale, the bottom below.
QWidget* X_ProgEdit::BuildVelocityPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelV"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // Parameter 13 is the value UpdateCon stores as marker 1, and parameter 12, below the scale,
    // is the one it stores as marker 0.
    ClickLabel* top = MakeValueLabel(13);
    top->setAlignment(Qt::AlignCenter);
    top->setMinimumWidth(40);
    v->addWidget(top);
    // The scale is made as a child of the page and moves into the panel when it is added to the
    // layout. VelocityMoved relies on that parent when it judges how far left the pointer is.
    veloScale_ = new VelocityScale(this);
    veloScale_->setObjectName(QStringLiteral("VeloScale0"));
    veloScale_->setMinimumHeight(96);
    connect(veloScale_, &VelocityScale::MousePressed, this, &X_ProgEdit::VelocityPressed);
    connect(veloScale_, &VelocityScale::MouseMoved, this, &X_ProgEdit::VelocityMoved);
    connect(veloScale_, &VelocityScale::MouseReleased, this, [this] { VelocityReleased(); });
    v->addWidget(veloScale_, 1, Qt::AlignHCenter);
    ClickLabel* bottom = MakeValueLabel(12);
    bottom->setAlignment(Qt::AlignCenter);
    bottom->setMinimumWidth(40);
    v->addWidget(bottom);
    return panel;
}

void X_ProgEdit::BuildPage() {
    // A plain QWidget subclass does not paint the background from its style sheet unless this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground, true);
    // A small face keeps the page's many rows within what the Program window scrolls.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setStyleSheet(QString::fromLatin1(Style));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);

    // AMP beside OSC OUTPUT.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        QVBoxLayout* left = Column(row);
        QGridLayout* amp = RowGrid(AddSection(left, QStringLiteral("AMP"), nullptr));
        int r = 0;
        AddRows(amp, r,
                {{"Int By Velocity", 132},
                 {" Alternate Modulation", -1},
                 {"AM Source", 133},
                 {"Int By AM", 134},
                 {"Int By LFO 1", 135},
                 {"Int By LFO 2", 136},
                 {"AM Source  LFO 1", 137},
                 {"Int By AM LFO 1", 138},
                 {"AM Source  LFO 2", 139},
                 {"Int By AM LFO 2", 140},
                 {" Amp Keyboard Track", -1},
                 {"Key Low", 166},
                 {"Ramp Low", 167},
                 {"Key High", 168},
                 {"Ramp High", 169}});
        // The fifteen items, headings included, fill rows 0 to 14, so r is 15 and the stretch
        // falls on the empty row below them.
        EndRows(amp, r);

        QVBoxLayout* right = Column(row);
        QWidget* body = AddSection(right, QStringLiteral("OSC OUTPUT"), nullptr);
        auto* h = new QHBoxLayout(body);
        h->setContentsMargins(8, 0, 8, 0);
        h->setSpacing(10);
        // The rows need a box of their own, since the body's layout already sets them beside the
        // velocity panel and the vertical sliders. The margins are cleared below because the body
        // already has them.
        auto* rowsBox = new QWidget(this);
        QGridLayout* out = RowGrid(rowsBox);
        out->setContentsMargins(0, 0, 0, 0);
        r = 0;
        AddRows(out, r,
                {{"Hi Start Offset", 0},
                 {"Hi Reverse", 1},
                 {"Low Start Offset", 5},
                 {"Low Reverse", 6},
                 {"Delay Start", 10}});
        ClickLabel* velCaption = Caption(QStringLiteral("Vel M.Sample Sw (For Velocity Split)"));
        // The caption is too long for the caption column, so it wraps across the three columns and
        // its slider goes on the next row.
        velCaption->setWordWrap(true);
        out->addWidget(velCaption, r++, 0, 1, 3);
        // With its caption above, the slider takes the caption's column as well. The value shares
        // the row, so r moves on only after it.
        out->addWidget(MakeSlider(11, Qt::Horizontal), r, 0, 1, 2);
        out->addWidget(MakeValueLabel(11), r++, 2);
        AddRows(out, r,
                {{"Panning", 170},
                 {" Alternate Modulation", -1},
                 {"AM Source  PAN ", 171},
                 {"Intens", 172}});
        EndRows(out, r);
        h->addWidget(rowsBox, 1);
        h->addWidget(BuildVelocityPanel());
        auto* sliders = new QHBoxLayout;
        sliders->setSpacing(4);
        for (const Item& item : {Item{"Level", 131}, Item{"Lv H", 4}, Item{"Lv L", 9},
                                 Item{"Send 1", 173}, Item{"Send 2", 174}})
            sliders->addWidget(VSliderColumn(QString::fromLatin1(item.caption), item.index));
        h->addLayout(sliders);
        // Replaces the equal shares set by Column: AMP gets two fifths of the width and OSC OUTPUT
        // three fifths.
        row->setStretch(0, 2);
        row->setStretch(1, 3);
        page->addLayout(row);
    }

    // AMP EG.
    {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        QWidget* body = AddSection(column, QStringLiteral("AMP EG"), nullptr);
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(BuildEg(EgGraph::Amp));
        // Records the card, not the body, so that a jump lands on the heading bar.
        bord_[0] = body->parentWidget();
        page->addLayout(column);
    }

    // FILTER, FILTER A and FILTER B side by side.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        QVBoxLayout* c0 = Column(row);
        QWidget* filterBody = AddSection(c0, QStringLiteral("FILTER"), nullptr);
        // Only the first card of this row is recorded; FILTER A and B stand beside it and start at
        // the same height.
        bord_[1] = filterBody->parentWidget();
        QGridLayout* f = RowGrid(filterBody);
        int r = 0;
        AddRows(f, r,
                {{"Filter Type", 63},
                 {"Trim", 64},
                 {"Resonance", 65},
                 {" Filter Keyboard Track", -1},
                 {"Key Low", 127},
                 {"Ramp Low", 128},
                 {"Key High", 129},
                 {"Ramp High", 130},
                 {" Alternate Modulation", -1},
                 {"AM Source  Reson.", 66},
                 {"Int By AM Reso.", 67},
                 {"AM Source  EG", 68},
                 {"AM Source  LFO 1", 69},
                 {"AM Source  LFO 2", 70}});
        EndRows(f, r);
        for (int k = 0; k < 2; ++k) {
            QVBoxLayout* c = Column(row);
            QGridLayout* g = RowGrid(AddSection(
                c, k == 0 ? QStringLiteral("FILTER A") : QStringLiteral("FILTER B"), nullptr));
            g->setColumnMinimumWidth(0, 100);
            // The two filters use the same layout of fifteen parameters: A has 71 to 85 and B has
            // 86 to 100, so "Frequency" is 71 or 86.
            const int d = 15 * k;
            r = 0;
            AddRows(g, r,
                    {{"Frequency", 71 + d},
                     {"Kbd Track Int", 72 + d},
                     {"EG Intensity", 77 + d},
                     {"EG Velocity", 78 + d},
                     {"Int By LFO1", 79 + d},
                     {"Int By LFO2", 80 + d},
                     {"LFO1 By JS(-Y)", 81 + d},
                     {"LFO2 By JS(-Y)", 82 + d},
                     {" Alternate Modulation", -1},
                     {"AM Source  Mod1", 73 + d},
                     {"Int By AM Mod1 ", 74 + d},
                     {"AM Source  Mod2", 75 + d},
                     {"Int By AM Mod2", 76 + d},
                     {"Int By AM EG", 83 + d},
                     {"Int By AM LFO1", 84 + d},
                     {"Int By AM LFO2", 85 + d}});
            EndRows(g, r);
        }
        page->addLayout(row);
    }

    // FILTER EG.
    {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        QWidget* body = AddSection(column, QStringLiteral("FILTER EG"), nullptr);
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(BuildEg(EgGraph::Filter));
        bord_[2] = body->parentWidget();
        page->addLayout(column);
    }

    // LFO 1 and LFO 2, each with its waveform beside the heading, in two columns: the sync
    // and the time 1 modulation, then the shape and the time 2 modulation.
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (int k = 0; k < 2; ++k) {
            QVBoxLayout* c = Column(row);
            // Each LFO has thirteen parameters in the same order: LFO 1 has 14 to 26 and LFO 2 has
            // 27 to 39.
            const int d = 13 * k;
            // Made before the section, because AddSection takes it for the heading bar.
            ClickLabel* waveform = MakeValueLabel(14 + d);
            QWidget* body =
                AddSection(c, k == 0 ? QStringLiteral("LFO 1") : QStringLiteral("LFO 2"), waveform);
            // LFO 2 stands in the same row, so one frame serves as the top of both.
            if (k == 0) bord_[3] = body->parentWidget();
            auto* h = new QHBoxLayout(body);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            auto* leftBox = new QWidget(this);
            auto* rightBox = new QWidget(this);
            h->addWidget(leftBox, 1);
            h->addWidget(rightBox, 1);
            QGridLayout* left = RowGrid(leftBox);
            QGridLayout* right = RowGrid(rightBox);
            // Drops the common least caption width, so that both halves fit into the card and the
            // captions take just the room their text needs.
            left->setColumnMinimumWidth(0, 0);
            right->setColumnMinimumWidth(0, 0);
            int r = 0;
            AddRows(left, r,
                    {{"Key Sync.", 15 + d},
                     {"Midi/Tempo Sync.", 20 + d},
                     {"Sync Base Note", 21 + d},
                     {"Times", 22 + d}});
            // Both branches add the same two parameters, 36 and 37 being 23 and 24 plus 13; they
            // differ in their captions alone.
            if (k == 0)
                AddRows(left, r, {{"AM Source  Freq 1", 23}, {"Intensity By AM", 24}});
            else
                AddRows(left, r, {{"AM Source  Fq1", 36}, {"Int By AM", 37}});
            EndRows(left, r);
            r = 0;
            AddRows(right, r,
                    {{"Freq.", 16 + d},
                     {"Offset", 17 + d},
                     {"Delay", 18 + d},
                     {"Fade", 19 + d},
                     {"AM Source  Fq2", 25 + d},
                     {"Int By AM", 26 + d}});
            EndRows(right, r);
        }
        page->addLayout(row);
    }

    // PITCH, in three columns. Each intensity stands beside the caption that names it.
    {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        QWidget* body = AddSection(column, QStringLiteral("PITCH"), nullptr);
        bord_[4] = body->parentWidget();
        auto* h = new QHBoxLayout(body);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        // Each call adds one more box of equal width to the section and returns its grid, so the
        // columns stand in the order of the calls.
        auto grid = [&] {
            auto* box = new QWidget(this);
            h->addWidget(box, 1);
            return RowGrid(box);
        };
        QGridLayout* a = grid();
        int r = 0;
        // "Portamento" must stay the last item of this list: the six items leave r at 6, and the
        // switch is then put in row r - 1, which is 5, the row of that heading.
        AddRows(a, r,
                {{"Tunning", -1},
                 {"Octave", 40},
                 {"Transpose", 41},
                 {"Tune", 42},
                 {"Pitch Slope", 45},
                 {"Portamento", -1}});
        // The portamento switch stands in its group's heading, which names it.
        a->addWidget(MakeSwitch(51), r - 1, 2, Qt::AlignRight | Qt::AlignBottom);
        // Goes on from the same r, so these two rows follow directly under the heading with the
        // switch.
        AddRows(a, r, {{"Fingered", 52}, {"Time", 53}});
        EndRows(a, r);
        QGridLayout* b = grid();
        r = 0;
        AddRows(b, r,
                {{"Pitch By Control", -1},
                 {"Joystick (+X)", 54},
                 {"Joystick (-X)", 55},
                 {"Ribbon X", 56},
                 {"LFO1 Int JS(+Y)", 57},
                 {"LFO2 Int JS(+Y)", 58},
                 {"Pitch EG", -1},
                 {"Int By Pitch EG", 46},
                 {"AM Source  P.EG", 47},
                 {"Int By AM P. EG", 48}});
        EndRows(b, r);
        QGridLayout* c = grid();
        r = 0;
        // The numbers do not follow the rows here; the order of the list decides both the place of
        // a row and its turn in tabChain_.
        AddRows(c, r,
                {{"Alternate Modulation", -1},
                 {"AM Source  Pitch", 43},
                 {"Int By AM Pitch", 44},
                 {"AM Source LFO1 Int", 59},
                 {"Int By AM LFO1i", 60},
                 {"AM Source LFO2 Int", 61},
                 {"Int By AM LFO2i", 62},
                 {"Int By LFO 1", 49},
                 {"Int By LFO 2", 50}});
        EndRows(c, r);
        page->addLayout(column);
    }
    // Takes the height left over when the page is taller than its sections, so that the cards are
    // not pulled apart.
    page->addStretch(1);
    // Tab goes through the controls in the order they were made, which is the page's own:
    // section by section, each column and row in turn; the page scrolls to the one it reaches.
    for (QWidget* control : tabChain_) control->installEventFilter(this);
}

}  // namespace qorvane
