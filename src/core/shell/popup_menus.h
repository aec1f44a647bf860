#pragma once
// The lists of choices that several editors share (scale types, switch and knob assigns,
// modulation sources, LFO waveforms, effect tempo sources and control channels, filter types,
// mixer outputs and channels, piano chords). They exist once, as popup menus; the window that
// pops one sets its context first, and choosing entry k sends value k at once.
#include <array>
#include <string>
#include <vector>

namespace qorvane {

struct CoreState;
struct NameTables;

enum class PopupMenuKind {
    Scales,
    SWAssign,
    KNAssign,
    AltMod,
    Waveform,
    Tempo,
    MidiCnt,
    ShowPiano,
    FiltType,
    MixOut,
    MixCh,
};
inline constexpr int PopupMenuCount = 11;

struct PopupMenuEntry {
    std::string caption;
    bool enabled = true;
};

// The entries of a menu, entry k standing for the value k. The name tables must be built.
std::vector<PopupMenuEntry> PopupMenuEntries(const NameTables& names, PopupMenuKind kind);

// Page and parameter of the program parameter that the AltMod and Waveform menus set.
struct ParameterTarget {
    int page = 0;
    int parameter = 0;
};

// What the opener of a menu left for its click: each menu's tag, and the parameter target. The
// values stay until the next opener overwrites them.
struct PopupMenuContext {
    std::array<std::string, PopupMenuCount> Tags{};
    ParameterTarget MenuParameterTarget;

    std::string& Tag(PopupMenuKind kind) { return Tags[static_cast<size_t>(kind)]; }
    const std::string& Tag(PopupMenuKind kind) const { return Tags[static_cast<size_t>(kind)]; }
};

// The control channel menu offers "All Routed" (its last entry) only to the first insert effect.
bool MidiCntOffersAllRouted(const std::string& tag);

// Where a choice goes: the parameter senders, the mixers and the piano.
class PopupMenuSenders {
  public:
    virtual ~PopupMenuSenders() = default;
    virtual void SendProgramParameter(int mode, int page, int parameter, int value) = 0;
    virtual void SendCombinationParameter(int mode, int page, int parameter, int value) = 0;
    virtual void SendSequencerParameter(int mode, int page, int parameter, int value) = 0;
    virtual void SendIfxRoutingParameter(int slot, int routingCode, int value) = 0;
    virtual void SendMasterEffectParameter(int parameter, int value) = 0;
    virtual void SendEffectParameter(int slot, int parameter, int value) = 0;
    virtual void CmbMixChangeMix(int kind, int index, int value) = 0;  // combination mixer
    virtual void SeqMixChangeMix(int kind, int index, int value) = 0;  // song mixer
    virtual void SetPianoPlayMode(int mode) = 0;
};

// Entry k of a menu was chosen.
void PopupMenuClick(const CoreState& state, const PopupMenuContext& context, PopupMenuKind kind,
                    int k, PopupMenuSenders& senders);

}  // namespace qorvane
