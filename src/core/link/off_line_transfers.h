#pragma once
// Off line nothing reaches the instrument and nothing it sends is taken in, so a receive would
// only wait for answers that cannot come and a transmit would step through items that never
// leave. A transfer the user starts is refused at once instead, with one message.
namespace qorvane {

struct CoreState;

enum class TransferWay { Receive, Transmit };

// True, after telling the user, when the system is off line; false (and silent) otherwise.
bool RefuseTransferOffLine(CoreState& state, TransferWay way);

}  // namespace qorvane
