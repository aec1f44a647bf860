#include "library/unsaved_libraries.h"

#include <vector>

#include "app/app_state.h"
#include "library/bank_manager.h"
#include "library/category_library.h"
#include "library/flat_library.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/phantom_banks.h"

namespace qorvane {

namespace {

std::string FileLine(const AppState& state, const std::string& file) {
    return state.NewLine + (file.empty() ? std::string("(not saved yet)") : file);
}

}  // namespace

bool OfferUnsavedLibrary(AppState& state, LibraryKind kind, const SaveQuestion& ask,
                         const FileNameChooser& chooseSaveName) {
    const CategoryLibraryState& library = CategoryLibrary(state, kind);
    if (library.LibraryChanged != 1) return true;
    const char* word = kind == LibraryKind::Combination ? "Combination" : "Program";
    const SaveAnswer answer = ask(std::string("Save ") + word + " Library before exit?" +
                                  FileLine(state, library.LibraryFileName));
    if (answer != SaveAnswer::Save) return answer == SaveAnswer::DontSave;
    return SaveLibrary(state, kind, chooseSaveName);
}

bool OfferUnsavedFlatLibrary(AppState& state, FlatLibraryWindow& library,
                             const SaveQuestion& ask, const FileNameChooser& chooseSaveName) {
    if (library.LibraryChanged != 1) return true;
    // captionAfterNew is the library's name after a blank: " Pattern Library".
    const SaveAnswer answer = ask(std::string("Save") + library.spec->captionAfterNew +
                                  " before exit?" + FileLine(state, library.LibraryFileName));
    if (answer != SaveAnswer::Save) return answer == SaveAnswer::DontSave;
    return SaveFlatLibrary(state, library, chooseSaveName);
}

bool OfferUnsavedPhantomBanks(AppState& state, PhantomKind kind, const SaveQuestion& ask,
                              const FileNameChooser& chooseSaveName) {
    std::vector<int> changed;
    std::string names;
    for (int bank = 0; bank < PhantomBankCount; ++bank) {
        if (!PhantomBankChanged(state, kind, bank)) continue;
        changed.push_back(bank);
        names += state.NewLine + PhantomBankLabel(state, kind, bank);
    }
    const char* word = kind == PhantomKind::Combination ? "combination" : "program";
    if (changed.empty()) return true;
    const SaveAnswer answer =
        ask(std::string("Save the changed ") + word + " phantom banks before exit?" + names);
    if (answer != SaveAnswer::Save) return answer == SaveAnswer::DontSave;
    for (int bank : changed) {
        // A bank tied to a file is saved to it; one without a file asks for a name.
        if (!SavePhantomBankData(state, kind, bank, [&](std::string& name) {
                return !name.empty() || chooseSaveName(name);
            }))
            return false;
    }
    return true;
}

bool OfferUnsavedTrmDocuments(AppState& state, const SaveQuestion& ask,
                              const FileNameChooser& chooseSaveName) {
    TrmDocumentSet& documents = state.library.TrmDocuments;
    for (int index : {0, 1}) {
        if (!documents.Changed(index)) continue;
        SynthMemory& document = documents[index];
        const SaveAnswer answer = ask("Save the Bank Manager document before exit?" +
                                      FileLine(state, document.AllDataFileName));
        if (answer == SaveAnswer::DontSave) continue;
        if (answer != SaveAnswer::Save || !SaveTrmDocument(state, document, chooseSaveName))
            return false;
    }
    return true;
}

bool OfferUnsavedPcgFile(AppState& state, const SaveQuestion& ask,
                         const FileNameChooser& chooseSaveName) {
    const PcgImage& image = state.library.PcgImage;
    if (!image.Changed) return true;
    const SaveAnswer answer =
        ask("Save the RIV Ezidivi's PCG file before exit?" + FileLine(state, image.FileName));
    if (answer != SaveAnswer::Save) return answer == SaveAnswer::DontSave;
    return SavePcgComponent(state, PcgWholeFile, chooseSaveName);
}

}  // namespace qorvane
