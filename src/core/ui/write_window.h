#pragma once
// The write window `WRITE_Edit`: stores the program or combination being edited into a chosen
// location of the instrument's memory under a name the user can change, as the instrument's own
// write function does. Shown modal from the main window in the program and combination modes;
// in the program modes it also lists the combinations that play the program about to be
// overwritten.
#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qorvane {

struct CoreState;
class Panel3D;

class WRITE_Edit : public QDialog {
    Q_OBJECT
  public:
    WRITE_Edit(CoreState& state, QWidget* owner = nullptr);

    // Activation: the update-script switch, the name being edited and the current bank; false
    // (and the window closes) in a mode without a write.
    bool Activate();
    void ChooseBank(int bank);
    void ChooseRow(int row);
    // Refreshes the combinations that play the chosen location's program (with a row chosen).
    void ShowProgramUsers();
    // "&Write": writes to the chosen location and closes; with no row chosen nothing happens.
    void WriteToInstrument();

    int TargetBank() const { return targetBank_; }
    int TargetNumber() const;

    QLabel* Label1 = nullptr;
    std::vector<Panel3D*> SSbnk;
    QListWidget* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* scnam = nullptr;
    Panel3D* SSComb = nullptr;
    QLabel* InCmb = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* UCSChek = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool ProgramModes() const;

    CoreState& state_;
    int targetBank_ = 0;
    bool activated_ = false;
};

}  // namespace qorvane
