/*
 * Edits a family's timbres through a grid, a row of vertical sliders that together show one grid
 * column, effect and arpeggiator strips and optional zone panels. Controls are registered by name
 * and element, and ControlChanged finds them by that key. Entering a value cell makes its row the
 * current part and its column the sliders' parameter; moving a slider sends that parameter, and a
 * cell change that arrives updates grid, slider and caption. RefreshInProgress and loading_ mark
 * moves made by the program, which must not be sent. Build has to run before notifications are
 * observed or sliders loaded.
 */
#include "combination/ui/zodovovu_cmb.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "combination/combination_edit_buffer.h"
#include "combination/combination_editor_state.h"
#include "combination/ui/zone_panels.h"
#include "core/editor_notify.h"
#include "core/refresh_guard.h"
#include "core/ui/editor_panel_style.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_frame.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/navigation_list.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/widgets/value_scroller.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_activation.h"
#include "effects/editor/effect_window.h"
#include "program/ui/control_changes.h"

namespace qorvane {

namespace {

// The grid reads like the instrument's own list: light text on black, the entered cell in
// cyan on brown.
constexpr const char* GridStyle = R"(
QTableWidget, QListWidget { background: black; color: rgb(255, 224, 192); gridline-color: #2c3766;
                            border: 1px solid #3c4d8f; font-size: 11px; }
QTableWidget::item:selected, QListWidget::item:selected { background: rgb(128, 64, 0);
                                                           color: rgb(0, 255, 255); }
QHeaderView::section { background: #232e5a; color: #c9d3f2; border: 0;
                       border-right: 1px solid #3c4d8f; padding: 1px 3px; font-size: 11px; }
QLabel[role="part"] { background: rgb(128, 64, 0); color: rgb(0, 255, 255); font-size: 11px; }
QLabel[role="part"]:disabled { color: rgb(0, 255, 255); }
#PGLine { background: #d7263d; }
QSlider::groove:vertical { width: 4px; background: #3a4676; border-radius: 2px; }
QSlider::add-page:vertical { background: #35d0ff; border-radius: 2px; }
QSlider::handle:vertical { height: 10px; margin: 0 -6px; background: #e6ecff;
                           border: 1px solid #0a1026; border-radius: 4px; }
)";

// Shared by the grid's rows and the solo switches beside them, which stay level only while both
// use the same height.
constexpr int GridRowHeight = 20;
// In these two columns the part label has to show its whole text, so BuildGrid may widen them
// beyond ColumnWidth.
constexpr int NameColumn = 3;
constexpr int CategoryColumn = 4;

// Column widths of the timbre grid, in pixels.
int ColumnWidth(int column) {
    // These are lower limits: BuildGrid takes the caption's width plus 10 pixels where that is
    // more. Columns without a case of their own get 38 below column 32 and 40 from there on, so
    // column 6 is 38 wide and column 33 is 40.
    switch (column) {
        case 0: case 1: return 26;
        case 2: return 34;
        case 19: return 50;
        case 3: return 112;
        case 4: return 92;
        case 5: return 36;
        case 8: case 24: return 46;
        case 25: return 42;
        case 12: return 56;
        case 13: return 46;
        case 14: case 15: case 16: case 17: return 40;
        default: return column < 32 ? 38 : 40;
    }
}

// The object name is shared with the frames of AddFrame, so it stands for a kind of frame and
// cannot be used to find a particular one.
QFrame* Strip(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Strip"));
    return frame;
}

QLabel* Title(const QString& text, QWidget* parent, const char* role = "title") {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", role);
    return label;
}

}  // namespace

// The variant stores the addresses of the two hooks and not their present contents, so a hook that
// is set after construction is still found when its opener is clicked.
ZodovoVU_Cmb::ZodovoVU_Cmb(AppState& state, QWidget* parent, const Pictures* pictures)
    : ZodovoVU_Cmb(state,
                   Variant{CombinationFamily(state), "ZodovoVU_Cmb",
                           &state.hooks.ShowCombinationFlowWindow,
                           &state.hooks.ShowCombinationMixerWindow, true},
                   parent, pictures) {}

ZodovoVU_Cmb::ZodovoVU_Cmb(AppState& state, Variant variant, QWidget* parent,
                           const Pictures* pictures)
    : QWidget(parent),
      state_(state),
      variant_(variant),
      family_(variant.family),
      model_(state, family_),
      zones_(family_.Parts(), CombinationZoneSender()),
      pictures_(pictures) {
    setObjectName(QString::fromLatin1(variant_.name));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(EditorPanelStyle(QString::fromLatin1(variant_.name)) +
                  QString::fromLatin1(GridStyle));
    // This has to come before Build, because AddSwitch dereferences pictures_ for each switch it
    // makes. A set passed in by the caller is only pointed to and must outlive this control;
    // ownPictures_ keeps the one loaded here.
    if (pictures_ == nullptr) {
        ownPictures_ = std::make_unique<Pictures>();
        ownPictures_->LoadSwitchPictures();
        pictures_ = ownPictures_.get();
    }
    // The order matters: ControlChanged uses grid_ and the registered controls, so Build comes
    // before the observer is added, and LoadSliders comes last because it reads the buffer and the
    // grid text that LoadSections may have filled.
    Build();
    AddEditorObserver(state_, this);
    // A combination loaded before the control was made shows at once.
    if (!family_.buffer.timbres.empty())
        model_.LoadSections(BuildTimbreEditorRecord(family_.buffer, state_.model.ModelCode));
    // Also runs with no combination loaded, so that the sliders have the range of row 0 from the
    // start.
    LoadSliders(0);
}

// The observer was registered with a plain pointer to this control, so it has to be withdrawn
// before the control is gone.
ZodovoVU_Cmb::~ZodovoVU_Cmb() {
    RemoveEditorObserver(state_, this);
}

// ---- Controls ----

ClickLabel* ZodovoVU_Cmb::AddLabel(const std::string& name, int index, const QString& text,
                                   const char* role, QWidget* parent) {
    auto* label = new ClickLabel(text, parent);
    label->setProperty("role", role);
    label->setObjectName(QString::fromStdString(name + (index >= 0 ? std::to_string(index) : "")));
    // Name and index must be exactly those the notifications carry; a control registered under
    // another pair is not reached by ControlChanged.
    controls_[{name, index}] = label;
    return label;
}

SwitchImage* ZodovoVU_Cmb::AddSwitch(const std::string& name, int index, int pictureSet,
                                     QWidget* parent) {
    auto* image = new SwitchImage(*pictures_, pictureSet, parent);
    image->setObjectName(QString::fromStdString(name + std::to_string(index)));
    controls_[{name, index}] = image;
    return image;
}

// Makes a horizontal slider for one of the strips. Its moves go to StripSliderMoved, which picks
// the send by name and index, so a new slider needs a case there as well.
Slider* ZodovoVU_Cmb::AddHSlider(const std::string& name, int index, int minimum, int maximum,
                                 QWidget* parent) {
    auto* slider = new HSlider(parent);
    slider->setObjectName(QString::fromStdString(name + std::to_string(index)));
    slider->SetMin(minimum);
    slider->SetMax(maximum);
    slider->setMinimumWidth(80);
    controls_[{name, index}] = slider;
    connect(slider, &Slider::Change, this,
            [this, name, index](int v) { StripSliderMoved(name, index, v); });
    // The tag holds the value last sent or shown. After 64 has gone out the tag is "64" and a
    // release at 64 sends nothing; if a move was dropped because a refresh was running, the tag
    // still differs and the release sends the value.
    connect(slider, &Slider::Release, this, [this, name, index, slider](int v) {
        if (slider->Tag() != QString::number(v)) StripSliderMoved(name, index, v);
    });
    return slider;
}

ClickFrame* ZodovoVU_Cmb::AddFrame(const std::string& name, int index, QWidget* parent) {
    auto* frame = new ClickFrame(parent);
    frame->setObjectName(QStringLiteral("Strip"));
    controls_[{name, index}] = frame;
    // framX_ is created at the end of Build, after the frames. The handlers read the member when
    // the mouse is pressed, so this order works; copying the pointer into the lambda here would
    // capture it too early.
    connect(frame, &ClickFrame::Pressed, this, [this, frame] { PlaceFrameOver(frame, framX_); });
    connect(frame, &ClickFrame::Released, this, [this] { framX_->hide(); });
    return frame;
}

void ZodovoVU_Cmb::Pressable(ClickLabel* label) {
    label->setCursor(Qt::PointingHandCursor);
    connect(label, &ClickLabel::Pressed, this, [this, label] { PlaceFrameOver(label, framX_); });
    connect(label, &ClickLabel::Released, this, [this] { framX_->hide(); });
}

// Gives the button its look and its press frame only. The caller still connects the click and,
// where a hook is needed for it, names that hook to hooked_.
ClickLabel* ZodovoVU_Cmb::AddOpener(const std::string& name, int index, const QString& text,
                                    QWidget* parent) {
    ClickLabel* button = AddLabel(name, index, text, "button", parent);
    button->setAlignment(Qt::AlignCenter);
    Pressable(button);
    return button;
}

QWidget* ZodovoVU_Cmb::BuildGrid() {
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);

    // The solo switches, one beside each row: a row's height apart, from the grid's first row.
    auto* solos = new QVBoxLayout;
    solos->setContentsMargins(0, 0, 0, 0);
    solos->setSpacing(0);
    for (int t = 0; t < family_.Parts(); ++t) {
        SwitchImage* solo = AddSwitch("SoloS", t, PicturesLegato, box);
        solo->setFixedHeight(GridRowHeight);
        solo->setToolTip(QStringLiteral("Solo while held"));
        // The press lights this part's switch and starts its solo. The release goes through
        // EndSolo, which puts out the switches of all parts, so it needs no part number.
        connect(solo, &SwitchImage::MouseDown, this, [this, t, solo] {
            solo->SetState(1);
            StartSolo(state_, family_, solo_, t);
        });
        connect(solo, &SwitchImage::MouseUp, this, [this] { EndSolo(); });
        solos->addWidget(solo);
    }
    // Takes up the spare height below the last switch; otherwise the layout would spread the
    // switches and they would leave their rows.
    solos->addStretch(1);
    h->addLayout(solos);

    const int parts = family_.Parts();
    grid_ = new QTableWidget(parts, TimbreGridColumns, box);
    grid_->setObjectName(QStringLiteral("PrGrid"));
    controls_[{"PrGrid", -1}] = grid_;
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    grid_->horizontalHeader()->setFixedHeight(GridRowHeight + 1);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFocusPolicy(Qt::StrongFocus);
    // A cell of a timbre row makes its part current: Tab moves the focus on, as in every grid
    // that picks, instead of stepping from cell to cell.
    grid_->setTabKeyNavigation(false);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A cell's second line would be hidden under the next row.
    grid_->setWordWrap(false);
    QStringList captions;
    const QFontMetrics metrics(grid_->horizontalHeader()->font());
    for (int c = 0; c < TimbreGridColumns; ++c) {
        // Row 0 of the grid model holds the captions, so the model is one row ahead of the table:
        // part 0 is table row 0 and model row 1. The same + 1 appears wherever this class reads a
        // part's cell.
        captions << NameText(family_.grid.Cell(0, c));
        // Wide enough for its caption as well.
        grid_->setColumnWidth(c, std::max(ColumnWidth(c),
                                          metrics.horizontalAdvance(captions.back()) + 10));
        for (int r = 0; r < parts; ++r) {
            auto* item = new QTableWidgetItem(NameText(family_.grid.Cell(r + 1, c)));
            item->setTextAlignment(c < 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }
    grid_->setHorizontalHeaderLabels(captions);
    // The whole grid shows: every row, the header and the scroll bar, inside the frame.
    grid_->ensurePolished();
    // The grid is polished first so that the styled frame width is measured, not the default one.
    // With a frame of 1 pixel and the header of 21, the first row starts at 22.
    const int firstRow = grid_->frameWidth() + grid_->horizontalHeader()->height();
    const int scrollBar = grid_->horizontalScrollBar()->sizeHint().height();
    grid_->setFixedHeight(firstRow + GridRowHeight * parts + scrollBar + grid_->frameWidth());
    // Inserted at the front once firstRow is known, which brings switch 0 level with row 0.
    solos->insertSpacing(0, firstRow);
    // Two signals are needed: currentCellChanged follows keys and presses that move to another
    // cell, but says nothing when the current cell is clicked again; cellClicked covers that and
    // opens the value list.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { CellEntered(row, column); });
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { GridReleased(row, column); });
    // The labels stay hidden after a horizontal scroll until a value cell is entered or clicked,
    // or the control is shown again.
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { HidePartLabels(); });
    h->addWidget(grid_, 1);

    // The part labels lie over the current row's first five cells.
    const int margin =
        grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
    for (int k = 0; k < PartLabelCount; ++k) {
        // The labels are children of the viewport, so the cell rectangles that visualItemRect
        // returns serve as their geometry without any mapping.
        ClickLabel* label = AddLabel("PartLab", k, QString(), "part", grid_->viewport());
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(k == 0 ? QStringLiteral("Timbre menu")
                                 : QStringLiteral("Program Select"));
        connect(label, &ClickLabel::Click, this,
                [this, k](QPoint at) { PartLabelClicked(k, at); });
        // Has to match PartLabelClicked: label 0 calls the menu hook, the others call Program
        // Select.
        if (k == 0)
            hooked_.NeedsHook(label, state_.hooks.PopupCombinationTimbreMenu);
        else
            hooked_.NeedsHook(label, state_.hooks.ShowCombinationProgramSelect);
        label->hide();
        // A label's text lies exactly over its cell's: indented by the cell's margin (the
        // caption's own leading blank is not shown, it would push the text a letter right).
        label->setIndent(margin);
        // The name and category columns show theirs whole, and so do the part labels over
        // them (the margin after the text too; a pixel less than the cell, which the grid line
        // narrows by one).
        if (k == NameColumn || k == CategoryColumn) {
            const int needed = ShowNameBox(*label) + margin + 2;
            if (ShowNameColumn(*grid_, k) < needed) grid_->setColumnWidth(k, needed);
        }
    }
    return box;
}

// Lays out one grid column a part, with the value on top, the slider in the middle and the part
// number below. The parameter list stands in column 0 across all three rows, and the group slider
// follows the last part.
QWidget* ZodovoVU_Cmb::BuildMixer() {
    QFrame* box = Strip(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 5, 6, 6);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);

    mxGrid_ = new NavigationList(box);
    mxGrid_->setObjectName(QStringLiteral("MXGrid"));
    controls_[{"MXGrid", -1}] = mxGrid_;
    // List row n stands for grid column n + FirstTimbreRowColumn. CellEntered and LoadSliders both
    // count on this, so the list must keep the order of the grid's columns.
    for (const std::string& name : state_.names.TimbreParameterNames.LongNames)
        mxGrid_->addItem(NameText(name));
    mxGrid_->setFixedWidth(170);
    // The sliders show the row the user steps onto or presses, or the one a timbre row's cell
    // makes current; the focus arriving in the list loads nothing.
    connect(mxGrid_, &NavigationList::RowEntered, this, [this](int row) { LoadSliders(row); });
    g->addWidget(mxGrid_, 0, 0, 3, 1);

    for (int t = 0; t < family_.Parts(); ++t) {
        ClickLabel* value = AddLabel("SndP", t, QString(), "display", box);
        value->setAlignment(Qt::AlignCenter);
        value->setFixedWidth(44);
        value->setCursor(Qt::PointingHandCursor);
        auto* slider = new VSlider(box);
        slider->setObjectName(QStringLiteral("Slid%1").arg(t));
        controls_[{"Slid", t}] = slider;
        connect(slider, &Slider::Change, this, [this, t](int v) { TimbreSliderMoved(t, v); });
        connect(slider, &Slider::Release, this, [this, t, slider](int v) {
            if (slider->Tag() != QString::number(v)) TimbreSliderMoved(t, v);
        });
        // A click on the value only moves the slider; sending, tag and caption follow from the
        // slider's Change, just as in a drag.
        connect(value, &ClickLabel::Click, this, [slider] {
            slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        });
        QLabel* number = Title(QString::number(t + 1), box, "caption");
        number->setObjectName(QStringLiteral("SndL%1").arg(t));
        number->setAlignment(Qt::AlignCenter);
        controls_[{"SndL", t}] = number;
        g->addWidget(value, 0, t + 1, Qt::AlignHCenter);
        g->addWidget(slider, 1, t + 1, Qt::AlignHCenter);
        g->addWidget(number, 2, t + 1, Qt::AlignHCenter);
    }
    auto* group = new VSlider(box);
    group->setObjectName(QStringLiteral("VS_Group"));
    controls_[{"VS_Group", -1}] = group;
    // The press records where the group slider and the part sliders stand. GroupMoved works from
    // that record, so it must be taken before the first move of a drag.
    connect(group, &Slider::Press, this, [this] { GroupPressed(); });
    connect(group, &Slider::Change, this, [this](int v) { GroupMoved(v); });
    connect(group, &Slider::Release, this, [this, group](int v) {
        if (group->Tag() != QString::number(v)) GroupMoved(v);
    });
    // The parts take columns 1 to Parts(); with eight of them the group slider stands in column 9.
    const int groupColumn = family_.Parts() + 1;
    g->addWidget(Title(QStringLiteral("ALL"), box, "caption"), 0, groupColumn, Qt::AlignHCenter);
    g->addWidget(group, 1, groupColumn, Qt::AlignHCenter);
    g->addWidget(Title(QStringLiteral("Grp"), box, "caption"), 2, groupColumn, Qt::AlignHCenter);
    g->setRowStretch(1, 1);
    return box;
}

QWidget* ZodovoVU_Cmb::BuildEffects() {
    auto* column = new QWidget(this);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    // The effect strips: IFX 1 with its sends, MFX 1 and MFX 2 with their returns.
    for (int slot : {0, 5, 6}) {
        ClickFrame* box = AddFrame("GrpF", slot, column);
        connect(box, &ClickFrame::Click, this, [this, slot] { OpenEffectWindow(state_, slot); });
        auto* g = new QGridLayout(box);
        g->setContentsMargins(8, 4, 8, 5);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(2);
        // Element number of the type label. The switch of the same effect is one higher: slot 5
        // has its type in `ParV` 56 and its switch in `ParS` 57.
        const int typeIndex = slot == 0 ? 32 : slot == 5 ? 56 : 76;
        g->addWidget(Title(slot == 0   ? QStringLiteral("IFX 1")
                           : slot == 5 ? QStringLiteral("MFX 1")
                                       : QStringLiteral("MFX 2"),
                           box),
                     0, 0);
        SwitchImage* sw = AddSwitch("ParS", typeIndex + 1,
                                    slot == 0 ? PicturesInsertSwitch : PicturesMasterSwitch, box);
        // The picture is not changed here; ControlChanged sets the state when a notification names
        // this switch.
        connect(sw, &SwitchImage::Click, this, [this, slot] {
            ToggleTimbreEffectSwitch(state_, slot);
        });
        g->addWidget(sw, 0, 1, Qt::AlignLeft);
        ClickLabel* type = AddLabel("ParV", typeIndex, QString(), "display", box);
        type->setMinimumWidth(150);
        type->setCursor(Qt::PointingHandCursor);
        connect(type, &ClickLabel::Click, this, [this, slot] { OpenEffectWindow(state_, slot); });
        g->addWidget(type, 0, 2, 1, 2);
        const bool insert = slot == 0;
        // The insert strip gets two send rows, a master strip a single return row.
        for (int k = 0; k < (insert ? 2 : 1); ++k) {
            g->addWidget(Title(insert ? QStringLiteral("Send %1").arg(k + 1)
                                      : QStringLiteral("Return"),
                               box, "caption"),
                         1 + k, 0, 1, 2);
            // Slider and value label share the element: `InsertS` and `InsertV` 0 and 1 for the
            // sends, `TPs` and `ParV` 80 for slot 5 or 81 for slot 6. StripSliderMoved tells the
            // sends from the returns by the slider's name.
            const int element = insert ? k : (slot == 5 ? 80 : 81);
            Slider* slider = AddHSlider(insert ? "InsertS" : "TPs", element, 0, 127, box);
            g->addWidget(slider, 1 + k, 2);
            ClickLabel* value =
                AddLabel(insert ? "InsertV" : "ParV", element, QString(), "display", box);
            value->setMinimumWidth(34);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setCursor(Qt::PointingHandCursor);
            connect(value, &ClickLabel::Click, this, [slider] {
                slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
            });
            g->addWidget(value, 1 + k, 3);
        }
        g->setColumnStretch(2, 1);
        v->addWidget(box);
    }
    v->addStretch(1);
    return column;
}

QWidget* ZodovoVU_Cmb::BuildZones() {
    QFrame* box = Strip(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(8, 4, 8, 6);
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(3);
    g->addWidget(Title(QStringLiteral("KEY ZONES"), box), 0, 0);
    g->addWidget(Title(QStringLiteral("VELOCITY ZONES"), box), 0, 1);
    // Both panels work on the same zones_, and Chosen writes to it too, so there is one set of
    // zone values behind the three. The panels differ in the view they are given.
    keyZones_ = new KeyZonePanel(state_, zones_, family_.views.keyZones, false, box);
    velocityZones_ = new VelocityZonePanel(state_, zones_, family_.views.velocityZones, false, box);
    velocityZones_->setMinimumHeight(150);
    // The panel only asks for a list. The scroller belongs to this control, which also opens it
    // over grid cells, and the tag tells the two uses apart in Chosen.
    connect(velocityZones_, &VelocityZonePanel::ValueListRequested, this,
            &ZodovoVU_Cmb::OpenVelocityList);
    g->addWidget(keyZones_, 1, 0, Qt::AlignTop);
    g->addWidget(velocityZones_, 1, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 1);
    return box;
}

// Assembles the rows from top to bottom: the grid, then mixer, effects and arpeggiator side by
// side, then the zones if the variant has them. The scroller and the press frame come last,
// because Qt stacks later children above earlier ones and both have to lie over the strips.
void ZodovoVU_Cmb::Build() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(5);
    v->addWidget(BuildGrid());

    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(BuildMixer(), 3);
    middle->addWidget(BuildEffects(), 2);

    // The arpeggiator strip and the openers.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    QFrame* arp = Strip(this);
    auto* a = new QGridLayout(arp);
    a->setContentsMargins(8, 4, 8, 5);
    a->setHorizontalSpacing(6);
    a->setVerticalSpacing(3);
    a->addWidget(Title(QStringLiteral("ARPEGGIATOR"), arp), 0, 0, 1, 2);
    SwitchImage* arpOn = AddSwitch("ArpS", 0, PicturesWindowSwitch, arp);
    a->addWidget(arpOn, 0, 2, Qt::AlignLeft);
    a->addWidget(Title(QStringLiteral("Tempo"), arp, "caption"), 1, 0);
    // Element 96 is what StripSliderMoved tests for to send a tempo; the other `TPs` sliders are
    // master returns.
    Slider* tempo = AddHSlider("TPs", 96, 40, 240, arp);
    a->addWidget(tempo, 1, 1);
    ClickLabel* tempoText = AddLabel("ParV", 96, QString(), "display", arp);
    tempoText->setMinimumWidth(64);
    tempoText->setCursor(Qt::PointingHandCursor);
    connect(tempoText, &ClickLabel::Click, this, [tempo] {
        tempo->SetValue(CycleSliderValue(tempo->Min(), tempo->Max(), tempo->Value()));
    });
    a->addWidget(tempoText, 1, 2);
    // The elements go in pairs: A has `GrpP` 2, `ParV` 98 and `ArpS` 1, B has `GrpP` 3, `ParV` 108
    // and `ArpS` 2.
    for (int which : {0, 1}) {
        ClickFrame* opener = AddFrame("GrpP", which == 0 ? 2 : 3, arp);
        auto* o = new QHBoxLayout(opener);
        o->setContentsMargins(6, 2, 6, 2);
        o->setSpacing(6);
        o->addWidget(Title(which == 0 ? QStringLiteral("A") : QStringLiteral("B"), opener,
                           "letter"));
        ClickLabel* pattern =
            AddLabel("ParV", which == 0 ? 98 : 108, QString(), "display", opener);
        pattern->setMinimumWidth(130);
        pattern->setCursor(Qt::PointingHandCursor);
        connect(pattern, &ClickLabel::Click, this,
                [this, which] { OpenTimbreArpeggiator(state_, which); });
        o->addWidget(pattern, 1);
        connect(opener, &ClickFrame::Click, this,
                [this, which] { OpenTimbreArpeggiator(state_, which); });
        hooked_.NeedsHook(opener, state_.hooks.ShowArpeggiatorWindow);
        a->addWidget(opener, 2 + which, 0, 1, 2);
        SwitchImage* run = AddSwitch("ArpS", 1 + which, PicturesLegato, arp);
        run->setToolTip(which == 0 ? QStringLiteral("Run A") : QStringLiteral("Run B"));
        a->addWidget(run, 2 + which, 2, Qt::AlignLeft);
    }
    // Connected once all three switches are registered. Element 0 is the strip's main switch, 1
    // and 2 are the run switches of A and B, and the element is passed on unchanged as the switch
    // to toggle.
    for (int i = 0; i < 3; ++i) {
        auto* sw = qobject_cast<SwitchImage*>(Control("ArpS", i));
        connect(sw, &SwitchImage::Click, this,
                [this, i] { ToggleTimbreArpSwitch(state_, family_, i); });
    }
    a->setColumnStretch(1, 1);
    right->addWidget(arp);

    auto* openers = new QGridLayout;
    openers_ = openers;
    openers->setSpacing(4);
    ClickLabel* common = AddOpener("GrpP", 0, QStringLiteral("COMMON"), this);
    connect(common, &ClickLabel::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowCombinationCommonWindow, state_); });
    hooked_.NeedsHook(common, state_.hooks.ShowCombinationCommonWindow);
    ClickLabel* eq = AddOpener("GrpP", 7, QStringLiteral("MASTER EQ"), this);
    connect(eq, &ClickLabel::Click, this,
            [this] { Hooks::Call(state_.hooks.ShowMasterEqWindow, state_); });
    hooked_.NeedsHook(eq, state_.hooks.ShowMasterEqWindow);
    ClickLabel* signal = AddOpener("Signal", -1, QStringLiteral("SIGNAL FLOW"), this);
    connect(signal, &ClickLabel::Click, this, [this] { ShowFlow(); });
    // Bound to the variant's own hook, so the button depends on the same window that ShowFlow
    // opens.
    hooked_.NeedsHook(signal, *variant_.showFlow);
    openers->addWidget(common, 0, 0);
    openers->addWidget(eq, 0, 1);
    openers->addWidget(signal, 1, 0);
    // Variants without the zone panel have no Mixer button, so Control("Zones", 0) is null for
    // them.
    if (variant_.zonePanel) {
        ClickLabel* mixer = AddOpener("Zones", 0, QStringLiteral("Mixer"), this);
        connect(mixer, &ClickLabel::Click, this, [this] { ShowMixer(); });
        hooked_.NeedsHook(mixer, *variant_.showMixer);
        openers->addWidget(mixer, 1, 1);
    }
    right->addLayout(openers);
    right->addStretch(1);
    middle->addLayout(right, 2);
    // With a zone panel the spare height goes to the zones below; without one this row takes it.
    v->addLayout(middle, variant_.zonePanel ? 0 : 1);
    if (variant_.zonePanel) v->addWidget(BuildZones(), 1);

    scroller_ = new ValueScroller(this);
    scroller_->setObjectName(QStringLiteral("Scroller"));
    controls_[{"Scroller", -1}] = scroller_;
    connect(scroller_, &ValueScroller::Chosen, this, &ZodovoVU_Cmb::Chosen);

    framX_ = new QFrame(this);
    framX_->setObjectName(QStringLiteral("FramX"));
    // The frame lies over the control being pressed and must let the mouse through to it.
    framX_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    framX_->hide();
    controls_[{"FramX", -1}] = framX_;
    // Comes after the last NeedsHook call, so that all the controls that depend on a hook are
    // covered. showEvent repeats it.
    hooked_.Update();
}

// Returns null for a pair that is not registered. The index is part of the key: an element's
// control is not found under -1, nor a single control such as `PrGrid` under 0.
QWidget* ZodovoVU_Cmb::Control(const std::string& name, int index) const {
    auto it = controls_.find({name, index});
    return it == controls_.end() ? nullptr : it->second;
}

// Gives -1 both when nothing is registered there and when the control is not a switch, as with a
// `ParV` label.
int ZodovoVU_Cmb::SwitchState(const std::string& name, int index) const {
    auto* image = qobject_cast<SwitchImage*>(Control(name, index));
    return image ? image->State() : -1;
}

// ---- Public operations ----

void ZodovoVU_Cmb::SetZoneLines(int which, int part, int key) {
    // The panels exist only when the variant has zones, so the call does nothing in the others.
    if (keyZones_) keyZones_->SetZoneLines(which, part, key);
}

void ZodovoVU_Cmb::SetVelLines(int which, int part, int velocity) {
    if (velocityZones_) velocityZones_->SetVelLines(which, part, velocity);
}

// The window is made when first shown, so it is drawn once it is there.
void ZodovoVU_Cmb::ShowFlow() {
    // The variant holds a pointer to the hook, hence the dereference: it is the hook itself that
    // may be empty, and then nothing is drawn either.
    if (!*variant_.showFlow) return;
    (*variant_.showFlow)(state_);
    // Routing windows apply Value changes to their knobs and sliders only while a refresh runs, so
    // the guard has to span the whole update.
    RefreshGuard guard(state_);
    model_.UpdateCMBFlow();
}

void ZodovoVU_Cmb::ShowMixer() {
    if (!*variant_.showMixer) return;
    (*variant_.showMixer)(state_);
    // As in ShowFlow, the update follows the hook, so that the window it fills already exists.
    model_.UpdateCmb_Mixer();
}

// ---- The grid ----

void ZodovoVU_Cmb::CellEntered(int row, int column) {
    // Qt reports row -1 when no cell is current. Columns before FirstTimbreRowColumn hold no
    // slider parameter, so entering them changes neither the part nor the sliders. The refresh
    // test also stops a cell change caused by a running refresh.
    if (state_.RefreshInProgress || row < 0 || column < FirstTimbreRowColumn) return;
    // From here on the moves are the program's own. The guard keeps the sliders that are reloaded
    // below from sending their new values.
    RefreshGuard guard(state_);
    MakePartCurrent(state_, family_, row);
    labelPart_ = row;
    PlacePartLabels();
    // Turns the column into a parameter: column FirstTimbreRowColumn + 2 selects list row 2.
    // Changing the list's row is what loads the sliders, through RowEntered.
    mxGrid_->setCurrentRow(column - FirstTimbreRowColumn);
    mxGrid_->scrollToItem(mxGrid_->currentItem(), QAbstractItemView::PositionAtTop);
}

void ZodovoVU_Cmb::PlacePartLabels() {
    // Follows labelPart_, the row last entered, and not the current part. It has to be a valid
    // table row, because the item's rectangle is asked for it.
    const int row = labelPart_;
    for (int k = 0; k < PartLabelCount; ++k) {
        auto* label = qobject_cast<QLabel*>(Control("PartLab", k));
        const QRect cell = grid_->visualItemRect(grid_->item(row, k));
        label->setGeometry(cell.x(), cell.y(), cell.width() - 1, cell.height() - 1);
        label->setText(NameText(family_.grid.Cell(row + 1, k)));
        label->show();
        label->raise();
    }
}

void ZodovoVU_Cmb::HidePartLabels() {
    for (int k = 0; k < PartLabelCount; ++k) Control("PartLab", k)->hide();
}

// A click on a value cell opens the chooser of that timbre's value right over the cell.
void ZodovoVU_Cmb::GridReleased(int row, int column) {
    // When the labels are hidden, a click on the cell that is already current raises no
    // currentCellChanged, so the cell is entered here to bring them back.
    if (!Control("PartLab", 0)->isVisible()) CellEntered(row, column);
    // The list edits the current part's slider. A click whose row did not become current, for
    // instance because a refresh was running, must not open it over another part's cell.
    if (column < FirstTimbreRowColumn || row != family_.currentPart) return;
    auto* first = qobject_cast<Slider*>(Control("Slid", 0));
    auto* current = qobject_cast<Slider*>(Control("Slid", family_.currentPart));
    if (!first || !current) return;
    // The first slider can supply the range because LoadSliders gives all parts the same one; the
    // entry to mark comes from the current part.
    const ValueChoice choice = ValueChooser(first->Min(), first->Max(), current->Value());
    const QRect cell = grid_->visualItemRect(grid_->item(row, column));
    // The scroller is a child of this control, so the cell's corner is mapped out of the viewport.
    const QRect place(grid_->viewport()->mapTo(this, cell.topLeft()), cell.size());
    scroller_->Open(choice.entries, choice.selected, QStringLiteral("c"), place);
}

// Takes the choices of the one shared list. The tag given at Open says where they belong: "c" to
// the current part's slider, "vt" and "vb" to the velocity zones. Other tags are ignored.
void ZodovoVU_Cmb::Chosen(int value, const QString& tag) {
    if (state_.RefreshInProgress) return;
    if (tag == QLatin1String("c")) {
        // The value is put on the slider and not sent directly, so that sending, tag and caption
        // run through TimbreSliderMoved. A value outside the slider's present range is dropped.
        auto* slider = qobject_cast<Slider*>(Control("Slid", family_.currentPart));
        if (slider && value >= slider->Min() && value <= slider->Max()) slider->SetValue(value);
    } else if (tag == QLatin1String("vt") || tag == QLatin1String("vb")) {
        zones_.ChooseVelocity(state_, value);
    }
}

void ZodovoVU_Cmb::OpenVelocityList(const ValueChoice& choice, const QString& tag,
                                    QWidget* label) {
    const QRect place(label->mapTo(this, QPoint(0, 0)), label->size());
    scroller_->Open(choice.entries, choice.selected, tag, place);
}

void ZodovoVU_Cmb::PartLabelClicked(int k, QPoint globalPos) {
    if (k == 0)
        Hooks::Call(state_.hooks.PopupCombinationTimbreMenu, state_, globalPos.x(), globalPos.y());
    else
        Hooks::Call(state_.hooks.ShowCombinationProgramSelect, state_);
}

// ---- Timbre sliders ----

void ZodovoVU_Cmb::LoadSliders(int row) {
    // Switches all part sliders to another parameter. currentRow_ is what a later move sends and
    // what ControlChanged compares incoming cells with, so it must agree with the ranges set
    // below.
    currentRow_ = row;
    // Setting ranges and values moves the sliders, and TimbreSliderMoved would send each move as
    // an edit of the user. The flag mutes it and GroupMoved until everything is in place.
    loading_ = true;
    const TimbreRowSlider range = TimbreRowRange(row);
    const auto& timbres = family_.buffer.timbres;
    for (int t = 0; t < family_.Parts(); ++t) {
        auto* slider = qobject_cast<Slider*>(Control("Slid", t));
        // The range is set before the value, so that the value is placed within the new limits and
        // not the previous row's.
        slider->SetMin(range.minimum);
        slider->SetMax(range.maximum);
        slider->SetTickCount(range.marks);
        slider->setProperty("scaleStyle", range.style);
        // Stands in for the record of a part beyond the loaded timbres, so that its slider is
        // still given a value.
        const Bytes none;
        slider->SetValue(TimbreRowValue(
            t < static_cast<int>(timbres.size()) ? timbres[static_cast<size_t>(t)] : none, row));
        // The tag takes the value the slider really holds, so a press and release without a move
        // compares equal and sends nothing.
        slider->SetTag(QString::number(slider->Value()));
        qobject_cast<QLabel*>(Control("SndP", t))
            ->setText(NameText(family_.grid.Cell(t + 1, row + FirstTimbreRowColumn)));
    }
    // The group slider gets the new range but no new value. GroupPressed below then records its
    // position together with the parts' new values.
    auto* group = qobject_cast<Slider*>(Control("VS_Group"));
    group->SetMin(range.minimum);
    group->SetMax(range.maximum);
    loading_ = false;
    // Until the group slider is pressed, it moves the sliders from where they now are.
    GroupPressed();
}

void ZodovoVU_Cmb::TimbreSliderMoved(int part, int value) {
    // Both flags matter: RefreshInProgress covers refreshes of the whole editor, loading_ the
    // moves this class makes itself.
    if (state_.RefreshInProgress || loading_) return;
    // The caption is read from the grid model and not made from `value`, and only after the send.
    SendTimbreRow(state_, family_, part, currentRow_, value);
    auto* slider = qobject_cast<Slider*>(Control("Slid", part));
    slider->SetTag(QString::number(value));
    qobject_cast<QLabel*>(Control("SndP", part))
        ->setText(NameText(family_.grid.Cell(part + 1, currentRow_ + FirstTimbreRowColumn)));
}

// A value of the row the sliders show came back (or came from the instrument): its slider
// follows without sending.
void ZodovoVU_Cmb::ShowCellOnSlider(int part) {
    // Part -1 comes from a change of the caption row, and a part without a record has no value to
    // show; both are left alone.
    const auto& timbres = family_.buffer.timbres;
    if (part < 0 || part >= static_cast<int>(timbres.size())) return;
    auto* slider = qobject_cast<Slider*>(Control("Slid", part));
    loading_ = true;
    slider->SetValue(TimbreRowValue(timbres[static_cast<size_t>(part)], currentRow_));
    slider->SetTag(QString::number(slider->Value()));
    loading_ = false;
    qobject_cast<QLabel*>(Control("SndP", part))
        ->setText(NameText(family_.grid.Cell(part + 1, currentRow_ + FirstTimbreRowColumn)));
}

void ZodovoVU_Cmb::GroupPressed() {
    // The values go in by part order, because GroupMoved asks for each part's new value by the
    // same number.
    std::vector<int> values;
    for (int t = 0; t < family_.Parts(); ++t)
        values.push_back(qobject_cast<Slider*>(Control("Slid", t))->Value());
    StartSliderGroupDrag(group_, qobject_cast<Slider*>(Control("VS_Group"))->Value(), values);
}

// Each new value is worked out from the positions recorded at the press, not from where the
// sliders stand now. SetValue then raises each part's own Change, which sends it, so nothing is
// sent for the group as such.
void ZodovoVU_Cmb::GroupMoved(int value) {
    if (loading_) return;
    auto* group = qobject_cast<Slider*>(Control("VS_Group"));
    for (int t = 0; t < family_.Parts(); ++t)
        qobject_cast<Slider*>(Control("Slid", t))
            ->SetValue(SliderGroupDragValue(group_, group->Min(), group->Max(), value, t));
    group->SetTag(QString::number(value));
}

void ZodovoVU_Cmb::StripSliderMoved(const std::string& name, int index, int value) {
    // Returns before the tag is updated, which lets a later release notice that this value was not
    // sent.
    if (state_.RefreshInProgress) return;
    // The name is tested first because the sends use elements 0 and 1. Among the `TPs` sliders 96
    // is the tempo, and 80 and 81 are the master returns.
    if (name == "InsertS")
        SendTimbreInsertSend(state_, index, value);
    else if (index == 96)
        SendArpeggiatorTempo(state_, family_, value);
    else
        SendTimbreMasterReturn(state_, index, value);
    if (auto* slider = qobject_cast<Slider*>(Control(name, index)))
        slider->SetTag(QString::number(value));
}

// ---- Solo ----

void ZodovoVU_Cmb::EndSolo() {
    // Puts out all switches and not just the pressed one, so that it also serves the hide and
    // window-change handlers, which do not know the part.
    for (int t = 0; t < family_.Parts(); ++t)
        if (auto* solo = qobject_cast<SwitchImage*>(Control("SoloS", t))) solo->SetState(0);
    // The qualifier is needed: an unqualified EndSolo would find this member, which takes no
    // arguments.
    qorvane::EndSolo(state_, family_, solo_);
}

// Solo never outlasts the mouse: the control hidden or its window left ends it too.
void ZodovoVU_Cmb::hideEvent(QHideEvent* e) {
    EndSolo();
    QWidget::hideEvent(e);
}

void ZodovoVU_Cmb::changeEvent(QEvent* e) {
    // solo_.part is negative while no solo runs, so leaving the window then does nothing.
    if (ActivationOf(this, e) == Activation::Deactivated && solo_.part >= 0) EndSolo();
    QWidget::changeEvent(e);
}

void ZodovoVU_Cmb::showEvent(QShowEvent* e) {
    // Checks the hooks again, since they can be set after the control was built.
    hooked_.Update();
    QWidget::showEvent(e);
    PlacePartLabels();
}

// ---- Notifications ----

void ZodovoVU_Cmb::ControlChanged(const ControlChange& c) {
    // Notifications for the family's other views, such as its flow or mixer window, pass by here.
    if (c.view != family_.views.panel) return;
    if (c.kind == ControlChange::Kind::Cell && c.control == "PrGrid") {
        // The index counts model rows, where 0 is the caption row: index 3 is table row 2 and part
        // 2. The column arrives in c.value, not the cell's value.
        const int row = c.index - 1;
        if (QTableWidgetItem* item = grid_->item(row, c.value)) item->setText(NameText(c.text));
        // Only a cell of the parameter the sliders now show moves a slider; other columns change
        // the grid alone.
        if (c.value == currentRow_ + FirstTimbreRowColumn) ShowCellOnSlider(row);
        // A label takes the text when its column is among the labelled ones and the change
        // concerns the row the labels lie over.
        if (auto* label = qobject_cast<QLabel*>(Control("PartLab", c.value));
            label && row == labelPart_ && c.value < PartLabelCount)
            label->setText(NameText(c.text));
        return;
    }
    // The part labels show the cells of the grid row they lie over, which stays while a program
    // picked in the Mixer or the Signal Flow makes another part the current one.
    if (c.control == "PartLab") return;
    QWidget* w = Control(c.control, c.index);
    // The shared handler goes first, and a true result means the change is done. The branches
    // below take the sliders and switches it left.
    if (!w || ShowCommonControlChange(w, c)) return;
    if (c.kind == ControlChange::Kind::Value) {
        if (auto* slider = qobject_cast<Slider*>(w)) {
            // Moving the slider raises Change, which StripSliderMoved drops while a refresh runs.
            // The tag follows the slider, so that a later release does not send the value again.
            slider->SetValue(c.value);
            slider->SetTag(QString::number(slider->Value()));
        }
    } else if (auto* image = qobject_cast<SwitchImage*>(w)) {
        image->SetState(c.value);
    }
}

}  // namespace qorvane
