#pragma once
// The System Exclusive form of a single or bank file is taken only from this instrument family:
// the file starts F0 42 3n 63 (maker, family and model, any channel n) and carries the function
// byte of the dump it stands for. The bytes after the function (the bank or number that a dump
// from the instrument carries) are not looked at. Bytes of another maker's or model's dump have
// another layout, and unpacked into the memory they would only look like data of ours.
//
// Every loader of such a form asks here before it unpacks a byte.
#include <string>
#include <string_view>

namespace qorvane {

struct AppState;

// Whether `file` (the whole file, or at least its first five bytes) begins F0 42 3n 63 `function`.
bool HasFamilySysExHeader(std::string_view file, int function);

// The one line that tells why a file without that header is not loaded.
std::string ForeignSysExHeaderMessage(const std::string& path, std::string_view file,
                                      int function);

// For a loader whose reader has refused the file at `path`: when the file is `sysExLength`
// bytes long and lacks the header, the user is told why (ShowMessage). True when told.
bool TellForeignSysExFile(AppState& state, const std::string& path, long sysExLength,
                          int function);

}  // namespace qorvane
