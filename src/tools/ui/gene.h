#pragma once
// `GENE`, the Genetics window: the Mommy's and the Daddy's bank lists, the six breeding methods,
// the 31 exclusion boxes and "RAM Samples", the 128 kids and the Top Offspring. A click on a
// parent picks and auditions it, a click on a kid auditions it (or writes it with "Auto write"),
// "<<" or a drag keeps a kid, and the menus rename, copy and send kids to the program library.
// It shows `AppState::tools.genetics` and calls the Genetics engine.
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#include "core/ui/key_router.h"
#include "tools/genetics_window.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

namespace qorvane {

struct AppState;
class Panel3D;

class GENE : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit GENE(AppState& state, QWidget* parent = nullptr);
    ~GENE() override;

    // The kids list shown again from the kid records.
    void RefreshKidsList();
    // The window's Ctrl-key shortcuts: the shortcut router hands them over with window id 11.
    int RouterId() const override { return 11; }
    void MENUSHORT(int key) override;

    // Controls, by their names in the window.
    QListWidget* PrList(int i) const;
    QListWidget* Kids() const { return kids_; }
    QListWidget* TopList() const { return topList_; }
    QCheckBox* EXCL(int i) const;
    QCheckBox* EXCLRR() const { return excLRR_; }
    Panel3D* GenR(int i) const;
    Panel3D* SSPanel3() const { return ssPanel3_; }
    Panel3D* BankFL() const { return bankFL_; }
    Panel3D* mnpFile(int i) const;
    QCheckBox* AutoWrite() const { return autoWrite_; }
    QLineEdit* ReText() const { return reText_; }
    QPushButton* OKText() const { return okText_; }
    QProgressBar* PBar() const { return pBar_; }
    // A menu entry by its path ("Kids/&Copy", "Par/Mommy Bank/Program Bank &B").
    QAction* MenuEntry(const QString& path) const;

  protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildBar();
    void BuildLists();
    void BuildBoxes();
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                      std::function<void()> run);
    void Activate();
    void ShowParentList(int column);
    void Breed(int method);
    void KidClicked();
    void Keep();
    void Copy();
    void StartRename();
    void FinishRename();
    void SaveTopOffspringAs();
    void ClearTop();
    void RunCommand(GeneticsCommand command);
    void PopupBelow(QMenu* menu, QWidget* panel);

    AppState& state_;
    QWidget* bar_ = nullptr;
    std::array<Panel3D*, 3> mnpFile_{};
    Panel3D* bankFL_ = nullptr;
    Panel3D* ssHelp_ = nullptr;
    QCheckBox* autoWrite_ = nullptr;
    std::array<QListWidget*, 2> prList_{};
    QListWidget* kids_ = nullptr;
    QListWidget* topList_ = nullptr;
    std::array<QCheckBox*, 31> excl_{};
    QCheckBox* excLRR_ = nullptr;
    std::array<Panel3D*, 6> genR_{};
    Panel3D* ssPanel3_ = nullptr;
    QLineEdit* reText_ = nullptr;
    QPushButton* okText_ = nullptr;
    QProgressBar* pBar_ = nullptr;
    QMenu* parMenu_ = nullptr;
    QMenu* kidsMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* topMenu_ = nullptr;
    std::map<QString, QAction*> entries_;
    QPoint kidPress_;
    bool kidPressed_ = false;
};

}  // namespace qorvane
