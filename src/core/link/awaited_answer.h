#pragma once
// What the program waits for after a dump request: the answer, by its kind, bank and item, and
// how its wait stands. A receive job has one wait; each request sent outside a job has its own
// (`SingleRequest`).
#include <string>

namespace qorvane {

// Which answer: the kind of request (a whole bank as the negative of its code), the bank and the
// item.
struct AnswerKey {
    int Kind = 0;
    int Bank = 0;
    int Number = 0;
    auto operator<=>(const AnswerKey&) const = default;
};

// What a receive job, or a request sent outside one, has asked for and waits to store. An answer
// that does not come within its time, or comes damaged, is asked for again once the line has
// been quiet long enough that no part of an earlier answer can still be under way. An item stops
// the job (or is given up, with a box, outside one) for silence after at least three asks in a
// row got no answer, their run spanning ten seconds; any answer, damaged or not, ends such a
// run. Otherwise it stops after at least ten asks, answered or not, that span a minute: an
// instrument that answers is there, the trouble is on the way in. The window names the item. A
// whole answer for the item is taken whenever it comes; a reply for anything else (a later copy)
// is stored but continues nothing.
struct AwaitedAnswer {
    bool Waiting = false;
    // The receiver that continues the job: a RequestCode-like kind with its bank and number.
    int Kind = 0;
    int Bank = 0;
    int Number = 0;
    // The item as the window names it ("Program A 22").
    std::string Item;
    int TimeOutMs = 0;
    int ElapsedMs = 0;
    // How often it has been asked (1 after the first request), and for how long.
    int Asked = 0;
    int SinceFirstAskMs = 0;
    // The length of the whole answer on the wire, in bytes.
    long ExpectedBytes = 0;
    // The answer failed: it is asked for again once the line has been quiet this long, the whole
    // answer's wire time and a margin, as its start may not have been seen.
    bool AskAgainDue = false;
    int QuietNeededMs = 0;
    // Damaged answers for this item, and the times it got none within its time.
    int Damaged = 0;
    int Unanswered = 0;
    // The asks in a row that got no answer, and how long ago the first of them went out.
    int UnansweredInRow = 0;
    int SilentRunMs = 0;
};

}  // namespace qorvane
