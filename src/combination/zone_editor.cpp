/*
 * Keeps the key and velocity zone of each part and turns drags and list choices into parameter
 * changes. A press sets the part and end through StartDrag; DragTo checks each value against the
 * stored zone and sends it, without storing it. The store moves only when SetZoneLines or
 * SetVelLines is called, as ZoneCallKeeper does for incoming zone Calls. A list choice runs as a
 * one-step drag, so both ways share the drag state and the same refusal.
 */
#include "combination/zone_editor.h"

#include "core/link/sysex_senders.h"
#include "core/model/model_setup.h"

namespace qorvane {

ZoneSender CombinationZoneSender() {
    return {ModeCombinationEdit, SendCombinationParameter};
}

ZoneSender SequencerZoneSender() {
    return {ModeSequencer, SendSequencerParameter};
}

// The entries are consecutive, so the index is the distance from the minimum: 64 in a list from 1
// to 100 is entry 63. A minimum above the maximum gives an empty list with nothing selected.
ValueChoice ValueChooser(int minimum, int maximum, int value) {
    ValueChoice choice;
    for (int n = minimum; n <= maximum; ++n) choice.entries.push_back(n);
    if (value >= minimum && value <= maximum) choice.selected = value - minimum;
    return choice;
}

// A negative count becomes zero before the cast, which would otherwise turn it into a huge size.
ZoneEditor::ZoneEditor(int parts, ZoneSender sender)
    : sender_(sender),
      keys_(static_cast<size_t>(parts > 0 ? parts : 0)),
      velocities_(static_cast<size_t>(parts > 0 ? parts : 0)) {
    for (auto& z : keys_) z = {0, 0};
    for (auto& z : velocities_) z = {0, 0};
}

ZoneEnds ZoneEditor::KeyZone(int part) const {
    return part >= 0 && part < Parts() ? keys_[static_cast<size_t>(part)] : ZoneEnds{0, 0};
}

ZoneEnds ZoneEditor::VelocityZone(int part) const {
    return part >= 0 && part < Parts() ? velocities_[static_cast<size_t>(part)] : ZoneEnds{0, 0};
}

bool ZoneEditor::SetZoneLines(int which, int part, int key) {
    if (part < 0 || part >= Parts() || (which != ZoneBottom && which != ZoneTop)) return false;
    // The key is stored as given, with no check of its order against the other end.
    keys_[static_cast<size_t>(part)][static_cast<size_t>(which)] = key;
    return true;
}

bool ZoneEditor::SetVelLines(int which, int part, int velocity) {
    if (part < 0 || part >= Parts() || (which != ZoneBottom && which != ZoneTop)) return false;
    StoreVelocityZoneEnd(velocities_[static_cast<size_t>(part)], which, velocity);
    return true;
}

void ZoneEditor::StartDrag(ZoneKind kind, int part, int end) {
    // Any earlier drag ends first, so a press away from both handles leaves none running.
    EndDrag();
    if (part < 0 || part >= Parts() || (end != ZoneBottom && end != ZoneTop)) return;
    dragKind_ = kind;
    dragPart_ = part;
    dragEnd_ = end;
}

// The kind keeps its old value; Dragging tests the end first, so a stale kind never counts.
void ZoneEditor::EndDrag() {
    dragPart_ = -1;
    dragEnd_ = -1;
}

bool ZoneEditor::DragTo(CoreState& state, ZoneKind kind, int value) {
    if (!Dragging(kind)) return false;
    const ZoneEnds zone = kind == ZoneKind::Key ? KeyZone(dragPart_) : VelocityZone(dragPart_);
    // The limit is the zone as stored, not the value last sent, so moves made before the store is
    // updated are all checked against the same zone.
    if (ZoneMoveRefused(zone, dragEnd_, value)) return false;
    const bool top = dragEnd_ == ZoneTop;
    const int parameter = kind == ZoneKind::Key
                              ? (top ? KeyZoneTopParameter : KeyZoneBottomParameter)
                              : (top ? VelocityZoneTopParameter : VelocityZoneBottomParameter);
    // Pages count from 1: the velocity top of part 2 goes out as page 3, parameter 35.
    sender_.send(state, sender_.mode, dragPart_ + 1, parameter, value);
    return true;
}

ValueChoice ZoneEditor::OpenVelocityList(int part, int end) {
    // Cleared before the check, so after a refused opening ChooseVelocity sends nothing instead of
    // moving the end of an earlier list.
    listPart_ = -1;
    listEnd_ = -1;
    if (part < 0 || part >= Parts() || (end != ZoneBottom && end != ZoneTop)) return {};
    listPart_ = part;
    listEnd_ = end;
    const ZoneEnds z = VelocityZone(part);
    // The other end bounds the list: with a zone of 20 to 100 the bottom offers 1..100 with entry
    // 19 selected, the top 20..127 with entry 80. A zone still at {0, 0} gives an empty bottom
    // list.
    return end == ZoneBottom ? ValueChooser(1, z[ZoneTop], z[ZoneBottom])
                             : ValueChooser(z[ZoneBottom], 127, z[ZoneTop]);
}

bool ZoneEditor::ChooseVelocity(CoreState& state, int velocity) {
    if (listPart_ < 0) return false;
    // This replaces any drag under way. The list's end stays remembered, so a further choice moves
    // the same end again.
    StartDrag(ZoneKind::Velocity, listPart_, listEnd_);
    const bool sent = DragTo(state, ZoneKind::Velocity, velocity);
    EndDrag();
    return sent;
}

void ZoneCallKeeper::ControlChanged(const ControlChange& c) {
    if (c.kind != ControlChange::Kind::Call) return;
    if (c.view == keys_ && (c.control == "LimL" || c.control == "LimU"))
        zones_.SetZoneLines(c.control == "LimU" ? ZoneTop : ZoneBottom, c.index, c.value);
    if (c.view == velocities_ && (c.control == "VimB" || c.control == "VimT"))
        zones_.SetVelLines(c.control == "VimT" ? ZoneTop : ZoneBottom, c.index, c.value);
}

}  // namespace qorvane
