/*
 * Builds a fixed panel of labels and switches for one combination and fills it from a summary
 * computed elsewhere. The constructor creates each changeable widget under a name and an index,
 * and `Draw` finds it again by the same pair, so the two must agree. `ShowCombinationProperties`
 * runs the whole path: it fetches the bytes, copies them, has them summarised, draws the summary
 * and brings the window up. The same layout code serves a wide form and a narrow one, whose widths
 * are worked out after everything has been created.
 */
#include "combination/ui/prop_cmb.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "combination/combination_properties.h"
#include "core/editor_notify.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

// Qt style sheets write the `::` of a namespace as `--`, hence `qorvane--PROP_CMB`. The `role`
// selectors match a dynamic property, which has to be set before the widget is first polished or
// its rule is not applied without a repolish.
constexpr const char* kStyle = R"(
qorvane--PROP_CMB { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9edf1,
                    stop:1 #d9dfe5); }
QFrame[role="group"] { background: #f4f6f8; border: 1px solid #b9c2cc; border-radius: 6px; }
QFrame[role="timbres"] { background: #0c1410; border: 1px solid #2c4a36; border-radius: 6px; }
QLabel { color: #27303a; background: transparent; }
QLabel[role="caption"] { color: #4a5563; font-weight: bold; }
QLabel[role="value"] { background: #ffffff; border: 1px solid #aab5c0; border-radius: 3px;
                       padding: 1px 5px; color: #10161d; }
QLabel[role="timbre"] { font-family: monospace; padding: 1px 4px; }
QLabel#CmbPname { font-size: 15pt; font-weight: bold; color: #10161d; }
QLabel#CmbPCat { color: #4a5563; font-style: italic; }
qorvane--Panel3D { background: #e9edf1; color: #1f2933; padding: 3px 10px; }
qorvane--Panel3D:disabled { color: #8a96a3; }
)";

// Pads with zeros to six hex digits: 0xfff becomes `#000fff`, whereas an unpadded `#fff` would be
// read as white.
QString Colour(int rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); }

}  // namespace

PROP_CMB::PROP_CMB(AppState& state, const Pictures& pictures, QWidget* parent, bool narrow)
    : PropertiesWindow(state, pictures, parent) {
    setObjectName(QStringLiteral("PROP_CMB"));
    setWindowTitle(QStringLiteral("Combination Properties"));
    setStyleSheet(QString::fromLatin1(kStyle));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    // The audition of a combination with its programs is reached through the combination
    // library; here the panel only names it.
    mnpFile_ = new Panel3D(QStringLiteral("! Audit Combination with  Programs"), this);
    mnpFile_->setObjectName(QStringLiteral("mnpFile"));
    mnpFile_->setToolTip(QStringLiteral("Send Combi and associated Programs to test locations"));
    mnpFile_->setEnabled(false);
    root->addWidget(mnpFile_);

    auto* head = new QFrame(this);
    head->setProperty("role", "group");
    auto* h = new QVBoxLayout(head);
    h->setContentsMargins(10, 6, 10, 6);
    h->setSpacing(2);
    h->addWidget(AddLabel("CmbPname", -1, ""));
    h->addWidget(AddLabel("CmbPCat", -1, ""));
    root->addWidget(head);

    auto* timbres = new QFrame(this);
    timbres->setProperty("role", "timbres");
    auto* t = new QGridLayout(timbres);
    t->setContentsMargins(8, 6, 8, 6);
    t->setHorizontalSpacing(6);
    t->setVerticalSpacing(1);
    for (int k = 0; k < 8; ++k) {
        auto* number = new QLabel(QString::number(k + 1), timbres);
        number->setStyleSheet(QStringLiteral("color: #6f8f7a;"));
        QLabel* program = AddLabel("CMBLab", k, "timbre");
        QLabel* category = AddLabel("CHProgram", k, "timbre");
        // The narrow form gives each timbre two grid rows, with the category under the program: k
        // = 3 uses rows 6 and 7. The wide form keeps all three labels in row k.
        if (narrow) {
            t->addWidget(number, 2 * k, 0);
            t->addWidget(program, 2 * k, 1);
            t->addWidget(category, 2 * k + 1, 1);
            continue;
        }
        t->addWidget(number, k, 0);
        program->setMinimumWidth(230);
        t->addWidget(program, k, 1);
        t->addWidget(category, k, 2);
    }
    t->setColumnStretch(1, 1);
    root->addWidget(timbres);

    QGridLayout* g = nullptr;
    QFrame* body = AddGroup(g);
    auto caption = [&](const QString& text) { return Caption(text, body); };
    int row = 0;
    g->addWidget(caption(QStringLiteral("Inserts")), row, 0);
    const int inserts = state_.model.ModelCode == 99 ? 1 : 5;
    // All five pairs are created whatever the model, so a lookup by index finds them. Only visible
    // ones advance `row`: with one insert, the hidden four share row 1 with the first Multi FX
    // line, while with five inserts Multi FX starts at row 5.
    for (int i = 0; i < 5; ++i) {
        QLabel* on = AddSwitch("ParS", i, PicturesInsertSwitch);
        QLabel* type = AddLabel("ParV", i, "value");
        type->setMinimumWidth(200);
        // Only the five-insert-effect models have inserts 2 to 5.
        on->setVisible(i < inserts);
        type->setVisible(i < inserts);
        g->addWidget(on, row, 1);
        g->addWidget(type, row, 2, 1, 2);
        if (i < inserts) ++row;
    }
    g->addWidget(caption(QStringLiteral("Multi FX")), row, 0);
    // Indices 5 and 6 continue the insert numbering 0 to 4 in the same `ParS` and `ParV` sets.
    // `row` advances in the second call, so the switch and its name stay on one line.
    for (int m = 5; m <= 6; ++m) {
        g->addWidget(AddSwitch("ParS", m, PicturesMasterSwitch), row, 1);
        g->addWidget(AddLabel("ParV", m, "value"), row++, 2, 1, 2);
    }
    g->addWidget(caption(QStringLiteral("Arpeggios")), row, 0);
    g->addWidget(AddSwitch("ArpS", 0, PicturesWindowSwitch), row, 1);
    QLabel* bpm = AddLabel("bpm", -1, "value");
    bpm->setMinimumWidth(70);
    g->addWidget(bpm, row++, 2);
    for (int ab = 0; ab < 2; ++ab) {
        auto* which = caption(ab == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        which->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(which, row, 0);
        g->addWidget(AddSwitch("ArpS", 1 + ab, PicturesWindowSwitch), row, 1);
        // `ParV` 98 belongs to row A and 108 to row B; `Draw` writes to the same two indices.
        g->addWidget(AddLabel("ParV", ab == 0 ? 98 : 108, "value"), row++, 2, 1, 2);
    }
    // Column 3 takes the spare width. Effect names span columns 2 and 3 and grow with it, while
    // the bpm box sits in column 2 alone and stays small.
    g->setColumnStretch(3, 1);
    root->addWidget(body);
    root->addStretch(1);
    if (!narrow) {
        setMinimumWidth(420);
        return;
    }
    // Set beside the library's two lists, the panel keeps narrower margins.
    root->setContentsMargins(4, 6, 4, 6);
    t->setContentsMargins(6, 6, 6, 6);
    g->setContentsMargins(6, 8, 6, 8);
    g->setHorizontalSpacing(4);
    // A timbre's program (" A:000  " and its name) and category show whole; every other text
    // takes the room there is.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QByteArray role = label->property("role").toByteArray();
        if (role != "value" && role != "timbre" && !label->objectName().startsWith("CmbP"))
            continue;
        label->setMinimumWidth(0);
        // With `Ignored` the layout disregards the label's size hints, so a long text is cut off
        // instead of widening the panel. The minimum of 0 above also cancels the widths of 200 and
        // 70 set while building.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    }
    // Has to follow the loop above, which would set these minimum widths back to 0.
    for (int k = 0; k < 8; ++k) {
        QLabel* program = Label("CMBLab", k);
        program->setMinimumWidth(ShowNameBox(*program, 8));
    }
    // So do the effects' names (" " and the type's name).
    QLabel* insert = Label("ParV", 0);
    // Applies the style sheet now, before the first showing, so that the font measured below is
    // the one drawn.
    insert->ensurePolished();
    QString widest;
    // Compares pixel widths, not character counts, because in a proportional font a shorter name
    // can be the wider one.
    for (const std::string& name : state_.names.EffectTypeNames) {
        const QString text = QLatin1Char(' ') + NameText(name);
        if (insert->fontMetrics().horizontalAdvance(text) >
            insert->fontMetrics().horizontalAdvance(widest))
            widest = text;
    }
    // The widest name is put in the label just long enough to read its size hint, which adds the
    // padding and border that `horizontalAdvance` leaves out.
    insert->setText(widest);
    const int effectWidth = insert->sizeHint().width();
    insert->clear();
    for (int e : {0, 1, 2, 3, 4, 5, 6}) Label("ParV", e)->setMinimumWidth(effectWidth);
}

void PROP_CMB::Draw(const CombinationProperties& p) {
    auto text = [&](const std::string& name, int index, const std::string& value) {
        SetText(name, index, value);
    };
    for (int t = 0; t < 8; ++t) {
        const size_t i = static_cast<size_t>(t);
        text("CMBLab", t, p.CMBLab[i]);
        text("CHProgram", t, p.CHProgram[i]);
        // The label's own sheet overrides only the colour; font and padding still come from the
        // window's sheet.
        Label("CMBLab", t)->setStyleSheet(QStringLiteral("color: ") + Colour(p.CMBLabColour[i]));
        Label("CHProgram", t)
            ->setStyleSheet(QStringLiteral("color: ") + Colour(p.CHProgramColour[i]));
    }
    text("CmbPname", -1, p.CmbPname);
    text("CmbPCat", -1, p.CmbPCat);
    for (int m = 5; m <= 6; ++m) {
        text("ParV", m, p.ParV[static_cast<size_t>(m)]);
        ShowSwitch("ParS", m, PicturesMasterSwitch, p.ParS[static_cast<size_t>(m)]);
    }
    // Inserts from `insertCount` upwards are not written and keep their earlier text; the cap of 5
    // matches the pairs created.
    for (int i = 0; i < p.insertCount && i < 5; ++i) {
        text("ParV", i, p.ParV[static_cast<size_t>(i)]);
        ShowSwitch("ParS", i, PicturesInsertSwitch, p.ParS[static_cast<size_t>(i)]);
    }
    text("ParV", 98, p.ParV98);
    text("ParV", 108, p.ParV108);
    // Switch 0 is on the bpm line, 1 and 2 are on rows A and B.
    for (int a = 0; a < 3; ++a)
        ShowSwitch("ArpS", a, PicturesWindowSwitch, p.ArpS[static_cast<size_t>(a)]);
    text("bpm", -1, p.bpm);
}

// Returns false before drawing when there is no data or no summary, so a window already open keeps
// its contents and title.
bool PROP_CMB::ShowCombinationProperties(SynthMemory& memory, int bank, int number,
                                         int callerKind) {
    (void)callerKind;  // every caller's window is owned by the main window here
    const Bytes* data = CombinationPropertiesData(state_, memory, bank, number);
    if (!data) return false;
    // The pointer refers to bytes held elsewhere; the copy ensures that the summary and the title
    // are taken from the same bytes.
    const Bytes copy = *data;
    const auto summary =
        FillCombinationProperties(state_, state_.combination.PropertiesCombination, copy);
    if (!summary) return false;
    Draw(*summary);
    setWindowTitle(NameText(TitleOf(GetSpan(copy, 1, 16), memory)));
    show();
    // `show` leaves a minimised window minimised, so it is restored separately. `activateWindow`
    // is not called, so redrawing a visible window does not request the keyboard focus.
    if (isMinimized()) showNormal();
    raise();
    return true;
}

}  // namespace qorvane
