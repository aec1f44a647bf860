#pragma once
// The windows of the system's life: owns the splash, the main window, the MIDI set-up window,
// the help window and the pictures, and fills the engine's hooks that reach them, so that
// start-up, the splash stages and the exit find their windows. Windows built later register
// under their names, so that the exit unloads them in its order.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>

#include "core/ui/pictures.h"

namespace qorvane {

struct CoreState;
class BulkTransferWindows;
class HelpWindow;
class Qmain;
class WindowPlacement;
class intr;

class WindowShell : public QObject {
    Q_OBJECT
  public:
    explicit WindowShell(CoreState& state, QObject* parent = nullptr);
    ~WindowShell() override;

    // Fills the hooks of the message windows, the help, the splash, the main window, the MIDI
    // set-up window, the pointer, the hiding and unloading of registered windows and the end of
    // the program.
    void InstallHooks();

    // The session ends from outside (a termination signal, the session manager): with the main
    // window loaded it closes, which runs the exit; before that nothing has been loaded that
    // the exit could keep, and the program just ends.
    void EndSession();

    // A window that the exit unloads under that name (as the exit's order names it).
    void RegisterWindow(const std::string& name, QWidget* window);
    bool IsLoaded(const std::string& name) const;
    // The window registered under that name while it is loaded, else null.
    QWidget* Loaded(const std::string& name) const;
    // Registers a mode window and, once the main window is loaded, takes it into its area.
    void RegisterModeWindow(const std::string& name, QWidget* window);
    // The mode window of that name: the loaded one (or one made before the shell knew it), else
    // a new one from `make`; registered and held in the main window's area.
    template <typename Window, typename Make>
    Window* ModeWindow(const std::string& name, Make make) {
        auto* window = qobject_cast<Window*>(Loaded(name));
        if (window == nullptr)
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<Window*>(widget)) window = found;
        if (window == nullptr) window = make();
        RegisterModeWindow(name, window);
        return window;
    }

    Qmain* MainWindow() const;
    intr* Splash() const;
    QWidget* MidiSetupWindow() const;
    HelpWindow* Help() const;
    // The receive-all, transmit-all, list transmit and drum kit transfer windows, owned by the
    // main window; made by `InstallHooks`.
    BulkTransferWindows* BulkTransfers() const { return bulk_; }
    const Pictures& SharedPictures() const { return pictures_; }

  private:
    void Unload(std::string_view name);

    CoreState& state_;
    Pictures pictures_;
    QPointer<intr> splash_;
    QPointer<Qmain> main_;
    QPointer<QWidget> midiSetup_;
    QPointer<HelpWindow> help_;
    WindowPlacement* placement_ = nullptr;
    BulkTransferWindows* bulk_ = nullptr;
    std::map<std::string, QPointer<QWidget>, std::less<>> windows_;
};

}  // namespace qorvane
