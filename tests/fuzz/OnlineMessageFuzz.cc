// OnlineMessageFuzz.cc: libFuzzer target for the decoder of the messages an online match
// receives from the network. Any bytes must be read or dropped without a crash; a message
// that reads must write back to bytes that read as the same message, and the lockstep that
// takes it must keep within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/desktop/online/Lockstep.h"
#include "hosts/desktop/online/OnlineMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnlineMessage m;
    std::string why;
    if (!OnlineMessage::decode(data, size, m, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::vector<uint8_t> again = m.encode();
    if (again.size() > OnlineMessage::kMaxBytes) std::abort();
    OnlineMessage back;
    if (!OnlineMessage::decode(again.data(), again.size(), back, why)) std::abort();
    if (back.encode() != again) std::abort();
    if (m.kind == OnlineMessage::Kind::Frames) {
        Lockstep lockstep(3);
        for (uint32_t f = 0; f < 4; ++f) lockstep.takeLocal(f, static_cast<uint8_t>(f), 3);
        const size_t fresh = lockstep.takeRemote(m);
        if (fresh > m.inputs.size() || lockstep.remoteNext() != fresh) std::abort();
        if (lockstep.acked() > lockstep.localNext()) std::abort();
        const OnlineMessage out = lockstep.outgoing(0);
        if (out.inputs.size() > OnlineMessage::kMaxFrames) std::abort();
    }
    return 0;
}
