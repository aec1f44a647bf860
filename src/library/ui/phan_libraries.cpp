/*
 * Ties the flat library window base to two libraries, patterns and drum sounds: the constructors
 * name the library and the third button's caption, and the overrides pass an entry or the grid's
 * current row to that library's functions.
 */
#include "library/ui/phan_libraries.h"

#include "app/app_state.h"
#include "library/drum_sound_library.h"
#include "library/pattern_library.h"

namespace qorvane {

PhanArp::PhanArp(AppState& state, QWidget* parent)
    : FlatLibraryBase(state, state.library.PatternLibrary, QStringLiteral("Add Current Pattern"),
                      parent) {
    setObjectName(QStringLiteral("PhanArp"));
    // Runs in the body because state_ is set only once the base constructor has finished.
    LoadPatternLibraryWindow(state_);
}

void PhanArp::SendEntry(const Bytes& entry) {
    SendPatternToUserSlot(state_, entry);
}

void PhanArp::ThirdButton() {
    MakeCurrent(AddCurrentPattern(state_, GridX()->CurrentItemRow()));
}

PhanDrm::PhanDrm(AppState& state, QWidget* parent)
    : FlatLibraryBase(state, state.library.DrumSoundLibrary,
                      QStringLiteral("Add Current Drum Sound"), parent) {
    setObjectName(QStringLiteral("PhanDrm"));
    LoadFlatLibraryWindow(state_, library_);
}

void PhanDrm::SendEntry(const Bytes& entry) {
    SendDrumSound(state_, entry);
}

void PhanDrm::ThirdButton() {
    MakeCurrent(AddCurrentDrumSound(state_, GridX()->CurrentItemRow()));
}

}  // namespace qorvane
