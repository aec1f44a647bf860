#pragma once
// PROP_CMB, the combination properties window: a read-only summary of one combination of the
// editor's memory or of a Bank Manager document: its name and category, the program of each
// timbre with its category (bright for a timbre that plays, dark for one that does not), the
// insert and master effects with their switches, the arpeggiators and the tempo. While it is
// shown the Combination window refreshes it on every selection.
#include "program/ui/properties_window.h"

namespace qorvane {

struct CombinationProperties;
class Panel3D;

class PROP_CMB : public PropertiesWindow {
    Q_OBJECT
  public:
    // `narrow`: the summary set in a narrower window (the combination library): each timbre's
    // category under its program, and no text widens it, so that the window around it keeps
    // its layout whatever it shows.
    PROP_CMB(AppState& state, const Pictures& pictures, QWidget* parent = nullptr,
             bool narrow = false);

    // Fills the window with the combination at bank and number of the memory (bank -1: its
    // current combination) and shows it; an entry that is not a whole record shows nothing and
    // returns false. Caller kind 0 is any window, 1 the Bank Manager.
    bool ShowCombinationProperties(SynthMemory& memory, int bank, int number, int callerKind);
    // Draws a summary made by FillCombinationProperties.
    void Draw(const CombinationProperties& p);

  private:
    Panel3D* mnpFile_ = nullptr;
};

}  // namespace qorvane
