/*
 * Builds the application's main window and ties it to the shared CoreState. The constructor
 * creates the piano, a scrolling area for the mode windows, the menus, the toolbar and the status
 * bar, then fills hooks through which the engine reaches this window; the destructor empties them.
 * Commands go the other way: a menu entry, button or shortcut looks at the current mode where that
 * matters and calls a sender, a file routine or the hook of another window. The window is also the
 * interface that the keyboard player and the mode switch act through, and those methods forward to
 * hooks, the piano or the state.
 */
#include "core/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "core/banks/bank_grids.h"
#include "core/core_state.h"
#include "core/files/save_dispatcher.h"
#include "core/link/receive_dispatcher.h"
#include "core/link/sysex_senders.h"
#include "core/model/value_formatters.h"
#include "core/shell/online_help.h"
#include "core/shell/start_up.h"
#include "core/shell/version.h"
#include "core/ui/file_commands.h"
#include "core/ui/menus_window.h"
#include "core/ui/resources_init.h"
#include "core/ui/virtual_piano.h"
#include "core/ui/widgets/piano_keyboard.h"
#include "core/ui/widgets/slider.h"
#include "core/ui/window_activation.h"

namespace qorvane {

namespace {

// File kinds of the main window's file operations.
constexpr int ProgramBankFileKind = 5, CombinationBankFileKind = 7;
constexpr int AllDataFileKind = 29;
constexpr int TransferEverythingJob = 35;
constexpr int KeyboardAssignmentHelp = 3;
// There are 1440 twips to the inch, so at 96 pixels to the inch one pixel is 15 twips.
constexpr double kTwipsPerPixel = 15.0;

// Play and edit are separate mode values; the commands on the current program or combination treat
// both alike.
bool ProgramMode(int mode) {
    return mode == ModeProgramPlay || mode == ModeProgramEdit;
}
bool CombinationMode(int mode) {
    return mode == ModeCombinationPlay || mode == ModeCombinationEdit;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

const char* const TipsText =
    "<b>Playing from the computer keyboard</b><br>"
    "Z X C V B N M , . / play the white keys, D F H J K ; ' the black keys.<br>"
    "Q W E R T Y U I O choose the octave; Space sends All Notes Off.<br>"
    "Keypad 0-9 choose single notes or chords, * and / the channel, + and - the velocity.<br>"
    "F2 MIDI set-up &nbsp; F3 Program &nbsp; F4 Combination &nbsp; F5 Sequencer &nbsp; "
    "F6 piano &nbsp; F7 / F8 snapshots &nbsp; F9 or ` arpeggiator.";

}  // namespace

// The player is built in the initializer list because the piano and the key router created in the
// body are both handed it.
Qmain::Qmain(CoreState& state, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      player_(*this, state.shell.PianoBaseNote, state.settings.KeyboardChannel,
              state.settings.PianoVelocity) {
    // Has to run before the first ':/' resource path is used, which is the window icon just below;
    // the logo and the toolbar icons follow later.
    InitResources();
    setObjectName(QStringLiteral("Qmain"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/qorvane.svg")));
    setAcceptDrops(true);

    piano_ = new VPiano(player_, this);
    connect(piano_, &VPiano::Status, this, [this](const QString& text) {
        SetStatusText(state_, StatusPanel::A, text.toStdString());
    });
    connect(piano_, &VPiano::PlayModeMenuRequested, this,
            [this](QPoint pos) { Menus().Popup(PopupMenuKind::ShowPiano, pos); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // The mode windows' area: the home page until a mode window covers it. A mode window larger
    // than the area (a small screen, the piano shown) scrolls in it rather than making the main
    // window grow past the screen.
    auto* scroller = new QScrollArea(central);
    scroller->setFrameShape(QFrame::NoFrame);
    // The area scrolls by its bars and the wheel only. Taking the focus, it would take it from
    // the control in use at every click on a caption or heading of a mode window, and the edit
    // mode windows tell the instrument their mode again when a control gets it back.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The area grows with the scroller while there is room. Scroll bars appear only when the
    // content's minimum size is larger than the view.
    scroller->setWidgetResizable(true);
    modeArea_ = new QWidget(scroller);
    modeArea_->setObjectName(QStringLiteral("ModeArea"));
    auto* area = new QGridLayout(modeArea_);
    area->setContentsMargins(0, 0, 0, 0);
    // HoldModeWindow puts the mode windows into this same grid cell, which is how they come to lie
    // over the home page.
    area->addWidget(BuildHome(), 0, 0);
    scroller->setWidget(modeArea_);
    // The stretch of 1 gives spare height to the mode area, so hiding the piano hands its room to
    // the mode window.
    layout->addWidget(scroller, 1);
    layout->addWidget(piano_);
    setCentralWidget(central);

    // These widgets must exist before the hooks below are filled: StatusBarChanged writes to the
    // three labels and SetLevelBar to the level bar.
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();

    // The loop index doubles as the numeric value of ParameterQueueKind, so the order of these
    // names has to follow that enumeration. A request for a kind starts the timer stored at its
    // number, and that timer drains the same kind.
    const char* timerNames[] = {"ParTmr", "ArParTmr", "DmParTmr"};
    for (int queue = 0; queue < 3; ++queue) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(timerNames[queue]));
        timer->setInterval(1);
        connect(timer, &QTimer::timeout, this, [this, timer, queue] {
            // The timer is used as a single shot, and is stopped before draining rather than
            // after. If the draining asks for the timer again, that new start then survives.
            timer->stop();
            DrainParameterQueue(state_, static_cast<ParameterQueueKind>(queue));
        });
        queueTimers_[static_cast<size_t>(queue)] = timer;
    }

    // The hooks filled from here on capture this window, so each of them must also be emptied in
    // the destructor.
    state_.hooks.ChangeMode = [this](CoreState& s, int mode) {
        qorvane::ChangeMode(s, mode, *this);
    };
    state_.hooks.StatusBarChanged = [this](CoreState&) { ShowStatusBarTexts(); };
    state_.hooks.ParameterQueueTimerEnabled = [this](CoreState&, ParameterQueueKind kind) {
        StartQueueTimer(static_cast<int>(kind));
    };
    state_.hooks.KeyboardPlayerKeyDown = [this](CoreState&, int key) {
        player_.KeyboardPlayerKeyDown(key);
    };
    // The external keyboard controller's input: its remote controller and its notes' level.
    state_.hooks.RemoteControlSlider = [this](CoreState&, int value) {
        player_.RemoteControlSlider(value);
    };
    state_.hooks.SetLevelBar = [this](CoreState&, int maximum, int value) {
        // The maximum goes first because QProgressBar ignores a value outside its range: with the
        // range still at 127, a value of 150 out of 200 would be lost.
        pbar_->setMaximum(maximum);
        pbar_->setValue(value);
    };
    // From this point the router's filter sees the keys of the whole application and hands them to
    // the player, so it is created after the window's parts are in place.
    router_ = std::make_unique<KeyRouter>(player_);
    // Hooks that other subsystems fill later are picked up when the window is shown or one of its
    // menus opens.
    UpdateEntryAvailability();
    Load();
}

void Qmain::Load() {
    // Nearly the whole screen; the position is left to the window system, and the placement
    // saved in the settings is not applied.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The margins are 240 and 1000 twips, that is 16 and, rounded, 67 pixels: a screen of 1920
        // by 1080 gives a window of 1904 by 1013.
        QSize size = screen->size();
        resize(size.width() - qRound(240 / kTwipsPerPixel),
               size.height() - qRound(1000 / kTwipsPerPixel));
    } else {
        resize(900, 560);
    }
    if (state_.DuBuildFlag) setWindowTitle(QStringLiteral("DU-Quorvix"));
    // The application title is the caption that stays.
    setWindowTitle(QStringLiteral("DU Sondrel"));
}

// Records the outer frame, title bar and borders included, in twips: a frame whose left edge is at
// pixel 100 is stored as 1500.
void Qmain::StorePlacement() {
    QRect frame = frameGeometry();
    state_.settings.MainWindowTop = frame.top() * kTwipsPerPixel;
    state_.settings.MainWindowLeft = frame.left() * kTwipsPerPixel;
    state_.settings.MainWindowWidth = frame.width() * kTwipsPerPixel;
    state_.settings.MainWindowHeight = frame.height() * kTwipsPerPixel;
}

Qmain::~Qmain() {
    // The router goes first, which takes its filter off the application, so that no key reaches
    // the player while the window is being taken down.
    router_.reset();
    // The state can outlive this window; a hook left filled would call into a destroyed object.
    state_.hooks.ChangeMode = nullptr;
    state_.hooks.StatusBarChanged = nullptr;
    state_.hooks.ParameterQueueTimerEnabled = nullptr;
    state_.hooks.KeyboardPlayerKeyDown = nullptr;
    state_.hooks.RemoteControlSlider = nullptr;
    state_.hooks.SetLevelBar = nullptr;
}

// The pop-up menus are built at the first request and then kept. The main window is their parent
// and deletes them with itself.
MENUS& Qmain::Menus() {
    if (menus_ == nullptr) menus_ = new MENUS(state_, player_, this);
    return *menus_;
}

// ---- Layout ----

void Qmain::HoldModeWindow(QWidget* window) {
    // Calling this again for a window already held changes nothing, so callers need not keep track
    // of it.
    if (!window || window->parentWidget() == modeArea_) return;
    // Read before setParent, because giving a widget a new parent hides it; a window that was on
    // view is shown again at the end, and one that was hidden stays hidden.
    const bool shown = window->isVisible();
    // A child window, not a window of its own: it fills the area, which keeps the toolbar above
    // it and the piano below it in view, and the windows owned by the main window stay above
    // it. As a sub-window it keeps its own keys and menu shortcuts (see the key router).
    window->setParent(modeArea_, Qt::SubWindow);
    // The cast relies on the constructor having given modeArea_ a grid layout. Replacing that
    // layout by another kind means changing this line too.
    static_cast<QGridLayout*>(modeArea_->layout())->addWidget(window, 0, 0);
    if (shown) window->show();
}

QWidget* Qmain::BuildHome() {
    auto* home = new QFrame(this);
    home->setObjectName(QStringLiteral("Home"));
    home->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    home->setBackgroundRole(QPalette::Base);
    home->setAutoFillBackground(true);

    auto* logo = new QLabel(home);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/qorvane.svg")).pixmap(72, 72));
    logo->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("DU Sondrel"), home);
    QFont titleFont = title->font();
    // The size is scaled from the label's own font, so the title follows the user's font setting:
    // 10 points become 18.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* model = new QLabel(
        state_.DuBuildFlag ? QStringLiteral("Dozi DU") : QStringLiteral("Zodovo VU"), home);
    model->setAlignment(Qt::AlignCenter);
    model->setForegroundRole(QPalette::PlaceholderText);

    // The help-tips panel, shown by "Help Tips ON/OFF".
    auto* fly = new QLabel(QString::fromLatin1(TipsText), home);
    fly->setObjectName(QStringLiteral("FLY"));
    fly->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    fly->setTextFormat(Qt::RichText);
    fly->setAlignment(Qt::AlignCenter);
    fly->setMargin(10);
    fly->setBackgroundRole(QPalette::AlternateBase);
    fly->setAutoFillBackground(true);
    fly->hide();
    // Kept for the "Help Tips ON/OFF" entry. The panel starts hidden to agree with that entry,
    // which starts unchecked.
    fly_ = fly;

    auto* layout = new QVBoxLayout(home);
    // Spare height is shared 3 : 2 : 1 above the logo, between the model name and the tips, and
    // below the tips; 600 spare pixels are split into about 300, 200 and 100.
    layout->addStretch(3);
    layout->addWidget(logo);
    layout->addWidget(title);
    layout->addWidget(model);
    layout->addStretch(2);
    // The alignment keeps the panel at its own width in the middle; without it the box would span
    // the whole page.
    layout->addWidget(fly, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return home;
}

void Qmain::UpdateEntryAvailability() {
    hooked_.Update();
}

void Qmain::BuildMenus() {
    Hooks& hooks = state_.hooks;
    auto entry = [this](QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                        std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        // The menu shows the key; the key router runs the entry, and only for a key pressed in
        // this window or the mode window it holds (a window shortcut would also answer in the
        // tool windows it owns).
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // The command is moved into the connection, which keeps it as long as the action lives.
        // The checked flag that triggered carries is not passed on.
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return action;
    };
    // Makes a command that calls a hook. The hook is held by reference and read when the command
    // runs, so one filled after the menus were built still works; the arguments are copied now.
    auto call = [this](auto& hook, auto... args) {
        return [this, &hook, args...] { Hooks::Call(hook, state_, args...); };
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Ctrl+L loads and Ctrl+S saves, as in the Program and Combination windows' menus.
    hooked_.NeedsHook(entry(file, QStringLiteral("&Load All Dirodu Data"),
                            QKeySequence(Qt::CTRL | Qt::Key_L), [this] { LoadAllData(); }),
                      hooks.ShowBankManager);
    // The all-data file is the Bank Manager's format: saving waits for its builder.
    hooked_.NeedsHook(entry(file, QStringLiteral("&Save All Dirodu Data"),
                            QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(0, SaveAllData); }),
                      hooks.BuildTrmFile);
    hooked_.NeedsHook(entry(file, QStringLiteral("&Dirodu Banks Manager"),
                            QKeySequence(Qt::CTRL | Qt::Key_B), call(hooks.ShowBankManager, 1)),
                      hooks.ShowBankManager);
    hooked_.NeedsHook(entry(file, QStringLiteral("&RIV Ezidivi"),
                            QKeySequence(Qt::CTRL | Qt::Key_W), call(hooks.ShowPcgWindow)),
                      hooks.ShowPcgWindow);
    hooked_.NeedsHook(entry(file, QStringLiteral("P&atch Viewer"), {}, call(hooks.ShowPatchView)),
                      hooks.ShowPatchView);
    file->addSeparator();
    // Closing the window, rather than quitting the application directly, leads through closeEvent,
    // which can still refuse the exit.
    entry(file, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* mode = menuBar()->addMenu(QStringLiteral("&Mode"));
    // Index 0 is Program, 1 Combination and 2 Sequencer. The toolbar's modeButtons_,
    // NeedModeWindows and SyncModeChecks count on the same order.
    modeEntries_[0] = entry(mode, QStringLiteral("&PROGRAM"), QKeySequence(Qt::Key_F3),
                            [this] { ModeWindowMeShow(state_, ModeProgramPlay, *this); });
    modeEntries_[1] = entry(mode, QStringLiteral("&COMBINATION"), QKeySequence(Qt::Key_F4),
                            [this] { ModeWindowMeShow(state_, ModeCombinationPlay, *this); });
    modeEntries_[2] = entry(mode, QStringLiteral("&SEQUENCER"), QKeySequence(Qt::Key_F5),
                            [this] { ChangeMode(state_, ModeSequencer, *this); });
    for (QAction* action : modeEntries_) {
        action->setCheckable(true);
        // Connected after the entry's own command. Qt calls slots in the order they were
        // connected, so the marks are set once the mode switch has been tried, whether or not it
        // took place.
        connect(action, &QAction::triggered, this, &Qmain::SyncModeChecks);
    }
    NeedModeWindows(modeEntries_);

    QMenu* midi = menuBar()->addMenu(QStringLiteral("M&idi"));
    hooked_.NeedsHook(entry(midi, QStringLiteral("&Midi Setup"), QKeySequence(Qt::Key_F2),
                            call(hooks.ShowMidiSetupWindow)),
                      hooks.ShowMidiSetupWindow);
    hooked_.NeedsHook(entry(midi, QStringLiteral("&Global Settings"),
                            QKeySequence(Qt::CTRL | Qt::Key_G), call(hooks.ShowGlobalSettings)),
                      hooks.ShowGlobalSettings);
    midi->addSeparator();
    hooked_.NeedsHook(entry(midi, QStringLiteral("&Receive All Data"), {},
                            call(hooks.ShowReceiveWindow, TransferEverythingJob)),
                      hooks.ShowReceiveWindow);
    hooked_.NeedsHook(entry(midi, QStringLiteral("&Transmit All Data"), {},
                            call(hooks.ShowTransmitWindow, TransferEverythingJob)),
                      hooks.ShowTransmitWindow);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    // The command flips the state's flag and does not look at the check mark, so the two cannot
    // drift apart into a wrong setting.
    offLineEntry_ = entry(options, QStringLiteral("OFF-LINE Editing"), {},
                          [this] { SetOffLine(state_, !state_.OffLineFlag); });
    offLineEntry_->setCheckable(true);
    // The mark is taken from the state at each opening, which also covers changes of the flag made
    // elsewhere.
    connect(options, &QMenu::aboutToShow, this,
            [this] { offLineEntry_->setChecked(state_.OffLineFlag); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    pianoEntry_ = entry(tools, QStringLiteral("&V-Piano"), QKeySequence(Qt::Key_F6),
                        [this] { TogglePiano(); });
    hooked_.NeedsHook(entry(tools, QStringLiteral("&Dirodu CC"),
                            QKeySequence(Qt::CTRL | Qt::Key_F6), call(hooks.ShowControllerPanel)),
                      hooks.ShowControllerPanel);
    hooked_.NeedsHook(entry(tools, QStringLiteral("CC &Joystick"),
                            QKeySequence(Qt::SHIFT | Qt::Key_F6), call(hooks.ShowJoystickPanel)),
                      hooks.ShowJoystickPanel);
    hooked_.NeedsHook(entry(tools, QStringLiteral("CC &Mixer"), QKeySequence(),
                            call(hooks.ShowControllerMixer)),
                      hooks.ShowControllerMixer);

    // The model menu: the DU variant has only its own model.
    QMenu* models = menuBar()->addMenu(QStringLiteral("Synth Mo&del"));
    // Each entry carries its code as the action's data, to be compared with the model code in use:
    // with code 81 only "Dirodu Studio" is checked. The two entries with -1 share one value and
    // would be marked together.
    const std::pair<const char*, int> modelEntries[] = {
        {"Zodovo VU", 99},     {"Dirodu Keyboard", 80}, {"Dirodu Rack", 82},
        {"Dirodu Studio", 81}, {"Dirodu Extreme", -1},  {"DU", -1}};
    for (const auto& [caption, code] : modelEntries) {
        QAction* action = models->addAction(QString::fromLatin1(caption));
        action->setCheckable(true);
        action->setData(code);
        // Choosing a model does nothing: the system always runs as its own model.
        connect(action, &QAction::triggered, this, [this, action] {
            action->setChecked(action->data().toInt() == state_.model.ModelCode);
        });
    }
    // The marks are worked out afresh at each opening from the model code as it is then.
    connect(models, &QMenu::aboutToShow, this, [this, models] {
        for (QAction* action : models->actions())
            action->setChecked(action->data().toInt() == state_.model.ModelCode);
    });
    // A menu is hidden from the bar through its menuAction; calling setVisible on the QMenu itself
    // would pop it up or close it.
    models->menuAction()->setVisible(!state_.DuBuildFlag);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    entry(help, QStringLiteral("&Help Contents"), QKeySequence(Qt::Key_F1),
          [this] { OpenTutorialPage(OnLineTutorialAddress()); });
    entry(help, QStringLiteral("On-Line Tutorial"), {},
          [this] { OpenTutorialPage(OnLineTutorialAddress()); });
    entry(help, QStringLiteral("Keyboard Assignment"), {},
          [this] { ShowHelpTopic(state_, KeyboardAssignmentHelp); });
    help->addSeparator();
    // The command is empty because the work hangs on toggled, which reports the new state and also
    // comes when the mark is changed by code.
    tipsEntry_ = entry(help, QStringLiteral("Help Tips ON/OFF"), {}, [] {});
    tipsEntry_->setCheckable(true);
    connect(tipsEntry_, &QAction::toggled, this, [this](bool on) { fly_->setVisible(on); });
    help->addSeparator();
    // This entry only displays the version; its text is completed each time the Help menu opens.
    versionEntry_ = entry(help, QStringLiteral("Ver. "), {}, [] {});
    connect(help, &QMenu::aboutToShow, this,
            [this] { versionEntry_->setText(Text(VersionText())); });

    // A hook filled since the last look enables its entry before the user sees it. The key router
    // sends aboutToShow as well before it runs an entry, so shortcuts get the same fresh check.
    // The Options and model menus hold no hooked entries and are left out.
    for (QMenu* menu : {file, mode, midi, tools, help})
        connect(menu, &QMenu::aboutToShow, this, &Qmain::UpdateEntryAvailability);
}

void Qmain::BuildToolbar() {
    Hooks& hooks = state_.hooks;
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize({24, 24});
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Without this a right click on the toolbar would bring up the main window's own menu, from
    // which the toolbar can be hidden.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);

    // The key becomes the object name and the icon name selects the picture, so "open" loads
    // ":/toolbar/open.svg". An empty tool tip is not set, which leaves Qt's default, the button's
    // text, until another is given.
    auto button = [this, bar](const char* key, const char* icon, const QString& text,
                              const QString& toolTip, std::function<void()> run) {
        QAction* action = bar->addAction(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(icon)), text);
        action->setObjectName(QLatin1String(key));
        if (!toolTip.isEmpty()) action->setToolTip(toolTip);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return action;
    };

    bar->addSeparator();
    // The buttons use the same order as modeEntries_, so that one index marks both the button and
    // the menu entry of a mode.
    modeButtons_[0] = button("PRGmode", "program", QStringLiteral("Program"),
                             QStringLiteral("Change to Program Mode"),
                             [this] { ModeWindowMeShow(state_, ModeProgramPlay, *this); });
    modeButtons_[1] = button("CMBmode", "combination", QStringLiteral("Combination"),
                             QStringLiteral("Change to Combination Mode"),
                             [this] { ModeWindowMeShow(state_, ModeCombinationPlay, *this); });
    modeButtons_[2] = button("SEQmode", "sequencer", QStringLiteral("Sequencer"),
                             QStringLiteral("Sequencer Mode"),
                             [this] { ChangeMode(state_, ModeSequencer, *this); });
    for (QAction* action : modeButtons_) {
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, &Qmain::SyncModeChecks);
    }
    NeedModeWindows(modeButtons_);
    bar->addSeparator();
    // The order Open, Save, Receive, Send must match the four tool tips that UpdateModeControls
    // receives, as they are assigned by index. These buttons get no tool tip here because their
    // meaning changes with the mode.
    fileButtons_[0] =
        button("Open", "open", QStringLiteral("Open"), {}, [this] { OpenBankFile(); });
    hooked_.NeedsHook(fileButtons_[0], hooks.OpenDataFile);
    fileButtons_[1] =
        button("Save", "save", QStringLiteral("Save"), {}, [this] { SaveBankFile(); });
    bar->addSeparator();
    fileButtons_[2] =
        button("GETdump", "receive", QStringLiteral("Receive"), {}, [this] { GetDump(); });
    fileButtons_[3] =
        button("SENDdump", "send", QStringLiteral("Send"), {}, [this] { SendDump(); });
    bar->addSeparator();
    // The button's availability depends on the hook alone; ShowWriteWindow checks the mode when it
    // is clicked.
    hooked_.NeedsHook(
        button("Write", "write", QStringLiteral("Write"), QStringLiteral("Write Sound To Dirodu"),
               [this] { ShowWriteWindow(); }),
        hooks.ShowWriteWindow);
    bar->addSeparator();
    hooked_.NeedsHook(button("globalPL", "global", QStringLiteral("Global"),
                             QStringLiteral("Dirodu Global Settings"),
                             [this] { Hooks::Call(state_.hooks.ShowGlobalSettings, state_); }),
                      hooks.ShowGlobalSettings);
    hooked_.NeedsHook(button("midisetPL", "midi", QStringLiteral("MIDI"),
                             QStringLiteral("Editor's Midi Setup and Test"),
                             [this] { Hooks::Call(state_.hooks.ShowMidiSetupWindow, state_); }),
                      hooks.ShowMidiSetupWindow);
    bar->addSeparator();
    hooked_.NeedsHook(button("joystick", "joystick", QStringLiteral("Joystick"),
                             QStringLiteral("Continuous Controllers  & PC Joystick"),
                             [this] { Hooks::Call(state_.hooks.ShowJoystickPanel, state_); }),
                      hooks.ShowJoystickPanel);
    button("piano", "piano", QStringLiteral("Piano"), QStringLiteral("Virtual Mouse Piano"),
           [this] { TogglePiano(); });
}

void Qmain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("SSPanel1"));
    bar->setSizeGripEnabled(true);
    auto label = [this](const char* name, int minimumWidth) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(minimumWidth);
        // Lets the user mark a status text with the mouse and copy it.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    statA_ = label("StatA", 320);
    statB_ = label("StatB", 150);
    statC_ = label("StatC", 48);
    pbar_ = new QProgressBar(this);
    pbar_->setObjectName(QStringLiteral("pbar"));
    // This range holds until the SetLevelBar hook is called, which brings its own maximum with
    // every value.
    pbar_->setRange(0, 127);
    pbar_->setValue(0);
    pbar_->setTextVisible(false);
    pbar_->setFixedSize(120, 12);
    pbar_->setToolTip(QStringLiteral("Level"));
    // The first label takes all spare width. The others are added as permanent widgets, which sit
    // at the right and are not covered by temporary status messages.
    bar->addWidget(statA_, 1);
    bar->addPermanentWidget(statB_);
    bar->addPermanentWidget(statC_);
    bar->addPermanentWidget(pbar_);
}

// ---- Window events ----

void Qmain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (ActivationOf(this, event) == Activation::Activated) {
        // The sliders show the player's channel and velocity whenever the window becomes active.
        piano_->ShowPlayerValues();
        MainWindowActivate(state_);
    }
}

void Qmain::closeEvent(QCloseEvent* event) {
    // A close (a termination signal's) while the exit asks about files it could not write waits
    // for that answer: nothing is offered or asked a second time.
    if (state_.shell.ExitQuestionOpen) {
        event->ignore();
        return;
    }
    // Unsaved library changes are offered first: a save the user asked for and then cancelled
    // keeps the program running, and so does Cancel to the exit's question about files it could
    // not write. Once begun the exit never cancels; windows closed during it do not start it
    // again.
    if ((!state_.shell.ExitStarted && state_.hooks.OfferUnsavedChanges &&
         !state_.hooks.OfferUnsavedChanges(state_)) ||
        !RunExit(state_)) {
        // The conditions are tested in order, so RunExit is not called once the offer has been
        // cancelled. When the exit has already started or the offer's hook is empty, RunExit alone
        // decides.
        event->ignore();
        return;
    }
    event->accept();
}

void Qmain::showEvent(QShowEvent* event) {
    // Done before the base class handles the event, so the toolbar's buttons are already right
    // when the window comes on view.
    UpdateEntryAvailability();
    QMainWindow::showEvent(event);
}

void Qmain::dragEnterEvent(QDragEnterEvent* event) {
    // The pointer shows a possible drop for any URL; whether it is a local file is settled only in
    // dropEvent.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Qmain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first file is opened, as an all-data file in the Bank Manager.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    Hooks::Call(state_.hooks.OpenDroppedFile, state_, urls.front().toLocalFile().toStdString(),
                AllDataFileKind);
}

// ---- Shortcuts, help and timers ----

int Qmain::RouterIdFor(const QWidget* focus) const {
    // With a slider in focus the id is 0, for which KeyRouter::MenuShort does nothing, so keys
    // with a modifier do not start this window's shortcuts there.
    return qobject_cast<const Slider*>(focus) != nullptr ? 0 : RouterId();
}

void Qmain::MENUSHORT(int key) {
    // These are the Ctrl keys of the File menu, reached through the window's id. The key router
    // looks for a menu entry first, so a key that has run its entry does not arrive here as well.
    // A key added to one place has to be added to the other.
    switch (ShortcutCharacter(key)) {
        case 'l':
            LoadAllData();
            break;
        case 's':
            Save(0, SaveAllData);
            break;
        case 'b':
            Hooks::Call(state_.hooks.ShowBankManager, state_, 1);
            break;
        case 'w':
            Hooks::Call(state_.hooks.ShowPcgWindow, state_);
            break;
        case 'q':
            close();
            break;
        default:
            break;
    }
}

void Qmain::HelpOnLine(const QString& topic) {
    // A topic without a page gives an empty address, and then nothing is opened.
    std::string address = HelpOnLineAddress(topic.toStdString());
    if (!address.empty()) OpenTutorialPage(address);
}

void Qmain::OpenTutorialPage(const std::string& address) {
    // The address is taken relative to the help folder: "help" and "keys.htm" give
    // "help/keys.htm". It must therefore not be a complete path itself.
    Hooks::Call(state_.hooks.ShowHelpPage, state_, state_.shell.HelpFolder + "/" + address);
}

void Qmain::StartQueueTimer(int queue) {
    // Starting a timer that is already waiting only begins its 1 ms again, so several requests in
    // quick succession lead to a single draining.
    if (QTimer* timer = QueueTimer(queue)) timer->start();
}

QTimer* Qmain::QueueTimer(int queue) const {
    // A number outside 0 to 2 gives null, and StartQueueTimer then does nothing.
    return queue >= 0 && queue < 3 ? queueTimers_[static_cast<size_t>(queue)] : nullptr;
}

void Qmain::TogglePiano() {
    // isHidden tells whether the piano itself was hidden. isVisible would also be false for a
    // piano that is merely inside a hidden main window, and the toggle would then go the wrong
    // way.
    piano_->setVisible(piano_->isHidden());
}

// ---- Menu and toolbar commands ----

void Qmain::LoadAllData() {
    // Passes 0 where the Banks Manager entry passes 1 to the same hook; that argument is the only
    // difference between the two calls.
    Hooks::Call(state_.hooks.ShowBankManager, state_, 0);
}

void Qmain::OpenBankFile() {
    // The current mode decides what is opened: a program bank or a combination bank, in each case
    // the bank of the current selection. In any other mode nothing happens.
    int mode = state_.CurrentMode;
    SynthMemory& memory = state_.EditorMemory;
    if (ProgramMode(mode)) {
        int bank = state_.selection.CurrentProgramPosition.bank;
        // The GM bank is the instrument's own and cannot be loaded.
        if (bank == state_.model.GmBank() || !state_.hooks.OpenDataFile) return;
        // The hook is called directly because its answer is needed, which is why it is tested for
        // being filled beforehand. On false neither the grid is refreshed nor WriteReplacedBank
        // called.
        if (state_.hooks.OpenDataFile(state_, memory, bank, ProgramBankFileKind,
                                      memory.ProgramBankFileName)) {
            Hooks::Call(state_.hooks.RefreshProgramBankGrid, state_, bank);
            WriteReplacedBank(state_, BankItemKind::Program, bank);
        }
    } else if (CombinationMode(mode)) {
        int bank = state_.selection.CurrentCombinationPosition.bank;
        // Unlike the program branch this one excludes no bank; only an empty hook ends it early.
        if (!state_.hooks.OpenDataFile) return;
        if (state_.hooks.OpenDataFile(state_, memory, bank, CombinationBankFileKind,
                                      memory.CombinationBankFileName)) {
            Hooks::Call(state_.hooks.RefreshCombinationBankGrid, state_, bank);
            WriteReplacedBank(state_, BankItemKind::Combination, bank);
        }
    }
}

void Qmain::SaveBankFile() {
    // Saves the whole bank of the current selection, not just the selected sound; in other modes
    // the button does nothing.
    int mode = state_.CurrentMode;
    if (ProgramMode(mode))
        Save(state_.selection.CurrentProgramPosition.bank, SaveProgramBank);
    else if (CombinationMode(mode))
        Save(state_.selection.CurrentCombinationPosition.bank, SaveCombinationBank);
}

// The one way from this window to the save dispatcher. The bank saves pass the selected bank,
// while saving all data passes 0 with SaveAllData. The file name lives only for this call.
void Qmain::Save(int bank, int kind) {
    std::string fileName;
    SaveDispatcher(state_, this, state_.EditorMemory, bank, kind, fileName);
}

void Qmain::GetDump() {
    int mode = state_.CurrentMode;
    const CurrentSelections& current = state_.selection;
    if (ProgramMode(mode)) {
        // Asks for the single program at the current bank and number, not for the whole bank; the
        // combination branch does the same.
        SendDumpRequest(state_, 16, current.CurrentProgramPosition.bank,
                        current.CurrentProgramPosition.number);
    } else if (CombinationMode(mode)) {
        SendDumpRequest(state_, 25, current.CurrentCombinationPosition.bank,
                        current.CurrentCombinationPosition.number);
    } else if (mode == ModeSequencer) {
        // The sequencer has no bank or number to name, so both are sent as 0. The request goes out
        // before the receive window is shown.
        SendDumpRequest(state_, 24, 0, 0);
        Hooks::Call(state_.hooks.ShowSongReceiveWindow, state_);
    }
}

// Sends the sound being edited, not a stored one, so no bank or number is given. There is no
// counterpart for the sequencer, where nothing is sent.
void Qmain::SendDump() {
    int mode = state_.CurrentMode;
    if (ProgramMode(mode))
        SendProgramEditBuffer(state_);
    else if (CombinationMode(mode))
        SendCombinationEditBuffer(state_);
}

void Qmain::ShowWriteWindow() {
    // The mode is checked at the click, since the button stays enabled in the sequencer mode too;
    // there the click has no effect.
    int mode = state_.CurrentMode;
    if (ProgramMode(mode) || CombinationMode(mode))
        Hooks::Call(state_.hooks.ShowWriteWindow, state_);
}

// ---- The keyboard note player's side ----

void Qmain::SendShortMessage(int status, int data1, int data2) {
    // The namespace is needed: without it the name would find this member function, which hides
    // the free function, and its three parameters would not fit the call.
    qorvane::SendShortMessage(state_, status, data1, data2);
}

void Qmain::ShowStatus(const std::string& text) {
    // The text goes through the state and not straight to the label, because the next
    // ShowStatusBarTexts would overwrite a label set by hand.
    SetStatusText(state_, StatusPanel::A, text);
}

// Copies all three texts whichever one has changed, so the hook need not say which panel it means.
void Qmain::ShowStatusBarTexts() {
    statA_->setText(Text(state_.status.StatA));
    statB_->setText(Text(state_.status.StatB));
    statC_->setText(Text(state_.status.StatC));
}

std::string Qmain::NoteName(int note) {
    return FormatNoteName(note);
}

void Qmain::SetPianoKeyBorder(int note, bool on) {
    piano_->PianoG()->SetKeyBorder(note, on);
}

void Qmain::SetPlayModeCaption(const std::string& caption) {
    piano_->SetPlayModeCaption(Text(caption));
}

void Qmain::SetChannelSlider(int channel) {
    piano_->MidS()->SetValue(channel);
}

void Qmain::ShowMidiSetup() {
    Hooks::Call(state_.hooks.ShowMidiSetupWindow, state_);
}

void Qmain::ShowModeByKey(int mode) {
    // Qualified for the same reason as in SendShortMessage: the member hides the free function.
    // This window is passed along as the interface the function acts through.
    qorvane::ShowModeByKey(state_, mode, *this);
}

void Qmain::TakeSnapshot() {
    Hooks::Call(state_.hooks.TakeSnapshot, state_);
}

void Qmain::ShowSnapshots() {
    Hooks::Call(state_.hooks.ShowSnapshotsWindow, state_);
}

void Qmain::ShowJoystick() {
    Hooks::Call(state_.hooks.ShowJoystickPanel, state_);
}

void Qmain::ShowControllerPanel() {
    Hooks::Call(state_.hooks.ShowControllerPanel, state_);
}

void Qmain::ShowGlobalSettings() {
    Hooks::Call(state_.hooks.ShowGlobalSettings, state_);
}

void Qmain::MenuShort(int windowId, int key) {
    // Goes to whichever window has the id, which need not be this one; MENUSHORT handles the keys
    // meant for this window.
    KeyRouter::MenuShort(windowId, key);
}

int Qmain::CurrentMode() {
    return state_.CurrentMode;
}

int Qmain::GlobalChannel() {
    return state_.GlobalChannel;
}

// ---- The mode switch's side ----

void Qmain::HideWindow(const std::string& name, bool unload) {
    Hooks::Call(state_.hooks.HideWindow, state_, name, unload);
}

void Qmain::HideEffectWindows() {
    Hooks::Call(state_.hooks.HideEffectWindows, state_);
}

void Qmain::ShowModeWindow(int mode) {
    // A mode without a window hook gives a null pointer and is passed over.
    if (auto* hook = ModeWindowHook(state_.hooks, mode)) Hooks::Call(*hook, state_, mode);
}

bool Qmain::HasModeWindow(int mode) {
    return ModeHasWindow(state_, mode);
}

void Qmain::NeedModeWindows(const std::array<QAction*, 3>& entries) {
    // The modes stand in the order of the entries passed in. The pointer from ModeWindowHook is
    // used without a test, so each mode listed here must have a hook. The references are kept by
    // hooked_, so the hooks must outlive it.
    const int modes[] = {ModeProgramPlay, ModeCombinationPlay, ModeSequencer};
    for (size_t i = 0; i < 3; ++i)
        hooked_.NeedsHook(entries[i], *ModeWindowHook(state_.hooks, modes[i]));
}

void Qmain::UpdateModeControls(int mode, const std::array<std::string, 4>& toolTips) {
    // The mode is remembered because SyncModeChecks also runs after plain clicks, when nobody
    // passes it a mode.
    checkedMode_ = mode;
    SyncModeChecks();
    for (size_t i = 0; i < fileButtons_.size(); ++i) fileButtons_[i]->setToolTip(Text(toolTips[i]));
}

void Qmain::SyncModeChecks() {
    // A click on a pressed mode button or a checked entry would otherwise release it; the check
    // marks follow the mode switch alone.
    int index = ProgramMode(checkedMode_)       ? 0
                : CombinationMode(checkedMode_) ? 1
                : checkedMode_ == ModeSequencer ? 2
                                                : -1;
    // In combination edit mode the index is 1, so only the second button and entry are checked; in
    // a mode outside the three groups it is -1 and all are cleared. setChecked does not emit
    // triggered, so this neither switches the mode nor calls itself again.
    for (int i = 0; i < 3; ++i) {
        modeButtons_[static_cast<size_t>(i)]->setChecked(i == index);
        modeEntries_[static_cast<size_t>(i)]->setChecked(i == index);
    }
}

void Qmain::ShowProgramScrollStrip(bool shown) {
    Hooks::Call(state_.hooks.ShowProgramScrollStrip, state_, shown);
}

}  // namespace qorvane
