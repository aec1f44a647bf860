/*
 * Works the drum map editor window with mouse, keys and menu entries over a fixture kit. Each test
 * makes an EditorRig and chooses a kind of map, which fills the grid; clicks on cells need those
 * rows, so that choice comes first. An edit is then checked in the cell text and in the bytes of
 * the record behind the row. Auditions are checked in the messages that reach the simulated
 * instrument, and saving in the file written to a temporary folder.
 */
#include "tools/ui/cub_drm_map.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include "support/file_dialog_answers.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "tools/drum_map_editor.h"
#include "tools/drum_map_fixture.h"

using namespace qorvane;

namespace {

// The drum map editor over the fixture kit, joined to the simulated instrument.
struct EditorRig : LinkRig {
    // The message recorder and the kit are in place before the window is made, so messages from
    // its start are caught and maps can be built from the kit.
    EditorRig() {
        messages.Install(state);
        FillDrumMapKit(state);
        window = new CubDrmMap(state);
        window->show();
    }
    // The window works on the state in the LinkRig base, so it is deleted here, before the members
    // and the base are destroyed.
    ~EditorRig() { delete window; }

    // The caption is added to the menu's own title, ampersand included. A failed QVERIFY2 returns
    // from this helper only, which keeps a null action from being triggered while the test itself
    // goes on.
    void Choose(const QString& caption) {
        QAction* action = window->MenuEntry("&Create Cubase Drum Map/" + caption);
        QVERIFY2(action, qPrintable(caption));
        action->trigger();
    }
    void Trigger(const QString& path) {
        QAction* action = window->MenuEntry(path);
        QVERIFY2(action, qPrintable(path));
        action->trigger();
    }
    QString Cell(int row, int column) const { return window->Grid()->item(row, column)->text(); }
    // The rectangle is in viewport coordinates, so mouse events at this point must go to
    // Viewport() and not to the grid. The row has to be scrolled into view for the point to hit
    // it.
    QPoint CellCentre(int row, int column) const {
        return window->Grid()->visualItemRect(window->Grid()->item(row, column)).center();
    }
    QWidget* Viewport() const { return window->Grid()->viewport(); }
    // A row's position in the grid is not its record number: rows holds the record index for each
    // row shown. The row must exist, as neither lookup is checked.
    const Bytes& RecordOfRow(int row) const {
        const DrumMapEditorState& e = state.tools.drumMap;
        return e.tables.records[static_cast<size_t>(e.rows[static_cast<size_t>(row)])];
    }

    MessageRecorder messages;
    CubDrmMap* window = nullptr;
};

}  // namespace

class CubDrmMapTest : public QObject {
    Q_OBJECT
  private slots:
    void theGm88MapShowsEightyEightNotesAndSavesAllRecords() {
        TempFolder folder;
        EditorRig t;
        QVERIFY(!t.window->Grid()->isVisible());
        // No map yet: the window says how to make one, under the column heads at its top.
        QVERIFY(t.window->Empty()->isVisible());
        QVERIFY(t.window->Empty()->text().contains(QStringLiteral("\"Create Cubase Drum Map\"")));
        QVERIFY(t.window->GL()->geometry().bottom() < t.window->Empty()->geometry().top());
        QVERIFY(t.window->GL()->y() < t.window->height() / 8);
        t.window->MENUSHORT('S');  // no map yet: no dialog, nothing written
        t.Choose(QStringLiteral("Drum Map GM 88 Note"));
        QVERIFY(!t.window->Empty()->isVisible());
        // The check mark follows the kind of map chosen, so the 64 note entry must stay unchecked.
        QVERIFY(t.window->MenuEntry("&Create Cubase Drum Map/Drum Map GM 88 Note")->isChecked());
        QVERIFY(!t.window->MenuEntry("&Create Cubase Drum Map/Drum Map GM 64 Note")->isChecked());
        QVERIFY(t.window->Grid()->isVisible());
        QCOMPARE(t.window->Grid()->rowCount(), 88);
        QCOMPARE(t.Cell(0, DrumMapColumn::Row), QStringLiteral("1"));
        // The 88 rows run from note 21, A-1, to note 108, C7, as on a piano. Row 39 is therefore
        // note 21 + 39 = 60, which is the sample name compared below.
        QCOMPARE(t.Cell(0, DrumMapColumn::InputNote), QStringLiteral("A-1"));
        QCOMPARE(t.Cell(87, DrumMapColumn::InputNote), QStringLiteral("C7"));
        QCOMPARE(t.Cell(39, DrumMapColumn::Sound),
                 QString::fromStdString(PadName(DrumSampleName(t.state, 60), 11)));
        QCOMPARE(t.Cell(0, DrumMapColumn::Quantize), QStringLiteral("32"));
        QCOMPARE(t.Cell(0, DrumMapColumn::Length), QStringLiteral("64"));
        QCOMPARE(t.Cell(0, DrumMapColumn::Level4), QStringLiteral("120"));
        // The record column is part of the grid but is kept out of the user's sight.
        QVERIFY(t.window->Grid()->isColumnHidden(DrumMapColumn::Record));
        QCOMPARE(t.window->GL()->item(0, DrumMapColumn::Sound)->text(), QStringLiteral("Sound"));

        QStringList titles;
        // The answer has to be ready before the save command, which opens the dialog and waits for
        // it.
        AnswerFileDialogs({QString::fromStdString(folder.File("rock.drm"))}, &titles);
        t.window->MENUSHORT('s');
        QCOMPARE(titles, QStringList{QStringLiteral("Create Cubase Drum Map File")});
        const Bytes saved = folder.Get("rock.drm");
        // The size does not depend on the 88 rows shown: 128 records of 24 bytes take 3072 of the
        // 3230 bytes.
        QCOMPARE(saved.size(), size_t{3230});
        QCOMPARE(QString::fromStdString(DrumMapLayoutFault(saved)), QString());
        // The position passes 11 bytes and the 128 records, 3083 in all, and then 10 more in the
        // part that follows the records.
        QCOMPARE(GetSpan(saved, 11 + 24 * 128 + 10, 3), MakeBytes({42, 41, 40}));
        QVERIFY(t.messages.messages.empty());

        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) t.window->grab().save(dir + "/cub_drm_map.png");
    }

    void levelsAndNamesAreKeptInRangeAndWidth() {
        EditorRig t;
        t.Choose(QStringLiteral("Drum Map GM 64 Note"));
        QLineEdit* box = t.window->ReText();
        // A level cell opens the text box on a double click, whereas a sound name opens it on a
        // single one.
        QTest::mouseDClick(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(2, DrumMapColumn::Level1));
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("70"));
        struct Case {
            const char* typed;
            const char* boxAfter;
            int stored;
        };
        // Numbers outside 0 to 127 are limited, and the box is rewritten to match. Text that is no
        // number stays in the box while 0 is stored. The last case does not fit in 32 bits and
        // must still end at 127, not wrap round or count as no number.
        for (const Case& c : {Case{"200", "127", 127}, Case{"-5", "0", 0}, Case{"64", "64", 64},
                              Case{"abc", "abc", 0}, Case{"99999999999", "127", 127}}) {
            // Changing the text is enough to store the value. Return, pressed after the loop, only
            // closes the box.
            box->setText(QString::fromLatin1(c.typed));
            QCOMPARE(box->text(), QString::fromLatin1(c.boxAfter));
            QCOMPARE(GetByte(t.RecordOfRow(2), DrumMapField::Level1), c.stored);
            QCOMPARE(t.Cell(2, DrumMapColumn::Level1), QString::number(c.stored));
        }
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());

        QTest::mouseClick(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(5, DrumMapColumn::Sound));
        QVERIFY(box->isVisible());
        // The whole name is selected, so that typing replaces it.
        QCOMPARE(box->selectedText(), t.Cell(5, DrumMapColumn::Sound).trimmed());
        // The name field is 11 characters wide, and the cut falls just after "Snare with ", so the
        // last character kept is a blank.
        box->setText(QStringLiteral("Snare with a long tail"));
        QCOMPARE(GetSpan(t.RecordOfRow(5), DrumMapField::Name, 11), Bytes("Snare with "));
        box->setText(QStringLiteral("Tom"));
        // The shorter name is padded with eight blanks, so nothing of the longer one is left in
        // the record.
        QCOMPARE(t.Cell(5, DrumMapColumn::Sound), QStringLiteral("Tom        "));
        QCOMPARE(GetSpan(t.RecordOfRow(5), DrumMapField::Name, 11), Bytes("Tom        "));
        QTest::keyClick(box, Qt::Key_Return);

        // Opened again, the box shows the name without the blanks that pad it; a second click
        // in the box, past the name, puts the caret after the name, where what is typed is kept.
        QTest::mouseClick(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(5, DrumMapColumn::Sound));
        QCOMPARE(box->text(), QStringLiteral("Tom"));
        QCOMPARE(box->selectedText(), QStringLiteral("Tom"));
        // The click also drops the selection, so the next keys add to the name. With padding in
        // the box the caret could land after the eleventh character, where typed text would be cut
        // off.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QCOMPARE(box->cursorPosition(), 3);
        QTest::keyClicks(box, QStringLiteral("s 2"));
        QCOMPARE(t.Cell(5, DrumMapColumn::Sound), QStringLiteral("Toms 2     "));
        QCOMPARE(GetSpan(t.RecordOfRow(5), DrumMapField::Name, 11), Bytes("Toms 2     "));
    }

    void channelsAndPortsForOneRowOrToTheLast() {
        EditorRig t;
        t.Choose(QStringLiteral("Drum Map GM 64 Note"));
        QTest::mouseClick(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(4, DrumMapColumn::Channel));
        QVERIFY(t.window->ChannelMenu()->isVisible());
        const QList<QAction*> items = t.window->ChannelMenu()->actions();
        // The entry counts rows from 1, so the click on row index 4 reads as 5, and 64 is the last
        // row.
        QCOMPARE(items.last()->text(), QStringLiteral("Apply to All from 5 to 64"));
        const QString dir = qEnvironmentVariable("QORVANE_SCREENSHOTS");
        if (!dir.isEmpty()) t.window->ChannelMenu()->grab().save(dir + "/cub_drm_map_channels.png");
        t.window->ChannelMenu()->hide();
        // The row clicked before stays the target although the popup was hidden. Rows 0 to 3 lie
        // above it and keep channel 1.
        t.Trigger(QStringLiteral("Channel/Apply to All/Chn 10"));
        for (int r = 0; r < 64; ++r) {
            QCOMPARE(t.Cell(r, DrumMapColumn::Channel), r < 4 ? QStringLiteral("1") : QStringLiteral("10"));
            // The record stores the channel counted from 0: channel 10 is 9 and channel 1 is 0.
            QCOMPARE(GetByte(t.RecordOfRow(r), DrumMapField::Channel), r < 4 ? 0 : 9);
        }

        QTest::mouseClick(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(0, DrumMapColumn::Output));
        QVERIFY(t.window->OutputMenu()->isVisible());
        t.window->OutputMenu()->hide();
        // Unlike the channel, the port is shown as it is stored, counted from 0, so "Midi Port 3"
        // appears as 2.
        t.Trigger(QStringLiteral("Output/Midi Port 3"));
        QCOMPARE(t.Cell(0, DrumMapColumn::Output), QStringLiteral("2"));
        t.Trigger(QStringLiteral("Output/Midi Port 1"));
        QCOMPARE(t.Cell(0, DrumMapColumn::Output), QStringLiteral("0"));
        QCOMPARE(GetByte(t.RecordOfRow(0), DrumMapField::Port), 0);
        QCOMPARE(t.Cell(1, DrumMapColumn::Output), QStringLiteral("0"));
    }

    void aPressAuditionsTheRowsNoteAndTheReleaseEndsIt() {
        EditorRig t;
        t.Choose(QStringLiteral("Drum Map GM 64 Note"));
        SetDrumMapChannel(t.state, 3, 3, false);  // row 4 plays on channel 3
        t.instrument.shortMessages.clear();
        // The sound column is for editing names, so a click there must open the box and play
        // nothing.
        QTest::mousePress(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(3, DrumMapColumn::Sound));
        QTest::mouseRelease(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(3, DrumMapColumn::Sound));
        // The box opened by that click is put away before the next cells are pressed.
        t.window->ReText()->hide();
        QVERIFY(t.instrument.shortMessages.empty());

        // Row 4 shows note 38 (the map runs up from note 35).
        QTest::mousePress(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(3, DrumMapColumn::Level2));
        QTest::mouseRelease(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(3, DrumMapColumn::Level2));
        QTest::mousePress(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(0, DrumMapColumn::Row));
        QTest::mouseRelease(t.Viewport(), Qt::LeftButton, {}, t.CellCentre(0, DrumMapColumn::Row));
        // A press on a level cell plays at that level, here 90, and a press on the row number
        // plays at 127. Row index 3 gives note 35 + 3 = 38, and channel 3 makes the status 0x92.
        // Each release sends the matching note-off with velocity 0.
        const std::vector<Bytes> expected = {MakeBytes({0x92, 38, 90}), MakeBytes({0x82, 38, 0}),
                                             MakeBytes({0x90, 35, 127}), MakeBytes({0x80, 35, 0})};
        QCOMPARE(t.instrument.shortMessages, expected);
    }
};

QTEST_MAIN(CubDrmMapTest)
#include "cub_drm_map_test.moc"
