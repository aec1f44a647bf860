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

namespace {

// The one question about a changed Bank Manager document. At exit it says so (`when` is " before
// exit"); before a replace the user has just asked for one, and it reads as the libraries' own
// question then.
bool OfferTrmDocument(AppState& state, SynthMemory& document, const char* when,
                      const SaveQuestion& ask, const FileNameChooser& chooseSaveName) {
    if (!state.library.TrmDocuments.Changed(document)) return true;
    const SaveAnswer answer = ask(std::string("Save the Bank Manager document") + when + "?" +
                                  FileLine(state, document.AllDataFileName));
    if (answer != SaveAnswer::Save) return answer == SaveAnswer::DontSave;
    return SaveTrmDocument(state, document, chooseSaveName);
}

bool OfferPcgFile(AppState& state, const char* when, const SaveQuestion& ask,
                  const FileNameChooser& chooseSaveName) {
    const PcgImage& image = state.library.PcgImage;
    if (!image.Changed) return true;
    const SaveAnswer answer = ask(std::string("Save the RIV Ezidivi's PCG file") + when + "?" +
                                  FileLine(state, image.FileName));
    if (answer != SaveAnswer::Save) return answer == SaveAnswer::DontSave;
    return SavePcgComponent(state, PcgWholeFile, chooseSaveName);
}

// Before a replace the question comes from the window in use, which may not be the one that
// holds the document (a file dropped on the main window opens in the hidden Bank Manager).
SaveQuestion InMessageBox(AppState& state) {
    return [&state](const std::string& text) { return AskSaveQuestion(state, text); };
}

constexpr const char* AtExit = " before exit";

}  // namespace

bool OfferUnsavedTrmDocuments(AppState& state, const SaveQuestion& ask,
                              const FileNameChooser& chooseSaveName) {
    for (int index : {0, 1})
        if (!OfferTrmDocument(state, state.library.TrmDocuments[index], AtExit, ask,
                              chooseSaveName))
            return false;
    return true;
}

bool OfferUnsavedPcgFile(AppState& state, const SaveQuestion& ask,
                         const FileNameChooser& chooseSaveName) {
    return OfferPcgFile(state, AtExit, ask, chooseSaveName);
}

bool OfferTrmDocumentBeforeReplace(AppState& state, SynthMemory& document,
                                   const FileNameChooser& chooseSaveName) {
    return OfferTrmDocument(state, document, "", InMessageBox(state), chooseSaveName);
}

bool OfferPcgFileBeforeReplace(AppState& state, const FileNameChooser& chooseSaveName) {
    return OfferPcgFile(state, "", InMessageBox(state), chooseSaveName);
}

}  // namespace qorvane
