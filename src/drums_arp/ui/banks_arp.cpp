/*
 * Builds the step editor for a user arpeggio pattern and carries edits between its controls and
 * the shared state. A change by the user calls one of the engine's send functions, while stored
 * patterns and notifications come back through ShowArpPattern and ControlChanged. Both directions
 * pass through the same sliders and the same TP, so RefreshInProgress tells them apart: while it
 * is set, they draw but do not send. Controls are found by object name, which has to match the
 * names in the notifications. The constructor builds the controls first and then moves them onto a
 * scrolling page; the functions at the end create the window and feed it.
 */
#include "drums_arp/ui/banks_arp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/editor_notify.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "core/shell/start_up.h"
#include "core/ui/main_window.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/editor_scroll_area.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/picture_grid.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/step_bars.h"
#include "core/ui/widgets/step_ruler.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_shell.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/ui/a_cnt_arp.h"
#include "drums_arp/ui/a_cnt_patmap.h"

namespace qorvane {

namespace {

// Turns a notification's name and index into an object name: "ComSP" with 2 gives "ComSP2". A
// negative index gives the bare name, as for "FixN".
QString ControlName(const std::string& name, int index) {
    return QString::fromStdString(name + (index >= 0 ? std::to_string(index) : ""));
}

// The layout, in pixels. Every step row (ruler, tone grid, bar panels) lies at the same left
// edge with the same columns, 14 pixels apart; each bar panel is as high as its scale needs at
// one pixel a value.
constexpr int PanelLeft = 74;
// Step s starts at FirstColumn + s * ColumnPitch within its row. The last of 48, s = 47, runs from
// 9 + 47 * 14 = 667 to 679, inside a PanelWidth of 683. The 48 below has to agree with
// ArpStepCount, which the ruler, grid and bars are given.
constexpr int ColumnPitch = 14, ColumnWidth = 12, FirstColumn = 9;
constexpr int PanelWidth = FirstColumn + 48 * ColumnPitch + 2;
constexpr int Width = PanelLeft + PanelWidth + 8;
constexpr int CommonTop = 36, RulerTop = 66, RulerHeight = 20;
constexpr int GridTop = RulerTop + RulerHeight + 4, RowHeight = 14;
// The grid starts at 66 + 20 + 4 = 90 and has twelve rows of 14 pixels, so the panels start at 90
// + 168 + 6 = 264.
constexpr int PanelsTop = GridTop + 12 * RowHeight + 6;
constexpr int PanelHeights[StepPanelCount] = {96, 102, 129, 199};
constexpr int PanelGap = 4;
constexpr int WideToneLabelWidth = 267, ToneHoverWidth = 13;

// Adds up the panels above the one asked for: PanelTop(2) is 264 + 100 + 106 = 470. With
// StepPanelCount it gives the bottom edge after the last gap, 806, which sets the page height of
// 810 and the end line's length.
int PanelTop(int k) {
    int top = PanelsTop;
    for (int i = 0; i < k; ++i) top += PanelHeights[i] + PanelGap;
    return top;
}
const int Height = PanelTop(StepPanelCount) + 4;

// The "role" selectors match a dynamic property, which is why each label gets its role while it is
// being built, before the style is first applied to it.
constexpr const char* Style = R"(
qorvane--BANKS_Arp, #Page, #PageScroll { background: #161a2c; }
#SSTool { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #39415f, stop:1 #262c45);
          border-bottom: 1px solid #11152a; }
qorvane--Panel3D { background: #4a5276; color: #eef1ff; border: 2px outset #6e77a3;
                   padding: 2px 6px; font-weight: bold; }
qorvane--Panel3D:disabled { color: #7b82a3; }
#Desc { background: #0b0f20; color: #ffc870; border: 2px inset #3a4470; padding: 2px 6px;
        font-family: "DejaVu Sans Mono", monospace; font-size: 10pt; font-weight: bold; }
#RecMen { background: #3a2f52; color: #ffe3a8; border: 1px solid #7a6aa8; border-radius: 3px;
          padding: 2px 6px; font-weight: bold; }
QLabel { color: #cfd6ee; }
QLabel[role="value"] { background: #0b0f20; color: #7ee0ff; border: 1px inset #3a4470;
                       padding: 0 3px; font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="title"] { color: #8fa0c8; font-weight: bold; font-size: 8pt; }
QLabel[role="drag"] { color: #ffe3a8; font-weight: bold; background: transparent; }
qorvane--ClickLabel[role="tone"] { background: #262c45; color: #ffe0c0; border: 1px solid #3a4470;
                                   font-size: 7pt; padding-left: 1px; }
qorvane--ClickLabel[role="tone"]:disabled { color: #5d6884; }
qorvane--ClickLabel[role="rotate"] { background: #3a2f52; color: #ffe3a8; border: 1px solid #7a6aa8;
                                     font-size: 7pt; font-weight: bold; }
QListWidget#PatList { background: #0b0f20; color: #ffe0c0; border: 1px solid #6e77a3;
                      font-family: "DejaVu Sans Mono", monospace; }
QListWidget#PatList::item:selected { background: #804000; color: #00ffff; }
QLineEdit#ReText { background: #fff8e0; color: #000000; font-family: "DejaVu Sans Mono", monospace; }
#PGLine { background: #ffb020; }
)";

// Both tables are indexed by the StepPanel value, in the same order as PanelHeights above and the
// titles and headings used while building. A change of order has to be made in all of them.
const char* const PanelNames[StepPanelCount] = {"SSPanelP", "SSPanelG", "SSPanelV", "SSPanelF"};
const char* const CaptionNames[StepPanelCount] = {"LabP", "LabG", "LabV", "LabF"};

}  // namespace

BANKS_Arp::BANKS_Arp(AppState& state, QWidget* parent, const Pictures* pictures)
    : QWidget(parent, Qt::Window), state_(state), pictures_(pictures) {
    setObjectName(QStringLiteral("BANKS_Arp"));
    setWindowTitle(QStringLiteral("Pattern Edit"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    // As high as its page where the screen allows; lower, the page scrolls.
    setFixedWidth(Width);
    setMaximumHeight(Height);
    resize(Width, Height);
    // Settled before the build methods run, because the grid and the fixed note switch are made
    // from *pictures_. An own set is kept in a member, so that it lasts as long as the widgets do.
    if (pictures_ == nullptr || !pictures_->SwitchPicturesLoaded()) {
        ownPictures_ = std::make_unique<Pictures>();
        ownPictures_->LoadSwitchPictures();
        pictures_ = ownPictures_.get();
    }
    // The same three numbers go to the ruler, the grid and the bars. Mouse positions are turned
    // into steps with columns_, so a click hits the column that is drawn there.
    columns_ = StepColumns{FirstColumn, ColumnPitch, ColumnWidth};

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("SSTool"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setGeometry(0, 0, Width, 32);
    BuildToolBar(bar);
    BuildCommonRow(CommonTop);

    ruler_ = new StepRuler(this);
    ruler_->setObjectName(QStringLiteral("PianoScale"));
    ruler_->setGeometry(PanelLeft, RulerTop, PanelWidth, RulerHeight);
    ruler_->SetColumns(FirstColumn, ColumnPitch, ColumnWidth, ArpStepCount);
    connect(ruler_, &StepRuler::MousePressed, this, &BANKS_Arp::RulerPressed);
    connect(ruler_, &StepRuler::MouseMoved, this, &BANKS_Arp::RulerMoved);
    // A release ends the drag wherever the mouse is, even when it has left the marker.
    connect(ruler_, &StepRuler::MouseReleased, this, [this] { draggingEnd_ = false; });
    auto* stepTitle = new QLabel(QStringLiteral("Step:"), this);
    stepTitle->setProperty("role", "title");
    stepTitle->setGeometry(6, RulerTop + 2, 34, 16);
    auto* stepNo = new QLabel(this);
    stepNo->setObjectName(QStringLiteral("StepNo"));
    stepNo->setProperty("role", "value");
    stepNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stepNo->setGeometry(42, RulerTop + 1, 30, 18);

    BuildToneRows(GridTop);
    const char* titles[StepPanelCount] = {"P   I T C H", "G A T E", "V E L O", "F L A M"};
    for (int k = 0; k < StepPanelCount; ++k)
        BuildPanel(static_cast<StepPanel>(k), PanelTop(k), PanelHeights[k], titles[k],
                   PanelNames[k]);

    endLine_ = new QWidget(this);
    endLine_->setObjectName(QStringLiteral("PGLine"));
    endLine_->setAttribute(Qt::WA_StyledBackground, true);
    // The line lies across the ruler, grid and bar panels; without this it would swallow presses
    // on the pixels it covers.
    endLine_->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    scroller_ = new ValueScroller(this);
    scroller_->setObjectName(QStringLiteral("Scroller"));
    // The tag's first letter says which panel the scroller was opened for, and activeStep_ says
    // which step. Without either, or when the index is set during a refresh, nothing may be sent.
    connect(scroller_, &ValueScroller::Chosen, this, [this](int value, const QString& tag) {
        if (state_.RefreshInProgress || activeStep_ < 0 || tag.isEmpty()) return;
        if (const auto panel = StepPanelOfTag(tag.at(0).toLatin1()))
            TP(*panel, activeStep_, value);
    });

    patList_ = new QListWidget(this);
    patList_->setObjectName(QStringLiteral("PatList"));
    patList_->hide();
    new DropDownBehaviour(patList_, {.close = [this] { patList_->hide(); },
                                     .choose = [this](int row) { SelectPattern(row); },
                                     .inUse = [this] { return CurrentUserPattern(state_); },
                                     .panel = [this] { return Control("SSRec2"); }});
    RefreshPatternList();
    connect(patList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SelectPattern(patList_->row(item)); });
    reText_ = new QLineEdit(this);
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->setMaxLength(16);
    reText_->hide();
    connect(reText_, &QLineEdit::editingFinished, this, &BANKS_Arp::CommitRename);
    // Clearing renaming_ makes a later editingFinished do nothing, because CommitRename acts only
    // while the flag is set.
    KeepRenameKeys(reText_, [this] { renaming_ = false; });

    // Touches the length label, ruler, grid, panels and end line, so it has to follow their
    // creation. The 16 stands until a stored pattern is shown.
    SetPatternLeng(16);
    // Has to come after the last control is created: a widget given to the window later would lie
    // outside the page and not scroll with it.
    PutPageInScrollArea();
    state_.shell.KeepLoadedFlags.BANKS_Arp = 1;
    AddEditorObserver(state_, this);
}

// The controls stand at fixed places on a page of the whole window's size: on a screen lower
// than that (768 pixels and a title bar) the page scrolls, so that the bar panels' lowest
// values stay within reach.
void BANKS_Arp::PutPageInScrollArea() {
    // Created without a parent, so that the search below for the window's direct children does not
    // find the page itself. The scroll area is made after the loop for the same reason.
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("Page"));
    page_->setAttribute(Qt::WA_StyledBackground, true);
    page_->setFixedSize(Width, Height);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        // Qt hides a widget when its parent changes. The state is noted first and restored
        // afterwards, so the pattern list and rename box stay hidden while the rest appears.
        const bool shown = !child->isHidden();
        child->setParent(page_);
        child->setVisible(shown);
    }
    scroll_ = new EditorScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page_);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll_);
}

void BANKS_Arp::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Lower than its page, the window takes the scroll bar's width beside the page.
    const int bar = scroll_ ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
    // A window 700 pixels high cannot show the 810 of the page, so it becomes 765 plus the scroll
    // bar's width; at full height it goes back to 765. The comparison below matters because
    // setFixedWidth brings another resize event, which must find nothing left to do.
    const int wide = Width + (height() < Height ? bar : 0);
    if (width() != wide) setFixedWidth(wide);
}

BANKS_Arp::~BANKS_Arp() {
    RemoveEditorObserver(state_, this);
}

// ---- Building ----

void BANKS_Arp::BuildToolBar(QWidget* bar) {
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(6, 3, 6, 3);
    h->setSpacing(5);
    desc_ = new ClickLabel(QString(), bar);
    desc_->setObjectName(QStringLiteral("Desc"));
    // As wide as the pattern's number and a whole name ("031 " and 16 characters), no wider:
    // the tool bar's buttons keep their room beside it.
    desc_->setFixedWidth(ShowNameBox(*desc_, 4));
    desc_->setCursor(Qt::IBeamCursor);
    desc_->setToolTip(QStringLiteral("Click to rename the pattern"));
    connect(desc_, &ClickLabel::Click, this, &BANKS_Arp::RenameClicked);
    h->addWidget(desc_);
    auto button = [this, bar, h](const char* name, const char* caption) {
        auto* b = new Panel3D(QString::fromLatin1(caption), bar);
        b->setObjectName(QString::fromLatin1(name));
        h->addWidget(b);
        return b;
    };
    Panel3D* common = button("SSRec1", "ARP COMMON");
    common->setToolTip(QStringLiteral("Show Arpeggio Common Parameters"));
    // The hook is looked up at each click, and NeedsHook ties the button to it. The Update at the
    // end of this method applies that for both hooked buttons.
    connect(common, &Panel3D::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowArpeggiatorWindow, state_); });
    hooked_.NeedsHook(common, state_.hooks.ShowArpeggiatorWindow);
    Panel3D* select = button("SSRec2", "Select Pattern");
    connect(select, &Panel3D::Click, this, &BANKS_Arp::ShowPatList);
    h->addSpacing(6);
    Panel3D* file = button("mnpFile0", "File");
    connect(file, &Panel3D::Click, this, [this, file] {
        // The menu belongs to the Arpeggiator's window, which is asked for at each click rather
        // than kept. With no owner nothing opens.
        if (A_Cnt_Arp* owner = MenuOwner())
            PopUnder(owner->findChild<QMenu*>(QStringLiteral("mnuFile")), file);
    });
    Panel3D* library = button("mnpFile1", "Library");
    connect(library, &Panel3D::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowPatternLibrary, state_); });
    hooked_.NeedsHook(library, state_.hooks.ShowPatternLibrary);
    Panel3D* edit = button("mnpFile2", "Edit");
    connect(edit, &Panel3D::Click, this, [this, edit] { PopUnder(PrepareEditMenu(), edit); });
    auto* midi = new ClickLabel(QStringLiteral("MIDI"), bar);
    midi->setObjectName(QStringLiteral("RecMen"));
    midi->setCursor(Qt::PointingHandCursor);
    midi->SetPressedBorder(true);
    connect(midi, &ClickLabel::Click, this, [this, midi] {
        if (QMenu* menu = PrepareMidiMenu()) PopUnder(menu, midi);
    });
    h->addWidget(midi);
    Panel3D* help = button("SSHelp", "?");
    connect(help, &Panel3D::Click, this, [this] { ShowHelpTopic(state_, 46); });
    h->addStretch(1);
    Panel3D* close = button("WinM2", "X");
    close->setToolTip(QStringLiteral("Hide"));
    connect(close, &Panel3D::Click, this, &QWidget::hide);
    hooked_.Update();
}

// One number links a slider "ComTV", its text "ComSP" and the parameter given to
// SendPatternCommon: 0 is the type, 1 the octave motion and 4 the mode. Length, 2, has only a
// text, because it is dragged on the ruler.
void BANKS_Arp::BuildCommonRow(int top) {
    auto label = [this, top](const char* text, int left, int width) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(left, top + 2, width, 18);
        return l;
    };
    auto value = [this, top](const std::string& name, int index, int left, int width) {
        auto* v = new QLabel(this);
        v->setObjectName(ControlName(name, index));
        v->setProperty("role", "value");
        v->setGeometry(left, top + 1, width, 20);
        return v;
    };
    auto slider = [this, top](int index, int maximum, int left, int width) {
        auto* s = new HSlider(this);
        s->setObjectName(ControlName("ComTV", index));
        s->SetMin(0);
        s->SetMax(maximum);
        s->setGeometry(left, top + 2, width, 18);
        // ShowArpPattern moves these sliders too. Without the test, showing a pattern would send
        // its own values straight back.
        connect(s, &Slider::Change, this, [this, index](int v) {
            if (!state_.RefreshInProgress) SendPatternCommon(state_, index, v);
        });
        return s;
    };
    label("Type", 8, 32);
    slider(0, 3, 40, 56);
    value("ComSP", 0, 100, 84);
    label("Octave Motion", 194, 86);
    slider(1, 3, 282, 56);
    value("ComSP", 1, 342, 72);
    label("Fixed Note", 424, 64);
    auto* fixed = new SwitchImage(*pictures_, PicturesInsertSwitch, this);
    fixed->setObjectName(QStringLiteral("FixN"));
    fixed->setGeometry(490, top + 2, 24, 18);
    connect(fixed, &SwitchImage::Click, this, [this] { ClickFixedNote(state_); });
    auto* mode = label("Mode", 524, 34);
    mode->setObjectName(QStringLiteral("TMC"));
    slider(4, 1, 558, 36);
    value("ComSP", 4, 598, 76);
    label("Length", 684, 40);
    QLabel* length = value("ComSP", 2, 726, 30);
    length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Wide enough for every note name a tone can hold, in the label's own face.
static int ToneNameWidth(QLabel& label) {
    // Applies the style sheet's font, border and padding now; before the first show, sizeHint
    // would otherwise measure the default look.
    label.ensurePolished();
    const QString shown = label.text();
    int width = 0;
    for (int note = 0; note < 256; ++note) {
        label.setText(NameText(FormatNoteName(note)));
        width = std::max(width, label.sizeHint().width());
    }
    // The label served only as a measuring tool, so it gets its text back.
    label.setText(shown);
    return width;
}

void BANKS_Arp::BuildToneRows(int top) {
    grid_ = new PictureGrid(*pictures_, ArpToneCount, ArpStepCount, this);
    grid_->setObjectName(QStringLiteral("ST"));
    grid_->setGeometry(PanelLeft, top, PanelWidth, ArpToneCount * RowHeight);
    grid_->SetCellGeometry(FirstColumn, ColumnPitch, ColumnWidth, RowHeight);
    // The step number is read after the toggle, so the marking follows whatever step is selected
    // by then.
    connect(grid_, &PictureGrid::CellPressed, this, [this](int tone, int step) {
        ToggleArpTone(state_, tone, step);
        ShowArpStepNumber(state_.selection.ShownArpStep);
    });
    for (int t = 0; t < ArpToneCount; ++t) {
        const int y = top + t * RowHeight;
        auto* name = new ClickLabel(QStringLiteral("OFF"), this);
        name->setObjectName(ControlName("ToneN", t));
        name->setProperty("role", "tone");
        // Without tracking, Qt reports moves only while a button is held, and the hover test in
        // eventFilter would not see the pointer.
        name->setMouseTracking(true);
        name->installEventFilter(this);
        // Left of it, the rotate button keeps its room at the window's edge.
        if (t == 0) toneLabelWidth_ = std::min(ToneNameWidth(*name), PanelLeft - 24);
        // The measured width is capped at 74 - 24 = 50. At that cap the label runs from x = 22 to
        // 72 and the rotate button from 4 to 20, just inside the window. The first row's
        // measurement serves the other rows, whose style is the same.
        name->setGeometry(PanelLeft - toneLabelWidth_ - 2, y + 1, toneLabelWidth_, RowHeight - 2);
        connect(name, &ClickLabel::Click, this, [this] { emit ToneMapRequested(); });
        auto* rotate = new ClickLabel(QStringLiteral(">"), this);
        rotate->setObjectName(ControlName("MoveR", t));
        rotate->setProperty("role", "rotate");
        rotate->setAlignment(Qt::AlignCenter);
        rotate->SetPressedBorder(true);
        rotate->setToolTip(QStringLiteral("Rotate the row one step"));
        rotate->setGeometry(PanelLeft - toneLabelWidth_ - 20, y + 1, 16, RowHeight - 2);
        connect(rotate, &ClickLabel::Pressed, this, [this, t] {
            // The length is taken from the label that SetPatternLeng writes, so that label has to
            // hold a plain number. The row is rotated within this length as it stands at the
            // press.
            const QString length = qobject_cast<QLabel*>(Control("ComSP", 2))->text();
            ShiftArpTone(state_, t, length.toInt());
        });
    }
}

void BANKS_Arp::BuildPanel(StepPanel panel, int top, int height, const char* title,
                           const char* name) {
    const int k = static_cast<int>(panel);
    auto* bars = new StepBars(ArpStepCount, this);
    bars->setObjectName(QString::fromLatin1(name));
    bars->setGeometry(PanelLeft, top, PanelWidth, height);
    bars->SetColumns(FirstColumn, ColumnPitch, ColumnWidth);
    bars->SetTitle(QString::fromLatin1(title));
    bars->SetMiddleLine(panel == StepPanel::Pitch || panel == StepPanel::Flam);
    panels_[static_cast<size_t>(k)] = bars;
    // The scale is derived from the panel's height and kept. TP draws with it and PanelDragged
    // reads with it, so both have to use the same height for a bar to end where the mouse points.
    units_[static_cast<size_t>(k)] = StepPanelUnit(panel, height);
    connect(bars, &StepBars::MousePressed, this,
            [this, panel](QPoint at, Qt::MouseButton b) { PanelPressed(panel, at, b); });
    connect(bars, &StepBars::MouseMoved, this,
            [this, panel](QPoint at, Qt::MouseButtons b) { PanelDragged(panel, at, b); });
    connect(bars, &StepBars::MouseReleased, this, [this, panel] { PanelReleased(panel); });

    const char* words[StepPanelCount] = {"Pitch", "Gate", "Velocity", "Flam"};
    auto* heading = new QLabel(QString::fromLatin1(words[k]), this);
    heading->setProperty("role", "title");
    heading->setGeometry(6, top + 2, 68, 14);
    auto* value = new QLabel(this);
    value->setObjectName(ControlName("ComTP", k));
    value->setProperty("role", "value");
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setGeometry(6, top + 17, 66, 18);
    // A child of the bars, so it moves with them and lies on top. Mouse events pass through it, or
    // a drag that starts under the caption would be lost.
    auto* caption = new QLabel(bars);
    caption->setObjectName(QString::fromLatin1(CaptionNames[k]));
    caption->setProperty("role", "drag");
    caption->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    caption->setGeometry(6, 2, 200, 16);
    dragCaptions_[static_cast<size_t>(k)] = caption;
}

// Searches at any depth, so it works before and after the controls move onto the page. An unknown
// name gives null; ControlChanged tests for that, but ShowArpPattern uses the result directly, so
// the names set while building must stay as they are.
QWidget* BANKS_Arp::Control(const std::string& name, int index) const {
    return findChild<QWidget*>(ControlName(name, index));
}

// ---- Showing ----

void BANKS_Arp::ShowArpPattern(int userPattern) {
    // When the engine has no view for this number, the window keeps what it shows.
    const auto view = ArpPatternViewOf(state_, userPattern);
    if (!view) return;
    // From here to the end of the method, sliders and TP only draw. This lets the whole pattern be
    // set through the same calls that normally send edits.
    RefreshGuard guard(state_);
    desc_->setText(NameText(view->desc));
    qobject_cast<Slider*>(Control("ComTV", 1))->SetValue(view->octave);
    qobject_cast<QLabel*>(Control("ComSP", 1))->setText(NameText(view->octaveText));
    qobject_cast<Slider*>(Control("ComTV", 0))->SetValue(view->type);
    qobject_cast<QLabel*>(Control("ComSP", 0))->setText(NameText(view->typeText));
    qobject_cast<SwitchImage*>(Control("FixN"))->SetState(view->fixed);
    qobject_cast<Slider*>(Control("ComTV", 4))->SetValue(view->mode);
    qobject_cast<QLabel*>(Control("ComSP", 4))->setText(NameText(view->modeText));
    SetPatternLeng(view->length);
    for (int t = 0; t < ArpToneCount; ++t) {
        QWidget* name = Control("ToneN", t);
        qobject_cast<QLabel*>(name)->setText(NameText(view->toneNames[static_cast<size_t>(t)]));
        // Tone names, and below them the mode controls, can be used only while the fixed note
        // switch is on.
        name->setEnabled(view->fixed != 0);
    }
    for (const char* c : {"ComSP", "ComTV"}) Control(c, 4)->setEnabled(view->fixed != 0);
    Control("TMC")->setEnabled(view->fixed != 0);
    for (int s = 0; s < ArpStepCount; ++s) {
        // Legato is a property of the whole step, so it chooses the picture set for the step's
        // cells in all tone rows, while each tone's own value chooses the picture within the set.
        const ArpStepView& step = view->steps[static_cast<size_t>(s)];
        for (int t = 0; t < ArpToneCount; ++t)
            grid_->SetCell(t, s, step.legato ? PicturesLegato : PicturesInsertSwitch,
                           step.tones[static_cast<size_t>(t)]);
        for (int k = 0; k < StepPanelCount; ++k)
            TP(static_cast<StepPanel>(k), s, step.values[static_cast<size_t>(k)]);
    }
    // The texts beside the panels belong to the one step that is selected, not to the pattern as a
    // whole.
    const auto captions = ArpStepCaptions(state_, state_.selection.ShownArpStep);
    for (int k = 0; k < StepPanelCount; ++k)
        qobject_cast<QLabel*>(Control("ComTP", k))
            ->setText(NameText(captions[static_cast<size_t>(k)]));
    ShowArpStepNumber(state_.selection.ShownArpStep);
    if (userPattern >= 0 && userPattern < patList_->count()) patList_->setCurrentRow(userPattern);
}

// Draws one bar and, outside a refresh, also sends the value. Mouse drags and the scroller come
// here to edit; ShowArpPattern and ControlChanged come here with the refresh flag set, only to
// draw. A value for which StepBarOf gives no bar leaves the old bar standing.
void BANKS_Arp::TP(StepPanel panel, int step, int value) {
    const size_t k = static_cast<size_t>(panel);
    if (const auto bar = StepBarOf(panel, value, panels_[k]->height(), units_[k]))
        panels_[k]->SetBar(step, bar->top, bar->height);
    if (state_.RefreshInProgress) return;
    SendArpStepValue(state_, panel, step, value);
    // Read again after the send, so the marking shows the step selected at that point rather than
    // assuming it is the one edited.
    ShowArpStepNumber(state_.selection.ShownArpStep);
}

void BANKS_Arp::SetPatternLeng(int length) {
    qobject_cast<QLabel*>(Control("ComSP", 2))->setText(QString::number(length));
    // The number is shown even when it is outside 1 to ArpStepCount, but the ruler, grid, bars and
    // end line then keep their last usable length.
    if (length < 1 || length > ArpStepCount) return;
    // The ruler counts steps from zero: a length of 16 ends at step 15.
    ruler_->SetEnd(length - 1);
    grid_->SetActiveCount(length);
    for (StepBars* p : panels_) p->SetActiveCount(length);
    // EndEdge is measured within the ruler, so the ruler's own left edge is added to get a place
    // on the page. The line runs from 66 down to 806, 740 pixels.
    const int x = PanelLeft + ruler_->EndEdge();
    endLine_->setGeometry(x, RulerTop, 2, PanelTop(StepPanelCount) - RulerTop);
    endLine_->raise();
}

void BANKS_Arp::ShowArpStepNumber(int step) {
    // Stored in the shared selection, which ShowArpPattern and TP read back. The step counts from
    // zero there and is shown from one.
    state_.selection.ShownArpStep = step;
    qobject_cast<QLabel*>(Control("StepNo"))->setText(QString::number(step + 1));
    grid_->SetMarked(step);
    for (StepBars* p : panels_) p->SetMarked(step);
}

void BANKS_Arp::RefreshPatternList() {
    const auto entries = EditorPatternListEntries(state_);
    QSignalBlocker quiet(patList_);
    const int row = patList_->currentRow();
    // With an unchanged number of entries only the texts are replaced, so the scroll position and
    // current row survive. Otherwise the list is rebuilt, which loses the current row; it was
    // noted above and is set again at the end.
    if (patList_->count() != static_cast<int>(entries.size())) {
        patList_->clear();
        for (const auto& e : entries) patList_->addItem(NameText(e));
    } else {
        for (size_t i = 0; i < entries.size(); ++i)
            patList_->item(static_cast<int>(i))->setText(NameText(entries[i]));
    }
    if (row >= 0) patList_->setCurrentRow(row);
}

// ---- Bar panels ----

void BANKS_Arp::PanelPressed(StepPanel panel, QPoint at, Qt::MouseButton button) {
    // A press only picks the step and opens the scroller beside the panel; a value is sent by a
    // drag or by a choice in the scroller.
    if (button != Qt::LeftButton) return;
    activeStep_ = FindStepAtX(columns_, at.x());
    // Forgets the last value sent, so that a new drag may send the same step and value again.
    lastSentStep_ = -1;
    if (activeStep_ < 0) {
        scroller_->hide();
        return;
    }
    const int k = static_cast<int>(panel);
    // Just below the panel's value text, which ends 35 pixels under the panel's top. The tag
    // passed with Open comes back with the choice and names the panel again.
    const QRect place(6, PanelTop(k) + 38, 66, 22);
    scroller_->Open(StepPanelEntries(panel), -1,
                    QString(QChar::fromLatin1(StepPanelScaleOf(panel).tag)), place, false);
}

void BANKS_Arp::PanelDragged(StepPanel panel, QPoint at, Qt::MouseButtons buttons) {
    if (!(buttons & Qt::LeftButton)) return;
    const int step = FindStepAtX(columns_, at.x());
    // Between or beside the columns the last step stays active, so PanelReleased still has one to
    // show.
    if (step < 0) return;
    activeStep_ = step;
    const size_t k = static_cast<size_t>(panel);
    const int value = StepValueAtHeight(panel, at.y(), panels_[k]->height(), units_[k]);
    // A drag reports many moves within one step: each new value is sent once.
    if (step == lastSentStep_ && value == lastSentValue_) return;
    lastSentStep_ = step;
    lastSentValue_ = value;
    TP(panel, step, value);
    // Read after TP, so the caption repeats the value text as it stands once the edit has gone
    // out.
    const QString shown =
        qobject_cast<QLabel*>(Control("ComTP", static_cast<int>(panel)))->text();
    dragCaptions_[k]->setText(QStringLiteral("Step %1 : %2").arg(step + 1).arg(shown));
}

void BANKS_Arp::PanelReleased(StepPanel panel) {
    dragCaptions_[static_cast<size_t>(panel)]->clear();
    if (activeStep_ < 0) return;
    // The scroller is set from the stored pattern rather than from the last mouse position, so it
    // shows what was kept. The guard below stops this from being taken as a new choice and sent.
    const auto view = ArpPatternViewOf(state_, CurrentUserPattern(state_));
    if (!view) return;
    RefreshGuard guard(state_);
    const int value =
        view->steps[static_cast<size_t>(activeStep_)].values[static_cast<size_t>(panel)];
    scroller_->setCurrentIndex(StepPanelEntryOf(panel, value));
}

// ---- Length ----

void BANKS_Arp::RulerPressed(QPoint at, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    // Only a press on the end marker starts a length drag; a press elsewhere on the ruler changes
    // nothing.
    draggingEnd_ = ruler_->EndMarker().contains(at);
    if (draggingEnd_) ruler_->setCursor(Qt::SizeHorCursor);
}

void BANKS_Arp::RulerMoved(QPoint at, Qt::MouseButtons buttons) {
    if (draggingEnd_ && (buttons & Qt::LeftButton)) {
        const int step = LengthStepAtX(columns_, 0, at.x());
        // The line follows the mouse at once. The length text, ruler and active columns change
        // when SetPatternLeng is called through a notification.
        endLine_->move(PanelLeft + ruler_->ColumnLeft(step) + ColumnWidth, endLine_->y());
        SendPatternLength(state_, step);
        return;
    }
    const bool over = ruler_->EndMarker().contains(at) || ruler_->StartMarker().contains(at);
    ruler_->setCursor(over ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

// ---- Pattern list and name ----

void BANKS_Arp::ShowPatList() {
    QWidget* button = Control("SSRec2");
    // The list's parent is the page since PutPageInScrollArea, not the window. Mapping through
    // global coordinates to that parent keeps the list on the button even when the page is
    // scrolled.
    const QPoint corner =
        patList_->parentWidget()->mapFromGlobal(button->mapToGlobal(QPoint(1, 1)));
    patList_->setGeometry(corner.x(), corner.y(), std::max(230, ShowNameList(*patList_, 4)),
                          18 * 16);
    WidenToneLabel(-1);
    patList_->show();
    patList_->raise();
    GiveKeysToDropDown(patList_);
}

void BANKS_Arp::SelectPattern(int entry) {
    // A negative entry stands for no choice, and during a refresh a choice is not the user's.
    if (state_.RefreshInProgress || entry < 0) return;
    ChooseEditorPattern(state_, entry);
    patList_->hide();
}

void BANKS_Arp::RenameClicked() {
    // A negative number means that no user pattern is current, and then there is no name to
    // change.
    if (CurrentUserPattern(state_) < 0) return;
    patList_->hide();
    ShowCaptionRenameBox(desc_, reText_, desc_->text());
    renaming_ = true;
}

void BANKS_Arp::CommitRename() {
    if (!renaming_) return;
    // Cleared before the box is hidden: hiding takes the focus away, which can raise
    // editingFinished again and would send the name twice.
    renaming_ = false;
    RenameArpPattern(state_, reText_->text().toLatin1().toStdString());
    reText_->hide();
}

// ---- Tone labels ----

void BANKS_Arp::WidenToneLabel(int tone) {
    // At most one label is wide at a time, and widened_ holds its tone, or -1 for none. Passing -1
    // therefore just closes the open one.
    if (widened_ == tone) return;
    if (QWidget* old = widened_ >= 0 ? Control("ToneN", widened_) : nullptr)
        old->resize(toneLabelWidth_, old->height());
    widened_ = tone;
    if (QWidget* now = tone >= 0 ? Control("ToneN", tone) : nullptr) {
        now->resize(WideToneLabelWidth, now->height());
        // At 267 pixels the label reaches over the grid, so it has to lie on top of it.
        now->raise();
    }
}

bool BANKS_Arp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched->objectName().startsWith("ToneN")) {
        // With drum names the labels are long: the one pointed at near its left edge opens wide.
        const int tone = watched->objectName().mid(5).toInt();
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        // Opens for x from 1 to 12. Moving further right closes the label again and so uncovers
        // the grid.
        if (state_.settings.PatternMapChoice > 0 && x > 0 && x < ToneHoverWidth)
            WidenToneLabel(tone);
        else if (widened_ == tone)
            WidenToneLabel(-1);
    }
    // With nothing widened, widened_ is -1 and the name compared is the bare "ToneN", which no
    // label has.
    if (event->type() == QEvent::Leave && watched->objectName() == ControlName("ToneN", widened_))
        WidenToneLabel(-1);
    return QWidget::eventFilter(watched, event);
}

// ---- Borrowed menus ----

A_Cnt_Arp* BANKS_Arp::MenuOwner() const {
    return menuOwner_ ? menuOwner_() : nullptr;
}

void BANKS_Arp::PopUnder(QMenu* menu, QWidget* button) {
    // The Prepare methods return null when there is no owner or nothing to offer, so callers may
    // pass their result on untested.
    if (!menu) return;
    WidenToneLabel(-1);
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

QMenu* BANKS_Arp::PrepareEditMenu() {
    A_Cnt_Arp* owner = MenuOwner();
    if (!owner) return nullptr;
    // Captions and enabled states depend on the pattern in use, so they are worked out afresh at
    // each opening. An entry the owner does not have is passed over.
    const PatternEditMenuState plan = PatternEditMenuOf(state_);
    if (QAction* paste = owner->MenuEntry(QStringLiteral("&Edit/&Paste"))) {
        paste->setText(NameText(plan.paste));
        paste->setEnabled(plan.pasteEnabled);
    }
    if (QAction* copy = owner->MenuEntry(QStringLiteral("&Edit/&Copy"))) {
        copy->setText(NameText(plan.copy));
        copy->setEnabled(plan.copyEnabled);
    }
    if (auto* send = owner->findChild<QAction*>(QStringLiteral("mnuSend"))) {
        send->setText(NameText(plan.transmit));
        send->setEnabled(plan.transmitEnabled);
    }
    return owner->findChild<QMenu*>(QStringLiteral("mnuEdit"));
}

QMenu* BANKS_Arp::PrepareMidiMenu() {
    A_Cnt_Arp* owner = MenuOwner();
    if (!owner) return nullptr;
    const PatternMidiMenuState plan = PatternMidiMenuOf(state_, patList_->currentRow() >= 0);
    auto* get = owner->findChild<QAction*>(QStringLiteral("mnuGet"));
    auto* send = owner->findChild<QAction*>(QStringLiteral("mnuSend"));
    auto* menu = owner->findChild<QMenu*>(QStringLiteral("mnuMidi"));
    // Tested before anything is altered, so a menu that will not open leaves the owner's entries
    // untouched.
    if (!get || !send || !menu || !plan.pops) return nullptr;
    get->setText(NameText(plan.receive));
    get->setEnabled(plan.receiveEnabled);
    send->setText(NameText(plan.transmit));
    // PrepareEditMenu may have disabled this same action, so it is enabled again here.
    send->setEnabled(true);
    // The two entries belong to this window's pattern: the Arpeggiator's own menu hides them.
    get->setVisible(true);
    send->setVisible(true);
    // Each opening makes a new connection, and the single shot removes it after the menu closes. A
    // lasting one would pile up with every opening.
    connect(menu, &QMenu::aboutToHide, get, [get, send] {
        get->setVisible(false);
        send->setVisible(false);
    }, Qt::SingleShotConnection);
    return menu;
}

// ---- Notifications ----

void BANKS_Arp::ControlChanged(const ControlChange& c) {
    // Notifications for other windows may use the same control names, so the view is tested first.
    if (c.view != EditorView::PatternStepEditor) return;
    using K = ControlChange::Kind;
    if (c.kind == K::Call) {
        if (c.control == "SetPatternLeng") SetPatternLeng(c.value);
        // Bars are redrawn only during a refresh. Outside one, TP would send the value out again.
        for (int k = 0; k < StepPanelCount; ++k)
            if (c.control == "TP" + std::to_string(k) && state_.RefreshInProgress)
                TP(static_cast<StepPanel>(k), c.index, c.value);
        return;
    }
    if (c.control == "Tone" && c.kind == K::Picture) {
        // The index counts through the tones of one step before going to the next: with twelve
        // tones, index 27 is tone 3 of step 2, both counted from zero.
        grid_->SetCell(c.index % ArpToneCount, c.index / ArpToneCount,
                       c.pictureSet, c.value);
        return;
    }
    if (c.control == "PatList" && c.kind == K::Caption) {
        if (QListWidgetItem* item = patList_->item(c.index)) item->setText(NameText(c.text));
        return;
    }
    // Everything left is addressed by object name, and each kind of change is applied only if the
    // control is of a fitting class. Names this window does not have are ignored.
    QWidget* w = Control(c.control, c.index);
    if (!w) return;
    switch (c.kind) {
        case K::Caption:
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(NameText(c.text));
            return;
        case K::Value:
            // Setting the slider reports a change like a user's move, so it is allowed only while
            // the refresh flag keeps the handler from sending.
            if (auto* slider = qobject_cast<Slider*>(w); slider && state_.RefreshInProgress)
                slider->SetValue(c.value);
            return;
        case K::Picture:
            if (auto* image = qobject_cast<SwitchImage*>(w)) image->SetState(c.value);
            return;
        case K::Enabled:
            w->setEnabled(c.value != 0);
            return;
        default:
            return;
    }
}

// ---- Window ----

void BANKS_Arp::Activate() {
    WidenToneLabel(-1);
    hooked_.Update();
    ResetGlb(state_);
}

void BANKS_Arp::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activation_.Shown();
}

void BANKS_Arp::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    activation_.Changed(this, e);
}

void BANKS_Arp::closeEvent(QCloseEvent* e) {
    // The constructor sets this flag, so closing normally only hides the window and its contents
    // are still there at the next show. With the flag cleared, the close goes through.
    if (state_.shell.KeepLoadedFlags.BANKS_Arp == 1) {
        e->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(e);
}

void BANKS_Arp::keyPressEvent(QKeyEvent* e) {
    // The key router has already played or routed the key; it types nothing here.
    e->accept();
}

void BANKS_Arp::mouseDoubleClickEvent(QMouseEvent* e) {
    QWidget::mouseDoubleClickEvent(e);
    ResetGlb(state_);
}

// ---- Installation ----

namespace {

template <typename Window>
Window* Existing() {
    // The windows are looked for afresh at each use instead of being remembered, so one that has
    // been deleted is simply not found and the result is null.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget)) return window;
    return nullptr;
}

}  // namespace

void InstallPatternStepEditor(AppState& state, WindowShell& shell) {
    Hooks& h = state.hooks;
    // Copied into the hook below, it opens the tone map from the step editor's labels. The map is
    // deleted when it is closed, so the next request makes a new one; one still open is only
    // brought forward.
    auto toneMap = [&shell](AppState& s) {
        auto* map = Existing<A_Cnt_PatMap>();
        if (!map) {
            map = new A_Cnt_PatMap(s, shell.MainWindow());
            map->setAttribute(Qt::WA_DeleteOnClose, true);
            shell.RegisterWindow("A_Cnt_PatMap", map);
        }
        map->showNormal();
        map->raise();
        map->activateWindow();
    };
    h.ShowPatternStepEditor = WithAppState(state, [&shell, toneMap](AppState& s) {
        auto* editor = Existing<BANKS_Arp>();
        if (!editor) {
            editor = new BANKS_Arp(s, shell.MainWindow(), &shell.SharedPictures());
            // The state and the shell are held by reference and have to outlive the window.
            editor->SetMenuOwner([&shell, &s] { return ArpeggiatorWindow(s, shell); });
            QObject::connect(editor, &BANKS_Arp::ToneMapRequested, editor,
                             [&s, toneMap] { toneMap(s); });
            shell.RegisterWindow("BANKS_Arp", editor);
        }
        // Override cursors are stacked, so each one set needs its own restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        editor->move(0, 0);
        editor->showNormal();
        editor->raise();
        editor->activateWindow();
        QApplication::restoreOverrideCursor();
        // With the window up, the current user pattern is chosen again so that its contents are
        // requested for display. Without a user pattern the window opens as it was.
        const int n = CurrentUserPattern(s);
        if (n >= 0) editor->SelectPattern(n);
    });
    h.ShowArpPattern = WithAppState(state, [](AppState& s, int userPattern) {
        // Only the pattern the edits go to is shown: a dump of another pattern is stored only.
        if (userPattern != CurrentUserPattern(s)) return;
        if (auto* editor = Existing<BANKS_Arp>()) editor->ShowArpPattern(userPattern);
    });
    h.ResetArpPattern = WithAppState(state, [](AppState& s, char letter) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ResetArpPatternSteps(s, letter);
        QApplication::restoreOverrideCursor();
    });
}

// Does nothing while no step editor exists; a new one fills its list in the constructor.
void RefreshStepEditorPatternList(AppState&) {
    if (auto* editor = Existing<BANKS_Arp>()) editor->RefreshPatternList();
}

void FollowArpeggiatorPattern(AppState& state) {
    auto* editor = Existing<BANKS_Arp>();
    // A hidden editor is left alone, since opening it chooses the current pattern anyway.
    if (!editor || !editor->isVisible()) return;
    const int n = CurrentUserPattern(state);
    // The Arpeggiator has moved to something that is not a user pattern, which this window cannot
    // edit.
    if (n < 0) {
        editor->hide();
        return;
    }
    RefreshGuard guard(state);
    editor->ShowArpPattern(n);
}

}  // namespace qorvane
