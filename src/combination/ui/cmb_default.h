#pragma once
// "Set Combi - Programs Default" (`CmbDefault`): auditions a library combination by writing its
// programs to test locations the user keeps free (C120..C127 at first) and sending the
// combination, its timbres aimed there, as the current one. The engine keeps the test
// locations (`CombinationSendState`); this window shows and changes them.
#include <QDialog>
#include <array>
#include <functional>

#include "core/bytes.h"
#include "core/ui/key_router.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace qorvane {

struct AppState;
class ClickLabel;

class CmbDefault : public QDialog, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit CmbDefault(AppState& state, QWidget* owner = nullptr);

    // Takes the bundle and shows the window; a bundle shorter than a combination record closes
    // it and nothing else happens (false).
    bool ShowMe(const Bytes& bundle);
    // Sets timbre t's test location (the Program Select window's choice); a GM or variation
    // bank is refused with its message.
    void SetDefault(int t, int bank, int number);
    // "SEND": the ticked programs to their test locations, then the combination as the
    // current one; the window closes.
    void Send();
    // Shows the test locations the engine holds.
    void Refresh();
    // How the Program Select window is opened in default-location mode (100..107) owned by
    // this window; while none is given the locations cannot be clicked.
    void SetProgramSelectOpener(std::function<void(int mode, QWidget* owner)> opener);

    int RouterId() const override { return 0; }

    std::array<QLabel*, 8> CMBn{};
    std::array<ClickLabel*, 8> CMBLab{};
    std::array<QCheckBox*, 8> Check1{};
    QLabel* CMBLabCMB = nullptr;
    QScrollBar* VScroll1 = nullptr;
    std::array<QPushButton*, 2> cmdOK{};

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ChooseLocation(int t);

    AppState& state_;
    std::function<void(int, QWidget*)> openProgramSelect_;
};

}  // namespace qorvane
