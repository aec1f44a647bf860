#pragma once
// Keeping effect set-ups: the effect file (.mfx) of one slot, copy and paste between slots
// through the effect clipboard, and `ApplyEffectData`, the one road by which a loaded, pasted or
// library effect enters a slot: the block is written into the edit buffer and the whole program
// or combination is sent, whose loopback redraws the editor and the effects windows.
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace qorvane {

struct AppState;

// The effect file: the slot's 20-byte effect block, then the caption of the window's type panel
// in an 80-character field. No header; recognised by its length.
inline constexpr int EffectFileSize = 100;
inline constexpr int EffectFileCaptionSize = 80;
// The file kinds of its open and save dialogs.
inline constexpr int LoadEffectFileKind = 13;
inline constexpr int SaveEffectFileKind = 14;

// The caption left-aligned in its field, padded with blanks or cut at 80 characters.
std::string EffectFileCaptionField(const std::string& caption);
// The file (or clipboard record) of a slot's string: its first 20 bytes and the caption field.
Bytes BuildEffectFile(std::string_view slotString, const std::string& caption);
// The effect block of an effect file's content; nothing for content that is not 100 bytes long
// or whose type (byte 17 modulo 128) is not one of the effect types.
std::optional<Bytes> ReadEffectFile(std::string_view content);

// Writes the first 20 bytes of `data` over the first bytes of the slot's string (an insert slot
// keeps its routing bytes; shorter data replaces only as many bytes as it has) in the program
// being edited in the Program modes, or the combination in the Combination modes, then sends
// that whole item as the current one. Nothing in any other mode.
void ApplyEffectData(AppState& state, std::string_view data, int slot);

// Copy: the slot's block and the caption into the effect clipboard, in Program edit and
// Combination edit; in any other mode the clipboard becomes empty (and can still be pasted).
void CopyEffect(AppState& state, int slot, const std::string& caption);
// Paste: the clipboard into the slot when something was copied.
void PasteEffect(AppState& state, int slot);
bool EffectPasteAvailable(const AppState& state);

// The file a Save writes for the slot in the `CurrentMode`; nothing where no item is edited.
std::optional<Bytes> EffectFileOfSlot(const AppState& state, int slot, const std::string& caption);
// Save: the slot's effect file written whole; a failure is told once. False when nothing was
// written.
bool SaveEffectFile(AppState& state, int slot, const std::string& caption, const std::string& path);

enum class EffectFileLoad {
    Applied,          // the block went into the slot
    NotAnEffectFile,  // of another length or no effect type: the dialog comes back
    Unreadable,       // the read failed: nothing changes, nothing is told
};
EffectFileLoad LoadEffectFile(AppState& state, int slot, const std::string& path);
// Why a file came back as `NotAnEffectFile`, in one line: "The file X is not loaded: 99 bytes;
// an effect file has 100." or, at that length, that it holds no known effect type.
std::string EffectFileRefusal(const std::string& path);

}  // namespace qorvane
