#pragma once
// PROP_PRG, the program properties window: the summary of one program of the editor's memory or
// of a Bank Manager document (name, location, category, effects, arpeggio, oscillator mode and
// multisamples), and on request the combinations that use it.
#include <QWidget>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "core/ui/key_router.h"

class QLabel;
class QListWidget;

namespace qorvane {

struct AppState;
struct SynthMemory;
class Panel3D;
class Pictures;

class PROP_PRG : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    PROP_PRG(AppState& state, const Pictures& pictures, QWidget* parent = nullptr);

    // Fills the window with the program at bank and number of the memory (bank -1: its current
    // program) and shows it; a record too short to be a program shows nothing. Caller kind 0 is
    // the editor, 1 the Bank Manager.
    void ShowProgramProperties(SynthMemory& memory, int bank, int number, int callerKind);
    // Writes the summary of the record into the window.
    void FillProgramProperties(const std::string& record, int bank, int number);
    // Lists the combinations that use the program shown ("used in Combinations").
    void ListCombinations();

    int ProP_Bn = -1;
    int ProP_Pn = 0;
    int ProP_TYPE = 0;

    QLabel* Label(const std::string& name, int index = -1) const;
    Panel3D* UsedInCombinations() const { return ssComb_; }
    QListWidget* CombinationList() const { return list1_; }
    // The state a switch picture shows (0, 1); -1 before it was first set.
    int SwitchState(const std::string& name, int index) const;

    int RouterId() const override { return 0; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QLabel* AddValue(const std::string& name, int index, int minimumWidth);
    QLabel* AddSwitch(const std::string& name, int index);
    void ShowSwitch(const std::string& name, int index, int pictureSet, int on);

    AppState& state_;
    const Pictures& pictures_;
    std::map<std::pair<std::string, int>, QLabel*> labels_;
    Panel3D* ssComb_ = nullptr;
    QLabel* inCmb_ = nullptr;
    QListWidget* list1_ = nullptr;
};

}  // namespace qorvane
