#include "drums_arp/drum_kits_window.h"

#include <utility>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/global/clipboards.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/link/timed_transmit.h"
#include "core/refresh_guard.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "drums_arp/drum_kit_editor.h"
#include "drums_arp/drum_kit_record.h"
#include "core/model/kit_pattern_names.h"
#include "drums_arp/user_bank_files.h"
#include "core/editor_notify.h"

namespace qorvane {

namespace {

// The receive and transmit jobs of every user kit.
constexpr int ReceiveAllKitsJob = 269;
constexpr int TransmitAllKitsJob = 82;

Bytes& StoredKit(AppState& state, int kit) {
    return state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)];
}

bool HasRecord(const AppState& state, int kit) {
    return IsDrumKit(state, kit) &&
           static_cast<long>(state.EditorMemory.DrumKitStore[static_cast<size_t>(kit)].size()) ==
               state.model.DrumKitRecordSize;
}

void ShowCurrentKit(AppState& state) {
    RefreshGuard guard(state);
    ShowDrumKit(state);
}

bool Confirmed(AppState& state, const std::string& question) {
    AskConfirmation(state, question, true, true, false);
    return state.shell.YesNoAnswer == -1;
}

// The whole raw block of every user kit.
long UserKitBlockSize(const AppState& state) {
    return (state.model.LastUserKit + 1L) * state.model.DrumKitRecordSize;
}

// The first and last kit the list of the INT (0) or GM (1) button names.
std::pair<int, int> KitListRange(const AppState& state, int tag) {
    const int last = state.model.LastUserKit;
    return tag == 1 ? std::pair{last + 1, last + state.model.GmDrumKitCount} : std::pair{0, last};
}

}  // namespace

std::vector<std::string> DrumKitListEntries(const AppState& state, int tag) {
    const auto [first, end] = KitListRange(state, tag);
    std::vector<std::string> names;
    for (int k = first; k <= end; ++k) names.push_back(DrumKitName(state, k));
    return names;
}

bool PressDrumKitListButton(AppState& state, int tag) {
    DrumKitEditing& d = state.drums;
    d.KitListShown = d.KitListTag == tag ? !d.KitListShown : true;
    d.KitListTag = tag;
    return d.KitListShown;
}

int DrumKitListEntryInUse(const AppState& state) {
    const auto [first, end] = KitListRange(state, state.drums.KitListTag);
    const int kit = state.selection.CurrentDrumKit;
    return kit >= first && kit <= end ? kit - first : -1;
}

void ChooseDrumKitFromList(AppState& state, int index) {
    if (state.RefreshInProgress) return;
    const int tag = state.drums.KitListTag == 1 ? 1 : 0;
    const int kit = index + tag * (state.model.LastUserKit + 1);
    if (index < 0 || !IsDrumKit(state, kit) || (tag == 0 && !IsUserDrumKit(state, kit))) return;
    state.selection.CurrentDrumKit = kit;
    ShowCurrentKit(state);
    // The current program's oscillator 1 sample selects the kit in Drum mode: the instrument
    // plays the kit being edited.
    SendProgramParameter(state, ModeProgramEdit, 2, 1, kit);
    const bool user = IsUserDrumKit(state, kit);
    Hooks::Call(state.hooks.EnableDrumKitEditor, state, user);
    if (user) RequestCurrentDrumKit(state);
    state.drums.KitListShown = false;
}

// Told only where the instrument was last told another mode: one activation may reach the window
// twice, as a drag of its title bar takes the keyboard away for the move and gives it back.
void DrumKitsWindowActivated(AppState& state) {
    TellModeOf(state, ModeGlobal);
}

void DrumKitsWindowLeft(AppState& state, bool toProgramEdit) {
    const int mode = state.CurrentMode;
    if (toProgramEdit) Hooks::Call(state.hooks.ShowProgramModeWindow, state, ModeProgramEdit);
    // The Program window shown again may already have told its mode as its editor took the
    // focus: told once.
    if (state.CurrentMode == mode) TellModeOf(state, mode);
}

std::string DrumKitRenameText(const AppState& state) {
    const std::string name = DrumKitName(state, state.selection.CurrentDrumKit);
    return name.size() > 4 ? name.substr(4) : std::string{};
}

void RenameCurrentDrumKit(AppState& state, const std::string& text) {
    const int kit = state.selection.CurrentDrumKit;
    if (!IsUserDrumKit(state, kit)) return;
    if (!HasRecord(state, kit)) ShowCurrentKit(state);  // makes a user kit whole
    PutSpan(StoredKit(state, kit), 1, PadName(text));
    RefreshGuard guard(state);
    NotifyCaption(state, EditorView::DrumKitsWindow, "Desc", -1, DrumKitName(state, kit));
}

void EnterDrumKitGridCell(AppState& state, int row, int column) {
    if (state.RefreshInProgress || row < 0 || row >= DrumKeyCount) return;
    if (column == 4)
        AuditionDrumKey(state, row);
    else
        SelectDrumKey(state, row);
}

// ---- File menu ----

bool SaveCurrentDrumKit(AppState& state, const std::string& path) {
    const int kit = state.selection.CurrentDrumKit;
    if (!HasRecord(state, kit)) return false;
    return WriteWholeFile(state, path, StoredKit(state, kit));
}

bool CanLoadSingleDrumKit(const AppState& state) {
    return IsUserDrumKit(state, state.selection.CurrentDrumKit);
}

std::optional<Bytes> ReadDrumKitBankFile(const AppState& state, const std::string& path,
                                         std::string* refusal) {
    // A dump of all kits: F0 42 3n 63 52 00 00 00, the packed kits, F7.
    return ReadUserBankFile(path, UserKitBlockSize(state), state.model.DrumKitSysExSize,
                            SysExFunction::DrumKitDump, {0}, "a drum kit bank file", refusal);
}

bool LoadDrumKitBankFile(AppState& state, const std::string& path) {
    std::string refusal;
    std::optional<Bytes> block = ReadDrumKitBankFile(state, path, &refusal);
    if (!block) {
        ShowMessage(state, refusal);
        return false;
    }
    const int size = state.model.DrumKitRecordSize;
    for (int k = 0; k <= state.model.LastUserKit; ++k)
        StoredKit(state, k) = GetSpan(*block, 1L + static_cast<long>(k) * size, size);
    state.EditorMemory.DrumKitFileName = path;
    return true;
}

void OfferLoadedDrumKitBank(AppState& state) {
    ShowCurrentKit(state);
    if (Confirmed(state, "Send Loaded bank to " + state.model.ModelName + "?")) {
        Hooks::Call(state.hooks.ShowTransmitWindow, state, TransmitAllKitsJob);
    }
}

// ---- Edit menu ----

DrumKitsEditMenu PlanDrumKitsEditMenu(const AppState& state) {
    DrumKitsEditMenu menu;
    const int kit = state.selection.CurrentDrumKit;
    const bool user = IsUserDrumKit(state, kit);
    const DrumSoundClipboardState& sound = state.clipboards.DrumSoundClipboard;
    const DrumKitClipboardState& kits = state.clipboards.DrumKitClipboard;
    menu.copyKit = user;
    menu.copyFromRom = user;
    menu.paste = user && sound.present != 0;
    menu.pasteCaption = menu.paste ? "&Paste <" + sound.sampleText + "> Drum Sound"
                                   : std::string("&Paste Drum Sound");
    menu.pasteKit = user && kits.present != 0;
    menu.pasteKitCaption = menu.pasteKit
                               ? "Paste <" + DrumKitClipboardCaption(state, 0) + "> &Drum Kit"
                               : std::string("Paste Drum Kit");
    menu.copyKitCaption = "Copy <" + DrumKitName(state, kit) + "> Drum &Kit";
    menu.copyCaption =
        "Copy <" +
        DrumKeySampleNames(state, DrumKeyRecordOf(state, kit, state.drums.CurrentDrumKey)) +
        "> Drum Sound";
    const int last = state.model.LastUserKit;
    for (int i = 0; i < state.model.GmDrumKitCount; ++i) {
        menu.romCaptions.push_back(DrumKitName(state, last + 1 + i));
        menu.romEnabled.push_back(HasRecord(state, last + 1 + i));
    }
    return menu;
}

void CopyCurrentDrumSound(AppState& state) {
    const Bytes key =
        DrumKeyRecordOf(state, state.selection.CurrentDrumKit, state.drums.CurrentDrumKey);
    if (key.empty()) return;
    CopyDrumSoundToClipboard(state, MakeDrumSoundRecord(state, key));
}

void PasteCopiedDrumSound(AppState& state) {
    const DrumSoundClipboardState& sound = state.clipboards.DrumSoundClipboard;
    if (!CanLoadSingleDrumKit(state) || sound.present == 0) return;
    PasteDrumKey(state, GetSpan(sound.record, 1, DrumKeySize));
}

void CopyCurrentDrumKit(AppState& state) {
    const int kit = state.selection.CurrentDrumKit;
    if (!IsUserDrumKit(state, kit)) return;
    if (!HasRecord(state, kit)) ShowCurrentKit(state);
    CopyDrumKitToClipboard(state, StoredKit(state, kit), 0);
}

void PasteCopiedDrumKit(AppState& state) {
    const int kit = state.selection.CurrentDrumKit;
    const DrumKitClipboardState& kits = state.clipboards.DrumKitClipboard;
    if (!IsUserDrumKit(state, kit) || kits.present == 0 ||
        static_cast<long>(kits.items[0].size()) != state.model.DrumKitRecordSize)
        return;
    StoredKit(state, kit) = kits.items[0];
    OfferReplacedDrumKit(state);
}

void CopyFromRomDrumKit(AppState& state, int item) {
    const int kit = state.selection.CurrentDrumKit;
    const int rom = state.model.LastUserKit + 1 + item;
    if (!IsUserDrumKit(state, kit) || item < 0 || item >= state.model.GmDrumKitCount ||
        !HasRecord(state, rom))
        return;
    StoredKit(state, kit) = StoredKit(state, rom);
    OfferReplacedDrumKit(state);
}

void OfferReplacedDrumKit(AppState& state) {
    ShowCurrentKit(state);
    const int kit = state.selection.CurrentDrumKit;
    if (Confirmed(state, "Send Drum Kit " + Utf8Name(DrumKitName(state, kit)) + " to " +
                             state.model.ModelName + "?"))
        DrumKitTransferSendDatas(state, "SDRM", 0);
}

// ---- Midi menu ----

DrumKitsMidiMenu PlanDrumKitsMidiMenu(const AppState& state) {
    const int kit = state.selection.CurrentDrumKit;
    return {"&Transmit " + DrumKitName(state, kit) + " Drum Kit", IsUserDrumKit(state, kit)};
}

void ReceiveAllRamDrumKits(AppState& state) {
    Hooks::Call(state.hooks.ShowReceiveWindow, state, ReceiveAllKitsJob);
}

void TransmitAllRamDrumKits(AppState& state) {
    Hooks::Call(state.hooks.ShowTransmitWindow, state, TransmitAllKitsJob);
}

void ReceiveCurrentDrumKit(AppState& state) {
    if (IsUserDrumKit(state, state.selection.CurrentDrumKit))
        DrumKitTransferSendDatas(state, "RDRM", 0);
}

void TransmitCurrentDrumKit(AppState& state) {
    const int kit = state.selection.CurrentDrumKit;
    if (!IsUserDrumKit(state, kit)) return;
    if (!HasRecord(state, kit)) ShowCurrentKit(state);
    DrumKitTransferSendDatas(state, "SDRM", 0);
}

}  // namespace qorvane
