/*
 * Scans every bank of a memory's combination store and compares each timbre's program number and
 * bank bytes with the ones asked for. The section table of the current model says where a timbre
 * starts in the record, and a combination with at least one match becomes one line of text.
 * Results follow bank and then number order, and nothing is changed.
 */
#include "combination/combination_program_users.h"

#include "app/app_state.h"
#include "core/shared_helpers.h"

namespace qorvane {

std::vector<std::string> FindCombinationsUsingProgram(const AppState& state,
                                                      const SynthMemory& memory, int bank,
                                                      int number) {
    std::vector<std::string> found;
    const CombinationSectionTable& t = state.model.CombinationSections;
    for (int b = 0; b < SynthMemory::BankSlots; ++b) {
        const auto& records = memory.CombinationStore[static_cast<size_t>(b)];
        // A bank that holds fewer than 128 records is searched only as far as it goes.
        for (int n = 0; n < 128 && n < static_cast<int>(records.size()); ++n) {
            const Bytes& record = records[static_cast<size_t>(n)];
            if (record.size() < 119) continue;
            std::string timbres;
            for (int k = 0; k < 8; ++k) {
                const int at = t.Timbre(k).start;
                // Offsets count from 1: the program number is at `at`, the bank one byte later,
                // and both must lie within the record. Leaving the loop here also skips the later
                // timbres, which relies on their starts rising with k.
                if (at + 1 > static_cast<int>(record.size())) break;
                if (GetByte(record, at + 1) == bank && GetByte(record, at) == number)
                    timbres += " . " + std::to_string(k + 1);
            }
            if (timbres.empty()) continue;
            found.push_back(ThreeDigits(b) + " " + ThreeDigits(n) + " " + GetSpan(record, 1, 16) +
                            " Chn" + timbres);
        }
    }
    return found;
}

}  // namespace qorvane
