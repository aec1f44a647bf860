#include "core/shell/start_up.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/files/text_lines.h"
#include "core/link/sysex_senders.h"
#include "core/model/initial_records.h"
#include "core/shell/settings_file.h"
#include "drums_arp/arp_pattern_record.h"
#include "drums_arp/drum_kit_editor.h"
#include "program/program_descriptors.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

namespace qorvane {
namespace {

// Fills every hook of start-up, splash, activation and exit with a recorder, so that a test
// sees the steps of the other subsystems in the order they are called.
struct LifeFixture : ::testing::Test {
    TempFolder folder;
    AppState state;
    MessageRecorder recorder;
    std::vector<std::string> steps;

    LifeFixture() {
        state.ProgramFolder = folder.path();
        recorder.Install(state);
        Hooks& h = state.hooks;
        auto record = [this](const char* name) {
            return [this, name](CoreState&) { steps.push_back(name); };
        };
        h.BuildSequencerParameterList = record("BuildSequencerParameterList");
        // The Program editor fills this one; its tables are checked below, not recorded.
        h.BuildProgramDescriptorTables =
            WithAppState(state, [](AppState& s) { BuildProgramDescriptorTables(s); });
        h.LoadMidiWindow = record("LoadMidiWindow");
        h.LoadMidiSetupWindow = record("LoadMidiSetupWindow");
        h.ShowSplashWindow = record("ShowSplashWindow");
        h.LoadSwitchPictures = record("LoadSwitchPictures");
        h.LoadMainWindow = record("LoadMainWindow");
        h.OpenMidiPorts = record("OpenMidiPorts");
        h.ShowMidiSetupWindow = record("ShowMidiSetupWindow");
        h.KeyboardPlayerKeyDown = [this](CoreState&, int key) {
            steps.push_back("KeyboardPlayerKeyDown " + std::to_string(key));
        };
        h.StoreMainWindowPlacement = record("StoreMainWindowPlacement");
        h.SetBusyPointer = [this](CoreState&, bool busy) {
            steps.push_back(busy ? "BusyPointer" : "DefaultPointer");
        };
        h.UnloadWindow = [this](CoreState&, std::string_view name) {
            steps.push_back("UnloadWindow " + std::string(name));
        };
        h.UnloadMidiSetupWindow = record("UnloadMidiSetupWindow");
        h.CloseMidiPorts = record("CloseMidiPorts");
        h.UnloadMidiWindow = record("UnloadMidiWindow");
        h.UnloadMainWindow = record("UnloadMainWindow");
        h.TerminateProgram = record("TerminateProgram");
    }

    // Steps recorded since the last call, without the unloading of single windows.
    std::vector<std::string> TakeSteps() {
        std::vector<std::string> taken;
        for (std::string& s : steps)
            if (s.rfind("UnloadWindow ", 0) != 0) taken.push_back(std::move(s));
        steps.clear();
        return taken;
    }

    void WriteSettingsLines(const std::vector<std::pair<int, std::string>>& lines) {
        std::vector<std::string> all(54, " 0 ");
        for (const auto& [n, text] : lines) all[static_cast<size_t>(n)] = text;
        std::string content;
        for (const std::string& line : all) content += line + "\r\n";
        folder.Put("qorvane.ini", content);
    }

    // Whether the exit has written every internal program and combination bank.
    bool BankFilesWritten() const {
        for (int b = 0; b < 4; ++b)
            if (folder.Get("tleprg" + std::to_string(b) + ".dat").size() != 56832u) return false;
        for (int b = 0; b < 3; ++b)
            if (folder.Get("tlecmb" + std::to_string(b) + ".dat").size() != 45056u) return false;
        return true;
    }

    // The eight splash ticks; returns the tick (1-based) at which the splash gave way.
    int RunSplash() { return RunSplash(state); }
    static int RunSplash(AppState& run) {
        int counter = 0;
        for (int tick = 1; tick <= 20; ++tick)
            if (SplashTimerTick(run, counter)) return tick;
        return 0;
    }
};

TEST_F(LifeFixture, StartUpRunsItsStepsInOrder) {
    WriteSettingsLines({{21, " 82 "}, {24, " 57 "}, {26, " 3 "}, {31, " 5 "}});
    folder.Put("files.log", "/a.tle\r\n/b.tle\r\n");
    // Each hook also checks what the steps before it have done.
    state.hooks.LoadMidiWindow = WithAppState(state, [this](AppState& s) {
        steps.push_back("LoadMidiWindow");
        EXPECT_EQ(s.settings.KeyboardChannel, 5);  // settings read first
        EXPECT_EQ(s.model.ModelCode, 99);          // line 21 overridden
        EXPECT_EQ(s.model.SysExHeader, BuildSysExHeader(3));
        EXPECT_EQ(s.program.Descriptors.OscillatorParameterMap.size(), 175u);
        EXPECT_EQ(s.settings.PianoVelocity, 100);
        EXPECT_EQ(s.shell.PianoBaseNote, 48);
        EXPECT_FALSE(s.StartFolder.empty());
        EXPECT_TRUE(s.shell.HelpFolder.empty());
        EXPECT_FALSE(s.names.EffectTypeNames.empty());  // the model set-up's tables
        EXPECT_TRUE(s.names.LfoWaveformNames.empty());  // the start-up name tables come later
        EXPECT_TRUE(s.shell.RecentFilesList.empty());
    });
    state.hooks.LoadMidiSetupWindow = [this](CoreState& s) {
        steps.push_back("LoadMidiSetupWindow");
        EXPECT_FALSE(s.shell.HelpFolder.empty());
        EXPECT_FALSE(s.names.LfoWaveformNames.empty());
        EXPECT_EQ(s.shell.RecentFilesList.size(), 2u);
        EXPECT_FALSE(s.EditorMemory.ProgramBankPresent[0]);
    };
    state.hooks.ShowSplashWindow = [this](CoreState& s) {
        steps.push_back("ShowSplashWindow");
        EXPECT_TRUE(s.EditorMemory.ProgramBankPresent[0]);
    };

    RunStartUp(state);
    EXPECT_EQ(TakeSteps(), (std::vector<std::string>{
                               "BuildSequencerParameterList", "LoadMidiWindow",
                               "LoadMidiSetupWindow", "ShowSplashWindow"}));
    EXPECT_TRUE(state.DuBuildFlag);
    EXPECT_EQ(state.NewLine, "\r\n");
    EXPECT_EQ(state.model.ModelName, "Dozi DU");
    EXPECT_EQ(state.model.ModelCode, 99);
    EXPECT_EQ(state.settings.PianoVelocity, 100);
}

TEST_F(LifeFixture, StartUpSetsTheBanksPresentButNotTheGmBank) {
    RunStartUp(state);
    const SynthMemory& m = state.EditorMemory;
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(m.ProgramBankPresent[b]) << b;
    EXPECT_FALSE(m.ProgramBankPresent[4]);  // GM
    EXPECT_FALSE(m.ProgramBankPresent[5]);
    for (int b = 0; b < 3; ++b) EXPECT_TRUE(m.CombinationBankPresent[b]) << b;
    EXPECT_FALSE(m.CombinationBankPresent[3]);
    EXPECT_TRUE(m.DrumKitsPresent);
    EXPECT_TRUE(m.PatternsPresent);
    EXPECT_TRUE(m.GlobalPresent);
}

TEST_F(LifeFixture, TheSplashFinishesStartUpInStages) {
    int counter = 0;
    std::vector<std::vector<std::string>> byTick;
    std::vector<bool> loaded;
    for (int tick = 1; tick <= 8; ++tick) {
        bool done = SplashTimerTick(state, counter);
        EXPECT_EQ(done, tick == 8) << tick;
        byTick.push_back(TakeSteps());
        // The working data files (here missing: the initial records) are loaded at tick 2.
        loaded.push_back(state.EditorMemory.ProgramStore[0][0].size() == 444u);
    }
    EXPECT_EQ(loaded, (std::vector<bool>{false, true, true, true, true, true, true, true}));
    using V = std::vector<std::string>;
    EXPECT_EQ(byTick[0], V{});
    EXPECT_EQ(byTick[1], V{});
    EXPECT_EQ(byTick[2], (V{"LoadSwitchPictures", "LoadMainWindow"}));
    EXPECT_EQ(byTick[3], V{});
    EXPECT_EQ(byTick[4], V{});
    EXPECT_EQ(byTick[5], V{"OpenMidiPorts"});
    EXPECT_EQ(byTick[6], V{});
    EXPECT_EQ(byTick[7], V{});
}

TEST_F(LifeFixture, RecentFilesAreTakenWholeWithNoLimitOfTheReader) {
    std::string log;
    for (int i = 0; i < 12; ++i) log += "/music/set " + std::to_string(i) + ".tle\r\n";
    folder.Put("files.log", log);
    ReadRecentFiles(state);
    ASSERT_EQ(state.shell.RecentFilesList.size(), 12u);
    EXPECT_EQ(state.shell.RecentFilesList[0], "/music/set 0.tle");
    EXPECT_EQ(state.shell.RecentFilesList[11], "/music/set 11.tle");

    AppState none;
    none.ProgramFolder = folder.path() + "/nothing-here";
    ReadRecentFiles(none);
    EXPECT_TRUE(none.shell.RecentFilesList.empty());

    // A folder in its place reads as no list, and the start goes on.
    TempFolder other;
    std::filesystem::create_directory(other.File("files.log"));
    AppState unreadable;
    unreadable.ProgramFolder = other.path();
    ReadRecentFiles(unreadable);
    EXPECT_TRUE(unreadable.shell.RecentFilesList.empty());
}

TEST_F(LifeFixture, ExitRunsItsStepsInOrderOnce) {
    state.shell.KeepLoadedFlags.BANKS_Prg = 1;
    state.shell.KeepLoadedFlags.Shared[1] = 1;
    // What the steps between the hooks wrote shows where they ran.
    state.hooks.KeyboardPlayerKeyDown = [this](CoreState&, int key) {
        steps.push_back("KeyboardPlayerKeyDown " + std::to_string(key));
        EXPECT_FALSE(folder.Exists("qorvane.ini"));
    };
    state.hooks.SetBusyPointer = [this](CoreState&, bool busy) {
        steps.push_back(busy ? "BusyPointer" : "DefaultPointer");
        EXPECT_TRUE(folder.Exists("qorvane.ini"));
        EXPECT_EQ(BankFilesWritten(), !busy);  // the banks are written in between
    };
    bool flagsClearedFirst = true;
    bool banksWrittenFirst = true;
    state.hooks.UnloadWindow = [&](CoreState& s, std::string_view name) {
        steps.push_back("UnloadWindow " + std::string(name));
        if (s.shell.KeepLoadedFlags.BANKS_Prg != 0 || s.shell.KeepLoadedFlags.Shared[1] != 0)
            flagsClearedFirst = false;
        if (!BankFilesWritten()) banksWrittenFirst = false;
    };

    RunExit(state);
    std::vector<std::string> unloaded;
    for (const std::string& s : steps)
        if (s.rfind("UnloadWindow ", 0) == 0) unloaded.push_back(s.substr(13));
    EXPECT_EQ(TakeSteps(),
              (std::vector<std::string>{"KeyboardPlayerKeyDown 32", "StoreMainWindowPlacement",
                                        "BusyPointer", "UnloadMidiSetupWindow", "CloseMidiPorts",
                                        "DefaultPointer", "UnloadMidiWindow", "UnloadMainWindow",
                                        "TerminateProgram"}));
    ASSERT_EQ(unloaded.size(), WindowUnloadOrder.size());
    EXPECT_EQ(unloaded.front(), "Seq_Mix");
    EXPECT_EQ(unloaded[44], "EffectWindows(0)");
    EXPECT_EQ(unloaded.back(), "WRITE_Edit");
    EXPECT_TRUE(flagsClearedFirst);
    EXPECT_TRUE(banksWrittenFirst);

    // Windows closing during the exit do not start it again.
    RunExit(state);
    EXPECT_TRUE(steps.empty());
}

TEST_F(LifeFixture, ExitWritesTheExpansionCachesOnlyForTheModelsThatHaveThem) {
    for (int code : {99, 80, 81, 82}) {
        TempFolder own;
        AppState other;
        other.ProgramFolder = own.path();
        other.model.ModelCode = code;
        other.model.ExbBankCount = 1;  // as if the model had one expansion bank
        bool cachesBeforeUnload = false;
        other.hooks.UnloadWindow = [&](CoreState&, std::string_view name) {
            if (name == WindowUnloadOrder.front())
                cachesBeforeUnload = own.Exists("tleexp00.dat") && own.Exists("tleexc00.dat");
        };
        RunExit(other);
        bool kept = code == 81 || code == 82;
        EXPECT_EQ(own.Exists("tleexp00.dat"), kept) << code;
        EXPECT_EQ(own.Exists("tleexc00.dat"), kept) << code;
        EXPECT_EQ(cachesBeforeUnload, kept) << code;
    }
}

TEST_F(LifeFixture, AFirstRunOpensTheMidiSetupOnceAndTheNextRunDoesNot) {
    // First run: no settings file.
    RunStartUp(state);
    EXPECT_EQ(RunSplash(), 8);
    TakeSteps();
    MainWindowActivate(state);
    MainWindowActivate(state);
    EXPECT_EQ(TakeSteps(), std::vector<std::string>{"ShowMidiSetupWindow"});
    RunExit(state);
    std::vector<std::string> lines = SplitTextLines(folder.Get("qorvane.ini"));
    ASSERT_EQ(lines.size(), 54u);
    EXPECT_EQ(lines[33], " 1 ");
    EXPECT_EQ(lines[21], " 99 ");
    EXPECT_EQ(lines[24], " 100 ");
    for (int n = 44; n <= 50; ++n) EXPECT_EQ(lines[n], "'(x)") << n;

    // Second run.
    AppState next;
    next.ProgramFolder = folder.path();
    bool shown = false;
    next.hooks.ShowMidiSetupWindow = [&](CoreState&) { shown = true; };
    RunStartUp(next);
    MainWindowActivate(next);
    EXPECT_FALSE(shown);
}

TEST_F(LifeFixture, ExitWithPortsThatNeverOpenedStillWritesSettingsAndBanks) {
    // Start-up, but the splash never reached the stage that opens the ports.
    RunStartUp(state);
    int counter = 0;
    for (int tick = 0; tick < 3; ++tick) SplashTimerTick(state, counter);
    TakeSteps();
    // The exit writes only the banks the run changed.
    for (auto& bank : state.EditorMemory.ProgramStore) bank[0] = Bytes(444, 'p');
    for (auto& bank : state.EditorMemory.CombinationStore) bank[0] = Bytes(352, 'c');
    RunExit(state);
    std::vector<std::string> exitSteps = TakeSteps();
    EXPECT_TRUE(folder.Exists("qorvane.ini"));
    EXPECT_TRUE(BankFilesWritten());
    EXPECT_EQ(std::count(exitSteps.begin(), exitSteps.end(), "CloseMidiPorts"), 1);
    EXPECT_EQ(exitSteps.back(), "TerminateProgram");
}

// Drum-key and pattern edits are parameter changes, not dumps: off line, an edit of kit 3 and
// one of pattern U010 reach their working data files at exit, and the next start shows them.
// A run that edits neither leaves the files as they were.
TEST_F(LifeFixture, KitAndPatternEditsOfARunAreThereAtTheNextStart) {
    RunStartUp(state);
    RunSplash();
    ConnectDrumKitEditor(state);
    ConnectArpPatterns(state);
    state.OffLineFlag = true;
    state.selection.CurrentDrumKit = 3;
    SelectDrumKey(state, 36);
    SendDrumKeyParameter(state, 4, 77);                  // level
    SendDrumKeyParameter(state, 12, 1200);               // low sample number
    SendArpParameterChange(state, ModeProgramEdit, 0, 10, 0, 3, 6, 48);  // U010, step 3: pitch
    const Bytes kit = state.EditorMemory.DrumKitStore[3];
    const Bytes pattern = state.EditorMemory.PatternStore[5 + 10];
    ASSERT_NE(kit, MakeBlankDrumKit());
    ASSERT_NE(pattern, MakeInitialPattern());
    RunExit(state);

    AppState next;
    next.ProgramFolder = folder.path();
    RunStartUp(next);
    RunSplash(next);
    EXPECT_EQ(next.EditorMemory.DrumKitStore[3], kit);
    EXPECT_EQ(next.EditorMemory.PatternStore[5 + 10], pattern);

    const Bytes kitFile = folder.Get("tledrk.dat");
    const Bytes patternFile = folder.Get("tlearp.dat");
    ASSERT_EQ(kitFile.size(), 98688u);
    RunExit(next);
    EXPECT_EQ(folder.Get("tledrk.dat"), kitFile);
    EXPECT_EQ(folder.Get("tlearp.dat"), patternFile);

    TempFolder untouched;
    AppState idle;
    idle.ProgramFolder = untouched.path();
    RunStartUp(idle);
    RunSplash(idle);
    RunExit(idle);
    EXPECT_FALSE(untouched.Exists("tledrk.dat"));
    EXPECT_FALSE(untouched.Exists("tlearp.dat"));
}

// The exit on a full disk: one question at a time names every file it could not write, with its
// reason, what they keep and what each answer does; no other box opens. Retry writes again and
// asks again while the disk stays full; Exit Anyway quits without them; Cancel leaves everything
// as it was, and a later exit, once the disk allows, writes what the run changed.
struct FullDiskExit {
    const char* what;
    std::vector<MessageRecorder::Answer> answers;
    int freedAtQuestion;  // the disk is freed while this question (from 1) is open; 0: never
    bool exits;
};

struct ExitOnAFullDisk : LifeFixture, ::testing::WithParamInterface<FullDiskExit> {};

TEST_P(ExitOnAFullDisk, AsksWhatToDoWithTheFilesItCouldNotWrite) {
    const FullDiskExit& row = GetParam();
    RunStartUp(state);
    RunSplash();
    TakeSteps();
    const Bytes edited(444, 'e');
    state.EditorMemory.ProgramStore[1][9] = edited;  // B009
    std::optional<UnwritableFolder> full;
    full.emplace(folder.path(), UnwritableFolder::Way::Full);
    recorder.answers.assign(row.answers.begin(), row.answers.end());
    size_t asked = 0;
    state.hooks.AskConfirmation = [&, ask = state.hooks.AskConfirmation](
                                      CoreState& s, const std::string& text, bool modal,
                                      bool showCancel, bool showCheckBox, QuestionForm form) {
        if (++asked == size_t(row.freedAtQuestion)) full.reset();
        if (asked > row.answers.size()) {
            ADD_FAILURE() << "asked again";
            recorder.answers.push_back(MessageRecorder::Cancel);
        }
        // A close or a termination signal while the question is open: no second exit or box.
        EXPECT_FALSE(RunExit(s));
        ask(s, text, modal, showCancel, showCheckBox, form);
    };

    EXPECT_EQ(RunExit(state), row.exits);
    full.reset();
    EXPECT_EQ(state.shell.ExitStarted, row.exits);
    EXPECT_TRUE(recorder.messages.empty());
    ASSERT_EQ(recorder.questions.size(), row.answers.size());
    const std::string nl = state.NewLine;
    for (const MessageRecorder::Question& question : recorder.questions) {
        EXPECT_EQ(question.form, QuestionForm::UnwrittenFilesAtExit);
        EXPECT_EQ(question.text,
                  "Could not write these files:" + nl + folder.File("qorvane.ini") +
                      ": File too large." + nl + folder.File("tleprg1.dat") + ": File too large." +
                      nl + nl + "Retry writes them again." + nl +
                      "Exit Anyway quits without them: what this run changed in the program's "
                      "settings and Program bank B then stays only in the instrument or is "
                      "lost." +
                      nl + "Cancel goes back to the program, and nothing is lost.");
    }
    const bool unloaded = std::any_of(steps.begin(), steps.end(), [](const std::string& step) {
        return step.rfind("UnloadWindow ", 0) == 0;
    });
    EXPECT_EQ(unloaded, row.exits);
    std::vector<std::string> taken = TakeSteps();
    // The busy pointer is taken down while the question asks, and after a Cancel.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "BusyPointer"),
              std::count(taken.begin(), taken.end(), "DefaultPointer"));
    for (const char* step : {"UnloadMidiSetupWindow", "CloseMidiPorts", "TerminateProgram"})
        EXPECT_EQ(std::count(taken.begin(), taken.end(), step), row.exits ? 1 : 0) << step;
    const bool written = row.freedAtQuestion > 0;
    EXPECT_EQ(folder.Exists("qorvane.ini"), written);
    EXPECT_EQ(GetSpan(folder.Get("tleprg1.dat"), 1 + 9 * 444, 444), written ? edited : Bytes());
    if (row.exits) return;

    // Nothing was lost: the next exit, with room on the disk, writes it all and asks nothing.
    EXPECT_EQ(state.EditorMemory.ProgramStore[1][9], edited);
    EXPECT_TRUE(RunExit(state));
    EXPECT_EQ(recorder.questions.size(), row.answers.size());
    EXPECT_TRUE(folder.Exists("qorvane.ini"));
    EXPECT_EQ(GetSpan(folder.Get("tleprg1.dat"), 1 + 9 * 444, 444), edited);
    EXPECT_EQ(TakeSteps().back(), "TerminateProgram");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitOnAFullDisk,
    ::testing::Values(
        FullDiskExit{"RetryOnceTheDiskIsFreed", {MessageRecorder::Retry}, 1, true},
        FullDiskExit{
            "RetryOnAFullDiskAsksAgain", {MessageRecorder::Retry, MessageRecorder::Retry}, 2, true},
        FullDiskExit{"ExitAnyway", {MessageRecorder::ExitAnyway}, 0, true},
        FullDiskExit{"Cancel", {MessageRecorder::Cancel}, 0, false},
        FullDiskExit{
            "RetryThenCancel", {MessageRecorder::Retry, MessageRecorder::Cancel}, 0, false}),
    [](const ::testing::TestParamInfo<FullDiskExit>& info) { return info.param.what; });

// A settings file that is there but cannot be read: the start completes on the default
// settings, one message over the main window names the file, the reason and where the old file
// is now, and the exit writes the new settings without destroying what was there and without
// asking about the settings. Where the old one cannot be moved aside, the run never writes it.
struct UnreadableSettings {
    const char* what;
    // Puts the unreadable thing at the path; false when this process could read it all the same.
    std::function<bool(const std::string& path)> make;
    const char* reason;
    bool readOnlyFolder;  // the program folder takes no new name: the file cannot go aside

    friend void PrintTo(const UnreadableSettings& row, std::ostream* out) { *out << row.what; }
};

struct AnUnreadableSettingsFile : LifeFixture,
                                  ::testing::WithParamInterface<UnreadableSettings> {};

TEST_P(AnUnreadableSettingsFile, StartsOnDefaultsAndIsNeverWrittenOver) {
    const UnreadableSettings& row = GetParam();
    const std::string path = folder.File("qorvane.ini");
    if (!row.make(path)) GTEST_SKIP() << "this process reads files whatever their permissions";
    const auto inPlace = [this](const std::string& name) {
        return std::filesystem::status(folder.File(name)).type();
    };
    const std::filesystem::file_type made = inPlace("qorvane.ini");
    std::optional<UnwritableFolder> readOnly;
    if (row.readOnlyFolder) readOnly.emplace(folder.path(), UnwritableFolder::Way::ReadOnly);

    RunStartUp(state);
    EXPECT_EQ(RunSplash(), 8);
    EXPECT_TRUE(recorder.messages.empty());  // no box before the main window is there
    EXPECT_EQ(state.settings.MidiSetupShownFlag, 0);
    EXPECT_EQ(state.GlobalChannel, 0);
    TakeSteps();
    MainWindowActivate(state);
    MainWindowActivate(state);
    // The default settings are a first run's: the MIDI set-up opens, after the message.
    EXPECT_EQ(TakeSteps(), std::vector<std::string>{"ShowMidiSetupWindow"});
    const std::string nl = state.NewLine;
    const std::string aside = folder.File("qorvane.unreadable.ini");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0],
              "The settings file could not be read:" + nl + path + ": " + row.reason + "." + nl +
                  "The program starts on its default settings" +
                  (row.readOnlyFolder ? "; the file could not be moved aside (Permission denied) "
                                        "and is not written in this run."
                                      : ". The old file is kept as " + aside + "."));

    EXPECT_TRUE(RunExit(state));
    readOnly.reset();
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(recorder.questions.empty());
    EXPECT_EQ(TakeSteps().back(), "TerminateProgram");
    if (row.readOnlyFolder) {
        EXPECT_EQ(inPlace("qorvane.ini"), made);
        EXPECT_FALSE(folder.Exists("qorvane.unreadable.ini"));
        if (made == std::filesystem::file_type::directory) {
            EXPECT_EQ(folder.Get("qorvane.ini/own.txt"), "kept");
        }
        return;
    }
    EXPECT_EQ(inPlace("qorvane.unreadable.ini"), made);
    if (made == std::filesystem::file_type::directory) {
        EXPECT_EQ(folder.Get("qorvane.unreadable.ini/own.txt"), "kept");
    }
    const std::vector<std::string> lines = SplitTextLines(folder.Get("qorvane.ini"));
    ASSERT_EQ(lines.size(), 54u);
    EXPECT_EQ(lines[33], " 1 ");
}

bool FolderInPlace(const std::string& path) {
    std::filesystem::create_directory(path);
    std::ofstream(path + "/own.txt") << "kept";
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnUnreadableSettingsFile,
    ::testing::Values(
        UnreadableSettings{"AFolderInItsPlace", FolderInPlace, "Is a directory", false},
        UnreadableSettings{"NoPermissionToRead",
                           [](const std::string& path) {
                               std::ofstream(path) << "[Tri-Quorvix]\r\n";
                               ::chmod(path.c_str(), 0);
                               return ::access(path.c_str(), R_OK) != 0;
                           },
                           "Permission denied", false},
        UnreadableSettings{
            "APipeInItsPlace",
            [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
            "Not a regular file", false},
        UnreadableSettings{"AFolderThatCannotGoAside", FolderInPlace, "Is a directory", true}),
    [](const ::testing::TestParamInfo<UnreadableSettings>& info) { return info.param.what; });

TEST(Help, EachContextOfTheWindowsHasItsPage) {
    struct Case {
        int context;
        const char* page;
    };
    for (const Case& c : std::initializer_list<Case>{{3, "keyboard.html"},
                                                     {20, "program.html#play"},
                                                     {26, "program.html#edit"},
                                                     {29, "combination.html#play"},
                                                     {32, "combination.html#edit"},
                                                     {37, "sequencer.html"},
                                                     {40, "drums.html"},
                                                     {46, "arpeggio.html"},
                                                     {22, "genetics.html"},
                                                     {0, "index.html"},
                                                     {99, "index.html"}}) {
        EXPECT_EQ(HelpTopicPage(c.context), c.page) << c.context;
    }
    TempFolder folder;
    AppState state;
    state.ProgramFolder = folder.path();
    RunStartUp(state);
    std::string opened;
    state.hooks.ShowHelpPage = [&](CoreState&, const std::string& page) { opened = page; };
    ShowHelpTopic(state, 3);
    EXPECT_EQ(opened, "help/keyboard.html");
}

}  // namespace
}  // namespace qorvane
