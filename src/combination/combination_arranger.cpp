/*
 * Holds two parsed bundles, a source and a destination, and moves a combination with its programs
 * from file to instrument through them. A loaded file only yields a bundle; the caller hands it to
 * ShowArrangerSource, and ResetDestination then copies the source over the destination. Aiming and
 * renaming change the destination alone, and WriteArrangement sends a further copy of it. An empty
 * CData marks an unfilled side, which most operations check before they touch anything. The target
 * location lives in CombiBn and CombiPr, beside the bundle and not in it.
 */
#include "combination/combination_arranger.h"

#include "app/app_state.h"
#include "combination/combination_bundle.h"
#include "combination/combination_send.h"
#include "core/files/file_reader.h"
#include "core/files/file_writer.h"
#include "core/shared_helpers.h"
#include "core/shell/messages.h"
#include "core/string_false_alarms.h"
#include "core/write_to_instrument.h"

namespace qorvane {

namespace {

// A whole arrangement with all eight programs is a few kilobytes; nothing near this is one.
constexpr long ArrangementFileLimit = 1L << 20;

// Strips blanks only, not tabs or other white space. For two blanks, "Ab" and two blanks, first is
// 2 and the last kept position is 3, so 3 - 2 + 1 = 2 characters remain.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Text of blanks alone has no first position, and substr would throw on npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// After a timbre is re-pointed its bank text must follow, so the destination is parsed again
// from its own bundle: every program stays attached to its timbre.
void Reparse(AppState& state, Dirodu_Combi_Class& combi) {
    // Copied first, so the parse does not read from the same member it may be refilling.
    const Bytes data = combi.CData;
    combi.Initialize(state, data);
}

}  // namespace

// Around the whole function: GCC reports one of its false alarms at the closing brace.
QORVANE_STRING_FALSE_ALARMS_OFF
ArrangerTimbreTexts ArrangerTimbreRow(const Dirodu_Combi_Class& combi, int t) {
    // An unfilled side has nothing to parse: both texts stay empty and the timbre is inactive.
    if (combi.CData.empty()) return {};
    return {" " + combi.BankName(t) + ":" + combi.ProgramNo(t) + "  " + combi.ProgramName(t),
            " " + combi.ProgramCat(t), combi.StatusOn(t) == 0};
}
QORVANE_STRING_FALSE_ALARMS_ON

std::string CombinationLocationBank(const AppState& state, int bank) {
    // With a bank count of 3, bank 2 gives "C", while bank 3 is past the letters and gives "xA",
    // since 'A' + 3 - 3 is 'A' again.
    if (bank >= 0 && bank < state.model.CombinationBankCount)
        return std::string(1, static_cast<char>('A' + bank));
    // Expansion banks (none on this model) are named "x" and their letter.
    QORVANE_STRING_FALSE_ALARMS_OFF
    return "x" + std::string(1, static_cast<char>('A' + bank - state.model.CombinationBankCount));
    QORVANE_STRING_FALSE_ALARMS_ON
}

// Sets only the two location fields and leaves the bundle alone; WriteArrangement reads them when
// it sends.
void ChangeCMB(AppState& state, int bank, int number) {
    Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    destination.CombiBn = bank;
    destination.CombiPr = number;
}

bool ShowArrangerSource(AppState& state, const Bytes& bundle) {
    CombinationArrangerState& arranger = state.combination.arranger;
    // Tested before the location is touched, so a refused bundle leaves the destination's bank as
    // it was. The destination's own bundle is not replaced here either; that takes
    // ResetDestination.
    if (!arranger.Combi_Type_Arr.Initialize(state, bundle)) return false;
    ChangeCMB(state, 0, arranger.Combi_Type_New.CombiPr);
    return true;
}

// Parses the source's bundle afresh into the destination, so the names and aims given to the
// destination's timbres since the last reset are lost.
bool ResetDestination(AppState& state) {
    CombinationArrangerState& arranger = state.combination.arranger;
    if (arranger.Combi_Type_Arr.CData.empty()) return false;
    return arranger.Combi_Type_New.Initialize(state, arranger.Combi_Type_Arr.CData);
}

// These are only the starting ticks. WriteArrangement goes by the array it is handed, so later
// changes by the user count there and not here.
std::array<bool, 8> InitialEnableWrite(const AppState& state) {
    const Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    std::array<bool, 8> ticked{};
    for (int t = 0; t < 8; ++t)
        ticked[static_cast<size_t>(t)] =
            destination.StatusOn(t) == 0 && TimbreProgramWritable(state, destination, t);
    return ticked;
}

bool SetNewProgramDes(AppState& state, int t, int bank, int number) {
    Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    // An empty destination or a timbre outside 0 to 7 is refused silently; only a bank that cannot
    // be written gets a message.
    if (destination.CData.empty() || t < 0 || t > 7) return false;
    if (IsGmOrVariationBank(state, bank)) {
        ShowMessage(state, GmBankWriteRefusal);
        return false;
    }
    // The order matters: SetChProgram changes the location in the bundle, and the parse after it
    // brings the texts into line with it.
    destination.SetChProgram(t, bank, number);
    Reparse(state, destination);
    return true;
}

// Matching goes by location, not by the old name. With timbres 0 and 3 both at bank 1, number 5,
// renaming 0 also renames 3, while a timbre of the same name elsewhere keeps it.
bool RenameDestinationProgram(AppState& state, int t, const std::string& name) {
    Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    if (destination.CData.empty() || t < 0 || t > 7) return false;
    destination.RenameProgram(t, name);
    // Timbres aimed at one location write one program there: they carry one name.
    for (int other = 0; other < 8; ++other)
        if (other != t && destination.GetBn(other) == destination.GetBn(t) &&
            destination.GetPr(other) == destination.GetPr(t))
            destination.RenameProgram(other, name);
    return true;
}

bool RenameDestinationCombination(AppState& state, const std::string& name) {
    Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    if (destination.CData.empty()) return false;
    destination.Rename(name);
    return true;
}

std::string DestinationUsersHeader(const AppState& state, int t) {
    const Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    return destination.BankName(t) + ":" + destination.ProgramNo(t) + state.NewLine +
           "Used in Combinations:";
}

// Looks up the location the timbre points to at the moment of the call, so the list must be asked
// for again after SetNewProgramDes.
std::vector<std::string> DestinationUsers(AppState& state, int t) {
    const Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    if (destination.CData.empty()) return {};
    return ProgramUsersRows(state, destination.GetBn(t), destination.GetPr(t));
}

bool WriteArrangement(AppState& state, const std::array<bool, 8>& enableWrite) {
    const Dirodu_Combi_Class& destination = state.combination.arranger.Combi_Type_New;
    if (destination.CData.empty()) return false;
    // The ticks are not an argument of SendCombinationWithPrograms; they travel in the link state
    // and so must be set before that call.
    state.link.bundle.pending = enableWrite;
    Dirodu_Combi_Class& send = state.combination.send.BundleSendCombination;
    // The send works on its own parsed copy, so editing the destination while the elements go out
    // does not change that copy.
    if (!send.Initialize(state, destination.CData)) return false;
    // Initialize is given only the bundle, and ChangeCMB never writes the location into it, so the
    // location is carried over by hand.
    send.CombiBn = destination.CombiBn;
    send.CombiPr = destination.CombiPr;
    SendCombinationWithPrograms(state, send, -1, true);
    return true;
}

std::optional<Bytes> ReadArrangementFileContent(std::string_view content, long recordLength,
                                                long programLength, std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<Bytes> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Walked by the lengths of its parts, the file is its one item: tag text inside a name is
    // never taken for a tag.
    if (const auto items = WalkArrangementItems(content, recordLength, programLength)) {
        // The four characters are the item's number, and only item 0 counts. A single item with
        // another number, or several items, falls through to the tag search below.
        if (items->size() == 1 && GetSpan(content, 7, 4) == "0000") return items->front();
    }
    Bytes bundle = GetArrangementItem(0, content);
    if (bundle.empty()) return refuse("It holds no combination arrangement.");
    // Only a lower limit, because the program blocks follow the combination record and make a
    // bundle longer.
    if (static_cast<long>(bundle.size()) < recordLength)
        return refuse("Its combination is shorter than a whole combination.");
    // A tag of a timbre whose block does not read as a whole program is a damaged block: the
    // program would silently go missing, so the file is not taken.
    for (int t = 0; t < 8; ++t) {
        // The tag carries the timbre as a raw byte, not as a digit: timbre 0 is a zero byte.
        // Building the string by length keeps that byte, where a C string would end at it.
        const std::string open = "p_r_o_g_" + std::string(1, static_cast<char>(t)) + ">";
        const std::string close = "<p_r_o_g_" + std::string(1, static_cast<char>(t));
        // One tag of the pair is enough, so a block that lost its opening or its closing tag is
        // still noticed. A timbre with neither simply has no program in the file.
        const bool tagged = bundle.find(open) != Bytes::npos || bundle.find(close) != Bytes::npos;
        if (tagged && GetTimbreProgramFromBundle(bundle, t, programLength).empty())
            return refuse("The program of timbre " + std::to_string(t + 1) + " is damaged.");
    }
    return bundle;
}

std::optional<Bytes> Load_Arr_Files(AppState& state, const std::string& path) {
    // The limit is inclusive: a file of exactly 1048576 bytes is still read.
    const std::optional<Bytes> content =
        ReadFileIfLength(path, [](long length) { return length <= ArrangementFileLimit; });
    // Stands for the case where no content was obtained; the parser replaces it with its own
    // reason when it refuses content that was read.
    std::string why = "It could not be read, or is too large to be an arrangement.";
    std::optional<Bytes> bundle;
    if (content)
        bundle = ReadArrangementFileContent(*content, state.model.CombinationRecordSize,
                                            state.model.ProgramRecordSize, &why);
    if (!bundle)
        ShowMessage(state, "Could not load the combination arrangement " + path + "." +
                               state.NewLine + why);
    return bundle;
}

std::string ProposedArrangementFileName(const AppState& state, bool destination) {
    const CombinationArrangerState& arranger = state.combination.arranger;
    const Dirodu_Combi_Class& side =
        destination ? arranger.Combi_Type_New : arranger.Combi_Type_Arr;
    return PlainFileName(Trimmed(side.Name));
}

bool SaveArrangementFile(AppState& state, const std::string& path, bool destination) {
    const CombinationArrangerState& arranger = state.combination.arranger;
    const Dirodu_Combi_Class& side =
        destination ? arranger.Combi_Type_New : arranger.Combi_Type_Arr;
    // Checked before writing, so an empty side never creates or overwrites a file.
    if (side.CData.empty()) return false;
    return WriteWholeFile(state, path, MakeCombinationArrangement(0, side.CData));
}

}  // namespace qorvane
