#pragma once
// What the properties windows `PROP_PRG` and `PROP_CMB` share: read-only labels and switch
// pictures by control name and element, the window title of a memory, and the keys (Esc or
// Enter close the window; the key router passes the others on).
#include <QWidget>
#include <map>
#include <string>
#include <utility>

#include "core/ui/key_router.h"

class QFrame;
class QGridLayout;
class QLabel;

namespace qorvane {

struct AppState;
struct SynthMemory;
class Pictures;

class PropertiesWindow : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    PropertiesWindow(AppState& state, const Pictures& pictures, QWidget* parent);

    QLabel* Label(const std::string& name, int index = -1) const;
    // The state a switch picture shows (0, 1); -1 before it was first set.
    int SwitchState(const std::string& name, int index) const;

    int RouterId() const override { return 0; }

  protected:
    // A label registered under its name and element (object name: the name and the element).
    QLabel* AddLabel(const std::string& name, int index, const char* role, int minimumWidth = 0);
    // With `pictureSet`, the switch holds its pictures' room before it first shows one, so that
    // what stands beside it stays where it is.
    QLabel* AddSwitch(const std::string& name, int index, int pictureSet = -1);
    void ShowSwitch(const std::string& name, int index, int pictureSet, int on);
    void SetText(const std::string& name, int index, const std::string& text);
    void Register(const std::string& name, int index, QLabel* label);
    // A framed group of controls laid out on a grid, and a caption on it.
    QFrame* AddGroup(QGridLayout*& grid);
    static QLabel* Caption(const QString& text, QWidget* group);
    // The 16-character name and the memory's title: the model's name for the editor's memory,
    // else the name of its file.
    std::string TitleOf(const std::string& name, const SynthMemory& memory) const;
    void keyPressEvent(QKeyEvent* e) override;

    AppState& state_;
    const Pictures& pictures_;

  private:
    std::map<std::pair<std::string, int>, QLabel*> labels_;
};

}  // namespace qorvane
