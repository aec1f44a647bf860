#pragma once
// The song editor control ZodovoVU_Seq: the combination editor control on the song's family of
// sixteen tracks, without the zone panel (the tracks' zones have their own windows, `SeqKZ` and
// `SeqVL`). In place of the combination's single "Mixer" opener it has "Keyboard Zones",
// "Velocity Zones", "Select" (Song Select), "Mixer" and "?" (the Sequencer help). Its sliders,
// solo switches and strips send on the song's pages in Sequencer mode.
#include "combination/ui/zodovovu_cmb.h"

namespace qorvane {

class ZodovoVU_Seq : public ZodovoVU_Cmb {
    Q_OBJECT
  public:
    explicit ZodovoVU_Seq(AppState& state, QWidget* parent = nullptr,
                          const Pictures* pictures = nullptr);
};

}  // namespace qorvane
