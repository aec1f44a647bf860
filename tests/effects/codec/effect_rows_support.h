#pragma once
// Shared by the effect codec tests: rows made from one line of the row-file notation, and which
// types the compiled-in row files cover, so the whole-table tests run over every file present.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "effects/codec/effect_descriptors.h"

namespace qorvane::testing {

inline EffectParamDescriptor Row(std::string_view line) {
    std::optional<EffectParamDescriptor> row = ParseEffectParamRow(line);
    EXPECT_TRUE(row.has_value()) << line;
    return row.value_or(EffectParamDescriptor{});
}

// The row file that holds a type (types 0..19 in the first, 80..89 in the fifth, ...).
inline std::string_view RowFileOfType(int type) {
    constexpr int firstTypes[] = {0, 20, 40, 60, 80, 90};
    size_t file = 0;
    for (size_t i = 0; i < std::size(firstTypes); ++i)
        if (type >= firstTypes[i]) file = i;
    return EffectRowFiles[file];
}

inline bool RowFileLoaded(std::string_view file) {
    const auto& loaded = EffectDescriptors().LoadedFiles();
    return std::find(loaded.begin(), loaded.end(), file) != loaded.end();
}

inline bool TypeRowsLoaded(int type) {
    return type >= 1 && type <= HighestEffectTypeNumber && RowFileLoaded(RowFileOfType(type));
}

}  // namespace qorvane::testing
