#pragma once
// `SketchCnt`: the small picture of the program library window, shaped by its picture: the
// model's logo on this model, the DU variant's when the system presents itself as the DU. With
// any other model code it keeps the picture it was given. No events, no operations.
#include <QLabel>

namespace qorvane {

struct AppState;

class SketchCnt : public QLabel {
    Q_OBJECT
  public:
    explicit SketchCnt(const AppState& state, QWidget* parent = nullptr);
};

}  // namespace qorvane
