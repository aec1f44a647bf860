#pragma once
// Bulk receive: the Receive window's job. "Start" sends the first request; every reply, once
// stored by its receiver, asks for the next item, bank or kind through the continuations below,
// until the job's last item has arrived and the window closes. A request whose answer does not
// come within the answer's wire time and two seconds, or comes damaged, is asked again once no
// byte at all has arrived from the instrument for that answer's whole wire time and half a second
// more, so that answers never overlap; remains that arrive meanwhile are dropped quietly. The job
// stops, the window naming the item, how often it was asked, how many answers came damaged and
// how many asks got none, only when at least three asks in a row for an item got no answer, over
// at least ten seconds from the first of them, or, while the instrument answers, each answer
// damaged, after ten asks over a minute. A whole answer for the awaited item is taken
// whenever it comes; a reply the job does not wait for (a later copy) is stored but continues
// nothing. A job that met damaged or missing answers ends with its window open and a last line
// that counts them.
//
// With "Small Dumps" (the default) a job goes item by item; without it, one whole bank or kind
// at a time. A job 35 (everything) goes through program banks A-D, combination banks A-C, the
// user drum kits, the user patterns and last the global data, in either mode; every kind, the
// global data included, is asked for again in the same way.
#include <string>
#include <vector>

#include "core/bytes.h"

namespace qorvane {

struct CoreState;
class SingleRequest;

// The jobs.
namespace ReceiveJob {
inline constexpr int Everything = 35;
inline constexpr int ProgramBank = 28;
inline constexpr int CombinationBank = 29;
inline constexpr int UserDrumKits = 269;
inline constexpr int UserPatterns = 308;
}  // namespace ReceiveJob

// Opens the Receive window for a job ("Small Dumps" checked, nothing requested yet). A 28 or 29
// job starts at `RecBank`, which the caller sets first, as it sets `ReceiveAllOfKindFlag` for
// "All Program Banks" and "All Combination  Banks".
void OpenReceiveWindow(CoreState& state, int job);

// "Start" and the continuations: one step of a job.
void Start_Receive(CoreState& state, int job);

// Closing the window, by the user or at the end of a job: the job's flags are cleared, so the
// replies still on their way are stored but continue nothing.
void CloseReceiveWindow(CoreState& state);

// Continuations, called by the receivers after storing. Outside an item-by-item job the single
// program and combination continuations do nothing; the single kit and pattern continuations
// show the item instead (and the kit closes the drum kit transfer window).
void ContinueProgramReceive(CoreState& state, int bank, int number);
void ContinueCombinationReceive(CoreState& state, int bank, int number);
void ContinueDrumKitReceive(CoreState& state, int kit);
void ContinuePatternReceive(CoreState& state, int userPattern);
void ContinueProgramBankReceive(CoreState& state, int bank);
void ContinueCombinationBankReceive(CoreState& state, int bank);
void ContinueAllDrumKitsReceive(CoreState& state);
void ContinueAllPatternsReceive(CoreState& state);

// The window's timer: `elapsedMs` have passed since the last tick. The line counts as quiet
// from the first tick at which the instrument's input has brought no byte since the tick before.
void ReceiveTimeOutTick(CoreState& state, int elapsedMs);
// A reply arrived that could not be stored whole (cut, or of the wrong length): a running job
// asks again for what it waits for once the line is quiet and returns true. Outside a job the
// request whose answer the reply was meant to be (the one its header names, or the oldest
// awaited for a reply that lost its header) is asked again in the same way, unless the reply
// answers an ask before a later select, or a late one, which is passed over; false when nothing
// asked for it.
bool AskAgainForDamagedAnswer(CoreState& state, const Bytes& message);

// Outside a receive job: the answer to a dump request just sent (a `RequestCode` with its two
// bytes) is awaited, in place of an earlier wait for the same answer; nothing for a request
// whose answer has no fixed length (the mode, the sequencer data). Each request outside a job
// has one owner of all that is known of it (`SingleRequest`).
void AwaitSingleAnswer(CoreState& state, int code, int a, int b);
// A message arrived whole: the answer awaited outside a job that it is, if any, has come. Answers
// are matched to the asks in order: one owed to an ask made before a later select is passed
// over.
void TakeSingleAnswer(CoreState& state, const Bytes& message);
// A pick's request for the current program or combination (`code`): sent at once, or, while an
// answer of that kind is awaited, made due, to go once that answer has come or its wait has
// ended. A pick is an answer's wire time; a held key picks faster, and its answers would queue
// on the cable.
void RequestCurrentItem(CoreState& state, int code);
// The mode told, or the user's, has moved: a pick's request due that could not go while the user
// was in another mode (or Drum Kits told Global mode) goes now where its mode stands again, after
// the mode message that the return sent.
void SendRequestsDue(CoreState& state);
// A pick's select (`code`: the current program's or combination's request) went out in `mode`;
// kept until the output settles (`PickSelectsSettled`), so that a report naming no message sends
// it again (`SendSelectAgain`).
void PickSelectSent(CoreState& state, int code, std::vector<Bytes> messages, int mode);
void PickSelectsSettled(CoreState& state);
// The request of the current program or combination (`code`), if the program knows anything of
// it.
SingleRequest* FindSingleRequest(CoreState& state, int code);
// Whether `message` is the request of an answer awaited outside a job: should the output suspect
// it lost, its wait asks again, once, in turn, and tells no mode.
bool AwaitsAnswerTo(const CoreState& state, const Bytes& message);
// The hidden MIDI window's timer while the Receive window is closed: each answer awaited outside
// a job that did not come in its time, or came damaged, is asked again once the line is quiet, by
// the job's rules, and a box tells of each given up. Asked again, a request tells no mode: the
// current program or combination is asked again only while its mode stands and no later pick
// waits; otherwise its wait ends without a word, the request due until it can go. An ask
// unanswered in its time stays owed for a late allowance, then is forgotten as lost. Off line
// nothing is awaited.
void SingleAnswersTick(CoreState& state, int elapsedMs);
// Nothing is awaited outside a job, and no request is due that could go now (one due waits for
// the user to come back to its mode).
bool SingleRequestsSettled(const CoreState& state);
// The ports opened again or the program gone off or on line: the instrument may have changed, so
// nothing it was asked outside a job is awaited or owed any more, no pick's request is due and
// no select is kept (a job's own wait ends with its window).
void ForgetAwaitedAnswers(CoreState& state);

// A global dump has arrived and been found whole: a job 35 has reached its end.
void ClearReceiveGoOnFlag(CoreState& state);

// Fills the receivers' continuation hooks and the go-on hook with the operations above.
void InstallBulkReceiveHooks(CoreState& state);

// The letter of a bank in the status texts (0 = "A").
std::string BankLetter(int bank);

// Whether `message` is the answer the running job, or a request outside a job, waits for: a dump
// of the kind asked for that names the bank and item asked for (or the whole bank or kind), at
// that answer's exact length. Only such a message is taken when the input suspected it of a
// loss, with the short answers a wait takes (acknowledgements, the mode). A lost piece as long as a
// message, across the end of one message and the start of the next, leaves two messages joined
// at exactly a length the instrument sends; but while a job waits the instrument sends the
// answer it was asked for, and a header that names the awaited item is not that of a late copy
// of another.
bool IsAwaitedAnswer(const CoreState& state, const Bytes& message);

}  // namespace qorvane
