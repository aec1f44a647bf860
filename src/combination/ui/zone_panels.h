#pragma once
// The key-zone and velocity-zone panels of the zone editors, one family over any number of
// parts: the combination control lays both under its timbre grid (eight timbres), the song's
// windows `SeqKZ` and `SeqVL` each show one of them for sixteen tracks. A panel shows the zones
// of its `ZoneEditor`, turns drags into the editor's sends and redraws when the appliers' zone
// Calls come back on its view ("LimL" / "LimU" for keys, "VimB" / "VimT" for velocities).
#include <QWidget>
#include <vector>

#include "combination/zone_editor.h"
#include "core/editor_events.h"

class QFrame;
class QLabel;

namespace qorvane {

struct AppState;
class ClickLabel;
class KeyZoneStrip;
class PianoKeyboard;
class VelocityScale;

// The piano `PianoG` with one strip `PianoScale`(p) a part under it, the bottom and top keys
// `TKLv`(p) and `TKUv`(p) as note names left and right of the strip, and the guide line
// `PGLine` while a handle is dragged. With `numbered`, a label `LabNo`(p) names each row.
class KeyZonePanel : public QWidget, public EditorObserver {
    Q_OBJECT
  public:
    KeyZonePanel(AppState& state, ZoneEditor& zones, EditorView view, bool numbered,
                 QWidget* parent = nullptr);
    ~KeyZonePanel() override;

    // Stores one end of a part's key zone and redraws the part.
    void SetZoneLines(int which, int part, int key);

    PianoKeyboard* Piano() const { return piano_; }
    KeyZoneStrip* Strip(int part) const;
    QLabel* KeyLabel(int which, int part) const;  // TKLv (0) or TKUv (1)
    QFrame* GuideLine() const { return pgLine_; }

    void ControlChanged(const ControlChange& change) override;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Pressed(int part, QPoint position);
    void Moved(int part, QPoint position, Qt::MouseButtons buttons);
    void Released();
    void ShowZone(int part);
    void SpreadKeyEdges();

    AppState& state_;
    ZoneEditor& zones_;
    EditorView view_;
    PianoKeyboard* piano_ = nullptr;
    std::vector<KeyZoneStrip*> strips_;
    std::vector<QLabel*> low_, high_;
    QFrame* pgLine_ = nullptr;
};

// One vertical strip `VeloScale`(p) a part, its top velocity `TVUv`(p) above and its bottom
// `TVLv`(p) below; a click on either asks the host to open the value list (ValueListRequested),
// since the combination control shares its chooser with the timbre grid. With `numbered`, a
// label `LabNo`(p) names each column.
class VelocityZonePanel : public QWidget, public EditorObserver {
    Q_OBJECT
  public:
    VelocityZonePanel(AppState& state, ZoneEditor& zones, EditorView view, bool numbered,
                      QWidget* parent = nullptr);
    ~VelocityZonePanel() override;

    // Stores one end of a part's velocity zone, shows the velocity given and moves the handles
    // to the zone as stored.
    void SetVelLines(int which, int part, int velocity);

    VelocityScale* Scale(int part) const;
    ClickLabel* VelocityLabel(int which, int part) const;  // TVLv (0) or TVUv (1)

    void ControlChanged(const ControlChange& change) override;

  signals:
    // The list of a part's bottom ("vb") or top ("vt") velocity, to be laid over `label`.
    void ValueListRequested(const ValueChoice& choice, const QString& tag, QWidget* label);

  private:
    void Pressed(int part, QPoint position);
    void Moved(int part, QPoint position, Qt::MouseButtons buttons);
    void Released(int part);

    AppState& state_;
    ZoneEditor& zones_;
    EditorView view_;
    std::vector<VelocityScale*> scales_;
    std::vector<ClickLabel*> low_, high_;
};

}  // namespace qorvane
