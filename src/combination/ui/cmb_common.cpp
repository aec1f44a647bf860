/*
 * Lays out the Common window and routes its clicks, slider moves and menu commands to functions
 * that work on the shared AppState. The constructor gives the rows element numbers, and
 * ValueClicked, SwitchClicked and SendSlider use such a number to know which setting is meant. The
 * handlers keep no values of their own. A change of numbering in the constructor must be matched
 * in the ValueClicked switch.
 */
#include "combination/ui/cmb_common.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>

#include "app/app_state.h"
#include "combination/common_window.h"
#include "core/editor_notify.h"
#include "core/ui/menus_window.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/slider.h"

namespace qorvane {

Cmb_Common::Cmb_Common(AppState& state, const Pictures& pictures, DetailWindowServices services,
                       QWidget* parent)
    : ProgramDetailWindow(state, pictures, std::move(services),
                          EditorView::CombinationCommonWindow, parent) {
    setWindowTitle(QStringLiteral("Common"));
    QGridLayout* grid = AddPageGrid();

    QGridLayout* g = nullptr;
    // AddGroup leaves the new group's grid in g, so the rows added next belong to that group until
    // the following AddGroup call.
    AddGroup(grid, 0, 0, 6, QStringLiteral(" Scale"), g);
    AddMenuRow(g, 1, QStringLiteral("Type"), 1);
    AddSliderRow(g, 2, QStringLiteral("Key"), 2, 11);
    AddSliderRow(g, 3, QStringLiteral("Random Intensity"), 3, 7);
    g->setRowStretch(4, 1);

    // Switch 1 is group 1 and switch 2 group 0, as the window has always numbered them.
    for (int sw = 0; sw < 2; ++sw) {
        AddGroup(grid, 0, 1 + sw, 1 - sw,
                 sw == 0 ? QStringLiteral(" Switch 1") : QStringLiteral(" Switch 2"), g);
        AddMenuRow(g, 1, QStringLiteral("Assign"), 4 + sw);
        AddSwitchRow(g, 2, QStringLiteral("On / Off"), 6 + sw, PicturesMasterSwitch);
        AddSliderRow(g, 3, QStringLiteral("Mode"), 8 + sw, 1);
        g->setRowStretch(4, 1);
    }

    for (int k = 0; k < 4; ++k) {
        // Two knobs share a grid row. For k = 3 this gives grid row 2, column 1 and group 5, with
        // element 13 for its menu.
        AddGroup(grid, 1 + k / 2, k % 2 == 0 ? 0 : 1, 2 + k,
                 QStringLiteral(" Knob %1").arg(k + 1), g, k % 2 == 0 ? 1 : 2);
        AddMenuRow(g, 1, QStringLiteral("Assign"), 10 + k);
    }

    AddRealtimeControlsRow(grid, 3, 15, 3);
    grid->setRowStretch(4, 1);

    edit_ = new QMenu(this);
    mnuCopy = edit_->addAction(QStringLiteral("&Copy"), this, [this] { CopyCommonSection(state_); });
    mnuPaste =
        edit_->addAction(QStringLiteral("&Paste"), this, [this] { PasteCommonSection(state_); });
    mnuCom = edit_->addAction(QStringLiteral("C&ompare"), this,
                              [this] { CompareCommonSection(state_); });
    edit_->addSeparator();
    mnuInit = edit_->addAction(QStringLiteral("Initialize Common"), this,
                               [this] { InitializeCommonSection(state_); });
    // Gives the entries their first enabled state, before any heading has been clicked.
    EditMenu();
}

QMenu* Cmb_Common::EditMenu() {
    // Worked out again on every call, since the state can change between openings; HeadingClicked
    // relies on this. Copy is not touched here and stays enabled.
    mnuPaste->setEnabled(CommonPasteEnabled(state_));
    mnuCom->setEnabled(CommonCommandsEnabled(state_));
    mnuInit->setEnabled(CommonCommandsEnabled(state_));
    return edit_;
}

void Cmb_Common::UpDateMe() {
    UpDateCombinationCommon(state_);
}

void Cmb_Common::Activate() {
    ActivateCombinationCommon(state_);
}

// The page number is ignored: the index alone names the setting.
void Cmb_Common::SendSlider(int, int index, int value) {
    SendCommonSlider(state_, index, value);
}

void Cmb_Common::HeadingClicked(QPoint globalPos) {
    EditMenu()->popup(globalPos);
}

void Cmb_Common::SwitchClicked(int element) {
    ToggleCombinationCommonSwitch(state_, element);
}

void Cmb_Common::ValueClicked(int element, QPoint globalPos) {
    switch (element) {
        case 1:
            PopupSharedMenu(PopupMenuKind::Scales, globalPos);
            return;
        case 2:
        case 3:
        case 8:
        case 9:
            CycleSlider("ComV", element);
            return;
        case 4:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
            // The element number goes along as text, so the two switches share one menu kind and
            // the four knobs another: element 12, the third knob, asks for KNAssign with "12".
            PopupSharedMenu(element <= 5 ? PopupMenuKind::SWAssign : PopupMenuKind::KNAssign,
                            globalPos, std::to_string(element));
            return;
        default:
            return;  // 15: the realtime controls are set by their slider
    }
}

void Cmb_Common::keyPressEvent(QKeyEvent* e) {
    // Esc does not close this window; every other key was the note player's or the router's.
    e->accept();
}

}  // namespace qorvane
