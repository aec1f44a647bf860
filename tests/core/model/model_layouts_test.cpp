#include "core/model/model_layouts.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/model/initial_records.h"

namespace qorvane {
namespace {

Bytes Numbered(size_t length) {
    Bytes record(length, '\0');
    for (size_t i = 0; i < length; ++i) record[i] = static_cast<char>(i * 7 + 3);
    return record;
}

TEST(ModelLayouts, FiveInsertRecordLosesIfx2To5OnThisModel) {
    Bytes wide = Numbered(540);
    Bytes narrow;
    ConvertProgramRecordLayout(99, wide, narrow);
    ASSERT_EQ(narrow.size(), 444u);
    EXPECT_EQ(GetSpan(narrow, 1, 40), GetSpan(wide, 1, 40));     // name and IFX 1
    EXPECT_EQ(GetSpan(narrow, 41, 20), GetSpan(wide, 137, 20));  // MFX 1 moved forward
    EXPECT_EQ(GetTail(narrow, 41), GetTail(wide, 137));
}

TEST(ModelLayouts, OneInsertRecordGainsFourInitialInsertEffects) {
    Bytes narrow = Numbered(444);
    Bytes wide;
    ConvertProgramRecordLayout(80, narrow, wide);
    ASSERT_EQ(wide.size(), 540u);
    EXPECT_EQ(GetSpan(wide, 1, 40), GetSpan(narrow, 1, 40));
    EXPECT_EQ(GetSpan(wide, 41, 96), GetSpan(MakeInitialProgram(80), 41, 96));
    EXPECT_EQ(GetTail(wide, 137), GetTail(narrow, 41));

    Bytes back;
    ConvertProgramRecordLayout(99, wide, back);
    EXPECT_EQ(back, narrow);
}

TEST(ModelLayouts, AllDataImageSizeIsTheModelsImageSize) {
    AppState state;
    SetUpModel(state, "99");
    EXPECT_EQ(SumAllDataImageSize(state), 531154.0f);
    EXPECT_EQ(static_cast<long>(SumAllDataImageSize(state)), state.model.AllDataImageSize);
}

}  // namespace
}  // namespace qorvane
