#pragma once
// The Program editor on line with the simulated instrument: names, descriptors and the editor's
// link hooks in place, and a program received into the edit buffer. `Changes` reads back the
// parameter changes the system has sent, as (page, parameter, value).
#include <tuple>
#include <vector>

#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "program/program_editor_connection.h"
#include "support/link_rig.h"
#include "support/program_recorder.h"

namespace qorvane::testing {

struct ProgramEditRig : LinkRig {
    using Change = std::tuple<int, int, int>;

    explicit ProgramEditRig(uint32_t seed = 1234) {
        PrepareProgramState(state);
        ConnectProgramEditor(state);
        state.CurrentMode = ModeProgramEdit;
        instrument.FillMemory(seed);
    }

    // The instrument's current program, received and loaded into the editor.
    void ReceiveCurrentProgram() {
        SendDumpRequest(state, RequestCode::CurrentProgram, 0, 0);
        Pump();
        transport.ClearSent();
    }
    // A program of our own made the instrument's current one, then received.
    void ReceiveProgram(const Bytes& record) {
        instrument.memory.currentProgram = record;
        ReceiveCurrentProgram();
    }

    // Every program parameter change sent since the last ClearSent, in order.
    std::vector<Change> Changes() const {
        std::vector<Change> out;
        for (const Bytes& m : transport.Sent()) {
            if (m.size() != 13 || GetByte(m, 5) != 0x41 || GetByte(m, 6) != ModeProgramEdit)
                continue;
            int v = GetByte(m, 11) * 128 + GetByte(m, 12);
            if (v >= 8192) v -= 16384;
            out.emplace_back(GetByte(m, 8), GetByte(m, 10), v);
        }
        return out;
    }
};

}  // namespace qorvane::testing
