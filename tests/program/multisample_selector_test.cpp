/*
 * Checks how a bank's multisamples are listed, how a chosen list entry is turned back into a
 * number, and what picking that number changes. The same bank can be listed by number or
 * alphabetically, and both text forms carry the number, so the entry's text is enough to find the
 * sample again. A pick then goes to the target held in the program state, as a bank change
 * followed by a number change, and is compared in the sent messages, the edit buffer and the
 * simulated instrument. The caption and jump table tests stand apart and need no rig.
 */
#include "program/multisample_selector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/name_tables.h"
#include "support/program_edit_rig.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

TEST(MultisampleSelector, ListsABankByNumberAndAlphabetically) {
    ProgramEditRig rig;
    const auto rom = MultisampleListByNumber(rig.state, SelectorBankRom);
    // This has to stop the test on failure, because front() and the index 123 below rely on a
    // filled list.
    ASSERT_EQ(rom.size(), 425u);
    EXPECT_EQ(rom.front(), "000 A.Piano");
    EXPECT_EQ(rom[123], rig.state.names.MultisampleNames[0][123]);

    const auto sorted = MultisampleListAlphabetical(rig.state, SelectorBankRom);
    ASSERT_EQ(sorted.size(), rom.size());
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "A.Piano [000 ]"), sorted.end());
    // The strings are taken by value because the comparison lowers them in place. The cast to
    // unsigned char is needed since tolower is undefined for negative char values.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](std::string a, std::string b) {
        for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return a < b;
    }));
    // Every entry names the number it stood for by number.
    for (const std::string& entry : sorted) {
        const int n = MultisampleNumberOfEntry(entry, true);
        // A -1 would turn into a huge index once cast to size_t, so a failed parse must end the
        // test here.
        ASSERT_GE(n, 0) << entry;
        // The first four characters include the space after the digits, so "000 A.Piano" becomes
        // "A.Piano [000 ]" with that space kept inside the brackets.
        EXPECT_EQ(rom[static_cast<size_t>(n)].substr(4) + " [" +
                      rom[static_cast<size_t>(n)].substr(0, 4) + "]",
                  entry);
    }

    // The DU variant's own bank holds its names up to its highest number.
    EXPECT_EQ(MultisampleListByNumber(rig.state, SelectorBankEx).size(), 45u);
}

TEST(MultisampleSelector, ReadsTheNumberAnEntryStandsFor) {
    struct Case {
        std::string entry;
        // Tells the parser which form to read: true looks for the number in brackets, false takes
        // it from the front of the entry.
        bool alphabetical;
        int number;
    };
    const Case cases[] = {
        {"000 A.Piano", false, 0},
        {"123 Strings", false, 123},
        {"Strings [123 ]", true, 123},  // not 23
        {"Pad [7] [045 ]", true, 45},   // the last brackets count
        {"045", false, 45},             // a names-file line holding only its number
        {" [045]", true, 45},
        {"no number", false, -1},
        {"no brackets", true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultisampleNumberOfEntry(c.entry, c.alphabetical), c.number) << c.entry;
}

TEST(MultisampleSelector, UserNamesWithoutATextPickTheirNumber) {
    ProgramEditRig rig;
    TempFolder folder;
    // Lines count from 0, so "My Pad" belongs to number 1. Numbers without a line are still
    // listed, up to 1000 entries.
    folder.Put("names.txt", "My Piano\nMy Pad\n");
    ReadMultisampleNameFile(rig.state.names, folder.File("names.txt"));
    const auto ram = MultisampleListByNumber(rig.state, SelectorBankRam);
    ASSERT_EQ(ram.size(), 1000u);
    EXPECT_EQ(ram[1], "001 My Pad");
    EXPECT_EQ(ram[45], "045");
    const auto sorted = MultisampleListAlphabetical(rig.state, SelectorBankRam);
    // With no name and no space after the digits, "045" turns into an empty name, a blank and
    // "[045]". The leading blank is part of the entry.
    const auto it = std::find(sorted.begin(), sorted.end(), " [045]");
    ASSERT_NE(it, sorted.end());
    EXPECT_EQ(MultisampleNumberOfEntry(*it, true), 45);
}

TEST(MultisampleSelector, PickingSendsTheBankThenTheNumber) {
    ProgramEditRig rig;
    rig.ReceiveCurrentProgram();
    rig.state.program.MultisampleSelectorTarget = {15, 6};  // oscillator 2, low
    // The target gives the page and the parameter of the number; the bank goes to the parameter
    // just below it, here 5 before 6. SelectorBankEx travels as 127.
    PickMultisample(rig.state, SelectorBankEx, 21);
    EXPECT_EQ(rig.transport.Sent(),
              (std::vector<Bytes>{rig.Change(15, 5, 127), rig.Change(15, 6, 21)}));
    EXPECT_EQ(GetByte(rig.Ours(), 295), 127);
    EXPECT_EQ(GetByte(rig.Ours(), 294), 21);
    EXPECT_EQ((rig.instrument.parameters[{3, 15, 5}]), 127);
    EXPECT_EQ((rig.instrument.parameters[{3, 15, 6}]), 21);

    rig.transport.ClearSent();
    rig.state.program.MultisampleSelectorTarget = {2, 1};
    PickMultisample(rig.state, SelectorBankRom, 261);
    EXPECT_EQ(rig.transport.Sent(),
              (std::vector<Bytes>{rig.Change(2, 0, 0), rig.Change(2, 1, 261)}));
    // 261 does not fit in one byte: 261 = 1 * 256 + 5, so the high part 1 lies in the low six bits
    // of byte 135 and the 5 in byte 136.
    EXPECT_EQ(GetBits(rig.Ours(), 135, 5, 0), 1);
    EXPECT_EQ(GetByte(rig.Ours(), 136), 5);
}

// The page decides the oscillator (2 or 15) and the parameter decides between HIGH (1) and LOW
// (6).
TEST(MultisampleSelector, CaptionNamesTheTarget) {
    EXPECT_EQ(MultisampleSelectorCaption({2, 1}), "Oscillator 1 Multisound [HIGH]");
    EXPECT_EQ(MultisampleSelectorCaption({15, 6}), "Oscillator 2 Multisound [LOW]");
}

TEST(MultisampleSelector, InstrumentJumpTable) {
    const auto& t = InstrumentJumpTable();
    ASSERT_EQ(t.size(), 19u);
    EXPECT_EQ(t[0].caption, "Piano");
    EXPECT_EQ(t[0].first, 0);
    EXPECT_EQ(t[14].caption, "Saw / Pulse");
    EXPECT_EQ(t[14].first, 260);
    EXPECT_EQ(t[18].caption, "Rhythm");
    EXPECT_EQ(t[18].first, 388);
    // The groups must stay ordered by their first number, from 0 for the piano to 388 for the
    // rhythm sounds.
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
}

}  // namespace
}  // namespace qorvane
