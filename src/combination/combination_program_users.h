#pragma once
// Which combinations play a program: searched in a memory's combination banks by the bank and
// number that their timbres name.
#include <string>
#include <vector>

namespace qorvane {

struct AppState;
struct SynthMemory;

// One entry per combination (all banks, numbers 0..127) with a timbre on program `number` of
// program bank `bank`: the combination's bank and number, each in three digits, a blank, its
// 16-byte name, " Chn", then " . " and the timbre number counted from 1 for every such timbre
// ("001 012 Big Stack        Chn . 1 . 3"). Records too short for their name and category are
// passed over, and so are timbres that lie beyond a record's end.
std::vector<std::string> FindCombinationsUsingProgram(const AppState& state,
                                                      const SynthMemory& memory, int bank,
                                                      int number);

}  // namespace qorvane
