#pragma once
// The Bank Manager's import of PCG files: the parts of a PCG file, found exactly as the PCG
// reader finds them, converted to the model's layout and copied at once into a document. The
// file itself is not kept and the RIV Ezidivi's image is not touched.
#include "core/bytes.h"

namespace qorvane {

struct AppState;
struct SynthMemory;

// Reads a PCG content into the document: every program and combination bank, all kits and
// patterns of all chunks (not fitted to the model's counts), and the global data. The content is
// read into an empty document that replaces the target only when the file is taken: when its
// product is 99 or 80 and it has at least one bank, kit or pattern chunk. False otherwise, with
// the target unchanged and nothing shown (the caller tries its own formats). A bank cut short by
// the end of the file is told by the normaliser and left out.
bool ReadPcgIntoTrmDocument(AppState& state, SynthMemory& document, const Bytes& content);

}  // namespace qorvane
