/*
 * Checks what each file kind gives a file dialog: title, extension, filter and whether it saves.
 * FileKindSpec works from the model it is passed, so the tests change the model and ask again; a
 * kind not in use gives an empty optional. FilterPairs splits a filter into label and pattern
 * pairs, and FolderOf cuts a path at its last slash.
 */
#include "core/files/file_kinds.h"

#include <gtest/gtest.h>

#include "app/app_state.h"

namespace qorvane {
namespace {

TEST(FileKinds, TitlesCarryTheModelNameUnlessTheyStandAlone) {
    AppState state;
    SetUpModel(state, "99");
    struct Case { int kind; const char* title; const char* ext; bool save; };
    const Case cases[] = {
        {1, "Load Single Program [Dozi DU]", "t_p", false},
        {2, "Save Program [Dozi DU]", "t_p", true},
        {13, "Load Single MFX [Dozi DU]", "mfx", false},
        {29, "Load All Data [Dozi DU]", "tle", false},
        {31, "Load PCG File - [Dozi DU]", "pcg", false},
        {33, "Load Text File", "txt", false},
        {34, "Save Text File", "txt", true},
        {37, "Save Cakewalk Ins File", "ins", true},
        {44, "Load Sequencer Setup [Dozi DU]", "tqs", false},
        {47, "Save Combi Arrangement [Dozi DU]", "tcpr", true},
    };
    for (const Case& c : cases) {
        auto spec = FileKindSpec(c.kind, state.model);
        ASSERT_TRUE(spec) << c.kind;
        EXPECT_EQ(spec->title, c.title);
        EXPECT_EQ(spec->extension, c.ext);
        EXPECT_EQ(spec->save, c.save);
    }
    // FileKindSpec sees the model but not this flag, so the model has to be set up again before
    // the title can change.
    state.DuBuildFlag = false;
    SetUpModel(state, "99");
    EXPECT_EQ(FileKindSpec(1, state.model)->title, "Load Single Program [Zodovo VU]");
}

TEST(FileKinds, EveryKindInUseAndNoOther) {
    AppState state;
    SetUpModel(state, "99");
    int found = 0;
    for (int kind = 0; kind <= 60; ++kind) {
        // The loop runs past 47 and over the gaps, so a kind added by accident shows up too. The
        // kinds in use are 34 + 1 + 4 = 39.
        bool inUse = (kind >= 1 && kind <= 34) || kind == 37 || (kind >= 44 && kind <= 47);
        auto spec = FileKindSpec(kind, state.model);
        EXPECT_EQ(spec.has_value(), inUse) << kind;
        if (!spec) continue;
        ++found;
        EXPECT_FALSE(FilterPairs(spec->filter).empty()) << kind;
        // Up to 34, odd kinds load and even ones save.
        if (kind <= 34) {
            // Kind 37 is odd and yet saves, so the rule ends at 34.
            EXPECT_EQ(spec->save, kind % 2 == 0) << kind;
        }
    }
    EXPECT_EQ(found, 39);
}

TEST(FileKinds, FiltersFollowTheModel) {
    AppState state;
    SetUpModel(state, "99");
    auto spec = FileKindSpec(13, state.model);
    EXPECT_EQ(FilterPairs(spec->filter),
              (std::vector<std::pair<std::string, std::string>>{{" Single MFX (*.mfx)", "*mfx"}}));
    EXPECT_EQ(FileKindSpec(27, state.model)->filter,
              " Drum Kit Bank (*.dkb)|*.dkb| Sysex (*.syx)|*.syx|All files (*.*)|*.*|");
    // The filters follow ModelCode itself, so setting this field is enough, without a new
    // SetUpModel.
    state.model.ModelCode = 80;
    EXPECT_EQ(FileKindSpec(27, state.model)->filter, " Drum Kit Bank (*.dkb)|*.dkb|");
    EXPECT_EQ(FileKindSpec(30, state.model)->extension, "tri");
    EXPECT_EQ(FileKindSpec(30, state.model)->filter,
              " Dirodu (*.tri)|*.tri| Zodovo VU(*.tle)|*.tle|");
}

TEST(FileKinds, FolderOfAPath) {
    EXPECT_EQ(FolderOf("/home/me/Banks/a.tpb"), "/home/me/Banks");
    EXPECT_EQ(FolderOf("/a.tpb"), "/");
    // Without a slash the whole text comes back, not an empty folder, so a caller cannot take the
    // result for a folder unchecked.
    EXPECT_EQ(FolderOf("a.tpb"), "a.tpb");
}

}  // namespace
}  // namespace qorvane
