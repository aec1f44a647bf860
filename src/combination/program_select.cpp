#include "combination/program_select.h"

#include <cctype>

#include "core/app_state.h"
#include "core/link/sysex_senders.h"

namespace qorvane {

namespace {

// The part that mode 0 acts on: the current track in sequencer mode, else the current timbre.
int CurrentPart(const AppState& state) {
    return state.CurrentMode == ModeSequencer ? state.selection.CurrentTrack
                                              : state.selection.CurrentTimbre;
}

}  // namespace

std::string ProgramSelectCaption(const AppState& state, int mode) {
    if (mode >= ProgramSelectFirstArranger && mode <= ProgramSelectLastArranger)
        return " Arranger Inst. " + std::to_string(mode);
    if (mode >= ProgramSelectFirstDefault && mode <= ProgramSelectLastDefault)
        return " Select default Chn. " + std::to_string(mode - ProgramSelectFirstDefault + 1);
    return " Inst. " + std::to_string(CurrentPart(state) + 1);
}

ProgramSelectEntered EnterProgramCell(AppState& state, int mode, int bank, int number,
                                      const std::string& position, const std::string& name) {
    using HandTo = ProgramSelectEntered::HandTo;
    ProgramSelectEntered entered;
    if (bank < 0 || number < 0 || number > 127) return entered;
    if (mode >= ProgramSelectFirstArranger && mode <= ProgramSelectLastArranger) {
        entered.handTo = HandTo::Arranger;
        entered.timbre = mode - ProgramSelectFirstArranger;
        return entered;
    }
    if (mode >= ProgramSelectFirstDefault && mode <= ProgramSelectLastDefault) {
        entered.handTo = HandTo::Defaults;
        entered.timbre = mode - ProgramSelectFirstDefault;
        return entered;
    }
    entered.bold = true;
    const int part = CurrentPart(state);
    const int value = bank * 128 + number;
    if (state.CurrentMode == ModeCombinationEdit)
        SendCombinationParameter(state, state.CurrentMode, part + 1, 0, value);
    else if (state.CurrentMode == ModeSequencer)
        SendSequencerParameter(state, state.CurrentMode, part + 1, 0, value);
    else
        return entered;
    entered.caption = " Inst. " + std::to_string(part + 1) + "-" + position + ": " + name;
    return entered;
}

std::vector<std::string> ProgramSelectBankNames(const AppState& state) {
    std::vector<std::string> names = state.model.ProgramBankNames;
    for (int x = 0; x < state.model.ExbBankCount; ++x)
        names.push_back(std::string("EXB-") + static_cast<char>('A' + x));
    return names;
}

int ProgramNumberOfPosition(const std::string& position) {
    if (position.size() < 3) return -1;
    int number = 0;
    for (size_t i = position.size() - 3; i < position.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(position[i]))) return -1;
        number = number * 10 + (position[i] - '0');
    }
    return number;
}

}  // namespace qorvane
