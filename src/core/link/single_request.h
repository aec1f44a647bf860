#pragma once
// One request the program sends outside a receive job (the current program or combination a
// pick asks for, the global data after an identity reply, a kit or a pattern an editor asks for)
// and everything the program knows of it, with the rules that keep that knowledge true:
// - At most one of its asks is awaited at a time. A pick made meanwhile makes one request due,
//   the last pick's; it goes once the answer awaited has come or its wait has ended, and only
//   while its mode stands (the caller's test), or else stays due until the user is back.
// - The instrument answers in the order it was asked. An answer belongs to the oldest ask whose
//   answer may still come, and serves the wait only where that ask follows the same pick's
//   select as the wait's: an answer to an ask made before a later select (a later pick, or the
//   select sent again) holds what the instrument played before it, and is passed over.
// - An answer may come late, after its wait asked again (a busy machine holds it back for
//   seconds): an ask that got no answer in its time is still owed, its late answer passed over
//   or, where it follows the same select, taken, for a late allowance after its time. Only then
//   is it forgotten as lost, or sooner where an answer comes just in the time that the next
//   ask's answer takes on the line: that one is taken for the next ask's (otherwise every later
//   answer would be taken for the ask before it). The overdue ask is then only doubted: should
//   one more answer come in its late allowance, that answer was the later ask's, and is passed
//   over with no box, the request asked again where it came damaged and a pick's answer taken
//   before it may have been the overdue one's. Everything is forgotten where the instrument may
//   have changed (the ports opened again, off line).
#include <cstddef>
#include <deque>
#include <vector>

#include "core/bytes.h"
#include "core/link/awaited_answer.h"

namespace qorvane {

// The short messages of a pick's select (bank select and program change) and the mode they were
// sent in, kept until the output has settled: the output names only System Exclusive messages
// in its reports, so a report that names none while they left may concern them.
struct PickSelect {
    std::vector<Bytes> messages;
    int mode = -1;
    // Sent again once already.
    bool resent = false;
};

class SingleRequest {
  public:
    explicit SingleRequest(const AnswerKey& key) : key_(key) {}

    const AnswerKey& Key() const { return key_; }
    // The wait for the last ask's answer, by the receive job's rules; `Waiting` while awaited.
    AwaitedAnswer& Wait() { return wait_; }
    const AwaitedAnswer& Wait() const { return wait_; }
    bool Awaited() const { return wait_.Waiting; }
    bool Due() const { return due_; }
    // Nothing is awaited, owed, due or kept of a select: the request can be let go.
    bool Idle() const { return !Awaited() && !Owes() && !due_ && select_.messages.empty(); }

    // A pick's select of this kind went out: the requests made before it no longer ask for what
    // the instrument now plays.
    void SelectSent(std::vector<Bytes> messages, int mode);
    // The select kept, until the output settles (`OutputSettled`).
    const PickSelect& LastSelect() const { return select_; }
    // The output reported trouble naming no message: the select goes again (`sent`) or not (its
    // mode has moved on); either way only once. Sent again, it is a later select.
    void SelectSentAgain(bool sent);
    void OutputSettled() { select_ = {}; }

    // A request is wanted (a pick's, or one after a select sent again): true where it may go now;
    // while one is awaited it is made due instead, the last one wanted.
    bool Want();
    // The request due, where nothing is awaited any more: taken, to be sent.
    bool TakeDue();
    // The request is due again, to go once it may (its wait ended while its mode did not stand).
    void MakeDue() { due_ = true; }

    // The request went out: `fresh` starts its wait anew (its first ask); otherwise it is the
    // wait's own ask again.
    void Asked(const AwaitedAnswer& fresh);
    void AskedAgain();
    // Whether an answer of it may still come.
    bool Owes() const { return !out_.empty() || !doubted_.empty(); }
    // Whether the next answer to come is one the wait may take.
    bool NextAnswerServesTheWait() const;
    // An answer of it arrived, whole or not: its oldest ask is answered. `Doubted`: it answers
    // an ask whose answer was taken from one that was thought lost (see above).
    enum class Arrival { NotOwed, PassedOver, ForTheWait, Doubted };
    Arrival Arrived();
    // The wait ended: answered, given up, or no longer meant. Its asks stay owed.
    void EndWait() { wait_.Waiting = false; }

    // Time passes (`quiet`: nothing arrives): an ask unanswered past its time and the late
    // allowance is forgotten as lost.
    void Age(int elapsedMs, bool quiet);
    // The instrument may have changed: nothing is awaited, owed, due or kept any more.
    void Forget();

  private:
    // Where in `out_` the ask stands that the next answer to come answers (see above).
    size_t NextAnswered() const;

    // An ask whose answer may still come: the select it follows, how long it has been out, the
    // time its answer may take (`AwaitedAnswer::TimeOutMs`), the time the answer takes on the
    // line and a margin, and when it is taken for lost.
    struct Ask {
        int select = 0;
        int ageMs = 0;
        int timeOutMs = 0;
        int onTheLineMs = 0;
        int lostAfterMs = 0;
    };

    AnswerKey key_;
    AwaitedAnswer wait_;
    // The select the wait's asks follow.
    int waitSelect_ = 0;
    std::deque<Ask> out_;
    // Asks thought lost where a later ask's answer came in its time: one answer each may still
    // come after all, until their late allowance ends.
    std::deque<Ask> doubted_;
    bool due_ = false;
    // Counts the selects sent: each one a pick (or a select sent again) that answers follow.
    int selects_ = 0;
    PickSelect select_;
};

}  // namespace qorvane
