#include "library/ui/lib_cmb.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

#include "app/app_state.h"
#include "combination/combination_properties.h"
#include "combination/ui/prop_cmb.h"
#include "core/global/clipboards.h"
#include "core/ui/main_window.h"
#include "core/ui/widgets/bank_grid.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_activation.h"
#include "core/ui/window_helpers.h"
#include "library/combination_library.h"
#include "library/ui/library_grid.h"
#include "program/ui/prop_prg.h"

namespace qorvane {

namespace {

const LibraryWindowKind CombinationWindow{
    LibraryKind::Combination,
    "Lib_CMB",
    12,
    11,
    12,
    "Combinations",
    "combinations",
    "Add Current Combi",
    "Import Combinations",
    "Load Combis &From",
    "Checking this allows you to sort Combies automaticaly by category when copied from the bank",
    "Show Combination Banks",
    BankGrid::CombinationCellMimeType,
    true,
};

const QColor ArrangerBack(0xC0, 0xC0, 0xC0);

constexpr int SummaryWidth = 260;

}  // namespace

Lib_CMB::Lib_CMB(AppState& state, const Pictures& pictures, QWidget* parent)
    : CategoryLibraryWindow(state, CombinationWindow,
                            {QStringLiteral("No."), QString(), QStringLiteral("Cat"),
                             QStringLiteral("Send"), QStringLiteral("Arrg")},
                            parent),
      pictures_(pictures) {
    // The panel's buttons of this window alone.
    auto* audit = new Panel3D(QStringLiteral("! Audit Combination with  Programs"), this);
    audit->setToolTip(QStringLiteral("Send Combi and associated Programs to test locations"));
    connect(audit, &Panel3D::Click, this, &Lib_CMB::Audit);
    AddPanelButton(audit);
    hooked_.NeedsHook(audit, state_.hooks.ShowCombinationDefaults);
    ssHelp_ = new Panel3D(QStringLiteral("?"), this);
    ssHelp_->setObjectName(QStringLiteral("SSHelp"));
    ssHelp_->setToolTip(QStringLiteral("On-line help"));
    connect(ssHelp_, &Panel3D::Click, this, [this] {
        // The main window owns this one and opens the help topic.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* main = qobject_cast<Qmain*>(w)) {
                main->HelpOnLine(QStringLiteral("CMB_lib"));
                return;
            }
        }
    });
    PanelRow()->addWidget(ssHelp_);

    // The summary is the combination properties' panel, set in the window; the audition it
    // names is this window's own Audit.
    summary_ = new PROP_CMB(state_, pictures_, this, true);
    summary_->setWindowFlags(Qt::Widget);
    if (auto* audit = summary_->findChild<Panel3D*>(QStringLiteral("mnpFile"))) audit->hide();
    // Here it is narrower than its own window, and of one width whatever it shows: the
    // library fits a 1280 pixel screen beside its two grids, and a click on an item moves
    // nothing under the pointer.
    summary_->setFixedWidth(std::max(SummaryWidth, summary_->minimumSizeHint().width()));
    BodyRow()->addWidget(summary_);
    // Its four columns keep a 1280 pixel screen: they stand closer than the other libraries'.
    BodyRow()->setContentsMargins(4, 4, 4, 4);
    BodyRow()->setSpacing(3);
    for (int t = 0; t < 8; ++t) {
        QLabel* label = summary_->Label("CMBLab", t);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

    prgProp_ = new QMenu(QStringLiteral("PrgProp"), this);
    copyEntry_ = prgProp_->addAction(QStringLiteral("Copy"), this, &Lib_CMB::CopyTimbreProgram);
    prgProp_->addSeparator();
    prgProp_->addAction(QStringLiteral("Program Property"), this,
                        &Lib_CMB::ShowTimbreProgramProperties);

    Start();
    hooked_.Update();
    // No wider than it must be: the screen keeps room beside it.
    resize(minimumSizeHint().width(), 640);
}

// ---- The library grid and the bank grid ----

void Lib_CMB::LibraryItemClicked(int row, int column, const Bytes& item) {
    ShowSummary(item);
    if (column == 4) {
        Hooks::Call(state_.hooks.ShowCombinationArranger, state_, item);
        return;
    }
    CategoryLibraryWindow::LibraryItemClicked(row, column, item);
}

void Lib_CMB::BankItemClicked(int row, int column, int bank, int number) {
    const auto& store = state_.EditorMemory.CombinationStore;
    if (bank >= 0 && bank < static_cast<int>(store.size()) && number >= 0 &&
        number < static_cast<int>(store[static_cast<size_t>(bank)].size()))
        ShowSummary(store[static_cast<size_t>(bank)][static_cast<size_t>(number)]);
    CategoryLibraryWindow::BankItemClicked(row, column, bank, number);
}

void Lib_CMB::FillExtraColumns(int row) {
    GridX()->SetText(row, 4, QString());
    QTableWidgetItem* arranger = GridX()->item(row - 1, 4);
    if (!arranger) return;
    arranger->setIcon(ArrangerPicture());
    arranger->setBackground(ArrangerBack);
    arranger->setTextAlignment(Qt::AlignCenter);
    arranger->setToolTip(QStringLiteral("Open in the Combination Arranger"));
}

// ---- The summary ----

void Lib_CMB::ShowSummary(const Bytes& data) {
    if (const auto summary = FillCombinationProperties(state_, Combi_Type_LIB, data))
        summary_->Draw(*summary);
}

void Lib_CMB::CMBLab_Click(int t) {
    if (t < 0 || t > 7 || summary_->Label("CMBLab", t)->text().isEmpty()) return;
    SelectedTimbre = t;
    const std::string name = GetSpan(Combi_Type_LIB.Program_Data(t), 1, 16);
    copyEntry_->setText(QStringLiteral("Copy ") + NameText(name).trimmed());
    prgProp_->popup(QCursor::pos());
}

void Lib_CMB::CopyTimbreProgram() {
    CopyProgramToClipboard(state_, Combi_Type_LIB.Program_Data(SelectedTimbre), 0);
}

void Lib_CMB::ShowTimbreProgramProperties() {
    const Bytes program = Combi_Type_LIB.Program_Data(SelectedTimbre);
    if (program.empty()) return;
    if (!properties_) {
        properties_ = new PROP_PRG(state_, pictures_, this);
        properties_->setWindowFlag(Qt::Window, true);
    }
    properties_->FillProgramProperties(program, Combi_Type_LIB.GetBn(SelectedTimbre),
                                       Combi_Type_LIB.GetPr(SelectedTimbre));
    properties_->show();
    properties_->raise();
}

// ---- Audit ----

void Lib_CMB::Audit() {
    const CategoryLibraryState& library = state_.library.combination;
    if (library.Lists()[static_cast<size_t>(library.ShownCategory & 15)].Count() == 0) return;
    const Bytes* item = ShownLibraryItem(state_, Kind(), GridX()->CurrentItemRow());
    if (!item) return;
    Hooks::Call(state_.hooks.ShowCombinationDefaults, state_, Bytes(*item));
}

bool Lib_CMB::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int t = 0; t < 8; ++t)
            if (watched == summary_->Label("CMBLab", t)) {
                CMBLab_Click(t);
                return true;
            }
    }
    return CategoryLibraryWindow::eventFilter(watched, event);
}

void Lib_CMB::changeEvent(QEvent* event) {
    if (ActivationOf(this, event) == Activation::Activated) hooked_.Update();
    CategoryLibraryWindow::changeEvent(event);
}

}  // namespace qorvane
