/*
 * Saving takes two steps: PrepareSave joins the records of one section of the memory into a plan,
 * and FinishSave wraps that content where the path asks for it, writes it, and notes the path in
 * the memory once the write has succeeded. CheckTrmComponent stands in front of both the joining
 * and the user, so that a missing or short section ends with a message and no plan. The wording
 * for short banks all comes from ShortBankReason, whose empty result means a whole bank, so one
 * test decides both the text and the refusal.
 */
#include "core/files/save_dispatcher.h"

#include <array>
#include <cctype>
#include <string>

#include "core/core_state.h"
#include "core/files/file_writer.h"
#include "core/files/working_data_files.h"
#include "core/link/seven_bit_packing.h"
#include "core/link/sysex_messages.h"
#include "core/model/initial_records.h"

namespace qorvane {

namespace {

std::string Letter(int code) { return std::string(1, static_cast<char>(code)); }

// A bank number outside the slots counts as not present, so callers may pass one they have not
// checked.
bool BankFlag(const std::array<bool, SynthMemory::BankSlots>& flags, int bank) {
    return bank >= 0 && bank < SynthMemory::BankSlots && flags[static_cast<size_t>(bank)];
}

constexpr long WholeBankRecords = 128;

// What cannot be done to the places after the last of `records`, numbered from 000 as the grids
// and lists show them: "nothing can be pasted after 059".
std::string NothingAfterRecords(const char* done, long records) {
    // For 60 records the last is 59, padded to "059". The padding count is unsigned, so the number
    // must have at most three digits; ShortBankReason passes only 1 to 127 records.
    const std::string last = std::to_string(records - 1);
    return std::string("nothing can be ") + done + " after " + std::string(3 - last.size(), '0') +
           last;
}

}  // namespace

std::string ShortBankReason(bool program, long records, ShortBankUse use) {
    // A count of 0 means that none is known and passes as whole. Below this line `records` is 1 to
    // 127, which the texts rely on.
    if (records <= 0 || records >= WholeBankRecords) return {};
    std::string why;
    switch (use) {
        case ShortBankUse::SaveOrSend: why = "only a whole bank can be saved or sent"; break;
        case ShortBankUse::PutBank: why = "the file has no room for a whole bank"; break;
        case ShortBankUse::Paste: why = NothingAfterRecords("pasted", records); break;
        case ShortBankUse::Copy: why = NothingAfterRecords("copied", records); break;
        case ShortBankUse::Audition: why = NothingAfterRecords("auditioned", records); break;
        case ShortBankUse::Rename: why = NothingAfterRecords("renamed", records); break;
    }
    return "holds only " + std::to_string(records) + (program ? " program" : " combination") +
           (records == 1 ? "" : "s") + ": " + why;
}

std::string ShortBankEntryCaption(const std::string& caption, bool program, long records,
                                  ShortBankUse use) {
    const std::string reason = ShortBankReason(program, records, use);
    return reason.empty() ? caption : caption + " (" + reason + ")";
}

std::string ShortBankCaption(const std::string& caption, bool program, long records) {
    // The use can stay at its default, because whether the reason is empty depends on the count
    // alone.
    if (ShortBankReason(program, records).empty()) return caption;
    return caption + ": " + std::to_string(records) + " of " + std::to_string(WholeBankRecords) +
           (program ? " programs" : " combinations");
}

std::string ShortBankText(bool program, int bank, long records, ShortBankUse use) {
    const std::string reason = ShortBankReason(program, records, use);
    if (reason.empty()) return {};
    return (program ? "Program Bank " : "Combination Bank ") + Letter('A' + bank) + " " + reason +
           ".";
}

std::string ShortTrmBankText(const SynthMemory& memory, int kind, int bank) {
    const bool program = kind == SaveProgramBank;
    // Other kinds and banks outside the slots must leave here, before `bank` indexes the record
    // counts.
    if ((!program && kind != SaveCombinationBank) || bank < 0 || bank >= SynthMemory::BankSlots)
        return {};
    const size_t b = static_cast<size_t>(bank);
    return ShortBankText(
        program, bank,
        (program ? memory.ShortProgramBankRecords : memory.ShortCombinationBankRecords)[b],
        ShortBankUse::SaveOrSend);
}

std::string ShortTrmBanksText(const CoreState& state, const SynthMemory& memory,
                              const std::string& then) {
    std::string text;
    for (const int kind : {SaveProgramBank, SaveCombinationBank}) {
        const auto& present =
            kind == SaveProgramBank ? memory.ProgramBankPresent : memory.CombinationBankPresent;
        for (int b = 0; b < SynthMemory::BankSlots; ++b) {
            const std::string bank = ShortTrmBankText(memory, kind, b);
            // The record count says nothing about whether a bank is loaded, so presence is tested
            // apart; a whole bank drops out through its empty text.
            if (!present[static_cast<size_t>(b)] || bank.empty()) continue;
            // The line break goes in front of each line but the first, so the text never ends with
            // one.
            text += (text.empty() ? "" : state.NewLine) + bank + then;
        }
    }
    return text;
}

// A section that is there returns 0 from inside its case; a case that breaks has set `absent` and
// shares the one message at the end. SaveAllData has no case and passes, since its short banks are
// named only after the file is written.
int CheckTrmComponent(CoreState& state, const SynthMemory& memory, int kind, int bank) {
    const ModelSetup& m = state.model;
    std::string absent;
    switch (kind) {
        case SaveProgramBank:
            // Banks are numbered through the normal ones, then GM, then the expansion ones. With a
            // ProgramBankCount of 4, banks 0 to 3 are A to D, 4 is GM, and 5 gives 'A' + 5 - 4 -
            // 1, so "EXP-A".
            if (BankFlag(memory.ProgramBankPresent, bank)) {
                absent = ShortTrmBankText(memory, kind, bank);
                if (absent.empty()) return 0;
            } else if (bank < m.ProgramBankCount)
                absent = "There is no Program Bank " + Letter('A' + bank) + " Loaded!";
            else if (bank == m.ProgramBankCount)
                absent = "Cannot send to GM Bank";
            else
                absent = "There is no Program Bank EXP-" + Letter('A' + bank - m.ProgramBankCount - 1) +
                         " Loaded!";
            break;
        case SaveCombinationBank:
            // Combinations have no GM bank in between, so nothing more is subtracted: with a
            // CombinationBankCount of 4, bank 4 is already "EXP-A".
            if (BankFlag(memory.CombinationBankPresent, bank)) {
                absent = ShortTrmBankText(memory, kind, bank);
                if (absent.empty()) return 0;
            } else if (bank < m.CombinationBankCount)
                absent = "There is no Combination Bank " + Letter('A' + bank) + "  Loaded!";
            else
                absent = "There is no Combination Bank EXP-" +
                         Letter('A' + bank - m.CombinationBankCount) + "  Loaded!";
            break;
        case SaveGlobal:
            if (memory.GlobalPresent) return 0;
            absent = "There is no -Globals- Data in current TRM!";
            break;
        case SavePatterns:
            if (memory.PatternsPresent) return 0;
            absent = "There is no Arp Data in current TRM!";
            break;
        case SaveDrumKits:
            if (memory.DrumKitsPresent) return 0;
            absent = "There is no Drumkit Data in current TRM!";
            break;
        // FinishSave passes this kind just to have the message shown, when the content has no form
        // under ".syx".
        case SysExFileComponent:
            absent = "SYX format is not supported right now in ROD Eridore!";
            break;
        default:
            return 0;
    }
    Hooks::Call(state.hooks.ShowMessage, state, absent);
    return -1;
}

bool IsSysExFileName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // tolower takes no negative values other than EOF, and a character outside ASCII can be
    // negative as a plain char, hence the cast to unsigned first.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".syx";
}

std::optional<SavePlan> PrepareSave(CoreState& state, const SynthMemory& memory, int bank,
                                    int kind) {
    // This also guards the indexing below: a bank kind gets 0 only when its bank lies within the
    // slots, is present and is not short.
    if (CheckTrmComponent(state, memory, kind, bank) != 0) return std::nullopt;
    const ModelSetup& m = state.model;
    SavePlan plan;
    plan.kind = kind;
    plan.bank = bank;
    switch (kind) {
        case SaveProgramBank:
            plan.content = JoinBankRecords(memory.ProgramStore[static_cast<size_t>(bank)],
                                           m.ProgramRecordSize, MakeInitialProgram());
            plan.presetName = memory.ProgramBankFileNames[static_cast<size_t>(bank)];
            break;
        case SaveCombinationBank:
            plan.content = JoinBankRecords(memory.CombinationStore[static_cast<size_t>(bank)],
                                           m.CombinationRecordSize, MakeInitialCombination());
            plan.presetName = memory.CombinationBankFileNames[static_cast<size_t>(bank)];
            break;
        case SaveGlobal:
            plan.content = memory.GlobalRecord;
            plan.presetName = memory.GlobalFileName;
            break;
        case SavePatterns:
            plan.content = JoinUserPatterns(state, memory);
            plan.presetName = memory.PatternFileName;
            break;
        case SaveDrumKits:
            plan.content = JoinUserDrumKits(state, memory);
            plan.presetName = memory.DrumKitFileName;
            break;
        case SaveAllData:
            // All-data content comes from this hook alone, so without it there is no plan.
            if (!state.hooks.BuildTrmFile) return std::nullopt;
            plan.content = state.hooks.BuildTrmFile(state, memory);
            plan.presetName = memory.AllDataFileName;
            break;
        // The check lets kinds it does not know pass, so they are stopped here.
        default:
            return std::nullopt;
    }
    return plan;
}

std::optional<Bytes> SysExFileContent(const CoreState& state, int kind, const Bytes& content) {
    switch (kind) {
        case SaveProgramBank:
        case SaveCombinationBank:
            // The records are packed because a System Exclusive message may carry only bytes up to
            // 7F between its F0 and the closing F7. The function byte tells the two kinds of bank
            // apart, 4C for programs and 4D for combinations.
            return state.model.SysExHeader +
                   MakeBytes({kind == SaveProgramBank ? 0x4C : 0x4D, 0x00, 0x01, 0x00}) +
                   EnCodeDoziLargeData(content) + MakeBytes({0xF7});
        case SaveDrumKits:
            // A dump of all kits, as the instrument sends and takes them.
            return BuildAllDrumKitsDump(state.model.SysExHeader, content);
        // No value differs from empty content: FinishSave turns it into a refusal instead of
        // writing an empty file.
        case SavePatterns:
            return std::nullopt;
        // Global and all-data content is written unwrapped even when the path ends in ".syx".
        default:
            return content;
    }
}

bool FinishSave(CoreState& state, SynthMemory& memory, const SavePlan& plan,
                const std::string& path) {
    const int kind = plan.kind;
    // Wrapping replaces this copy and leaves the plan as it was, so the same plan can be finished
    // again under another path.
    Bytes file = plan.content;
    if (IsSysExFileName(path)) {
        std::optional<Bytes> wrapped = SysExFileContent(state, kind, plan.content);
        if (!wrapped) {
            // Called for its message; the result is known to be -1.
            CheckTrmComponent(state, memory, SysExFileComponent, 0);
            return false;
        }
        file = std::move(*wrapped);
    }
    // WriteWholeFile reports a failure itself, so no message is added. Leaving before the switch
    // keeps the memory's file names on the files they named before.
    if (!WriteWholeFile(state, path, file)) return false;
    switch (kind) {
        case SaveProgramBank: memory.NoteProgramBankFile(plan.bank, path); break;
        case SaveCombinationBank: memory.NoteCombinationBankFile(plan.bank, path); break;
        case SaveGlobal: memory.GlobalFileName = path; break;
        case SavePatterns: memory.PatternFileName = path; break;
        case SaveDrumKits: memory.DrumKitFileName = path; break;
        case SaveAllData: {
            memory.AllDataFileName = path;
            // Of the kinds saved here, only all-data files enter the list of recent files.
            Hooks::Call(state.hooks.AddRecentFile, state, path);
            // The file was built without them: reopened and sent, a short bank filled up would
            // empty the instrument's records after those it holds.
            const std::string leftOut =
                ShortTrmBanksText(state, memory, " It was left out of the file.");
            if (!leftOut.empty()) Hooks::Call(state.hooks.ShowMessage, state, leftOut);
            break;
        }
        default: break;
    }
    return true;
}

}  // namespace qorvane
