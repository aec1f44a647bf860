#pragma once
// `PatchView`, the Patch View window: lists one program or combination bank by name (with the
// categories when "Display Categories" is ticked), prints the list, and makes the sequencer
// exports (the Cubase patch-name script and the Cakewalk instrument file) with their options,
// showing the text written. It shows `EditorMemory` and the export settings and calls the tools'
// engine; closing hides it, the exit unloads it.
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace qorvane {

struct AppState;
struct PatchViewBankEntry;

class PatchView : public QWidget {
    Q_OBJECT
  public:
    explicit PatchView(AppState& state, QWidget* parent = nullptr);
    ~PatchView() override;

    // Controls, by their names in the window.
    QPlainTextEdit* Text1() const { return text1_; }
    QCheckBox* CatCheck() const { return catCheck_; }
    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2() const { return check2_; }
    QCheckBox* Check3() const { return check3_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QLabel* LabelMP() const { return labelMP_; }
    // A menu entry by its path ("&File/&Print", "&Programs/Program Bank G&M").
    QAction* MenuEntry(const QString& path) const;
    // The printer "&Print" prints on; "Print Setup" chooses it.
    QPrinter& Printer() { return *printer_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenus();
    QAction* AddEntry(QMenu* menu, const QString& caption, std::function<void()> run);
    void Activate();
    void ShowBank(const PatchViewBankEntry& entry, bool programs);
    void ShowText(const std::string& text);
    // The Cubase script (or the Cakewalk file) written to its stored path, after the save
    // dialog when `askForPath`, and shown.
    void CreateExport(bool cubase, bool askForPath);
    void Print();
    // Replaces the printer by a new one with the same choices.
    void RenewPrinter();
    void PrintSetup();
    void ChooseFont();

    AppState& state_;
    QMenuBar* menuBar_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QCheckBox* catCheck_ = nullptr;
    QGroupBox* options_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QLabel* labelMP_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::map<QString, QAction*> entries_;
};

}  // namespace qorvane
