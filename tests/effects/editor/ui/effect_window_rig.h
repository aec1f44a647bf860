#pragma once
// What the tests of the effect editor's windows share: the Program editor joined to the
// simulated instrument with a program received, the switch pictures, the shared popup menus, a
// keyboard player whose notes and shortcuts are recorded (the key router as the program has it),
// and the effects windows with their hooks filled.
#include <QtTest>
#include <array>
#include <utility>
#include <vector>

#include "core/link/receive_dispatcher.h"
#include "core/model/name_tables.h"
#include "core/ui/key_router.h"
#include "effects/codec/effect_blocks.h"
#include "effects/editor/ui/effect_windows.h"
#include "program/ui/detail_window_rig.h"
#include "support/quiet_keyboard_host.h"

namespace qorvane::testing {

struct NoteRecordingHost : QuietKeyboardHost {
    void SendShortMessage(int status, int data1, int data2) override {
        notes.push_back({status, data1, data2});
    }
    void MenuShort(int windowId, int key) override { KeyRouter::MenuShort(windowId, key); }
    std::vector<std::array<int, 3>> notes;
};

struct EffectWindowRig {
    // `recordCommands`: the File and Edit commands are only recorded; else the windows run them.
    explicit EffectWindowRig(bool recordCommands = true) : recordCommands_(recordCommands) {
        pictures.LoadSwitchPictures();
        BuildEffectTypeNames(rig.state.names);
        rig.ReceiveCurrentProgram();
        windows.InstallHooks();
    }
    EffectWindowServices Services() {
        EffectWindowServices s;
        s.menus = [this] { return &menus; };
        if (recordCommands_)
            s.fileCommand = [this](int slot, EffectFileCommand command) {
                commands.emplace_back(slot, command);
            };
        return s;
    }
    // Puts a program on the instrument whose slot string starts with `block`, and receives it.
    void EditSlot(int recordStart, const Bytes& block) {
        Bytes record = rig.Theirs();
        PutSpan(record, recordStart, block);
        rig.EditProgram(record);
    }
    TRI_MFX* Open(int slot) {
        OpenEffectWindow(rig.state, slot);
        return windows.Existing(slot);
    }
    // The sends since the last call, and nothing kept for the next.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    // A change made on the instrument, applied at the queue's tick.
    void InstrumentChanges(int page, int parameter, int value) {
        rig.instrument.ChangeProgramParameter(page, parameter, value);
        rig.Pump();
        DrainParameterQueues(rig.state);
    }

    bool recordCommands_;
    ProgramEditRig rig;
    Pictures pictures;
    NoteRecordingHost host;
    KeyboardPlayer player{host};
    MENUS menus{rig.state, player};
    KeyRouter router{player};
    std::vector<std::pair<int, EffectFileCommand>> commands;
    EffectWindows windows{rig.state, pictures, Services(), [] { return nullptr; }, {}};
};

// Record positions of the slots' strings in a program.
inline constexpr int InsertRecordStart = 17;
inline constexpr int MasterFx1RecordStart = 41;
inline constexpr int MasterFx2RecordStart = 61;

// The insert block of a type with its routing: pan RND, bus OFF, sends 0 and 127.
inline Bytes InsertBlock(int type) {
    return DefaultEffectBlock(type) + MakeBytes({0, 7, 0, 127});
}

inline Slider* SliderOf(QWidget* w) {
    return qobject_cast<Slider*>(w);
}

// Lets a closed window's deletion happen.
inline void FinishClosing() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qorvane::testing
