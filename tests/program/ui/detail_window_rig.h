#pragma once
// What the tests of the Program editor's detail windows share: the editor joined to the
// simulated instrument with a program received, the switch pictures, the shared popup menus,
// and a way to save a window's picture for checking by eye (set QORVANE_SHOTS to a folder).
#include "support/quiet_keyboard_host.h"
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QtTest>
#include <memory>

#include "core/shell/keyboard_player.h"
#include "core/ui/widgets/click_label.h"
#include "core/ui/menus_window.h"
#include "core/ui/pictures.h"
#include "core/ui/widgets/slider.h"
#include "program/ui/program_detail_window.h"
#include "support/program_edit_rig.h"

namespace qorvane::testing {

using QuietHost = QuietKeyboardHost;

struct DetailWindowRig {
    DetailWindowRig() {
        pictures.LoadSwitchPictures();
        for (int c = 0; c < 16; ++c)
            rig.state.ProgramCategoryNames[static_cast<size_t>(c)] =
                "Category " + std::to_string(c);
        rig.ReceiveCurrentProgram();
    }
    DetailWindowServices Services() {
        DetailWindowServices s;
        s.menus = [this] { return &menus; };
        s.popupSectionEditMenu = [this](QPoint pos) {
            ++sectionMenuPopups;
            if (sectionMenu) sectionMenu(pos);
        };
        return s;
    }
    // The sends since the last call, and nothing kept for the next.
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }

    ProgramEditRig rig;
    Pictures pictures;
    QuietHost host;
    KeyboardPlayer player{host};
    MENUS menus{rig.state, player};
    int sectionMenuPopups = 0;
    std::function<void(QPoint)> sectionMenu;
};

inline QString TextOf(QWidget* w) {
    auto* label = qobject_cast<QLabel*>(w);
    return label ? label->text() : QStringLiteral("<none>");
}

inline void Click(QWidget* w) {
    QVERIFY(w != nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
}

// The entry of a shared popup menu, chosen as the user would.
inline void Choose(MENUS& menus, PopupMenuKind kind, int entry) {
    QMenu* menu = menus.Menu(kind);
    menu->actions().at(entry)->trigger();
    menu->hide();
}

inline void SaveShot(QWidget* window, const QString& name) {
    const QByteArray folder = qgetenv("QORVANE_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + ".png");
}

}  // namespace qorvane::testing
