#pragma once
// Makes the Program editor's detail windows reachable: the Common, Pitch EG and Output Mix
// windows (at most one of them open through the panel at a time), the multisample selector with
// the section edit menu, and the program properties window. Each is created at its first use,
// owned by the main window and registered with the window shell, so that the exit unloads it;
// the hooks of the panel, the Program window and the link reach them.
#include <QObject>
#include <QPointer>

class QWidget;

namespace qorvane {

struct AppState;
struct SynthMemory;
class A_Snd_Voice;
class PROP_PRG;
class Prg_Common;
class Prg_Out;
class Prg_PitchEG;
class ProgramDetailWindow;
class WindowShell;
struct DetailWindowServices;

class ProgramDetailWindows : public QObject {
    Q_OBJECT
  public:
    ProgramDetailWindows(AppState& state, WindowShell& shell, QObject* parent = nullptr);

    // Fills ShowProgramDetailWindow, ShowMultisampleSelector, ShowProgramProperties,
    // ProgramPropertiesShown and RefreshProgramProperties.
    void InstallHooks();

    // The panel's ShowProgramDetailWindow: 0 Common, 1 Pitch EG, 10 Output Mix. The detail window
    // shown last is hidden first.
    void ShowProgramDetailWindow(int subEditor);
    // The selector for the MultisampleSelectorTarget the panel has set.
    void ShowMultisampleSelector();
    void ShowProgramProperties(SynthMemory& memory, int bank, int number, int callerKind);
    bool PropertiesShown() const { return !properties_.isNull(); }

    // The windows, created now when they do not exist yet.
    Prg_Common* Common();
    Prg_PitchEG* PitchEG();
    Prg_Out* Output();
    A_Snd_Voice* Selector();
    PROP_PRG* Properties();

  private:
    DetailWindowServices Services();
    void Adopt(QWidget* window, const char* name, bool deleteOnClose);

    AppState& state_;
    WindowShell& shell_;
    QPointer<Prg_Common> common_;
    QPointer<Prg_PitchEG> pitchEg_;
    QPointer<Prg_Out> output_;
    QPointer<A_Snd_Voice> selector_;
    QPointer<PROP_PRG> properties_;
    QPointer<ProgramDetailWindow> lastDetail_;
};

// Creates the windows' owner for the run and fills the hooks (called once by main).
void InstallProgramDetailWindows(AppState& state, WindowShell& shell);

}  // namespace qorvane
