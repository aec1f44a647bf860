/*
 * Gathers in one value what sets the Program bank window and the Combination bank window apart:
 * modes, colours, captions, hooks, help topics, and file and job numbers. BankModeLookOf reduces
 * the kind to one boolean and picks from pairs of values by it, so the two variants stand side by
 * side. Some colours go into fields of their own, the others into a list of names and values that
 * StyleSheet puts into the common template. The application state is neither read nor changed.
 */
#include "core/ui/bank_mode_look.h"

#include <utility>

#include "core/core_state.h"
#include "core/ui/widgets/bank_grid.h"

namespace qorvane {

namespace {

// The look of a mode window: its kind's colour (the dark blue of the Program modes, the deep
// purple of the Combination modes), light grids with a quiet fixed column, and tool bar panels
// that read as buttons. The {names} are the kind's colours.
constexpr const char* StyleTemplate = R"(
qorvane--BankModeWindow, #BanksArea { background: {window}; }
#SSTool { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {toolTop}, stop:1 {toolBottom});
          border-bottom: 1px solid {toolBorder}; }
#SSTool qorvane--Panel3D { background: {panel}; color: {panelText}; border: 1px solid {panelBorder};
                           border-radius: 4px; padding: 2px 8px; }
#SSTool qorvane--Panel3D:hover { background: {hover}; }
#SSTool qorvane--Panel3D:disabled, #SSTool QToolButton:disabled { color: {disabled}; }
#{nameBox} { background: {nameBack}; color: #ffffff; font-family: monospace; font-weight: bold;
           border: 1px solid {nameBorder}; border-radius: 4px; padding: 2px 8px; }
#Cat { color: #ffd479; }
#CurSndN { color: {location}; font: bold 10pt "Arial"; padding: 0 4px; }
#ReText { background: #ffffff; color: #000000; font-family: monospace; font-weight: bold;
          border: 2px solid {reTextBorder}; border-radius: 4px; padding: 1px 6px; }
#SSTool QToolButton { background: transparent; color: {toolText}; border: 1px solid transparent;
                      border-radius: 4px; padding: 2px 6px; }
#SSTool QToolButton:hover { background: {hover}; border-color: {nameBorder}; }
{pressedRule}
qorvane--BankGrid, #CatGrid { background: {gridBack}; color: {gridText};
    alternate-background-color: {gridAlternate}; border: 1px solid {gridBorder};
    selection-background-color: {gridSelection}; selection-color: #ffffff; font-size: 9pt; }
#BankButton { background: {bankButton}; color: {panelText}; font-weight: bold;
              border: 1px solid {bankButtonBorder};
              border-top-left-radius: 5px; border-top-right-radius: 5px; padding: 1px 4px; }
#BankButton:hover { background: {menuSelected}; }
#BNList, #DBNList { background: #5a0f16; color: #a6d8ff; border: 1px solid #8a2a33;
                    font-weight: bold; }
#EditorArea { background: {window}; }
QMenuBar { background: {menuBar}; color: {menuText}; border-bottom: 1px solid {menuBorder}; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: {menuSelected}; border-radius: 3px; }
QScrollBar:vertical { background: {scrollBack}; width: 10px; margin: 0; border: none; }
QScrollBar::handle:vertical { background: {scrollHandle}; border-radius: 4px; min-height: 24px;
                              margin: 1px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)";

// Replaces every occurrence of each listed {name} in the template by its value. The braces of the
// style rules stay, because a blank follows them and not a listed name: with window as #000040,
// "#EditorArea { background: {window}; }" becomes "#EditorArea { background: #000040; }". A
// placeholder without an entry in the list stays in the text and spoils its rule, so a new name is
// needed in both places. The double hyphen in the type selectors is how Qt style sheets write the
// :: of a namespace.
QString StyleSheet(const std::vector<std::pair<const char*, QString>>& values) {
    QString style = QString::fromLatin1(StyleTemplate);
    // Each pass also covers the text put in by earlier ones, so a value must not contain the
    // {name} of a later entry.
    for (const auto& [name, value] : values)
        style.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    return style;
}

}  // namespace

BankModeLook BankModeLookOf(BankItemKind kind, const BankModeOperations& ops) {
    // Any kind other than Program gets the Combination window's values.
    const bool program = kind == BankItemKind::Program;
    // Each line names the Program window's value, then the Combination window's.
    auto pick = [program](auto forProgram, auto forCombination) {
        // Taking the parameters by value turns string literals into const char pointers, so
        // captions of different lengths still have one common type. Both arguments are evaluated
        // whichever is returned, so they should stay plain values without side effects.
        return program ? forProgram : forCombination;
    };
    auto colour = [&pick](const char* forProgram, const char* forCombination) {
        return QString::fromLatin1(pick(forProgram, forCombination));
    };

    BankModeLook look;
    look.kind = kind;
    look.ops = ops;
    look.playMode = pick(ModeProgramPlay, ModeCombinationPlay);
    look.editMode = pick(ModeProgramEdit, ModeCombinationEdit);
    look.routerId = pick(3, 2);
    look.view = pick(EditorView::ProgramWindow, EditorView::CombinationWindow);
    look.cellMimeType = pick(BankGrid::ProgramCellMimeType, BankGrid::CombinationCellMimeType);

    look.labelBackground = QColor(colour("#dde3f1", "#e6def2"));
    look.labelForeground = QColor(colour("#4a5678", "#5a4880"));
    look.toolText = QColor(colour("#dfe6ff", "#ece4ff"));
    // Doubles as the selector of the name box rule, #CurSndT or #CurMltT, so the box is styled
    // only when it carries this object name. This field and toolText must be set before the style
    // sheet is built, because the list below reads both.
    look.nameBoxName = pick("CurSndT", "CurMltT");
    // Held in a variable because the list needs it twice: as its own entry and inside the
    // Combination window's pressed rule.
    const QString nameBorder = colour("#4a60b0", "#7050b8");
    const QString hover = colour("#2d4391", "#51308f");
    // One name can colour several parts, so a change may reach further than its name tells:
    // menuSelected fills the selected menu bar entry and also the bank button under the mouse, and
    // panelText serves the tool bar panels and the bank buttons. The entry toolText is read back
    // from the colour field as #rrggbb, which keeps the field and the sheet equal. For the Program
    // window pressedRule is empty, and its placeholder simply disappears.
    look.styleSheet = StyleSheet({
        {"window", colour("#000040", "#1e0a36")},
        {"toolTop", colour("#1c2b63", "#3b1f6b")},
        {"toolBottom", colour("#111d4a", "#27124d")},
        {"toolBorder", colour("#2c3f86", "#573192")},
        {"panel", colour("#24377a", "#43267a")},
        {"panelText", colour("#eef2ff", "#f3eeff")},
        {"panelBorder", colour("#3d53a3", "#6a45a8")},
        {"hover", hover},
        {"disabled", colour("#6f7fb4", "#8a76b6")},
        {"nameBox", QString::fromLatin1(look.nameBoxName)},
        {"nameBack", colour("#070e2e", "#140628")},
        {"nameBorder", nameBorder},
        {"location", colour("#c79bff", "#d9b8ff")},
        {"reTextBorder", colour("#5b8cff", "#9b6bff")},
        {"toolText", look.toolText.name()},
        // Only the Combination window's tool buttons darken while pressed.
        {"pressedRule",
         program ? QString()
                 : QStringLiteral("#SSTool QToolButton:pressed { background: #2a1450; "
                                  "border-color: %1; }")
                       .arg(nameBorder)},
        {"gridBack", colour("#f4f6fb", "#f6f3fb")},
        {"gridText", colour("#101828", "#1b1030")},
        {"gridAlternate", colour("#e8ecf6", "#ebe5f5")},
        {"gridBorder", colour("#1f2f6e", "#3a1f6a")},
        {"gridSelection", colour("#2f62e0", "#7040d0")},
        {"bankButton", colour("#1e2f6d", "#3a1f6a")},
        {"bankButtonBorder", colour("#31469a", "#573192")},
        {"menuBar", colour("#0d1740", "#1a0930")},
        {"menuText", colour("#e6ebff", "#efe8ff")},
        {"menuBorder", colour("#24347a", "#3b1f6b")},
        {"menuSelected", colour("#2a3f8a", "#4a2a85")},
        {"scrollBack", colour("#e1e6f2", "#e6e0f0")},
        {"scrollHandle", colour("#9aa8cc", "#a898c8")},
    });

    look.bankListTip = pick("Show Program Banks", "Show Combi Banks");
    look.midiTip = pick("Midi", "Midi Menu");
    look.editCaption = pick("Edit", "EDIT");
    look.editTip = pick("Edit Current Program", "Edit Current Combi");
    look.libraryTip = pick("Program Banks Library", "Combi Banks Library");
    look.phantomTip = pick("Phantom Program Banks", "Phantom Combi Banks");
    // Pointers to members of Hooks name a hook without reading it, so the look can be made before
    // the hook is filled; using one takes the Hooks object of a state.
    look.showLibrary = pick(&Hooks::ShowProgramLibrary, &Hooks::ShowCombinationLibrary);
    look.showPhantomBanks =
        pick(&Hooks::ShowProgramPhantomBanks, &Hooks::ShowCombinationPhantomBanks);
    // Help contexts as HelpTopicPage knows them: 20 and 29 lead to the play sections, 26 and 32 to
    // the edit sections. A Combination window in edit mode thus has 32, which gives
    // combination.html#edit.
    look.playHelpTopic = pick(20, 29);
    look.editHelpTopic = pick(26, 32);

    look.item = pick("Program", "Combination");
    // The ampersand at the end makes the first character appended to the text its keyboard
    // mnemonic: with "A" added, "Program Bank &A" answers to A.
    look.bankEntry = pick("Program Bank &", "Combi Bank &");
    // The mnemonic is the letter O in both captions, although it stands at a different place in
    // each word.
    look.propertyCaption = pick("Pr&ogram Property", "C&ombination Property");
    look.combinationModeCaption = pick("&COMBI", "&COMBINATION");
    look.receiveAllBanks = pick("All Program Banks", "All Combination  Banks");
    look.transmitAllBanks = pick("All Program Banks", "All Combination Banks");
    look.receiveAllData = pick("Receive &All &Data", "Receive &All Data");
    look.controllerPanel = pick("Dirodu CC", "Dirodu CC ");
    look.popupLoadCaption = pick("&Load Single Program", "&Load");
    look.popupInsertCaption = pick("&Insert Initial", "&Insert INITIAL");
    look.propertiesWindow = pick(&Hooks::ShowProgramProperties, &Hooks::ShowCombinationProperties);
    // The Combination window's properties entries wait for the properties window; the Program
    // window's are always enabled, and its pop-up shows "&Copy" and "&Save" again for a cell
    // that holds no whole program.
    look.propertiesWaitForHook = !program;
    look.resetShortCaptions = program;
    look.parameterListEditsFromPlay = program;

    // Plain numbers whose two sides are easily mixed up: the Combination file kinds lie two above
    // the Program ones (5 and 7, 6 and 8, 2 and 4), the transfer jobs one above (28 and 29, 76 and
    // 77). A swapped pair still compiles and gives each window the other one's number.
    look.bankFileKind = pick(5, 7);
    look.saveBankFileKind = pick(6, 8);
    look.saveItemFileKind = pick(2, 4);
    look.bankTransferJob = pick(28, 29);
    look.oneBankTransferJob = pick(76, 77);
    return look;
}

}  // namespace qorvane
