#pragma once
// The look the library windows share: a dark-blue command strip (#SSPan) with its ticks and
// buttons. Each window puts its own background and parts after it.

namespace qorvane {

inline constexpr const char* LibraryCommandStripStyle = R"(
#SSPan { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #22345f, stop:1 #17264a);
         border-bottom: 1px solid #34508f; }
#SSPan QCheckBox { color: #e8edff; spacing: 6px; }
#SSPan QCheckBox:disabled { color: #7d8bb5; }
#SSPan qorvane--Panel3D { background: #2b4384; color: #f2f5ff; border: 1px solid #4763b3;
                          border-radius: 4px; padding: 2px 10px; }
#SSPan qorvane--Panel3D:hover { background: #35519c; }
#SSPan qorvane--Panel3D:disabled { background: #24355f; color: #7d8bb5; }
)";

}  // namespace qorvane
