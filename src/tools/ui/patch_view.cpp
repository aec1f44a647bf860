/*
 * Builds the Patch View window and turns its menus and buttons into calls of the tools' engine,
 * which makes the text. Bank entries go through `ShowBank` and exports through `CreateExport`;
 * both end in `ShowText`, so the one text box holds the latest result, and `Print` prints what
 * stands there. The export grouping and file paths live in the application state: `Activate`
 * copies them back to the controls at construction, on activation and after an export.
 */
#include "tools/ui/patch_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/files/file_kinds.h"
#include "core/shell/messages.h"
#include "core/ui/file_dialog.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "tools/cakewalk_file.h"
#include "tools/cubase_script.h"
#include "tools/patch_view.h"

namespace qorvane {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Qt style sheets write a namespaced class with `--` for `::`, and `#LabelMP` matches the object
// name, so a renamed class or object loses its rule.
constexpr const char* Style = R"(
qorvane--PatchView { background: #eef0f4; }
QPlainTextEdit { background: #ffffff; color: #14161c; border: 1px solid #9aa3b5; }
QGroupBox { border: 1px solid #9aa3b5; border-radius: 4px; margin-top: 8px; padding: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #2b3550; }
QLabel#LabelMP { color: #2b3550; }
)";

}  // namespace

// The printer is made here and kept, so what Print Setup chooses holds for later prints.
// `BuildMenus` needs the menu bar and `Activate` the controls, so both come last.
PatchView::PatchView(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PatchView"));
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Patch View"));
    // A QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(Style));
    resize(640, 560);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    menuBar_ = new QMenuBar(this);
    column->setMenuBar(menuBar_);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    text1_->setFont(font);
    column->addWidget(text1_, 1);

    auto* bottom = new QHBoxLayout;
    catCheck_ = new QCheckBox(QStringLiteral("Display Categories"), this);
    catCheck_->setObjectName(QStringLiteral("CatCheck"));
    // Nothing is connected to this box: `ShowBank` reads it when a bank is chosen, so a toggle
    // shows in the next list.
    catCheck_->setChecked(true);
    bottom->addWidget(catCheck_, 0, Qt::AlignTop);
    bottom->addStretch(1);

    options_ = new QGroupBox(QStringLiteral("Script Options"), this);
    auto* grid = new QGridLayout(options_);
    check1_ = new QCheckBox(QStringLiteral("Banks"), options_);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    check2_ = new QCheckBox(QStringLiteral("Categories"), options_);
    check2_->setObjectName(QStringLiteral("Check2"));
    check3_ = new QCheckBox(QStringLiteral("Include EXP Banks"), options_);
    check3_->setObjectName(QStringLiteral("Check3"));
    command1_ = new QPushButton(QStringLiteral("Create Cubase Script"), options_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("Create Cakewalk INS"), options_);
    command2_->setObjectName(QStringLiteral("Command2"));
    labelMP_ = new QLabel(options_);
    labelMP_->setObjectName(QStringLiteral("LabelMP"));
    grid->addWidget(check1_, 0, 0);
    grid->addWidget(check2_, 1, 0);
    grid->addWidget(check3_, 2, 0);
    grid->addWidget(command1_, 0, 1);
    grid->addWidget(command2_, 1, 1);
    grid->addWidget(labelMP_, 2, 1, Qt::AlignCenter);
    bottom->addWidget(options_);
    column->addLayout(bottom);

    // Only the models with expansion banks offer them.
    const bool expansions = HasExpansionBanks(state_);
    check3_->setVisible(expansions);
    check3_->setChecked(expansions && state_.tools.patchView.IncludeExpansionBanks);
    if (!expansions) state_.tools.patchView.IncludeExpansionBanks = false;

    // This box and the next act as a pair: ticking one unticks the other and stores 0 for banks or
    // 1 for categories. The untick raises `toggled` too, and the early return keeps that second
    // call from undoing the choice. Unticking by hand stores nothing, so `Activate` restores the
    // tick.
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        check2_->setChecked(false);
        state_.settings.ExportGrouping = 0;
    });
    connect(check2_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        check1_->setChecked(false);
        state_.settings.ExportGrouping = 1;
    });
    connect(check3_, &QCheckBox::toggled, this,
            [this](bool on) { state_.tools.patchView.IncludeExpansionBanks = on; });
    // The buttons ask for a file only while no path is stored, tested at each click; with a path
    // they write straight to it. The File menu's entries pass true and ask each time.
    connect(command1_, &QPushButton::clicked, this,
            [this] { CreateExport(true, state_.settings.CubaseScriptPath.empty()); });
    connect(command2_, &QPushButton::clicked, this,
            [this] { CreateExport(false, state_.settings.CakewalkFilePath.empty()); });

    BuildMenus();
    Activate();
}

PatchView::~PatchView() = default;

// The key keeps the ampersands, as in `&File/&Print`, and `MenuEntry` must be given the same form.
// A caption repeated within one menu would replace the earlier entry in the map, though both
// actions stay in the menu.
QAction* PatchView::AddEntry(QMenu* menu, const QString& caption, std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    entries_[menu->title() + "/" + caption] = action;
    return action;
}

QAction* PatchView::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

void PatchView::BuildMenus() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    AddEntry(file, QStringLiteral("Fo&nt"), [this] { ChooseFont(); });
    AddEntry(file, QStringLiteral("Print Setup"), [this] { PrintSetup(); });
    AddEntry(file, QStringLiteral("&Print"), [this] { Print(); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("Create Cubase Patchname file"),
             [this] { CreateExport(true, true); });
    AddEntry(file, QStringLiteral("Create Cakewalk Instrument file"),
             [this] { CreateExport(false, true); });
    file->addSeparator();
    AddEntry(file, QStringLiteral("E&xit"), [this] { close(); });

    QMenu* programs = menuBar_->addMenu(QStringLiteral("&Programs"));
    // Each handler takes its own copy of the entry, so it does not depend on the list walked here.
    // The menus are filled once, at construction.
    for (const PatchViewBankEntry& entry : PatchViewProgramEntries(state_))
        AddEntry(programs, Text(entry.caption), [this, entry] { ShowBank(entry, true); });
    QMenu* combinations = menuBar_->addMenu(QStringLiteral("&Combinations"));
    for (const PatchViewBankEntry& entry : PatchViewCombinationEntries(state_))
        AddEntry(combinations, Text(entry.caption), [this, entry] { ShowBank(entry, false); });
}

void PatchView::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) Activate();
    QWidget::changeEvent(event);
}

void PatchView::Activate() {
    // Read before the boxes change, because their handlers write `ExportGrouping` while this runs.
    // With 1 the second box is ticked; any other value ticks the first.
    const bool byCategories = state_.settings.ExportGrouping == 1;
    check1_->setChecked(!byCategories);
    check2_->setChecked(byCategories);
    command1_->setToolTip(Text(state_.settings.CubaseScriptPath));
    command2_->setToolTip(Text(state_.settings.CakewalkFilePath));
    labelMP_->setText(Text(PatchViewBankMapLabel(state_)));
}

void PatchView::ShowBank(const PatchViewBankEntry& entry, bool programs) {
    const bool categories = catCheck_->isChecked();
    PatchViewList list = programs ? PatchViewProgramBank(state_, entry, categories)
                                  : PatchViewCombinationBank(state_, entry, categories);
    setWindowTitle(Text(list.caption));
    ShowText(list.text);
}

void PatchView::ShowText(const std::string& text) {
    text1_->clear();
    text1_->setPlainText(NameLinesText(text));
}

void PatchView::CreateExport(bool cubase, bool askForPath) {
    std::string& path =
        cubase ? state_.settings.CubaseScriptPath : state_.settings.CakewalkFilePath;
    if (askForPath) {
        // Copied before the prepare call, which works on the same state and can change the stored
        // path; the cancel branch puts this value back.
        const std::string before = path;
        FileDialogSpec spec;
        spec.save = true;
        if (cubase) {
            PrepareCubaseScriptPath(state_);
            spec.title = "Create Cubase Patchname File";
            spec.filter = "Cubase Patchname File (*.txt)|*.txt|";
            spec.extension = "txt";
        } else {
            PrepareCakewalkFilePath(state_);
            spec.title = "Create Cakewalk Instrument file";
            spec.filter = "Cakewalk Instrument File (*.ins)|*.ins|";
            spec.extension = "ins";
        }
        // The dialog edits a copy, so the chosen file reaches the setting only after it is
        // accepted.
        std::string chosen = path;
        if (!ShowFileDialog(state_, this, spec, chosen)) {
            path = before;  // a cancelled dialog leaves the stored path as it was
            return;
        }
        path = chosen;
    }
    // The writers get no path argument, only the state, so the path must be stored by now.
    // `Activate` then shows the new path in the button's tooltip.
    ShowText(ShownExportText(state_, cubase ? WriteCubaseScript(state_) : WriteCakewalkFile(state_)));
    Activate();
}

// The text is copied into a document of its own, and the font has to be set there because plain
// text carries none. The box is not read-only, so typed changes are printed too. The two pointer
// calls must stay paired: a return between them would leave the pointer busy.
void PatchView::Print() {
    Hooks::Call(state_.hooks.SetBusyPointer, state_, true);
    QTextDocument document;
    document.setDefaultFont(text1_->font());
    document.setPlainText(text1_->toPlainText());
    document.print(printer_.get());
    Hooks::Call(state_.hooks.SetBusyPointer, state_, false);
    // A print that could not start (no printer, no file) leaves the printer marked active for
    // good, and it then refuses every change, also of its output file: a fresh printer with the
    // same choices takes its place.
    if (printer_->printerState() != QPrinter::Idle) {
        RenewPrinter();
        ShowMessage(state_, "Could not print: no printer is ready (choose one in Print Setup)");
    }
}

// Carries the choices over one by one, so a further choice to be kept needs its own line. `old`
// refers to the printer that the last assignment destroys, so everything must be read before it.
// The printer name is copied for native output only.
void PatchView::RenewPrinter() {
    const QPrinter& old = *printer_;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setOutputFormat(old.outputFormat());
    if (old.outputFormat() == QPrinter::NativeFormat) fresh->setPrinterName(old.printerName());
    fresh->setOutputFileName(old.outputFileName());
    fresh->setPageLayout(old.pageLayout());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setColorMode(old.colorMode());
    fresh->setDuplex(old.duplex());
    printer_ = std::move(fresh);
}

// The answer is not needed: the dialog writes accepted choices into the printer itself.
void PatchView::PrintSetup() {
    QPrintDialog dialog(printer_.get(), this);
    dialog.exec();
}

// The chosen font applies to the box, and through it to the next print; after a cancel `ok` is
// false and the font stays.
void PatchView::ChooseFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, text1_->font(), this, QStringLiteral("Font"));
    if (ok) text1_->setFont(font);
}

}  // namespace qorvane
