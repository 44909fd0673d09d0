// OnlineMessage.cpp: the wire form of the online messages: little-endian integers, a
// version string as a length byte and its bytes, nothing padded, nothing optional but the
// lists whose length comes first.
#include "hosts/desktop/online/OnlineMessage.h"

namespace {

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
    void text(const std::string& s, size_t max) {
        const size_t n = s.size() < max ? s.size() : max;
        u8(static_cast<uint8_t>(n));
        out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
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
    Reader(const uint8_t* data, size_t size) : p_(data), left_(size) {}
    bool ok() const { return why.empty(); }
    bool atEnd() const { return left_ == 0; }
    uint8_t u8() {
        if (!take(1)) return 0;
        return p_[-1];
    }
    uint16_t u16() {
        if (!take(2)) return 0;
        return static_cast<uint16_t>(p_[-2] | (p_[-1] << 8));
    }
    uint32_t u32() {
        if (!take(4)) return 0;
        uint32_t v = 0;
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
        if (s.character > 9) fail("a character number above 9");
        for (uint8_t e : s.equip)
            if (e >= 100) fail("an item number above 99");
    }
    void fail(const std::string& reason) {
        if (why.empty()) why = reason;
    }
    std::string why;

private:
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
        // One byte of flags: the delay (5 bits), a bit kept 0, paused, and whether the
        // round-trip clocks follow. Then the inputs in runs of equal ones: a byte holds a run
        // of 1 to 4 frames (2 bits) and their input (6 bits); a byte with the count of frames
        // goes first.
        const size_t n = inputs.size() < kMaxFrames ? inputs.size() : kMaxFrames;
        const bool timed = sentAt != 0;
        const size_t c = checks.size() < kMaxChecks ? checks.size() : kMaxChecks;
        w.u8(static_cast<uint8_t>((delay & 0x1f) | ((flags & kPaused) ? 0x40 : 0) | (timed ? 0x80 : 0)));
        w.u24(firstFrame);
        w.u8(static_cast<uint8_t>(n | (c > 0 ? 0x80 : 0)));
        for (size_t i = 0; i < n;) {
            const uint8_t bits = inputs[i] & kInputMask;
            size_t run = 1;
            while (run < 4 && i + run < n && (inputs[i + run] & kInputMask) == bits) ++run;
            w.u8(static_cast<uint8_t>(((run - 1) << 6) | bits));
            i += run;
        }
        w.u24(ackNext);
        if (timed) {
            w.u16(sentAt);
            w.u16(echo);
            w.u8(echoHeld);
        }
        if (c > 0) {
            w.u8(static_cast<uint8_t>(c));
            for (size_t i = 0; i < c; ++i) {
                w.u24(checks[i].frame);
                w.u32(checks[i].digest);
            }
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
    const uint8_t kind = r.u8();
    switch (kind) {
    case static_cast<uint8_t>(Kind::Hello):
    case static_cast<uint8_t>(Kind::Welcome):
    case static_cast<uint8_t>(Kind::Refuse):
        out.kind = static_cast<Kind>(kind);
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
        const uint8_t head = r.u8();
        out.delay = head & 0x1f;
        out.flags = (head & 0x40) ? kPaused : 0;
        if (head & 0x20) r.fail("unknown flags");
        const bool timed = (head & 0x80) != 0;
        out.firstFrame = r.u24();
        const uint8_t count = r.u8();
        const size_t n = count & 0x7f;
        const bool checked = (count & 0x80) != 0;
        if (n > kMaxFrames) r.fail("more than " + std::to_string(kMaxFrames) + " frames");
        while (out.inputs.size() < n && r.ok()) {
            const uint8_t run = r.u8();
            const size_t frames = static_cast<size_t>(run >> 6) + 1;
            if (out.inputs.size() + frames > n) r.fail("runs of inputs longer than their count");
            else out.inputs.insert(out.inputs.end(), frames, static_cast<uint8_t>(run & kInputMask));
        }
        if (r.ok() && out.firstFrame + n > kMaxFrame) r.fail("a frame number out of range");
        out.ackNext = r.u24();
        if (timed) {
            out.sentAt = r.u16();
            out.echo = r.u16();
            out.echoHeld = r.u8();
            if (r.ok() && out.sentAt == 0) r.fail("a clock reading of 0");
        }
        if (checked) {
            const size_t c = r.u8();
            if (c == 0 || c > kMaxChecks) r.fail("a count of checks outside 1 to " + std::to_string(kMaxChecks));
            for (size_t i = 0; i < c && r.ok(); ++i) {
                Check check;
                check.frame = r.u24();
                check.digest = r.u32();
                out.checks.push_back(check);
            }
        }
        break;
    }
    case static_cast<uint8_t>(Kind::Apart):
        out.kind = Kind::Apart;
        out.frame = r.u32();
        if (out.frame > kMaxFrame) r.fail("a frame number out of range");
        break;
    case static_cast<uint8_t>(Kind::Bye): {
        out.kind = Kind::Bye;
        const uint8_t reason = r.u8();
        if (reason > 1) r.fail("an unknown reason to leave");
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
    if (r.ok() && !r.atEnd()) r.fail("bytes left over after the message");
    if (!r.ok()) {
        why = r.why;
        return false;
    }
    return true;
}
