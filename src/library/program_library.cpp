/*
 * Turns a program library file into records and back. Reading passes the model's record and bank
 * dump sizes to the shared record reader; writing joins the items' bytes with no header, count or
 * separator between them.
 */
#include "library/program_library.h"

#include "core/link/sysex_messages.h"
#include "core/model/model_setup.h"

namespace qorvane {

std::optional<std::vector<Bytes>> ReadProgramLibraryFile(std::string_view file,
                                                         const ModelSetup& model,
                                                         std::string* refusal) {
    return ReadLibraryRecords(file, model.ProgramRecordSize, model.ProgramBankSysExSize,
                              SysExFunction::ProgramDump, "program", refusal);
}

Bytes MakeProgramLibraryFile(const CategoryLibraryState& library) {
    Bytes file;
    for (const LibraryItemList& list : library.Lists())
        for (const Bytes& item : list.Items()) file += item;
    return file;
}

}  // namespace qorvane
