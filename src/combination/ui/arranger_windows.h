#pragma once
// Makes the windows that write a combination with its programs reachable: the Combination
// Arranger `CmbArr` (made at its first showing, only hidden afterwards, registered with the
// window shell), the audition window `CmbDefault` (made for each showing, owned by the window
// that opened it), and the progress window of the element-by-element write.
namespace qorvane {

struct AppState;
class CmbArr;
class WindowShell;

// Fills ShowCombinationArranger, ShowCombinationDefaults and BundleSendProgressChanged (called
// once by the start-up wiring).
void InstallCombinationArranger(AppState& state, WindowShell& shell);

// The Arranger, made now when it does not exist yet.
CmbArr* CombinationArranger(AppState& state, WindowShell& shell);

}  // namespace qorvane
