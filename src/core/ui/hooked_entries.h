#pragma once
// Menu entries and buttons that open a window of another subsystem: each is enabled exactly while
// the hook that opens its window is filled, so that an entry never offers a window that is not
// built. The windows that own such entries call `Update` when a menu opens and when they are
// shown; a subsystem that fills its hook at start-up enables its entries everywhere.
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QObject;
class QWidget;

namespace qorvane {

class HookedEntries {
  public:
    // `entry` is enabled while `available` answers true.
    void Needs(QAction* entry, std::function<bool()> available);
    void Needs(QWidget* entry, std::function<bool()> available);
    // `entry` is enabled while `hook` is filled; the hook must outlive this object.
    template <typename Entry, typename Hook>
    void NeedsHook(Entry* entry, const Hook& hook) {
        Needs(entry, [&hook] { return static_cast<bool>(hook); });
    }
    void Update() const;

  private:
    void Add(QObject* entry, std::function<bool()> available);

    std::vector<std::pair<QPointer<QObject>, std::function<bool()>>> entries_;
};

}  // namespace qorvane
