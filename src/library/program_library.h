#pragma once
// The program library: programs kept outside the banks, filed under the 16 program categories,
// stored in program library files (.tlp). Its engine is the one of category_library.h with the
// kind `LibraryKind::Program`; the operations here are that engine under the program library's
// own names, and its file.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/category_library.h"

namespace qorvane {

struct ModelSetup;

// ---- The file ----

// The programs of a program library file: a whole multiple of the program record size gives that
// many programs in file order (a raw program bank of 56,832 bytes its 128), a program bank dump
// (64,960 bytes) its 128 programs unpacked from bytes 9 to the last but one. Nothing for any
// other length, or a dump that does not unpack to 128 whole programs; `refusal` then says why.
std::optional<std::vector<Bytes>> ReadProgramLibraryFile(std::string_view file,
                                                         const ModelSetup& model,
                                                         std::string* refusal = nullptr);
// The file of the library: categories 0..15 in order, each category's items in list order.
Bytes MakeProgramLibraryFile(const CategoryLibraryState& library);

// ---- The engine under the program library's names ----

constexpr LibraryKind ProgramKind = LibraryKind::Program;

inline LibraryAddResult AddProgramToLibrary(AppState& state, Bytes record) {
    return AddToLibrary(state, ProgramKind, std::move(record));
}
inline void SortItOut(AppState& state, const std::vector<Bytes>& records) {
    AddItemsToLibrary(state, ProgramKind, records);
}
inline void ShowProgramCategory(AppState& state, int category) {
    ShowLibraryCategory(state, ProgramKind, category);
}
inline bool Load_Lib_Files(AppState& state, const std::string& path) {
    return Load_Lib_Files(state, ProgramKind, path);
}
inline bool SaveProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName) {
    return SaveLibrary(state, ProgramKind, chooseSaveName);
}
inline void NewProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName) {
    NewLibrary(state, ProgramKind, chooseSaveName);
}
inline bool LoadProgramLibrary(AppState& state, const FileNameChooser& chooseSaveName,
                               const FileNameChooser& chooseOpenName) {
    return LoadLibrary(state, ProgramKind, chooseSaveName, chooseOpenName);
}
inline void LoadProgramsFromAllRamBanks(AppState& state) {
    LoadLibraryFromAllRamBanks(state, ProgramKind);
}
inline std::vector<std::string> ProgramLibraryBankMenu(const AppState& state) {
    return LibraryBankMenu(state, ProgramKind);
}
inline std::vector<std::string> ProgramLibraryBankList(const AppState& state) {
    return LibraryBankList(state, ProgramKind);
}
inline LibraryBankChoice ChooseLibraryBankEntry(const AppState& state, int index) {
    return ChooseLibraryBankEntry(state, ProgramKind, index);
}
inline void AddSelectionToLib(AppState& state, const std::vector<ItemPosition>& positions) {
    AddSelectionToLib(state, ProgramKind, positions);
}
inline std::string ProgramSlotText(const AppState& state, int bank, int slot) {
    return LibrarySlotText(state, ProgramKind, bank, slot);
}
inline std::vector<int> WriteSelectionPrg(AppState& state, int a, int b, int bank, int firstSlot) {
    return WriteLibrarySelection(state, ProgramKind, a, b, bank, firstSlot);
}
inline bool SendLibraryItem(AppState& state, int row) {
    return SendLibraryItem(state, ProgramKind, row);
}
inline bool CopyLibraryRows(AppState& state, int a, int b) {
    return CopyLibraryRows(state, ProgramKind, a, b);
}
inline void DeleteLibraryRowsOfShown(AppState& state, int a, int b) {
    DeleteLibraryRowsOfShown(state, ProgramKind, a, b);
}
inline void CutLibraryRows(AppState& state, int a, int b) {
    CutLibraryRows(state, ProgramKind, a, b);
}
inline void SortShownCategory(AppState& state) { SortShownCategory(state, ProgramKind); }
inline bool ExchangeLibraryRows(AppState& state, int a, int b) {
    return ExchangeLibraryRows(state, ProgramKind, a, b);
}
inline void changecategory(AppState& state, int row, int newCat) {
    changecategory(state, ProgramKind, row, newCat);
}
inline void MoveRowsToCategory(AppState& state, int a, int b) {
    MoveRowsToCategory(state, ProgramKind, a, b);
}
inline bool RenameLibraryItem(AppState& state, int category, int row, const Bytes& opened,
                              const std::string& text) {
    return RenameLibraryItem(state, ProgramKind, category, row, opened, text);
}
inline LibraryEditMenuState ProgramLibraryEditMenu(const AppState& state, int currentRow) {
    return LibraryEditMenu(state, ProgramKind, currentRow);
}
inline std::pair<std::string, bool> AutoWriteCaption(const AppState& state) {
    return AutoWriteCaption(state, ProgramKind);
}
inline void LoadProgramLibraryWindow(AppState& state) { LoadLibraryWindow(state, ProgramKind); }
inline void UnloadProgramLibraryWindow(AppState& state) { UnloadLibraryWindow(state, ProgramKind); }

}  // namespace qorvane
