#pragma once
// A small, honest stand-in for the instrument at the other end of the MIDI cable. It holds its
// own memory in the record sizes of this model, answers the device inquiry and every request of
// the catalogue with the matching dump, takes dumps into its memory (acknowledged with
// `DataLoadCompleted`, or refused with `DataLoadError` when told to or when a dump does not fit)
// and remembers the last value of every parameter change it is sent. A few program and
// combination parameters it also applies to the item being edited (see ApplyEditParameter), as
// well as every change of the effect pages (types, effect parameters, routing, master effects,
// master EQ) of the program, combination and song being edited, and every drum parameter change
// to its user kits.
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "core/bytes.h"
#include "core/model/synth_memory.h"
#include "support/in_memory_transport.h"

namespace qorvane {

struct InstrumentMemory {
    static constexpr int ProgramBanks = 4, CombinationBanks = 3, Items = 128;
    static constexpr int UserKits = 24, UserPatterns = 216;
    static constexpr int ProgramSize = 444, CombinationSize = 352, GlobalSize = 850;
    static constexpr int KitSize = 4112, PatternSize = 320, SongSize = 576;

    std::vector<std::vector<Bytes>> programs = std::vector<std::vector<Bytes>>(
        ProgramBanks, std::vector<Bytes>(Items, Bytes(ProgramSize, '\0')));
    std::vector<std::vector<Bytes>> combinations = std::vector<std::vector<Bytes>>(
        CombinationBanks, std::vector<Bytes>(Items, Bytes(CombinationSize, '\0')));
    std::vector<Bytes> kits = std::vector<Bytes>(UserKits, Bytes(KitSize, '\0'));
    std::vector<Bytes> patterns = std::vector<Bytes>(UserPatterns, Bytes(PatternSize, '\0'));
    Bytes global = Bytes(GlobalSize, '\0');
    Bytes currentProgram = Bytes(ProgramSize, '\0');
    Bytes currentCombination = Bytes(CombinationSize, '\0');
    // The settings of the song being edited, in the SongRecord layout (its 576 bytes of sections).
    Bytes currentSong = Bytes(SongSize, '\0');
    // The sequencer data it sends (unpacked): what precedes the songs, then the songs, each as
    // the 3896 bytes that start with its 16-character name.
    static constexpr int SequencerSongSize = 3896;
    Bytes sequencerData = Bytes(64, '\0');
    // Appends a song: its settings (a SongRecord, name first), filled with zero bytes to the
    // song's size.
    void AddSong(const Bytes& record) {
        Bytes song = record.substr(0, SequencerSongSize);
        song.resize(SequencerSongSize, '\0');
        sequencerData += song;
    }
    // The program and combination banks, the user kits and the user patterns equal `memory`'s.
    bool HoldsUserDataOf(const SynthMemory& memory) const;
};

class SimulatedInstrument {
  public:
    explicit SimulatedInstrument(int channel = 0) : channel_(channel) {}

    // Plugs the instrument into the transport: the system's output reaches `Receive`, the
    // answers arrive on the system's instrument input.
    void Connect(InMemoryTransport& transport);

    // One message from the system (System Exclusive or a short message).
    void Receive(const Bytes& message);

    // Fills the memory with varied bytes (names readable, every byte value present), so that
    // comparisons catch a record stored in the wrong place.
    void FillMemory(uint32_t seed);

    // The user turns a control of the instrument in program edit: the program being edited
    // changes and the instrument reports the change to the system.
    void ChangeProgramParameter(int page, int parameter, int value);
    // The same in combination edit: the combination being edited changes and is reported.
    void ChangeCombinationParameter(int page, int parameter, int value);
    // The same in sequencer mode: the song's settings change and the change is reported.
    void ChangeSongParameter(int page, int parameter, int value);
    // The user edits a key of a user kit on the instrument: the kit changes and the instrument
    // reports the change to the system.
    void ChangeDrumParameter(int kit, int key, int parameter, int value);
    // The user changes a field of user pattern `pattern` on the instrument (sent as 6Dh).
    void ChangeArpParameter(int pattern, int step, int tone, int parameter, int value);

    // What the instrument answers to the universal device inquiry: maker 42h, the family code
    // (63h this family, 50h the Dirodu family), the member code (1 the 61-key model) and the
    // two version numbers.
    struct Identity {
        int family = 0x63;
        int member = 1;
        int system = 1;
        int version = 3;
    };

    InstrumentMemory memory;
    Identity identity;
    int mode = 2;
    // The instrument's MIDI filter "EXCLUSIVE": while it is off the instrument ignores every
    // System Exclusive message of its own protocol (it still answers the universal device
    // inquiry), as when the user has not enabled it in the global settings.
    bool exclusiveFilter = true;
    // When set, every dump is answered with `DataLoadError` and changes nothing.
    bool refuseDumps = false;
    // When set, dumps are taken but never acknowledged (an instrument that does not answer).
    bool silent = false;
    // When set, every parameter change is also acknowledged with `DataLoadCompleted`, the answer
    // a synchronised list transmit steps on.
    bool acknowledgeChanges = false;
    // Answers to requests that are lost on the way, counted down: the next this many answers
    // never arrive (a large number: an instrument that has stopped answering).
    int dropAnswers = 0;
    // When set, every answer goes here instead of to the system, for a test that carries it on
    // (late, damaged or whole) itself.
    std::function<void(const Bytes&)> cable;
    // The program chosen by bank select (controller 32) and program change on its channel; a
    // program change makes that program of the internal banks the current program.
    int selectedBank = 0;
    int selectedProgram = 0;
    // Last values of the parameter changes received, by (mode, page, parameter), by (kit, key,
    // parameter) and by (arp, pattern, step, tone, parameter).
    std::map<std::tuple<int, int, int>, int> parameters;
    std::map<std::tuple<int, int, int>, int> drumParameters;
    std::map<std::tuple<int, int, int, int, int>, int> arpParameters;
    std::vector<Bytes> shortMessages;
    std::vector<Bytes> writeRequests;
    int acknowledged = 0;
    int refused = 0;
    // Edits that arrived while it was in a mode other than theirs (a parameter change in another
    // mode than the one it names, a kit edit outside Global mode): heard by the wrong thing.
    int editsInWrongMode = 0;

    int channel() const { return channel_; }
    // The user sets another global MIDI channel on the instrument.
    void SetChannel(int channel) { channel_ = channel; }
    Bytes Header() const;

  private:
    void Answer(const Bytes& message);
    void Acknowledge(bool accepted);
    void SelectProgram(const Bytes& shortMessage);
    void TakeDump(const Bytes& message);
    void ApplyEditParameter(int mode, int page, int parameter, int value);
    void ChangeParameter(int mode, int page, int parameter, int value);
    void ApplyDrumParameter(int kit, int key, int parameter, int value);
    void ApplyArpParameter(int pattern, int step, int tone, int parameter, int value);

    int channel_;
    int bankMsb_ = 0;
    InMemoryTransport* transport_ = nullptr;
};

// A received 14-bit parameter value as the signed number it stands for.
int JoinParamValue(int hi, int lo);

}  // namespace qorvane
