// The System Exclusive form of a single or bank file is taken only with this family's header
// and the function of the dump it stands for; every loader of such a form refuses another
// instrument's file before it unpacks a byte, and the loaders the user starts say why.
#include "core/files/sysex_file_header.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "core/files/file_loaders.h"
#include "core/files/working_data_files.h"
#include "core/link/seven_bit_packing.h"
#include "library/data_file_loader.h"
#include "library/pcg_editing.h"
#include "library/pcg_file.h"
#include "library/phantom_banks.h"
#include "library/trm_documents.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

namespace qorvane {
namespace {

// A file as this family's instrument dumps it: header, function, address bytes, packed data, F7.
Bytes SingleForm(int function, const Bytes& record) {
    return MakeBytes({0xF0, 0x42, 0x30, 0x63, function, 0x00}) + EnCodeDoziData(record) +
           MakeBytes({0xF7});
}
Bytes BankForm(int function, const Bytes& block) {
    return MakeBytes({0xF0, 0x42, 0x30, 0x63, function, 0x00, 0x01, 0x00}) +
           EnCodeDoziLargeData(block) + MakeBytes({0xF7});
}

struct SysExFileHeader : ::testing::Test {
    SysExFileHeader() {
        SetUpModel(state, "99");
        messages.Install(state);
        state.ProgramFolder = folder.path();
    }
    TempFolder folder;
    AppState state;
    MessageRecorder messages;
    SynthMemory document = MakeEmptyTrmDocument();
};

TEST(SysExHeader, OnlyThisFamilysHeaderWithTheFunctionIsTaken) {
    struct Case {
        Bytes head;
        bool taken;
    };
    const Case cases[] = {
        {MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4C}), true},
        {MakeBytes({0xF0, 0x42, 0x3F, 0x63, 0x4C, 0x10}), true},  // any channel, any address
        {MakeBytes({0xF0, 0x41, 0x30, 0x63, 0x4C}), false},       // another maker
        {MakeBytes({0xF0, 0x42, 0x40, 0x63, 0x4C}), false},       // not a channel byte
        {MakeBytes({0xF0, 0x42, 0x30, 0x50, 0x4C}), false},       // another model
        {MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x4D}), false},       // another dump
        {MakeBytes({0xF0, 0x42, 0x30, 0x63}), false},             // cut short
        {Bytes(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasFamilySysExHeader(c.head, 0x4C), c.taken);
    EXPECT_EQ(ForeignSysExHeaderMessage("/x/b.syx", MakeBytes({0xF0, 0x41, 0x10, 0x42, 0x12}),
                                        0x4D),
              "The file /x/b.syx is not loaded: it begins F0 41 10 42 12, not the System "
              "Exclusive header of this instrument family (F0 42 3n 63 4D).");
}

// Each loader of a System Exclusive form, with the family's own file (taken) and the same file
// damaged: another instrument's header, a status byte among its data or in its number or
// address bytes, no closing F7, or bytes of the right length that are no dump at all. Each is
// refused, and told in one line where the user chose the file.
TEST_F(SysExFileHeader, EveryLoaderRefusesAFileNotFramedAsThisFamilysDump) {
    const Bytes program = RandomBytes(444, 1);
    const Bytes combination = RandomBytes(352, 2);
    const Bytes programs = RandomBytes(56832, 3);
    const Bytes combinations = RandomBytes(45056, 4);
    const Bytes patterns = RandomBytes(69120, 5);
    const Bytes kits = RandomBytes(98688, 6);
    ASSERT_TRUE(OpenPcgImage(state, PcgFileBuilder{}.Programs(1).Combinations(1).Kits(24).Build()));
    // The RIV Ezidivi's "Load Bank > From File", with the file chosen in its dialog.
    const auto fromFile = [&](int fileKind) {
        return [&, fileKind](const std::string& p) {
            return LoadComponentFromFile(state, fileKind, [p](std::string& path) {
                       path = p;
                       return true;
                   }) != 0;
        };
    };
    Bytes record;
    struct Case {
        const char* loader;
        Bytes file;
        std::function<bool(const std::string&)> load;
        bool tells;
    };
    const Case cases[] = {
        {"single program", SingleForm(0x40, program),
         [&](const std::string& p) { return ReadSingleProgramFile(state, p, record); }, true},
        {"single combination", SingleForm(0x49, combination),
         [&](const std::string& p) { return ReadSingleCombinationFile(state, p, record); }, true},
        {"program bank", BankForm(0x4C, programs),
         [&](const std::string& p) { return LoadDataFile(state, document, 1, LoadProgramBank, p); },
         true},
        {"combination bank", BankForm(0x4D, combinations),
         [&](const std::string& p) {
             return LoadDataFile(state, document, 1, LoadCombinationBank, p);
         },
         true},
        {"patterns", BankForm(0x69, patterns),
         [&](const std::string& p) { return LoadDataFile(state, document, 0, LoadPatterns, p); },
         true},
        {"drum kits", BankForm(0x52, kits),
         [&](const std::string& p) { return LoadDataFile(state, document, 0, LoadDrumKits, p); },
         true},
        {"program phantom bank", BankForm(0x4C, programs),
         [&](const std::string& p) {
             return Load_Phantom_Bank(state, PhantomKind::Program, p, 0);
         },
         true},
        {"RIV program bank", BankForm(0x4C, programs), fromFile(5), true},
        {"RIV combination bank", BankForm(0x4D, combinations), fromFile(7), true},
        {"RIV drum kits", BankForm(0x52, kits), fromFile(27), true},
        // The working data files are read at start-up, where nothing is told.
        {"working program bank", BankForm(0x4C, programs),
         [&](const std::string& p) { return ReadProgramBankFile(state, p, 0); }, false},
        {"working drum kits", BankForm(0x52, kits),
         [&](const std::string& p) { return ReadDrumKitDataFile(state, p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        const std::string own = folder.File("own.syx");
        folder.Put("own.syx", c.file);
        EXPECT_TRUE(c.load(own));

        const int function = GetByte(c.file, 5);
        const std::string path = folder.File("damaged.syx");
        const auto refusal = [&](const std::string& why) {
            return "The file " + path + " is not loaded: " + why + ".";
        };
        Bytes status = c.file, unclosed = c.file, inNumber = c.file, inAddress = c.file;
        PutSpan(status, 100, MakeBytes({0x90}));
        unclosed.back() = 0x00;
        // A single dump's number (byte 6) and a bank dump's address (bytes 6 to 8) are data
        // bytes too; a single dump's data begin at byte 7.
        PutSpan(inNumber, 6, MakeBytes({0xF8}));
        PutSpan(inAddress, 8, MakeBytes({0x80}));
        const bool single = function == 0x40 || function == 0x49;
        const long length = static_cast<long>(c.file.size());
        const struct {
            Bytes file;
            std::string told;
        } damaged[] = {
            {MakeBytes({0xF0, 0x41, 0x10, 0x42, function}) + GetTail(c.file, 6), ""},
            {MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x51}) + GetTail(c.file, 6), ""},
            {RandomBytes(static_cast<size_t>(length), 9), ""},
            {status, refusal("its dump holds the status byte 90 at byte 100, inside its data")},
            {unclosed, refusal("its dump does not end with F7")},
            {inNumber, refusal("its dump holds the status byte F8 at byte 6, inside its header")},
            {inAddress, refusal(std::string("its dump holds the status byte 80 at byte 8, inside "
                                            "its ") +
                                (single ? "data" : "header"))},
        };
        for (const auto& d : damaged) {
            folder.Put("damaged.syx", d.file);
            messages.messages.clear();
            const Bytes pcg = state.library.PcgImage.FileData;
            EXPECT_FALSE(c.load(path));
            EXPECT_EQ(state.library.PcgImage.FileData, pcg);
            const std::string told =
                d.told.empty() ? ForeignSysExHeaderMessage(path, d.file, function) : d.told;
            EXPECT_EQ(messages.messages, c.tells ? std::vector<std::string>{told}
                                                 : std::vector<std::string>{});
        }
    }
}

// What another instrument's bank file would have replaced stays as it was.
TEST_F(SysExFileHeader, ARefusedBankLeavesTheBankAsItWas) {
    const std::vector<Bytes> before = document.CombinationStore[1];
    Bytes foreign = BankForm(0x4D, RandomBytes(45056, 7));
    PutSpan(foreign, 1, MakeBytes({0xF0, 0x41}));
    folder.Put("b.syx", foreign);
    EXPECT_FALSE(LoadDataFile(state, document, 1, LoadCombinationBank, folder.File("b.syx")));
    EXPECT_EQ(document.CombinationStore[1], before);
    EXPECT_TRUE(document.CombinationBankFileName.empty());
}

}  // namespace
}  // namespace qorvane
