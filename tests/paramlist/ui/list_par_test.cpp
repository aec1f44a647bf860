// The Parameter List window: what it shows in each mode, what its chooser and its last column
// send, the rebuild after a new effect type, and its opener.
#include "paramlist/ui/list_par.h"

#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "core/model/initial_records.h"
#include "core/model/name_tables.h"
#include "core/ui/window_shell.h"
#include "paramlist/parameter_list_connection.h"
#include "paramlist/timbre_editor_lists.h"
#include "support/combination_edit_rig.h"
#include "support/song_edit_rig.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;
using namespace qorvane::window_tests;

namespace {

// Timbre 3 plays program 5 of bank A; the rest is the initial combination.
Bytes Combination() {
    Bytes record = MakeInitialCombination();
    const int timbre3 = 129 + 2 * 28;
    SetByte(record, timbre3, 5);      // program
    SetByte(record, timbre3 + 1, 0);  // bank
    return record;
}

struct ListRig {
    ListRig() {
        BuildEffectTypeNames(rig.state.names);
        rig.EditCombination(Combination());
        window.Refresh();  // edits made elsewhere show at the next Refresh
        window.show();
    }
    int RowOf(int entry) const {
        for (int row = 0; row < window.PGrid->rowCount(); ++row) {
            const QTableWidgetItem* item = window.PGrid->item(row, ListPar::RowColumn);
            if (item && item->text().toInt() == entry) return row;
        }
        return -1;
    }
    QString Cell(int entry, int column) const {
        const QTableWidgetItem* item = window.PGrid->item(RowOf(entry), column);
        return item ? item->text() : QString();
    }
    std::vector<Bytes> Sent() {
        std::vector<Bytes> sent = rig.transport.Sent();
        rig.transport.ClearSent();
        return sent;
    }
    // Scrolls a row into view and clicks its SETTING cell.
    void ClickSetting(int entry) {
        window.PGrid->scrollToItem(window.PGrid->item(RowOf(entry), ListPar::SettingColumn));
        window.RowClicked(RowOf(entry), ListPar::SettingColumn);
    }
    // Clicks the SETTING cell of a row and chooses a value from the chooser.
    void Choose(int entry, int value) {
        ClickSetting(entry);
        Pick(value);
    }
    // Chooses a value from the open chooser.
    void Pick(int value) {
        const int index = window.ComboX->findText(QString::number(value));
        QVERIFY(window.ComboX->isVisible() && index >= 0);
        window.ComboX->setCurrentIndex(index);
        emit window.ComboX->activated(index);
    }

    CombinationEditRig rig;
    ListPar window{rig.state};
};

}  // namespace

class ListParTest : public QObject {
    Q_OBJECT
  private slots:
    void showsTheCombinationListByGroup() {
        ListRig r;
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Combination Parameter List"));
        QCOMPARE(r.window.MGrid->rowCount(), 12 + 8);
        QCOMPARE(r.window.MGrid->item(0, 0)->text(), QStringLiteral("ARPEGGIO SETTINGS"));
        QCOMPARE(r.window.MGrid->item(19, 0)->text(), QStringLiteral("TRACK 8"));
        QCOMPARE(r.Cell(100, ListPar::NameColumn), QStringLiteral("TEMPO"));
        QCOMPARE(r.Cell(2201, ListPar::ValueColumn), QStringLiteral("5"));
        QVERIFY(r.Cell(2201, ListPar::SettingColumn).startsWith(QStringLiteral("005 ")));
        // A group's title row leads its rows; a click on the group brings it to the top.
        r.window.GroupClicked(19);
        const int top = r.window.PGrid->verticalScrollBar()->value();
        QCOMPARE(r.window.PGrid->item(top, ListPar::TitleColumn)->text(),
                 QStringLiteral("TRACK 8"));
        QCOMPARE(r.RowOf(2700), top + 1);
        r.window.GroupClicked(0);
        QVERIFY(r.Sent().empty());
        SaveShot(&r.window, QStringLiteral("list_par"));
    }

    void aChosenBankGoesOutWithItsProgram() {
        ListRig r;
        r.Choose(2200, 1);
        const std::vector<Bytes> sent = r.Sent();
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0], MakeBytes({0xF0, 0x42, 0x30, 0x63, 0x41, 0x01, 0x00, 0x03, 0x00, 0x00,
                                     0x01, 0x05, 0xF7}));
        // The row shows what the edit buffer now holds.
        QCOMPARE(r.Cell(2200, ListPar::ValueColumn), QStringLiteral("1"));
        QCOMPARE(r.Cell(2200, ListPar::SettingColumn), QStringLiteral("B"));
    }

    void detuneOffersEveryCent() {
        ListRig r;
        r.ClickSetting(2020);
        QCOMPARE(r.window.ComboX->count(), 2401);
        QCOMPARE(r.window.ComboX->itemText(0), QStringLiteral("-1200"));
        QCOMPARE(r.window.ComboX->itemText(2400), QStringLiteral("1200"));
        // The chooser lies over the right end of the SETTING cell.
        const QRect cell = r.window.PGrid->visualItemRect(
            r.window.PGrid->item(r.RowOf(2020), ListPar::SettingColumn));
        QCOMPARE(r.window.ComboX->geometry().right(), cell.right());
        SaveShot(&r.window, QStringLiteral("list_par_chooser"));
        r.window.PGrid->verticalScrollBar()->setValue(3);
        QVERIFY(!r.window.ComboX->isVisible());  // scrolling hides it
    }

    void theLastColumnSendsTheRowAgain() {
        ListRig r;
        r.window.RowClicked(r.RowOf(2003), ListPar::SendColumn);  // timbre 1 "Level"
        const int level = r.Cell(2003, ListPar::ValueColumn).toInt();
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(1, 2, level)});
        // A group's title row sends nothing.
        r.window.RowClicked(r.RowOf(2003) - 4, ListPar::SendColumn);
        QVERIFY(r.Sent().empty());
    }

    void aNewEffectTypeRebuildsTheTableWhereItWas() {
        ListRig r;
        const int rows = r.window.PGrid->rowCount();
        r.ClickSetting(170);
        const int top = r.window.PGrid->verticalScrollBar()->value();
        r.Pick(3);
        QCOMPARE(r.Sent(), std::vector<Bytes>{r.rig.Change(12, 0, 3)});
        QVERIFY(r.window.PGrid->rowCount() > rows);  // the type's effect rows
        QCOMPARE(r.window.PGrid->verticalScrollBar()->value(), top);
        QVERIFY(r.RowOf(1000) > r.RowOf(176));
        SaveShot(&r.window, QStringLiteral("list_par_effect"));
    }

    void degreeUnitsShowTheirMark() {
        ListRig r;
        r.ClickSetting(170);
        r.Pick(10);  // a type with an LFO phase in degrees
        QStringList degrees;
        for (int row = 0; row < r.window.PGrid->rowCount(); ++row)
            if (const QTableWidgetItem* item = r.window.PGrid->item(row, ListPar::SettingColumn);
                item && item->text().contains(QChar(0xBA)))
                degrees << item->text();
        QVERIFY(!degrees.isEmpty());
        for (const QString& text : degrees) QVERIFY2(!text.contains(QChar(0xC2)), qPrintable(text));
    }

    void aPlayModeShowsNoList() {
        ListRig r;
        r.rig.state.CurrentMode = ModeCombinationPlay;
        r.window.Activate();
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Parameter List"));
        r.window.Refresh();
        QCOMPARE(r.window.MGrid->rowCount(), 0);
        QCOMPARE(r.window.PGrid->rowCount(), 0);
    }

    void leftOpenIntoProgramEditItShowsTheProgramList() {
        ListRig r;
        const int pan = r.RowOf(173);  // "PAN" of the combination; "CHAIN" of a program
        r.rig.state.CurrentMode = ModeProgramEdit;
        // Until the window has seen the new mode, its old rows send nothing.
        r.window.RowClicked(pan, ListPar::SendColumn);
        QVERIFY(r.Sent().empty());
        r.window.Activate();
        QCOMPARE(r.window.windowTitle(), QStringLiteral("Program Parameter List"));
        QCOMPARE(r.window.MGrid->rowCount(), 20);
        QCOMPARE(r.window.MGrid->item(1, 0)->text(), QStringLiteral("ARPEGGIO"));
        QCOMPARE(r.Cell(173, ListPar::NameColumn), QStringLiteral("CHAIN"));
    }

    // The opener the Sequencer window calls: the song's list with its sixteen tracks.
    void theOpenerShowsTheSongsList() {
        SongEditRig rig;
        ConnectParameterLists(rig.state);
        BuildSequencerParameterList(rig.state);
        WindowShell shell(rig.state);
        InstallParameterListWindow(rig.state, shell);
        rig.state.hooks.ShowParameterListWindow(rig.state);
        ListPar* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<ListPar*>(w); list && list->isVisible()) window = list;
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sequence Parameter List"));
        QCOMPARE(window->MGrid->rowCount(), 12 + 16);
        QCOMPARE(window->MGrid->item(27, 0)->text(), QStringLiteral("TRACK 16"));
        QVERIFY(rig.state.paramLists.window.Shown);
        window->close();  // unloads it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rig.state.paramLists.window.Shown);
    }
};

QTEST_MAIN(ListParTest)
#include "list_par_test.moc"
