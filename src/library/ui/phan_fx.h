#pragma once
// The effect library window `PhanFX` ("Dirodu MFX Library"): the flat library grid of effect
// systems on the left, and on the right the Multi Effects grid `GridY`, which lists the effect
// systems of a bank or of an effect source file, with the source buttons, the three effect type
// labels and the keyboard box under it (`BkPanel`). The destination button in the command strip
// chooses what a Send puts into the program or combination being edited. Rows of the Multi
// Effects grid are dragged into the library one by one (from near the grid's left edge) or all
// at once (from the "Multi Effects:" caption). The window keeps no entries of its own: the
// library and the listed entries live in `AppState::library`.
#include <QAbstractTableModel>
#include <array>

#include "library/ui/flat_library_window.h"

class QCheckBox;
class QFrame;
class QMimeData;

namespace qorvane {

struct EffectSourceList;

// The listed entries as rows: column 0 the label, column 1 the send picture.
class EffectSourceModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    EffectSourceModel(AppState& state, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The list changed as a whole.
    void Reset();

  private:
    AppState& state_;
};

// The Multi Effects grid: clicks, the right button, dropped files, and the press near its left
// edge that drags the current row.
class EffectSourceGrid : public FlatGridView {
    Q_OBJECT
  public:
    EffectSourceGrid(EffectSourceModel* model, QWidget* parent = nullptr);

  signals:
    void CellClicked(int row, int column);
    void RightPressed(QPoint globalPos);
    void FilesDropped(const QStringList& paths);
    // The left button went down near the left edge and the mouse moved: drag the current row.
    void DragStarted();

  protected:
    bool viewportEvent(QEvent* event) override;

  private:
    bool dragArmed_ = false;
    QPoint pressedAt_;
};

class PhanFX : public FlatLibraryBase {
    Q_OBJECT
  public:
    explicit PhanFX(AppState& state, QWidget* parent = nullptr);
    ~PhanFX() override;

    // Public operations.
    bool Load_FX_Files(const std::string& path);
    void Set_BarBk();
    void ShowEntryEffectTypes(const Bytes& entry);
    bool KeyPreview() const override;

    // Controls, by their names in the window.
    EffectSourceGrid* GridY() const { return gridY_; }
    QLabel* label() const { return label_; }
    Panel3D* BnCom(int i) const;
    Panel3D* BcCom(int i) const;
    Panel3D* BfCom() const { return bfCom_; }
    QLabel* FXLab(int i) const;
    QCheckBox* Check4() const { return check4_; }
    Panel3D* SSCommand1() const { return ssCommand1_; }
    Panel3D* DestinationButton() const { return mnpFile(2); }
    QMenu* mnuDest() const { return mnuDest_; }
    // What a drag of the Multi Effects grid (false) or of its caption (true) carries.
    QMimeData* SourceDragData(bool all) const;

  protected:
    void SendEntry(const Bytes& entry) override;
    void ThirdButton() override;
    void EntryClicked(int row) override;
    FlatLibraryEditMenuState EditMenuState() const override;
    bool CommandAllowed(LibraryCommand command) const override;
    void Copy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildSourceSide();
    void BuildDestinationMenu();
    void SourceListed();
    void SourceCellClicked(int row, int column);
    void StartDrag(bool all);
    void DropOnLibrary(const QString& mimeType);
    void SetSourceGridActive(bool source);

    EffectSourceList& source_;
    EffectSourceModel* sourceModel_ = nullptr;
    EffectSourceGrid* gridY_ = nullptr;
    QLabel* label_ = nullptr;
    QFrame* bkPanel_ = nullptr;
    std::array<Panel3D*, 5> bnCom_{};
    std::array<Panel3D*, 3> bcCom_{};
    Panel3D* bfCom_ = nullptr;
    std::array<QLabel*, 3> fxLab_{};
    QCheckBox* check4_ = nullptr;
    Panel3D* ssCommand1_ = nullptr;
    QMenu* mnuDest_ = nullptr;
    QPoint labelPressedAt_;
    bool labelPressed_ = false;
};

}  // namespace qorvane
