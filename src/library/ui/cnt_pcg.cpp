/*
 * Shows the parts of a loaded PCG image in five lists and moves those parts between the image, the
 * editor's memory, files and the send commands. The image lives in the shared `AppState`: library
 * functions read and change it, and the list concerned is filled afresh when a change succeeds.
 * Opening a file rebuilds the bank panels and then selects bank 0, which refreshes the captions
 * and lists. Menus are built once, found again by path in `entries_`, and made ready as they open.
 * Closing normally hides the window, so its panels and remembered file names last until the window
 * is destroyed.
 */
#include "library/ui/cnt_pcg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "core/files/working_data_files.h"
#include "core/ui/file_dialog.h"
#include "core/ui/message_windows.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "core/ui/window_placement.h"
#include "library/bank_manager_transfer.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/riv_ezidivi.h"
#include "library/unsaved_libraries.h"

namespace qorvane {

namespace {

// Bank index to letter: 0 gives "A", 3 gives "D". The sum simply walks the character table, so 26
// would give "[" and an index has to stay within 0 to 25 to yield a letter.
QString LetterOf(int index) { return QString(QChar('A' + index)); }

// In a Qt style sheet "--" stands for the "::" of a namespace. The "#" selectors match the object
// names set in `BuildBar` and `BuildLists`, and the bracketed ones match the properties "bank" and
// "pressed"; renaming one side alone drops the colours without any error.
constexpr const char* Style = R"(
qorvane--Cnt_PCG { background: #5f6670; }
#SSPan { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8c939d, stop:1 #6d747e);
         border-bottom: 1px solid #3c4149; }
#SSPan QCheckBox { color: #f4f6f8; spacing: 6px; }
#SSPan QCheckBox:disabled { color: #b5bbc3; }
#SSPan qorvane--Panel3D { background: #c9cdd3; color: #15181c; border: 2px outset #eef0f3;
                          padding: 2px 8px; }
#SSPan qorvane--Panel3D:hover { background: #d8dce1; }
#SSPan qorvane--Panel3D[bank="true"] { font-weight: bold; min-width: 16px; padding: 2px 6px; }
#SSPan qorvane--Panel3D[pressed="true"] { background: #2f6fd6; color: #ffffff;
                                          border: 2px inset #1d4a94; }
QGroupBox { color: #f4f6f8; font-weight: bold; border: 1px solid #3c4149; border-radius: 3px;
            margin-top: 14px; padding-top: 2px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QListWidget { border: 1px solid #23272d; selection-background-color: #7d8794;
              selection-color: #ffffff; }
#PCGList_0 { background: #000000; color: #00e5ff; }
#PCGList_1 { background: #000000; color: #39e75f; }
#PCGList_2 { background: #000000; color: #ff9d2e; }
#PCGList_3 { background: #000000; color: #ffe23b; }
#PCGList_4 { background: #3b3f46; color: #ffffff; }
)";

// A list that uses only the navigation keys: every other key travels on to the window (notes,
// the shortcut router).
class PcgListBox : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (IsGridNavigationKey(*event)) {
            QListWidget::keyPressEvent(event);
            return;
        }
        // An ignored key event goes on to the parent widget. The base class would instead use up
        // letter keys for its search by typed text, and they would not reach the window.
        event->ignore();
    }
};

// Qt does not evaluate property selectors again when a dynamic property changes. Taking the style
// off and putting it back makes the `[pressed="true"]` rule take effect; without that the panel
// would keep its old look.
void SetPressed(Panel3D* panel, bool pressed) {
    panel->setProperty("pressed", pressed);
    panel->style()->unpolish(panel);
    panel->style()->polish(panel);
}

// The least width of the program and combination frames; a caption that says what a bank stored
// short holds ("Combination Bank B: 1 of 128 combinations") widens its frame to show it whole,
// since the count at its end is what the caption is there to say.
constexpr int BankFrameWidth = 210;

// The caption a panel shows: its menu letter's "&" left out.
QString Shown(const char* caption) { return QString::fromLatin1(caption).remove(QLatin1Char('&')); }

}  // namespace

// The order of the build steps matters: `BuildBar` makes `bar_` and the bank row that
// `RebuildBankPanels` fills, and `BuildLists` makes the frames that the layout below takes in.
Cnt_PCG::Cnt_PCG(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("Cnt_PCG"));
    // A widget with a parent would otherwise be embedded in it; the flag makes this one a window
    // of its own while the parent still owns it.
    setWindowFlag(Qt::Window, true);
    // A plain `QWidget` subclass does not paint the background of its style sheet unless this
    // attribute is set. The bar needs it for the same reason.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    setWindowTitle(QStringLiteral("RIV Ezidivi"));
    resize(900, 520);
    // A caption that says what a bank taken short holds widens its frame, and the window with it.
    KeepOnScreenAsItGrows(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildBar();
    column->addWidget(bar_);
    auto* body = new QWidget(this);
    column->addWidget(body, 1);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(6, 2, 6, 6);
    row->setSpacing(6);
    BuildLists();
    // The stretch factors share the width 30 : 30 : 22 : 18 between programs, combinations, the
    // kits and patterns column, and globals. They add up to 100 and so read as percentages, as far
    // as the least widths set in `BuildLists` allow.
    row->addWidget(frames_[PcgProgramList], 30);
    row->addWidget(frames_[PcgCombinationList], 30);
    auto* kitsAndPatterns = new QVBoxLayout;
    kitsAndPatterns->setSpacing(4);
    kitsAndPatterns->addWidget(frames_[PcgDrumKitList], 1);
    kitsAndPatterns->addWidget(frames_[PcgPatternList], 1);
    row->addLayout(kitsAndPatterns, 22);
    row->addWidget(frames_[PcgGlobalList], 18);
    BuildMenus();

    // Load: the image and its panels live on after the window is closed.
    state_.shell.KeepLoadedFlags.Cnt_PCG = 1;
    // `bnCom_` is still empty here, so this call makes panel A as well. No bank is selected yet,
    // which is why the lists are hidden next and stay so until a bank is clicked or a part is put
    // in.
    RebuildBankPanels();
    for (QListWidget* list : lists_) list->hide();
}

Cnt_PCG::~Cnt_PCG() = default;

// ---- Building ----

void Cnt_PCG::BuildBar() {
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("SSPan"));
    bar_->setAttribute(Qt::WA_StyledBackground, true);
    bar_->setFixedHeight(37);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(6, 4, 8, 4);
    row->setSpacing(4);
    // The position in this array is the panel's index and also the index into `menus_`, so both
    // must keep the same order. The panels show plain text, where an "&" would appear as a
    // character, hence `Shown`.
    const char* captions[] = {" P C &G", "  &Program", " &Combi", " &Drum Kit", " P&atterns",
                              " &Global"};
    for (int i = 0; i < 6; ++i) {
        auto* panel = new Panel3D(Shown(captions[i]), bar_);
        panel->setObjectName(QStringLiteral("mnpFile_%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        connect(panel, &Panel3D::Click, this, [this, i] { PopUpMenu(i); });
        mnpFile_[static_cast<size_t>(i)] = panel;
        row->addWidget(panel);
    }
    row->addSpacing(14);
    // Left empty here: `RebuildBankPanels` adds and removes the bank panels in this row, between
    // the menu panels and the stretch that pushes the check box to the right.
    bankRow_ = new QHBoxLayout;
    bankRow_->setSpacing(4);
    row->addLayout(bankRow_);
    row->addStretch(1);
    autoP_ = new QCheckBox(QStringLiteral("Auto Program Audition (In Program mode only)"), bar_);
    autoP_->setObjectName(QStringLiteral("AutoP"));
    autoP_->setToolTip(QStringLiteral("Enable Sending of selected program to buffer for audition"));
    row->addWidget(autoP_);
}

// The loop index is the list's number throughout the class: captions, frames, lists and the least
// widths below are all indexed by it and must keep one order.
void Cnt_PCG::BuildLists() {
    const char* captions[] = {"Program Bank", "Combination Bank", " Drum Kits", "Patterns",
                              "Globals-Categories"};
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    for (int l = 0; l < PcgListCount; ++l) {
        auto* frame = new QGroupBox(QString::fromLatin1(captions[l]), this);
        frame->setObjectName(QStringLiteral("Frame_%1").arg(l));
        auto* box = new QVBoxLayout(frame);
        box->setContentsMargins(4, 4, 4, 4);
        auto* list = new PcgListBox(frame);
        list->setObjectName(QStringLiteral("PCGList_%1").arg(l));
        list->setFont(fixed);
        // Lets the view measure one row and reuse its size for the rest, which holds because each
        // line is a single line of text in the same font.
        list->setUniformItemSizes(true);
        // The global list shows one selected line at most. The others allow several, though
        // `CopyLines` takes just the current line of the pattern list.
        list->setSelectionMode(l == PcgGlobalList ? QAbstractItemView::SingleSelection
                                                  : QAbstractItemView::ExtendedSelection);
        // With no horizontal scroll bar a line that is too wide could not be reached, so the least
        // widths set at the end of this method have to fit a whole line.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->addWidget(list);
        if (l != PcgGlobalList) {
            // The global list has no pop-up.
            list->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(list, &QListWidget::customContextMenuRequested, this,
                    [this, l, list](const QPoint& at) {
                        if (PreparePopup(l)) popup_->popup(list->viewport()->mapToGlobal(at));
                    });
        }
        frames_[static_cast<size_t>(l)] = frame;
        lists_[static_cast<size_t>(l)] = list;
    }
    connect(lists_[PcgProgramList], &QListWidget::itemClicked, this, [this] {
        // Both states of the box are tested because `Activate` only enables or disables it: it can
        // still be checked from earlier while audition is unavailable.
        const int line = lists_[PcgProgramList]->currentRow();
        if (line >= 0 && autoP_->isChecked() && autoP_->isEnabled())
            AuditionPcgProgram(state_, line);
    });
    // Each list shows its lines whole: "000 " (programs, combinations, patterns) or "00 "
    // (kits) before a name, and the category names under the global list's headings, whose
    // "  Program Category" is two characters longer than a name. A frame is never narrower than
    // its list, even where the window stands at its least width.
    const int besides[PcgListCount] = {4, 4, 3, 4, 2};
    // The least width of each frame. The 0 sets no floor of its own for the patterns frame, which
    // stands in one column with the drum kits and so gets at least their 170 from the layout.
    const int frameWidths[PcgListCount] = {BankFrameWidth, BankFrameWidth, 170, 0, 150};
    for (int l = 0; l < PcgListCount; ++l) {
        QListWidget* list = lists_[static_cast<size_t>(l)];
        // `besides` is the number of characters a line has beyond the name itself: "000 " makes 4
        // and "00 " makes 3. The width that comes back becomes the floor for the list and thereby
        // for its frame.
        list->setMinimumWidth(ShowNameList(*list, besides[l]));
        FitFrameToCaption(*frames_[static_cast<size_t>(l)], frameWidths[l]);
    }
}

// The path is built from the menu and the caption as they are now, "&" included, and is the key by
// which `PrepareMenu` and `PreparePopup` find the entry. Changing the text later leaves the key
// alone, so an entry keeps its first path for life.
QAction* Cnt_PCG::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                           std::function<void()> run) {
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    entries_[MenuEntryPath(menu, caption)] = action;
    return action;
}

// Stores the submenu's own action, so that a whole submenu can be disabled or given a new caption
// by path just like a single entry.
QMenu* Cnt_PCG::AddSubmenu(QMenu* menu, const QString& caption) {
    QMenu* sub = menu->addMenu(caption);
    entries_[MenuEntryPath(menu, caption)] = sub->menuAction();
    return sub;
}

void Cnt_PCG::BuildMenus() {
    const ModelSetup& m = state_.model;
    // " P C &G".
    QMenu* file = new QMenu(QStringLiteral("&File"), this);
    AddEntry(file, QStringLiteral("&Load PCG File"), QStringLiteral("Ctrl+O"), [this] { OpenPCG(); });
    AddEntry(file, QStringLiteral("&Save PCG File"), QStringLiteral("Ctrl+S"),
             [this] { Save(PcgWholeFile); });
    AddEntry(file, QStringLiteral("Send To Dirodu"), {}, [] {})->setEnabled(false);
    file->addSeparator();
    AddEntry(file, QStringLiteral("E&xit"), QStringLiteral("Esc"), [this] { close(); });
    menus_[PcgFilePanel] = file;

    // Program and combination banks: "Load Bank" takes bank b of `EditorMemory`, "Send To"
    // sends the selected bank into bank b.
    auto bankMenu = [&](const QString& title, const QString& item, int count, int code) {
        QMenu* menu = new QMenu(title, this);
        const bool programs = code == PcgProgramBank;
        QMenu* load = AddSubmenu(menu, QStringLiteral("&Load Bank"));
        // `item` ends in "&", so the added letter becomes the entry's access key: bank 1 reads
        // "Program Bank &B". The inner lambdas copy `b`, `programs` and `code`, since they run
        // long after this method and its locals are gone.
        for (int b = 0; b < count; ++b)
            AddEntry(load, item + LetterOf(b), {}, [this, b, programs, code] {
                // The bank is read from the editor's memory when the entry is chosen, not when the
                // menu is built. If the put is refused, the list is left as it stands.
                const bool put =
                    programs ? PutPcgProgramBank(state_, EditorProgramBankData(state_, b))
                             : PutPcgCombinationBank(state_, EditorCombinationBankData(state_, b));
                if (put) ShowComponent(code);
            });
        load->addSeparator();
        AddEntry(load, QStringLiteral("&From File"), {},
                 [this, programs] { LoadFromFile(programs ? 5 : 7); });
        AddEntry(menu, QStringLiteral("&Save As Bank"), {}, [this, code] { Save(code); });
        QMenu* send = AddSubmenu(menu, QStringLiteral("Send To"));
        for (int b = 0; b < count; ++b)
            AddEntry(send, item + LetterOf(b), {}, [this, b, code] {
                // The source bank is looked up at the moment of the click, so it follows the last
                // panel chosen; just the target bank `b` is fixed in the entry.
                SEND_Component(code, state_.library.SelectedPcgBank, b);
            });
        return menu;
    };
    // The number of bank entries comes from the model and is fixed at construction. It is
    // independent of the number of bank panels, which follows the loaded file.
    menus_[PcgProgramPanel] = bankMenu(QStringLiteral("Program Bank"),
                                       QStringLiteral("Program Bank &"), m.ProgramBankCount,
                                       PcgProgramBank);
    menus_[PcgCombinationPanel] = bankMenu(QStringLiteral("Combi Bank"),
                                           QStringLiteral("Combi Bank &"), m.CombinationBankCount,
                                           PcgCombinationBank);

    // Drum kits and patterns.
    auto partMenu = [&](const QString& title, const QString& take, int code, int openKind,
                        const QString& send) {
        QMenu* menu = new QMenu(title, this);
        QMenu* load = AddSubmenu(menu, QStringLiteral("&Load Bank"));
        AddEntry(load, take, {}, [this, code] {
            // The kits or patterns are joined into one block first, because the put takes all of
            // them at once and not a single bank.
            const bool put = code == PcgDrumKits ? PutPcgDrumKits(state_, JoinUserDrumKits(state_))
                                                 : PutPcgPatterns(state_, JoinUserPatterns(state_));
            if (put) ShowComponent(code);
        });
        load->addSeparator();
        AddEntry(load, QStringLiteral("&From File"), {}, [this, openKind] { LoadFromFile(openKind); });
        AddEntry(menu, QStringLiteral("&Save As Bank"), {}, [this, code] { Save(code); });
        // These parts have no bank to choose, so both bank arguments are 0. The global entry below
        // does the same.
        AddEntry(menu, send, {}, [this, code] { SEND_Component(code, 0, 0); });
        return menu;
    };
    menus_[PcgDrumKitPanel] = partMenu(QStringLiteral("Drum Kit Bank"),
                                       QStringLiteral("User Drum Kits"), PcgDrumKits, 27,
                                       QStringLiteral("Send to Drum Kit Bank"));
    menus_[PcgPatternPanel] = partMenu(QStringLiteral("Pattern Bank"),
                                       QStringLiteral("&User Patterns"), PcgPatterns, 21,
                                       QStringLiteral("Send to Pattern Bank"));

    // " &Global".
    QMenu* global = new QMenu(QStringLiteral("Global"), this);
    AddEntry(global, QStringLiteral("&Insert Current Global"), {}, [this] {
        if (PutPcgGlobal(state_, state_.EditorMemory.GlobalRecord)) ShowComponent(PcgGlobal);
    });
    AddEntry(global, QStringLiteral("Load from &File"), {}, [this] { LoadFromFile(17); });
    AddEntry(global, QStringLiteral("&Save"), {}, [this] { Save(PcgGlobal); });
    AddEntry(global, QStringLiteral("Send to &Dirodu"), {},
             [this] { SEND_Component(PcgGlobal, 0, 0); });
    menus_[PcgGlobalPanel] = global;

    // One pop-up serves the four lists that have one. `PreparePopup` notes in `popupList_` which
    // list it was opened for, and the two entries act on that list.
    popup_ = new QMenu(QStringLiteral("Menu"), this);
    AddEntry(popup_, QStringLiteral("&Copy"), {}, [this] { CopyLines(); });
    AddEntry(popup_, QStringLiteral("&Paste"), {}, [this] { PasteLines(); });
    // A menu is made ready as it opens, from its panel or for a key it shows.
    for (size_t i = 0; i < menus_.size(); ++i)
        connect(menus_[i], &QMenu::aboutToShow, this, [this, i] { PrepareMenu(int(i)); });
}

// ---- Controls ----

Panel3D* Cnt_PCG::mnpFile(int i) const {
    // An index out of range gives null here and in the accessors below, so callers can probe
    // without knowing the counts.
    return i >= 0 && i < 6 ? mnpFile_[static_cast<size_t>(i)] : nullptr;
}
// The valid range follows the panels made for the present file. `RebuildBankPanels` deletes all
// but panel A, so a pointer to another panel must not be kept across the opening of a file.
Panel3D* Cnt_PCG::BnCom(int i) const {
    return i >= 0 && i < BnComCount() ? bnCom_[static_cast<size_t>(i)] : nullptr;
}
QGroupBox* Cnt_PCG::Frame(int list) const {
    return list >= 0 && list < PcgListCount ? frames_[static_cast<size_t>(list)] : nullptr;
}
QListWidget* Cnt_PCG::PCGList(int i) const {
    return i >= 0 && i < PcgListCount ? lists_[static_cast<size_t>(i)] : nullptr;
}
QMenu* Cnt_PCG::Menu(int i) const {
    return i >= 0 && i < 6 ? menus_[static_cast<size_t>(i)] : nullptr;
}
// The path has to match the captions as first built, "&" included, for example "Global/&Save"; an
// unknown path gives null. The code that sets new captions uses the result directly, so a caption
// changed in `BuildMenus` must be changed there too.
QAction* Cnt_PCG::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

// ---- Public operations ----

void Cnt_PCG::OpenPCG() {
    // The first callback supplies a name for saving, the second the name of the file to open. The
    // open dialog starts from the last name used and replaces it only when confirmed, so a
    // cancelled dialog does not disturb the next one.
    const bool opened = LoadPcgFile(
        state_, [this](std::string& path) { return ChooseSaveName(PcgWholeFile, path); },
        [this](std::string& path) {
            path = pcgFileName_;
            if (!ShowFileDialog(state_, this, 31, path, "open")) return false;
            pcgFileName_ = path;
            return true;
        });
    if (!opened) return;
    setWindowTitle(QString::fromStdString(PcgWindowCaption(state_.library.PcgImage.FileName)));
    // The panels come before the click: rebuilding releases every panel, and `BnComClick` then
    // marks panel A as pressed and fills the lists.
    RebuildBankPanels();
    BnComClick(0);
}

void Cnt_PCG::BnComClick(int bank) {
    // A refused bank changes nothing on screen: the pressed panel, captions and lists stay as they
    // were.
    if (!SelectPcgBank(state_, bank)) return;
    for (QListWidget* list : lists_) list->hide();
    // Sets every panel and not just the clicked one, so that at most one looks pressed. The click
    // on panel C, bank 2, presses index 2 and releases the rest.
    for (int i = 0; i < BnComCount(); ++i) SetPressed(bnCom_[static_cast<size_t>(i)], i == bank);
    // The captions are worked out from the state, so they are right only after `SelectPcgBank` has
    // stored the new bank. The frames are then fitted again, since a caption may have grown
    // longer.
    frames_[PcgProgramList]->setTitle(NameText(PcgProgramFrameCaption(state_)));
    frames_[PcgCombinationList]->setTitle(NameText(PcgCombinationFrameCaption(state_)));
    FitFrameToCaption(*frames_[PcgProgramList], BankFrameWidth);
    FitFrameToCaption(*frames_[PcgCombinationList], BankFrameWidth);
    for (int l = 0; l < PcgListCount; ++l) ShowList(l);
}

void Cnt_PCG::SEND_Component(int code, int fromBank, int toBank) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function that takes the state.
    qorvane::SEND_Component(state_, code, fromBank, toBank);
}

// Without the qualifier this would call itself without end, as the member and the free function
// take the same argument.
Bytes Cnt_PCG::EnCodeDoziBankData(const Bytes& data) { return qorvane::EnCodeDoziBankData(data); }

// ---- Bank panels and lists ----

void Cnt_PCG::RebuildBankPanels() {
    // Panel A stays; the others are made for each file.
    while (bnCom_.size() > 1) {
        // Deleting a widget also takes it out of its layout and its parent, so the row needs no
        // clearing of its own.
        delete bnCom_.back();
        bnCom_.pop_back();
    }
    // At least one panel is made even when the count is 0, because the code below relies on
    // `bnCom_.front()`.
    const int count = std::max(1, PcgBankPanelCount(state_));
    // Starts after the panels that are left. With four panels on screen and a file of three banks,
    // the loop above cuts back to A and this one adds indices 1 and 2, B and C.
    for (int i = BnComCount(); i < count; ++i) {
        auto* panel = new Panel3D(LetterOf(i), bar_);
        panel->setObjectName(QStringLiteral("BnCom_%1").arg(i));
        panel->setProperty("bank", true);
        panel->setAlignment(Qt::AlignCenter);
        connect(panel, &Panel3D::Click, this, [this, i] { BnComClick(i); });
        bankRow_->addWidget(panel);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly, which is the case when a file is opened in the running window.
        panel->show();
        bnCom_.push_back(panel);
    }
    // Without a file panel A stays, so that a click on it can say there is none; a file with no
    // banks hides it.
    bnCom_.front()->setVisible(PcgBankPanelCount(state_) > 0 || !HasPcgComponent(state_, PcgWholeFile));
    for (Panel3D* panel : bnCom_) SetPressed(panel, false);
}

void Cnt_PCG::ShowList(int l) {
    QListWidget* list = lists_[static_cast<size_t>(l)];
    // Read before `clear`, which resets the current row.
    const int current = list->currentRow();
    list->hide();
    list->clear();
    const PcgListContent content = PcgListLines(state_, l);
    // A list that has nothing to show for the present image stays hidden and empty, with its frame
    // still in place.
    if (!content.shown) return;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(content.lines.size()));
    for (const std::string& line : content.lines) lines << NameText(line);
    list->addItems(lines);
    if (current >= 0 && current < list->count()) list->setCurrentRow(current);
    list->show();
}

// Refreshes the one list that belongs to a part. A code that matches no list does nothing, which
// lets `LoadFromFile` hand on its result unchecked.
void Cnt_PCG::ShowComponent(int code) {
    switch (code) {
        case PcgProgramBank: ShowList(PcgProgramList); break;
        case PcgCombinationBank: ShowList(PcgCombinationList); break;
        case PcgDrumKits: ShowList(PcgDrumKitList); break;
        case PcgPatterns: ShowList(PcgPatternList); break;
        case PcgGlobal: ShowList(PcgGlobalList); break;
        default: break;
    }
}

// ---- Menus ----

void Cnt_PCG::PopUpMenu(int i) {
    Panel3D* panel = mnpFile_[static_cast<size_t>(i)];
    // Opens the menu at the panel's lower left corner. Its `aboutToShow` signal runs `PrepareMenu`
    // first, so no call is needed here.
    menus_[static_cast<size_t>(i)]->popup(panel->mapToGlobal(QPoint(0, panel->height())));
}

void Cnt_PCG::PrepareMenu(int i) {
    const PcgMenuState menu = PcgPanelMenuState(state_, i);
    auto set = [this](const QString& path, bool on) {
        // Unlike the caption changes further down, this tolerates a path that is not found and
        // skips it.
        if (QAction* action = MenuEntry(path)) action->setEnabled(on);
    };
    switch (i) {
        case PcgFilePanel:
            set(QStringLiteral("&File/&Save PCG File"), menu.save);
            set(QStringLiteral("&File/Send To Dirodu"), false);
            break;
        case PcgProgramPanel:
        case PcgCombinationPanel:
        case PcgDrumKitPanel:
        case PcgPatternPanel: {
            // The menu's title is the first half of the key, as in "Program Bank/&Load Bank", so
            // one branch serves four menus.
            const QString title = menus_[static_cast<size_t>(i)]->title() + QLatin1Char('/');
            set(title + QStringLiteral("&Load Bank"), menu.load);
            set(title + QStringLiteral("&Save As Bank"), menu.save);
            // The bank menus have a "Send To" submenu, while kits and patterns have a single entry
            // with its own words; the key has to follow that difference.
            const QString send = i == PcgDrumKitPanel  ? QStringLiteral("Send to Drum Kit Bank")
                                 : i == PcgPatternPanel ? QStringLiteral("Send to Pattern Bank")
                                                        : QStringLiteral("Send To");
            set(title + send, menu.send);
            if (i == PcgProgramPanel || i == PcgCombinationPanel) {
                // Just the visible text changes here. The keys in `entries_` still hold the first
                // captions, so the same paths work at the next opening.
                MenuEntry(title + QStringLiteral("&Load Bank"))
                    ->setText(NameText(menu.loadBankCaption));
                MenuEntry(title + QStringLiteral("&Save As Bank"))
                    ->setText(NameText(menu.saveBankCaption));
                MenuEntry(title + send)->setText(NameText(menu.sendToCaption));
            }
            break;
        }
        case PcgGlobalPanel:
            set(QStringLiteral("Global/&Insert Current Global"), menu.load);
            set(QStringLiteral("Global/Load from &File"), menu.load);
            set(QStringLiteral("Global/&Save"), menu.save);
            set(QStringLiteral("Global/Send to &Dirodu"), menu.send);
            break;
        default:
            break;
    }
}

bool Cnt_PCG::PreparePopup(int l) {
    QListWidget* list = lists_[static_cast<size_t>(l)];
    // With no current line there is nothing to copy and no place to paste, so the caller does not
    // open the pop-up.
    if (list->currentRow() < 0) return false;
    popupList_ = l;
    std::vector<std::string> selected;
    if (l != PcgGlobalList) {
        std::vector<int> rows;
        for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
        // `selectedItems` promises no row order, so the rows are sorted: lines picked as 7 and
        // then 3 are handed over as 3, 7.
        std::sort(rows.begin(), rows.end());
        for (int row : rows) selected.push_back(list->item(row)->text().toLatin1().toStdString());
    }
    const PcgPopupMenu menu = PcgListPopup(state_, l, list->currentRow(), selected);
    MenuEntry(QStringLiteral("Menu/&Copy"))->setText(NameText(menu.copyCaption));
    QAction* paste = MenuEntry(QStringLiteral("Menu/&Paste"));
    paste->setText(NameText(menu.pasteCaption));
    paste->setEnabled(menu.pasteEnabled);
    return true;
}

void Cnt_PCG::CopyLines() {
    QListWidget* list = lists_[static_cast<size_t>(popupList_)];
    std::vector<int> rows;
    if (popupList_ == PcgPatternList) {
        // Patterns are copied one at a time: the current line counts, even if more are selected.
        rows.push_back(list->currentRow());
    } else {
        for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
        // Sorted so that the lines are copied from top to bottom, whatever order they were
        // selected in.
        std::sort(rows.begin(), rows.end());
    }
    CopyPcgLines(state_, popupList_, rows);
}

void Cnt_PCG::PasteLines() {
    QListWidget* list = lists_[static_cast<size_t>(popupList_)];
    const int row = list->currentRow();
    // The paste starts at the current line. With no such line, or when the paste is refused, the
    // list is not refilled.
    if (row < 0 || !PastePcgLines(state_, popupList_, row)) return;
    ShowList(popupList_);
    list->setCurrentRow(row);
}

// ---- Commands ----

void Cnt_PCG::LoadFromFile(int fileKind) {
    const int put = LoadComponentFromFile(state_, fileKind, [this, fileKind](std::string& path) {
        // Files of single parts share one remembered name, whatever their kind, and it is kept
        // apart from the name of the whole image. It changes only when the dialog is confirmed.
        path = partFileName_;
        if (!ShowFileDialog(state_, this, fileKind, path, "open")) return false;
        partFileName_ = path;
        return true;
    });
    ShowComponent(put);
}

void Cnt_PCG::Save(int code) {
    SavePcgComponent(state_, code,
                     [this, code](std::string& path) { return ChooseSaveName(code, path); });
}

bool Cnt_PCG::ChooseSaveName(int code, std::string& path) {
    // Loading a bank or kit file therefore does not alter the name offered for the whole PCG file,
    // while `OpenPCG` does, so a save starts from the file last opened. The part's code serves as
    // the dialog kind too.
    path = code == PcgWholeFile ? pcgFileName_ : partFileName_;
    if (!ShowFileDialog(state_, this, code, path, "save")) return false;
    (code == PcgWholeFile ? pcgFileName_ : partFileName_) = path;
    return true;
}

bool Cnt_PCG::OfferUnsavedChanges() {
    // The window contributes just the question and the choice of a name; the answer of the library
    // function is passed on unchanged.
    return OfferUnsavedPcgFile(
        state_, [this](const std::string& text) { return AskToSave(text, this); },
        [this](std::string& path) { return ChooseSaveName(PcgWholeFile, path); });
}

// ---- Window events ----

void Cnt_PCG::Activate() { autoP_->setEnabled(TrmAuditionAvailable(state_)); }

void Cnt_PCG::changeEvent(QEvent* event) {
    // Whether audition is possible can change while another window is in front, so the check box
    // is brought up to date each time this one becomes active. The base class still gets every
    // event.
    if (ActivationOf(this, event) == Activation::Activated) Activate();
    QWidget::changeEvent(event);
}

void Cnt_PCG::showEvent(QShowEvent* event) {
    // A window can be shown without becoming active, so the check box is set here as well.
    Activate();
    QWidget::showEvent(event);
}

void Cnt_PCG::closeEvent(QCloseEvent* event) {
    // While the flag is 1 a close request only hides the window, and ignoring the event tells Qt
    // that it was not closed. The flag is set in the constructor and has to be changed before a
    // close can go through.
    if (state_.shell.KeepLoadedFlags.Cnt_PCG == 1) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

void Cnt_PCG::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier does not close the window. `close` goes through `closeEvent`, so this
    // too hides the window while the flag is set.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    // Other keys have gone to the note player and the router already.
    event->accept();
}

}  // namespace qorvane
