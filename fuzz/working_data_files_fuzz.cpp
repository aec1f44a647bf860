// Feeds shaped files to the readers of the working data files, as a damaged program folder or a
// bank file dropped on a grid would. The first byte chooses the file (global data, patterns,
// user drum kits, GM drum kits, a program bank, a combination bank, or every file at once as
// start-up reads them), the second its form and length, the third the bank; the rest is the
// content. A file taken leaves every record of its kind whole; a file refused leaves the memory
// as it was (the user drum kits excepted: a kit file that fails after its length test blanks
// them, which start-up does anyway), and at start-up is kept whole, moved aside.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/app_state.h"
#include "core/files/unreadable_files.h"
#include "core/files/working_data_files.h"
#include "file_fuzzing.h"

using namespace qorvane;
using namespace qorvane::fuzzing;

namespace {

bool SameStores(const SynthMemory& a, const SynthMemory& b) {
    return a.ProgramStore == b.ProgramStore && a.CombinationStore == b.CombinationStore &&
           a.PatternStore == b.PatternStore && a.GlobalRecord == b.GlobalRecord;
}

// Every cell from `first` to `last` holds exactly `size` bytes.
bool Whole(const std::vector<Bytes>& cells, size_t first, size_t last, long size) {
    for (size_t i = first; i <= last && i < cells.size(); ++i)
        if (static_cast<long>(cells[i].size()) != size) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t kind = data[0] % 7, form = data[1], bankChoice = data[2];
    const Bytes seed = Rest(data, size, 3);
    FileRun run;
    const std::string& folder = run.folder.path();
    AppState& state = run.state;
    SetUpModel(state, "99");
    const ModelSetup& m = state.model;
    SynthMemory& memory = state.EditorMemory;
    const auto path = [&](const std::string& name) {
        return WorkingDataFilePath(state, folder, name);
    };
    // Every run starts from an empty folder, so that it does not depend on the runs before.
    for (const std::string& entry : Folder().Entries()) std::remove(Folder().File(entry).c_str());
    const SynthMemory before = memory;
    bool taken = false;
    bool whole = true;
    switch (kind) {
        case 0:
            Folder().Put("tleglb.dat", Tile(seed, Near(m.GlobalRecordSize, form)));
            taken = ReadGlobalDataFile(state, path("glb.dat"));
            if (taken) whole = static_cast<long>(memory.GlobalRecord.size()) == m.GlobalRecordSize;
            break;
        case 1:
            Folder().Put("tlearp.dat", BlockFile(seed, m.PatternBlockSize, 8, form));
            taken = ReadPatternDataFile(state, folder, path("arp.dat"));
            if (taken)
                whole = Whole(memory.PatternStore, m.FirstUserPattern, m.LastUserPatternIndex(),
                              m.PatternRecordSize);
            break;
        case 2:
            Folder().Put("tledrk.dat", BlockFile(seed, m.DrumKitBlockSize, 8, form));
            taken = ReadDrumKitDataFile(state, path("drk.dat"));
            // Taken, or refused after the length test, which blanks the kits.
            if (taken || !memory.DrumKitStore[0].empty())
                whole = Whole(memory.DrumKitStore, 0, m.LastUserKit, m.DrumKitRecordSize);
            break;
        case 3:
            Folder().Put("romdrk.dat",
                         Tile(seed, Near(long{m.GmDrumKitCount} * m.DrumKitRecordSize, form)));
            taken = ReadGmDrumKitFile(state, GmDrumKitFilePath(folder));
            if (taken)
                whole = Whole(memory.DrumKitStore, m.LastUserKit + 1,
                              m.LastUserKit + m.GmDrumKitCount, m.DrumKitRecordSize);
            break;
        case 4:
        case 5: {
            // A program or combination bank file; bank -1 and the GM bank included.
            const bool programs = kind == 4;
            auto& store = programs ? memory.ProgramStore : memory.CombinationStore;
            const int bank =
                bankChoice % ((programs ? m.ProgramBankCount : m.CombinationBankCount) + 2) - 1;
            Folder().Put(
                "bank.dat",
                BlockFile(seed, programs ? m.ProgramBankImageSize : m.CombinationBankImageSize, 8,
                          form));
            const std::string file = Folder().File("bank.dat");
            taken = programs ? ReadProgramBankFile(state, file, bank)
                             : ReadCombinationBankFile(state, file, bank);
            if (taken)
                whole = Whole(store[static_cast<size_t>(bank)], 0, 127,
                              programs ? m.ProgramRecordSize : m.CombinationRecordSize);
            break;
        }
        default: {
            // Start-up: one shaped file among the others missing; every bank ends up whole.
            static const char* const names[] = {"tleglb.dat", "tlearp.dat", "tledrk.dat",
                                                "tleprg0.dat", "tlecmb2.dat"};
            // Not static: the sizes belong to this run's state.
            const long* const sizes[] = {nullptr, &m.PatternBlockSize, &m.DrumKitBlockSize,
                                         &m.ProgramBankImageSize, &m.CombinationBankImageSize};
            const size_t which = bankChoice % 5;
            const Bytes put = which == 0 ? Tile(seed, Near(m.GlobalRecordSize, form))
                                         : BlockFile(seed, *sizes[which], 8, form);
            Folder().Put(names[which], put);
            LoadWorkingDataFiles(state, folder);
            // A file start-up could not take is never lost: it stays, or is moved aside whole.
            const std::string aside = UnreadableFileName(names[which], 1);
            if (Folder().Exists(aside) ? Folder().Get(aside) != put
                                       : !Folder().Exists(names[which]))
                __builtin_trap();
            taken = true;
            whole = static_cast<long>(memory.GlobalRecord.size()) == m.GlobalRecordSize &&
                    Whole(memory.PatternStore, m.FirstUserPattern, m.LastUserPatternIndex(),
                          m.PatternRecordSize) &&
                    Whole(memory.DrumKitStore, 0, m.LastUserKit, m.DrumKitRecordSize);
            for (int b = 0; b < m.ProgramBankCount; ++b)
                whole = whole && Whole(memory.ProgramStore[b], 0, 127, m.ProgramRecordSize);
            for (int b = 0; b < m.CombinationBankCount; ++b)
                whole = whole && Whole(memory.CombinationStore[b], 0, 127, m.CombinationRecordSize);
            break;
        }
    }
    if (!whole) __builtin_trap();  // a record loaded half
    if (!taken && kind != 2 && !SameStores(before, memory)) __builtin_trap();  // a refusal changed
    return 0;
}
