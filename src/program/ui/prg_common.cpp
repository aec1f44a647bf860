#include "program/ui/prg_common.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "core/app_state.h"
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
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);

    QGridLayout* g = nullptr;
    Group(grid, 0, 0, 0, QStringLiteral("Oscillator"), g);
    AddSliderRow(g, 1, QStringLiteral("Assign"), 2, 1);
    AddSwitchRow(g, 2, QStringLiteral("Hold"), 6, PicturesWindowSwitch);
    AddSwitchRow(g, 3, QStringLiteral("Single Trigger"), 5, PicturesWindowSwitch);
    AddSwitchRow(g, 4, QStringLiteral("Legato"), 3, PicturesLegato);
    AddSliderRow(g, 5, QStringLiteral("Priority"), 4, 2);
    g->setRowStretch(6, 1);

    Group(grid, 0, 1, 1, QStringLiteral("Routing"), g);
    AddSliderRow(g, 1, QStringLiteral("Bus Select"), 7, 12);
    AddSwitchRow(g, 2, QStringLiteral("Use DrumKit Setting"), 8, PicturesInsertSwitch);
    g->setRowStretch(3, 1);

    Group(grid, 0, 2, 2, QStringLiteral(" Scale"), g);
    AddMenuRow(g, 1, QStringLiteral("Type"), 9);
    AddSliderRow(g, 2, QStringLiteral("Key"), 10, 11);
    AddSliderRow(g, 3, QStringLiteral("Random Intensity"), 11, 7);
    g->setRowStretch(4, 1);

    for (int sw = 0; sw < 2; ++sw) {
        Group(grid, 1, sw, 3 + sw,
              sw == 0 ? QStringLiteral(" Switch 1") : QStringLiteral(" Switch 2"), g);
        AddMenuRow(g, 1, QStringLiteral("Assign"), 12 + sw);
        AddSwitchRow(g, 2, QStringLiteral("On / Off"), 14 + sw, PicturesMasterSwitch);
        AddSliderRow(g, 3, QStringLiteral("Mode"), 16 + sw, 1);
        g->setRowStretch(4, 1);
    }

    QGridLayout* knobs = nullptr;
    Group(grid, 1, 2, -1, QString(), knobs);
    for (int k = 0; k < 4; ++k) {
        AddHeading("GrpL", 5 + k, QStringLiteral(" Knob %1").arg(k + 1));
        auto* heading = qobject_cast<ClickLabel*>(Control("GrpL", 5 + k));
        connect(heading, &ClickLabel::Click, this, &Prg_Common::OpenSectionMenu);
        knobs->addWidget(heading, 2 * k, 0, 1, 2);
        knobs->addWidget(AddCaption(QStringLiteral("Assign"), "ComL", 18 + k), 2 * k + 1, 0);
        AddMenuRow(knobs, 2 * k + 1, QString(), 18 + k);
    }

    auto* realtime = new QFrame(this);
    realtime->setProperty("role", "group");
    auto* r = new QGridLayout(realtime);
    r->setContentsMargins(10, 6, 10, 6);
    r->addWidget(AddCaption(QStringLiteral("Realtime Controls"), "ComL", 25), 0, 0);
    AddSliderRow(r, 0, QString(), 25, 2);
    Control("ComV", 25)->setMinimumWidth(200);
    r->setColumnStretch(3, 1);
    grid->addWidget(realtime, 2, 0, 1, 3);
}

QWidget* Prg_Common::Group(QGridLayout* grid, int row, int column, int heading,
                           const QString& title, QGridLayout*& inner, int columnSpan) {
    auto* frame = new QFrame(this);
    frame->setProperty("role", "group");
    inner = new QGridLayout(frame);
    inner->setContentsMargins(10, 6, 10, 8);
    inner->setHorizontalSpacing(8);
    inner->setVerticalSpacing(5);
    inner->setColumnStretch(1, 1);
    if (heading >= 0) {
        ClickLabel* label = AddHeading("GrpL", heading, title);
        connect(label, &ClickLabel::Click, this, &Prg_Common::OpenSectionMenu);
        inner->addWidget(label, 0, 0, 1, 3);
    }
    grid->addWidget(frame, row, column, 1, columnSpan);
    return frame;
}

void Prg_Common::AddSliderRow(QGridLayout* g, int row, const QString& caption, int element,
                              int max) {
    if (!caption.isEmpty()) g->addWidget(AddCaption(caption, "ComL", element), row, 0);
    Slider* slider = AddSlider("ComV", element, Qt::Horizontal, 0, max, 0);
    slider->SetTickCount(max + 1);
    slider->setMinimumWidth(90);
    g->addWidget(slider, row, 1);
    ClickLabel* value = AddValue("ComP", element, 64);
    connect(value, &ClickLabel::Click, this,
            [this, element](QPoint pos) { ValueClicked(element, pos); });
    g->addWidget(value, row, 2);
}

void Prg_Common::AddSwitchRow(QGridLayout* g, int row, const QString& caption, int element,
                              int set) {
    g->addWidget(AddCaption(caption, "ComL", element), row, 0, 1, 2);
    ClickLabel* image = AddSwitch("ComS", element, set);
    connect(image, &ClickLabel::Click, this,
            [this, element] { ToggleCommonSwitch(state_, element); });
    g->addWidget(image, row, 2, Qt::AlignCenter);
}

void Prg_Common::AddMenuRow(QGridLayout* g, int row, const QString& caption, int element) {
    if (!caption.isEmpty()) g->addWidget(AddCaption(caption, "ComL", element), row, 0);
    ClickLabel* value = AddValue("ComP", element, 150);
    value->setProperty("role", "menu");
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(value, &ClickLabel::Click, this,
            [this, element](QPoint pos) { ValueClicked(element, pos); });
    g->addWidget(value, row, 1, 1, 2);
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
        case 21: {
            const PopupMenuKind kind =
                element <= 13 ? PopupMenuKind::SWAssign : PopupMenuKind::KNAssign;
            MENUS* menus = services_.menus ? services_.menus() : nullptr;
            if (!menus) return;
            menus->Context().Tag(kind) = std::to_string(element);
            menus->Popup(kind, globalPos);
            break;
        }
        default:
            break;
    }
}

void Prg_Common::OpenSectionMenu(QPoint globalPos) {
    state_.program.SectionKey = CommonSectionKey(state_);
    PopupSectionEditMenu(globalPos);
}

}  // namespace qorvane
