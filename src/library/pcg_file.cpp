/*
 * Turns the content of an opened file into a table of where its banks, kits, patterns and global
 * data lie, cuts the record names out through that table, and words what was cut short or left
 * out. `OpenPcgImage` sets the order: the product byte fixes the record sizes, `ScanPcgChunks`
 * needs those sizes to fill offsets and counts, and `SplitPcgImage` needs both to read the names.
 * Offsets count bytes from 1, and 0 stands for a slot with no data. The closing checks consult the
 * same table and the selected bank before a part is saved or sent.
 */
#include "library/pcg_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <tuple>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "core/files/save_dispatcher.h"
#include "core/model/model_layouts.h"
#include "library/pcg_reading/chain_reader.h"
#include "library/pcg_reading/file_shape.h"
#include "library/pcg_reading/size_chain.h"

namespace qorvane {

namespace {

using namespace pcg;

void Tell(AppState& state, const std::string& text) {
    Hooks::Call(state.hooks.ShowMessage, state, text);
}

// `pos` counts from 1. A name near the end of the data comes back shorter than `NameLength`, and
// one beyond it comes back empty, because `PcgRange` cuts it.
std::string Name(const Bytes& data, long pos) {
    return PcgRange(data, pos, static_cast<long>(NameLength));
}

// Rebuilds one row of a name table from the data of one bank or chunk. The row is blanked to
// `slots` empty names first, so slots the data do not reach lose their former names. An index
// outside the table does nothing, so the table must have its rows before this is called.
void FillNames(std::vector<std::vector<std::string>>& table, int index, const Bytes& data,
               long recordSize, int slots) {
    if (index < 0 || index >= static_cast<int>(table.size())) return;
    std::vector<std::string>& names = table[static_cast<size_t>(index)];
    names.assign(static_cast<size_t>(slots), std::string());
    int k = 0;
    // Records start at 1, 1 + `recordSize` and so on: with records of 4112 bytes the names are
    // read at 1, 4113 and 8225. A last record that is only partly there still gives a name, and
    // the test on `k` drops records beyond the row.
    for (long p = 1; p <= static_cast<long>(data.size()) && k < slots; p += recordSize, ++k)
        names[static_cast<size_t>(k)] = Name(data, p);
}

// Bank 0 gives "A" and bank 2 gives "C". Nothing bounds the number here, unlike in `ChunkText` and
// `PcgRunText`, which change to numbers from the 27th on.
std::string BankLetter(int bank) { return std::string(1, static_cast<char>(65 + bank)); }

// Guards the indexing of the offset and record arrays. It has to come first in a condition, since
// the tests after it index with the same number.
bool InOffsets(int bank) { return bank >= 0 && bank < PcgImage::OffsetSlots; }

// A located range (offset 0: none) that lies wholly inside the file.
bool WholeRange(const Bytes& content, long offset, long length) {
    // The last byte of the range is `offset + length - 1`: a range of 50 bytes at 101 ends at byte
    // 150, so it is whole in a file of 150 bytes and not in one of 149.
    return offset != 0 && offset + length - 1 <= static_cast<long>(content.size());
}

// A chunk by its kind, number among its kind (banks by letter) and identifier's position.
std::string ChunkText(int kind, int number, size_t id) {
    // `id` counts from 0 and is shown from 1. A bank numbered 2 reads as "C," and a kit chunk
    // numbered 2 as "3,", while a number of -1 leaves that word out, as the refusals in
    // `ScanPcgChunks` do. Global chunks are never numbered here.
    std::string text = ChunkWhat[kind];
    if (number >= 0 && kind != GlobalChunk)
        text += " " +
                (Bank(kind) && number < 26 ? std::string(1, static_cast<char>('A' + number))
                                           : std::to_string(number + 1)) +
                ",";
    return text + " at byte " + std::to_string(id + 1);
}

// What was left out: a chunk by its kind and place (an empty bank by its letter too); a bank's
// head that takes no letter by its bytes up to the next chunk, which are too short for a record
// or begin with a head that describes no bank, or, where they could hold one, a bank that
// nothing places.
std::string LeftOutText(const PcgImage& image, const LeftOut& left) {
    // The tests run from the least known to the most: bytes under no identifier have a negative
    // kind, which must be caught before `kind` is used as an index into the text tables.
    if (left.kind < 0)
        return std::to_string(left.bytes) + " bytes at byte " + std::to_string(left.id + 1) +
               ", which hold no chunk";
    // An empty bank still has its letter, so it is named by `number` and not by a byte count.
    if (left.bytes == 0) return ChunkText(left.kind, left.number, left.id);
    const bool program = left.kind == ProgramChunk;
    const size_t record =
        static_cast<size_t>(program ? image.ProgramRecordSize : image.CombinationRecordSize);
    // The length decides the wording: a bank's bytes must cover its head and at least one record
    // of the image's model to be called a bank. With one byte less it falls through to the text
    // about no whole program or combination.
    if (left.bank && left.bytes >= HeadOf(left.kind) + record)
        return ChunkText(left.kind, -1, left.id) + " (" + std::to_string(left.bytes) + " bytes)";
    return std::to_string(left.bytes) + " bytes at byte " + std::to_string(left.id + 1) +
           " that begin \"" + std::string(ChunkIds[left.kind]) + "\" but hold no whole " +
           (program ? "program" : "combination");
}

// A bank read short: by its letter and place, with what it holds of what its head gives.
std::string LeftOutText(const PcgImage&, const ReadShort& bank) {
    // The first number is what the bank really holds and the second what its head promises, for
    // example "(40 of 128 programs)".
    return ChunkText(bank.kind, bank.number, bank.id) + " (" + std::to_string(bank.records) +
           " of " + std::to_string(bank.gives) +
           (bank.kind == ProgramChunk ? " programs)" : " combinations)");
}

// Where the file ends short of what its chunks and heads say, as a clause; empty when nothing
// says so.
std::string EndText(const FileShape& shape, const ChunkWalk& walk) {
    // Several of these places may be set at once, and the first that matches gives the only
    // clause, so the order of the tests is the order of preference. The result begins with "it",
    // ready to stand after a colon or a subject.
    const size_t length = shape.Length();
    const std::string ends = "it ends at byte " + std::to_string(length);
    // Reads an identifier for display and stops at the end of the file, so one that is cut gives
    // fewer than four characters.
    const auto four = [&](size_t p) {
        std::string text;
        for (size_t i = p; i < p + 4 && i < length; ++i) text += static_cast<char>(shape.At(i));
        return text;
    };
    if (walk.headCut != Bytes::npos)
        return ends + " inside the head of its " + ChunkWhat[walk.headCutKind] + " at byte " +
               std::to_string(walk.headCut + 1);
    if (walk.cut != Bytes::npos) {
        const std::string chunk = ChunkText(walk.cutKind, walk.cutNumber, walk.cut);
        // Kits and patterns that are whole before the cut are still usable, so a cut chunk counts
        // as left out only when no whole record stands in it.
        if (walk.cutRecords == 0) return ends + " inside its " + chunk + ", which was left out";
        return ends + " inside its " + chunk + ", whose " + std::to_string(walk.cutRecords) +
               " whole " + (walk.cutKind == KitChunk ? "kits" : "patterns") + " are read";
    }
    if (walk.otherCut != Bytes::npos)
        return ends + " inside its head \"" + four(walk.otherCut) + "\" at byte " +
               std::to_string(walk.otherCut + 1);
    if (walk.overrun != Bytes::npos) {
        // The missing bytes are the size the head gives less the bytes present after the head. A
        // size of 1000 with 600 bytes after the head reads as 400 more. The arithmetic is
        // unsigned, so it holds only while the size is larger than what is there.
        const size_t p = walk.overrun, size = shape.FourAt(p + 4);
        return ends + ", though its head \"" + four(p) + "\" at byte " + std::to_string(p + 1) +
               " says " + std::to_string(size - (length - p - ChunkHeadLength)) +
               " more bytes follow";
    }
    if (walk.cutIdentifier != Bytes::npos)
        return ends + " inside an identifier (\"" +
               four(walk.cutIdentifier).substr(0, length - walk.cutIdentifier) + "\")";
    return {};
}

// The file read by its sizes under each way of counting them; the reading whose sizes explain
// more of the file is taken.
ChunkWalk WalkChunks(const PcgImage& image, const FileShape& shape) {
    // The size field of a chunk can be counted in two ways, and nothing is decided from the
    // header, so the whole file is read both ways before the results are compared.
    ChunkWalk after = ReadByTheChain(SizeChain(image, shape, SizeCounting::AfterSize));
    ChunkWalk dataOnly = ReadByTheChain(SizeChain(image, shape, SizeCounting::DataOnly));
    // `explained` is compared first and `fitting` only breaks a tie: 900 and 4 beat 900 and 3, but
    // 899 and 9 lose to 900 and 3. The comparison is strict, so when both are equal the
    // `AfterSize` reading is kept.
    const bool data = std::tie(dataOnly.explained, dataOnly.fitting) >
                      std::tie(after.explained, after.fitting);
    // The moves are needed: a conditional expression on two local variables would otherwise copy
    // the chosen walk with its lists.
    return data ? std::move(dataOnly) : std::move(after);
}

}  // namespace

// Gives 0 for a number outside the slots and for a slot without data, so callers can use the
// result both as a test for presence and as a length.
long PcgBankRecords(const PcgImage& image, bool program, int bank) {
    if (!InOffsets(bank)) return 0;
    const size_t b = static_cast<size_t>(bank);
    if ((program ? image.ProgramBankOffsets : image.CombinationBankOffsets)[b] == 0) return 0;
    return (program ? image.ProgramRecordsInBank : image.CombinationRecordsInBank)[b];
}

// The length follows the records the bank really holds, so a bank read short gives only those and
// not a padded bank.
Bytes PcgBankData(const PcgImage& image, bool program, int bank) {
    if (PcgBankRecords(image, program, bank) == 0) return {};
    const size_t b = static_cast<size_t>(bank);
    return PcgRange(image.FileData,
                    (program ? image.ProgramBankOffsets : image.CombinationBankOffsets)[b],
                    PcgBankRecords(image, program, bank) *
                        (program ? image.ProgramRecordSize : image.CombinationRecordSize));
}

// `pos` counts from 1. A range that runs past the end is cut and not refused: 10 bytes from
// position 5 of an 8-byte content give the 4 bytes 5 to 8. The test on `pos` also keeps `substr`
// from throwing, so a caller that needs the full length must check it.
Bytes PcgRange(const Bytes& content, long pos, long length) {
    if (pos < 1 || length <= 0 || pos > static_cast<long>(content.size())) return {};
    return content.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(length));
}

// Only the bytes and the change mark are touched. The name tables and `GlobalData` are copies made
// earlier, so whoever writes here has to refresh the ones that cover the range.
void PutPcgBytes(PcgImage& image, long pos, const Bytes& data) {
    PutSpan(image.FileData, pos, data);
    image.Changed = true;
}

// Content under five bytes gives 0, which `CheckPcgHeader` refuses along with other unknown
// products.
int PcgProductOf(const Bytes& content) {
    return content.size() < 5 ? 0 : GetByte(content, 5);
}

// Returns the product, or 0 after telling the user. A refusal comes before any field is set, so
// `image` is then unchanged.
int CheckPcgHeader(AppState& state, PcgImage& image, int product) {
    if (product != 99 && product != 80) {
        Tell(state, "This is not valid Dirodu PCG File!");
        return 0;
    }
    // The product alone picks the wide (80) or narrow (99) sizes. The scan divides chunk lengths
    // by the record sizes, so this must run before `ScanPcgChunks`, which does not reset them.
    const bool wide = product == 80;
    image.Product = product;
    image.ProgramRecordSize = wide ? WideProgramRecordSize : NarrowProgramRecordSize;
    image.CombinationRecordSize = wide ? WideCombinationRecordSize : NarrowCombinationRecordSize;
    image.ProgramBankSize = BankRecords * image.ProgramRecordSize;
    image.CombinationBankSize = BankRecords * image.CombinationRecordSize;
    image.GlobalSize = 850;
    image.LastUserKit = wide ? 63 : 23;
    return product;
}

// Builds the new image in a local variable and moves it into the state only when the reading
// succeeded, so a refused file leaves the loaded one and its selected bank as they were. A wrong
// product is told to the user right here and leaves `refusal` unset, while a failed scan is only
// handed back through it.
bool OpenPcgImage(AppState& state, const Bytes& content, std::string* refusal) {
    PcgImage image;
    // Content too short to have a product byte is a wrong product like any other.
    if (CheckPcgHeader(state, image, PcgProductOf(content)) == 0) return false;
    Hooks::Call(state.hooks.SetBusyPointer, state, true);
    // The image's copy of the file is made once the reading has let go of its own tables, so
    // that the two never stand in memory at once.
    const std::string why = ScanPcgChunks(image, content);
    if (why.empty()) {
        image.FileData = content;
        // The names are cut through the offsets the scan has just filled, so this cannot come
        // before it.
        SplitPcgImage(image, image.FileData);
    }
    // Switched back before the result is looked at, so the refused and the accepted file both end
    // with the normal pointer.
    Hooks::Call(state.hooks.SetBusyPointer, state, false);
    if (!why.empty()) {
        if (refusal) *refusal = why;
        return false;
    }
    state.library.PcgImage = std::move(image);
    // The selection belonged to the former image, whose banks may not exist in this one.
    state.library.SelectedPcgBank = 0;
    return true;
}

// Sets the table back to "nothing found". The bank and chunk counts must return to 0, because the
// scan uses them as the next free slot. Record sizes, names and the file's bytes are not touched.
void ClearPcgChunkTable(PcgImage& image) {
    image.ProgramBankOffsets.fill(0);
    image.CombinationBankOffsets.fill(0);
    image.ProgramRecordsInBank.fill(0);
    image.CombinationRecordsInBank.fill(0);
    image.DrumBankOffsets.fill(0);
    image.KitsPerDrumBank.fill(0);
    image.PatternBankOffsets.fill(0);
    image.PatternsPerBank.fill(0);
    image.GlobalOffset = 0;
    image.ProgramBankCount = image.CombinationBankCount = 0;
    image.DrumBankCount = image.PatternBankCount = image.GlobalChunkCount = 0;
    image.ProgramBanksInFile = image.CombinationBanksInFile = 0;
    image.DrumChunksInFile = image.PatternChunksInFile = 0;
    image.KitsInFile.fill(0);
    image.PatternsInFile.fill(0);
    image.EndsShort.clear();
    image.NotPlaced.clear();
    image.EmptyBanks.clear();
    image.ReadShort.clear();
    image.NotPlacedCount = image.EmptyBankCount = image.ReadShortCount = 0;
}

// Returns an empty text on success, otherwise a clause such as "it is too long to be a PCG file"
// that the caller puts into a sentence. The table is cleared first, so after a refusal it holds no
// offsets from an earlier scan.
std::string ScanPcgChunks(PcgImage& image, const Bytes& content) {
    ClearPcgChunkTable(image);
    // Places in the file are counted in 32 bits.
    if (content.size() >= std::numeric_limits<uint32_t>::max())
        return "it is too long to be a PCG file";
    const FileShape shape(content);
    const ChunkWalk walk = WalkChunks(image, shape);
    // With nothing to show, a file is refused: its chunks are cut or cannot be placed, or none
    // is found (random bytes, a file chosen by mistake).
    const bool none = !walk.withData;
    // The refusals go from the most exact reason to the most general, each returning at once, so
    // that a cut chunk is not reported as a file in which nothing was found.
    if (none && walk.cut != Bytes::npos)
        return "its " + ChunkText(walk.cutKind, -1, walk.cut) + " runs past the end of the file";
    // Cut inside the head of its first chunk: where it ends.
    if (none && walk.headCut != Bytes::npos) return EndText(shape, walk);
    // A few are named, the rest counted, so that one box can hold them.
    const auto name = [&image](std::string& text, const auto& parts, size_t count,
                               const char* more) {
        // Parts are told apart by semicolons: a part's own words may hold a comma.
        for (size_t i = 0; i < parts.size() && i < MostNamed; ++i)
            text += (i == 0 ? "the " : "; the ") + LeftOutText(image, parts[i]);
        // The tail is worked out from the full count and not from the list: two parts more than
        // `MostNamed` end in " and 2 more" and the noun the caller passes.
        if (count > MostNamed) text += " and " + std::to_string(count - MostNamed) + more;
    };
    const LeftOut& chunk = walk.chunkNotPlaced;
    if (none && chunk.kind >= 0)
        return "its " + ChunkText(chunk.kind, -1, chunk.id) + " could not be placed";
    // Nothing but empty banks: the file holds nothing, and they are named.
    if (none && walk.emptyCount == 1)
        return "it holds nothing: its one bank, the " + LeftOutText(image, walk.empty.front()) +
               ", is empty";
    if (none && walk.emptyCount > 0) {
        std::string banks;
        name(banks, walk.empty, walk.emptyCount, " more");
        return "it holds nothing: its banks are empty (" + banks + ")";
    }
    if (none) return "no bank, drum kit, pattern or global data were found in it";
    // From here on the file is accepted, and its faults become notes kept in the image for
    // `PcgReadNotes`.
    image.EndsShort = EndText(shape, walk);
    name(image.NotPlaced, walk.notPlaced, walk.notPlacedCount, " more chunks");
    name(image.EmptyBanks, walk.empty, walk.emptyCount, " more banks");
    name(image.ReadShort, walk.readShort, walk.readShortCount, " more banks");
    image.NotPlacedCount = walk.notPlacedCount;
    image.EmptyBankCount = walk.emptyCount;
    image.ReadShortCount = walk.readShortCount;
    // Banks and chunks beyond the tables are counted, not placed: they are left out and named.
    const auto records = [](std::array<long, PcgImage::OffsetSlots>& inBank, int i, long data,
                            long recordSize) {
        // A number of -1 from `place` means that no slot was left, so there is nothing to record.
        // The division keeps whole records only: the bytes of ten and a half records count as 10.
        if (i >= 0) inBank[static_cast<size_t>(i)] = data / recordSize;
    };
    const auto place = [](std::array<long, PcgImage::OffsetSlots>& offsets, int& count,
                          int& inFile, int slots, long at) {
        // Counts the chunk before looking for room, so the totals in the file can run ahead of the
        // placed ones. With 2 slots and 3 chunks `inFile` ends at 3 and `count` at 2, and
        // `PcgLeftOutText` names the third from that difference.
        ++inFile;
        if (count >= slots) return -1;
        offsets[static_cast<size_t>(count)] = at;
        return count++;
    };
    // Slots are given in the order of this list. The place of an identifier counts from 0, so the
    // first data byte is that place plus the head plus 1: with a head of 12 bytes, place 99 gives
    // 112.
    for (const FoundChunk& c : walk.chunks) {
        // A bank that could not be placed holds its slot with no data.
        const long at = c.data > 0 ? static_cast<long>(c.id + HeadOf(c.kind)) + 1 : 0;
        const long data = static_cast<long>(c.data);
        switch (c.kind) {
            case ProgramChunk:
                records(image.ProgramRecordsInBank,
                        place(image.ProgramBankOffsets, image.ProgramBankCount,
                              image.ProgramBanksInFile, PcgImage::BankNameSlots, at),
                        data, image.ProgramRecordSize);
                break;
            case CombinationChunk:
                records(image.CombinationRecordsInBank,
                        place(image.CombinationBankOffsets, image.CombinationBankCount,
                              image.CombinationBanksInFile, PcgImage::BankNameSlots, at),
                        data, image.CombinationRecordSize);
                break;
            case KitChunk: {
                const int i = place(image.DrumBankOffsets, image.DrumBankCount,
                                    image.DrumChunksInFile, PcgImage::ChunkNameSlots, at);
                // Without a slot the index is -1, and the two writes below would fall outside
                // their arrays.
                if (i < 0) break;
                image.KitsPerDrumBank[static_cast<size_t>(i)] =
                    std::min<long>(data / KitSize, PcgImage::NamesPerChunk);
                // The uncut number is kept beside the limited one, since the difference tells
                // which kits have no place in the name table.
                image.KitsInFile[static_cast<size_t>(i)] = data / KitSize;
                break;
            }
            case PatternChunk: {
                const int i = place(image.PatternBankOffsets, image.PatternBankCount,
                                    image.PatternChunksInFile, PcgImage::ChunkNameSlots, at);
                if (i < 0) break;
                image.PatternsPerBank[static_cast<size_t>(i)] =
                    std::min<long>(data / PatternSize, PcgImage::NamesPerChunk);
                image.PatternsInFile[static_cast<size_t>(i)] = data / PatternSize;
                break;
            }
            default:
                ++image.GlobalChunkCount;
                // Each global chunk overwrites the offset of the one before, which is how the last
                // one in the list comes to be read.
                image.GlobalOffset = at;
        }
    }
    // Chunks the walk only counted are added to the totals in the file and not to the placed
    // counts, so the bank, kit and pattern ones appear among the parts left out.
    image.ProgramBanksInFile += walk.beyond[ProgramChunk];
    image.CombinationBanksInFile += walk.beyond[CombinationChunk];
    image.DrumChunksInFile += walk.beyond[KitChunk];
    image.PatternChunksInFile += walk.beyond[PatternChunk];
    image.GlobalChunkCount += walk.beyond[GlobalChunk];
    return {};
}

// Joins up to four sentences from the texts and counts the scan kept, and gives an empty text for
// an image read without remarks. `newLine` goes in only before a sentence that follows another, so
// the text neither starts nor ends with it.
std::string PcgReadNotes(const PcgImage& image, const std::string& newLine,
                         const std::string& before) {
    std::string text;
    if (!image.EndsShort.empty())
        text = "This PCG File is cut short: " + image.EndsShort + "; what stands before " +
               before + ".";
    if (!image.NotPlaced.empty())
        text += (text.empty() ? "" : newLine) +
                (image.NotPlacedCount == 1
                     ? "This part could not be placed by its size and was left out: "
                     : "These parts could not be placed by their sizes and were left out: ") +
                image.NotPlaced + ".";
    if (!image.ReadShort.empty())
        text += (text.empty() ? "" : newLine) +
                (image.ReadShortCount == 1
                     ? "This bank holds fewer records than its head gives and is read with those "
                       "it holds: "
                     : "These banks hold fewer records than their heads give and are read with "
                       "those they hold: ") +
                image.ReadShort + ".";
    if (!image.EmptyBanks.empty())
        text += (text.empty() ? "" : newLine) +
                (image.EmptyBankCount == 1
                     ? "This bank of the file holds nothing and is left empty: "
                     : "These banks of the file hold nothing and are left empty: ") +
                image.EmptyBanks + ".";
    return text;
}

std::string NoPlaceForText(const std::string& who, const std::string& parts) {
    // Singular or plural is read from the wording itself: "program bank C" gives "it was left
    // out", while "program banks C to E" or two parts joined by a comma give "they were left out".
    // A change to the separators in `PcgRunText` or `PcgLeftOutText` has to be made here too.
    const bool many = parts.find(", ") != std::string::npos || parts.find(" to ") != std::string::npos;
    return who + " has no place for the file's " + parts +
           (many ? "; they were left out." : "; it was left out.");
}

// Both ends count from 0 and are included: "program bank" from 2 to 4 with letters gives "program
// banks C to E", and "kit" from 5 to 5 without letters gives "kit 6".
std::string PcgRunText(const std::string& what, int first, int last, bool letters) {
    const auto name = [&](int i) {
        return letters && i < 26 ? std::string(1, static_cast<char>('A' + i)) : std::to_string(i + 1);
    };
    if (first == last) return what + " " + name(first);
    return what + "s " + name(first) + " to " + name(last);
}

std::string PcgEarlierGlobalsText(const PcgImage& image) {
    // With fewer than two global chunks none was passed over. With three, the run goes from 0 to 1
    // and reads "global chunks 1 to 2".
    if (image.GlobalChunkCount < 2) return {};
    return PcgRunText("global chunk", 0, image.GlobalChunkCount - 2, false) + " (its last is read)";
}

std::string PcgLeftOutText(const PcgImage& image) {
    std::vector<std::string> parts;
    // The first bank without a slot has the number of banks placed: 5 in the file and 3 placed
    // give the run 3 to 4, "program banks D to E". The chunk tests below work in the same way.
    if (image.ProgramBanksInFile > image.ProgramBankCount)
        parts.push_back(PcgRunText("program bank", image.ProgramBankCount,
                                   image.ProgramBanksInFile - 1, true));
    if (image.CombinationBanksInFile > image.CombinationBankCount)
        parts.push_back(PcgRunText("combination bank", image.CombinationBankCount,
                                   image.CombinationBanksInFile - 1, true));
    // A placed chunk may still hold more kits than its row has names, so these are looked for
    // chunk by chunk, apart from whole chunks that found no slot.
    for (int c = 0; c < image.DrumBankCount; ++c)
        if (image.KitsInFile[static_cast<size_t>(c)] > image.KitsPerDrumBank[static_cast<size_t>(c)])
            parts.push_back(PcgRunText("kit", PcgImage::NamesPerChunk,
                                       static_cast<int>(image.KitsInFile[static_cast<size_t>(c)]) - 1,
                                       false) +
                            " of drum kit chunk " + std::to_string(c + 1));
    if (image.DrumChunksInFile > image.DrumBankCount)
        parts.push_back(PcgRunText("drum kit chunk", image.DrumBankCount,
                                   image.DrumChunksInFile - 1, false));
    for (int c = 0; c < image.PatternBankCount; ++c)
        if (image.PatternsInFile[static_cast<size_t>(c)] > image.PatternsPerBank[static_cast<size_t>(c)])
            parts.push_back(PcgRunText("pattern", PcgImage::NamesPerChunk,
                                       static_cast<int>(image.PatternsInFile[static_cast<size_t>(c)]) - 1,
                                       false) +
                            " of pattern chunk " + std::to_string(c + 1));
    if (image.PatternChunksInFile > image.PatternBankCount)
        parts.push_back(PcgRunText("pattern chunk", image.PatternBankCount,
                                   image.PatternChunksInFile - 1, false));
    // One global chunk is read, the file's last: the ones before it are named.
    if (const std::string globals = PcgEarlierGlobalsText(image); !globals.empty())
        parts.push_back(globals);
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Needs the record sizes and a finished scan of the same `content`. The four tables get all their
// rows first, blank ones included, because `FillNames` ignores a row that does not exist.
void SplitPcgImage(PcgImage& image, const Bytes& content) {
    image.ProgramNames.assign(PcgImage::BankNameSlots, {});
    image.CombinationNames.assign(PcgImage::BankNameSlots, {});
    image.DrumKitNames.assign(PcgImage::ChunkNameSlots, {});
    image.PatternNames.assign(PcgImage::ChunkNameSlots, {});
    const auto bank = [&](bool program, int b) {
        return PcgRange(content, (program ? image.ProgramBankOffsets : image.CombinationBankOffsets)[static_cast<size_t>(b)],
                        PcgBankRecords(image, program, b) *
                            (program ? image.ProgramRecordSize : image.CombinationRecordSize));
    };
    // A slot held by a bank without data has 0 records, so its range is empty and it ends as a
    // full row of blank names.
    for (int b = 0; b < image.ProgramBankCount; ++b) FillPcgProgramNames(image, b, bank(true, b));
    for (int b = 0; b < image.CombinationBankCount; ++b)
        FillPcgCombinationNames(image, b, bank(false, b));
    for (int c = 0; c < image.DrumBankCount; ++c)
        FillPcgDrumKitNames(image, c,
                            PcgRange(content, image.DrumBankOffsets[static_cast<size_t>(c)],
                                     image.KitsPerDrumBank[static_cast<size_t>(c)] * KitSize));
    for (int c = 0; c < image.PatternBankCount; ++c)
        FillPcgPatternNames(
            image, c,
            PcgRange(content, image.PatternBankOffsets[static_cast<size_t>(c)],
                     image.PatternsPerBank[static_cast<size_t>(c)] * PatternSize));
    KeepPcgGlobal(image, image.GlobalChunkCount > 0
                             ? PcgRange(content, image.GlobalOffset, image.GlobalSize)
                             : Bytes());
}

// Expects the data of the bank from its first record on, in the image's own record size. Passing
// only part of a bank blanks the names after that part.
void FillPcgProgramNames(PcgImage& image, int bank, const Bytes& bankData) {
    FillNames(image.ProgramNames, bank, bankData, image.ProgramRecordSize, BankRecords);
}

void FillPcgCombinationNames(PcgImage& image, int bank, const Bytes& bankData) {
    FillNames(image.CombinationNames, bank, bankData, image.CombinationRecordSize, BankRecords);
}

void FillPcgDrumKitNames(PcgImage& image, int chunk, const Bytes& chunkData) {
    FillNames(image.DrumKitNames, chunk, chunkData, KitSize, PcgImage::NamesPerChunk);
}

void FillPcgPatternNames(PcgImage& image, int chunk, const Bytes& chunkData) {
    FillNames(image.PatternNames, chunk, chunkData, PatternSize, PcgImage::NamesPerChunk);
}

// Without a global chunk the copy is emptied whatever is passed in, so `GlobalData` does not
// outlive the chunk it came from.
void KeepPcgGlobal(PcgImage& image, const Bytes& globalData) {
    image.GlobalData = image.GlobalChunkCount > 0 ? globalData : Bytes();
}

// Answers -1 for present and 0 for absent, and -1 for a code it does not know. Banks are judged by
// the selected bank, the other parts without regard to it.
int HasPcgComponent(const AppState& state, int code) {
    const PcgImage& image = state.library.PcgImage;
    const int bank = state.library.SelectedPcgBank;
    switch (code) {
        // A bank the end of the file cuts short is no bank to save or send.
        // A bank the file holds short has no room of its own for a whole bank.
        case PcgProgramBank:
            // The order matters: the range test indexes the offsets with `bank`, which is sound
            // only after `InOffsets`. The record count and the range are both tested, as a bank
            // may hold too few records although a full bank's length would still fit before the
            // end of the file.
            return InOffsets(bank) && PcgBankRecords(image, true, bank) == BankRecords &&
                           WholeRange(image.FileData,
                                      image.ProgramBankOffsets[static_cast<size_t>(bank)],
                                      image.ProgramBankSize)
                       ? -1
                       : 0;
        case PcgCombinationBank:
            return InOffsets(bank) && PcgBankRecords(image, false, bank) == BankRecords &&
                           WholeRange(image.FileData,
                                      image.CombinationBankOffsets[static_cast<size_t>(bank)],
                                      image.CombinationBankSize)
                       ? -1
                       : 0;
        case PcgGlobal: return image.GlobalOffset != 0 ? -1 : 0;
        // Only the first chunk is asked, so patterns count as present when slot 0 has data, and
        // the kits below likewise.
        case PcgPatterns: return image.PatternBankOffsets[0] != 0 ? -1 : 0;
        case PcgDrumKits: return image.DrumBankOffsets[0] != 0 ? -1 : 0;
        case PcgWholeFile: return image.FileData.empty() ? 0 : -1;
        default: return -1;
    }
}

// Returns 0 when the caller may go on and -1 after the user was told why not, the opposite sense
// to `HasPcgComponent`. Callers therefore need no message of their own for these cases.
int CheckPcgComponent(AppState& state, int code) {
    const std::string letter = BankLetter(state.library.SelectedPcgBank);
    std::string absent;
    switch (code) {
        case PcgProgramBank:
            absent = "There is no Program Bank " + letter + " in current PCG!";
            break;
        case PcgCombinationBank:
            absent = "There is no Combination Bank " + letter + " in  current PCG!";
            break;
        case PcgGlobal: absent = "There is no -Globals- Data in current PCG!"; break;
        case PcgPatterns: absent = "There is no Arp Data in current PCG!"; break;
        case PcgDrumKits: absent = "There is no Drumkit Data in current PCG!"; break;
        case PcgWholeFile: absent = "There is no PCG File Loaded!"; break;
        // Refused before the presence test, so this code gets the same answer with or without a
        // loaded file.
        case PcgSysExFile:
            Tell(state, "SYX format is not supported right now in RIV Ezidivi!");
            return -1;
        // A code without a text here passes silently as allowed.
        default: return 0;
    }
    if (HasPcgComponent(state, code) == -1) return 0;
    // A bank the file holds short is on screen with its records: say why it cannot go.
    if (code == PcgProgramBank || code == PcgCombinationBank) {
        const bool program = code == PcgProgramBank;
        const int bank = state.library.SelectedPcgBank;
        const std::string why = ShortBankText(
            program, bank, PcgBankRecords(state.library.PcgImage, program, bank),
            ShortBankUse::SaveOrSend);
        // An empty text means that the bank is not one read short, and the plain message about a
        // missing bank stands.
        if (!why.empty()) absent = why;
    }
    Tell(state, absent);
    return -1;
}

}  // namespace qorvane
