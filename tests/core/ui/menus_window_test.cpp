/*
 * Builds the popup menus without showing their window and works them through their actions, as a
 * click would. The list lengths, the disabled entry and the entry that depends on a tag are
 * checked first, on the name tables alone. The model and an in-memory transport come in only
 * afterwards, for the choices that act on the instrument or the player.
 */
#include "core/ui/menus_window.h"

#include "support/quiet_keyboard_host.h"
#include <QMenu>
#include <QtTest>

#include "app/app_state.h"
#include "core/shell/keyboard_player.h"
#include "core/link/sysex_messages.h"
#include "core/model/model_setup.h"
#include "core/model/name_tables.h"
#include "support/in_memory_transport.h"

using namespace qorvane;

namespace {
struct NoHost : QuietKeyboardHost {
    NoHost() : QuietKeyboardHost(0) {}
};
}  // namespace

class MenusWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void menusCarryTheListsAndSendTheChoice() {
        AppState state;
        BuildProgramNameTables(state.names);
        NoHost host;
        KeyboardPlayer player(host);
        MENUS menus(state, player);
        QVERIFY(!menus.isVisible());
        QCOMPARE(menus.Menu(PopupMenuKind::KNAssign)->actions().size(), 125);
        QCOMPARE(menus.Menu(PopupMenuKind::Tempo)->actions().at(31)->text(),
                 QStringLiteral("Tempo"));
        QVERIFY(!menus.Menu(PopupMenuKind::MixOut)->actions().at(4)->isEnabled());

        // "All Routed" only for the first insert effect.
        QMenu* channels = menus.Menu(PopupMenuKind::MidiCnt);
        // The tag is text and is set before Popup, which settles the entry's visibility at each
        // opening: the same action 17 is hidden for "5" and back again for "0".
        menus.Context().Tag(PopupMenuKind::MidiCnt) = "5";
        menus.Popup(PopupMenuKind::MidiCnt, {10, 10});
        QVERIFY(!channels->actions().at(17)->isVisible());
        channels->hide();
        menus.Context().Tag(PopupMenuKind::MidiCnt) = "0";
        menus.Popup(PopupMenuKind::MidiCnt, {10, 10});
        QVERIFY(channels->actions().at(17)->isVisible());
        channels->hide();

        SetUpModel(state, "99");
        InMemoryTransport transport;
        std::string error;
        transport.OpenOutput(0, error);
        state.link.Transport = &transport;
        state.CurrentMode = ModeProgramEdit;
        state.link.ModeTold = ModeProgramEdit;
        menus.Menu(PopupMenuKind::Scales)->actions().at(4)->trigger();
        menus.Menu(PopupMenuKind::ShowPiano)->actions().at(2)->trigger();
        const Bytes scale =
            BuildParameterChange(state.model.SysExHeader, ModeProgramEdit, 0, 9, {0, 4});
        // Exactly one message is expected: entry 4 of Scales went out as the value {0, 4}, while
        // entry 2 of ShowPiano sent nothing and shows only in the player's mode.
        QCOMPARE(transport.Sent(), std::vector<Bytes>{scale});
        QCOMPARE(player.PianoPlayMode, 2);
    }
};

QTEST_MAIN(MenusWindowTest)
#include "menus_window_test.moc"
