#pragma once
// Makes the Bank Manager reachable: `ShowBankManager` (the "&Load All Dirodu Data" and
// "&Dirodu Banks Manager" commands) and `OpenDroppedFile` (files dropped on the main window or a
// bank grid) create `Tri_Load` at their first use, owned by the main window and registered with
// the window shell so that the exit unloads it; `CurrentBankManagerDocument` gives the program
// properties window the document it shows.

namespace qorvane {

struct AppState;
class Tri_Load;
class WindowShell;

void InstallBankManager(AppState& state, WindowShell& shell);

// The window, created (hidden) now when it does not exist yet.
Tri_Load* BankManagerWindow(AppState& state, WindowShell& shell);

}  // namespace qorvane
