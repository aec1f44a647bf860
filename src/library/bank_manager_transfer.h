#pragma once
// The Bank Manager never sends from its documents: a part of the current document is first
// copied into `EditorMemory`, the system's copy of the instrument, and only then, after the user
// confirms, sent from there by the transmit window or the global sender.
#include "core/bytes.h"

namespace qorvane {

struct AppState;

// Copies part `kind` (6 program bank, 8 combination bank, 18 global data, 22 patterns, 28 drum
// kits) of the current document into `EditorMemory` (source bank into target bank for the bank
// kinds), then asks whether to send it and, when confirmed, sends it. A missing part, or a bank
// taken short, is told and copies nothing. While "Transfer All to Editor" runs nothing is asked
// or sent. Kits and patterns are first fitted to the model's 24 kits and 216 patterns, so that
// the working data files always hold whole blocks. False when the part was missing or short.
bool SendTrmItem(AppState& state, int kind, int sourceBank, int targetBank);

// What every sender of a document's parts (the Bank Manager, the RIV Ezidivi) ends in: `data`
// of part `kind` in the model's layout goes into `EditorMemory` (bank `targetBank` for the bank
// kinds; kits, patterns and global data fitted to the model first) and at once into its working
// data file, which both keep it whatever the answer; then the user is asked whether to send it
// and, when confirmed, it is sent. False for another kind.
bool OfferPartToInstrument(AppState& state, int kind, int targetBank, const Bytes& data);

// Copies every part the current document holds into `EditorMemory`, then asks whether to send
// the whole memory. A bank taken short stays out, and the question names it first.
void TransferAllToEditor(AppState& state);

// "Send All to Dirodu": the whole `EditorMemory` through the transmit window.
void SendAllToInstrument(AppState& state);

// A click on row `row` of the program grid: the document's program becomes the current program
// and is sent as such, in the Program modes only. A row past the records of a bank taken short
// sends nothing, and one box says why. True when sent.
bool AuditionTrmProgram(AppState& state, int row);
// The audition box is offered in the Program modes only.
bool TrmAuditionAvailable(const AppState& state);

}  // namespace qorvane
