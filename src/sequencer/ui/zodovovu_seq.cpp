/*
 * Sets up the song editor's variant of the combination control by handing its base class a song
 * track family and the sequencer's own window hooks. The constructor then fills the opener grid.
 * The openers share the hooks in the state, which are called only on a click.
 */
#include "sequencer/ui/zodovovu_seq.h"

#include <QGridLayout>

#include "app/app_state.h"
#include "core/shell/start_up.h"
#include "core/ui/widgets/click_label.h"
#include "sequencer/song_editor.h"

namespace qorvane {

namespace {

// The help topic of the sequencer mode, which the window's "Help - Sequencer" opens too.
constexpr int SequencerHelpTopic = 37;

}  // namespace

ZodovoVU_Seq::ZodovoVU_Seq(AppState& state, QWidget* parent, const Pictures* pictures)
    : ZodovoVU_Cmb(state,
                   Variant{SongFamily(state), "ZodovoVU_Seq", &state.hooks.ShowSequencerFlowWindow,
                           &state.hooks.ShowSequencerMixerWindow, false},
                   parent, pictures) {
    Hooks& hooks = state.hooks;
    QGridLayout* grid = OpenerGrid();
    struct Opener {
        const char* caption;
        std::function<void(CoreState&)>* hook;
    };
    // The click handlers keep the hook pointers, not this local array, which is gone when the
    // constructor returns.
    const Opener openers[] = {{"Keyboard Zones", &hooks.ShowSequencerKeyZones},
                              {"Velocity Zones", &hooks.ShowSequencerVelocityZones},
                              {"Select", &hooks.OpenSongSelect}};
    for (int i = 0; i < 3; ++i) {
        ClickLabel* button = AddOpener("Zones", i, QString::fromLatin1(openers[i].caption), this);
        std::function<void(CoreState&)>* hook = openers[i].hook;
        // The hook is looked up through its pointer at the click, so one filled after construction
        // still works.
        connect(button, &ClickLabel::Click, this, [this, hook] { Hooks::Call(*hook, State()); });
        Hooked().NeedsHook(button, *hook);
        // Fills from row 2, two to a row: index 2 lands in row 3, column 0, leaving column 1 for
        // "?".
        grid->addWidget(button, 2 + i / 2, i % 2);
    }
    ClickLabel* mixer = AddOpener("Zones", 3, QStringLiteral("Mixer"), this);
    connect(mixer, &ClickLabel::Click, this, [this] { ShowMixer(); });
    Hooked().NeedsHook(mixer, hooks.ShowSequencerMixerWindow);
    grid->addWidget(mixer, 1, 1);
    ClickLabel* help = AddOpener("SSHelp", -1, QStringLiteral("?"), this);
    help->setToolTip(QStringLiteral("Help - Sequencer"));
    connect(help, &ClickLabel::Click, this, [this] { ShowHelpTopic(State(), SequencerHelpTopic); });
    grid->addWidget(help, 3, 1);
    // Comes after the last `NeedsHook`, so that it covers the four openers registered here.
    Hooked().Update();
}

}  // namespace qorvane
