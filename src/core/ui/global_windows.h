#pragma once
// Loads and shows the global settings window (with its audio input and scale windows) and the
// write window, and fills the hooks through which the engine and the main window reach them.
#include <QObject>
#include <QPointer>

namespace qorvane {

struct CoreState;
class A_Cnt_Glb;
class WindowShell;

class GlobalWindows : public QObject {
    Q_OBJECT
  public:
    GlobalWindows(CoreState& state, WindowShell& shell, QObject* parent = nullptr);

    // Fills `DisplayGlobals` (an applied global record shown while the window is loaded) and the
    // main window's `ShowGlobalSettings` and `ShowWriteWindow`.
    void InstallHooks();

    // Loads the Global Settings window on first use, owned by the main window, and shows it.
    A_Cnt_Glb* ShowGlobalSettings();
    // The write window, modal, in the program and combination modes; unloaded when it closes.
    void ShowWriteWindow();

    A_Cnt_Glb* GlobalSettingsWindow() const;

  private:
    CoreState& state_;
    WindowShell& shell_;
    QPointer<A_Cnt_Glb> global_;
};

}  // namespace qorvane
