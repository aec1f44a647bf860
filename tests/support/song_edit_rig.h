#pragma once
// The system with the song editor joined to a simulated instrument, in Sequencer mode, with the
// default song in the editor and on the instrument: the starting point of the song journeys.
#include "app/app_state.h"
#include "core/link/sysex_messages.h"
#include "core/model/name_tables.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/link_rig.h"

namespace qorvane {

struct SongEditRig : LinkRig {
    SongEditRig() {
        BuildProgramNameTables(state.names);
        ConnectSongEditor(state);
        state.CurrentMode = ModeSequencer;
        InMode(ModeSequencer);
        SetCurrentSong(state, MakeDefaultSong());
        instrument.memory.currentSong = GetSpan(MakeDefaultSong(), 1, SongSectionsSize);
    }

    const Bytes& Theirs() const { return instrument.memory.currentSong; }
    Bytes Ours() const { return BuildSongRecord(state); }
    // The parameter change that sending (page, parameter, value) in Sequencer mode puts on the
    // wire.
    Bytes Change(int page, int parameter, int value) const {
        return BuildParameterChange(state.model.SysExHeader, ModeSequencer, page, parameter,
                                    SplitParamValue(value));
    }
};

}  // namespace qorvane
