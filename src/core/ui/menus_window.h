#pragma once
// `MENUS`: the hidden window that holds the popup menus the editors share. A window that pops one
// sets its context first (`Context()`), then calls `Popup`; choosing an entry sends at once.
#include <QWidget>
#include <array>
#include <memory>

#include "core/shell/popup_menus.h"

class QMenu;

namespace qorvane {

struct CoreState;
class KeyboardPlayer;

class MENUS : public QWidget {
    Q_OBJECT
  public:
    MENUS(CoreState& state, KeyboardPlayer& player, QWidget* parent = nullptr);
    ~MENUS() override;

    QMenu* Menu(PopupMenuKind kind) const { return menus_[static_cast<size_t>(kind)]; }
    PopupMenuContext& Context() { return context_; }
    // Pops the menu at a point of the screen.
    void Popup(PopupMenuKind kind, QPoint globalPos);
    // What choosing entry k of the menu does (also the menu's own click).
    void Choose(PopupMenuKind kind, int k);

  private:
    class Senders;

    CoreState& state_;
    std::unique_ptr<Senders> senders_;
    PopupMenuContext context_;
    std::array<QMenu*, PopupMenuCount> menus_{};
};

}  // namespace qorvane
