// The song settings file commands: the dialogs of their kinds ask for the name, the song goes
// out and comes back whole.
#include "sequencer/ui/song_file_commands.h"

#include <QtTest>

#include "app/app_state.h"
#include "core/files/file_reader.h"
#include "sequencer/song_editor.h"
#include "sequencer/song_record.h"
#include "support/file_dialog_answers.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"

using namespace qorvane;

// One round trip through the dialogs: save the default song, overwrite it in memory, load it back
// and compare.
class SongFileCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void aSongSavedUnderItsNameLoadsBack() {
        TempFolder folder;
        AppState state;
        SetUpModel(state, "99");
        SetCurrentSong(state, MakeDefaultSong());
        QStringList titles;
        // Must come before the save, because the modal dialog blocks until the queued timer
        // answers it.
        AnswerFileDialogs({QString::fromStdString(folder.File("new.tqs"))}, &titles);
        QVERIFY(SaveSongFileAs(state, nullptr));
        QVERIFY(titles.value(0).startsWith("Save Sequencer Setup ["));
        QCOMPARE(GetFileLength(folder.File("new.tqs")), 672L);

        // Replaces the song in memory with random bytes, so the last comparison can pass only if
        // loading really restores the file.
        const Bytes other = RandomBytes(576, 4);
        QVERIFY(LoadSongSections(state, other));
        AnswerFileDialogs({QString::fromStdString(folder.File("new.tqs"))}, &titles);
        QVERIFY(OpenSongFile(state, nullptr));
        // The titles list keeps growing, so index 0 is still the save dialog and 1 the load.
        QVERIFY(titles.value(1).startsWith("Load Sequencer Setup ["));
        QVERIFY(BuildSongRecord(state) == GetSpan(MakeDefaultSong(), 1, 576));

        // An empty path rejects the dialog, and a cancelled open must return false.
        AnswerFileDialogs({QString()});
        QVERIFY(!OpenSongFile(state, nullptr));
    }
};

QTEST_MAIN(SongFileCommandsTest)
#include "song_file_commands_test.moc"
