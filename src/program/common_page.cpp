/*
 * Shows the common section of the edit buffer as captions, slider positions and switch pictures,
 * and sends what a click on a switch changes. UpDateCommonPage unpacks the section's bytes and
 * stores the state of the switches while showing them. ToggleCommonSwitch flips that stored state
 * without reading the buffer, so it relies on an update having run before.
 */
#include "program/common_page.h"

#include "app/app_state.h"
#include "core/link/sysex_senders.h"
#include "core/model/name_tables.h"
#include "core/model/value_formatters.h"
#include "core/editor_notify.h"
#include "program/section_edit_menu.h"

namespace qorvane {

namespace {

constexpr EditorView kWindow = EditorView::ProgramCommonWindow;

// These are the elements UpDateCommonPage shows as switch pictures; a switch added there has to be
// added here too, or its clicks are ignored.
bool IsCommonSwitch(int element) {
    switch (element) {
        case 3:
        case 5:
        case 6:
        case 8:
        case 14:
        case 15:
            return true;
        default:
            return false;
    }
}

}  // namespace

int CommonSectionKey(const AppState& state) {
    return state.model.ProgramSections.common.start;
}

void UpDateCommonPage(AppState& state) {
    const Bytes common = state.program.EditBuffer[SlotCommon];
    if (common.empty()) return;
    StoreSectionCompareReference(state, CommonSectionKey(state));

    auto text = [&](int element, const std::string& caption) {
        NotifyCaption(state, kWindow, "ComP", element, caption);
    };
    auto slider = [&](int element, const std::string& caption, int value) {
        text(element, caption);
        NotifyValue(state, kWindow, "ComV", element, value);
    };
    auto image = [&](int element, int pictureSet, int value) {
        state.program.CommonSwitchStates[static_cast<size_t>(element)] = value;
        NotifyPicture(state, kWindow, "ComS", element, pictureSet, value);
    };
    const NameTables& n = state.names;

    const int assign = GetBits(common, 1, 2, 2);
    slider(2, FormatVoiceAssignMode(assign), assign);
    image(3, PicturesLegato, GetBits(common, 1, 3, 3));
    const int priority = GetBits(common, 1, 5, 4);
    slider(4, FormatNotePriority(priority), priority);
    image(5, PicturesWindowSwitch, GetBits(common, 1, 6, 6));
    image(6, PicturesWindowSwitch, GetBits(common, 1, 7, 7));

    // The byte is shared: its low four bits are the bus, and bit 7 is the switch shown as element
    // 8.
    const int bus = GetByte(common, 2) % 16;
    slider(7, FormatBusSelect(bus), bus);
    image(8, PicturesInsertSwitch, GetBits(common, 2, 7, 7));

    text(9, NameAt(n.ScaleTypeNames, GetByte(common, 4)));
    const int key = GetByte(common, 5);
    slider(10, FormatScaleKey(key), key);
    const int random = GetByte(common, 6);
    slider(11, random == 0 ? "NORM" : PlainNumber(random), random);

    // Bytes 7 and 8 each pack three controls: bits 0 to 5 the assignment, bit 6 the mode, bit 7
    // the switch state. A byte 7 of 197 gives assignment 5 with mode and state both 1.
    for (int sw = 0; sw < 2; ++sw) {
        const int byte = 7 + sw;
        text(12 + sw, NameAt(n.SwitchAssignNames, GetByte(common, byte) % 64));
        image(14 + sw, PicturesMasterSwitch, GetBits(common, byte, 7, 7));
        const int mode = GetBits(common, byte, 6, 6);
        slider(16 + sw, FormatSwitchMode(mode), mode);
    }
    // The remainder drops bit 7, which in bytes 9 and 10 belongs to element 25 below.
    for (int knob = 0; knob < 4; ++knob)
        text(18 + knob, NameAt(n.KnobAssignNames, GetByte(common, 9 + knob) % 128));

    // Byte 9 gives the low bit and byte 10 the high one, so bits 0 and 1 make 2, shown as "C".
    const int realtime = GetBits(common, 9, 7, 7) + 2 * GetBits(common, 10, 7, 7);
    slider(25, std::string(1, static_cast<char>('A' + realtime)), realtime);
}

void ToggleCommonSwitch(AppState& state, int element) {
    if (!IsCommonSwitch(element)) return;
    int& s = state.program.CommonSwitchStates[static_cast<size_t>(element)];
    s = s == 0 ? 1 : 0;
    SendProgramParameter(state, ModeProgramEdit, 0, element, s);
}

}  // namespace qorvane
