#pragma once
// What the system keeps about its own life between start-up and exit: where its files are, the
// recent-files list, the answers of the message windows and the keep-loaded flags of the windows
// that only hide when closed.
#include <array>
#include <string>
#include <vector>

namespace qorvane {

// While a window's flag is set, closing that window only hides it; exit clears them all before
// it unloads the windows. Each window sets its own flag when it loads.
struct KeepLoadedFlagSet {
    int Tri_Load = 0;
    int A_Cnt_Glb = 0;
    int BANKS_Prg = 0;
    int BANKS_Cmb = 0;
    int A_Snd_Voice = 0;
    int A_Drm_Voice = 0;
    int BANKS_Arp = 0;
    int BANKS_Drm = 0;
    int Cnt_PCG = 0;
    int Lib_CMB = 0;
    int Lib_PRG = 0;
    int Phan_CMB = 0;
    int Phan_PRG = 0;
    int PhanArp = 0;
    int PhanDrm = 0;
    int PhanFX = 0;
    int CmbArr = 0;
    // Index 0 belongs to BANKS_Seq, index 1 to CC_Cnt.
    std::array<int, 2> Shared{};

    void ClearAll() { *this = KeepLoadedFlagSet{}; }
};

struct ShellState {
    // Where the help pages shipped with the program are found.
    std::string HelpFolder;
    // Recently opened all-data files, newest first, as "files.log" holds them.
    std::vector<std::string> RecentFilesList;
    // The note of the lowest note key of the keyboard note player.
    int PianoBaseNote = 48;
    // What start-up has to tell before any window is there (the settings file it could not
    // read): shown over the main window at its first activation, once.
    std::string MessageForTheMainWindow;

    // -1 after "OK" or Enter, 0 after "Cancel" or Esc in the confirm window; 1 after "Don't
    // Save" of the save question.
    int YesNoAnswer = 0;
    // 0 when "Do not show this again" was ticked as the confirm window closed, else -1.
    int ConfirmAskAgain = -1;

    KeepLoadedFlagSet KeepLoadedFlags;
    // Set once exit has begun, so that closing windows during exit does not start it again.
    bool ExitStarted = false;
    // The exit asks what to do about files it could not write: a close or a termination signal
    // meanwhile (the question runs the event loop) waits for that answer, and starts no second
    // exit and no second box.
    bool ExitQuestionOpen = false;
};

}  // namespace qorvane
