/*
 * Builds the window that edits the global record held in `CoreState` and keeps its controls in
 * step with it. A user's edit runs from a slider change, a click or a menu choice to a
 * `SetGlobal...` call on the state, and the handler then rewrites its own value text or picture.
 * The other direction is `Display_Globals`, which fills the controls under a `RefreshGuard`; the
 * slider and switch handlers test `Refreshing()` first, so filling the window does not write back.
 * Category names are edited through one hidden line edit shared by both grids, with `renameGrid_`
 * and `renameRow_` naming the cell in progress.
 */
#include "core/ui/global_settings_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/core_state.h"
#include "core/files/file_reader.h"
#include "core/global/global_settings.h"
#include "core/model/value_formatters.h"
#include "core/refresh_guard.h"
#include "core/shared_helpers.h"
#include "core/shell/keyboard_player.h"
#include "core/ui/audio_inputs_window.h"
#include "core/ui/file_dialog.h"
#include "core/ui/global_window_parts.h"
#include "core/ui/scale_window.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch one pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A value text beside a slider: sunken, fixed width, centred.
QLabel* ValueText(const QString& name, int index, QWidget* parent) {
    // The object name joins name and index, so "TPv" with 6 gives "TPv_6".
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(72);
    // A label leaves its background unfilled by default; without this the Base colour set next
    // would not show.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

Panel3D* ToolPanel(const QString& caption, const QString& name, QWidget* parent) {
    auto* panel = new Panel3D(caption, parent);
    panel->setObjectName(name);
    panel->setMinimumHeight(26);
    panel->setMinimumWidth(96);
    panel->setCursor(Qt::PointingHandCursor);
    return panel;
}

// Pops `menu` up under `control`, as the tool bar's panels do.
void PopUnder(QMenu* menu, QWidget* control) {
    // `popup` returns at once, unlike `exec`, so the menu must outlive this call; the ones passed
    // here are children of the window. The point (0, height) puts the menu's corner just below the
    // control's lower left corner.
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

}  // namespace

// Keeps `state` by reference, so the state must outlive the window. `registerWindow` may be empty
// and is tested before each use.
A_Cnt_Glb::A_Cnt_Glb(CoreState& state, QWidget* owner, RegisterWindow registerWindow)
    : QWidget(owner, Qt::Window), state_(state), registerWindow_(std::move(registerWindow)) {
    setObjectName(QStringLiteral("A_Cnt_Glb"));
    setWindowTitle(QStringLiteral("Global Settings"));
    // Loaded once; from now on closing only hides the window, until the exit clears the flag.
    state_.shell.KeepLoadedFlags.A_Cnt_Glb = 1;

    SEdit[0] = ToolPanel(QStringLiteral("USER SCALE OCTAVE"), QStringLiteral("SEdit_0"), this);
    SEdit[1] = ToolPanel(QStringLiteral("USER SCALE ALL"), QStringLiteral("SEdit_1"), this);
    SAudio = ToolPanel(QStringLiteral("AUDIO INPUT"), QStringLiteral("SAudio_2"), this);
    // " &File": the panel shows no mnemonic marker, and Alt+F opens its menu instead.
    SSFile = ToolPanel(QStringLiteral(" File \u25BE"), QStringLiteral("SSFile"), this);
    RecMen = ToolPanel(QStringLiteral("MIDI \u25BE"), QStringLiteral("RecMen"), this);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addWidget(SEdit[0]);
    tools->addWidget(SEdit[1]);
    tools->addWidget(SAudio);
    tools->addStretch(1);
    tools->addWidget(SSFile);
    tools->addWidget(RecMen);

    auto* grids = new QHBoxLayout;
    grids->setSpacing(10);
    // Top alignment keeps each of the three boxes at its own height instead of stretching it to
    // the tallest.
    grids->addWidget(BuildValueRows(), 0, Qt::AlignTop);
    grids->addWidget(BuildCategoryGrid(false), 0, Qt::AlignTop);
    grids->addWidget(BuildCategoryGrid(true), 0, Qt::AlignTop);

    SSCommand2 = new QPushButton(QStringLiteral("Done"), this);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setMinimumWidth(96);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(SSCommand2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addLayout(tools);
    layout->addLayout(grids);
    layout->addLayout(bottom);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The rename box is a child of the window but belongs to no layout, so it can float over a
    // cell of either grid.
    ReText = new QLineEdit(this);
    ReText->setObjectName(QStringLiteral("ReText"));
    ReText->setMaxLength(16);
    ReText->hide();
    connect(ReText, &QLineEdit::editingFinished, this, &A_Cnt_Glb::CommitRename);
    // Forgets the cell being renamed; an `editingFinished` that comes afterwards finds no target
    // in `CommitRename` and stores nothing.
    KeepRenameKeys(ReText, [this] {
        renameGrid_ = nullptr;
        renameRow_ = -1;
    });

    BuildMenus();
    connect(SEdit[0], &Panel3D::Click, this, [this] { OpenScaleWindow(0); });
    connect(SEdit[1], &Panel3D::Click, this, [this] { OpenScaleWindow(1); });
    connect(SAudio, &Panel3D::Click, this, &A_Cnt_Glb::OpenAudioWindow);
    connect(SSFile, &Panel3D::Click, this, [this] { PopUnder(FILEM, SSFile); });
    auto* fileKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this);
    connect(fileKey, &QShortcut::activated, this, [this] { PopUnder(FILEM, SSFile); });
    connect(RecMen, &Panel3D::Click, this, [this] { PopUnder(mnuMidi, RecMen); });
    // Goes through `closeEvent`, so "Done" commits an open rename and then hides the window while
    // the keep-loaded flag is 1.
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);

    // Has to follow the building of the rows and both grids, because it dereferences their
    // controls without a null check.
    Display_Globals(state_.EditorMemory.GlobalRecord);
}

// Fills the grid from top to bottom with a running `row`: master tune in row 0, the six sliders in
// rows 1 to 6, the two auto arpeggiator switches in 7 and 8, and the two assignments in 9 and 10.
// `TPv` 0 to 5 are the texts beside the sliders, 6 and 7 the assignment labels.
QWidget* A_Cnt_Glb::BuildValueRows() {
    auto* box = new QGroupBox(QStringLiteral("Settings"), this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 0;

    GlV = new HSlider(box);
    GlV->setObjectName(QStringLiteral("GlV_0"));
    GlV->SetMin(-50);
    GlV->SetMax(50);
    GlV->setMinimumWidth(150);
    // Only a starting caption; `Display_Globals` replaces it before the constructor ends.
    GlP = new Panel3D(QStringLiteral("440.00 Hz"), box);
    GlP->setObjectName(QStringLiteral("GlP_0"));
    GlP->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    GlP->setMinimumWidth(72);
    SSMst = new Panel3D(QStringLiteral("440.00 Hz"), box);
    SSMst->setObjectName(QStringLiteral("SSMst"));
    SSMst->setCursor(Qt::PointingHandCursor);
    grid->addWidget(Caption(QStringLiteral("Master Tune"), box), row, 0);
    grid->addWidget(GlV, row, 1);
    grid->addWidget(GlP, row, 2);
    grid->addWidget(SSMst, row, 3);
    ++row;
    connect(GlV, &Slider::Change, this, [this](int cents) {
        // While the window is being filled the value came from the record, so it must not be
        // stored again.
        if (Refreshing()) return;
        SetGlobalMasterTune(state_, cents);
        GlP->SetCaption(Text(FormatMasterTune(cents)));
    });
    // The middle of the range: 0 cents, stored through the slider's own change.
    connect(SSMst, &Panel3D::Click, this, [this] { GlV->SetValue(0); });

    struct SliderRow {
        const char* caption;
        int min, max;
    };
    // The position in this array is the control's index. The switch below, the cast of `i - 3` and
    // the fixed `TPs` indices in `Display_Globals` all depend on it, so a row cannot be moved or
    // inserted alone.
    const std::array<SliderRow, 6> rows = {{{"Transpose", -12, 12},
                                            {"Velocity Curve", 0, GlobalCurveMax},
                                            {"After Touch Curve", 0, GlobalCurveMax},
                                            {"Foot Switch Polarity", 0, 1},
                                            {"Damper Polarity", 0, 1},
                                            {"Convert position", 0, 1}}};
    for (int i = 0; i < 6; ++i) {
        const SliderRow& r = rows[static_cast<size_t>(i)];
        auto* slider = new HSlider(box);
        slider->setObjectName(QStringLiteral("TPs_%1").arg(i));
        slider->SetMin(r.min);
        slider->SetMax(r.max);
        // One tick for each value: -12 to 12 gives 25 ticks, 0 to 1 gives 2.
        slider->SetTickCount(r.max - r.min + 1);
        TPs[static_cast<size_t>(i)] = slider;
        TPv[static_cast<size_t>(i)] = ValueText(QStringLiteral("TPv"), i, box);
        grid->addWidget(Caption(QString::fromLatin1(r.caption), box), row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(TPv[static_cast<size_t>(i)], row, 2);
        ++row;
        // One handler serves all six sliders; `i` is captured by value because the loop variable
        // is gone by the time a slider moves.
        connect(slider, &Slider::Change, this, [this, i](int value) {
            if (Refreshing()) return;
            QLabel* label = TPv[static_cast<size_t>(i)];
            switch (i) {
                case 0:
                    SetGlobalTranspose(state_, value);
                    label->setText(QString::number(value));
                    break;
                case 1:
                case 2:
                    // The two curves share their value text but are stored by different setters.
                    if (i == 1)
                        SetGlobalVelocityCurve(state_, value);
                    else
                        SetGlobalAfterTouchCurve(state_, value);
                    label->setText(Text(CurveText(value)));
                    break;
                default:
                    // Rows 3, 4 and 5 become the `GlobalSwitchBit` values 0, 1 and 2, so the
                    // numbering of that enum and the row order must stay in step.
                    SetGlobalSwitchBit(state_, static_cast<GlobalSwitchBit>(i - 3), value != 0);
                    label->setText(Text(i == 5 ? FormatPrePostMidi(value) : FormatPolarity(value)));
                    break;
            }
        });
    }
    // Makes the texts of transpose and the two curves clickable. The click only moves the slider;
    // the slider's change handler above then stores the value and rewrites the text.
    for (int i = 0; i < 3; ++i) {
        HSlider* slider = TPs[static_cast<size_t>(i)];
        OnClick(TPv[static_cast<size_t>(i)], [slider] {
            slider->SetValue(CycleSliderValue(slider->Min(), slider->Max(), slider->Value()));
        });
    }

    for (int i = 0; i < 2; ++i) {
        auto* image = new QLabel(box);
        image->setObjectName(QStringLiteral("ComS_%1").arg(i));
        image->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The width of the box drawn while the mouse button is down; at rest the frame style is
        // `NoFrame`.
        image->setLineWidth(1);
        ComS[static_cast<size_t>(i)] = image;
        grid->addWidget(
            Caption(i == 0 ? QStringLiteral("Program Auto Arp") : QStringLiteral("Combi Auto Arp"),
                    box),
            row, 0);
        grid->addWidget(image, row, 1);
        ++row;
        OnClick(
            image,
            [this, i] {
                if (Refreshing()) return;
                auto bit = i == 0 ? ProgramAutoArpBit : CombinationAutoArpBit;
                // The new state is the inverse of the bit now in the record, not of the picture on
                // show: a set bit gives `on` false.
                bool on = !GetBit(state_.EditorMemory.GlobalRecord, GlobalByte::Switches, bit);
                SetGlobalSwitchBit(state_, bit, on);
                ShowSwitch(i, on);
            },
            [image](bool down) { image->setFrameStyle(down ? QFrame::Box : QFrame::NoFrame); });
    }

    for (int i = 6; i < 8; ++i) {
        QLabel* label = ValueText(QStringLiteral("TPv"), i, box);
        // Replaces the 72 pixel minimum and the centring from `ValueText`, since these labels hold
        // assignment names rather than short values.
        label->setMinimumWidth(180);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setIndent(6);
        TPv[static_cast<size_t>(i)] = label;
        grid->addWidget(
            Caption(i == 6 ? QStringLiteral("Foot Switch Assign") : QStringLiteral("Pedal Assign"),
                    box),
            row, 0);
        // Spans columns 1 to 3, the width that slider, value text and reset panel take in the
        // first row.
        grid->addWidget(label, row, 1, 1, 3);
        ++row;
        // The menus are read through `this` at the moment of the click. Capturing the pointers
        // here would keep null, because `BuildMenus` runs after this method.
        OnClick(label, [this, i, label] { PopUnder(i == 6 ? Ass31 : ass32, label); });
    }
    grid->setColumnStretch(1, 1);
    return box;
}

// Builds one grid of 16 numbered names and stores it in `CmGrid` or `PrGrid`. `CommitRename` later
// compares against `CmGrid` to tell which of the two lists a row belongs to.
QWidget* A_Cnt_Glb::BuildCategoryGrid(bool combinations) {
    auto* box = new QGroupBox(combinations ? QStringLiteral("Combination Category Names")
                                           : QStringLiteral("Program Category Names"),
                              this);
    auto* grid = new QTableWidget(16, 2, box);
    grid->setObjectName(combinations ? QStringLiteral("CmGrid") : QStringLiteral("PrGrid"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Integer division: 515 / 15 is 34, so the number column gets 40 pixels. The name column is
    // set to 1800 / 15 + 20 = 140.
    grid->setColumnWidth(0, 515 / kTwipsPerPixel + 6);
    grid->setColumnWidth(1, 1800 / kTwipsPerPixel + 20);
    ShowNameColumn(*grid, 1);
    grid->verticalHeader()->setDefaultSectionSize(22);
    // Editing inside the cells is off; names change only through `ReText`, which `StartRename`
    // opens.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setAlternatingRowColors(true);
    // With both scroll bars off, the fixed size has to show all rows: 16 * 22 = 352 pixels plus
    // the frame. The 22 must match the section size set above, or the last rows are cut off.
    grid->setFixedSize(grid->columnWidth(0) + grid->columnWidth(1) + 2 * grid->frameWidth(),
                       16 * 22 + 2 * grid->frameWidth());
    for (int i = 0; i < 16; ++i) {
        auto* number = new QTableWidgetItem(QString::fromStdString(ThreeDigits(i + 1)));
        number->setTextAlignment(Qt::AlignCenter);
        number->setForeground(palette().color(QPalette::PlaceholderText));
        grid->setItem(i, 0, number);
        // A table cell has no item until one is set. `Display_Globals` and `StartRename` use
        // `item(row, 1)` without a null check and rely on this one.
        grid->setItem(i, 1, new QTableWidgetItem);
    }
    connect(grid, &QTableWidget::cellClicked, this,
            [this, grid](int row, int column) { StartRename(grid, row, column); });
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    (combinations ? CmGrid : PrGrid) = grid;
    return box;
}

// Creates the four menus once, as children of the window. The file and MIDI entries call the
// window's commands; the entries of the two assignment menus store their own position.
void A_Cnt_Glb::BuildMenus() {
    FILEM = new QMenu(this);
    FILEM->setObjectName(QStringLiteral("FILEM"));
    FILEM->addAction(QStringLiteral("Load Global Settings"), this, &A_Cnt_Glb::LoadGlobalSettings);
    FILEM->addAction(QStringLiteral("Save Global Settings"), this, &A_Cnt_Glb::SaveGlobalSettings);
    FILEM->addSeparator();
    FILEM->addAction(QStringLiteral("Intialize Global Settings"), this,
                     &A_Cnt_Glb::InitializeGlobalSettings);

    mnuMidi = new QMenu(QStringLiteral("Midi"), this);
    mnuMidi->setObjectName(QStringLiteral("mnuMidi"));
    mnuMidi->addAction(QStringLiteral("RECEIVE"), this, &A_Cnt_Glb::ReceiveGlobals);
    mnuMidi->addAction(QStringLiteral("SEND"), this, &A_Cnt_Glb::SendGlobals);

    Ass31 = new QMenu(this);
    Ass31->setObjectName(QStringLiteral("Ass31"));
    const auto& switches = FootSwitchAssignNames();
    // The position in the name list is also the value stored in the record, so the order of the
    // names is part of the data.
    for (int n = 0; n < static_cast<int>(switches.size()); ++n) {
        QAction* item = Ass31->addAction(Text(switches[static_cast<size_t>(n)]));
        item->setObjectName(QStringLiteral("mnu31_%1").arg(n));
        // Needs no `Refreshing()` test: `Display_Globals` writes the text of `TPv[6]` directly and
        // triggers no menu action.
        connect(item, &QAction::triggered, this, [this, n] {
            SetGlobalFootSwitchAssign(state_, n);
            TPv[6]->setText(Text(FootSwitchAssignText(n)));
        });
    }
    ass32 = new QMenu(this);
    ass32->setObjectName(QStringLiteral("ass32"));
    const auto& pedals = FootPedalAssignNames();
    for (int n = 0; n < static_cast<int>(pedals.size()); ++n) {
        QAction* item = ass32->addAction(Text(pedals[static_cast<size_t>(n)]));
        item->setObjectName(QStringLiteral("mnu32_%1").arg(n));
        // Works as the foot switch entries do, with `TPv[7]` as the label.
        connect(item, &QAction::triggered, this, [this, n] {
            SetGlobalFootPedalAssign(state_, n);
            TPv[7]->setText(Text(FootPedalAssignText(n)));
        });
    }
}

// Takes the settings from `record`, but the category names from the lists in the state, so those
// lists must be current before the call.
void A_Cnt_Glb::Display_Globals(const Bytes& record) {
    // Lives until the end of the method, so every `SetValue` below falls within the refresh.
    RefreshGuard guard(state_);
    for (int i = 0; i < 16; ++i) {
        PrGrid->item(i, 1)->setText(NameText(state_.ProgramCategoryNames[static_cast<size_t>(i)]));
        CmGrid->item(i, 1)->setText(
            NameText(state_.CombinationCategoryNames[static_cast<size_t>(i)]));
    }
    GlobalDisplay d = ReadGlobalDisplay(record);
    GlV->SetValue(d.masterTune);
    GlP->SetCaption(Text(d.masterTuneText));
    TPs[0]->SetValue(d.transpose);
    // Set by hand, here and for the other sliders, because a change handler that returns early
    // does not update its text.
    TPv[0]->setText(QString::number(d.transpose));
    TPs[1]->SetValue(d.velocityCurve);
    TPv[1]->setText(Text(CurveText(d.velocityCurve)));
    TPs[2]->SetValue(d.afterTouchCurve);
    TPv[2]->setText(Text(CurveText(d.afterTouchCurve)));
    TPs[3]->SetValue(d.footSwitchPolarity);
    TPv[3]->setText(Text(FormatPolarity(d.footSwitchPolarity)));
    TPs[4]->SetValue(d.damperPolarity);
    TPv[4]->setText(Text(FormatPolarity(d.damperPolarity)));
    TPs[5]->SetValue(d.convertPosition);
    TPv[5]->setText(Text(FormatPrePostMidi(d.convertPosition)));
    ShowSwitch(0, d.programAutoArp != 0);
    ShowSwitch(1, d.combinationAutoArp != 0);
    TPv[6]->setText(Text(FootSwitchAssignText(d.footSwitchAssign)));
    TPv[7]->setText(Text(FootPedalAssignText(d.footPedalAssign)));
}

void A_Cnt_Glb::ShowSwitch(int index, bool on) {
    QLabel* image = ComS[static_cast<size_t>(index)];
    image->setPixmap(GlobalSwitchPicture(on));
    // Keeps the shown state as a readable property, since the pixmap alone does not tell it.
    image->setProperty("on", on);
}

void A_Cnt_Glb::StartRename(QTableWidget* grid, int row, int column) {
    // Clicks on the number column are ignored, as are rows outside 0 to 15.
    if (column != 1 || row < 0 || row > 15) return;
    // The target is noted before the box appears, because `CommitRename` finds its cell only
    // through these two members.
    renameGrid_ = grid;
    renameRow_ = row;
    ShowRenameBox(ReText, grid, grid->item(row, 1)->text());
}

void A_Cnt_Glb::CommitRename() {
    // Enter and the loss of focus both end the rename; only the first one commits.
    if (!renameGrid_ || renameRow_ < 0) return;
    // The target is copied and cleared before anything else happens. Hiding a focused line edit
    // takes its focus away, and an `editingFinished` that follows would enter this method again;
    // it must then find nothing to commit.
    QTableWidget* grid = renameGrid_;
    int row = renameRow_;
    renameGrid_ = nullptr;
    renameRow_ = -1;
    // The cell shows the name that `RenameCategory` returns, not the text as typed.
    std::string name = RenameCategory(state_, grid == CmGrid, row, ReText->text().toStdString());
    grid->item(row, 1)->setText(NameText(name));
    ReText->hide();
}

bool A_Cnt_Glb::Refreshing() const {
    return state_.RefreshInProgress;
}

// Asks again after a file of the wrong length, and ends when the dialog returns false or one file
// has been handed to the loader.
void A_Cnt_Glb::LoadGlobalSettings() {
    std::string path;
    while (ShowFileDialog(state_, this, 17, path, "open")) {
        if (!IsGlobalSettingsFileLength(state_, GetFileLength(path))) continue;
        LoadGlobalSettingsFile(state_, path);
        return;
    }
}

void A_Cnt_Glb::SaveGlobalSettings() {
    std::string path;
    // When the dialog returns false, nothing is written.
    if (ShowFileDialog(state_, this, 18, path, "save")) SaveGlobalSettingsFile(state_, path);
}

void A_Cnt_Glb::InitializeGlobalSettings() {
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument, and hides the free function.
    qorvane::InitializeGlobalSettings(state_);
}

void A_Cnt_Glb::ReceiveGlobals() {
    ReceiveGlobalSettings(state_);
}

void A_Cnt_Glb::SendGlobals() {
    SendGlobalSettings(state_);
}

// Creates the scale window on first use and reuses it afterwards. `scale_` is a `QPointer`, so it
// turns null if the window is destroyed and the next call builds a new one. Mode 0 passes the
// caption of `SEdit[0]`, any other mode that of `SEdit[1]`.
void A_Cnt_Glb::OpenScaleWindow(int mode) {
    if (!scale_) {
        scale_ = new A_Cnt_Scale(state_, this);
        if (registerWindow_) registerWindow_("A_Cnt_Scale", scale_);
    }
    scale_->DisplayScale(mode, SEdit[mode == 0 ? 0 : 1]->Caption());
}

void A_Cnt_Glb::OpenAudioWindow() {
    if (!audio_) {
        audio_ = new A_Cnt_Audio(state_, this);
        // Calling an empty `std::function` throws, hence the test.
        if (registerWindow_) registerWindow_("A_Cnt_Audio", audio_);
    }
    // `show` alone would not bring an already open window to the front.
    audio_->show();
    audio_->raise();
    audio_->activateWindow();
}

// Null until the window has been opened once, and again after it has been destroyed.
A_Cnt_Audio* A_Cnt_Glb::AudioWindow() const {
    return audio_;
}

A_Cnt_Scale* A_Cnt_Glb::ScaleWindow() const {
    return scale_;
}

void A_Cnt_Glb::closeEvent(QCloseEvent* event) {
    // Commits first, so that no half-finished rename stays pending behind a hidden window.
    if (ReText->isVisible()) CommitRename();
    if (state_.shell.KeepLoadedFlags.A_Cnt_Glb == 1) {
        hide();
        // An ignored close event leaves the window loaded, with its controls and sub-windows
        // intact for the next showing.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void A_Cnt_Glb::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Takes the same path as the "Done" button, through `closeEvent`.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void A_Cnt_Glb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSettingsBackground(this, painter);
}

}  // namespace qorvane
