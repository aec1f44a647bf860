#pragma once
// The link rig with the bulk transfer engine plugged into the receivers and the dispatcher, and
// a record of what the Receive and Transmit windows would have shown.
#include <string>
#include <vector>

#include "core/link/bulk_receive.h"
#include "core/link/bulk_transmit.h"
#include "support/link_rig.h"

namespace qorvane {

struct BulkRig : LinkRig {
    BulkRig() {
        InstallBulkReceiveHooks(state);
        InstallBulkTransmitHooks(state);
        state.hooks.ReceiveWindowChanged = [this](AppState& s) {
            if (receiveTexts.empty() || receiveTexts.back() != s.bulk.receive.Stat)
                receiveTexts.push_back(s.bulk.receive.Stat);
            receiveProgress.push_back(s.bulk.receive.PBar.Value);
        };
    }

    // The body of a sent System Exclusive message: from the function byte to before F7.
    static Bytes Body(const Bytes& message) {
        return GetSpan(message, 5, static_cast<long>(message.size()) - 5);
    }
    std::vector<Bytes> SentBodies() const {
        std::vector<Bytes> out;
        for (const Bytes& m : transport.Sent()) out.push_back(Body(m));
        return out;
    }

    // Every status text the Receive window showed, once each as it changed, and every progress
    // bar value.
    std::vector<std::string> receiveTexts;
    std::vector<int> receiveProgress;
};

}  // namespace qorvane
