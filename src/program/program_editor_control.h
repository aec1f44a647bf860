#pragma once
// The engine side of the Program editor control ZodovoVU_Prg: the entry points of the Program
// edit road. The section setters put a whole program into the edit buffer and onto the panel,
// the caption setters keep the panel in step with single changes, and the page dispatcher
// UpdateProgramVU applies every Program ParameterChange, sent (loopback) or received.
// It holds no state of its own: everything lives in AppState, so any number of handles may be
// made on one state.
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "effects/editor/effect_appliers.h"

namespace qorvane {

struct AppState;

class ProgramEditorControl {
  public:
    explicit ProgramEditorControl(AppState& state) : state_(state) {}

    // Caption setters of the panel.
    void oVoiceH(int oscillator, int number);
    void oVoiceL(int oscillator, int number);
    void oLevelH(int oscillator, int level);
    void oLevelL(int oscillator, int level);
    void oVolume(int oscillator, int level);
    void oPan(int oscillator, int pan);
    void PROGRAMMODE(int mode);

    // Section setters of a whole load.
    void PP_Name_Par(const Bytes& name);
    void PP_InsertFX_Par(int insertSlot, const Bytes& block);
    void PP_MasterFX1_Par(const Bytes& block);
    void PP_MasterFX2_Par(const Bytes& block);
    void PP_MasterFXO_Par(const Bytes& common);
    void PP_ArpPar_Par(const Bytes& settings);
    void PP_Arp_Par(const Bytes& arp);
    void PP_Common_Par(const Bytes& common);
    void PP_PitchEG_Par(const Bytes& peg);
    void PP_Osc_Par(int oscillator, const Bytes& section);
    void PP_OscPitch_Par(int oscillator, const Bytes& section);
    void PP_OscFilterEG_Par(int oscillator, const Bytes& feg);
    void PP_OscAMP_Par(int oscillator, const Bytes& amp);
    void PP_OscAMPEG_Par(int oscillator, const Bytes& aeg);
    void PP_OscOUT_Par(int oscillator, const Bytes& out);
    void PP_EndRes_Par(const Bytes& text);

    // The control's own appliers.
    void UpdatePrgEQ(int page, int parameter, int hi, int lo);
    void UpdateArpPar(int page, int parameter, int hi, int lo);
    void UpdateArp(int page, int parameter, int hi, int lo);
    void UpdateMasterFXs(int page, int parameter, int hi, int lo);
    void UpdateIFX_VU(int page, int parameter, int hi, int lo);
    void UpdateIFX(int page, int parameter, int hi, int lo);

    // The page dispatcher: payload = the 7 bytes after the function byte 41h (mode, 00, page,
    // 00, parameter, hi, lo). A shorter payload changes nothing.
    void UpdateProgramVU(const Bytes& payload);

    // Used by the Program mode window.
    void ChangeBank(int bank);
    void ChangeOSC(int oscillator);
    void VoiceHCap(int index, const std::string& text);

  private:
    void MultisampleCaption(int which, int oscillator, int number);
    EffectStripTarget EffectStrip();

    AppState& state_;
};

}  // namespace qorvane
