#pragma once
// The key-zone and velocity-zone editors of the combination control (eight timbres) and of the
// song's zone windows (sixteen tracks): what each part's zones are as last set by the appliers,
// which handle a drag holds, what a drag or a value list choice sends, and the refusals that
// keep a zone's ends in order. The editors never write the edit buffer: every accepted move
// sends one parameter change, and the loopback comes back through SetZoneLines / SetVelLines.
#include <vector>

#include "core/editor_events.h"
#include "core/zone_geometry.h"

namespace qorvane {

struct CoreState;

// The zone parameters of a TimbreSection.
inline constexpr int KeyZoneTopParameter = 31;
inline constexpr int KeyZoneBottomParameter = 34;
inline constexpr int VelocityZoneTopParameter = 35;
inline constexpr int VelocityZoneBottomParameter = 38;

// How an editor's changes leave: (mode, page part + 1, parameter, value) through `send`.
struct ZoneSender {
    int mode;
    void (*send)(CoreState& state, int mode, int page, int parameter, int value);
};
ZoneSender CombinationZoneSender();  // SendCombinationParameter, combination edit
ZoneSender SequencerZoneSender();    // SendSequencerParameter, sequencer

// A list of whole numbers from `minimum` to `maximum` with the entry of `value` selected
// (-1 when the value lies outside): the combination control's value chooser and the zone
// editors' velocity lists.
struct ValueChoice {
    std::vector<int> entries;
    int selected = -1;
};
ValueChoice ValueChooser(int minimum, int maximum, int value);

enum class ZoneKind { Key, Velocity };

class ZoneEditor {
  public:
    ZoneEditor(int parts, ZoneSender sender);

    int Parts() const { return static_cast<int>(keys_.size()); }
    // The zones as last set; {0, 0} for a part out of reach.
    ZoneEnds KeyZone(int part) const;
    ZoneEnds VelocityZone(int part) const;

    // The appliers' stores: one end (0 bottom, 1 top) of a part's key or velocity zone. A
    // velocity top below the bottom is stored as the bottom (in this store only; nothing is
    // sent). False, with nothing stored, for a part or end out of reach.
    bool SetZoneLines(int which, int part, int key);
    bool SetVelLines(int which, int part, int velocity);

    // A press on a part's strip over handle `end` (0 bottom, 1 top) starts a drag of that
    // handle; a press away from both handles (end -1) starts none.
    void StartDrag(ZoneKind kind, int part, int end);
    void EndDrag();
    bool Dragging(ZoneKind kind) const { return dragEnd_ >= 0 && dragKind_ == kind; }
    int DragPart() const { return dragPart_; }
    int DragEnd() const { return dragEnd_; }

    // The dragged handle moved to a key or velocity: sends the zone parameter for the part's
    // page unless no such drag runs or the move would cross the zone's other end. Every
    // accepted move sends, also when the value has not changed since the last one. True when
    // sent.
    bool DragTo(CoreState& state, ZoneKind kind, int value);

    // The value list of a part's velocity end (0 bottom: 1 up to the top; 1 top: the bottom up
    // to 127) with the end's present value selected. Opening it makes that end the one a
    // choice moves (ChooseVelocity).
    ValueChoice OpenVelocityList(int part, int end);
    // A choice in the list: the end it was opened for is dragged to `velocity`.
    bool ChooseVelocity(CoreState& state, int velocity);

  private:
    ZoneSender sender_;
    std::vector<ZoneEnds> keys_;
    std::vector<ZoneEnds> velocities_;
    ZoneKind dragKind_ = ZoneKind::Key;
    int dragPart_ = -1;
    int dragEnd_ = -1;
    int listPart_ = -1;
    int listEnd_ = -1;
};

// Keeps the zone Calls addressed to a key-zone view ("LimL", "LimU") and a velocity-zone view
// ("VimB", "VimT") in a ZoneEditor, whether or not a window of those views exists yet, so that
// a zone window made later shows the zones last set.
class ZoneCallKeeper : public EditorObserver {
  public:
    ZoneCallKeeper(ZoneEditor& zones, EditorView keys, EditorView velocities)
        : zones_(zones), keys_(keys), velocities_(velocities) {}
    void ControlChanged(const ControlChange& change) override;

  private:
    ZoneEditor& zones_;
    EditorView keys_;
    EditorView velocities_;
};

}  // namespace qorvane
