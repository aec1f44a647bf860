/*
 * Looks at the off-line flag alone to refuse a transfer; the direction changes only the wording of
 * the message, so both ways are refused alike.
 */
#include "core/link/off_line_transfers.h"

#include "core/core_state.h"
#include "core/shell/messages.h"

namespace qorvane {

bool RefuseTransferOffLine(CoreState& state, TransferWay way) {
    if (!state.OffLineFlag) return false;
    const bool receive = way == TransferWay::Receive;
    // The leading std::string is needed: without it the first + would join two plain C strings,
    // which does not compile.
    ShowMessage(state, std::string("The program is off line: nothing is ") +
                           (receive ? "received from the " : "transmitted to the ") +
                           state.model.ModelName + "." + state.NewLine +
                           "Clear OFF-LINE Editing in the Options menu to " +
                           (receive ? "receive." : "transmit."));
    return true;
}

}  // namespace qorvane
