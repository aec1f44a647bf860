/*
 * Lets the user breed new programs from two parent banks, listen to the results and keep the best
 * of them. The window holds only widgets: parents, kids, kept offspring and exclusions live in the
 * genetics state, which the breeding engine changes and the Show and Refresh methods read back
 * into the lists. List rows serve as record numbers, so each list must stay in step with its
 * records. Menu entries and shortcut keys lead to the same operations, and a kid is kept either by
 * the button or by a drag onto the top list. Activate refreshes what may have changed elsewhere
 * each time the window comes to the front.
 */
#include "tools/ui/gene.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "app/app_state.h"
#include "core/shell/start_up.h"
#include "core/ui/file_dialog.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_activation.h"
#include "tools/genetics_breeding.h"

namespace qorvane {

namespace {

// All six breeding panels share the name GenR and all headings the name Caption, so one rule
// styles each group.
constexpr const char* Style = R"(
qorvane--GENE { background: #1b1430; }
QLabel { color: #e9e2ff; }
QLabel#Caption { color: #ffd479; font-weight: bold; }
#Bar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a2a66, stop:1 #271c4a);
       border-bottom: 1px solid #5a46a0; }
qorvane--Panel3D { background: #40307a; color: #f4f0ff; border: 1px solid #6a55b8;
                   border-radius: 4px; padding: 2px 10px; }
qorvane--Panel3D:hover { background: #4c3a8e; }
#GenR { background: #5b2f8a; font-weight: bold; min-width: 70px; }
#GenR:hover { background: #6d3aa3; }
QCheckBox { color: #e9e2ff; }
QCheckBox:disabled { color: #8a80a8; }
QListWidget { background: #f6f4fb; color: #1c1530; border: 1px solid #4a3a86;
              selection-background-color: #6d3aa3; selection-color: #ffffff; font-size: 9pt; }
QProgressBar { background: #120d22; border: 1px solid #4a3a86; border-radius: 3px; color: #ffffff;
               text-align: center; }
QProgressBar::chunk { background: #8a5cf0; }
#Exclude { background: #241a42; border: 1px solid #4a3a86; border-radius: 4px; }
)";

}  // namespace

// Builds the widgets first, then lays them out, and fills the lists from the state last. The Build
// methods must run before the layout code, which uses the widgets they store.
GENE::GENE(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("GENE"));
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Genetics"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    resize(1000, 680);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(6);
    BuildBar();
    column->addWidget(bar_);
    BuildLists();
    BuildBoxes();
    BuildMenus();

    auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Caption"));
        return label;
    };
    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(8, 0, 8, 0);
    upper->setSpacing(8);
    for (int j = 0; j < 2; ++j) {
        auto* parentColumn = new QVBoxLayout;
        parentColumn->addWidget(caption(j == 0 ? QStringLiteral("Mommy:") : QStringLiteral("Daddy:")));
        parentColumn->addWidget(prList_[static_cast<size_t>(j)], 1);
        upper->addLayout(parentColumn);
    }
    auto* methods = new QVBoxLayout;
    methods->addWidget(caption(QStringLiteral("Breed:")));
    for (Panel3D* method : genR_) methods->addWidget(method);
    methods->addStretch(1);
    upper->addLayout(methods);
    auto* excludeColumn = new QVBoxLayout;
    excludeColumn->addWidget(caption(QStringLiteral("Exclude Parameters:")));
    // Finds the box made in BuildBoxes by its object name; the name has to stay the same in both
    // places.
    excludeColumn->addWidget(findChild<QWidget*>(QStringLiteral("Exclude")), 1);
    upper->addLayout(excludeColumn, 1);
    column->addLayout(upper, 3);

    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(8, 0, 8, 0);
    lower->setSpacing(8);
    auto* kidsColumn = new QVBoxLayout;
    auto* kidsTitle = new QHBoxLayout;
    kidsTitle->addWidget(caption(QStringLiteral("The Kids:")));
    kidsTitle->addStretch(1);
    kidsTitle->addWidget(reText_);
    kidsTitle->addWidget(okText_);
    kidsColumn->addLayout(kidsTitle);
    kidsColumn->addWidget(kids_, 1);
    lower->addLayout(kidsColumn, 1);
    auto* keep = new QVBoxLayout;
    keep->addStretch(1);
    keep->addWidget(ssPanel3_);
    keep->addStretch(1);
    lower->addLayout(keep);
    auto* topColumn = new QVBoxLayout;
    topColumn->addWidget(caption(QStringLiteral("Top Offspring:")));
    topColumn->addWidget(topList_, 1);
    lower->addLayout(topColumn);
    column->addLayout(lower, 4);

    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("PBar"));
    // Breed passes kid numbers straight to the bar, so the range ends at the last kid's number,
    // one below the count.
    pBar_->setRange(0, GeneticsKidCount - 1);
    pBar_->setValue(0);
    pBar_->setFixedHeight(14);
    pBar_->setTextVisible(false);
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(8, 0, 8, 0);
    barRow->addWidget(pBar_);
    column->addLayout(barRow);

    // Load.
    OpenGenetics(state_);
    ShowParentList(GeneticsMommy);
    ShowParentList(GeneticsDaddy);
    RefreshKidsList();
    topList_->clear();
    // The kept offspring live in the state and not in the window, so a window opened again lists
    // them again, in record order.
    for (int i = 0; i < static_cast<int>(state_.tools.genetics.TopOffspringRecords.size()); ++i)
        topList_->addItem(NameText(TopOffspringEntry(state_, i)));
    // Sets the shown flag and the two state-dependent boxes now, without waiting for the first
    // activation event.
    Activate();
}

// Clears the shown flag however the window goes, including when its parent destroys it and no
// deactivation event is handled.
GENE::~GENE() {
    state_.tools.genetics.GeneticsShownFlag = 0;
}

// ---- Building ----

void GENE::BuildBar() {
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("Bar"));
    bar_->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(8);
    const QString captions[] = {QStringLiteral("&Parent"), QStringLiteral("&Kids"),
                                QStringLiteral("&Options")};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new Panel3D(captions[i], bar_);
        panel->setObjectName(QStringLiteral("mnpFile_%1").arg(i));
        mnpFile_[static_cast<size_t>(i)] = panel;
        row->addWidget(panel);
    }
    // The menus are made after this bar, in BuildMenus. The handlers read the menu members only at
    // a click, so that order works.
    connect(mnpFile_[0], &Panel3D::Click, this, [this] { PopupBelow(parMenu_, mnpFile_[0]); });
    connect(mnpFile_[1], &Panel3D::Click, this, [this] { PopupBelow(kidsMenu_, mnpFile_[1]); });
    bankFL_ = new Panel3D(QStringLiteral("File"), bar_);
    bankFL_->setObjectName(QStringLiteral("BankFL"));
    bankFL_->setToolTip(QStringLiteral("Load /Save From File"));
    connect(bankFL_, &Panel3D::Click, this, [this] { PopupBelow(topMenu_, bankFL_); });
    row->addWidget(bankFL_);
    ssHelp_ = new Panel3D(QStringLiteral("?"), bar_);
    ssHelp_->setObjectName(QStringLiteral("SSHelp"));
    connect(ssHelp_, &Panel3D::Click, this, [this] { ShowHelpTopic(state_, 22); });
    row->addWidget(ssHelp_);
    row->addSpacing(12);
    autoWrite_ = new QCheckBox(QStringLiteral("Auto write"), bar_);
    autoWrite_->setObjectName(QStringLiteral("AutoWrite"));
    autoWrite_->setToolTip(QStringLiteral("Checking this allows you to write when you click send"));
    // Set before the connection is made, so showing the stored value does not write it back.
    autoWrite_->setChecked(state_.tools.genetics.AutoWrite);
    connect(autoWrite_, &QCheckBox::toggled, this,
            [this](bool on) { state_.tools.genetics.AutoWrite = on; });
    row->addWidget(autoWrite_);
    row->addStretch(1);
}

// Makes the parent, kid and top lists, the keep button, the rename box and the six breeding
// panels. Placing them is left to the constructor, apart from their sizes.
void GENE::BuildLists() {
    for (int j = 0; j < 2; ++j) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("PrList_%1").arg(j));
        list->setToolTip(j == 0 ? QStringLiteral("Source 1") : QStringLiteral("Source 2"));
        list->setMinimumWidth(std::max(170, ShowNameList(*list, 5)));  // "A000 " and the name
        list->installEventFilter(this);
        // `j` is 0 for Mommy and 1 for Daddy, the same numbers the engine uses for its parents;
        // the row gives the program within the bank shown.
        connect(list, &QListWidget::itemClicked, this, [this, j, list](QListWidgetItem* item) {
            ChooseParent(state_, j, list->row(item));
        });
        prList_[static_cast<size_t>(j)] = list;
    }
    kids_ = new QListWidget(this);
    kids_->setObjectName(QStringLiteral("Kids"));
    kids_->setToolTip(QStringLiteral("Resultant Offspring"));
    // Several columns: the kids run down, then on in the next column.
    kids_->setFlow(QListView::TopToBottom);
    kids_->setWrapping(true);
    kids_->setResizeMode(QListView::Adjust);
    kids_->setUniformItemSizes(true);
    ShowNameList(*kids_);
    // Cells are at least 150 pixels wide, and wider if the names in this font need it, so no
    // column cuts its names.
    kids_->setGridSize(QSize(std::max(150, NameCellWidth(*kids_)), 18));
    kids_->installEventFilter(this);
    // Presses and moves arrive at the viewport, and the event filter needs them there to start a
    // drag.
    kids_->viewport()->installEventFilter(this);
    connect(kids_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { KidClicked(); });

    topList_ = new QListWidget(this);
    topList_->setObjectName(QStringLiteral("TopList"));
    topList_->setToolTip(QStringLiteral("Top Kids"));
    topList_->setMinimumWidth(std::max(190, ShowNameList(*topList_, 5)));  // "001  " and the name
    topList_->setAcceptDrops(true);
    topList_->viewport()->setAcceptDrops(true);
    // Drag and drop events go to the viewport too, where the event filter takes them before the
    // list does.
    topList_->viewport()->installEventFilter(this);
    topList_->installEventFilter(this);
    connect(topList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const auto& top = state_.tools.genetics.TopOffspringRecords;
        const int row = topList_->row(item);
        // The row is used as an index into the records, so it is checked against them and not
        // against the list.
        if (row >= 0 && row < static_cast<int>(top.size()))
            AuditionKid(state_, top[static_cast<size_t>(row)], false);
    });

    ssPanel3_ = new Panel3D(QStringLiteral("<<"), this);
    ssPanel3_->setObjectName(QStringLiteral("SSPanel3"));
    ssPanel3_->setToolTip(QStringLiteral("Move Selected Kid to Top Offspring"));
    connect(ssPanel3_, &Panel3D::Click, this, &GENE::Keep);

    reText_ = new QLineEdit(this);
    reText_->setObjectName(QStringLiteral("ReText"));
    reText_->setToolTip(QStringLiteral("Rename All Kids"));
    reText_->setFixedWidth(150);
    reText_->hide();
    okText_ = new QPushButton(QStringLiteral("OK"), this);
    okText_->setObjectName(QStringLiteral("OKText"));
    okText_->hide();
    connect(okText_, &QPushButton::clicked, this, &GENE::FinishRename);
    connect(reText_, &QLineEdit::returnPressed, this, &GENE::FinishRename);
    // Giving up the rename must also take away the OK button, which is a separate widget beside
    // the box.
    KeepRenameKeys(reText_, [this] { okText_->hide(); });

    // An entry's position in the table is the method number handed to Breed, so the order of the
    // table is part of its meaning.
    struct Method {
        const char* caption;
        const char* tip;
    };
    // "Mutate" and "Random" share their tip: both draw from the range between the parents.
    static constexpr Method methods[] = {
        {"Mix", "Randomly mix parent parameters"},
        {"Morph", "Blend from mother to father"},
        {"Mutate", "Randomly mix from range between parent parameters"},
        {"Random", "Randomly mix from range between parent parameters"},
        {"MFX Wiz", "Randomly assign MFX system from Mommy to Kids"},
        {"ARP Wiz", "Randomly assign Arp system from Mommy to Kids"},
    };
    for (int m = 0; m < 6; ++m) {
        auto* panel = new Panel3D(QString::fromLatin1(methods[m].caption), this);
        panel->setObjectName(QStringLiteral("GenR"));
        panel->setToolTip(QString::fromLatin1(methods[m].tip));
        panel->setAlignment(Qt::AlignCenter);
        // `m` is captured by value, so each panel keeps its own method number after the loop has
        // ended.
        connect(panel, &Panel3D::Click, this, [this, m] { Breed(m); });
        genR_[static_cast<size_t>(m)] = panel;
    }
}

// Lays out one exclusion box for each parameter group. A box's number in the engine's group table
// is its index both in `excl_` and in the state's EXCL flags, whatever its place in the grid.
void GENE::BuildBoxes() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Exclude"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(2);
    // The groups outside the oscillators in column 0; the two oscillators' boxes side by side in
    // columns 1 and 2 under their headings, one row per caption (two groups breed the oscillator
    // section), the caption beside the oscillator 2 box only.
    for (int osc = 1; osc <= 2; ++osc) {
        auto* heading = new QLabel(QStringLiteral("Osc %1").arg(osc), box);
        heading->setObjectName(QStringLiteral("Caption"));
        grid->addWidget(heading, 0, osc);
    }
    int outsideRows = 0;
    std::map<std::string, int> captionRows;
    // Three passes over the groups, one for each column. The oscillator 1 pass normally sets the
    // rows, and the oscillator 2 pass finds them again by caption.
    for (int osc : {0, 1, 2})
        for (const GeneticsGroup& group : GeneticsGroups()) {
            // A group whose box number lies outside the arrays gets no check box, which keeps the
            // indexing below in range.
            if (group.oscillator != osc || group.box < 0 || group.box >= GeneticsGroupCount)
                continue;
            auto* check = new QCheckBox(osc == 1 ? QString() : NameText(group.caption), box);
            check->setObjectName(QStringLiteral("EXCL_%1").arg(group.box));
            if (osc > 0) check->setToolTip(QStringLiteral("Osc %1").arg(osc));
            // Also set before connecting, so building the boxes does not write to the exclusion
            // flags.
            check->setChecked(state_.tools.genetics.EXCL[static_cast<size_t>(group.box)]);
            const int b = group.box;
            connect(check, &QCheckBox::toggled, this,
                    [this, b](bool on) { state_.tools.genetics.EXCL[static_cast<size_t>(b)] = on; });
            excl_[static_cast<size_t>(b)] = check;
            if (osc == 0) {
                // Row 0 belongs to the oscillator headings, so the boxes of this column start at
                // row 1.
                grid->addWidget(check, 1 + outsideRows++, 0);
                continue;
            }
            // A new caption gets the next row and a known one keeps its own. The first caption
            // finds an empty map and gets row 1, the second gets row 2; when oscillator 2 brings
            // the first caption again, try_emplace returns the stored row 1.
            auto row = captionRows.try_emplace(group.caption,
                                               1 + static_cast<int>(captionRows.size()));
            grid->addWidget(check, row.first->second, osc);
        }
    excLRR_ = new QCheckBox(QStringLiteral("RAM Samples"), box);
    excLRR_->setObjectName(QStringLiteral("EXCLRR"));
    excLRR_->setToolTip(QStringLiteral("Will assign RAM samples to oscillators"));
    // The check mark itself is not set here: Activate copies the flag into the box.
    connect(excLRR_, &QCheckBox::toggled, this,
            [this](bool on) { state_.tools.genetics.RamSamplesFlag = on ? 1 : 0; });
    // Leaves one empty row above: with five boxes in rows 1 to 5, this one goes to row 7.
    grid->addWidget(excLRR_, 2 + outsideRows, 0);
    // The first unused row takes all spare height, which keeps the boxes together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

// Adds the entry and files its action under menu title and caption, the path that MenuEntry looks
// up. Changing a caption therefore changes the path too.
QAction* GENE::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                       std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    entries_[MenuEntryPath(menu, caption)] = action;
    return action;
}

// Builds the popups that the bar's panels open. The bank entries are made once from the engine's
// list, and each carries its position there as the bank number.
void GENE::BuildMenus() {
    parMenu_ = new QMenu(QStringLiteral("Par"), this);
    QMenu* mommy = parMenu_->addMenu(QStringLiteral("Mommy Bank"));
    QMenu* daddy = parMenu_->addMenu(QStringLiteral("Daddy Bank"));
    const std::vector<std::string> banks = GeneticsBankMenu(state_);
    for (int b = 0; b < static_cast<int>(banks.size()); ++b) {
        // Choosing a bank changes the engine's state first; the list is then read again, because
        // its programs belong to the new bank.
        AddEntry(mommy, NameText(banks[static_cast<size_t>(b)]), {}, [this, b] {
            ChooseParentBank(state_, GeneticsMommy, b);
            ShowParentList(GeneticsMommy);
        });
        AddEntry(daddy, NameText(banks[static_cast<size_t>(b)]), {}, [this, b] {
            ChooseParentBank(state_, GeneticsDaddy, b);
            ShowParentList(GeneticsDaddy);
        });
    }
    kidsMenu_ = new QMenu(QStringLiteral("Kids"), this);
    AddEntry(kidsMenu_, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"), [this] { Copy(); });
    AddEntry(kidsMenu_, QStringLiteral("&Rename Kids"), QStringLiteral("Ctrl+N"),
             [this] { StartRename(); });
    QMenu* send = kidsMenu_->addMenu(QStringLiteral("Send to Library "));
    // The entries with a RunCommand share their code with the shortcut keys that MENUSHORT hands
    // over, so both ways do the same.
    AddEntry(send, QStringLiteral("Selected kid"), QStringLiteral("Ctrl+K"),
             [this] { RunCommand(GeneticsCommand::SendSelectedKid); });
    AddEntry(send, QStringLiteral("All kids"), QStringLiteral("Ctrl+T"),
             [this] { RunCommand(GeneticsCommand::SendAllKids); });
    AddEntry(kidsMenu_, QStringLiteral("Copy &Mommy to Kids"), QStringLiteral("Ctrl+M"),
             [this] { RunCommand(GeneticsCommand::CopyMommy); });
    optionsMenu_ = new QMenu(QStringLiteral("Options"), this);
    topMenu_ = new QMenu(QStringLiteral("Top"), this);
    AddEntry(topMenu_, QStringLiteral("Save Top Offspring As"), {}, [this] { SaveTopOffspringAs(); });
    AddEntry(topMenu_, QStringLiteral("Clear Top Offspring"), {}, [this] { ClearTop(); });
}

// ---- Operations ----

QListWidget* GENE::PrList(int i) const {
    // This and the three accessors below give null for an index out of range, so a caller has to
    // test the result.
    return i >= 0 && i < 2 ? prList_[static_cast<size_t>(i)] : nullptr;
}

QCheckBox* GENE::EXCL(int i) const {
    return i >= 0 && i < GeneticsGroupCount ? excl_[static_cast<size_t>(i)] : nullptr;
}

Panel3D* GENE::GenR(int i) const {
    return i >= 0 && i < 6 ? genR_[static_cast<size_t>(i)] : nullptr;
}

Panel3D* GENE::mnpFile(int i) const {
    return i >= 0 && i < 3 ? mnpFile_[static_cast<size_t>(i)] : nullptr;
}

// The path must match the stored one exactly, with its ampersands and spaces; an unknown path
// gives null.
QAction* GENE::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

// Fills the kids list from the records again and puts the selection back on the same row, since
// clear drops it.
void GENE::RefreshKidsList() {
    kids_->setUpdatesEnabled(false);
    const int current = kids_->currentRow();
    kids_->clear();
    // An empty kid list stays empty: nothing was bred or copied yet.
    bool any = false;
    // One filled record is enough to show the list. KidEntries is then added whole, so rows and
    // kid numbers still agree.
    for (const Bytes& kid : state_.tools.genetics.KidRecords) any = any || !kid.empty();
    if (any)
        for (const std::string& entry : KidEntries(state_)) kids_->addItem(NameText(entry));
    // Restoring the row does not emit itemClicked, so refreshing the list does not audition a kid.
    if (current >= 0 && current < kids_->count()) kids_->setCurrentRow(current);
    kids_->setUpdatesEnabled(true);
}

// Translates the key into a command; a key that gives None does nothing.
void GENE::MENUSHORT(int key) {
    RunCommand(GeneticsShortcutCommand(key));
}

// Runs a command on the current selection. With no kid selected, currentRow is -1, and that value
// goes to the engine as it is.
void GENE::RunCommand(GeneticsCommand command) {
    switch (command) {
        case GeneticsCommand::None:
            break;
        case GeneticsCommand::Copy:
            Copy();
            break;
        case GeneticsCommand::RenameKids:
            StartRename();
            break;
        case GeneticsCommand::SendSelectedKid:
            SendKidToLibrary(state_, kids_->currentRow());
            break;
        case GeneticsCommand::SendAllKids:
            SendAllKidsToLibrary(state_);
            break;
        case GeneticsCommand::CopyMommy:
            CopyMommyBankToKids(state_);
            // The copy changes only the records, so the list has to be read again.
            RefreshKidsList();
            break;
    }
}

// Fills one parent list from the bank chosen for it. `column` must be 0 or 1: for other values
// PrList gives null, which is used here without a test.
void GENE::ShowParentList(int column) {
    QListWidget* list = PrList(column);
    list->setUpdatesEnabled(false);
    list->clear();
    for (const std::string& entry : ParentBankEntries(state_, column)) list->addItem(NameText(entry));
    list->setUpdatesEnabled(true);
}

// Runs one breeding method and lets the engine report back through two callbacks, one moving the
// progress bar and one showing the kids. The observer lives on the stack, so it is good only for
// the length of this call.
void GENE::Breed(int method) {
    BreedObserver observer;
    observer.ShowProgress = [this](int kid) { pBar_->setValue(kid); };
    observer.RefreshKidsList = [this] { RefreshKidsList(); };
    BreedKids(state_, method, observer);
}

void GENE::KidClicked() {
    // Nothing is played when the engine has no whole record for the row, as when no kid is
    // selected.
    if (const Bytes* kid = WholeKid(state_, kids_->currentRow())) AuditionKid(state_, *kid, true);
}

// Stores the selected kid among the top offspring and adds its entry at the end of the list. An
// empty entry means that nothing was kept, and the list stays as it is, in step with the records.
void GENE::Keep() {
    const std::string entry = KeepKid(state_, kids_->currentRow());
    if (!entry.empty()) topList_->addItem(NameText(entry));
}

void GENE::Copy() {
    CopyKid(state_, kids_->currentRow());
}

void GENE::StartRename() {
    // Proposes text taken from Mommy's current program. It is selected below, so typing replaces
    // it and a plain Enter accepts it.
    reText_->setText(NameText(GetSpan(state_.tools.genetics.ParentPrograms[GeneticsMommy], 1, 16)));
    reText_->show();
    okText_->show();
    reText_->setFocus(Qt::OtherFocusReason);
    reText_->selectAll();
}

// Reached from both Enter and the OK button. The test makes a second call do nothing once the box
// is hidden, so the kids are not renamed twice.
void GENE::FinishRename() {
    if (reText_->isHidden()) return;
    RenameKids(state_, reText_->text().toLatin1().toStdString());
    RefreshKidsList();
    reText_->hide();
    okText_->hide();
}

void GENE::SaveTopOffspringAs() {
    showMinimized();
    // The engine calls back for the file name: the dialog changes `name` in place, and its result
    // tells the engine whether the user went on or cancelled.
    SaveTopOffspring(state_, [this](std::string& name) {
        return ShowFileDialog(state_, this, 10, name, "save");
    });
}

// Empties the list and the records together, because a click on a row uses the row as the record's
// number.
void GENE::ClearTop() {
    topList_->clear();
    ClearTopOffspring(state_);
}

void GENE::PopupBelow(QMenu* menu, QWidget* panel) {
    // The point (0, height) is the panel's lower left corner; popup needs it in screen
    // coordinates.
    menu->popup(panel->mapToGlobal(QPoint(0, panel->height())));
}

// Called by the constructor and at each activation. It marks the window as shown and takes over
// values that other windows may have changed in the meantime.
void GENE::Activate() {
    GeneticsState& g = state_.tools.genetics;
    g.GeneticsShownFlag = -1;
    {
        // Without the blocker, changing the box would write the flag back. A flag of 2 shows as
        // unchecked, and the toggle would then turn it into 0.
        const QSignalBlocker quiet(excLRR_);
        excLRR_->setChecked(g.RamSamplesFlag == 1);
    }
    // The engine decides both the caption and whether writing can be chosen at all, so they are
    // read afresh here.
    const auto [caption, enabled] = GeneticsAutoWriteCaption(state_);
    autoWrite_->setText(NameText(caption));
    autoWrite_->setEnabled(enabled);
}

// ---- Events ----

void GENE::changeEvent(QEvent* event) {
    switch (ActivationOf(this, event)) {
        case Activation::Activated:
            Activate();
            break;
        case Activation::Deactivated:
            // Losing the activation alone does not count as closing: the flag stays -1 while the
            // window is visible behind others and becomes 0 once it is hidden.
            state_.tools.genetics.GeneticsShownFlag = isVisible() ? -1 : 0;
            break;
        case Activation::None:
            break;
    }
    QWidget::changeEvent(event);
}

void GENE::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc unloads the window; the next opening builds it again.
        close();
        // The window does not set WA_DeleteOnClose, so close only hides it. Deletion waits for the
        // event loop, because this handler is still running inside the object.
        deleteLater();
        event->accept();
        return;
    }
    // All other keys count as handled here and do not travel on to a parent widget.
    event->accept();
}

// Starts a drag from the kids list and takes drops on the top list. Returning true keeps an event
// from the list's own handling; what is not consumed goes on to the base class, so clicks and
// selection keep working.
bool GENE::eventFilter(QObject* watched, QEvent* event) {
    if (watched == kids_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the left button can start a drag, and the press point is kept to measure the
            // move from.
            kidPressed_ = mouse->button() == Qt::LeftButton;
            kidPress_ = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && kidPressed_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A small tremor while clicking must not become a drag. The distance is the sum of
            // both directions: 6 pixels across and 4 down make 10, which is enough for a start
            // distance of 10.
            if ((mouse->position().toPoint() - kidPress_).manhattanLength() >=
                QApplication::startDragDistance()) {
                // Cleared before the drag begins: exec takes over the mouse until the drop, so the
                // release that would clear it may never arrive here.
                kidPressed_ = false;
                const int row = kids_->currentRow();
                // The engine can refuse the row, for instance when it has no kid to give; no drag
                // is started then, but the move is still consumed.
                if (StartKidDrag(state_, row)) {
                    auto* drag = new QDrag(kids_);
                    auto* data = new QMimeData;
                    data->setData(QString::fromLatin1(DraggedRecordsMimeType), QByteArray::number(row));
                    // The drop compares this text with the selected kid's, so it has to be the
                    // list entry unchanged.
                    data->setText(kids_->item(row)->text());
                    drag->setMimeData(data);
                    // Blocks until the drop or a cancel. A drop on the top list is therefore
                    // handled further down in this method while this call is still running.
                    drag->exec(Qt::CopyAction);
                }
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            kidPressed_ = false;
        }
    } else if (watched == topList_->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types. Both
            // have to be accepted, or Qt would deliver no drop.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasFormat(QString::fromLatin1(DraggedRecordsMimeType))) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            QListWidgetItem* selected = kids_->currentItem();
            // Only the selected kid, as the drag from the kids list carries it.
            if (selected && drop->mimeData()->text() == selected->text()) Keep();
            drop->acceptProposedAction();
            // The dragged records are used up by the drop, whether a kid was kept or not.
            state_.DraggedRecords.clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qorvane
