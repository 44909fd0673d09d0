// Mp3Writer.cpp: with the tag enabled LAME puts an empty frame first; after the flush it
// hands back the finished tag frame (with the frame count, delay and padding), which replaces
// that placeholder at the very start of the file.
#include "Mp3Writer.h"

#include <lame/lame.h>

#include "engine/io/AtomicFile.h"

#include <memory>

namespace {

// Lets unique_ptr close the encoder on every return path below.
struct LameDeleter {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};

}  // namespace

bool Mp3Writer::write(const std::string& path, const std::vector<float>& left,
                      const std::vector<float>& right, const Settings& settings, std::string& error) {
    const bool stereo = !right.empty();
    if (stereo && right.size() != left.size()) {
        error = "channel lengths differ";
        return false;
    }
    std::unique_ptr<lame_global_flags, LameDeleter> gf(lame_init());
    if (!gf) {
        error = "lame_init failed";
        return false;
    }
    lame_set_num_channels(gf.get(), stereo ? 2 : 1);
    lame_set_in_samplerate(gf.get(), settings.sampleRate);
    // Setting the output rate too stops LAME from choosing a lower one to suit the bitrate, which
    // would resample the sound.
    lame_set_out_samplerate(gf.get(), settings.sampleRate);
    lame_set_mode(gf.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), settings.kbps);
    lame_set_quality(gf.get(), settings.quality);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // An ID3v2 tag written automatically would come before the placeholder frame, and the copy at
    // the end would then overwrite the wrong bytes.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) {
        error = "lame_init_params refused the settings";
        return false;
    }
    std::vector<unsigned char> mp3;
    const size_t chunk = 8192;
    // Room for LAME's worst case of 1.25 bytes per sample plus 7200: 8192 samples need 17440
    // bytes.
    std::vector<unsigned char> buffer(chunk + chunk / 4 + 7200);
    for (size_t pos = 0; pos < left.size(); pos += chunk) {
        const int n = static_cast<int>(std::min(chunk, left.size() - pos));
        const float* l = left.data() + pos;
        const float* r = stereo ? right.data() + pos : l;
        const int bytes = lame_encode_buffer_ieee_float(gf.get(), l, r, n, buffer.data(),
                                                        static_cast<int>(buffer.size()));
        if (bytes < 0) {
            error = "lame_encode_buffer_ieee_float failed (" + std::to_string(bytes) + ")";
            return false;
        }
        // LAME collects samples into frames, so a call may return 0 bytes; the flush delivers what
        // is left.
        mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + bytes);
    }
    const int tailBytes = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tailBytes < 0) {
        error = "lame_encode_flush failed";
        return false;
    }
    mp3.insert(mp3.end(), buffer.begin(), buffer.begin() + tailBytes);
    unsigned char tag[2880];
    const size_t tagBytes = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    // When the tag does not fit, LAME returns the size it needs without filling the array, so that
    // case must fail before the copy. The last test keeps the copy inside mp3.
    if (tagBytes == 0 || tagBytes > sizeof tag || tagBytes > mp3.size()) {
        error = "no LAME tag frame";
        return false;
    }
    std::copy(tag, tag + tagBytes, mp3.begin());
    // The file is written only now because its first frame is not final until the whole sound is
    // encoded.
    return engine::AtomicFile::write(path, mp3.data(), mp3.size(), error);
}
