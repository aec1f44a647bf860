#pragma once
// The combination being edited, held as one byte string per section of the CombinationRecord.
// The song being edited is held the same way with sixteen track sections. A whole record
// enters through the section setters (LoadCombinationSections) and leaves as one record
// (BuildCombinationRecord); single changes rewrite bytes of one section string.
#include <array>
#include <vector>

#include "core/bytes.h"
#include "core/model/effect_slots.h"

namespace qorvane {

struct AppState;
struct CombinationSectionTable;

struct CombinationEditBuffer {
    Bytes name;
    // By EffectSlot: 0..4 insert effects (only 0 on this model), 5 MFX 1, 6 MFX 2.
    std::array<Bytes, EffectSlotCount> effectSlots{};
    Bytes masterEffectCommon;
    Bytes masterEq;
    Bytes arpCommon;
    Bytes arpA;
    Bytes arpB;
    Bytes common;
    // One TimbreSection per timbre (eight) or track (sixteen); empty until an item is loaded.
    std::vector<Bytes> timbres;
};

// The record joined from the buffer in record order: name, the insert slot (slots 0..4 on the
// models with five insert effects), MFX 1, MFX 2, the master effect chain, master EQ, the three
// arpeggiator sections, common and the parts. Empty sections add nothing.
Bytes BuildTimbreEditorRecord(const CombinationEditBuffer& buffer, int modelCode);
// The same join with `insertSlots` insert slots (1, or 5 for the five-insert-effect layout).
Bytes JoinTimbreEditorSections(const CombinationEditBuffer& buffer, int insertSlots);

// Puts a whole CombinationRecord into the buffer and onto the editor control through the
// section setters, with RefreshInProgress held. Every section is handed over, so the buffer
// builds back exactly the record (a short record gives short or empty sections).
void LoadCombinationSections(AppState& state, const Bytes& record);

// The CombinationRecord of the combination being edited (352 bytes on this model once one has
// been loaded).
Bytes BuildCombinationRecord(const AppState& state);

// The category chosen from the shared category menu: bits 0-3 of common byte 1 (bits 4-7 hold
// the MOSS bus select and stay) and the caption of the Combination window's category panel;
// nothing is sent.
void ChangeCombinationCategory(AppState& state, int category);

}  // namespace qorvane
