// The effect strip appliers that the Program, Combination and Song editors share.
#include "effects/editor/effect_appliers.h"

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/param_values.h"
#include "effects/codec/effect_blocks.h"
#include "effects/codec/effect_value_formatters.h"
#include "effects/editor/master_eq.h"

namespace qorvane {

namespace {

// Applies one changed parameter of an effect strip to the edited bytes and then shows it in the
// windows concerned. The strip target supplies the sections, the panel and the optional parts of
// the calling editor, so the same code serves several editors. Each change follows one path: check
// that the section reaches the byte, write it, read it back, and notify with the value read. The
// order matters, because captions, sliders and pictures are meant to show what is stored, not what
// came in.
constexpr EditorView kEffect = EditorView::EffectWindow;
constexpr EditorView kEq = EditorView::MasterEqWindow;

// An applier changes nothing when the byte it addresses lies beyond its section (nothing has
// been loaded yet, or the editor lacks the section).
bool Reaches(const Bytes* section, int pos) {
    // Positions count from 1, so a section of 10 bytes reaches positions 1 to 10 and an empty one
    // reaches none. The null test comes first because the size is read through the pointer.
    return section && pos >= 1 && pos <= static_cast<int>(section->size());
}

// The Signal Flow and Mixer windows of a routed editor; none for the others.
std::vector<EditorView> RouteViews(const EffectStripTarget& t) {
    if (!t.routed) return {};
    return {t.flow, t.mixer};
}

// A type change writes the type's default block over the start of the slot's block; the
// routing bytes after it keep their values and the block keeps its length. A type that does not
// exist changes nothing, its name included.
void ChangeEffectType(AppState& state, const EffectStripTarget& t, int slot, int type,
                      int labelIndex) {
    Bytes* block = t.blocks[static_cast<size_t>(slot)];
    // The tests run left to right: the pointer and the length are checked before
    // WriteDefaultEffectBlock touches the block, and its refusal returns before any caption
    // changes.
    if (!block || block->empty() || !WriteDefaultEffectBlock(*block, type)) return;
    NotifyCaption(state, t.panel, "ParV", labelIndex, NameAt(state.names.EffectTypeNames, type));
    for (EditorView w : RouteViews(t))
        NotifyCaption(state, w, "iIFX", slot, NameAt(state.names.EffectTypeNames, type));
    // Comes after the write, since the hook is handed the block and must find the new type's
    // defaults in it.
    Hooks::Call(state.hooks.RebuildEffectEditor, state, *block, slot, type);
}

// Bits 0-4 of the control byte; a channel above "All Routed" is refused, since the low bits
// alone would read the default 50h as channel 1.
void ChangeControlChannel(AppState& state, Bytes* block, int slot, int channel) {
    if (!Reaches(block, EffectControlByte) || !SetEffectControlChannel(*block, channel)) return;
    // The name is looked up from the channel read back from the block, so the caption follows the
    // stored bits. The slot goes last, to tell which effect's window is meant.
    NotifyCaption(state, kEffect, "MidiCnt", -1,
                  NameAt(state.names.ControlChannelNames, EffectControlChannel(*block)), slot);
}

}  // namespace

void ApplyInsertRoutingChange(AppState& state, const EffectStripTarget& t, int i, int parameter,
                              int lo) {
    // Guards the array access below; master slots 5 and 6 are refused too, as they have no routing
    // bytes. The block may still be null here, so each case tests it before use.
    if (i < 0 || i >= FirstMasterEffectSlot) return;
    Bytes* block = t.blocks[static_cast<size_t>(i)];
    switch (parameter) {
        case 0:
            // The panel's type labels for the inserts start at 32, so slot 2 shows its name in
            // label 34.
            return ChangeEffectType(state, t, i, lo, 32 + i);
        case 1: {
            if (!Reaches(block, EffectControlByte)) return;
            // Only bit 6 is the switch. The control channel shares this byte in bits 0-4 and must
            // survive, hence a bit write and not a whole byte.
            SetBits(*block, EffectControlByte, 6, 6, lo);
            const int on = GetBits(*block, EffectControlByte, 6, 6);
            // The editor's own switch states are kept in step with the stored bit; a target
            // without such a set leaves the pointer null.
            if (t.switches) (*t.switches)[static_cast<size_t>(i)] = on;
            NotifyPicture(state, t.panel, "ParS", 33 + i, PicturesInsertSwitch, on);
            NotifyPicture(state, kEffect, "S_Ci", -1, PicturesWindowSwitch, on, i);
            for (EditorView w : RouteViews(t))
                NotifyPicture(state, w, "ParS", i, PicturesMasterSwitch, on);
            return;
        }
        case 2: {
            if (!Reaches(block, InsertPanByte)) return;
            SetByte(*block, InsertPanByte, lo);
            // Text and slider both take the byte read back, so the two agree with each other and
            // with the section.
            const int pan = GetByte(*block, InsertPanByte);
            const std::string text = FormatPanValue(pan);
            NotifyCaption(state, kEffect, "InsPanV", -1, text, i);
            NotifyValue(state, kEffect, "InsPanS", -1, pan, i);
            for (EditorView w : RouteViews(t)) NotifyCaption(state, w, "iPanIFX1", i, text);
            return;
        }
        case 3: {
            if (!Reaches(block, InsertBusByte)) return;
            SetByte(*block, InsertBusByte, lo);
            const int bus = GetByte(*block, InsertBusByte);
            const std::string text = FormatIfxBusSelect(bus);
            NotifyCaption(state, kEffect, "InsBusV", -1, text, i);
            NotifyValue(state, kEffect, "InsBusS", -1, bus, i);
            for (EditorView w : RouteViews(t)) {
                NotifyCaption(state, w, "iBusIFX", i, text);
                NotifyCall(state, w, "SetIFXLines", i, bus);
            }
            return;
        }
        case 4:
        case 5: {
            // Parameters 4 and 5 become k 0 and 1, the offset of the send byte from
            // InsertSend1Byte and the index of its control in the effects window.
            const int k = parameter - 4;
            if (!Reaches(block, InsertSend1Byte + k)) return;
            SetByte(*block, InsertSend1Byte + k, lo);
            const int send = GetByte(*block, InsertSend1Byte + k);
            // The panel holds the sends of all inserts in one run, two per slot: slot 3 with k 1
            // is index 2 * 3 + 1 = 7. The effects window has just its own two, so there the index
            // is k and the slot is passed separately.
            NotifyCaption(state, t.panel, "InsertV", 2 * i + k, PlainNumber(send));
            NotifyCaption(state, kEffect, "InsertV", k, PlainNumber(send), i);
            NotifyValue(state, t.panel, "InsertS", 2 * i + k, send);
            NotifyValue(state, kEffect, "InsertS", k, send, i);
            for (EditorView w : RouteViews(t))
                NotifyCaption(state, w, k == 0 ? "iSendI1" : "iSendI2", i, PlainNumber(send));
            return;
        }
        case 6:
            // Either flag is enough, so a routed target need not set controlChannels as well. With
            // neither set, the parameter changes nothing.
            if (t.routed || t.controlChannels) ChangeControlChannel(state, block, i, lo);
            return;
        default:
            return;
    }
}

void ApplyMasterEffectChange(AppState& state, const EffectStripTarget& t, int parameter, int lo) {
    Bytes* common = t.masterCommon;
    constexpr int mfx1 = FirstMasterEffectSlot;
    switch (parameter) {
        case 0:
        case 1:
            // Parameter 0 addresses slot 5 and label 56, parameter 1 slot 6 and label 76: the
            // panel's controls for the two master effects lie 20 apart.
            return ChangeEffectType(state, t, mfx1 + parameter, lo, 56 + 20 * parameter);
        case 2:
        case 3: {
            // Parameters 2 and 3 map to slots 5 and 6. The panel pictures below use the same
            // spacing of 20, giving 57 and 77.
            const int slot = mfx1 + parameter - 2;
            Bytes* block = t.blocks[static_cast<size_t>(slot)];
            if (!Reaches(block, EffectControlByte)) return;
            SetBits(*block, EffectControlByte, 6, 6, lo);
            const int on = GetBits(*block, EffectControlByte, 6, 6);
            if (t.switches) (*t.switches)[static_cast<size_t>(slot)] = on;
            NotifyPicture(state, t.panel, "ParS", 57 + 20 * (parameter - 2), PicturesMasterSwitch,
                          on);
            NotifyPicture(state, kEffect, "S_Ci", -1, PicturesWindowSwitch, on, slot);
            for (EditorView w : RouteViews(t))
                NotifyPicture(state, w, "ParS", slot, PicturesMasterSwitch, on);
            return;
        }
        case 4:
        case 5: {
            const int k = parameter - 4;
            // The return levels live in the master effect section, not in the effects' blocks, so
            // it is this section that must reach the byte.
            if (!Reaches(common, MasterReturn1Byte + k)) return;
            SetByte(*common, MasterReturn1Byte + k, lo);
            const int level = GetByte(*common, MasterReturn1Byte + k);
            NotifyCaption(state, t.panel, "ParV", 80 + k, PlainNumber(level));
            NotifyValue(state, t.panel, "TPs", 80 + k, level);
            for (EditorView w : RouteViews(t)) NotifyCaption(state, w, "iReturn", k, PlainNumber(level));
            // The knob exists for the Mixer window alone, so this goes to t.mixer directly and
            // needs its own test of routed, which RouteViews makes for the other calls.
            if (t.routed) NotifyValue(state, t.mixer, "iReturnKn", k, level);
            return;
        }
        case 6: {
            if (!Reaches(common, MasterChainByte)) return;
            // One byte holds three chain settings: bit 3 on or off, bit 2 the direction, bits 0-1
            // the output. Cases 6, 7 and 8 each write their own bits and leave the others as they
            // were.
            SetBits(*common, MasterChainByte, 3, 3, lo);
            const int on = GetBits(*common, MasterChainByte, 3, 3);
            // The chain belongs to both master effects, so the windows of both slots are told,
            // whichever one the edit came from.
            for (int slot : {mfx1, mfx1 + 1}) {
                NotifyTag(state, kEffect, "CHainON", -1, PlainNumber(on), slot);
                NotifyPicture(state, kEffect, "CHainON", -1, PicturesInsertSwitch, on, slot);
            }
            for (EditorView w : RouteViews(t)) {
                NotifyPicture(state, w, "ParCH", -1, PicturesInsertSwitch, on);
                NotifyTag(state, w, "ParCH", -1, PlainNumber(on));
                // This call takes -1 for on and 0 for off, unlike the tags and pictures, which
                // take the bit itself.
                NotifyCall(state, w, "SetChainOn", -1, on ? -1 : 0);
            }
            return;
        }
        case 7: {
            if (!Reaches(common, MasterChainByte)) return;
            SetBits(*common, MasterChainByte, 2, 2, lo);
            const int direction = GetBits(*common, MasterChainByte, 2, 2);
            for (int slot : {mfx1, mfx1 + 1})
                NotifyCaption(state, kEffect, "ChainDir", -1, FormatChainDirection(direction),
                              slot);
            for (EditorView w : RouteViews(t)) NotifyCall(state, w, "SetChainValue", -1, direction);
            return;
        }
        case 8: {
            if (!Reaches(common, MasterChainByte)) return;
            // The output takes two bits, so the value read back lies in 0 to 3.
            SetBits(*common, MasterChainByte, 1, 0, lo);
            const int out = GetBits(*common, MasterChainByte, 1, 0);
            for (int slot : {mfx1, mfx1 + 1}) {
                NotifyCaption(state, kEffect, "CHainOutV", -1, FormatChainOutput(out), slot);
                NotifyValue(state, kEffect, "CHainOutS", -1, out, slot);
            }
            for (EditorView w : RouteViews(t))
                NotifyCaption(state, w, "iChainSig", -1, FormatChainOutput(out));
            return;
        }
        case 9: {
            if (!Reaches(common, MasterChainLevelByte)) return;
            SetByte(*common, MasterChainLevelByte, lo);
            const int level = GetByte(*common, MasterChainLevelByte);
            for (int slot : {mfx1, mfx1 + 1}) {
                NotifyCaption(state, kEffect, "CHainLvV", -1, PlainNumber(level), slot);
                NotifyValue(state, kEffect, "CHainLvS", -1, level, slot);
            }
            for (EditorView w : RouteViews(t))
                NotifyCaption(state, w, "iChainLev", -1, PlainNumber(level));
            if (t.routed) NotifyValue(state, t.mixer, "iChainLevKn", -1, level);
            return;
        }
        case 10:
        case 11:
            if (t.routed || t.controlChannels)
                ChangeControlChannel(state, t.blocks[static_cast<size_t>(mfx1 + parameter - 10)],
                                     mfx1 + parameter - 10, lo);
            return;
        case MasterEqChannelParameter: {
            constexpr int channelByte = 10;
            // Belongs to the master effect page although the byte lies in the EQ section.
            // ApplyMasterEqChange reaches the same byte as parameter 9, but stores it without
            // showing it.
            if (!t.routed || !Reaches(t.masterEq, channelByte)) return;
            SetByte(*t.masterEq, channelByte, lo);
            NotifyCaption(state, kEq, "PMv", 2,
                          MasterEqChannelText(GetByte(*t.masterEq, channelByte)));
            return;
        }
        default:
            return;
    }
}

void ApplyMasterEqChange(AppState& state, const EffectStripTarget& t, int parameter, int hi,
                         int lo) {
    Bytes* eq = t.masterEq;
    if (parameter < 0 || !Reaches(eq, parameter + 1)) return;
    // The pair becomes one byte: hi 127 with lo 100 stores 100 + 128 = 228, which is -28 when read
    // as a signed byte.
    SetByte(*eq, parameter + 1, SignedStored(hi, lo));
    const int stored = GetByte(*eq, parameter + 1);
    // The Mixer of a routed editor shows the bands, the Q and their texts as the EQ window does.
    std::vector<EditorView> views{kEq};
    if (t.routed) views.push_back(t.mixer);
    // Text and slider of a control share one index; -1 stands for a control without an index, as Q
    // uses it.
    auto show = [&](const char* text, int textIndex, const std::string& caption,
                    const char* slider, int value) {
        for (EditorView w : views) {
            NotifyCaption(state, w, text, textIndex, caption);
            NotifyValue(state, w, slider, textIndex, value);
        }
    };
    switch (parameter) {
        case 0:
        case 1:
        case 2: {
            // Gains are signed, so the stored byte is converted before it is shown; frequencies
            // and Q use the byte as it is.
            const int gain = SignedOfByte(stored);
            return show("PGain", parameter, FormatEqGain(gain), "KGain", gain);
        }
        case 3:
        case 4:
        case 5: {
            // Parameters 3 to 5 are the frequencies of the same three bands whose gains are 0 to
            // 2.
            const int band = parameter - 3;
            return show("PFrq", band, FormatEqFrequency(band, stored), "KFrq", stored);
        }
        case 6:
            return show("PQ", -1, FormatEqQ(stored), "KQ", stored);
        case 7:
        case 8:
            // Modulation sources appear in the EQ window only, as texts 0 and 1; text 2 there is
            // the control channel that ApplyMasterEffectChange sets.
            NotifyCaption(state, kEq, "PMv", parameter - 7,
                          NameAt(state.names.DynamicModSourceNames, stored));
            return;
        default:
            return;  // stored only
    }
}

}  // namespace qorvane
