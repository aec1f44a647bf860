#pragma once
// `Cnt_PCG`, the RIV Ezidivi: the loaded PCG file's program and combination banks, drum kits,
// patterns and global category names in five lists under a bar of panel buttons (each pops up
// its menu) and one bank panel per bank of the file. It keeps no data: everything it shows comes
// from the one PCG image through riv_ezidivi.h, and every command is an engine call
// (pcg_editing.h for the puts, saves and sends). It is hidden, not unloaded, when closed; before
// the exit it offers a file changed since it was opened or saved for saving.
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/ui/key_router.h"
#include "core/ui/unsaved_changes_window.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QMenu;

namespace qorvane {

struct AppState;
class Panel3D;

class Cnt_PCG : public QWidget, public ShortcutWindow, public UnsavedChangesWindow {
    Q_OBJECT
  public:
    explicit Cnt_PCG(AppState& state, QWidget* parent = nullptr);
    ~Cnt_PCG() override;

    // Public operations.
    // Asks for a PCG file and opens it.
    void OpenPCG();
    // The same as clicking bank panel `bank`.
    void BnComClick(int bank);
    void SEND_Component(int code, int fromBank, int toBank);
    Bytes EnCodeDoziBankData(const Bytes& data);

    // Window id 0: only the function-key helpers and Ctrl+G reach the router.
    int RouterId() const override { return 0; }

    // Controls, by their names in the window.
    Panel3D* mnpFile(int i) const;
    Panel3D* BnCom(int i) const;
    int BnComCount() const { return static_cast<int>(bnCom_.size()); }
    QCheckBox* AutoP() const { return autoP_; }
    // PRGFrame, CMBFrame, DRMFrame, ARPFrame, GLBFrame by the index of their list.
    QGroupBox* Frame(int list) const;
    QListWidget* PCGList(int i) const;
    // The popups by their panel (0 File .. 5 Global) and the lists' pop-up `mnuPOP`.
    QMenu* Menu(int i) const;
    QMenu* PopupMenu() const { return popup_; }
    // A menu entry by its path through the menus ("Program Bank/Send To/Program Bank &D",
    // "&File/&Save PCG File").
    QAction* MenuEntry(const QString& path) const;
    // Sets the entries of menu `i` as its panel does before it pops up.
    void PrepareMenu(int i);
    // Sets the pop-up's captions for list `list`, as a mouse press there does; false when the
    // list has no current line (nothing is prepared).
    bool PreparePopup(int list);
    // The pop-up's commands on the list it was prepared for.
    void CopyLines();
    void PasteLines();

    bool OfferUnsavedChanges() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildBar();
    void BuildLists();
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    QMenu* AddSubmenu(QMenu* menu, const QString& caption);
    void PopUpMenu(int i);
    void RebuildBankPanels();
    void ShowList(int list);
    // Redraws the list that shows part `code` (6, 8, 28, 22, 18).
    void ShowComponent(int code);
    void LoadFromFile(int fileKind);
    void Save(int code);
    // The save dialog of part `code`, the name last used for such a part proposed.
    bool ChooseSaveName(int code, std::string& path);
    void Activate();

    AppState& state_;
    QWidget* bar_ = nullptr;
    QHBoxLayout* bankRow_ = nullptr;
    std::array<Panel3D*, 6> mnpFile_{};
    std::vector<Panel3D*> bnCom_;
    QCheckBox* autoP_ = nullptr;
    std::array<QGroupBox*, 5> frames_{};
    std::array<QListWidget*, 5> lists_{};
    std::array<QMenu*, 6> menus_{};
    QMenu* popup_ = nullptr;
    std::map<QString, QAction*> entries_;
    int popupList_ = 0;
    // The names the open and save dialogs propose.
    std::string pcgFileName_;
    std::string partFileName_;
};

}  // namespace qorvane
