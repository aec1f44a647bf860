/*
 * Reads and edits single fields of the one GlobalRecord in the state, and replaces, sends, loads
 * or saves that record whole. The field setters limit a value and write it in place without
 * sending, so edits gather in the record until SendGlobalSettings passes it on. Initializing and
 * loading replace the record first and then send it by the same route. The category choosers at
 * the end leave the record alone and only pass a choice on to a hook.
 */
#include "core/global/global_settings.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/files/embedded_data.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/model/value_formatters.h"

namespace qorvane {

namespace {

Bytes& Record(CoreState& state) {
    return state.EditorMemory.GlobalRecord;
}

const std::string& NameOf(const std::vector<std::string>& names, int value) {
    // The function returns a reference, so the empty result has to outlive the call.
    static const std::string none;
    return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<size_t>(value)]
                                                                : none;
}

int LastIndex(const std::vector<std::string>& names) {
    return static_cast<int>(names.size()) - 1;
}

}  // namespace

// Bytes up to 99 stand for themselves and 100 to 255 for -156 to -1, so 206 reads as -50.
// WriteSignedGlobalByte is the exact inverse only for -156 to 99, so a value must be limited
// before it is written.
int ReadSignedGlobalByte(std::string_view record, long position) {
    int value = GetByte(record, position);
    return value >= 100 ? value - 256 : value;
}

void WriteSignedGlobalByte(Bytes& record, long position, int value) {
    SetByte(record, position, value < 0 ? value + 256 : value);
}

// The list is read at the first call and then kept, so the returned reference stays good. Its
// length also sets the highest assign value that the display and the setter let through.
const std::vector<std::string>& FootSwitchAssignNames() {
    static const std::vector<std::string> names = EmbeddedLines("names/foot_switch_assigns.txt");
    return names;
}

const std::vector<std::string>& FootPedalAssignNames() {
    static const std::vector<std::string> names = EmbeddedLines("names/foot_pedal_assigns.txt");
    return names;
}

GlobalDisplay ReadGlobalDisplay(std::string_view record) {
    GlobalDisplay d;
    d.masterTune = std::clamp(ReadSignedGlobalByte(record, GlobalByte::MasterTune), -50, 50);
    // Made from the limited tune, so number and text agree even for a byte out of range: a stored
    // 60 gives 50 in both.
    d.masterTuneText = FormatMasterTune(d.masterTune);
    d.transpose = ReadSignedGlobalByte(record, GlobalByte::Transpose);
    d.velocityCurve = GetByte(record, GlobalByte::VelocityCurve);
    d.afterTouchCurve = GetByte(record, GlobalByte::AfterTouchCurve);
    d.footSwitchPolarity = GetBits(record, GlobalByte::Switches, 0, 0);
    d.damperPolarity = GetBits(record, GlobalByte::Switches, 1, 1);
    d.convertPosition = GetBits(record, GlobalByte::Switches, 2, 2);
    d.programAutoArp = GetBits(record, GlobalByte::Switches, 3, 3);
    d.combinationAutoArp = GetBits(record, GlobalByte::Switches, 4, 4);
    // A stored value past the end of the list shows as the last name; the record keeps its byte.
    d.footSwitchAssign = std::min<int>(GetByte(record, GlobalByte::FootSwitchAssign),
                                       LastIndex(FootSwitchAssignNames()));
    d.footPedalAssign = std::min<int>(GetByte(record, GlobalByte::FootPedalAssign),
                                      LastIndex(FootPedalAssignNames()));
    return d;
}

std::string CurveText(int storedValue) {
    return std::to_string(storedValue + 1);
}

std::string FootSwitchAssignText(int value) {
    return NameOf(FootSwitchAssignNames(), value);
}

std::string FootPedalAssignText(int value) {
    return NameOf(FootPedalAssignNames(), value);
}

void SetGlobalMasterTune(CoreState& state, int cents) {
    WriteSignedGlobalByte(Record(state), GlobalByte::MasterTune, std::clamp(cents, -50, 50));
}

void SetGlobalTranspose(CoreState& state, int semitones) {
    WriteSignedGlobalByte(Record(state), GlobalByte::Transpose, std::clamp(semitones, -12, 12));
}

void SetGlobalVelocityCurve(CoreState& state, int value) {
    SetByte(Record(state), GlobalByte::VelocityCurve, std::clamp(value, 0, GlobalCurveMax));
}

void SetGlobalAfterTouchCurve(CoreState& state, int value) {
    SetByte(Record(state), GlobalByte::AfterTouchCurve, std::clamp(value, 0, GlobalCurveMax));
}

// The enumerator is itself the bit number, so its values must stay in step with the bits that
// ReadGlobalDisplay picks out.
void SetGlobalSwitchBit(CoreState& state, GlobalSwitchBit bit, bool on) {
    SetBit(Record(state), GlobalByte::Switches, bit, on);
}

void SetGlobalFootSwitchAssign(CoreState& state, int value) {
    SetByte(Record(state), GlobalByte::FootSwitchAssign,
            std::clamp(value, 0, LastIndex(FootSwitchAssignNames())));
}

void SetGlobalFootPedalAssign(CoreState& state, int value) {
    SetByte(Record(state), GlobalByte::FootPedalAssign,
            std::clamp(value, 0, LastIndex(FootPedalAssignNames())));
}

std::string RenameCategory(CoreState& state, bool combinations, int row, const std::string& text) {
    // The row becomes both a record position and a list index, so it is checked before either is
    // used.
    if (row < 0 || row > 15) return {};
    Bytes name = PadName(text);
    long start =
        combinations ? GlobalByte::CombinationCategoryNames : GlobalByte::ProgramCategoryNames;
    // Program row 2 starts at 329 + 32 = 361, and program row 15 ends at 584, right before the
    // first combination name. The fixed width keeps a long text out of the next name and clears
    // the rest of a longer old one.
    PutSpan(Record(state), start + 16L * row, name);
    auto& names = combinations ? state.CombinationCategoryNames : state.ProgramCategoryNames;
    // The name is held twice, in the record and in this list; writing only one would leave them
    // disagreeing.
    names[static_cast<size_t>(row)] = name;
    return name;
}

void SendGlobalSettings(CoreState& state) {
    // The loopback writes the global file: the user hears of it failing, even again.
    GatherWriteFailures gather(state);
    SendGlobalDump(state, Record(state));
}

// Sends only the request; nothing here waits for the answer or stores it.
void ReceiveGlobalSettings(CoreState& state) {
    SendDumpRequest(state, 14, 0, 0);
}

// Replaces the whole record, so unsent edits, category names and user scales are lost with it. The
// new record depends on the model code.
void InitializeGlobalSettings(CoreState& state) {
    Record(state) = MakeInitialGlobal(state.model.ModelCode);
    ApplyGlobalRecord(state, Record(state));
    SendGlobalSettings(state);
}

bool IsGlobalSettingsFileLength(const CoreState& state, long length) {
    return length == state.EditorMemory.GlobalLength;
}

bool LoadGlobalSettingsFile(CoreState& state, const std::string& path) {
    std::optional<Bytes> file = ReadFileOfAcceptedLength(path, {state.EditorMemory.GlobalLength});
    // The record is assigned only after this check, so a refused file leaves it as it was.
    if (!file) return false;
    Record(state) = *file;
    SendGlobalSettings(state);
    // Reports that the file became the record, not how the send went.
    return true;
}

// Writes the system's copy as it stands, including edits that have not been sent.
bool SaveGlobalSettingsFile(CoreState& state, const std::string& path) {
    return WriteWholeFile(state, path, Record(state));
}

// The range is checked before the tag, so a hook is only ever given 0 to 15. Hooks::Call skips a
// hook that has not been filled in, and the choice then has no effect.
void ChooseProgramCategory(CoreState& state, const std::string& tag, int category) {
    if (category < 0 || category > 15) return;
    Hooks& h = state.hooks;
    if (tag == "l")
        Hooks::Call(h.LibraryProgramChangeCategory, state, category);
    else if (tag == "p")
        Hooks::Call(h.PhantomProgramChangeCategory, state, category);
    else if (tag.empty())
        Hooks::Call(h.SetProgramCategory, state, category);
}

// The same tags lead to the combination hooks here, so a new tag has to be added to both
// functions.
void ChooseCombinationCategory(CoreState& state, const std::string& tag, int category) {
    if (category < 0 || category > 15) return;
    Hooks& h = state.hooks;
    if (tag == "l")
        Hooks::Call(h.LibraryCombinationChangeCategory, state, category);
    else if (tag == "p")
        Hooks::Call(h.PhantomCombinationChangeCategory, state, category);
    else if (tag.empty())
        Hooks::Call(h.SetCombinationCategory, state, category);
}

}  // namespace qorvane
