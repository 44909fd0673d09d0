// Language.cpp: the process-wide current language.
#include "engine/core/Language.h"

#include <cctype>

namespace engine {
namespace {

// Holds one process-wide language value, English until the setter replaces it; mapping a code to a
// language only returns a result and leaves that value alone.
LanguageType g_language = LanguageType::English;

// Only s is lowered, so prefix must be lowercase: "ZH_tw" matches "zh", while "z" or an empty code
// fails the length test.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

LanguageType getCurrentLanguage() { return g_language; }

void setCurrentLanguage(LanguageType language) { g_language = language; }

LanguageType languageFromCode(const std::string& code) {
    if (startsWithNoCase(code, "zh")) return LanguageType::Chinese;
    if (startsWithNoCase(code, "en")) return LanguageType::English;
    return LanguageType::Other;
}

}  // namespace engine
