#pragma once
// What the libraries, the Bank Manager and the PCG reader keep for the whole run.
#include "library/bank_manager.h"
#include "library/pcg_file.h"
#include "library/phantom_banks.h"
#include "library/program_library_state.h"
#include "library/trm_documents.h"

namespace qorvane {

struct LibraryState {
    // The Bank Manager's documents -1, 0 and 1.
    TrmDocumentSet TrmDocuments;
    // The document the Bank Manager shows and works on (0 or 1).
    int CurrentTrmDocument = 0;
    // The Bank Manager window's own state (frame captions, the transfer's batch flag).
    BankManagerState bankManager;
    // The PCG file the RIV Ezidivi shows, and the bank its program and combination operations
    // address (0 = bank A).
    qorvane::PcgImage PcgImage;
    int SelectedPcgBank = 0;
    // The program library.
    ProgramLibraryState program;
    // The program and combination phantom banks, their files and bank labels.
    PhantomBanksState phantom;
};

}  // namespace qorvane
