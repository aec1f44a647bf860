#pragma once
// The MIDI cable between the system and the simulated instrument, in time. What the system sends
// reaches the instrument at once; the instrument's answers leave one after another at the
// cable's rate, a few bytes every step, so that the line is busy while one streams. Each answer
// meets the fate a test gives it: whole, damaged (its end lost), lost on the way, whole across a
// cycle that ran late (suspected), or held back for `lateMs` before it leaves, those after it
// waiting behind it (late). Time moves on by hand; the hidden MIDI window's 100 ms timer
// ticks on it as in the program, the input's arrival event follows every piece, and the output's
// notices (its reports of trouble, "sent") are handled at each step.
#include <deque>
#include <functional>

#include "core/bytes.h"
#include "support/link_rig.h"

namespace qorvane {

class TimedLine {
  public:
    enum class Fate { Whole, Damaged, Lost, Suspect, Late };
    static constexpr int StepMs = 10;

    // Takes over the instrument's answers of `rig`, whose input handling it then drives.
    explicit TimedLine(LinkRig& rig);

    // The fate of the instrument's `n`th answer (from 0); whole when unset.
    std::function<Fate(int n)> fate;
    // How long a late answer is held back.
    int lateMs = 3000;

    // Moves time on by `ms`, a step at a time.
    void Run(int ms);
    // Moves time on until `done` holds or `limitMs` have passed; the time it took.
    int RunUntil(const std::function<bool()>& done, int limitMs);
    // Nothing is on the cable.
    bool Idle() const { return wire_.empty(); }
    int NowMs() const { return nowMs_; }
    int Answers() const { return answers_; }

  private:
    struct OnTheWire {
        Bytes bytes;
        Fate fate = Fate::Whole;
        size_t sent = 0;
        int leavesAtMs = 0;
    };
    void Step();
    void Hear();

    LinkRig& rig_;
    std::deque<OnTheWire> wire_;
    int nowMs_ = 0;
    int answers_ = 0;
    // Bytes the cable carries in a step, and what is left of the step's share.
    double credit_ = 0;
};

}  // namespace qorvane
