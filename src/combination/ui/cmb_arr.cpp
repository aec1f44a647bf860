/*
 * Shows a combination as two sides, source and destination, and turns clicks into engine calls on
 * the shared AppState. The combinations stay in that state: FillSource and FillDestination read
 * Combi_Type_Arr and Combi_Type_New and redraw the labels, so an engine change to them is seen
 * only after one of these has run. Both pass their side to FillEffects, which is why the single
 * effects panel shows the side drawn last. What the window itself keeps is the "Enable Write"
 * ticks, which WriteDestination hands to the engine, and writable_, the row state at the last
 * redraw. BuildControls must run before all of this, since the other methods use the widget
 * pointers unchecked.
 */
#include "combination/ui/cmb_arr.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "combination/combination_arranger.h"
#include "combination/ui/cmb_cmb_sel.h"
#include "core/editor_notify.h"
#include "core/string_false_alarms.h"
#include "core/ui/file_dialog.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/widgets/name_cells.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/widgets/switch_image.h"
#include "core/ui/window_helpers.h"

namespace qorvane {

namespace {

constexpr int LoadArrangementKind = 46;
constexpr int SaveArrangementKind = 47;
// The rename box's tag for the combination's own name. The timbres use their index 0 to 7 as tag,
// so this value must stay outside that range.
constexpr int RenameCombinationTag = 100;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The display look: light text on black, in a fixed face, as the instrument's screen.
QString Display(const char* colour) {
    // setStyleSheet replaces a widget's whole sheet, so a caller that only changes the colour
    // still needs the full string, or the label would lose its black ground and fixed face.
    return QStringLiteral("background: black; color: %1; font-family: monospace; padding: 1px 4px;")
        .arg(QLatin1String(colour));
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #c8c8c8; font-weight: bold;"));
    return label;
}

}  // namespace

// Qt::Window makes this a top-level window even when a parent is given; the parent still deletes
// it.
CmbArr::CmbArr(AppState& state, const Pictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), pictures_(pictures) {
    // The style sheet below selects the window by this object name, so the two must change
    // together.
    setObjectName(QStringLiteral("CmbArr"));
    setWindowTitle(QStringLiteral("Combination Arranger"));
    setStyleSheet(
        QStringLiteral("QWidget#CmbArr { background: #3a3d42; }"
                       "QCheckBox { color: #e0e0e0; }"));
    // Has to come first: SetProgramSelectOpener walks ConArr, ChangeCMB writes to CNbn and CNpr,
    // and FillDestination writes to the destination labels and boxes.
    BuildControls();
    location_ = new Cmb_Cmb_Sel(state_, this);
    // Only a choice signalled with mode 0 moves the destination location; other modes are ignored.
    connect(location_, &Cmb_Cmb_Sel::Chosen, this, [this](int mode, int bank, int number) {
        if (mode == 0) ChangeCMB(bank, number);
    });
    // With no opener yet, this disables the arrows until the owner supplies one.
    SetProgramSelectOpener({});
    ChangeCMB(0, 0);
    FillDestination(true);
}

// Creates the widgets with this window as parent, so Qt deletes them with it. Array members carry
// their index in the object name, such as CMBLab_3, and the map members their key, such as
// ParV_98.
void CmbArr::BuildControls() {
    // The tool bar: File, Write and the reset of the destination.
    mnpFile[0] = new Panel3D(QStringLiteral("File"), this);
    mnpFile[1] = new Panel3D(QStringLiteral(" Write Combination and Programs"), this);
    mnpFile[1]->setToolTip(
        QStringLiteral("Write the destination Combi and associated Programs to the Dirodu"));
    SSCommand1 = new Panel3D(QStringLiteral(" Reset "), this);
    SSCommand1->setToolTip(QStringLiteral("Reset destination Combination"));
    for (int i = 0; i < 2; ++i)
        mnpFile[static_cast<size_t>(i)]->setObjectName(QStringLiteral("mnpFile_%1").arg(i));
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    for (Panel3D* panel : {mnpFile[0], mnpFile[1], SSCommand1}) {
        panel->setMinimumHeight(24);
        panel->setCursor(Qt::PointingHandCursor);
        panel->setStyleSheet(QStringLiteral("background: #d8d8d8; padding: 2px 8px;"));
    }
    connect(mnpFile[0], &Panel3D::Click, this, &CmbArr::PopUpFileMenu);
    connect(mnpFile[1], &Panel3D::Click, this, &CmbArr::WriteDestination);
    connect(SSCommand1, &Panel3D::Click, this, &CmbArr::ResetDestination);

    FileMenu = new QMenu(this);
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileMenu->addAction(QStringLiteral("Save Combination + Programs"), this,
                        [this] { SaveWithDialog(false); });
    FileMenu->addAction(QStringLiteral("Save Destination Combination + Programs"), this,
                        [this] { SaveWithDialog(true); });
    FileMenu->addAction(QStringLiteral("Load Combination + Programs"), this,
                        &CmbArr::LoadWithDialog);
    // The test locations are set in the audition window, opened from the combination library.
    FileMenu->addAction(QStringLiteral("Set Default Program Test Locations "))->setEnabled(false);
    FileMenu->addSeparator();
    // Hides rather than closes, so the controls and both sides are still there at the next ShowMe.
    FileMenu->addAction(QStringLiteral("&Exit"), this, &QWidget::hide);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addWidget(mnpFile[0]);
    tools->addWidget(mnpFile[1]);
    tools->addWidget(SSCommand1);
    tools->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Columns: source label, source category, arrow, destination label, destination category,
    // "Enable Write".
    grid->addWidget(Caption(QStringLiteral("Source"), this), 0, 0);
    grid->addWidget(Caption(QStringLiteral("Destination"), this), 0, 3);
    auto* location = new QHBoxLayout;
    location->setSpacing(2);
    CNbn = new ClickLabel(QString(), this);
    CNbn->setObjectName(QStringLiteral("CNbn"));
    CNpr = new ClickLabel(QString(), this);
    CNpr->setObjectName(QStringLiteral("CNpr"));
    CNpr->setToolTip(QStringLiteral("Change Combination Location"));
    // Bank and number are two labels but one control: a click on either opens the same location
    // dialog.
    for (ClickLabel* label : {CNbn, CNpr}) {
        label->setStyleSheet(Display("#ffff00"));
        label->setCursor(Qt::PointingHandCursor);
        label->SetPressedBorder(true);
        connect(label, &ClickLabel::Click, this, &CmbArr::ChooseLocation);
        location->addWidget(label);
    }
    location->addStretch(1);
    // Spans columns 4 and 5, over the destination category and "Enable Write", so the location
    // does not widen the category column alone.
    grid->addLayout(location, 0, 4, 1, 2);

    CmbPname = new QLabel(this);
    CmbPname->setObjectName(QStringLiteral("CmbPname"));
    CmbPCat = new QLabel(this);
    CmbPCat->setObjectName(QStringLiteral("CmbPCat"));
    CmbPnameN = new ClickLabel(QString(), this);
    CmbPnameN->setObjectName(QStringLiteral("CmbPnameN"));
    CmbPnameN->setToolTip(QStringLiteral("DblClick to rename Combination"));
    connect(CmbPnameN, &ClickLabel::DoubleClick, this,
            [this] { OpenRenameBox(RenameCombinationTag); });
    CmbPCatN = new QLabel(this);
    CmbPCatN->setObjectName(QStringLiteral("CmbPCatN"));
    for (QLabel* label : {CmbPname, CmbPCat}) label->setStyleSheet(Display("#00ff00"));
    // The casts give the braced list a single element type. ClickLabel and QLabel pointers mixed
    // in one list would not compile.
    for (QLabel* label : {static_cast<QLabel*>(CmbPnameN), CmbPCatN})
        label->setStyleSheet(Display("#00ffff"));
    for (QLabel* label : {CmbPname, static_cast<QLabel*>(CmbPnameN)}) {
        label->setMinimumHeight(26);
        QFont font = label->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.15);
        label->setFont(font);
    }
    // Measured only now, after the style and the larger bold font are set, because the width has
    // to suit the final look.
    for (QLabel* label : {CmbPname, CmbPCat, static_cast<QLabel*>(CmbPnameN), CmbPCatN})
        label->setMinimumWidth(ShowNameBox(*label));
    grid->addWidget(CmbPname, 1, 0);
    grid->addWidget(CmbPCat, 1, 1);
    grid->addWidget(CmbPnameN, 1, 3);
    grid->addWidget(CmbPCatN, 1, 4);

    for (int t = 0; t < 8; ++t) {
        const size_t i = static_cast<size_t>(t);
        // Row 0 holds the headings and row 1 the combination names, so timbre 0 lands on row 2 and
        // timbre 7 on row 9.
        const int row = 2 + t;
        CMBLab[i] = new ClickLabel(QString(), this);
        CMBLab[i]->setObjectName(QStringLiteral("CMBLab_%1").arg(t));
        CHProgram[i] = new QLabel(this);
        CHProgram[i]->setObjectName(QStringLiteral("CHProgram_%1").arg(t));
        ConArr[i] = new ClickLabel(QStringLiteral("\u21E8"), this);
        ConArr[i]->setObjectName(QStringLiteral("ConArr_%1").arg(t));
        ConArr[i]->setToolTip(QStringLiteral("Change Location"));
        ConArr[i]->setAlignment(Qt::AlignCenter);
        ConArr[i]->setMinimumWidth(30);
        ConArr[i]->SetPressedBorder(true);
        // The disabled colour is what the arrows show while SetProgramSelectOpener has been given
        // no opener.
        ConArr[i]->setStyleSheet(
            QStringLiteral("QLabel { color: #ffd54f; font-size: 17px; font-weight: bold; }"
                           "QLabel:disabled { color: #777777; }"));
        // t is captured by value: the click comes long after the loop variable is gone.
        connect(ConArr[i], &ClickLabel::Click, this, [this, t] { AimTimbre(t); });
        CMBLabN[i] = new ClickLabel(QString(), this);
        CMBLabN[i]->setObjectName(QStringLiteral("CMBLabN_%1").arg(t));
        CHProgramN[i] = new ClickLabel(QString(), this);
        CHProgramN[i]->setObjectName(QStringLiteral("CHProgramN_%1").arg(t));
        for (ClickLabel* label : {CMBLabN[i], CHProgramN[i]}) {
            label->setToolTip(
                QStringLiteral("DblClick to rename, click to to show where it is used. "));
            label->setCursor(Qt::PointingHandCursor);
            connect(label, &ClickLabel::Click, this, [this, t] { ShowUsers(t); });
        }
        connect(CMBLabN[i], &ClickLabel::DoubleClick, this, [this, t] { OpenRenameBox(t); });
        Check1[i] = new QCheckBox(QStringLiteral("Enable Write"), this);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(t));
        for (QLabel* label :
             {static_cast<QLabel*>(CMBLab[i]), CHProgram[i], static_cast<QLabel*>(CMBLabN[i]),
              static_cast<QLabel*>(CHProgramN[i])})
            label->setMinimumHeight(22);
        // Wide enough for a whole name after its location (" A:000  "), and a whole category
        // after a blank, in the display face.
        for (QLabel* label : {static_cast<QLabel*>(CMBLab[i]), static_cast<QLabel*>(CMBLabN[i])}) {
            label->setStyleSheet(Display("#008000"));
            // The fixed number is a floor: a measured width of 180 gives 210, one of 260 stays
            // 260.
            label->setMinimumWidth(std::max(210, ShowNameBox(*label, 8)));
        }
        for (QLabel* label : {CHProgram[i], static_cast<QLabel*>(CHProgramN[i])}) {
            label->setStyleSheet(Display("#008000"));
            label->setMinimumWidth(std::max(110, ShowNameBox(*label, 1)));
        }
        grid->addWidget(CMBLab[i], row, 0);
        grid->addWidget(CHProgram[i], row, 1);
        grid->addWidget(ConArr[i], row, 2);
        grid->addWidget(CMBLabN[i], row, 3);
        grid->addWidget(CHProgramN[i], row, 4);
        grid->addWidget(Check1[i], row, 5);
    }

    // The effects and arpeggiator of the side filled last.
    auto* effects = new QGridLayout;
    effects->setHorizontalSpacing(6);
    effects->setVerticalSpacing(3);
    // Adds one effect as three neighbouring cells: caption, switch and value. The index is the key
    // in both ParS and ParV, and FillEffects looks the widgets up by it. The lambda captures
    // locals by reference, so it must not be kept beyond this method.
    auto addEffect = [&](int index, const QString& caption, int pictureSet, int row, int column) {
        effects->addWidget(Caption(caption, this), row, column);
        auto* sw = new SwitchImage(pictures_, pictureSet, this);
        sw->setObjectName(QStringLiteral("ParS_%1").arg(index));
        ParS[index] = sw;
        effects->addWidget(sw, row, column + 1);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("ParV_%1").arg(index));
        value->setStyleSheet(Display("#ffb74d"));
        value->setMinimumWidth(170);
        ParV[index] = value;
        effects->addWidget(value, row, column + 2);
    };
    addEffect(0, QStringLiteral("IFX 1"), PicturesInsertSwitch, 0, 0);
    // The two master effects need the adjacent keys 5 and 6, because FillEffects reaches them as 5
    // + i.
    addEffect(5, QStringLiteral("MFX 1"), PicturesMasterSwitch, 1, 0);
    addEffect(6, QStringLiteral("MFX 2"), PicturesMasterSwitch, 2, 0);
    effects->addWidget(Caption(QStringLiteral("ARP"), this), 0, 3);
    ArpS[0] = new SwitchImage(pictures_, PicturesWindowSwitch, this);
    ArpS[0]->setObjectName(QStringLiteral("ArpS_0"));
    effects->addWidget(ArpS[0], 0, 4);
    bpm = new QLabel(this);
    bpm->setObjectName(QStringLiteral("bpm"));
    bpm->setToolTip(QStringLiteral("Tempo"));
    bpm->setStyleSheet(Display("#ffb74d"));
    effects->addWidget(bpm, 0, 5);
    // Pass 0 builds A on row 1 with ArpS[1] and ParV[98]; pass 1 builds B on row 2 with ArpS[2]
    // and ParV[108]. ArpS[0], above them, is the common switch.
    for (int ab = 0; ab < 2; ++ab) {
        const int index = ab == 0 ? 98 : 108;
        effects->addWidget(Caption(ab == 0 ? QStringLiteral("A") : QStringLiteral("B"), this),
                           1 + ab, 3);
        ArpS[static_cast<size_t>(1 + ab)] = new SwitchImage(pictures_, PicturesLegato, this);
        ArpS[static_cast<size_t>(1 + ab)]->setObjectName(QStringLiteral("ArpS_%1").arg(1 + ab));
        effects->addWidget(ArpS[static_cast<size_t>(1 + ab)], 1 + ab, 4);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("ParV_%1").arg(index));
        value->setStyleSheet(Display("#ffb74d"));
        value->setMinimumWidth(170);
        ParV[index] = value;
        effects->addWidget(value, 1 + ab, 5);
    }
    // Column 6 holds no widget. It takes up the spare width, so the effects stay together at the
    // left.
    effects->setColumnStretch(6, 1);

    // Where a destination program is used.
    SSComb = new Panel3D(QStringLiteral("Used in Combinations:"), this);
    SSComb->setObjectName(QStringLiteral("SSComb"));
    SSComb->setStyleSheet(QStringLiteral("background: #d8d8d8; padding: 2px 6px;"));
    SSComb->setMinimumHeight(40);
    InCmb = new QLabel(this);
    InCmb->setObjectName(QStringLiteral("InCmb"));
    InCmb->setAlignment(Qt::AlignCenter);
    InCmb->setMinimumWidth(48);  // four digits in the display face
    InCmb->setStyleSheet(Display("#ffffff"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(250);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    List1->setFont(mono);
    auto* usersHead = new QHBoxLayout;
    usersHead->addWidget(SSComb, 1);
    usersHead->addWidget(InCmb);
    auto* users = new QVBoxLayout;
    users->addLayout(usersHead);
    users->addWidget(List1, 1);

    // The rename box is left out of every layout on purpose: OpenRenameBox places it over a label,
    // and a layout would move it back.
    ReText = new QLineEdit(this);
    ReText->setObjectName(QStringLiteral("ReText"));
    ReText->setToolTip(QStringLiteral("Press ENTER to finish"));
    // The limit also cuts text set from code, so a longer name would already be shortened when the
    // box opens.
    ReText->setMaxLength(16);
    ReText->hide();
    // editingFinished comes on Enter and also when the box loses focus, so clicking into another
    // field commits the name too.
    connect(ReText, &QLineEdit::editingFinished, this, &CmbArr::FinishRename);
    KeepRenameKeys(ReText);

    auto* left = new QVBoxLayout;
    left->addLayout(tools);
    left->addSpacing(4);
    left->addLayout(grid);
    left->addSpacing(8);
    left->addLayout(effects);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(12);
    layout->addLayout(left);
    // Only the users column has a stretch factor, so extra window width goes to the list and not
    // to the timbre grid.
    layout->addLayout(users, 1);
}

void CmbArr::SetProgramSelectOpener(std::function<void(int, QWidget*)> opener) {
    openProgramSelect_ = std::move(opener);
    // Tests the member and not the parameter, whose content is unspecified after the move.
    for (ClickLabel* arrow : ConArr) arrow->setEnabled(bool(openProgramSelect_));
}

// A bundle that ShowArrangerSource turns down leaves the source labels as they were, but the
// window is still shown. The destination's timbre rows and names are not redrawn here; only its
// location labels change.
void CmbArr::ShowMe(const Bytes& bundle) {
    if (ShowArrangerSource(state_, bundle)) FillSource();
    ChangeCMB(0, state_.combination.arranger.Combi_Type_New.CombiPr);
    show();
    // show() does nothing for a window that is already visible, so raising and activating are
    // needed to bring it forward from behind others.
    raise();
    activateWindow();
}

// Has no check for an empty source; both callers run it only after ShowArrangerSource has returned
// true.
void CmbArr::FillSource() {
    const Dirodu_Combi_Class& source = state_.combination.arranger.Combi_Type_Arr;
    for (int t = 0; t < 8; ++t) {
        const size_t i = static_cast<size_t>(t);
        const ArrangerTimbreTexts row = ArrangerTimbreRow(source, t);
        CMBLab[i]->setText(NameText(row.label));
        CHProgram[i]->setText(NameText(row.category));
        // Active timbres are drawn bright and inactive ones dark, and the same rule holds on the
        // destination side in its own colours.
        CMBLab[i]->setStyleSheet(Display(row.active ? "#00ff00" : "#008000"));
        CHProgram[i]->setStyleSheet(Display(row.active ? "#00c000" : "#008000"));
    }
    CmbPname->setText(NameText(source.Name));
    CmbPCat->setText(NameText(source.Category()));
    FillEffects(source);
}

// Redraws the whole destination and reconciles the tick boxes. Pass true when the destination is
// new, so the ticks start afresh, and false after an edit, so the user's ticks survive on rows
// that stay writable.
void CmbArr::FillDestination(bool resetBoxes) {
    const Dirodu_Combi_Class& destination = state_.combination.arranger.Combi_Type_New;
    // Empty CData means there is no destination yet: the names are blanked and every box ends up
    // unticked and disabled.
    const bool filled = !destination.CData.empty();
    const std::array<bool, 8> initial = InitialEnableWrite(state_);
    for (int t = 0; t < 8; ++t) {
        const size_t i = static_cast<size_t>(t);
        const ArrangerTimbreTexts row = ArrangerTimbreRow(destination, t);
        CMBLabN[i]->setText(NameText(row.label));
        CHProgramN[i]->setText(NameText(row.category));
        const QString look = Display(row.active ? "#00ffff" : "#008080");
        CMBLabN[i]->setStyleSheet(look);
        CHProgramN[i]->setStyleSheet(look);
        // A timbre on the GM bank or a variation bank is never written; one that has just been
        // aimed at a writable location starts as a freshly filled one would.
        const bool writable = filled && TimbreProgramWritable(state_, destination, t);
        // With resetBoxes false, a row that was writable and still is keeps its tick, while a row
        // going from not writable to writable takes initial[i]. The comparison needs the old
        // writable_[i], so that is updated last.
        if (resetBoxes || (writable && !writable_[i])) Check1[i]->setChecked(initial[i]);
        // Comes after the reset above so that it wins even where the initial value is ticked.
        if (!writable) Check1[i]->setChecked(false);
        Check1[i]->setEnabled(writable);
        writable_[i] = writable;
    }
    CmbPnameN->setText(NameText(filled ? destination.Name : std::string()));
    CmbPCatN->setText(NameText(filled ? destination.Category() : std::string()));
    // An empty destination leaves the effects panel showing whatever was drawn before.
    if (filled) FillEffects(destination);
}

// The panel has one set of widgets for both sides. ParV and ParS are maps, and operator[] on a key
// that BuildControls did not add would insert a null pointer and then use it, so the keys in both
// places must match.
void CmbArr::FillEffects(const Dirodu_Combi_Class& combi) {
    QORVANE_STRING_FALSE_ALARMS_OFF
    ParV[0]->setText(Text(" " + combi.InsertFX(0)));
    QORVANE_STRING_FALSE_ALARMS_ON
    ParS[0]->SetState(combi.InsertFXOn(0));
    for (int i = 0; i < 2; ++i) {
        QORVANE_STRING_FALSE_ALARMS_OFF
        ParV[5 + i]->setText(Text(" " + combi.MultiFX(i)));
        QORVANE_STRING_FALSE_ALARMS_ON
        ParS[5 + i]->SetState(combi.MultiFXOn(i));
    }
    QORVANE_STRING_FALSE_ALARMS_OFF
    ParV[98]->setText(Text(" " + combi.Arpeggio(0)));
    ParV[108]->setText(Text(" " + combi.Arpeggio(1)));
    QORVANE_STRING_FALSE_ALARMS_ON
    ArpS[0]->SetState(combi.ArpeggioABOn());
    ArpS[1]->SetState(combi.ArpeggioOn(0));
    ArpS[2]->SetState(combi.ArpeggioOn(1));
    bpm->setText(Text(combi.ArpBpm()));
}

void CmbArr::SetNewProgramDes(int t, int bank, int number) {
    // The namespace is required: the member of the same name hides the engine function. Redrawing
    // with false keeps the ticks on the other rows.
    if (qorvane::SetNewProgramDes(state_, t, bank, number)) FillDestination(false);
}

Bytes CmbArr::Load_Arr_Files(const std::string& path) {
    // A refused file comes back as an empty optional and is turned into empty Bytes, which
    // LoadArrangement takes as failure.
    return qorvane::Load_Arr_Files(state_, path).value_or(Bytes());
}

// Tells the engine first, then shows the location. Only the two location labels change, because
// moving the target does not alter the combination being arranged.
void CmbArr::ChangeCMB(int bank, int number) {
    qorvane::ChangeCMB(state_, bank, number);
    CNbn->setText(Text(CombinationLocationBank(state_, bank)));
    // Pads to three digits, so 7 is shown as 007.
    CNpr->setText(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
}

void CmbArr::ResetDestination() {
    // The ticks are reset as well, since choices made for the old destination do not apply to the
    // fresh copy.
    if (qorvane::ResetDestination(state_)) FillDestination(true);
}

void CmbArr::WriteDestination() {
    std::array<bool, 8> ticked{};
    // A box counts only if it is also enabled, so a row that is not writable is never passed on as
    // ticked.
    for (size_t t = 0; t < 8; ++t) ticked[t] = Check1[t]->isChecked() && Check1[t]->isEnabled();
    WriteArrangement(state_, ticked);
}

void CmbArr::ShowUsers(int t) {
    if (state_.combination.arranger.Combi_Type_New.CData.empty()) return;
    // Hidden while it is refilled, so the list is not repainted for each row added.
    List1->hide();
    List1->clear();
    // Carriage returns are dropped so the caption gets plain line feeds.
    SSComb->SetCaption(Text(DestinationUsersHeader(state_, t))
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const std::vector<std::string> rows = DestinationUsers(state_, t);
    for (const std::string& row : rows) List1->addItem(NameText(row));
    InCmb->setText(QString::number(rows.size()));
    List1->show();
}

// Tag 3, for example, puts the box over CMBLabN[3] with the program name of timbre 3. Tags other
// than 0 to 7 and RenameCombinationTag would index outside the array.
void CmbArr::OpenRenameBox(int tag) {
    const Dirodu_Combi_Class& destination = state_.combination.arranger.Combi_Type_New;
    if (destination.CData.empty()) return;
    QWidget* over = tag == RenameCombinationTag ? static_cast<QWidget*>(CmbPnameN)
                                                : CMBLabN[static_cast<size_t>(tag)];
    // The tag travels as a property on the box, and FinishRename reads it back to know what is
    // being renamed.
    ReText->setProperty("tag", tag);
    // The label's geometry can be used unchanged because both widgets are children of this window
    // and share its coordinates.
    ReText->setGeometry(over->geometry());
    ReText->setText(
        NameText(tag == RenameCombinationTag ? destination.Name : destination.ProgramName(tag)));
    ReText->show();
    ReText->raise();
    ReText->setFocus();
    ReText->selectAll();
}

void CmbArr::FinishRename() {
    // Hiding the box below takes its focus away, which can emit editingFinished a second time. By
    // then the box is no longer visible, so the repeat ends here and the name is applied once.
    if (!ReText->isVisible()) return;
    const int tag = ReText->property("tag").toInt();
    const std::string text = ReText->text().toStdString();
    ReText->hide();
    if (tag == RenameCombinationTag) {
        // If the engine refuses the name nothing needs undoing, as the label was never changed and
        // still shows the old one.
        if (RenameDestinationCombination(state_, text)) FillDestination(false);
    } else if (RenameDestinationProgram(state_, tag, text)) {
        FillDestination(false);
    }
}

bool CmbArr::SaveArrangement(bool destination, const std::string& path) {
    return SaveArrangementFile(state_, path, destination);
}

// An empty bundle never reaches ShowArrangerSource, and on either failure the source labels stay
// as they are. The destination is not touched by a load.
bool CmbArr::LoadArrangement(const std::string& path) {
    const Bytes bundle = Load_Arr_Files(path);
    if (bundle.empty() || !ShowArrangerSource(state_, bundle)) return false;
    FillSource();
    return true;
}

void CmbArr::SaveWithDialog(bool destination) {
    const CombinationArrangerState& arranger = state_.combination.arranger;
    // Checks the side that is to be saved, so an empty one ends here without a dialog.
    if ((destination ? arranger.Combi_Type_New : arranger.Combi_Type_Arr).CData.empty()) return;
    // Goes into the dialog as the proposal and comes out as the chosen path, hence not const.
    std::string name = ProposedArrangementFileName(state_, destination);
    if (ShowFileDialog(state_, this, SaveArrangementKind, name, "save"))
        SaveArrangement(destination, name);
}

void CmbArr::LoadWithDialog() {
    std::string name;
    if (ShowFileDialog(state_, this, LoadArrangementKind, name, "open")) LoadArrangement(name);
}

void CmbArr::PopUpFileMenu() {
    // popup() wants screen coordinates. The point at x 0 and y equal to the panel's height is its
    // lower left corner, so the menu drops down below it.
    FileMenu->popup(mnpFile[0]->mapToGlobal(QPoint(0, mnpFile[0]->height())));
}

// The choice is not returned here; it arrives through the Chosen signal connected in the
// constructor, which calls ChangeCMB.
void CmbArr::ChooseLocation() {
    const Dirodu_Combi_Class& destination = state_.combination.arranger.Combi_Type_New;
    location_->ShowMe(0, 0, destination.CombiPr);
}

void CmbArr::AimTimbre(int t) {
    // The arrows are disabled without an opener, but the check stays needed because calling an
    // empty std::function throws.
    if (state_.combination.arranger.Combi_Type_New.CData.empty() || !openProgramSelect_) return;
    // Program Select's arranger modes count from 1, so timbre 0 opens mode 1 and timbre 7 opens
    // mode 8.
    openProgramSelect_(t + 1, this);
}

// The base class is not called, so these cases decide alone what a key does. Key_Return is the
// main key and Key_Enter the one on the keypad, so both are listed.
void CmbArr::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hide();
            return;
        default:
            // Other keys have gone to the keyboard note player; they are swallowed here.
            event->accept();
    }
}

}  // namespace qorvane
