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

struct AppState;
struct SynthMemory;

// The engine operations of a kind that its mode window's controls and menus run. Each returns
// false, doing nothing, where its entry would be disabled.
struct BankModeOperations {
    // Choosing and renaming.
    bool (*isCurrent)(const AppState&, int bank, int number) = nullptr;
    void (*select)(AppState&, int bank, int number) = nullptr;
    std::string (*rename)(AppState&, const std::string& text) = nullptr;
    void (*fillCategoryGrid)(AppState&, QTableWidget* grid, int category) = nullptr;
    // The Edit menu, on the item being edited.
    std::string (*clipboardCaption)(const AppState&, int rangeFlag) = nullptr;
    void (*copyEdited)(AppState&) = nullptr;
    bool (*pasteIntoCurrent)(AppState&) = nullptr;
    bool (*initializeCurrent)(AppState&) = nullptr;
    void (*showEditedProperties)(AppState&) = nullptr;
    // Files.
    bool (*readBankFile)(AppState&, const std::string& path, int bank) = nullptr;
    bool (*loadItemFile)(AppState&, QWidget* parent, Bytes& record) = nullptr;
    std::string (*proposedFileName)(const Bytes& record) = nullptr;
    bool (*writeItemFile)(AppState&, const Bytes& record, const std::string& path) = nullptr;
    // The cell pop-up menu.
    bool (*popupPaste)(AppState&, int bank, int row) = nullptr;
    bool (*popupInsertInitial)(AppState&, int bank, int row) = nullptr;
};

// What differs between the mode windows of the two kinds, besides their editors.
struct BankModeLook {
    using PropertiesHook = std::function<void(AppState&, SynthMemory&, int, int, int)> Hooks::*;
    using WindowHook = std::function<void(AppState&)> Hooks::*;
    using ModeWindowHook = std::function<void(AppState&, int)> Hooks::*;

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
