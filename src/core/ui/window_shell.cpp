/*
 * Fills the hook table in the engine's state with lambdas that create, show, hide and unload
 * windows, so that code holding only the state can drive them. Windows are held through QPointers,
 * which turn null when a widget is destroyed elsewhere, so each use tests the pointer first.
 * Windows built later go into a map by name, which the hide, unload and unsaved-changes hooks look
 * up. The lambdas capture the shell itself, so the hooks must not run once it is destroyed.
 */
#include "core/ui/window_shell.h"

#include <QApplication>
#include <QCursor>

#include "core/core_state.h"
#include "core/shell/start_up.h"
#include "core/ui/bulk_transfer_windows.h"
#include "core/ui/help_window.h"
#include "core/ui/main_window.h"
#include "core/ui/message_windows.h"
#include "core/ui/midi_io.h"
#include "core/ui/resources_init.h"
#include "core/ui/splash_window.h"
#include "core/ui/unsaved_changes_window.h"
#include "core/ui/widgets/page_wheel.h"
#include "core/ui/window_placement.h"

namespace qorvane {

// The state is kept by reference and must outlive the shell. The placement filter is made here,
// before the hooks can show a window, because it acts on a window as its show event passes.
WindowShell::WindowShell(CoreState& state, QObject* parent)
    : QObject(parent), state_(state), placement_(new WindowPlacement(this)) {
    InitResources();
    FollowWheelRule();
}

// Deleting one window may delete others that are its children; their QPointers are then null, and
// deleting null does nothing. The main window goes last, as it may be the parent of the rest.
WindowShell::~WindowShell() {
    for (auto& [name, window] : windows_) delete window.data();
    delete help_.data();
    delete midiSetup_.data();
    delete splash_.data();
    delete main_.data();
}

Qmain* WindowShell::MainWindow() const {
    return main_;
}
intr* WindowShell::Splash() const {
    return splash_;
}
QWidget* WindowShell::MidiSetupWindow() const {
    return midiSetup_;
}
HelpWindow* WindowShell::Help() const {
    return help_;
}

void WindowShell::InstallHooks() {
    Hooks& h = state_.hooks;
    // A message belongs to the window in use: after OK that window, not the main window, is
    // in front again.
    InstallMessageWindows(state_, [this]() -> QWidget* { return placement_->MessageOwner(); });
    h.Beep = [](CoreState&) { QApplication::beep(); };
    h.ShowHelpPage = [this](CoreState&, const std::string& page) {
        if (!help_) help_ = new HelpWindow;
        help_->ShowPage(QString::fromStdString(page));
    };
    h.ShowSplashWindow = [this](CoreState& s) {
        splash_ = new intr(s);
        // Closing the splash deletes it, which also makes `splash_` null.
        splash_->setAttribute(Qt::WA_DeleteOnClose);
        splash_->show();
    };
    h.LoadSwitchPictures = [this](CoreState&) { pictures_.LoadSwitchPictures(); };
    h.LoadMainWindow = [this](CoreState& s) {
        if (!main_) main_ = new Qmain(s);
        placement_->SetMainWindow(main_);
    };
    h.ShowMainWindow = [this](CoreState&) {
        if (!main_) return;
        main_->show();
        main_->raise();
        main_->activateWindow();
    };
    h.LoadMidiSetupWindow = [this](CoreState&) {
        if (!midiSetup_) midiSetup_ = new MIDI_IO(state_);
    };
    h.ShowMidiSetupWindow = [this](CoreState&) {
        if (!midiSetup_) midiSetup_ = new MIDI_IO(state_);
        // Owned by the main window: it stays above it.
        if (main_ && midiSetup_->parentWidget() != main_)
            midiSetup_->setParent(main_, midiSetup_->windowFlags());
        midiSetup_->show();
        midiSetup_->raise();
    };
    h.UnloadMidiSetupWindow = [this](CoreState&) {
        if (midiSetup_) midiSetup_->deleteLater();
        // Cleared at once, since the deletion waits for the event loop: a load before then builds
        // a new window instead of reusing the dying one.
        midiSetup_.clear();
    };
    h.StoreMainWindowPlacement = [this](CoreState&) {
        if (main_) main_->StorePlacement();
    };
    // Qt stacks override cursors, so each call with true needs its own call with false.
    h.SetBusyPointer = [](CoreState&, bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        } else {
            QApplication::restoreOverrideCursor();
        }
    };
    // Asks in unload order and stops at the first window that returns false; names that are not
    // loaded are passed over.
    h.OfferUnsavedChanges = [this](CoreState&) {
        for (std::string_view name : WindowUnloadOrder)
            if (auto* window = dynamic_cast<UnsavedChangesWindow*>(Loaded(std::string(name))))
                if (!window->OfferUnsavedChanges()) return false;
        return true;
    };
    h.UnloadWindow = [this](CoreState&, std::string_view name) { Unload(name); };
    // The mode switch hides the windows of the mode it leaves by their registered names, so
    // that no control of another mode's window goes on sending.
    h.HideWindow = [this](CoreState&, const std::string& name, bool unload) {
        if (unload) {
            Unload(name);
            return;
        }
        auto it = windows_.find(name);
        if (it != windows_.end() && !it->second.isNull()) it->second->hide();
    };
    h.UnloadMainWindow = [this](CoreState&) {
        // The exit runs inside the main window's own close: it goes once that has returned.
        if (main_) main_->deleteLater();
    };
    h.TerminateProgram = [](CoreState&) { QCoreApplication::exit(0); };
    h.KeyboardPlayerKeyUp = [this](CoreState&, int key) {
        if (main_) main_->Player().KeyboardPlayerKeyUp(key);
    };
    // Made once, even if the hooks are installed again. The main window is fetched through a
    // lambda because it may not exist yet.
    if (!bulk_)
        bulk_ = new BulkTransferWindows(
            state_, [this]() -> QWidget* { return main_.data(); }, this);
}

void WindowShell::EndSession() {
    if (main_) {
        main_->close();
    } else {
        QCoreApplication::exit(0);
    }
}

// A name used again points to the new window; the earlier one is not deleted here.
void WindowShell::RegisterWindow(const std::string& name, QWidget* window) {
    windows_[name] = window;
}

bool WindowShell::IsLoaded(const std::string& name) const {
    return Loaded(name) != nullptr;
}

QWidget* WindowShell::Loaded(const std::string& name) const {
    auto it = windows_.find(name);
    return it != windows_.end() ? it->second.data() : nullptr;
}

void WindowShell::RegisterModeWindow(const std::string& name, QWidget* window) {
    RegisterWindow(name, window);
    if (main_) main_->HoldModeWindow(window);
}

// The name is free at once, while the widget itself lives until the event loop deletes it. The
// result of `close` is not consulted.
void WindowShell::Unload(std::string_view name) {
    auto it = windows_.find(name);
    if (it == windows_.end()) return;
    if (QWidget* window = it->second.data()) {
        window->close();
        window->deleteLater();
    }
    windows_.erase(it);
}

}  // namespace qorvane
