#pragma once
// "Select new Combi location" (`Cmb_Cmb_Sel`): a small fixed dialog that chooses a combination
// location, one button per combination bank and the 128 combinations of the chosen bank with
// their names. The Combination Arranger (mode 0) opens it to choose where its destination
// combination goes.
#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

namespace qorvane {

struct AppState;
class Panel3D;

class Cmb_Cmb_Sel : public QDialog {
    Q_OBJECT
  public:
    explicit Cmb_Cmb_Sel(AppState& state, QWidget* owner = nullptr);

    // Remembers the three values, chooses that bank and number and shows the dialog modally
    // (without blocking the caller).
    void ShowMe(int mode, int bank, int number);
    // A bank button: its button marked, its 128 combinations listed.
    void ChooseBank(int bank);
    // "&OK": hands the chosen location on (Chosen) and closes.
    void Confirm();

    int Mode() const { return mode_; }
    int ChosenBank() const { return bank_; }
    int ChosenNumber() const { return number_; }

    std::vector<Panel3D*> SSbnk;
    QListWidget* Combo1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  signals:
    void Chosen(int mode, int bank, int number);

  private:
    AppState& state_;
    int mode_ = 0;
    int bank_ = 0;
    int number_ = 0;
};

}  // namespace qorvane
