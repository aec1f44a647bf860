#pragma once
// The fixed entries of a parameter list (group headers and rows with their names, ranges and
// addresses) are constant data kept in data/paramlist/ and written into a list by one reader.
// A list file holds, in build order:
//   group <entry> <title> <first row> <last row>
//   row <entry> <name> <minimum> <maximum> <page> <parameter, or "-" for none>
//   tracks <count> <maximum of the "Bank" rows>
// The last writes the TRACK groups from entry 50 with the rows of "paramlist/timbre_rows.tsv"
// (k, name, minimum, maximum, parameter) at 2000 + 100 t + k on page t + 1. Lines starting
// with "#" are comments. A row's page may instead be a name that the caller's `PageNames` give a
// number, so that one file serves lists that send the same rows on other pages.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paramlist/parameter_list.h"

namespace qorvane {

inline constexpr int FirstTrackGroup = 50;
inline constexpr int FirstTrackRow = 2000;
inline constexpr int TrackRowStride = 100;
inline constexpr int RowsPerTrack = 49;

using PageNames = std::vector<std::pair<std::string, int>>;

// Writes every entry of the compiled-in list file into the list, in file order, each whole, with
// value 0 and an empty display text. Malformed lines, and rows whose page is a name `pages` does
// not give, are skipped.
void WriteParameterListTable(ParameterList& list, std::string_view file,
                             const PageNames& pages = {});

// Writes `count` TRACK groups from entry 50 with the rows of "paramlist/timbre_rows.tsv", the
// "Bank" rows ranging 0..bankMaximum.
void WriteTrackGroups(ParameterList& list, int count, int bankMaximum);

}  // namespace qorvane
