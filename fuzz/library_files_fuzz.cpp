// Feeds arbitrary bytes to the readers of the library files, as a damaged or foreign file would
// reach them. The first byte chooses the reader: 0 the program library (.tlp) reader, 1 the same
// reader on a program bank dump of the one accepted length built around the input, 2 a library
// list file. Whatever a reader accepts is filed and written again, and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/app_state.h"
#include "library/library_list_file.h"
#include "library/program_library.h"

using namespace qorvane;

namespace {

void ProgramLibraryFile(std::string_view file) {
    AppState state;
    std::optional<std::vector<Bytes>> records = ReadProgramLibraryFile(file, state.model);
    if (!records) return;
    for (const Bytes& record : *records)
        if (record.size() != 444) std::abort();
    SortItOut(state, *records);
    const Bytes saved = MakeProgramLibraryFile(state.library.program);
    std::optional<std::vector<Bytes>> again = ReadProgramLibraryFile(saved, state.model);
    if (!again || MakeProgramLibraryFile(state.library.program) != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            ProgramLibraryFile(input);
            break;
        case 1: {
            Bytes dump(64960, '\0');
            for (size_t i = 0; i < dump.size() && !input.empty(); ++i)
                dump[i] = input[i % input.size()];
            ProgramLibraryFile(dump);
            break;
        }
        case 2: {
            std::optional<std::vector<std::string>> entries = ParseLibraryList(input);
            if (!entries) break;
            const std::string text = MakeLibraryListText(*entries);
            std::optional<std::vector<std::string>> again = ParseLibraryList(text);
            if (!again || *again != *entries) std::abort();
            break;
        }
    }
    return 0;
}
