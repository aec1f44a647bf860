/*
 * Builds the sequencer mode's main window and joins its menus to the rest of the editor. The
 * constructor lays out the song panel and the scrolling editor, builds the menus, registers the
 * window as an editor observer and then lets Load fill in texts that depend on the state. Menu
 * entries act through the song file commands, the editor control or the hooks in the shared state,
 * and those that depend on a hook are handed to `hooked_`, which is refreshed when the window or a
 * top menu opens. Later changes of the song's name come back through ControlChanged.
 */
#include "sequencer/ui/banks_seq.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <cctype>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/link/sysex_messages.h"
#include "core/link/sysex_senders.h"
#include "core/shared_helpers.h"
#include "core/shell/start_up.h"
#include "core/ui/widgets/editor_scroll_area.h"
#include "core/ui/widgets/menu_entry.h"
#include "core/ui/widgets/panel_3d.h"
#include "core/ui/window_helpers.h"
#include "paramlist/parameter_list.h"
#include "sequencer/song_editor.h"
#include "sequencer/ui/song_file_commands.h"
#include "sequencer/ui/zodovovu_seq.h"

namespace qorvane {

namespace {

// The group rows of the Sequencer parameter list that the Transmit menu names (0..11), and the
// first track group (50 + track).
constexpr int TransmitGroups = 12;
constexpr int FirstTrackGroup = 50;
constexpr int Tracks = 16;
constexpr int SequencerHelpTopic = 37;

// The sequencer mode's colours: the window's own deep brown behind the control, the current
// song's name bright on black.
constexpr const char* Style = R"(
qorvane--BANKS_Seq, #SeqTool { background: #402000; }
#SeqTool { border-bottom: 1px solid #6a3a10; }
#CurMltT { background: #140a00; color: #ffffff; font-family: monospace; font-weight: bold;
           border: 1px solid #a0642a; border-radius: 4px; padding: 2px 8px; }
#SongCaption { color: #f0d2a8; font-weight: bold; padding: 0 4px; }
QMenuBar { background: #2a1500; color: #f7eadb; border-bottom: 1px solid #6a3a10; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: #6a3a10; border-radius: 3px; }
)";

}  // namespace

// The window holds `state` by reference and still uses it in its destructor, so the state must
// outlive the window.
BANKS_Seq::BANKS_Seq(AppState& state, QWidget* parent, const Pictures* pictures)
    : QMainWindow(parent), state_(state) {
    setObjectName(QStringLiteral("BANKS_Seq"));
    setWindowTitle(QStringLiteral("Sequencer Setup"));
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    // Qt style sheets write the `::` of a namespace as `--`, hence `qorvane--BANKS_Seq` in the
    // sheet. The other rules find their widgets by object name, so a name changed below without
    // its rule loses its colours silently.
    setStyleSheet(QString::fromLatin1(Style));
    resize(1280, 860);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    // The current song's name stays in view above the control.
    auto* tool = new QWidget(central);
    tool->setObjectName(QStringLiteral("SeqTool"));
    tool->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(tool);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("SONG"), tool);
    caption->setObjectName(QStringLiteral("SongCaption"));
    row->addWidget(caption);
    curMltT_ = new Panel3D(QString(), tool);
    curMltT_->setObjectName(QStringLiteral("CurMltT"));
    curMltT_->setMinimumWidth(170);
    curMltT_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(curMltT_);
    // The stretch takes the spare width, so the caption and the name panel stay together at the
    // left.
    row->addStretch(1);
    column->addWidget(tool);

    // Below its least size the editor would squash its rows and texts: it scrolls under the
    // menu bar and the song's name instead.
    editScroll_ = new EditorScrollArea(central);
    editScroll_->setObjectName(QStringLiteral("EditScroll"));
    editor_ = new ZodovoVU_Seq(state_, editScroll_, pictures);
    // The scroll area takes ownership of the editor here; `editor_` stays a plain pointer for the
    // menu actions.
    editScroll_->setWidget(editor_);
    // Stretch 1 gives the spare height to the editor, while the song row keeps its own height.
    column->addWidget(editScroll_, 1);

    // The menus must exist before Load runs: it renames the entries that BuildTransmitMenu
    // collects in `transmitGroups_`, and with that list empty the groups would keep their plain
    // numbers.
    BuildMenus();
    AddEditorObserver(state_, this);
    Load();
}

// Without this the state would go on notifying a window that no longer exists.
BANKS_Seq::~BANKS_Seq() {
    RemoveEditorObserver(state_, this);
}

// Entry k of `transmitGroups_` stands for group k of the parameter list. A group without a header
// row keeps the caption "Group k" it was made with.
void BANKS_Seq::Load() {
    const ParameterList& list = state_.paramLists.SequencerParameterList;
    for (int k = 0; k < static_cast<int>(transmitGroups_.size()); ++k)
        if (const GroupHeaderRow* header = list.Header(k))
            transmitGroups_[static_cast<size_t>(k)]->setText(NameText(header->title));
    // The song made current before the window was made (by Song Select, or by a change from
    // the instrument) stays; otherwise the window starts with the default song.
    EnsureCurrentSong(state_);
    // The name is read after EnsureCurrentSong, so there is a song to take it from. It is set
    // directly because a song made current before this window became an observer was never
    // announced to it.
    curMltT_->SetCaption(NameText(GetCombinationName(state_.EditorMemory.CurrentSongRecord)));
}

// ---- Menus ----

QAction* BANKS_Seq::AddEntry(QMenu* menu, const QString& caption, const QString& shortcut,
                             std::function<void()> run) {
    // The entry is also filed under its menu path, which MenuEntry looks up. Two entries with the
    // same caption in one menu would share a path, and the later one would replace the earlier in
    // the map.
    QAction* action = AddMenuEntry(menu, caption, shortcut, this, std::move(run));
    entries_[MenuEntryPath(menu, caption)] = action;
    return action;
}

// Gives null for an unknown path. The path must match the captions used when the entry was made,
// ampersands included, as in "&File/&Exit".
QAction* BANKS_Seq::MenuEntry(const QString& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

void BANKS_Seq::BuildMenus() {
    QMenuBar* bar = menuBar();
    Hooks& hooks = state_.hooks;

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddEntry(file, QStringLiteral("Load Sequence Setup"), QStringLiteral("Ctrl+O"),
             [this] { OpenSongFile(state_, this); });
    AddEntry(file, QStringLiteral("Save Sequence Setup As"), QStringLiteral("Ctrl+S"),
             [this] { SaveSongFileAs(state_, this); });
    file->addSeparator();
    // Hides directly without going through closeEvent, so the flag set by showEvent stays 1.
    AddEntry(file, QStringLiteral("&Exit"), {}, [this] { hide(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    hooked_.NeedsHook(
        AddEntry(edit, QStringLiteral("Parameter List"), {},
                 [this] { Hooks::Call(state_.hooks.ShowParameterListWindow, state_); }),
        hooks.ShowParameterListWindow);

    QMenu* display = bar->addMenu(QStringLiteral("&Display"));
    hooked_.NeedsHook(AddEntry(display, QStringLiteral("Signal Flow"), QStringLiteral("Ctrl+F"),
                               [this] { editor_->ShowFlow(); }),
                      hooks.ShowSequencerFlowWindow);
    hooked_.NeedsHook(AddEntry(display, QStringLiteral("Mixer"), QStringLiteral("Ctrl+M"),
                               [this] { editor_->ShowMixer(); }),
                      hooks.ShowSequencerMixerWindow);

    QMenu* midi = bar->addMenu(QStringLiteral("&Midi"));
    // Tied to OpenSongSelect, although the action itself does not call it: that hook is where the
    // received data end up, so without it the request would lead nowhere.
    hooked_.NeedsHook(AddEntry(midi, QStringLiteral("&Receive Sequence Data"), {},
                               [this] { ReceiveSequenceData(); }),
                      hooks.OpenSongSelect);
    BuildTransmitMenu(midi);
    midi->addSeparator();
    hooked_.NeedsHook(AddEntry(midi, QStringLiteral("Midi Setup"), QStringLiteral("F2"),
                               [this] { Hooks::Call(state_.hooks.ShowMidiSetupWindow, state_); }),
                      hooks.ShowMidiSetupWindow);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    AddEntry(tools, QStringLiteral("Mouse &Piano"), QStringLiteral("F6"),
             [this] { Hooks::Call(state_.hooks.ToggleVirtualPiano, state_); });
    // As the main window's entry of the same caption: the controller panel.
    hooked_.NeedsHook(AddEntry(tools, QStringLiteral("Dirodu CC"), QStringLiteral("Ctrl+F6"),
                               [this] { Hooks::Call(state_.hooks.ShowControllerPanel, state_); }),
                      hooks.ShowControllerPanel);
    hooked_.NeedsHook(AddEntry(tools, QStringLiteral("CC Joystick"), QStringLiteral("Shift+F6"),
                               [this] { Hooks::Call(state_.hooks.ShowJoystickPanel, state_); }),
                      hooks.ShowJoystickPanel);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddEntry(help, QStringLiteral("Help - Sequencer"), {},
             [this] { ShowHelpTopic(state_, SequencerHelpTopic); });
    AddEntry(help, QStringLiteral("&Help Contents"), {}, [this] { ShowHelpTopic(state_, 0); });

    // Refreshed just before a menu opens, so the entries follow the hooks as they are then. The
    // Transmit submenus are reached through Midi and are covered by its refresh.
    for (QMenu* menu : {file, edit, display, midi, tools, help})
        connect(menu, &QMenu::aboutToShow, this, [this] { hooked_.Update(); });
    // A first refresh, so the entries are in the right state before a menu has been opened.
    hooked_.Update();
}

void BANKS_Seq::BuildTransmitMenu(QMenu* midi) {
    // The row-by-row transmit of the Sequencer parameter list, under the captions the list gives
    // its groups.
    QMenu* transmit = midi->addMenu(QStringLiteral("&Transmit"));
    // The two "All" entries pass -1 with the group to start from, the others 0 with one group
    // number. The entries below capture `send` by value, since this local is gone by the time an
    // entry is chosen.
    auto send = [this](int groupFlag, int firstGroup) {
        Hooks::Call(state_.hooks.ShowListTransmitWindow, state_, groupFlag, firstGroup);
    };
    // A transmit entry needs both the list window and the transmit itself. The hooks are read when
    // the condition is evaluated, not now, so one filled in later still counts.
    auto wait = [this](QAction* entry) {
        hooked_.Needs(entry, [this] {
            return bool(state_.hooks.ShowListTransmitWindow) &&
                   bool(state_.hooks.StartSequencerTransmit);
        });
    };
    wait(AddEntry(transmit, QStringLiteral("All Parameters"), {}, [send] { send(-1, 0); }));
    transmit->addSeparator();
    QMenu* channel = transmit->addMenu(QStringLiteral("Channel"));
    wait(AddEntry(channel, QStringLiteral("All Channels"), {},
                  [send] { send(-1, FirstTrackGroup); }));
    channel->addSeparator();
    // Captions count from 1 and groups from 50: "Channel 1" has t = 0 and sends group 50, "Channel
    // 16" has t = 15 and sends group 65.
    for (int t = 0; t < Tracks; ++t)
        wait(AddEntry(channel, QStringLiteral("Channel %1").arg(t + 1), {},
                      [send, t] { send(0, FirstTrackGroup + t); }));
    transmit->addSeparator();
    for (int k = 0; k < TransmitGroups; ++k) {
        QAction* entry = AddMenuEntry(transmit, QStringLiteral("Group %1").arg(k), {}, this,
                                      [send, k] { send(0, k); });
        wait(entry);
        // The path keeps "Group k" even after Load has given the entry the list's own title, so
        // lookups do not depend on the loaded list.
        entries_[MenuEntryPath(transmit, QStringLiteral("Group %1").arg(k))] = entry;
        // Pushed in group order, because Load uses the index in this list as the group number.
        transmitGroups_.push_back(entry);
    }
}

// Returns without waiting for the data. Unlike SearchSong it marks no search as waiting, so when
// the data arrive with Song Select closed, that window opens afresh.
void BANKS_Seq::ReceiveSequenceData() {
    SendDumpRequest(state_, RequestCode::SequencerData, 0, 0);
    Hooks::Call(state_.hooks.ShowSongReceiveWindow, state_);
}

void BANKS_Seq::MENUSHORT(int key) {
    // `std::tolower` is defined just for EOF and values that fit an unsigned char, so special keys
    // with larger codes are dropped first. Within the range both cases work: 'O' (79) becomes 'o'
    // (111).
    if (key < 0 || key > 255) return;
    switch (std::tolower(key)) {
        case 'o':
            OpenSongFile(state_, this);
            break;
        case 's':
            SaveSongFileAs(state_, this);
            break;
        case 'f':
            // This route bypasses the menu entry, so the hook that the entry depends on is checked
            // here as well; the same holds for the mixer.
            if (state_.hooks.ShowSequencerFlowWindow) editor_->ShowFlow();
            break;
        case 'm':
            if (state_.hooks.ShowSequencerMixerWindow) editor_->ShowMixer();
            break;
        default:
            break;
    }
}

// ---- Window ----

void BANKS_Seq::Me_show() {
    hooked_.Update();
    // Removes just the minimised bit and keeps the rest of the window state, so the window does
    // not come forward as an icon.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    showMaximized();
    raise();
    activateWindow();
}

// Changes meant for other views or controls arrive here too; view, control name and kind must all
// match before the caption is touched.
void BANKS_Seq::ControlChanged(const ControlChange& change) {
    if (change.view == EditorView::SequencerWindow && change.control == "CurMltT" &&
        change.kind == ControlChange::Kind::Caption)
        curMltT_->SetCaption(NameText(change.text));
}

void BANKS_Seq::showEvent(QShowEvent* event) {
    // Shown, a close only hides it again, until the exit clears the flag.
    state_.shell.KeepLoadedFlags.Shared[0] = 1;
    hooked_.Update();
    QMainWindow::showEvent(event);
}

// With the flag at 1 the close is refused and becomes a hide; with 0 it goes through. A show sets
// 1, the user's close hides and sets 0, and the next show sets 1 again, so a close that reaches
// the hidden window is accepted.
void BANKS_Seq::closeEvent(QCloseEvent* event) {
    if (state_.shell.KeepLoadedFlags.Shared[0] == 1) {
        event->ignore();
        hide();
        state_.shell.KeepLoadedFlags.Shared[0] = 0;
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace qorvane
