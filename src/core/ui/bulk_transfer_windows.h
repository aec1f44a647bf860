#pragma once
// Opens the bulk transfer windows and connects them to the engine. The main window (or the
// window of a mode, a bank menu, the drum kit windows, a parameter list) calls these; each
// window is made afresh when it opens and goes when it closes.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace qorvane {

struct CoreState;
class M_REC;
class M_TRN;
class REC_SM;
class RPQ;
class TRN_SMALL;

class BulkTransferWindows : public QObject {
    Q_OBJECT
  public:
    // Fills the engine's continuation and window hooks. `owner` gives the window that owns the
    // transfer windows (the main window, once it is loaded).
    BulkTransferWindows(CoreState& state, std::function<QWidget*()> owner,
                        QObject* parent = nullptr);
    ~BulkTransferWindows() override;

    // `M_REC` for a `ReceiveJobCode` (set `RecBank` and `ReceiveAllOfKindFlag` before a bank
    // job), `M_TRN` for a `TransmitJobCode` (set `TransmitAllState::Tag` before a one-bank job),
    // `REC_SM` after a sequencer data request. All three are modal.
    M_REC* ShowReceiveWindow(int job);
    M_TRN* ShowTransmitWindow(int job);
    REC_SM* ShowSongReceiveWindow();
    // `TRN_SMALL.ShowMe` (group flag, first group), modal.
    TRN_SMALL* ShowListTransmitWindow(int groupFlag, int firstGroup);
    // `RPQ.SendDatas` (action, pass flag), modeless over the owner; none off line.
    RPQ* SendDatas(const QString& action, int passFlag);
    // The window the drum kit transfer window belongs to (the kits' editor, while it is shown),
    // when it is not the transfer windows' owner; null for that owner.
    void SetDrumKitTransferOwner(std::function<QWidget*()> owner) {
        kitOwner_ = std::move(owner);
    }

  private:
    CoreState& state_;
    std::function<QWidget*()> owner_;
    std::function<QWidget*()> kitOwner_;
    QPointer<M_REC> receive_;
    QPointer<M_TRN> transmit_;
    QPointer<REC_SM> songReceive_;
    QPointer<TRN_SMALL> listTransmit_;
    QPointer<RPQ> drumKitTransfer_;
};

}  // namespace qorvane
