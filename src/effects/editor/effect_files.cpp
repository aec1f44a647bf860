/*
 * Moves single effects between the edit buffers, the effect clipboard and effect files. A copy and
 * a saved file share one form, built by BuildEffectFile: the effect block followed by a caption of
 * fixed length. Paste and load both end in ApplyEffectData, which writes the block into the slot
 * and sends the edit buffer to the instrument.
 */
#include "effects/editor/effect_files.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_senders.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_descriptors.h"
#include "effects/editor/edit_sections.h"

namespace qorvane {

std::string EffectFileCaptionField(const std::string& caption) {
    std::string field = caption.substr(0, EffectFileCaptionSize);
    // Short captions are filled with blanks, so the caption part has the same length in each file;
    // the loader accepts one exact file size.
    field.resize(EffectFileCaptionSize, ' ');
    return field;
}

Bytes BuildEffectFile(std::string_view slotString, const std::string& caption) {
    // Starting from zeros gives the block its full length even when the slot's string is shorter.
    // Routing bytes beyond the block are cut off by the substr below.
    Bytes file(EffectBlockSize, '\0');
    PutSpan(file, 1, slotString.substr(0, EffectBlockSize));
    return file + EffectFileCaptionField(caption);
}

std::optional<Bytes> ReadEffectFile(std::string_view content) {
    // Checked first, so that the type is read from content of the full length.
    if (content.size() != EffectFileSize) return std::nullopt;
    // A type the catalogue does not know would put rows of no type in the window.
    if (EffectTypeOf(content) > HighestEffectTypeNumber) return std::nullopt;
    return Bytes(content.substr(0, EffectBlockSize));
}

void ApplyEffectData(AppState& state, std::string_view data, int slot) {
    const int mode = state.CurrentMode;
    const bool program = mode == ModeProgramPlay || mode == ModeProgramEdit;
    const bool combination = mode == ModeCombinationPlay || mode == ModeCombinationEdit;
    // Goes on only in the Program and Combination modes, play or edit, which match the two sends
    // at the end.
    if (!program && !combination) return;
    Bytes* slotString = EditSectionOfMode(state, mode, EditSection::EffectSlot, slot);
    if (!slotString) return;
    // Positional: the string keeps its length, and with it an insert slot's routing bytes.
    const std::string_view block = data.substr(0, EffectBlockSize);
    // The shorter of the two lengths is written, so a slot's string that is empty or short is not
    // written past its end.
    PutSpan(*slotString, 1, block.substr(0, std::min(block.size(), slotString->size())));
    if (program)
        SendProgramEditBuffer(state);
    else
        SendCombinationEditBuffer(state);
}

void CopyEffect(AppState& state, int slot, const std::string& caption) {
    const int mode = state.CurrentMode;
    const Bytes* slotString = mode == ModeProgramEdit || mode == ModeCombinationEdit
                                  ? EditSectionOfMode(state, mode, EditSection::EffectSlot, slot)
                                  : nullptr;
    // An empty record is handed over when the mode is neither Program edit nor Combination edit,
    // or when the slot has no section.
    CopyEffectToClipboard(state, slotString ? BuildEffectFile(*slotString, caption) : Bytes());
}

bool EffectPasteAvailable(const AppState& state) {
    return state.clipboards.EffectClipboard.present != 0;
}

void PasteEffect(AppState& state, int slot) {
    if (!EffectPasteAvailable(state)) return;
    // A copy: the send's loopback may not touch the clipboard, but the data must not move.
    const Bytes data = state.clipboards.EffectClipboard.record;
    ApplyEffectData(state, data, slot);
}

std::optional<Bytes> EffectFileOfSlot(const AppState& state, int slot, const std::string& caption) {
    const Bytes* slotString =
        EditSectionOfMode(state, state.CurrentMode, EditSection::EffectSlot, slot);
    if (!slotString || slotString->empty()) return std::nullopt;
    return BuildEffectFile(*slotString, caption);
}

bool SaveEffectFile(AppState& state, int slot, const std::string& caption,
                    const std::string& path) {
    const std::optional<Bytes> file = EffectFileOfSlot(state, slot, caption);
    if (!file) return false;
    return WriteWholeFile(state, path, *file);
}

EffectFileLoad LoadEffectFile(AppState& state, int slot, const std::string& path) {
    // Comparing the length before reading keeps two results apart: a file of another size is
    // NotAnEffectFile, while one of the right size that cannot be read is Unreadable.
    if (GetFileLength(path) != EffectFileSize) return EffectFileLoad::NotAnEffectFile;
    const std::optional<Bytes> content = ReadFileOfAcceptedLength(path, {EffectFileSize});
    if (!content) return EffectFileLoad::Unreadable;
    const std::optional<Bytes> block = ReadEffectFile(*content);
    if (!block) return EffectFileLoad::NotAnEffectFile;
    ApplyEffectData(state, *block, slot);
    return EffectFileLoad::Applied;
}

std::string EffectFileRefusal(const std::string& path) {
    // ReadEffectFile refuses for the length or for the type. If LengthRefusal has nothing to say,
    // the type is the reason left to report.
    const std::string refusal = LengthRefusal(path, "an effect file", {EffectFileSize});
    if (!refusal.empty()) return refusal;
    return "The file " + path + " is not loaded: it holds no known effect type.";
}

}  // namespace qorvane
