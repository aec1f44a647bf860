#pragma once
// Everything the system sends to the instrument leaves through these operations. Parameter
// changes are applied to the system's own copy right after sending (loopback), current-item and
// global dumps are fed to the receive dispatcher, so the local copy changes exactly as the
// instrument's does, on line and off line alike.
#include "core/bytes.h"

namespace qorvane {

struct CoreState;

// The two transport operations. Nothing is sent while `OffLineFlag` is set or no transport is
// attached; a short message with a negative data1 is not sent either. Every System Exclusive
// message is checked first (F0, bytes below 80h, F7): one that fails is a fault of the program,
// reported and never sent, and SendSysEx returns false; the senders below then neither loop it
// back nor show it, so the system's copy stays with the instrument's.
bool SendSysEx(CoreState& state, const Bytes& message);
void SendShortMessage(CoreState& state, int status, int data1, int data2);

// Shows the message's first bytes in hexadecimal on the status bar (`StatA`).
void ShowSysExStatus(CoreState& state, const Bytes& message);

// Edits, the program and combination selects, and the current program's or combination's dumps
// and requests are heard by the instrument in one mode: each tells it that mode first where it
// was last told another (see `TellModeOf`). A parameter change's mode is its own `mode`; kit
// edits need Global mode; the arpeggio pattern editors give theirs.

// Parameter changes: build, send, apply locally, show.
void SendParameterChange(CoreState& state, int mode, int page, int parameter, int hi, int lo);
void SendProgramParameter(CoreState& state, int mode, int page, int parameter, int value);
void SendCombinationParameter(CoreState& state, int mode, int page, int parameter, int value);
void SendParameterValue(CoreState& state, int mode, int page, int parameter, int value);
// The song editor's entry point, with the same contract.
void SendSequencerParameter(CoreState& state, int mode, int page, int parameter, int value);
void SendArpParameterChange(CoreState& state, int mode, int arp, int pattern, int tone, int step,
                            int parameter, int value);
void SendDrumKitParameterChange(CoreState& state, int kit, int key, int parameter, int value);

// Current-item and global dumps: sent, then always dispatched locally as if received.
void SendCurrentProgramDump(CoreState& state, const Bytes& record);
void SendCurrentCombiDump(CoreState& state, const Bytes& record);
void SendGlobalDump(CoreState& state, const Bytes& record);
// The item being edited: built from its edit buffer, stored at the current position (and its
// bank's working file written), sent.
void SendProgramEditBuffer(CoreState& state);
void SendCombinationEditBuffer(CoreState& state);

// Bank-item dumps: captured instead of sent while `CaptureFlag` is set; with `loopback` the
// message is also dispatched locally, otherwise kits and patterns go into their working data
// files. A program dump addressed to the GM bank is refused: its bank byte would be bank D's
// and the GM bank is read only.
void SendProgramDump(CoreState& state, const Bytes& record, int bank, int number, bool loopback);
void SendCombiDump(CoreState& state, const Bytes& record, int bank, int number, bool loopback);
void SendDrumKitDump(CoreState& state, const Bytes& record, int kit, bool loopback);
void SendArpPatternDump(CoreState& state, const Bytes& record, int pattern, bool loopback);

// Requests and control messages; never looped back. A dump request's answer is awaited
// (`AwaitSingleAnswer`): taken even when the input suspected it of a loss, asked again when it
// does not come whole. A receive job, and a request asked again, await theirs already and send
// with `SendAwaitedDumpRequest`, which returns whether the request went out.
void SendDumpRequest(CoreState& state, int code, int a, int b);
bool SendAwaitedDumpRequest(CoreState& state, int code, int a, int b);
// A request asked again, or sent later than the action that asked for it, tells no mode: the
// instrument stays in the mode the user has chosen since. Its waits check first that the mode it
// needs still stands.
bool SendDumpRequestAgain(CoreState& state, int code, int a, int b);
void SendBankRequest(CoreState& state, int code, int bank, int c);
void SendModeChange(CoreState& state, int mode);
// The mode request (12h) alone, not shown on the status bar (the communication test's, and the
// one sent again after the output suspected it lost, whose answer may then come twice). Both it
// and `SendDumpRequest` with the mode code await the answer, however late it comes.
void SendModeRequest(CoreState& state);
// The instrument's answer to a mode request names the mode it was in when it heard the request;
// it may be any request's still out (those before it unanswered). Learnt as the mode told only
// where every one of them went out after the mode was last told or forgotten; passed over where
// none did (the instrument answers in order, so the mode told since stands); otherwise, and for
// an answer that nothing awaits, the program cannot tell and forgets the mode told.
void LearnModeAnswer(CoreState& state, int mode);
// A System Exclusive message sent again after the output suspected it lost goes as when it was
// first sent: one sent in a mode tells that mode first where another was told since; any other,
// and one sent on a channel given up since, goes as it is.
void SendAgainInItsMode(CoreState& state, const Bytes& message);
// Sends the mode change only where the instrument was last told another mode (or nothing known).
void TellModeOf(CoreState& state, int mode);
// "OFF-LINE Editing" on or off. Meanwhile the instrument may have changed unseen (switched off
// and on, another device on the cable): its mode is not known any more.
void SetOffLine(CoreState& state, bool offLine);
// Where the instrument may have changed (the ports opened again, an identity reply) the mode
// last told no longer stands: the next message that needs a mode tells it. The answers to the
// requests out name a mode from before, and are not learnt.
void ForgetModeTold(CoreState& state);
void SendWriteRequest(CoreState& state, int b1, int b2);

// Bank select and program change on MIDI channel `ch` (0..15), by the `BankSelectMap`. The same
// numbers pick a program in a Program mode and a combination in a Combination mode, so each
// select tells its kind's play mode first where another was told. Play, not edit: the bank grids
// are the play mode's, and a grid taking the focus in edit mode tells play mode already, so a
// pick from it finds the instrument there and tells nothing more.
void SendProgramSelect(CoreState& state, int ch, int bank, int program);
void SendCombinationSelect(CoreState& state, int ch, int bank, int number);
// The output reported trouble that names no System Exclusive message: each pick's select that had
// not settled (kept by its request, `SingleRequest::LastSelect`) goes again, once, where the
// instrument is still in the mode it was sent in (in another its program change would pick
// something else, and a select sent again never moves the mode), and its request goes again
// after it: only that request's answer is the pick's. `NoneLeft`: no select had to settle;
// `SentBefore`: those left were sent again already.
enum class SelectAgain { NoneLeft, SentBefore, Sent };
SelectAgain SendSelectAgain(CoreState& state);
// Controller 0 by the map (1 "Dozi": 0, 0 "GM": 63; any other map: no bank select), controller
// 32 = `bankLsb`, then the program change; it tells no mode.
void SendBankSelectSequence(CoreState& state, int map, int ch, int bankLsb, int program);

}  // namespace qorvane
