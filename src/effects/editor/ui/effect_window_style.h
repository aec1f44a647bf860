#pragma once
// The look the effect editor's windows share (the effects windows and the Master EQ): a deep
// blue ground, dark value boxes with light text, bright type and menu captions.
#include <QString>

namespace qorvane {

// A fixed tool window with a title and a close button only: without the customize hint a window
// manager offers every function, minimise and maximise included.
inline constexpr Qt::WindowFlags EffectWindowFlags = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint |
                                                     Qt::CustomizeWindowHint |
                                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

inline QString EffectWindowStyleSheet() {
    return QStringLiteral(R"(
qorvane--TRI_MFX, qorvane--A_Cnt_EQ {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a4679, stop:1 #233c69); }
QLabel { color: #e4ecf7; background: transparent; }
QFrame#SSPan { background: #1b2f54; border-bottom: 1px solid #4d6ea6; }
QFrame#InsPanel, QFrame#MxChP, QFrame#qSd0, QFrame#qSd44, QFrame#qSdc {
    background: #2d4a7e; border: 1px solid #5b7db5; border-radius: 4px; }
qorvane--Panel3D { background: #c9d3e0; color: #132238; border: 1px solid #8ea3c0;
                   border-radius: 2px; }
qorvane--Panel3D:disabled { background: #5a6c88; color: #9aa8bd; border-color: #6d809c; }
qorvane--Panel3D#MFXType { background: #06101d; color: #7fe3ff; border: 1px solid #4d6ea6;
                           font-weight: bold; }
qorvane--Panel3D#WFXL, qorvane--Panel3D#ChainDir, qorvane--Panel3D#InsBusV,
qorvane--Panel3D#PMv0, qorvane--Panel3D#PMv1, qorvane--Panel3D#PMv2 {
    background: #06101d; color: #b8f0c0; border: 1px solid #4d6ea6; }
QListWidget#FXList { background: #06101d; color: #7fe3ff; border: 1px solid #4d6ea6; }
QListWidget#FXList::item:selected { background: #2f6fb3; color: #ffffff; }
qorvane--ClickLabel[role="value"] { background: #06101d; color: #b8f0c0; border: 1px solid #4d6ea6;
                                    padding: 0px 3px; }
qorvane--ClickLabel[role="menu"] { color: #ffe9a8; text-decoration: underline; }
QLabel[role="title"] { color: #a9c4ea; font-weight: bold; }
QFrame#Shape1 { background: #5b7db5; }
)");
}

}  // namespace qorvane
