#pragma once
// The engine side of the Combination editor control ZodovoVU_Cmb, and of the song editor control
// built as it: the section setters that load a whole item, and the page dispatcher UpdateCombiVU
// with the common and timbre appliers, which apply every change, sent (loopback) or received.
// It works on the family it is given (eight timbres or sixteen tracks) and holds no state of its
// own, so any number of handles may be made on one state.
#include "combination/timbre_family.h"
#include "core/bytes.h"
#include "effects/editor/effect_appliers.h"

namespace qorvane {

struct AppState;

class CombinationEditorControl {
  public:
    // The combination's control.
    explicit CombinationEditorControl(AppState& state);
    CombinationEditorControl(AppState& state, const TimbreFamily& family);

    // Section setters of a whole load; each stores its section and redraws what shows it.
    void CP_Name_Par(const Bytes& name);
    void CP_InsertFX_Par(int insertSlot, const Bytes& block);
    void CP_MasterFX1_Par(const Bytes& block);
    void CP_MasterFX2_Par(const Bytes& block);
    void CP_MasterFXO_Par(const Bytes& common);
    void CP_MasterEQ_Par(const Bytes& eq);
    void CP_ArpPar_Par(const Bytes& arpCommon);
    void CP_ArpA_Par(const Bytes& arp);
    void CP_ArpB_Par(const Bytes& arp);
    void CP_Common_Par(const Bytes& common);
    void CP_Channel_Par(int part, const Bytes& timbre);

    // Cuts a whole record by the family's section table and hands every section to its setter.
    void LoadSections(const Bytes& record);
    // Shows every part's program (bank, number, name, category) again from the stores, after
    // programs were stored under the locations the parts play.
    void RefreshTimbrePrograms();

    // The page dispatcher: payload = the 7 bytes after the function byte 41h (mode, 00, page,
    // 00, parameter, hi, lo). A shorter payload, or a page the family does not list, changes
    // nothing.
    void UpdateCombiVU(const Bytes& payload);

    // The common page: parameter 0..15 with value lo.
    void ApplyCombinationCommonParameter(int parameter, int value);
    // A part page: part page - firstPart, grid row page - firstPart + 1.
    void UpdateChnPar(int page, int parameter, int hi, int lo);

    // The appliers of the arpeggiator, insert routing, master effect and master EQ pages.
    void UpdateArpPar(int page, int parameter, int hi, int lo);
    void UpdateArpA(int page, int parameter, int hi, int lo);
    void UpdateArpB(int page, int parameter, int hi, int lo);
    void UpdateIFX_VU(int page, int parameter, int hi, int lo);
    void UpdateMasterFXs(int page, int parameter, int hi, int lo);
    void UpdateCmbEQ(int page, int parameter, int hi, int lo);

    // Draw the family's Signal Flow and Mixer windows whole from the buffer and the grid.
    void UpdateCMBFlow();
    void UpdateCmb_Mixer();

  private:
    void SetCell(int part, int column, const std::string& text);
    void ShowTimbreProgram(int part);
    void RefreshPartLabels();
    void ShowArpeggiator(int which, const Bytes& arp);
    EffectStripTarget EffectStrip();
    void FillRoutes(EditorView view, bool mixer);

    AppState& state_;
    TimbreFamily family_;
};

}  // namespace qorvane
