#pragma once
// The Global Settings window `A_Cnt_Glb`: tuning, transpose, curves, pedal and switch set-up, the
// 32 category names, and the doors to the user scales and audio inputs. Every edit changes only
// the system's `GlobalRecord`; "SEND" sends the record whole. Once loaded, closing only hides it.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/bytes.h"
#include "core/ui/key_router.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace qorvane {

struct CoreState;
class A_Cnt_Audio;
class A_Cnt_Scale;
class HSlider;
class Panel3D;

class A_Cnt_Glb : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    // Plain keys play notes; keys with a modifier go to the shortcut router as window 0.
    int RouterId() const override { return 0; }

    // `registerWindow` names the sub-windows this one loads to whoever unloads windows at exit.
    using RegisterWindow = std::function<void(const std::string& name, QWidget* window)>;
    A_Cnt_Glb(CoreState& state, QWidget* owner, RegisterWindow registerWindow = {});

    // Fills every control from the record (the category names from the current name lists).
    void Display_Globals(const Bytes& record);

    // The commands of the window's menus and tool bar.
    void LoadGlobalSettings();
    void SaveGlobalSettings();
    void InitializeGlobalSettings();
    void ReceiveGlobals();
    void SendGlobals();
    void OpenScaleWindow(int mode);
    void OpenAudioWindow();
    A_Cnt_Audio* AudioWindow() const;
    A_Cnt_Scale* ScaleWindow() const;

    // Controls, named as the instrument's own editor names them.
    HSlider* GlV = nullptr;    // master tune in cents
    Panel3D* GlP = nullptr;    // the frequency of A
    Panel3D* SSMst = nullptr;  // back to 440.00 Hz
    std::array<HSlider*, 6> TPs{};
    std::array<QLabel*, 8> TPv{};
    std::array<QLabel*, 2> ComS{};  // program and combination auto arpeggiator
    QTableWidget* PrGrid = nullptr;
    QTableWidget* CmGrid = nullptr;
    QLineEdit* ReText = nullptr;
    std::array<Panel3D*, 2> SEdit{};
    Panel3D* SSFile = nullptr;
    Panel3D* SAudio = nullptr;
    Panel3D* RecMen = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QMenu* FILEM = nullptr;
    QMenu* mnuMidi = nullptr;
    QMenu* Ass31 = nullptr;
    QMenu* ass32 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* BuildValueRows();
    QWidget* BuildCategoryGrid(bool combinations);
    void BuildMenus();
    void ShowSwitch(int index, bool on);
    void StartRename(QTableWidget* grid, int row, int column);
    void CommitRename();
    bool Refreshing() const;

    CoreState& state_;
    RegisterWindow registerWindow_;
    QTableWidget* renameGrid_ = nullptr;
    int renameRow_ = -1;
    QPointer<A_Cnt_Audio> audio_;
    QPointer<A_Cnt_Scale> scale_;
};

}  // namespace qorvane
