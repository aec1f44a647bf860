// Feeds arbitrary bytes to the effect file reader, as a broken or hostile .mfx file would. The
// first byte chooses whether the rest is read as it is or fitted to the effect file's length
// (so most runs pass the length check and reach the type check). A file that is accepted must
// give exactly one effect block, whose rows the window can then decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "effects/codec/effect_blocks.h"
#include "effects/editor/effect_files.h"
#include "effects/editor/effect_window.h"

using namespace qorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Bytes content(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) content.resize(EffectFileSize, '\0');
    const std::optional<Bytes> block = ReadEffectFile(content);
    if (!block) return 0;
    if (block->size() != EffectBlockSize || content.size() != EffectFileSize) std::abort();
    PlanEffectRows(*block, EffectTypeOf(*block));
    return 0;
}
