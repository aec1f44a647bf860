/*
 * Ties the transfer windows to the engine through the hooks in the shared state. The engine calls
 * a hook to show, refresh or close a window, and the refresh and close hooks do nothing once the
 * matching QPointer is null. The hooks that start a receive or transmit check for off line first,
 * then call the Show methods. For the receive, transmit and list windows these dismiss the earlier
 * window, open the job in the state and only then build the new window, in that order.
 */
#include "core/ui/bulk_transfer_windows.h"

#include "core/core_state.h"
#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "core/link/off_line_transfers.h"
#include "core/link/timed_transmit.h"
#include "core/ui/drum_kit_transfer_window.h"
#include "core/ui/list_transmit_window.h"
#include "core/ui/receive_window.h"
#include "core/ui/transfer_window_helpers.h"
#include "core/ui/transmit_window.h"

namespace qorvane {

namespace {

// Returns at once, since show() runs no event loop of its own, so callers can still centre the
// window and hand it back. The window deletes itself after closing, which nulls the QPointer that
// holds it.
template <typename Window>
void ShowModal(Window* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace

BulkTransferWindows::BulkTransferWindows(CoreState& state, std::function<QWidget*()> owner,
                                         QObject* parent)
    : QObject(parent), state_(state), owner_(std::move(owner)) {
    InstallBulkReceiveHooks(state_);
    InstallBulkTransmitHooks(state_);
    Hooks& h = state_.hooks;
    h.ReceiveWindowChanged = [this](CoreState&) {
        if (receive_) receive_->Refresh();
    };
    h.HideReceiveWindow = [this](CoreState&) {
        if (receive_) receive_->Dismiss();
    };
    h.TransmitWindowChanged = [this](CoreState&) {
        if (transmit_) transmit_->Refresh();
    };
    h.HideTransmitWindow = [this](CoreState&) {
        if (transmit_) transmit_->Dismiss();
    };
    h.ListTransmitWindowChanged = [this](CoreState&) {
        if (listTransmit_) listTransmit_->Refresh();
    };
    h.HideListTransmitWindow = [this](CoreState&) {
        if (listTransmit_) listTransmit_->Dismiss();
    };
    h.ShowDrumKitTransferWindow = [this](CoreState&) {
        // It belongs to the kits' editor even where the request goes out as that opens, before
        // it is the window in use: above it, and gone with it.
        QWidget* kits = kitOwner_ ? kitOwner_() : nullptr;
        // With no kits' editor the window falls back to the common owner. A window that already
        // exists is kept and moved: its flags are passed along because setParent without them
        // would reset them, and since setParent also hides a widget, Present has to follow.
        QWidget* owner = kits ? kits : owner_();
        if (!drumKitTransfer_)
            drumKitTransfer_ = new RPQ(state_, owner);
        else if (drumKitTransfer_->parentWidget() != owner)
            drumKitTransfer_->setParent(owner, drumKitTransfer_->windowFlags());
        drumKitTransfer_->Present();
    };
    h.DrumKitTransferWindowChanged = [this](CoreState&) {
        if (drumKitTransfer_) drumKitTransfer_->Refresh();
    };
    h.CloseDrumKitTransferWindow = [this](CoreState&) {
        if (drumKitTransfer_) drumKitTransfer_->Dismiss();
    };
    h.CloseReceivingWindow = [this](CoreState&) {
        if (songReceive_) songReceive_->close();
    };
    // Every receive and transmit the user starts comes through these; off line it is refused
    // before its window opens.
    h.ShowReceiveWindow = [this](CoreState& s, int job) {
        // The off line check sits in these hooks and not in the Show methods, so a direct call to
        // a Show method opens its window without it.
        if (!RefuseTransferOffLine(s, TransferWay::Receive)) ShowReceiveWindow(job);
    };
    h.ShowTransmitWindow = [this](CoreState& s, int job) {
        if (!RefuseTransferOffLine(s, TransferWay::Transmit)) ShowTransmitWindow(job);
    };
    h.ShowSongReceiveWindow = [this](CoreState& s) {
        if (!RefuseTransferOffLine(s, TransferWay::Receive)) ShowSongReceiveWindow();
    };
    h.ShowListTransmitWindow = [this](CoreState& s, int groupFlag, int firstGroup) {
        if (!RefuseTransferOffLine(s, TransferWay::Transmit))
            ShowListTransmitWindow(groupFlag, firstGroup);
    };
}

// The hooks capture `this`, so each one filled in the constructor is emptied here; a hook added
// there needs its line here too. The state must outlive this object.
BulkTransferWindows::~BulkTransferWindows() {
    Hooks& h = state_.hooks;
    h.ReceiveWindowChanged = nullptr;
    h.HideReceiveWindow = nullptr;
    h.TransmitWindowChanged = nullptr;
    h.HideTransmitWindow = nullptr;
    h.ListTransmitWindowChanged = nullptr;
    h.HideListTransmitWindow = nullptr;
    h.ShowDrumKitTransferWindow = nullptr;
    h.DrumKitTransferWindowChanged = nullptr;
    h.CloseDrumKitTransferWindow = nullptr;
    h.CloseReceivingWindow = nullptr;
    h.ShowReceiveWindow = nullptr;
    h.ShowTransmitWindow = nullptr;
    h.ShowSongReceiveWindow = nullptr;
    h.ShowListTransmitWindow = nullptr;
}

M_REC* BulkTransferWindows::ShowReceiveWindow(int job) {
    // The bank menus have set where the job starts; closing an earlier window clears it.
    ReceiveJobState start = state_.bulk.receive;
    // Dismiss comes before OpenReceiveWindow, or closing the old window would clear the new job.
    // If RecBank was 2, the copy in `start` keeps the 2 through the closing and the next lines put
    // it back; the other fields of the copy are not restored.
    if (receive_) receive_->Dismiss();
    state_.bulk.receive.RecBank = start.RecBank;
    state_.bulk.receive.ReceiveAllOfKindFlag = start.ReceiveAllOfKindFlag;
    OpenReceiveWindow(state_, job);
    receive_ = new M_REC(state_, owner_());
    ShowModal(receive_.data());
    CentreOnScreen(receive_);
    return receive_;
}

M_TRN* BulkTransferWindows::ShowTransmitWindow(int job) {
    // The bank command has set the tag for this job; closing an earlier window clears it.
    std::string tag = state_.bulk.transmit.Tag;
    // The tag is held as a copy, not a reference, because this call can empty the original.
    if (transmit_) transmit_->Dismiss();
    state_.bulk.transmit.Tag = tag;
    OpenTransmitWindow(state_, job);
    transmit_ = new M_TRN(state_, owner_());
    ShowModal(transmit_.data());
    CentreOnScreen(transmit_);
    return transmit_;
}

REC_SM* BulkTransferWindows::ShowSongReceiveWindow() {
    // Unlike the other windows, one that is still there is returned as it stands and not replaced.
    if (songReceive_) return songReceive_;
    songReceive_ = new REC_SM(owner_());
    ShowModal(songReceive_.data());
    return songReceive_;
}

TRN_SMALL* BulkTransferWindows::ShowListTransmitWindow(int groupFlag, int firstGroup) {
    if (listTransmit_) listTransmit_->Dismiss();
    // The group arguments come from the caller, not from the state, so nothing has to be saved
    // across the Dismiss above.
    OpenListTransmitWindow(state_, groupFlag, firstGroup);
    listTransmit_ = new TRN_SMALL(state_, owner_());
    ShowModal(listTransmit_.data());
    return listTransmit_;
}

RPQ* BulkTransferWindows::SendDatas(const QString& action, int passFlag) {
    // The window is not made here: the engine asks for it through ShowDrumKitTransferWindow, which
    // fills `drumKitTransfer_`. The result is null if there is no such window afterwards.
    DrumKitTransferSendDatas(state_, action.toStdString(), passFlag);
    return drumKitTransfer_;
}

}  // namespace qorvane
