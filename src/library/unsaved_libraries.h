#pragma once
// Libraries, phantom banks, the Bank Manager's documents and the RIV Ezidivi's PCG file live
// only in memory until the user saves them. Before the exit begins, a window that holds changes
// no file has offers them for saving with one question ("Save", "Don't Save" or "Cancel"). "Don't
// Save" lets the exit go on; "Save" lets it go on once the file is written, while a save that did
// not happen (its file dialog cancelled, the write failed and told) stops the exit, so that nothing
// the user meant to keep is lost; "Cancel" (Esc, the close box) stops the exit with nothing saved
// or lost. A Bank Manager document and the PCG file are asked about with the same question
// before another replaces them (the libraries ask theirs in library_commands.h).
#include <functional>
#include <string>

#include "core/shell/messages.h"
#include "library/library_commands.h"

namespace qorvane {

struct AppState;
struct FlatLibraryWindow;
struct SynthMemory;
enum class LibraryKind;
enum class PhantomKind;

// Asks the question with its text.
using SaveQuestion = std::function<SaveAnswer(const std::string& text)>;

// The program or combination library changed since it was loaded, saved or cleared: "Save"
// saves it as its own Save does (through `chooseSaveName` when it has no file of its kind yet).
// False after "Cancel", or when "Save" was chosen and the library was not saved: the exit must
// not go on.
bool OfferUnsavedLibrary(AppState& state, LibraryKind kind, const SaveQuestion& ask,
                         const FileNameChooser& chooseSaveName);
// The same for the pattern, drum sound or effect library.
bool OfferUnsavedFlatLibrary(AppState& state, FlatLibraryWindow& library,
                             const SaveQuestion& ask, const FileNameChooser& chooseSaveName);
// The banks of a phantom window changed since their last load or save, named in one question:
// "Save" saves each to the file it is tied to, or through `chooseSaveName` when it has none.
// False after "Cancel", or at the first bank that was not saved (the banks after it are not
// saved).
bool OfferUnsavedPhantomBanks(AppState& state, PhantomKind kind, const SaveQuestion& ask,
                              const FileNameChooser& chooseSaveName);
// Each Bank Manager document changed since it was emptied, read whole from a file or saved whole,
// one question each, named by its file: "Save" saves it as an all-data file through
// `chooseSaveName`, which is offered its file's name (`SaveTrmDocument`). False after "Cancel",
// or at the first document that was not saved (those after it are not asked about).
bool OfferUnsavedTrmDocuments(AppState& state, const SaveQuestion& ask,
                              const FileNameChooser& chooseSaveName);
// The RIV Ezidivi's PCG file changed since it was opened or saved whole: "Save" writes it whole
// under the name `chooseSaveName` gives, as its "Save PCG File" does.
bool OfferUnsavedPcgFile(AppState& state, const SaveQuestion& ask,
                         const FileNameChooser& chooseSaveName);

// The same questions before the document is emptied or replaced by another, as the libraries ask
// theirs ("Save the Bank Manager document?", "Save the RIV Ezidivi's PCG file?", each with its
// file), in the message box over the window in use. True
// when it may be replaced: it holds no changes, "Don't Save", or saved. False after "Cancel" and
// when the save did not happen: the document must then stay as it is and no file be opened.
bool OfferTrmDocumentBeforeReplace(AppState& state, SynthMemory& document,
                                   const FileNameChooser& chooseSaveName);
bool OfferPcgFileBeforeReplace(AppState& state, const FileNameChooser& chooseSaveName);

}  // namespace qorvane
