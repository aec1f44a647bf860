#pragma once
// What the libraries, the Bank Manager and the PCG reader keep for the whole run.
#include "library/bank_manager.h"
#include "library/effect_library.h"
#include "library/flat_library.h"
#include "library/pcg_file.h"
#include "library/phantom_banks.h"
#include "library/category_library_state.h"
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
    // The program and combination libraries.
    ProgramLibraryState program;
    CombinationLibraryState combination;
    // The program and combination phantom banks, their files and bank labels.
    PhantomBanksState phantom;
    // The pattern and drum sound libraries.
    FlatLibraryWindow PatternLibrary{PatternLibrarySpec()};
    FlatLibraryWindow DrumSoundLibrary{DrumSoundLibrarySpec()};
    // The effect library, and what its Multi Effects grid lists beside it.
    FlatLibraryWindow EffectLibrary{EffectLibrarySpec()};
    EffectSourceList EffectSource;
    // The longest library file read or saved: `MaxLibraryFileBytes`, lowered only by tests that
    // show the limit without a file of that size.
    long LibraryFileLimit = MaxLibraryFileBytes;
    // -1: ask before a library pattern replaces the current user pattern; 0 once the user ticked
    // "Do not show this again". Set to -1 when the pattern library's window loads.
    int AskBeforeReplacingPattern = -1;
};

}  // namespace qorvane
