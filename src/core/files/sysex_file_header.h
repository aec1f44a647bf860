#pragma once
// The System Exclusive form of a single or bank file is taken only from this instrument family:
// the file starts F0 42 3n 63 (maker, family and model, any channel n) and carries the function
// byte of the dump it stands for. The bytes after the function (the bank or number that a dump
// from the instrument carries) are data bytes like the rest, never a status byte. Bytes of
// another maker's or model's dump have another layout, and unpacked into the memory they would
// only look like data of ours.
//
// Every loader of such a form asks here before it unpacks a byte.
#include <string>
#include <string_view>

namespace qorvane {

struct CoreState;

// Whether `file` (the whole file, or at least its first five bytes) begins F0 42 3n 63 `function`.
bool HasFamilySysExHeader(std::string_view file, int function);

// Why a file without that header is refused, as a clause: "it begins F0 41 10 42 12, not the
// System Exclusive header of this instrument family (F0 42 3n 63 4D)".
std::string ForeignSysExHeaderReason(std::string_view file, int function);

// The one line that tells why a file without that header is not loaded.
std::string ForeignSysExHeaderMessage(const std::string& path, std::string_view file,
                                      int function);

// Why a whole file is not this family's dump of `function` as the instrument frames it, as a
// clause: another instrument's header, no closing F7, or a status byte after the function byte,
// in the bank or number bytes of its `headerLength`-byte header or among the data after it.
// Empty when it is framed so.
std::string SysExDumpFrameReason(std::string_view file, int function, size_t headerLength);

// For a bank file of `sysExLength` bytes (eight bytes of header and address, the packed bank,
// F7): the line that tells why the file at `path` is not this family's whole dump of
// `function`, framed as the instrument frames it; empty when it is, or when the file has another
// length or cannot be read.
std::string SysExBankFileRefusal(const std::string& path, long sysExLength, int function);

// For a loader whose reader has refused the file at `path`: the user is told that line
// (ShowMessage) when there is one. True when told.
bool TellSysExBankFileRefusal(CoreState& state, const std::string& path, long sysExLength,
                              int function);

}  // namespace qorvane
