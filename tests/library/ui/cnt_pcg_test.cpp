// The RIV Ezidivi offscreen: the bank panels a file gives, the lists and their frames, copy and
// paste through the clipboards, the audition box by mode, the global list without a pop-up,
// refused files, and a look at the window with a file open.
#include "library/ui/cnt_pcg.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QWindow>
#include <QtTest>

#include "app/app_state.h"
#include "core/global/clipboards.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_placement.h"
#include "library/pcg_file.h"
#include "library/pcg_record_conversion.h"
#include "library/riv_ezidivi.h"
#include "support/file_dialog_answers.h"
#include "support/link_rig.h"
#include "support/message_recorder.h"
#include "support/pcg_builder.h"
#include "support/random_bytes.h"
#include "support/temp_folder.h"
#include "window_tests/window_test_helpers.h"

using namespace qorvane;

namespace {

// A PCG file of four program banks, three combination banks, kits, patterns and global data,
// every item named by its kind, bank and number.
Bytes NamedPcgFile() {
    PcgFileBuilder b;
    b.Programs(4).Combinations(3).Kits(24).Patterns(216).Global().Tail(2);
    std::vector<long> at;
    Bytes file = b.Build(&at);
    for (int bank = 0; bank < 4; ++bank)
        for (int n = 0; n < 128; ++n)
            PutSpan(file, at[bank] + n * 444,
                    PadName("Prog " + std::string(1, char('A' + bank)) + std::to_string(n)));
    for (int bank = 0; bank < 3; ++bank)
        for (int n = 0; n < 128; ++n) {
            const long record = at[4 + bank] + n * 352;
            PutSpan(file, record,
                    PadName("Combi " + std::string(1, char('A' + bank)) + std::to_string(n)));
            // Timbre 1 plays program 5 of bank A, timbre 2 program 6 of bank C.
            SetByte(file, record + 128 + 28, 5);
            SetByte(file, record + 128 + 29, 0);
            SetByte(file, record + 128 + 56, 6);
            SetByte(file, record + 128 + 57, 2);
        }
    for (int k = 0; k < 24; ++k) PutSpan(file, at[7] + k * 4112, PadName("Kit " + std::to_string(k)));
    for (int p = 0; p < 216; ++p) PutSpan(file, at[8] + p * 320, PadName("Arp " + std::to_string(p)));
    const char* categories[] = {"Keyboard", "Organ", "Bell/Mallet", "Strings", "Brass", "Woodwind",
                                "Guitar/Plucked", "Bass", "Lead Synth", "Slow Synth", "Pad Synth",
                                "Motion Synth", "SE", "Hit/Arp", "Drums", "User 15"};
    for (int c = 0; c < 16; ++c) {
        PutSpan(file, at[9] + 328 + 16 * c, PadName(categories[c]));
        PutSpan(file, at[9] + 584 + 16 * c, PadName(std::string("Combi ") + categories[c]));
    }
    return file;
}

struct PcgRig {
    PcgRig() {
        messages.Install(state);
        link.transport.ClearSent();
        folder.Put("stage.pcg", NamedPcgFile());
    }
    std::string Path(const char* name) const { return folder.File(name); }
    LinkRig link;
    AppState& state = link.state;
    MessageRecorder messages;
    TempFolder folder;
};

// Opens a file through the window's own open dialog.
void OpenThroughDialog(Cnt_PCG& window, const std::string& path) {
    AnswerFileDialogs({QString::fromStdString(path)});
    window.OpenPCG();
}

// Program bank A of 60 programs and combination bank A of one combination, then whole banks B,
// kits, patterns and global data.
Bytes ShortBanksPcgFile() {
    PcgFileBuilder b;
    b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 128 * 444}, {"CBK1", 352}, {"CBK1", 128 * 352}};
    return b.Kits(24).Patterns(216).Global().Build();
}

void SelectRows(QListWidget* list, int first, int last) {
    list->clearSelection();
    list->setCurrentRow(first);
    for (int r = first; r <= last; ++r) list->item(r)->setSelected(true);
}

}  // namespace

class CntPcgTest : public QObject {
    Q_OBJECT
  public:
    // Offscreen, the screen is a small laptop's; on a desktop, the one the test is given.
    static void initMain() {
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") window_tests::UseSmallScreen();
    }

  private slots:
    void aFileGivesItsBankPanelsAndBankDHidesTheCombinations() {
        PcgRig rig;
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("stage.pcg"));
        QCOMPARE(window.windowTitle(), QString::fromStdString("RIV Ezidivi -" + rig.Path("stage.pcg")));
        QCOMPARE(window.BnComCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(window.BnCom(i)->isVisible());
            QCOMPARE(window.BnCom(i)->text(), QString(QChar('A' + i)));
        }
        QCOMPARE(window.PCGList(0)->count(), 128);
        QCOMPARE(window.PCGList(0)->item(3)->text(), QString::fromStdString("003 " + PadName("Prog A3")));
        QCOMPARE(window.PCGList(2)->item(23)->text(), QString::fromStdString("23 " + PadName("Kit 23")));
        QCOMPARE(window.PCGList(3)->item(100)->text().left(11), QStringLiteral("100 Arp 100"));
        QCOMPARE(window.PCGList(4)->count(), 35);
        window.grab().save(QDir::tempPath() + QStringLiteral("/cnt_pcg.png"));

        window.BnComClick(3);
        QCOMPARE(window.Frame(0)->title(), QStringLiteral("Program Bank D"));
        QCOMPARE(window.Frame(1)->title(), QStringLiteral("Combination Bank D"));
        QVERIFY(window.PCGList(0)->isVisible());
        QVERIFY(!window.PCGList(1)->isVisible());
        QCOMPARE(window.PCGList(0)->item(0)->text().left(11), QStringLiteral("000 Prog D0"));
        window.PrepareMenu(2);
        QVERIFY(!window.MenuEntry(QStringLiteral("Combi Bank/&Save As Bank"))->isEnabled());
        QVERIFY(!window.MenuEntry(QStringLiteral("Combi Bank/Send To"))->isEnabled());
        window.PrepareMenu(1);
        QVERIFY(window.MenuEntry(QStringLiteral("Program Bank/Send To"))->isEnabled());
        window.grab().save(QDir::tempPath() + QStringLiteral("/cnt_pcg_bank_d.png"));

        // A file with fewer banks takes the extra panels away.
        PcgFileBuilder small;
        rig.folder.Put("small.pcg", small.Programs(2).Combinations(1).Build());
        OpenThroughDialog(window, rig.Path("small.pcg"));
        QCOMPARE(window.BnComCount(), 2);
        QCOMPARE(rig.state.library.SelectedPcgBank, 0);
    }

    void withoutAFileTheBankPanelAndTheMenusSayThereIsNone() {
        PcgRig rig;
        Cnt_PCG window(rig.state);
        window.show();
        QVERIFY(window.BnCom(0)->isVisible());
        QTest::mouseClick(window.BnCom(0), Qt::LeftButton, {}, window.BnCom(0)->rect().center());
        QCOMPARE(rig.messages.messages, std::vector<std::string>{"There is no PCG File Loaded!"});
        for (int l = 0; l < 5; ++l) QVERIFY(!window.PCGList(l)->isVisible());
        window.PrepareMenu(0);
        QVERIFY(!window.MenuEntry(QStringLiteral("&File/&Save PCG File"))->isEnabled());
        QVERIFY(!window.MenuEntry(QStringLiteral("&File/Send To Dirodu"))->isEnabled());
        QVERIFY(window.MenuEntry(QStringLiteral("&File/&Load PCG File"))->isEnabled());
        window.PrepareMenu(1);
        QVERIFY(!window.MenuEntry(QStringLiteral("Program Bank/&Load Bank"))->isEnabled());
    }

    // Banks stored with 60 programs and with one show those programs alone, and their captions
    // say how many they hold, whole even at the window's least width; neither is a whole bank
    // to save or send, and the greyed entries of its menu say why.
    void aShortBankShowsItsProgramsAndIsNoBankToSave() {
        PcgRig rig;
        PcgFileBuilder b;
        b.chunks = {{"PBK1", 60 * 444}, {"PBK1", 444}};
        b.Combinations(1).chunks.push_back({"CBK1", 352});
        b.Global();
        std::vector<long> at;
        Bytes file = b.Build(&at);
        PutSpan(file, at[1], PadName("Lone program"));
        rig.folder.Put("short.pcg", file);
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("short.pcg"));
        QCOMPARE(window.BnComCount(), 2);
        QCOMPARE(window.Frame(0)->title(), QStringLiteral("Program Bank A: 60 of 128 programs"));
        QCOMPARE(window.Frame(1)->title(), QStringLiteral("Combination Bank A"));
        const QString why = QStringLiteral(" (holds only %1: only a whole bank can be saved or sent)");
        window.PrepareMenu(1);
        QAction* save = window.MenuEntry(QStringLiteral("Program Bank/&Save As Bank"));
        QAction* send = window.MenuEntry(QStringLiteral("Program Bank/Send To"));
        QVERIFY(!save->isEnabled() && !send->isEnabled());
        QCOMPARE(save->text(), QStringLiteral("&Save As Bank") + why.arg(QStringLiteral("60 programs")));
        QCOMPARE(send->text(), QStringLiteral("Send To") + why.arg(QStringLiteral("60 programs")));
        window.PrepareMenu(2);
        QVERIFY(window.MenuEntry(QStringLiteral("Combi Bank/Send To"))->isEnabled());
        QCOMPARE(window.MenuEntry(QStringLiteral("Combi Bank/Send To"))->text(), QStringLiteral("Send To"));

        window.BnComClick(1);
        QCOMPARE(window.Frame(0)->title(), QStringLiteral("Program Bank B: 1 of 128 programs"));
        QCOMPARE(window.PCGList(0)->item(0)->text(), QString::fromStdString("000 " + PadName("Lone program")));
        QCOMPARE(window.PCGList(0)->item(1)->text().trimmed(), QStringLiteral("001"));
        window.PrepareMenu(1);
        QVERIFY(!save->isEnabled() && !send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("Send To") + why.arg(QStringLiteral("1 program")));
        QCOMPARE(window.Frame(1)->title(), QStringLiteral("Combination Bank B: 1 of 128 combinations"));
        window.resize(window.minimumSize());
        QApplication::processEvents();
        for (int list : {0, 1}) {
            // The style sheet sets a caption 8 pixels in, with 4 pixels of padding either side.
            const QGroupBox* frame = window.Frame(list);
            QVERIFY2(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 16 <= frame->width(),
                     qPrintable(frame->title()));
        }
        window.grab().save(QDir::tempPath() + QStringLiteral("/cnt_pcg_short.png"));
        QVERIFY(rig.messages.messages.empty());
    }

    // Banks A hold 60 programs and one combination. No bank entry that cannot act on them is on,
    // and each says why: Load Bank (the file has no room for a whole bank), Save As Bank and
    // Send To. Paste is off where the copied items would reach past their records and says
    // why, a paste that comes anyway is refused in one box and changes nothing, and a paste that
    // lands on their records goes. Banks B, whole, offer every entry.
    void aShortBankTakesNoBankAndNoPastePastItsRecords() {
        PcgRig rig;
        rig.folder.Put("short.pcg", ShortBanksPcgFile());
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("short.pcg"));
        const struct {
            int panel;
            QString menu, holds;
        } banks[] = {{1, QStringLiteral("Program Bank/"), QStringLiteral("60 programs")},
                     {2, QStringLiteral("Combi Bank/"), QStringLiteral("1 combination")}};
        const QString whole = QStringLiteral(" (holds only %1: only a whole bank can be saved or sent)");
        for (const auto& bank : banks) {
            window.PrepareMenu(bank.panel);
            QAction* load = window.MenuEntry(bank.menu + QStringLiteral("&Load Bank"));
            QVERIFY(!load->isEnabled());
            QCOMPARE(load->text(), QStringLiteral("&Load Bank (holds only %1: the file has no "
                                                  "room for a whole bank)")
                                       .arg(bank.holds));
            for (const QString& entry : {QStringLiteral("&Save As Bank"), QStringLiteral("Send To")}) {
                QAction* action = window.MenuEntry(bank.menu + entry);
                QVERIFY(!action->isEnabled());
                QCOMPARE(action->text(), entry + whole.arg(bank.holds));
            }
        }
        window.BnComClick(1);
        for (const auto& bank : banks) {
            window.PrepareMenu(bank.panel);
            for (const QString& entry : {QStringLiteral("&Load Bank"), QStringLiteral("&Save As Bank"),
                                        QStringLiteral("Send To")}) {
                QAction* action = window.MenuEntry(bank.menu + entry);
                QVERIFY(action->isEnabled());
                QCOMPARE(action->text(), entry);
            }
        }

        // Five programs and one combination of banks B copied.
        QListWidget* programs = window.PCGList(0);
        QListWidget* combinations = window.PCGList(1);
        SelectRows(programs, 3, 7);
        QVERIFY(window.PreparePopup(0));
        window.CopyLines();
        SelectRows(combinations, 9, 9);
        QVERIFY(window.PreparePopup(1));
        window.CopyLines();
        const QString seventh = programs->item(7)->text().mid(4);
        QAction* paste = window.MenuEntry(QStringLiteral("Menu/&Paste"));
        // Whether the pop-up offers Paste on line `row` of list `l`.
        const auto pasteOffered = [&](int l, int row) {
            SelectRows(window.PCGList(l), row, row);
            return window.PreparePopup(l) && paste->isEnabled();
        };
        const QString why = QStringLiteral(" (holds only %1: nothing can be pasted after %2)");

        // Prepared over bank B, five programs from line 56 reach past bank A's all the same.
        QVERIFY(pasteOffered(0, 56));
        window.BnComClick(0);
        const Bytes before = rig.state.library.PcgImage.FileData;
        paste->trigger();
        QCOMPARE(rig.messages.messages,
                 std::vector<std::string>{
                     "Program Bank A holds only 60 programs: nothing can be pasted after 059. The "
                     "5 programs pasted at 056 would run to 060, so none was pasted."});
        QVERIFY(rig.state.library.PcgImage.FileData == before);

        QVERIFY(!pasteOffered(0, 56));
        QVERIFY2(paste->text().endsWith(why.arg(QStringLiteral("60 programs"), QStringLiteral("059"))),
                 qPrintable(paste->text()));
        QVERIFY(pasteOffered(0, 55));
        paste->trigger();
        QCOMPARE(programs->item(59)->text(), QStringLiteral("059 ") + seventh);

        QVERIFY(!pasteOffered(1, 1));
        QVERIFY2(paste->text().endsWith(why.arg(QStringLiteral("1 combination"), QStringLiteral("000"))),
                 qPrintable(paste->text()));
        QVERIFY(pasteOffered(1, 0));
        QCOMPARE(rig.messages.messages.size(), size_t{1});
    }

    // Short banks A of both kinds widen both frames once the window is open, placed by the window
    // manager near the screen's right edge: it stays wholly on the screen, and no caption and no
    // line of its lists is cut (the global list's "  Program Category" the longest of its lines).
    void twoShortBanksKeepTheWindowOnTheScreenAndCutNothing() {
        PcgRig rig;
        rig.folder.Put("short.pcg", ShortBanksPcgFile());
        WindowPlacement placement;
        Cnt_PCG window(rig.state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect area = AvailableArea(&window);
        window.windowHandle()->setFramePosition(
            QPoint(area.right() - window.frameGeometry().width() - 20, area.top() + 40));
        QTRY_VERIFY(window.frameGeometry().right() > area.right() - 40);
        QVERIFY(!window.testAttribute(Qt::WA_Moved));
        OpenThroughDialog(window, rig.Path("short.pcg"));
        QCOMPARE(window.Frame(0)->title(), QStringLiteral("Program Bank A: 60 of 128 programs"));
        QCOMPARE(window.Frame(1)->title(), QStringLiteral("Combination Bank A: 1 of 128 combinations"));
        QTRY_VERIFY2(area.contains(window.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
        QApplication::processEvents();
        QVERIFY(window.width() >= window.minimumSizeHint().width());
        for (int l = 0; l < 5; ++l) {
            QVERIFY2(window_tests::CaptionShownWhole(window.Frame(l)),
                     qPrintable(window.Frame(l)->title()));
            QListWidget* list = window.PCGList(l);
            QVERIFY(list->isVisible());
            QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(),
                     qPrintable(list->objectName()));
        }
        for (QWidget* part : window.findChildren<QWidget*>())
            if (part->isVisible())
                QVERIFY2(part->width() >= part->minimumSizeHint().width(),
                         qPrintable(part->objectName()));
        window_tests::SaveShot(&window, QStringLiteral("cnt_pcg_two_short_banks"));
    }

    // A file of another product, and random bytes whose fifth byte is a product's (nothing in
    // them to read), are refused in one box each with the reason; the window keeps its caption,
    // its panels, the bank it showed and the image.
    void aRefusedFileKeepsTheCaptionAndTheImage() {
        PcgRig rig;
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("stage.pcg"));
        window.BnComClick(2);
        const QString caption = window.windowTitle();
        const Bytes image = rig.state.library.PcgImage.FileData;
        PcgFileBuilder other;
        other.product = 82;
        const std::string nothing = "This PCG File cannot be loaded: no bank, drum kit, pattern or "
                                    "global data were found in it.";
        const struct {
            Bytes file;
            char fifth;  // the fifth byte put over the file's, 0 to keep it
            std::string told;
        } cases[] = {
            {other.Programs(1).Build(), 0, "This is not valid Dirodu PCG File!"},
            {RandomBytes(70000, 1), 'c', nothing},
            {RandomBytes(70000, 2), 'P', nothing},
        };
        for (const auto& c : cases) {
            Bytes file = c.file;
            if (c.fifth != 0) file[4] = c.fifth;
            rig.folder.Put("refused.pcg", file);
            rig.messages.messages.clear();
            OpenThroughDialog(window, rig.Path("refused.pcg"));
            QCOMPARE(rig.messages.messages, std::vector<std::string>{c.told});
            QCOMPARE(window.windowTitle(), caption);
            QVERIFY(rig.state.library.PcgImage.FileData == image);
            QCOMPARE(window.BnComCount(), 4);
            QCOMPARE(window.Frame(0)->title(), QStringLiteral("Program Bank C"));
            QCOMPARE(window.PCGList(0)->item(0)->text().left(11), QStringLiteral("000 Prog C0"));
            QVERIFY(window.PCGList(1)->isVisible());
            QCOMPARE(window.PCGList(4)->count(), 35);
        }
    }

    void fiveProgramsCopiedArePastedOnlyUpToTheLastSlot() {
        PcgRig rig;
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("stage.pcg"));
        QListWidget* programs = window.PCGList(0);
        SelectRows(programs, 3, 7);
        QVERIFY(window.PreparePopup(0));
        QCOMPARE(window.MenuEntry(QStringLiteral("Menu/&Copy"))->text(),
                 QStringLiteral("&Copy 003 Prog A3...007 Prog A7"));
        QVERIFY(!window.MenuEntry(QStringLiteral("Menu/&Paste"))->isEnabled());
        window.CopyLines();
        const ProgramClipboardState& clipboard = rig.state.clipboards.ProgramClipboard;
        QCOMPARE(clipboard.count, 5);
        QVERIFY(clipboard.items[4] == GetPcgProgram(rig.state, 7));

        const Bytes before = rig.state.library.PcgImage.FileData;
        const Bytes slot125 = GetPcgProgram(rig.state, 125);
        SelectRows(programs, 126, 126);
        QVERIFY(window.PreparePopup(0));
        QAction* paste = window.MenuEntry(QStringLiteral("Menu/&Paste"));
        QVERIFY(paste->isEnabled());
        QCOMPARE(paste->text(), QStringLiteral("&Paste Prog A3...Prog A7"));
        window.PasteLines();
        QVERIFY(GetPcgProgram(rig.state, 126) == clipboard.items[0]);
        QVERIFY(GetPcgProgram(rig.state, 127) == clipboard.items[1]);
        QVERIFY(GetPcgProgram(rig.state, 125) == slot125);
        QCOMPARE(rig.state.library.PcgImage.FileData.size(), before.size());
        QCOMPARE(programs->item(127)->text().left(11), QStringLiteral("127 Prog A4"));
        QCOMPARE(programs->currentRow(), 126);
    }

    void combinationsCopiedFromBankBComeFromBankBWithTheirPrograms() {
        PcgRig rig;
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("stage.pcg"));
        window.BnComClick(1);
        SelectRows(window.PCGList(1), 10, 11);
        QVERIFY(window.PreparePopup(1));
        window.CopyLines();
        QCOMPARE(rig.state.library.SelectedPcgBank, 1);
        const CombinationClipboardState& clipboard = rig.state.clipboards.CombinationClipboard;
        QCOMPARE(clipboard.count, 2);
        QCOMPARE(GetSpan(clipboard.items[0].record, 1, 16), PadName("Combi B10"));
        QCOMPARE(GetSpan(clipboard.items[1].record, 1, 16), PadName("Combi B11"));
        QCOMPARE(window.Frame(1)->title(), QStringLiteral("Combination Bank B"));
    }

    // The panel menus' commands: a bank of the editor's memory put into the file shows at once,
    // and the whole file saved through the dialog keeps its length.
    void aBankLoadedFromTheEditorShowsAndTheFileIsSavedWhole() {
        PcgRig rig;
        for (int n = 0; n < 128; ++n)
            rig.state.EditorMemory.ProgramStore[1][n] =
                PadName("Editor B" + std::to_string(n)) + Bytes(444 - 16, '\x01');
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("stage.pcg"));
        window.BnComClick(2);
        window.PrepareMenu(1);
        QAction* load = window.MenuEntry(QStringLiteral("Program Bank/&Load Bank/Program Bank &B"));
        QVERIFY(load && load->isEnabled());
        load->trigger();
        QCOMPARE(window.PCGList(0)->item(9)->text(), QString::fromStdString("009 " + PadName("Editor B9")));

        AnswerFileDialogs({QString::fromStdString(rig.Path("saved.pcg"))});
        window.MenuEntry(QStringLiteral("&File/&Save PCG File"))->trigger();
        const Bytes saved = rig.folder.Get("saved.pcg");
        QCOMPARE(saved.size(), rig.folder.Get("stage.pcg").size());
        QVERIFY(saved == rig.state.library.PcgImage.FileData);
    }

    void theAuditionBoxFollowsTheModeAndTheGlobalListHasNoPopup() {
        PcgRig rig;
        rig.state.CurrentMode = ModeSequencer;
        Cnt_PCG window(rig.state);
        window.show();
        OpenThroughDialog(window, rig.Path("stage.pcg"));
        QVERIFY(!window.AutoP()->isEnabled());
        window.AutoP()->setChecked(true);
        QListWidget* programs = window.PCGList(0);
        QTest::mouseClick(programs->viewport(), Qt::LeftButton, {},
                          programs->visualItemRect(programs->item(2)).center());
        QCOMPARE(programs->currentRow(), 2);
        QVERIFY(rig.link.transport.Sent().empty());

        // Shown again in a Program mode, the box lights up and a click plays the line.
        rig.state.CurrentMode = ModeProgramPlay;
        rig.link.InMode(ModeProgramPlay);
        window.hide();
        window.show();
        QVERIFY(window.AutoP()->isEnabled());
        QTest::mouseClick(programs->viewport(), Qt::LeftButton, {},
                          programs->visualItemRect(programs->item(4)).center());
        QCOMPARE(rig.link.transport.Sent().size(), size_t{1});
        QCOMPARE(GetByte(rig.link.transport.Sent()[0], 5), 0x40);
        QVERIFY(rig.state.EditorMemory.CurrentProgramRecord == GetPcgProgram(rig.state, 4));

        QListWidget* global = window.PCGList(4);
        QCOMPARE(global->contextMenuPolicy(), Qt::DefaultContextMenu);
        QCOMPARE(global->item(3)->text(), QString::fromStdString(PadName("Bell/Mallet")));
        global->setCurrentRow(3);
        QTest::mouseClick(global->viewport(), Qt::RightButton, {},
                          global->visualItemRect(global->item(3)).center());
        QVERIFY(!window.PopupMenu()->isVisible());
    }
};

QTEST_MAIN(CntPcgTest)
#include "cnt_pcg_test.moc"
