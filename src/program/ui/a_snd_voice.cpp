/*
 * A tool window that lists the multisample names of one bank in four columns and hands the clicked
 * one to PickMultisample. The bank buttons and the board list set the bank shown, the sort menu
 * sets the order, and both end in FillList, which rebuilds the list from these two. A click on a
 * row is turned back into a multisample number according to the order in force. The window also
 * holds the section edit menu, whose commands act on the shared program state. Closing normally
 * only hides it, so each showing goes through Activate, which brings the title in line with the
 * current target.
 */
#include "program/ui/a_snd_voice.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/files/exb_bank_caches.h"
#include "core/ui/file_commands.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "program/multisample_selector.h"
#include "program/section_edit_menu.h"

namespace qorvane {

namespace {

constexpr int kColumns = 4;

// Qt style sheets write the namespace separator as "--". The "chosen" selector matches the dynamic
// property that MarkChosen sets, and the "#" selectors match the object names given in the
// constructor, so a rename must be made in both places.
constexpr const char* kStyle = R"(
qorvane--A_Snd_Voice { background: #d9dfe5; }
QFrame#qSd { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef1f4, stop:1 #dde3e9);
             border: 1px solid #b9c2cc; border-radius: 6px; }
qorvane--Panel3D { background: #e9edf1; color: #1f2933; padding: 3px 10px; }
qorvane--Panel3D[chosen="true"] { background: #1f2933; color: cyan; font-weight: bold; }
qorvane--Panel3D:disabled { color: #9aa4ae; }
qorvane--Panel3D#Desc { background: #ffffff; color: #10161d; padding: 3px 8px; }
QListWidget#oscList { background: black; color: cyan; border: 1px solid #3a4350;
                      font-family: monospace; }
QListWidget#oscList::item:selected { background: #0b6bb3; color: white; }
QListWidget#EXBList { background: #ffffff; }
)";

}  // namespace

A_Snd_Voice::A_Snd_Voice(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(state) {
    setObjectName(QStringLiteral("A_Snd_Voice"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(kStyle));
    // Closing only hides the selector; it keeps its bank and order until the exit.
    state_.shell.KeepLoadedFlags.A_Snd_Voice = 1;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("qSd"));
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(6);
    // The index is both the button's place in buttons_ and the case that BankButtonClicked runs,
    // and it is independent of the position in the bar: button 5 stands third, before the
    // description.
    auto button = [&](int i, const QString& caption) {
        auto* b = new Panel3D(caption, top);
        b->setObjectName(QStringLiteral("SSRec%1").arg(i));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &Panel3D::Click, this, [this, i] { BankButtonClicked(i); });
        buttons_[static_cast<size_t>(i)] = b;
        return b;
    };
    bar->addWidget(button(0, QStringLiteral("ROM")));
    bar->addWidget(button(1, QStringLiteral("RAM")));
    bar->addWidget(button(5, QStringLiteral("EX")));
    desc_ = new Panel3D(QString(), top);
    desc_->setObjectName(QStringLiteral("Desc"));
    desc_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    desc_->setMinimumWidth(220);
    bar->addWidget(desc_, 1);
    bar->addWidget(button(2, QStringLiteral("Sort")));
    bar->addWidget(button(3, QStringLiteral(" File")));
    bar->addWidget(button(4, QStringLiteral(" Instrument")));
    buttons_[3]->setToolTip(QStringLiteral(" Load MultiSample Names"));
    buttons_[4]->setToolTip(QStringLiteral(" Load MultiSample Names"));
    root->addWidget(top);

    oscList_ = new QListWidget(this);
    oscList_->setObjectName(QStringLiteral("oscList"));
    oscList_->setFlow(QListView::LeftToRight);
    oscList_->setWrapping(true);
    oscList_->setResizeMode(QListView::Adjust);
    oscList_->setUniformItemSizes(true);
    oscList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that comes and goes would change the width the four columns share.
    oscList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    oscList_->setMinimumSize(640, 300);
    // Mouse presses and resizes of the list's contents arrive at the viewport, not at the list
    // widget, so the filter has to sit there as well.
    oscList_->viewport()->installEventFilter(this);
    oscList_->installEventFilter(this);
    connect(oscList_, &QListWidget::itemClicked, this, &A_Snd_Voice::ListClicked);
    root->addWidget(oscList_, 1);

    exbList_ = new QListWidget(this);
    exbList_->setObjectName(QStringLiteral("EXBList"));
    exbList_->setVisible(false);
    exbList_->installEventFilter(this);
    connect(exbList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The boards follow banks 0 and 1, so row 0 shows bank 2 and row 8 shows bank 10. The
        // order of the rows therefore must not change.
        bankShown_ = 2 + exbList_->row(item);
        FillList(false);
    });
    root->addWidget(exbList_);

    auto* done = new Panel3D(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("SSPanel1"));
    done->setCursor(Qt::PointingHandCursor);
    connect(done, &Panel3D::Click, this, &QWidget::hide);
    root->addWidget(done);

    sortMenu_ = new QMenu(QStringLiteral("Sort"), this);
    byNumber_ = sortMenu_->addAction(QStringLiteral("Sort by Number"));
    byName_ = sortMenu_->addAction(QStringLiteral("Sort A - Z"));
    byNumber_->setCheckable(true);
    byName_->setCheckable(true);
    connect(byNumber_, &QAction::triggered, this, [this] { FillList(false); });
    connect(byName_, &QAction::triggered, this, [this] { FillList(true); });

    editMenu_ = new QMenu(QStringLiteral("Edit"), this);
    connect(editMenu_->addAction(QStringLiteral("C&ompare")), &QAction::triggered, this,
            [this] { SectionCompare(state_); });
    connect(editMenu_->addAction(QStringLiteral("&Copy")), &QAction::triggered, this,
            [this] { SectionCopy(state_); });
    // Kept as a member because PopupSectionEditMenu sets its enabled state anew each time the menu
    // opens.
    paste_ = editMenu_->addAction(QStringLiteral("&Paste"));
    connect(paste_, &QAction::triggered, this, [this] { SectionPaste(state_); });
    editMenu_->addSeparator();
    connect(editMenu_->addAction(QStringLiteral("Initialize")), &QAction::triggered, this,
            [this] { SectionInitialize(state_); });

    instMenu_ = new QMenu(QStringLiteral("Inst"), this);
    const auto& jumps = InstrumentJumpTable();
    for (size_t k = 0; k < jumps.size(); ++k) {
        QAction* a = instMenu_->addAction(QString::fromStdString(jumps[k].caption));
        a->setData(jumps[k].first);
        // The index k is captured by value; the loop variable is gone by the time the action is
        // triggered.
        connect(a, &QAction::triggered, this, [this, k] { JumpToInstrument(static_cast<int>(k)); });
    }

    // Load: the ROM names by number; the "EX" bank on the DU variant, the boards on the models
    // that have them.
    const bool boards = state_.model.ModelCode != 99;
    if (boards)
        for (int b = 0; b < 9; ++b)
            exbList_->addItem(QString::fromStdString(GetExbPcmBoardName(b)));
    buttons_[5]->setVisible(boards || state_.DuBuildFlag);
    MarkChosen(0);
    FillList(false);
    resize(760, 460);
    // Registered last, when the widgets a notification could touch exist; the destructor takes the
    // registration back.
    AddEditorObserver(state_, this);
}

A_Snd_Voice::~A_Snd_Voice() {
    RemoveEditorObserver(state_, this);
}

Panel3D* A_Snd_Voice::Button(int i) const {
    return i >= 0 && i < 6 ? buttons_[static_cast<size_t>(i)] : nullptr;
}

// Only 0, 1 and 5 stand for banks; the other buttons open menus or load names and never stay
// marked. Qt does not re-evaluate property selectors when a dynamic property changes, so the style
// is unpolished and polished to make the new colours appear.
void A_Snd_Voice::MarkChosen(int button) {
    for (int i : {0, 1, 5}) {
        Panel3D* b = buttons_[static_cast<size_t>(i)];
        b->setProperty("chosen", i == button);
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
}

// Rebuilds the list for bankShown_ in the given order and remembers that order, which PickRow
// needs to read a number back from an entry. Updates are held off meanwhile so that the emptied
// list is not painted.
void A_Snd_Voice::FillList(bool alphabetical) {
    alphabetical_ = alphabetical;
    oscList_->setUpdatesEnabled(false);
    oscList_->clear();
    const auto entries = alphabetical ? MultisampleListAlphabetical(state_, bankShown_)
                                      : MultisampleListByNumber(state_, bankShown_);
    // FitColumns returns early when the grid has not changed, so new entries get their size here.
    // Before the first fit the grid size is invalid; the entries are then left alone and
    // FitColumns sizes them.
    const QSize item(oscList_->gridSize().width() - 4, oscList_->gridSize().height());
    for (const std::string& e : entries) {
        auto* entry = new QListWidgetItem(
            QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size())), oscList_);
        if (item.isValid()) entry->setSizeHint(item);
    }
    byNumber_->setChecked(!alphabetical);
    byName_->setChecked(alphabetical);
    FitColumns();
    oscList_->setUpdatesEnabled(true);
}

// Divides the viewport's width into equal cells: at 646 pixels, (646 - 6) / 4 gives 160, and four
// cells take 640. The cell never gets narrower than 60, so a very narrow list shows fewer columns.
void A_Snd_Voice::FitColumns() {
    // A few pixels to spare, so that the fourth column never wraps into the next row.
    const int width = (oscList_->viewport()->width() - 6) / kColumns;
    const int height = oscList_->fontMetrics().height() + 6;
    const QSize grid(std::max(width, 60), height);
    // Setting the grid lays the list out again, so an unchanged size is left alone; this runs on
    // each resize and each fill.
    if (oscList_->gridSize() == grid) return;
    oscList_->setGridSize(grid);
    // Each entry takes its whole cell, so that long names show as far as the cell goes.
    const QSize item(grid.width() - 4, grid.height());
    for (int i = 0; i < oscList_->count(); ++i) oscList_->item(i)->setSizeHint(item);
}

void A_Snd_Voice::BankButtonClicked(int button) {
    // Any button puts the board list away first; case 5 brings it back where it applies.
    exbList_->setVisible(false);
    buttons_[4]->setEnabled(button == 0);
    switch (button) {
        case 0:
        case 1:
            MarkChosen(button);
            bankShown_ = button;
            FillList(false);
            break;
        case 2:
            sortMenu_->popup(buttons_[2]->mapToGlobal(QPoint(0, buttons_[2]->height())));
            break;
        case 3:
            // The list is refilled only if the load reports success, and then by number.
            if (LoadSampleNameFile(state_, this, false)) FillList(false);
            break;
        case 4:
            if (bankShown_ == SelectorBankRom)
                instMenu_->popup(buttons_[4]->mapToGlobal(QPoint(0, buttons_[4]->height())));
            break;
        case 5:
            MarkChosen(5);
            if (state_.model.ModelCode != 99) {
                exbList_->clearSelection();
                // No row stays current from the last visit, so the list opens without suggesting a
                // choice. The bank shown changes only once a board is clicked.
                exbList_->setCurrentRow(-1);
                exbList_->setVisible(true);
                // The event filter hides the board list when it loses the focus, so it has to get
                // the focus first.
                exbList_->setFocus();
            } else if (state_.DuBuildFlag) {
                bankShown_ = SelectorBankEx;
                FillList(false);
            }
            break;
        default:
            break;
    }
}

void A_Snd_Voice::ListClicked(QListWidgetItem* item) {
    if (item) PickRow(oscList_->row(item));
}

void A_Snd_Voice::PickRow(int row) {
    // Picks are ignored while a refresh is in progress, and a row outside the list is refused
    // before item() could give null.
    if (state_.RefreshInProgress || row < 0 || row >= oscList_->count()) return;
    oscList_->setCurrentRow(row);
    // In drum mode the selector serves for a single pick and goes away; in the other modes it
    // stays open for further choices.
    if (state_.program.ProgramOscillatorMode == OscModeDrum) hide();
    const std::string entry = oscList_->item(row)->text().toStdString();
    // The order is passed along because the number is read from the entry's text according to how
    // the list was filled; a negative result means there is none to send.
    const int number = MultisampleNumberOfEntry(entry, alphabetical_);
    if (number < 0) return;
    PickMultisample(state_, bankShown_, number);
    desc_->SetCaption(oscList_->item(row)->text() + QLatin1Char(' '));
}

void A_Snd_Voice::JumpToInstrument(int k) {
    const auto& jumps = InstrumentJumpTable();
    if (k < 0 || k >= static_cast<int>(jumps.size())) return;
    // The table's first numbers serve as row numbers, which holds only in the list by number, so
    // an alphabetical list is refilled first.
    if (alphabetical_) FillList(false);
    const int first = jumps[static_cast<size_t>(k)].first;
    // A list shorter than the table expects has no such row, and the jump does nothing.
    if (first >= oscList_->count()) return;
    oscList_->scrollToItem(oscList_->item(first), QAbstractItemView::PositionAtTop);
}

// Finds the row under a point just inside the viewport's upper left corner; -1 when no entry lies
// there, as in an empty list.
int A_Snd_Voice::TopIndex() const {
    const QModelIndex top = oscList_->indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : -1;
}

void A_Snd_Voice::PopupSectionEditMenu(QPoint globalPos) {
    // The clipboard and the section key may have changed since the menu was last opened, so
    // availability is worked out at each opening.
    paste_->setEnabled(SectionPasteAvailable(state_));
    editMenu_->popup(globalPos);
}

// Brings the window in line with the current target, and hides it in drum mode. The window title
// doubles as the memory of the target last shown: while the caption stays the same, the
// description of the last pick is kept.
void A_Snd_Voice::Activate() {
    if (state_.program.ProgramOscillatorMode == OscModeDrum) {
        hide();
        return;
    }
    const QString caption = QString::fromStdString(
        MultisampleSelectorCaption(state_.program.MultisampleSelectorTarget));
    if (caption == windowTitle()) return;
    setWindowTitle(caption);
    // The multisample chosen last was chosen for another oscillator or half.
    desc_->SetCaption(QString());
}

void A_Snd_Voice::ShowMe() {
    showNormal();
    // Shown again while still open, for another oscillator or half: no show event comes.
    Activate();
    raise();
    activateWindow();
}

void A_Snd_Voice::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The list may have been laid out at another width before it was shown, so the columns are
    // fitted to the real one.
    FitColumns();
    Activate();
}

void A_Snd_Voice::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Coming back to the window may find another target or oscillator mode in force. The
    // visibility test keeps a hidden window from being brought up to date early; showEvent does
    // that.
    if (ActivationOf(this, e) == Activation::Activated && isVisible()) Activate();
}

void A_Snd_Voice::closeEvent(QCloseEvent* e) {
    // While the flag is set the close is refused and turned into a hide, so the widget and its
    // state live on. Only with the flag at 0 does the close go through.
    if (state_.shell.KeepLoadedFlags.A_Snd_Voice != 0) {
        e->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(e);
}

void A_Snd_Voice::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        hide();
        return;
    }
    // Other keys that reach the window are consumed without effect.
    e->accept();
}

bool A_Snd_Voice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == oscList_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            exbList_->setVisible(false);
            sortMenu_->popup(m->globalPosition().toPoint());
            // Returning true keeps the press from the list, so a right click opens the sort menu
            // without selecting the row under it.
            return true;
        }
    }
    // This event is passed on after the fit, so the list still handles its own resize.
    if (watched == oscList_->viewport() && event->type() == QEvent::Resize) FitColumns();
    if (watched == exbList_ && event->type() == QEvent::FocusOut) exbList_->setVisible(false);
    return QWidget::eventFilter(watched, event);
}

// Reacts only to a hide request addressed to this selector; other views and operations pass
// without effect.
void A_Snd_Voice::ViewOperationRequested(EditorView view, ViewOperation op, int) {
    if (view == EditorView::MultisampleSelector && op == ViewOperation::Hide && isVisible())
        hide();
}

}  // namespace qorvane
