#include "core/files/save_dispatcher.h"

#include <cctype>

#include "core/app_state.h"
#include "core/files/file_writer.h"
#include "core/link/seven_bit_packing.h"
#include "core/model/initial_records.h"
#include "core/files/working_data_files.h"

namespace qorvane {

namespace {

void Tell(AppState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

std::string Letter(int code) { return std::string(1, static_cast<char>(code)); }

bool BankInStore(int bank) { return bank >= 0 && bank < SynthMemory::BankSlots; }

// The message when the memory lacks the section of the kind; empty when it has it.
std::string AbsenceMessage(const AppState& state, const SynthMemory& memory, int bank, int kind) {
    const ModelSetup& m = state.model;
    switch (kind) {
        case SaveProgramBank:
            if (BankInStore(bank) && memory.ProgramBankPresent[static_cast<size_t>(bank)]) return {};
            if (bank < m.ProgramBankCount)
                return "There is no Program Bank " + Letter('A' + bank) + " Loaded!";
            if (bank == m.ProgramBankCount) return "Cannot send to GM Bank";
            return "There is no Program Bank EXP-" + Letter(64 + bank - m.ProgramBankCount) +
                   " Loaded!";
        case SaveCombinationBank:
            if (BankInStore(bank) && memory.CombinationBankPresent[static_cast<size_t>(bank)])
                return {};
            if (bank < m.CombinationBankCount)
                return "There is no Combination Bank " + Letter('A' + bank) + "  Loaded!";
            return "There is no Combination Bank EXP-" +
                   Letter(65 + bank - m.CombinationBankCount) + "  Loaded!";
        case SaveGlobal:
            return memory.GlobalPresent ? "" : "There is no -Globals- Data in current TRM!";
        case SavePatterns:
            return memory.PatternsPresent ? "" : "There is no Arp Data in current TRM!";
        case SaveDrumKits:
            return memory.DrumKitsPresent ? "" : "There is no Drumkit Data in current TRM!";
        default:
            return {};
    }
}

}  // namespace

bool IsSysExFileName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".syx";
}

std::optional<SavePlan> PrepareSave(AppState& state, const SynthMemory& memory, int bank,
                                    int kind) {
    std::string absent = AbsenceMessage(state, memory, bank, kind);
    if (!absent.empty()) {
        Tell(state, absent);
        return std::nullopt;
    }
    const ModelSetup& m = state.model;
    SavePlan plan;
    switch (kind) {
        case SaveProgramBank:
            plan.content = JoinBankRecords(memory.ProgramStore[static_cast<size_t>(bank)],
                                           m.ProgramRecordSize, MakeInitialProgram());
            plan.presetName = memory.ProgramBankFileName;
            break;
        case SaveCombinationBank:
            plan.content = JoinBankRecords(memory.CombinationStore[static_cast<size_t>(bank)],
                                           m.CombinationRecordSize, MakeInitialCombination());
            plan.presetName = memory.CombinationBankFileName;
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
            if (!state.hooks.BuildTrmFile) return std::nullopt;
            plan.content = state.hooks.BuildTrmFile(state, memory);
            plan.presetName = memory.AllDataFileName;
            break;
        default:
            return std::nullopt;
    }
    return plan;
}

bool FinishSave(AppState& state, SynthMemory& memory, int kind, const std::string& path,
                const Bytes& content) {
    Bytes file = content;
    if (IsSysExFileName(path)) {
        switch (kind) {
            case SaveProgramBank:
            case SaveCombinationBank:
                file = state.model.SysExHeader +
                       MakeBytes({kind == SaveProgramBank ? 0x4C : 0x4D, 0x00, 0x01, 0x00}) +
                       EnCodeDoziLargeData(content) + MakeBytes({0xF7});
                break;
            case SavePatterns:
            case SaveDrumKits:
                Tell(state, "SYX format is not supported right now in ROD Eridore!");
                return false;
            default:
                break;
        }
    }
    if (!WriteWholeFile(state, path, file)) return false;
    switch (kind) {
        case SaveProgramBank: memory.ProgramBankFileName = path; break;
        case SaveCombinationBank: memory.CombinationBankFileName = path; break;
        case SaveGlobal: memory.GlobalFileName = path; break;
        case SavePatterns: memory.PatternFileName = path; break;
        case SaveDrumKits: memory.DrumKitFileName = path; break;
        case SaveAllData:
            memory.AllDataFileName = path;
            Hooks::Call(state.hooks.AddRecentFile, state, path);
            break;
        default: break;
    }
    return true;
}

}  // namespace qorvane
