/*
 * Puts the zone panels into two top-level windows that work on the same `SongZones` object of the
 * editor state. The drawing operations are handed straight to the panel. The velocity window also
 * owns a value list: the panel asks for it, it opens over the label concerned, and the value
 * chosen goes to `SongZones`.
 */
#include "combination/ui/seq_zones.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "combination/ui/zone_panels.h"
#include "combination/combination_editor_state.h"
#include "app/app_state.h"
#include "core/ui/editor_panel_style.h"
#include "core/ui/widgets/value_scroller.h"

namespace qorvane {

namespace {

// One name serves as object name and as the argument of the panel style, so the two must stay
// equal. A plain QWidget subclass paints its style sheet background only with WA_StyledBackground.
void Frame(QWidget* window, const QString& name, const QString& caption) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setAttribute(Qt::WA_StyledBackground, true);
    window->setStyleSheet(EditorPanelStyle(name) +
                          QStringLiteral("#PGLine { background: #d7263d; }"));
}

// Esc closes; every other key was the note player's or the router's, and typed characters go
// nowhere.
void Escape(QWidget* window, QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) window->close();
    e->accept();
}

}  // namespace

SeqKZ::SeqKZ(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state) {
    Frame(this, QStringLiteral("SeqKZ"), QStringLiteral("Sequencer Keyboard Zones"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    panel_ = new KeyZonePanel(state_, state_.combination.SongZones, EditorView::SequencerKeyZones, true, this);
    v->addWidget(panel_);
    resize(860, 300);
}

void SeqKZ::SetZoneLines(int which, int track, int key) {
    panel_->SetZoneLines(which, track, key);
}

void SeqKZ::keyPressEvent(QKeyEvent* e) {
    Escape(this, e);
}

SeqVL::SeqVL(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state) {
    Frame(this, QStringLiteral("SeqVL"), QStringLiteral("Sequencer Velocity Zones"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    panel_ = new VelocityZonePanel(state_, state_.combination.SongZones, EditorView::SequencerVelocityZones, true, this);
    v->addWidget(panel_);
    scroller_ = new ValueScroller(this);
    scroller_->setObjectName(QStringLiteral("Scroller"));
    connect(panel_, &VelocityZonePanel::ValueListRequested, this,
            [this](const ValueChoice& choice, const QString& tag, QWidget* label) {
                // The label lies inside the panel while the list is a child of the window, so its
                // corner is mapped to window coordinates first.
                scroller_->Open(choice.entries, choice.selected, tag,
                                QRect(label->mapTo(this, QPoint(0, 0)), label->size()));
            });
    connect(scroller_, &ValueScroller::Chosen, this, [this](int value, const QString&) {
        // A choice that arrives while a refresh runs is dropped.
        if (!state_.RefreshInProgress) state_.combination.SongZones.ChooseVelocity(state_, value);
    });
    resize(640, 300);
}

void SeqVL::SetVelLines(int which, int track, int velocity) {
    panel_->SetVelLines(which, track, velocity);
}

void SeqVL::keyPressEvent(QKeyEvent* e) {
    Escape(this, e);
}

}  // namespace qorvane
