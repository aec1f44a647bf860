#include "core/link/single_request.h"

#include <algorithm>
#include <utility>

namespace qorvane {

namespace {

// How long after its time an answer may still come: a machine that loses cycles holds an
// answer back for some seconds, and the line may carry other answers before it.
constexpr int LateAllowanceMs = 5000;

}  // namespace

void SingleRequest::SelectSent(std::vector<Bytes> messages, int mode) {
    ++selects_;
    select_ = {std::move(messages), mode, false};
}

void SingleRequest::SelectSentAgain(bool sent) {
    select_.resent = true;
    if (sent) ++selects_;
}

bool SingleRequest::Want() {
    due_ = Awaited();
    return !due_;
}

bool SingleRequest::TakeDue() {
    if (!due_ || Awaited()) return false;
    due_ = false;
    return true;
}

void SingleRequest::Asked(const AwaitedAnswer& fresh) {
    wait_ = fresh;
    waitSelect_ = selects_;
    AskedAgain();
}

void SingleRequest::AskedAgain() {
    out_.push_back(
        {waitSelect_, 0, wait_.TimeOutMs, wait_.QuietNeededMs, wait_.TimeOutMs + LateAllowanceMs});
}

size_t SingleRequest::NextAnswered() const {
    // An answer in the time the next ask's answer takes, while the oldest is overdue: the next
    // ask's.
    const bool oldestLost = out_.size() > 1 && out_[0].ageMs >= out_[0].timeOutMs &&
                            out_[1].ageMs <= out_[1].onTheLineMs;
    return oldestLost ? 1 : 0;
}

bool SingleRequest::NextAnswerServesTheWait() const {
    return Awaited() && !out_.empty() && out_[NextAnswered()].select == waitSelect_;
}

SingleRequest::Arrival SingleRequest::Arrived() {
    if (out_.empty()) {
        if (doubted_.empty()) return Arrival::NotOwed;
        doubted_.pop_front();
        return Arrival::Doubted;
    }
    const bool serves = NextAnswerServesTheWait();
    const size_t answered = NextAnswered();
    if (answered > 0) doubted_.push_back(out_.front());
    out_.erase(out_.begin(), out_.begin() + static_cast<long>(answered) + 1);
    return serves ? Arrival::ForTheWait : Arrival::PassedOver;
}

void SingleRequest::Age(int elapsedMs, bool quiet) {
    for (std::deque<Ask>* asks : {&out_, &doubted_})
        for (Ask& ask : *asks) ask.ageMs += elapsedMs;
    // Answers come in order: once the oldest is lost, a later one may still come.
    if (!quiet) return;
    const auto lost = [](const Ask& ask) { return ask.ageMs >= ask.lostAfterMs; };
    std::erase_if(out_, lost);
    std::erase_if(doubted_, lost);
}

void SingleRequest::Forget() {
    wait_.Waiting = false;
    out_.clear();
    doubted_.clear();
    due_ = false;
    select_ = {};
}

}  // namespace qorvane
