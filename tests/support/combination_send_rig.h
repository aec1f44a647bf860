#pragma once
// The system joined to a simulated instrument, ready to write combinations with their
// programs: the combination engine and the send connected, the acknowledgement timer's hooks
// filled, messages recorded, and a bundle whose eight programs are all different. `AnswerOnce`
// hands over only what the instrument has answered so far, so a journey can watch the send
// advance one acknowledgement at a time.
#include <array>
#include <string>
#include <vector>

#include "combination/combination_bundle.h"
#include "combination/combination_editor_connection.h"
#include "combination/combination_send.h"
#include "core/link/midi_setup.h"
#include "core/link/receive_dispatcher.h"
#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"

namespace qorvane {

struct CombinationSendRig : LinkRig {
    CombinationSendRig() {
        BuildProgramNameTables(state.names);
        ConnectCombinationEditor(state);
        ConnectCombinationSend(state);
        InstallMidiSetupHooks(state);
        messages.Install(state);
        instrument.FillMemory(1618);
        for (int c = 0; c < 16; ++c) {
            state.ProgramCategoryNames[static_cast<size_t>(c)] = "PrgCat" + std::to_string(c);
            state.CombinationCategoryNames[static_cast<size_t>(c)] = "CmbCat" + std::to_string(c);
        }
        state.hooks.ArpPatternName = [](const CoreState&, int p) {
            return "P" + std::to_string(p);
        };
        state.hooks.BundleSendProgressChanged = [this](CoreState& s) {
            progress.push_back(s.link.bundle.running ? s.link.bundle.progress : -1);
        };
    }

    // A program named "<name>" whose other bytes are `fill`.
    static Bytes Program(const std::string& name, char fill) {
        Bytes p(444, fill);
        PutSpan(p, 1, PadName(name));
        return p;
    }

    // A combination named "Arranged" whose timbre t plays program (bank t % 4, number 10 + t)
    // with status INT, carried with eight programs "Prog t".
    static Bytes Bundle() {
        Bytes record = MakeInitialCombination();
        PutSpan(record, 1, PadName("Arranged"));
        for (int t = 0; t < 8; ++t) {
            SetByte(record, 129 + 28 * t, 10 + t);
            SetByte(record, 130 + 28 * t, t % 4);
            SetByte(record, 131 + 28 * t, 0);
        }
        Bytes bundle = record;
        for (int t = 0; t < 8; ++t)
            bundle += MakeBundleBlock(
                t, Program("Prog " + std::to_string(t), static_cast<char>('a' + t)));
        return bundle;
    }

    // Hands the system what the instrument has answered until now (not what it answers to
    // that); returns the number of messages handed.
    int AnswerOnce() {
        int handed = 0;
        for (const auto& [message, suspect] : transport.TakeReceived(MidiInput::Instrument)) {
            if (message.size() < 6) continue;
            ReceiveFromInstrument(state, message);
            ++handed;
        }
        return handed;
    }

    static std::array<bool, 8> Pending(const std::vector<int>& timbres) {
        std::array<bool, 8> pending{};
        for (int t : timbres) pending[static_cast<size_t>(t)] = true;
        return pending;
    }

    MessageRecorder messages;
    // The progress window as the send showed it: 0..8 while running, -1 when it closed.
    std::vector<int> progress;
};

}  // namespace qorvane
