// One running copy per program folder: a copy started on a folder that a running copy holds is
// refused in one box and writes nothing; a lock left by a copy that ended without its exit is
// taken over without a word; where no lock can be written the copy runs as it did without one.
#include "core/ui/program_folder_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <QtTest>
#include <memory>

#include "app/app_state.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/unwritable_folder.h"

using namespace qorvane;

namespace {

// A copy of the program on the folder, as far as its start goes.
struct Copy {
    explicit Copy(const TempFolder& folder) {
        state.ProgramFolder = folder.path();
        messages.Install(state);
    }
    AppState state;
    MessageRecorder messages;
    ProgramFolderLock lock;
};

// Every file of the folder with its bytes.
std::vector<std::pair<std::string, Bytes>> Contents(const TempFolder& folder) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const std::string& name : folder.Entries()) files.emplace_back(name, folder.Get(name));
    return files;
}

// A lock that names a process that has ended, as after a crash, a kill or a power cut.
void PutLockOfAnEndedCopy(TempFolder& folder) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    QVERIFY(ended > 0);
    waitpid(ended, nullptr, 0);
    Bytes lockText;
    {
        QLockFile lock(QString::fromStdString(folder.File("qorvane.lock")));
        QVERIFY(lock.tryLock(0));
        lockText = folder.Get("qorvane.lock");
    }
    folder.Put("qorvane.lock", std::to_string(ended) + lockText.substr(lockText.find('\n')));
}

std::string FirstLine(const Bytes& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

class ProgramFolderLockTest : public QObject {
    Q_OBJECT
  private slots:
    void aSecondCopyIsRefusedAndChangesNoFile() {
        TempFolder folder;
        folder.Put("qorvane.ini", "settings of the first copy\r\n");
        folder.Put("tleprg0.dat", Bytes(56832, 'p'));
        auto first = std::make_unique<Copy>(folder);
        QVERIFY(first->lock.Claim(first->state));
        const auto held = Contents(folder);

        Copy second(folder);
        QVERIFY(!second.lock.Claim(second.state));
        QCOMPARE(second.messages.messages,
                 std::vector<std::string>{
                     "Another copy of DU Sondrel is running and has this program folder open:\r\n" +
                     folder.path() +
                     "\r\nThis copy ends without changing anything. To run a second copy, start "
                     "it with QORVANE_HOME naming another folder."});
        QVERIFY(Contents(folder) == held);
        QVERIFY(first->messages.messages.empty());

        // The first copy's exit lets the folder go; the next copy takes it.
        first.reset();
        QVERIFY(!folder.Exists("qorvane.lock"));
        Copy next(folder);
        QVERIFY(next.lock.Claim(next.state));
        QVERIFY(next.messages.messages.empty());
    }

    void aLockOfACopyThatEndedWithoutItsExitIsTakenOver() {
        TempFolder folder;
        PutLockOfAnEndedCopy(folder);
        Copy copy(folder);
        QVERIFY(copy.lock.Claim(copy.state));
        QVERIFY(copy.messages.messages.empty());
        QCOMPARE(folder.Entries(), std::vector<std::string>{"qorvane.lock"});
        QCOMPARE(FirstLine(folder.Get("qorvane.lock")),
                 std::to_string(QCoreApplication::applicationPid()));
    }

    void withoutALockToWriteTheCopyRuns() {
        for (const auto way : {UnwritableFolder::Way::ReadOnly, UnwritableFolder::Way::Full}) {
            TempFolder folder;
            Copy copy(folder);
            {
                UnwritableFolder unwritable(folder.path(), way);
                QVERIFY(copy.lock.Claim(copy.state));
            }
            QVERIFY(copy.messages.messages.empty());
            QVERIFY(!folder.Exists("qorvane.lock"));
        }
        // A read-only folder that kept the lock of a copy that ended without its exit.
        TempFolder folder;
        PutLockOfAnEndedCopy(folder);
        const Bytes left = folder.Get("qorvane.lock");
        Copy copy(folder);
        {
            UnwritableFolder unwritable(folder.path(), UnwritableFolder::Way::ReadOnly);
            QVERIFY(copy.lock.Claim(copy.state));
        }
        QVERIFY(copy.messages.messages.empty());
        QVERIFY(folder.Get("qorvane.lock") == left);
    }
};

QTEST_MAIN(ProgramFolderLockTest)
#include "program_folder_lock_test.moc"
