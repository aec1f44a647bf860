#pragma once
// What the Program and Combination mode windows tell their shared frame (`BankModeWindow`): the
// texts, colours, file kinds and hooks of their kind, side by side in `BankModeLookOf`, and the
// kind's engine operations, which each mode window fills from its own subsystem.
#include <QColor>
#include <QString>
#include <functional>
#include <string>

#include "core/banks/bank_grids.h"
#include "core/bytes.h"
#include "core/editor_events.h"
#include "core/hooks.h"

class QTableWidget;
class QWidget;

namespace qorvane {

struct CoreState;
struct SynthMemory;

// The engine operations of a kind that its mode window's controls and menus run, filled by the
// kind's subsystem (on its own state, which core's is part of). Each returns false, doing
// nothing, where its entry would be disabled.
struct BankModeOperations {
    // Choosing and renaming.
    std::function<bool(const CoreState&, int bank, int number)> isCurrent;
    std::function<void(CoreState&, int bank, int number)> select;
    std::function<std::string(CoreState&, const std::string& text)> rename;
    std::function<void(CoreState&, QTableWidget* grid, int category)> fillCategoryGrid;
    // The Edit menu, on the item being edited.
    std::function<std::string(const CoreState&, int rangeFlag)> clipboardCaption;
    std::function<void(CoreState&)> copyEdited;
    std::function<bool(CoreState&)> pasteIntoCurrent;
    std::function<bool(CoreState&)> initializeCurrent;
    std::function<void(CoreState&)> showEditedProperties;
    // Files.
    std::function<bool(CoreState&, const std::string& path, int bank)> readBankFile;
    std::function<bool(CoreState&, QWidget* parent, Bytes& record)> loadItemFile;
    std::function<std::string(const Bytes& record)> proposedFileName;
    std::function<bool(CoreState&, const Bytes& record, const std::string& path)> writeItemFile;
    // The cell pop-up menu.
    std::function<bool(CoreState&, int bank, int row)> popupPaste;
    std::function<bool(CoreState&, int bank, int row)> popupInsertInitial;
};

// What differs between the mode windows of the two kinds, besides their editors.
struct BankModeLook {
    using PropertiesHook = std::function<void(CoreState&, SynthMemory&, int, int, int)> Hooks::*;
    using WindowHook = std::function<void(CoreState&)> Hooks::*;
    using ModeWindowHook = std::function<void(CoreState&, int)> Hooks::*;

    BankItemKind kind = BankItemKind::Program;
    int playMode = 0;
    int editMode = 0;
    int routerId = 0;
    EditorView view = EditorView::ProgramWindow;
    const char* cellMimeType = "";
    // The grids' location column, in the grids and in the category view; the tool bar's text
    // and the Midi button's picture.
    QColor labelBackground;
    QColor labelForeground;
    QColor toolText;
    // The window's style sheet.
    QString styleSheet;

    // Tool bar.
    const char* nameBoxName = "";  // the object name of the item name panel
    const char* bankListTip = "";
    const char* midiTip = "";
    const char* editCaption = "";
    const char* editTip = "";
    const char* libraryTip = "";
    const char* phantomTip = "";
    WindowHook showLibrary = nullptr;
    WindowHook showPhantomBanks = nullptr;
    int playHelpTopic = 0;
    int editHelpTopic = 0;

    // Menus: "Program" or "Combination" in the entries that name the item.
    const char* item = "";
    const char* bankEntry = "";  // the bank sub-menus' entries, before the bank letter
    const char* propertyCaption = "";
    const char* combinationModeCaption = "";
    const char* receiveAllBanks = "";
    const char* transmitAllBanks = "";
    const char* receiveAllData = "";
    const char* controllerPanel = "";
    const char* popupLoadCaption = "";
    const char* popupInsertCaption = "";
    // The properties window of the kind; its entries wait for it where `propertiesWaitForHook`.
    PropertiesHook propertiesWindow = nullptr;
    bool propertiesWaitForHook = false;
    // A pop-up entry of a cell that holds no whole record shows "&Copy" and "&Save" again;
    // otherwise it keeps the captions it had.
    bool resetShortCaptions = false;
    // "Parameter List" chosen in the play mode opens the item for editing and shows its list;
    // otherwise it lists only in the edit mode.
    bool parameterListEditsFromPlay = false;

    // File and transfer kinds.
    int bankFileKind = 0;
    int saveBankFileKind = 0;
    int saveItemFileKind = 0;
    int bankTransferJob = 0;
    int oneBankTransferJob = 0;

    BankModeOperations ops;
};

// The look of the kind's mode window, with its operations.
BankModeLook BankModeLookOf(BankItemKind kind, const BankModeOperations& ops);

}  // namespace qorvane
