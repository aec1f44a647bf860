/*
 * Picks a logo once, while the control is built, and takes its pixmap, fixed size and mask from
 * it.
 */
#include "program/ui/sketch_cnt.h"

#include <QBitmap>

#include "app/app_state.h"
#include "core/ui/pictures.h"

namespace qorvane {

SketchCnt::SketchCnt(const AppState& state, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("SketchCnt1"));
    QString resource;
    if (state.model.ModelCode == 99) resource = QStringLiteral(":/pictures/logo_zodovo_vu.svg");
    if (state.DuBuildFlag) resource = QStringLiteral(":/pictures/logo_du.svg");
    if (resource.isEmpty()) return;
    const QPixmap picture = Pictures::Render(resource);
    setPixmap(picture);
    // Uses the logical size, with the pixel ratio divided out: 200 pixels at ratio 2 make 100
    // wide.
    setFixedSize(picture.deviceIndependentSize().toSize());
    // The picture's own outline is the control's shape.
    setMask(QBitmap::fromPixmap(picture.mask().scaled(size())));
}

}  // namespace qorvane
