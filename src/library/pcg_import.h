#pragma once
// The Bank Manager's import of PCG files: the parts of a PCG file, found exactly as the PCG
// reader finds them, converted to the model's layout and copied at once into a document. The
// file itself is not kept and the RIV Ezidivi's image is not touched.
#include "core/bytes.h"

namespace qorvane {

struct AppState;
struct SynthMemory;

// Reads a PCG content into the document: the program and combination banks that the model has
// (banks beyond them, and whatever lies beyond the reader's tables or the document's room, are
// left out and named in one message, since a document saves only the model's banks), all kits
// and patterns of all chunks (not fitted to the model's counts), and the global data. A bank the
// file holds short is marked with the records it holds: it is looked through, never saved or
// sent as a bank. The content is read into an empty document that replaces the target only when
// the file is taken: when its product is 99 or 80 and it has at least one bank, kit or pattern
// chunk or global data that can be read (a chunk the end of the file cuts, or one that cannot be
// placed, is left out and named in the same message). False otherwise, with the target
// unchanged: nothing is shown when it is no PCG (the caller tries its own formats); a PCG of
// which no chunk can be read is refused in one message, and `told` is set.
bool ReadPcgIntoTrmDocument(AppState& state, SynthMemory& document, const Bytes& content,
                            bool* told = nullptr);

}  // namespace qorvane
