#pragma once
// The last step of reading a PCG file: what the forward reading passed over is looked at once
// more, so that nothing of ours is left out without a word. Identifier text taken for no chunk is
// named (a bank's with the bytes up to the next chunk of ours, another kind's as a chunk not
// placed), and so are bytes that hold no chunk.
#include "library/pcg_reading/chain_reader.h"

namespace qorvane::pcg {

ChunkWalk CheckWhatWasLeftOut(const SizeChain& chain, ChainReading reading);

}  // namespace qorvane::pcg
