/*
 * Checks the program's start-up wiring from outside: that it puts a callable into the hook slots
 * of AppState, and that calling some of those hooks opens, fills, updates or hides real Qt
 * windows. Each test builds its objects in the same order, the state (bare, or inside a
 * ProgramBankRig), then the WindowShell, then the SystemWiring, since each is constructed from the
 * ones before it. From there a test sets the selection, song or stored records, calls a hook or an
 * editor function, and looks for the resulting window among the application's widgets with Shown.
 * The state has to be prepared before the opener is called, because the windows are checked for
 * what they draw from it.
 */
#include "app/ui/system_wiring.h"

#include <QLabel>
#include <QtTest>

#include "combination/ui/cmb_flow.h"
#include "combination/combination_banks.h"
#include "combination/ui/cmb_mix.h"
#include "combination/ui/prop_cmb.h"
#include "app/app_state.h"
#include "core/ui/window_shell.h"
#include "core/write_to_instrument.h"
#include "drums_arp/ui/banks_drm.h"
#include "drums_arp/ui/zodovovu_drm.h"
#include "program/program_panel_actions.h"
#include "program/ui/a_snd_voice.h"
#include "program/ui/banks_prg.h"
#include "program/ui/prg_common.h"
#include "program/ui/prg_out.h"
#include "program/ui/prg_pitch_eg.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/program_bank_rig.h"

using namespace qorvane;

namespace {

// A shown window, or a shown mode window held inside the main window.
template <typename Window>
Window* Shown() {
    // allWidgets also returns child widgets and hidden ones, which is why mode windows inside the
    // main window are found and why the isHidden test is needed. isHidden looks at the widget's
    // own flag and not at its ancestors, so a mode window counts as shown even when the main
    // window around it is not on screen. The order is unspecified: with two shown windows of one
    // type, either may be returned.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && !window->isHidden())
            return window;
    // Null covers both a window that was never created and one that was created and hidden, so a
    // check against nullptr says nothing about whether the object still exists.
    return nullptr;
}

}  // namespace

// The wiring the program starts with: each subsystem's hooks are filled by it, not by a test.
class SystemWiringTest : public QObject {
    Q_OBJECT
  private slots:
    // Tests presence only: each slot is converted to bool and none is called. QVERIFY returns from
    // the test function at its first failure, so the hooks listed below an empty one go unchecked
    // in that run.
    void startUpWiringFillsTheEditorsHooks() {
        AppState state;
        WindowShell windows(state);
        SystemWiring wiring(state, windows);
        QVERIFY(bool(state.hooks.UpdateProgramVU));
        // Hooks joined with && are reported as one expression, so a failure here does not tell
        // which of them is empty.
        QVERIFY(bool(state.hooks.LoadProgramSections) &&
                bool(state.hooks.BuildProgramDescriptorTables));
        QVERIFY(bool(state.hooks.ShowProgramModeWindow));
        QVERIFY(bool(state.hooks.HideWindow));
        QVERIFY(bool(state.hooks.RebuildEffectEditor));
        QVERIFY(bool(state.hooks.ShowEffectWindow));
        QVERIFY(bool(state.hooks.HideEffectWindows));
        QVERIFY(bool(state.hooks.UpdateCombiVU));
        QVERIFY(bool(state.hooks.LoadCombinationSections));
        QVERIFY(bool(state.hooks.BuildCombinationRecord));
        QVERIFY(bool(state.hooks.ShowEffectEdit));
        QVERIFY(bool(state.hooks.ShowMasterEqWindow));
        QVERIFY(bool(state.hooks.UpdateEQ));
        QVERIFY(bool(state.hooks.ApplyDrumParameterChange));
        QVERIFY(bool(state.hooks.ShowDrumKit));
        QVERIFY(bool(state.hooks.DrumKeySampleNames));
        QVERIFY(bool(state.hooks.BuildProgramParameterList));
        QVERIFY(bool(state.hooks.ShowProgramLibrary));
        QVERIFY(bool(state.hooks.LibraryProgramChangeCategory));
        QVERIFY(bool(state.hooks.ShowCombinationLibrary) &&
                bool(state.hooks.LibraryCombinationChangeCategory));
        QVERIFY(bool(state.hooks.ShowPatternLibrary) && bool(state.hooks.ShowDrumSoundLibrary));
        QVERIFY(bool(state.hooks.ShowEffectLibrary));
        QVERIFY(bool(state.hooks.ShowProgramPhantomBanks) &&
                bool(state.hooks.ShowCombinationPhantomBanks) &&
                bool(state.hooks.PhantomProgramChangeCategory) &&
                bool(state.hooks.PhantomCombinationChangeCategory));
        QVERIFY(bool(state.hooks.ShowGenetics));
        QVERIFY(bool(state.hooks.FindCombinationsUsingProgram));
        QVERIFY(bool(state.hooks.UpdateSeq) && bool(state.hooks.SetSongTrackSection));
        QVERIFY(bool(state.hooks.BuildCombinationParameterList) &&
                bool(state.hooks.BuildSequencerParameterList));
        QVERIFY(bool(state.hooks.TakeSnapshot));
        QVERIFY(bool(state.hooks.ShowSnapshotsWindow));
        QVERIFY(bool(state.hooks.ShowControllerPanel));
        QVERIFY(bool(state.hooks.ShowControllerMixer));
        QVERIFY(bool(state.hooks.ShowJoystickPanel));
        QVERIFY(bool(state.hooks.ShowJoystickLevel));
        QVERIFY(bool(state.hooks.ShowCombinationCommonWindow));
        QVERIFY(bool(state.hooks.ShowCombinationFlowWindow));
        QVERIFY(bool(state.hooks.ShowCombinationMixerWindow) &&
                bool(state.hooks.ShowSequencerFlowWindow) &&
                bool(state.hooks.ShowSequencerMixerWindow) &&
                bool(state.hooks.CmbMixChangeMix) && bool(state.hooks.SeqMixChangeMix));
        QVERIFY(bool(state.hooks.GetTimbreProgramFromBundle));
        QVERIFY(bool(state.hooks.ShowCombinationModeWindow));
        QVERIFY(bool(state.hooks.ShowCombinationProgramSelect) &&
                bool(state.hooks.PopupCombinationTimbreMenu) &&
                bool(state.hooks.ShowCombinationProperties) &&
                bool(state.hooks.CombinationPropertiesShown) &&
                bool(state.hooks.RefreshCombinationProperties));
        QVERIFY(bool(state.hooks.ShowSequencerKeyZones) &&
                bool(state.hooks.ShowSequencerVelocityZones));
        QVERIFY(bool(state.hooks.ShowBankManager));
        QVERIFY(bool(state.hooks.OpenDroppedFile));
        QVERIFY(bool(state.hooks.CurrentBankManagerDocument));
        QVERIFY(bool(state.hooks.ResendRefusedItem));
        QVERIFY(bool(state.hooks.TransmitOutputFailed));
        QVERIFY(bool(state.hooks.ShowPatchView) && bool(state.hooks.UpdateCubaseScript));
        QVERIFY(bool(state.hooks.ShowDrumKitWindow));
        QVERIFY(bool(state.hooks.EnableDrumKitEditor));
        QVERIFY(bool(state.hooks.ShowDrumVoiceWindow));
        QVERIFY(bool(state.hooks.ShowPcgWindow));
        QVERIFY(bool(state.hooks.ApplyArpParameterChange) &&
                bool(state.hooks.ShowArpeggiatorWindow) && bool(state.hooks.RefreshPatternLists));
        QVERIFY(bool(state.hooks.ShowPatternStepEditor) && bool(state.hooks.ShowArpPattern) &&
                bool(state.hooks.ResetArpPattern));
        QVERIFY(bool(state.hooks.ShowDrumMapEditor) && bool(state.hooks.WriteCakewalkDrumMap));
        QVERIFY(bool(state.hooks.ShowParameterListWindow) &&
                bool(state.hooks.StartProgramTransmit) && bool(state.hooks.TransmitProgramStep) &&
                bool(state.hooks.StartCombinationTransmit) &&
                bool(state.hooks.TransmitCombinationStep) &&
                bool(state.hooks.StartSequencerTransmit) &&
                bool(state.hooks.TransmitSequencerStep));
        QVERIFY(bool(state.hooks.ShowSequencerModeWindow) && bool(state.hooks.OpenSongSelect));
        QVERIFY(bool(state.hooks.ShowCombinationArranger) &&
                bool(state.hooks.ShowCombinationDefaults) &&
                bool(state.hooks.SendCombinationWithPrograms) &&
                bool(state.hooks.BundleSendProgressChanged));
    }

    // The Program editor's drum "EDIT" opens the Drum Kits window; its key editor edits a user
    // kit and stays disabled on a GM kit.
    void theDrumEditButtonOpensTheDrumKitsWindow() {
        ProgramBankRig rig;
        AppState& s = rig.state;
        WindowShell windows(s);
        SystemWiring wiring(s, windows);
        // Expected to lie among the user kits, which run up to LastUserKit, so the key editor has
        // to come up enabled.
        s.selection.CurrentDrumKit = 2;
        OpenDrumKitEditor(s);
        BANKS_Drm* kits = Shown<BANKS_Drm>();
        QVERIFY(kits != nullptr);
        QVERIFY(kits->Editor()->isEnabled());
        std::vector<std::string> told;
        // Replaced after the wiring, so that the wiring cannot overwrite it, and after the first
        // opening, so that told counts just the messages of the second one.
        s.hooks.ShowMessage = [&told](CoreState&, const std::string& text) {
            told.push_back(text);
        };
        // The first index past the user kits. With LastUserKit at 143, for example, this would
        // select 144.
        s.selection.CurrentDrumKit = s.model.LastUserKit + 1;
        OpenDrumKitEditor(s);
        QCOMPARE(told.size(), size_t{1});
        // kits is still the window found after the first opening, so opening the editor again has
        // to act on that same window for this check to hold.
        QVERIFY(!kits->Editor()->isEnabled());
    }

    // The song's openers show its Signal Flow and Mixer drawn from the song being edited, the
    // Mixer at the top left of the screen.
    void theSongsRoutingWindowsOpenDrawn() {
        ProgramBankRig rig;
        AppState& s = rig.state;
        WindowShell windows(s);
        SystemWiring wiring(s, windows);
        // The mode is set directly and not through ChangeMode, so no mode window is opened or
        // closed here. The song is put in place before the openers run because they draw from it.
        s.CurrentMode = ModeSequencer;
        SetCurrentSong(s, MakeDefaultSong());
        s.hooks.ShowSequencerMixerWindow(s);
        Seq_Mix* mixer = Shown<Seq_Mix>();
        QVERIFY(mixer != nullptr);
        QCOMPARE(mixer->pos(), QPoint(0, 0));
        // Control indexes count from 0, so 15 is the last of the song's sixteen tracks. Text in
        // its label shows that the drawing went through to the end and did not stop at a
        // combination's eight timbres.
        QVERIFY(!qobject_cast<QLabel*>(mixer->Control("iBus", 15))->text().isEmpty());
        s.hooks.ShowSequencerFlowWindow(s);
        Seq_Flow* flow = Shown<Seq_Flow>();
        QVERIFY(flow != nullptr);
        QVERIFY(!qobject_cast<QLabel*>(flow->Control("iLev", 15))->text().isEmpty());
    }

    // The write window lists the combinations that play the program about to be overwritten.
    void theWriteWindowFindsTheCombinationsThatPlayAProgram() {
        ProgramBankRig rig;
        WindowShell windows(rig.state);
        SystemWiring wiring(rig.state, windows);
        Bytes combination = MakeInitialCombination();
        // Record positions count from 1 and the name takes the first 16 bytes, so PadName has to
        // fill it up with blanks.
        PutSpan(combination, 1, PadName("Big Stack"));
        // Timbres count from 0, so this is the third one. Its start is the position of the program
        // number, and the bank is the byte after it.
        const int timbre = rig.state.model.CombinationSections.Timbre(2).start;
        SetByte(combination, timbre, 5);      // program number
        SetByte(combination, timbre + 1, 1);  // program bank B
        rig.state.EditorMemory.CombinationStore[0][12] = combination;

        // Asks for bank 1, program 5. The row reads as bank 0 shown as "A", entry 12 as three
        // digits, the name at its full 16 characters, and timbre 2 counted from 1 as "3".
        // Comparing the whole vector also demands that no other stored combination or timbre is
        // listed.
        QCOMPARE(ProgramUsersRows(rig.state, 1, 5),
                 (std::vector<std::string>{"A: 012 Big Stack        Chn . 3"}));
    }

    // Leaving program edit hides every window of the editor, through the hook the mode switch
    // calls: none of their controls may go on sending program changes in another mode.
    void leavingProgramEditHidesTheEditorsWindows() {
        ProgramBankRig rig;
        AppState& s = rig.state;
        WindowShell windows(s);
        SystemWiring wiring(s, windows);
        // The main window has to exist before the mode changes, as the mode windows are held
        // inside it.
        Hooks::Call(s.hooks.LoadMainWindow, s);
        s.hooks.ChangeMode(s, ModeProgramEdit);
        QVERIFY(Shown<BANKS_Prg>() != nullptr);

        s.hooks.ShowProgramDetailWindow(s, 10);
        s.hooks.ShowMultisampleSelector(s);
        QVERIFY(Shown<Prg_Out>() != nullptr);
        QVERIFY(Shown<A_Snd_Voice>() != nullptr);
        s.hooks.ChangeMode(s, ModeProgramPlay);
        QVERIFY(Shown<Prg_Out>() == nullptr);
        QVERIFY(Shown<A_Snd_Voice>() == nullptr);
        // BANKS_Prg serves both Program modes, so going from edit to play hides the detail windows
        // and leaves it up.
        QVERIFY(Shown<BANKS_Prg>() != nullptr);

        s.hooks.ChangeMode(s, ModeProgramEdit);
        // Two detail windows are opened and the first is asked for again, so the switch below has
        // to hide more than one window, including one that was requested twice.
        s.hooks.ShowProgramDetailWindow(s, 0);
        s.hooks.ShowProgramDetailWindow(s, 1);
        s.hooks.ShowProgramDetailWindow(s, 0);
        QVERIFY(Shown<Prg_Common>() != nullptr);
        // A change made on the instrument leaves both Program modes: the mode window goes too.
        s.RefreshInProgress = true;
        s.hooks.ChangeMode(s, ModeCombinationPlay);
        s.RefreshInProgress = false;
        QVERIFY(Shown<Prg_Common>() == nullptr);
        QVERIFY(Shown<Prg_PitchEG>() == nullptr);
        QVERIFY(Shown<BANKS_Prg>() == nullptr);
    }

    // The combination properties window opens only on a whole combination and, while shown,
    // follows the combination the user selects.
    void theCombinationPropertiesFollowTheSelection() {
        ProgramBankRig rig;
        AppState& s = rig.state;
        WindowShell windows(s);
        SystemWiring wiring(s, windows);
        Bytes first = MakeInitialCombination();
        PutSpan(first, 1, PadName("First Combi"));
        // A copy that differs from the first in nothing but its name, so the name label alone
        // tells which of the two the window is showing.
        Bytes second = first;
        PutSpan(second, 1, PadName("Second Combi"));
        s.EditorMemory.CombinationStore[0][1] = first;
        s.EditorMemory.CombinationStore[0][2] = second;

        // Entry 7 of bank 0 was never filled. The opener must refuse it, and
        // CombinationPropertiesShown must agree that nothing is up.
        s.hooks.ShowCombinationProperties(s, s.EditorMemory, 0, 7, 0);  // an empty entry
        QVERIFY(Shown<PROP_CMB>() == nullptr);
        QVERIFY(!s.hooks.CombinationPropertiesShown(s));
        s.hooks.ShowCombinationProperties(s, s.EditorMemory, 0, 1, 0);
        PROP_CMB* window = Shown<PROP_CMB>();
        QVERIFY(window != nullptr);
        // The label shows the stored name with its padding: 11 characters and 5 blanks make the 16
        // of the field.
        QCOMPARE(window->Label("CmbPname")->text(), QStringLiteral("First Combi     "));
        // Only the selection changes here and the opener is not called again. The label is read
        // through the same window pointer, so the open window has to be refreshed in place.
        SelectCombination(s, 0, 2);
        QCOMPARE(window->Label("CmbPname")->text(), QStringLiteral("Second Combi    "));
    }

    // The same presence check as for the editors' hooks. Nothing is called, so no file is built or
    // opened.
    void startUpWiringFillsTheBankManagerFileHooks() {
        AppState state;
        WindowShell windows(state);
        SystemWiring wiring(state, windows);
        QVERIFY(bool(state.hooks.BuildTrmFile));
        QVERIFY(bool(state.hooks.AddRecentFile));
        QVERIFY(bool(state.hooks.OpenDataFile));
    }
};

QTEST_MAIN(SystemWiringTest)
#include "system_wiring_test.moc"
