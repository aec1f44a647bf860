/*
 * Holds one style sheet shared by the editor panels and fills in the class name of the panel that
 * asks for it. Apart from the panel's own background, the rules pick their widgets by type, object
 * name or "role" property, so one text serves different panels.
 */
#include "core/ui/editor_panel_style.h"

namespace qorvane {

namespace {

// `%1` must stay the only percent sign followed by a digit, since arg() would take another as a
// place marker. Where two rules are equally specific the later one wins, so the focused slider
// handle has to stay below the horizontal one. The handle's -5px margins let it stand out of the
// 4px groove, 4 + 5 + 5 = 14 pixels high. Qt does not restyle a widget when a property such as
// "highlight" changes; it must be polished again.
constexpr const char* Style = R"(
qorvane--%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f2850,
                                                    stop:1 #151c3a); }
#Strip { background: #232e5a; border: 1px solid #3c4d8f; border-radius: 5px; }
#Strip:disabled { background: #1c2447; border-color: #2c3766; }
#PCMBar { background: #10162f; border: 1px solid #2c3766; border-radius: 5px; }
QLabel { color: #c9d3f2; }
QLabel:disabled { color: #5d6894; }
QLabel[role="title"] { color: #ffffff; font-weight: bold; }
QLabel[role="caption"] { color: #9fb0e6; }
QLabel[role="letter"] { color: #ffd479; font-weight: bold; }
QLabel[role="display"] { background: #0a1026; color: #8fe9ff; border: 1px solid #34427a;
                         border-radius: 3px; padding: 1px 5px;
                         font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="display"]:disabled { color: #46527e; background: #121937; }
QLabel[role="mode"] { background: #c9d0d8; color: black; border: 1px solid #7d889a;
                      border-radius: 4px; padding: 2px 10px; font-weight: bold; }
QLabel[role="mode"][highlight="true"] { background: #0a1026; color: cyan;
                                        border-color: #2fd3e6; }
QLabel[role="button"] { background: #2e3b72; color: #e6ecff; border: 1px solid #4a5ca8;
                        border-radius: 4px; padding: 2px 5px; font-weight: bold; }
QLabel[role="button"]:hover { background: #3a4a8c; }
QLabel[role="jump"] { background: #1b2550; color: #b9c6f2; border: 1px solid #34427a;
                      border-radius: 4px; padding: 2px 4px; }
QLabel[role="jump"]:hover { background: #26346c; color: #ffffff; }
qorvane--Panel3D { background: #d9a520; color: #1a1300; font-weight: bold; border-radius: 4px;
                   padding: 2px 10px; }
#FramX, #FramY { border: 2px solid #8fe9ff; border-radius: 4px; background: transparent; }
QSlider::groove:horizontal { height: 4px; background: #3a4676; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #35d0ff; border-radius: 2px; }
QSlider::handle:horizontal { width: 10px; margin: -5px 0; background: #e6ecff;
                             border: 1px solid #0a1026; border-radius: 5px; }
QSlider:focus { background: #2e3b72; border-radius: 3px; }
QSlider::handle:focus { background: #ffd479; border: 2px solid #ffffff; }
QLabel[role="zone"] { color: #8fe9ff; font-family: "DejaVu Sans Mono", monospace; }
QLabel[role="zone"]:hover { color: #ffffff; }
)";

}  // namespace

// The class name is given without its namespace: "EnvelopeGraph" yields the selector
// `qorvane--EnvelopeGraph`, as style sheets write `::` as `--`. The text is read as Latin-1, so
// keep it plain ASCII.
QString EditorPanelStyle(const QString& panelClass) {
    return QString::fromLatin1(Style).arg(panelClass);
}

}  // namespace qorvane
