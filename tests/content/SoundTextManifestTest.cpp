// SoundTextManifestTest.cpp: every sound file, localised text and bitmap-font glyph the game can
// ask for is in the generated resource tree and is usable: sounds decode to their intended
// length, both string tables hold every key, the banner's bitmap font fits its page.
//
// The names come from the same sources the build generates from (content/sound/sounds.txt,
// content/text/strings.txt), and the game's own code is scanned for sound names, so the lists
// cannot drift apart.
#include <gtest/gtest.h>

#include <lame/lame.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/core/Value.h"
#include "support/TestSupport.h"

namespace {

const std::string kSourceDir = RALLYHAWK_SOURCE_DIR;
const int kSampleRate = 44100;
const int kDecoderDelay = 529;  // the MP3 synthesis filterbank's own delay, in samples

// ---- the sound table -------------------------------------------------------------------------

struct ListedSound {
    std::string file;
    std::string kind;  // effect or music
    std::string arg;   // seconds, or the score file
    double peakDb = -3.0;  // an effect's level: its "peak=" option
};

std::vector<ListedSound> listedSounds() {
    std::vector<ListedSound> out;
    std::ifstream in(kSourceDir + "/content/sound/sounds.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("sound/", 0) != 0) continue;
        std::istringstream words(line);
        ListedSound s;
        words >> s.file >> s.kind >> s.arg;
        for (std::string option; words >> option;)
            if (option.rfind("peak=", 0) == 0) s.peakDb = std::atof(option.c_str() + 5);
        out.push_back(s);
    }
    return out;
}

// Length of a music loop in samples, from its score's tempo, meter and bars.
long loopSamples(const std::string& scoreFile, int& bars) {
    std::ifstream in(kSourceDir + "/content/sound/" + scoreFile);
    double tempo = 0, meter = 0;
    bars = 0;
    std::string word;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        words >> word;
        if (word == "tempo") words >> tempo;
        else if (word == "meter") words >> meter;
        else if (word == "bars") words >> bars;
    }
    if (tempo <= 0 || meter <= 0 || bars <= 0) return -1;
    return std::lround(bars * meter * 60.0 / tempo * kSampleRate);
}

// ---- MP3 reading -----------------------------------------------------------------------------

struct Mp3 {
    std::string error;  // empty when the file was read and decoded
    int channels = 0;
    int sampleRate = 0;
    long tagFrames = -1;  // audio frames according to the Info tag
    int delay = -1, padding = -1;
    long decodedFrames = 0;
    std::vector<short> left, right;  // decoded and trimmed to the real samples
};

uint32_t bigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Reads the first frame's header and its Xing/Info tag with the LAME extension, which holds
// the encoder delay and the padding that decoders trim.
bool readInfoTag(const std::string& bytes, Mp3& mp3) {
    if (bytes.size() < 200) return false;
    const uint8_t b1 = uint8_t(bytes[1]), b3 = uint8_t(bytes[3]);
    const bool mpeg1 = ((b1 >> 3) & 3) == 3;
    const bool crc = (b1 & 1) == 0;
    const bool mono = ((b3 >> 6) & 3) == 3;
    const size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    size_t at = 4 + (crc ? 2 : 0) + sideInfo;
    const std::string id = bytes.substr(at, 4);
    if (id != "Info" && id != "Xing") return false;
    const uint32_t flags = bigEndian32(bytes, at + 4);
    at += 8;
    if (flags & 1) {
        mp3.tagFrames = bigEndian32(bytes, at);
        at += 4;
    }
    if (flags & 2) at += 4;
    if (flags & 4) at += 100;
    if (flags & 8) at += 4;
    if (bytes.compare(at, 4, "LAME") != 0 && bytes.compare(at, 4, "Lavc") != 0) return false;
    const size_t dp = at + 21;
    mp3.delay = (uint8_t(bytes[dp]) << 4) | (uint8_t(bytes[dp + 1]) >> 4);
    mp3.padding = ((uint8_t(bytes[dp + 1]) & 0x0F) << 8) | uint8_t(bytes[dp + 2]);
    return mp3.tagFrames > 0;
}

Mp3 readMp3(const std::string& path) {
    Mp3 mp3;
    std::string bytes = testsupport::readFile(path);
    if (bytes.empty()) {
        mp3.error = "missing or empty";
        return mp3;
    }
    const bool sync = bytes.size() > 4 && uint8_t(bytes[0]) == 0xFF && (uint8_t(bytes[1]) & 0xE0) == 0xE0;
    if (!sync && bytes.compare(0, 3, "ID3") != 0) {
        mp3.error = "starts with neither an ID3 tag nor an MPEG frame sync";
        return mp3;
    }
    if (!sync || !readInfoTag(bytes, mp3)) {
        mp3.error = "no Info tag with the encoder delay and padding in the first frame";
        return mp3;
    }
    hip_t hip = hip_decode_init();
    std::vector<short> rawL, rawR;
    std::vector<short> l(4608), r(4608);
    mp3data_struct data{};
    int got = hip_decode1_headers(hip, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), l.data(),
                                  r.data(), &data);
    int idle = 0;
    while (got >= 0 && idle < 3) {
        if (got > 0) {
            rawL.insert(rawL.end(), l.begin(), l.begin() + got);
            rawR.insert(rawR.end(), r.begin(), r.begin() + got);
            idle = 0;
        } else {
            ++idle;
        }
        got = hip_decode1_headers(hip, nullptr, 0, l.data(), r.data(), &data);
    }
    hip_decode_exit(hip);
    if (got < 0) {
        mp3.error = "the decoder reports an error";
        return mp3;
    }
    mp3.channels = data.stereo;
    mp3.sampleRate = data.samplerate;
    mp3.decodedFrames = static_cast<long>(rawL.size() / 1152);
    // What a gapless decoder plays: skip the encoder and decoder delays, drop the padding.
    const long real = mp3.tagFrames * 1152 - mp3.delay - mp3.padding;
    const long skip = mp3.delay + kDecoderDelay;
    if (real <= 0 || skip + real > static_cast<long>(rawL.size())) {
        mp3.error = "the Info tag's delay and padding do not fit the decoded stream";
        return mp3;
    }
    mp3.left.assign(rawL.begin() + skip, rawL.begin() + skip + real);
    mp3.right.assign(rawR.begin() + skip, rawR.begin() + skip + real);
    return mp3;
}

double dbfs(double sample) { return 20.0 * std::log10(std::max(1e-9, std::fabs(sample) / 32768.0)); }

double rms(const std::vector<short>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / count);
}

// ---- string tables ---------------------------------------------------------------------------

// Keys and texts of content/text/strings.txt, per language ("EN", "CN").
std::map<std::string, std::map<std::string, std::string>> sourceTexts() {
    std::map<std::string, std::map<std::string, std::string>> out;  // language -> key -> text
    std::ifstream in(kSourceDir + "/content/text/strings.txt");
    std::string line, key;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            key = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos || key.empty()) continue;
        std::string text, raw = line.substr(eq + 3);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) text += raw[++i] == 'n' ? '\n' : raw[i];
            else text += raw[i];
        }
        out[line.substr(0, eq)][key] = text;
    }
    return out;
}

// A string table read with the engine's property-list reader, exactly as the game reads it.
std::map<std::string, std::string> readStringTable(const std::string& path, std::string& error) {
    const std::string bytes = testsupport::readFile(path);
    engine::ValueMap dict;
    if (bytes.empty() || !engine::parseDictionary(bytes.data(), bytes.size(), path, dict)) {
        error = "missing or not a property-list dictionary";
        return {};
    }
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : dict) {
        if (value.getType() != engine::Value::Type::String) error = key + " is not a string";
        out[key] = value.asString();
    }
    return out;
}

// Keys the game's code passes as literals to its text lookup.
std::set<std::string> keysTheCodeLooksUp() {
    std::set<std::string> out;
    const std::regex call(R"re(localizedText\(\s*"([^"]+)"\s*\))re");
    const std::filesystem::path classes = kSourceDir + "/Classes";
    if (!std::filesystem::exists(classes)) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(classes)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = testsupport::readFile(entry.path().string());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
            out.insert((*it)[1]);
    }
    return out;
}

// ---- bitmap font -----------------------------------------------------------------------------

std::map<std::string, long> fntFields(const std::string& line) {
    std::map<std::string, long> out;
    static const std::regex field(R"(([A-Za-z]+)=(-?\d+))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = std::stol((*it)[2]);
    return out;
}

}  // namespace

// Every sound file named anywhere in the game's code must be in the table the build makes the
// sounds from (the loading screen's preload list and the effects played directly, such as the
// serve's level-up jingle that no preload list holds).
TEST(SoundManifest, TableListsEverySoundTheGameNames) {
    std::set<std::string> listed;
    for (const ListedSound& s : listedSounds()) listed.insert(s.file);
    ASSERT_GE(listed.size(), 2u) << "the sound table is empty or unreadable";
    EXPECT_TRUE(listed.count("sound/E_LEVELUP.mp3"));
    const std::regex name(R"(sound/[A-Za-z0-9_]+\.mp3)");
    std::set<std::string> missing;
    const std::filesystem::path classes = kSourceDir + "/Classes";
    if (std::filesystem::exists(classes)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(classes)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string code = testsupport::readFile(entry.path().string());
            for (auto it = std::sregex_iterator(code.begin(), code.end(), name); it != std::sregex_iterator(); ++it)
                if (!listed.count(it->str())) missing.insert(it->str() + " (" + entry.path().filename().string() + ")");
        }
    }
    for (const std::string& m : missing) ADD_FAILURE() << m << " is played by the game but not in sounds.txt";
}

// Each listed sound is a real MP3 that a gapless decoder plays at exactly its intended length:
// the Info tag's delay and padding strip what the encoder added, so short effects stay short.
TEST(SoundManifest, EverySoundDecodesToItsLength) {
    const std::vector<ListedSound> sounds = listedSounds();
    ASSERT_FALSE(sounds.empty());
    for (const ListedSound& s : sounds) {
        SCOPED_TRACE(s.file);
        const Mp3 mp3 = readMp3(testsupport::resourcesDir() + s.file);
        ASSERT_EQ(mp3.error, "");
        EXPECT_EQ(mp3.sampleRate, kSampleRate);
        EXPECT_EQ(mp3.decodedFrames, mp3.tagFrames) << "the tag's frame count disagrees with the stream";
        long expected = 0;
        if (s.kind == "music") {
            int bars = 0;
            expected = loopSamples(s.arg, bars);
            EXPECT_EQ(mp3.channels, 2);
            EXPECT_GE(bars, 16);
            EXPECT_LE(bars, 32);
        } else {
            expected = std::lround(std::atof(s.arg.c_str()) * kSampleRate);
            EXPECT_EQ(mp3.channels, 1);
        }
        EXPECT_EQ(static_cast<long>(mp3.left.size()), expected);
    }
}

// Effects peak near the level the table gives them and start and end quietly (no click at
// either end).
TEST(SoundManifest, EffectsAreLevelledAndFaded) {
    for (const ListedSound& s : listedSounds()) {
        if (s.kind != "effect") continue;
        SCOPED_TRACE(s.file);
        const Mp3 mp3 = readMp3(testsupport::resourcesDir() + s.file);
        ASSERT_EQ(mp3.error, "");
        ASSERT_FALSE(mp3.left.empty());
        int peak = 0;
        for (short v : mp3.left) peak = std::max(peak, std::abs(int(v)));
        // The encoder moves a peak by a dB or two either way (short clicks lose the most).
        EXPECT_GT(dbfs(peak), s.peakDb - 3.5);
        EXPECT_LT(dbfs(peak), s.peakDb + 2.0);
        EXPECT_LT(dbfs(mp3.left.front()), -24.0);
        EXPECT_LT(dbfs(mp3.left.back()), -24.0);
    }
}

// A music loop has sound at both ends (no silent gap at the seam) and its last sample runs on
// into its first no more steeply than the music moves around the seam anyway.
TEST(SoundManifest, MusicLoopsAreSeamless) {
    for (const ListedSound& s : listedSounds()) {
        if (s.kind != "music") continue;
        SCOPED_TRACE(s.file);
        const Mp3 mp3 = readMp3(testsupport::resourcesDir() + s.file);
        ASSERT_EQ(mp3.error, "");
        for (const std::vector<short>* channel : {&mp3.left, &mp3.right}) {
            const std::vector<short>& x = *channel;
            const size_t n = x.size();
            const size_t edge = kSampleRate / 50;  // 20 ms
            ASSERT_GT(n, 4 * edge);
            EXPECT_GT(dbfs(rms(x, 0, edge)), -45.0) << "silence at the start";
            EXPECT_GT(dbfs(rms(x, n - edge, edge)), -45.0) << "silence at the end";
            int localStep = 0;
            const size_t around = kSampleRate / 1000;  // 1 ms either side of the seam
            for (size_t i = 0; i < around; ++i) {
                localStep = std::max(localStep, std::abs(x[i + 1] - x[i]));
                localStep = std::max(localStep, std::abs(x[n - 1 - i] - x[n - 2 - i]));
            }
            const int seam = std::abs(int(x.front()) - int(x.back()));
            EXPECT_LE(seam, 2 * localStep + 64) << "the loop jumps at its seam";
        }
    }
}

// Both string tables hold every key the game looks up, with a real text; the texts are those
// of the source, and none carries a format directive the game could misread.
TEST(StringManifest, BothTablesHoldEveryKey) {
    const auto source = sourceTexts();
    ASSERT_EQ(source.size(), 2u) << "expected the EN and CN texts";
    const std::vector<std::string> asked = {
        "tips_text0", "tips_text1", "tips_text2", "tips_text3", "first_play_tips", "t_left", "t_right",
        "t_jump", "t_swing", "t_power", "t_superhit", "lock", "no_money", "attribute", "power", "speed",
        "handing", "pause_home", "pause_replay", "pause_resume", "round_banner", "greet_have_at_you", "greet_come_on",
        "greet_beat_you", "greet_who_is_afraid", "greet_ungelivable", "greet_challenge_you"};
    for (const auto& [language, texts] : source) {
        SCOPED_TRACE(language);
        for (const std::string& key : asked) EXPECT_TRUE(texts.count(key)) << key << " is missing from strings.txt";
        for (const std::string& key : keysTheCodeLooksUp())
            EXPECT_TRUE(texts.count(key)) << key << " is looked up by the game but missing from strings.txt";
        std::string error;
        const auto table = readStringTable(testsupport::resourcesDir() + "fonts/" + language + "_strings.xml", error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(table.size(), texts.size()) << "the table and its source hold different keys";
        for (const auto& [key, text] : texts) {
            auto it = table.find(key);
            ASSERT_NE(it, table.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key;
            EXPECT_EQ(it->second, text) << key;
            EXPECT_EQ(it->second.find('%'), std::string::npos) << key;
        }
    }
    // The Chinese table is really Chinese: every text holds characters beyond ASCII.
    for (const auto& [key, text] : source.at("CN"))
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            << key;
}

TEST(FontManifest, LabelFontsArePresent) {
    const std::string ttf = testsupport::readFile(testsupport::resourcesDir() + "fonts/default.ttf");
    const std::string ttc = testsupport::readFile(testsupport::resourcesDir() + "fonts/default_cjk.ttc");
    ASSERT_GT(ttf.size(), 1000u);
    ASSERT_GT(ttc.size(), 1000u);
    EXPECT_TRUE(ttf.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || ttf.compare(0, 4, "true") == 0);
    EXPECT_EQ(ttc.substr(0, 4), "ttcf");
}

// The round banner's bitmap font: a well-formed text .fnt whose page exists, whose glyphs lie
// inside the page without overlapping, and which holds every character the banner shows.
TEST(FontManifest, ReadyFontParsesAndFitsItsPage) {
    const std::string dir = testsupport::resourcesDir() + "readyFont/";
    std::ifstream in(dir + "readyfont.fnt");
    ASSERT_TRUE(in) << "readyFont/readyfont.fnt is missing";
    std::string line, pageFile;
    std::map<std::string, long> common;
    long declaredChars = -1;
    struct Rect { long id, x, y, w, h; };
    std::vector<Rect> chars;
    while (std::getline(in, line)) {
        const std::string tag = line.substr(0, line.find(' '));
        if (tag == "common") common = fntFields(line);
        else if (tag == "page") {
            std::smatch m;
            ASSERT_TRUE(std::regex_search(line, m, std::regex("file=\"([^\"]+)\"")));
            pageFile = m[1];
        } else if (tag == "chars") declaredChars = fntFields(line)["count"];
        else if (tag == "char") {
            auto f = fntFields(line);
            for (const char* k : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page"})
                ASSERT_TRUE(f.count(k)) << "char line without " << k << ": " << line;
            EXPECT_EQ(f["page"], 0);
            chars.push_back({f["id"], f["x"], f["y"], f["width"], f["height"]});
        }
    }
    ASSERT_EQ(common["pages"], 1);
    ASSERT_GT(common["lineHeight"], 0);
    EXPECT_GT(common["base"], 0);
    EXPECT_LE(common["base"], common["lineHeight"]);
    EXPECT_EQ(declaredChars, static_cast<long>(chars.size()));
    int w = 0, h = 0, comp = 0;
    ASSERT_TRUE(stbi_info((dir + pageFile).c_str(), &w, &h, &comp)) << pageFile << " is not a readable picture";
    EXPECT_EQ(w, common["scaleW"]);
    EXPECT_EQ(h, common["scaleH"]);
    std::set<long> ids;
    for (const Rect& r : chars) {
        SCOPED_TRACE("char " + std::to_string(r.id));
        EXPECT_TRUE(ids.insert(r.id).second) << "listed twice";
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, w);
        EXPECT_LE(r.y + r.h, h);
    }
    for (size_t i = 0; i < chars.size(); ++i)
        for (size_t j = i + 1; j < chars.size(); ++j) {
            const Rect& a = chars[i];
            const Rect& b = chars[j];
            const bool apart = a.w == 0 || b.w == 0 || a.x + a.w <= b.x || b.x + b.w <= a.x ||
                               a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "chars " << a.id << " and " << b.id << " overlap in the page";
        }
    // Digits and letters for the number and the rest; every character of the banner's text in
    // each language (the Chinese characters too).
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!?.,:-"))
        EXPECT_TRUE(ids.count(static_cast<unsigned char>(c))) << "no glyph for '" << c << "'";
    for (const auto& [language, texts] : sourceTexts()) {
        ASSERT_TRUE(texts.count("round_banner")) << language;
        std::string text = texts.at("round_banner");
        text.replace(text.find("{n}"), 3, "1");
        for (const char32_t c : engine::utf8ToCodePoints(text))
            EXPECT_TRUE(ids.count(static_cast<long>(c))) << language << ": no glyph for U+" << std::hex << long(c);
    }
    for (const Rect& r : chars) {
        if (r.id == ' ') continue;
        EXPECT_GT(r.w * r.h, 0) << "char " << r.id << " has no picture";
    }
}
