#pragma once
// `X_ProgEdit`, the oscillator page of the Program editor (placed on the Program window as
// `X_PE`): every parameter of the thirteen per-oscillator sections of the oscillator in view as
// sliders, value captions and switch images, the amp EG and filter EG as graphs with handles to
// drag, and the velocity split of the two multisamples on a velocity scale. Every user action
// sends one parameter change at once; the loopback brings it back through UpdateCon, which is
// the only way a control is moved by the system. The page keeps no copy of the program.
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "program/oscillator_page.h"
#include "core/editor_events.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;

class QVBoxLayout;

namespace qorvane {

struct AppState;
class ClickLabel;
class EnvelopeGraphBox;
class MENUS;
class Pictures;
class Slider;
class SwitchImage;
class VelocityScale;

class X_ProgEdit : public QWidget, public EditorObserver {
    Q_OBJECT
  public:
    // Without shared pictures the page draws its switches from pictures of its own.
    explicit X_ProgEdit(AppState& state, const Pictures* pictures = nullptr,
                        QWidget* parent = nullptr);
    ~X_ProgEdit() override;

    // Public operations.
    void UpdateCon(int index, int value, const std::string& Zaption) override;
    void SetVelLines(int marker, int zone, int value);
    void EnvelopeAEG(int oscillator);
    void EnvelopeFEG(int oscillator);
    void Lab_CorAEG();
    void Lab_CorFEG();
    void UpDatePrg_AmpEG();
    // Shows the sections of the oscillator in view; nothing while the page is hidden.
    void RefreshOscillatorPage();

    // What the page is placed with: the Program window's scroll bar `VScroll1`, and the shared
    // popup menus (found on the main window when none are given).
    void SetScrollBar(QScrollBar* vScroll1) { vScroll1_ = vScroll1; }
    void SetMenus(MENUS* menus);

    // Controls by the names and element indices of the page.
    Slider* ParSH(int index) const;
    Slider* ParSV(int index) const;
    ClickLabel* ParLB(int index) const;
    SwitchImage* ParLed(int index) const;
    SwitchImage* ParSig(int index) const;
    EnvelopeGraphBox* envA() const { return envA_; }
    EnvelopeGraphBox* EnvB() const { return envB_; }
    Slider* HS_AEG() const { return hsAeg_; }
    Slider* VS_AEG() const { return vsAeg_; }
    Slider* HS_FEG() const { return hsFeg_; }
    Slider* VS_FEG() const { return vsFeg_; }
    VelocityScale* VeloScale() const { return veloScale_; }
    QComboBox* ScrollBox() const { return scroll_; }
    QWidget* Bord(int i) const { return bord_.at(static_cast<size_t>(i)); }
    // The first static caption of the page (the keyboard scroll box arms on it).
    ClickLabel* FirstCaption() const { return firstCaption_; }
    // The page's controls in their Tab order, section by section.
    const std::vector<QWidget*>& TabChain() const { return tabChain_; }
    int DragHandle() const { return dragHandle_; }
    const VelocityZones& VelZones() const { return velZones_; }

    // EditorObserver
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override;

  signals:
    // Tab gave a control of the page the focus: the page is to scroll it into view.
    void TabbedTo(QWidget* control);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout (x_progedit_layout.cpp).
    void BuildPage();
    QWidget* AddSection(QVBoxLayout* column, const QString& heading, QWidget* besideHeading);
    struct Item {
        const char* caption;
        int index;  // -1: a group heading
    };
    void AddRows(QGridLayout* grid, int& row, std::initializer_list<Item> items);
    void AddRow(QGridLayout* grid, int row, const QString& caption, int index);
    QWidget* VSliderColumn(const QString& caption, int index);
    ClickLabel* Caption(const QString& text, const char* role = "caption");
    ClickLabel* MakeValueLabel(int index);
    Slider* MakeSlider(int index, Qt::Orientation orientation);
    SwitchImage* MakeSwitch(int index);
    QWidget* BuildEg(EgGraph graph);
    QWidget* BuildVelocityPanel();
    Slider* MakeMasterSlider(EgGroup group, Qt::Orientation orientation);
    void StoreSectionTops();

    // Events.
    void SliderChanged(int index, int value);
    void SliderSettled(int index, int value);
    void ValueLabelClicked(int index);
    void HandleDragged(EgGraph graph, int handle, double x, double y);
    void MasterPressed(EgGroup group);
    void MasterChanged(EgGroup group, int value);
    void VelocityPressed(QPoint position);
    void VelocityMoved(QPoint position, Qt::MouseButtons buttons);
    void VelocityReleased();
    void ArmScrollBox();
    void ScrollBoxChosen(int item);
    MENUS* Menus() const;
    Slider* SliderOf(int index) const;

    AppState& state_;
    std::unique_ptr<Pictures> ownPictures_;
    const Pictures* pictures_ = nullptr;
    QPointer<QScrollBar> vScroll1_;
    QPointer<MENUS> menus_;

    std::array<Slider*, 175> parS_{};
    std::array<ClickLabel*, 175> parLB_{};
    std::array<SwitchImage*, 175> parSwitch_{};
    std::array<QWidget*, 5> bord_{};
    EnvelopeGraphBox* envA_ = nullptr;
    EnvelopeGraphBox* envB_ = nullptr;
    Slider* hsAeg_ = nullptr;
    Slider* vsAeg_ = nullptr;
    Slider* hsFeg_ = nullptr;
    Slider* vsFeg_ = nullptr;
    VelocityScale* veloScale_ = nullptr;
    QComboBox* scroll_ = nullptr;
    ClickLabel* firstCaption_ = nullptr;
    std::vector<QWidget*> tabChain_;

    int dragHandle_ = -1;
    VelocityZones velZones_{};
    int velDragMode_ = -1;
    int velDragScale_ = 0;
    EgGroupMemory egGroup_;
};

}  // namespace qorvane
