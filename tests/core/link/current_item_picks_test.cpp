// Picks in a bank grid that follow each other faster than the instrument's answers come, on a
// line of the cable's rate where answers are now and then damaged, lost or suspected: the editor
// ends on the last pick, equal to what the instrument holds, with no box for anything the
// program mended, and the instrument stays in the mode the user chose.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bulk_rig.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shell/mode_switch.h"
#include "drums_arp/drum_kits_window.h"
#include "support/message_recorder.h"
#include "support/timed_line.h"

namespace qorvane {
namespace {

using Fate = TimedLine::Fate;

Fate FateOf(char letter) {
    switch (letter) {
        case 'D':
            return Fate::Damaged;
        case 'L':
            return Fate::Lost;
        case 'S':
            return Fate::Suspect;
        case 'T':
            return Fate::Late;
        default:
            return Fate::Whole;
    }
}

// A program or a combination grid, in its play mode, the instrument there too.
struct PickRig {
    explicit PickRig(bool programs = true) : programs(programs), line(rig) {
        rig.instrument.FillMemory(53);
        user.Install(rig.state);
        const int mode = programs ? ModeProgramPlay : ModeCombinationPlay;
        rig.state.CurrentMode = mode;
        rig.InMode(mode);
    }
    void Pick(int number) {
        if (programs)
            SelectProgram(rig.state, 1, number);
        else
            SelectCombination(rig.state, 1, number);
    }
    // The editor holds what the instrument holds as its current item, and that is `number`.
    bool EndsOn(int number) const {
        const InstrumentMemory& theirs = rig.instrument.memory;
        const SynthMemory& mine = rig.state.EditorMemory;
        return programs ? mine.CurrentProgramRecord == theirs.currentProgram &&
                              theirs.currentProgram == theirs.programs[1][number]
                        : mine.CurrentCombinationRecord == theirs.currentCombination &&
                              theirs.currentCombination == theirs.combinations[1][number];
    }
    // Nothing is awaited any more, nor due where it could go, and the line is quiet.
    bool Settled() const { return SingleRequestsSettled(rig.state) && line.Idle(); }
    int Requests() const {
        const int request = programs ? 0x10 : 0x19;
        int n = 0;
        for (const Bytes& m : rig.transport.Sent()) n += GetByte(m, 5) == request;
        return n;
    }
    int ModeChanges() const {
        int n = 0;
        for (const Bytes& m : rig.transport.Sent()) n += GetByte(m, 5) == SysExFunction::ModeChange;
        return n;
    }
    // Picks 0, 1, 2 ... at the given times, then lets the line settle; the time from the last
    // pick until everything settled.
    int PickAt(const std::vector<int>& times) {
        for (size_t k = 0; k < times.size(); ++k) {
            line.Run(times[k] - line.NowMs());
            Pick(static_cast<int>(k));
        }
        return line.RunUntil([&] { return Settled(); }, 120000);
    }

    bool programs;
    BulkRig rig;
    MessageRecorder user;
    TimedLine line;
};

// Whatever happened to the answers before it, the editor ends on the last pick, the instrument's
// current item, and no box tells of what the program asked again or passed over. Picks come
// faster than answers (one every 50 ms, an answer takes some 165 ms on the cable), so each answer
// but the last belongs to a pick already left behind. Nothing is asked once it has settled.
TEST(CurrentItemPicks, TheEditorEndsOnTheLastPickWhateverTheAnswersMet) {
    struct Case {
        const char* what;
        bool programs;
        std::vector<int> pickTimes;
        std::string fates;  // of the instrument's answers in turn; the last letter goes on
        int lateMs = 3000;
    };
    const std::vector<int> two = {0, 50};
    const std::vector<int> five = {0, 50, 100, 150, 200};
    const Case cases[] = {
        {"every answer whole", true, five, "W"},
        {"picks far apart", true, {0, 1000}, "W"},
        {"the last answer damaged", true, two, "WDW"},
        {"the last answer suspected", true, two, "WSW"},
        {"the last answer lost", true, two, "WLW"},
        {"the first answer damaged", true, two, "DW"},
        {"the first answer suspected", true, two, "SW"},
        {"the first answer lost", true, two, "LW"},
        {"each answer damaged once", true, five, "DWDWDWDW"},
        {"answers damaged and suspected in turn", true, five, "DSDSDSW"},
        {"the last answer damaged twice", true, five, "WWDDW"},
        // Late past its time: asked again at 2.2 s, the pick at 2.3 s follows the request asked
        // again; the late answer and the one asked again are the first pick's.
        {"the first answer late, then the last damaged", true, {0, 2300}, "TWDW"},
        // Late into the time of the request asked again at 2.2 s, so taken for its answer: the
        // answer after it, damaged, is the one asked again.
        {"the first answer late into its ask again's time, then that one damaged", true, {0},
         "TDW", 2200},
        {"combinations: the last answer damaged", false, two, "WDW"},
        {"combinations: the first answer lost", false, two, "LW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickRig pick(c.programs);
        pick.line.lateMs = c.lateMs;
        pick.line.fate = [&](int n) {
            return FateOf(c.fates[std::min<size_t>(n, c.fates.size() - 1)]);
        };
        pick.PickAt(c.pickTimes);
        EXPECT_TRUE(pick.Settled());
        EXPECT_TRUE(pick.EndsOn(static_cast<int>(c.pickTimes.size()) - 1));
        EXPECT_TRUE(pick.user.messages.empty()) << pick.user.messages.front();
        const int asked = pick.Requests();
        pick.line.Run(30000);
        EXPECT_EQ(pick.Requests(), asked) << "asked after it settled";
    }
}

// A held key auditions program after program, ten a second, on a line that damages, loses or
// suspects an answer now and then. One request is out at a time, so the editor never falls
// further behind than an answer or two: every run ends on the last pick with no box.
TEST(CurrentItemPicks, AHeldKeyEndsOnTheLastProgramWithNoBox) {
    std::mt19937 random(2026);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        PickRig pick;
        pick.line.fate = [&](int) {
            const unsigned draw = random() % 100;
            return draw < 10   ? Fate::Damaged
                   : draw < 15 ? Fate::Suspect
                   : draw < 18 ? Fate::Lost
                               : Fate::Whole;
        };
        std::vector<int> times;
        for (int k = 0; k < 50; ++k) times.push_back(k * 100);
        pick.PickAt(times);
        EXPECT_TRUE(pick.EndsOn(49));
        EXPECT_TRUE(pick.user.messages.empty()) << pick.user.messages.front();
        EXPECT_LE(pick.Requests(), 60);
    }
}

// The mode switch with no windows to show or hide.
struct NoWindows : ModeSwitchHost {
    void HideWindow(const std::string&, bool) override {}
    void HideEffectWindows() override {}
    void ShowModeWindow(int) override {}
    bool HasModeWindow(int) override { return true; }
    void UpdateModeControls(int, const std::array<std::string, 4>&) override {}
    void ShowProgramScrollStrip(bool) override {}
};

// What the user does while a pick's answer is on its way.
using UserAction = void (*)(PickRig& pick);

template <int mode>
void ChangeModeTo(PickRig& pick) {
    NoWindows host;
    ChangeMode(pick.rig.state, mode, host);
}

void BackToThePicksMode(PickRig& pick) {
    NoWindows host;
    ChangeMode(pick.rig.state, pick.programs ? ModeProgramPlay : ModeCombinationPlay, host);
}

// Whatever the user does between a pick and its answer, the editor ends on what the instrument
// plays, which is the last pick: a request that could not go while the user was in another mode
// goes once the user is back, after the mode message the return sends, and a select sent again
// is followed by its own request. No box comes, and no mode message but the user's own: a
// request sent later never moves the instrument.
TEST(CurrentItemPicks, WhateverTheUserDoesBeforeTheAnswerTheEditorEndsOnTheLastPick) {
    struct Case {
        const char* what;
        bool programs;
        std::vector<int> pickTimes;  // of picks 5, 9, 13 ...
        const char* fates;
        int actMs;
        UserAction act;
        int backMs;
        UserAction back;  // none: the user stays
        int endsOn;
    };
    const auto nothing = [](PickRig&) {};
    const auto anotherPick = [](PickRig& p) { p.Pick(11); };
    const auto drumKits = [](PickRig& p) { DrumKitsWindowActivated(p.rig.state); };
    const auto drumKitsLeft = [](PickRig& p) { DrumKitsWindowLeft(p.rig.state, false); };
    const auto identityPoll = [](PickRig& p) {
        InstallMidiSetupHooks(p.rig.state);
        PollInstrument(p.rig.state);
    };
    // Pick 9, whose bank select and program change are lost on the way out; the output reports
    // trouble that names no message.
    const auto selectLost = [](PickRig& p) {
        p.rig.transport.LoseShortMessages(3);
        p.Pick(9);
    };
    const auto toCombination = ChangeModeTo<ModeCombinationPlay>;
    const std::vector<int> one = {0};
    const std::vector<int> two = {0, 50};
    const Case cases[] = {
        {"nothing", true, two, "W", 100, nothing, 0, nullptr, 9},
        {"another pick", true, two, "W", 100, anotherPick, 0, nullptr, 11},
        {"to Combination mode and back", true, two, "W", 100, toCombination, 400,
         BackToThePicksMode, 9},
        {"to Sequencer mode and back", true, two, "W", 100, ChangeModeTo<ModeSequencer>, 400,
         BackToThePicksMode, 9},
        {"the Drum Kits window opened and left", true, two, "W", 100, drumKits, 400, drumKitsLeft,
         9},
        {"an identity poll", true, two, "DW", 100, identityPoll, 0, nullptr, 9},
        {"one pick, its answer damaged, to Combination mode and back later", true, one, "DW", 100,
         toCombination, 1500, BackToThePicksMode, 5},
        {"the last pick's select lost while its request is out", true, one, "W", 400, selectLost, 0,
         nullptr, 9},
        {"the last pick's select lost while its request is due", true, one, "W", 100, selectLost, 0,
         nullptr, 9},
        {"combinations: to Program mode and back", false, two, "W", 100,
         ChangeModeTo<ModeProgramPlay>, 400, BackToThePicksMode, 9},
        {"combinations: the last pick's select lost", false, one, "W", 400, selectLost, 0, nullptr,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickRig pick(c.programs);
        BulkRig& rig = pick.rig;
        pick.line.fate = [&](int n) { return FateOf(c.fates[std::min<size_t>(n, 1)]); };
        // Mode messages the user's own actions send; any other would come from a request.
        int usersModeChanges = 0;
        const auto byUser = [&](int atMs, UserAction action) {
            pick.line.Run(atMs - pick.line.NowMs());
            const int before = pick.ModeChanges();
            action(pick);
            usersModeChanges += pick.ModeChanges() - before;
        };
        for (size_t k = 0; k < c.pickTimes.size(); ++k) {
            const int number = 5 + 4 * static_cast<int>(k);
            pick.line.Run(c.pickTimes[k] - pick.line.NowMs());
            const int before = pick.ModeChanges();
            pick.Pick(number);
            usersModeChanges += pick.ModeChanges() - before;
        }
        byUser(c.actMs, c.act);
        if (c.back) byUser(c.backMs, c.back);
        pick.line.RunUntil([&] { return pick.Settled(); }, 60000);
        pick.line.Run(5000);

        EXPECT_TRUE(pick.Settled());
        EXPECT_TRUE(pick.EndsOn(c.endsOn));
        EXPECT_EQ(rig.instrument.mode, c.programs ? ModeProgramPlay : ModeCombinationPlay);
        EXPECT_EQ(pick.ModeChanges(), usersModeChanges);
        EXPECT_TRUE(pick.user.messages.empty()) << pick.user.messages.front();
    }
}

// The user switches the program to `mode`, which tells the instrument so.
template <int mode>
void UserSwitchesTo(CoreState& state) {
    SendModeChange(state, mode);
    state.CurrentMode = mode;
}

// An answer comes damaged; before it is asked again (once the line is quiet) the user moves on.
// Asked again, a request tells no mode, so the instrument stays where the user put it: the current
// program is asked again only while the user and the instrument are in a Program mode, and its
// wait otherwise ends without a box. A pattern's request needs no mode and is asked again as it
// is. With every answer lost, nothing flips the instrument's mode either.
TEST(CurrentItemPicks, AskingAgainNeverMovesTheInstrumentsMode) {
    const AskedAlone& program = AnswersAskedAlone()[0];
    const AskedAlone& pattern = AnswersAskedAlone()[4];
    struct Case {
        const char* what;
        const AskedAlone& kind;
        void (*moveOn)(CoreState& state);
        const char* fates;
        bool askedAgain;
    };
    const Case cases[] = {
        {"to Combination mode", program, UserSwitchesTo<ModeCombinationPlay>, "DW", false},
        {"to Sequencer mode", program, UserSwitchesTo<ModeSequencer>, "DW", false},
        {"Drum Kits takes the focus", program, [](CoreState& s) { TellModeOf(s, ModeGlobal); },
         "DW", false},
        {"to Combination mode, every answer lost", program, UserSwitchesTo<ModeCombinationPlay>,
         "L", false},
        {"the editor takes the focus (Program edit)", program, UserSwitchesTo<ModeProgramEdit>,
         "DW", true},
        {"a pattern's request, to Combination mode", pattern, UserSwitchesTo<ModeCombinationPlay>,
         "DW", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickRig pick;
        BulkRig& rig = pick.rig;
        pick.line.fate = [&](int n) { return FateOf(c.fates[std::min<size_t>(n, 1)]); };
        c.kind.ask(rig);
        pick.line.Run(200);  // the answer has arrived, the line is not quiet yet
        c.moveOn(rig.state);
        const int mode = rig.instrument.mode;
        const size_t before = rig.transport.Sent().size();
        pick.line.RunUntil([&] { return pick.Settled(); }, 60000);
        pick.line.Run(30000);

        int modeChanges = 0;
        int asked = 0;
        for (size_t k = before; k < rig.transport.Sent().size(); ++k) {
            const Bytes& m = rig.transport.Sent()[k];
            modeChanges += GetByte(m, 5) == SysExFunction::ModeChange;
            asked += GetByte(m, 5) == c.kind.request;
        }
        EXPECT_EQ(modeChanges, 0);
        EXPECT_EQ(rig.instrument.mode, mode);
        EXPECT_EQ(asked, c.askedAgain ? 1 : 0);
        EXPECT_EQ(c.kind.equal(rig), c.askedAgain);
        EXPECT_TRUE(pick.Settled());
        EXPECT_TRUE(pick.user.messages.empty()) << pick.user.messages.front();
    }
}

// An answer given up by the usual rules tells its one box; where the instrument never answered,
// the box says that its filter may hold System Exclusive back, as TEST does.
TEST(CurrentItemPicks, AnAnswerGivenUpForSilenceNamesTheExclusiveFilter) {
    PickRig pick;
    pick.line.fate = [](int) { return Fate::Lost; };
    pick.Pick(3);
    pick.line.RunUntil([&] { return pick.Settled(); }, 60000);
    ASSERT_EQ(pick.user.messages.size(), 1u);
    const std::string& told = pick.user.messages[0];
    EXPECT_EQ(told.rfind("Current Program did not arrive", 0), 0u) << told;
    EXPECT_NE(told.find("Midi Filter EXCLUSIVE"), std::string::npos) << told;
}

}  // namespace
}  // namespace qorvane
