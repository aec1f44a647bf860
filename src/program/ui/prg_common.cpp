/*
 * Lays out one page of grouped rows in which each control is known by an element number, and sends
 * clicks back by that number. A switch click goes to ToggleCommonSwitch; a value click either
 * cycles the slider of the same element or opens a shared menu at the mouse. Refreshing is left to
 * UpDateCommonPage, which works from the shared AppState.
 */
#include "program/ui/prg_common.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "app/app_state.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/menus_window.h"
#include "core/ui/widgets/slider.h"
#include "program/common_page.h"
#include "core/editor_notify.h"

namespace qorvane {

Prg_Common::Prg_Common(AppState& state, const Pictures& pictures, DetailWindowServices services,
                       QWidget* parent)
    : ProgramDetailWindow(state, pictures, std::move(services), EditorView::ProgramCommonWindow, parent) {
    setWindowTitle(QStringLiteral("Common"));
    QGridLayout* grid = AddPageGrid();

    // Each AddGroup call points g at the new group's grid, so rows go to the group added last and
    // the order of the calls matters.
    QGridLayout* g = nullptr;
    AddGroup(grid, 0, 0, 0, QStringLiteral("Oscillator"), g);
    AddSliderRow(g, 1, QStringLiteral("Assign"), 2, 1);
    AddSwitchRow(g, 2, QStringLiteral("Hold"), 6, PicturesWindowSwitch);
    AddSwitchRow(g, 3, QStringLiteral("Single Trigger"), 5, PicturesWindowSwitch);
    AddSwitchRow(g, 4, QStringLiteral("Legato"), 3, PicturesLegato);
    AddSliderRow(g, 5, QStringLiteral("Priority"), 4, 2);
    g->setRowStretch(6, 1);

    AddGroup(grid, 0, 1, 1, QStringLiteral("Routing"), g);
    AddSliderRow(g, 1, QStringLiteral("Bus Select"), 7, 12);
    AddSwitchRow(g, 2, QStringLiteral("Use DrumKit Setting"), 8, PicturesInsertSwitch);
    g->setRowStretch(3, 1);

    AddGroup(grid, 0, 2, 2, QStringLiteral(" Scale"), g);
    AddMenuRow(g, 1, QStringLiteral("Type"), 9);
    AddSliderRow(g, 2, QStringLiteral("Key"), 10, 11);
    AddSliderRow(g, 3, QStringLiteral("Random Intensity"), 11, 7);
    g->setRowStretch(4, 1);

    // The second switch uses the number after the first one's in each row: sw = 1 gives group 4 in
    // column 1 with elements 13, 15 and 17.
    for (int sw = 0; sw < 2; ++sw) {
        AddGroup(grid, 1, sw, 3 + sw,
              sw == 0 ? QStringLiteral(" Switch 1") : QStringLiteral(" Switch 2"), g);
        AddMenuRow(g, 1, QStringLiteral("Assign"), 12 + sw);
        AddSwitchRow(g, 2, QStringLiteral("On / Off"), 14 + sw, PicturesMasterSwitch);
        AddSliderRow(g, 3, QStringLiteral("Mode"), 16 + sw, 1);
        g->setRowStretch(4, 1);
    }

    QGridLayout* knobs = nullptr;
    AddGroup(grid, 1, 2, -1, QString(), knobs);
    // A knob takes two grid rows, its heading and its Assign row: k = 2 puts heading 7 on row 4
    // and element 20 on row 5.
    for (int k = 0; k < 4; ++k) {
        AddHeading("GrpL", 5 + k, QStringLiteral(" Knob %1").arg(k + 1));
        auto* heading = qobject_cast<ClickLabel*>(Control("GrpL", 5 + k));
        connect(heading, &ClickLabel::Click, this, [this](QPoint p) { HeadingClicked(p); });
        knobs->addWidget(heading, 2 * k, 0, 1, 2);
        knobs->addWidget(AddCaption(QStringLiteral("Assign"), "ComL", 18 + k), 2 * k + 1, 0);
        AddMenuRow(knobs, 2 * k + 1, QString(), 18 + k);
    }

    AddRealtimeControlsRow(grid, 2, 25, 3);
}

void Prg_Common::SwitchClicked(int element) {
    ToggleCommonSwitch(state_, element);
}

void Prg_Common::UpDateMe() {
    UpDateCommonPage(state_);
}

void Prg_Common::ValueClicked(int element, QPoint globalPos) {
    switch (element) {
        case 4:
        case 7:
        case 10:
        case 11:
        case 25:
            CycleSlider("ComV", element);
            break;
        case 9:
            PopupSharedMenu(PopupMenuKind::Scales, globalPos);
            break;
        case 12:
        case 13:
        case 18:
        case 19:
        case 20:
        case 21:
            // Elements up to 13 belong to the two switches, 18 to 21 to the knobs. The element
            // goes along as text, "19" for the second knob, because one menu kind serves several
            // rows.
            PopupSharedMenu(element <= 13 ? PopupMenuKind::SWAssign : PopupMenuKind::KNAssign,
                            globalPos, std::to_string(element));
            break;
        default:
            break;
    }
}

void Prg_Common::OpenSectionMenu(QPoint globalPos) {
    // The key is set before the menu opens, so that the menu finds this window's section and not
    // one left by another page.
    state_.program.SectionKey = CommonSectionKey(state_);
    PopupSectionEditMenu(globalPos);
}

}  // namespace qorvane
