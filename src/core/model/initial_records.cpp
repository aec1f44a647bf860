#include "core/model/initial_records.h"

#include <string>

#include "core/files/embedded_data.h"
#include "core/model/record_text.h"

namespace qorvane {

namespace {

// The text forms under data/records/ are parsed once; every call copies the result. A text that
// does not parse gives the empty string, which the record tests catch.
Bytes ParseEmbedded(std::string_view name) {
    return ParseRecordText(EmbeddedFile(name)).value_or(Bytes());
}

const Bytes& IfxBlockText() {
    static const Bytes block = ParseEmbedded("records/initial_ifx_block.rec");
    return block;
}

int IfxBlockCount(int modelCode) {
    return modelCode == 99 ? 1 : 5;
}

// The stored program and combination hold the name and then everything after the insert-effect
// blocks; the blocks go in between, once or five times by the model.
Bytes WithIfxBlocks(const Bytes& nameAndRest, int modelCode) {
    Bytes out = GetSpan(nameAndRest, 1, 16);
    for (int i = 0; i < IfxBlockCount(modelCode); ++i) out += IfxBlockText();
    out += GetTail(nameAndRest, 17);
    return out;
}

}  // namespace

Bytes MakeInitialIfxBlock() {
    return IfxBlockText();
}

Bytes MakeInitialProgram(int modelCode) {
    static const Bytes program = ParseEmbedded("records/initial_program.rec");
    return WithIfxBlocks(program, modelCode);
}

Bytes MakeInitialCombination(int modelCode) {
    static const Bytes combination = ParseEmbedded("records/initial_combination.rec");
    return WithIfxBlocks(combination, modelCode);
}

Bytes MakeInitialGlobal(int modelCode) {
    static const Bytes global = ParseEmbedded("records/initial_global.rec");
    Bytes out = global;
    if (modelCode == 81)
        for (int i = 0; i < 4; ++i) out += MakeBytes({0x7F, 0x7F, 0x00, 0x00, 0x0C});
    return out;
}

Bytes MakeInitialPattern() {
    static const Bytes pattern = ParseEmbedded("records/initial_pattern.rec");
    return pattern;
}

Bytes MakeBlankDrumKit() {
    return Bytes(4112, '\0');
}

}  // namespace qorvane
