#pragma once
// The file commands that ask for a file name first: single-item loads and the save dispatcher.
#include <string>

#include "core/bytes.h"

class QWidget;

namespace qorvane {

struct CoreState;
struct SynthMemory;

// Asks for a single program (combination) file until one of an accepted length is chosen or the
// user cancels, then loads and sends it. True when a record was loaded.
bool LoadProgramFile(CoreState& state, QWidget* parent, Bytes& record);
bool LoadCombinationFile(CoreState& state, QWidget* parent, Bytes& record);
// Asks for a drum kit file and puts it into the current kit (a file of another length is
// ignored).
void LoadDrumKitFile(CoreState& state, QWidget* parent);
// Asks for a text file of sample names and takes it (kind 33).
bool LoadSampleNameFile(CoreState& state, QWidget* parent, bool drumSamples);

// Builds the file of `kind` from `memory`, asks for its name and writes it.
void SaveDispatcher(CoreState& state, QWidget* parent, SynthMemory& memory, int bank, int kind,
                    std::string& fileName);

}  // namespace qorvane
