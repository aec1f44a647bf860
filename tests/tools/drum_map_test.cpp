/*
 * Covers two exports of the current drum kit: the binary .drm map, which is built from a template,
 * parsed, edited and saved, and the instrument text that names the keys. The fixture gives key k
 * sample k high and 127 - k low, so a name shows which sample was used: the map takes the high
 * one, the text the low one. GetByte, SetByte and GetSpan count positions from 1, plain indexing
 * from 0.
 */
#include "tools/drum_map.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "tools/cakewalk_file.h"
#include "tools/drum_map_editor.h"
#include "tools/drum_map_fixture.h"

namespace qorvane {
namespace {

TEST(DrumMap, TemplatesHaveTheirLayoutNotesAndNames) {
    DrumMapFixture f;
    const std::vector<std::string> names = DrumMapNames(f.state);
    ASSERT_EQ(names.size(), 128u);
    EXPECT_EQ(names[98], PadName(f.SampleName(98), 11));
    EXPECT_EQ(names[50], std::string(11, ' '));  // a bare number, not the key before's name
    EXPECT_EQ(names[49], PadName(f.SampleName(49), 11));

    struct Case {
        DrumMapTemplate which;
        size_t size;
        const char* tag;
        int n;
        int firstShownNote, lastShownNote;
        int unnamedNote;  // -1: every note named
    };
    // The size is 30 + 25N: 1630 bytes for 64 records, 3230 for 128. Gm88 is therefore as large as
    // a full map although only notes 21 to 108 are named; its other records carry eleven blanks.
    for (const Case& c : {Case{DrumMapTemplate::Gm64, 1630, "D101", 64, 35, 98, -1},
                          Case{DrumMapTemplate::Gm88, 3230, "D102", 128, 21, 108, 109},
                          Case{DrumMapTemplate::Expanded, 3230, "D102", 128, 0, 127, -1}}) {
        SCOPED_TRACE(DrumMapTemplateCaption(c.which));
        const Bytes image = BuildDrumMap(c.which, names);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(GetSpan(image, 1, 10), c.tag + MakeBytes({0, c.n, 0, 0, 0, 0x18}));
        EXPECT_EQ(DrumMapLayoutFault(image), "");
        const std::optional<DrumMapTables> tables = ParseDrumMap(image);
        ASSERT_TRUE(tables);
        ASSERT_EQ(static_cast<int>(tables->records.size()), c.n);
        // Every record plays the note it is entered with, named after that key.
        for (const Bytes& r : tables->records) {
            const int note = GetByte(r, DrumMapField::InputNote);
            EXPECT_EQ(GetByte(r, DrumMapField::OutputNote), note);
            const bool named = c.unnamedNote < 0 || (note >= 21 && note <= 108);
            EXPECT_EQ(GetSpan(r, 13, 11), named ? names[note] : std::string(11, ' ')) << note;
        }
        // The order block holds record indices, so a shown place takes two lookups. In Gm64 record
        // 0 plays note 98, yet the first note shown is 35.
        auto shownNote = [&](size_t k) {
            return GetByte(tables->records[tables->order[k]], DrumMapField::InputNote);
        };
        // The Gm88 order lists all 128 records, more than the 88 notes shown, so its ends are not
        // compared with 21 and 108.
        if (c.which != DrumMapTemplate::Gm88) {
            EXPECT_EQ(shownNote(0), c.firstShownNote);
            EXPECT_EQ(shownNote(tables->order.size() - 1), c.lastShownNote);
        }
    }
    const Bytes first = GetSpan(BuildDrumMapGm64(names), 11, 24);
    EXPECT_EQ(first, MakeBytes({0, 0, 0x62, 7, 0x0A, 0x78, 0x46, 0x5A, 0x6E, 0x62, 0x0F, 0}) +
                         names[98] + Bytes(1, '\0'));
}

TEST(DrumMap, CodeTextsAndNoteNames) {
    const std::vector<std::pair<int, std::string>> codes = {
        {0, "Off"}, {1, ""}, {2, ""}, {3, "128T"}, {13, "16"}, {15, "8T"},
        {20, "4."}, {26, "1."}, {27, ""}, {255, ""}};
    for (const auto& [code, text] : codes) EXPECT_EQ(DrumMapCodeText(code), text) << code;
    // Octaves start at -2: 60 / 12 is 5, which gives C3, and 126 is octave 10 with remainder 6, so
    // F#8. By the same count 127 would be G8, but it reads "off".
    const std::vector<std::pair<int, std::string>> notes = {
        {0, "C-2"}, {1, "C#-2"}, {35, "B0"}, {36, "C1"}, {60, "C3"}, {126, "F#8"}, {127, "off"}};
    for (const auto& [note, text] : notes) EXPECT_EQ(DrumMapNoteName(note), text) << note;
}

TEST(DrumMap, ParseTakesTheRecordCountFromTheHeaderAndRefusesOtherImages) {
    DrumMapFixture f;
    // A sample name holding "D200" must not cut the records short.
    f.state.names.DrumSampleNames[0][40] = "040 XD200Y";
    const Bytes image = BuildDrumMapExpanded(DrumMapNames(f.state));
    // The real order block starts at offset 3082; the first "D200" must lie elsewhere, inside a
    // name, or the parse below would prove nothing.
    ASSERT_NE(image.find("D200"), 10 + 24 * 128u);
    const std::optional<DrumMapTables> tables = ParseDrumMap(image);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->records.size(), 128u);
    EXPECT_EQ(tables->orderBlock.size(), 138u);
    EXPECT_EQ(AssembleDrumMapImage(*tables), image);

    Bytes badOrder = image;
    // The block starts at byte 3083 and its entries at 3093, so this sets the sixth entry to 128,
    // one past the last record index.
    SetByte(badOrder, 11 + 24 * 128 + 10 + 5, 128);
    Bytes badCount = image;
    // A count of 64 calls for 1630 bytes, which the 3230 of this image contradict.
    SetByte(badCount, 6, 64);
    for (const Bytes& bad : {Bytes(), image.substr(0, 29), image.substr(0, image.size() - 1),
                             image + Bytes(1, '\0'), badOrder, badCount})
        EXPECT_FALSE(ParseDrumMap(bad)) << bad.size();
}

TEST(DrumMap, SavingAfterEditsChangesRecordBytesOnly) {
    TempFolder folder;
    DrumMapFixture f;
    ChooseDrumMapTemplate(f.state, DrumMapTemplate::Gm88);
    const Bytes built = f.state.tools.drumMap.image;
    ASSERT_EQ(f.state.tools.drumMap.rows.size(), 88u);
    // The slash of "Rock/Kit" becomes a blank, since in a file name it would split off a folder.
    EXPECT_EQ(DrumMapProposedFileName(f.state), "003 Rock Kit");
    SetDrumMapName(f.state, 0, "Kick drum, long");
    SetDrumMapLevel(f.state, 87, DrumMapColumn::Level4, "33");
    // With true the channel carries on from row 40 through row 87, the last; false below keeps the
    // port to row 3.
    SetDrumMapChannel(f.state, 40, 10, true);
    SetDrumMapPort(f.state, 3, 12, false);

    const std::string path = folder.File("rock.drm");
    ASSERT_TRUE(SaveDrumMap(f.state, path));
    EXPECT_EQ(DrumMapProposedFileName(f.state), path);
    const Bytes saved = folder.Get("rock.drm");
    EXPECT_EQ(DrumMapLayoutFault(saved), "");
    ASSERT_EQ(saved.size(), built.size());
    // Offsets 10 to 3081 hold the records. The header before them and the order block and tail
    // after them must stay as built.
    const size_t recordsEnd = 10 + 24 * 128;
    int changed = 0;
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i] != built[i]) {
            EXPECT_TRUE(i >= 10 && i < recordsEnd) << "byte " << i + 1;
            ++changed;
        }
    EXPECT_GT(changed, 48);  // the channel of 48 rows, the name, a level and a port
    // Row 1 shows note 21 (record 42); the last row record 108.
    EXPECT_EQ(GetSpan(saved, 11 + 24 * 42 + 12, 11), "Kick drum, ");
    EXPECT_EQ(GetByte(saved, 11 + 24 * 108 + 5), 33);
}

TEST(DrumMap, NothingIsSavedOrWrittenWithoutAMapOrAPlace) {
    TempFolder folder;
    DrumMapFixture f;
    EXPECT_FALSE(SaveDrumMap(f.state, folder.File("none.drm")));
    // A path this short and, below, empty contents are turned down without a message, unlike the
    // failed write at the end.
    EXPECT_FALSE(WriteDrumMapFile(f.state, "ab", "D101"));
    EXPECT_FALSE(WriteDrumMapFile(f.state, folder.File("empty.drm"), ""));
    EXPECT_TRUE(folder.Entries().empty());
    EXPECT_TRUE(f.messages.messages.empty());
    // A file that cannot be written is told once.
    EXPECT_FALSE(WriteDrumMapFile(f.state, folder.File("no/such/folder.drm"), "D101"));
    EXPECT_EQ(f.messages.messages.size(), 1u);
}

TEST(CakewalkDrumMap, NamesTheKeysAfterTheirLowSamples) {
    TempFolder folder;
    DrumMapFixture f;
    ASSERT_TRUE(WriteCakewalkDrumMap(f.state, folder.File("kit.ins")));
    const std::string text = folder.Get("kit.ins");
    EXPECT_EQ(text, BuildCakewalkDrumMap(f.state));
    std::string fault;
    const std::vector<std::string> lines = CrLfLines(text, &fault);
    EXPECT_EQ(fault, "");
    const std::string separator = "; " + std::string(70, '-');
    const std::string title = "Dirodu 003 Rock/Kit Drums";
    std::vector<std::string> expected = {separator, "", ".Patch Names", "", separator, "",
                                         ".Note Names", "", "[" + title + "]"};
    // Key 0 gets the name of sample 127. Key 51 has low number 600, beyond the sample names, and
    // keeps its place as a bare "51=".
    for (int k = 0; k < 128; ++k)
        expected.push_back(std::to_string(k) + "=" + (k == 51 ? "" : f.SampleName(127 - k)));
    // "Key[*,*]=" refers to the note-name section by its title, so the two must agree to the
    // character.
    for (const std::string& line :
         {std::string(), separator, std::string(), std::string(".Instrument Definitions"),
          std::string(), "[" + title + "]", std::string("Patch[*]=1..128"), "Key[*,*]=" + title,
          std::string("Drum[*,*]=1"), std::string(), std::string()})
        expected.push_back(line);
    EXPECT_EQ(lines, expected);
}

// A kit may be named with any bytes: a "]" in the heading would end the section early, a byte
// such as 85h is no character of the file's reader.
TEST(CakewalkDrumMap, BracketsAndUnprintableBytesInTheKitNameKeepTheSectionWhole) {
    DrumMapFixture f;
    // Square brackets become round ones and byte 85h a blank, which gives "Kit(x) )("; the padding
    // is dropped before "Drums".
    PutSpan(f.state.EditorMemory.DrumKitStore[DrumMapKit], 1, PadName("Kit[x]\x85]["));
    const std::string text = BuildCakewalkDrumMap(f.state);
    std::string fault;
    CrLfLines(text, &fault);
    EXPECT_EQ(fault, "");
    // One heading stands under ".Note Names", the other under ".Instrument Definitions".
    EXPECT_EQ(LinesStartingWith(text, "[Dirodu 003 Kit(x) )( Drums]").size(), 2u);
    // The reference needs the same replacements as the headings, or it would name a section that
    // does not exist.
    EXPECT_EQ(LinesStartingWith(text, "Key[*,*]=Dirodu 003 Kit(x) )( Drums").size(), 1u);
}

}  // namespace
}  // namespace qorvane
