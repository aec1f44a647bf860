/*
 * Shows a summary of one program, either the current record or a stored one, in a fixed grid of
 * labels and switch pictures. ShowProgramProperties picks and copies the record, then
 * FillProgramProperties parses it into the shared state_.program.ProgramSummary and writes the
 * controls by name and index. A click on the bar below the grid runs ListCombinations, which
 * searches with the bank, number and caller kind left in ProP_Bn, ProP_Pn and ProP_TYPE. Those
 * three must therefore be set before the bar can be used.
 */
#include "program/ui/prop_prg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "combination/combination_program_users.h"
#include "core/editor_notify.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "program/program_summary.h"

namespace qorvane {

namespace {

// Qt style sheets write the :: of a namespace as --, so qorvane--PROP_PRG matches the class
// qorvane::PROP_PRG. Renaming the class or the namespace drops the rule without an error.
constexpr const char* kStyle = R"(
qorvane--PROP_PRG { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9edf1,
                    stop:1 #d9dfe5); }
QFrame[role="group"] { background: #f4f6f8; border: 1px solid #b9c2cc; border-radius: 6px; }
QLabel { color: #27303a; background: transparent; }
QLabel[role="caption"] { color: #4a5563; }
QLabel[role="value"] { background: #ffffff; border: 1px solid #aab5c0; border-radius: 3px;
                       padding: 1px 5px; color: #10161d; }
QLabel#PrgPNo { font-size: 15pt; font-weight: bold; color: #1d4f7a; }
QLabel#PrgPname { font-size: 15pt; font-weight: bold; color: #10161d; }
QLabel#PrgPCat { color: #4a5563; font-style: italic; }
qorvane--Panel3D { background: #e9edf1; color: #1f2933; padding: 3px 10px; }
QListWidget { background: #ffffff; font-family: monospace; }
)";

}  // namespace

PROP_PRG::PROP_PRG(AppState& state, const Pictures& pictures, QWidget* parent)
    : PropertiesWindow(state, pictures, parent) {
    setObjectName(QStringLiteral("PROP_PRG"));
    setStyleSheet(QString::fromLatin1(kStyle));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);

    auto* head = new QFrame(this);
    head->setProperty("role", "group");
    auto* h = new QGridLayout(head);
    h->setContentsMargins(10, 6, 10, 6);
    QLabel* location = AddValue("PrgPNo", -1, 70);
    QLabel* name = AddValue("PrgPname", -1, 180);
    QLabel* category = AddValue("PrgPCat", -1, 120);
    // An empty role keeps the boxed [role="value"] rule from matching, which leaves the head texts
    // to the rules written for their names.
    for (QLabel* l : {location, name, category}) l->setProperty("role", QString());
    h->addWidget(location, 0, 0);
    h->addWidget(name, 0, 1);
    h->addWidget(category, 1, 1);
    h->setColumnStretch(1, 1);
    root->addWidget(head);

    QGridLayout* g = nullptr;
    QFrame* body = AddGroup(g);
    // Registers the caption as well, so that Label can find it later; the voice captions need this
    // because they are hidden together with their values.
    auto caption = [&](const QString& text, const std::string& control, int index) {
        QLabel* label = Caption(text, body);
        Register(control, index, label);
        return label;
    };
    // The last widget of each line advances row, so anything added to a line has to go before the
    // call with row++. The ParV indexes are not in screen order: 0 to 4 are the inserts, 5 and 6
    // the multi effects, 10 the mode and 98 the arpeggio.
    int row = 0;
    g->addWidget(caption(QStringLiteral("Mode"), "ParL", 2), row, 0);
    g->addWidget(AddValue("ParV", 10, 90), row++, 2, 1, 2);

    g->addWidget(caption(QStringLiteral("Multi FX"), "ParL", 0), row, 0);
    for (int m = 5; m <= 6; ++m) {
        g->addWidget(AddSwitch("ParS", m), row, 1);
        g->addWidget(AddValue("ParV", m, 200), row++, 2, 1, 2);
    }
    g->addWidget(caption(QStringLiteral("Inserts"), "ParL", 1), row, 0);
    for (int i = 0; i < 5; ++i) {
        g->addWidget(AddSwitch("ParS", i), row, 1);
        g->addWidget(AddValue("ParV", i, 200), row++, 2, 1, 2);
        // Only the five-insert-effect models have inserts 2 to 5.
        const bool shown = i == 0 || state_.model.ModelCode != 99;
        // With model code 99 only index 0 stays visible. FillProgramProperties repeats this model
        // test to decide how many inserts it fills, so the two have to change together.
        Label("ParS", i)->setVisible(shown);
        Label("ParV", i)->setVisible(shown);
    }
    g->addWidget(caption(QStringLiteral("Arpeggio"), "ParL", 38), row, 0);
    g->addWidget(AddSwitch("ArpS", 0), row, 1);
    g->addWidget(AddValue("ParV", 98, 160), row, 2);
    g->addWidget(AddValue("bpm", -1, 70), row++, 3);

    const char* voiceCaptions[2][2] = {{"OSC 1  H", "OSC 1  L"}, {"OSC 2  H", "OSC 2  L"}};
    for (int o = 0; o < 2; ++o) {
        for (int k = 0; k < 2; ++k) {
            // The caption's key is the value's name plus "Cap": o = 1 and k = 1 give the value
            // "VoiceL" 1 with the caption "VoiceLCap" 1, reading "OSC 2  L". FillProgramProperties
            // builds the same key to hide both.
            const std::string control = k == 0 ? "VoiceH" : "VoiceL";
            g->addWidget(caption(QString::fromLatin1(voiceCaptions[o][k]), control + "Cap", o), row,
                         0, 1, 2);
            g->addWidget(AddValue(control, o, 200), row++, 2, 1, 2);
        }
    }
    g->setColumnStretch(2, 1);
    root->addWidget(body);

    auto* users = new QHBoxLayout;
    ssComb_ = new Panel3D(QString(), this);
    ssComb_->setObjectName(QStringLiteral("SSComb"));
    ssComb_->setCursor(Qt::PointingHandCursor);
    connect(ssComb_, &Panel3D::Click, this, &PROP_PRG::ListCombinations);
    users->addWidget(ssComb_, 1);
    inCmb_ = new QLabel(this);
    inCmb_->setObjectName(QStringLiteral("InCmb"));
    inCmb_->setMinimumWidth(40);
    inCmb_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Register("InCmb", -1, inCmb_);
    users->addWidget(inCmb_);
    root->addLayout(users);

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setVisible(false);
    list1_->setMinimumHeight(120);
    root->addWidget(list1_, 1);
    setMinimumWidth(420);
}

// Writes the controls but does not show the window. The summary lives in the shared state, so each
// call overwrites the one before.
void PROP_PRG::FillProgramProperties(const std::string& record, int bank, int number) {
    Dirodu_Prog_Class& p = state_.program.ProgramSummary;
    p.Initialize(state_, record, bank, number);
    auto text = [&](const std::string& name, int index, const std::string& value) {
        SetText(name, index, value);
    };
    text("PrgPNo", -1, p.ProgramNum());
    ssComb_->SetCaption(QString::fromStdString(p.ProgramNum() + " - used in Combinations"));
    text("PrgPname", -1, p.Name);
    text("PrgPCat", -1, p.Category());
    // The summary's own bank and number replace those that ShowProgramProperties has just stored,
    // and ListCombinations searches with these.
    ProP_Bn = p.BankNo;
    ProP_Pn = p.ProgNo;
    for (int m = 0; m < 2; ++m) {
        // Effects 0 and 1 of the summary go to controls 5 and 6, the numbers the constructor gave
        // them.
        text("ParV", 5 + m, p.MultiFX(m) + " ");
        ShowSwitch("ParS", 5 + m, PicturesMasterSwitch, p.MultiFXOn(m));
    }
    const int inserts = state_.model.ModelCode != 99 ? 5 : 1;
    for (int i = 0; i < inserts; ++i) {
        text("ParV", i, p.InsertFX(i) + " ");
        ShowSwitch("ParS", i, PicturesInsertSwitch, p.InsertFXOn(i));
    }
    text("ParV", 98, p.Arpeggio() + " ");
    ShowSwitch("ArpS", 0, PicturesWindowSwitch, p.ArpeggioOn());
    text("bpm", -1, p.ArpBpm());
    text("ParV", 10, p.OScMODE + " ");
    for (int o = 0; o < 2; ++o) {
        text("VoiceH", o, p.qVoiceH(o) + " ");
        text("VoiceL", o, p.qVoiceL(o) + " ");
    }

    // The multisample texts that the oscillator mode uses: SINGLE both of oscillator 1, DOUBLE
    // all four, DRUM the drum kit alone.
    auto show = [&](const char* control, int o, bool on) {
        Label(control, o)->setVisible(on);
        Label(std::string(control) + "Cap", o)->setVisible(on);
    };
    switch (p.OscillatorMode()) {
        case OscModeSingle:
            show("VoiceH", 0, true);
            show("VoiceL", 0, true);
            show("VoiceH", 1, false);
            show("VoiceL", 1, false);
            break;
        case OscModeDouble:
            for (int o = 0; o < 2; ++o) {
                show("VoiceH", o, true);
                show("VoiceL", o, true);
            }
            break;
        case OscModeDrum:
            show("VoiceH", 0, true);
            show("VoiceL", 0, false);
            show("VoiceH", 1, false);
            show("VoiceL", 1, false);
            break;
        // Any other mode leaves the lines as visible or hidden as the previous fill left them.
        default:
            break;
    }
    // A new summary has no list of combinations yet.
    list1_->setVisible(false);
    inCmb_->clear();
}

// Bank -1 takes the current record and ignores number for the lookup; otherwise both must lie
// within the store's slots. An index out of range or a record shorter than 111 bytes returns
// before anything is touched, so the window stays as it was and is not brought up.
void PROP_PRG::ShowProgramProperties(SynthMemory& memory, int bank, int number, int callerKind) {
    const Bytes* record = nullptr;
    if (bank == -1) {
        record = &memory.CurrentProgramRecord;
    } else if (bank >= 0 && bank < SynthMemory::BankSlots && number >= 0 &&
               number < SynthMemory::ProgramSlots) {
        record = &memory.ProgramStore[static_cast<size_t>(bank)][static_cast<size_t>(number)];
    }
    if (!record || record->size() < 111) return;
    // Filling and title both read this copy, so a change to the memory's record in the meantime
    // cannot mix two programs.
    const Bytes copy = *record;
    ProP_Bn = bank;
    ProP_Pn = number;
    FillProgramProperties(copy, bank, number);
    const std::string caption = TitleOf(GetSpan(copy, 1, 16), memory);
    setWindowTitle(NameText(caption));
    // The list and the count belong to the program shown before, so they are emptied until the bar
    // is clicked again.
    list1_->clear();
    list1_->setVisible(false);
    inCmb_->clear();
    ProP_TYPE = callerKind;
    // Bank -1 names no stored slot to look for in the combinations, so the bar that starts the
    // search is hidden.
    ssComb_->setVisible(bank != -1);
    show();
    // show alone leaves a minimized window minimized.
    if (isMinimized()) showNormal();
    raise();
}

// Hides and empties the list first, so a search that finds no memory to work on leaves no old
// lines behind.
void PROP_PRG::ListCombinations() {
    list1_->setVisible(false);
    list1_->clear();
    SynthMemory* memory = &state_.EditorMemory;
    // Caller kind 1 searches the current bank manager document; the other kinds search the
    // editor's memory. The hook may be unset or return null, and then the search ends here.
    if (ProP_TYPE == 1)
        memory = state_.hooks.CurrentBankManagerDocument
                     ? state_.hooks.CurrentBankManagerDocument(state_)
                     : nullptr;
    if (!memory) return;
    const auto entries = FindCombinationsUsingProgram(state_, *memory, ProP_Bn, ProP_Pn);
    for (const std::string& line : CombinationUserLines(state_, entries))
        list1_->addItem(NameText(line));
    // Counts the entries found, not the text lines made from them. With no match the label reads 0
    // and the list appears empty, which tells a finished search from one not yet run.
    inCmb_->setText(QString::number(entries.size()));
    list1_->setVisible(true);
}

}  // namespace qorvane
