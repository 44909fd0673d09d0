// PlistFuzz.cc: libFuzzer target for the property-list reader. Any bytes must give a
// dictionary or an empty one without a crash, and whatever was read must come back
// unchanged after being written out and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Faults are the normal case here; printing them would only slow the fuzzer down.
    static const bool silenced = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)silenced;

    const engine::ValueMap first = engine::dictionaryFromData(reinterpret_cast<const char*>(data), size, "fuzz");
    const std::string xml = engine::dictionaryToXml(first);
    engine::ValueMap second;
    if (!engine::parseDictionary(xml.data(), xml.size(), "fuzz rewrite", second) || second != first) std::abort();
    return 0;
}
