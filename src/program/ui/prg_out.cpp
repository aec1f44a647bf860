/*
 * Builds two like columns, one per oscillator, from a table of control array names and page
 * numbers. While building, it sorts the widgets into two lists, and SwitchMode later enables or
 * disables these lists by the oscillator mode. A click on a value text arrives with the name of
 * its array, from which ValueClicked finds the slider to cycle or, for the modulation source,
 * opens a menu. The mode is applied on activation and on a SwitchMode operation while the window
 * is visible.
 */
#include "program/ui/prg_out.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/app_state.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/menus_window.h"
#include "core/ui/widgets/slider.h"
#include "program/output_mix_page.h"

namespace qorvane {

namespace {

// The control arrays of the two columns and the pages they send on.
struct Column {
    const char* ampSlider;  // LaV / LbV, amp page
    const char* ampText;
    int ampPage;
    const char* levelSlider;  // L0V / L1V, oscillator page
    const char* levelText;
    int oscPage;
    const char* horizontal;  // TPs / TBs, output page
    const char* vertical;    // TPh / TBh
    const char* text;        // TPv / TBv
    int outPage;
    const char* captions;  // TPl / os2L
};
// Indexed by oscillator, 0 or 1. The pages of the second column are each 13 above those of the
// first: 11 and 24, 2 and 15, 14 and 27.
constexpr Column kColumns[2] = {
    {"LaV", "LaP", 11, "L0V", "L0P", 2, "TPs", "TPh", "TPv", 14, "TPl"},
    {"LbV", "LbP", 24, "L1V", "L1P", 15, "TBs", "TBh", "TBv", 27, "os2L"},
};

}  // namespace

Prg_Out::Prg_Out(AppState& state, const Pictures& pictures, DetailWindowServices services,
                 QWidget* parent)
    : ProgramDetailWindow(state, pictures, std::move(services), EditorView::OutputMixWindow,
                          parent) {
    setWindowTitle(QStringLiteral("Output Mix"));
    // BuildColumn fetches this layout again through layout() and casts it to QHBoxLayout without a
    // check, so it must be installed before the first call and keep that type.
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(10);
    BuildColumn(0);
    BuildColumn(1);
}

// Builds the whole column for oscillator index o. Each widget created here must also pass through
// own or panOrLevel, or SwitchMode will not reach it.
void Prg_Out::BuildColumn(int o) {
    const Column& c = kColumns[o];
    auto* frame = new QFrame(this);
    frame->setProperty("role", "group");
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(10, 6, 10, 8);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    static_cast<QHBoxLayout*>(layout())->addWidget(frame);

    std::vector<QWidget*>& column2 = column2_;
    // Records the widget for oscillator 2 only; for oscillator 1 it just hands the widget back.
    auto own = [&](QWidget* w) {
        if (o == 1) column2.push_back(w);
        return w;
    };
    // Oscillator 1's widget goes into column1PanAndLevels_, oscillator 2's into column2_ by way of
    // own. No widget lands in both lists, so the two loops in SwitchMode cannot undo each other.
    auto panOrLevel = [&](QWidget* w) {
        if (o == 0) column1PanAndLevels_.push_back(w);
        return own(w);
    };
    // The caption arrays: column 1's TPl, column 2's os2L from element 10 on (its elements 0
    // and 2 are the headings).
    int captionIndex = o == 0 ? 0 : 10;
    // Captions are numbered in the order they are created: the faders take 0 to 4, PAN 5, the
    // source 6 and Int 7, or 10 to 17 in the second column. Moving or adding a call shifts the
    // numbers after it.
    auto caption = [&](const QString& text) {
        return AddCaption(text, c.captions, captionIndex++);
    };

    ClickLabel* heading = o == 0 ? AddHeading("GrpL", 1, QStringLiteral(" OSC 1"))
                                 : AddHeading("os2L", 0, QStringLiteral(" OSC 2"));
    own(heading);
    connect(heading, &ClickLabel::Click, this, [this, o](QPoint p) { OpenSectionMenu(o, p); });
    g->addWidget(heading, 0, 0, 1, 5);

    // The five vertical faders: level, the two multisample levels, the two sends.
    struct Fader {
        const char* caption;
        const char* slider;
        const char* text;
        int element, page;
        bool panOrLevel;
    };
    // Rows that share an array differ by element: the two multisample levels are 4 and 9 of one
    // array, and the sends are 3 and 4 of the output arrays, whose elements 0 to 2 serve pan and
    // its modulation.
    const Fader faders[] = {
        {"Level", c.ampSlider, c.ampText, 0, c.ampPage, false},
        {"Lv H", c.levelSlider, c.levelText, 4, c.oscPage, true},
        {"Lv L", c.levelSlider, c.levelText, 9, c.oscPage, true},
        {"Send 1", c.vertical, c.text, 3, c.outPage, false},
        {"Send 2", c.vertical, c.text, 4, c.outPage, false},
    };
    for (int f = 0; f < 5; ++f) {
        const Fader& d = faders[f];
        QLabel* cap = caption(QString::fromLatin1(d.caption));
        cap->setAlignment(Qt::AlignHCenter);
        Slider* slider = AddSlider(d.slider, d.element, Qt::Vertical, 0, 127, d.page);
        slider->setMinimumHeight(140);
        ClickLabel* value = AddValue(d.text, d.element, 40);
        // The name and element are captured by value because the fader table is gone once this
        // method returns, while the connection lives on.
        connect(value, &ClickLabel::Click, this,
                [this, name = std::string(d.text), e = d.element](QPoint p) {
                    ValueClicked(name, e, p);
                });
        for (QWidget* w : {static_cast<QWidget*>(cap), static_cast<QWidget*>(slider),
                           static_cast<QWidget*>(value)})
            d.panOrLevel ? panOrLevel(w) : own(w);
        g->addWidget(cap, 1, f, Qt::AlignHCenter);
        g->addWidget(slider, 2, f, Qt::AlignHCenter);
        g->addWidget(value, 3, f);
    }

    // Pan.
    QLabel* panCaption = caption(QStringLiteral("PAN"));
    Slider* pan = AddSlider(c.horizontal, 0, Qt::Horizontal, 0, 127, c.outPage);
    ClickLabel* panValue = AddValue(c.text, 0, 48);
    connect(panValue, &ClickLabel::Click, this,
            [this, name = std::string(c.text)](QPoint p) { ValueClicked(name, 0, p); });
    for (QWidget* w : {static_cast<QWidget*>(panCaption), static_cast<QWidget*>(pan),
                       static_cast<QWidget*>(panValue)})
        panOrLevel(w);
    g->addWidget(panCaption, 4, 0);
    g->addWidget(pan, 4, 1, 1, 3);
    g->addWidget(panValue, 4, 4);

    // The alternate modulation of pan.
    ClickLabel* modHeading = o == 0
                                 ? AddHeading("GrpL", 0, QStringLiteral(" Alternate Modulation"))
                                 : AddHeading("os2L", 2, QStringLiteral(" Alternate Modulation"));
    own(modHeading);
    connect(modHeading, &ClickLabel::Click, this, [this, o](QPoint p) { OpenSectionMenu(o, p); });
    g->addWidget(modHeading, 5, 0, 1, 5);
    QLabel* sourceCaption = caption(QStringLiteral("AM Source  PAN "));
    own(sourceCaption);
    // Element 1 has a value text but no slider; its value is chosen from the menu that
    // ValueClicked opens.
    ClickLabel* source = AddValue(c.text, 1, 150);
    source->setProperty("role", "menu");
    source->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    own(source);
    connect(source, &ClickLabel::Click, this,
            [this, name = std::string(c.text)](QPoint p) { ValueClicked(name, 1, p); });
    g->addWidget(sourceCaption, 6, 0, 1, 2);
    g->addWidget(source, 6, 2, 1, 3);
    QLabel* intCaption = caption(QStringLiteral("Int"));
    own(intCaption);
    Slider* intensity = AddSlider(c.horizontal, 2, Qt::Horizontal, -99, 99, c.outPage);
    own(intensity);
    ClickLabel* intValue = AddValue(c.text, 2, 48);
    own(intValue);
    connect(intValue, &ClickLabel::Click, this,
            [this, name = std::string(c.text)](QPoint p) { ValueClicked(name, 2, p); });
    g->addWidget(intCaption, 7, 0);
    g->addWidget(intensity, 7, 1, 1, 3);
    g->addWidget(intValue, 7, 4);
    // The fader row takes the spare height, so a taller window gives longer faders.
    g->setRowStretch(2, 1);
}

void Prg_Out::UpDateMe() {
    UpDateOutputMixPage(state_);
}

// A mode change is ignored while the window is hidden, so the current mode is applied here before
// the window is activated.
void Prg_Out::Activate() {
    SwitchMode();
    ProgramDetailWindow::Activate();
}

void Prg_Out::RunViewOperation(ViewOperation op) {
    if (op == ViewOperation::SwitchMode && isVisible()) SwitchMode();
}

// An empty appliedMode_ equals no mode, so the first call goes through; later calls with the same
// mode return early. A widget added to the lists after that would keep its state until the mode
// changes.
void Prg_Out::SwitchMode() {
    const int mode = state_.program.ProgramOscillatorMode;
    if (appliedMode_ == mode) return;
    appliedMode_ = mode;
    const OutputMixUsable usable = OutputMixUsableIn(mode);
    for (QWidget* w : column2_) w->setEnabled(usable.column2);
    for (QWidget* w : column1PanAndLevels_) w->setEnabled(usable.column1PanAndLevels);
}

void Prg_Out::ValueClicked(const std::string& name, int element, QPoint globalPos) {
    const bool column1 = name == "TPv";
    if (name == "TPv" || name == "TBv") {
        if (element == 1) {
            // The menu service may be unset or return null; the click then does nothing.
            MENUS* menus = services_.menus ? services_.menus() : nullptr;
            if (!menus) return;
            // The target is the output page and the source's element, and is set before the menu
            // opens. The pages 14 and 27 repeat outPage in kColumns and must change with it.
            menus->Context().MenuParameterTarget = {column1 ? 14 : 27, 1};
            menus->Popup(PopupMenuKind::AltMod, globalPos);
            return;
        }
        // One text array covers sliders of two arrays: pan and intensity (0 and 2) are horizontal,
        // the sends (3 and 4) vertical.
        if (element == 0 || element == 2) CycleSlider(column1 ? "TPs" : "TBs", element);
        if (element == 3 || element == 4) CycleSlider(column1 ? "TPh" : "TBh", element);
        return;
    }
    // LaP, LbP, L0P, L1P cycle the slider of the same element.
    const std::string slider = name.substr(0, name.size() - 1) + "V";
    // The last letter of the name is swapped, so a click on element 9 of "L1P" cycles element 9 of
    // "L1V". This relies on the naming in kColumns.
    CycleSlider(slider, element);
}

void Prg_Out::OpenSectionMenu(int oscillator, QPoint globalPos) {
    state_.program.SectionKey = OutputSectionKey(state_, oscillator);
    PopupSectionEditMenu(globalPos);
}

}  // namespace qorvane
