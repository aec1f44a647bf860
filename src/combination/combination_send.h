#pragma once
// Writing a combination together with the programs of its timbres, element by element: the
// combination first (to a location, or as the current combination), then the program of each
// pending timbre to the location that timbre points to, each element only after the instrument
// acknowledged the one before (`link.bundle` holds where the send stands; the receive
// dispatcher and the acknowledgement timer continue it through the SendCombinationWithPrograms
// hook). Off line, or with no transport, nothing answers, so every element goes at once and the
// loopback of each dump stores it in `EditorMemory`.
//
// The audition window `CmbDefault` ("Set Combi - Programs Default") sends a library combination
// this way with its programs aimed at test locations the user keeps free.
#include <array>
#include <string>

#include "combination/combination_summary.h"
#include "core/bytes.h"

namespace qorvane {

struct AppState;

inline constexpr const char* GmBankWriteRefusal = "GM Bank cannot be selected to Write Programs!";

struct CombinationSendState {
    // The one combination object a send works on; the continuation always takes this one.
    Dirodu_Combi_Class BundleSendCombination;
    // The audition's test location of each timbre (bank, number), kept for the run.
    std::array<int, 8> DefaultBank{};
    std::array<int, 8> DefaultNumber{};
};

// The GM bank and its variation banks: no program can be written there.
bool IsGmOrVariationBank(const AppState& state, int bank);

// Whether timbre t's program can be written with the combination: it has a program of its own
// and points to a bank that takes programs.
bool TimbreProgramWritable(const AppState& state, const Dirodu_Combi_Class& combi, int t);

// Step -1 starts with the combination (written to its `CombiBn`, `CombiPr` when `write` is
// set, else sent as the current combination); steps 0..7 write the program of the first
// pending timbre from that step on and wait, or end the send when none is left. A pending
// timbre whose program cannot be written is passed over; one aimed at a bank this model does
// not have ends the send with a message that says so. An object without data sends nothing.
void SendCombinationWithPrograms(AppState& state, Dirodu_Combi_Class& combi, int step, bool write);

// Fills the SendCombinationWithPrograms hook, which continues with `BundleSendCombination`.
void ConnectCombinationSend(AppState& state);

// The audition window's engine.
// Takes a library bundle into `BundleSendCombination`; false (nothing taken) when it is shorter
// than a combination record. While no test location has a number above 0 (at first) they
// become C120..C127.
bool StartCombinationAudition(AppState& state, const Bytes& bundle);
// Sets the test location of timbre t; a GM or variation bank is refused with the message and
// changes nothing (false).
bool SetDefault(AppState& state, int t, int bank, int number);
// The scroll bar at `value` (0..120): every timbre gets timbre 1's bank and number value + t.
void ScrollDefaults(AppState& state, int value);
// The text of a test location: "  " + bank letter + ":" + number in three digits.
std::string DefaultLocationText(const AppState& state, int t);
// "SEND": every timbre is aimed at its test location, the ticked ones are pending, and the
// combination goes out as the current one, followed by the programs.
void SendAudition(AppState& state, const std::array<bool, 8>& enableWrite);

}  // namespace qorvane
