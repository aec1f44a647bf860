#include "combination/ui/cmb_prgsel.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "combination/program_select.h"
#include "core/editor_notify.h"
#include "core/global/category_lists.h"
#include "core/ui/widgets/drop_down_behaviour.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/navigation_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int RowPixels = 19;
// The grid's columns: position, name, category name and the hidden bank index (twips), and
// the least each needs in pixels to show "GM127" and a whole 16-character name.
constexpr int ColumnTwips[4] = {680, 1900, 1900, 0};
constexpr int ColumnMinimum[4] = {62, 150, 110, 0};

constexpr const char* Style = R"(
qorvane--Cmb_PrgSel { background: #1e0a36; }
#SSToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b1f6b, stop:1 #27124d);
             border-bottom: 1px solid #573192; }
#SSToolBar qorvane--Panel3D { background: #43267a; color: #f3eeff; border: 1px solid #6a45a8;
                              border-radius: 4px; padding: 2px 8px; font-weight: bold; }
#SSToolBar qorvane--Panel3D:hover { background: #51308f; }
#SSTool { color: #ffd479; font: bold 10pt "Arial"; padding: 0 6px; }
#CatGrid { background: #f6f3fb; color: #1b1030; alternate-background-color: #ebe5f5;
           border: 1px solid #3a1f6a; selection-background-color: #7040d0;
           selection-color: #ffffff; font-size: 9pt; }
#BNList, #CatlList { background: #5a0f16; color: #a6d8ff; border: 1px solid #8a2a33;
                     font-weight: bold; }
QScrollBar:vertical { background: #e6e0f0; width: 10px; margin: 0; border: none; }
QScrollBar::handle:vertical { background: #a898c8; border-radius: 4px; min-height: 24px;
                              margin: 1px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }
)";

}  // namespace

Cmb_PrgSel::Cmb_PrgSel(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool), state_(state) {
    setObjectName(QStringLiteral("Cmb_PrgSel"));
    setWindowTitle(QStringLiteral("Program Select"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->setSpacing(6);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("SSToolBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(6, 4, 6, 4);
    h->setSpacing(6);
    pBnCom_ = new Panel3D(QStringLiteral("BANK A"), bar);
    pBnCom_->setObjectName(QStringLiteral("PBnCom"));
    pBnCom_->setToolTip(QStringLiteral("Show Program Banks"));
    pBnCom_->setAlignment(Qt::AlignCenter);
    pBnCom_->setMinimumWidth(80);
    ssPanel1_ = new Panel3D(QStringLiteral("CAT"), bar);
    ssPanel1_->setObjectName(QStringLiteral("SSPanel1"));
    ssPanel1_->setToolTip(QStringLiteral("Select by Category"));
    ssPanel1_->setAlignment(Qt::AlignCenter);
    ssPanel1_->setMinimumWidth(44);
    ssTool_ = new QLabel(bar);
    ssTool_->setObjectName(QStringLiteral("SSTool"));
    h->addWidget(pBnCom_);
    h->addWidget(ssPanel1_);
    h->addWidget(ssTool_, 1);
    root->addWidget(bar);
    connect(pBnCom_, &Panel3D::Click, this, [this] { ShowBankList(); });
    connect(ssPanel1_, &Panel3D::Click, this, [this] { ShowCategoryList(); });

    catGrid_ = new NavigationGrid(0, 4, this);
    catGrid_->setObjectName(QStringLiteral("CatGrid"));
    catGrid_->horizontalHeader()->hide();
    catGrid_->verticalHeader()->hide();
    catGrid_->verticalHeader()->setDefaultSectionSize(RowPixels);
    catGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    catGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    catGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    catGrid_->setShowGrid(false);
    catGrid_->setAlternatingRowColors(true);
    catGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 4; ++c)
        catGrid_->setColumnWidth(c, std::max(ColumnTwips[c] / TwipsPerPixel, ColumnMinimum[c]));
    catGrid_->setColumnHidden(3, true);
    // The category column takes the width the window gives the grid beyond the other two, and
    // never less than a whole name.
    const int names = ShowNameColumn(*catGrid_, 1) + ShowNameColumn(*catGrid_, 2);
    catGrid_->setMinimumWidth(catGrid_->columnWidth(0) + names + 2 * catGrid_->frameWidth() +
                              catGrid_->verticalScrollBar()->sizeHint().width());
    catGrid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Leaving a cell removes its mark; each step onto a program, and each press on one (the
    // highlighted one too), acts on it.
    connect(catGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (previousRow >= 0 && previousRow != row) SetRowBold(previousRow, false);
            });
    connect(catGrid_, &NavigationGrid::RowEntered, this, &Cmb_PrgSel::CellEntered);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(catGrid_);
    root->addLayout(body, 1);

    for (NavigationList** list : {&bnList_, &catlList_}) {
        *list = new NavigationList(this);
        (*list)->hide();
    }
    bnList_->setObjectName(QStringLiteral("BNList"));
    catlList_->setObjectName(QStringLiteral("CatlList"));
    for (const std::string& name : ProgramSelectBankNames(state_)) bnList_->addItem(NameText(name));
    // Each step onto a bank or category, and each press on one (the outlined one too), shows its
    // programs; the list popping up with the focus shows nothing new. The lists stay open on a
    // click, so that the musician can look through the banks and categories.
    connect(bnList_, &NavigationList::RowEntered, this, [this](int row) { ChooseBank(row); });
    connect(catlList_, &NavigationList::RowEntered, this, [this](int row) { ChooseCategory(row); });
    // Each opens on what the grid shows: the bank list on its bank, the category list on its
    // category; the other list on none.
    new DropDownBehaviour(bnList_, {.close = [this] { CloseList(bnList_); },
                                    .choose = [this](int row) { ChooseBank(row); },
                                    .inUse = [this] { return shownBank_; },
                                    .panel = [this]() -> QWidget* { return pBnCom_; },
                                    .staysOpen = true});
    new DropDownBehaviour(catlList_, {.close = [this] { CloseList(catlList_); },
                                      .choose = [this](int row) { ChooseCategory(row); },
                                      .inUse = [this] { return shownCategory_; },
                                      .panel = [this]() -> QWidget* { return ssPanel1_; },
                                      .staysOpen = true});

    BuildChannelMenu();
    setMinimumSize(380, 240);
    resize(440, 520);
    // The bank grid shows bank A after load.
    bnList_->setCurrentRow(0);
    AddEditorObserver(state_, this);
}

Cmb_PrgSel::~Cmb_PrgSel() {
    RemoveEditorObserver(state_, this);
}

void Cmb_PrgSel::ShowMe(int mode, QWidget* owner) {
    mode_ = mode;
    if (owner && parentWidget() != owner) setParent(owner, windowFlags());
    showNormal();
    raise();
    activateWindow();
    CaptionForMode(true);
}

void Cmb_PrgSel::CaptionForMode(bool always) {
    const bool partMode = mode_ == ProgramSelectCurrentPart;
    if (!always && (!partMode || namedPart_ == ProgramSelectTarget(state_))) return;
    ssTool_->setText(NameText(ProgramSelectCaption(state_, mode_)));
    namedPart_ = partMode ? ProgramSelectTarget(state_) : -1;
}

void Cmb_PrgSel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    CaptionForMode(true);
}

// Activated, or told that the current timbre or track changed, the window names the part a
// choice goes to now.
void Cmb_PrgSel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (ActivationOf(this, e) == Activation::Activated) CaptionForMode(false);
}

void Cmb_PrgSel::ViewOperationRequested(EditorView view, ViewOperation op, int) {
    if (view == EditorView::ProgramSelectWindow && op == ViewOperation::UpDateMe && isVisible())
        CaptionForMode(false);
}

// ---- Bank and category lists ----

void Cmb_PrgSel::ShowList(NavigationList* list, Panel3D* under, int height) {
    const QPoint at = under->mapTo(this, QPoint(0, under->height()));
    list->setGeometry(at.x(), at.y() + 2, std::max({under->width(), 150, ShowNameList(*list)}),
                      std::min(height, this->height() - at.y() - 4));
    list->show();
    list->raise();
    GiveKeysToDropDown(list);
}

// A press on a list's own panel while it shows closes it; a press on the other panel closes it
// and opens the other.
void Cmb_PrgSel::ShowBankList() {
    ShowList(bnList_, pBnCom_, bnList_->count() * RowPixels + 6);
}

void Cmb_PrgSel::ShowCategoryList() {
    {
        const QSignalBlocker quiet(catlList_);
        catlList_->clear();
        for (const std::string& name : state_.ProgramCategoryNames)
            catlList_->addItem(NameText(name).trimmed());
    }
    ShowList(catlList_, ssPanel1_, 16 * RowPixels + 6);
}

// The list closes as a drop-down list does, and the grid takes the keys from the programs it
// shows.
void Cmb_PrgSel::CloseList(NavigationList* list) {
    GiveKeysBackFromDropDown(catGrid_);
    list->hide();
}

void Cmb_PrgSel::ChooseBank(int index) {
    if (index < 0 || index >= bnList_->count()) return;
    pBnCom_->SetCaption(bnList_->item(index)->text());
    shownBank_ = index;
    shownCategory_ = -1;
    FillGrid(ProgramBankRows(state_, index));
}

void Cmb_PrgSel::ChooseCategory(int category) {
    if (category < 0 || category > 15) return;
    shownBank_ = -1;
    shownCategory_ = category;
    FillGrid(ProgramCategoryRows(state_, category));
}

void Cmb_PrgSel::FillGrid(const std::vector<CategoryListRow>& rows) {
    const QSignalBlocker quiet(catGrid_);
    catGrid_->hide();
    catGrid_->clearContents();
    catGrid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const CategoryListRow& row = rows[static_cast<size_t>(r)];
        const QString texts[4] = {NameText(row.position), NameText(row.name),
                                  NameText(row.categoryName).trimmed(), QString::number(row.bank)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == 0 ? (Qt::AlignRight | Qt::AlignVCenter)
                                          : (Qt::AlignLeft | Qt::AlignVCenter));
            catGrid_->setItem(r, c, item);
        }
    }
    // A new list outlines its first row and picks nothing: the first key steps from there, and
    // only the user's step onto a program, or a press on one, acts.
    catGrid_->clearSelection();
    catGrid_->OutlineFirstRow();
    catGrid_->scrollToTop();
    catGrid_->show();
}

// ---- Stepping onto a program ----

void Cmb_PrgSel::SetRowBold(int row, bool bold) {
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* item = catGrid_->item(row, c);
        if (!item) continue;
        QFont font = item->font();
        font.setBold(bold);
        item->setFont(font);
    }
}

void Cmb_PrgSel::CellEntered(int row) {
    if (row < 0 || row >= catGrid_->rowCount()) return;
    QTableWidgetItem* position = catGrid_->item(row, 0);
    QTableWidgetItem* bank = catGrid_->item(row, 3);
    QTableWidgetItem* name = catGrid_->item(row, 1);
    if (!position || !bank || !name) return;
    const std::string positionText = position->text().toStdString();
    const ProgramSelectEntered entered =
        EnterProgramCell(state_, mode_, bank->text().toInt(),
                         ProgramNumberOfPosition(positionText), positionText,
                         name->text().toLatin1().toStdString());
    if (!entered.caption.empty()) {
        ssTool_->setText(NameText(entered.caption));
        namedPart_ = ProgramSelectTarget(state_);
    }
    if (entered.bold) SetRowBold(row, true);
    const int bankIndex = bank->text().toInt();
    const int number = ProgramNumberOfPosition(positionText);
    if (entered.handTo == ProgramSelectEntered::HandTo::Arranger)
        emit SetNewProgramDes(entered.timbre, bankIndex, number);
    else if (entered.handTo == ProgramSelectEntered::HandTo::Defaults)
        emit SetDefault(entered.timbre, bankIndex, number);
}

// ---- The channel pop-up ----

void Cmb_PrgSel::BuildChannelMenu() {
    mnuEditCH_ = new QMenu(QStringLiteral("EditCH"), this);
    mnuEditCH_->setObjectName(QStringLiteral("mnuEditCH"));
    mnuCopyCh = mnuEditCH_->addAction(QStringLiteral("&Copy Ch"));
    mnuPasteCh = mnuEditCH_->addAction(QStringLiteral("&Paste Channel"));
    mnuInitCh = mnuEditCH_->addAction(QStringLiteral("Initialize Ch"));
    mnuPasteCh->setEnabled(false);
    connect(mnuCopyCh, &QAction::triggered, this, [this] {
        CopyChannel(state_, mnuCopyCh->text().toLatin1().toStdString());
        mnuPasteCh->setText(NameText(state_.combination.PasteChannelCaption));
        mnuPasteCh->setEnabled(ChannelMenuOf(state_).pasteEnabled);
    });
    connect(mnuPasteCh, &QAction::triggered, this, [this] { PasteChannel(state_); });
    connect(mnuInitCh, &QAction::triggered, this, [this] { InitializeChannel(state_); });
}

void Cmb_PrgSel::PopupChannelMenu(QPoint globalPos) {
    const ChannelMenuEntries entries = ChannelMenuOf(state_);
    mnuCopyCh->setText(NameText(entries.copy));
    mnuPasteCh->setText(NameText(entries.paste));
    mnuPasteCh->setEnabled(entries.pasteEnabled);
    mnuInitCh->setText(NameText(entries.initialize));
    mnuInitCh->setEnabled(entries.initializeEnabled);
    mnuEditCH_->popup(globalPos);
}

// ---- Window ----

void Cmb_PrgSel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    e->accept();
}

}  // namespace qorvane
