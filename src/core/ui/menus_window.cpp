/*
 * Builds the popup menus once, up front, and turns a chosen entry into a parameter message, a
 * mixer change or a new piano play mode. A click travels from the menu action to Choose, which
 * hands the menu kind, the entry's position and the shared context_ to PopupMenuClick along with
 * the senders object. Popup reads the same context_ before showing a menu, so the context has to
 * be right for that kind beforehand and stay so until the choice arrives.
 */
#include "core/ui/menus_window.h"

#include <QMenu>

#include "core/core_state.h"
#include "core/link/effect_addressing.h"
#include "core/link/sysex_senders.h"
#include "core/shell/keyboard_player.h"

namespace qorvane {

// Choices leave through the senders of the instrument link and the mixers; the piano's play mode
// goes to the keyboard note player.
class MENUS::Senders : public PopupMenuSenders {
  public:
    Senders(CoreState& state, KeyboardPlayer& player) : state_(state), player_(player) {}

    void SendProgramParameter(int mode, int page, int parameter, int value) override {
        // The qualified name reaches the free function; unqualified, the member of the same name
        // would hide it.
        qorvane::SendProgramParameter(state_, mode, page, parameter, value);
    }
    void SendCombinationParameter(int mode, int page, int parameter, int value) override {
        qorvane::SendCombinationParameter(state_, mode, page, parameter, value);
    }
    void SendSequencerParameter(int mode, int page, int parameter, int value) override {
        qorvane::SendSequencerParameter(state_, mode, page, parameter, value);
    }
    void SendIfxRoutingParameter(int slot, int routingCode, int value) override {
        qorvane::SendIfxRoutingParameter(state_, slot, routingCode, value);
    }
    void SendMasterEffectParameter(int parameter, int value) override {
        qorvane::SendMasterEffectParameter(state_, parameter, value);
    }
    void SendEffectParameter(int slot, int parameter, int value) override {
        qorvane::SendEffectParameter(state_, slot, parameter, value);
    }
    void CmbMixChangeMix(int kind, int index, int value) override {
        Hooks::Call(state_.hooks.CmbMixChangeMix, state_, kind, index, value);
    }
    void SeqMixChangeMix(int kind, int index, int value) override {
        Hooks::Call(state_.hooks.SeqMixChangeMix, state_, kind, index, value);
    }
    void SetPianoPlayMode(int mode) override { player_.SetPlayMode(mode); }

  private:
    // Both are references owned elsewhere, so they must outlive any call made through this object.
    CoreState& state_;
    KeyboardPlayer& player_;
};

namespace {

// The design captions of the menus (never shown: a popup shows only its entries).
constexpr std::array<const char*, PopupMenuCount> MenuCaptions = {
    "Scales 1-1", "SWAssign 1-2", "KNAssign 1-3", "AltMod 1-4", "Waveform 1-6", "Tempo",
    "iMC",        "Piano",        "FiltType",     "MixOut",     "MixCh",
};

}  // namespace

MENUS::MENUS(CoreState& state, KeyboardPlayer& player, QWidget* parent)
    : QWidget(parent), state_(state), senders_(std::make_unique<Senders>(state, player)) {
    setObjectName(QStringLiteral("MENUS"));
    setWindowTitle(QStringLiteral("Form1"));
    // An explicit hide keeps this widget from appearing along with its parent; the menus are
    // popups and still open.
    hide();
    for (int m = 0; m < PopupMenuCount; ++m) {
        auto kind = static_cast<PopupMenuKind>(m);
        auto* menu = new QMenu(QString::fromLatin1(MenuCaptions[static_cast<size_t>(m)]), this);
        // Captions and enabled states are copied into the actions here, so later changes to the
        // names do not reach a built menu.
        const auto entries = PopupMenuEntries(state_.names, kind);
        for (size_t k = 0; k < entries.size(); ++k) {
            QAction* action = menu->addAction(QString::fromStdString(entries[k].caption));
            action->setEnabled(entries[k].enabled);
            // kind and k are captured by value because both are gone once the loop moves on.
            connect(action, &QAction::triggered, this,
                    [this, kind, k] { Choose(kind, static_cast<int>(k)); });
        }
        menus_[static_cast<size_t>(m)] = menu;
    }
}

// Defaulted here, where Senders is a complete type, as the unique_ptr needs to delete it.
MENUS::~MENUS() = default;

void MENUS::Popup(PopupMenuKind kind, QPoint globalPos) {
    QMenu* menu = Menu(kind);
    // Index 17 is the eighteenth entry, hence the size check. Hiding it leaves the other positions
    // unchanged.
    if (kind == PopupMenuKind::MidiCnt && menu->actions().size() > 17)
        menu->actions()[17]->setVisible(MidiCntOffersAllRouted(context_.Tag(kind)));
    menu->popup(globalPos);
}

void MENUS::Choose(PopupMenuKind kind, int k) {
    PopupMenuClick(state_, context_, kind, k, *senders_);
}

}  // namespace qorvane
