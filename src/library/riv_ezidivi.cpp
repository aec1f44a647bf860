/*
 * Works on the one PCG image held in `state.library`: opens it from a file, lists its parts, sets
 * menu states and captions, and moves records to and from the clipboards. The image and the
 * selected bank are shared by the lists, captions, menus and pastes, which read them afresh at
 * each call, so nothing is cached here. Lists are built from the image's name tables, not from its
 * records, so a program or combination paste writes records first and then refills the names. The
 * room in a bank stored short is tested when a paste is offered and again before it writes.
 */
#include "library/riv_ezidivi.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/save_dispatcher.h"
#include "core/global/clipboards.h"
#include "core/link/sysex_senders.h"
#include "core/shell/messages.h"
#include "library/bank_manager_transfer.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/pcg_record_conversion.h"
#include "library/unsaved_libraries.h"

namespace qorvane {

namespace {

constexpr int BankRecords = 128;
// Both starts are positions counted from 1 in the global data. Sixteen names of 16 characters fill
// 256 bytes, and 329 + 256 = 585, so the combination names follow the program names without a gap.
constexpr long ProgramCategoryNames = 329;
constexpr long CombinationCategoryNames = 585;

// Bank 0 gives "A" and bank 3 gives "D". The number is not checked, so callers pass a bank from 0
// up.
std::string Letter(int bank) { return std::string(1, static_cast<char>('A' + bank)); }

// Fills with zeros on the left and never cuts: 7 at width 3 gives "007", while 1000 at width 3
// stays "1000".
std::string Padded(int n, size_t width) {
    std::string text = std::to_string(n);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// Strips spaces at both ends only; inner spaces stay. The early return covers empty and all-blank
// text, where `substr` would be given `npos` as its start and throw.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Gives an empty name for any index outside the table. The result is a reference, so the empty
// name is static: a local one would be gone by the time the caller reads it.
const std::string& NameAt(const std::vector<std::vector<std::string>>& table, int index, int k) {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(table.size())) return none;
    const auto& names = table[static_cast<size_t>(index)];
    return k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<size_t>(k)] : none;
}

// A bank outside 0..count-1 gives a hidden list. This happens in normal use, since program and
// combination banks share one selection and their counts can differ.
PcgListContent BankLines(const std::vector<std::vector<std::string>>& names, int bank,
                         int count) {
    PcgListContent list;
    if (bank < 0 || bank >= count) return list;
    list.shown = true;
    // Every shown bank gets all 128 lines, with a blank name where the table has none, so a line's
    // index is always its record number. Copy and paste pass rows on as record numbers and depend
    // on this.
    for (int k = 0; k < BankRecords; ++k)
        list.lines.push_back(Padded(k, 3) + " " + NameAt(names, bank, k));
    return list;
}

// Every record of every chunk under a running number of `width` digits below 10^width.
PcgListContent ChunkLines(const std::vector<std::vector<std::string>>& names,
                          const std::array<long, PcgImage::OffsetSlots>& counts, int chunks,
                          size_t width) {
    PcgListContent list;
    if (chunks == 0) return list;
    list.shown = true;
    int n = 0;
    // The count array has `OffsetSlots` entries, so the loop stops there even if `chunks` is
    // larger. Within a chunk no more than `NamesPerChunk` records are listed.
    for (int c = 0; c < chunks && c < PcgImage::OffsetSlots; ++c)
        for (long k = 0; k < std::min<long>(counts[static_cast<size_t>(c)],
                                            PcgImage::NamesPerChunk);
             ++k, ++n)
            list.lines.push_back(Padded(n, width) + " " +
                                 NameAt(names, c, static_cast<int>(k)));
    return list;
}

PcgListContent GlobalLines(const Bytes& global) {
    PcgListContent list;
    if (global.empty()) return list;
    list.shown = true;
    list.lines.push_back("  Program Category");
    // The last name, i = 15, starts at 329 + 240 = 569 and ends at 584, just before the
    // combination names.
    for (int i = 0; i < 16; ++i)
        list.lines.push_back(GetSpan(global, ProgramCategoryNames + 16 * i, 16));
    list.lines.push_back("");
    list.lines.push_back("  Combi Category");
    for (int i = 0; i < 16; ++i)
        list.lines.push_back(GetSpan(global, CombinationCategoryNames + 16 * i, 16));
    return list;
}

// An exact match is asked for: a record that is cut short or empty fails, and so does one that is
// too long.
bool Whole(const Bytes& record, long size) { return static_cast<long>(record.size()) == size; }

// The records the file really holds for the selected bank, as against the 128 lines `BankLines`
// shows for it.
long SelectedBankRecords(const AppState& state, bool program) {
    return PcgBankRecords(state.library.PcgImage, program, state.library.SelectedPcgBank);
}

std::string FrameCaption(const AppState& state, bool program) {
    return ShortBankCaption((program ? "Program Bank " : "Combination Bank ") +
                                Letter(state.library.SelectedPcgBank),
                            program, SelectedBankRecords(state, program));
}

// Why `count` items pasted from line `row` of the selected bank cannot go: the bank is held
// short and they would reach past its records. A paste takes all its items or none, so that no
// item of it is silently dropped past the end. Empty where they go.
std::string ShortPasteReason(const AppState& state, bool program, int row, int count) {
    const long records = SelectedBankRecords(state, program);
    // With 60 records, two items at row 58 end at 59 and go; three would need record 60 and do
    // not. An overrun is refused only if `ShortBankReason` returns a text, since
    // `RefuseShortPaste` takes an empty reason as leave to paste.
    if (row + count <= records) return {};
    return ShortBankReason(program, records, ShortBankUse::Paste);
}

// A paste that would reach past the records of a bank held short is refused whole, in one box
// that says why and, for several items, what was not done. True when refused.
bool RefuseShortPaste(AppState& state, bool program, int row, int count) {
    if (ShortPasteReason(state, program, row, count).empty()) return false;
    const long records = SelectedBankRecords(state, program);
    std::string text = ShortBankText(program, state.library.SelectedPcgBank, records,
                                     ShortBankUse::Paste);
    // The last row named is row + count - 1: three programs at row 58 "would run to 060". A single
    // item needs no such sentence, as the row is the one the user chose.
    if (count > 1)
        text += " The " + std::to_string(count) + (program ? " programs" : " combinations") +
                " pasted at " + Padded(row, 3) + " would run to " + Padded(row + count - 1, 3) +
                ", so none was pasted.";
    ShowMessage(state, text);
    return true;
}

}  // namespace

// ---- Opening a file ----

bool OpenPcgFile(AppState& state, const std::string& path) {
    const std::string cannot = state.NewLine + "This file cannot be loaded.";
    // The length is asked first so that an empty file and one over the limit each get their own
    // message before anything is read.
    const long length = GetFileLength(path);
    if (length == 0) {
        ShowMessage(state, "This PCG File is Empty!" + cannot);
        return false;
    }
    if (length > LongestPcgFile) {
        ShowMessage(state, "This PCG File is not supported!" + cannot);
        return false;
    }
    // The length is tested again at the read itself, so a file that has changed size since the
    // check above is still held to the same limits.
    const std::optional<Bytes> content =
        ReadFileIfLength(path, [](long n) { return n > 0 && n <= LongestPcgFile; });
    if (!content) return false;
    std::string refusal;
    if (OpenPcgImage(state, *content, &refusal)) {
        // The path is set only once the image has been taken, so a refused file leaves the name of
        // the one already open.
        state.library.PcgImage.FileName = path;
        // One box names what the file lacks at its end, what could not be placed and what the
        // window leaves out.
        const PcgImage& image = state.library.PcgImage;
        // The notes on reading and the parts left out are gathered into one text, with a line
        // break between them only when both exist. A file with neither opens without a box.
        std::string text = PcgReadNotes(image, state.NewLine, "is shown");
        const std::string leftOut = PcgLeftOutText(image);
        if (!leftOut.empty())
            text += (text.empty() ? "" : state.NewLine) + NoPlaceForText("The RIV Ezidivi", leftOut);
        if (!text.empty()) ShowMessage(state, text);
        return true;
    }
    // One box: a refused product has been told by the header check.
    if (!refusal.empty()) ShowMessage(state, "This PCG File cannot be loaded: " + refusal + ".");
    return false;
}

bool LoadPcgFile(AppState& state, const FileNameChooser& chooseSaveName,
                 const FileNameChooser& chooseOpenName) {
    // The offer to save must come before the open dialog, because a successful `OpenPcgFile`
    // replaces the image and its unsaved changes with it.
    if (!OfferPcgFileBeforeReplace(state, chooseSaveName)) return false;
    std::string path;
    return chooseOpenName(path) && OpenPcgFile(state, path);
}

std::string PcgWindowCaption(const std::string& path) { return "RIV Ezidivi -" + path; }

// With 4 program banks and 2 combination banks this gives 4. On the last two panels the
// combination list is then hidden by `BankLines`.
int PcgBankPanelCount(const AppState& state) {
    const PcgImage& image = state.library.PcgImage;
    return std::max(image.ProgramBankCount, image.CombinationBankCount);
}

// ---- Lists ----

PcgListContent PcgListLines(const AppState& state, int list) {
    const PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    // Kits are numbered with two digits and patterns with three. An index that names no list gives
    // a hidden, empty one.
    switch (list) {
        case PcgProgramList: return BankLines(image.ProgramNames, bank, image.ProgramBankCount);
        case PcgCombinationList:
            return BankLines(image.CombinationNames, bank, image.CombinationBankCount);
        case PcgDrumKitList:
            return ChunkLines(image.DrumKitNames, image.KitsPerDrumBank, image.DrumBankCount, 2);
        case PcgPatternList:
            return ChunkLines(image.PatternNames, image.PatternsPerBank, image.PatternBankCount,
                              3);
        case PcgGlobalList: return GlobalLines(image.GlobalData);
        default: return {};
    }
}

bool SelectPcgBank(AppState& state, int bank) {
    // Zero from the check means that an image is loaded. On any other result the old selection
    // stays. The bank number itself is stored as given.
    if (CheckPcgComponent(state, PcgWholeFile) != 0) return false;
    state.library.SelectedPcgBank = bank;
    return true;
}

std::string PcgProgramFrameCaption(const AppState& state) { return FrameCaption(state, true); }

std::string PcgCombinationFrameCaption(const AppState& state) {
    return FrameCaption(state, false);
}

// ---- Menus ----

PcgMenuState PcgPanelMenuState(const AppState& state, int panel) {
    // `HasPcgComponent` is compared with -1, its value for a part that is there whole; testing it
    // for mere truth would be a different question.
    const bool loaded = HasPcgComponent(state, PcgWholeFile) == -1;
    auto all = [](bool on) { return PcgMenuState{on, on, on, {}, {}, {}}; };
    // A bank stored short is on screen with its records; its save and send say why they are off.
    // Nor does it take a whole bank: the file has no room for one there.
    auto bankMenu = [&](bool program) {
        const bool bank =
            HasPcgComponent(state, program ? PcgProgramBank : PcgCombinationBank) == -1;
        const long records = SelectedBankRecords(state, program);
        // The fields are filled by position: load, save, send, then the captions in the same
        // order. Reordering `PcgMenuState` would swap them without an error, as the three flags
        // share a type and so do the three captions.
        return PcgMenuState{bank,
                            bank,
                            bank,
                            ShortBankEntryCaption("&Load Bank", program, records,
                                                  ShortBankUse::PutBank),
                            ShortBankEntryCaption("&Save As Bank", program, records),
                            ShortBankEntryCaption("Send To", program, records)};
    };
    switch (panel) {
        // Loading a file needs no image and is on at all times; saving needs one. This panel has
        // no send entry to enable.
        case PcgFilePanel: return {true, loaded, false, {}, {}, {}};
        case PcgProgramPanel: return bankMenu(true);
        case PcgCombinationPanel: return bankMenu(false);
        case PcgDrumKitPanel: return all(HasPcgComponent(state, PcgDrumKits) == -1);
        case PcgPatternPanel: return all(HasPcgComponent(state, PcgPatterns) == -1);
        case PcgGlobalPanel: return all(HasPcgComponent(state, PcgGlobal) == -1);
        default: return {};
    }
}

// ---- The lists' pop-up ----

PcgPopupMenu PcgListPopup(const AppState& state, int list, int row,
                          const std::vector<std::string>& selectedLines) {
    PcgPopupMenu menu;
    if (!selectedLines.empty()) {
        menu.copyCaption = "&Copy " + Trimmed(selectedLines.front());
        if (selectedLines.size() > 1) menu.copyCaption += "..." + Trimmed(selectedLines.back());
    } else {
        menu.copyCaption = "&Copy";
    }
    const Clipboards& c = state.clipboards;
    switch (list) {
        case PcgProgramList:
        case PcgCombinationList: {
            const bool program = list == PcgProgramList;
            const int count = program ? c.ProgramClipboard.count : c.CombinationClipboard.count;
            const bool present = (program ? c.ProgramClipboard.present
                                          : c.CombinationClipboard.present) != 0;
            // The reason is worked out only while the clipboard holds something, so an empty
            // clipboard turns Paste off without a complaint about room.
            const std::string why = present ? ShortPasteReason(state, program, row, count) : "";
            menu.pasteCaption =
                "&Paste" +
                (program ? ProgramClipboardCaption(state, -1)
                         : CombinationClipboardCaption(state, -1)) +
                (why.empty() ? "" : " (" + why + ")");
            menu.pasteEnabled = present && why.empty();
            break;
        }
        case PcgDrumKitList:
            menu.pasteCaption = "&Paste" + DrumKitClipboardCaption(state, -1);
            menu.pasteEnabled = c.DrumKitClipboard.present != 0;
            break;
        // The caption takes the name straight from the clipboard, so the space before it is added
        // here, unlike in the other cases.
        case PcgPatternList:
            menu.pasteCaption = "&Paste " + c.PatternClipboard.name;
            menu.pasteEnabled = c.PatternClipboard.present != 0;
            break;
        // The global list has no clipboard, so `pasteEnabled` keeps its default of false.
        default:
            menu.pasteCaption = "&Paste";
            break;
    }
    return menu;
}

// Each case gathers whole records first and hands them over in one call. If none is whole it
// returns 0 without that call, and the clipboard keeps what it had.
int CopyPcgLines(AppState& state, int list, const std::vector<int>& rows) {
    const ModelSetup& m = state.model;
    std::vector<Bytes> records;
    switch (list) {
        case PcgProgramList:
            for (int row : rows)
                if (Bytes r = GetPcgProgram(state, row); Whole(r, m.ProgramRecordSize))
                    records.push_back(std::move(r));
            return records.empty() ? 0 : CopyProgramsToClipboard(state, records);
        // Each combination goes through `AttachPcgPrograms` before it is stored, so the clipboard
        // item carries programs besides the combination record. `PastePcgLines` uses the record
        // alone.
        case PcgCombinationList:
            for (int row : rows)
                if (Bytes r = GetPcgCombination(state, row); Whole(r, m.CombinationRecordSize))
                    records.push_back(AttachPcgPrograms(state, r));
            return records.empty() ? 0 : CopyCombinationsToClipboard(state, records);
        case PcgDrumKitList:
            for (int row : rows)
                if (Bytes r = GetPcgDrumKit(state, row); Whole(r, m.DrumKitRecordSize))
                    records.push_back(std::move(r));
            return records.empty() ? 0 : CopyDrumKitsToClipboard(state, records);
        case PcgPatternList: {
            // The current line only.
            if (rows.empty()) return 0;
            const Bytes record = GetPcgPattern(state, rows.front());
            if (!Whole(record, m.PatternRecordSize)) return 0;
            CopyArpPatternToClipboard(state, record);
            return 1;
        }
        default:
            return 0;
    }
}

bool PastePcgLines(AppState& state, int list, int row) {
    const Clipboards& c = state.clipboards;
    PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    bool written = false;
    switch (list) {
        case PcgProgramList: {
            if (c.ProgramClipboard.present == 0) return false;
            const std::vector<Bytes> items = ProgramClipboardItems(state);
            // The refusal must come before the loop: once the first item is written, the paste
            // could no longer be all or nothing.
            if (RefuseShortPaste(state, true, row, static_cast<int>(items.size()))) return false;
            for (int d = 0; d < static_cast<int>(items.size()) && row + d < BankRecords; ++d)
                written |= PastePcgProgram(state, row + d, items[static_cast<size_t>(d)]);
            // The names are refilled once, from the bank's data after all writes. Without this the
            // list would go on showing the old names.
            if (written)
                FillPcgProgramNames(image, bank, PcgBankData(image, true, bank));
            return written;
        }
        case PcgCombinationList: {
            if (c.CombinationClipboard.present == 0) return false;
            const std::vector<CombinationClipboardItem> items = CombinationClipboardItems(state);
            if (RefuseShortPaste(state, false, row, static_cast<int>(items.size()))) return false;
            // The combinations only; the programs that came with them stay out of the image.
            for (int d = 0; d < static_cast<int>(items.size()) && row + d < BankRecords; ++d)
                written |= PastePcgCombination(state, row + d, items[static_cast<size_t>(d)].record);
            if (written)
                FillPcgCombinationNames(image, bank, PcgBankData(image, false, bank));
            return written;
        }
        case PcgDrumKitList:
            // Presence is tested first, so `items[0]` is not passed on from an empty clipboard.
            // Only the first kit is pasted, however many were copied.
            return c.DrumKitClipboard.present != 0 &&
                   PutPcgDrumKit(state, row, c.DrumKitClipboard.items[0]);
        case PcgPatternList:
            return c.PatternClipboard.present != 0 &&
                   PutPcgPattern(state, row, c.PatternClipboard.record);
        default:
            return false;
    }
}

// ---- Audition ----

bool AuditionPcgProgram(AppState& state, int line) {
    // Both tests come before any change, so a refused click leaves the editor's current program
    // alone. The image is only read here.
    if (!TrmAuditionAvailable(state)) return false;
    const Bytes record = GetPcgProgram(state, line);
    // A record the file cuts short is no program to play.
    if (!Whole(record, state.model.ProgramRecordSize)) return false;
    // The same bytes go to the editor memory and into the dump, so the editor's current program
    // matches what is sent.
    state.EditorMemory.CurrentProgramRecord = record;
    SendCurrentProgramDump(state, record);
    return true;
}

}  // namespace qorvane
