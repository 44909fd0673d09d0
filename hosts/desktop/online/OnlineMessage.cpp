// OnlineMessage.cpp: the wire form of the online messages: little-endian integers, a
// version string as a length byte and its bytes, nothing padded, nothing optional but the
// lists whose length comes first.
#include "hosts/desktop/online/OnlineMessage.h"

namespace {

// In a Frames message's runs: not a run, the next byte is one frame's whole input.
constexpr uint8_t kWholeInput = 0xff;

// Appends to `out`, which stays public because encode() goes back to rewrite the first byte of a
// Frames message. The integer writers shift the lowest byte out first, so the bytes don't depend
// on the machine's own byte order.
class Writer {
public:
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u24(uint32_t v) {
        for (int i = 0; i < 3; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // The length goes in one byte, so `max` must not exceed 255. A longer text is cut, not
    // refused, and arrives as its first `max` bytes.
    void text(const std::string& s, size_t max) {
        const size_t n = s.size() < max ? s.size() : max;
        u8(static_cast<uint8_t>(n));
        out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Six bytes with no count: the character, then the five items. Reader::side() must read them
    // in the same order.
    void side(const OnlineMessage::Side& s) {
        u8(s.character);
        for (uint8_t e : s.equip) u8(e);
    }
    std::vector<uint8_t> out;
};

// Reads in order; the first read past the end (or a value out of range) sets `why` and
// every later read returns zeros, so a decoder reads on and checks once at the end.
class Reader {
public:
    // Only borrows the bytes: the buffer has to outlive the reader.
    Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
    bool ok() const { return why.empty(); }
    bool atEnd() const { return left_ == 0; }
    uint8_t u8() {
        if (!take(1)) return 0;
        // take() has already moved `p_` past the bytes asked for, so the readers look back from it
        // with negative offsets.
        return p_[-1];
    }
    uint16_t u16() {
        if (!take(2)) return 0;
        return static_cast<uint16_t>(p_[-2] | (p_[-1] << 8));
    }
    uint32_t u32() {
        if (!take(4)) return 0;
        uint32_t v = 0;
        // Widened before the shift: a byte is promoted to a signed int, where a high byte moved up
        // by 24 bits would not fit.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[i - 4]) << (8 * i);
        return v;
    }
    uint32_t u24() {
        if (!take(3)) return 0;
        return static_cast<uint32_t>(p_[-3]) | (static_cast<uint32_t>(p_[-2]) << 8) |
               (static_cast<uint32_t>(p_[-1]) << 16);
    }
    uint64_t u64() {
        if (!take(8)) return 0;
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p_[i - 8]) << (8 * i);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    std::string text(size_t max) {
        const size_t n = u8();
        // The length is judged before any byte is taken, so a length of 200 with a `max` of 32 is
        // reported as too long even if the message also ends early. The comma lets one statement
        // record the reason and return.
        if (n > max) return fail("a text longer than " + std::to_string(max) + " bytes"), std::string();
        if (!take(n)) return std::string();
        std::string s(reinterpret_cast<const char*>(p_ - n), n);
        for (char c : s)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
                return fail("a text with a byte that is not printable"), std::string();
        return s;
    }
    void side(OnlineMessage::Side& s) {
        s.character = u8();
        for (uint8_t& e : s.equip) e = u8();
        // The ranges are checked after all six bytes are read. After a failed read the fields are
        // zeros, which pass.
        if (s.character > 9) fail("a character number above 9");
        for (uint8_t e : s.equip)
            if (e >= 100) fail("an item number above 99");
    }
    // Keeps the first reason, since later failures often just follow from it. A non-empty `why` is
    // also what marks the reader as failed, so `reason` must not be empty.
    void fail(const std::string& reason) {
        if (why.empty()) why = reason;
    }
    std::string why;

private:
    // Every read goes through here. A refused read moves nothing, so `left_` can't wrap below
    // zero, but atEnd() may then stay false for good: a loop that reads to the end must test ok()
    // too.
    bool take(size_t n) {
        if (!why.empty()) return false;
        if (left_ < n) {
            fail("cut short");
            return false;
        }
        p_ += n;
        left_ -= n;
        return true;
    }
    const uint8_t* p_;
    size_t left_;
};

}  // namespace

// Writes only the fields that belong to `kind`, in the order decode() reads them. A change to one
// of the two needs the same change in the other, and a new kProtocol if older games must notice.
std::vector<uint8_t> OnlineMessage::encode() const {
    Writer w;
    w.u8(static_cast<uint8_t>(kind));
    switch (kind) {
    case Kind::Hello:
    case Kind::Welcome:
    case Kind::Refuse:
        w.u8(protocol);
        w.text(gameVersion, kMaxVersion);
        w.u64(contentHash);
        w.u16(replayFormat);
        if (kind == Kind::Welcome) {
            w.side(host);
            w.u32(seed);
            w.u16(frameWidth);
            w.u16(frameHeight);
            w.u8(firstPlay ? 1 : 0);
            w.i32(score);
            w.i32(lastScore);
            w.i32(unlock1);
            w.i32(unlock2);
        }
        break;
    case Kind::Frames: {
        // The kind byte carries the flags in its high half: paused, clocks follow, a check
        // follows, the acknowledgement goes in full. Then the frame numbers: the first frame's
        // 12 bits and, as a rule, the acknowledgement as 4 bits of difference from it (-8 to
        // 7), or its own 12 bits. Then the clocks, the check, and the inputs in runs of equal
        // ones to the end: a byte holds a run of 1 to 8 frames (3 bits) and their keys (5
        // bits); 0xff is no run but says that one frame's whole input (with the pause asked
        // for) is in the next byte.
        const size_t n = inputs.size() < kMaxFrames ? inputs.size() : kMaxFrames;
        // A `sentAt` of 0 means no clocks: `echo`, `echoHeld` and `delay` are then left out,
        // whatever they hold.
        const bool timed = sentAt != 0;
        const bool checked = !checks.empty();
        const uint32_t first = firstFrame % kWireFrames, ack = ackNext % kWireFrames;
        // The subtraction may wrap, which does no harm because kWireFrames divides 2^32. With
        // first 4093 and ack 2, the acknowledgement is 5 ahead across the wrap and `ahead` is 13.
        // With first 100 and ack 120 it is 28, too big for 4 bits, so the full form is used.
        const uint32_t ahead = (ack - first + 8) % kWireFrames;  // the difference, + 8
        const bool fullAck = ahead >= 16;
        // Replaces the plain kind byte written at the top, now that the flags are known. With
        // clocks and a check it is 0x64. The kinds must stay below 16 to leave the high half free.
        w.out[0] = static_cast<uint8_t>(static_cast<uint8_t>(Kind::Frames) | ((flags & kPaused) ? 0x10 : 0) |
                                        (timed ? 0x20 : 0) | (checked ? 0x40 : 0) | (fullAck ? 0x80 : 0));
        if (fullAck) w.u24(first | (ack << 12));
        else w.u16(static_cast<uint16_t>(first | (ahead << 12)));
        if (timed) {
            w.u16(sentAt);
            w.u16(echo);
            w.u8(echoHeld);
            // Only the low five bits go, so a delay must be at most 31 to arrive unchanged.
            w.u8(delay & kMaxDelay);
        }
        if (checked) {
            // Only the first check is sent. Frame 2570 is check 257 and goes as 1, which decode()
            // reads as frame 10.
            w.u8(static_cast<uint8_t>((checks[0].frame / kCheckEvery) % kWireChecks));
            w.u32(checks[0].digest);
        }
        for (size_t i = 0; i < n;) {
            const uint8_t bits = inputs[i] & kInputMask;
            // The pause bit is 0x20, the lowest bit of the run length in a run byte, so such an
            // input can't be part of a run.
            if (bits & kPauseAsked) {
                w.u8(kWholeInput);
                w.u8(bits);
                ++i;
                continue;
            }
            size_t run = 1;
            while (run < 8 && i + run < n && (inputs[i + run] & kInputMask) == bits) ++run;
            if (run == 8 && bits == 0x1f) run = 7;  // the byte of eight such frames is the escape
            // Three frames of 0x02 become 0x42: 2 in the top three bits, 0x02 below. Eight frames
            // of 0x1f would give 0xff, so they go as 0xdf for seven and a new run for the eighth.
            w.u8(static_cast<uint8_t>(((run - 1) << 5) | bits));
            i += run;
        }
        break;
    }
    case Kind::Apart: w.u32(frame); break;
    case Kind::Bye: w.u8(static_cast<uint8_t>(reason)); break;
    case Kind::LanAsk: w.u8(protocol); break;
    case Kind::Choice: w.side(guest); break;
    case Kind::LanGame:
        w.u8(protocol);
        w.u16(gamePort);
        w.text(gameVersion, kMaxVersion);
        w.side(host);
        break;
    }
    return w.out;
}

// `out` is reset first, so a reused message keeps nothing from the one before. On false it may be
// partly filled and must not be used. On true `why` is left untouched, so go by the result and not
// by the text.
bool OnlineMessage::decode(const uint8_t* data, size_t size, OnlineMessage& out, std::string& why) {
    out = OnlineMessage();
    if (!data || size == 0) {
        why = "empty";
        return false;
    }
    if (size > kMaxBytes) {
        why = "too long (" + std::to_string(size) + " bytes)";
        return false;
    }
    Reader r(data, size);
    // Only Frames may have bits in the high half: 0x64 is taken as Frames with two flags, while
    // 0x21 matches no case and is refused as unknown.
    const uint8_t kind = r.u8();
    // A Frames message's kind byte carries its flags in its high half.
    switch ((kind & 0x0f) == static_cast<uint8_t>(Kind::Frames) ? static_cast<uint8_t>(Kind::Frames) : kind) {
    case static_cast<uint8_t>(Kind::Hello):
    case static_cast<uint8_t>(Kind::Welcome):
    case static_cast<uint8_t>(Kind::Refuse):
        out.kind = static_cast<Kind>(kind);
        // Any protocol number passes here. OnlinePlay::mismatch() compares it later and can then
        // tell the player what differs.
        out.protocol = r.u8();
        out.gameVersion = r.text(kMaxVersion);
        out.contentHash = r.u64();
        out.replayFormat = r.u16();
        if (out.kind == Kind::Welcome) {
            r.side(out.host);
            out.seed = r.u32();
            out.frameWidth = r.u16();
            out.frameHeight = r.u16();
            const uint8_t first = r.u8();
            if (first > 1) r.fail("a flag that is neither 0 nor 1");
            out.firstPlay = first == 1;
            out.score = r.i32();
            out.lastScore = r.i32();
            out.unlock1 = r.i32();
            out.unlock2 = r.i32();
            if (r.ok() && (out.frameWidth < 64 || out.frameHeight < 64 || out.frameWidth > 16384 ||
                           out.frameHeight > 16384))
                r.fail("a frame size outside 64 to 16384");
            if (out.score < 0 || out.lastScore < 0 || out.unlock1 < 0 || out.unlock1 > 10 || out.unlock2 < 0 ||
                out.unlock2 > 10)
                r.fail("a stored value out of range");
        }
        break;
    case static_cast<uint8_t>(Kind::Frames): {
        out.kind = Kind::Frames;
        out.flags = (kind & 0x10) ? kPaused : 0;
        const bool timed = (kind & 0x20) != 0;
        const bool checked = (kind & 0x40) != 0;
        if (kind & 0x80) {
            const uint32_t numbers = r.u24();
            out.firstFrame = numbers % kWireFrames;
            out.ackNext = numbers / kWireFrames;
        } else {
            const uint16_t numbers = r.u16();
            out.firstFrame = numbers % kWireFrames;
            // Undoes the + 8 of encode(): first 4093 with 13 in the top bits gives 8194, which is
            // 2 modulo 4096. Adding kWireFrames keeps the sum from going below zero when the
            // acknowledgement lies behind frame 0.
            out.ackNext = (out.firstFrame + (numbers >> 12) + kWireFrames - 8) % kWireFrames;
        }
        if (timed) {
            out.sentAt = r.u16();
            out.echo = r.u16();
            out.echoHeld = r.u8();
            out.delay = r.u8();
            // 0 stands for "no clocks" in the decoded message, so a message that claims to carry
            // them can't use it.
            if (r.ok() && out.sentAt == 0) r.fail("a clock reading of 0");
            if (out.delay > kMaxDelay) r.fail("a delay above " + std::to_string(kMaxDelay) + " frames");
        }
        if (checked) {
            Check check;
            check.frame = r.u8() * kCheckEvery;
            check.digest = r.u32();
            out.checks.push_back(check);
        }
        // The runs have no count and simply fill the rest of the message. Without the ok() test a
        // failed read, which consumes nothing, would keep this loop going forever.
        while (!r.atEnd() && r.ok()) {
            const uint8_t run = r.u8();
            if (run == kWholeInput) {
                // If 0xff was the last byte, this read fails and returns 0, and the ok() test
                // below keeps that 0 from being added as an input.
                const uint8_t bits = r.u8();
                if (bits & ~kInputMask) r.fail("an input with unknown bits");
                if (out.inputs.size() >= kMaxFrames) r.fail("more than " + std::to_string(kMaxFrames) + " frames");
                if (r.ok()) out.inputs.push_back(bits);
                continue;
            }
            const size_t frames = static_cast<size_t>(run >> 5) + 1;
            // Checked before the insert, so `inputs` never grows past kMaxFrames: with 60 frames
            // held, a run of 8 is refused whole, not cut to 4.
            if (out.inputs.size() + frames > kMaxFrames) r.fail("more than " + std::to_string(kMaxFrames) + " frames");
            else out.inputs.insert(out.inputs.end(), frames, static_cast<uint8_t>(run & 0x1f));
        }
        break;
    }
    case static_cast<uint8_t>(Kind::Apart):
        out.kind = Kind::Apart;
        out.frame = r.u32();
        // The number takes four bytes on the wire, but this limit means the top one must be 0.
        if (out.frame > kMaxFrame) r.fail("a frame number out of range");
        break;
    case static_cast<uint8_t>(Kind::Bye): {
        out.kind = Kind::Bye;
        const uint8_t reason = r.u8();
        if (reason > 1) r.fail("an unknown reason to leave");
        // An unknown value is cast as well, but the failure recorded above makes decode() return
        // false.
        out.reason = static_cast<ByeReason>(reason);
        break;
    }
    case static_cast<uint8_t>(Kind::LanAsk):
        out.kind = Kind::LanAsk;
        out.protocol = r.u8();
        break;
    case static_cast<uint8_t>(Kind::Choice):
        out.kind = Kind::Choice;
        r.side(out.guest);
        break;
    case static_cast<uint8_t>(Kind::LanGame):
        out.kind = Kind::LanGame;
        out.protocol = r.u8();
        out.gamePort = r.u16();
        if (r.ok() && out.gamePort == 0) r.fail("port 0");
        out.gameVersion = r.text(kMaxVersion);
        r.side(out.host);
        break;
    default: why = "an unknown kind of message (" + std::to_string(kind) + ")"; return false;
    }
    // Each kind must use up its bytes exactly: a Bye is two bytes, and a third makes it invalid.
    if (r.ok() && !r.atEnd()) r.fail("bytes left over after the message");
    // The one place where the reads and range checks above are judged, which is why the cases
    // needn't stop at the first failure.
    if (!r.ok()) {
        why = r.why;
        return false;
    }
    return true;
}
