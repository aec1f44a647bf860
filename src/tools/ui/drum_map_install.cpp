/*
 * Installs two hooks for drum map export: one opens the Cubase editor window, reusing a visible
 * one, and the other asks for a file name and writes the Cakewalk file. Both hold the shell by
 * reference, so it must outlive them.
 */
#include "tools/ui/drum_map_install.h"

#include <QApplication>

#include "app/app_state.h"
#include "app/with_app_state.h"
#include "core/files/file_kinds.h"
#include "core/shared_helpers.h"
#include "core/ui/file_dialog.h"
#include "core/ui/main_window.h"
#include "core/ui/window_shell.h"
#include "tools/cakewalk_file.h"
#include "tools/ui/cub_drm_map.h"

namespace qorvane {

namespace {

constexpr const char* WindowName = "CubDrmMap";

// The Cakewalk file of the current kit, after the save dialog proposing the kit's name.
void SaveCakewalkDrumMap(AppState& state, QWidget* parent) {
    // Proposed to the dialog and replaced by the user's choice; cancelling returns before anything
    // is written.
    std::string path = PlainFileName(CakewalkDrumKitName(state));
    if (!ShowFileDialog(state, parent, 37, path, "save")) return;
    WriteCakewalkDrumMap(state, path);
}

}  // namespace

CubDrmMap* DrumMapEditorWindow(AppState& state, WindowShell& shell) {
    // Closing unloads the window: one on its way out (hidden) is not taken again.
    if (shell.IsLoaded(WindowName))
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<CubDrmMap*>(widget); window && window->isVisible())
                return window;
    // Also reached when the shell still counts a hidden window as loaded; the new one is then
    // registered under the same name.
    auto* window = new CubDrmMap(state, shell.MainWindow());
    shell.RegisterWindow(WindowName, window);
    return window;
}

void InstallDrumMapExports(AppState& state, WindowShell& shell) {
    state.hooks.ShowDrumMapEditor = WithAppState(state, [&shell](AppState& s) {
        CubDrmMap* window = DrumMapEditorWindow(s, shell);
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    state.hooks.WriteCakewalkDrumMap = WithAppState(state, [&shell](AppState& s) {
        // The dialog belongs to the window the user is working in, and to the main window when
        // none is active.
        SaveCakewalkDrumMap(s, QApplication::activeWindow() ? QApplication::activeWindow()
                                                            : shell.MainWindow());
    });
}

}  // namespace qorvane
