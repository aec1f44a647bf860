#pragma once
// The program being edited, held as one byte string per section of the ProgramRecord. Every
// edit rewrites bytes of one section string; a whole program enters by LoadProgramSections and
// leaves as one record by BuildProgramRecord.
#include <array>

#include "core/bytes.h"
#include "core/model/model_setup.h"

namespace qorvane {

struct AppState;

// Slots of the ProgramEditBuffer, in record order.
enum ProgramSlot : int {
    SlotName = 0,
    SlotInsertFx = 1,  // insert effect i (EffectSlot 0..4) is slot 1 + i
    SlotMasterFx1 = 6,
    SlotMasterFx2 = 7,
    SlotMasterEffectCommon = 8,
    SlotMasterEq = 9,
    SlotArpSettings = 10,
    SlotArp = 11,
    SlotCommon = 12,
    SlotPitchEg = 13,
    SlotOscillatorFirst = 14,  // section s of oscillator o is slot 14 + 2s + o
    SlotEndReserve = 40,
};
inline constexpr int ProgramSlotCount = 41;

inline int OscSlot(OscSection s, int oscillator) {
    return SlotOscillatorFirst + 2 * static_cast<int>(s) + (oscillator & 1);
}

struct ProgramEditBuffer {
    std::array<Bytes, ProgramSlotCount> sections{};

    Bytes& operator[](int slot) { return sections[static_cast<size_t>(slot)]; }
    const Bytes& operator[](int slot) const { return sections[static_cast<size_t>(slot)]; }
    Bytes& Osc(OscSection s, int oscillator) { return (*this)[OscSlot(s, oscillator)]; }
    const Bytes& Osc(OscSection s, int oscillator) const { return (*this)[OscSlot(s, oscillator)]; }
};

// Puts a whole ProgramRecord into the buffer and onto the editor panel through the section
// setters. The caller passes a record of the ProgramRecord length and holds RefreshInProgress.
void LoadProgramSections(AppState& state, const Bytes& record);

// The ProgramRecord joined from the buffer's sections in record order (444 bytes on this model
// once a program has been loaded).
Bytes BuildProgramRecord(const AppState& state);

// A section by its SectionKey (its 1-based start in the ProgramRecord): the common, pitch EG and
// the 26 oscillator sections. Any other key gives the empty string.
Bytes GetProgramSection(const AppState& state, int key);

// Overwrites the section of a key that GetProgramSection serves. Any other key, and a text that
// is not exactly the section's length, change nothing (a short section would shift every byte
// after it in the rebuilt record).
void SetProgramSection(AppState& state, int key, const Bytes& text);

// After the section of `key` was copied into the SectionClipboard: offers the copy under the
// keys of its sibling sections (same section of the other oscillator; any LFO; any filter A/B).
void MirrorCopiedSection(AppState& state, int key);

}  // namespace qorvane
