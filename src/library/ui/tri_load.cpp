/*
 * Shows one bank document at a time in five grids and runs the commands of six menus, a pop-up, a
 * rename box and file drops on it. A command fetches the current document through Document(),
 * passes it to a library function and redraws by the answer: BnComClick(0) after a whole document
 * was replaced, FillGrids for the grids named in a refresh mask. The document on view is chosen by
 * state_.library.CurrentTrmDocument, which is shared with the library code. A rename under way is
 * an edit not yet stored, so FinishRename has to run before the document, the bank or the rows
 * change.
 */
#include "library/ui/tri_load.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/ui/file_commands.h"
#include "core/ui/file_dialog.h"
#include "core/ui/message_windows.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/navigation_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_placement.h"
#include "library/bank_manager.h"
#include "library/bank_manager_transfer.h"
#include "library/data_file_loader.h"
#include "library/trm_documents.h"
#include "library/ui/library_style.h"
#include "library/ui/open_data_file.h"
#include "library/unsaved_libraries.h"

namespace qorvane {

namespace {

constexpr int RowPixels = 18;
// The contents window's size, where its lines fit, and the room between its two lists.
constexpr int ContentsWidth = 420;
constexpr int ContentsHeight = 300;
constexpr int ContentsListsSpacing = 24;
// The File menu gets this many recent entries once, all hidden; PrepareMenu then shows as many as
// the list holds. Files after the tenth are not offered.
constexpr int RecentItems = 10;

// Gives the library one byte per character. Characters outside Latin-1 do not survive the
// conversion.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// Index 0 gives A and 3 gives D; the index is not checked.
QString LetterOf(int index) { return QString(QChar('A' + index)); }

// In a Qt style sheet the "::" of a namespaced class is written "--". The bank and pressed rules
// match dynamic properties set on the buttons in BuildPanel and SetPressed, so a property renamed
// there must be renamed here.
constexpr const char* Style = R"(
qorvane--Tri_Load { background: #14213d; }
#SSPan qorvane--Panel3D { padding: 2px 8px; }
#SSPan qorvane--Panel3D[bank="true"] { font-weight: bold; min-width: 18px; padding: 1px 6px; }
#SSPan qorvane--Panel3D[pressed="true"] { background: #ffb347; color: #1b2950;
                                          border: 1px solid #7a4a00; }
QGroupBox { color: #ffd479; font-weight: bold; border: 1px solid #34508f; border-radius: 4px;
            margin-top: 14px; padding-top: 4px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QTableWidget { background: #f4f6fb; color: #101828; alternate-background-color: #e8ecf6;
               border: 1px solid #1f2f6e; selection-background-color: #808080;
               selection-color: #ffffff; font-size: 9pt; }
#RenText { background: #ffffff; color: #000000; border: 2px solid #5b8cff; }
)";

constexpr const char* ContentsStyle = R"(
qorvane--TRI_Prop { background: #0b1f5c; }
QLabel { color: #f2f5ff; }
QLabel#Label3 { color: #ffd479; }
QLabel#Heading { color: #a6c8ff; font-weight: bold; }
QPushButton { background: #2b4384; color: #ffffff; border: 1px solid #4763b3; border-radius: 4px;
              padding: 4px 24px; }
QPushButton:default { border: 2px solid #ffd479; }
)";

// The flags leave out editing, as names are changed only through the rename box. The caller owns
// the cell until setItem hands it to the grid, which deletes the cell it replaces.
QTableWidgetItem* Cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

// Qt does not look at property selectors again when a dynamic property changes, so the style is
// taken off and put on anew; without that the button would keep its old colours.
void SetPressed(Panel3D* button, bool pressed) {
    button->setProperty("pressed", pressed);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

}  // namespace

// ---- TRI_Prop ----

TRI_Prop::TRI_Prop(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("TRI_Prop"));
    setWindowTitle(QStringLiteral("Dirodu Bank Manager Contents"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(ContentsStyle));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(ContentsListsSpacing);
    // Builds one headed list. The label is passed by reference to the pointer, so the call fills
    // the member that Refresh writes to later.
    auto side = [&](const QString& heading, QLabel*& label, const char* name) {
        auto* box = new QVBoxLayout;
        auto* title = new QLabel(heading, this);
        title->setObjectName(QStringLiteral("Heading"));
        box->addWidget(title);
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMinimumSize(170, 150);
        box->addWidget(label, 1);
        lists->addLayout(box);
    };
    side(QStringLiteral("Programs"), label1_, "Label1");
    side(QStringLiteral("Combinations"), label2_, "Label2");
    column->addLayout(lists, 1);
    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setWordWrap(true);
    column->addWidget(label3_);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    setFixedSize(ContentsWidth, ContentsHeight);
    // It widens to a bank taken short, listed with what it holds.
    KeepOnScreenAsItGrows(this);
}

// Reads the document that is current now, so the same window serves whichever document the Bank
// Manager shows.
void TRI_Prop::Refresh() {
    const TrmContents contents = DescribeTrmDocument(state_, CurrentTrmDocument(state_));
    label1_->setText(NameLinesText(contents.programs));
    label2_->setText(NameLinesText(contents.combinations));
    label3_->setText(QString::fromStdString(contents.fileName));
    // A bank taken short is listed with what it holds, a longer line: the window widens to show
    // the lists' every line whole.
    const QMargins margins = layout()->contentsMargins();
    // With margins of 16 on both sides and lists 200 wide each, the sum is 16 + 200 + 24 + 200 +
    // 16 = 456, so the window becomes 456 wide. Lists of 150 need only 356 and leave it at 420.
    // The height does not change, and a later document with shorter lines narrows the window
    // again.
    const int lines =
        label1_->sizeHint().width() + ContentsListsSpacing + label2_->sizeHint().width();
    setFixedSize(std::max(ContentsWidth, margins.left() + lines + margins.right()), ContentsHeight);
}

// The document can change while this window is hidden, so the lists are read again before it
// appears, which also settles the width in time.
void TRI_Prop::showEvent(QShowEvent* event) {
    Refresh();
    QDialog::showEvent(event);
}

void TRI_Prop::keyPressEvent(QKeyEvent* event) {
    // QDialog rejects on Escape and presses the default button, here OK, on Return. With a
    // modifier held these keys are swallowed like the others.
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
         event->key() == Qt::Key_Enter)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Other keys have gone to the note player and the router already.
    event->accept();
}

// ---- Tri_Load ----

Tri_Load::Tri_Load(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), chooseSaveName_([this](std::string& name) {
          // Passed to the library calls that can come to saving a document, so that they ask for
          // the name through a dialog over this window.
          return ShowFileDialog(state_, this, SaveAllData, name, "save");
      }) {
    setObjectName(QStringLiteral("Tri_Load"));
    setWindowFlag(Qt::Window, true);
    // A plain QWidget subclass paints the background of its style sheet only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(LibraryCommandStripStyle) + QString::fromLatin1(Style));
    setWindowTitle(QStringLiteral("Dirodu Bank Manager"));
    setAcceptDrops(true);
    resize(1060, 640);
    // A caption that says what a bank taken short holds widens its frame, and the window with it.
    KeepOnScreenAsItGrows(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildPanel();
    column->addWidget(panel_);
    auto* body = new QWidget(this);
    column->addWidget(body, 1);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(6, 2, 6, 6);
    row->setSpacing(6);
    // The frames and grids must exist before they are laid out below, before the rename box takes
    // the program grid's font, and before New() fills them.
    BuildFrames();
    // The numbers are shares, not percentages: 33 + 33 + 26 + 20 make 112, so the program frame
    // gets about 29 percent of the width, as long as the grids' minimum widths allow it. The kits
    // and patterns split their column's height 35 to 19.
    row->addWidget(frames_[TrmProgramGrid], 33);
    row->addWidget(frames_[TrmCombinationGrid], 33);
    auto* kitsAndPatterns = new QVBoxLayout;
    kitsAndPatterns->setSpacing(4);
    kitsAndPatterns->addWidget(frames_[TrmDrumKitGrid], 35);
    kitsAndPatterns->addWidget(frames_[TrmPatternGrid], 19);
    row->addLayout(kitsAndPatterns, 26);
    row->addWidget(frames_[TrmGlobalGrid], 20);

    // One box serves all the grids. It is a child of the window rather than of a grid and is
    // created after the frames, so it lies above them and can reach past a grid's edge.
    renText_ = new QLineEdit(this);
    renText_->setObjectName(QStringLiteral("RenText"));
    renText_->setMaxLength(64);
    renText_->setFont(grids_[TrmProgramGrid]->font());
    // The width a name needs is kept, because OpenRenameBox may find the name cell narrower than
    // that.
    renameWidth_ = ShowNameEditBox(*renText_);
    renText_->hide();
    // Emitted on Return and also when the box loses the focus, so clicking elsewhere stores the
    // name.
    connect(renText_, &QLineEdit::editingFinished, this, &Tri_Load::FinishRename);
    // This callback gives the rename up: with renaming_ false, the FinishRename that follows the
    // loss of focus returns at once and the typed text is not stored.
    KeepRenameKeys(renText_, [this] {
        renaming_ = false;
        grids_[static_cast<size_t>(renameGrid_)]->setFocus(Qt::OtherFocusReason);
    });

    // Started by AutoShow, so that the window is on screen before the file dialog opens over it.
    timer1_ = new QTimer(this);
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        // Makes the timer fire once per start. LoadFromFile can wait in a dialog for longer than
        // the interval, and a timer still running could then open a second one.
        timer1_->stop();
        LoadFromFile();
    });

    contents_ = new TRI_Prop(state_, this);
    BuildMenus();

    // Load.
    state_.shell.KeepLoadedFlags.Tri_Load = 1;
    // Comes last because a new document is drawn through BnComClick, which needs the bank buttons,
    // the grids and the rename box. If NewTrmDocument answers false, the grids stay unfilled.
    New();
}

Tri_Load::~Tri_Load() = default;

// Looked up at each call, since AutoShow and AutoLoad switch the current document. Do not keep the
// reference beyond one command.
SynthMemory& Tri_Load::Document() { return CurrentTrmDocument(state_); }

// ---- Building ----

void Tri_Load::BuildPanel() {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("SSPan"));
    panel_->setAttribute(Qt::WA_StyledBackground, true);
    auto* rows = new QVBoxLayout(panel_);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(3);
    auto* menuRow = new QHBoxLayout;
    menuRow->setSpacing(6);
    // The position ties things together: caption i opens menus_[i], and PrepareMenu(i) updates it,
    // from 0 for File to 5 for Global. A new menu has to be added in all these places.
    const char* captions[] = {" &File", " &Program", " &Combi", " &Drum Kit", " P&atterns",
                              " &Global"};
    for (int i = 0; i < 6; ++i) {
        auto* button = new Panel3D(QString::fromLatin1(captions[i]), panel_);
        button->setObjectName(QStringLiteral("mnpFile_%1").arg(i));
        button->setTextFormat(Qt::PlainText);
        // A caption's "&" marks the menu's letter; the panel shows it without.
        button->setText(QString::fromLatin1(captions[i]).remove(QLatin1Char('&')));
        connect(button, &Panel3D::Click, this, [this, i] { PopUpMenu(i); });
        mnpFile_[static_cast<size_t>(i)] = button;
        menuRow->addWidget(button);
    }
    menuRow->addStretch(1);
    rows->addLayout(menuRow);

    auto* bankRow = new QHBoxLayout;
    bankRow->setSpacing(4);
    // The button's index goes to SelectTrmBank as it is, so button B asks for bank 1.
    for (int i = 0; i < 4; ++i) {
        auto* button = new Panel3D(LetterOf(i), panel_);
        button->setObjectName(QStringLiteral("BnCom_%1").arg(i));
        button->setProperty("bank", true);
        button->setAlignment(Qt::AlignCenter);
        button->setToolTip(QStringLiteral("Show Program Bank %1").arg(LetterOf(i)));
        connect(button, &Panel3D::Click, this, [this, i] { BnComClick(i); });
        bnCom_[static_cast<size_t>(i)] = button;
        bankRow->addWidget(button);
    }
    // No expansion banks on this model.
    bnComE_ = new Panel3D(QStringLiteral("A"), panel_);
    bnComE_->setObjectName(QStringLiteral("BnComE_0"));
    bnComE_->hide();
    bankRow->addSpacing(18);
    autoS_ = new QCheckBox(QStringLiteral("Show Property"), panel_);
    autoS_->setObjectName(QStringLiteral("AutoS"));
    autoP_ = new QCheckBox(QStringLiteral("Auto Program Audition (In Program mode only)"), panel_);
    autoP_->setObjectName(QStringLiteral("AutoP"));
    autoP_->setToolTip(QStringLiteral("Enable Sending of selected program to buffer for audition"));
    // The clicked signal comes from the user and not from setChecked, so setting a box in code
    // does not end a rename.
    for (QCheckBox* box : {autoS_, autoP_}) {
        connect(box, &QCheckBox::clicked, this, [this] { HideRenameBox(); });
        bankRow->addWidget(box);
    }
    bankRow->addStretch(1);
    rows->addLayout(bankRow);
}

void Tri_Load::BuildFrames() {
    // Caption g belongs to grid g, so the order has to follow the numbering from TrmProgramGrid to
    // TrmGlobalGrid.
    const char* captions[] = {"Program Bank", "Combination Bank", "Drum Kits", "Patterns",
                              "Global - Categories"};
    for (int g = 0; g < TrmGridCount; ++g) {
        auto* frame = new QGroupBox(QString::fromLatin1(captions[g]), this);
        frame->setObjectName(QStringLiteral("TRMFrame_%1").arg(g));
        auto* box = new QVBoxLayout(frame);
        box->setContentsMargins(4, 4, 4, 4);
        // The bank grids have number, name and category; the others have no category. The test
        // relies on the program and combination grids being numbered first.
        const int columns = g <= TrmCombinationGrid ? 3 : 2;
        auto* grid = new NavigationGrid(0, columns, frame);
        grid->setObjectName(QStringLiteral("TRMGrid_%1").arg(g));
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(RowPixels);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setShowGrid(false);
        grid->setAlternatingRowColors(true);
        grid->setWordWrap(false);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Every column but the numbers shows names: items', and the bank grids' categories.
        int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
        // The global grid hides its number column instead of doing without it, so that names are
        // in column 1 of every grid. FillGrid, PreparePopup and OpenRenameBox count on that.
        if (g == TrmGlobalGrid) {
            grid->setColumnHidden(0, true);
        } else {
            grid->setColumnWidth(0, 34);
            width += 34;
        }
        for (int c = 1; c < columns; ++c) width += ShowNameColumn(*grid, c);
        // The last column takes the room left over. It cannot fall short of its names, because its
        // width has been counted into the minimum set below.
        grid->horizontalHeader()->setSectionResizeMode(columns - 1, QHeaderView::Stretch);
        grid->setMinimumWidth(width);
        box->addWidget(grid);
        // Mouse presses in a scroll area reach its viewport, not the table itself, so the filter
        // has to sit there.
        grid->viewport()->installEventFilter(this);
        connect(grid, &QTableWidget::cellClicked, this, [this, g](int row, int) {
            if (!gridBusy_[static_cast<size_t>(g)]) GridClicked(g, row);
        });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, g](int row, int) {
            if (!gridBusy_[static_cast<size_t>(g)]) OpenRenameBox(g, row);
        });
        // The box is placed in window coordinates and would stay behind over another row when the
        // list scrolls. The rename is finished, not dropped.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { HideRenameBox(); });
        frames_[static_cast<size_t>(g)] = frame;
        grids_[static_cast<size_t>(g)] = grid;
    }
}

// Entries are found again by key, not by caption, as PrepareMenu rewrites captions. The "&" is
// part of a key where one is written, so "File/&New" and "File/New" are different keys. A key used
// twice would lose its first entry from the map, though not from the menu.
QAction* Tri_Load::AddEntry(QMenu* menu, const QString& key, const QString& caption,
                            std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, std::move(run));
    entries_[key] = action;
    return action;
}

void Tri_Load::BuildMenus() {
    const ModelSetup& m = state_.model;
    // File.
    QMenu* file = new QMenu(QStringLiteral("File"), this);
    AddEntry(file, QStringLiteral("File/&New"), QStringLiteral("&New"), [this] { New(); });
    // Redraws only when the call answers true; otherwise the view stays as it was.
    AddEntry(file, QStringLiteral("File/Load &All User Banks Data"),
             QStringLiteral("Load &All User Banks Data"), [this] {
                 if (TakeAllEditorBanksIntoTrm(state_, Document(), chooseSaveName_)) BnComClick(0);
             });
    file->addSeparator();
    AddEntry(file, QStringLiteral("File/&Save As..."), QStringLiteral("&Save As...\tCtrl+S"),
             [this] { Save(0, 30); });
    AddEntry(file, QStringLiteral("File/&Load from File"),
             QStringLiteral("&Load from File\tCtrl+O"), [this] { LoadFromFile(); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("File/Transfer All to &Editor"),
             QStringLiteral("Transfer All to &Editor"), [this] { TransferAllToEditor(state_); });
    AddEntry(file, QStringLiteral("File/Send All to Dirodu"), QStringLiteral("Send All to Dirodu"),
             [this] { SendAllToInstrument(state_); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("File/&Property"), QStringLiteral("&Property"),
             [this] { ShowProperty(); });
    file->addSeparator();
    // Created without text and invisible. The lambda keeps the position k, not a path, so it opens
    // whatever stands at that place in the recent list when clicked.
    for (int k = 0; k < RecentItems; ++k)
        AddEntry(file, QStringLiteral("File/recent %1").arg(k), QString(),
                 [this, k] { OpenRecentFile(k); })
            ->setVisible(false);
    file->addSeparator();
    AddEntry(file, QStringLiteral("File/E&xit"), QStringLiteral("E&xit\tEsc"),
             [this] { close(); });
    menus_[0] = file;

    // Program and combination banks.
    auto bankMenu = [&](const QString& key, const QString& item, int count, int grid) {
        // The item text ends in "&", so the letter added becomes the access key: "Program Bank &"
        // with bank 0 gives "Program Bank &A", stored under "PRG/Load/Program Bank &A". The number
        // of banks comes from the model.
        QMenu* menu = new QMenu(key, this);
        QMenu* load = menu->addMenu(QStringLiteral("&Load Bank"));
        const bool programs = grid == TrmProgramGrid;
        for (int b = 0; b < count; ++b)
            AddEntry(
                load, key + QStringLiteral("/Load/") + item + LetterOf(b), item + LetterOf(b),
                [this, b, grid] { FillGrids(TakeEditorPartIntoTrm(state_, Document(), grid, b)); });
        load->addSeparator();
        AddEntry(load, key + QStringLiteral("/Load/&From File"), QStringLiteral("&From File"),
                 [this, programs] { LoadPart(programs ? LoadProgramBank : LoadCombinationBank); });
        AddEntry(menu, key + QStringLiteral("/Save"), QStringLiteral("&Save Bank As "),
                 [this, programs] {
                     // Read when the entry runs, not when the menu is built, so the bank saved is
                     // the one on view at that moment.
                     const SynthMemory& doc = Document();
                     if (programs)
                         Save(doc.CurrentProgramBank, 6);
                     else
                         Save(doc.CurrentCombinationBank, 8);
                 });
        QMenu* send = menu->addMenu(QStringLiteral("Send To"));
        // AddEntry registers plain entries only, so the submenu's own action is entered by hand;
        // PrepareMenu needs it to set the caption and to disable the whole submenu.
        entries_[key + QStringLiteral("/Send To")] = send->menuAction();
        for (int b = 0; b < count; ++b)
            AddEntry(send, key + QStringLiteral("/Send To/") + item + LetterOf(b),
                     item + LetterOf(b), [this, b, programs] {
                         const SynthMemory& doc = Document();
                         if (programs)
                             SendTrmItem(state_, 6, doc.CurrentProgramBank, b);
                         else
                             SendTrmItem(state_, 8, doc.CurrentCombinationBank, b);
                     });
        menu->addSeparator();
        // Has no caption yet: PrepareMenu supplies it before the menu opens.
        AddEntry(menu, key + QStringLiteral("/Remove"), QString(),
                 [this, grid] { FillGrids(RemoveTrmPart(state_, Document(), grid)); });
        return menu;
    };
    menus_[1] = bankMenu(QStringLiteral("PRG"), QStringLiteral("Program Bank &"),
                         m.ProgramBankCount, TrmProgramGrid);
    menus_[2] = bankMenu(QStringLiteral("CMB"), QStringLiteral("Combi Bank &"),
                         m.CombinationBankCount, TrmCombinationGrid);

    // Drum kits and patterns.
    auto partMenu = [&](const QString& key, const QString& take, int grid, int loadKind,
                        int saveKind, const QString& send, const QString& remove) {
        // Like the bank menus, but the document holds one set of kits and one of patterns, so the
        // bank passed is 0 and there is no choice of a target bank.
        QMenu* menu = new QMenu(key, this);
        QMenu* load = menu->addMenu(QStringLiteral("&Load Bank"));
        AddEntry(load, key + QStringLiteral("/Load/") + take, take,
                 [this, grid] { FillGrids(TakeEditorPartIntoTrm(state_, Document(), grid, 0)); });
        load->addSeparator();
        AddEntry(load, key + QStringLiteral("/Load/&From File"), QStringLiteral("&From File"),
                 [this, loadKind] { LoadPart(loadKind); });
        AddEntry(menu, key + QStringLiteral("/Save"), QStringLiteral("&Save Bank As "),
                 [this, saveKind] { Save(0, saveKind); });
        // The number that selects the kind for Save selects it for sending too: 28 for drum kits
        // and 22 for patterns, matching FileNameOf.
        AddEntry(menu, key + QStringLiteral("/Send"), send,
                 [this, saveKind] { SendTrmItem(state_, saveKind, 0, 0); });
        menu->addSeparator();
        AddEntry(menu, key + QStringLiteral("/Remove"), remove,
                 [this, grid] { FillGrids(RemoveTrmPart(state_, Document(), grid)); });
        return menu;
    };
    menus_[3] = partMenu(QStringLiteral("DRM"), QStringLiteral("User Drum Kits"), TrmDrumKitGrid,
                         LoadDrumKits, 28, QStringLiteral("Send to Drum Kit Bank"),
                         QStringLiteral("&Remove Drum Kit Bank"));
    menus_[4] = partMenu(QStringLiteral("PAT"), QStringLiteral("&User Patterns"), TrmPatternGrid,
                         LoadPatterns, 22, QStringLiteral("Send to Pattern Bank"),
                         QStringLiteral("&Remove Pattern Bank"));

    // Global.
    QMenu* global = new QMenu(QStringLiteral("GLB"), this);
    AddEntry(global, QStringLiteral("GLB/&Insert Current Global"),
             QStringLiteral("&Insert Current Global"),
             [this] { FillGrids(TakeEditorPartIntoTrm(state_, Document(), TrmGlobalGrid, 0)); });
    AddEntry(global, QStringLiteral("GLB/Load from &File"), QStringLiteral("Load from &File"),
             [this] { LoadPart(LoadGlobal); });
    AddEntry(global, QStringLiteral("GLB/&Save"), QStringLiteral("&Save"), [this] { Save(0, 18); });
    AddEntry(global, QStringLiteral("GLB/Send"), QStringLiteral("Send Global Settings to &Dirodu"),
             [this] { SendTrmItem(state_, 18, 0, 0); });
    global->addSeparator();
    AddEntry(global, QStringLiteral("GLB/&Remove Globals"), QStringLiteral("&Remove Globals"),
             [this] { FillGrids(RemoveTrmPart(state_, Document(), TrmGlobalGrid)); });
    menus_[5] = global;

    // The grids' pop-up.
    popup_ = new QMenu(QStringLiteral("Menu"), this);
    // Copy and Paste carry no target of their own; they use popupGrid_ and popupRow_, which
    // PreparePopup has set from the last press.
    AddEntry(popup_, QStringLiteral("Menu/&Copy"), QStringLiteral("&Copy"), [this] { CopyItem(); });
    AddEntry(popup_, QStringLiteral("Menu/&Paste"), QStringLiteral("&Paste"),
             [this] { PasteItem(); });
    // A menu is made ready as it opens, from its panel or for a key it shows.
    for (size_t i = 0; i < menus_.size(); ++i)
        connect(menus_[i], &QMenu::aboutToShow, this, [this, i] { PrepareMenu(int(i)); });
}

// ---- Controls ----

Panel3D* Tri_Load::mnpFile(int i) const {
    // This and the next four accessors answer null for an index outside their array instead of
    // reading past it.
    return i >= 0 && i < 6 ? mnpFile_[static_cast<size_t>(i)] : nullptr;
}
Panel3D* Tri_Load::BnCom(int i) const {
    return i >= 0 && i < 4 ? bnCom_[static_cast<size_t>(i)] : nullptr;
}
QGroupBox* Tri_Load::TRMFrame(int i) const {
    return i >= 0 && i < TrmGridCount ? frames_[static_cast<size_t>(i)] : nullptr;
}
QTableWidget* Tri_Load::TRMGrid(int i) const {
    return i >= 0 && i < TrmGridCount ? grids_[static_cast<size_t>(i)] : nullptr;
}
QMenu* Tri_Load::Menu(int i) const {
    return i >= 0 && i < 6 ? menus_[static_cast<size_t>(i)] : nullptr;
}
// An unknown key gives null. PrepareMenu and PreparePopup use the result directly, so a key
// changed in BuildMenus has to be changed there as well.
QAction* Tri_Load::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

// ---- Public operations ----

void Tri_Load::AutoShow(int document) {
    // Qt applies a new window modality only when the window is next shown, so it is hidden before
    // the change and shown after it.
    hide();
    // Has to precede BnComClick, which draws whatever document is current.
    state_.library.CurrentTrmDocument = document;
    BnComClick(0);
    if (document == 0) {
        // Load from File asks about a changed document and replaces it only with a file read.
        timer1_->start();
        // Document 0 is worked on with the rest of the application blocked, other documents are
        // not. ShowProperty reads this setting and gives the contents window the same one.
        setWindowModality(Qt::ApplicationModal);
    } else {
        setWindowModality(Qt::NonModal);
    }
    show();
    raise();
    activateWindow();
}

void Tri_Load::AutoLoad(int fileKind, const std::string& path) {
    // Other kinds of file are ignored, before the window or the current document is touched.
    if (fileKind != LoadAllData) return;
    hide();
    state_.library.CurrentTrmDocument = 0;
    // When nothing was loaded the window stays hidden, with document 0 left as the current one.
    if (!LoadDroppedAllDataFile(state_, Document(), path, chooseSaveName_)) return;
    BnComClick(0);
    // The contents first, over the Bank Manager, which shows once they are closed.
    setWindowModality(Qt::ApplicationModal);
    show();
    contents_->setWindowModality(Qt::ApplicationModal);
    contents_->show();
    contents_->raise();
}

// Selects a bank and redraws everything, so it also serves as the full refresh after a document
// was replaced. The pending rename is stored first, while its row still belongs to the bank on
// view.
void Tri_Load::BnComClick(int index) {
    FinishRename();
    for (QTableWidget* grid : grids_) grid->hide();
    for (Panel3D* button : bnCom_) SetPressed(button, false);
    // An index without a button leaves all of them released, but it is still passed on to
    // SelectTrmBank.
    if (index >= 0 && index < static_cast<int>(bnCom_.size()))
        SetPressed(bnCom_[static_cast<size_t>(index)], true);
    SelectTrmBank(state_, Document(), index);
    for (int g = 0; g < TrmGridCount; ++g) FillGrid(g);
}

// Goes from the offer to save, to the choice of a file, to reading it. Each step can end the
// command, and the title and grids change only after OpenTrmFileContent has accepted the content.
void Tri_Load::OpenTRM() {
    if (!OfferTrmDocumentBeforeReplace(state_, Document(), chooseSaveName_)) return;
    BankManagerState& manager = state_.library.bankManager;
    // A copy, so that a cancelled dialog leaves the remembered name alone. Once a file is chosen
    // the name is kept, even if its content is then refused.
    std::string name = manager.TrmFileName;
    if (!ShowFileDialog(state_, this, LoadAllData, name, "open")) return;
    manager.TrmFileName = name;
    // A file longer than any data file is read as one byte: not supported. An empty or missing
    // one is told as empty.
    const long length = GetFileLength(name);
    const Bytes content =
        length <= 0 ? Bytes()
                    : ReadFileIfLength(name, [](long n) { return n <= LongestDataFileLength; })
                          .value_or(Bytes(1, '\0'));
    if (OpenTrmFileContent(state_, Document(), content)) {
        // The whole path: two files of one name in different folders stay apart.
        setWindowTitle(QStringLiteral("Dirodu Bank Manager -") + QString::fromStdString(name));
        BnComClick(0);
    }
}

// There are three outcomes: a whole document was loaded and everything is redrawn, the file holds
// global data and goes through OpenDataFile first, or a part was taken and only the grids in the
// mask are redrawn.
void Tri_Load::LoadDroppedFile(const std::string& path, int grid) {
    const TrmDropResult result =
        LoadDroppedTrmFile(state_, Document(), path, grid, chooseSaveName_);
    if (result.allData) {
        BnComClick(0);
        return;
    }
    if (result.askGlobal) {
        std::string name = path;
        // The kind -1 makes LoadPart load nothing and only redraw: it counts as loaded already and
        // falls to the global grid, which brings the two bank grids along.
        if (OpenDataFile(state_, this, Document(), 0, LoadGlobal, name)) LoadPart(-1);
        return;
    }
    FillGrids(result.refresh);
}

// ---- Grids ----

void Tri_Load::FillGrid(int g) {
    if (g < 0 || g >= TrmGridCount) return;
    const SynthMemory& doc = Document();
    QTableWidget* grid = grids_[static_cast<size_t>(g)];
    // Clicks, double clicks and presses on this grid are ignored while the flag is set. Every path
    // from here must reach the reset at the end, or the grid would no longer react to the mouse.
    gridBusy_[static_cast<size_t>(g)] = true;
    // Remembered because the redraw must not move the user's place in the list.
    const int current = grid->currentRow();
    grid->hide();
    TrmGridContent content;
    switch (g) {
        case TrmProgramGrid:
            ShowFrameTitle(g, TrmProgramFrameTitle(state_, doc));
            content = TrmProgramRows(state_, doc, doc.CurrentProgramBank);
            break;
        case TrmCombinationGrid:
            ShowFrameTitle(g, TrmCombinationFrameTitle(state_, doc));
            content = TrmCombinationRows(state_, doc, doc.CurrentCombinationBank);
            break;
        case TrmDrumKitGrid: content = TrmDrumKitRows(state_, doc); break;
        case TrmPatternGrid: content = TrmPatternRows(state_, doc); break;
        default: content = TrmGlobalRows(doc); break;
    }
    grid->setRowCount(static_cast<int>(content.rows.size()));
    // A part the document lacks leaves its grid hidden inside an empty frame. OpenRenameBox tests
    // the visibility, so nothing can be renamed there.
    if (content.present) {
        grid->setUpdatesEnabled(false);
        for (int r = 0; r < static_cast<int>(content.rows.size()); ++r) {
            const TrmGridRow& row = content.rows[static_cast<size_t>(r)];
            auto* number = Cell(NameText(row.number));
            number->setForeground(QColor(0, 0, 0xC0));
            grid->setItem(r, 0, number);
            auto* name = Cell(NameText(row.name));
            if (g == TrmGlobalGrid && (r == 0 || r == 18)) {
                // The two headings of the category lists.
                QFont bold = name->font();
                bold.setBold(true);
                name->setFont(bold);
                name->setForeground(QColor("#1b2950"));
                name->setBackground(QColor("#d5dcef"));
            }
            grid->setItem(r, 1, name);
            // True for the two bank grids only.
            if (grid->columnCount() > 2) {
                auto* category = Cell(NameText(row.category).trimmed());
                category->setForeground(QColor("#4a5678"));
                grid->setItem(r, 2, category);
            }
        }
        // The row is restored if it still exists: row 20 is set again in a list of 128, but not in
        // one of 16. Column 1 is used because column 0 is hidden in the global grid.
        if (current >= 0 && current < grid->rowCount()) grid->setCurrentCell(current, 1);
        grid->setUpdatesEnabled(true);
        // After a bank without combinations the combination grid is filled but stays hidden.
        if (g != TrmCombinationGrid || state_.library.bankManager.CombinationBankShown)
            grid->show();
    }
    gridBusy_[static_cast<size_t>(g)] = false;
}

// The mask is tested with the bits of each grid in turn, so one answer can name several grids, and
// an empty mask redraws nothing.
void Tri_Load::FillGrids(TrmRefresh refresh) {
    for (int g = 0; g < TrmGridCount; ++g)
        if (refresh & TrmRefreshGrid(g)) FillGrid(g);
}

void Tri_Load::ShowFrameTitle(int g, const std::string& title) {
    QGroupBox* frame = frames_[static_cast<size_t>(g)];
    frame->setTitle(NameText(title));
    // A caption that says what a bank taken short holds is shown whole, count and all.
    FitFrameToCaption(*frame, 0);
}

// The rename is stored before the menu opens, so that its commands see the new name. The menu
// hangs from the button's lower left corner, and aboutToShow brings it up to date through
// PrepareMenu.
void Tri_Load::PopUpMenu(int i) {
    FinishRename();
    Panel3D* button = mnpFile_[static_cast<size_t>(i)];
    menus_[static_cast<size_t>(i)]->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void Tri_Load::PrepareMenu(int i) {
    const SynthMemory& doc = Document();
    // Sets both the caption and the state, since the bank menus change their wording with the
    // document.
    auto apply = [this](const QString& key, const TrmMenuEntry& entry) {
        QAction* action = MenuEntry(key);
        action->setText(NameText(entry.caption));
        action->setEnabled(entry.enabled);
    };
    switch (i) {
        case 0: {
            const std::vector<std::string>& recent = state_.shell.RecentFilesList;
            // With three recent files, entries 0 to 2 are shown and 3 to 9 hidden. Entries are
            // reused and never added here, so an old caption may remain on a hidden one.
            for (int k = 0; k < RecentItems; ++k) {
                QAction* item = MenuEntry(QStringLiteral("File/recent %1").arg(k));
                const bool shown = k < static_cast<int>(recent.size());
                item->setVisible(shown);
                if (shown) {
                    // An "&" of the file name is shown, not taken for the entry's access key.
                    item->setText(
                        QString::fromStdString(RecentFileCaption(recent[static_cast<size_t>(k)]))
                            .replace(QLatin1Char('&'), QStringLiteral("&&")));
                    item->setData(QString::fromStdString(recent[static_cast<size_t>(k)]));
                }
            }
            MenuEntry(QStringLiteral("File/&Save As..."))->setEnabled(true);
            MenuEntry(QStringLiteral("File/Send All to Dirodu"))->setEnabled(true);
            break;
        }
        case 1:
        case 2: {
            const QString key = i == 1 ? QStringLiteral("PRG") : QStringLiteral("CMB");
            const TrmBankMenu menu =
                i == 1 ? TrmProgramMenu(state_, doc) : TrmCombinationMenu(state_, doc);
            apply(key + QStringLiteral("/Save"), menu.save);
            apply(key + QStringLiteral("/Send To"), menu.send);
            apply(key + QStringLiteral("/Remove"), menu.remove);
            break;
        }
        case 3:
        case 4: {
            const QString key = i == 3 ? QStringLiteral("DRM") : QStringLiteral("PAT");
            const bool present = i == 3 ? doc.DrumKitsPresent : doc.PatternsPresent;
            // The key is joined from two pieces, "DRM" and "/Save" giving "DRM/Save". Load is left
            // enabled, as a document without the part can still take one in.
            for (const char* entry : {"/Save", "/Send", "/Remove"})
                MenuEntry(key + QString::fromLatin1(entry))->setEnabled(present);
            break;
        }
        case 5:
            for (const char* entry : {"GLB/&Save", "GLB/Send", "GLB/&Remove Globals"})
                MenuEntry(QString::fromLatin1(entry))->setEnabled(doc.GlobalPresent);
            break;
        default:
            break;
    }
}

void Tri_Load::PreparePopup(int grid, int row) {
    // The target is stored here because the pop-up's entries run later, after this call has
    // returned.
    popupGrid_ = grid;
    popupRow_ = row;
    QTableWidget* table = grids_[static_cast<size_t>(grid)];
    // A row without a name cell is passed with an empty name. Otherwise the text is taken as the
    // grid shows it.
    const QTableWidgetItem* name = row >= 0 ? table->item(row, 1) : nullptr;
    const TrmPopupMenu menu =
        TrmGridPopup(state_, Document(), grid, row, name ? Latin1(name->text()) : std::string());
    QAction* copy = MenuEntry(QStringLiteral("Menu/&Copy"));
    copy->setText(NameText(menu.copyCaption));
    copy->setEnabled(menu.copyEnabled);
    QAction* paste = MenuEntry(QStringLiteral("Menu/&Paste"));
    paste->setText(NameText(menu.pasteCaption));
    paste->setEnabled(menu.pasteEnabled);
}

void Tri_Load::GridPressed(int grid, int row, Qt::MouseButton button, QPoint globalPos) {
    // A press below the last row has no item, so the previous target stays.
    if (row < 0) return;
    // Done for every mouse button, so the target follows a left press too. Only the right button
    // opens the menu, and the global grid has none.
    PreparePopup(grid, row);
    if (button == Qt::RightButton && grid != TrmGlobalGrid) {
        grids_[static_cast<size_t>(grid)]->setCurrentCell(row, 1);
        popup_->popup(globalPos);
    }
}

// Comes after the press has set the pop-up's target. Depending on the two check boxes, a click
// auditions the program, shows the properties, or does both.
void Tri_Load::GridClicked(int grid, int row) {
    FinishRename();
    if (row < 0) return;
    SynthMemory& doc = Document();
    if (grid == TrmProgramGrid) {
        // Both tests are needed: Activate disables the box when auditioning is unavailable but
        // leaves its tick in place.
        if (autoP_->isChecked() && autoP_->isEnabled()) AuditionTrmProgram(state_, row);
        // The hook may be unset, so it is tested before the call.
        if (autoS_->isChecked() && state_.hooks.ShowProgramProperties)
            state_.hooks.ShowProgramProperties(state_, doc, doc.CurrentProgramBank, row, 1);
    } else if (grid == TrmCombinationGrid && autoS_->isChecked()) {
        Hooks::Call(state_.hooks.ShowCombinationProperties, state_, doc,
                    doc.CurrentCombinationBank, row, 1);
    }
}

void Tri_Load::CopyItem() {
    if (popupRow_ < 0) return;
    CopyTrmGridItem(state_, Document(), popupGrid_, popupRow_);
}

void Tri_Load::PasteItem() {
    if (popupRow_ < 0) return;
    // A refused paste changes nothing on view. After a successful one FillGrid puts the cursor
    // back on its old row, so the pasted row is made current separately.
    if (!PasteTrmGridItem(state_, Document(), popupGrid_, popupRow_)) return;
    FillGrid(popupGrid_);
    grids_[static_cast<size_t>(popupGrid_)]->setCurrentCell(popupRow_, 1);
}

// The checks and the previous rename come first; the new rename's fields are set only after
// OpenTrmRename has agreed, so a refusal leaves no half-started state.
void Tri_Load::OpenRenameBox(int grid, int row) {
    QTableWidget* table = grids_[static_cast<size_t>(grid)];
    if (row >= table->rowCount() || !table->isVisible()) return;
    FinishRename();
    if (!OpenTrmRename(state_, Document(), grid, row)) return;
    table->setCurrentCell(row, 1);
    // Fetched only now, because the FinishRename above may have refilled the grid and deleted its
    // old cells.
    const QTableWidgetItem* cell = table->item(row, 1);
    renaming_ = true;
    renameGrid_ = grid;
    renameRow_ = row;
    ShowRenameBox(renText_, table, cell ? cell->text().trimmed() : QString());
    // Over the name cell, and wider where the box's frame needs it, to show the whole name.
    const int width = std::max(renText_->width(), renameWidth_);
    // Keeps the box inside the window. In a window 1060 wide, a box of 200 at x 900 moves to 860
    // and ends at the edge. A box wider than the window starts at 0.
    const int left = std::max(0, std::min(renText_->x(), this->width() - width));
    renText_->setGeometry(left, renText_->y(), width, renText_->height());
}

// Stores the pending name and redraws the grids it affects. It does nothing when no rename is
// open, so other methods call it freely before they change anything.
void Tri_Load::FinishRename() {
    if (!renaming_) return;
    // Cleared before the box is hidden: hiding takes the focus away, which can emit
    // editingFinished and call this method again. The second call then returns at the check above.
    renaming_ = false;
    renText_->hide();
    const TrmRefresh refresh =
        RenameTrmItem(state_, Document(), renameGrid_, renameRow_, Latin1(renText_->text()));
    FillGrids(refresh);
}

// Stores the text rather than discarding it, in spite of the name.
void Tri_Load::HideRenameBox() { FinishRename(); }

// ---- Commands ----

void Tri_Load::New() {
    if (NewTrmDocument(state_, Document(), chooseSaveName_)) BnComClick(0);
}

// Used by the menu entry and by the timer that AutoShow starts. The library call takes both
// dialogs, one for saving the old document and one for choosing the new file.
void Tri_Load::LoadFromFile() {
    const bool loaded =
        LoadTrmDocumentFromFile(state_, Document(), chooseSaveName_, [this](std::string& name) {
            return ShowFileDialog(state_, this, LoadAllData, name, "open");
        });
    if (loaded) {
        BnComClick(0);
        ShowProperty();
    } else if (state_.library.CurrentTrmDocument == 0) {
        // Document 0 is shown for the sake of loading a file, so without one the window goes away.
        // With another document it stays open as it was.
        hide();
    }
}

void Tri_Load::ShowProperty() {
    // Follows the Bank Manager's own modality, and is set before the show because it would not act
    // on a window already visible.
    contents_->setWindowModality(windowModality() == Qt::ApplicationModal ? Qt::ApplicationModal
                                                                           : Qt::NonModal);
    contents_->show();
    contents_->raise();
    // A contents window that is already open gets no show event, so its lists would otherwise
    // still describe the document before.
    contents_->Refresh();
}

// The position k counts in the recent list in the order PrepareMenu shows it.
void Tri_Load::OpenRecentFile(int k) {
    if (OpenRecentTrmFile(state_, Document(), k, chooseSaveName_)) {
        BnComClick(0);
        ShowProperty();
    }
}

// Returns a reference into the current document, so writing to it renames the file there. A kind
// not listed gets the name of the whole document's file.
std::string& Tri_Load::FileNameOf(int kind) {
    SynthMemory& doc = Document();
    switch (kind) {
        case 6: return doc.ProgramBankFileName;
        case 8: return doc.CombinationBankFileName;
        case 18: return doc.GlobalFileName;
        case 22: return doc.PatternFileName;
        case 28: return doc.DrumKitFileName;
        default: return doc.AllDataFileName;
    }
}

// A whole document goes through SaveTrmDocument, which asks for a name by chooseSaveName_. A
// single part goes through SaveDispatcher with the bank and the kind; callers pass bank 0 for
// parts that have no banks.
void Tri_Load::Save(int bank, int kind) {
    if (kind == SaveAllData) {
        SaveTrmDocument(state_, Document(), chooseSaveName_);
        return;
    }
    // The dispatcher gets a copy of the name, while LoadPart hands over the document's own field.
    std::string name = FileNameOf(kind);
    SaveDispatcher(state_, this, Document(), bank, kind, name);
}

bool Tri_Load::OfferUnsavedChanges() {
    // A rename under way is a change as well.
    FinishRename();
    // The question to the user is passed in as a function, so it appears over this window.
    return OfferUnsavedTrmDocuments(
        state_, [this](const std::string& text) { return AskToSave(text, this); }, chooseSaveName_);
}

// Loads one part into the document, a bank into the one on view, and then redraws the grid that
// belongs to it.
void Tri_Load::LoadPart(int kind) {
    SynthMemory& doc = Document();
    // Stands for both LoadGlobal and a negative kind, neither of which sets it below.
    int grid = TrmGlobalGrid;
    bool loaded = kind < 0;  // already loaded by the caller
    switch (kind) {
        case LoadProgramBank:
            grid = TrmProgramGrid;
            loaded = OpenDataFile(state_, this, doc, doc.CurrentProgramBank, kind,
                                  doc.ProgramBankFileName);
            break;
        case LoadCombinationBank:
            grid = TrmCombinationGrid;
            loaded = OpenDataFile(state_, this, doc, doc.CurrentCombinationBank, kind,
                                  doc.CombinationBankFileName);
            break;
        case LoadDrumKits:
            grid = TrmDrumKitGrid;
            loaded = OpenDataFile(state_, this, doc, 0, kind, doc.DrumKitFileName);
            break;
        case LoadPatterns:
            grid = TrmPatternGrid;
            loaded = OpenDataFile(state_, this, doc, 0, kind, doc.PatternFileName);
            break;
        case LoadGlobal:
            loaded = OpenDataFile(state_, this, doc, 0, kind, doc.GlobalFileName);
            break;
        default:
            break;
    }
    // A load that did not happen leaves the grids as they are.
    if (!loaded) return;
    FillGrid(grid);
    // New global data bring new category names to the bank grids too.
    if (grid == TrmGlobalGrid) {
        FillGrid(TrmProgramGrid);
        FillGrid(TrmCombinationGrid);
    }
}

// ---- Window events ----

void Tri_Load::Activate() { autoP_->setEnabled(TrmAuditionAvailable(state_)); }

// Whether auditioning is possible can change while another window is in front, so it is checked
// each time this one becomes active.
void Tri_Load::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) Activate();
    QWidget::changeEvent(event);
}

void Tri_Load::closeEvent(QCloseEvent* event) {
    FinishRename();
    // The constructor sets the flag to 1, so closing only hides the window and keeps its document.
    // Code that wants it really closed has to change the flag first.
    if (state_.shell.KeepLoadedFlags.Tri_Load == 1) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

void Tri_Load::keyPressEvent(QKeyEvent* event) {
    // Keys have gone to the note player and the router already; Esc too.
    event->accept();
}

void Tri_Load::dragEnterEvent(QDragEnterEvent* event) {
    // Without acceptance here Qt would not deliver the drop. Which part is meant is decided only
    // when the file is dropped.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Tri_Load::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) return;
    const QPoint at = event->position().toPoint();
    for (int g = 0; g < TrmGridCount; ++g) {
        QGroupBox* frame = frames_[static_cast<size_t>(g)];
        // The frames lie inside nested layouts, so their corner is mapped to window coordinates,
        // in which the drop position is given. A drop outside all frames is not accepted.
        if (QRect(frame->mapTo(this, QPoint(0, 0)), frame->size()).contains(at)) {
            event->acceptProposedAction();
            // Only the first of several files is taken.
            LoadDroppedFile(urls.front().toLocalFile().toStdString(), g);
            return;
        }
    }
}

bool Tri_Load::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int g = 0; g < TrmGridCount; ++g) {
            QTableWidget* grid = grids_[static_cast<size_t>(g)];
            // Finds the grid by its viewport and passes over one that is being filled.
            if (watched != grid->viewport() || gridBusy_[static_cast<size_t>(g)]) continue;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // rowAt gives -1 below the last row, which GridPressed turns away.
            GridPressed(g, grid->rowAt(mouse->position().toPoint().y()), mouse->button(),
                        mouse->globalPosition().toPoint());
        }
    }
    // The press is only observed and goes on to the table, which still selects the row and reports
    // the click.
    return QWidget::eventFilter(watched, event);
}

}  // namespace qorvane
