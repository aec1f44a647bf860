/*
 * Renders the SVG pictures of the resources into pixmaps for the display's pixel ratio.
 * LoadSwitchPictures fills the stored sets and has to run before TwoState and ThreeState, which
 * only pick from them.
 */
#include "core/ui/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include "core/ui/resources_init.h"

namespace qorvane {

namespace {

// The first picture's number is the key for TwoState: 115 finds the LED pair, 116 finds nothing.
struct TwoStateSet {
    int firstPicture;
    const char* off;
    const char* on;
};

// LED, lit button, effect power switch, rocker, slide switch.
constexpr std::array<TwoStateSet, 5> kTwoStateSets = {{
    {115, "led_off", "led_on"},
    {117, "button_off", "button_on"},
    {119, "effect_off", "effect_on"},
    {121, "rocker_off", "rocker_on"},
    {123, "slide_off", "slide_on"},
}};

QString PictureResource(const char* name) {
    return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name));
}

}  // namespace

// An unreadable picture gives a null pixmap, an invalid size the picture's own. At ratio 2, a size
// of 20 by 20 makes 40 by 40 device pixels, while painting stays in logical units.
QPixmap Pictures::Render(const QString& resource, QSize size) {
    InitResources();
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    if (!size.isValid()) size = renderer.defaultSize();
    qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

void Pictures::LoadSwitchPictures() {
    for (const TwoStateSet& set : kTwoStateSets)
        twoState_[set.firstPicture] = {Render(PictureResource(set.off)),
                                       Render(PictureResource(set.on))};
    threeState_ = {Render(PictureResource("three_minus")), Render(PictureResource("three_zero")),
                   Render(PictureResource("three_plus"))};
    beat_ = Render(PictureResource("beat"));
}

// Any value but 0 counts as on.
QPixmap Pictures::TwoState(int firstPicture, int value) const {
    auto it = twoState_.find(firstPicture);
    if (it == twoState_.end()) return {};
    return it->second[value ? 1 : 0];
}

// The values -1, 0 and 1 become indexes 0, 1 and 2, the order in which the set was stored.
QPixmap Pictures::ThreeState(int value) const {
    if (value < -1 || value > 1) return {};
    return threeState_[static_cast<size_t>(value + 1)];
}

// Adding 12 keeps negative notes in range: -1 gives 11, a white key; 61 gives 1, a black one.
QString Pictures::PianoKeyResource(int note) {
    switch (((note % 12) + 12) % 12) {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return PictureResource("piano_black");
        default:
            return PictureResource("piano_white");
    }
}

}  // namespace qorvane
