#pragma once
// Makes the drum map exports reachable from the Drum Kits window: `ShowDrumMapEditor` ("Cubase
// Drum Map Editor") creates the drum map editor `CubDrmMap` when it is not loaded, owned by the
// main window and registered as "CubDrmMap", and shows it; `WriteCakewalkDrumMap` ("Make Cakewalk
// Drum Map") asks where to save the current kit's Cakewalk note names and writes them.

namespace qorvane {

struct AppState;
class CubDrmMap;
class WindowShell;

void InstallDrumMapExports(AppState& state, WindowShell& shell);

// The editor, created now when it is not loaded.
CubDrmMap* DrumMapEditorWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
