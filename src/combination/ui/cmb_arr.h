#pragma once
// The Combination Arranger (`CmbArr`): a combination with its programs on the left (the
// source), a copy on the right (the destination) whose timbres can be aimed at other program
// locations and renamed, and which is written to a chosen combination location together with
// the programs whose "Enable Write" is ticked. The engine (`combination_arranger.h`) holds both
// sides; this window shows them and turns clicks into engine calls. Loaded once, then only
// hidden.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "core/bytes.h"
#include "core/ui/key_router.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace qorvane {

struct AppState;
class ClickLabel;
class Cmb_Cmb_Sel;
class Dirodu_Combi_Class;
class Panel3D;
class Pictures;
class SwitchImage;

class CmbArr : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    CmbArr(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);

    // Fills the source side from the bundle, moves the destination location to bank A keeping
    // its number, and shows the window.
    void ShowMe(const Bytes& bundle);
    // Aims destination timbre t at program location (bank, number) (Program Select's choice).
    void SetNewProgramDes(int t, int bank, int number);
    // The bundle of an arrangement file; empty when the file was refused (the user is told).
    Bytes Load_Arr_Files(const std::string& path);
    // The destination combination location.
    void ChangeCMB(int bank, int number);

    // Reset (`SSCommand1`): the destination becomes a copy of the source.
    void ResetDestination();
    // Write (`mnpFile`(1)).
    void WriteDestination();
    // The used-in list of destination timbre t's location.
    void ShowUsers(int t);
    // The rename box over destination timbre t's label (tag t) or the destination name (100).
    void OpenRenameBox(int tag);
    void FinishRename();
    // The File menu's entries, after the dialog gave a name (`path`); a load also fills the
    // source side. False when nothing was saved or loaded.
    bool SaveArrangement(bool destination, const std::string& path);
    bool LoadArrangement(const std::string& path);
    // How the Program Select window is opened in arranger mode (1..8) owned by this window;
    // while none is given the arrows are disabled.
    void SetProgramSelectOpener(std::function<void(int mode, QWidget* owner)> opener);

    int RouterId() const override { return 0; }

    // Source side.
    std::array<ClickLabel*, 8> CMBLab{};
    std::array<QLabel*, 8> CHProgram{};
    QLabel* CmbPname = nullptr;
    QLabel* CmbPCat = nullptr;
    // The arrows between the sides.
    std::array<ClickLabel*, 8> ConArr{};
    // Destination side.
    std::array<ClickLabel*, 8> CMBLabN{};
    std::array<ClickLabel*, 8> CHProgramN{};
    std::array<QCheckBox*, 8> Check1{};
    ClickLabel* CmbPnameN = nullptr;
    QLabel* CmbPCatN = nullptr;
    ClickLabel* CNbn = nullptr;
    ClickLabel* CNpr = nullptr;
    // Effects and arpeggiator of the side filled last: ParV 0 (insert), 5, 6 (master), 98 and
    // 108 (arpeggiator A and B); ParS 0, 5, 6; ArpS 0 (on), 1 (A run), 2 (B run).
    std::map<int, QLabel*> ParV;
    std::map<int, SwitchImage*> ParS;
    std::array<SwitchImage*, 3> ArpS{};
    QLabel* bpm = nullptr;
    // The combinations that use a destination program.
    Panel3D* SSComb = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* InCmb = nullptr;
    Panel3D* SSCommand1 = nullptr;
    std::array<Panel3D*, 2> mnpFile{};
    QMenu* FileMenu = nullptr;
    QLineEdit* ReText = nullptr;
    Cmb_Cmb_Sel* LocationDialog() const { return location_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void FillSource();
    // Draws the destination; `resetBoxes` ticks "Enable Write" as a freshly filled one starts.
    void FillDestination(bool resetBoxes);
    void FillEffects(const Dirodu_Combi_Class& combi);
    void ChooseLocation();
    void AimTimbre(int t);
    void PopUpFileMenu();
    void SaveWithDialog(bool destination);
    void LoadWithDialog();

    AppState& state_;
    const Pictures& pictures_;
    Cmb_Cmb_Sel* location_ = nullptr;
    std::function<void(int, QWidget*)> openProgramSelect_;
    std::array<bool, 8> writable_{};
};

}  // namespace qorvane
