#pragma once
// The song's zone windows: `SeqKZ`, "Sequencer Keyboard Zones" (a piano with one key-zone strip
// a track), and `SeqVL`, "Sequencer Velocity Zones" (one velocity strip a track), for sixteen
// tracks. They are the combination control's zone panels over the song's tracks and send in
// Sequencer mode on page track + 1; the song editor feeds them through the zone Calls on their
// views and opens them. The zones live in the state (`SongZones`), so a window shows what was
// last set also when it is made, or made again after Esc closed it.
#include <QWidget>

#include "core/ui/key_router.h"

namespace qorvane {

struct AppState;
class KeyZonePanel;
class ValueScroller;
class VelocityZonePanel;

class SeqKZ : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit SeqKZ(AppState& state, QWidget* parent = nullptr);

    void SetZoneLines(int which, int track, int key);
    void PartSet(int track, int parameter, int value) { (void)track, (void)parameter, (void)value; }
    KeyZonePanel* Panel() const { return panel_; }

    int RouterId() const override { return 0; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    AppState& state_;
    KeyZonePanel* panel_ = nullptr;
};

class SeqVL : public QWidget, public ShortcutWindow {
    Q_OBJECT
  public:
    explicit SeqVL(AppState& state, QWidget* parent = nullptr);

    void SetVelLines(int which, int track, int velocity);
    VelocityZonePanel* Panel() const { return panel_; }
    ValueScroller* Scroller() const { return scroller_; }

    int RouterId() const override { return 0; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    AppState& state_;
    VelocityZonePanel* panel_ = nullptr;
    ValueScroller* scroller_ = nullptr;
};

}  // namespace qorvane
