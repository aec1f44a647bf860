#pragma once
// Genetics: 128 new programs (the kids) bred from two parent programs, the Mommy and the Daddy.
// "Mix", "Morph", "Mutate" and "Random" build every kid from the Mommy and breed it group by
// group from the pairs of parent values; "MFX Wiz" and "ARP Wiz" give existing kids the effect
// or arpeggio bytes of a program picked at random from the Mommy's bank.
//
// Every random draw comes from one injected source of uniform values in [0, 1), in the order the
// fields are bred, so that a seed (or a scripted sequence) and the same parents and boxes give
// the same kids.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/model/model_setup.h"

namespace qorvane {

struct AppState;

enum BreedingMethod : int {
    BreedMix = 0,
    BreedMorph = 1,
    BreedMutate = 2,
    BreedRandom = 3,
    BreedMfxWiz = 4,
    BreedArpWiz = 5,
};

inline constexpr int GeneticsKidCount = 128;
inline constexpr int GeneticsGroupCount = 31;  // exclusion boxes 0..30
inline constexpr int GeneticsMommy = 0, GeneticsDaddy = 1;

// Uniform values r with 0 <= r < 1, one per call.
using UniformSource = std::function<double()>;
// A source of its own generator, started from `seed`.
UniformSource MakeSeededUniformSource(uint64_t seed);

// The Genetics state that lives for the whole run; the Genetics window fills the parents, the
// bank copies, the boxes and the option, and shows the kids.
struct GeneticsState {
    // 0 the Mommy, 1 the Daddy.
    std::array<Bytes, 2> ParentPrograms{};
    // Programs 0..127 of the Mommy's bank (column 0) and of the Daddy's bank (column 1).
    std::array<std::array<Bytes, 2>, GeneticsKidCount> ParentBankCopies{};
    // Kid k; empty before the first run.
    std::array<Bytes, GeneticsKidCount> KidRecords{};
    // Exclusion box b checked: its group keeps the Mommy's bytes.
    std::array<bool, GeneticsGroupCount> EXCL{};
    // 1: the "Osc Samples" groups assign RAM samples (multisample bank 1), 0: the instrument's own.
    int RamSamplesFlag = 0;
    // The draws of every run; seeded once per run of the system (the first run seeds it when
    // nobody did).
    UniformSource Draw;

    // The Genetics window's: the bank (0..3) each parent list shows, "Auto write", and -1 while
    // the window is active (else whether it is visible).
    std::array<int, 2> ParentBanks{};
    bool AutoWrite = false;
    int GeneticsShownFlag = 0;
    // The kids kept in "Top Offspring", in the order kept; the phantom banks read them too.
    std::vector<Bytes> TopOffspringRecords;
};

// What a run reports to the window: the kid being bred (and 0 at the end), then the kids list.
struct BreedObserver {
    std::function<void(int kid)> ShowProgress;
    std::function<void()> RefreshKidsList;
};

// The two values, the mother's and the father's, that `BreedValue` reads (signed fields already
// read as signed numbers).
struct ParentValuePair {
    int mother = 0;
    int father = 0;
};

// One bred value within min..max for kid k: "Mix" and "Mutate" pick a parent by one draw,
// "Morph" steps from the mother (kid 0) to the father (kid 127), cutting toward zero, "Random"
// draws a whole number in min..max. A result outside min..max becomes min.
int BreedValue(const ParentValuePair& pair, int min, int max, int method, int kid,
               const UniformSource& draw);

// One field of a group breeder's table. `byte` is 1-based within the section; bits hi..lo
// (7..0 for a whole byte). A field copied from the Mommy has `mommy` set and no range.
struct BreedField {
    int byte = 0;
    int hi = 7, lo = 0;
    int min = 0, max = 0;
    bool isSigned = false;
    bool mommy = false;
};
// The fields of a breeder by its name ("BreedCommonGroup"), in breeding order; empty for a name
// without a table (BreedOscSamplesGroup breeds in code).
const std::vector<BreedField>& BreederFields(std::string_view breeder);

// A breeding group: its exclusion box, caption, oscillator (0 none, 1 or 2), section and
// breeder, in the order a run breeds them.
struct GeneticsGroup {
    int order = 0;
    int box = 0;
    std::string caption;
    int oscillator = 0;
    std::string section;  // "name", "common", "pitchEg" or an oscillator section ("lfo1" ...)
    std::string breeder;
};
const std::vector<GeneticsGroup>& GeneticsGroups();
// The group's section in a program record of this model.
Section GeneticsGroupSection(const ModelSetup& model, const GeneticsGroup& group);

// The group breeders: the Mommy's and the Daddy's section in, the bred bytes out (the section
// up to its last bred or copied byte). The oscillator breeders serve both oscillators.
using GroupBreeder = Bytes (*)(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                               const UniformSource& draw);
Bytes BreedNameGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                     const UniformSource& draw);
Bytes BreedCommonGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                       const UniformSource& draw);
Bytes BreedPitchEgGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                        const UniformSource& draw);
Bytes BreedOscMainSetGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                           const UniformSource& draw);
Bytes BreedOscLfoGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                       const UniformSource& draw);
Bytes BreedOscPitchGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                         const UniformSource& draw);
Bytes BreedOscFilterGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                          const UniformSource& draw);
Bytes BreedOscFilterABGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                            const UniformSource& draw);
Bytes BreedOscFilterEgGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                            const UniformSource& draw);
Bytes BreedKeyTrackGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                         const UniformSource& draw);
Bytes BreedOscAmpGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                       const UniformSource& draw);
Bytes BreedOscAmpEgGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                         const UniformSource& draw);
Bytes BreedOscOutputGroup(const Bytes& mommy, const Bytes& daddy, int method, int kid,
                          const UniformSource& draw);
// The 12-byte oscillator section's multisamples only (bytes 1-3 and 5-7): start offset,
// reverse and number of each, the number within 0..`numberLimit`, the bank byte :=
// `ramSamplesFlag`. The other bytes keep what the kid holds, so a bred "Osc Main Set" survives.
Bytes BreedOscSamplesGroup(const Bytes& kid, const Bytes& mommy, const Bytes& daddy, int method,
                           int kidNumber, int ramSamplesFlag, int numberLimit,
                           const UniformSource& draw);

// The run. Methods 0..3 replace all 128 kids, each a Mommy copy with every group whose box is
// not checked bred; methods 4 and 5 give each whole kid bytes 17-84 (the effects) or 95-108
// (the arpeggio) of a program picked from the Mommy's bank copy (0..126). Nothing happens unless
// both parents are whole programs.
void BreedKids(GeneticsState& genetics, const ModelSetup& model, int method,
               const BreedObserver& observer = {});
// The same on the system's Genetics state, with the busy pointer shown meanwhile.
void BreedKids(AppState& state, int method, const BreedObserver& observer = {});

}  // namespace qorvane
