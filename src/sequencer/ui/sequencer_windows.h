#pragma once
// Makes the windows of the sequencer mode reachable: the Sequencer mode window `BANKS_Seq`
// (made at its first use, owned by the main window and registered with the window shell, so the
// mode switch hides it and the exit unloads it) and the Song Select window `Song_Sel`.
namespace qorvane {

struct AppState;
class BANKS_Seq;
class WindowShell;

// Fills ShowSequencerModeWindow (the mode switch's show of mode 4) and OpenSongSelect (the
// receive dispatcher's call once sequencer data have arrived, and the song control's "Select").
void InstallSequencerWindows(AppState& state, WindowShell& shell);

// The Sequencer mode window, made now (hidden) when it does not exist yet.
BANKS_Seq* SequencerWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
